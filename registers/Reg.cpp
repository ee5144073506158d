/*
 * Holds the records of one register in clusters of slots, where a record is either packed as bytes
 * or loaded as an object. GetEnt loads a whole record, while GetEntFieldVal and MatchesStored
 * decode single fields from the packed bytes, so that a scan can do without loading.
 * TrimResidentEnts lets go of loaded records when there are too many, but spares those an open
 * batch still holds. Init comes before this, as it sets the configuration and makes the sample
 * record that does the decoding. Clear empties the records together with the indexes, tags,
 * searches and settings that speak of them.
 */
#include "registers/Reg.h"

#include "platform/base/Exceptions.h"
#include "platform/base/FileImage.h"
#include "platform/base/Settings.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/Machine.h"
#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/ArchiveWithProgress.h"
#include "database/EntFieldRead.h"
#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "fields/FieldVal.h"
#include "fields/FieldValHost.h"
#include "fields/TextFieldVal.h"
#include "registers/Cluster.h"
#include "registers/FieldTokens.h"
#include "registers/RegConfigObjectMapMgr.h"
#include "registers/RegRefFieldHost.h"
#include "registers/RegTransientState.h"
#include "registers/UnreliableEnts.h"

#include <algorithm>
#include <initializer_list>
#include <typeinfo>
#include <utility>

IMPLEMENT_DYNAMIC(CReg, CObject)

// ---- CEntFieldValPtr ------------------------------------------------------------------------

namespace {
// The value a holder owned last, kept for the next read of a field of a packed record, so that
// a scan (list columns, searches, index builds) makes no value per record. One per thread:
// holders are used on the thread that made them.
thread_local std::unique_ptr<CFieldVal> t_pSpareVal;

// The value as the class, at once for a value of exactly that class (as records make them), else
// by a cast through the classes; a scan asks this of every record.
template <class T> const T* ValueAs(const CFieldVal* p)
{
    // Comparing the addresses of the type objects is a shortcut; when they differ, the
    // dynamic_cast still gives the right answer. The null test has to come first, because typeid
    // on a dereferenced null pointer throws.
    if (p != nullptr && &typeid(*p) == &typeid(T))
        return static_cast<const T*>(p);
    return dynamic_cast<const T*>(p);
}
}  // namespace

// An owned value that is given up becomes the thread's spare, and the spare before it is deleted.
// A lent value is just forgotten, since it belongs to a record.
void CEntFieldValPtr::Reset(CFieldVal* pVal, BOOL bOwned)
{
    // Setting the same pointer again must not make it the spare: the holder and the spare would
    // then both own it.
    if (m_bOwned && m_pVal != pVal)
        t_pSpareVal.reset(m_pVal);
    m_pVal = pVal;
    m_bOwned = bOwned;
}

BOOL CEntFieldValPtr::IsSet() const
{
    return m_pVal && !m_pVal->IsNull();
}

// Reads a number, a back-link count or a time of day as one int. An unset value and a value of
// another kind both give the default, so a caller that must tell them from a real value needs a
// default that cannot occur.
int CEntFieldValPtr::GetInt(int nDefault) const
{
    if (!IsSet())
        return nDefault;
    if (auto* p = ValueAs<CIntFieldVal>(m_pVal))
        return p->m_nValue;
    if (auto* p = ValueAs<CBackrefFieldVal>(m_pVal))
        return p->m_nCount;
    if (auto* p = ValueAs<CTimeOfDayFieldVal>(m_pVal))
        return p->m_nMinutes;
    return nDefault;
}

int CEntFieldValPtr::GetRef(int nDefault) const
{
    if (!IsSet())
        return nDefault;
    if (auto* p = ValueAs<CRefFieldVal>(m_pVal))
        return p->m_nEntryNo;
    return nDefault;
}

// The outputs get their defaults before anything is tested, so they are defined on every way out.
// A value of another kind counts as unset.
void CEntFieldValPtr::GetRefPair(int& nAmount, int& nPresent, int nDefaultAmount, int nDefaultPresent) const
{
    nAmount = nDefaultAmount;
    nPresent = nDefaultPresent;
    if (!IsSet())
        return;
    if (auto* p = ValueAs<CCurrencyFieldVal>(m_pVal)) {
        nAmount = static_cast<int>(p->m_dwAmount);
        nPresent = static_cast<int>(p->m_dwPresent);
    }
}

void CEntFieldValPtr::GetDate(int& nYear, int& nMonth, int& nDay, int nDefaultYear, int nDefaultMonth,
                              int nDefaultDay) const
{
    nYear = nDefaultYear;
    nMonth = nDefaultMonth;
    nDay = nDefaultDay;
    if (!IsSet())
        return;
    if (auto* p = ValueAs<CDateFieldVal>(m_pVal)) {
        nYear = p->m_nYear;
        nMonth = p->m_nMonth;
        nDay = p->m_nDay;
    }
}

// Gives the stored text of a text value and nothing else: a date or a number gives the default
// here, not its shown form.
CString CEntFieldValPtr::GetText(LPCTSTR pszDefault) const
{
    if (!IsSet())
        return CString(pszDefault ? pszDefault : "");
    if (auto* p = ValueAs<CTextFieldVal>(m_pVal))
        return p->m_strText;
    return CString(pszDefault ? pszDefault : "");
}

// ---- The register as the host of its field values ---------------------------------------------

class CRegFieldValHost : public CFieldValHost {
public:
    explicit CRegFieldValHost(CReg* pReg) : m_pReg(pReg) {}
    CTokenStore* FindTokenStore(EField field) const override { return m_pReg->FindTokenStore(field); }
    // On FALSE the text is left as it was; a free entry number and an unset value are not told
    // apart.
    BOOL GetEntFieldText(int nEntry, EField field, CString& text) const override
    {
        if (!m_pReg->IsEntAllocated(nEntry))
            return FALSE;
        const auto v = m_pReg->GetEntFieldVal(nEntry, field);
        if (!v || v->IsNull())
            return FALSE;
        text = v->GetText(m_pReg);
        return TRUE;
    }
    EField GetFormatField(EField field) const override
    {
        const CEntConfig* pConfig = m_pReg->GetConfig();
        return pConfig && pConfig->m_pfnGetFormatField ? pConfig->m_pfnGetFormatField(field) : FIELD_NONE;
    }
    // From the format lists of the register's database.
    BOOL LookupTextFieldMask(EField formatField, const CString& name, CString& stringForm) const override
    {
        const CConfigObjectMapMgr* pList = MaskList(formatField);
        return pList && pList->m_definitions.Lookup(name, stringForm);
    }
    void GetTextFieldMasks(EField formatField, CStringArray& stringForms) const override
    {
        stringForms.RemoveAll();
        if (const CConfigObjectMapMgr* pList = MaskList(formatField))
            for (POSITION pos = pList->m_definitions.GetStartPosition(); pos;) {
                // The names are dropped and the definitions come in the order the map yields them,
                // which is not sorted.
                CString name, definition;
                pList->m_definitions.GetNextAssoc(pos, name, definition);
                stringForms.Add(definition);
            }
    }
    // From the styles of the register's database.
    CString GetTitleHighlightText(ETitleHighlightText what, const CString& name) const override
    {
        const TitleHighlightTextFn fn = GetTitleHighlightTextFn();
        CRegDoc* pDoc = m_pReg->GetDoc();
        const CConfigObjectMapMgr* pStyles =
            pDoc ? pDoc->GetConfigObjectMapMgr(CRegDoc::configTitleHighlights) : nullptr;
        return fn && pStyles ? fn(pStyles->m_definitions, what, name) : CString();
    }

private:
    // Null for FIELD_NONE and for a register without a document, so the two lookups above have one
    // test to make.
    const CConfigObjectMapMgr* MaskList(EField formatField) const
    {
        const CRegDoc* pDoc = m_pReg->GetDoc();
        return pDoc && formatField != FIELD_NONE ? pDoc->FindTextFieldMaskList(*m_pReg, formatField) : nullptr;
    }
    // Not owned: the register owns this host and so outlives it.
    CReg* m_pReg;
};

namespace {
CFieldValHost* ResolveRegHost(CReg* pReg)
{
    return pReg ? pReg->GetFieldValHost() : nullptr;
}

}  // namespace

// ---- CReg -----------------------------------------------------------------------------------

CReg::CReg() : m_pHost(std::make_unique<CRegFieldValHost>(this))
{
    // Each register installs the same function, which finds the host through the register it is
    // given, so it does not matter which one was made last.
    SetFieldValHostResolver(ResolveRegHost);
    for (int i = 0; i < nTextFieldSettings; ++i)
        m_nextSequence[i] = m_committedSequence[i] = -1;
    m_tagMasks.SetSize(4, 0);
    ComputeResidentLimit();
}

CReg::~CReg()
{
    // Clear makes a fresh transient state with the help of the sample record, so both can be let
    // go only after it.
    Clear();
    m_pTransientState.reset();
    m_pSampleEnt.reset();
    delete m_pFieldCondition;
    m_pFieldCondition = nullptr;
}

// The setting counts in thousands: 8 gives a limit of 8000 records and a trim target of 4000.
// Anything outside 1 to 1000000 is ignored, and the machine's memory class decides instead. The
// upper bound also keeps the product, at most 1000000000, within an int.
void CReg::ComputeResidentLimit()
{
    const int maxCache = static_cast<int>(CProfile::Get().GetProfileInt("Preferences", "MaxCacheSize", 0));
    if (maxCache > 0 && maxCache <= 1000000) {
        m_nResidentLimit = maxCache * 1000;
        m_nTrimTarget = maxCache * 500;
        return;
    }
    switch (GetMachineMemoryClass()) {
    case 0:
    case 1:
        m_nResidentLimit = 1000;
        break;
    case 3:
        m_nResidentLimit = 10000;
        break;
    case 4:
        m_nResidentLimit = 20000;
        break;
    default:
        m_nResidentLimit = 5000;
        break;
    }
    // A trim goes down to half the limit, so that the next few loads do not start another one. The
    // gap between the two also bounds the spare records in ReleaseEnt.
    m_nTrimTarget = m_nResidentLimit / 2;
}

// Makes a record of the configured class, or a plain CEnt when there is none. It belongs to this
// register but lies in no slot yet, so the caller has to keep or place it.
CEnt* CReg::CreateEnt() const
{
    CEnt* pEnt = nullptr;
    if (m_pConfig && m_pConfig->m_pEntClass)
        pEnt = dynamic_cast<CEnt*>(m_pConfig->m_pEntClass->CreateObject());
    if (!pEnt)
        pEnt = new CEnt;
    pEnt->m_pReg = const_cast<CReg*>(this);
    pEnt->SetConfig(m_pConfig);
    pEnt->ResetFieldCache();
    return pEnt;
}

// Hands out the record released last, or a new one when none is kept. With bAgain set the record
// still holds the values and back-links of its former entry, and the caller has to write over
// them.
CEnt* CReg::TakeEntToLoad(bool& bAgain)
{
    bAgain = false;
    if (m_spareEnts.empty())
        return CreateEnt();
    CEnt* pEnt = m_spareEnts.back();
    // A record kept under another schema or record class is not one this register makes now.
    const CRuntimeClass* pClass = m_pConfig && m_pConfig->m_pEntClass ? m_pConfig->m_pEntClass : RUNTIME_CLASS(CEnt);
    // A null m_pConfig is not dereferenced here: ReleaseEnt keeps only records that have a
    // configuration, so the comparison before it has already failed. One misfit throws out the
    // whole list, not just itself.
    if (pEnt->GetRuntimeClass() != pClass || pEnt->m_pConfig != m_pConfig ||
        pEnt->m_values.GetSize() != m_pConfig->GetFieldCount()) {
        DeleteSpareEnts();
        return CreateEnt();
    }
    m_spareEnts.pop_back();
    // Kept records lie apart in memory: the next ones are asked for while this one is filled,
    // a record some steps ahead, then its slots, then its values.
    const size_t n = m_spareEnts.size();
    // With 10 records left, number 2 has its body fetched, number 6 its slot array, number 8 its
    // values, and number 9, the next to go, its texts. Each stage reads what an earlier one
    // brought in, so the distances have to shrink in this order.
    if (n >= 8) {
        const char* pAhead = reinterpret_cast<const char*>(m_spareEnts[n - 8]);
        for (size_t at = 0; at < sizeof(CEnt); at += 64)
            __builtin_prefetch(pAhead + at, 1);
    }
    if (n >= 4)
        __builtin_prefetch(m_spareEnts[n - 4]->m_values.GetData());
    if (n >= 2) {
        const CEnt* pNext = m_spareEnts[n - 2];
        for (INT_PTR i = 0; i < pNext->m_values.GetSize(); ++i)
            __builtin_prefetch(pNext->m_values.GetAt(i), 1);
    }
    if (n >= 1) {
        // The next record's texts' room and back-links, which are written over.
        const CEnt* pNext = m_spareEnts[n - 1];
        __builtin_prefetch(pNext->m_backRefs.data(), 1);
        for (INT_PTR i = 0; i < pNext->m_values.GetSize(); ++i) {
            const CFieldVal* v = pNext->m_values.GetAt(i);
            if (v != nullptr && &typeid(*v) == &typeid(CTextFieldVal))
                __builtin_prefetch(static_cast<const CTextFieldVal*>(v)->m_strText.GetString(), 1);
        }
    }
    bAgain = true;
    return pEnt;
}

// Takes the record over: it is deleted or put among the spare ones, and the caller must not use it
// again either way.
void CReg::ReleaseEnt(CEnt* pEnt)
{
    // Kept only when nothing but its values and back-links sets it apart from a record just
    // made: no change tracking, no saved or snapshot values, no state of a record class's own.
    // Builds with the address sanitizer free every record, so that it still sees a record
    // used after its release.
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool kKeep = false;
#else
    constexpr bool kKeep = true;
#endif
    // The size test catches record classes with members of their own, which nothing here would
    // know how to reset. The count is bounded by the gap between limit and target: with 5000 and
    // 2500, at most 2500 spares are kept.
    const bool bKeep = kKeep && pEnt != nullptr &&
                       static_cast<int>(m_spareEnts.size()) < m_nResidentLimit - m_nTrimTarget &&
                       pEnt->m_pReg == this && m_pConfig != nullptr && pEnt->m_pConfig == m_pConfig &&
                       !pEnt->m_bTrackChanges && pEnt->GetOldValueCount() == 0 && pEnt->GetThirdValueCount() == 0 &&
                       pEnt->GetRuntimeClass()->m_nObjectSize == static_cast<int>(sizeof(CEnt));
    if (!bKeep) {
        delete pEnt;
        return;
    }
    // It keeps no hold on another record's values.
    pEnt->FreeEditSnapshot();
    m_spareEnts.push_back(pEnt);
}

void CReg::DeleteSpareEnts()
{
    for (CEnt* pEnt : m_spareEnts)
        delete pEnt;
    m_spareEnts.clear();
}

// Ties the register to its document and record kind. The configuration has to be set before
// CreateEnt makes the sample record from it, and Clear comes last because it asks the sample
// record for the transient state.
void CReg::Init(CRegDoc* pDoc, CEntConfig* pConfig)
{
    InstallRegRefFieldHost();
    m_pConfig = pConfig;
    m_tokenStoreFields.RemoveAll();
    m_tokenStores.clear();
    if (pConfig) {
        // The two lists run in step: store i belongs to field i, and FindTokenStore relies on it.
        for (INT_PTR i = 0; i < pConfig->m_tokenStoreFields.GetSize(); ++i) {
            m_tokenStoreFields.Add(pConfig->m_tokenStoreFields[i]);
            m_tokenStores.push_back(std::make_unique<CTokenStore>());
        }
        m_strKindName = pConfig->m_strKindKey;
        m_nPicture[0] = pConfig->m_nKindCode1;
        m_nPicture[1] = pConfig->m_nKindCode2;
    }
    m_pDoc = pDoc;
    m_nRegNo = pDoc ? pDoc->AddRegister(this) : -1;
    m_pSampleEnt.reset(CreateEnt());
    m_strTitle = pConfig ? ToTitleCase(ExpandTerms(pConfig->m_strPluralName)) : CString();

    m_fieldKeys.RemoveAll();
    if (pConfig) {
        for (INT_PTR i = 0; i < pConfig->m_fields.GetSize(); ++i) {
            const EField field = pConfig->m_fields[i];
            // Composite import fields and back-link fields get no key, so FindFieldByKey does not
            // find them.
            if (pConfig->m_importComposite.Contains(field) || pConfig->m_backRefs.Contains(field))
                continue;
            CString key = ExpandTerms(pConfig->GetFieldDescriptionLine(field, 3).GetString());
            if (key.IsEmpty())
                continue;
            key.MakeUpper();
            // Keys are stored with terms expanded and in upper case, and FindFieldByKey has to
            // treat its argument the same way. When two fields share a key, the later one in the
            // configuration replaces the earlier.
            m_fieldKeys.SetAt(key, static_cast<int>(field));
        }
    }
    Clear();
}

void CReg::DeleteClusters()
{
    // The spare records are deleted after the clusters, so that any record handed to ReleaseEnt
    // while a cluster goes is deleted too.
    m_clusters.clear();
    m_pFileImage.reset();
    DeleteSpareEnts();
    m_nResident = 0;
    // The list links clusters, which are gone by now, so its ends and the count are reset by hand.
    m_pResidentHead = m_pResidentTail = nullptr;
}

// There must be a file image, and the whole range has to lie within it.
void CReg::ReleaseFileBytes(const BYTE* p, size_t n)
{
    PV_ASSERT(m_pFileImage && m_pFileImage->Contains(p, n));
    m_pFileImage->Release(p, n);
}

void CReg::DeleteAllIndexes()
{
    // A register without indexes is not marked as changed by deleting them.
    if (m_indexes.GetSize())
        m_bIndexesChanged = TRUE;
    m_indexesToRebuild.clear();
    m_heldIndexes.clear();
    m_indexes.RemoveAndDeleteAll();
}

// Empties the register but keeps what Init gave it: document, number, title, configuration, field
// keys and sample record. The token stores and list managers stay in place too and lose just their
// contents.
void CReg::Clear()
{
    DeleteAllIndexes();
    m_formHierarchy.RemoveAll();
    m_typicalColumns.RemoveAll();
    m_popupColumns.RemoveAll();
    m_defaultTypicalColumns.RemoveAll();
    m_defaultPopupColumns.RemoveAll();
    m_defaultSortKeys.RemoveAll();
    m_popupIndexNames.RemoveAll();
    m_simpleSearchFields.RemoveAll();
    m_strSimpleSearchQuery.Empty();
    m_fieldList.RemoveAll();

    m_allocMap.Clear(TRUE);
    m_tagMasks.SetSize(4, 0);
    m_tagMatched.Clear(TRUE);
    m_tagDefs.ResetTagDefs();
    m_dwActiveTags = 1;
    m_tagPattern = CRegTagPattern();

    DeleteClusters();
    m_nLoadDamagedEntry = ENTRY_NONE;
    m_strLoadDamage.Empty();
    m_damagedIndexes.clear();
    m_indexesToRebuild.clear();
    m_heldIndexes.clear();
    m_unreadableEnts.clear();
    m_bNoTrim = FALSE;
    // An open batch is forgotten, not rolled back: the records it would restore are gone already.
    m_batch.Clear();
    m_bBatchOpen = FALSE;

    m_bModified = FALSE;
    m_namedStrings.RemoveAll();
    m_settings.RemoveAll();
    // The text field settings are worked out from m_settings, so what was read earlier no longer
    // holds once that map is empty.
    m_textFieldSettings.Invalidate();

    m_searchCriteria.RemoveAll();
    m_searchCriteria.m_nMode = 0;
    delete m_pFieldCondition;
    m_pFieldCondition = nullptr;
    m_savedSearches[0].RemoveAndDeleteAll();
    m_savedSearches[1].RemoveAndDeleteAll();
    for (auto& store : m_tokenStores)
        store->RemoveAll();

    // The sample record's class may bring a state of its own kind, else the plain one serves. It
    // is made afresh, so that nothing gathered about the former records lives on.
    CRegTransientState* pState = m_pSampleEnt ? m_pSampleEnt->NewRegTransientState() : nullptr;
    if (!pState)
        pState = new CRegTransientState;
    pState->SetReg(this);
    m_pTransientState.reset(pState);

    for (INT_PTR i = 0; i < m_listManagers.GetSize(); ++i)
        static_cast<CConfigObjectMapMgr*>(m_listManagers.GetAt(i))->RemoveAll();
    m_nChangeCounter = m_nSavedChangeCounter = 0;
    m_nCheckCursor = -1;
}

// ---- Records --------------------------------------------------------------------------------

CCluster* CReg::GetCluster(int nCluster) const
{
    // Null has two meanings: a number out of range, or a cluster not made yet, since ChangeSlot
    // lengthens the vector with empty pointers ahead of need.
    if (nCluster < 0 || nCluster >= static_cast<int>(m_clusters.size()))
        return nullptr;
    return m_clusters[static_cast<size_t>(nCluster)].get();
}

// Gives the record itself, loading it into its slot first when it is packed. It stays the
// register's, and a later TrimResidentEnts may let go of it, so the pointer should not be kept
// across a trim.
CEnt* CReg::GetEnt(int nEntry)
{
    if (!IsEntAllocated(nEntry))
        return nullptr;
    CCluster* pCluster = GetCluster(nEntry / CCluster::nSlots);
    if (!pCluster)
        return nullptr;
    // If a cluster has 32 slots, entry 70 is slot 6 of cluster 2.
    const int slot = nEntry % CCluster::nSlots;
    if (!pCluster->IsSlotResident(slot))
        pCluster->LoadEnt(slot, TRUE);
    // While hand-outs are watched, a record given to a caller is noted, so that the batch does not
    // pack it before the next trim point.
    if (m_batch.nWatchHandOuts > 0)
        m_batch.handedOut.Note(nEntry);
    NoteRead(nEntry);
    return pCluster->GetSlotEnt(slot);
}

// Does not load anything: null means that the record is not loaded just now, not that the entry
// number is free.
CEnt* CReg::GetResidentEnt(int nEntry) const
{
    CCluster* pCluster = nEntry >= 0 ? GetCluster(nEntry / CCluster::nSlots) : nullptr;
    if (!pCluster || !pCluster->IsSlotResident(nEntry % CCluster::nSlots))
        return nullptr;
    if (m_batch.nWatchHandOuts > 0)
        m_batch.handedOut.Note(nEntry);
    return pCluster->GetSlotEnt(nEntry % CCluster::nSlots);
}

WORD CReg::GetEntFlags(int nEntry) const
{
    // A loaded record is asked first, because its flags may have changed since the packed word was
    // written. The cast keeps the low 16 bits.
    if (CEnt* pEnt = GetResidentEnt(nEntry))
        return static_cast<WORD>(pEnt->m_dwFlags);
    CCluster* pCluster = nEntry >= 0 ? GetCluster(nEntry / CCluster::nSlots) : nullptr;
    return pCluster ? pCluster->GetFlagWord(nEntry % CCluster::nSlots) : 0;
}

int CReg::CountEntBackLinks(int nEntry, const CRefArray& refs) const
{
    // A loaded record counts its own links, which may be newer than the packed ones; otherwise the
    // count is taken from the cluster without loading the record.
    if (CEnt* pEnt = GetResidentEnt(nEntry))
        return pEnt->CountBackRefsOfKinds(refs);
    CCluster* pCluster = IsEntAllocated(nEntry) ? GetCluster(nEntry / CCluster::nSlots) : nullptr;
    return pCluster ? pCluster->CountBackLinks(nEntry % CCluster::nSlots, refs) : 0;
}

// Decodes one field from the packed bytes and leaves the rest of the record alone. The sample
// record does the decoding, being of the register's own class and configuration. Null when the
// slot has no packed bytes to offer.
CFieldVal* CReg::UnpackEntField(int nEntry, EField field) const
{
    NoteRead(nEntry);
    CCluster* pCluster = IsEntAllocated(nEntry) ? GetCluster(nEntry / CCluster::nSlots) : nullptr;
    DWORD start = 0, length = 0;
    if (!pCluster || !m_pSampleEnt || !pCluster->GetSlotFieldBytes(nEntry % CCluster::nSlots, start, length))
        return nullptr;
    return m_pSampleEnt->UnpackField(const_cast<CReg*>(this), pCluster->GetData().GetData(), static_cast<int>(start),
                                     static_cast<int>(length), field);
}

void CReg::BackRefPartsOf(EField field, CRefArray& refs) const
{
    if (m_pSampleEnt)
        m_pSampleEnt->GetCompositeFieldParts(field, refs);
}

// Takes the cheapest way to the value. A field of a packed record is decoded alone, and the holder
// owns the result; a value of a loaded record is lent, and is good only as long as the record
// keeps it. A view other than the current one goes through GetEnt, which loads the record, and so
// does a damaged cluster.
void CReg::GetEntFieldVal(CEntFieldValPtr& holder, int nEntry, EField field, int nView)
{
    holder.Reset();
    NoteRead(nEntry);
    // A back-link field has no value of its own to decode: its value is a count, made at the time
    // of asking.
    const BOOL bCount = m_pConfig && m_pConfig->m_backRefs.Contains(field);
    // The record's cluster is looked up once: a scan asks this of every record.
    const BOOL bAllocated = IsEntAllocated(nEntry);
    CCluster* pCluster = bAllocated ? GetCluster(nEntry / CCluster::nSlots) : nullptr;
    const int slot = bAllocated ? nEntry % CCluster::nSlots : 0;
    const BOOL bResident = pCluster && pCluster->IsSlotResident(slot) && pCluster->GetSlotEnt(slot);
    // A damaged cluster's records read as the record unpacked from its bytes shows them, as
    // every other way of reading them does (they are marked as unreliable wherever shown).
    if (nView == CEnt::modeCurrent && !bResident && !(pCluster && pCluster->IsDamaged())) {
        if (bCount) {
            CRefArray refs;
            BackRefPartsOf(field, refs);
            holder.Reset(new CBackrefFieldVal(field, CountEntBackLinks(nEntry, refs)), TRUE);
            return;
        }
        CFieldVal* pVal = nullptr;
        DWORD start = 0, length = 0;
        if (pCluster && m_pSampleEnt && pCluster->GetSlotFieldBytes(slot, start, length)) {
            PrefetchAhead(pCluster, nEntry, start);
            // The spare is moved out of the thread's variable for the call, so that another holder
            // let go during the decoding cannot delete the value being filled.
            std::unique_ptr<CFieldVal> pSpare = std::move(t_pSpareVal);
            pVal = UnpackEntFieldInto(*m_pSampleEnt, this, pCluster->GetData().GetData(), static_cast<int>(start),
                                      static_cast<int>(length), field, pSpare.get());
            // When the spare itself was filled, the holder takes it over, and release keeps it
            // from being deleted twice. Otherwise it goes back to serve the next read.
            if (pVal == pSpare.get())
                pSpare.release();
            else
                t_pSpareVal = std::move(pSpare);
        }
        // A free entry number leaves the holder empty and reports nothing; an allocated one with
        // nothing readable is reported.
        if (!pVal && bAllocated) {
            // A damaged record reads as not set.
            ReportDamagedEnt(nEntry, "a stored value of a record cannot be read");
            pVal = m_pConfig ? m_pConfig->NewFieldVal(field) : nullptr;
        }
        holder.Reset(pVal, TRUE);
        return;
    }
    CEnt* pEnt = GetEnt(nEntry);
    if (!pEnt)
        return;
    if (bCount) {
        CRefArray refs;
        BackRefPartsOf(field, refs);
        holder.Reset(new CBackrefFieldVal(field, pEnt->CountBackRefsOfKinds(refs)), TRUE);
        return;
    }
    // Lent, not copied: a change to the record shows through the holder, and the holder must not
    // delete the value.
    if (CFieldVal* pVal = pEnt->PeekFieldVal(field, nView)) {
        holder.Reset(pVal, FALSE);
        return;
    }
    // The record has no value in this view, so the holder gets a new one of the field's kind and
    // the caller still has something to ask.
    holder.Reset(m_pConfig ? m_pConfig->NewFieldVal(field) : nullptr, TRUE);
}

void CReg::PrefetchAhead(const CCluster* pCluster, int nEntry, DWORD dwStart) const
{
    // A scan reads the records in order: the bytes of the records a few ahead, and the next
    // cluster as this one nears its end, are asked for while this one is read.
    const BYTE* p = pCluster->GetData().GetData();
    // The test keeps the address within the data: near the end there is nothing 256 bytes ahead to
    // fetch.
    if (dwStart + 256 < pCluster->GetData().GetSize())
        __builtin_prefetch(p + dwStart + 256);
    // An equality, so that a scan in order asks for the next cluster at one slot and not at each
    // of the last four.
    if (nEntry % CCluster::nSlots == CCluster::nSlots - 4)
        if (const CCluster* pNext = GetCluster(nEntry / CCluster::nSlots + 1)) {
            __builtin_prefetch(pNext);
            __builtin_prefetch(pNext->GetData().GetData());
            __builtin_prefetch(pNext->GetData().GetData() + 64);
        }
}

// Meant to be called twice for an entry: stage 0 fetches the slot offsets, and a later stage the
// bytes, which cannot be located without them. The entry number must not be negative, since -1
// would come out as slot -1 of cluster 0.
void CReg::PrefetchStored(int nEntry, int nStage) const
{
    const CCluster* pCluster = GetCluster(nEntry / CCluster::nSlots);
    if (!pCluster)
        return;
    const int slot = nEntry % CCluster::nSlots;
    if (nStage == 0)
        pCluster->PrefetchSlotOffsets(slot);
    else if (!pCluster->IsSlotResident(slot))
        pCluster->PrefetchSlotBytes(slot);
}

// Tests a packed record against the search without loading it. The result counts only when bRead
// comes back TRUE. With FALSE (the record is loaded, a condition asks for back-links, or a value
// cannot be decoded) the caller has to test the record another way.
BOOL CReg::MatchesStored(int nEntry, const CEntMatchData& search, void* pContext, BOOL& bRead)
{
    bRead = FALSE;
    CCluster* pCluster = IsEntAllocated(nEntry) ? GetCluster(nEntry / CCluster::nSlots) : nullptr;
    const int slot = nEntry % CCluster::nSlots;
    DWORD start = 0, length = 0;
    if (!pCluster || !m_pSampleEnt || !m_pConfig || pCluster->IsSlotResident(slot) ||
        !pCluster->GetSlotFieldBytes(slot, start, length))
        return FALSE;
    // One back-link condition rules this way out for the whole search, as such a field is counted
    // and not stored as a value.
    for (int i = 0; i < search.GetConditionCount(); ++i)
        if (m_pConfig->m_backRefs.Contains(search.GetCondition(i).GetField()))
            return FALSE;
    // Each condition is tested at once on the value read for it: one value, filled again for
    // the next condition and the next record.
    BOOL bDamaged = FALSE;
    const BYTE* pBytes = pCluster->GetData().GetData();
    const BOOL bMatches = search.MatchesValues(
        this,
        [&](EField field) -> const CFieldVal* {
            CFieldVal* pVal = UnpackEntFieldInto(*m_pSampleEnt, this, pBytes, static_cast<int>(start),
                                                 static_cast<int>(length), field, t_pSpareVal.get());
            if (!pVal) {
                // The null returned next might pass for an unset value within the search, so the
                // flag throws the whole result away afterwards.
                bDamaged = TRUE;
                return nullptr;
            }
            // The decoder gave another object than the spare, which is replaced by it. The search
            // may use the pointer only until the next field is read, because the same object is
            // then filled again or deleted.
            if (pVal != t_pSpareVal.get())
                t_pSpareVal.reset(pVal);
            return pVal;
        },
        pContext);
    if (bDamaged)
        return FALSE;
    bRead = TRUE;
    return bMatches;
}

std::unique_ptr<CFieldVal> CReg::GetEntFieldVal(int nEntry, EField field) const
{
    CEntFieldValPtr holder;
    const_cast<CReg*>(this)->GetEntFieldVal(holder, nEntry, field, CEnt::modeCurrent);
    if (!holder.Get())
        return nullptr;
    // Copied in any case, since the holder may have a value that is only lent by a loaded record.
    return std::unique_ptr<CFieldVal>(holder->Clone());
}

void CReg::ReportDamagedEnt(int nEntry, LPCTSTR pszWhat)
{
    // The list is kept sorted and free of duplicates, because IsEntUnreliable searches it by
    // halving. A second report of an entry adds nothing to it but is still passed on to the
    // document or the user.
    const auto at = std::lower_bound(m_unreadableEnts.begin(), m_unreadableEnts.end(), nEntry);
    if (at == m_unreadableEnts.end() || *at != nEntry)
        m_unreadableEnts.insert(at, nEntry);
    if (m_pDoc)
        m_pDoc->ReportDamagedEnt(m_nRegNo, nEntry, pszWhat);
    else
        WarningMsg(nullptr, 0, "%s", CString(pszWhat));
}

// Not a silent test: it loads the record and shows a message when the record is damaged, so it
// belongs before a change. IsEntUnreliable answers without either.
BOOL CReg::IsEntDamaged(int nEntry)
{
    CEnt* pEnt = IsEntAllocated(nEntry) ? GetEnt(nEntry) : nullptr;
    if (!pEnt || !pEnt->m_bDamaged)
        return FALSE;
    WarningMsg(nullptr, 0, "%s", CString(kDamagedNotChangedText));
    return TRUE;
}

BOOL CReg::IsEntUnreliable(int nEntry) const
{
    const CCluster* pCluster = IsEntAllocated(nEntry) ? GetCluster(nEntry / CCluster::nSlots) : nullptr;
    if (!pCluster)
        return FALSE;
    if (pCluster->IsDamaged())
        return TRUE;
    const int slot = nEntry % CCluster::nSlots;
    // A loaded record's own mark settles it. The list and the check of the packed bytes, the
    // dearest step, come into play only for a record that is not loaded.
    if (pCluster->IsSlotResident(slot))
        if (const CEnt* pEnt = pCluster->GetSlotEnt(slot))
            return pEnt->m_bDamaged;
    return std::binary_search(m_unreadableEnts.begin(), m_unreadableEnts.end(), nEntry) ||
           pCluster->GetDamagedSlots(1u << slot, m_pConfig) != 0;
}

void CReg::GetUnreliableEnts(std::vector<int>& entries) const
{
    entries.clear();
    for (int c = 0; c <= GetHighestCluster(); ++c) {
        const CCluster* pCluster = GetCluster(c);
        const DWORD word = pCluster ? m_allocMap.GetWord(c) : 0;
        // Clearing the lowest set bit each time visits just the allocated slots: a word of binary
        // 10100 gives slots 2 and 4 and then ends. The entries come out in ascending order.
        for (DWORD rest = word; rest != 0; rest &= rest - 1) {
            const int n = c * CCluster::nSlots + __builtin_ctz(rest);
            if (IsEntUnreliable(n))
                entries.push_back(n);
        }
    }
}

BOOL CReg::HoldsUnreliableEnts() const
{
    if (!m_unreadableEnts.empty())
        return TRUE;
    for (int c = 0; c <= GetHighestCluster(); ++c) {
        const CCluster* pCluster = GetCluster(c);
        const DWORD word = pCluster ? m_allocMap.GetWord(c) : 0;
        // This covers a missing cluster too, whose word was set to 0 above, so pCluster can be
        // used from here on. A cluster without allocated records does not count, even when it is
        // damaged.
        if (word == 0)
            continue;
        if (pCluster->IsDamaged())
            return TRUE;
        for (DWORD rest = word; rest != 0; rest &= rest - 1)
            if (IsEntUnreliable(c * CCluster::nSlots + __builtin_ctz(rest)))
                return TRUE;
    }
    return FALSE;
}

// Gives back the watch that was in place, so that a caller can restore it when done and watches
// can be nested.
CUnreliableEnts* CReg::SetReadWatch(CUnreliableEnts* pWatch)
{
    return std::exchange(m_pReadWatch, pWatch);
}

// There must be a watch in place: the pointer is not tested here.
void CReg::NoteWatchedRead(int nEntry) const
{
    m_pReadWatch->Note(const_cast<CReg&>(*this), nEntry);
}

CFieldMatchData* CReg::NewMatchDataForField(EField field)
{
    if (!m_pSampleEnt || !m_pSampleEnt->HasField(field))
        return nullptr;
    // The sample record's value serves as the model: its class decides which kind of match data is
    // made.
    CFieldVal* pValue = m_pSampleEnt->GetFieldVal(field);
    return pValue ? pValue->NewMatchData(field, this, nullptr) : nullptr;
}

// A record that is not loaded has nothing newer than its packed bytes, so no slot is marked for
// it. The register counts as modified in any case, even for a negative entry number.
void CReg::MarkEntChanged(int nEntry)
{
    if (CCluster* pCluster = nEntry >= 0 ? GetCluster(nEntry / CCluster::nSlots) : nullptr)
        if (pCluster->IsSlotResident(nEntry % CCluster::nSlots))
            pCluster->MarkDirty(nEntry % CCluster::nSlots);
    m_bModified = TRUE;
}

// Insert, remove and replace share the split into cluster and slot. An insert returns null, while
// the other two pass on what the cluster gives back for the slot. They throw when the cluster was
// never made; an insert makes it.
CEnt* CReg::ChangeSlot(EChangeSlot op, int nEntry, CEnt* pEnt)
{
    if (nEntry < 0 || nEntry >= ENTRY_NONE)
        AfxThrowInvalidArgException();
    const int nCluster = nEntry / CCluster::nSlots;
    const int slot = nEntry % CCluster::nSlots;
    if (op == slotInsert) {
        const int h = GetHighestCluster();
        if (nCluster > h) {
            // Grows by at least 512 clusters, so that records added one by one do not resize the
            // vector each time: with 9 the highest and 10 wanted, the new highest is 521.
            int newHigh = h + std::max(512, nCluster - h);
            // The cluster of the highest entry number is the last there can be.
            newHigh = std::min(newHigh, ENTRY_MAX / CCluster::nSlots);
            // Resizing moves the owning pointers and not the clusters, so pointers to clusters and
            // the resident list stay good.
            m_clusters.resize(static_cast<size_t>(newHigh) + 1);
        }
        auto& slotPtr = m_clusters[static_cast<size_t>(nCluster)];
        if (!slotPtr)
            slotPtr = std::make_unique<CCluster>(this, nCluster * CCluster::nSlots);
        if (pEnt) {
            pEnt->m_pReg = this;
            pEnt->m_nEntryNo = nEntry;
        }
        slotPtr->InsertEnt(slot, pEnt);
        return nullptr;
    }
    CCluster* pCluster = GetCluster(nCluster);
    if (!pCluster)
        AfxThrowInvalidArgException();
    if (op == slotRemove)
        return pCluster->RemoveEnt(slot);
    if (pEnt) {
        pEnt->m_pReg = this;
        pEnt->m_nEntryNo = nEntry;
    }
    return pCluster->ReplaceEnt(slot, pEnt);
}

// Wipes what is kept under the entry number besides the record itself. The number is used again,
// and a damage mark or tag left behind would pass to the next record.
void CReg::FreeEntNo(int nEntry)
{
    const auto at = std::lower_bound(m_unreadableEnts.begin(), m_unreadableEnts.end(), nEntry);
    if (at != m_unreadableEnts.end() && *at == nEntry)
        m_unreadableEnts.erase(at);
    // A freed number is the next one handed out.
    m_allocMap.ClearBit(nEntry);
    // The tag list can be shorter than the entry numbers go, and an entry beyond its end has no
    // tags. The copy for a rollback is made before the change, and is spared when there is nothing
    // to clear.
    if (nEntry < m_tagMasks.GetCount() && m_tagMasks.GetDWordAt(nEntry) != 0) {
        KeepTagMasksForRollback();
        m_tagMasks.SetDWordAt(nEntry, 0);
    }
    if (m_tagMatched.IsSet(nEntry))
        m_tagMatched.ClearBit(nEntry);
}

void CReg::KeepTagMasksForRollback()
{
    // One copy per batch, made at the first change. A second would already contain the batch's own
    // changes and could not undo them.
    if (!m_bBatchOpen || m_batch.bTagMasksKept)
        return;
    m_batch.snapTagMasks.Copy(m_tagMasks);
    m_batch.bTagMasksKept = TRUE;
}

// Starts only above the limit and then aims for the target: with 5000 and 2500, nothing happens at
// 5000 loaded records, while 5001 bring the number down towards 2500. The first round lets go of
// unchanged records; the second, which has to pack changed ones, runs only if that was not enough.
// Returns the number still loaded, or 0 when trimming is held off.
int CReg::TrimResidentEnts(BOOL bForce)
{
    if (m_bNoTrim && !bForce) {
        // In a batch a trim point lets go of the records it added that were handed out before
        // it, as a trim outside a batch lets go of every record; the rest stays unpacked.
        if (m_bBatchOpen) {
            if (!m_batch.handedOut.list.empty()) {
                m_batch.handedOut.Clear();
                m_batch.nPackAt = 0;  // records it could not pack before may go now
            }
            PackBatchNewEnts(ENTRY_NONE, FALSE);
        }
        return 0;
    }
    if (m_nResident <= m_nResidentLimit)
        return m_nResident;
    for (CCluster* p = m_pResidentTail; p && m_nResident > m_nTrimTarget;) {
        // Read before the call, which may take the cluster out of the list.
        CCluster* pPrev = p->m_pPrev;
        p->ReleaseCleanEnts();
        p = pPrev;
    }
    if (m_nResident > m_nTrimTarget && m_nResident > 0) {
        for (CCluster* p = m_pResidentTail; p && m_nResident > m_nTrimTarget;) {
            CCluster* pPrev = p->m_pPrev;
            const int nCluster = p->GetFirstEntry() / CCluster::nSlots;
            const DWORD dwAlloc = m_allocMap.GetWord(nCluster);
            // Records that an open batch has pending or under edit must stay loaded, so the
            // cluster is then packed around them. A damaged cluster with such records is left as
            // it is.
            const DWORD dwHeld = HeldSlots(*p);
            if (dwHeld == 0)
                p->Pack(dwAlloc);
            else if (!p->IsDamaged())
                p->PackSlots(dwAlloc & ~dwHeld);
            p = pPrev;
        }
    }
    return m_nResident;
}

void CReg::PackChangedClusters()
{
    // In the order of the save, which packs a cluster's texts in that order too: the words they
    // add to the token stores are numbered as the save would number them.
    for (int j = 0; j <= m_allocMap.GetLastWordIndex(); ++j) {
        CCluster* pCluster = GetCluster(j);
        // A cluster with held records is passed over whole, whereas a trim packs the slots around
        // them.
        if (pCluster && pCluster->GetDirtyMask() != 0 && HeldSlots(*pCluster) == 0)
            pCluster->Pack(m_allocMap.GetWord(j));
    }
}

// Bit i stands for entry first + i: in a cluster that starts at 64, entry 67 in either list sets
// bit 3, the value 8.
DWORD CReg::HeldSlots(const CCluster& cluster) const
{
    const int first = cluster.GetFirstEntry();
    DWORD slots = 0;
    for (const CBatchOpenList* pList : {&m_batch.pendingNew, &m_batch.openEdits})
        for (const int e : pList->list)
            if (e >= first && e < first + CCluster::nSlots)
                slots |= 1u << (e - first);
    return slots;
}

// One matching bit is enough, and a record counts once: a mask of 6 takes in records with bit 1,
// bit 2 or both. Entries that are not allocated are left out.
int CReg::CountTagged(DWORD dwMask) const
{
    int n = 0;
    const int count = m_tagMasks.GetCount();
    for (int i = 0; i < count; ++i)
        if ((m_tagMasks.GetDWordAt(i) & dwMask) && IsEntAllocated(i))
            ++n;
    return n;
}

// The indexes themselves tell which fields are checked for duplicates: a field is listed when an
// index bears the name made for it.
void CReg::GetDupDetectFields(CFieldArray& fields) const
{
    fields.RemoveAll();
    if (!m_pConfig)
        return;
    for (INT_PTR i = 0; i < m_indexes.GetSize(); ++i) {
        const EField field =
            ParseDupDetectIndexName(static_cast<CRegIndex*>(m_indexes.GetAt(i))->m_strName, m_pConfig->m_textFields);
        if (field != FIELD_NONE)
            fields.Add(field);
    }
}

const CTextFieldSettings& CReg::GetTextFieldSettings(EField field)
{
    return m_textFieldSettings.Get(m_settings, field);
}

BOOL CReg::SetTextFieldSettings(EField field, const CTextFieldSettings& settings)
{
    if (!m_textFieldSettings.Set(m_settings, field, settings))
        return FALSE;
    // Keeps the index in step with the setting: switching duplicate detection on adds the index,
    // switching it off removes it. When both agree already, the indexes are not touched.
    const CString name = GetDupDetectIndexName(field);
    const BOOL bHasIndex = FindIndex(name) != nullptr;
    if (bHasIndex && !settings.m_bDupDetection)
        RemoveIndex(name, TRUE);
    else if (!bHasIndex && settings.m_bDupDetection)
        AddIndex(NewDupDetectIndex(this, field), 0);
    return TRUE;
}

CRegIndex* CReg::GetDupDetectIndex(EField field) const
{
    return FindIndex(GetDupDetectIndexName(field));
}

void CReg::GetAutoValueFields(int nMode, CFieldArray& fields)
{
    fields.RemoveAll();
    // The leading :: picks the free function; without it the name would find this method.
    if (m_pConfig)
        ::GetAutoValueFields(nMode, m_pConfig->m_textFields, m_textFieldSettings, m_settings, fields);
}

// TRUE when all records are done or the kind has no such field, FALSE when the progress display
// asks to stop. Records cleared before a stop stay cleared. nDone is the caller's running count
// and goes on from the value it comes with.
BOOL CReg::ClearHistoryFields(CProgressDisplay* pProgress, int& nDone, int nTotal)
{
    if (!m_pSampleEnt || !m_pSampleEnt->HasField(g_strmulti_history))
        return TRUE;
    const int highest = m_allocMap.GetHighestEntry();
    for (int n = 0; n <= highest; ++n) {
        if (!IsEntAllocated(n))
            continue;
        CEnt* pEnt = GetEnt(n);
        // A record whose field is already empty is not marked, so it need not be packed again.
        if (pEnt && !pEnt->IsFieldEmpty(g_strmulti_history, CEnt::modeCurrent)) {
            pEnt->ClearFieldVal(g_strmulti_history);
            MarkEntChanged(n);
        }
        ++nDone;
        if (pProgress) {
            pProgress->SetRange(nDone, nTotal);
            if (pProgress->PumpMessages())
                return FALSE;
        }
        // Every record is loaded on the way, so without a trim now and then the whole register
        // would end up unpacked. pEnt is not used after this point.
        if (nDone % 100 == 0)
            TrimResidentEnts(FALSE);
    }
    TrimResidentEnts(FALSE);
    return TRUE;
}

// ---- Indexes --------------------------------------------------------------------------------

void CReg::AddIndex(CRegIndex* pIndex)
{
    // The register owns the index from here on, and DeleteAllIndexes deletes it.
    m_indexes.Add(pIndex);
    m_bIndexesChanged = TRUE;
}

// Case is ignored, and a null name looks for an index whose name is empty.
CRegIndex* CReg::FindIndex(LPCTSTR pszName) const
{
    const CString name(pszName ? pszName : "");
    for (INT_PTR i = 0; i < m_indexes.GetSize(); ++i) {
        auto* pIndex = static_cast<CRegIndex*>(m_indexes.GetAt(i));
        if (pIndex->m_strName.CompareNoCase(name) == 0)
            return pIndex;
    }
    return nullptr;
}

CRegIndex* CReg::FindIndexByTitleExcept(LPCTSTR pszTitle, const CRegIndex* pExcept) const
{
    const CString title(pszTitle ? pszTitle : "");
    for (INT_PTR i = 0; i < m_indexes.GetSize(); ++i) {
        auto* pIndex = static_cast<CRegIndex*>(m_indexes.GetAt(i));
        // The index given as pExcept is skipped, so that it does not clash with its own title.
        if (pIndex != pExcept && pIndex->m_strTitle.CompareNoCase(title) == 0)
            return pIndex;
    }
    return nullptr;
}

// Takes the lowest free number: with #0, #1 and #3 present the result is #2. The loop ends because
// there are only so many indexes to take names.
CString CReg::MakeUniqueIndexName() const
{
    for (int n = 0;; ++n) {
        CString name;
        name.Format("#%d", n);
        BOOL bTaken = FALSE;
        for (INT_PTR i = 0; i < m_indexes.GetSize() && !bTaken; ++i)
            bTaken = static_cast<CRegIndex*>(m_indexes.GetAt(i))->m_strName == name;
        if (!bTaken)
            return name;
    }
}

// ---- Token stores and fields ----------------------------------------------------------------

CTokenStore* CReg::FindTokenStore(EField field) const
{
    for (INT_PTR i = 0; i < m_tokenStoreFields.GetSize(); ++i)
        if (m_tokenStoreFields[i] == field)
            return m_tokenStores[static_cast<size_t>(i)].get();
    return nullptr;
}

EField CReg::FindFieldByKey(const CString& key) const
{
    if (key.IsEmpty())
        return invalid;
    // The same steps as in Init, terms first and upper case after, or the key would miss its entry
    // in the map.
    CString upper = ExpandTerms(key.GetString());
    upper.MakeUpper();
    int field = 0;
    return m_fieldKeys.Lookup(upper, field) ? static_cast<EField>(field) : invalid;
}

CString CReg::GetTokenValue(int nEntry, const CString& token, UINT flags) const
{
    return GetRegTokenValue(*this, nEntry, token, flags);
}

// ---- List managers --------------------------------------------------------------------------

CConfigObjectMapMgr* CReg::GetListManager(int i) const
{
    if (i < 0 || i >= m_listManagers.GetSize())
        return nullptr;
    return static_cast<CConfigObjectMapMgr*>(m_listManagers.GetAt(i));
}

void CReg::AddListManager(CConfigObjectMapMgr* pMgr)
{
    // Only a manager of the register kind is told its register; any other is added as it is. The
    // order of adding gives the number that GetListManager takes.
    if (auto* pRegMgr = dynamic_cast<CRegConfigObjectMapMgr*>(pMgr))
        pRegMgr->m_pReg = this;
    m_listManagers.Add(pMgr);
}

// The lookup document: construction, the data file's header and the drop-down values.
#include "breeding/LookupDoc.h"

#include "platform/base/Archive.h"
#include "platform/base/Assert.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Folders.h"

#include "resources/lookup/ids/LookupStrings.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/NumberText.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/PromptException.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/RegDocSettings.h"
#include "fields/FieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "breeding/LookupStandardSet.h"

// ---- LinkedFieldItem ----------------------------------------------------------------------------

void LinkedFieldItem::Init(EField field, const LinkedFieldDef* pDef)
{
    // Pointing an item at its own storage is why items must not be copied: a copy would still
    // write into the first item. The number in m_nRef is not reset here; a new item gets
    // ENTRY_NONE from the member initialiser.
    m_field = field;
    m_pDef = pDef;
    m_pText = &m_strText;
    m_pRef = &m_nRef;
    m_strText.Empty();
    m_strText2.Empty();
}

// An entry without the field, a missing value and a null value all give "", so callers need no
// checks of their own. A text value is returned as stored; other kinds are turned into text with
// the help of the entry's register.
CString GetLookupFieldText(CEnt& ent, EField field)
{
    if (!ent.HasField(field))
        return CString();
    const CFieldVal* pVal = ent.PeekFieldVal(field, CEnt::modeCurrent);
    if (!pVal || pVal->IsNull())
        return CString();
    if (auto* pText = dynamic_cast<const CTextFieldVal*>(pVal))
        return pText->m_strText;
    return pVal->GetText(ent.GetReg());
}

// ---- Construction -------------------------------------------------------------------------------

CLookupDoc::CLookupDoc(CEntConfig* pSchema, LPCTSTR pszFileName, const LinkedFieldDef* pLinkedFields,
                       EField primaryIndexField)
    : m_pSchema(pSchema), m_pLinkedFields(pLinkedFields), m_primaryIndexField(primaryIndexField)
{
    PV_ASSERT(pSchema != nullptr && pLinkedFields != nullptr);
    // Terms are expanded before the title-case forms are derived, so both forms carry the same
    // words.
    m_strSingular = ExpandTerms(pSchema->m_strSingularName);
    m_strPlural = ExpandTerms(pSchema->m_strPluralName);
    m_strSingularTitle = ToTitleCase(m_strSingular);
    m_strPluralTitle = ToTitleCase(m_strPlural);
    m_strDataFilePath = AppendPath(GetDataFolder(), pszFileName);

    // The three containers grow together, so one position serves them all. If rows 0 and 2 of the
    // table are drop-down fields, they get positions 0 and 1 in the field list, the value sets and
    // the user lists alike.
    for (const LinkedFieldDef* p = m_pLinkedFields; p->m_field != 0; ++p) {
        if (p->m_flags & lff_dropdown) {
            m_dropDownFields.Add(static_cast<EField>(p->m_field));
            m_valueSets.push_back(std::make_unique<CNamedIntMap>(10));
            m_userLists.push_back(std::make_unique<CStringArray>());
        }
    }
    SetSettings(new CRegDocSettings);

    m_pReg = new CReg;
    m_pReg->Init(this, pSchema);
    // The register block of the file holds the lists of a breeding database's registers.
    for (int k = 0; k < CReg::nListManagers; ++k)
        m_pReg->AddListManager(new CConfigObjectMapMgr);
}

CLookupDoc::~CLookupDoc() = default;

// Counts up to the closing row with field 0, which is not included; a table without that row would
// be read past its end.
int CLookupDoc::GetLinkedFieldCount() const
{
    int n = 0;
    while (m_pLinkedFields[n].m_field != 0)
        ++n;
    return n;
}

CString CLookupDoc::GetFileTypeName() const
{
    return m_strPluralTitle + " File";
}

// ---- The document ---------------------------------------------------------------------------------

void CLookupDoc::DeleteContents()
{
    CRegDoc::DeleteContents();
    ResetLookupData();
}

// Also runs before each load, so whatever an older file does not contain is left at these
// defaults.
void CLookupDoc::ResetLookupData()
{
    ClearAll();
    for (auto& list : m_userLists)
        list->RemoveAll();
    m_nDefaultEntNo = ENTRY_NONE;
    m_strStandardSetName.Empty();
}

BOOL CLookupDoc::OnNewDocument()
{
    DeleteContents();
    SetPathName(nullptr);
    GetSettings()->Clear();
    return TRUE;
}

// Settings are loaded only once the document itself has opened; after a failure they are cleared,
// so none remain from a document opened earlier.
BOOL CLookupDoc::OnOpenDocument(LPCTSTR pszPath)
{
    const BOOL bOpened = CRegDoc::OnOpenDocument(pszPath);
    if (!bOpened) {
        GetSettings()->Clear();
        return FALSE;
    }
    // This has to come before the resave below, because OnSaveDocument writes the settings out as
    // well.
    GetSettings()->LoadOrSave(pszPath, TRUE);
    NotifyEntKinds();
    // The record kind had to make indexes the file lacked: keep them.
    if (m_bResaveAfterOpen) {
        // Cleared before saving, so one request leads to one save.
        m_bResaveAfterOpen = FALSE;
        OnSaveDocument(pszPath);
    }
    return bOpened;
}

BOOL CLookupDoc::OnSaveDocument(LPCTSTR pszPath)
{
    // The settings go with the document's own path when it has one; the path passed in counts only
    // for a document still without a path.
    GetSettings()->LoadOrSave(GetPathName().IsEmpty() ? pszPath : GetPathName().GetString(), FALSE);
    return CRegDoc::OnSaveDocument(pszPath);
}

// ---- The data file --------------------------------------------------------------------------------

void CLookupDoc::WriteHeader(CArchive& ar)
{
    // The order of the values here must match ReadHeader. A new value needs a higher
    // LOOKUP_VERSION and a matching version test there, or older files would be read out of step.
    ar << LOOKUP_MAGIC << LOOKUP_VERSION;
    ar << CString(SPECIES_TAG);
    ar << DWORD(m_nDefaultEntNo);
    ar << DWORD(m_dropDownFields.GetSize());
    for (INT_PTR i = 0; i < m_dropDownFields.GetSize(); ++i) {
        // Lists are stored under their field id, not their position, so they are found again when
        // the rows of the linked-field table change order.
        ar << DWORD(m_dropDownFields[i]);
        const CStringArray& list = *m_userLists[static_cast<size_t>(i)];
        ar.WriteCount(static_cast<DWORD>(list.GetSize()));
        for (INT_PTR k = 0; k < list.GetSize(); ++k)
            ar << list[k];
    }
    ar << m_strStandardSetName;
}

void CLookupDoc::ReadHeader(CArchive& ar)
{
    const WORD version =
        ReadStoredWordHead(ar, LOOKUP_MAGIC, LOOKUP_VERSION, IDS_LOADERR_LOOKUP_EXPECTED, IDS_LOADERR_LOOKUP_FORMAT);
    ar.SetFormatFlag(version >= 2);
    CString tag;
    ar >> tag;
    // The second argument differs from check to check (2, 3, 4), which tells the failures apart.
    if (tag != SPECIES_TAG)
        ThrowPromptException(IDS_LOADERR_LOOKUP_FORMAT, 2);
    // For versions below 3 the default entry stays ENTRY_NONE, as ResetLookupData left it.
    if (version >= 3) {
        DWORD entry = 0;
        ar >> entry;
        m_nDefaultEntNo = static_cast<int>(entry);
    }
    if (version >= 4) {
        DWORD nLists = 0;
        ar >> nLists;
        // A list needs its field id and at least a two-byte count.
        if (nLists > nMaxUserLists || ULONGLONG(nLists) * 6 > ar.GetRemainingBytes())
            ThrowPromptException(IDS_LOADERR_LOOKUP_FORMAT, 3);
        for (DWORD i = 0; i < nLists; ++i) {
            DWORD field = 0;
            ar >> field;
            const DWORD count = ar.ReadCount();
            // Every string takes at least its one-byte length.
            if (count > nMaxUserListValues || count > ar.GetRemainingBytes())
                ThrowPromptException(IDS_LOADERR_LOOKUP_FORMAT, 4);
            // The strings are read into a temporary list even when the field turns out to be
            // unknown, since the archive must move past them to reach the next list.
            CStringArray values;
            for (DWORD k = 0; k < count; ++k) {
                CString value;
                ar >> value;
                values.Add(value);
            }
            // The range is tested before the cast to int; otherwise an id such as 0xFFFFFFFF would
            // be searched for as -1.
            const int pos = field < FIELD_ID_COUNT ? m_dropDownFields.Find(static_cast<int>(field)) : -1;
            if (pos >= 0)
                m_userLists[static_cast<size_t>(pos)]->Copy(values);
        }
    }
    if (version >= 5)
        ar >> m_strStandardSetName;
}

void CLookupDoc::SerializeFile(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteHeader(ar);
        // The register block is written in the newer layout, which ReadHeader selects for every
        // version from 2 on, so this must agree with the version written.
        ar.SetFormatFlag(TRUE);
        CRegDoc::Serialize(ar);
        return;
    }
    ResetLookupData();
    try {
        ReadHeader(ar);
        CRegDoc::Serialize(ar);
    } catch (...) {
        // A failure may come after some lists or entries were read. They are dropped before the
        // exception goes on, so the caller finds an empty document rather than half of one.
        ResetLookupData();
        throw;
    }
}

// ---- Standard sets ----------------------------------------------------------------------------------

void CLookupDoc::AddStandardSet(LPCTSTR pszName, CLookupStandardSet* pSet)
{
    PV_ASSERT(pSet != nullptr);
    pSet->SetName(pszName);
    // The order of adding matters: FindStandardSet returns the first match, and GetSampleEntTexts
    // falls back on the first set.
    m_standardSets.push_back(pSet);
}

CLookupStandardSet* CLookupDoc::FindStandardSet(const CString& name) const
{
    for (CLookupStandardSet* pSet : m_standardSets)
        if (pSet->GetName() == name)
            return pSet;
    return nullptr;
}

void CLookupDoc::SetAddProgress(CProgressDisplay* pProgress, int nTotal)
{
    m_pAddProgress = pProgress;
    m_nAddTotal = nTotal;
    m_nAddedCount = 0;
}

void CLookupDoc::UpdateAddProgress()
{
    // Counted even without a display, so GetAddedCount is right in both cases.
    ++m_nAddedCount;
    if (!m_pAddProgress)
        return;
    m_pAddProgress->SetRange(m_nAddedCount, m_nAddTotal);
    m_pAddProgress->SetMessage(FormatCountText(FCT_GROUPED, m_nAddedCount, m_nAddTotal));
    m_pAddProgress->PumpMessages();
}

// ---- Default entry ------------------------------------------------------------------------------------

int CLookupDoc::GetDefaultEntNo() const
{
    // The stored number may come unchecked from a file or a caller, so the range is tested before
    // the register is asked. A stored 0xFFFFFFFF, for example, was read as -1 and gives ENTRY_NONE
    // here.
    if (m_nDefaultEntNo >= 0 && m_nDefaultEntNo < ENTRY_NONE && m_pReg->IsEntAllocated(m_nDefaultEntNo))
        return m_nDefaultEntNo;
    return ENTRY_NONE;
}

// ---- Drop-down values ----------------------------------------------------------------------------------

int CLookupDoc::DropDownPos(EField field) const
{
    const int pos = m_dropDownFields.Find(field);
    PV_ASSERT(pos >= 0);
    // Callers cast the result to size_t and index with it; -1 would become a huge index, so an
    // unknown field ends in an exception.
    if (pos < 0)
        AfxThrowInvalidArgException();
    return pos;
}

void CLookupDoc::AddValueToSet(EField field, const CString& text)
{
    if (text.IsEmpty())
        return;
    // The map serves as a set: the texts are its keys and the 1 has no meaning.
    m_valueSets[static_cast<size_t>(DropDownPos(field))]->SetAt(text, 1);
}

void CLookupDoc::RebuildValueSets()
{
    // Emptying the sets first drops texts that no entry holds any more, which AddValueToSet alone
    // cannot do.
    for (auto& set : m_valueSets)
        set->RemoveAll();
    if (m_dropDownFields.GetSize() == 0)
        return;
    for (int n = m_pReg->m_allocMap.FindNextEnt(0); n < ENTRY_NONE; n = m_pReg->m_allocMap.FindNextEnt(n + 1)) {
        CEnt* pEnt = m_pReg->GetEnt(n);
        if (!pEnt)
            continue;
        for (INT_PTR i = 0; i < m_dropDownFields.GetSize(); ++i)
            AddValueToSet(m_dropDownFields[i], GetLookupFieldText(*pEnt, m_dropDownFields[i]));
    }
}

// Only adds to the value sets. When an edit replaces a text, the old one is still offered until
// RebuildValueSets runs.
void CLookupDoc::NoteEditedEnt(CEnt* pEnt)
{
    if (!pEnt)
        return;
    if (!m_bAddingStandardEnts)
        pEnt->SetBOOLFieldVal(l_flag_user, TRUE);
    for (INT_PTR i = 0; i < m_dropDownFields.GetSize(); ++i)
        AddValueToSet(m_dropDownFields[i], GetLookupFieldText(*pEnt, m_dropDownFields[i]));
}

void CLookupDoc::GetDropDownValues(EField field, CStringArray& values, BOOL bIncludeUserList) const
{
    const int pos = DropDownPos(field);
    values.RemoveAll();
    const CNamedIntMap& set = *m_valueSets[static_cast<size_t>(pos)];
    for (POSITION p = set.GetStartPosition(); p;) {
        CString text;
        int one = 0;
        set.GetNextAssoc(p, text, one);
        values.Add(text);
    }
    if (bIncludeUserList)
        values.Append(*m_userLists[static_cast<size_t>(pos)]);
    // Sorting brings texts that differ only in case next to each other. An entry's "Satin" and a
    // user's "satin" therefore end up as one value when the user list is included.
    SortStringArray(values, FALSE);
    if (bIncludeUserList)
        RemoveDuplicateStrings(values, FALSE);
}

// Merging "a" and "c" into a list of "b" and "a" gives "a", "b", "c". Only the list in memory
// changes: nothing here marks the document modified or saves it. A field that is no drop-down
// field throws in DropDownPos.
void CLookupDoc::MergeUserListValues(EField field, const CStringArray& texts)
{
    CStringArray& list = GetUserList(field);
    list.Append(texts);
    SortStringArray(list, TRUE);
    RemoveDuplicateStrings(list, TRUE);
}

void CLookupDoc::SetUserListValues(EField field, const CStringArray& values)
{
    GetUserList(field).Copy(values);
}

CStringArray& CLookupDoc::GetUserList(EField field)
{
    return *m_userLists[static_cast<size_t>(DropDownPos(field))];
}

// Looks the field up directly rather than through DropDownPos, so an unknown field gives FALSE
// instead of an exception. Pairs before the failing one stay added, and texts are appended without
// sorting or removing duplicates.
BOOL CLookupDoc::AddUserListValues(int n, const LookupFieldText* pPairs)
{
    for (int i = 0; i < n; ++i) {
        const int pos = m_dropDownFields.Find(pPairs[i].m_field);
        if (pos < 0)
            return FALSE;
        if (!pPairs[i].m_strText.IsEmpty())
            m_userLists[static_cast<size_t>(pos)]->Add(pPairs[i].m_strText);
    }
    return TRUE;
}

void CLookupDoc::AddLinkedFieldsToSet(DWORD mask, CFieldBitSet& fieldSet) const
{
    // One shared bit is enough for a match: with the mask lff_mainpage | lff_genetics (0x18), a
    // row with flags 0x9 is entered because 0x9 & 0x18 is 0x8.
    for (const LinkedFieldDef* p = m_pLinkedFields; p->m_field != 0; ++p)
        if (p->Matches(mask))
            fieldSet.SetField(static_cast<int>(p->m_field));
}

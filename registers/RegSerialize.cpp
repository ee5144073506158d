// The register's block of the database file and the checks made while it is read (laid out
// in database/FileFormat.h, 4).
#include "platform/base/Archive.h"
#include "platform/base/Assert.h"

#include "resources/storage/ids/RegisterLoadErrors.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/PackedArray.h"
#include "foundation/PromptException.h"

#include "database/NamedStringMapForm.h"
#include "database/RegDoc.h"
#include "registers/Cluster.h"
#include "registers/Reg.h"
#include "registers/RegTransientState.h"

#include <algorithm>
#include <utility>

namespace {
constexpr WORD REG_MAGIC = 0xFD05;
constexpr WORD REG_VERSION = 6;

const char kTypicalColumns[] = "typicallydisplayedcolumns";
const char kPopupColumns[] = "popupcolumns";
const char kSimpleSearchFields[] = "simplesearchfields";
const char kSimpleSearchQuery[] = "simplesearchquery";

void WriteStringMap(CArchive& ar, const CNamedStringMap& map)
{
    WriteNamedStringMap(ar, map);
}

void ReadStringMap(CArchive& ar, CNamedStringMap& map)
{
    map.RemoveAll();
    const DWORD count = ar.ReadCount();
    // Each pair takes at least its two length bytes.
    if (count > ar.GetRemainingBytes() / 2)
        ThrowPromptException(IDS_LOADERR_REG_PARAMS, 6);
    for (DWORD i = 0; i < count; ++i) {
        CString key, value;
        ar >> key >> value;
        map.SetAt(key, value);
    }
}

// A stored count of objects; each takes at least a few bytes, so a count beyond what the file
// still holds is damage.
DWORD ReadObjectCount(CArchive& ar, int nLocation)
{
    DWORD count = 0;
    ar >> count;
    if (count > ar.GetRemainingBytes() / 2)
        ThrowPromptException(IDS_LOADERR_REG_PARAMS, nLocation);
    return count;
}

BOOL ListsPresent(const CReg& reg)
{
    return !(reg.GetDoc() && (reg.GetDoc()->GetDocFlags() & CRegDoc::docflagNoConfigLists));
}
}  // namespace

void CReg::StoreSettingsIntoMap()
{
    m_settings.SetAt(kTypicalColumns, m_typicalColumns.ToString());
    m_settings.SetAt(kPopupColumns, m_popupColumns.ToString());
    CUIntArray values;
    for (INT_PTR i = 0; i < m_simpleSearchFields.GetSize(); ++i)
        values.Add(m_simpleSearchFields[i]);
    m_settings.SetAt(kSimpleSearchFields, PackUIntArray(values));
    m_settings.SetAt(kSimpleSearchQuery, m_strSimpleSearchQuery);
}

void CReg::TakeSettingsFromMap()
{
    CString text;
    m_settings.Lookup(kTypicalColumns, text);
    if (!m_typicalColumns.FromString(text))
        m_typicalColumns.RemoveAll();
    text.Empty();
    m_settings.Lookup(kPopupColumns, text);
    if (!m_popupColumns.FromString(text))
        m_popupColumns.RemoveAll();
    text.Empty();
    m_settings.Lookup(kSimpleSearchFields, text);
    m_simpleSearchFields.RemoveAll();
    CUIntArray values;
    if (UnpackUIntArray(text, values))
        for (INT_PTR i = 0; i < values.GetSize(); ++i)
            m_simpleSearchFields.Add(values[i]);
    m_strSimpleSearchQuery.Empty();
    m_settings.Lookup(kSimpleSearchQuery, m_strSimpleSearchQuery);
}

void CReg::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        ReadBlock(ar, FALSE);
        return;
    }

    ar << REG_MAGIC << REG_VERSION << DWORD(0);
    m_allocMap.Serialize(ar);
    m_tagMasks.Serialize(ar);
    ar << m_dwActiveTags;
    m_tagPattern.Serialize(ar);
    m_tagMatched.Serialize(ar);
    m_tagDefs.Serialize(ar);

    for (int j = 0; j <= m_allocMap.GetLastWordIndex(); ++j) {
        const DWORD word = m_allocMap.GetWord(j);
        if (word == 0)
            continue;
        ar << DWORD(j);
        CCluster* pCluster = GetCluster(j);
        if (!pCluster) {
            // Every allocated entry lives in a cluster; an empty one keeps the file readable.
            CCluster empty(this, j * CCluster::nSlots);
            empty.Serialize(ar);
            continue;
        }
        if (pCluster->GetDirtyMask())
            pCluster->Pack(word);
        pCluster->Serialize(ar);
    }

    ar << WORD(m_indexes.GetSize());
    for (INT_PTR i = 0; i < m_indexes.GetSize(); ++i)
        static_cast<CRegIndex*>(m_indexes.GetAt(i))->Serialize(ar);
    WriteStringMap(ar, m_namedStrings);
    m_searchCriteria.Serialize(ar);
    SerializeMatchDataPtr(ar, m_pFieldCondition, TRUE);
    for (auto& list : m_savedSearches) {
        ar << DWORD(list.GetSize());
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            static_cast<CSavedSearch*>(list.GetAt(i))->Serialize(ar);
    }
    m_tokenStoreFields.Serialize(ar);
    for (auto& store : m_tokenStores)
        store->Serialize(ar);

    const BOOL bLists = ListsPresent(*this);
    ar << BYTE(bLists ? 1 : 0);
    if (bLists) {
        ar << WORD(m_listManagers.GetSize());
        for (INT_PTR i = 0; i < m_listManagers.GetSize(); ++i)
            static_cast<CConfigObjectMapMgr*>(m_listManagers.GetAt(i))->Serialize(ar);
    }
    StoreSettingsIntoMap();
    WriteStringMap(ar, m_settings);
    m_pTransientState->Serialize(ar);
}

void CReg::ReadForPreview(CArchive& ar)
{
    ReadBlock(ar, TRUE);
}

void CReg::ReadBlock(CArchive& ar, BOOL bPreview)
{
    Clear();
    try {
        const WORD v = ReadStoredWordHead(ar, REG_MAGIC, REG_VERSION, IDS_LOADERR_REG_EXPECTED, IDS_LOADERR_REG_FORMAT);
        DWORD reserved = 0;
        ar >> reserved;

        m_allocMap.Serialize(ar);
        if (v >= 6) {
            m_tagMasks.Serialize(ar);
            if (m_tagMasks.GetItemSize() != 4)
                ThrowPromptException(IDS_LOADERR_REG_PARAMS, 5);
            ar >> m_dwActiveTags;
            m_dwActiveTags &= 0xFF;
            m_tagPattern.Serialize(ar);
            m_tagMatched.Serialize(ar);
            m_tagDefs.Serialize(ar);
        } else {
            m_tagMatched.Serialize(ar);
            const int highest = m_tagMatched.GetHighestEntry();
            m_tagMasks.SetSize(4, highest + 1);
            for (int n = 0; n <= highest; ++n)
                m_tagMasks.SetDWordAt(n, m_tagMatched.IsSet(n) ? 1u : 0u);
        }

        const int lastWord = m_allocMap.GetLastWordIndex();
        if (lastWord >= 0)
            m_clusters.resize(static_cast<size_t>(lastWord) + 1);
        // The clusters point into the file where it was read into memory (not for a preview,
        // which keeps nothing).
        if (!bPreview)
            m_pFileImage = ar.GetFileImage();
        for (int j = 0; j <= lastWord; ++j) {
            const DWORD word = m_allocMap.GetWord(j);
            if (word == 0)
                continue;
            DWORD c = 0;
            ar >> c;
            if (c != static_cast<DWORD>(j))
                ThrowPromptException(IDS_LOADERR_REG_PARAMS, 3);
            auto pCluster = std::make_unique<CCluster>(this, j * CCluster::nSlots);
            pCluster->Serialize(ar);
            // A record the allocation map names that its slot cannot give is damage to that
            // record, reported once the file is open; the file itself is read on.
            LPCTSTR pszWhat = nullptr;
            const int slot = pCluster->FindDamagedSlot(word, m_pConfig, pszWhat);
            if (slot >= 0 && m_nLoadDamagedEntry == ENTRY_NONE) {
                m_nLoadDamagedEntry = j * CCluster::nSlots + slot;
                m_strLoadDamage = pszWhat;
            }
            m_clusters[static_cast<size_t>(j)] = std::move(pCluster);
        }

        WORD nIndexes = 0;
        ar >> nIndexes;
        ReadIndexes(ar, nIndexes, v, bPreview);
        ReadTail(ar, v, bPreview);
        CheckLoadedEntries();
    } catch (...) {
        if (bPreview)
            Clear();
        throw;
    }
}

void CReg::SwapContents(CReg& other)
{
    PV_ASSERT(&other != this && other.m_pConfig == m_pConfig);
    PV_ASSERT(!m_bBatchOpen && !other.m_bBatchOpen);  // a batch's lists are its register's own
    // The same members that Clear empties.
    m_indexes.Swap(other.m_indexes);
    m_typicalColumns.Swap(other.m_typicalColumns);
    m_popupColumns.Swap(other.m_popupColumns);
    m_simpleSearchFields.Swap(other.m_simpleSearchFields);
    std::swap(m_strSimpleSearchQuery, other.m_strSimpleSearchQuery);
    std::swap(m_allocMap, other.m_allocMap);
    m_tagMasks.Swap(other.m_tagMasks);
    std::swap(m_tagMatched, other.m_tagMatched);
    std::swap(m_tagDefs, other.m_tagDefs);
    std::swap(m_dwActiveTags, other.m_dwActiveTags);
    std::swap(m_tagPattern, other.m_tagPattern);
    m_clusters.swap(other.m_clusters);
    m_pFileImage.swap(other.m_pFileImage);
    std::swap(m_nResident, other.m_nResident);
    std::swap(m_pResidentHead, other.m_pResidentHead);
    std::swap(m_pResidentTail, other.m_pResidentTail);
    std::swap(m_nLoadDamagedEntry, other.m_nLoadDamagedEntry);
    std::swap(m_strLoadDamage, other.m_strLoadDamage);
    m_damagedIndexes.swap(other.m_damagedIndexes);
    m_indexesToRebuild.swap(other.m_indexesToRebuild);
    m_heldIndexes.swap(other.m_heldIndexes);
    m_unreadableEnts.swap(other.m_unreadableEnts);
    std::swap(m_bModified, other.m_bModified);
    std::swap(m_namedStrings, other.m_namedStrings);
    std::swap(m_settings, other.m_settings);
    m_searchCriteria.Swap(other.m_searchCriteria);
    std::swap(m_pFieldCondition, other.m_pFieldCondition);
    for (int list = 0; list < 2; ++list)
        m_savedSearches[list].Swap(other.m_savedSearches[list]);
    m_tokenStores.swap(other.m_tokenStores);
    m_pTransientState.swap(other.m_pTransientState);
    for (INT_PTR i = 0; i < std::min(m_listManagers.GetSize(), other.m_listManagers.GetSize()); ++i) {
        auto* pMine = static_cast<CConfigObjectMapMgr*>(m_listManagers.GetAt(i));
        auto* pTheirs = static_cast<CConfigObjectMapMgr*>(other.m_listManagers.GetAt(i));
        std::swap(pMine->m_definitions, pTheirs->m_definitions);
        std::swap(pMine->m_ids, pTheirs->m_ids);
    }
    std::swap(m_nChangeCounter, other.m_nChangeCounter);
    std::swap(m_nSavedChangeCounter, other.m_nSavedChangeCounter);
    std::swap(m_nCheckCursor, other.m_nCheckCursor);
    // Each part now points at its register.
    for (CReg* pReg : {this, &other}) {
        for (const auto& pCluster : pReg->m_clusters)
            if (pCluster)
                pCluster->MoveToReg(pReg);
        for (int i = 0; i < pReg->GetIndexCount(); ++i)
            pReg->GetIndex(i)->MoveToReg(pReg);
        for (const CHeldIndex& held : pReg->m_heldIndexes)
            held.pIndex->MoveToReg(pReg);
        if (pReg->m_pTransientState)
            pReg->m_pTransientState->SetReg(pReg);
        // What is made from the settings and the forms on demand is made again.
        pReg->m_textFieldSettings.Invalidate();
        pReg->m_formHierarchy.RemoveAll();
        pReg->SetIndexesChanged();
        pReg->SetRebuildView();
    }
}

namespace {
// The rest of a register's block from its named strings to the fields of its token stores, read
// into what is given: the register's own members, or spares for a look at whether they read.
void ReadTailStart(CArchive& ar, WORD v, CNamedStringMap& names, CEntMatchData& criteria, CFieldMatchData*& pCondition,
                   COwningObArray (&searches)[2], CFieldArray& storedFields)
{
    ReadStringMap(ar, names);
    criteria.Serialize(ar);
    SerializeMatchDataPtr(ar, pCondition, TRUE);
    if (v >= 3) {
        for (int list = 0; list < 2; ++list) {
            const DWORD count = ReadObjectCount(ar, 7);
            for (DWORD i = 0; i < count; ++i) {
                CSavedSearch temp;
                temp.Serialize(ar);
                auto* pCopy = new CSavedSearch;
                pCopy->CopyFrom(temp);
                searches[list].Add(pCopy);
            }
        }
    }
    storedFields.Serialize(ar);
}
}  // namespace

void CReg::ReadTail(CArchive& ar, WORD v, BOOL bPreview)
{
    CFieldArray storedFields;
    ReadTailStart(ar, v, m_namedStrings, m_searchCriteria, m_pFieldCondition, m_savedSearches, storedFields);
    for (INT_PTR i = 0; i < storedFields.GetSize(); ++i)
        if (!FindTokenStore(storedFields[i]))
            ThrowPromptException(IDS_LOADERR_REG_PARAMS, 4);
    for (INT_PTR i = 0; i < storedFields.GetSize(); ++i)
        FindTokenStore(storedFields[i])->Serialize(ar);

    BOOL bLists = TRUE;
    if (v >= 5) {
        BYTE present = 0;
        ar >> present;
        bLists = present != 0;
    }
    if (bLists) {
        WORD count = nOldListCount;
        if (v >= 1)
            ar >> count;
        for (int i = 0; i < count; ++i) {
            if (i < m_listManagers.GetSize())
                static_cast<CConfigObjectMapMgr*>(m_listManagers.GetAt(i))->Serialize(ar);
            else {
                CConfigObjectMapMgr spare;
                spare.Serialize(ar);
            }
        }
    }

    if (v >= 2)
        ReadStringMap(ar, m_settings);
    m_textFieldSettings.Invalidate();
    if (!bPreview)
        TakeSettingsFromMap();

    if (v >= 4)
        m_pTransientState->Serialize(ar);
    else if (!bPreview)
        m_pTransientState->ReadOldFormat(ar);
}

BOOL CReg::IsTailAt(CArchive& ar, WORD v) const
{
    // The parts before the token stores, each with its own marks and checks, read into
    // nothing of the register's; the archive goes back to where it was.
    const size_t at = ar.GetImagePosition();
    const int depth = ar.GetCrcDepth();
    BOOL bIs = FALSE;
    CFieldMatchData* pCondition = nullptr;
    try {
        CNamedStringMap names;
        CEntMatchData criteria;
        COwningObArray searches[2];
        CFieldArray storedFields;
        ReadTailStart(ar, v, names, criteria, pCondition, searches, storedFields);
        bIs = TRUE;
        for (INT_PTR i = 0; i < storedFields.GetSize(); ++i)
            bIs = bIs && FindTokenStore(storedFields[i]) != nullptr;
    } catch (const CUserException&) {
        delete pCondition;
        throw;
    } catch (const CException&) {
        while (ar.GetCrcDepth() > depth)
            ar.EndCrcBlock();
    }
    delete pCondition;
    ar.SeekInImage(at);
    return bIs;
}

// Entry numbers kept beside the allocation map must name records that exist, so that nothing
// reached through them can look up a missing record.
void CReg::CheckLoadedEntries()
{
    const int highest = m_allocMap.GetHighestEntry();
    if (m_tagMasks.GetCount() < highest + 1)
        m_tagMasks.SetCount(highest + 1);
    // Every entry of every index is looked at, where it lies: the map's words at hand
    // (an entry below 0 is a word past them, as one past the highest is).
    const DWORD* pWords = m_allocMap.GetWords();
    const unsigned nWords = static_cast<unsigned>(m_allocMap.GetCapacity() + 1);
    // An index that names one that does not is damaged, and is built again from the records.
    for (INT_PTR i = 0; i < m_indexes.GetSize(); ++i) {
        auto* pIndex = static_cast<CRegIndex*>(m_indexes.GetAt(i));
        if (pIndex->m_entries.AreAllSetIn(pWords, nWords) ||
            std::find(m_indexesToRebuild.begin(), m_indexesToRebuild.end(), pIndex) != m_indexesToRebuild.end())
            continue;
        pIndex->m_entries.RemoveAll();
        NoteDamagedIndex(pIndex, TRUE);
        m_indexesToRebuild.push_back(pIndex);
    }
}

void CReg::CountSerializedBytes(CArchive& ar)
{
    for (const auto& pCluster : m_clusters)
        if (pCluster)
            ar.CountStoredBytes(static_cast<int>(pCluster->GetData().GetSize()) + 300);
    m_tagMasks.CountSerializedBytes(ar);
    for (INT_PTR i = 0; i < m_indexes.GetSize(); ++i)
        static_cast<CRegIndex*>(m_indexes.GetAt(i))->m_entries.CountSerializedBytes(ar);
    for (auto& store : m_tokenStores)
        store->CountSerializedBytes(ar);
}

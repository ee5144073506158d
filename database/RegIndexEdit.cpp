// Single records in and out of an index, its view of the tag-matched records, searching it,
// moving it out to a temporary file while other indexes are built, and the idle check.
#include "foundation/Machine.h"
#include "foundation/MsgBox.h"
#include "foundation/TempFile.h"
#include "foundation/UserFeedback.h"

#include "database/Ent.h"
#include "database/EntSearch.h"
#include "database/IndexKeyTable.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include <algorithm>
#include <vector>

namespace {
unsigned long long g_nEntriesLookedAt = 0;

// The position after every entry that the keys put before the entry (which has its keys); the
// keys of the entries the halving may look at next are fetched while it compares.
int FindInsertPos(const CRegIndexEntries& entries, const CIndexKeyTable& keys, int nEntry)
{
    return entries.FindFirstFrom(
        0,
        [&](int e) {
            ++g_nEntriesLookedAt;
            return keys.Compare(e, nEntry) > 0;
        },
        [&](int e) { keys.PrefetchFirstKey(e); });
}

// The position of the entry, -1 when absent. An entry holds keys exactly while the index holds
// it, and they are the keys it was filed by (the keys read for an index are put in order first,
// GetKeys): the entry is found by them among a few others, and one the index does not hold is
// known to be absent without a look at the rest of the index.
int FindEntIn(const CRegIndexEntries& entries, const CIndexKeyTable& keys, int nEntry)
{
    if (entries.GetCount() == 0 || !keys.Has(nEntry))
        return -1;
    const int p = entries.FindFirstFrom(
        0,
        [&](int e) {
            ++g_nEntriesLookedAt;
            return keys.Compare(e, nEntry) >= 0;
        },
        [&](int e) { keys.PrefetchFirstKey(e); });
    return p < entries.GetCount() && entries.GetAt(p) == nEntry ? p : -1;
}

enum { validFirst = 0, validLast = 1, validCount = 2 };
}  // namespace

BOOL CRegIndex::IsTagged(int nEntry) const
{
    if (!m_pReg || nEntry < 0 || nEntry >= ENTRY_NONE)
        return FALSE;
    const CRegMap& matched = m_pReg->m_tagMatched;
    return nEntry <= matched.GetHighestEntry() && matched.IsSet(nEntry);
}

// ---- Sort keys ------------------------------------------------------------------------------

namespace {
// The indexes that keep keys, and a clock of their use.
std::vector<CRegIndex*>& IndexesWithKeys()
{
    // Never destroyed: indexes of program-wide databases (the lookup databases) go at exit,
    // after the function statics made later than them.
    static auto* indexes = new std::vector<CRegIndex*>;
    return *indexes;
}
unsigned long long g_nKeysClock = 0;
size_t g_nKeysBudget = 0;  // 0: the default

size_t KeysBudget()
{
    if (g_nKeysBudget != 0)
        return g_nKeysBudget;
    const size_t mb = static_cast<size_t>(std::max(GetPhysicalMemoryMB(), 0)) / 8;
    return std::max<size_t>(mb, 64) << 20;
}
}  // namespace

CIndexKeyTable* CRegIndex::GetKeys(int nView)
{
    if (HasKeys()) {
        m_nKeysUsed = ++g_nKeysClock;
        return m_pKeys.get();
    }
    // Records stand in an index kept up to date at the end of a batch by their values at the
    // batch's start until it ends.
    if (m_nSortKind == sortkind_deferred && m_pReg && m_pReg->IsBatchOpen())
        nView = CEnt::modeEditSnapshot;
    auto keys = std::make_unique<CIndexKeyTable>(m_pReg, m_compareData, nullptr);
    // Room for every entry the index holds, even one a damaged index holds past the register.
    int nHighest = m_pReg ? m_pReg->m_allocMap.GetHighestEntry() : -1;
    m_entries.ForEach([&](int, int e) {
        if (IsEntryNo(e))
            nHighest = std::max(nHighest, e);
    });
    keys->Reserve(nHighest + 1);
    keys->DeferLinked();
    const BOOL bLinksHere = keys->LinksInto(m_pReg);
    std::unique_ptr<CEnt> pScratch;
    m_entries.ForEach([&](int, int e) {
        CEnt* pEnt = m_pReg && IsEntryNo(e) ? m_pReg->PeekEnt(e, pScratch) : nullptr;
        if (!pEnt)
            return;
        keys->Fill(e, *pEnt, nView);
        if (bLinksHere)
            keys->NoteLinkTarget(m_pReg, e, *pEnt, nView);
    });
    keys->ResolveLinked(nView);
    BOOL bInOrder = TRUE;
    int prev = -1;
    m_entries.ForEach([&](int, int e) {
        if (prev >= 0 && bInOrder && (!IsEntryNo(e) || keys->Compare(prev, e) >= 0))
            bInOrder = FALSE;
        prev = IsEntryNo(e) ? e : prev;
    });
    if (!bInOrder) {
        // Records equal on every key stand in entry order; an order read from an older file
        // or left by a record changed behind the index's back is put right.
        std::vector<int> entries = m_entries.ToVector();
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](int e) { return !IsEntryNo(e); }),
                      entries.end());
        if (static_cast<int>(entries.size()) == m_entries.GetCount()) {
            keys->Sort(entries);
            m_entries.Assign(entries);
            m_nLowestChanged = 0;
            if (m_bTagCachesEnabled)
                ClearTagged();
        }
    }
    AdoptKeys(std::move(keys));
    return m_pKeys.get();
}

void CRegIndex::AdoptKeys(std::unique_ptr<CIndexKeyTable> pKeys, BOOL bKeepOthers)
{
    DropKeys();
    if (!pKeys)
        return;
    m_pKeys = std::move(pKeys);
    m_pKeys->ForgetContext();
    m_nKeysGeneration = m_entries.GetGeneration();
    m_nKeysUsed = ++g_nKeysClock;
    IndexesWithKeys().push_back(this);
    if (!bKeepOthers)
        KeepKeysWithinBudget(this);
}

void CRegIndex::DropKeys()
{
    m_nValueSearches = 0;
    if (!m_pKeys)
        return;
    m_pKeys.reset();
    auto& kept = IndexesWithKeys();
    kept.erase(std::remove(kept.begin(), kept.end(), this), kept.end());
}

void CRegIndex::MoveToReg(CReg* pReg)
{
    DropKeys();
    m_pReg = pReg;
}

void CRegIndex::KeysFollowEntries()
{
    m_nKeysGeneration = m_entries.GetGeneration();
}

void CRegIndex::KeepKeysWithinBudget(const CRegIndex* pSpare)
{
    auto& kept = IndexesWithKeys();
    size_t total = 0;
    for (const CRegIndex* pIndex : kept)
        total += pIndex->m_pKeys->GetMemoryBytes();
    const size_t budget = KeysBudget();
    while (total > budget) {
        CRegIndex* pOldest = nullptr;
        for (CRegIndex* pIndex : kept)
            if (pIndex != pSpare && (!pOldest || pIndex->m_nKeysUsed < pOldest->m_nKeysUsed))
                pOldest = pIndex;
        if (!pOldest)
            break;
        total -= pOldest->m_pKeys->GetMemoryBytes();
        pOldest->DropKeys();
    }
}

void CRegIndex::SetKeysBudget(size_t nBytes)
{
    g_nKeysBudget = nBytes;
}

size_t CRegIndex::GetKeysBudget()
{
    return KeysBudget();
}

size_t CRegIndex::GetKeysMemoryBytes() const
{
    return m_pKeys ? m_pKeys->GetMemoryBytes() : 0;
}

BOOL CRegIndex::HasKeys() const
{
    return m_pKeys && m_nKeysGeneration == m_entries.GetGeneration() && m_pKeys->GetOrder().IsEqual(m_compareData);
}

int CRegIndex::InsertEnt(int nEntry, int nMode)
{
    CEnt* pEnt = m_pReg ? m_pReg->GetEnt(nEntry) : nullptr;
    if (!pEnt || !m_matchData.Matches(*pEnt, nullptr))
        return -1;
    CIndexKeyTable* keys = GetKeys(nMode);
    keys->Fill(nEntry, *pEnt, nMode);
    // Entries built again from the records (CRegIndexEntries::SetLostHandler) while the record
    // was being stored may hold it already, by the keys it has now.
    if (m_entries.GetLostCount() > 0) {
        const int found = FindEntIn(m_entries, *keys, nEntry);
        if (found >= 0)
            return found;
    }
    const int p = FindInsertPos(m_entries, *keys, nEntry);
    BalancesStaleFrom(FALSE, p);
    m_entries.InsertAt(p, nEntry);
    BalancesFollowEntries(FALSE);
    KeysFollowEntries();
    m_nLowestChanged = std::min(m_nLowestChanged, p);
    if (!m_bTagCachesEnabled)
        return p;
    const BOOL t = IsTagged(nEntry);
    if (m_nTaggedFlags[validFirst]) {
        const int f = m_nFirstTagged;
        if (f < 0) {
            if (t)
                m_nFirstTagged = p;
        } else if (p < f)
            m_nFirstTagged = t ? p : f + 1;
        else if (p == f && !t)
            m_nFirstTagged = f + 1;
    }
    if (m_nTaggedFlags[validLast]) {
        const int l = m_nLastTagged;
        if (l < 0) {
            if (t)
                m_nLastTagged = p;
        } else if (p <= l)
            m_nLastTagged = l + 1;
        else if (t)
            m_nLastTagged = p;
    }
    if (m_nTaggedFlags[validCount] && t)
        ++m_nTaggedCount;
    if (m_bTaggedBuilt && t) {
        const int q = FindInsertPos(m_taggedEntries, *keys, nEntry);
        BalancesStaleFrom(TRUE, q);
        m_taggedEntries.InsertAt(q, nEntry);
        BalancesFollowEntries(TRUE);
        m_nLowestChangedTagged = std::min(m_nLowestChangedTagged, q);
    }
    return p;
}

BOOL CRegIndex::RemoveEnt(int nEntry, int nMode)
{
    const int p = FindEnt(nEntry, nMode);
    if (p < 0)
        return FALSE;
    CIndexKeyTable* keys = GetKeys(nMode);
    BalancesStaleFrom(FALSE, p);
    m_entries.RemoveAt(p);
    BalancesFollowEntries(FALSE);
    KeysFollowEntries();
    m_nLowestChanged = std::min(m_nLowestChanged, p);
    if (!m_bTagCachesEnabled)
        return TRUE;
    const BOOL t = IsTagged(nEntry);
    if (m_nTaggedFlags[validFirst]) {
        const int f = m_nFirstTagged;
        if (f < 0) {
            if (t)
                m_nTaggedFlags[validFirst] = 0;
        } else if (p < f) {
            if (t)
                m_nTaggedFlags[validFirst] = 0;
            else
                m_nFirstTagged = f - 1;
        } else if (p == f)
            m_nTaggedFlags[validFirst] = 0;
    }
    if (m_nTaggedFlags[validLast]) {
        const int l = m_nLastTagged;
        if (l < 0) {
            if (t)
                m_nTaggedFlags[validLast] = 0;
        } else if (p < l)
            m_nLastTagged = l - 1;
        else if (p == l)
            m_nTaggedFlags[validLast] = 0;
        else if (t)
            m_nTaggedFlags[validLast] = 0;
    }
    if (m_nTaggedFlags[validCount] && t)
        --m_nTaggedCount;
    if (m_bTaggedBuilt && t) {
        const int q = FindEntIn(m_taggedEntries, *keys, nEntry);
        if (q >= 0) {
            BalancesStaleFrom(TRUE, q);
            m_taggedEntries.RemoveAt(q);
            BalancesFollowEntries(TRUE);
            m_nLowestChangedTagged = std::min(m_nLowestChangedTagged, q);
        }
    }
    keys->Forget(nEntry);
    return TRUE;
}

void CRegIndex::PlaceEnt(int nEntry, int nMode)
{
    CEnt* pEnt = m_pReg ? m_pReg->GetEnt(nEntry) : nullptr;
    if (!pEnt)
        return;
    // An entry holds keys exactly while the index holds it.
    CIndexKeyTable* keys = GetKeys(nMode);
    const BOOL bHeld = keys->Has(nEntry);
    const BOOL bMatches = m_matchData.Matches(*pEnt, nullptr);
    if (bHeld && bMatches && keys->HoldsKeysOf(nEntry, *pEnt, nMode)) {
        // The record keeps its place, but its values may have changed what it adds to the
        // running balances: the rows from it on are computed again.
        if (m_nBalanceItemSize > 0) {
            BalancesStaleFrom(FALSE, FindEnt(nEntry, nMode));
            if (m_bTaggedBuilt && IsTagged(nEntry))
                BalancesStaleFrom(TRUE, FindEntIn(m_taggedEntries, *keys, nEntry));
        }
        return;
    }
    if (bHeld)
        RemoveEnt(nEntry, nMode);
    if (bMatches)
        InsertEnt(nEntry, nMode);
}

BOOL CRegIndex::KeepsPlaceOf(int nEntry, int nMode)
{
    // Keys read afresh for the question would already be the record's new ones.
    if (!HasKeys() || !m_pKeys->Has(nEntry) || m_nBalanceItemSize > 0 || m_bTagCachesEnabled)
        return FALSE;
    CEnt* pEnt = m_pReg ? m_pReg->GetEnt(nEntry) : nullptr;
    return pEnt && m_matchData.Matches(*pEnt, nullptr) && m_pKeys->HoldsKeysOf(nEntry, *pEnt, nMode);
}

unsigned long long CRegIndex::GetEntriesLookedAt()
{
    return g_nEntriesLookedAt;
}

int CRegIndex::FindEnt(int nEntry, int nMode) const
{
    if (!m_pReg || m_entries.GetCount() == 0 || !IsEntryNo(nEntry) || !m_pReg->IsEntAllocated(nEntry))
        return -1;
    return FindEntIn(m_entries, *const_cast<CRegIndex*>(this)->GetKeys(nMode), nEntry);
}

int CRegIndex::FindMatch(const CEntMatchData& search, int nStart, int nSkipEntry, int nFlags, void* pContext)
{
    const int count = m_entries.GetCount();
    if (nStart < 0)
        nStart = 0;
    if (nStart >= count || !m_pReg)
        return -1;
    if (search.GetConditionCount() == 0)
        return search.IsAnyMode() ? nStart : -1;
    // The first sort key may narrow the positions that can match.
    int first = 0;
    int last = count - 1;
    GetMatchRange(search, first, last, pContext);
    first = std::max(first, nStart);
    if (first > last)
        return -1;
    if ((nFlags & 2) && last - first > 1999 && !ConfirmLengthySearch(last - first + 1))
        return -1;
    // The records are read as they stand without being kept unpacked: a lookup in a batch (an
    // import's, which looks up every link) would otherwise keep every record it looked at.
    std::unique_ptr<CEnt> pScratch;
    int misses = 0;
    for (int i = first; i <= last; ++i) {
        const int e = m_entries.GetAt(i);
        if (e == nSkipEntry)
            continue;
        // The fields the search asks about are read where they lie, else the record as it stands.
        BOOL bRead = FALSE;
        if (m_pReg->MatchesStored(e, search, pContext, bRead))
            return i;
        CEnt* pEnt = !bRead ? m_pReg->PeekEnt(e, pScratch) : nullptr;
        if (pEnt && search.Matches(*pEnt, pContext))
            return i;
        if (++misses % 100 == 0)
            m_pReg->TrimResidentEnts(FALSE);
    }
    m_pReg->TrimResidentEnts(FALSE);
    return -1;
}

void CRegIndex::BuildTaggedVector()
{
    m_taggedEntries.RemoveAll();
    int first = -1;
    int last = -1;
    int n = 0;
    for (int i = 0; i < m_entries.GetCount(); ++i) {
        const int e = m_entries.GetAt(i);
        if (!IsTagged(e))
            continue;
        m_taggedEntries.Add(e);
        if (first < 0)
            first = i;
        last = i;
        ++n;
    }
    m_nFirstTagged = first;
    m_nLastTagged = last;
    m_nTaggedCount = n;
    m_nTaggedFlags[validFirst] = m_nTaggedFlags[validLast] = m_nTaggedFlags[validCount] = 1;
    m_bTaggedBuilt = TRUE;
    m_nLowestChangedTagged = 0;
}

int CRegIndex::FindFirstTagged()
{
    if (!m_nTaggedFlags[validFirst]) {
        m_nFirstTagged = -1;
        for (int i = 0; i < m_entries.GetCount(); ++i)
            if (IsTagged(m_entries.GetAt(i))) {
                m_nFirstTagged = i;
                break;
            }
        m_nTaggedFlags[validFirst] = 1;
    }
    return m_nFirstTagged;
}

int CRegIndex::FindLastTagged()
{
    if (!m_nTaggedFlags[validLast]) {
        m_nLastTagged = -1;
        for (int i = m_entries.GetCount() - 1; i >= 0; --i)
            if (IsTagged(m_entries.GetAt(i))) {
                m_nLastTagged = i;
                break;
            }
        m_nTaggedFlags[validLast] = 1;
    }
    return m_nLastTagged;
}

int CRegIndex::CountTagged()
{
    if (!m_nTaggedFlags[validCount]) {
        m_nTaggedCount = 0;
        for (int i = 0; i < m_entries.GetCount(); ++i)
            if (IsTagged(m_entries.GetAt(i)))
                ++m_nTaggedCount;
        m_nTaggedFlags[validCount] = 1;
    }
    return m_nTaggedCount;
}

int CRegIndex::FindNextTagged(int nPos)
{
    const int i = nPos < 0 ? 0 : nPos;
    if (m_nTaggedFlags[validLast]) {
        const int l = m_nLastTagged;
        if (l < 0 || l < i)
            return -1;
        if (i >= l)
            return l;
        for (int k = i; k < l; ++k)
            if (IsTagged(m_entries.GetAt(k)))
                return k;
        return l;
    }
    if (m_nTaggedFlags[validFirst] && m_nFirstTagged < 0)
        return -1;
    for (int k = i; k < m_entries.GetCount(); ++k)
        if (IsTagged(m_entries.GetAt(k)))
            return k;
    return -1;
}

int CRegIndex::FindPrevTagged(int nPos)
{
    const int count = m_entries.GetCount();
    const int i = nPos >= count ? count - 1 : nPos;
    if (m_nTaggedFlags[validFirst]) {
        const int f = m_nFirstTagged;
        if (f < 0 || i < f)
            return -1;
        if (f >= i)
            return f;
        for (int k = i; k > f; --k)
            if (IsTagged(m_entries.GetAt(k)))
                return k;
        return f;
    }
    if ((m_nTaggedFlags[validLast] && m_nLastTagged < 0) || i < 0)
        return -1;
    for (int k = i; k >= 0; --k)
        if (IsTagged(m_entries.GetAt(k)))
            return k;
    return -1;
}

void CRegIndex::ClearTagged()
{
    m_bTaggedBuilt = FALSE;
    m_taggedEntries.RemoveAll();
    m_nTaggedFlags[validFirst] = m_nTaggedFlags[validLast] = m_nTaggedFlags[validCount] = 0;
    m_nLowestChangedTagged = 0;
}

void CRegIndex::UpdateTaggedEnt(int nEntry)
{
    if (!m_bTagCachesEnabled)
        return;
    // The entry's place in the index is unchanged; only its membership of the tagged view
    // moved, so the cheap caches are dropped and the vector follows the entry.
    m_nTaggedFlags[validFirst] = m_nTaggedFlags[validLast] = m_nTaggedFlags[validCount] = 0;
    if (!m_bTaggedBuilt)
        return;
    const BOOL t = IsTagged(nEntry);
    int q = -1;
    for (int i = 0; i < m_taggedEntries.GetCount(); ++i)
        if (m_taggedEntries.GetAt(i) == nEntry) {
            q = i;
            break;
        }
    if (t && q < 0) {
        const int p = FindEnt(nEntry, 0);
        if (p < 0)
            return;
        // The tagged vector keeps index order: the new member goes before the first tagged
        // entry that stands after it in the index.
        int insertAt = 0;
        for (int k = 0, i = 0; i < m_entries.GetCount() && k < m_taggedEntries.GetCount(); ++i) {
            if (i >= p)
                break;
            if (m_entries.GetAt(i) == m_taggedEntries.GetAt(k))
                insertAt = ++k;
        }
        BalancesStaleFrom(TRUE, insertAt);
        m_taggedEntries.InsertAt(insertAt, nEntry);
        BalancesFollowEntries(TRUE);
        m_nLowestChangedTagged = std::min(m_nLowestChangedTagged, insertAt);
    } else if (!t && q >= 0) {
        BalancesStaleFrom(TRUE, q);
        m_taggedEntries.RemoveAt(q);
        BalancesFollowEntries(TRUE);
        m_nLowestChangedTagged = std::min(m_nLowestChangedTagged, q);
    }
}

BOOL CRegIndex::DependsOnLinks() const
{
    const CEntConfig* pConfig = m_pReg ? m_pReg->GetConfig() : nullptr;
    if (!pConfig)
        return TRUE;
    for (int k = 0; k < m_compareData.GetKeyCount(); ++k)
        if (pConfig->m_linkFields.Contains(m_compareData.GetKey(k).GetField()))
            return TRUE;
    for (int k = 0; k < m_matchData.GetConditionCount(); ++k)
        if (pConfig->m_linkFields.Contains(m_matchData.GetCondition(k).GetField()))
            return TRUE;
    return FALSE;
}

void CRegIndex::Rebuild()
{
    if (!m_pReg)
        return;
    std::vector<CRegIndex*> list{this};
    std::unique_ptr<CWaitCursorScope> wait;
    m_pReg->BuildIndexesWithTempFiles(list, nullptr, nullptr, FALSE, &wait);
}

BOOL CRegIndex::SaveToTempFile(CTempFile& file)
{
    if (m_bTagCachesEnabled)
        ClearTagged();
    const int count = m_entries.GetCount();
    if (count < 10000)
        return FALSE;
    try {
        CFile& f = file.GetFile();
        f.SetLength(0);
        f.SeekToBegin();
        const DWORD header[2] = {0x58444950u, static_cast<DWORD>(count)};  // "PIDX", count
        f.Write(header, sizeof header);
        const std::vector<int> entries = m_entries.ToVector();
        f.Write(entries.data(), static_cast<UINT>(entries.size() * sizeof(int)));
    } catch (const CException&) {
        return FALSE;
    }
    m_entries.RemoveAll();
    return TRUE;
}

BOOL CRegIndex::ReloadFromTempFile(CTempFile& file)
{
    m_entries.RemoveAll();
    try {
        CFile& f = file.GetFile();
        const ULONGLONG length = f.GetLength();
        f.SeekToBegin();
        DWORD header[2] = {0, 0};
        if (f.Read(header, sizeof header) != sizeof header || header[0] != 0x58444950u ||
            ULONGLONG(header[1]) * 4 + sizeof header != length || header[1] > DWORD(ENTRY_NONE))
            return FALSE;
        std::vector<int> entries(header[1]);
        if (!entries.empty() &&
            f.Read(entries.data(), static_cast<UINT>(entries.size() * sizeof(int))) != entries.size() * sizeof(int))
            return FALSE;
        m_entries.Assign(entries);
    } catch (const CException&) {
        m_entries.RemoveAll();
        return FALSE;
    }
    return TRUE;
}

BOOL CRegIndex::CheckNoDuplicates(BOOL& bRebuild)
{
    if (!m_pReg)
        return FALSE;
    const int count = m_entries.GetCount();
    if (m_nCheckCursor < 0)
        m_nCheckCursor = 0;
    if (m_bCheckDeclined) {
        m_nCheckCursor = count;
        return FALSE;
    }
    const int highest = m_pReg->m_allocMap.GetHighestEntry();
    const int stop = std::min(count, m_nCheckCursor + 500);
    while (m_nCheckCursor < stop) {
        const int e = m_entries.GetAt(m_nCheckCursor);
        if (!IsEntryNo(e) || e > highest || !m_pReg->IsEntAllocated(e)) {
            // A damaged index is repaired by rebuilding it; the program goes on either way, so
            // nothing the user has not saved is lost.
            CString text;
            text.Format("'%s' index '%s' contains an invalid entry (%d at position %d). It is necessary to "
                        "rebuild the database indexes. Click 'Yes' to rebuild now, or 'No' to go on without "
                        "rebuilding (you can repair the database later).\n\nThis error should not normally occur.",
                        m_pReg->GetTitle().GetString(), m_strTitle.GetString(), e, m_nCheckCursor);
            if (DispatchMessageBox(text, nullptr, MB_YESNO | MB_ICONEXCLAMATION, 0, 0, 0, nullptr) == IDYES)
                bRebuild = TRUE;
            else
                m_bCheckDeclined = TRUE;
            m_nCheckCursor = count;
            return FALSE;
        }
        ++m_nCheckCursor;
    }
    if (m_nCheckCursor < count)
        return TRUE;
    // The whole vector: the first entry found twice.
    std::vector<BYTE> seen(size_t(highest < 0 ? 1 : highest + 1), 0);
    for (int i = 0; i < count; ++i) {
        const int e = m_entries.GetAt(i);
        if (e < 0 || e > highest)
            continue;
        if (seen[size_t(e)]) {
            CString name;
            if (m_pReg->GetEnt(e))
                name = m_pReg->GetEntName(e);
            CString text;
            text.Format("'%s' index '%s' contains duplicates. It is necessary to rebuild the database indexes. "
                        "Click 'Yes' to rebuild now, or 'No' to go on without rebuilding (you can repair the "
                        "database later).\n\nThis error should not normally occur. Please report it together "
                        "with details of exactly what you just did, together with this information: first "
                        "duplicate='%s', ent=%d, pos=%d",
                        m_pReg->GetTitle().GetString(), m_strTitle.GetString(), name.GetString(), e, i);
            if (DispatchMessageBox(text, nullptr, MB_YESNO | MB_ICONEXCLAMATION, 0, 0, 0, nullptr) == IDYES)
                bRebuild = TRUE;
            else
                m_bCheckDeclined = TRUE;
            break;
        }
        seen[size_t(e)] = 1;
    }
    return FALSE;
}

// ---- New sort orders and searches ------------------------------------------------------------

BOOL CRegIndex::SetSortOrder(const CEntCompareData& order)
{
    if (&order == &m_compareData || m_compareData.IsEqual(order))
        return FALSE;
    m_compareData.CopyFrom(order);
    DropKeys();
    return TRUE;
}

BOOL CRegIndex::SetSearch(const CEntMatchData& search)
{
    if (&search == &m_matchData || m_matchData.IsEqual(search))
        return FALSE;
    m_matchData.CopyFrom(search);
    return TRUE;
}

void CRegIndex::SetSortAndSearch(const CEntCompareData* pOrder, const CEntMatchData* pSearch, const CRegIndex* pSource)
{
    BOOL bChanged = FALSE;
    if (pOrder)
        bChanged |= SetSortOrder(*pOrder);
    if (pSearch)
        bChanged |= SetSearch(*pSearch);
    if (!bChanged)
        return;
    CRegDocUpdateLock lock(m_pReg ? m_pReg->GetDoc() : nullptr);
    // A source listing every record can be narrowed; otherwise the register builds it.
    if (!pSource && m_pReg)
        pSource = m_pReg->FindBestIndex(m_nSortKind, m_matchData);
    if (!pSource || pSource == this || pSource->m_matchData.GetConditionCount() != 0 || !Fill(pSource))
        Rebuild();
    if (m_bTagCachesEnabled)
        ClearTagged();
}

// Building several indexes of a register in one pass over its records, and the idle check
// of its indexes.
#include "foundation/ProgressDisplay.h"
#include "foundation/TempFile.h"
#include "foundation/UserFeedback.h"

#include "database/EntFieldRead.h"
#include "database/FieldIds.h"
#include "database/IndexKeyTable.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/FieldValPool.h"
#include "registers/Cluster.h"
#include "registers/Reg.h"

#include <algorithm>
#include <malloc.h>

namespace {
// Registers of at least this many entries give the memory of a build back to the system.
constexpr int nTrimHeapEntries = 100000;
// The keys a merge reads anew for a batch's added records are held within this many bytes at
// once (or the keys' budget where it is smaller); an index's keys take about
// nKeyBytesPerEntry an added record (a name's key in the arena and its cell, its place).
constexpr size_t nMergeKeysBytes = size_t(256) << 20;
constexpr size_t nKeyBytesPerEntry = 64;

// Where each moved record goes among the records that stay, both in the index's order:
// places[k] is the number of records that stay that come before moved[k]. The records that
// stay are cut into runs of about stayed / moved. First each moved record's run is found by
// comparing it with the last record of each run in turn, those records' keys asked for a few
// runs ahead; then the moved records are placed within their runs by halving, a window of them
// at a time, each round's keys asked for all together before any is compared, so that their
// fetches overlap. Only the keys that are compared are fetched, about stayed / length + moved *
// (log2(length) + 1) for runs of that length, not those of every record that stays.
void PlaceAmongStaying(const CIndexKeyTable& keys, const std::vector<int>& stay, const std::vector<int>& moved,
                       std::vector<size_t>& places)
{
    places.assign(moved.size(), 0);
    if (moved.empty() || stay.empty())
        return;
    size_t step = 1;
    while (step * 2 * moved.size() <= stay.size())
        step *= 2;
    const size_t nRuns = (stay.size() + step - 1) / step;
    const auto lastOf = [&](size_t run) { return std::min(run * step + step, stay.size()) - 1; };
    // The run of each moved record: the first whose last record comes after it (nRuns when none
    // does). Every record of the runs before comes before it; places[k] starts at its run.
    constexpr size_t nKeyAhead = 24, nTailAhead = 12;
    size_t nKeysAsked = 0, nTailsAsked = 0;
    size_t run = 0;
    for (size_t k = 0; k < moved.size(); ++k) {
        const int m = moved[k];
        if (k + 2 < moved.size())
            keys.PrefetchFirstKey(moved[k + 2]);
        if (k + 1 < moved.size())
            keys.PrefetchFirstKeyTail(moved[k + 1]);
        for (;;) {
            for (const size_t end = std::min(nRuns, run + nKeyAhead); nKeysAsked < end; ++nKeysAsked)
                keys.PrefetchFirstKey(stay[lastOf(nKeysAsked)]);
            for (const size_t end = std::min(nKeysAsked, run + nTailAhead); nTailsAsked < end; ++nTailsAsked)
                keys.PrefetchFirstKeyTail(stay[lastOf(nTailsAsked)]);
            if (run >= nRuns || keys.Compare(stay[lastOf(run)], m) > 0)
                break;
            ++run;
        }
        places[k] = std::min(run * step, stay.size());
    }
    // Within the runs: the place lies from places[k] up to high (a record known to come after,
    // the run's last at first), halved until the two meet.
    constexpr size_t nWindow = 16;
    size_t high[nWindow];
    for (size_t from = 0; from < moved.size(); from += nWindow) {
        const size_t n = std::min(nWindow, moved.size() - from);
        size_t* const low = &places[from];
        const auto midOf = [&](size_t i) { return low[i] + (high[i] - low[i]) / 2; };
        for (size_t i = 0; i < n; ++i)
            keys.PrefetchFirstKey(moved[from + i]);
        for (size_t i = 0; i < n; ++i)
            keys.PrefetchFirstKeyTail(moved[from + i]);
        bool bOpen = false;
        for (size_t i = 0; i < n; ++i) {
            high[i] = low[i] < stay.size() ? lastOf(low[i] / step) : low[i];
            bOpen |= low[i] < high[i];
        }
        while (bOpen) {
            for (size_t i = 0; i < n; ++i)
                if (low[i] < high[i])
                    keys.PrefetchFirstKey(stay[midOf(i)]);
            for (size_t i = 0; i < n; ++i)
                if (low[i] < high[i])
                    keys.PrefetchFirstKeyTail(stay[midOf(i)]);
            bOpen = false;
            for (size_t i = 0; i < n; ++i) {
                if (low[i] >= high[i])
                    continue;
                const size_t mid = midOf(i);
                if (keys.Compare(stay[mid], moved[from + i]) < 0)
                    low[i] = mid + 1;
                else
                    high[i] = mid;
                bOpen |= low[i] < high[i];
            }
        }
    }
}

// A list of entry numbers moved out to a private temporary file while the key caches are
// prepared; it stays in memory when the file cannot be made or written.
struct CMembers {
    std::vector<int> entries;
    std::unique_ptr<CTempFile> file;
    size_t count = 0;

    void MoveOut()
    {
        count = entries.size();
        try {
            file = std::make_unique<CTempFile>("tmp");
            CFile& f = file->GetFile();
            if (!entries.empty())
                f.Write(entries.data(), static_cast<UINT>(entries.size() * sizeof(int)));
        } catch (const CException&) {
            file.reset();
            return;
        }
        std::vector<int>().swap(entries);
    }

    // FALSE when the file cannot be read back whole.
    BOOL MoveIn()
    {
        if (!file)
            return TRUE;
        BOOL bOk = TRUE;
        try {
            CFile& f = file->GetFile();
            if (f.GetLength() != count * sizeof(int))
                bOk = FALSE;
            else {
                entries.resize(count);
                f.SeekToBegin();
                if (count > 0 && f.Read(entries.data(), static_cast<UINT>(count * sizeof(int))) != count * sizeof(int))
                    bOk = FALSE;
            }
        } catch (const CException&) {
            bOk = FALSE;
        }
        file.reset();
        return bOk;
    }
};
}  // namespace

CEnt* CReg::PeekStored(std::unique_ptr<CEnt>& pScratch, int nEntry, DWORD dwFlags, int nBackLinkCount,
                       const BYTE* pBackLinks, size_t nBackLinks, const BYTE* pPacked, size_t nPacked, BOOL bLinksOnly)
{
    if (!pScratch)
        pScratch.reset(CreateEnt());
    CEnt& ent = *pScratch;
    // What the last record left behind is not set until these bytes say otherwise.
    for (INT_PTR i = 0; i < ent.m_values.GetSize(); ++i)
        if (CFieldVal* p = ent.m_values.GetAt(i))
            p->SetNull();
    ent.m_nEntryNo = nEntry;
    ent.m_dwFlags = dwFlags;
    ent.m_nBackRefCount = nBackLinkCount;
    ent.m_backRefs.assign(pBackLinks, pBackLinks + nBackLinks);
    const int n = static_cast<int>(nPacked);
    return (bLinksOnly ? ent.UnpackLinkFields(this, pPacked, 0, n) : ent.UnpackFields(this, pPacked, 0, n)) ? &ent
                                                                                                            : nullptr;
}

CEnt* CReg::PeekEnt(int nEntry, std::unique_ptr<CEnt>& pScratch)
{
    return PeekEntAs(nEntry, pScratch, FALSE);
}

CEnt* CReg::PeekEntLinks(int nEntry, std::unique_ptr<CEnt>& pScratch)
{
    return PeekEntAs(nEntry, pScratch, TRUE);
}

CEnt* CReg::PeekEntAs(int nEntry, std::unique_ptr<CEnt>& pScratch, BOOL bLinksOnly)
{
    if (!IsEntAllocated(nEntry))
        return nullptr;
    NoteRead(nEntry);
    CCluster* pCluster = GetCluster(nEntry / CCluster::nSlots);
    const int slot = nEntry % CCluster::nSlots;
    if (pCluster && pCluster->IsSlotResident(slot))
        return pCluster->GetSlotEnt(slot);
    int nBackLinkCount = 0;
    const BYTE *pBackLinks = nullptr, *pPacked = nullptr;
    DWORD nBackLinks = 0, nPacked = 0;
    if (pCluster && pCluster->GetStoredSlot(slot, nBackLinkCount, pBackLinks, nBackLinks, pPacked, nPacked)) {
        if (!bLinksOnly)
            PrefetchAhead(pCluster, nEntry, static_cast<DWORD>(pBackLinks - 4 - pCluster->GetData().GetData()));
        if (CEnt* pEnt = PeekStored(pScratch, nEntry, pCluster->GetFlagWord(slot), nBackLinkCount, pBackLinks,
                                    nBackLinks, pPacked, nPacked, bLinksOnly))
            return pEnt;
    }
    // Damaged bytes are reported as unpacking for good reports them.
    return GetEnt(nEntry);
}

CEnt* CReg::PeekFields(int nEntry, std::unique_ptr<CEnt>& pScratch, const std::vector<EField>& fields,
                       BOOL bInEntryOrder)
{
    if (!IsEntAllocated(nEntry))
        return nullptr;
    NoteRead(nEntry);
    CCluster* pCluster = GetCluster(nEntry / CCluster::nSlots);
    const int slot = nEntry % CCluster::nSlots;
    if (!pCluster || pCluster->IsSlotResident(slot))
        return PeekEnt(nEntry, pScratch);
    int nBackLinkCount = 0;
    const BYTE *pBackLinks = nullptr, *pPacked = nullptr;
    DWORD nBackLinks = 0, nPacked = 0;
    if (!pCluster->GetStoredSlot(slot, nBackLinkCount, pBackLinks, nBackLinks, pPacked, nPacked))
        return PeekEnt(nEntry, pScratch);
    if (bInEntryOrder)
        PrefetchAhead(pCluster, nEntry, static_cast<DWORD>(pBackLinks - 4 - pCluster->GetData().GetData()));
    if (!pScratch)
        pScratch.reset(CreateEnt());
    CEnt& ent = *pScratch;
    ent.m_nEntryNo = nEntry;
    ent.m_dwFlags = pCluster->GetFlagWord(slot);
    for (const EField field : fields) {
        const int pos = m_pConfig->GetFieldPos(field);
        if (pos < 0 || pos >= ent.m_values.GetSize())
            return PeekEnt(nEntry, pScratch);
        CFieldVal* pReuse = ent.m_values.GetAt(pos);
        CFieldVal* pValue = UnpackEntFieldInto(ent, this, pPacked, 0, static_cast<int>(nPacked), field, pReuse);
        // Bytes a field cannot be read from are reported as reading the whole record reports them.
        if (!pValue)
            return PeekEnt(nEntry, pScratch);
        if (pValue != pReuse) {
            delete pReuse;
            ent.m_values.SetAt(pos, pValue);
        }
    }
    return &ent;
}

void CReg::BuildIndexesWithTempFiles(const std::vector<CRegIndex*>& indexes, CProgressDisplay* pProgress,
                                     void* pContext, BOOL bTrim, std::unique_ptr<CWaitCursorScope>* pWaitHolder)
{
    if (indexes.empty())
        return;
    if (pWaitHolder && !*pWaitHolder && m_allocMap.GetCount() >= 200)
        *pWaitHolder = std::make_unique<CWaitCursorScope>();
    CRegDocUpdateLock lock(m_pDoc);
    for (CRegIndex* pIndex : indexes) {
        pIndex->m_entries.RemoveAll();
        pIndex->DropKeys();
        pIndex->ClearTagged();
        pIndex->m_nLowestChanged = 0;
        pIndex->RestartCheck();
    }
    const int nEntries = m_allocMap.GetHighestEntry() + 1;
    // One key table per index, kept beside it afterwards; keys through links are looked up
    // once per linked record after the scan.
    std::vector<std::unique_ptr<CIndexKeyTable>> tables;
    BOOL bLinksHere = FALSE;
    for (CRegIndex* pIndex : indexes) {
        tables.push_back(std::make_unique<CIndexKeyTable>(this, pIndex->m_compareData, pContext));
        tables.back()->Reserve(nEntries);
        tables.back()->DeferLinked();
        bLinksHere = bLinksHere || tables.back()->LinksInto(this);
    }

    // The records are read as they stand without being kept unpacked; where no index takes its
    // records by a condition, only the fields of the keys are read from a packed record.
    std::vector<EField> keyFields;
    BOOL bKeyFieldsOnly = TRUE;
    for (size_t i = 0; i < indexes.size(); ++i) {
        tables[i]->AddFieldsRead(this, keyFields);
        bKeyFieldsOnly = bKeyFieldsOnly && indexes[i]->m_matchData.GetConditionCount() == 0;
    }
    std::vector<CMembers> members(indexes.size());
    std::unique_ptr<CEnt> pScratch;
    int scanned = 0;
    for (int e = m_allocMap.FindNextEnt(0); e < ENTRY_NONE; e = m_allocMap.FindNextEnt(e + 1)) {
        if (pProgress)
            pProgress->Advance(1);
        CEnt* pEnt = bKeyFieldsOnly ? PeekFields(e, pScratch, keyFields) : PeekEnt(e, pScratch);
        if (!pEnt)
            continue;
        for (size_t i = 0; i < indexes.size(); ++i) {
            if (indexes[i]->m_matchData.Matches(*pEnt, pContext)) {
                members[i].entries.push_back(e);
                tables[i]->Fill(e, *pEnt, CEnt::modeCurrent);
            }
            if (bLinksHere)
                tables[i]->NoteLinkTarget(this, e, *pEnt, CEnt::modeCurrent);
        }
        if (++scanned % 100 == 0)
            TrimResidentEnts(bTrim);
    }
    for (auto& m : members)
        m.MoveOut();
    for (auto& t : tables)
        t->ResolveLinked(CEnt::modeCurrent);
    // Handing the freed memory back walks the whole heap: worth it only after a large scan,
    // not after every small build (an import builds an index for each lookup it starts).
    const BOOL bTrimHeap = nEntries >= nTrimHeapEntries;
    if (bTrimHeap)
        malloc_trim(0);

    std::vector<std::unique_ptr<CTempFile>> sorted(indexes.size());
    std::vector<BOOL> redo(indexes.size(), FALSE);
    for (size_t i = 0; i < indexes.size(); ++i) {
        CRegIndex* pIndex = indexes[i];
        if (!members[i].MoveIn()) {
            // The source of every index is the records themselves: an index whose
            // intermediate file cannot be read back is built again on its own.
            redo[i] = TRUE;
            continue;
        }
        std::vector<int>& list = members[i].entries;
        tables[i]->Sort(list);
        pIndex->m_entries.Assign(list);
        std::vector<int>().swap(list);
        if (pIndex->m_entries.GetCount() >= 10000) {
            try {
                auto file = std::make_unique<CTempFile>("tmp");
                if (pIndex->SaveToTempFile(*file))
                    sorted[i] = std::move(file);
            } catch (const CException&) {}
        }
        if (pProgress)
            pProgress->Advance(m_allocMap.GetCount());
    }
    members.clear();
    if (bTrimHeap)
        malloc_trim(0);

    for (size_t i = 0; i < indexes.size(); ++i) {
        if (sorted[i] && !indexes[i]->ReloadFromTempFile(*sorted[i]))
            redo[i] = TRUE;
        sorted[i].reset();
        if (!redo[i]) {
            tables[i]->Tighten();
            indexes[i]->AdoptKeys(std::move(tables[i]));
        }
    }
    for (size_t i = 0; i < indexes.size(); ++i) {
        if (!redo[i])
            continue;
        // Once more without intermediate files, in memory only.
        CRegIndex* pIndex = indexes[i];
        auto keys = std::make_unique<CIndexKeyTable>(this, pIndex->m_compareData, pContext);
        keys->Reserve(nEntries);
        keys->DeferLinked();
        const BOOL bLinks = keys->LinksInto(this);
        std::vector<int> list;
        for (int e = m_allocMap.FindNextEnt(0); e < ENTRY_NONE; e = m_allocMap.FindNextEnt(e + 1)) {
            CEnt* pEnt = PeekEnt(e, pScratch);
            if (pEnt && pIndex->m_matchData.Matches(*pEnt, pContext)) {
                list.push_back(e);
                keys->Fill(e, *pEnt, CEnt::modeCurrent);
            }
            if (pEnt && bLinks)
                keys->NoteLinkTarget(this, e, *pEnt, CEnt::modeCurrent);
            if (list.size() % 100 == 0)
                TrimResidentEnts(bTrim);
        }
        keys->ResolveLinked(CEnt::modeCurrent);
        keys->Sort(list);
        pIndex->m_entries.Assign(list);
        keys->Tighten();
        pIndex->AdoptKeys(std::move(keys));
    }
}

void CReg::BeginKeyChangeCheck()
{
    m_indexesKeptInPlace.clear();
    m_keyImagesChecked.Clear(FALSE);
    // A record added has a place to take (and a batch too small to be merged places its
    // records one by one).
    if (m_batch.newEnts.GetCount() > 0 || !m_pConfig)
        return;
    for (int i = 0; i < GetIndexCount(); ++i) {
        const CRegIndex* pIndex = GetIndex(i);
        if (pIndex->m_nSortKind != sortkind_deferred || pIndex->m_pReg != this || pIndex->HasKeys() ||
            pIndex->DependsOnLinks() || pIndex->m_matchData.GetConditionCount() > 0)
            continue;
        // Back-links change as the batch commits, after the images are looked at, and so does
        // the history; a key of either is read at the merge.
        bool bOwnFields = pIndex->m_compareData.GetKeyCount() > 0;
        for (int k = 0; k < pIndex->m_compareData.GetKeyCount() && bOwnFields; ++k) {
            const EField field = pIndex->m_compareData.GetKey(k).GetField();
            bOwnFields = m_pConfig->GetFieldPos(field) >= 0 && !m_pConfig->m_backRefs.Contains(field) &&
                         field != g_strmulti_history;
        }
        if (bOwnFields)
            m_indexesKeptInPlace.push_back(pIndex);
    }
}

void CReg::CheckKeysOfBeforeImage(const CBeforeImages::CImage& image, std::unique_ptr<CEnt>& pScratch)
{
    if (m_indexesKeptInPlace.empty())
        return;
    if (IsEntryNo(image.nEntry))
        m_keyImagesChecked.Set(image.nEntry);
    if (!IsEntAllocated(image.nEntry))
        return;  // a record deleted leaves its places without keys
    CEnt* pNow = PeekEnt(image.nEntry, pScratch);
    const auto keyOf = [](const CFieldVal* pValue, const CFieldCompareData& order, long long& n, std::string& bytes) {
        n = 0;
        bytes.clear();
        return !pValue || pValue->IsNull() ? -1 : pValue->MakeSortKey(order, n, bytes);
    };
    std::string before, now;
    for (size_t i = 0; pNow && i < m_indexesKeptInPlace.size();) {
        const CEntCompareData& order = m_indexesKeptInPlace[i]->m_compareData;
        bool bSame = true;
        for (int k = 0; k < order.GetKeyCount() && bSame; ++k) {
            const CFieldCompareData& key = order.GetKey(k);
            const EField field = key.GetField();
            std::unique_ptr<CFieldVal> pBefore(UnpackEntFieldInto(
                *pNow, this, image.GetPacked(), 0, static_cast<int>(image.nPackedBytes), field, nullptr));
            const CFieldVal* pCurrent = pNow->HasField(field) ? pNow->PeekFieldVal(field) : nullptr;
            long long nBefore = 0, nNow = 0;
            const int formBefore = keyOf(pBefore.get(), key, nBefore, before);
            const int formNow = keyOf(pCurrent, key, nNow, now);
            if (!pBefore || formBefore != formNow)
                bSame = false;
            else if (formNow == skf_number)
                bSame = nBefore == nNow;
            else if (formNow == skf_bytes)
                bSame = before == now;
            else if (formNow != -1)
                // A kind without keys of its own: as its values compare.
                bSame = pCurrent->CompareValues(*pBefore, this, key, nullptr) == 0;
        }
        if (bSame)
            ++i;
        else
            m_indexesKeptInPlace.erase(m_indexesKeptInPlace.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!pNow)
        m_indexesKeptInPlace.clear();  // a record whose bytes cannot be read: nothing is taken for granted
}

void CReg::MergeByWalk(CRegIndex* pIndex, CIndexKeyTable& moving, const std::vector<int>& moved,
                       const std::vector<int>& slotEntries, CRegMap& leaving)
{
    // The fields of the index's keys: only those are read from a packed record.
    std::vector<EField> keyFields;
    pIndex->m_compareData.AddKeyFields(keyFields);
    // The records that stay come in the index's order: each one's keys are read where it lies,
    // compared with the record before (the order must hold) and with the next record of the
    // batch (which goes first when it comes before). The new entries are built as they come,
    // chunk by chunk, while the old ones are read where they lie (in the file's bytes, as after
    // an open), not copied out first.
    const int nMoved = static_cast<int>(moved.size());
    CRegIndexEntries::CBuilder merged;
    std::unique_ptr<CEnt> pScratch;
    int nPrev = -1;
    size_t k = 0;
    bool bInOrder = true;
    const auto take = [&](int e) {
        // Bytes that cannot be read give no keys.
        moving.ReadWalkKeys(PeekFields(e, pScratch, keyFields, FALSE), CEnt::modeCurrent);
        if (nPrev >= 0) {
            const int r = moving.CompareWalkKeys();
            if (r > 0 || (r == 0 && nPrev > e)) {
                bInOrder = false;
                return;
            }
        }
        for (; k < moved.size(); ++k) {
            const int m = moved[k];
            const int r = moving.CompareWithWalkKeys(m);
            if (r > 0 || (r == 0 && slotEntries[static_cast<size_t>(m)] > e))
                break;
            merged.Add(slotEntries[static_cast<size_t>(m)]);
            if (k + 2 < moved.size())
                moving.PrefetchFirstKey(moved[k + 2]);
        }
        merged.Add(e);
        nPrev = e;
    };
    // The records come from all over the register: where the bytes of those some places on lie
    // is asked for while these are read, and then their bytes.
    constexpr size_t nAhead = 64, nBytesAhead = 16;
    int ring[nAhead];
    size_t nSeen = 0;
    pIndex->m_entries.ForEachWhereTheyLie([&](int, int e) {
        if (!bInOrder || !IsEntAllocated(e) || leaving.IsSet(e))
            return;
        PrefetchStored(e, 0);
        if (nSeen >= nBytesAhead)
            PrefetchStored(ring[(nSeen - nBytesAhead) % nAhead], 1);
        if (nSeen >= nAhead)
            take(ring[nSeen % nAhead]);
        ring[nSeen++ % nAhead] = e;
    });
    for (size_t n = nSeen > nAhead ? nSeen - nAhead : 0; n < nSeen && bInOrder; ++n) {
        if (n + nBytesAhead < nSeen)
            PrefetchStored(ring[(n + nBytesAhead) % nAhead], 1);
        take(ring[n % nAhead]);
    }
    if (bInOrder) {
        for (; k < moved.size(); ++k)
            merged.Add(slotEntries[static_cast<size_t>(moved[k])]);
    } else {
        // An order read from an older file or left by a record changed behind the index's back
        // is put right, as reading its keys anew puts it right: every record's keys by entry
        // number, sorted, and kept beside the index.
        std::vector<int> all;
        all.reserve(static_cast<size_t>(pIndex->GetCount()) + moved.size());
        pIndex->m_entries.ForEach([&](int, int e) {
            if (IsEntAllocated(e) && !leaving.IsSet(e))
                all.push_back(e);
        });
        for (int m = 0; m < nMoved; ++m)
            all.push_back(slotEntries[static_cast<size_t>(moved[static_cast<size_t>(m)])]);
        auto pKeys = std::make_unique<CIndexKeyTable>(this, pIndex->m_compareData, nullptr);
        pKeys->Reserve(m_allocMap.GetHighestEntry() + 1);
        for (const int e : all)
            if (CEnt* pEnt = PeekFields(e, pScratch, keyFields))
                pKeys->Fill(e, *pEnt, CEnt::modeCurrent);
        pKeys->Sort(all);
        leaving.Clear(TRUE);
        pIndex->ClearTagged();
        pIndex->m_nLowestChanged = 0;
        pIndex->RestartCheck();
        pIndex->m_entries.Assign(all);
        pIndex->KeysFollowEntries();
        pKeys->Tighten();
        pIndex->AdoptKeys(std::move(pKeys), TRUE);
        return;
    }
    leaving.Clear(TRUE);
    // What an index rebuilt at this point would have dropped.
    pIndex->ClearTagged();
    pIndex->m_nLowestChanged = 0;
    pIndex->RestartCheck();
    pIndex->m_entries.AssignBuilt(std::move(merged));
}

void CReg::MergeTouchedIntoIndexes(const std::vector<CRegIndex*>& indexes)
{
    // Merged all together, the indexes take keys for every record a large batch added in every
    // index at once: about 1.4 GB for 1,000,000 animals. Where those would pass the bound, the
    // register's indexes are merged a few at a time, each group's keys about within the bound,
    // and the keys they keep afterwards stay within it too (the others are read again when next
    // needed, as after opening a file).
    const size_t nBound = std::min(CRegIndex::GetKeysBudget(), nMergeKeysBytes);
    const size_t nPerIndex = static_cast<size_t>(std::max(m_batch.totalNew.GetCount(), 0)) * nKeyBytesPerEntry;
    std::vector<CRegIndex*> first, fresh;
    for (CRegIndex* pIndex : indexes)
        (pIndex->m_pReg == this ? fresh : first).push_back(pIndex);
    if (fresh.size() < 2 || fresh.size() * nPerIndex <= nBound) {
        MergeSomeTouchedIntoIndexes(indexes);
    } else {
        // Indexes of one order stay together where they can: they read their keys once.
        std::vector<std::pair<size_t, CRegIndex*>> byOrder;
        for (size_t i = 0; i < fresh.size(); ++i) {
            size_t j = 0;
            while (!fresh[j]->m_compareData.IsEqual(fresh[i]->m_compareData))
                ++j;
            byOrder.emplace_back(j, fresh[i]);
        }
        std::stable_sort(byOrder.begin(), byOrder.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < fresh.size(); ++i)
            fresh[i] = byOrder[i].second;
        const size_t nGroup = std::max<size_t>(1, nBound / std::max<size_t>(nPerIndex, 1));
        size_t nKept = 0;
        for (size_t from = 0; from < fresh.size(); from += nGroup) {
            std::vector<CRegIndex*> group(fresh.begin() + static_cast<std::ptrdiff_t>(from),
                                          fresh.begin() +
                                              static_cast<std::ptrdiff_t>(std::min(fresh.size(), from + nGroup)));
            if (from == 0)
                group.insert(group.end(), first.begin(), first.end());
            MergeSomeTouchedIntoIndexes(group);
            for (size_t i = 0; i < group.size() && i + from < fresh.size() && i < nGroup; ++i) {
                CRegIndex* pIndex = group[i];
                const size_t n = pIndex->GetKeysMemoryBytes();
                if (nKept + n <= nBound)
                    nKept += n;
                else
                    pIndex->DropKeys();
            }
        }
    }
    m_indexesKeptInPlace.clear();
    m_keyImagesChecked.Clear(TRUE);
}

void CReg::MergeSomeTouchedIntoIndexes(const std::vector<CRegIndex*>& indexes)
{
    if (indexes.empty())
        return;
    CRegDocUpdateLock lock(m_pDoc);
    const CRegMap& touched = m_batch.touched;
    std::vector<CRegIndex*> merged, rebuilt;
    std::vector<CIndexKeyTable*> tables;
    std::vector<bool> bLinked;
    // An index that keeps no keys (one just read from the file) is merged all the same: its
    // batch's records by their new values, sorted, and those that stay by their keys: read where
    // they lie as one walk of the index places the batch's records among them (MergeByWalk), or,
    // where the keys are numbers only, read in entry order into a table of a word or so a record.
    // Unlike building the indexes anew this sorts only the batch's records.
    std::vector<std::unique_ptr<CIndexKeyTable>> newKeys;
    std::vector<bool> bNewKeys;
    // The check of the before-images holds for this batch only when it added no record and every
    // record it changed had one (the follow-up batch of a batch counts the records of both).
    if (m_batch.totalNew.GetCount() > 0)
        m_indexesKeptInPlace.clear();
    for (int i = 0; i < m_batch.totalChanged.GetCount() && !m_indexesKeptInPlace.empty(); ++i)
        if (const int e = m_batch.totalChanged.GetAt(i); !IsEntryNo(e) || !m_keyImagesChecked.IsSet(e))
            m_indexesKeptInPlace.clear();
    for (CRegIndex* pIndex : indexes) {
        if (std::find(m_indexesKeptInPlace.begin(), m_indexesKeptInPlace.end(), pIndex) != m_indexesKeptInPlace.end() &&
            !pIndex->HasKeys()) {
            // No record of the batch changed its keys here: the records stay where they are, and
            // only those deleted leave.
            std::vector<int> stay;
            stay.reserve(static_cast<size_t>(pIndex->GetCount()));
            pIndex->m_entries.ForEach([&](int, int e) {
                if (IsEntAllocated(e))
                    stay.push_back(e);
            });
            if (stay.size() != static_cast<size_t>(pIndex->GetCount())) {
                pIndex->ClearTagged();
                pIndex->m_nLowestChanged = 0;
                pIndex->RestartCheck();
                pIndex->m_entries.Assign(stay);
            }
            continue;
        }
        // Keys kept for an earlier order or other entries cannot place anything.
        CIndexKeyTable* keys = pIndex->HasKeys() ? pIndex->GetKeys(CEnt::modeCurrent) : nullptr;
        // An index whose keys or search read links is built anew: the build reads the linked
        // keys as its scan passes the linked records, which reading them one by one would not.
        const bool bNew = !keys && pIndex->m_pReg == this && !pIndex->DependsOnLinks();
        if (bNew) {
            newKeys.push_back(std::make_unique<CIndexKeyTable>(this, pIndex->m_compareData, nullptr));
            keys = newKeys.back().get();
        }
        if (!keys) {
            rebuilt.push_back(pIndex);
            continue;
        }
        merged.push_back(pIndex);
        tables.push_back(keys);
        bNewKeys.push_back(bNew);
        bLinked.push_back(pIndex->DependsOnLinks());
        keys->DeferLinked();
    }
    // Keys read anew take room for every record of the batch: the batch's records beyond the
    // resident limit are packed first, and their memory goes back to the system before the keys
    // take theirs (they are read from their packed form then).
    if (!newKeys.empty() && GetResidentCount() > m_nResidentLimit) {
        TrimResidentEnts(TRUE);
        ReturnFreedMemory();
    }
    // The records the batch added may reach past the room the keys had. The keys read anew are
    // the batch's own only, kept in the order the scan meets them (slot k the k-th record that
    // takes a new place, in entry order), not by entry number: the records that stay are read
    // where they lie as the merge walks the index.
    for (size_t i = 0; i < tables.size(); ++i)
        if (!bNewKeys[i])
            tables[i]->Reserve(m_allocMap.GetHighestEntry() + 1);
    // Indexes of one sort order (most of a kind's lists are by name, with other searches) read
    // a record's keys once: the first of them that holds the record reads them, the others copy
    // them. sameOrder[i] lists the earlier indexes of index i's order.
    std::vector<std::vector<size_t>> sameOrder(merged.size());
    for (size_t i = 0; i < merged.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (sameOrder[j].empty() && tables[j]->GetOrder().IsEqual(tables[i]->GetOrder())) {
                // j is the first index of the order; the others of it since follow it.
                sameOrder[i] = {j};
                for (size_t k = j + 1; k < i; ++k)
                    if (!sameOrder[k].empty() && sameOrder[k].front() == j)
                        sameOrder[i].push_back(k);
                break;
            }
    // Keys shared by indexes of other orders too (the name that ends most orders of a kind)
    // are read once: rowSources[i][k] lists the rows of earlier tables that make the keys of
    // row k of table i.
    using CRowSource = CIndexKeyTable::CRowSource;
    std::vector<std::vector<std::vector<std::pair<size_t, int>>>> rowSources(merged.size());
    for (size_t i = 0; i < merged.size(); ++i) {
        rowSources[i].resize(static_cast<size_t>(tables[i]->GetRowCount()));
        for (int k = 0; k < tables[i]->GetRowCount(); ++k)
            for (size_t j = 0; j < i; ++j)
                for (int r = 0; r < tables[j]->GetRowCount(); ++r)
                    if (tables[i]->MakesSameKeys(k, *tables[j], r))
                        rowSources[i][static_cast<size_t>(k)].emplace_back(j, r);
    }
    std::vector<CRowSource> sources;
    // The record whose keys each table read last in this scan.
    std::vector<int> readFor(merged.size(), -1);
    // The records the batch added or stored; the others touched link to changed records.
    const std::vector<bool> changed = GetBatchTotalsMap();
    const auto isLookedAt = [&](size_t i, int e) {
        return bLinked[i] || (static_cast<size_t>(e) < changed.size() && changed[size_t(e)]);
    };
    // The records that leave their places (their keys changed, or they no longer meet the
    // search) and those that take new ones, each record read once for every index.
    const size_t nEntries = static_cast<size_t>(m_allocMap.GetHighestEntry() + 1);
    std::vector<CRegMap> leaving(merged.size());
    std::vector<std::vector<int>> members(merged.size());
    // For the keys read anew: the entry of each slot.
    std::vector<std::vector<int>> slotEntries(merged.size());
    // The keys read anew take a slot for each record of the batch: room for all of them at once
    // instead of room grown (and copied) as they come.
    const int nChanged = static_cast<int>(std::count(changed.begin(), changed.end(), true));
    for (size_t i = 0; i < merged.size(); ++i)
        if (bNewKeys[i]) {
            tables[i]->Reserve(nChanged);
            members[i].reserve(static_cast<size_t>(nChanged));
            slotEntries[i].reserve(static_cast<size_t>(nChanged));
        }
    std::unique_ptr<CEnt> pScratch;
    int scanned = 0;
    // The batch's records are still resident, beyond the limit: once the scan has read them they
    // are packed, as the end of the batch would pack them, so that their memory is free again
    // before the keys are sorted and placed (packed before the scan, they would be unpacked once
    // more). Only records this scan makes resident (damaged ones) are trimmed while it runs.
    const int nResidentBefore = std::max(GetResidentCount(), m_nResidentLimit);
    for (int e = touched.FindNextEnt(0); e < ENTRY_NONE; e = touched.FindNextEnt(e + 1)) {
        CEnt* pEnt = nullptr;
        for (size_t i = 0; i < merged.size(); ++i) {
            if (!isLookedAt(i, e))
                continue;
            pEnt = pEnt ? pEnt : PeekEnt(e, pScratch);
            CIndexKeyTable& keys = *tables[i];
            if (bNewKeys[i]) {
                // It leaves the place it had, and takes a new one if it still belongs.
                leaving[i].Set(e);
                if (pEnt && merged[i]->m_matchData.Matches(*pEnt, nullptr)) {
                    const int nSlot = static_cast<int>(slotEntries[i].size());
                    keys.Fill(nSlot, *pEnt, CEnt::modeCurrent);
                    slotEntries[i].push_back(e);
                    members[i].push_back(nSlot);
                }
                continue;
            }
            // Without the keys it was placed by, a record of the batch is taken out and placed
            // again (taking out one the index does not hold changes nothing).
            const BOOL bHeld = bNewKeys[i] || keys.Has(e);
            const BOOL bMatches = pEnt && merged[i]->m_matchData.Matches(*pEnt, nullptr);
            BOOL bSame = FALSE;
            if (bMatches) {
                // Each row from the first earlier table that has read this record's keys.
                sources.assign(rowSources[i].size(), CRowSource());
                for (size_t k = 0; k < sources.size(); ++k)
                    for (const auto& [j, r] : rowSources[i][k])
                        if (readFor[j] == e) {
                            sources[k] = {tables[j], r};
                            break;
                        }
                bSame = keys.RefillFrom(e, *pEnt, CEnt::modeCurrent, sources);
                readFor[i] = e;
            }
            if (bSame && bHeld)
                continue;  // it stays where it is
            if (bHeld)
                leaving[i].Set(e);
            if (bMatches)
                members[i].push_back(e);
            else
                keys.Forget(e);
        }
        if (++scanned % 100 == 0 && GetResidentCount() > nResidentBefore)
            TrimResidentEnts(TRUE);
    }
    if (GetResidentCount() > m_nResidentLimit) {
        TrimResidentEnts(TRUE);
        ReturnFreedMemory();
    }
    // An index whose keys are numbers only keeps a word or so a record: it takes the keys of
    // every record that stays, read in entry order for all such indexes at once, and checks and
    // merges by them. One with texts among its keys, which would keep every record's text, is
    // walked instead (MergeByWalk).
    std::vector<bool> bWalk(merged.size(), false);
    std::vector<size_t> byTable;
    for (size_t i = 0; i < merged.size(); ++i) {
        if (!bNewKeys[i])
            continue;
        if (tables[i]->HasByteKeys()) {
            bWalk[i] = true;
            continue;
        }
        auto pFull = std::make_unique<CIndexKeyTable>(this, merged[i]->m_compareData, nullptr);
        pFull->Reserve(m_allocMap.GetHighestEntry() + 1);
        for (int& m : members[i]) {
            const int e = slotEntries[i][static_cast<size_t>(m)];
            pFull->CopyKeysOf(*tables[i], m, e);
            m = e;
        }
        for (auto& pKeys : newKeys)
            if (pKeys.get() == tables[i])
                pKeys = std::move(pFull), tables[i] = pKeys.get();
        byTable.push_back(i);
    }
    if (!byTable.empty()) {
        // The records that stay, in entry order: each unpacked once for all of them.
        std::vector<std::vector<bool>> bMember(merged.size());
        std::vector<EField> keyFields;
        for (const size_t i : byTable) {
            bMember[i].assign(nEntries, false);
            merged[i]->m_entries.ForEachWhereTheyLie([&](int, int e) {
                if (e >= 0 && static_cast<size_t>(e) < nEntries)
                    bMember[i][size_t(e)] = true;
            });
            // Only the fields of the keys are read from a packed record.
            merged[i]->m_compareData.AddKeyFields(keyFields);
        }
        for (int e = m_allocMap.FindNextEnt(0); e < ENTRY_NONE; e = m_allocMap.FindNextEnt(e + 1)) {
            CEnt* pEnt = nullptr;
            for (const size_t i : byTable) {
                if (!bMember[i][size_t(e)] || leaving[i].IsSet(e))
                    continue;
                if (!pEnt && !(pEnt = PeekFields(e, pScratch, keyFields)))
                    break;
                tables[i]->Fill(e, *pEnt, CEnt::modeCurrent);
            }
            if (++scanned % 100 == 0 && GetResidentCount() > m_nResidentLimit)
                TrimResidentEnts(TRUE);
        }
    }
    for (CIndexKeyTable* keys : tables)
        keys->ResolveLinked(CEnt::modeCurrent);
    // The moved records of indexes of one order are sorted once: those of an index whose moved
    // records all move in another of its order too (a search that selects fewer) are taken from
    // that one's sorted list in its order, as they hold the same keys for them.
    std::vector<bool> bSorted(merged.size(), false);
    std::vector<unsigned> marks;
    unsigned nMark = 0;
    for (size_t i = 0; i < merged.size(); ++i) {
        if (bNewKeys[i])
            continue;  // keys read anew: each such index sorts its own as it is merged
        if (!sameOrder[i].empty() || members[i].empty())
            continue;  // each order once, from its first index
        std::vector<size_t> group{i};
        for (size_t j = i + 1; j < merged.size(); ++j)
            if (!bNewKeys[j] && !sameOrder[j].empty() && sameOrder[j].front() == i && !members[j].empty())
                group.push_back(j);
        const size_t most = *std::max_element(
            group.begin(), group.end(), [&](size_t a, size_t b) { return members[a].size() < members[b].size(); });
        tables[most]->Sort(members[most]);
        bSorted[most] = true;
        if (group.size() == 1)
            continue;
        marks.resize(nEntries, 0);
        const unsigned inMost = ++nMark;
        for (const int e : members[most])
            marks[static_cast<size_t>(e)] = inMost;
        for (const size_t j : group) {
            std::vector<int>& moved = members[j];
            if (j == most || !std::all_of(moved.begin(), moved.end(),
                                          [&](int e) { return marks[static_cast<size_t>(e)] == inMost; }))
                continue;
            const unsigned inThis = ++nMark;
            for (const int e : moved)
                marks[static_cast<size_t>(e)] = inThis;
            moved.clear();
            for (const int e : members[most])
                if (marks[static_cast<size_t>(e)] == inThis) {
                    moved.push_back(e);
                    marks[static_cast<size_t>(e)] = inMost;
                }
            bSorted[j] = true;
        }
    }
    for (size_t i = 0; i < merged.size(); ++i) {
        CRegIndex* pIndex = merged[i];
        CIndexKeyTable& keys = *tables[i];
        std::vector<int>& moved = members[i];
        CRegMap& out = leaving[i];
        if (moved.empty() && out.GetHighestEntry() < 0)
            continue;
        if (!bSorted[i])
            keys.Sort(moved);
        if (bWalk[i]) {
            MergeByWalk(pIndex, keys, moved, slotEntries[i], out);
            // The batch's keys for this index are done with before the next index sorts its own.
            for (auto& pKeys : newKeys)
                if (pKeys.get() == &keys)
                    pKeys.reset();
            tables[i] = nullptr;
            std::vector<int>().swap(moved);
            std::vector<int>().swap(slotEntries[i]);
            continue;
        }
        // The records that stay keep their order; the moved ones go in between, each placed
        // by a search onward from the one before, so that a batch compares keys about
        // moved * log(stayed / moved) times, not once for every record that stays.
        std::vector<int> stay;
        stay.reserve(static_cast<size_t>(pIndex->GetCount()));
        pIndex->m_entries.ForEachWhereTheyLie([&](int, int e) {
            if (IsEntAllocated(e) && !out.IsSet(e))
                stay.push_back(e);
        });
        out.Clear(TRUE);
        if (bNewKeys[i]) {
            // An order read from an older file or left by a record changed behind the index's
            // back is put right, as reading its keys anew puts it right.
            if (!keys.IsInOrder(stay))
                keys.Sort(stay);
        }
        // The place in the records that stay before which each moved record goes.
        std::vector<size_t> places;
        PlaceAmongStaying(keys, stay, moved, places);
        // What an index rebuilt at this point would have dropped.
        pIndex->ClearTagged();
        pIndex->m_nLowestChanged = 0;
        pIndex->RestartCheck();
        // The entries written straight into the index, the old ones given up first.
        pIndex->m_entries.RemoveAll();
        size_t s = 0, k = 0;
        pIndex->m_entries.AssignInOrder(stay.size() + moved.size(), [&] {
            if (k < moved.size() && places[k] == s)
                return moved[k++];
            return stay[s++];
        });
        pIndex->KeysFollowEntries();
        keys.Tighten();
        if (bNewKeys[i])
            for (auto& pKeys : newKeys)
                if (pKeys.get() == &keys)
                    pIndex->AdoptKeys(std::move(pKeys), TRUE);
    }
    newKeys.clear();
    CRegIndex::KeepKeysWithinBudget();
    if (!rebuilt.empty() && GetResidentCount() > m_nResidentLimit) {
        // The build trims the batch's records beyond the limit as soon as it starts: they are
        // packed first, and the memory they took goes back to the system before the build takes
        // its own, so that the two are not held at once.
        TrimResidentEnts(TRUE);
        ReturnFreedMemory();
    }
    BuildIndexesWithTempFiles(rebuilt, nullptr, nullptr, TRUE);
}

BOOL CReg::CheckIndexesStep(BOOL& bRebuild)
{
    const int count = GetIndexCount();
    if (m_nCheckCursor >= 0 && m_nCheckCursor < count) {
        if (GetIndex(m_nCheckCursor)->CheckNoDuplicates(bRebuild))
            return TRUE;
    }
    ++m_nCheckCursor;
    while (m_nCheckCursor < count && !GetIndex(m_nCheckCursor)->RestartCheck())
        ++m_nCheckCursor;
    return m_nCheckCursor < count;
}

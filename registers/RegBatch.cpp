// The register's side of a change batch: its begin step, the six phases of its end step,
// before-images read back from the page file, and the touched map through which the indexes
// that are kept up to date at the end of a batch follow the records.
#include "registers/RegBatch.h"

#include "platform/base/Assert.h"
#include "platform/base/FileImage.h"
#include "platform/base/Settings.h"

#include "foundation/DateYMD.h"
#include "foundation/MsgBox.h"
#include "foundation/TimeOfDay.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/FieldValHost.h"
#include "fields/FieldValPool.h"
#include "registers/Cluster.h"
#include "registers/PageFile.h"
#include "registers/Reg.h"
#include "registers/RegTransientState.h"

#include <algorithm>
#include <cstring>

namespace {
// Images are written into chunks of this size (a larger one gets a chunk of its own).
constexpr size_t kImageChunk = 256 * 1024;
}  // namespace

static_assert(sizeof(CRegBatchState::CClusterFlags::flags) / sizeof(WORD) == CCluster::nSlots,
              "a cluster's flag words kept for a rollback, one per slot");

CBeforeImages::CBeforeImages() = default;

CBeforeImages::~CBeforeImages()
{
    Clear();
}

const CBeforeImages::CImage& CBeforeImages::Add(int nEntry, DWORD dwFlags, int nBackLinkCount, const BYTE* pBackLinks,
                                                size_t nBackLinks, const BYTE* pPacked, size_t nPacked)
{
    const size_t n = nBackLinks + nPacked;
    if (n > m_nLeft) {
        const size_t size = std::max(n, kImageChunk);
        m_chunks.push_back(std::make_unique<BYTE[]>(size));
        m_pNext = m_chunks.back().get();
        m_nLeft = size;
    }
    BYTE* p = m_pNext;
    if (nBackLinks > 0)
        std::memcpy(p, pBackLinks, nBackLinks);
    if (nPacked > 0)
        std::memcpy(p + nBackLinks, pPacked, nPacked);
    m_pNext += n;
    m_nLeft -= n;
    m_nBytes += BytesFor(n);
    m_images.push_back(
        {nEntry, dwFlags, nBackLinkCount, static_cast<DWORD>(nBackLinks), static_cast<DWORD>(nPacked), false, p});
    return m_images.back();
}

const CBeforeImages::CImage& CBeforeImages::AddInFile(int nEntry, DWORD dwFlags, int nBackLinkCount, const BYTE* pBytes,
                                                      size_t nBackLinks, size_t nPacked,
                                                      const std::shared_ptr<CFileImage>& pFile)
{
    // Images held in one file only (a batch's register lies in one); any other is copied.
    if (!pFile || (m_pFile && m_pFile != pFile))
        return Add(nEntry, dwFlags, nBackLinkCount, pBytes, nBackLinks, pBytes + nBackLinks, nPacked);
    m_pFile = pFile;
    m_pFile->Hold(pBytes, nBackLinks + nPacked);
    m_nBytes += BytesFor(nBackLinks + nPacked);
    m_images.push_back(
        {nEntry, dwFlags, nBackLinkCount, static_cast<DWORD>(nBackLinks), static_cast<DWORD>(nPacked), true, pBytes});
    return m_images.back();
}

void CBeforeImages::Clear()
{
    if (m_pFile)
        for (const CImage& image : m_images)
            if (image.bInFile)
                m_pFile->Release(image.pBytes, image.nBackLinkBytes + image.nPackedBytes);
    m_pFile.reset();
    std::vector<CImage>().swap(m_images);
    m_chunks.clear();
    m_pNext = nullptr;
    m_nLeft = 0;
    m_nBytes = 0;
}

CRegBatchState::CRegBatchState() = default;
CRegBatchState::~CRegBatchState() = default;

void CRegBatchState::ForgetChanged()
{
    changed.RemoveAll();
    changedForFollowUp.RemoveAll();
    beforeImages.Clear();
    pagePositions.clear();
    linksKept.Clear(FALSE);
}

void CRegBatchState::ForgetNew()
{
    newEnts.RemoveAll();
    newForFollowUp.RemoveAll();
}

void CRegBatchState::ForgetPacking()
{
    handedOut.Clear();
    nWatchHandOuts = 0;
    nPackAt = 0;
    std::vector<CClusterFlags>().swap(flagsBefore);
    flagsKept.Clear(FALSE);
    std::vector<std::pair<int, DWORD>>().swap(storedBackLinks);
    backLinksWaiting.Clear(FALSE);
}

void CRegBatchState::Clear()
{
    ForgetPacking();
    pendingNew.RemoveAll();
    ForgetNew();
    openEdits.RemoveAll();
    ForgetChanged();
    totalNew.RemoveAll();
    totalChanged.RemoveAll();
    editSources.clear();
    seqNos.clear();
    snapAlloc.Clear(TRUE);
    snapTagMasks.SetSize(4, 0);
    snapTagPattern = CRegTagPattern();
    snapTagMatched.Clear(TRUE);
    touched.Clear(TRUE);
    removed.Clear(TRUE);
    bRebuild = FALSE;
}

namespace {
// Every 100 steps of a long phase the document lets its registers trim.
void Tick(CRegDoc* pDoc, int& n, BOOL bForce)
{
    if (++n % 100 == 0 && pDoc)
        pDoc->UpdateRegs(bForce);
}
}  // namespace

void CReg::BeginEntChanges(DWORD dwMode)
{
    PV_ASSERT(!m_bBatchOpen);  // the document's batch opens each register's once
    m_batch.dwMode = dwMode;
    m_bBatchOpen = TRUE;
    m_bNoTrim = TRUE;
    m_batch.ForgetPacking();
    m_batch.nWatchHandOuts = 1;
    m_batch.snapAlloc = m_allocMap;
    m_batch.snapTagMasks.SetSize(4, 0);
    m_batch.bTagMasksKept = FALSE;
    m_batch.snapTagPattern = m_tagPattern;
    m_batch.snapTagMatched = m_tagMatched;
    m_nSavedChangeCounter = m_nChangeCounter;
    m_batch.bSavedModified = m_bModified;
    for (int i = 0; i < nTextFieldSettings; ++i)
        m_nextSequence[i] = m_committedSequence[i] = -1;
}

void CReg::MarkTouched(int nEntry)
{
    if (IsEntryNo(nEntry))
        m_batch.touched.Set(nEntry);
}

BOOL CReg::IsTouched(int nEntry) const
{
    return IsEntryNo(nEntry) && m_batch.touched.IsSet(nEntry);
}

BOOL CReg::KeepStoredBackLink(int nEntry, DWORD dwWord)
{
    CRegBatchState& b = m_batch;
    if (!m_bBatchOpen)
        return FALSE;
    if (!b.backLinksWaiting.IsSet(nEntry)) {
        CCluster* pCluster = IsEntAllocated(nEntry) ? GetCluster(nEntry / CCluster::nSlots) : nullptr;
        const int slot = nEntry % CCluster::nSlots;
        if (!pCluster || pCluster->IsDamaged() || pCluster->IsSlotResident(slot) || !pCluster->IsSlotWellFormed(slot))
            return FALSE;
        b.backLinksWaiting.Set(nEntry);
    }
    b.storedBackLinks.emplace_back(nEntry, dwWord);
    m_bModified = TRUE;
    return TRUE;
}

void CReg::WriteStoredBackLinks()
{
    CRegBatchState& b = m_batch;
    if (b.storedBackLinks.empty())
        return;
    // By entry, each record's in the order given.
    std::stable_sort(b.storedBackLinks.begin(), b.storedBackLinks.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::pair<int, DWORD>> adds;
    for (size_t k = 0; k < b.storedBackLinks.size();) {
        const int nCluster = b.storedBackLinks[k].first / CCluster::nSlots;
        CCluster* pCluster = GetCluster(nCluster);
        adds.clear();
        for (; k < b.storedBackLinks.size() && b.storedBackLinks[k].first / CCluster::nSlots == nCluster; ++k) {
            const auto [e, word] = b.storedBackLinks[k];
            const int slot = e % CCluster::nSlots;
            if (pCluster->IsSlotResident(slot)) {
                // Unpacked since (its history written, say): the record takes it.
                if (CEnt* pEnt = pCluster->GetSlotEnt(slot)) {
                    pEnt->AddBackRef(word);
                    MarkEntChanged(e);
                }
            } else
                adds.emplace_back(slot, word);
        }
        pCluster->AddStoredBackLinks(adds.data(), adds.size());
    }
    std::vector<std::pair<int, DWORD>>().swap(b.storedBackLinks);
    b.backLinksWaiting.Clear(FALSE);
}

std::vector<bool> CReg::GetBatchTotalsMap() const
{
    std::vector<bool> map(static_cast<size_t>(m_allocMap.GetHighestEntry() + 1), false);
    for (const CSmartEntNoArray* pList : {&m_batch.totalNew, &m_batch.totalChanged})
        for (int i = 0; i < pList->GetCount(); ++i)
            if (const int e = pList->GetAt(i); e >= 0 && static_cast<size_t>(e) < map.size())
                map[static_cast<size_t>(e)] = true;
    return map;
}

void CReg::RemoveTouchedFromIndexes(BOOL bForce)
{
    int n = 0;
    for (int e = m_batch.touched.FindNextEnt(0); e < ENTRY_NONE; e = m_batch.touched.FindNextEnt(e + 1)) {
        if (m_batch.removed.IsSet(e))
            continue;
        m_batch.removed.Set(e);
        // A record added in the open batch is not in these indexes yet.
        if (m_batch.newEnts.Contains(e) || !IsEntAllocated(e))
            continue;
        UpdateIndexesForEnt(e, idxDeferred, idxRemove, CEnt::modeEditSnapshot);
        Tick(m_pDoc, n, bForce);
    }
}

void CReg::ReinsertTouchedIntoIndexes(BOOL bForce)
{
    int n = 0;
    for (int e = m_batch.removed.FindNextEnt(0); e < ENTRY_NONE; e = m_batch.removed.FindNextEnt(e + 1)) {
        if (!IsEntAllocated(e))
            continue;
        UpdateIndexesForEnt(e, idxDeferred, idxInsert, CEnt::modeCurrent);
        Tick(m_pDoc, n, bForce);
    }
    ClearTouchedMaps();
}

void CReg::KeepIndexKeysForBatchEnd()
{
    for (int i = 0; i < GetIndexCount(); ++i)
        if (GetIndex(i)->m_nSortKind == sortkind_deferred)
            GetIndex(i)->GetKeys(CEnt::modeEditSnapshot);
}

void CReg::PlaceTouchedInIndexes(BOOL bForce)
{
    std::vector<CRegIndex*> indexes;
    std::vector<bool> bAlways;
    for (int i = 0; i < GetIndexCount(); ++i) {
        if (GetIndex(i)->m_nSortKind != sortkind_deferred)
            continue;
        indexes.push_back(GetIndex(i));
        bAlways.push_back(GetIndex(i)->DependsOnLinks());
    }
    // A batch that touched nothing (most follow-up batches) places nothing: no map of the
    // whole register is made for it.
    if (indexes.empty() || m_batch.touched.FindNextEnt(0) >= ENTRY_NONE) {
        ClearTouchedMaps();
        return;
    }
    const std::vector<bool> inBatch = GetBatchTotalsMap();
    int n = 0;
    for (int e = m_batch.touched.FindNextEnt(0); e < ENTRY_NONE; e = m_batch.touched.FindNextEnt(e + 1)) {
        if (!IsEntAllocated(e))
            continue;
        const bool bOwn = static_cast<size_t>(e) < inBatch.size() && inBatch[size_t(e)];
        for (size_t i = 0; i < indexes.size(); ++i)
            if (bAlways[i] || bOwn)
                indexes[i]->PlaceEnt(e, CEnt::modeCurrent);
        Tick(m_pDoc, n, bForce);
    }
    ClearTouchedMaps();
}

void CReg::ClearTouchedMaps()
{
    m_batch.touched.Clear(FALSE);
    m_batch.removed.Clear(FALSE);
}

namespace {
BOOL IsHistoryKept(const CEntConfig* pConfig)
{
    return pConfig && pConfig->GetFieldPos(g_strmulti_history) >= 0 &&
           CProfile::Get().GetProfileInt("Preferences", "MaintainHistoryField", 0) != 0;
}

// Today's date and the time of day as the program shows them, then ": ".
CString HistoryPrefix()
{
    int minutes = -1;
    GetCurrentTimeOfDay(minutes);
    return CDateYMD::Today().Format(GetDateFormatPreference("OutputDateFormat")) + " " + FormatTimeOfDay(minutes) +
           ": ";
}

// Appends a line per field that was added, deleted or updated since the edit snapshot.
void WriteChangeHistory(CReg& reg, CEnt& ent)
{
    const CEntConfig* pConfig = reg.GetConfig();
    CString text = ent.GetTextOrDefault(g_strmulti_history, "");
    const CString prefix = HistoryPrefix();
    BOOL bAdded = FALSE;
    for (INT_PTR i = 0; i < pConfig->m_fields.GetSize(); ++i) {
        const EField field = pConfig->m_fields[i];
        // The history itself and the created and updated stamps are not changes worth a line.
        if (field == g_strmulti_history || (field >= g_date_created && field <= g_tod_updated) ||
            pConfig->m_backRefs.Contains(field))
            continue;
        const CFieldVal* pBefore = ent.PeekFieldVal(field, CEnt::modeEditSnapshot);
        const CFieldVal* pNow = ent.PeekFieldVal(field, CEnt::modeCurrent);
        const BOOL bWasEmpty = !pBefore || pBefore->IsNull();
        const BOOL bIsEmpty = !pNow || pNow->IsNull();
        LPCTSTR pszWord = nullptr;
        if (bWasEmpty && !bIsEmpty)
            pszWord = "added";
        else if (!bWasEmpty && bIsEmpty)
            pszWord = "deleted";
        else if (!bWasEmpty && !bIsEmpty && !pBefore->IsEqual(*pNow))
            pszWord = "updated";
        if (!pszWord)
            continue;
        if (!text.IsEmpty())
            text += "\r\n";
        text += prefix + reg.GetFieldLongLabel(field) + " " + pszWord;
        bAdded = TRUE;
    }
    if (bAdded) {
        ent.SetTextFieldVal(g_strmulti_history, text);
        reg.MarkEntChanged(ent.GetEntryNo());
    }
}

// A before-image read back from the page file; the failures of reading it back end the
// program, because a batch that cannot read its before-images can be neither kept nor undone.
BOOL ReadPagedImage(CRegDoc* pDoc, DWORD pos, BOOL bCommit, CPagedEnt& image)
{
    CPageFile::EPart part = CPageFile::partNone;
    if (!pDoc->GetPageFile().Read(pos, image, part)) {
        const int code = (bCommit ? 4 : 7) + static_cast<int>(part);
        FatalErrorMsg("paging error[%d]", code);
        return FALSE;
    }
    return TRUE;
}

// A before-image's links and back-links as the record had them, in the scratch record; null
// (after the fatal message) when its packed fields cannot be read.
CEnt* PeekImageLinks(CReg& reg, std::unique_ptr<CEnt>& pScratch, const CBeforeImages::CImage& image, BOOL bCommit)
{
    CEnt* pEnt = reg.PeekStored(pScratch, image.nEntry, image.dwFlags, image.nBackLinkCount, image.pBytes,
                                image.nBackLinkBytes, image.GetPacked(), image.nPackedBytes, TRUE);
    if (!pEnt)
        FatalErrorMsg(bCommit ? "Data corruption error (unpacking paged entry)[6a]"
                              : "Data corruption error (unpacking paged entry)[9a]");
    return pEnt;
}

CBeforeImages::CImage ImageOf(const CPagedEnt& paged)
{
    return {paged.nEntry,
            paged.dwFlags,
            paged.nBackLinkCount,
            static_cast<DWORD>(paged.backLinks.size()),
            static_cast<DWORD>(paged.packed.size()),
            false,
            nullptr};
}

// Every before-image of the batch in writing order, those in memory first: f(image), the image's
// bytes in one piece (back-links, then packed fields).
template <class F> void ForEachBeforeImage(CRegDoc* pDoc, const CRegBatchState& b, BOOL bCommit, F f)
{
    for (size_t i = 0; i < b.beforeImages.GetCount(); ++i)
        f(b.beforeImages.GetAt(i));
    CPagedEnt paged;
    std::vector<BYTE> bytes;
    for (const DWORD pos : b.pagePositions) {
        if (!ReadPagedImage(pDoc, pos, bCommit, paged))
            continue;
        bytes.assign(paged.backLinks.begin(), paged.backLinks.end());
        bytes.insert(bytes.end(), paged.packed.begin(), paged.packed.end());
        CBeforeImages::CImage image = ImageOf(paged);
        image.pBytes = bytes.data();
        f(image);
    }
}
}  // namespace

void CReg::EndEntChangesPhase(BOOL bCommit, int nPhase, BOOL bForce)
{
    CRegBatchState& b = m_batch;
    int tick = 0;
    switch (nPhase) {
    case 0:
        // Records still pending or handed out are ended here, so that nothing half-done
        // outlives the batch.
        while (b.openEdits.GetCount() > 0) {
            const int e = b.openEdits.GetAt(0);
            CancelEditEnt(GetResidentEnt(e) ? GetResidentEnt(e) : GetEnt(e));
            if (b.openEdits.Contains(e))
                b.openEdits.Remove(e);
        }
        while (b.pendingNew.GetCount() > 0) {
            const int e = b.pendingNew.GetAt(0);
            if (CEnt* p = GetEnt(e))
                DiscardNewEnt(p);
            b.pendingNew.Remove(e);
        }
        // From here on no caller holds a record of the batch.
        b.nWatchHandOuts = 0;
        b.handedOut.Clear();
        if (!bCommit)
            break;
        {
            // The back-links of the committed state are taken away here and those of the new
            // one given in phase 2, except where they would be the same.
            auto dropBackLinks = [&](CEnt& image) {
                const int e = image.GetEntryNo();
                TouchLinkingEnts(image);
                CEnt* pNow = IsEntAllocated(e) ? GetEnt(e) : nullptr;
                if (pNow && AreOutgoingBackLinksKept(image, *pNow))
                    b.linksKept.Set(e);
                else
                    UpdateOutgoingBackLinks(image, backlinkRemove);
                MarkTouched(e);
                Tick(m_pDoc, tick, bForce);
            };
            std::unique_ptr<CEnt> pScratch, pKeyScratch;
            BeginKeyChangeCheck();
            ForEachBeforeImage(m_pDoc, b, TRUE, [&](const CBeforeImages::CImage& image) {
                CheckKeysOfBeforeImage(image, pKeyScratch);
                if (CEnt* pImage = PeekImageLinks(*this, pScratch, image, TRUE))
                    dropBackLinks(*pImage);
            });
        }
        break;

    case 1:
        if (!bCommit)
            break;
        {
            int touchedCount = 0;
            for (int e = b.touched.FindNextEnt(0); e < ENTRY_NONE; e = b.touched.FindNextEnt(e + 1))
                ++touchedCount;
            const int u = b.newEnts.GetCount();
            b.bRebuild = FALSE;
            if (u + touchedCount > 20) {
                const int R = m_allocMap.GetCount();
                const int t = R < m_nResidentLimit ? R / 10 : R / 40;
                b.bRebuild = u + touchedCount >= t;
            }
            // A batch that touched nothing (most follow-up batches, and one whose dialog was left
            // with nothing changed) places nothing at its end, and reads no keys for it either.
            if (!b.bRebuild && b.touched.FindNextEnt(0) < ENTRY_NONE)
                KeepIndexKeysForBatchEnd();
            else
                // The new records are put in with the touched ones when the batch ends.
                for (int i = 0; i < b.newEnts.GetCount(); ++i)
                    MarkTouched(b.newEnts.GetAt(i));
        }
        break;

    case 2:
        if (bCommit) {
            const BOOL bHistory = IsHistoryKept(m_pConfig);
            // Back-links, the history line and the index places of one changed or new record.
            // A new record the batch packed is read for its links alone, not unpacked for good,
            // when nothing more is written into it.
            std::unique_ptr<CEnt> pScratch;
            auto commit = [&](int e, bool bNew) {
                CEnt* r = bNew && !bHistory ? PeekEntLinks(e, pScratch) : GetEnt(e);
                if (!r)
                    return;
                // The indexes are built or merged once every back-link is written (phase 3), so
                // those of records not unpacked may wait to be written cluster by cluster.
                if (bNew || !b.linksKept.IsSet(e))
                    UpdateOutgoingBackLinks(*r, backlinkAdd, bNew && b.bRebuild);
                if (bHistory && bNew) {
                    CString line = HistoryPrefix() + "record created";
                    r->SetTextFieldVal(g_strmulti_history, line);
                    MarkEntChanged(e);
                } else if (bHistory)
                    WriteChangeHistory(*this, *r);
                if (!bNew)
                    r->FreeEditSnapshot();
                if (!b.bRebuild && !IsTouched(e))
                    UpdateIndexesForEnt(e, idxDeferred, idxInsert, CEnt::modeCurrent);
                Tick(m_pDoc, tick, bForce);
            };
            for (int i = 0; i < b.changed.GetCount(); ++i)
                commit(b.changed.GetAt(i), false);
            b.ForgetChanged();
            for (int i = 0; i < b.newEnts.GetCount(); ++i)
                commit(b.newEnts.GetAt(i), true);
            if (m_pDoc)
                for (int r = 0; r < m_pDoc->GetRegCount(); ++r)
                    m_pDoc->GetReg(r)->WriteStoredBackLinks();
            else
                WriteStoredBackLinks();
            // A batch that packed its new records as it went packs the rest of them too, and
            // gives back the memory of their record objects (and of those kept for unpacking
            // others) before the indexes read their keys: they are read from their bytes then.
            if (!b.flagsBefore.empty()) {
                PackBatchNewEnts(ENTRY_NONE, FALSE, TRUE);
                DeleteSpareEnts();
                ReturnFreedMemory();
            }
            b.ForgetNew();
        } else {
            // Each changed record gets back the stored form it had, as it had it.
            ForEachBeforeImage(m_pDoc, b, FALSE, [&](const CBeforeImages::CImage& image) {
                const int e = image.nEntry;
                CCluster* pCluster = IsEntryNo(e) ? GetCluster(e / CCluster::nSlots) : nullptr;
                if (!pCluster)
                    return;
                UpdateIndexesForEnt(e, idxImmediate, idxRemove, CEnt::modeCurrent);
                std::unique_ptr<CEnt> current(pCluster->PutStoredSlot(
                    e % CCluster::nSlots, image.nBackLinkCount, image.pBytes, image.nBackLinkBytes, image.GetPacked(),
                    image.nPackedBytes, static_cast<WORD>(image.dwFlags)));
                UpdateIndexesForEnt(e, idxImmediate, idxInsert, CEnt::modeCurrent);
                Tick(m_pDoc, tick, bForce);
            });
            b.ForgetChanged();
            for (int i = 0; i < b.newEnts.GetCount(); ++i) {
                const int e = b.newEnts.GetAt(i);
                UpdateIndexesForEnt(e, idxImmediate, idxRemove, CEnt::modeCurrent);
                std::unique_ptr<CEnt> gone(ChangeSlot(slotRemove, e, nullptr));
                Tick(m_pDoc, tick, bForce);
            }
            b.ForgetNew();
            m_allocMap = b.snapAlloc;
            // The slots emptied again get the flag words back that the packing wrote over.
            for (const CRegBatchState::CClusterFlags& kept : b.flagsBefore)
                if (CCluster* pCluster = GetCluster(kept.nCluster))
                    for (int i = 0; i < CCluster::nSlots; ++i)
                        if (!IsEntAllocated(pCluster->GetFirstEntry() + i))
                            pCluster->SetFlagWord(i, kept.flags[i]);
            if (b.bTagMasksKept)
                m_tagMasks.Copy(b.snapTagMasks);
            m_tagPattern = b.snapTagPattern;
            m_tagMatched = b.snapTagMatched;
            m_bModified = b.bSavedModified;
            // Tags set during the batch are gone again: the indexes' tagged views follow.
            for (int i = 0; i < GetIndexCount(); ++i)
                GetIndex(i)->ClearTagged();
        }
        b.seqNos.clear();
        break;

    case 3:
        // A large batch's changed records, read whole so far, are packed before the indexes
        // read their keys, as a save would pack them, where they pass the trim target: held
        // unpacked until the save they would take as much again as the bytes of the file they
        // were unpacked from, which go back to the system as their clusters are packed. Beyond
        // the resident limit the merge packs them once it has read them instead: reading that
        // many from their bytes once more would cost more than it saves.
        if (bCommit && b.bRebuild && GetResidentCount() > m_nTrimTarget && GetResidentCount() <= m_nResidentLimit) {
            PackChangedClusters();
            ReturnFreedMemory();
        }
        if (bCommit && b.bRebuild) {
            std::vector<CRegIndex*> deferred;
            for (int i = 0; i < GetIndexCount(); ++i)
                if (GetIndex(i)->m_nSortKind == sortkind_deferred)
                    deferred.push_back(GetIndex(i));
            MergeTouchedIntoIndexes(deferred);
        }
        m_bNoTrim = FALSE;
        m_bBatchOpen = FALSE;
        b.ForgetPacking();
        b.snapTagMasks.SetSize(4, 0);
        b.bTagMasksKept = FALSE;
        break;

    case 4:
        if (bCommit) {
            if (!b.bRebuild)
                PlaceTouchedInIndexes(bForce);
            ClearTouchedMaps();
            b.bRebuild = FALSE;
            if (m_pDoc)
                m_pDoc->UpdateRegs(bForce);
            for (int f = 1; f < nTextFieldSettings; ++f) {
                const int m = m_committedSequence[f];
                if (m < 0)
                    continue;
                const EField field = static_cast<EField>(f);
                CTextFieldSettings settings = m_textFieldSettings.Get(m_settings, field);
                settings.m_nNextSeq = m + 1;
                if (m_textFieldSettings.Set(m_settings, field, settings) && m_pDoc)
                    m_pDoc->SetModifiedFlag(TRUE);
            }
        } else {
            m_nChangeCounter = m_nSavedChangeCounter;
            ClearTouchedMaps();
        }
        break;

    default:
        break;
    }
}

// Creating, adding, discarding, editing, storing, cancelling and deleting records, with the
// bookkeeping of the change batch, the indexes, the back-links and the transient state in the
// order the rest of the program relies on.
#include "platform/base/FileImage.h"

#include "foundation/ByteBuffer.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"
#include "foundation/UserFeedback.h"

#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Cluster.h"
#include "registers/PageFile.h"
#include "registers/Reg.h"
#include "registers/RegTransientState.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <typeinfo>

namespace {
// The source of the open edit of the entry, taken out of the list; none (entry -1) when there
// is no such edit.
CEditSource TakeSource(std::vector<CEditSource>& list, int nEntry)
{
    // The source is moved out before its list element is erased, so the caller alone owns it.
    // Whoever drops the returned value also drops the record or bytes the edit started from.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->nEntry == nEntry) {
            CEditSource source = std::move(*it);
            list.erase(it);
            return source;
        }
    }
    return {};
}

// Before-images kept in memory take at most this many bytes for each record the register keeps
// unpacked: about what that many records took unpacked, in packed images about ten times as many.
constexpr size_t kBeforeImageBytesPerResident = 1024;

// The register's own steps of adding and storing a record read records (the record itself for
// its index places, the kinds' follow-up hooks) that nothing holds once the step has returned:
// what they are handed is not counted as handed out to the caller.
class COwnStep {
public:
    // Whether the count was lowered is remembered, so that the destructor raises it only in that
    // case. With a count of 1, the outer step brings it to 0, a step nested in it sees 0 and
    // changes nothing, and the end of the outer step restores 1.
    explicit COwnStep(CRegBatchState& b) : m_b(b), m_bCounting(b.nWatchHandOuts > 0)
    {
        if (m_bCounting)
            --m_b.nWatchHandOuts;
    }
    ~COwnStep()
    {
        if (m_bCounting)
            ++m_b.nWatchHandOuts;
    }
    // A copy would raise the count a second time in its destructor.
    COwnStep(const COwnStep&) = delete;
    COwnStep& operator=(const COwnStep&) = delete;

private:
    CRegBatchState& m_b;
    const bool m_bCounting;
};
}  // namespace

// Packs records added in the open batch back into their clusters, walking from the tail of the
// resident list until the goal is reached. nExcept is the record the caller is still working on;
// bCallersHold also spares those counted as handed out; bAll ignores the threshold and aims at
// none left unpacked.
void CReg::PackBatchNewEnts(int nExcept, BOOL bCallersHold, BOOL bAll)
{
    CRegBatchState& b = m_batch;
    // nPackAt puts off the next walk when the last one could not release enough. With a limit of
    // 1000, a target of 800 and 950 records still unpacked, it becomes 950 + 200 = 1150, so
    // nothing is looked at again until the count passes 1150. Once the target is met it is 0 and
    // the limit alone counts.
    if (!m_bBatchOpen || b.newEnts.GetCount() == 0 || (!bAll && m_nResident <= std::max(m_nResidentLimit, b.nPackAt)))
        return;
    const int nGoal = bAll ? 0 : m_nTrimTarget;
    for (CCluster* p = m_pResidentTail; p && m_nResident > nGoal;) {
        // The neighbour is read before PackSlots changes the cluster, so the walk does not depend
        // on the links of p afterwards.
        CCluster* const pPrev = p->m_pPrev;
        const int first = p->GetFirstEntry();
        DWORD slots = 0;
        for (int i = 0; i < CCluster::nSlots && !p->IsDamaged(); ++i) {
            const int e = first + i;
            const CEnt* pEnt = p->IsSlotResident(i) ? p->GetSlotEnt(i) : nullptr;
            // Records in an open edit or still pending are left alone, because the caller works on
            // their objects through plain pointers and packing would take the objects away.
            if (pEnt && !pEnt->m_bDamaged && e != nExcept && b.newEnts.Contains(e) && !b.openEdits.Contains(e) &&
                !b.pendingNew.Contains(e) && !(bCallersHold && b.handedOut.Contains(e)) && IsEntAllocated(e))
                slots |= 1u << i;
        }
        if (slots != 0) {
            const int nCluster = first / CCluster::nSlots;
            // The flag words are recorded before PackSlots runs and go into flagsBefore by whole
            // cluster, not by record; the result of Set decides whether this cluster still needs
            // an entry.
            if (b.flagsKept.Set(nCluster)) {
                CRegBatchState::CClusterFlags kept{nCluster, {}};
                for (int i = 0; i < CCluster::nSlots; ++i)
                    kept.flags[i] = p->GetFlagWord(i);
                b.flagsBefore.push_back(kept);
            }
            p->PackSlots(slots);
        }
        p = pPrev;
    }
    // Records it may not pack yet do not make it look again at every record: only after as
    // many more as a trim releases.
    b.nPackAt = m_nResident > m_nTrimTarget ? m_nResident + std::max(m_nResidentLimit - m_nTrimTarget, 1) : 0;
}

// During a bulk run m_nOwnResidentLimit holds the register's usual limit, so the budget does not
// shrink with the lowered one. A limit of 2000 gives 2000 * 1024 = 2,048,000 bytes; a negative
// limit counts as 0.
size_t CReg::GetBeforeImageBudget() const
{
    const int nLimit = m_nOwnResidentLimit >= 0 ? m_nOwnResidentLimit : m_nResidentLimit;
    return static_cast<size_t>(std::max(nLimit, 0)) * kBeforeImageBytesPerResident;
}

namespace {
// What a bulk run keeps unpacked: eight clusters.
constexpr int kBulkRunResident = 8 * CCluster::nSlots;
}  // namespace

CReg::CBulkRunScope::CBulkRunScope(CReg& reg)
    : m_pReg(&reg), m_nLimit(reg.m_nResidentLimit), m_nTarget(reg.m_nTrimTarget)
{
    // A register that already keeps fewer (an import source's, a test's) keeps its own; nor does
    // a scope within another change anything.
    if (reg.m_nOwnResidentLimit >= 0 || reg.m_nResidentLimit <= kBulkRunResident) {
        // A null register marks a scope that changed nothing, and End then leaves the limits
        // alone.
        m_pReg = nullptr;
        return;
    }
    // A value of 0 or more here also tells an inner scope that a bulk run is already under way,
    // and keeps GetBeforeImageBudget at the usual size.
    reg.m_nOwnResidentLimit = m_nLimit;
    reg.SetResidentLimit(kBulkRunResident, kBulkRunResident / 2);
}

void CReg::CBulkRunScope::End()
{
    // End clears m_pReg when it has restored the limits, so a second call does nothing.
    if (!m_pReg)
        return;
    m_pReg->SetResidentLimit(m_nLimit, m_nTarget);
    m_pReg->m_nOwnResidentLimit = -1;
    m_pReg = nullptr;
}

// ---- Creating ----------------------------------------------------------------------------

CEnt* CReg::NewEnt(const CEnt* pBasedOn, const CFieldValArray* pPresets, DWORD dwPresetFlags, CString* pError)
{
    // The record returned is in its slot but in no index, and stays pending until AddNewEnt or
    // DiscardNewEnt finishes it. The result is null when no entry number is left, with the reason
    // in pError if given.
    CRegDocUpdateLock lock(m_pDoc);
    if (pError)
        pError->Empty();
    std::unique_ptr<CEnt> pEnt(CreateEnt());
    pEnt->ApplyDefaultFieldValues();
    if (pBasedOn) {
        // The field values are what the copy is made for. Back-links, edit snapshot and old values
        // belong to the record copied from and are dropped: nothing links to the new record yet,
        // and back-links left in place would name records that do not point to it.
        pEnt->CopyFrom(*pBasedOn);
        pEnt->m_pReg = this;
        pEnt->ResetAfterCopy();
        pEnt->m_backRefs.clear();
        pEnt->m_nBackRefCount = 0;
        pEnt->FreeEditSnapshot();
        if (pEnt->GetOldValueCount() > 0)
            pEnt->OldValues().DeleteAll();
        pEnt->SetTrackChanges(FALSE);
    } else
        pEnt->InitNewRecord(pPresets, dwPresetFlags);
    // The number is taken only when the record is filled. If there is none, the unique_ptr frees
    // the record and no slot has been changed.
    const int nEntry = m_allocMap.AllocateEntry();
    if (nEntry < 0 || nEntry >= ENTRY_NONE) {
        if (pError)
            pError->Format("there is no room for more %s", m_strTitle.GetString());
        return nullptr;
    }
    pEnt->m_nEntryNo = nEntry;
    // The masks are kept for the rollback before the array grows or changes. An entry number can
    // be one that a deleted record had, so its mask and matched bit are reset, or the new record
    // would start with the tags of the old one.
    KeepTagMasksForRollback();
    if (m_tagMasks.GetCount() <= nEntry)
        m_tagMasks.SetCount(nEntry + 1);
    m_tagMasks.SetDWordAt(nEntry, 0);
    m_tagMatched.Reset(nEntry);
    // Ownership passes to the slot here; the caller gets a plain pointer that it must not delete.
    CEnt* p = pEnt.release();
    ChangeSlot(slotInsert, nEntry, p);
    m_batch.pendingNew.Add(nEntry);
    return p;
}

void CReg::AddNewEnt(CEnt* pEnt)
{
    if (!pEnt)
        return;
    CRegDocUpdateLock lock(m_pDoc);
    COwnStep own(m_batch);
    const int n = pEnt->GetEntryNo();
    // The hook runs before the indexes are updated, so that values it sets are the ones the record
    // is filed under.
    pEnt->BeforeInsert();
    m_batch.pendingNew.Remove(n);
    if (m_bBatchOpen) {
        // Membership in newEnts also decides how later edits in this batch are handled:
        // BeginEditEnt and StoreEditedEnt keep no before-image for such a record, since it did not
        // exist when the batch began.
        m_batch.newEnts.Add(n);
        m_batch.newForFollowUp.Add(n);
        UpdateIndexesForEnt(n, idxImmediate, idxInsert, CEnt::modeCurrent);
    } else {
        // Outside a batch there is no end step to file the record into the other indexes;
        // its links are the caller's.
        UpdateIndexesForEnt(n, idxAll, idxInsert, CEnt::modeCurrent);
    }
    MarkEntChanged(n);
    m_bModified = TRUE;
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
    if (m_pTransientState)
        m_pTransientState->OnEntAdded(n);
    ++m_nChangeCounter;
    KeepSequenceNumbers(n);
    // The record just added is excepted, and records handed out are spared, because the caller may
    // go on using its pointers after this call.
    PackBatchNewEnts(n, TRUE);
}

// Undoes NewEnt. No index or back-link needs changing, since a pending record has been filed in
// none. The object is destroyed on return, so pEnt must not be used afterwards.
void CReg::DiscardNewEnt(CEnt* pEnt)
{
    if (!pEnt)
        return;
    CRegDocUpdateLock lock(m_pDoc);
    const int n = pEnt->GetEntryNo();
    m_batch.pendingNew.Remove(n);
    std::unique_ptr<CEnt> owned(ChangeSlot(slotRemove, n, nullptr));
    FreeEntNo(n);  // the next new record takes the number again
    ReturnSequenceNumbers(n);
}

void CReg::EndNewEnt(CEnt* pEnt, BOOL bAdd)
{
    if (bAdd)
        AddNewEnt(pEnt);
    else
        DiscardNewEnt(pEnt);
}

// ---- Editing -----------------------------------------------------------------------------

CEnt* CReg::UnpackStoredForEdit(int nEntry, CEditSource& source)
{
    // A null result means there is nothing stored to unpack, or that it could not be read: the
    // entry is free, its record is already unpacked, or unpacking failed. BeginEditEnt then goes
    // through GetEnt. The slot is left as it was in these cases.
    CCluster* pCluster = IsEntAllocated(nEntry) ? GetCluster(nEntry / CCluster::nSlots) : nullptr;
    const int slot = nEntry % CCluster::nSlots;
    int nBackLinkCount = 0;
    const BYTE *pBackLinks = nullptr, *pPacked = nullptr;
    DWORD nBackLinks = 0, nPacked = 0;
    if (!pCluster || pCluster->IsSlotResident(slot) ||
        !pCluster->GetStoredSlot(slot, nBackLinkCount, pBackLinks, nBackLinks, pPacked, nPacked))
        return nullptr;
    // bAgain tells which of the two unpacking calls suits the object handed out.
    bool bAgain = false;
    CEnt* pCopy = TakeEntToLoad(bAgain);
    pCopy->m_nEntryNo = nEntry;
    pCopy->m_dwFlags = pCluster->GetFlagWord(slot);
    pCopy->m_nBackRefCount = nBackLinkCount;
    pCopy->m_backRefs.assign(pBackLinks, pBackLinks + nBackLinks);
    const BOOL bRead = bAgain ? pCopy->UnpackFieldsAgain(this, pPacked, 0, static_cast<int>(nPacked))
                              : pCopy->UnpackFields(this, pPacked, 0, static_cast<int>(nPacked));
    if (!bRead) {
        delete pCopy;
        return nullptr;
    }
    // Back-links and packed fields go into one buffer, with nBackLinkBytes marking the border: 12
    // bytes of back-links and 80 of fields give 92 bytes, the fields starting at offset 12. They
    // are copied before InsertEnt changes the slot they were read from.
    source.stored.reserve(nBackLinks + nPacked);
    source.stored.assign(pBackLinks, pBackLinks + nBackLinks);
    source.stored.insert(source.stored.end(), pPacked, pPacked + nPacked);
    source.nBackLinkBytes = nBackLinks;
    source.nBackLinkCount = nBackLinkCount;
    source.dwFlags = pCopy->m_dwFlags;
    pCluster->InsertEnt(slot, pCopy);
    return pCopy;
}

// Puts a working copy into the slot and keeps what it was made from in editSources. While the edit
// is open, the slot therefore holds the copy. Each edit has to end in StoreEditedEnt or
// CancelEditEnt, which take the source out again.
CEnt* CReg::BeginEditEnt(int nEntry)
{
    CRegDocUpdateLock lock(m_pDoc);
    CEditSource source;
    source.nEntry = nEntry;
    // A record that is not unpacked is unpacked once, into the copy; its stored bytes are the
    // source. Otherwise the record object is copied and is the source.
    CEnt* pCopy = UnpackStoredForEdit(nEntry, source);
    if (!pCopy) {
        // An entry without a record throws, while a damaged record gives null, so callers have to
        // check the result. Neither case opens an edit.
        CEnt* r = GetEnt(nEntry);
        if (!r)
            AfxThrowInvalidArgException();
        if (r->m_bDamaged) {
            IsEntDamaged(nEntry);
            return nullptr;
        }
        pCopy = CreateEnt();
        pCopy->CopyFrom(*r);
        pCopy->m_pReg = this;
        // ChangeSlot gives back the object that was in the slot, and the source owns it from here.
        // Pointers to it that others hold stay valid only until the edit is stored or cancelled.
        source.pEnt.reset(ChangeSlot(slotReplace, nEntry, pCopy));
    }
    // The record edited from becomes the before-image when the copy is stored, and is not
    // changed from here on: the snapshot reads its values where they are.
    if (!m_batch.newEnts.Contains(nEntry) && !m_batch.changed.Contains(nEntry)) {
        // A record added or already stored in this batch skips this. Its before-image, if it needs
        // one, was kept at the first store and must go on showing the state before the batch.
        if (source.pEnt)
            pCopy->ShareEditSnapshot(*source.pEnt);
        else
            pCopy->ShareEditSnapshot(source.GetPacked(), source.GetPackedLength());
    }
    // Moving the source leaves its record object and its byte buffer at their addresses. That
    // matters because the snapshot shared above reads from them.
    m_batch.editSources.push_back(std::move(source));
    m_batch.openEdits.Add(nEntry);
    pCopy->BeginChangeTracking();
    return pCopy;
}

// Gives the place of the source's bytes in the file image, so that KeepBeforeImage can refer to
// them instead of copying. Null means they have to be copied.
const BYTE* CReg::StoredBytesInFile(int nEntry, const CEditSource& source) const
{
    const CCluster* pCluster = m_pFileImage && IsEntryNo(nEntry) ? GetCluster(nEntry / CCluster::nSlots) : nullptr;
    if (!pCluster || !pCluster->GetData().IsBorrowed())
        return nullptr;
    int nBackLinkCount = 0;
    const BYTE *pBackLinks = nullptr, *pPacked = nullptr;
    DWORD nBackLinks = 0, nPacked = 0;
    if (!pCluster->GetStoredSlot(nEntry % CCluster::nSlots, nBackLinkCount, pBackLinks, nBackLinks, pPacked, nPacked))
        return nullptr;
    // Only the very bytes the edit was unpacked from, back-links and fields one after the other.
    const size_t n = size_t(nBackLinks) + nPacked;
    // AddInFile gets one pointer and two lengths, so the fields must directly follow the
    // back-links. The contents are compared as well, because equal lengths do not show that the
    // slot still has the same bytes. With n at 0 there is nothing to compare, and memcmp is not
    // called.
    if (pPacked != pBackLinks + nBackLinks || nBackLinkCount != source.nBackLinkCount ||
        nBackLinks != source.nBackLinkBytes || n != source.stored.size() || !m_pFileImage->Contains(pBackLinks, n) ||
        (n > 0 && std::memcmp(pBackLinks, source.stored.data(), n) != 0))
        return nullptr;
    return pBackLinks;
}

// Saves the record as it was before its first store in the batch, in the page file or in memory,
// and moves the snapshot of the copy over to bytes that outlive the source. The caller drops the
// source soon after.
void CReg::KeepBeforeImage(CEditSource& source, CEnt& copy)
{
    const int n = source.nEntry;
    // The source's stored form: the bytes it was read from, or the record packed now.
    CByteBuffer packedNow;
    const BYTE *pBackLinks = nullptr, *pPacked = nullptr;
    size_t nBackLinks = 0, nPacked = 0;
    int nBackLinkCount = 0;
    DWORD dwFlags = 0;
    if (source.pEnt) {
        const CEnt& r = *source.pEnt;
        r.PackFields(this, packedNow);
        pBackLinks = r.m_backRefs.data();
        // Back-links are words of four bytes, and only whole words are kept: 14 bytes are cut to
        // 12.
        nBackLinks = r.m_backRefs.size() & ~size_t(3);
        pPacked = packedNow.GetData();
        nPacked = packedNow.GetSize();
        nBackLinkCount = r.m_nBackRefCount;
        dwFlags = r.m_dwFlags;
    } else {
        pBackLinks = source.stored.data();
        nBackLinks = source.nBackLinkBytes;
        pPacked = source.GetPacked();
        nPacked = static_cast<size_t>(source.GetPackedLength());
        nBackLinkCount = source.nBackLinkCount;
        dwFlags = source.dwFlags;
    }
    const size_t need = CBeforeImages::BytesFor(nBackLinks + nPacked);
    // With a budget of 1,024,000 bytes, 1,023,900 held and 200 needed, the sum of 1,024,100 is
    // over and the image goes to the page file. Once the batch has failed, or without a document,
    // images stay in memory whatever their size.
    if (m_pDoc && !m_pDoc->m_batchDoc.bFailed && m_batch.beforeImages.GetBytes() + need > GetBeforeImageBudget()) {
        CPagedEnt image;
        image.nEntry = n;
        image.nBackLinkCount = nBackLinkCount;
        image.backLinks.assign(pBackLinks, pBackLinks + nBackLinks);
        image.packed.assign(pPacked, pPacked + nPacked);
        image.dwFlags = dwFlags;
        DWORD pos = 0;
        CString error;
        if (m_pDoc->GetPageFile().Append(image, pos, error)) {
            // The position is the batch's only reference to an image in the page file, so it is
            // recorded as soon as the append succeeds.
            m_batch.pagePositions.push_back(pos);
            // The snapshot is read whole before its source goes.
            copy.OwnEditSnapshot();
            return;
        }
        m_pDoc->OnPageFileFailure(error);
    }
    // A before-image that cannot go to the page file stays in memory, so that the rollback that
    // follows the failure has everything it needs. Bytes the record still has in the file read
    // into memory stay there, held for the image, instead of being copied.
    const BYTE* pInFile = source.pEnt ? nullptr : StoredBytesInFile(n, source);
    const CBeforeImages::CImage& image =
        pInFile ? m_batch.beforeImages.AddInFile(n, dwFlags, nBackLinkCount, pInFile, nBackLinks, nPacked, m_pFileImage)
                : m_batch.beforeImages.Add(n, dwFlags, nBackLinkCount, pBackLinks, nBackLinks, pPacked, nPacked);
    // The snapshot pointed into the source until now. It is redirected before the source is
    // destroyed at the end of StoreEditedEnt, and relies on the bytes of the image staying in
    // place while it reads them.
    copy.ShareEditSnapshot(image.GetPacked(), static_cast<int>(image.nPackedBytes));
}

void CReg::StoreEditedEnt(CEnt* pCopy)
{
    if (!pCopy)
        return;
    CRegDocUpdateLock lock(m_pDoc);
    COwnStep own(m_batch);
    const int n = pCopy->GetEntryNo();
    // As in AddNewEnt, the hook comes before the indexes so that they see the values it sets.
    pCopy->BeforeUpdate();
    m_batch.openEdits.Remove(n);
    // The source now lives only as long as this call. Until its values are kept elsewhere or no
    // longer needed, the snapshot may still read from it.
    CEditSource source = TakeSource(m_batch.editSources, n);
    if (!m_bBatchOpen) {
        // Outside a batch nothing can be rolled back: every index moves the record now.
        UpdateIndexesForEnt(n, idxAll, idxRefile, CEnt::modeCurrent);
        // Refiling removes the record under its previous values, so the snapshot is freed only
        // after the indexes are done.
        pCopy->FreeEditSnapshot();
    } else {
        // The record edited from is the snapshot's image only while the edit is open: the first
        // store keeps it as the before-image, which the snapshot reads from then on.
        if (!m_batch.newEnts.Contains(n) && !m_batch.changed.Contains(n) && source.nEntry == n) {
            // Adding the number here keeps later stores in the same batch from taking another
            // image. If a record goes from A to B and then to C, the image stays A, which is what
            // a rollback has to bring back.
            m_batch.changed.Add(n);
            KeepBeforeImage(source, *pCopy);
        } else {
            if (!m_batch.newEnts.Contains(n) && !m_batch.changed.Contains(n))
                m_batch.changed.Add(n);
            // No image is kept in this branch, so the snapshot takes its own copy of what it reads
            // before the source goes.
            pCopy->OwnEditSnapshot();
        }
        // A record already listed as new is not listed as changed too, and several stores of one
        // record give a single entry.
        if (!m_batch.newForFollowUp.Contains(n) && !m_batch.changedForFollowUp.Contains(n))
            m_batch.changedForFollowUp.Add(n);
        // The before-image is in place by now, so removing the record under its previous values
        // reads from bytes that remain. Deferred indexes are not touched here during a batch.
        UpdateIndexesForEnt(n, idxImmediate, idxRefile, CEnt::modeCurrent);
    }
    MarkEntChanged(n);
    m_bModified = TRUE;
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
    pCopy->EndChangeTracking();
    if (m_pTransientState)
        m_pTransientState->OnEntStored(n);
    ++m_nChangeCounter;
    KeepSequenceNumbers(n);
    PackBatchNewEnts(n, TRUE);
}

// Puts back what the edit started from and destroys the copy, so pCopy must not be used
// afterwards. No index is updated, since refiling happens only on storing.
void CReg::CancelEditEnt(CEnt* pCopy)
{
    if (!pCopy)
        return;
    CRegDocUpdateLock lock(m_pDoc);
    const int n = pCopy->GetEntryNo();
    m_batch.openEdits.Remove(n);
    CEditSource source = TakeSource(m_batch.editSources, n);
    // TakeSource gives entry -1 when no edit is open for n. The slot is then left alone, because
    // there would be nothing to put in place of the record.
    if (source.nEntry != n)
        return;
    std::unique_ptr<CEnt> copy;
    // The source returns in the form it was taken: an unpacked record goes back as the same
    // object, a stored one as its bytes. Both ways hand over the copy that was in the slot, and
    // the unique_ptr deletes it.
    if (source.pEnt)
        copy.reset(ChangeSlot(slotReplace, n, source.pEnt.release()));
    else
        copy.reset(GetCluster(n / CCluster::nSlots)
                       ->PutStoredSlot(n % CCluster::nSlots, source.nBackLinkCount, source.stored.data(),
                                       source.nBackLinkBytes, source.GetPacked(),
                                       static_cast<size_t>(source.GetPackedLength()), WORD(source.dwFlags)));
    ReturnSequenceNumbers(n);
}

void CReg::EndEditEnt(CEnt* pCopy, BOOL bStore)
{
    if (bStore)
        StoreEditedEnt(pCopy);
    else
        CancelEditEnt(pCopy);
}

// Makes the numbers the record took final by raising the committed value to the highest of them. A
// field that took none has -1 in the list. Erasing the entry means a later cancel cannot give
// these numbers back.
void CReg::KeepSequenceNumbers(int nEntry)
{
    auto it = m_batch.seqNos.find(nEntry);
    if (it == m_batch.seqNos.end())
        return;
    for (int f = 0; f < nTextFieldSettings; ++f)
        m_committedSequence[f] = std::max(m_committedSequence[f], it->second[static_cast<size_t>(f)]);
    m_batch.seqNos.erase(it);
}

void CReg::ReturnSequenceNumbers(int nEntry)
{
    auto it = m_batch.seqNos.find(nEntry);
    if (it == m_batch.seqNos.end())
        return;
    for (int f = 0; f < nTextFieldSettings; ++f) {
        const int k = it->second[static_cast<size_t>(f)];
        // A number goes back only if it was the last one handed out. If the record took 12 and the
        // next is 13, the next becomes 12 again. If another record has taken 13 since, the next is
        // 14 and stays so, leaving 12 unused rather than giving 13 out twice.
        if (k >= 0 && m_nextSequence[f] == k + 1)
            m_nextSequence[f] = k;
    }
    m_batch.seqNos.erase(it);
}

int CReg::NextSeqNo(EField field, CEnt* pEnt)
{
    const int f = static_cast<int>(field);
    if (f < 0 || f >= nTextFieldSettings)
        AfxThrowInvalidArgException();
    // A negative value means that the counter has not been started: it is read from the settings
    // on first use and is at least 0.
    if (m_nextSequence[f] < 0)
        m_nextSequence[f] = std::max(0, m_textFieldSettings.Get(m_settings, field).m_nNextSeq);
    const int k = m_nextSequence[f]++;
    // Without a record the number is simply used up, as nothing remembers it for a later return.
    if (pEnt) {
        auto& nos = m_batch.seqNos[pEnt->GetEntryNo()];
        if (nos.empty())
            nos.assign(nTextFieldSettings, -1);
        // Only the highest number of each field is remembered. A record that took 12 and then 13
        // can give back 13 but not 12.
        nos[static_cast<size_t>(f)] = std::max(k, nos[static_cast<size_t>(f)]);
    }
    return k;
}

// ---- Indexes and links ---------------------------------------------------------------------

void CReg::UpdateIndexesForEnt(int nEntry, EIndexSet which, EIndexOp op, int nView)
{
    // nView applies to inserting and removing only; refiling picks its own views. Indexes whose
    // sort kind is neither immediate nor deferred are reached only with idxAll.
    for (int i = 0; i < GetIndexCount(); ++i) {
        CRegIndex* pIndex = GetIndex(i);
        const BOOL bTake = which == idxAll || (which == idxImmediate && pIndex->m_nSortKind == sortkind_immediate) ||
                           (which == idxDeferred && pIndex->m_nSortKind == sortkind_deferred);
        if (!bTake)
            continue;
        if (op == idxInsert) {
            pIndex->InsertEnt(nEntry, nView);
        } else if (op == idxRemove) {
            pIndex->RemoveEnt(nEntry, nView);
        } else if (!pIndex->KeepsPlaceOf(nEntry, CEnt::modeCurrent)) {
            // The index still has the record under its old values, so it is removed by those and
            // then inserted by the new ones. If KeepsPlaceOf says the place is unchanged, both
            // steps are saved.
            pIndex->RemoveEnt(nEntry, CEnt::modePrevious);
            pIndex->InsertEnt(nEntry, CEnt::modeCurrent);
        }
    }
}

const CRefFieldVal* CReg::PeekSetLink(const CEnt& ent, EField field)
{
    // Null covers three cases that callers treat alike: the record lacks the field, the value is
    // not a link, or the link is not set.
    if (!ent.HasField(field))
        return nullptr;
    const CFieldVal* p = ent.PeekFieldVal(field, CEnt::modeCurrent);
    // Links are read for every changed record at a batch's end: the exact class is asked
    // first, which costs less than a cast through the hierarchy.
    const auto* value = p && typeid(*p) == typeid(CRefFieldVal) ? static_cast<const CRefFieldVal*>(p)
                                                                : dynamic_cast<const CRefFieldVal*>(p);
    return value && !value->IsNull() ? value : nullptr;
}

CReg* CReg::GetLinkTargetReg(ERef ref)
{
    // Links within the register are resolved without the document, so they also work for a
    // register that has none.
    const int target = m_pConfig->GetRefTargetReg(ref);
    if (target == m_nRegNo)
        return this;
    return m_pDoc && target >= 0 && target < m_pDoc->GetRegCount() ? m_pDoc->GetReg(target) : nullptr;
}

CReg* CReg::GetLinkedReg(EField linkField) const
{
    if (!m_pConfig || !IsFieldIdInRange(linkField) || m_pConfig->m_linkFields.Find(linkField) < 0)
        return nullptr;
    // Unlike GetLinkTargetReg, this starts from a field that may not be a link at all, so both the
    // field and its link kind are checked before the target is looked up.
    const ERef ref = m_pConfig->GetFieldRef(linkField);
    if (ref <= 0 || ref >= REF_COUNT)
        return nullptr;
    const int target = m_pConfig->GetRefTargetReg(ref);
    if (target == m_nRegNo)
        return const_cast<CReg*>(this);
    return m_pDoc && target >= 0 && target < m_pDoc->GetRegCount() ? m_pDoc->GetReg(target) : nullptr;
}

void CReg::UpdateOutgoingBackLinks(CEnt& ent, EBackLinkOp op, BOOL bIntoStored)
{
    if (!m_pConfig || (op != backlinkAdd && op != backlinkRemove))
        return;
    // Each link that is set has a counterpart word in the record it points to. This goes through
    // the links of ent and adds or removes those words; links to free entries are passed over.
    for (INT_PTR i = 0; i < m_pConfig->m_refs.GetSize(); ++i) {
        const ERef ref = m_pConfig->m_refs[i];
        const EField field = m_pConfig->GetRefField(ref);
        const CRefFieldVal* value = PeekSetLink(ent, field);
        if (!value)
            continue;
        CReg* pTarget = GetLinkTargetReg(ref);
        if (!pTarget || !pTarget->IsEntAllocated(value->m_nEntryNo))
            continue;
        // The word names the linking entry, its register and the link kind, so two fields of one
        // record that link to the same target leave two different words.
        const DWORD word = PackLinkRef(ent.GetEntryNo(), m_nRegNo, ref);
        // If the word can be added to the stored form, the target need not be unpacked. Otherwise
        // the usual way through GetEnt follows.
        if (bIntoStored && op == backlinkAdd && pTarget->KeepStoredBackLink(value->m_nEntryNo, word))
            continue;
        CEnt* pLinked = pTarget->GetEnt(value->m_nEntryNo);
        if (!pLinked)
            continue;
        if (op == backlinkAdd)
            pLinked->AddBackRef(word);
        else
            pLinked->RemoveBackRef(word);
        // It is the target that has changed here, possibly in another register, and not ent.
        pTarget->MarkEntChanged(value->m_nEntryNo);
    }
}

// TRUE means that updating the back-links can be skipped: every link leads where it did, and each
// target holds its word. Without a configuration this cannot be shown, so the answer is FALSE.
BOOL CReg::AreOutgoingBackLinksKept(const CEnt& before, const CEnt& now)
{
    if (!m_pConfig)
        return FALSE;
    for (INT_PTR i = 0; i < m_pConfig->m_refs.GetSize(); ++i) {
        const ERef ref = m_pConfig->m_refs[i];
        const EField field = m_pConfig->GetRefField(ref);
        const CRefFieldVal* pBefore = PeekSetLink(before, field);
        const CRefFieldVal* pNow = PeekSetLink(now, field);
        if (!pBefore && !pNow)
            continue;
        if (!pBefore || !pNow || pBefore->m_nEntryNo != pNow->m_nEntryNo)
            return FALSE;
        // A link to no record gives and takes no back-link either way.
        CReg* pTarget = GetLinkTargetReg(ref);
        if (!pTarget || !pTarget->IsEntAllocated(pNow->m_nEntryNo))
            continue;
        // An unchanged link is not enough, since the target may have lost the word in the
        // meantime; it is looked for before the update is called unnecessary.
        if (!pTarget->HoldsBackLink(pNow->m_nEntryNo, PackLinkRef(now.GetEntryNo(), m_nRegNo, ref)))
            return FALSE;
    }
    return TRUE;
}

BOOL CReg::HoldsBackLink(int nEntry, DWORD dwWord) const
{
    const CCluster* pCluster = nEntry >= 0 ? GetCluster(nEntry / CCluster::nSlots) : nullptr;
    // A word of 0 marks an emptied back-link place, so it is refused here instead of matching one.
    if (!pCluster || dwWord == 0)
        return FALSE;
    const int slot = nEntry % CCluster::nSlots;
    // A record that is not unpacked is searched in its stored form, so asking does not bring it
    // into memory.
    if (!pCluster->IsSlotResident(slot))
        return pCluster->HoldsBackLink(slot, dwWord);
    const CEnt* pEnt = pCluster->GetSlotEnt(slot);
    for (int i = 0; pEnt && i < pEnt->GetBackRefSlots(); ++i)
        if (pEnt->GetBackRef(i) == dwWord)
            return TRUE;
    return FALSE;
}

// Marks the records that link to ent as touched, as their places in indexes may depend on it.
// DeleteEnt relies on this to take them out of the indexes before ent goes.
void CReg::TouchLinkingEnts(const CEnt& ent)
{
    for (int i = 0; i < ent.GetBackRefSlots(); ++i) {
        const DWORD word = ent.GetBackRef(i);
        if (word == 0)
            continue;
        int entry, regNo, ref;
        UnpackLinkRef(word, entry, regNo, ref);
        CReg* pReg = regNo == m_nRegNo                           ? this
                     : (m_pDoc && regNo < m_pDoc->GetRegCount()) ? m_pDoc->GetReg(regNo)
                                                                 : nullptr;
        if (pReg)
            pReg->MarkTouched(entry);
    }
}

BOOL CReg::IsLinkDeleteField(EField field) const
{
    // ReleaseIncomingLinks deletes a record whose link field has this bit, instead of clearing the
    // link, when no replacement is given.
    return m_pConfig && (m_pConfig->GetFieldFlags(field) & 0x10) != 0;
}

BOOL CReg::RelinkField(CEnt& ent, int nOldTarget, EField field, int nNewTarget)
{
    if (!m_pConfig || !m_pConfig->m_linkFields.Contains(field) || !ent.HasField(field))
        return FALSE;
    auto* value = dynamic_cast<CRefFieldVal*>(ent.PeekFieldVal(field, CEnt::modeCurrent));
    // The link is changed only if it still points to the old target; one that was altered in the
    // meantime is left as it is.
    if (!value || value->IsNull() || value->m_nEntryNo != nOldTarget)
        return FALSE;
    const ERef ref = m_pConfig->GetFieldRef(field);
    const int target = m_pConfig->GetRefTargetReg(ref);
    // A record must not end up linking to itself through a replacement. If record 8 links to 5,
    // and 5 is deleted with 8 as replacement, the link in 8 is cleared.
    if (nNewTarget >= ENTRY_NONE || (target == m_nRegNo && nNewTarget == ent.GetEntryNo()))
        ent.ClearFieldVal(field);
    else {
        ent.SetRefFieldVal(field, nNewTarget);
        CReg* pTarget = target == m_nRegNo ? this : m_pDoc ? m_pDoc->GetReg(target) : nullptr;
        if (pTarget && pTarget->IsEntAllocated(nNewTarget)) {
            // The new target gets its back-link here. The word at the old target is not removed,
            // as ReleaseIncomingLinks drops all of its words at the end.
            pTarget->GetEnt(nNewTarget)->AddBackRef(PackLinkRef(ent.GetEntryNo(), m_nRegNo, ref));
            pTarget->MarkEntChanged(nNewTarget);
        }
    }
    MarkEntChanged(ent.GetEntryNo());
    return TRUE;
}

void CReg::ReleaseIncomingLinks(int nEntry, int nReplacement)
{
    CEnt* pEnt = GetEnt(nEntry);
    if (!pEnt)
        return;
    // The words are copied first: relinking and cascading deletions change records and may
    // unpack others.
    std::vector<DWORD> words;
    for (int i = 0; i < pEnt->GetBackRefSlots(); ++i)
        words.push_back(pEnt->GetBackRef(i));
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        if (*it == 0)
            continue;
        int entry, regNo, ref;
        UnpackLinkRef(*it, entry, regNo, ref);
        CReg* pReg = regNo == m_nRegNo                           ? this
                     : (m_pDoc && regNo < m_pDoc->GetRegCount()) ? m_pDoc->GetReg(regNo)
                                                                 : nullptr;
        // An earlier deletion in this loop may have removed the linking record as well, so its
        // entry is checked anew for every word.
        if (!pReg || !pReg->IsEntAllocated(entry))
            continue;
        CEnt* pLinking = pReg->GetEnt(entry);
        if (!pLinking)
            continue;
        pReg->MarkEntChanged(entry);
        const EField field = pReg->m_pConfig ? pReg->m_pConfig->GetRefField(static_cast<ERef>(ref)) : invalid;
        // Linking records are deleted only when there is no replacement. With one, even links of
        // this kind are redirected and the records stay.
        if (nReplacement >= ENTRY_NONE && pReg->IsLinkDeleteField(field))
            pReg->DeleteEntNo(entry, ENTRY_NONE);
        else
            pReg->RelinkField(*pLinking, nEntry, field, nReplacement);
    }
    // The record is fetched again because the loop may have released its object.
    if ((pEnt = GetEnt(nEntry)) != nullptr) {
        pEnt->m_backRefs.clear();
        pEnt->m_nBackRefCount = 0;
        MarkEntChanged(nEntry);
    }
}

// ---- Deleting ------------------------------------------------------------------------------

BOOL CReg::DeleteEntNo(int nEntry, int nReplacement)
{
    CEnt* pEnt = GetEnt(nEntry);
    return pEnt ? DeleteEnt(pEnt, nReplacement) : FALSE;
}

// Deletes the record and redirects links to it to nReplacement, or drops them when that is
// ENTRY_NONE or above. The order of the steps matters: indexes first, then links, then the slot
// and the number.
BOOL CReg::DeleteEnt(CEnt* pEnt, int nReplacement)
{
    if (!pEnt)
        return FALSE;
    CRegDocUpdateLock lock(m_pDoc);
    const int n = pEnt->GetEntryNo();
    if (!IsEntAllocated(n))
        return FALSE;
    // Relinking many records takes a while.
    std::optional<CWaitCursorScope> wait;
    if (pEnt->GetBackRefCount() > 100)
        wait.emplace();
    if (m_pTransientState)
        m_pTransientState->OnBeforeDeleteEnt(n);
    if (m_pDoc)
        m_pDoc->BeginDeletion();
    // A touched record is taken out of the immediate indexes only; the others are left to the
    // handling of touched records below.
    UpdateIndexesForEnt(n, IsTouched(n) ? idxImmediate : idxAll, idxRemove, CEnt::modeCurrent);
    // Trimming may release record objects from here on: the record is fetched again by its
    // entry number whenever it is needed.
    UpdateOutgoingBackLinks(*GetEnt(n), backlinkRemove);
    TouchLinkingEnts(*GetEnt(n));
    // The linking records may be in any register, so all are asked. This comes before the links
    // change, while the values these records were filed under can still be read.
    if (m_pDoc) {
        for (int r = 0; r < m_pDoc->GetRegCount(); ++r)
            m_pDoc->GetReg(r)->RemoveTouchedFromIndexes(FALSE);
    } else
        RemoveTouchedFromIndexes(FALSE);
    // The record's own words were taken out of its targets above, which keeps cascades from
    // running in circles. If A and B link to each other and B is deleted along with A, B no longer
    // lists A as linking to it, and the deletion does not come back to A.
    ReleaseIncomingLinks(n, nReplacement);
    std::unique_ptr<CEnt> owned(ChangeSlot(slotRemove, n, nullptr));
    FreeEntNo(n);
    // The marks belong to the entry number, not to the object. Left set, they would have the freed
    // number filed into the indexes again or passed on to the next record that gets it.
    m_batch.touched.Reset(n);
    m_batch.removed.Reset(n);
    m_bModified = TRUE;
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
    owned.reset();
    if (m_pDoc)
        m_pDoc->EndDeletion(FALSE);
    else
        ReinsertTouchedIntoIndexes(FALSE);
    // The transient state is told twice, before anything is removed and now that the record is
    // gone; this second call can use only the number.
    if (m_pTransientState)
        m_pTransientState->OnAfterDeleteEnt(n);
    if (m_pDoc)
        m_pDoc->RemoveEntHistory(m_nRegNo, n);
    ++m_nChangeCounter;
    if (m_pDoc)
        m_pDoc->InvalidateDerivedData();
    return TRUE;
}

void CReg::DeleteAllEnts()
{
    if (m_allocMap.GetCount() == 0)
        return;
    CRegDocUpdateLock lock(m_pDoc);
    if (m_pDoc)
        m_pDoc->BeginDeletion();
    int count = 0;
    // Searching the allocation map afresh from n + 1 skips records of this register that were
    // deleted as a consequence of an earlier step.
    for (int n = m_allocMap.FindNextEnt(0); n < ENTRY_NONE; n = m_allocMap.FindNextEnt(n + 1)) {
        if (CEnt* pEnt = GetEnt(n)) {
            UpdateOutgoingBackLinks(*pEnt, backlinkRemove);
            // The record is fetched again, since updating the back-links may have unpacked others
            // and released it.
            TouchLinkingEnts(*GetEnt(n));
            ReleaseIncomingLinks(n, ENTRY_NONE);
        }
        ++count;
    }
    m_nChangeCounter += count;
    if (m_pDoc) {
        for (int r = 0; r < m_pDoc->GetRegCount(); ++r)
            m_pDoc->GetReg(r)->RemoveTouchedFromIndexes(FALSE);
    }
    // This register's indexes are emptied at once instead of record by record, as none of its
    // records remain.
    for (int i = 0; i < GetIndexCount(); ++i) {
        GetIndex(i)->m_entries.RemoveAll();
        GetIndex(i)->ClearTagged();
    }
    m_allocMap.Clear(FALSE);
    // The masks are kept for the rollback before they are cut down, as in NewEnt.
    KeepTagMasksForRollback();
    m_tagMasks.SetSize(4, 0);
    m_tagMatched.Clear(FALSE);
    m_batch.touched.Clear(FALSE);
    m_batch.removed.Clear(FALSE);
    // This comes after the links have been released, which still needed the records. Pointers to
    // records of this register are invalid from here on.
    DeleteClusters();
    m_bModified = TRUE;
    if (m_pDoc) {
        m_pDoc->SetModifiedFlag(TRUE);
        m_pDoc->EndDeletion(FALSE);
    }
    if (m_pTransientState)
        m_pTransientState->OnAllEntsDeleted();
    if (m_pDoc) {
        m_pDoc->RemoveRegHistory(m_nRegNo);
        m_pDoc->InvalidateDerivedData();
    }
}

// One function serves all registers and is set through the reference returned.
// DeleteEntInteractive calls it with the register, the entry to be deleted and a prompt, and takes
// the result as the replacing entry.
std::function<int(CReg*, int, const CString&)>& CReg::ReplacementPicker()
{
    static std::function<int(CReg*, int, const CString&)> picker;
    return picker;
}

CString CReg::BuildCascadeDeleteText() const
{
    CString names;
    if (m_pDoc) {
        for (int r = 0; r < m_pDoc->GetRegCount(); ++r) {
            const CReg* pOther = m_pDoc->GetReg(r);
            // The register itself is passed over, so the text names only others whose records go
            // too.
            if (pOther == this || !pOther->m_pConfig)
                continue;
            const CEntConfig& cfg = *pOther->m_pConfig;
            BOOL bCascades = FALSE;
            // The search stops at the first link kind that cascades, so a register appears once
            // however many such links it has. Three registers are joined as "A and B and C".
            for (INT_PTR i = 0; i < cfg.m_refs.GetSize() && !bCascades; ++i) {
                const ERef ref = cfg.m_refs[i];
                bCascades = cfg.GetRefTargetReg(ref) == m_nRegNo && pOther->IsLinkDeleteField(cfg.GetRefField(ref));
            }
            if (!bCascades)
                continue;
            if (!names.IsEmpty())
                names += " and ";
            names += pOther->GetTitle();
        }
    }
    CString text;
    if (!names.IsEmpty())
        text = "\n\nAssociated " + names + " will also be automatically deleted.";
    text += "\n\nAre you *absolutely* sure you want to do this?";
    return text;
}

BOOL CReg::DeleteEntInteractive(int nEntry)
{
    if (!IsEntAllocated(nEntry) || IsEntDamaged(nEntry))
        return FALSE;
    // Both names are read before the first question, because the record may be gone by the time
    // they are needed for the message in gone().
    const CString K = m_pConfig ? ExpandTerms(m_pConfig->m_strSingularName.GetString()) : CString();
    const CString N = GetEntName(nEntry);
    // Each answer is awaited while other work may run (a delete asked from another window, an
    // idle step): a record gone meanwhile is not deleted twice.
    auto gone = [&] {
        if (IsEntAllocated(nEntry))
            return false;
        InfoMsg(nullptr, "The %s '%s' has already been deleted.", K, N);
        return true;
    };
    // gone() is asked only after a yes, so a user who declines is not told about a deletion
    // elsewhere. The same pattern follows each later question.
    if (!YesNoWarningMsgCaptionDefaultNo(nullptr, "Are you sure you want to remove the %s '%s' permanently?", K, N) ||
        gone())
        return FALSE;

    // The incoming links grouped by linking register and link kind.
    struct Group {
        int nRegNo;
        int nRef;
        int nCount;
    };
    std::vector<Group> groups;
    {
        // The pointer is kept within this block, since no question is asked in it. Later steps go
        // by the entry number.
        CEnt* pEnt = GetEnt(nEntry);
        for (int i = 0; i < pEnt->GetBackRefSlots(); ++i) {
            const DWORD word = pEnt->GetBackRef(i);
            if (word == 0)
                continue;
            int entry, regNo, ref;
            UnpackLinkRef(word, entry, regNo, ref);
            // Three links of kind 4 from register 2 and one of kind 5 give two groups, with counts
            // 3 and 1.
            auto it = std::find_if(groups.begin(), groups.end(),
                                   [&](const Group& g) { return g.nRegNo == regNo && g.nRef == ref; });
            if (it == groups.end())
                groups.push_back({regNo, ref, 1});
            else
                ++it->nCount;
        }
    }
    // ENTRY_NONE stands for no replacement, and remains unless the user picks a record below.
    int nReplacement = ENTRY_NONE;
    if (!groups.empty()) {
        CString sentence = N + " is linked to ";
        CString deleted;  // the kinds that go with the record
        // Counts only links that would be removed or replaced. Those of records deleted along with
        // this one are named in the text but not counted.
        int c = 0;
        for (size_t g = 0; g < groups.size(); ++g) {
            CReg* pReg = groups[g].nRegNo == m_nRegNo ? this : m_pDoc ? m_pDoc->GetReg(groups[g].nRegNo) : nullptr;
            if (!pReg)
                continue;
            const EField field =
                pReg->m_pConfig ? pReg->m_pConfig->GetRefField(static_cast<ERef>(groups[g].nRef)) : invalid;
            const CEntConfig* pCfg = pReg->GetConfig();
            const CString kind =
                !pCfg ? CString()
                      : ExpandTerms(
                            (groups[g].nCount == 1 ? pCfg->m_strSingularName : pCfg->m_strPluralName).GetString());
            CString part;
            if (pReg->IsLinkDeleteField(field)) {
                part.Format("%d %s", groups[g].nCount, kind.GetString());
                if (!deleted.IsEmpty())
                    deleted += ", ";
                deleted += kind;
            } else {
                const CString label =
                    pReg->m_pConfig ? ExpandTerms(pReg->m_pConfig->GetFieldDescriptionLine(field, 1)) : CString();
                part.Format("%d %s as '%s'", groups[g].nCount, kind.GetString(), label.GetString());
                c += groups[g].nCount;
            }
            // Three groups read "A, B and C": a comma before each middle part and "and" before the
            // last.
            if (g > 0)
                sentence += g + 1 == groups.size() ? " and " : ", ";
            sentence += part;
        }
        sentence += ".\n";
        const CString links = c == 1 ? "this link" : "these links";
        // With a single record in the register there is nothing to redirect links to, so only a
        // confirmation is asked for.
        if (m_allocMap.GetCount() == 1) {
            CString text = sentence + "\nBy deleting this " + K + " ";
            if (c > 0) {
                text += links + " will be removed";
                if (!deleted.IsEmpty())
                    text += ", and ";
            }
            if (!deleted.IsEmpty())
                text += "the " + deleted + " will be deleted";
            text += ".\n\nAre you sure you want to do this?";
            // The text is passed as an argument to "%s", so a percent sign in a record's name is
            // not taken as a format.
            if (!YesNoWarningMsgCaptionDefaultNo(nullptr, "%s", text) || gone())
                return FALSE;
        } else {
            CString text = sentence + "\nDo you wish to replace " + links + " with " + (c == 1 ? "a link" : "links") +
                           " to another " + K + "?\n\n(e.g. you might want to do this if you have created duplicate " +
                           K + " entries by mistake, and you're in the process of deleting one)";
            const int answer = YesNoCancelWarningMsgCaptionDefaultCancel(nullptr, "%s", text);
            if (answer == IDCANCEL || gone())
                return FALSE;
            if (answer == IDYES) {
                CString message;
                message.Format("Please select the %s that is to replace existing links to %s '%s'.", K.GetString(),
                               K.GetString(), N.GetString());
                auto& picker = ReplacementPicker();
                nReplacement = picker ? picker(this, nEntry, message) : ENTRY_NONE;
                // No picker, no choice, a free entry or the record itself all end the deletion
                // with nothing changed. The range is checked before the entry is looked up.
                if (gone() || nReplacement >= ENTRY_NONE || !IsEntAllocated(nReplacement) || nReplacement == nEntry)
                    return FALSE;
            } else {
                // Answering no to the replacement does not delete yet: the consequences are listed
                // and confirmed once more, and nReplacement stays ENTRY_NONE.
                CString question = "You are about to:\n- delete the " + K + " '" + N + "'";
                if (!deleted.IsEmpty())
                    question += "\n- delete the associated " + deleted;
                question += "\n- delete all ";
                if (!deleted.IsEmpty())
                    question += "other ";
                question += "links to this " + K + ".\n\nAre you absolutely sure you want to do this?";
                if (!YesNoWarningMsgCaptionDefaultNo(nullptr, "%s", question) || gone())
                    return FALSE;
            }
        }
    }
    if (!DeleteEntNo(nEntry, nReplacement))
        return FALSE;
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
    return TRUE;
}

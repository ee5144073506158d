// What one register does in each phase of the database repair: damaged records, links and
// fields that may not be empty, back-links, tags and indexes, and the record kind's final
// adjustment. Every problem is fixed where it is found and reported once.
#include "foundation/ProgressDisplay.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Cluster.h"
#include "registers/Reg.h"
#include "registers/RegTransientState.h"

namespace {
LPCTSTR const PHASE_TEXTS[5] = {"Checking for damaged records...", "Checking references...", "Relinking...",
                                "Rebuilding indexes...", "Final adjustments..."};

void Step(CProgressDisplay* pProgress)
{
    if (pProgress)
        pProgress->Advance(1);
}

void Repack(CCluster* pCluster, DWORD dwAllocWord)
{
    // Every slot is written again, so that the packed store holds exactly the allocated
    // records.
    for (int s = 0; s < CCluster::nSlots; ++s)
        pCluster->MarkDirty(s);
    pCluster->Pack(dwAllocWord);
}
}  // namespace

void CReg::RemoveInRepair(int nEntry, LPCTSTR pszLine, CStringArray& messages)
{
    const CString entName = GetEntName(nEntry);
    // The records its back-links name are named as they are now, before they lose the link
    // (a record's name may be made of the names of the records it links to).
    if (const CEnt* pEnt = m_pDoc ? GetResidentEnt(nEntry) : nullptr)
        for (size_t at = 0; at + 4 <= pEnt->m_backRefs.size(); at += 4) {
            const BYTE* p = pEnt->m_backRefs.data() + at;
            const DWORD word = DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
            int entry = 0, regNo = 0, kind = 0;
            UnpackLinkRef(word, entry, regNo, kind);
            CReg* pLinker = word && regNo < m_pDoc->GetRegCount() ? m_pDoc->GetReg(regNo) : nullptr;
            if (pLinker && pLinker->IsEntAllocated(entry))
                m_pDoc->NoteLinkerNameInRepair(*pLinker, entry, pLinker->GetEntName(entry));
        }
    std::unique_ptr<CEnt> pEnt(ChangeSlot(slotRemove, nEntry, nullptr));
    FreeEntNo(nEntry);
    if (m_pDoc)
        m_pDoc->NoteRemovedByRepair(*this, nEntry, entName);
    CString line;
    line.Format(pszLine, m_strTitle.GetString(), nEntry, entName.GetString());
    messages.Add(line);
}

void CReg::DecideUnreliableEnts(CCluster& cluster, const std::vector<int>& entries, CStringArray& messages)
{
    const BOOL bDamagedCluster = cluster.IsDamaged();
    std::vector<int> kept, left;
    for (int n : entries) {
        const int slot = n % CCluster::nSlots;
        PV_ASSERT(cluster.GetSlotEnt(slot));
        const CRegDoc::EDamagedEntChoice choice = m_pDoc ? m_pDoc->AskAboutDamagedEnt(*this, n) : CRegDoc::damagedLeave;
        if (choice == CRegDoc::damagedDelete) {
            RemoveInRepair(n,
                           bDamagedCluster ? "E%s register: record %d (%s) of the damaged cluster deleted"
                                           : "E%s register: record %d (%s) damaged - removed",
                           messages);
            continue;
        }
        // As every record that stays: phase 2 gives it its back-links again.
        CEnt* pEnt = cluster.GetSlotEnt(slot);
        pEnt->m_backRefs.clear();
        pEnt->m_nBackRefCount = 0;
        cluster.MarkDirty(slot);
        if (choice == CRegDoc::damagedKeep) {
            // Written anew from what it reads, in a cluster that is whole (a damaged one once resealed).
            if (!bDamagedCluster)
                pEnt->m_bDamaged = FALSE;
            if (m_pDoc)
                m_pDoc->NoteKeptByRepair(*this, n);
            kept.push_back(n);
        } else {
            // Its bytes stay as they were read, and so does its mark, read again or not.
            if (!bDamagedCluster) {
                const auto at = std::lower_bound(m_unreadableEnts.begin(), m_unreadableEnts.end(), n);
                if (at == m_unreadableEnts.end() || *at != n)
                    m_unreadableEnts.insert(at, n);
            }
            left.push_back(n);
        }
    }
    // The cluster's checksum is made anew only when the user decided for every record it keeps.
    if (bDamagedCluster && left.empty())
        cluster.Reseal();
    CString line;
    for (int n : kept) {
        line.Format(!bDamagedCluster ? "E%s register: record %d (%s) damaged - kept as it reads"
                    : left.empty()   ? "E%s register: record %d (%s) of the damaged cluster kept as it reads"
                                     : "E%s register: record %d (%s) of the damaged cluster kept as it reads, still "
                                       "marked as damaged with the records of its cluster left undecided",
                    m_strTitle.GetString(), n, GetEntName(n).GetString());
        messages.Add(line);
    }
    for (int n : left) {
        line.Format(bDamagedCluster ? "E%s register: record %d (%s) of the damaged cluster left as it was, marked as "
                                      "damaged"
                                    : "E%s register: record %d (%s) damaged - left as it was, marked as damaged",
                    m_strTitle.GetString(), n, GetEntName(n).GetString());
        messages.Add(line);
    }
}

void CReg::SetCheckPhaseText(int nPhase, CProgressDisplay* pProgress) const
{
    if (pProgress && nPhase >= 0 && nPhase < 5)
        pProgress->SetMessage(PHASE_TEXTS[nPhase]);
}

void CReg::GetCheckWork(int nPhase, int& nBefore, int& nTotal)
{
    const int records = m_allocMap.GetCount();
    const int work[5] = {records, records, records, (records + 1) * GetIndexCount(), 1};
    nBefore = 0;
    nTotal = 0;
    for (int p = 0; p < 5; ++p) {
        if (p < nPhase)
            nBefore += work[p];
        nTotal += work[p];
    }
}

void CReg::RebuildAllIndexes(CProgressDisplay* pProgress)
{
    std::vector<CRegIndex*> all;
    for (int i = 0; i < GetIndexCount(); ++i)
        all.push_back(GetIndex(i));
    CRegDocUpdateLock lock(m_pDoc);
    BuildIndexesWithTempFiles(all, pProgress, nullptr, TRUE);
}

void CReg::RunCheckPhase(int nPhase, CProgressDisplay* pProgress, BOOL& bOk, BOOL& bChanged, CStringArray& messages)
{
    bOk = TRUE;
    bChanged = FALSE;
    const CString name = m_strTitle;
    CString line;
    switch (nPhase) {
    case 0: {
        // Every record is looked at again: what was found unreadable is found again or not.
        m_unreadableEnts.clear();
        // Records are released before the slots are read again without messages.
        for (int c = 0; c <= GetHighestCluster(); ++c)
            if (CCluster* pCluster = GetCluster(c))
                Repack(pCluster, m_allocMap.GetWord(c));
        const int lastCluster = std::max(GetHighestCluster(), m_allocMap.GetLastWordIndex());
        for (int c = 0; c <= lastCluster; ++c) {
            CCluster* pCluster = GetCluster(c);
            // A damaged cluster's checksum covers all of its records, so that none of them can be
            // vouched for: those that read are the user's to keep or delete.
            const BOOL bDamagedCluster = pCluster && pCluster->IsDamaged();
            std::vector<int> decide;
            if (bDamagedCluster && m_allocMap.GetWord(c) != 0) {
                line.Format(pCluster->HasFailedChecksum()
                                ? "E%s register: the checksum of the cluster of records %d to %d failed, so any of "
                                  "their values may be wrong"
                                : "E%s register: the cluster of records %d to %d is stored out of order, so any of "
                                  "their values may be wrong",
                            name.GetString(), c * CCluster::nSlots, c * CCluster::nSlots + CCluster::nSlots - 1);
                messages.Add(line);
            }
            for (int s = 0; s < CCluster::nSlots; ++s) {
                const int n = c * CCluster::nSlots + s;
                const BOOL bAllocated = IsEntAllocated(n);
                if (bAllocated && !pCluster) {
                    FreeEntNo(n);
                    line.Format("E%s register: missing cluster for record %d - removed", name.GetString(), n);
                    messages.Add(line);
                    continue;
                }
                if (!pCluster)
                    continue;
                if (bAllocated) {
                    Step(pProgress);
                    // Resident already when the records linking to one deleted were named.
                    if (!pCluster->IsSlotResident(s) || !pCluster->GetSlotEnt(s))
                        pCluster->LoadEnt(s, FALSE);
                    CEnt* pEnt = pCluster->GetSlotEnt(s);
                    if (bDamagedCluster || pEnt->m_bDamaged) {
                        // Every record of a damaged cluster, and one whose own bytes do not
                        // unpack, is the user's to keep or delete, however little of it reads.
                        // Its back-links name the records that link to it, should it be deleted.
                        decide.push_back(n);
                    } else {
                        pEnt->m_backRefs.clear();
                        pEnt->m_nBackRefCount = 0;
                        pCluster->MarkDirty(s);
                        if (m_pConfig)
                            m_pConfig->ApplyDefaultTexts(*pEnt);
                    }
                } else if (pCluster->IsSlotWellFormed(s) &&
                           pCluster->GetOffset(2 * s + 2) > pCluster->GetOffset(2 * s + 1)) {
                    if (pCluster->LoadEnt(s, FALSE)) {
                        line.Format("E%s register: unallocated record %d removed", name.GetString(), n);
                        messages.Add(line);
                    }
                    std::unique_ptr<CEnt> pEnt(pCluster->RemoveEnt(s));
                }
            }
            if (!decide.empty() || bDamagedCluster)
                DecideUnreliableEnts(*pCluster, decide, messages);
            if (pCluster)
                Repack(pCluster, m_allocMap.GetWord(c));
        }
        break;
    }
    case 1: {
        int lastCluster = -1;
        for (int n = m_allocMap.FindNextEnt(0); n < ENTRY_NONE; n = m_allocMap.FindNextEnt(n + 1)) {
            Step(pProgress);
            if (n / CCluster::nSlots != lastCluster) {
                if (lastCluster >= 0 && GetCluster(lastCluster))
                    GetCluster(lastCluster)->Pack(m_allocMap.GetWord(lastCluster));
                lastCluster = n / CCluster::nSlots;
            }
            CEnt* pEnt = GetEnt(n);
            // A record the user left marked as damaged stays as it reads.
            if (!pEnt || !m_pConfig || pEnt->m_bDamaged)
                continue;
            CFieldArray cleared;
            for (INT_PTR i = 0; i < m_pConfig->m_refs.GetSize(); ++i) {
                const ERef ref = m_pConfig->m_refs[i];
                const EField field = m_pConfig->GetRefField(ref);
                const CRefFieldVal* value = PeekSetLink(*pEnt, field);
                if (!value)
                    continue;
                CReg* pTarget = GetLinkTargetReg(ref);
                const int t = value->m_nEntryNo;
                if (pTarget && t >= 0 && t < ENTRY_NONE && t <= pTarget->m_allocMap.GetHighestEntry() &&
                    pTarget->IsEntAllocated(t))
                    continue;
                const CString label = ExpandTerms(m_pConfig->GetFieldDescriptionLine(field, 0));
                CString removed;
                CString linker;
                if (pTarget && m_pDoc && m_pDoc->FindRemovedByRepair(*pTarget, t, removed)) {
                    if (!m_pDoc->FindLinkerNameInRepair(*this, n, linker))
                        linker = GetEntName(n);
                    // Both records named: the one that linked loses its link, not its values.
                    line.Format("E%s: record %d (%s) linked as %s to %s record %d (%s), which the repair removed - "
                                "link cleared, record kept",
                                name.GetString(), n, linker.GetString(), label.GetString(),
                                pTarget->GetTitle().GetString(), t, removed.GetString());
                } else
                    line.Format("E%s: record %d (%s) had invalid %s link - cleared", name.GetString(), n,
                                GetEntName(n).GetString(), label.GetString());
                pEnt->ClearFieldVal(field);
                cleared.Add(field);
                MarkEntChanged(n);
                messages.Add(line);
            }
            for (INT_PTR i = 0; i < m_pConfig->m_required.GetSize(); ++i) {
                const EField field = m_pConfig->m_required[i];
                if (!pEnt->HasField(field))
                    continue;
                if (m_pConfig->m_linkFields.Contains(field)) {
                    // A record is never deleted for a link it lacks: the record it linked to may
                    // have been damaged and removed, which must not cost the records linking to it.
                    // (A link is there when it is set, whatever its record's name reads.)
                    if (PeekSetLink(*pEnt, field) || cleared.Contains(field))
                        continue;
                    line.Format("E%s: record %d (%s) has no %s link, which it may not be without - record kept",
                                name.GetString(), n, GetEntName(n).GetString(),
                                ExpandTerms(m_pConfig->GetFieldDescriptionLine(field, 0)).GetString());
                    messages.Add(line);
                    continue;
                }
                const CFieldVal* v = pEnt->PeekFieldVal(field, CEnt::modeCurrent);
                if (v && !v->IsNull() && !v->GetText(this).IsEmpty())
                    continue;
                if (m_pDoc && m_pDoc->IsKeptByRepair(*this, n)) {
                    // The user chose to keep it as it reads, what the damage left empty too.
                    line.Format("E%s: record %d (%s), kept as it reads, has an empty '%s' field, which may not be "
                                "empty - record kept",
                                name.GetString(), n, GetEntName(n).GetString(),
                                ExpandTerms(m_pConfig->GetFieldDescriptionLine(field, 1)).GetString());
                    messages.Add(line);
                    continue;
                }
                line.Format("E%s: record %d (%s) had missing/empty '%s' field which may not be missing/empty - record "
                            "deleted",
                            name.GetString(), n, GetEntName(n).GetString(),
                            ExpandTerms(m_pConfig->GetFieldDescriptionLine(field, 1)).GetString());
                messages.Add(line);
                std::unique_ptr<CEnt> gone(ChangeSlot(slotRemove, n, nullptr));
                FreeEntNo(n);
                bChanged = TRUE;
                break;
            }
        }
        if (lastCluster >= 0 && GetCluster(lastCluster))
            GetCluster(lastCluster)->Pack(m_allocMap.GetWord(lastCluster));
        break;
    }
    case 2: {
        int lastCluster = -1;
        int clusters = 0;
        for (int n = m_allocMap.FindNextEnt(0); n < ENTRY_NONE; n = m_allocMap.FindNextEnt(n + 1)) {
            Step(pProgress);
            if (n / CCluster::nSlots != lastCluster) {
                lastCluster = n / CCluster::nSlots;
                if (++clusters % 100 == 0 && m_pDoc)
                    m_pDoc->UpdateRegs(TRUE);
            }
            if (CEnt* pEnt = GetEnt(n))
                UpdateOutgoingBackLinks(*pEnt, backlinkAdd);
        }
        break;
    }
    case 3: {
        const int highest = std::max(m_allocMap.GetHighestEntry(), m_tagMasks.GetCount() - 1);
        int masks = 0;
        for (int n = 0; n <= highest && n < m_tagMasks.GetCount(); ++n) {
            if (!IsEntAllocated(n) && m_tagMasks.GetDWordAt(n) != 0) {
                KeepTagMasksForRollback();
                m_tagMasks.SetDWordAt(n, 0);
                ++masks;
            }
        }
        if (masks > 0) {
            line.Format("E%s: %d invalid tag mask(s) seen; fixed", name.GetString(), masks);
            messages.Add(line);
        }
        int matches = 0;
        for (int n = m_tagMatched.FindNextEnt(0); n < ENTRY_NONE; n = m_tagMatched.FindNextEnt(n + 1)) {
            if (!IsEntAllocated(n)) {
                m_tagMatched.Reset(n);
                ++matches;
            }
        }
        if (matches > 0) {
            line.Format("E%s: %d invalid tag match(es) seen; fixed", name.GetString(), matches);
            messages.Add(line);
        }
        int inconsistent = 0;
        for (int n = 0; n <= m_allocMap.GetHighestEntry(); ++n) {
            if (!IsEntAllocated(n))
                continue;
            const BOOL bShould = IsTagMatch(GetEntTagBits(n));
            const BOOL bIs = m_tagMatched.IsSet(n);
            if (bShould == bIs)
                continue;
            if (bShould)
                m_tagMatched.Set(n);
            else
                m_tagMatched.Reset(n);
            ++inconsistent;
        }
        if (inconsistent > 0) {
            line.Format("E%s: %d inconsistent tag bits / match entries seen; fixed", name.GetString(), inconsistent);
            messages.Add(line);
        }
        RebuildAllIndexes(pProgress);
        break;
    }
    case 4:
        if (m_pTransientState)
            m_pTransientState->RunKindChecks();
        Step(pProgress);
        break;
    default:
        break;
    }
    if (pProgress && pProgress->PumpMessages())
        bOk = FALSE;
}

// What one register does in each phase of the database repair: damaged records, links and
// fields that may not be empty, back-links, tags and indexes, and the record kind's final
// adjustment. Every problem is fixed where it is found and reported once.
#include "foundation/ProgressDisplay.h"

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
        // Records are released before the slots are read again without messages.
        for (int c = 0; c <= GetHighestCluster(); ++c)
            if (CCluster* pCluster = GetCluster(c))
                Repack(pCluster, m_allocMap.GetWord(c));
        const int lastCluster = std::max(GetHighestCluster(), m_allocMap.GetLastWordIndex());
        for (int c = 0; c <= lastCluster; ++c) {
            CCluster* pCluster = GetCluster(c);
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
                    BOOL bLoaded = pCluster->IsSlotResident(s) && pCluster->GetSlotEnt(s);
                    if (!bLoaded)
                        bLoaded = pCluster->LoadEnt(s, FALSE);
                    if (bLoaded) {
                        CEnt* pEnt = pCluster->GetSlotEnt(s);
                        pEnt->m_backRefs.clear();
                        pEnt->m_nBackRefCount = 0;
                        pCluster->MarkDirty(s);
                        if (m_pConfig)
                            m_pConfig->ApplyDefaultTexts(*pEnt);
                    } else {
                        std::unique_ptr<CEnt> pEnt(pCluster->RemoveEnt(s));
                        FreeEntNo(n);
                        line.Format("E%s register: record %d(%s) damaged - removed", name.GetString(), n,
                                    CString().GetString());
                        messages.Add(line);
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
            if (!pEnt || !m_pConfig)
                continue;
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
                pEnt->ClearFieldVal(field);
                MarkEntChanged(n);
                line.Format("E%s: record %d(%s) had invalid %s link - cleared", name.GetString(), n,
                            GetEntName(n).GetString(), m_pConfig->GetFieldDescriptionLine(field, 0).GetString());
                messages.Add(line);
            }
            for (INT_PTR i = 0; i < m_pConfig->m_required.GetSize(); ++i) {
                const EField field = m_pConfig->m_required[i];
                if (!pEnt->HasField(field))
                    continue;
                const CFieldVal* v = pEnt->PeekFieldVal(field, CEnt::modeCurrent);
                const BOOL bEmpty = !v || v->IsNull() || v->GetText(this).IsEmpty();
                if (!bEmpty)
                    continue;
                line.Format("E%s: record %d(%s) had missing/empty '%s' field which may not be missing/empty - record "
                            "deleted",
                            name.GetString(), n, GetEntName(n).GetString(),
                            m_pConfig->GetFieldDescriptionLine(field, 1).GetString());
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

// Change batches over every register of the document: begin, commit with the follow-up
// changes of the record kinds, rollback, and what a failed page file does to a batch.
#include "platform/base/Assert.h"

#include "foundation/MsgBox.h"

#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "fields/FieldValPool.h"
#include "registers/Reg.h"
#include "registers/RegTransientState.h"

namespace {
// The database's own settings decide; a register's stored setting of the same name also
// turns the tag on.
BOOL TagSettingOn(const CRegDoc& doc, const CReg& reg, BOOL bInserted)
{
    if (const CRegDocSettings* pSettings = doc.GetSettings()) {
        const int n = bInserted ? pSettings->GetTagInsertedRecords(reg.GetRegNo())
                                : pSettings->GetTagUpdatedRecords(reg.GetRegNo());
        if (n != 0)
            return TRUE;
    }
    const CString value = reg.GetSetting(bInserted ? "TagInsertedRecords" : "TagUpdatedRecords", "0");
    return atoi(value.GetString()) != 0;
}
}  // namespace

CRegDocBatch::CRegDocBatch(CRegDoc* pDoc, DWORD dwMode) : m_pDoc(pDoc)
{
    if (m_pDoc)
        m_pDoc->BeginEntChanges(dwMode);
}

CRegDocBatch::~CRegDocBatch()
{
    if (!m_pDoc)
        return;
    try {
        Rollback();
    } catch (...) {
        // A destructor must not throw, least of all while an exception unwinds the stack;
        // the exception that made the batch end early is the one the caller sees.
    }
}

void CRegDocBatch::End(DWORD dwCommit, DWORD dwForce, DWORD dwTag)
{
    // Taken first: a batch whose end fails is not ended a second time by the destructor.
    CRegDoc* pDoc = m_pDoc;
    m_pDoc = nullptr;
    if (pDoc)
        pDoc->EndEntChanges(dwCommit, dwForce, dwTag);
}

void CRegDoc::BeginEntChanges(DWORD dwMode)
{
    PV_ASSERT(!m_batchDoc.bChangesInProgress);  // batches do not nest
    CRegDocUpdateLock lock(this);
    for (int r = 0; r < GetRegCount(); ++r)
        if (CRegTransientState* pState = GetReg(r)->GetTransientState())
            pState->OnBeginEntChanges(static_cast<int>(dwMode));
    m_batchDoc.bChangesInProgress = TRUE;
    m_batchDoc.dwMode = dwMode;
    m_batchDoc.bFailed = FALSE;
    m_batchDoc.strFailure.Empty();
    for (int r = 0; r < GetRegCount(); ++r)
        GetReg(r)->BeginEntChanges(dwMode);
    m_batchDoc.bSavedModified = m_bModified;
    m_batchDoc.bSavedExtensive = m_batchDoc.bExtensiveChanges;
}

int CRegDoc::SumRegCounters() const
{
    int n = 0;
    for (int r = 0; r < GetRegCount(); ++r) {
        CRegBatchState& b = GetReg(r)->GetBatch();
        n += b.newEnts.GetCount() + b.changed.GetCount();
    }
    return n;
}

void CRegDoc::EndDeletion(BOOL bForce)
{
    --m_batchDoc.nDeletionDepth;
    if (m_batchDoc.nDeletionDepth <= 0) {
        m_batchDoc.nDeletionDepth = 0;
        for (int r = 0; r < GetRegCount(); ++r)
            GetReg(r)->ReinsertTouchedIntoIndexes(bForce);
    }
}

void CRegDoc::OnPageFileFailure(const CString& strError)
{
    if (!m_batchDoc.bFailed) {
        m_batchDoc.bFailed = TRUE;
        m_batchDoc.strFailure = strError;
    }
}

void CRegDoc::EndEntChanges(DWORD dwCommit, DWORD dwForce, DWORD dwTag)
{
    PV_ASSERT(m_batchDoc.bChangesInProgress);
    CRegDocUpdateLock lock(this);
    m_batchDoc.nCheckReg = -1;
    m_batchDoc.bChangesInProgress = FALSE;
    m_batchDoc.bLastFailed = FALSE;
    const int mode = static_cast<int>(m_batchDoc.dwMode);
    const BOOL bForce = dwForce != 0;
    // A batch that held more records unpacked than its registers keep leaves their memory free
    // once they are packed again: it goes back to the system when the batch has ended.
    struct CReturnMemory {
        BOOL bLarge = FALSE;
        ~CReturnMemory()
        {
            if (bLarge)
                ReturnFreedMemory();
        }
    } returnMemory;
    for (int r = 0; r < GetRegCount(); ++r) {
        CReg* pReg = GetReg(r);
        const CRegBatchState& b = pReg->GetBatch();
        if (b.newEnts.GetCount() + b.changed.GetCount() > pReg->GetResidentLimit())
            returnMemory.bLarge = TRUE;
    }
    // A batch whose before-images could not all be kept can only be undone.
    BOOL bCommit = dwCommit != 0 && !m_batchDoc.bFailed;

    auto runPhases = [&](BOOL bKeep) {
        for (int phase = 0; phase < CReg::nBatchEndPhases; ++phase)
            for (int r = 0; r < GetRegCount(); ++r)
                GetReg(r)->EndEntChangesPhase(bKeep, phase, bForce);
    };
    auto reportFailure = [&]() {
        m_batchDoc.bLastFailed = TRUE;
        // The page file went wrong; a new one is made for the next batch.
        m_batchDoc.pageFile.Close();
        CString text;
        text.Format("The changes could not be kept, because the temporary file of changes could not be written "
                    "(%s). They have been undone; the records are as they were before, and everything else is "
                    "unaffected.\n\nPlease make room on the disk and try again.",
                    m_batchDoc.strFailure.GetString());
        DispatchMessageBox(text, nullptr, MB_OK | MB_ICONEXCLAMATION, 0, 0, 0, nullptr);
        m_batchDoc.bFailed = FALSE;
        m_batchDoc.strFailure.Empty();
    };

    for (int r = 0; r < GetRegCount(); ++r) {
        CReg* pReg = GetReg(r);
        CRegBatchState& b = pReg->GetBatch();
        CRegTransientState* pState = pReg->GetTransientState();
        if (bCommit) {
            if (pState)
                pState->OnCommitEntChanges(mode, b.newEnts.list, b.changed.list);
            b.totalNew.RemoveAll();
            b.totalNew.AddAll(b.newEnts.list);
            b.totalChanged.RemoveAll();
            b.totalChanged.AddAll(b.changed.list);
        } else if (pState)
            pState->OnCancelEntChanges(b.newEnts.list, b.changed.list);
    }
    runPhases(bCommit);
    if (!bCommit) {
        m_batchDoc.bExtensiveChanges = m_batchDoc.bSavedExtensive;
        SetModifiedFlag(m_batchDoc.bSavedModified);
        if (m_batchDoc.bFailed)
            reportFailure();
        return;
    }

    // The follow-up changes of the record kinds form a batch of their own.
    m_batchDoc.bChangesInProgress = TRUE;
    for (int r = 0; r < GetRegCount(); ++r)
        GetReg(r)->BeginEntChanges(m_batchDoc.dwMode);
    const BOOL bSavedModified = m_bModified;
    const BOOL bSavedExtensive = m_batchDoc.bExtensiveChanges;
    BOOL bMore = TRUE;
    while (bMore) {
        for (int r = 0; r < GetRegCount(); ++r) {
            CReg* pReg = GetReg(r);
            CRegBatchState& b = pReg->GetBatch();
            CSmartEntNoArray newCopy;
            CSmartEntNoArray changedCopy;
            newCopy.AddAll(b.newForFollowUp.list);
            changedCopy.AddAll(b.changedForFollowUp.list);
            b.newForFollowUp.RemoveAll();
            b.changedForFollowUp.RemoveAll();
            if (CRegTransientState* pState = pReg->GetTransientState())
                pState->ApplyFollowUpChanges(mode, newCopy, changedCopy);
            b.totalNew.AddAll(newCopy);
            b.totalChanged.AddAll(changedCopy);
        }
        bMore = FALSE;
        for (int r = 0; r < GetRegCount() && !bMore; ++r) {
            CRegBatchState& b = GetReg(r)->GetBatch();
            bMore = b.newForFollowUp.GetCount() > 0 || b.changedForFollowUp.GetCount() > 0;
        }
    }
    m_batchDoc.bChangesInProgress = FALSE;
    const BOOL bFollowUpFailed = m_batchDoc.bFailed;
    runPhases(!bFollowUpFailed);
    if (bFollowUpFailed) {
        // Only the follow-up changes are undone; the batch itself was committed above.
        m_batchDoc.bExtensiveChanges = bSavedExtensive;
        SetModifiedFlag(bSavedModified);
        reportFailure();
    }
    for (int r = 0; r < GetRegCount(); ++r)
        if (CRegTransientState* pState = GetReg(r)->GetTransientState())
            pState->OnEndEntChanges(mode);
    m_batchDoc.pageFile.Close();

    int counters = 0;
    for (int r = 0; r < GetRegCount(); ++r)
        counters += GetReg(r)->GetChangeCounter();
    if (counters >= 5)
        m_batchDoc.bExtensiveChanges = TRUE;

    if (dwTag == 1 && TagsManualChanges()) {
        for (int r = 0; r < GetRegCount(); ++r) {
            CReg* pReg = GetReg(r);
            CRegBatchState& b = pReg->GetBatch();
            if (TagSettingOn(*this, *pReg, TRUE))
                for (int i = 0; i < b.totalNew.GetCount(); ++i)
                    pReg->UpdateEntTagBits(b.totalNew.GetAt(i), REG_TAG_INSERTED_MANUALLY, tagop_set, TRUE);
            if (TagSettingOn(*this, *pReg, FALSE))
                for (int i = 0; i < b.totalChanged.GetCount(); ++i)
                    pReg->UpdateEntTagBits(b.totalChanged.GetAt(i), REG_TAG_UPDATED_MANUALLY, tagop_set, TRUE);
        }
    }
    InvalidateDerivedData();
}

BOOL CRegDoc::CheckIndexesIdleStep(BOOL& bRepair)
{
    if (m_batchDoc.bChangesInProgress || GetRegCount() == 0)
        return FALSE;
    if (m_bRepairRequested) {
        m_bRepairRequested = FALSE;
        bRepair = TRUE;
        return FALSE;
    }
    if (m_batchDoc.nCheckReg < 0 || m_batchDoc.nCheckReg >= GetRegCount()) {
        m_batchDoc.nCheckReg = 0;
        GetReg(0)->RestartIndexCheck();
    }
    if (GetReg(m_batchDoc.nCheckReg)->CheckIndexesStep(bRepair) && !bRepair)
        return TRUE;
    // This register is done (or is to be repaired): the next one, and after the last the
    // check starts over with the next idle pass.
    if (++m_batchDoc.nCheckReg < GetRegCount() && !bRepair) {
        GetReg(m_batchDoc.nCheckReg)->RestartIndexCheck();
        return TRUE;
    }
    m_batchDoc.nCheckReg = -1;
    return FALSE;
}

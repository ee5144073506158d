// The database check and repair: five phases over every register, each repeated while it
// still changes something, with the lines it reports.
#include "foundation/MsgBox.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

#include <cstdlib>

BOOL CRegDoc::CheckAndRepair(BOOL bCheck, CProgressDisplay* pProgress)
{
    int records = 0;
    for (int r = 0; r < GetRegCount(); ++r)
        records += GetReg(r)->GetEntCount();
    if (bCheck) {
        if (records > 1000 &&
            !YesNoMsg(nullptr, 0, "%s",
                      ExpandTerms("~AppName~ needs to run internal checks on this database before continuing. This "
                                  "operation could take a long time. The exact time taken depends on the size of your "
                                  "database, the speed of your computer, and the amount of memory available.\n\nDo "
                                  "you wish to proceed?"))) {
            InfoMsg(nullptr, "%s", ExpandTerms("~AppName~ will now close."));
            OnCheckDeclined();
            return FALSE;
        }
    } else {
        if (!YesNoMsgDefaultNo(nullptr, 0, "%s",
                               "This operation will attempt to detect and fix data errors within the database. This "
                               "may result in records being permanently deleted from your database. You are STRONGLY "
                               "recommended to make a backup before doing this.\n\nAre you sure you want to continue?"))
            return FALSE;
        if (records > 1000 &&
            !YesNoMsgDefaultNo(nullptr, 0, "%s",
                               "This operation could take a long time.\n\nAre you sure you want to continue?"))
            return FALSE;
    }
    // The program's progress window unless the caller brings a display of its own.
    std::unique_ptr<CProgressDisplay> pOwn;
    if (!pProgress) {
        pOwn = NewProgressDisplay();
        pProgress = pOwn.get();
        if (pProgress)
            pProgress->Start(nullptr, 103, bCheck ? "Checking Database..." : "Repairing Database...", 0x5C);
    }
    if (pProgress)
        pProgress->SetRange(0, records);
    CStringArray messages;
    {
        CRegDocUpdateLock lock(this);
        // The phase that rebuilds the indexes.
        constexpr int kIndexPhase = 3;
        BOOL bIndexesBuilt = FALSE;
        for (int phase = 0; phase <= 4; ++phase) {
            BOOL bContinue = TRUE;
            BOOL bChanged = TRUE;
            // A phase that changed something may have left work for the others: again.
            for (int round = 0; bChanged && bContinue && round < 100; ++round)
                RunCheckPhase(phase, pProgress, bContinue, bChanged, messages);
            if (!bContinue)
                break;
            if (phase == kIndexPhase)
                bIndexesBuilt = TRUE;
        }
        // Also after a cancel: no index is left stale.
        CompleteLoad(!bIndexesBuilt);
    }
    pOwn.reset();
    UpdateAllViewsAndHistory();
    m_bDamageReported = FALSE;
    m_bRepairRequested = FALSE;
    if (bCheck)
        SetModifiedFlag(TRUE);
    else if (messages.GetSize() > 0)
        ShowRepairMessages(messages);
    else
        InfoMsg(nullptr, "%s", "No errors found. Indexes rebuilt.");
    return TRUE;
}

void CRegDoc::RunCheckPhase(int nPhase, CProgressDisplay* pProgress, BOOL& bContinue, BOOL& bChanged,
                            CStringArray& messages)
{
    bContinue = TRUE;
    bChanged = FALSE;
    if (pProgress) {
        int before = 0, total = 0;
        for (int r = 0; r < GetRegCount(); ++r) {
            int b = 0, t = 0;
            GetReg(r)->GetCheckWork(nPhase, b, t);
            before += b;
            total += t;
        }
        pProgress->SetRange(before, total);
    }
    for (int r = 0; r < GetRegCount(); ++r) {
        if (r == 0)
            GetReg(r)->SetCheckPhaseText(nPhase, pProgress);
        BOOL bOk = TRUE;
        BOOL bRegChanged = FALSE;
        GetReg(r)->RunCheckPhase(nPhase, pProgress, bOk, bRegChanged, messages);
        if (!bOk) {
            bContinue = FALSE;
            return;
        }
        if (bRegChanged)
            bChanged = TRUE;
    }
}

void CRegDoc::CompleteLoad(BOOL bRebuildIndexes)
{
    for (int r = 0; r < GetRegCount(); ++r) {
        if (bRebuildIndexes)
            GetReg(r)->RebuildAllIndexes();
        GetReg(r)->RestartIndexCheck();
    }
    m_batchDoc.nCheckReg = -1;
    InvalidateDerivedData();
}

void CRegDoc::ReportDamagedEnt(int nRegNo, int nEntry, LPCTSTR pszWhat)
{
    if (m_bDamageReported)
        return;
    m_bDamageReported = TRUE;
    const CReg* pReg = nRegNo >= 0 && nRegNo < GetRegCount() ? GetReg(nRegNo) : nullptr;
    CString text;
    text.Format("%s\n\nRecord %d of %s is damaged. It is kept as it was stored and cannot be changed; the rest "
                "of the database, and your unsaved changes, can still be used and saved.\n\nDo you want to run the "
                "database check and repair now?",
                pszWhat ? pszWhat : "", nEntry, pReg ? pReg->GetTitle().GetString() : "");
    // Not the fatal box: the stop icon with the question's buttons.
    if (DispatchMessageBox(text, nullptr, MB_YESNO | MB_ICONSTOP, 0, 0, 0, nullptr) == IDYES)
        m_bRepairRequested = TRUE;
}

void CRegDoc::ReportDamageFoundOnLoad()
{
    for (int r = 0; r < GetRegCount(); ++r) {
        CString what;
        const int nEntry = GetReg(r)->GetDamageFoundOnLoad(&what);
        if (nEntry != ENTRY_NONE) {
            ReportDamagedEnt(r, nEntry, what);
            return;
        }
    }
}

void CRegDoc::ShowRepairMessages(const CStringArray& messages)
{
    CString text = "Database Repairs:\n";
    for (INT_PTR i = 0; i < messages.GetSize(); ++i) {
        // Each line begins with its kind letter.
        text += messages[i].Mid(1);
        text += "\n";
    }
    DispatchMessageBox(text, "Database Repairs", MB_OK | MB_ICONEXCLAMATION, 0, 0, 0, nullptr);
}

void CRegDoc::OnCheckDeclined()
{
    std::exit(0);
}

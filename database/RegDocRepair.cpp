// The database check and repair: five phases over every register, each repeated while it
// still changes something, with the lines it reports.
#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"
#include "registers/UnreliableEnts.h"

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
    AskAboutDamagedEnts(bCheck);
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
    // Records the user chose to leave damaged are not reported again as they are read.
    m_bDamageReported = m_repair.nLeft > 0;
    m_bRepairRequested = FALSE;
    m_repair = CRepairState();
    if (bCheck)
        SetModifiedFlag(TRUE);
    else if (messages.GetSize() > 0)
        ShowRepairMessages(messages);
    else
        InfoMsg(nullptr, "%s", "No errors found. Indexes rebuilt.");
    return TRUE;
}

void CRegDoc::AskAboutDamagedEnts(BOOL bCheck)
{
    m_repair = CRepairState();
    CUnreliableEnts damaged;
    damaged.NoteAll(*this);
    // The check a database needs before it is used decides nothing for the user: what it cannot
    // vouch for stays marked.
    if (bCheck)
        return;
    // Damage that only the repair's own reading finds is asked about record by record.
    if (damaged.IsEmpty()) {
        m_repair.bAskEach = TRUE;
        return;
    }
    const int answer = DispatchMessageBox(
        ExpandTerms("The check has found damaged records. Their values were read from a damaged part of the "
                    "database, so any of them may be wrong:\n\n") +
            damaged.Describe(kDamagedNamedInMessage) +
            "\n\nDo you want to look at each of them and decide whether to keep it as it reads or delete "
            "it?\n\nYes: look at each record.\nNo: keep them all as they read; you are asked only about those of "
            "which no value can be read.\nCancel: leave them all as they are, marked as damaged.",
        "Damaged Records", MB_YESNOCANCEL | MB_ICONQUESTION, 0, 0, 0, nullptr);
    m_repair.bAskEach = answer == IDYES;
    m_repair.all = answer == IDNO ? damagedKeep : damagedLeave;
}

CRegDoc::EDamagedEntChoice CRegDoc::AskAboutDamagedEnt(CReg& reg, int nEntry)
{
    const CString values = CUnreliableEnts::DescribeValues(reg, nEntry);
    // A record of which nothing reads cannot be kept as it reads: it is deleted only when the
    // user says so, after seeing that, and kept as it is otherwise.
    const BOOL bNothingRead = values.IsEmpty();
    EDamagedEntChoice choice = m_repair.all;
    if (m_repair.bAskEach || (bNothingRead && choice == damagedKeep)) {
        const CString name = CUnreliableEnts::NameEnt(reg, nEntry);
        CString text;
        if (bNothingRead)
            text.Format("Record %s of %s lies in a damaged part of the database, and none of its values can be "
                        "read.\n\nDo you want to keep it?\n\nYes: keep it as it is, marked as damaged.\nNo: "
                        "delete it.\nCancel: leave it, and the damaged records not yet looked at, marked as "
                        "damaged.",
                        name.GetString(), reg.GetTitle().GetString());
        else
            text.Format("Record %s of %s lies in a damaged part of the database, so its values may be wrong. As it "
                        "reads, it holds:\n\n%s\n\nDo you want to keep it as it reads?\n\nYes: keep it as it "
                        "reads.\nNo: delete it.\nCancel: leave it, and the damaged records not yet looked at, "
                        "marked as damaged.",
                        name.GetString(), reg.GetTitle().GetString(), values.GetString());
        const int answer =
            DispatchMessageBox(text, "Damaged Record", MB_YESNOCANCEL | MB_ICONQUESTION, 0, 0, 0, nullptr);
        choice = answer == IDNO ? damagedDelete : answer == IDYES && !bNothingRead ? damagedKeep : damagedLeave;
        if (answer != IDYES && answer != IDNO) {
            m_repair.bAskEach = FALSE;
            m_repair.all = damagedLeave;
        }
    }
    if (choice == damagedLeave)
        ++m_repair.nLeft;
    return choice;
}

BOOL CRegDoc::FindRepairName(const std::vector<CRepairRemoved>& list, const CReg& reg, int nEntry, CString& name)
{
    for (const CRegDoc::CRepairRemoved& r : list)
        if (r.nRegNo == reg.GetRegNo() && r.nEntry == nEntry) {
            name = r.strName;
            return TRUE;
        }
    return FALSE;
}

void CRegDoc::NoteRemovedByRepair(const CReg& reg, int nEntry, const CString& name)
{
    m_repair.removed.push_back({reg.GetRegNo(), nEntry, name});
}

BOOL CRegDoc::FindRemovedByRepair(const CReg& reg, int nEntry, CString& name) const
{
    return FindRepairName(m_repair.removed, reg, nEntry, name);
}

void CRegDoc::NoteKeptByRepair(const CReg& reg, int nEntry)
{
    m_repair.kept.push_back({reg.GetRegNo(), nEntry, CString()});
}

BOOL CRegDoc::IsKeptByRepair(const CReg& reg, int nEntry) const
{
    CString name;
    return FindRepairName(m_repair.kept, reg, nEntry, name);
}

void CRegDoc::NoteLinkerNameInRepair(const CReg& reg, int nEntry, const CString& name)
{
    CString known;
    if (!FindRepairName(m_repair.linkers, reg, nEntry, known))
        m_repair.linkers.push_back({reg.GetRegNo(), nEntry, name});
}

BOOL CRegDoc::FindLinkerNameInRepair(const CReg& reg, int nEntry, CString& name) const
{
    return FindRepairName(m_repair.linkers, reg, nEntry, name);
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
    if (m_bGatheringDamage) {
        if (m_strDamageGathered.IsEmpty() && pszWhat)
            m_strDamageGathered = pszWhat;
        return;
    }
    m_bDamageReported = TRUE;
    CReg* pReg = nRegNo >= 0 && nRegNo < GetRegCount() ? GetReg(nRegNo) : nullptr;
    CString text;
    text.Format("The database %s is damaged: %s.\n\nRecord %s of %s is damaged. It is kept as it was stored and "
                "cannot be changed, and its values may be wrong; the rest of the database, and your unsaved "
                "changes, can still be used and saved.\n\nDo you want to run the database check and repair now?",
                GetDamagedFilePath().GetString(), pszWhat ? pszWhat : "",
                pReg ? CUnreliableEnts::NameEnt(*pReg, nEntry).GetString() : "",
                pReg ? pReg->GetTitle().GetString() : "");
    AskForRepairOfDamage(text);
}

void CRegDoc::ReportDamageFoundOnLoad()
{
    CString what;
    for (int r = 0; r < GetRegCount() && what.IsEmpty(); ++r)
        if (GetReg(r)->GetDamageFoundOnLoad(&what) == ENTRY_NONE)
            what.Empty();
    // Else a record that reading it while the file was opened found damaged.
    if (what.IsEmpty())
        what = m_strDamageGathered;
    m_strDamageGathered.Empty();
    if (what.IsEmpty() || m_bDamageReported)
        return;
    // Reported once: naming the records unpacks them, which must not report them again.
    m_bDamageReported = TRUE;
    // A cluster's checksum covers all of its records: each of them is named, register by
    // register.
    CUnreliableEnts damaged;
    damaged.NoteAll(*this);
    CString text;
    const int count = damaged.GetCount();
    text.Format("The database %s is damaged: %s.\n\n%s %s damaged. %s kept as %s stored and cannot be "
                "changed, and %s values may be wrong; the rest of the database, and your unsaved changes, can still "
                "be used and saved.\n\n%s\n\nDo you want to run the database check and repair now?",
                GetDamagedFilePath().GetString(), what.GetString(),
                FormatQuantity(count, "record", "records").GetString(), count == 1 ? "is" : "are",
                count == 1 ? "It is" : "They are", count == 1 ? "it was" : "they were", count == 1 ? "its" : "their",
                damaged.Describe(kDamagedNamedInMessage).GetString());
    AskForRepairOfDamage(text);
}

void CRegDoc::AskForRepairOfDamage(const CString& text)
{
    // Not the fatal box: the stop icon with the question's buttons.
    if (DispatchMessageBox(text, nullptr, MB_YESNO | MB_ICONSTOP, 0, 0, 0, nullptr) == IDYES)
        m_bRepairRequested = TRUE;
}

CRegDoc::RepairMessagesShower& CRegDoc::RepairMessagesWindow()
{
    static RepairMessagesShower shower;
    return shower;
}

void CRegDoc::ShowRepairMessages(const CStringArray& messages)
{
    if (const RepairMessagesShower& shower = RepairMessagesWindow()) {
        shower(*this, messages);
        return;
    }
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

// The record view's Database and Tools entries: export, print report, repair and the
// detection of inconsistencies; and the view's jump to its Find box.
#include "platform/window/WinApp.h"

#include "resources/registers/ids/RegViewCommands.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/Terms.h"

#include "database/ArchiveWithProgress.h"
#include "database/EntConfig.h"
#include "database/InconsistencyReport.h"
#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "registers/Reg.h"
#include "registers/RegTransientState.h"
#include "registers/window/RegCheckOptions.h"
#include "registers/window/RegView.h"
#include "registers/window/RegViewCmd.h"
#include "registers/window/RegViewCmdGroups.h"
#include "registers/window/RegViewTools.h"

#include "ui/errors/ErrorAndWarningsDlg.h"
#include "ui/questions/CheckSelDlg.h"

#include <functional>
#include <vector>

namespace {
constexpr UINT HELP_CHECK_SELECTION = 710;
constexpr UINT HELP_INCONSISTENCIES = 718;
constexpr int kAnimalRegNo = 1;
constexpr UINT kProgramPicture = 103;  // the progress window's background
constexpr LPCTSTR kCaption = "Database Inconsistencies";

CString Grouped(long long value)
{
    return FormatCountText(FCT_GROUPED, value);
}

CString LowerPlural(const CReg& reg)
{
    const CEntConfig* pConfig = reg.GetConfig();
    CString plural = pConfig ? ExpandTerms(pConfig->m_strPluralName) : CString();
    plural.MakeLower();
    return plural;
}

// ---- The commands ---------------------------------------------------------------------------

// A part of the program still to come: the service when installed, else the notice.
class CRegViewServiceCmd : public CRegViewRequiresSelectedEntCmd {
public:
    CRegViewServiceCmd(CRegView* pView, UINT nID, std::function<void(CRegView&)> CRegViewToolServices::*pService,
                       LPCTSTR /*pszFeature*/)
        : CRegViewRequiresSelectedEntCmd(pView, nID), m_pService(pService)
    {}
    void Execute() override
    {
        // Installed with the text export and the reports at start (the start checks them).
        if (const auto& service = RegViewToolServices().*m_pService)
            service(*GetOwner());
    }

private:
    std::function<void(CRegView&)> CRegViewToolServices::*m_pService;
};

class CRegViewExportCmd : public CRegViewServiceCmd {
public:
    CRegViewExportCmd(CRegView* pView, UINT nID)
        : CRegViewServiceCmd(pView, nID, &CRegViewToolServices::exportTextFile, "Exporting records to a text file")
    {}
};

// Its menu update lets the record kind add its own Tools entries before the "Advanced" submenu.
class CRegViewPrintReportCmd : public CRegViewServiceCmd {
public:
    CRegViewPrintReportCmd(CRegView* pView, UINT nID)
        : CRegViewServiceCmd(pView, nID, &CRegViewToolServices::printReport, "Printing a report")
    {}
    void UpdateCmdUI(CCmdUI* pCmdUI) override
    {
        CRegViewServiceCmd::UpdateCmdUI(pCmdUI);
        AddRecordKindMenuEntries(*GetOwner(), pCmdUI, kindMenuTools);
    }
};

class CRegViewDetectDatabaseRepairCmd : public CCmd<CRegView> {
public:
    using CCmd<CRegView>::CCmd;
    void Execute() override
    {
        CRegDoc* pDoc = GetOwner()->GetRegDoc();
        if (pDoc && pDoc->CheckAndRepair(FALSE))
            pDoc->SetModifiedFlag();
    }
};

class CRegViewDetectDatabaseInconsistenciesCmd : public CCmd<CRegView> {
public:
    using CCmd<CRegView>::CCmd;
    void Execute() override
    {
        if (CRegDoc* pDoc = GetOwner()->GetRegDoc())
            DetectDatabaseInconsistencies(*pDoc, GetOwner());
    }
};

// ---- Detecting inconsistencies ----------------------------------------------------------------

// The checks chosen in the selection dialog; 0 when none or cancelled.
DWORD ChooseChecks(CRegDoc& doc)
{
    CCheckSelDlg dlg(IDD_CHECK_SEL, AfxGetMainWnd());
    dlg.SetCaption("Detect Database Inconsistencies");
    dlg.SetPrompt("Which checks do you want to carry out?");
    dlg.m_nHelpId = HELP_CHECK_SELECTION;
    for (int r = 0; r < doc.GetRegCount(); ++r)
        AddRegCheckOptions(*doc.GetReg(r), dlg);
    if (dlg.GetOptionCount() < CCheckSelDlg::MAX_OPTIONS)
        dlg.AddOption("Duplicate text field values", CRegTransientState::checkDuplicates);
    if (dlg.GetOptionCount() == 0)
        return 0;
    CRegDocSettings* pSettings = doc.GetSettings();
    dlg.m_dwChecked = ReduceStoredChecks(pSettings ? pSettings->m_dwInconsistencyChecks : 0);
    if (dlg.DoModal() != IDOK)
        return 0;
    return dlg.m_dwChecked & ~dlg.m_dwDisabled;
}

int EstimateWork(CRegDoc& doc, DWORD dwChecks)
{
    int work = 0;
    for (int r = 0; r < doc.GetRegCount(); ++r)
        if (CRegTransientState* pState = doc.GetReg(r)->GetTransientState())
            work += pState->EstimateCheckWork(dwChecks);
    return work;
}

// Runs every register's checks; FALSE when the user cancelled (the registers after the one
// cancelled are skipped).
BOOL RunChecks(CRegDoc& doc, DWORD dwChecks, int nWork, CInconsistencyReport& report)
{
    std::unique_ptr<CProgressDisplay> pProgress = NewProgressDisplay();
    if (pProgress) {
        pProgress->Start(nullptr, kProgramPicture, "Detecting inconsistencies...",
                         CArchiveWithProgressDlg::styleProgress);
        pProgress->SetRange(0, nWork);
    }
    for (int r = 0; r < doc.GetRegCount(); ++r) {
        CRegTransientState* pState = doc.GetReg(r)->GetTransientState();
        if (pState && !pState->DetectInconsistencies(pProgress.get(), dwChecks, &report))
            return FALSE;
    }
    return TRUE;
}

// Tags the flagged records of every register with its active tags once each register agreed
// (its tags, and untagging the records tagged before); a refusal leaves every tag as it was.
void TagFlaggedRecords(CRegDoc& doc, CInconsistencyReport& report)
{
    std::vector<std::function<void()>> clears;
    std::vector<int> regs;
    for (int r = 0; r < doc.GetRegCount() && r < CInconsistencyReport::nMaxRegs; ++r) {
        const int flagged = report.m_marked[r].CountEnts();
        if (flagged == 0)
            continue;
        CReg& reg = *doc.GetReg(r);
        CString description;
        description.Format("set in %s %s", Grouped(flagged).GetString(), LowerPlural(reg).GetString());
        if (!ConfirmTagOperation(reg.m_tagDefs, reg.m_dwActiveTags, description,
                                 "PromptSelectTagAfterDatabaseInconsistencies",
                                 [&](DWORD& dwActive) { return doc.ChooseActiveTags(&reg, dwActive); }))
            return;
        const CEntConfig* pConfig = reg.GetConfig();
        const CString singular = pConfig ? ExpandTerms(pConfig->m_strSingularName) : CString();
        const CString plural = pConfig ? ExpandTerms(pConfig->m_strPluralName) : CString();
        BOOL bClear = FALSE;
        if (!ConfirmTagReplace(reg.CountTagged(reg.m_dwActiveTags), singular, plural,
                               "PromptClearTagsAfterDatabaseInconsistencies", [&] { bClear = TRUE; }))
            return;
        if (bClear)
            clears.push_back([&reg] { reg.UpdateTagBitsOfAll(reg.m_dwActiveTags, tagop_clear); });
        regs.push_back(r);
    }
    for (const auto& clear : clears)
        clear();
    for (int r : regs) {
        CReg& reg = *doc.GetReg(r);
        const CRegMap& marked = report.m_marked[r];
        int done = 0;
        for (int n = marked.FindNextEnt(0); IsEntryNo(n); n = marked.FindNextEnt(n + 1)) {
            if (reg.IsEntAllocated(n))
                reg.UpdateEntTagBits(n, reg.m_dwActiveTags, tagop_set, TRUE);
            if (++done % 100 == 0)
                reg.TrimResidentEnts(FALSE);
        }
        reg.TrimResidentEnts(FALSE);
    }
    if (!regs.empty())
        doc.SetModifiedFlag();
}

BOOL AnyRecordFlagged(CRegDoc& doc, CInconsistencyReport& report)
{
    for (int r = 0; r < doc.GetRegCount() && r < CInconsistencyReport::nMaxRegs; ++r)
        if (report.m_marked[r].CountEnts() > 0)
            return TRUE;
    return FALSE;
}
}  // namespace

CRegViewToolServices& RegViewToolServices()
{
    static CRegViewToolServices services;
    return services;
}

DWORD ReduceStoredChecks(DWORD dwStored)
{
    if (dwStored & regcheck_circularity32)
        return dwStored & ~(regcheck_circularity16 | regcheck_circularity8);
    if (dwStored & regcheck_circularity16)
        return dwStored & ~regcheck_circularity8;
    return dwStored;
}

CString GetInconsistencyWarning(CRegDoc& doc, DWORD dwChecks, int nWork)
{
    if (nWork <= kInconsistencyWarnWork)
        return CString();
    CString text;
    CReg* pAnimals = doc.GetRegCount() > kAnimalRegNo ? doc.GetReg(kAnimalRegNo) : nullptr;
    const int animals = pAnimals ? pAnimals->GetEntCount() : 0;
    if ((dwChecks & regcheck_similarnames) && animals > 9999) {
        text.Format("This operation will take %s (%s %s) and you have selected the similar names check.\n\nLocating "
                    "similar names is very time consuming process.",
                    animals <= 50000 ? "a long time, as your database is quite large"
                                     : "an extremely long time, as your database is very large",
                    Grouped(animals).GetString(), LowerPlural(*pAnimals).GetString());
        return text;
    }
    text.Format("This operation may take a long time, as your database is quite large (%s records total).",
                Grouped(doc.CountAllEnts()).GetString());
    return text;
}

void DetectDatabaseInconsistencies(CRegDoc& doc, CRegView* pView)
{
    const DWORD dwChecks = ChooseChecks(doc);
    if (dwChecks == 0)
        return;
    const int nWork = EstimateWork(doc, dwChecks);
    const CString warning = GetInconsistencyWarning(doc, dwChecks, nWork);
    if (!warning.IsEmpty() &&
        !YesNoMsg("PromptConfirmInconsistenciesLargeDatabase", 0, "%s\n\nAre you sure you want to continue?", warning))
        return;
    if (CRegDocSettings* pSettings = doc.GetSettings())
        pSettings->m_dwInconsistencyChecks = dwChecks;
    CInconsistencyReport report(&doc);
    RunChecks(doc, dwChecks, nWork, report);
    if (report.GetSize() == 0) {
        InfoMsg(nullptr, "No database inconsistencies were found.");
        return;
    }
    if (report.m_nErrorOverflow + report.m_nWarningOverflow > 0) {
        CString line;
        line.Format("*Too many errors/warnings: only the first %s are listed", Grouped(report.GetSize()).GetString());
        report.InsertAt(0, line);
    }
    ShowErrorsAndWarnings(&doc, kCaption, HELP_INCONSISTENCIES, report, 0, nullptr, AfxGetMainWnd());
    if (!AnyRecordFlagged(doc, report) || !YesNoMsgCaption("PromptTagDatabaseInconsistencies", kCaption,
                                                           "Would you like to tag the record(s) with issues?"))
        return;
    TagFlaggedRecords(doc, report);
    // The tags shown changed: the list again, with the record it had selected.
    if (pView)
        pView->Refresh();
    doc.UpdateAllViewsAndHistory();
}

BOOL CRegView::JumpToFindBox()
{
    if (!m_findBox.GetSafeHwnd())
        return FALSE;
    ClearFindBox();
    m_findBox.SetFocus();
    return TRUE;
}

namespace {
// Database and Tools menus (the view's entries).
const SCmdRow<CRegView> kToolsMenu[] = {
    {ID_REGVIEW_EXPORT, &Make<CRegViewExportCmd>},
    {ID_REGVIEW_PRINT_REPORT, &Make<CRegViewPrintReportCmd>},
    {ID_REGVIEW_DETECT_DATABASE_REPAIR, &Make<CRegViewDetectDatabaseRepairCmd>},
    {ID_REGVIEW_DETECT_DATABASE_INCONSISTENCIES, &Make<CRegViewDetectDatabaseInconsistenciesCmd>},
};
}  // namespace

CCmdTable<CRegView> GetRegViewToolsCmds()
{
    return kToolsMenu;
}

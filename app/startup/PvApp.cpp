// Map of this file:
//   the application object and its program-wide values
//   InitInstance: the start-up steps in their order
//   the steps with names of their own (settings root, screen, settings, install, first
//   database, first-use offers, hand-over)
// The overrides of the class library are in AppOverrides.cpp, the commands in AppCommands.cpp.
#include "app/startup/PvApp.h"

#include "platform/base/Assert.h"
#include "platform/base/Exceptions.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/base/Settings.h"
#include "platform/base/StringTable.h"
#include "platform/gdi/Printing.h"

#include "resources/app/ids/AppCommands.h"
#include "resources/app/ids/MainFrame.h"

#include "foundation/ConfigObjectListDlg.h"
#include "foundation/LocaleSettings.h"
#include "foundation/MsgBox.h"
#include "foundation/Preferences.h"
#include "foundation/PrinterWarnings.h"
#include "foundation/ProfileExchange.h"
#include "foundation/StringUtil.h"
#include "foundation/TermTables.h"
#include "foundation/Terms.h"
#include "foundation/window/DestroyOnDlgOrMsgBox.h"
#include "foundation/window/ToolkitGlobals.h"
#include "foundation/window/WindowUtil.h"

#include "database/window/RegDocCmds.h"
#include "fields/window/FieldEditDlgs.h"
#include "registers/window/DynDataRefCtrlsLink.h"
#include "registers/window/EntCriteriaEditors.h"
#include "registers/window/EntDlgRunner.h"
#include "registers/window/EntNoSelectDlg.h"
#include "registers/window/RefReplaceEditor.h"
#include "registers/window/RegIndexDataSheet.h"
#include "registers/window/RegTagDlgs.h"
#include "registers/window/RegView.h"
#include "registers/window/RegViewConfigureCmds.h"
#include "registers/window/RegViewTools.h"
#include "registers/window/UserFormsDlg.h"

#include "ui/Cmd.h"
#include "ui/MyDocument.h"
#include "ui/ProgressWndDisplay.h"
#include "ui/config/ConfigObjectsDlg.h"
#include "ui/errors/ErrorAndWarningsDlg.h"
#include "ui/lists/ColumnListWnd.h"
#include "ui/lists/MatrixWnd.h"
#include "ui/rundlg/DynDataRefLink.h"

#include "breeding/document/window/AncHighlightDlgs.h"
#include "breeding/document/window/PvDocCmds.h"
#include "breeding/document/window/PvDocument.h"
#include "breeding/window/LookupRecordOperations.h"
#include "breeding/window/LookupWindowServices.h"
#include "forms/DescendantsTemplates.h"
#include "forms/KindFormTemplates.h"
#include "forms/window/DocFormView.h"
#include "forms/window/FormServices.h"
#include "forms/window/HtmlFormView.h"
#include "forms/window/TextFormView.h"
#include "population/PopDisplayStrings.h"
#include "population/window/PopAnalysisCmds.h"
#include "population/window/PopAnalysisDlg.h"
#include "records/RecordKinds.h"
#include "records/acct/AcctEnt.h"
#include "records/jabrec/window/JabRecEntSheet.h"
#include "records/showing/window/ShowingEntSheet.h"

#include "app/frame/MainFrame.h"
#include "app/frame/SplashWnd.h"
#include "app/startup/AppGlobals.h"
#include "app/startup/BreedingServices.h"
#include "app/startup/CommandLine.h"
#include "app/startup/CrashHandler.h"
#include "app/startup/FatalError.h"
#include "app/startup/HelpFiles.h"
#include "app/startup/MessagePrompts.h"
#include "app/startup/ShellServices.h"
#include "app/startup/UnfinishedFileSets.h"

#include <cstdlib>

namespace {

// The commands that are disabled while a document form is being designed.
class CDisableCmdsInDocFormDesignModeCmd : public CMultiCmdUIManager {
public:
    CDisableCmdsInDocFormDesignModeCmd()
    {
        static const UINT ranges[][2] = {
            {90, 90},       {33000, 33105}, {33111, 33114}, {33116, 33136}, {33138, 33138}, {33140, 33141},
            {33153, 33153}, {33156, 33162}, {33166, 33167}, {33180, 33182}, {33189, 33192}, {33205, 33205},
            {33207, 33207}, {33210, 33212}, {33214, 33218}, {33220, 33226}, {33228, 33239}, {33241, 33246},
            {33277, 33284}, {33286, 33296}, {34462, 34472}, {34474, 34474}, {34476, 34480}, {34482, 34483},
            {34494, 34495}, {35004, 35209}, {35211, 35217}, {35219, 35222}, {35224, 35246}, {35249, 35250},
            {35252, 35256}, {35258, 35262}, {35284, 35290}, {35294, 35329}, {35331, 35331}, {35333, 35342},
            {35344, 35354}, {57600, 57601}, {57603, 57604}, {57616, 57631}, {57665, 57665},
        };
        for (const auto& r : ranges)
            for (UINT id = r[0]; id <= r[1]; ++id)
                AddCommandId(id);
    }
    BOOL IsEnabled(UINT) override { return !DocFormDesignModeFlag; }
};

CDisableCmdsInDocFormDesignModeCmd& DesignModeManager()
{
    static CDisableCmdsInDocFormDesignModeCmd manager;
    return manager;
}

// The text the splash and the About window show.
CString MakeInfoText(LPCTSTR version)
{
    CString text;
    text.Format("%s\nVersion %s\n\nRecords, pedigrees and genetics for cavy breeders.\n"
                "Copyright %s. All rights reserved.",
                (LPCTSTR)ExpandTerms("~FullAppName~"), version, COMPANY_NAME);
    return text;
}

}  // namespace

CAppGlobals& AppGlobals()
{
    static CAppGlobals globals;
    return globals;
}

CPvApp* GetPvApp()
{
    return dynamic_cast<CPvApp*>(AfxGetApp());
}

// ==== The application object ====================================================================

CPvApp::CPvApp() : CWinApp(PRODUCT_NAME)
{
    // A fault from here on ends in the program's report (its log is named at start-up).
    InstallCrashFilter(ReportFatalError);
    m_strAppTitle = PRODUCT_TITLE;
    m_pszAppName = m_strAppTitle;
}

CPvApp::~CPvApp()
{
    InstallCrashFilter(nullptr);
    if (m_nDesignModeManager)
        DesignModeManager().Unregister();
    SetMessageBoxExHook(nullptr);
}

namespace {
// What the windows and commands rely on being installed by now: every record kind's window, the
// configuration lists' dialogs (the highlights' too), the link controls of run-time dialogs, the reverse pedigrees of the
// descendants forms, the lists of vaccination types and show choices, printing document forms,
// the forms' services, the criteria pages, the layout lists, the imports and exports, printing
// invoices and receipts, the population analyses' dialogs, result windows, individuals list and
// preferences, and the breed and title databases' windows. Nothing tells the user that one is
// missing: it cannot be.
void CheckInstalledServices()
{
    for (const SRecordKind* pKind : GetRecordKinds())
        PV_ASSERT(HasEntDlgFactory(&pKind->pfnConfig()));
    PV_ASSERT(GetConfigObjectListDlgFactory());
    const AncHighlightListRunner highlights = SetAncHighlightListRunner(nullptr);
    PV_ASSERT(highlights);
    SetAncHighlightListRunner(highlights);
    PV_ASSERT(MakeDynDataRefLink() != nullptr);
    PV_ASSERT(CDescendentsFormTemplate::ReversePedigreeBuilder());
    PV_ASSERT(CJabRecEntGeneralPage::VaccinationTypesWindow());
    PV_ASSERT(ShowingListHooks().edit);
    PV_ASSERT(CDocFormView::PrintService());
    PV_ASSERT(CUserFormsDlg::Services().newForm && CUserFormsDlg::Services().editProperties);
    PV_ASSERT(CUserFormsDlg::Services().formViewClass);
    PV_ASSERT(RegIndexDataPageMakers().match && RegIndexDataPageMakers().sort);
    for (ERegLayoutList list : {ERegLayoutList::reports, ERegLayoutList::textExport, ERegLayoutList::textImport})
        PV_ASSERT(RegLayoutListInstalled(list));
    PV_ASSERT(PvDocTextImportService() && PvDocNewDatabaseTextImportService() && PvDocGedcomImportService());
    PV_ASSERT(PvDocOPSXImportService() && PvDocOPSXExportService() && PvDocTextPedigreeImportService());
    PV_ASSERT(PvDocVelquaExportService() && PvDocPvDatabaseImportService());
    PV_ASSERT(RegViewToolServices().exportTextFile && RegViewToolServices().printReport);
    PV_ASSERT(CAcctEnt::HasFormPrinter());
    PV_ASSERT(PopAnalysisDialogs() && PopResultWindow() && PopIndividualsListWindow() && PopPreferencesSheet());
    const CLookupWindowServices& lookup = LookupWindowServices();
    PV_ASSERT(lookup.openSelectorPopup && lookup.quickFind && lookup.bulkOperation && lookup.selectorListPages);
    PV_ASSERT(lookup.editDropDownValues && lookup.importTextFile && lookup.importTextFileLayouts);
}
}  // namespace

BOOL CPvApp::InitInstance()
{
    CAppGlobals& g = AppGlobals();
    // The breeding database answers the shell's services.
    InstallBreedingServices();
    // 1-4: no common controls to initialise and no system level to refuse here; the class
    // library's own start.
    CWinApp::InitInstance();
    // 5, 6: the product's names; the program's name is the caption of every message box.
    SetProductIdentityTerms();
    CString title;
    m_strAppTitle = AfxLoadString(AFX_IDS_APP_TITLE, title) ? ExpandTerms(title) : CString(PRODUCT_TITLE);
    m_pszAppName = m_strAppTitle;
    SetMessageBoxExHook(
        [this](LPCTSTR text, LPCTSTR caption, UINT nType, UINT nIDHelp, UINT nExt, LPARAM extra, LPCTSTR key) {
            return DoMessageBoxEx(text, caption, nType, nIDHelp, nExt, extra, key);
        });
    // 7: the settings, below the product's key (taking over the previous version's settings).
    SetUpRegistryRoot();
    // 8: the spelling and tax words, by the preferences as stored.
    CProfile& profile = CProfile::Get();
    const BOOL bAmerican = profile.GetProfileInt(PREFERENCES_SECTION, "AmericanEnglish", IsNorthAmericanLanguage());
    const BOOL bTaxIsVAT = profile.GetProfileInt(PREFERENCES_SECTION, "TaxIsVAT", IsKnownCountrySetting());
    RegisterSpellingTerms(bAmerican, bTaxIsVAT);
    // 9: the program's folder and name.
    g.m_strProgramFolder = GetProgramFolder();
    g.m_strExeName = m_pszExeName && *m_pszExeName ? CString(m_pszExeName) : CString("pedivar");
    SetCrashProgramName(g.m_strExeName);
    // 10: the command line.
    CPvCommandLineInfo& cmd = CommandLineInfo();
    cmd = CPvCommandLineInfo();
    ParsePvCommandLine(m_bArgsGiven ? m_args : AfxGetCommandLineArguments(), cmd);
    g.m_bForceMainWindowSize = cmd.m_bForceMainWindowSize;
    // 11: the data folder, the terminology and the error log.
    SetFolderIdentity(COMPANY_NAME, PRODUCT_FOLDER_NAME);
    SetDataFolderOverride(cmd.m_strDataFolder);
    g.m_strDataFolder = GetDataFolder(TRUE);
    LoadDefaultTerminology(GetProgramArtworkFolder());
    AfxSetResourceTextExpander([](LPCTSTR text) { return ExpandTerms(text); });
    g.m_strErrorLogPath = JoinPath(g.m_strDataFolder, g.m_strExeName + ".err");
    m_strVersionText = PROGRAM_VERSION_TEXT;
    SetFatalErrorLog(g.m_strErrorLogPath, g.m_strProgramFolder, g.m_strExeName, m_strVersionText);
    // 12: a copy of the program that runs already takes over.
    if (!CheckSingleInstance()) {
        m_msgCur.wParam = 0;
        return FALSE;
    }
    // A run that ended in a fault left its report: shown now.
    ShowPendingFatalReport();
    // A set of files that a killed run was replacing holds all its old files again (or all new).
    RecoverUnfinishedFileSets(g.m_strDataFolder);
    // 13: the main window's class.
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpszClassName = MAIN_WINDOW_CLASS_NAME;
    if (!GetClassInfo(nullptr, MAIN_WINDOW_CLASS_NAME, &wc) && !AfxRegisterClass(&wc)) {
        m_msgCur.wParam = 1;
        return FALSE;
    }
    m_bWindowClassRegistered = TRUE;
    // 14, 15: the version, the information text, the toolkit.
    m_strInfoText = MakeInfoText(m_strVersionText);
    InitToolkitGlobals();
    // Long storage work shows the wait cursor and refusals beep, through the window layer;
    // long copies, searches, loads and saves show the progress window.
    InstallWindowFeedback();
    InstallProgressWndDisplay();
    if (cmd.m_nWindowsVersionLevel > 0) {
        g_nWindowsVersionLevel = cmd.m_nWindowsVersionLevel;
        RefreshToolkitSysColors();
    }
    InstallMessageBoxWindowClosing();
    // The value kinds edit through their dialogs, and records open in their kinds' sheets.
    InstallFieldEditors();
    InstallEntDlgRunner();
    InstallDynDataRefLinks();
    // The configurable objects' lists show the toolkit's list dialog; choosing other active
    // tags before a tagging operation shows the tag selection dialog.
    InstallConfigObjectListDialogs();
    InstallRegTagDialogs();
    // The repair's report lists its lines in the errors-and-warnings list.
    InstallRepairMessagesWindow();
    // A record deleted with its links asks which record takes them over.
    InstallRecordChoiceDialogs();
    // The main window's register pane shows each register of the open database in a record
    // view.
    InstallRecordViews();
    // New forms, form properties and the export of a form (after the system level is known).
    InstallFormWindows();
    // Text forms: their lists, dialogs and the form pane's text form view.
    InstallTextFormWindows();
    // HTML forms: their lists, the HTML templates' wizards and the form pane's HTML form view.
    InstallHtmlFormWindows();
    // The record kinds' form templates and sample forms, added to each kind before the first
    // database is made.
    InstallKindFormTemplates();
    // The Go Back and Go Forward drop-downs open below their tool-bar buttons.
    RegDocDropDownMenuTracker() = [](CMyPopupMenu& menu) {
        auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        if (!pFrame)
            return -1;
        pFrame->InitDropDownMenu(menu);
        return pFrame->TrackDropDownMenu(menu);
    };
    CRegDocViewManager::DocumentDatabase() = [](CDocument* pDocument) -> CRegDoc* {
        auto* pv = dynamic_cast<CPvDocument*>(pDocument);
        return pv ? &pv->GetPvDoc() : nullptr;
    };
    // The lookup databases' entries window finds and changes records through the registers'
    // dialogs.
    InstallLookupRecordOperations();
    // A search's results sheet edits its conditions and order in the criteria editors.
    InstallEntCriteriaPages();
    // Find and replace on a link picks its records from record lists.
    InstallRefFieldReplaceEditor();
    // 16-18: no OLE and no common controls to check; the screen must be large enough.
    if (!CheckScreenSize()) {
        m_msgCur.wParam = 1;
        return FALSE;
    }
    // 19-24: recent files, terms, preferences, record kinds, settings, message prompts.
    LoadSettings();
    CheckInstalledServices();
    // 25, 26: commands that a document form in design mode disables.
    if (!m_nDesignModeManager && DesignModeManager().Register())
        m_nDesignModeManager = 1;
    // The documentation, looked for now: the splash waits while a tutorial is to be offered.
    LocateHelpFiles(GetDocumentationFolder(), Prefs().m_nAmericanEnglish);
    // 28: the splash, once the first-use questions have been answered for good.
    if (!cmd.m_bInstall && (HelpFiles().m_tutorials.IsEmpty() || !GetMessageBoxSetting("RunTutorialPrompt"))) {
        SetSplashEnabled(cmd.m_bShowSplash);
        ShowSplash(m_strInfoText);
    }
    // 29: a printer to lay documents out for.
    if (!cmd.m_bInstall) {
        PrinterEntry printer;
        if (!GetDefaultPrinterEntry(printer)) {
            WarningMsg("NoDefaultPrinterWarning", 0,
                       "There does not appear to be a default printer set up on this system. This will result in "
                       "some documents not being displayed.\n\nTo fix this, please install a printer.");
            NotePrinterWarningShown();
            // Told once: every form shown would otherwise warn again about the missing printer.
            SetPrinterWarningsFirstOnly(TRUE);
        }
    }
    // 30: the document template (the database file's kind and extension come from the terms).
    auto* pTemplate = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CPvDocument), RUNTIME_CLASS(CMainFrame),
                                             RUNTIME_CLASS(CStartView));
    CString docStrings;
    if (AfxLoadString(IDR_MAINFRAME, docStrings))
        pTemplate->m_strDocStrings = ExpandTerms(docStrings);
    AddDocTemplate(pTemplate);
    // 32: install mode ends here.
    if (cmd.m_bInstall) {
        RunInstallSteps();
        m_msgCur.wParam = 0;
        return FALSE;
    }
    // 35: copies of a session the desktop ended.
    if (!ShellServices().RecoverPreviousSession()) {
        m_msgCur.wParam = 0;
        return FALSE;
    }
    // 36: the first database, which learns what the command line and the help files hold.
    ShareStartValuesWithDatabase();
    if (!OpenInitialDatabase()) {
        HideSplash();
        m_msgCur.wParam = 1;
        return FALSE;
    }
    // 37: a screen of 600 pixels is tight for the larger windows.
    if (m_nScreenHeight == 600)
        WarningMsg("DisplaySizeWarning", 0,
                   "Your computer display is currently set to a height of 600. You may find that some windows - such "
                   "as the ~Animal~ Details window - are too large for your display. You can tell if this is the case "
                   "because you won't be able to see the OK and Cancel buttons in those windows.\n\nIf this happens, "
                   "you should use the display settings of your desktop to either increase the screen resolution, or "
                   "use a smaller text size.");
    // 38: the main window.
    if (m_pMainWnd) {
        if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
            frame->RefreshTermTexts();
        m_pMainWnd->ShowWindow(SW_SHOW);
        m_pMainWnd->UpdateWindow();
        m_pMainWnd->DragAcceptFiles(TRUE);
    }
    // 39: the tutorial or the tip of the day.
    MakeFirstUseOffers();
    return TRUE;
}

// ==== Steps with names of their own ===========================================================

void CPvApp::SetUpRegistryRoot()
{
    CSettingsStore& store = CSettingsStore::Get();
    if (store.GetFilePath().IsEmpty()) {
        store.SetFilePath(CSettingsStore::DefaultFilePath(COMPANY_NAME, PRODUCT_NAME));
        if (!store.Load() && store.GetLoadError() != 0)
            WarningMsg(nullptr, 0,
                       "~AppName~ cannot read its settings from %s (%s), so it starts with its default settings.",
                       store.GetFilePath(), SystemErrorText(store.GetLoadError()));
        CSettingsStore::SaveAtExit();
    }
    const CString base = CString("Software\\") + COMPANY_NAME;
    const CString appDir = ExpandTerms("~AppDir~");
    // The settings of the previous major version are taken over once: "... 6" from "... 5".
    const int n = appDir.GetLength();
    if (n > 2 && appDir[n - 2] == ' ' && appDir[n - 1] >= '2' && appDir[n - 1] <= '9') {
        CString oldDir = appDir;
        oldDir.SetAt(n - 1, char(appDir[n - 1] - 1));
        if (!store.KeyExists(base + "\\" + appDir) && store.KeyExists(base + "\\" + oldDir))
            store.CopyKey(base + "\\" + oldDir, base + "\\" + appDir);
    }
    CProfile::Get().SetRegistryKey(COMPANY_NAME, appDir);
    m_pszRegistryKey = COMPANY_NAME;
}

BOOL CPvApp::CheckScreenSize()
{
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    m_nScreenHeight = cy;
    if (cx >= 800 && cy >= 600)
        return TRUE;
    CString text;
    text.Format("Pedivar requires a minimum display resolution of 800x600. Your computer is currently using %dx%d."
                "\n\nWhen you click the OK button below Pedivar will exit.\n\nNOTE: You can normally adjust the "
                "screen resolution in the display settings of your desktop.\n\nOnce you have increased your display "
                "resolution you can start Pedivar again.",
                cx, cy);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

void CPvApp::LoadSettings()
{
    // 19: the recently used databases.
    LoadStdProfileSettings(10);
    // 20.
    AddTerm("TaggedRecord", "Tag Matched Record", TRUE);
    AddTerm("TaggedRecords", "Tag Matched Records", TRUE);
    // 21: the preferences, then the store holds every one of them, so that the parts of the
    // program that read the store see what the preferences hold.
    ExchangePreferencesWithStore(TRUE);
    LoadCheckUpdateInfo();
    ExchangePreferencesWithStore(FALSE);
    // 22: the record kinds.
    ShellServices().InitRecordKindSchemas();
    // 23: the settings kept by groups: message answers, preferences, tip of the day, the list
    // and matrix windows, the population results' display strings.
    PersistMessageBoxSettings(TRUE);
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterSettingsExchanger(ExchangePreferencesWithStore);
        RegisterSettingsExchanger(ExchangeTipSettings);
        RegisterSettingsExchanger(ExchangeListWindowSettings);
        RegisterSettingsExchanger(ExchangeMatrixWindowSettings);
        RegisterPopDisplayStrings();
    }
    RunSettingsExchangers(TRUE);
    // From here on a change is saved as it is made (one made while loading, at once).
    SaveSettingsWhenChanged(TRUE);
    // 24.
    ClearRegisteredMessagePrompts();
    RegisterMessagePrompts();
}

BOOL CPvApp::RunInstallSteps()
{
    if (GetSystemMetrics(SM_CXSCREEN) < 800 || GetSystemMetrics(SM_CYSCREEN) < 600)
        WarningMsg(nullptr, 0,
                   "~AppName~ requires a minimum screen resolution of 800x600. Your computer's screen resolution is "
                   "currently smaller than this.\n\nAfter the installation is complete, you should use the display "
                   "settings of your desktop to increase the screen resolution.");
    if (!ShellServices().GetDefaultPrinterProblem().IsEmpty())
        WarningMsg(nullptr, 0,
                   "Your computer either does not have a printer set up, or there is a problem accessing it.\n\nYou "
                   "will need to set up your printer before you can either print or display documents such as "
                   "pedigrees.");
    ShellServices().EnsureLookupDatabases();
    const BOOL bAdvanced = YesNoMsgDefaultNo(
        nullptr, 0,
        "~AppName~ can show the full ~animal~, contact and show record windows, with every field and tab, or "
        "simplified windows that hold the fields most breeders use.\n\nWould you like to use the full record "
        "windows?\n\nClick 'No' if you are new to ~AppName~: you can switch to the full windows at any time on the "
        "User Interface page of the Preferences (Configure menu).");
    const int simplified = bAdvanced ? 0 : 1;
    CPreferences& p = Prefs();
    p.m_nUseSimplifiedContactEntSheet = p.m_nUseSimplifiedAnimalEntSheet = p.m_nUseSimplifiedShowingEntSheet =
        simplified;
    SetSettingsChangedFlag();
    if (bAdvanced)
        InfoMsg(nullptr, "The full record windows have many tabs. The fields you need most often are on the first "
                         "tab of each; the others can be left empty.");
    if (!IsEnglishOutsideNorthAmerica())
        InfoMsg(nullptr, "~AppName~ uses the date order, currency and spelling of your desktop's language settings. "
                         "You can change them in the Preferences (Configure menu).");
    InfoMsg(nullptr, "%s is now set up.\n\nThe next time you start %s it will open with a new, empty database.",
            PRODUCT_FOLDER_NAME, PRODUCT_FOLDER_NAME);
    RunSettingsExchangers(FALSE);
    CSettingsStore::Get().Flush();
    SetSettingsChangedFlag(FALSE);
    return TRUE;
}

BOOL CPvApp::OpenInitialDatabase()
{
    CPvCommandLineInfo& cmd = CommandLineInfo();
    if (cmd.m_nShellCommand == CCommandLineInfo::FileNew && cmd.m_strFileName.IsEmpty() && Prefs().m_nLoadLastFile &&
        m_pRecentFileList && m_pRecentFileList->GetCount() > 0 && !(*m_pRecentFileList)[0].IsEmpty()) {
        CCommandLineInfo last;
        last.m_nShellCommand = CCommandLineInfo::FileOpen;
        last.m_strFileName = (*m_pRecentFileList)[0];
        if (ProcessShellCommand(last))
            return TRUE;
        ForgetUnopenableRecentFile(last.m_strFileName);
        CCommandLineInfo fresh;
        return ProcessShellCommand(fresh);
    }
    return ProcessShellCommand(cmd);
}

void CPvApp::MakeFirstUseOffers()
{
    CAppGlobals& g = AppGlobals();
    if (ShellServices().WasTutorialOpened())
        g.m_bTutorialOffered = TRUE;
    if (!HelpFiles().m_tutorials.IsEmpty() && !g.m_bTutorialOffered) {
        if (YesNoMsgDefaultNo("RunTutorialPrompt", 0,
                              "Would you like to display a tutorial to help get started with ~AppName~?\n\nThe "
                              "tutorials demonstrate how to add data and print a pedigree, how to import data from a "
                              "text/CSV file, how to ~customise~ pedigrees and fields, and more.\n\nIf you have not "
                              "used ~AppName~ before you are strongly recommended to use the tutorials, especially "
                              "the 'First Steps' tutorial.")) {
            g.m_bTutorialOffered = TRUE;
            ShellServices().SetTutorialOpened();
            if (m_pMainWnd)
                m_pMainWnd->PostMessage(WM_COMMAND, ID_HELP_TUTORIAL);
            return;
        }
    }
    if (TipSettings().m_nShowAtStartup && !CommandLineInfo().m_bInstall && !g.m_bTipOffered) {
        g.m_bTipOffered = TRUE;
        if (m_pMainWnd)
            m_pMainWnd->PostMessage(WM_COMMAND, ID_HELP_TIP_OF_THE_DAY);
    }
}

BOOL CPvApp::CheckSingleInstance()
{
    m_singleInstance = std::make_unique<CSingleInstance>(MAIN_WINDOW_CLASS_NAME);
    const std::vector<CString>& args = m_bArgsGiven ? m_args : AfxGetCommandLineArguments();
    if (m_singleInstance->Check(args, [this](const std::vector<CString>& handed) {
            // The running copy (come forward where it can be seen) keeps its own database; only a
            // goto option makes it show its record again (it reads its own goto description).
            CPvCommandLineInfo other;
            ParsePvCommandLine(handed, other);
            if (!other.m_strGoto.IsEmpty() && m_pMainWnd && m_pMainWnd->IsWindow())
                m_pMainWnd->PostMessage(WM_COMMAND, ID_COMMAND_LINE_JUMP);
        }))
        return TRUE;
    // A copy on another display cannot show its window here: the user is told where it is.
    const CString& where = m_singleInstance->GetRunningElsewhere();
    if (!where.IsEmpty())
        InfoMsg(nullptr,
                "~AppName~ is already running for you on %s, and only one copy of ~AppName~ can run at a time.\n\n"
                "Its window is on that display: use it there, or close it there and then start ~AppName~ here again.",
                where);
    return FALSE;
}

// ==== Placeholder view ===========================================================

IMPLEMENT_DYNCREATE(CStartView, CView)

void CStartView::OnDraw(CDC*) {}

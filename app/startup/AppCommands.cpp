/*
 * Carries out the application's menu and posted commands. CPvApp::OnCmdMsg passes an id through
 * the tables near the end, where a matching row names the class to make for it; that object knows
 * the application as m_pOwner and its id as m_nID. The command objects carry no results over to a
 * later command, so lasting state sits in shared places such as EditableTerms(), HelpFiles() and
 * DeferredOpenPath. Whatever concerns the open database goes through ShellServices(), which keeps
 * these classes free of the document types. Ids that no row covers fall through to CWinApp.
 */
#include "app/startup/AppCommands.h"

#include "platform/base/FileSystem.h"
#include "platform/window/DocView.h"

#include "resources/app/ids/AppCommands.h"
#include "resources/app/ids/MainFrame.h"

#include "foundation/MsgBox.h"
#include "foundation/TermTables.h"
#include "foundation/window/ShellOpen.h"

#include "ui/MessagePromptsDlg.h"
#include "ui/MyDocument.h"

#include "app/frame/MainFrame.h"
#include "app/frame/SplashWnd.h"
#include "app/prefs/PrefSheet.h"
#include "app/startup/HelpFiles.h"
#include "app/startup/PvApp.h"
#include "app/startup/ShellServices.h"
#include "app/startup/TutorialDlg.h"
#include "app/terms/TermsDlg.h"

namespace {

using CAppCmd = CCmd<CPvApp>;

// ---- Configure ---------------------------------------------------------------------------------

class CPvAppConfigureMessageBoxes : public CAppCmd {
public:
    using CAppCmd::CAppCmd;
    // With no registered prompts the manager dialog would have nothing to list, so the item stays
    // disabled.
    BOOL IsEnabled() override { return CAppCmd::IsEnabled() && !GetRegisteredMessagePrompts().empty(); }
    void Execute() override
    {
        CMyMessageBoxManagerDlg dlg(m_pOwner->GetMainWnd());
        dlg.DoModal();
    }
};

// Cancel tells nobody. After OK the services are notified, so that an open database redraws its
// views and drops data derived under the old preferences.
class CPvAppConfigurePreferencesCmd : public CAppCmd {
public:
    using CAppCmd::CAppCmd;
    void Execute() override
    {
        CPrefSettingsSheet sheet(m_pOwner->GetMainWnd(), nullptr);
        if (sheet.DoModal() == IDOK)
            ShellServices().PreferencesChanged();
    }
};

// Edits the user's replacement terms on copies. The dialog works on its own arrays, so leaving it
// with Cancel changes neither the shared terms nor the database's flag.
class CPvAppConfigureTerminologyCmd : public CAppCmd {
public:
    using CAppCmd::CAppCmd;
    BOOL IsEnabled() override { return CAppCmd::IsEnabled() && EditableTerms().GetCount() > 0; }
    void Execute() override
    {
        CEditableTerms& terms = EditableTerms();
        CTermsDlg dlg(m_pOwner->GetMainWnd());
        // The arrays are parallel: one index stands for the same term in keys, labels, comments,
        // values and flags. They have to be copied together and keep the same order.
        dlg.m_keys.Copy(terms.keys);
        dlg.m_labels.Copy(terms.labels);
        dlg.m_comments.Copy(terms.comments);
        dlg.m_values.Copy(terms.values);
        dlg.m_caseFlags.Copy(terms.flags);
        CopyNamedMap(dlg.m_defaults, DefaultTerms());
        // The state before the dialog is kept so that a box the user unticks can be told from one
        // that was never ticked.
        const BOOL bWithDatabase = ShellServices().GetSaveTermsWithDatabase();
        dlg.m_bSaveWithDatabase = bWithDatabase;
        if (dlg.DoModal() != IDOK)
            return;
        // Only the values come back, since keys, labels, comments and flags serve the dialog as
        // descriptions. They must be stored before SaveTerminology and ApplyEditableTerms run, as
        // neither call is handed the dialog's values.
        terms.values.Copy(dlg.m_values);
        SaveTerminology();
        // The new terms count from now on: the main window's texts are made again with them.
        ApplyEditableTerms();
        // The cast gives null when there is no main window or it is of another class; the terms
        // are then saved and applied without a refresh.
        if (auto* frame = dynamic_cast<CMainFrame*>(m_pOwner->GetMainWnd()))
            frame->RefreshTermTexts();
        InfoMsg(nullptr, "Please restart Pedivar in order for changes in terminology to take effect properly.");
        // Ticked now always passes the choice on, even if it was ticked before, because the
        // database must be saved again with the edited terms. Ticked before and unticked now
        // passes FALSE. Unticked both times does nothing, so the database is not marked as
        // modified.
        if (dlg.m_bSaveWithDatabase || dlg.m_bSaveWithDatabase != bWithDatabase)
            ShellServices().SetSaveTermsWithDatabase(dlg.m_bSaveWithDatabase);
    }

private:
    // Replaces the target's contents entry by entry. An empty source gives a null start position,
    // so the loop is skipped and the target ends up empty.
    static void CopyNamedMap(CNamedStringMap& to, const CNamedStringMap& from)
    {
        to.RemoveAll();
        POSITION pos = from.GetStartPosition();
        while (pos) {
            CString key, value;
            from.GetNextAssoc(pos, key, value);
            to.SetAt(key, value);
        }
    }
};

// ---- Help --------------------------------------------------------------------------------------

class CPvAppHelpContextCmd : public CAppCmd {
public:
    CPvAppHelpContextCmd(CPvApp* pOwner, UINT nID, DWORD nContext) : CAppCmd(pOwner, nID), m_nContext(nContext) {}
    // Goes to CPvApp::WinHelp, which maps the context to a help page and reports a missing help
    // file or page itself.
    void Execute() override { m_pOwner->WinHelp(m_nContext, HELP_CONTEXT); }

private:
    DWORD m_nContext;
};

// Fixes the context in the type, so that the class can be made from owner and id alone like the
// other commands. The macro is undefined after its last use.
#define PV_HELP_CONTEXT_CMD(name, context)                                                                             \
    class name : public CPvAppHelpContextCmd {                                                                         \
    public:                                                                                                            \
        name(CPvApp* pOwner, UINT nID) : CPvAppHelpContextCmd(pOwner, nID, context) {}                                 \
    };
PV_HELP_CONTEXT_CMD(CPvAppFrequentlyAskedQuestionsCmd, HELPCTX_FAQ)
PV_HELP_CONTEXT_CMD(CPvAppHelpRefPreferencesAndConfigurationCmd, HELPCTX_PREFERENCES_AND_CONFIGURATION)
PV_HELP_CONTEXT_CMD(CPvAppHelpRefFieldsAndFieldCodesCmd, HELPCTX_FIELDS_AND_FIELD_CODES)
PV_HELP_CONTEXT_CMD(CPvAppHelpRefTextStylesCmd, HELPCTX_TEXT_STYLES)
PV_HELP_CONTEXT_CMD(CPvAppHelpRefPopulationGeneticsSymbolsCmd, HELPCTX_POPULATION_GENETICS_SYMBOLS)
PV_HELP_CONTEXT_CMD(CPvAppHelpRefProceduresBySubjectCmd, HELPCTX_PROCEDURES_BY_SUBJECT)
PV_HELP_CONTEXT_CMD(CPvAppHelpRefGlossaryCmd, HELPCTX_GLOSSARY)
#undef PV_HELP_CONTEXT_CMD

class CPvAppHelpRefPDFCmd : public CAppCmd {
public:
    using CAppCmd::CAppCmd;
    void Execute() override
    {
        // An empty path means no PDF is known and the command ends silently; a path whose file has
        // gone gets the warning of OpenDocumentWithShell.
        if (!HelpFiles().m_strHelpPdfPath.IsEmpty())
            OpenDocumentWithShell(HelpFiles().m_strHelpPdfPath);
    }
};

// Chooses between two forms of the guide. The item needs at least one of them, and the user is
// asked only when both are there.
class CPvAppUserGuideCmd : public CAppCmd {
public:
    using CAppCmd::CAppCmd;
    BOOL IsEnabled() override
    {
        const CHelpFiles& h = HelpFiles();
        return CAppCmd::IsEnabled() && (!h.m_strUserGuidePdf.IsEmpty() || !h.m_strUserGuideHelp.IsEmpty());
    }
    void Execute() override
    {
        const CHelpFiles& h = HelpFiles();
        if (!h.m_strUserGuidePdf.IsEmpty()) {
            // The test for an empty Help path comes first and short-circuits: with only the PDF
            // present, bPdf is TRUE without a question.
            const BOOL bPdf = h.m_strUserGuideHelp.IsEmpty() ||
                              YesNoMsg("ShowPDFUserGuide", 0,
                                       "The user guide is available in both PDF and Help file formats.\n\nWould you "
                                       "like to display the PDF version?\n\nClick 'Yes' for the PDF, or 'No' to "
                                       "display as a Help file.");
            OpenDocumentWithShell(bPdf ? h.m_strUserGuidePdf : h.m_strUserGuideHelp);
        } else if (!h.m_strUserGuideHelp.IsEmpty()) {
            OpenDocumentWithShell(h.m_strUserGuideHelp);
        }
    }
};

// One class serves the whole range of tutorial ids; m_nID tells RunTutorialCommand which one was
// chosen.
class CPvAppTutorialCmd : public CAppCmd {
public:
    using CAppCmd::CAppCmd;
    void Execute() override { RunTutorialCommand(m_nID); }
};

class CPvAppVisitPvWebSite : public CAppCmd {
public:
    using CAppCmd::CAppCmd;
    void Execute() override { OpenWebLink(GetProductWebSite()); }
};

class CPvAppVisitPvHelpWebSite : public CAppCmd {
public:
    using CAppCmd::CAppCmd;
    void Execute() override { OpenWebLink(GetProductHelpWebSite()); }
};

class CPvAppTipOfTheDayCmd : public CAppCmd {
public:
    using CAppCmd::CAppCmd;
    void Execute() override
    {
        CTipOfTheDayDlg dlg(m_pOwner->GetMainWnd());
        dlg.DoModal();
    }
};

// Shows the information window and does not return until it has closed, although the window is not
// modal.
class CPvAppHelpAbout : public CAppCmd {
public:
    using CAppCmd::CAppCmd;
    void Execute() override
    {
        // A window of its own, not a dialog: its loop runs here until it has closed.
        auto* info = new CAppInfoDlg;
        // Once shown, the window owns its object and deletes it when destroyed. If Show fails, the
        // object is deleted here instead.
        info->m_bDeleteOnDestroy = TRUE;
        CString title;
        title.Format("About %s", (LPCTSTR)m_pOwner->GetAppName());
        if (!info->Show(title, m_pOwner->m_strInfoText)) {
            delete info;
            return;
        }
        // The handle is taken while the object surely exists. The loop tests the handle and never
        // touches info, which may already be deleted by then. It also ends when AfxPumpMessages
        // returns FALSE.
        const HWND hWnd = info->GetSafeHwnd();
        while (::IsWindow(hWnd) && AfxPumpMessages())
            AfxPumpFor(20);
    }
};

// ---- Database ----------------------------------------------------------------------------------

class CPvAppFileNew : public CAppCmd {
public:
    using CAppCmd::CAppCmd;
    void Execute() override
    {
        m_pOwner->BeginWaitCursor();
        m_pOwner->OnFileNew();
        m_pOwner->EndWaitCursor();
    }
};

class CPvAppFileOpen : public CAppCmd {
public:
    using CAppCmd::CAppCmd;
    void Execute() override { m_pOwner->OnFileOpen(); }
};

// Serves the ids of the recent file list. The distance from the first id is the list index:
// ID_FILE_MRU_FILE1 gives 0, the id after it 1. OpenRecentFile rejects an index outside the list.
class CPvAppFileMRUOpen : public CAppCmd {
public:
    using CAppCmd::CAppCmd;
    BOOL IsEnabled() override { return !DocFormDesignModeFlag && CAppCmd::IsEnabled(); }
    void Execute() override
    {
        if (!DocFormDesignModeFlag)
            m_pOwner->OpenRecentFile(int(m_nID) - int(ID_FILE_MRU_FILE1));
    }
    void UpdateCmdUI(CCmdUI* pCmdUI) override
    {
        if (DocFormDesignModeFlag) {
            pCmdUI->Enable(FALSE);
            return;
        }
        // Only the first id passes its item on to the recent file update; the other ids of the
        // range leave theirs as they are.
        if (m_nID == ID_FILE_MRU_FILE1)
            m_pOwner->OnUpdateRecentFileMenu(pCmdUI);
    }
};

class CPvAppDeferredFileOpenCmd : public CAppCmd {
public:
    using CAppCmd::CAppCmd;
    void Execute() override
    {
        // An empty path means there is nothing waiting, so a surplus posted command does no harm.
        if (DeferredOpenPath.IsEmpty())
            return;
        // The path is copied and the global cleared before opening. Opening can show messages and
        // so dispatch further commands; a second deferred command arriving then finds nothing to
        // open again.
        const CString path = DeferredOpenPath;
        DeferredOpenPath.Empty();
        // A failed path leaves the recent list only if ForgetUnopenableRecentFile finds that it
        // can never open.
        if (!m_pOwner->OpenDocumentFile(path))
            m_pOwner->ForgetUnopenableRecentFile(path);
    }
};

class CPvAppAppExit : public CAppCmd {
public:
    using CAppCmd::CAppCmd;
    void Execute() override { m_pOwner->OnAppExit(); }
};

class CPvAppCommandLineJumpCmd : public CAppCmd {
public:
    using CAppCmd::CAppCmd;
    void Execute() override { ShellServices().CommandLineJump(); }
};

}  // namespace

BOOL OpenDocumentWithShell(LPCTSTR lpszPath)
{
    // A null path is treated like a missing file and named as an empty string in the message.
    // FALSE therefore means either no file or a failed ShellOpen.
    if (!lpszPath || !FileExists(lpszPath)) {
        WarningMsg(nullptr, 0, "Unable to open the document '%s': the file cannot be found.", lpszPath ? lpszPath : "");
        return FALSE;
    }
    return ShellOpen(lpszPath);
}

// With a single tutorial, every tutorial id opens it and the chooser is skipped. With several, the
// first id shows the chooser and the later ones open a file directly.
void RunTutorialCommand(UINT nID)
{
    const CStringArray& files = HelpFiles().m_tutorials;
    if (files.IsEmpty()) {
        WarningMsg(nullptr, 0, "Cannot locate tutorial help files");
        return;
    }
    if (files.GetSize() == 1) {
        OpenDocumentWithShell(files[0]);
        return;
    }
    if (nID == ID_HELP_TUTORIAL) {
        CTutorialDlg dlg(AfxGetMainWnd());
        dlg.DoModal();
        return;
    }
    // Numbers start at 1 and the array at 0: with 34300 as the first id, 34302 gives k = 2 and
    // opens files[1]. An id beyond the tutorials found is ignored.
    const int k = int(nID - ID_HELP_TUTORIAL);
    if (k >= 1 && k <= files.GetSize())
        OpenDocumentWithShell(files[k - 1]);
}

namespace {

// Configure menu.
const SCmdRow<CPvApp> kConfigureMenu[] = {
    {ID_CONFIGURE_MESSAGE_PROMPTS, &Make<CPvAppConfigureMessageBoxes>},
    {ID_CONFIGURE_PREFERENCES, &Make<CPvAppConfigurePreferencesCmd>},
    {ID_CONFIGURE_TERMINOLOGY, &Make<CPvAppConfigureTerminologyCmd>},
};

// Help menu.
const SCmdRow<CPvApp> kHelpMenu[] = {
    {ID_HELP_FAQ, &Make<CPvAppFrequentlyAskedQuestionsCmd>},
    {ID_HELP_REF_PREFERENCES, &Make<CPvAppHelpRefPreferencesAndConfigurationCmd>},
    {ID_HELP_REF_FIELD_CODES, &Make<CPvAppHelpRefFieldsAndFieldCodesCmd>},
    {ID_HELP_REF_TEXT_STYLES, &Make<CPvAppHelpRefTextStylesCmd>},
    {ID_HELP_REF_POPULATION_SYMBOLS, &Make<CPvAppHelpRefPopulationGeneticsSymbolsCmd>},
    {ID_HELP_REF_PROCEDURES, &Make<CPvAppHelpRefProceduresBySubjectCmd>},
    {ID_HELP_REF_GLOSSARY, &Make<CPvAppHelpRefGlossaryCmd>},
    {ID_HELP_REF_PDF, &Make<CPvAppHelpRefPDFCmd>},
    {ID_HELP_USER_GUIDE, &Make<CPvAppUserGuideCmd>},
    {ID_HELP_TUTORIAL, &Make<CPvAppTutorialCmd>, ID_HELP_TUTORIAL_LAST},
    {ID_HELP_WEBSITE, &Make<CPvAppVisitPvWebSite>},
    {ID_HELP_HELP_WEBSITE, &Make<CPvAppVisitPvHelpWebSite>},
    {ID_HELP_TIP_OF_THE_DAY, &Make<CPvAppTipOfTheDayCmd>},
    {ID_APP_ABOUT, &Make<CPvAppHelpAbout>},
};

// Database menu.
const SCmdRow<CPvApp> kDatabaseMenu[] = {
    {ID_FILE_NEW, &Make<CPvAppFileNew>},
    {ID_FILE_OPEN, &Make<CPvAppFileOpen>},
    {ID_FILE_MRU_FILE1, &Make<CPvAppFileMRUOpen>, ID_FILE_MRU_LAST_ENTRY},
    {ID_APP_EXIT, &Make<CPvAppAppExit>},
};

// Commands the program posts to itself (no menu has them).
const SCmdRow<CPvApp> kPostedCmds[] = {
    {ID_APP_DEFERRED_OPEN, &Make<CPvAppDeferredFileOpenCmd>},
    {ID_COMMAND_LINE_JUMP, &Make<CPvAppCommandLineJumpCmd>},
};

}  // namespace

CCmdTables<CPvApp> GetAppCmdTables()
{
    // Static, so the array is built once and outlives the call. A new menu table takes effect only
    // when it is listed here.
    static const CCmdTable<CPvApp> tables[] = {kConfigureMenu, kHelpMenu, kDatabaseMenu, kPostedCmds};
    return tables;
}

std::unique_ptr<CCmdBase> MakeAppCommand(CPvApp* pApp, UINT nID)
{
    return NewCmdFromTables(GetAppCmdTables(), pApp, nID);
}

// The application comes last in the command routing: its tables, then the class library's own
// commands.
BOOL CPvApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The tables are asked first, so an id they handle never reaches the class library's handler
    // for it.
    if (RouteCmdTables(GetAppCmdTables(), this, nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The dialogs of backups and of the session copies, worked as a user works them.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Messages.h"
#include "platform/window/WinApp.h"

#include "resources/safety/ids/SafetyCommands.h"
#include "resources/safety/ids/SafetyDialogs.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/Preferences.h"

#include "ui/MyDialog.h"
#include "ui/controls/MyToolTipCtrl.h"

#include "breeding/document/window/PvDocument.h"
#include "breeding/sessions/window/BackupDlgs.h"
#include "breeding/sessions/window/SafetyWindows.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {
// Works the dialogs of backup, restore and session recovery through their host classes. A call
// such as ShowBackupDlg does not return until its dialog closes, so the steps are queued in a
// CDialogSteps first; each dialog that opens takes the next step, which reads the controls, types
// or clicks, and closes it with OK or Cancel. What the user enters comes back through the host's
// arguments and results and through Prefs(), which the fixture puts back after each test. The last
// test asks the document instead whether its commands are enabled.
CString PicturePath(LPCTSTR name)
{
    const char* folder = getenv("PEDIVAR_TEST_PICTURES");
    return CString(folder ? folder : getenv("TMPDIR")) + "/" + name;
}

// The radio button at the place among the windows from the first one on.
CWnd* RadioAt(CMyDialog& d, int place)
{
    // Place 0 is the first button and place 2 is two windows further on. The walk counts every
    // sibling in window order, so the radio buttons must follow one another with no other control
    // between them. Past the last window the result is null.
    CWnd* w = d.GetDlgItem(IDC_RADIO_QUESTION_FIRST);
    for (int i = 0; i < place && w; ++i)
        w = w->GetWindow(GW_HWNDNEXT);
    return w;
}

class SafetyWindowsTest : public ::testing::Test {
protected:
    // The dialogs write to the shared Prefs(); without this copy a folder typed in one test would
    // reach the next.
    void SetUp() override { m_saved = Prefs(); }
    void TearDown() override { Prefs() = m_saved; }
    CPreferences m_saved;
};

TEST_F(SafetyWindowsTest, TheBackupDialogStoresTheFolderAndOptions)
{
    Prefs().m_strBackupDeviceDir = "/media/kim/STICK";
    Prefs().m_nWarnWhenOverwritingBackups = 1;
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        CString folder;
        d.GetDlgItemText(IDC_BACKUP_FOLDER, folder);
        EXPECT_EQ(folder, "/media/kim/STICK");
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_BACKUP_WARN_OVERWRITE));
        // The spaces around the folder must not reach the preferences: /media/kim/CARD is stored
        // without them.
        TypeInto(d, IDC_BACKUP_FOLDER, "  /media/kim/CARD ");
        // The box starts checked, from the preference 1, so one click stores 0.
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDC_BACKUP_WARN_OVERWRITE));
        EXPECT_TRUE(d.RenderToPng(PicturePath("BackupDatabase.png")));
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    });
    CBackupWndHost host;
    EXPECT_TRUE(host.ShowBackupDlg());
    EXPECT_EQ(Prefs().m_strBackupDeviceDir, "/media/kim/CARD");
    EXPECT_EQ(Prefs().m_nWarnWhenOverwritingBackups, 0);
    // Cancel stores nothing.
    CDialogSteps cancel;
    cancel.Add([](CMyDialog& d) {
        TypeInto(d, IDC_BACKUP_FOLDER, "/elsewhere");
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL));
    });
    EXPECT_FALSE(host.ShowBackupDlg());
    EXPECT_EQ(Prefs().m_strBackupDeviceDir, "/media/kim/CARD");
}

TEST_F(SafetyWindowsTest, RestoreAsksForBothFoldersTestOnlyForTheBackup)
{
    Prefs().m_strBackupDeviceDir = "/media/stick";
    Prefs().m_strRestoreDir = "/home/kim/Documents";
    CBackupWndHost host;
    // The text "unchanged" shows whether the call writes to restore. With FALSE it must not, and
    // the stored folder has to stay as well.
    CString backup, restore = "unchanged";
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "Test Backup Database");
        EXPECT_FALSE(d.GetDlgItem(IDC_RESTORE_FOLDER)->IsWindowEnabled());
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    });
    // This step serves the second call, with TRUE: the folder can now be typed in, and goes both
    // to the argument and to the preferences.
    steps.Add([](CMyDialog& d) {
        EXPECT_TRUE(d.GetDlgItem(IDC_RESTORE_FOLDER)->IsWindowEnabled());
        TypeInto(d, IDC_RESTORE_FOLDER, "/home/kim/Restored");
        EXPECT_TRUE(d.RenderToPng(PicturePath("RestoreDatabase.png")));
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    });
    EXPECT_TRUE(host.AskBackupFolders("Test Backup Database", FALSE, backup, restore));
    EXPECT_EQ(backup, "/media/stick");
    EXPECT_EQ(restore, "unchanged");
    EXPECT_EQ(Prefs().m_strRestoreDir, "/home/kim/Documents");
    EXPECT_TRUE(host.AskBackupFolders("Restore Database", TRUE, backup, restore));
    EXPECT_EQ(restore, "/home/kim/Restored");
    EXPECT_EQ(Prefs().m_strRestoreDir, "/home/kim/Restored");
}

// The folder buttons of the backup dialogs say what their folder is for, and a restore starts in
// the folder the command proposes.
TEST_F(SafetyWindowsTest, FolderButtonsHaveTheirTipsAndTheRestoreStartsInTheFolderProposed)
{
    auto tip = [](CMyDialog& d, int nID) {
        CMyToolTipCtrl* pTips = GetDialogToolTip(&d);
        // Without a tooltip control the tip is empty, so the comparison fails instead of the test
        // crashing.
        return pTips ? pTips->GetTipText(d.GetDlgItem(nID)) : CString();
    };
    CBackupWndHost host;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        EXPECT_EQ(tip(d, IDC_BACKUP_FOLDER_BROWSE), "The folder in which the backup is to be stored.");
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL));
    });
    steps.Add([&](CMyDialog& d) {
        EXPECT_EQ(tip(d, IDC_BACKUP_FOLDER_BROWSE), "The folder from which the backup is to be restored.");
        EXPECT_EQ(tip(d, IDC_RESTORE_FOLDER_BROWSE), "The folder into which the backup is to be restored.");
        CString folder;
        d.GetDlgItemText(IDC_RESTORE_FOLDER, folder);
        EXPECT_EQ(folder, "/home/kim/herds");
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL));
    });
    EXPECT_FALSE(host.ShowBackupDlg());
    // The argument goes in as well as out: its folder is shown in the dialog when it opens.
    CString backup, restore = "/home/kim/herds";
    EXPECT_FALSE(host.AskBackupFolders("Restore Database", TRUE, backup, restore));
    // The expectations sit inside the steps, so a dialog that did not open would check nothing;
    // the count shows that both did.
    EXPECT_EQ(steps.GetDoneCount(), 2u);
}

TEST_F(SafetyWindowsTest, SelectBackupOffersTheTitlesFirstSelected)
{
    CStringArray titles;
    titles.Add("herd");
    titles.Add("Zoo");
    CBackupWndHost host;
    CString chosen;
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        auto* pList = static_cast<CListBox*>(d.GetDlgItem(IDC_SELECT_BACKUP_LIST));
        EXPECT_EQ(pList->GetCount(), 2);
        EXPECT_EQ(pList->GetCurSel(), 0);
        pList->SetCurSel(1);
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    });
    steps.Add([](CMyDialog& d) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL)); });
    EXPECT_TRUE(host.SelectBackup(titles, chosen));
    EXPECT_EQ(chosen, "Zoo");
    EXPECT_FALSE(host.SelectBackup(titles, chosen));
}

TEST_F(SafetyWindowsTest, TheRestoreSessionQuestionShowsTheNoteAndItsOptions)
{
    CSessionRecoveryWndHost host;
    for (BOOL bExists : {TRUE, FALSE}) {
        CDialogSteps steps;
        steps.Add([bExists](CMyDialog& d) {
            CString note, title;
            d.GetDlgItemText(IDC_RESTORE_SESSION_NOTE, note);
            EXPECT_EQ(note, "NOTE: the note");
            d.GetWindowText(title);
            EXPECT_EQ(title, "Restore Session");
            // The first option is chosen; the last is Exit.
            EXPECT_TRUE(static_cast<CButton*>(RadioAt(d, 0))->GetCheck());
            // The result is the place among the buttons shown, counted from 0. The place clicked
            // differs with bExists, since the option to restore is missing when there is no
            // database.
            AfxSimulateClick(RadioAt(d, bExists ? 2 : 1)->GetSafeHwnd());
            EXPECT_TRUE(d.RenderToPng(PicturePath(bExists ? "RestoreSession.png" : "RestoreSessionNew.png")));
            AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
        });
        steps.Add([](CMyDialog& d) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL)); });
        EXPECT_EQ(host.AskRestoreSession(bExists, "NOTE: the note"), bExists ? 2 : 1);
        // Cancel gives -1, which makes the recovery ask again.
        EXPECT_EQ(host.AskRestoreSession(bExists, "NOTE: the note"), -1);
    }
}

TEST_F(SafetyWindowsTest, TheBackupCommandNeedsASavedDatabase)
{
    RegisterBackupCmds();
    CPvDocument doc;
    {
        CMessageBoxScript script;
        CDialogSteps steps;
        steps.Add([](CMyDialog& d) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL)); });
        // The queued step cancels a dialog that the new document opens; the document must still be
        // created, and has no path yet.
        ASSERT_TRUE(doc.OnNewDocument());
    }
    auto enabled = [&doc](UINT nID) {
        CCmdUIState state;
        state.m_nID = nID;
        // The state is asked as MFC menus ask it: the update message goes through OnCmdMsg with a
        // CCmdUI, and TRUE means that a handler was found for the command.
        EXPECT_TRUE(doc.OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr));
        return state.m_bEnabled;
    };
    EXPECT_FALSE(enabled(ID_PVDOC_BACKUP));
    // Greyed, its prompt on the status bar says why and what to do.
    CString prompt;
    ASSERT_TRUE(prompt.LoadString(ID_PVDOC_BACKUP));
    EXPECT_NE(prompt.Find("once it has been saved: Database, Save As..."), -1) << prompt.GetString();
    EXPECT_TRUE(enabled(ID_PVDOC_RESTORE));
    EXPECT_TRUE(enabled(ID_PVDOC_TEST_BACKUP));
    // Setting the name is enough, with no file written: Backup goes by the document having a path,
    // while Restore and Test Backup need none.
    doc.GetPvDoc().SetPathName("/home/kim/herd.vdb");
    EXPECT_TRUE(enabled(ID_PVDOC_BACKUP));
}

}  // namespace

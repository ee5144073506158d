// The end of the desktop session with unsaved changes: the session is held while it can be,
// and when it ends anyway the changes are copied for the next start, which offers them back.
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageBox.h"
#include "platform/window/Desktop.h"
#include "platform/window/Frame.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/safety/ids/SafetyDialogs.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/StringUtil.h"

#include "registers/Reg.h"

#include "ui/MyDialog.h"

#include "breeding/document/window/PvDocument.h"
#include "breeding/sessions/SessionRecovery.h"
#include "breeding/sessions/window/SafetyWindows.h"
#include "records/RegisterNumbers.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/breeding/sessions/FileBytes.h"

#include "StartupFixture.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

TEST_F(StartupTest, TheSessionsEndCopiesTheChangesAndTheNextStartRestoresThem)
{
    NoTip();
    const CString path = JoinPath(getenv("TMPDIR"), "session-end.vdb");
    MakeDatabaseFile(path);
    const std::string saved = ReadBytes(path);
    {
        CMessageBoxScript script;
        ASSERT_TRUE(Start({path, "-disablecheck"}));
        auto* doc = dynamic_cast<CPvDocument*>(static_cast<CFrameWnd*>(m_app->m_pMainWnd)->GetActiveDocument());
        ASSERT_NE(doc, nullptr);
        AddTestAnimal(doc->GetPvDoc(), "Changed before the log-out");
        // Asked first: the program holds the session's end, saying why; nothing is written.
        auto* pStatus = static_cast<CStatusBar*>(static_cast<CFrameWnd*>(m_app->m_pMainWnd)->GetMessageBar());
        ASSERT_NE(pStatus, nullptr);
        EXPECT_FALSE(QueryEndSessionForDocument(*doc));
        EXPECT_EQ(pStatus->GetPaneText(0), "The database and/or settings need to be saved.");
        EndSessionForDocument(*doc, FALSE);  // the log-out was cancelled
        EXPECT_EQ(pStatus->GetPaneText(0), "Ready");
        EXPECT_FALSE(AfxQueryEndSession());
        CStringArray copies;
        FindSessionCopies(GetDataFolder(), copies);
        EXPECT_EQ(copies.GetSize(), 0);
        // The desktop ends the session all the same.
        AfxEndSession();
        FindSessionCopies(GetDataFolder(), copies);
        ASSERT_EQ(copies.GetSize(), 1);
        EXPECT_TRUE(ReadBytes(path) == saved);
        Stop();
    }
    // The next start offers the copy; Restore puts it in the database's place.
    CString texts;  // what the offer says
    MyDialogInitHook before = SetMyDialogInitHook([&texts](CWnd& w) {
        auto* pDlg = dynamic_cast<CDialog*>(&w);
        if (pDlg && pDlg->m_lpszTemplateName == MAKEINTRESOURCE(IDD_RESTORE_SESSION)) {
            for (CWnd* p = pDlg->GetWindow(GW_CHILD); p; p = p->GetWindow(GW_HWNDNEXT)) {
                CString text;
                p->GetWindowText(text);
                texts += text + "\n";
            }
            AfxSimulateClick(::GetDlgItem(pDlg->m_hWnd, IDOK));  // the first option: Restore
        }
    });
    CMessageBoxScript script;
    ASSERT_TRUE(Start({path, "-disablecheck"}));
    SetMyDialogInitHook(before);
    // The session that ended is the desktop's: the offer names no other platform.
    EXPECT_NE(texts.Find("**WARNING** Your last desktop session ended without saving your "), -1) << texts;
    EXPECT_EQ(texts.Find("Windows"), -1) << texts;
    auto* doc = dynamic_cast<CPvDocument*>(static_cast<CFrameWnd*>(m_app->m_pMainWnd)->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetPvDoc().GetReg(breg_animals)->GetEntCount(), 1);
    EXPECT_TRUE(ReadBytes(JoinPath(getenv("TMPDIR"), "session-end-Previous.vdb")) == saved);
    CStringArray copies;
    FindSessionCopies(GetDataFolder(), copies);
    EXPECT_EQ(copies.GetSize(), 0);
}

// The child of the test below: the program with an unsaved change, waiting to be ended. It
// runs only when the test starts it (the variable names the data folder, the database and
// the file that says it is ready).
TEST_F(StartupTest, EndSignalChild)
{
    const char* spec = getenv("PEDIVAR_END_SIGNAL_CHILD");
    if (!spec)
        GTEST_SKIP() << "run by TheEndSignalCopiesTheChangesForTheNextStart";
    CStringArray parts;
    SplitString(spec, parts, '|');
    ASSERT_EQ(parts.GetSize(), 3);
    NoTip();
    CMessageBoxScript script;
    ASSERT_TRUE(Start({parts[1], "-disablecheck", "-datadir " + parts[0]}));
    auto* doc = dynamic_cast<CPvDocument*>(static_cast<CFrameWnd*>(m_app->m_pMainWnd)->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    AddTestAnimal(doc->GetPvDoc(), "Changed before the shutdown");
    {
        CFile ready(parts[2], CFile::modeCreate | CFile::modeWrite);
    }
    // The end signal ends the process from within the event loop; returning is a failure.
    for (int waited = 0; waited < 60000; waited += 50)
        AfxPumpFor(50);
    FAIL() << "the end signal never came";
}

// SIGTERM (as a logout or shutdown sends it) with an unsaved change: the change is copied as at
// the desktop session's end, and the next start offers the copy.
TEST_F(StartupTest, TheEndSignalCopiesTheChangesForTheNextStart)
{
    const CString folder = JoinPath(getenv("TMPDIR"), "end-signal-data");
    ASSERT_TRUE(CreateFolder(folder));
    const CString path = JoinPath(getenv("TMPDIR"), "end-signal.vdb");
    const CString ready = JoinPath(getenv("TMPDIR"), "end-signal.ready");
    MakeDatabaseFile(path);
    const std::string saved = ReadBytes(path);

    const std::string spec = std::string(folder.GetString()) + "|" + path.GetString() + "|" + ready.GetString();
    const pid_t child = SpawnChildTest("EndSignalChild", "PEDIVAR_END_SIGNAL_CHILD", spec);
    ASSERT_NE(child, 0);
    for (int waited = 0; waited < 60000 && !FileExists(ready); waited += 50)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(FileExists(ready)) << "the child did not start";
    ASSERT_EQ(kill(child, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    CStringArray copies;
    FindSessionCopies(folder, copies);
    ASSERT_EQ(copies.GetSize(), 1);
    EXPECT_TRUE(ReadBytes(path) == saved);

    // The next start offers the copy; Restore puts it in the database's place.
    MyDialogInitHook before = SetMyDialogInitHook([](CWnd& w) {
        auto* pDlg = dynamic_cast<CDialog*>(&w);
        if (pDlg && pDlg->m_lpszTemplateName == MAKEINTRESOURCE(IDD_RESTORE_SESSION))
            AfxSimulateClick(::GetDlgItem(pDlg->m_hWnd, IDOK));
    });
    NoTip();
    CMessageBoxScript script;
    ASSERT_TRUE(Start({path, "-disablecheck", "-datadir " + folder}));
    SetMyDialogInitHook(before);
    auto* doc = dynamic_cast<CPvDocument*>(static_cast<CFrameWnd*>(m_app->m_pMainWnd)->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetPvDoc().GetReg(breg_animals)->GetEntCount(), 1);
}

}  // namespace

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

#include "registers/Reg.h"

#include "ui/MyDialog.h"

#include "breeding/document/window/PvDocument.h"
#include "breeding/sessions/SessionRecovery.h"
#include "breeding/sessions/window/SafetyWindows.h"
#include "records/RegisterNumbers.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/breeding/sessions/FileBytes.h"

#include "StartupFixture.h"

#include <gtest/gtest.h>
#include <string>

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
    MyDialogInitHook before = SetMyDialogInitHook([](CWnd& w) {
        auto* pDlg = dynamic_cast<CDialog*>(&w);
        if (pDlg && pDlg->m_lpszTemplateName == MAKEINTRESOURCE(IDD_RESTORE_SESSION))
            AfxSimulateClick(::GetDlgItem(pDlg->m_hWnd, IDOK));  // the first option: Restore
    });
    CMessageBoxScript script;
    ASSERT_TRUE(Start({path, "-disablecheck"}));
    SetMyDialogInitHook(before);
    auto* doc = dynamic_cast<CPvDocument*>(static_cast<CFrameWnd*>(m_app->m_pMainWnd)->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetPvDoc().GetReg(breg_animals)->GetEntCount(), 1);
    EXPECT_TRUE(ReadBytes(JoinPath(getenv("TMPDIR"), "session-end-Previous.vdb")) == saved);
    CStringArray copies;
    FindSessionCopies(GetDataFolder(), copies);
    EXPECT_EQ(copies.GetSize(), 0);
}

}  // namespace

// The files the program is named at its start: a database on the command line or in the recent
// list, and its settings file.
#include "platform/base/FileSystem.h"
#include "platform/base/Settings.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/DocView.h"

#include "app/frame/MainFrame.h"

#include "tests/support/GuardedFifo.h"

#include "StartupFixture.h"

#include <cstdlib>

namespace {

// A FIFO where the program expects a database (on the command line, or as the last database
// it opened) or its settings file is refused at once with words that say what it is, and the
// program starts on a new database; nothing waits for a writer.
TEST_F(StartupTest, ANamedPipeForADatabaseOrTheSettingsIsRefusedAtOnce)
{
    NoTip();
    CGuardedFifo fifo(JoinPath(getenv("TMPDIR"), "herd.vdb").GetString());
    ASSERT_TRUE(fifo.IsMade());
    const CString refused =
        CString("Error loading ") + fifo.GetPath() + ". Is a named pipe (FIFO), not an ordinary file";
    {
        CMessageBoxScript script;
        Start({fifo.GetPath()});
        EXPECT_NE(FindAsked(script, refused), -1) << (script.GetAsked().empty() ? "" : script.GetAsked()[0].text);
        Stop();
    }
    {
        Store("Recent File List", "File1", fifo.GetPath());
        Store("Preferences", "LoadLastFile", DWORD(1));
        CMessageBoxScript script;
        ASSERT_TRUE(Start());
        EXPECT_NE(FindAsked(script, refused), -1);
        auto* frame = static_cast<CFrameWnd*>(m_app->m_pMainWnd);
        ASSERT_NE(frame->GetActiveDocument(), nullptr);
        EXPECT_TRUE(frame->GetActiveDocument()->GetPathName().IsEmpty());
        Stop();
    }
    {
        // The settings of a first start (no file named for them yet) are read from the user's
        // folder.
        const CString oldConfig = getenv("XDG_CONFIG_HOME");
        setenv("XDG_CONFIG_HOME", JoinPath(getenv("TMPDIR"), "fifo-config"), 1);
        const CString settings = CSettingsStore::DefaultFilePath(COMPANY_NAME, PRODUCT_NAME);
        ASSERT_TRUE(CreateFolder(GetPathFolder(settings)));
        CGuardedFifo settingsFifo(settings.GetString());
        ASSERT_TRUE(settingsFifo.IsMade());
        CSettingsStore::Get().SetFilePath("");
        CMessageBoxScript script;
        ASSERT_TRUE(Start());
        EXPECT_NE(FindAsked(script, "cannot read its settings from " + settings +
                                        " (Is a named pipe (FIFO), not an ordinary file)"),
                  -1);
        Stop();
        setenv("XDG_CONFIG_HOME", oldConfig, 1);
        CSettingsStore::Get().SetFilePath(m_settingsPath);
        EXPECT_FALSE(settingsFifo.ReaderWaited());
    }
    EXPECT_FALSE(fifo.ReaderWaited());
}

// A database whose name is not UTF-8 (as old disks and memory sticks hold them) opens from the
// command line and through the Open dialog, where the name is chosen as the dialog shows it; the
// name is kept as its bytes (the recent list too) and shown with replacement characters.
TEST_F(StartupTest, ADatabaseWhoseNameIsNotUtf8Opens)
{
    NoTip();
    const CString path = JoinPath(getenv("TMPDIR"), "herd \xff\xfe old.vdb");
    const CString shown = JoinPath(getenv("TMPDIR"), "herd \xEF\xBF\xBD\xEF\xBF\xBD old.vdb");
    MakeDatabaseFile(path);
    auto openPath = [this] {
        auto* frame = static_cast<CFrameWnd*>(m_app->m_pMainWnd);
        return frame && frame->GetActiveDocument() ? frame->GetActiveDocument()->GetPathName() : CString("none");
    };
    {
        char program[] = "pedivar";
        char* argv[] = {program, const_cast<char*>(path.GetString()), nullptr};
        AfxSetCommandLineArguments(2, argv);
        m_bOwnCommandLine = true;
        CMessageBoxScript script;
        ASSERT_TRUE(Start());
        m_bOwnCommandLine = false;
        AfxSetCommandLineArguments(0, nullptr);
        EXPECT_EQ(FindAsked(script, "Error loading"), -1);
        EXPECT_EQ(openPath(), path);
        CString caption;
        m_app->m_pMainWnd->GetWindowText(caption);
        EXPECT_NE(caption.Find(GetPathName(shown)), -1) << caption;
        EXPECT_EQ(CProfile::Get().GetProfileString("Recent File List", "File1"), path);
        Stop();
    }
    {
        Store("Preferences", "LoadLastFile", DWORD(0));
        CMessageBoxScript script;
        ASSERT_TRUE(Start());
        ASSERT_EQ(openPath(), "");
        AfxSetDialogDriverHook([&](CDialogDriver& d) {
            if (d.GetKind() != CDialogDriver::FileOpen)
                return;
            d.SetFileName(shown);  // as the dialog lists it
            d.Click(IDOK);
        });
        m_app->OnCmdMsg(ID_FILE_OPEN, int(CN_COMMAND), nullptr, nullptr);
        AfxSetDialogDriverHook(nullptr);
        EXPECT_EQ(FindAsked(script, "File not found"), -1);
        EXPECT_EQ(openPath(), path);
        Stop();
    }
}

}  // namespace

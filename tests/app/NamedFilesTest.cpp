// The files the program is named at its start: a database on the command line or in the recent
// list, and its settings file.
#include "platform/base/FileSystem.h"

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

}  // namespace

// Settings reach the disk as they change: a program killed afterwards has lost none of them.
#include "platform/base/File.h"
#include "platform/window/Frame.h"

#include "foundation/StringUtil.h"

#include "StartupFixture.h"

#include <chrono>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kChildVariable = "PEDIVAR_KILLED_SETTINGS_CHILD";

// The child of the test below: the program started on a database, a message the user switched
// off and a preference changed, then waiting to be killed. It runs only when the test starts it
// (the variable names the settings file, the database and the file that says it is ready).
TEST_F(StartupTest, KilledAfterSettingsChangedChild)
{
    const char* spec = getenv(kChildVariable);
    if (!spec)
        GTEST_SKIP() << "run by SettingsChangedBeforeAKillAreKept";
    CStringArray parts;
    SplitString(spec, parts, '|');
    ASSERT_EQ(parts.GetSize(), 3);
    CSettingsStore::Get().SetFilePath(parts[0]);
    NoTip();
    CMessageBoxScript script;
    ASSERT_TRUE(Start({parts[1], "-disablecheck"}));
    script.Answer(IDYES, TRUE);  // "Don't show this message again" ticked
    EXPECT_TRUE(YesNoMsgDefaultNo("WarnOnLengthySearch", 0, "This search may take a long time. Go on?"));
    CPreferences page = Prefs();
    page.m_nBackupCount = 5;
    ExchangePreferenceGroup(prefMiscPage, page, FALSE);
    {
        CFile ready(parts[2], CFile::modeCreate | CFile::modeWrite);
    }
    for (int waited = 0; waited < 60000; waited += 50)
        AfxPumpFor(50);
    FAIL() << "the child was never killed";
}

// Killed at once (SIGKILL, no exit runs): the next start opens the last database again and
// keeps the message switched off and the preference changed in the killed run.
TEST_F(StartupTest, SettingsChangedBeforeAKillAreKept)
{
    const CString path = JoinPath(getenv("TMPDIR"), "killed.vdb");
    const CString ready = JoinPath(getenv("TMPDIR"), "killed.ready");
    const CString settings = JoinPath(getenv("TMPDIR"), "killed.settings");
    MakeDatabaseFile(path);
    unlink(ready);
    unlink(settings);

    const pid_t child =
        SpawnChildTest("KilledAfterSettingsChangedChild", kChildVariable,
                       std::string(settings.GetString()) + "|" + path.GetString() + "|" + ready.GetString());
    ASSERT_NE(child, 0);
    for (int waited = 0; waited < 60000 && !FileExists(ready); waited += 50)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const bool started = FileExists(ready);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(started) << "the child did not get ready";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    CSettingsStore& store = CSettingsStore::Get();
    store.SetFilePath(settings);
    ASSERT_TRUE(store.Load());
    NoTip();
    CMessageBoxScript script;
    ASSERT_TRUE(Start());
    CDocument* doc = static_cast<CFrameWnd*>(m_app->m_pMainWnd)->GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetPathName(), path);
    int answer = 0;
    EXPECT_FALSE(GetMessageBoxSetting("WarnOnLengthySearch", &answer));
    EXPECT_EQ(answer, IDYES);
    EXPECT_EQ(Prefs().m_nBackupCount, 5);
}

}  // namespace

/*
 * Starts the program on a database file made in the TMPDIR folder, as made or with sample data
 * added, and runs one test of this same executable in a second process, for tests that end the
 * program from outside.
 */
#include "StartupFixture.h"

#include "database/window/RegDocViewManager.h"
#include "registers/window/RegView.h"

#include "breeding/document/window/PvDocument.h"

#include "app/frame/MainFrame.h"

#include <spawn.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// A failed ASSERT_TRUE leaves only this function, so callers wrap the call in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void StartupTest::StartOnNewFile(LPCTSTR fileName)
{
    NoTip();
    const CString path = JoinPath(getenv("TMPDIR"), fileName);
    MakeDatabaseFile(path);
    CMessageBoxScript script;
    ASSERT_TRUE(Start({path, "-disablecheck"}));
    AfxPumpFor(20);  // the start's own showing of the list last used
}

CRegView* StartupTest::StartOnSampleRecords(LPCTSTR fileName, int nRegNo)
{
    NoTip();
    const CString path = JoinPath(getenv("TMPDIR"), fileName);
    MakeDatabaseFile(path);
    if (!Start({path, "-disablecheck"})) {
        ADD_FAILURE() << "the program did not start on " << path;
        return nullptr;
    }
    for (int i = 0; i < 5; ++i)
        AfxPumpMessages();
    CPvDoc& doc = GetOpenPvDocument()->GetPvDoc();
    {
        CMessageBoxScript script;
        doc.AddSampleData();
    }
    auto* frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
    auto* pane = frame ? dynamic_cast<CRegDocViewManager*>(frame->GetRegViewManager()) : nullptr;
    // Activation comes first; if it fails, the window is not looked up and the result is null.
    auto* view = doc.ActivateRegView(nRegNo) && pane ? dynamic_cast<CRegView*>(pane->GetViewWnd(nRegNo)) : nullptr;
    if (!view)
        ADD_FAILURE() << "no record view of register " << nRegNo;
    return view;
}

// Returns 0 on failure; otherwise the caller has to reap the child with waitpid.
pid_t StartupTest::SpawnChildTest(const char* pszTest, const char* pszVariable, const std::string& value)
{
    std::string self(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n <= 0)
        return 0;
    // readlink adds no terminating null, so its count sets the length.
    self.resize(size_t(n));
    std::string filter = std::string("--gtest_filter=StartupTest.") + pszTest;
    char* argv[] = {self.data(), filter.data(), nullptr};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back(std::string(pszVariable) + "=" + value);
    // Pointers are taken only once env is complete, as growing it can move the strings.
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    return posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()) == 0 ? child : 0;
}

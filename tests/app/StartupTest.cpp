#include "platform/base/File.h"
#include "platform/base/FileSet.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/Printing.h"
#include "platform/window/DocView.h"
#include "platform/window/Frame.h"
#include "platform/window/SingleInstance.h"

#include "resources/app/ids/MainFrame.h"

#include "ui/MyDialog.h"

#include "breeding/document/window/PvDocument.h"
#include "records/RegisterNumbers.h"

#include "app/frame/MainFrame.h"
#include "app/startup/HelpFiles.h"

#include "tests/support/KilledAtRename.h"

#include "StartupFixture.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

TEST_F(StartupTest, FirstStartReachesTheMainWindowWithSplashAndTip)
{
    CMessageBoxScript script;
    ASSERT_TRUE(Start());
    auto* frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsWindowVisible());
    // The window class a second start looks for.
    EXPECT_TRUE(m_app->m_bWindowClassRegistered);
    WNDCLASS wc{};
    EXPECT_TRUE(GetClassInfo(nullptr, MAIN_WINDOW_CLASS_NAME, &wc));
    // Names, terms, prompts and the data folder.
    EXPECT_STREQ(m_app->GetAppName(), "Pedivar for Cavies");
    EXPECT_STREQ(ExpandTerms("~AppDir~ ~MaleAnimals~ ~FullBreed~"),
                 "Pedivar for Cavies 6 Boars Full Breed Description");
    EXPECT_EQ(GetRegisteredMessagePrompts().size(), 75u);
    EXPECT_STREQ(CProfile::Get().GetRoot(), "Software\\Quorel Technologies Ltd\\Pedivar for Cavies 6");
    const CString data = AppGlobals().m_strDataFolder;
    EXPECT_TRUE(FolderExists(data));
    EXPECT_NE(data.Find("Quorel Technologies Ltd/Pedivar for Cavies 6"), -1);
    EXPECT_STREQ(AppGlobals().m_strErrorLogPath, JoinPath(data, AppGlobals().m_strExeName + ".err"));
    // The menus carry the terms' texts.
    CString about;
    CMenu* bar = CMenu::FromHandle(::GetMenu(frame->m_hWnd));
    CMenu* help = bar->GetSubMenu(bar->GetMenuItemCount() - 1);  // the last menu
    help->GetMenuString(ID_APP_ABOUT, about, MF_BYCOMMAND);
    EXPECT_STREQ(about, "&About Pedivar for Cavies...");
    // No tutorials: the splash shows at once (a warning closes it early); the tip of the day
    // opens once the loop runs.
    EXPECT_TRUE(WasSplashShown());
    CString opened;
    SetMyDialogInitHook([&](CWnd& dlg) {
        opened = dlg.GetRuntimeClass()->m_lpszClassName;
        static_cast<CDialog&>(dlg).EndDialog(IDCANCEL);
    });
    AfxPumpFor(100);
    SetMyDialogInitHook(nullptr);
    EXPECT_STREQ(opened, "CTipOfTheDayDlg");
    // A key closes the splash and is taken.
    MSG key{};
    key.hwnd = frame->m_hWnd;
    key.message = WM_KEYDOWN;
    key.wParam = VK_SPACE;
    if (IsSplashShown()) {
        EXPECT_TRUE(m_app->PreTranslateMessage(&key));
        EXPECT_FALSE(IsSplashShown());
    }
    EXPECT_FALSE(m_app->PreTranslateMessage(&key));
}

TEST_F(StartupTest, ThePreviousVersionsSettingsAreTakenOverOnce)
{
    CSettingsStore& store = CSettingsStore::Get();
    const CString old = "Software\\Quorel Technologies Ltd\\Pedivar for Cavies 5";
    const DWORD off = 0;
    store.SetValue(old + "\\Preferences", "LoadLastFile", REG_DWORD, &off, 4);
    store.SetValue(old + "\\Preferences\\Deeper", "Kept", REG_SZ, "yes", 3);
    store.SetValue(old + "\\TipOfTheDay", "ShowAtStartup", REG_DWORD, &off, 4);
    CMessageBoxScript script;
    ASSERT_TRUE(Start());
    EXPECT_EQ(Prefs().m_nLoadLastFile, 0);
    CSettingsKey key;
    CString text;
    ASSERT_TRUE(key.Open("Software\\Quorel Technologies Ltd\\Pedivar for Cavies 6\\Preferences\\Deeper"));
    EXPECT_TRUE(key.QueryString("Kept", text));
    Stop();

    // The next start finds its own settings and copies nothing.
    const DWORD on = 1;
    store.SetValue(old + "\\Preferences", "LoadLastFile", REG_DWORD, &on, 4);
    ResetAll();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Prefs().m_nLoadLastFile, 0);
}

TEST_F(StartupTest, LastFileMissingStartsANewDatabase)
{
    NoTip();
    Store("Recent File List", "File1", "/no/such/herd.vdb");
    Store("Preferences", "LoadLastFile", DWORD(1));
    CMessageBoxScript script;
    ASSERT_TRUE(Start());
    EXPECT_NE(FindAsked(script, "Error loading /no/such/herd.vdb."), -1);
    CDocument* doc = static_cast<CFrameWnd*>(m_app->m_pMainWnd)->GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
    // The frame of the failed open went without ending the program with it.
    EXPECT_FALSE(AfxIsQuitPending());
}

// The same start as the program runs it, to its end: after the message the main window shows and
// the program's loop runs until the user closes it; every window goes once, also at the exit.
TEST_F(StartupTest, LastFileMissingRunsTheMainWindowAndEndsCleanly)
{
    NoTip();
    Store("Recent File List", "File1", "/media/stick/herd.vdb");
    Store("Preferences", "LoadLastFile", DWORD(1));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CMessageBoxScript script({IDOK, IDNO, IDNO});
            if (!Start())
                std::exit(2);
            CWnd* main = m_app->m_pMainWnd;
            if (!main || !main->IsWindowVisible() || FindAsked(script, "Error loading") == -1)
                std::exit(3);
            main->PostMessage(WM_COMMAND, ID_APP_EXIT);
            m_app->Run();
            std::exit(m_app->m_pMainWnd ? 4 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(StartupTest, AFileOnTheCommandLineIsOpened)
{
    NoTip();
    const CString path = JoinPath(getenv("TMPDIR"), "herd.vdb");
    MakeDatabaseFile(path);
    CMessageBoxScript script;
    ASSERT_TRUE(Start({path, "-forcemainwinsize", "-disablecheck"}));
    CDocument* doc = static_cast<CFrameWnd*>(m_app->m_pMainWnd)->GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->GetPathName(), path);
    EXPECT_TRUE(AppGlobals().m_bForceMainWindowSize);
    EXPECT_TRUE(CommandLineInfo().m_bDisableCheck);
}

TEST_F(StartupTest, DataFolderFromTheCommandLine)
{
    NoTip();
    const CString folder = JoinPath(getenv("TMPDIR"), "herd data");
    CreateFolder(folder);
    CMessageBoxScript script;
    ASSERT_TRUE(Start({"-datadir " + folder}));
    EXPECT_STREQ(AppGlobals().m_strDataFolder, folder);
    EXPECT_STREQ(AppGlobals().m_strErrorLogPath, JoinPath(folder, AppGlobals().m_strExeName + ".err"));
    Stop();
    SetDataFolderOverride("");
}

TEST_F(StartupTest, InstallModeAsksItsQuestionsAndEnds)
{
    struct {
        int answer;
        int simplified;
    } cases[] = {{IDNO, 1}, {IDYES, 0}};
    for (const auto& c : cases) {
        ResetAll();
        CSettingsStore::Get().Clear();
        CMessageBoxScript script;
        PrinterEntry printer;
        if (!GetDefaultPrinterEntry(printer))
            script.Answer(IDOK);  // the warning about the printer
        script.Answer(c.answer);  // the full or simplified record windows
        EXPECT_FALSE(Start({"-install"}));
        EXPECT_EQ(m_app->m_msgCur.wParam, 0u);  // ends normally
        EXPECT_EQ(m_app->m_pMainWnd, nullptr);
        EXPECT_FALSE(IsSplashShown());
        EXPECT_EQ(Prefs().m_nUseSimplifiedAnimalEntSheet, c.simplified);
        // The settings are on disk at once.
        CSettingsStore check;
        check.SetFilePath(m_settingsPath);
        ASSERT_TRUE(check.Load());
        DWORD type = 0;
        std::string value;
        EXPECT_TRUE(check.QueryValue("Software\\Quorel Technologies Ltd\\Pedivar for Cavies 6\\Preferences",
                                     "UseSimplifiedContactEntSheet", &type, &value));
        EXPECT_EQ(value[0], char(c.simplified));
        Stop();
    }
}

std::string Text(const CString& path)
{
    char buf[8] = {};
    CFile(path, CFile::modeRead).Read(buf, 7);
    return std::string(buf);
}

// A run of the program that replaces two files as a set (as the web database export does) and
// is killed when the second new file is about to take its name: the first file is new, the
// second old.
class StartupFileSetTest : public StartupTest {
protected:
    void KillReplacementIn(LPCTSTR pszFolderName)
    {
        NoTip();
        m_folder = JoinPath(getenv("TMPDIR"), pszFolderName);
        CreateFolder(m_folder);
        m_names[0] = JoinPath(m_folder, "herd.dbw");
        m_names[1] = JoinPath(m_folder, "herd.ixw");
        {
            CMessageBoxScript script;
            ASSERT_TRUE(Start());  // a run of the program
        }
        for (const CString& name : m_names)
            CFile(name, CFile::modeCreate | CFile::modeWrite).Write("old", 3);
        ASSERT_TRUE(RunKilledAtRename("/.herd.ixw.pv-unsaved~", [this] {
            CSaveFileSet set;
            for (const CString& name : m_names)
                set.Add(name).GetFile().Write("new", 3);
            set.Commit();
        }));
        ASSERT_EQ(Text(m_names[0]), "new");
        ASSERT_EQ(Text(m_names[1]), "old");
    }
    CString m_folder, m_names[2];
};

// The set that a kill cut short, some files new and some old: the next start puts the old set
// back before anything else.
TEST_F(StartupFileSetTest, AStartPutsBackASetOfFilesThatAKilledRunWasReplacing)
{
    KillReplacementIn("web set");
    Stop();
    ResetAll();

    CMessageBoxScript script;
    ASSERT_TRUE(Start());
    EXPECT_EQ(Text(m_names[0]), "old");
    EXPECT_EQ(Text(m_names[1]), "old");
    CFileFind find;
    BOOL more = find.FindFile(JoinPath(m_folder, ".*"));
    while (more) {
        more = find.FindNextFile();
        EXPECT_TRUE(find.IsDots()) << find.GetFileName().GetString();
    }
    EXPECT_EQ(FindAsked(script, "do not all come from one save or export"), -1);
}

// The journal of such a set, damaged since by one changed byte: the next start says so once,
// naming it and the earlier files kept beside it, moves it aside and promises nothing it cannot
// do; the start after it says nothing.
TEST_F(StartupFileSetTest, AStartTellsOnceOfADamagedJournalAndMovesItAside)
{
    KillReplacementIn("damaged set");
    const CString journal = JoinPath(m_folder, ".herd.dbw.pv-set");
    {
        CFile file(journal, CFile::modeReadWrite);
        file.Seek(25, CFile::begin);
        file.Write("#", 1);
    }
    Stop();
    ResetAll();
    {
        CMessageBoxScript script;
        ASSERT_TRUE(Start());
        const int told = FindAsked(script, "The journal .herd.dbw.pv-set in " + m_folder + ", which ");
        ASSERT_NE(told, -1);
        const CString& text = script.GetAsked()[size_t(told)].text;
        EXPECT_NE(text.Find("is damaged"), -1) << text.GetString();
        EXPECT_NE(text.Find("moved aside as .herd.dbw.pv-set.damaged."), -1) << text.GetString();
        EXPECT_NE(text.Find("(the earlier herd.ixw)"), -1) << text.GetString();
        EXPECT_EQ(FindAsked(script, "do not all come from one save or export"), -1);
        EXPECT_TRUE(PathExists(journal + ".damaged"));
        EXPECT_FALSE(PathExists(journal));
    }
    Stop();
    ResetAll();
    CMessageBoxScript script;
    ASSERT_TRUE(Start());
    EXPECT_EQ(FindAsked(script, ".herd.dbw.pv-set"), -1);
}

TEST_F(StartupTest, ASecondProgramHandsOverAndEnds)
{
    // Two real starts of the program, each with the same private folders.
    const CString root = JoinPath(getenv("TMPDIR"), "two-starts");
    for (LPCTSTR sub : {"config", "data", "runtime"})
        CreateFolder(JoinPath(root, sub));
    chmod(JoinPath(root, "runtime"), 0700);
    auto launch = [&](std::vector<std::string> args) {
        pid_t pid = fork();
        if (pid == 0) {
            setenv("XDG_CONFIG_HOME", JoinPath(root, "config"), 1);
            setenv("XDG_DATA_HOME", JoinPath(root, "data"), 1);
            setenv("XDG_RUNTIME_DIR", JoinPath(root, "runtime"), 1);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            std::vector<char*> argv{const_cast<char*>(PEDIVAR_EXE)};
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(PEDIVAR_EXE, argv.data());
            _exit(127);
        }
        return pid;
    };
    const pid_t first = launch({});
    ASSERT_GT(first, 0);
    struct CEnd {
        pid_t pid;
        ~CEnd()
        {
            int status = 0;
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    } endFirst{first};
    const CString socket =
        JoinPath(JoinPath(root, "runtime"), CString("pedivar/") + MAIN_WINDOW_CLASS_NAME + ".socket");
    for (int i = 0; i < 200 && !PathExists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(PathExists(socket)) << "the first copy did not start";

    const auto begun = std::chrono::steady_clock::now();
    const pid_t second = launch({"/tmp/some-herd.vdb"});
    int status = 0;
    ASSERT_EQ(waitpid(second, &status, 0), second);
    const auto took = std::chrono::steady_clock::now() - begun;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_LT(took, std::chrono::seconds(3));
    // The first copy runs on.
    EXPECT_EQ(waitpid(first, &status, WNOHANG), 0);
}

// A second start while the program runs on another display of the user's: the running copy's
// window cannot come forward here, so this start says where the program runs, and ends.
TEST_F(StartupTest, ASecondStartOnAnotherDisplaySaysWhereTheProgramRuns)
{
    NoTip();
    // The running copy, as the second start meets it: it takes the command line and answers
    // that it runs on display :0.
    const CString folder = JoinPath(getenv("XDG_RUNTIME_DIR"), "pedivar");
    mkdir(folder, 0700);
    const CString path = JoinPath(folder, CString(MAIN_WINDOW_CLASS_NAME) + ".socket");
    unlink(path);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path, sizeof addr.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    std::string received;
    std::thread running([&] {
        const int fd = accept(listener, nullptr, nullptr);
        if (fd < 0)
            return;
        char buffer[4096];
        pollfd p{fd, POLLIN, 0};
        while (poll(&p, 1, 300) > 0) {
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            received.append(buffer, size_t(n));
        }
        const std::string where = "display :0";
        std::string answer(1, 'E');
        for (int i = 0; i < 4; ++i)
            answer.push_back(char((where.size() >> (8 * i)) & 0xFF));
        answer += where;
        send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(fd);
    });
    CMessageBoxScript script;
    EXPECT_FALSE(Start({"/tmp/another-herd.vdb"}));
    running.join();
    close(listener);
    unlink(path);
    EXPECT_EQ(m_app->m_msgCur.wParam, 0u);  // ends normally
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_NE(received.find("/tmp/another-herd.vdb"), std::string::npos);  // the command line was handed over
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_NE(script.GetAsked()[0].text.Find("is already running for you on display :0"), -1)
        << script.GetAsked()[0].text;
    EXPECT_EQ(script.GetAsked()[0].text.Find('~'), -1);
}

}  // namespace

// A database that cannot open leaves the recent-file list when it never will: nothing is there,
// a folder, or a file that is not a database; the program starts on a new database instead.
TEST_F(StartupTest, ALastFileThatCannotOpenLeavesTheRecentFiles)
{
    NoTip();
    const CString folder = JoinPath(getenv("TMPDIR"), "a folder.vdb");
    ASSERT_TRUE(CreateFolder(folder));
    const CString notes = JoinPath(getenv("TMPDIR"), "notes.vdb");
    std::ofstream(notes.GetString()) << "Not a database\n";
    for (const CString& last : {CString("/no/such/herd.vdb"), folder, notes}) {
        const CString kept = JoinPath(getenv("TMPDIR"), "kept.vdb");
        Store("Recent File List", "File1", last);
        Store("Recent File List", "File2", kept);
        Store("Preferences", "LoadLastFile", DWORD(1));
        {
            CMessageBoxScript script;
            ASSERT_TRUE(Start());
            EXPECT_NE(FindAsked(script, "Error loading"), -1) << last.GetString();
            ASSERT_NE(m_app->m_pRecentFileList, nullptr);
            ASSERT_EQ(m_app->m_pRecentFileList->GetCount(), 1) << last.GetString();
            EXPECT_EQ((*m_app->m_pRecentFileList)[0], kept);
            Stop();
        }
        // The next start no longer tries it.
        CMessageBoxScript script;
        ASSERT_TRUE(Start());
        EXPECT_EQ(FindAsked(script, last), -1) << last.GetString();
        Stop();
    }
    // A database whose first word alone is damaged is no file of another kind: it stays, to be
    // opened again once it is restored.
    const CString damaged = JoinPath(getenv("TMPDIR"), "damaged.vdb");
    MakeDatabaseFile(damaged);
    {
        std::fstream file(damaged.GetString(), std::ios::in | std::ios::out | std::ios::binary);
        const char first = char(file.get() ^ 0x5A);
        file.seekp(0);
        file.put(first);
        ASSERT_TRUE(file.good());
    }
    Store("Recent File List", "File1", damaged);
    Store("Recent File List", "File2", JoinPath(getenv("TMPDIR"), "kept.vdb"));
    CMessageBoxScript script;
    ASSERT_TRUE(Start());
    EXPECT_NE(FindAsked(script, "Error loading"), -1);
    ASSERT_NE(m_app->m_pRecentFileList, nullptr);
    ASSERT_EQ(m_app->m_pRecentFileList->GetCount(), 2);
    EXPECT_EQ((*m_app->m_pRecentFileList)[0], damaged);
}

// A recent database whose open is given up (the changes to the open one are not let go) stays
// in the list, to be opened another time.
TEST_F(StartupTest, ARecentFileWhoseOpenWasCancelledStays)
{
    const CString other = JoinPath(getenv("TMPDIR"), "other.vdb");
    MakeDatabaseFile(other);
    ASSERT_NE(StartOnSampleRecords("open.vdb", breg_animals), nullptr);
    m_app->AddToRecentFileList(other);
    ASSERT_TRUE(GetOpenPvDocument()->IsModified());
    const int at = [&] {
        for (int i = 0; i < m_app->m_pRecentFileList->GetCount(); ++i)
            if ((*m_app->m_pRecentFileList)[i] == other)
                return i;
        return -1;
    }();
    ASSERT_GE(at, 0);
    CMessageBoxScript script({IDCANCEL, IDCANCEL});
    m_app->OnCmdMsg(UINT(ID_FILE_MRU_FILE1 + at), CN_COMMAND, nullptr, nullptr);
    EXPECT_FALSE(script.GetAsked().empty());
    EXPECT_NE(GetOpenPvDocument()->GetPathName(), other);
    bool listed = false;
    for (int i = 0; i < m_app->m_pRecentFileList->GetCount(); ++i)
        listed = listed || (*m_app->m_pRecentFileList)[i] == other;
    EXPECT_TRUE(listed);
}

// Desktop services: opening targets without a shell, the clipboard, files dropped on a window.
#include "platform/window/Clipboard.h"
#include "platform/window/Shell.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

// Exercises opening targets, the clipboard and file drops through the platform's own calls.
// LaunchRecorder replaces the starting of programs with a hook, so tests that build one compare
// argument vectors and launch nothing. The clipboard is shared by the process, so its tests pair
// each successful open with a close. A simulated drop reaches OnDropFiles through the message map;
// the handler copies what it needs into members, which the test reads once the simulating call has
// returned.
CString CurrentFolder()
{
    char cwd[PATH_MAX];
    EXPECT_NE(getcwd(cwd, sizeof cwd), nullptr);
    return CString(cwd);
}

// Records each argument vector instead of starting a program.
struct LaunchRecorder {
    std::vector<std::vector<CString>> started;
    // The hook hands this value back as the result of the start, so a test sets it to FALSE to
    // play a launch that failed.
    BOOL answer = TRUE;
    AfxLaunchHook previous;
    LaunchRecorder()
    {
        // The lambda captures this, so the recorder has to stay at one address for as long as the
        // hook is installed.
        previous = AfxSetLaunchHook([this](const std::vector<CString>& argv) {
            started.push_back(argv);
            return answer;
        });
    }
    // The former hook goes back before the members are destroyed; otherwise a later launch would
    // write into a vector that is gone.
    ~LaunchRecorder() { AfxSetLaunchHook(previous); }
};

TEST(Shell, TargetsReachTheOpenerAsOneArgument)
{
    // Targets without a scheme or leading slash are expected under the working directory, so "-h"
    // becomes the folder plus "/-h" and starts with a slash, not a dash.
    const CString cwd = CurrentFolder();
    struct Case {
        const char* target;
        CString expected;
    } cases[] = {
        {"https://example.org/a b?x=1&y=2", "https://example.org/a b?x=1&y=2"},
        {"mailto:someone@example.org?subject=Litter%20due", "mailto:someone@example.org?subject=Litter%20due"},
        {"/home/breeder/My Records; rm -rf ~.pvd", "/home/breeder/My Records; rm -rf ~.pvd"},
        {"/tmp/$(touch x)`id`'\"", "/tmp/$(touch x)`id`'\""},
        {"-h", cwd + "/-h"},  // never an option of the opener
        {"--version", cwd + "/--version"},
        {"notes/pedigree.txt", cwd + "/notes/pedigree.txt"},
        {"C:report.txt", cwd + "/C:report.txt"},  // one letter is no scheme
    };
    LaunchRecorder rec;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Cleared for each target, so the size check below counts the launches of this case alone.
        rec.started.clear();
        EXPECT_TRUE(AfxShellOpen(c.target));
        ASSERT_EQ(rec.started.size(), 1u);
        // Two entries are the program and the whole target: spaces, semicolons, quotes and
        // "$(...)" neither split it nor get expanded. The ASSERT also guards the indexing that
        // follows.
        ASSERT_EQ(rec.started[0].size(), 2u);
        EXPECT_STREQ(rec.started[0][0], "xdg-open");
        EXPECT_STREQ(rec.started[0][1], c.expected);
    }
}

TEST(Shell, RefusalsAndFailures)
{
    LaunchRecorder rec;
    EXPECT_FALSE(AfxShellOpen(""));
    EXPECT_FALSE(AfxShellOpen(nullptr));
    // An empty or null target is turned down before the hook is reached, so nothing is recorded.
    EXPECT_TRUE(rec.started.empty());

    // The classic entry: known verbs only, and never extra parameters for a program.
    EXPECT_GT(INT_PTR(ShellExecute(nullptr, "open", "https://example.org", nullptr, nullptr, SW_SHOWNORMAL)), 32);
    // A null verb is accepted like "open". By the convention of ShellExecute a result above 32
    // means success.
    EXPECT_GT(INT_PTR(ShellExecute(nullptr, nullptr, "/tmp", nullptr, nullptr, SW_SHOWNORMAL)), 32);
    EXPECT_EQ(INT_PTR(ShellExecute(nullptr, "print", "/tmp/a.txt", nullptr, nullptr, SW_SHOWNORMAL)), SE_ERR_NOASSOC);
    EXPECT_EQ(INT_PTR(ShellExecute(nullptr, "open", "/tmp/a.sh", "; rm -rf /", nullptr, SW_SHOWNORMAL)),
              SE_ERR_NOASSOC);
    // Of the four calls above only the web address and "/tmp" got as far as the hook; the "print"
    // verb and the call with parameters were refused earlier.
    EXPECT_EQ(rec.started.size(), 2u);

    // A start that fails is reported as a failure.
    rec.answer = FALSE;
    EXPECT_FALSE(AfxShellOpen("/tmp/a.txt"));
    EXPECT_LE(INT_PTR(ShellExecute(nullptr, "open", "/tmp/a.txt", nullptr, nullptr, SW_SHOWNORMAL)), 32);
}

TEST(Shell, MissingProgramIsAFailure)
{
    // No recorder is installed here, so the real start runs, and a program that cannot be found
    // has to come back to the caller as FALSE.
    EXPECT_FALSE(AfxStartDetached({CString("/nonexistent/pedivar-no-such-program")}));
    EXPECT_FALSE(AfxStartDetached({}));
}

TEST(Clipboard, TextRoundTrip)
{
    // Holds characters of several bytes and a CR LF pair, so a conversion of either on the way in
    // or out would break the comparison.
    const char* text = "Agouti Golden — Ré 3\r\nSecond line";
    ASSERT_TRUE(AfxSetClipboardText(text));
    CString back;
    ASSERT_TRUE(AfxGetClipboardText(back));
    EXPECT_STREQ(back, text);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST(Clipboard, ClassicSequence)
{
    const char* text = "Litter 12: 3 sows, 1 boar";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));  // already open
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    // One byte more than strlen, for the terminating zero that the copy below includes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    ASSERT_NE(block, nullptr);
    std::memcpy(GlobalLock(block), text, std::strlen(text) + 1);
    GlobalUnlock(block);
    // Once this succeeds the block belongs to the clipboard, so it is not freed here, unlike the
    // refused one further down.
    EXPECT_NE(SetClipboardData(CF_TEXT, block), nullptr);
    EXPECT_TRUE(CloseClipboard());

    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE h = GetClipboardData(CF_TEXT);
    ASSERT_NE(h, nullptr);
    // The handle is still the clipboard's: it is locked to read and unlocked again, but never
    // freed.
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(static_cast<HGLOBAL>(h))), text);
    GlobalUnlock(static_cast<HGLOBAL>(h));
    EXPECT_EQ(GetClipboardData(2), nullptr);  // a bitmap: not offered
    EXPECT_TRUE(CloseClipboard());

    // Not open: nothing is taken, the block stays the caller's.
    HGLOBAL spare = GlobalAlloc(GHND, 4);
    EXPECT_EQ(SetClipboardData(CF_TEXT, spare), nullptr);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    GlobalFree(spare);

    // A block without a terminating zero ends at its size.
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL raw = GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(GlobalLock(raw), "abc", 3);
    GlobalUnlock(raw);
    // The clipboard was not emptied after this open, yet the text read back is "abc": new data
    // replaces the older data of the same format.
    EXPECT_NE(SetClipboardData(CF_TEXT, raw), nullptr);
    CloseClipboard();
    CString back;
    ASSERT_TRUE(AfxGetClipboardText(back));
    EXPECT_STREQ(back, "abc");
}

// A window that lists the files dropped on it.
class CDropTargetWnd : public CWnd {
public:
    std::vector<CString> files;
    UINT reportedCount = 0;
    void OnDropFiles(HDROP hDrop)
    {
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        reportedCount = DragQueryFile(hDrop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < reportedCount; ++i) {
            // With a null buffer the call returns the length without the terminating zero, hence
            // the + 1 for both the buffer and its size.
            const UINT length = DragQueryFile(hDrop, i, nullptr, 0);
            CString name;
            DragQueryFile(hDrop, i, name.GetBuffer(int(length) + 1), length + 1);
            // Sets the string's length from the terminator just written, so it has to come before
            // the name is copied.
            name.ReleaseBuffer();
            files.push_back(name);
        }
        // Six bytes hold five characters and the zero, so "/tmp/Herd book.pvd" is cut to "/tmp/".
        char small[6];
        EXPECT_EQ(DragQueryFile(hDrop, 0, small, sizeof small), 5u);  // cut to fit, terminated
        EXPECT_EQ(std::strlen(small), 5u);
        EXPECT_EQ(DragQueryFile(hDrop, reportedCount, small, sizeof small), 0u);
        // Releases the drop handle, so every query has to come before it.
        DragFinish(hDrop);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDropTargetWnd, CWnd)
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

TEST(DropFiles, FilesDroppedOnAcceptingWindowArriveInOrder)
{
    CDropTargetWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, AfxRegisterWndClass(0), "Drop here", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
    const char* paths[] = {"/tmp/Herd book.pvd", "/tmp/Ré sow.txt"};

    AfxSimulateDropFiles(wnd.m_hWnd, paths, 2);
    EXPECT_TRUE(wnd.files.empty());  // not accepting yet

    wnd.DragAcceptFiles(TRUE);
    AfxSimulateDropFiles(wnd.m_hWnd, paths, 2);
    EXPECT_EQ(wnd.reportedCount, 2u);
    ASSERT_EQ(wnd.files.size(), 2u);
    EXPECT_STREQ(wnd.files[0], paths[0]);
    EXPECT_STREQ(wnd.files[1], paths[1]);
    wnd.DestroyWindow();
}

// Only local files are dropped: links and mail addresses are refused, and a mixed drop brings
// just its files. A short buffer takes whole characters only.
class CDropRecorder : public CWnd {
public:
    // Counts handler calls, so a refused drop shows as an unchanged number.
    int drops = 0;
    std::vector<CString> files;
    CString cut;
    UINT cutLength = 0;
    void OnDropFiles(HDROP hDrop)
    {
        ++drops;
        files.clear();
        for (UINT i = 0, n = DragQueryFile(hDrop, 0xFFFFFFFF, nullptr, 0); i < n; ++i) {
            char name[256] = "";
            DragQueryFile(hDrop, i, name, sizeof name);
            files.push_back(name);
        }
        char small[8];
        // Filled with a letter first, so the zero that ends the cut name can only have been
        // written by the query.
        std::memset(small, 'x', sizeof small);
        cutLength = DragQueryFile(hDrop, 0, small, sizeof small);
        cut = small;
        DragFinish(hDrop);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDropRecorder, CWnd)
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

TEST(DropFiles, OnlyLocalFilesAreDroppedAndNamesAreCutWhole)
{
    CDropRecorder wnd;
    // The extended style makes the window accept files from its creation, with no call to
    // DragAcceptFiles.
    ASSERT_TRUE(wnd.CreateEx(WS_EX_ACCEPTFILES, AfxRegisterWndClass(0), "Drop here", WS_OVERLAPPEDWINDOW,
                             CRect(0, 0, 200, 100), nullptr, 0));
    struct Case {
        std::vector<const char*> urls;
        bool taken;
        std::vector<CString> files;
    };
    const Case cases[] = {
        {{"https://example.org/cavy.png"}, false, {}},
        {{"mailto:club@example.org", "https://example.org/"}, false, {}},
        {{"https://example.org/a", "file:///tmp/R%C3%A9%20sow.txt"}, true, {"/tmp/Ré sow.txt"}},
        {{"file:///tmp/herd.pvd", "file:///tmp/other.pvd"}, true, {"/tmp/herd.pvd", "/tmp/other.pvd"}},
    };
    for (const Case& c : cases) {
        const int before = wnd.drops;
        EXPECT_EQ(AfxSimulateDropUrls(wnd.m_hWnd, c.urls.data(), int(c.urls.size())), c.taken ? TRUE : FALSE)
            << c.urls[0];
        EXPECT_EQ(wnd.drops, before + (c.taken ? 1 : 0)) << c.urls[0];
        if (c.taken) {
            // Compared only for accepted drops, because a refused one never runs the handler and
            // leaves the previous list in place. The names arrive decoded: "%C3%A9" is "é" and
            // "%20" a space.
            EXPECT_EQ(wnd.files, c.files) << c.urls[0];
        }
    }
    // "/tmp/Ré sow.txt" in 8 bytes: the "é" does not fit whole, so the name stops before it.
    const char* accented[] = {"/tmp/Ré sow.txt"};
    ASSERT_TRUE(AfxSimulateDropFiles(wnd.m_hWnd, accented, 1));
    EXPECT_EQ(wnd.cut, "/tmp/R");
    // The length is in bytes. "/tmp/R" takes 6, and the two bytes of "é" would make 8, leaving no
    // room for the zero.
    EXPECT_EQ(wnd.cutLength, 6u);
    wnd.DestroyWindow();
}

}  // namespace

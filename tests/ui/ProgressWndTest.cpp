// The progress window: the owner is disabled while it runs, positions are clamped, and a
// cancel reaches the running operation as the user exception.
#include "platform/base/Exceptions.h"
#include "platform/gdi/DC.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "foundation/window/ToolkitGlobals.h"

#include "ui/ProgressWnd.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Gives each test a fresh, enabled top-level frame as the owner; the tests read its enabled state
// to see when the progress window takes it away and gives it back.
class ProgressWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300),
                                     nullptr, 0));
    }
    void TearDown() override { m_frame.DestroyWindow(); }
    CWnd m_frame;
};

// The cancel is only posted in step 3, so it takes effect when a later call pumps messages. Step 4
// sets its text to "Record 4" and is then interrupted before its ++steps, which leaves steps at 3
// while the message already says 4.
TEST_F(ProgressWndTest, CancelRaisesTheUserExceptionInTheOperation)
{
    int steps = 0;
    bool cancelled = false;
    {
        // The inner block ends the window's life, so the last check after it sees what the
        // destructor does to the owner.
        CProgressWnd progress;
        ASSERT_TRUE(progress.Start(&m_frame, 103, "Checking the database", "Check", PWS_DATABASE));
        EXPECT_FALSE(m_frame.IsWindowEnabled());
        progress.SetRangeMax(0, 10);
        try {
            for (int i = 1; i <= 10; ++i) {
                progress.SetMessageF("Record %d", i);
                progress.SetPos(i);
                ++steps;
                if (i == 3)  // the user presses Cancel during the third step
                    progress.PostMessage(WM_COMMAND, IDCANCEL);
            }
        } catch (const CUserException&) {
            cancelled = true;
        }
        EXPECT_TRUE(progress.IsCancelled());
        EXPECT_STREQ(progress.GetMessage(), "Record 4");
        // The flag stays set: every later pump raises again.
        EXPECT_THROW(progress.PumpMessages(), CUserException);
    }
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(m_frame.IsWindowEnabled());  // the owner comes back with the window's end
}

TEST_F(ProgressWndTest, EscapeCancelsAndTheFlagCanBeReadInstead)
{
    CProgressWnd progress;
    ASSERT_TRUE(progress.Start(&m_frame, 103, "Adding records - please wait", "", 0x5E));
    // With raising off, PumpMessages reports through its result: TRUE to carry on, FALSE once
    // cancelled.
    progress.SetRaiseOnCancel(FALSE);
    EXPECT_TRUE(progress.PumpMessages());
    progress.PostMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(progress.PumpMessages());
    EXPECT_TRUE(progress.m_bCancelled);
    progress.DestroyWindow();
    EXPECT_TRUE(m_frame.IsWindowEnabled());
    EXPECT_FALSE(::IsWindow(progress.GetSafeHwnd()));
}

TEST_F(ProgressWndTest, PositionsAreClampedAndTextsShown)
{
    CProgressWnd progress;
    ASSERT_TRUE(progress.Start(&m_frame, 103, "Heading", "Title", PWS_DATABASE));
    // The first argument is the starting position and the second the upper end, so 25 later
    // becomes 20 and -4 becomes 0.
    progress.SetRangeMax(5, 20);
    EXPECT_EQ(progress.GetPos(), 5);
    progress.SetPos(25);
    EXPECT_EQ(progress.GetPos(), 20);
    progress.SetPos(-4);
    EXPECT_EQ(progress.GetPos(), 0);
    progress.SetMessage("Second line");
    CString text;
    progress.GetDlgItemText(IDC_PROGRESS_MESSAGE, text);
    EXPECT_STREQ(text, "Second line");
    progress.GetDlgItemText(IDC_PROGRESS_HEADING, text);
    EXPECT_STREQ(text, "Heading");
    EXPECT_NE(progress.GetDlgItem(IDCANCEL), nullptr);
    // An owner that was disabled already stays disabled afterwards.
    progress.DestroyWindow();
    m_frame.EnableWindow(FALSE);
    {
        CProgressWnd second;
        // These flags, unlike PWS_DATABASE, give a window without a Cancel button.
        ASSERT_TRUE(second.Start(&m_frame, 103, "x", "y", 8));
        EXPECT_EQ(second.GetDlgItem(IDCANCEL), nullptr);
    }
    EXPECT_FALSE(m_frame.IsWindowEnabled());
    m_frame.EnableWindow(TRUE);
}

TEST_F(ProgressWndTest, ItsCancelButtonWorksWhileTheOwnerIsDisabled)
{
    CProgressWnd progress;
    ASSERT_TRUE(progress.Start(&m_frame, 103, "Saving", "Save", PWS_DATABASE));
    // Without this the pump after the click would throw, and its result could not be read.
    progress.SetRaiseOnCancel(FALSE);
    CWnd* cancel = progress.GetDlgItem(IDCANCEL);
    ASSERT_NE(cancel, nullptr);
    AfxSimulateClick(cancel->m_hWnd);  // a real click on the button
    EXPECT_FALSE(progress.PumpMessages());
    EXPECT_TRUE(progress.IsCancelled());
}

// The program's own picture is drawn at start-up and shows in a progress window's corner.
TEST_F(ProgressWndTest, TheBuiltInPictureIsThereAndShowsAsTheBackground)
{
    // Two names stand for the same picture id; the build stops if their values drift apart.
    static_assert(IDB_BUILTIN_PICTURE == IDB_TOOLKIT_BUILTIN_PICTURE);
    InitToolkitGlobals();
    CImage picture;
    ASSERT_TRUE(picture.LoadBuiltInPicture(TOOLKIT_BUILTIN_PICTURE_CX, TOOLKIT_BUILTIN_PICTURE_CY, 1.0));
    EXPECT_EQ(picture.GetPixelSize(g_nScreenPPIX, g_nScreenPPIY),
              CSize(TOOLKIT_BUILTIN_PICTURE_CX, TOOLKIT_BUILTIN_PICTURE_CY));

    CProgressWnd progress;
    // The picture is declared before the window and so outlives it, and it is added before Start.
    ASSERT_TRUE(progress.AddImage(&picture, 7, 0, 0));
    ASSERT_TRUE(progress.Start(&m_frame, 103, "Clearing the field in every record", "Clear", PWS_DATABASE));
    progress.SetMessage("Record 12 of 40");
    progress.SetRangeMax(12, 40);
    // The image goes to a temporary folder unless an environment variable names a path where
    // someone wants to keep it.
    CString path = CString(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/progress.png";
    if (const char* keep = getenv("PEDIVAR_KEEP_PICTURE"))
        path = keep;
    EXPECT_TRUE(progress.RenderToPng(path));

    // The picture sits in the bottom-right corner at its own size; its middle is drawn, not
    // the window's face.
    CRect client;
    progress.GetClientRect(&client);
    // The caller has to free this bitmap; that is done as soon as its pixels are in the dib, which
    // is all the checks below read.
    HBITMAP shot = progress.RenderToBitmap();
    ASSERT_NE(shot, nullptr);
    CDib dib;
    ASSERT_TRUE(dib.FromBitmap(shot));
    ::DeleteObject(shot);
    // Half the picture's size in from the right and bottom edges is its centre, provided it is
    // drawn unscaled in that corner.
    CPoint middle(client.right - TOOLKIT_BUILTIN_PICTURE_CX / 2, client.bottom - TOOLKIT_BUILTIN_PICTURE_CY / 2);
    ASSERT_TRUE(client.PtInRect(middle));
    // The point is checked against the bitmap as well, since lying inside the client rectangle
    // does not prove that the bitmap is as large.
    ASSERT_LT(middle.x, dib.GetWidth());
    ASSERT_LT(middle.y, dib.GetHeight());
    EXPECT_NE(dib.GetPixel(middle.x, middle.y), GetToolkitSysColor(COLOR_BTNFACE));
    // The opposite corner keeps the face colour, so the picture was not spread over the whole
    // window.
    EXPECT_EQ(dib.GetPixel(2, 2), GetToolkitSysColor(COLOR_BTNFACE));
}

}  // namespace

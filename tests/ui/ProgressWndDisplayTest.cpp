// The progress window behind the progress display of headless work: opened by the factory,
// cancelled by its button, and reported as cancelled instead of raising.
#include "platform/window/WinApp.h"

#include "ui/ProgressWndDisplay.h"

#include <gtest/gtest.h>

namespace {
TEST(ProgressWndDisplay, FactoryMakesAWindowThatReportsCancel)
{
    CWnd frame;
    ASSERT_TRUE(
        frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
    InstallProgressWndDisplay();
    {
        std::unique_ptr<CProgressDisplay> display = NewProgressDisplay();
        ASSERT_TRUE(display);
        display->Start(&frame, 1509, "Saving cavies.pdb", 0x5C);
        auto& wnd = static_cast<CProgressWndDisplay&>(*display).GetWnd();
        CString title;
        wnd.GetWindowText(title);
        EXPECT_STREQ(title, "Saving cavies.pdb");
        display->SetRange(5, 50);
        EXPECT_EQ(wnd.GetRangeMax(), 50);
        EXPECT_FALSE(display->PumpMessages());
        wnd.PostMessage(WM_COMMAND, IDCANCEL);
        EXPECT_TRUE(display->PumpMessages());
        EXPECT_FALSE(frame.IsWindowEnabled());
    }
    EXPECT_TRUE(frame.IsWindowEnabled());
    SetProgressDisplayFactory(nullptr);
    frame.DestroyWindow();
}
}  // namespace

// Controls sized to their text: a label as wide as its text's extent shows it on one line,
// and a button tells the size that shows its text and check mark whole.
#include "platform/gdi/DC.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowDC.h"

#include <gtest/gtest.h>

namespace {

// Whether anything dark is drawn in the columns from x on.
bool InkFrom(CWnd& wnd, int x, int height)
{
    HBITMAP picture = wnd.RenderToBitmap();
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, picture);
    CRect r;
    wnd.GetClientRect(&r);
    bool ink = false;
    for (int px = x; px < r.right && !ink; ++px)
        for (int y = 0; y < height && !ink; ++y)
            ink = (CDC::FromHandle(mem)->GetPixel(px, y) & 0xFF) < 128;
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(picture);
    return ink;
}

TEST(ControlFitTest, ALabelAsWideAsItsTextKeepsItOnOneLine)
{
    CDialogTemplateData t("Fit", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 100, "MS Sans Serif", 8);
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), nullptr));
    CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(dlg.SendMessage(WM_GETFONT)));
    CClientDC dc(&dlg);
    CFont* old = dc.SelectObject(font);
    for (const char* text : {"Date of birth", "Include photographs with the pedigree"}) {
        const CSize extent = dc.GetTextExtent(text);
        CStatic label;
        ASSERT_TRUE(label.Create(text, WS_CHILD | WS_VISIBLE, CRect(0, 0, extent.cx, extent.cy), &dlg, 100));
        label.SetFont(font);
        // The last word is on the line, near the right edge.
        EXPECT_TRUE(InkFrom(label, extent.cx - 4, extent.cy)) << text;
        // Half as wide, the text wraps (and its second line is out of the label's height).
        label.MoveWindow(0, 0, extent.cx / 2, extent.cy);
        EXPECT_FALSE(InkFrom(label, extent.cx / 2 - 1, extent.cy)) << text;
        label.DestroyWindow();
    }
    dc.SelectObject(old);

    // A check box's ideal size holds its text beside the mark.
    CButton check;
    ASSERT_TRUE(
        check.Create("Include photographs", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 10, 10), &dlg, 101));
    check.SetFont(font);
    SIZE ideal{0, 0};
    ASSERT_TRUE(check.SendMessage(BCM_GETIDEALSIZE, 0, LPARAM(&ideal)));
    CClientDC dc2(&dlg);
    dc2.SelectObject(font);
    EXPECT_GT(ideal.cx, dc2.GetTextExtent("Include photographs").cx);
    EXPECT_GT(ideal.cy, 0);
    dlg.DestroyWindow();
}

}  // namespace

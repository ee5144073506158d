// The percentage dialog's refusals and the sheet that lives inside a dialog as a control.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"

#include "ui/GetPercentageDlg.h"
#include "ui/MyPropertySheetControl.h"

#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

using CPercentDlg = CScripted<CGetPercentageDlg>;

// Gives a small page of 100 by 40 dialog units with one edit, id 100. Both pages of the sheet test
// come from it, so they differ only in their caption.
CDialogTemplateData PageTemplate(LPCTSTR caption)
{
    CDialogTemplateData t(caption, WS_CHILD | DS_SETFONT, 0, 0, 100, 40);
    t.AddItem("EDIT", "", 100, 7, 7, 80, 14, WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    return t;
}

}  // namespace

// Each row runs its own dialog from the same start value of 100, so a refusal in one row cannot
// carry over into the next.
TEST(GetPercentageDlgTest, RefusesTextsThatAreNoPercentageAndValuesAtTheMinimum)
{
    struct Case {
        const char* typed;
        int refusals;
        // Compared only when the row expects no refusal; the 100 in the refused rows just repeats
        // the start value.
        double value;
    } cases[] = {{"50", 0, 50}, {"12.5 %", 0, 12.5}, {"abc", 1, 100}, {"0", 1, 100}, {"-10", 1, 100}};
    for (const Case& k : cases) {
        CPercentDlg dlg(IDD_GET_PERCENTAGE, nullptr);
        dlg.SetCaption("Scale All Fields");
        dlg.SetPrompt("Enter the amount to scale all the fields by:");
        dlg.m_value.SetFromDouble(100);
        // The bound itself is refused: with this minimum "0" fails just as "-10" does, while 12.5
        // passes.
        dlg.SetExclusiveMinimum(CDecimal(CDecimal::PERCENT_PLACES));
        CString prompt, start;
        // Runs inside DoModal, so the prompt and the start text are copied out here and checked
        // once the dialog has ended.
        dlg.script = [&](CPercentDlg& d) {
            prompt = d.ItemText(IDC_GET_TEXT_PROMPT);
            start = d.ItemText(IDC_GET_TEXT_EDIT);
            TypeInto(d, IDC_GET_TEXT_EDIT, k.typed);
            d.ClickItem(IDOK);
        };
        // Has to stand before DoModal, because a refused text asks its box while the dialog is
        // still running.
        CMessageBoxScript boxes;
        const INT_PTR result = dlg.DoModal();
        EXPECT_EQ(prompt, "Enter the amount to scale all the fields by:");
        EXPECT_EQ(start, "100");
        EXPECT_EQ(int(boxes.GetAsked().size()), k.refusals) << k.typed;
        EXPECT_EQ(result, k.refusals ? IDABORT : IDOK) << k.typed;
        if (!k.refusals) {
            EXPECT_DOUBLE_EQ(dlg.m_value.ToDouble(), k.value);
        }
    }
}

TEST(MyPropertySheetControlTest, FillsItsPlaceholderAndShowsOnePageWithoutTabs)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    CWnd placeholder;
    ASSERT_TRUE(placeholder.CreateEx(0, "BUTTON", "Data", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(20, 30, 320, 230),
                                     &host, 1000));
    CDialogTemplateData t1 = PageTemplate("One"), t2 = PageTemplate("Two");
    CMyPropertyPage one(t1.Get(), "One"), two(t2.Get(), "Two");
    CMyPropertySheetControl sheet;
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    ASSERT_TRUE(sheet.CreateInside(&placeholder, TRUE));
    CRect area;
    sheet.GetWindowRect(&area);
    // The placeholder was placed in host coordinates, so the sheet's screen rectangle is converted
    // before the two are compared.
    host.ScreenToClient(&area);
    EXPECT_EQ(area, CRect(20, 30, 320, 230));
    EXPECT_FALSE(sheet.GetTabControl()->IsWindowVisible());
    EXPECT_EQ(sheet.GetActiveIndex(), 0);

    ASSERT_TRUE(sheet.ShowPage(1));
    EXPECT_EQ(sheet.GetActivePage(), &two);
    CRect page;
    two.GetWindowRect(&page);
    sheet.ScreenToClient(&page);
    // The placeholder is 320 - 20 = 300 wide and 230 - 30 = 200 high; the page takes all of it,
    // with no strip left for tabs.
    EXPECT_EQ(page, CRect(0, 0, 300, 200));
    EXPECT_FALSE(one.IsWindowVisible());
    sheet.DestroyWindow();
    host.DestroyWindow();
}

// The details style sheet worked as a user works it: ticking options group by group, then
// ordering and labelling the selected fields on the Advanced page.
#include "platform/window/CommonControls.h"
#include "platform/window/Controls.h"

#include "resources/typeset/ids/StyleConfigDialogs.h"

#include "typeset/StyleConfig.h"
#include "typeset/window/StyleConfigSheet.h"

#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// The sheet runs its script once it is up; a sheet the script leaves open is cancelled.
class CSheet : public CStyleConfigSheet {
public:
    using CStyleConfigSheet::CStyleConfigSheet;
    // Set this before DoModal. WindowProc moves it out before running it, so it runs at most once
    // for each sheet.
    std::function<void(CSheet&)> script;

    BOOL OnInitDialog() override
    {
        const BOOL result = CStyleConfigSheet::OnInitDialog();
        // Posted, not sent: the script must wait until OnInitDialog has returned and the modal
        // loop is pumping, because it presses the sheet's own buttons.
        PostMessage(WM_TEST_RUN_SCRIPT);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_TEST_RUN_SCRIPT)
            return CStyleConfigSheet::WindowProc(message, wParam, lParam);
        // The script runs from a local copy and the member is cleared first, so a second message
        // arriving while it runs finds nothing to do.
        if (auto run = std::move(script)) {
            script = nullptr;
            run(*this);
        }
        // Reached with the modal loop still going when the script pressed no closing button, for
        // instance after a failed ASSERT, which leaves just the lambda. Without this cancel
        // DoModal would not return and the test would hang.
        if (GetSafeHwnd() && (m_nFlags & CWnd::WF_CONTINUEMODAL))
            PressButton(PSBTN_CANCEL);
        return 0;
    }
};

// The page must already have its window, since the list is used without a null check. The index
// counts from 0 in display order.
CString ListText(CWnd& page, int i)
{
    CString text;
    static_cast<CListBox*>(page.GetDlgItem(IDC_STYLE_ADVANCED_LIST))->GetText(i, text);
    return text;
}

TEST(StyleConfigSheet, TickOrderAndLabelFields)
{
    CStyleConfigInfo& info = GetAnimalStyleConfigInfo();
    CStyleSpec spec;
    spec.Select(5);  // sex
    CSheet sheet(nullptr, spec, info, STYLE_OUTPUT_TEXT, FALSE);
    sheet.script = [&](CSheet& s) {
        CStyleOptionsPage& options = s.m_options;
        CTreeCtrl* tree = options.GetTree();
        // A failure here returns from the lambda, not from the test. The sheet is then cancelled
        // and the IDOK check after DoModal stops the test.
        ASSERT_NE(options.FindItem(6), nullptr);
        // Tag symbols are not offered for text output.
        EXPECT_EQ(options.FindItem(78), nullptr);
        EXPECT_TRUE(tree->GetCheck(options.FindItem(5)));
        EXPECT_FALSE(tree->GetCheck(options.FindItem(6)));
        // The hint belongs to the highlighted item, not to the ticked ones, so the item is
        // selected before the hint is read.
        tree->SelectItem(options.FindItem(6));
        CString hint;
        options.GetDlgItemText(IDC_STYLE_OPTIONS_HINT, hint);
        EXPECT_EQ(hint.Left(7), "Causes ");
        tree->SetCheck(options.FindItem(6), TRUE);  // date of birth

        // Pages count from 0. The switch comes after the tick because the Advanced list is
        // expected to hold both options, 5 from the spec and 6 just ticked.
        s.SetActivePage(1);
        CStyleAdvancedPage& advanced = s.m_advanced;
        auto* list = static_cast<CListBox*>(advanced.GetDlgItem(IDC_STYLE_ADVANCED_LIST));
        ASSERT_EQ(list->GetCount(), 2);
        EXPECT_EQ(ListText(advanced, 0), info.GetOption(info.FindOption(5)).name);
        // Positions are only for boxes that place each field.
        EXPECT_FALSE(advanced.GetDlgItem(IDC_STYLE_ADVANCED_ALIGN)->IsWindowEnabled());
        // SetCurSel sends no notification, so the LBN_SELCHANGE that a user's click would cause is
        // sent by hand. The page needs it to know which field its buttons and label act on.
        list->SetCurSel(1);
        advanced.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STYLE_ADVANCED_LIST, LBN_SELCHANGE),
                             LPARAM(list->GetSafeHwnd()));
        // The rows go from 5, 6 to 6, 5, and the selection moves with the field. The label typed
        // further down therefore still belongs to option 6.
        AfxSimulateClick(advanced.GetDlgItem(IDC_STYLE_ADVANCED_UP)->GetSafeHwnd());
        EXPECT_EQ(list->GetCurSel(), 0);
        EXPECT_EQ(ListText(advanced, 0), info.GetOption(info.FindOption(6)).name);
        EXPECT_FALSE(advanced.GetDlgItem(IDC_STYLE_ADVANCED_LABEL)->IsWindowEnabled());
        AfxSimulateClick(advanced.GetDlgItem(IDC_STYLE_ADVANCED_CUSTOM_LABEL)->GetSafeHwnd());
        EXPECT_TRUE(advanced.GetDlgItem(IDC_STYLE_ADVANCED_LABEL)->IsWindowEnabled());
        advanced.SetDlgItemText(IDC_STYLE_ADVANCED_LABEL, "Born");
        s.PressButton(PSBTN_OK);
    };
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(sheet.m_spec.IsSelected(5));
    EXPECT_TRUE(sheet.m_spec.IsSelected(6));
    // Each of the two selected fields gets an entry, although just one was given a label.
    ASSERT_EQ(sheet.m_spec.m_customisations.GetSize(), 2);
    const CStyleFieldCustomisation born = sheet.m_spec.GetCustomisation(6);
    EXPECT_EQ(born.m_strLabel, "Born");
    EXPECT_EQ(born.m_nUseCustomLabel, 1);
    // Entries are stored as strings in the order of the list. Parsing entry 0 and finding option 6
    // shows that the move up reached the spec and not just the list box.
    CStyleFieldCustomisation first;
    ASSERT_TRUE(first.FromString(sheet.m_spec.m_customisations[0]));
    EXPECT_EQ(first.m_nOption, 6);
}

TEST(StyleConfigSheet, ExclusiveOptionsKeepTheNewChoice)
{
    CStyleConfigInfo& info = GetAnimalStyleConfigInfo();
    CStyleSpec spec;
    spec.Select(78);  // tag symbols
    CSheet sheet(nullptr, spec, info, STYLE_OUTPUT_DOCUMENT, TRUE);
    sheet.script = [&](CSheet& s) {
        // 78 and 81 exclude each other. The spec starts with 78 ticked, so ticking 81 has to clear
        // 78, not be turned down.
        s.m_options.GetTree()->SetCheck(s.m_options.FindItem(81), TRUE);  // tag names list
        s.PressButton(PSBTN_OK);
    };
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(sheet.m_spec.IsSelected(78));
    EXPECT_TRUE(sheet.m_spec.IsSelected(81));
    // The Advanced page was not visited: the customisations stay as they were.
    EXPECT_EQ(sheet.m_spec.m_customisations.GetSize(), 0);

    // The same spec is used again: the first sheet changed its own m_spec, so this one still
    // starts from option 78. The description below confirms that neither sheet wrote to the
    // caller's spec.
    CSheet cancelled(nullptr, spec, info, STYLE_OUTPUT_DOCUMENT, TRUE);
    cancelled.script = [](CSheet& s) { s.PressButton(PSBTN_CANCEL); };
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(DescribeStyleSpec(spec, info), "Tag Symbols");
    EXPECT_EQ(DescribeStyleSpec(CStyleSpec(), info), "No details");
}

}  // namespace

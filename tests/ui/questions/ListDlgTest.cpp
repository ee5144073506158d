// The list, multiple-selection and two-measurement dialogs.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/WinApp.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "ui/questions/ListDlg.h"

#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// Runs the list, multiple-selection and two-measurement dialogs and checks what they show at the
// start and what they hand back. Each test fills the dialog's public members, lets a script act on
// the open window, and reads the results from the same members after DoModal. The selections go in
// as texts, while the multiple-selection dialog returns both texts and positions in the strings it
// was given.
TEST(ListDlgTest, SelectsTheInitialEntryOrTheFirstAndADoubleClickChooses)
{
    struct Case {
        const char* initial;
        int selected;
    };
    // "Satin" is found at row 1. "Rex" is no entry and "" names none, so both fall back to row 0.
    for (const Case& c : {Case{"Satin", 1}, Case{"Rex", 0}, Case{"", 0}}) {
        CScripted<CListDlg> dlg(IDD_LIST);
        dlg.m_strings.Add("Agouti");
        dlg.m_strings.Add("Satin");
        // The numbers run parallel to the strings, one for each in the same order, and end up as
        // the item data of the rows: row 1 carries 11.
        dlg.m_dataIndexes.Add(10);
        dlg.m_dataIndexes.Add(11);
        dlg.m_strPrompt = "Select the breed:";
        dlg.m_strInitial = c.initial;
        dlg.script = [&](CScripted<CListDlg>& d) {
            EXPECT_EQ(d.ItemText(IDC_LIST_PROMPT), "Select the breed:");
            EXPECT_EQ(d.GetList().GetCurSel(), c.selected) << c.initial;
            EXPECT_EQ(d.GetList().GetItemData(1), DWORD_PTR(11));
            EXPECT_EQ(CWnd::GetFocus(), &d.GetList());
            d.ClickItem(IDOK);
        };
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strChosen, c.selected ? "Satin" : "Agouti");
    }
    // A double click on an entry chooses it.
    CScripted<CListDlg> dlg(IDD_LIST);
    dlg.m_strings.Add("Agouti");
    dlg.m_strings.Add("Satin");
    dlg.script = [](CScripted<CListDlg>& d) {
        CRect r;
        d.GetList().GetItemRect(1, &r);
        // No click on OK follows, so the double click alone has to end the dialog with IDOK.
        AfxSimulateClick(d.GetList().m_hWnd, r.CenterPoint(), FALSE, TRUE);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strChosen, "Satin");
}

TEST(ListDlgTest, NoEntriesGiveAnEmptyChoice)
{
    CScripted<CListDlg> dlg(IDD_LIST);
    dlg.script = [](CScripted<CListDlg>& d) {
        // -1 is what a list box reports for no selection. OK is still accepted then, and the
        // chosen text stays empty.
        EXPECT_EQ(d.GetList().GetCurSel(), -1);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.m_strChosen.IsEmpty());
}

TEST(MultiSelStringDlgTest, StartsWithTheGivenSelectionAndReturnsPositions)
{
    CScripted<CMultiSelStringDlg> dlg(IDD_MULTI_SEL_STRING);
    for (const char* s : {"Breeds", "Titles", "Colours", "Forms"})
        dlg.m_strings.Add(s);
    // This array works both ways: it holds the texts to select at the start and is replaced by the
    // chosen ones on OK.
    dlg.m_selectedStrings.Add("Titles");
    dlg.m_selectedStrings.Add("Nothing like it");  // not an entry: ignored
    dlg.m_selectedStrings.Add("Forms");
    dlg.script = [](CScripted<CMultiSelStringDlg>& d) {
        CMyListBox& list = d.GetList();
        EXPECT_EQ(list.GetSelCount(), 2);
        // The caret goes to the first selected entry, "Titles" at row 1.
        EXPECT_EQ(list.GetCaretIndex(), 1);
        // The selection goes from rows 1 and 3 to rows 2 and 3, so the result must be "Colours"
        // and "Forms".
        list.SetSel(1, FALSE);
        list.SetSel(2, TRUE);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(dlg.m_selectedStrings.GetSize(), 2);
    EXPECT_EQ(dlg.m_selectedStrings[0], "Colours");
    EXPECT_EQ(dlg.m_selectedIndexes[0], 2);
    EXPECT_EQ(dlg.m_selectedIndexes[1], 3);

    // Select All; an entry whose text is not among the strings gives -1.
    CScripted<CMultiSelStringDlg> all(IDD_SELECT_IMPORT_CONFIGURATION);
    all.m_strings.Add("Breeds");
    all.m_strings.Add("Titles");
    all.script = [](CScripted<CMultiSelStringDlg>& d) {
        // Put straight into the list box, so the row has no counterpart in m_strings.
        d.GetList().AddItem("Extra");
        d.ClickItem(IDC_MULTI_SEL_SELECT_ALL);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(all.DoModal(), IDOK);
    // The import's list is sorted: "Extra" stands between the two.
    ASSERT_EQ(all.m_selectedIndexes.GetSize(), 3);
    EXPECT_EQ(all.m_selectedStrings[1], "Extra");
    EXPECT_EQ(all.m_selectedIndexes[1], -1);
    // "Titles" is in row 2 of the sorted list but at position 1 in m_strings; the index returned
    // is the position, not the row.
    EXPECT_EQ(all.m_selectedIndexes[2], 1);
}

TEST(XYMeasurementDlgTest, LimitsAreInclusiveAndOutsideThemTheDialogStays)
{
    // Written before the dialog is made, so the result does not depend on the unit a former run
    // left in the profile.
    CProfile::Get().WriteProfileInt("Preferences", "MeasurementUnits", 0);  // inches
    CDecimal lo, hi;
    lo.SetFromText("1");
    hi.SetFromText("10");
    CScripted<CXYMeasurementDlg> dlg(IDD_XY_MEASUREMENT, nullptr, lo, hi);
    dlg.m_strPrompt = "Enter the size of the label:";
    dlg.m_strXLabel = "Width";
    dlg.m_strYLabel = "Height";
    CMessageBoxScript boxes;
    dlg.script = [&](CScripted<CXYMeasurementDlg>& d) {
        EXPECT_EQ(d.ItemText(IDC_XY_X_LABEL), "Width:");
        EXPECT_EQ(d.ItemText(IDC_XY_Y_LABEL), "Height:");
        // 10 is the upper limit and passes, 11 is just beyond it. The later 1 for the height is
        // the lower limit, so both ends are tried.
        d.SetDlgItemText(IDC_XY_X_EDIT, "10");
        d.SetDlgItemText(IDC_XY_Y_EDIT, "11");
        d.ClickItem(IDOK);
        EXPECT_TRUE(d.m_nFlags & CWnd::WF_CONTINUEMODAL);  // refused: still open, on the Y edit
        // The focus on the second edit shows that the width of 10 was not what was refused.
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_XY_Y_EDIT));
        d.SetDlgItemText(IDC_XY_Y_EDIT, "1");
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    // Find gives -1 when the text is absent.
    EXPECT_NE(boxes.GetAsked()[0].text.Find("between"), -1);
    EXPECT_EQ(dlg.m_x.ToString(), "10");
    EXPECT_EQ(dlg.m_y.ToString(), "1");
}

}  // namespace

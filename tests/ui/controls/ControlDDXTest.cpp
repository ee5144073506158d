// Data exchange with the toolkit's controls in a dialog: the owner-stored combo box made again
// once per window, texts and values of boxes, radio groups with a base, spin ranges, fonts, and
// the percentage check.
#include "platform/window/WinApp.h"

#include "resources/toolkit/ToolkitPictures.h"

#include "foundation/window/ToolkitGlobals.h"

#include "ui/MyDialog.h"
#include "ui/controls/ControlDDX.h"
#include "ui/controls/FontSelComboBox.h"
#include "ui/controls/MyListBox.h"

#include "tests/ui/controls/DrivenDialog.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The three radio ids must stay consecutive, because CheckRadioButton treats its first two
// arguments as a range of ids.
enum {
    IDC_LABEL = 100,
    IDC_UNITS,
    IDC_LIST_ONLY,
    IDC_EDITABLE,
    IDC_NAMES,
    IDC_RADIO1,
    IDC_RADIO2,
    IDC_RADIO3,
    IDC_COUNT,
    IDC_SPIN,
    IDC_FONT,
    IDC_KIND,
};

// The dialog under test. Several starting values are awkward on purpose: a unit beyond its range,
// a text that no list holds, one with spaces round it, and a name whose case differs from the
// list's.
class CExchangeDlg : public CMyDialog {
public:
    CMyComboBox units, kind;
    CMyListBox names;
    CFontSelComboBox font;
    int unitValue = 9;
    int kindValue = 20;
    int radio = 0;
    CString listOnly = "Nothing like it", editable = " typed ", name = "Rex", face;
    // Shared by the three text exchanges: the index to select when a text is not in the list, or
    // -1 to leave the selection alone.
    int fallback = 0;

    // Set before any window exists, because the first exchange relies on it to make the combo box
    // again as owner-drawn.
    CExchangeDlg() { units.m_bOwnsItems = TRUE; }
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Must come before the labels are added: this call may replace the window, and a new combo
        // box starts empty.
        DDX_MyComboBox(pDX, IDC_UNITS, units);
        // Values 1 to 4 stand for entries 0 to 3, so value 4 selects index 3. The picture numbers
        // go to the labels in order; the last two labels get none.
        DDX_ComboListValue(pDX, IDC_UNITS, 1, 4, unitValue, "Days,Hours,Minutes,(Weeks, months)", "25,26");
        DDX_MyComboBox(pDX, IDC_KIND, kind);
        // The two arrays run in parallel: entry 1 shows "Twenty" and carries 20.
        CArray<int, int> values;
        values.Add(10);
        values.Add(20);
        CStringArray labels;
        labels.Add("Ten");
        labels.Add("Twenty");
        DDX_ComboDataValue(pDX, IDC_KIND, kindValue, values, labels);
        DDX_MyCBString(pDX, IDC_LIST_ONLY, listOnly, fallback);
        DDX_MyCBString(pDX, IDC_EDITABLE, editable, fallback);
        DDX_MyControl(pDX, IDC_NAMES, names);
        DDX_MyLBString(pDX, IDC_NAMES, name, fallback);
        DDX_IndexWithBase(pDX, IDC_RADIO1, 1, 3, radio);
        // Takes the id of the edit, yet the range ends up in the spin control beside it.
        DDX_SetSpinRange(pDX, IDC_COUNT, 1, 1000);
        DDX_FontSelComboBox(pDX, IDC_FONT, font, face, FALSE);
    }
};

using CDrivenExchangeDlg = CDrivenDialog<CExchangeDlg>;

CDialogTemplateData& Template()
{
    static CDialogTemplateData t = [] {
        CDialogTemplateData d("Exchange", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 260, 160);
        d.AddItem("STATIC", "Units:", IDC_LABEL, 7, 9, 30, 8, WS_VISIBLE);
        // The template asks for a plain drop-down list; the owner-drawn style that the test finds
        // comes from the exchange. The height of 60 includes the dropped list.
        d.AddItem("COMBOBOX", "", IDC_UNITS, 40, 7, 80, 60, WS_VISIBLE | CBS_DROPDOWNLIST | WS_TABSTOP);
        d.AddItem("COMBOBOX", "", IDC_LIST_ONLY, 130, 7, 80, 60, WS_VISIBLE | CBS_DROPDOWNLIST);
        d.AddItem("COMBOBOX", "", IDC_EDITABLE, 130, 27, 80, 60, WS_VISIBLE | CBS_DROPDOWN);
        d.AddItem("LISTBOX", "", IDC_NAMES, 7, 27, 80, 40, WS_VISIBLE | WS_BORDER | LBS_NOTIFY);
        d.AddItem("BUTTON", "A", IDC_RADIO1, 7, 75, 40, 10, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON);
        d.AddItem("BUTTON", "B", IDC_RADIO2, 7, 87, 40, 10, WS_VISIBLE | BS_AUTORADIOBUTTON);
        d.AddItem("BUTTON", "C", IDC_RADIO3, 7, 99, 40, 10, WS_VISIBLE | BS_AUTORADIOBUTTON);
        // WS_GROUP here ends the radio group that began at the first button.
        d.AddItem("EDIT", "", IDC_COUNT, 60, 75, 40, 14, WS_VISIBLE | WS_BORDER | WS_GROUP);
        d.AddItem("msctls_updown32", "", IDC_SPIN, 100, 75, 10, 14, WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT);
        d.AddItem("COMBOBOX", "", IDC_FONT, 130, 47, 120, 80, WS_VISIBLE | CBS_DROPDOWNLIST);
        d.AddItem("COMBOBOX", "", IDC_KIND, 130, 75, 80, 60, WS_VISIBLE | CBS_DROPDOWNLIST);
        return d;
    }();
    return t;
}

// Can be called again with the same dialog object: each call makes a new window, while the members
// keep their values from the run before.
void RunExchange(CDrivenExchangeDlg& dlg, const std::function<void(CExchangeDlg&)>& body)
{
    InitToolkitGlobals();
    dlg.InitModalIndirect(Template().Get());
    dlg.body = body;
    dlg.DoModal();
}

TEST(ControlDDX, AnOwnerStoredComboIsMadeAgainOncePerWindow)
{
    CDrivenExchangeDlg dlg;
    HWND first = nullptr;
    RunExchange(dlg, [&](CExchangeDlg& d) {
        first = d.units.m_hWnd;
        EXPECT_TRUE(d.units.GetStyle() & CBS_OWNERDRAWVARIABLE);
        EXPECT_TRUE(d.units.GetStyle() & WS_VSCROLL);
        EXPECT_EQ(d.units.GetDlgCtrlID(), IDC_UNITS);
        // The new window must follow the label in the window order as the old one did, since that
        // order decides the tab order.
        EXPECT_EQ(::GetWindow(d.units.m_hWnd, GW_HWNDPREV), d.GetDlgItem(IDC_LABEL)->m_hWnd);  // same place
        // The labels with their pictures; a comma inside brackets stays in the label.
        ASSERT_EQ(d.units.GetCount(), 4);
        CString text;
        d.units.GetLBText(3, text);
        EXPECT_STREQ(text, "(Weeks, months)");
        // Of the pictures "25,26", entry 1 gets the second. Entry 2 has no picture left and
        // reports -1.
        EXPECT_EQ(d.units.GetItemImage(1), 26);
        EXPECT_EQ(d.units.GetItemImage(2), -1);
        // 9 is clamped to the maximum 4: the fourth label.
        EXPECT_EQ(d.units.GetCurSel(), 3);
        ASSERT_TRUE(d.UpdateData(FALSE));
        EXPECT_EQ(d.units.m_hWnd, first);  // a later exchange leaves the window
        d.units.SetCurSel(-1);
        ASSERT_TRUE(d.UpdateData(TRUE));
        EXPECT_EQ(d.unitValue, 1);  // nothing selected: the minimum
    });
    // The wrapper object outlives its window and must have let go of the handle before it can be
    // used in another.
    EXPECT_EQ(dlg.units.m_hWnd, nullptr);
    // The same object in a new window is made owner-drawn again.
    RunExchange(dlg, [&](CExchangeDlg& d) {
        EXPECT_TRUE(d.units.GetStyle() & CBS_OWNERDRAWVARIABLE);
        // Four again, not eight: nothing from the first window is carried over.
        EXPECT_EQ(d.units.GetCount(), 4);
    });
}

TEST(ControlDDX, TextsOfListAndComboBoxes)
{
    CDrivenExchangeDlg dlg;
    RunExchange(dlg, [](CExchangeDlg& d) {
        // The first exchange ran before the body, when these lists were still empty. They are
        // filled here, and the UpdateData(FALSE) below tries the texts against real entries.
        for (const char* t : {"Alpha", "Beta"}) {
            d.SendDlgItemMessage(IDC_LIST_ONLY, CB_ADDSTRING, 0, LPARAM(t));
            d.SendDlgItemMessage(IDC_EDITABLE, CB_ADDSTRING, 0, LPARAM(t));
            d.names.AddItem(t);
        }
        // The list box has no sort style, so this entry stays third, at index 2.
        d.names.AddItem("rex");
        // A text not in the list: the first entry, when the fallback names an entry.
        d.fallback = 0;
        ASSERT_TRUE(d.UpdateData(FALSE));
        EXPECT_EQ(d.SendDlgItemMessage(IDC_LIST_ONLY, CB_GETCURSEL), 0);
        CString edit;
        d.GetDlgItemText(IDC_EDITABLE, edit);
        EXPECT_STREQ(edit, "typed");        // trimmed, into the edit field
        EXPECT_EQ(d.names.GetCurSel(), 2);  // any case
        // With the fallback -1 the selection stays as it was.
        d.SendDlgItemMessage(IDC_LIST_ONLY, CB_SETCURSEL, 1);
        d.fallback = -1;
        ASSERT_TRUE(d.UpdateData(FALSE));
        EXPECT_EQ(d.SendDlgItemMessage(IDC_LIST_ONLY, CB_GETCURSEL), 1);
        ASSERT_TRUE(d.UpdateData(TRUE));
        EXPECT_STREQ(d.listOnly, "Beta");
        // Saving takes the entry's own spelling, so "Rex" becomes "rex".
        EXPECT_STREQ(d.name, "rex");
    });
}

TEST(ControlDDX, ValuesRadioGroupsSpinsAndFonts)
{
    CDrivenExchangeDlg dlg;
    dlg.radio = 3;
    dlg.face = "no such face at all";
    RunExchange(dlg, [](CExchangeDlg& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_RADIO3), 1u);
        EXPECT_EQ(d.kind.GetCurSel(), 1);  // the entry whose data is 20
        int low = 0, high = 0;
        // The message writes the limits through the two pointers, as full 32-bit values.
        d.SendDlgItemMessage(IDC_SPIN, UDM_GETRANGE32, WPARAM(&low), LPARAM(&high));
        EXPECT_EQ(low, 1);
        EXPECT_EQ(high, 1000);
        EXPECT_GT(d.font.GetCount(), 0);
        EXPECT_EQ(d.font.GetCurSel(), 0);  // an unknown face: the first font

        // No button has the id 0, so this clears the whole range and checks nothing.
        d.CheckRadioButton(IDC_RADIO1, IDC_RADIO3, 0);
        d.SendDlgItemMessage(IDC_RADIO3, BM_SETCHECK, BST_UNCHECKED);
        d.kind.SetCurSel(-1);
        // Picks the last font, so that the saved face must come from the selection and not from
        // the first-entry default.
        d.font.SetCurSel(d.font.GetCount() - 1);
        ASSERT_TRUE(d.UpdateData(TRUE));
        EXPECT_EQ(d.radio, 0);       // none checked: base - 1
        EXPECT_EQ(d.kindValue, 10);  // none selected: the first value
        CString last;
        d.font.GetLBText(d.font.GetCount() - 1, last);
        EXPECT_STREQ(d.face, last);
        // Spoils the range, so that the 1000 read back below must come from the exchange.
        d.SendDlgItemMessage(IDC_SPIN, UDM_SETRANGE32, 0, 5);
        ASSERT_TRUE(d.UpdateData(TRUE));
        d.SendDlgItemMessage(IDC_SPIN, UDM_GETRANGE32, WPARAM(&low), LPARAM(&high));
        EXPECT_EQ(high, 1000);  // saving sets the range too
    });
}

TEST(ControlDDX, Percentages)
{
    // Turns a text into a CDecimal within one expression, as the array initialisers need.
    auto pct = [](const char* text) {
        CDecimal d;
        d.SetFromText(text);
        return d;
    };
    const CDecimal half[] = {pct("50"), pct("50")};
    // An empty result means the shares are accepted. The count is passed separately because the
    // array arrives as a bare pointer; the null pointer means there is no extra share.
    EXPECT_TRUE(CheckPercentages(2, half, nullptr, "share", "shares").IsEmpty());
    const CDecimal thirds[] = {pct("33.5"), pct("33.5")};
    const CDecimal extra = pct("33");
    // The extra share counts towards the total: 33.5 + 33.5 + 33 is 100. Without it the same two
    // shares make 67 and are refused.
    EXPECT_TRUE(CheckPercentages(2, thirds, &extra, "share", "shares").IsEmpty());
    EXPECT_STREQ(CheckPercentages(2, thirds, nullptr, "share", "shares"),
                 "The shares given here must add up to 100.\n(each share is expressed as a percentage of the total "
                 "share available)");
    // The sum is right at 100, so the refusal comes from the check on each single share, which has
    // its own message.
    const CDecimal zero[] = {pct("0"), pct("100")};
    EXPECT_STREQ(CheckPercentages(2, zero, nullptr, "share", "shares"),
                 "All shares should be positive amounts between 1 and 100");
    const CDecimal over[] = {pct("100.5")};
    // 100.5 breaks both the limit for one share and the total, so the test asks for some message
    // without fixing which.
    EXPECT_FALSE(CheckPercentages(1, over, nullptr, "share", "shares").IsEmpty());
}

}  // namespace

// Dialogs, pages and sheets built at run time from typed items: the controls each item makes,
// what the exchange accepts and refuses, changes told to the dialog, and the layout.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/window/WindowUtil.h"

#include "fields/EntryNo.h"

#include "ui/controls/MyToolTipCtrl.h"
#include "ui/rundlg/DynDataDlg.h"

#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Builds dialogs and a sheet from typed items at run time and checks the controls made, their
// places, the values exchanged and the notices of changes. Items are added before DoModal; the
// index returned by each Add call is the key for later reads. In the open dialog the State methods
// work on the live controls, and after OK the Value methods give what was stored. The helpers
// reach an item's windows by their position in the item. Sheets have their own scripted class at
// the end.
class CRecordingDynDlg : public CDynDataDlg {
public:
    using CDynDataDlg::CDynDataDlg;
    // Item indexes in the order in which the changes were told, so a test can check both how often
    // and in what order.
    std::vector<int> changed;
    void OnItemChanged(int nIndex) override { changed.push_back(nIndex); }
};
using CDyn = CScripted<CRecordingDynDlg>;

// Takes a handle because the items keep their windows as HWNDs.
CRect RectOf(HWND h)
{
    return GetWindowRectInParent(h);
}

// The window number depends on the kind of item: for a text item 0 is the label and 1 the edit, a
// yes/no item with radio buttons has its answers from 1, and a plain check box is itself window 0,
// as it carries its own text.
HWND Window(CDynDataDlgOrPageMixin& m, int item, int window)
{
    return m.GetItem(item).m_windows[window];
}

CStringArray Strings(std::initializer_list<const char*> items)
{
    CStringArray a;
    for (const char* s : items)
        a.Add(s);
    return a;
}

TEST(DynDataDlgTest, NoItemsEndAtOnce)
{
    CDyn dlg(nullptr);
    bool shown = false;
    dlg.script = [&](CDyn&) { shown = true; };
    // Without items DoModal returns 3, which is neither IDOK (1) nor IDCANCEL (2), so a caller can
    // tell this from a user's answer.
    EXPECT_EQ(dlg.DoModal(), 3);
    // Gives a script message that might have been posted the chance to run before the flag is
    // checked.
    AfxPumpMessages();
    EXPECT_FALSE(shown);
}

TEST(DynDataDlgTest, LabelsAlignAndTheButtonsStandBelowAtTheRight)
{
    CDyn dlg(nullptr);
    dlg.SetCaption("Details");
    dlg.AddTextItem("Name", "The name", 0, nullptr, "Bramble", 20, 0, 0);
    dlg.AddTextItem("Date of birth", nullptr, 0, nullptr, "", 12, 0, 0);
    dlg.script = [](CDyn& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "Details");
        const CRect name = RectOf(Window(d, 0, 1)), born = RectOf(Window(d, 1, 1));
        const CRect longLabel = RectOf(Window(d, 1, 0));
        EXPECT_EQ(name.left, born.left);
        // The widths asked for are 20 and 12 characters, but edits below each other are stretched
        // to one right edge.
        EXPECT_EQ(name.right, born.right);
        EXPECT_EQ(name.left, longLabel.right + 4);  // behind the longer label and 4 pixels
        const CRect ok = RectOf(d.GetDlgItem(IDOK)->m_hWnd), cancel = RectOf(d.GetDlgItem(IDCANCEL)->m_hWnd);
        EXPECT_GT(ok.top, born.bottom);
        EXPECT_EQ(ok.top, cancel.top);
        // One base unit is both the gap between the buttons and the margin at the right.
        EXPECT_EQ(cancel.left - ok.right, d.m_nBaseUnit);
        CRect client;
        d.GetClientRect(&client);
        EXPECT_EQ(client.right - cancel.right, d.m_nBaseUnit);  // the margin
        // The controls are numbered from 39352 in the order they were made.
        EXPECT_EQ(::GetDlgCtrlID(Window(d, 0, 0)), IDC_DYN_FIRST_ITEM_CONTROL);
        // Each item makes a label and then an edit, so the second edit is the fourth control:
        // first + 3.
        EXPECT_EQ(::GetDlgCtrlID(Window(d, 1, 1)), IDC_DYN_FIRST_ITEM_CONTROL + 3);
        // Only OK and Cancel are left of the prototypes.
        EXPECT_EQ(d.GetDlgItem(IDC_DYN_RADIO), nullptr);
        // The edit's id is taken from its window, as ids are handed out only when the controls are
        // made.
        d.SetDlgItemText(::GetDlgCtrlID(Window(d, 1, 1)), "1 May 2020");
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetTextValue(0), "Bramble");
    EXPECT_EQ(dlg.GetTextValue(1), "1 May 2020");
    // There are two items, so index 2 is out of range. The next line asks a text item for a
    // number: the wrong kind throws as well.
    EXPECT_THROW(dlg.GetTextValue(2), CInvalidArgException);
    EXPECT_THROW(dlg.GetIntValue(0), CInvalidArgException);
}

TEST(DynDataDlgTest, ANarrowDialogIsWideEnoughForItsButtons)
{
    CDyn dlg(nullptr);
    // One short check box needs less width than the two buttons, so the buttons decide the width.
    dlg.AddBOOLItem("X", nullptr, 0, nullptr, 0);
    dlg.script = [](CDyn& d) {
        const CRect ok = RectOf(d.GetDlgItem(IDOK)->m_hWnd);
        CRect client;
        d.GetClientRect(&client);
        // Margin, OK, gap, Cancel, margin: two button widths and three base units. With a width of
        // 75 and a unit of 10 that is 2 * 85 + 10 = 180.
        EXPECT_EQ(client.Width(), 2 * (ok.Width() + d.m_nBaseUnit) + d.m_nBaseUnit);
        d.ClickItem(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(DynDataDlgTest, ItemsMakeTheirControlsByTheirFlags)
{
    CDyn dlg(nullptr);
    const int required = dlg.AddBOOLItem("Required", nullptr, DYN_YESNO_RADIO, nullptr, 0);
    // The value 2 is the third state, neither yes nor no, which DYN_OPTIONAL allows.
    const int optional = dlg.AddBOOLItem("Optional", nullptr, DYN_YESNO_RADIO | DYN_OPTIONAL, nullptr, 2);
    const int unknown = dlg.AddBOOLItem("Unknown", nullptr, DYN_OPTIONAL, nullptr, 2);
    const int combo = dlg.AddSelectItem("Colour", nullptr, 0, nullptr, Strings({"A", "B"}), nullptr, "B", 1);
    // Narrow and without a label, alone in its column so that nothing aligns it.
    const int empty = dlg.AddTextItem("", nullptr, DYN_OPTIONAL | DYN_NEW_COLUMN, nullptr, "", 2, 0, 0);
    dlg.script = [&](CDyn& d) {
        // An empty label: a label window 0 wide, the label width 4; the edit narrower than the
        // prototype for a width under 4 characters.
        EXPECT_EQ(RectOf(Window(d, empty, 0)).Width(), 0);
        // The gap of 4 pixels between label and edit stays even when the label takes no room.
        EXPECT_EQ(RectOf(Window(d, empty, 1)).left - RectOf(Window(d, empty, 0)).left, 4);
        EXPECT_LT(RectOf(Window(d, empty, 1)).Width(), d.GetPrototypeSize(IDC_DYN_EDIT).cx);
        // Two answers for a required yes/no, three for an optional one.
        EXPECT_EQ(d.GetItem(required).m_windows.GetSize(), 1 + 2);
        // The 1 is the label; the third answer stands for the undecided state.
        EXPECT_EQ(d.GetItem(optional).m_windows.GetSize(), 1 + 3);
        EXPECT_EQ(d.GetBOOLState(optional), 2);
        // Without radio buttons the same third state is shown by one check box as indeterminate.
        EXPECT_EQ(::SendMessage(Window(d, unknown, 0), BM_GETCHECK, 0, 0), LRESULT(BST_INDETERMINATE));
        // A combo never narrower than its prototype.
        EXPECT_GE(RectOf(Window(d, combo, 1)).Width(), d.GetPrototypeSize(IDC_DYN_COMBO).cx);
        EXPECT_EQ(d.GetSelectState(combo), "B");
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The undecided state survives the exchange: it is stored as 2, not turned into yes or no.
    EXPECT_EQ(dlg.GetBOOLValue(unknown), 2u);
}

// The help texts are the tips of the item's controls (the label has none), and they go with
// the controls.
TEST(DynDataDlgTest, HelpTextsAreTheTipsOfTheControls)
{
    CDyn dlg(nullptr);
    const int text = dlg.AddTextItem("Name", "The animal's name", 0, nullptr, "", 20, 0, 0);
    const int radio = dlg.AddBOOLItem("Sold", "Whether it was sold", DYN_YESNO_RADIO, nullptr, 0);
    // One text for each choice in the same order. Passing this array is what gives the item its
    // additional edit, and with it the separate tip "The size in mm".
    const CStringArray others = Strings({"", "", ""});
    const int select =
        dlg.AddSelectItemByIndex("Paper", "The paper size", 0, nullptr, Strings({"A4", "Letter", "Other"}), nullptr, 0,
                                 0, &others, 8, "The size in mm");
    const int push = dlg.AddPushButtonItem("Run", "Runs it", DYN_OWNER_DRAWN_BUTTON, nullptr);
    const int amount = dlg.AddCurrencyItem("Price", "What it cost", 0, nullptr, CCurrencyAmount());
    dlg.script = [&](CDyn& d) {
        // Asserted first, as the next line takes a reference through the pointer.
        ASSERT_NE(d.CMyDialog::m_pToolTip, nullptr);
        CMyToolTipCtrl& tips = *d.CMyDialog::m_pToolTip;
        // Looks the tip up by item and window number, as Window does.
        auto tip = [&](int item, int window) { return tips.GetTipText(Window(d, item, window)); };
        EXPECT_EQ(tip(text, 0), "");
        EXPECT_EQ(tip(text, 1), "The animal's name");
        EXPECT_EQ(tip(radio, 1), "Whether it was sold");
        EXPECT_EQ(tip(radio, 2), "Whether it was sold");
        // The combo and the additional edit are reached through the item's own type here, not by
        // window number.
        auto& choice = static_cast<CDynDataDlgOrPageMixinSelectItem&>(d.GetItem(select));
        EXPECT_EQ(tips.GetTipText(choice.m_combo.m_hWnd), "The paper size");
        EXPECT_EQ(tips.GetTipText(choice.GetOtherEdit()), "The size in mm");
        // The push button is the toolkit's, with the run picture.
        auto& button = static_cast<CDynDataDlgOrPageMixinPushButtonItem&>(d.GetItem(push));
        EXPECT_EQ(tips.GetTipText(button.m_button.m_hWnd), "Runs it");
        EXPECT_TRUE(button.m_button.m_content.HasImage());
        // The calculator's tips follow the help text.
        EXPECT_EQ(tip(amount, 1).Find("What it cost\r\n\r\nYou can either type"), 0);
        EXPECT_EQ(tip(amount, 2), "Click here to display a calculator.");
        // The handle is kept before the controls are destroyed, so the lookup afterwards can still
        // ask for the old window and must find no tip.
        const HWND edit = Window(d, text, 1);
        d.DestroyItemControls();
        EXPECT_EQ(tips.GetTipText(edit), "");
        d.ClickItem(IDCANCEL);
    };
    dlg.DoModal();
}

TEST(DynDataDlgTest, ChoiceByIndexWithOtherTexts)
{
    CDyn other(nullptr);
    // These run parallel to the choices: the first two are fixed sizes that are only shown, the
    // last starts empty and is for the user to type.
    const CStringArray others = Strings({"210 x 297", "216 x 279", ""});
    const int item = other.AddSelectItemByIndex("Paper", nullptr, DYN_CHOICE_RADIO, nullptr,
                                                Strings({"A4", "Letter", "Other"}), nullptr, 0, 0, &others, 8, nullptr);
    other.script = [&](CDyn& d) {
        auto& select = static_cast<CDynDataDlgOrPageMixinSelectItem&>(d.GetItem(item));
        EXPECT_TRUE(select.IsByIndex());  // other texts: a combo by index
        HWND edit = select.GetOtherEdit();
        // Stops the script here if there is no edit, as the rest works on its handle.
        ASSERT_NE(edit, nullptr);
        EXPECT_FALSE(::IsWindowEnabled(edit));
        // Choice 0 is selected at the start, so the edit shows the text of "A4" but is disabled.
        EXPECT_EQ(GetTrimmedWindowText(CWnd::FromHandle(edit)), "210 x 297");
        // The last choice: the edit opens, and its text is the value.
        select.m_combo.SetCurSel(2);
        // SetCurSel sends no CBN_SELCHANGE, so the notification is sent by hand, as the combo
        // would after a user's choice.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(select.m_nComboID, CBN_SELCHANGE), LPARAM(select.m_combo.m_hWnd));
        EXPECT_TRUE(::IsWindowEnabled(edit));
        // Lets work posted by the choice finish before the typing, so that it cannot act on the
        // new text.
        AfxPumpMessages();
        // Typed with blanks at both ends; the state read below comes back trimmed.
        TypeInto(d, int(select.m_nOtherEditID), "  300 x 400 ");
        AfxPumpMessages();
        EXPECT_EQ(d.GetSelectState(item), "300 x 400");
        // Another choice closes it and shows that choice's text.
        select.m_combo.SetCurSel(1);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(select.m_nComboID, CBN_SELCHANGE), LPARAM(select.m_combo.m_hWnd));
        AfxPumpMessages();
        EXPECT_FALSE(::IsWindowEnabled(edit));
        EXPECT_EQ(GetTrimmedWindowText(CWnd::FromHandle(edit)), "216 x 279");
        // A text not among the choices goes to the edit.
        d.SetSelectState(item, "148 x 210");
        // "148 x 210" matches neither a choice nor a fixed size, so the last choice is selected
        // and its edit opened.
        EXPECT_EQ(select.m_combo.GetCurSel(), 2);
        EXPECT_TRUE(::IsWindowEnabled(edit));
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(other.DoModal(), IDOK);
    // What is stored is the text of the edit, not the word "Other" of the chosen line.
    EXPECT_EQ(other.GetSelectValue(item), "148 x 210");
}

TEST(DynDataDlgTest, MultiLineLimitsAndRequiredLinks)
{
    struct Case {
        int maxLines;
        const char* text;
        const char* message;  // empty: accepted
    };
    // The limit counts lines of text: "one", "two" and the blank lines after them pass as 2. A
    // limit of -1 means none, so four lines are accepted.
    const Case cases[] = {{2, "one\r\ntwo\r\nthree", "At most 2 line(s) may be given here."},
                          {2, "one\r\ntwo\r\n\r\n", ""},
                          {-1, "1\r\n2\r\n3\r\n4", ""}};
    for (const Case& c : cases) {
        CDyn dlg(nullptr);
        const int notes = dlg.AddMultiTextItem("Notes", nullptr, DYN_OPTIONAL, nullptr, "", 20, 3, -1, c.maxLines);
        CMessageBoxScript boxes;
        bool stayed = false;
        dlg.script = [&](CDyn& d) {
            // Set through the open dialog, so the text under test goes through the control and is
            // read back from it on OK.
            d.SetTextState(notes, c.text);
            d.ClickItem(IDOK);
            // Noted before EndDialog, which would clear the flag and make a refusal look like an
            // acceptance.
            stayed = (d.m_nFlags & CWnd::WF_CONTINUEMODAL) != 0;
            if (stayed)
                d.EndDialog(IDCANCEL);
        };
        dlg.DoModal();
        // A message in the table and a dialog still open must go together, in both directions.
        EXPECT_EQ(stayed, *c.message != 0) << c.text;
        if (*c.message) {
            ASSERT_EQ(boxes.GetAsked().size(), 1u);
            EXPECT_EQ(boxes.GetAsked()[0].text, c.message);
        }
    }

    // Two requests for one register and key are one item, required when either is.
    CDyn dlg(nullptr);
    // Both calls differ only in their flags, optional here and 0 in the next. The second makes no
    // new item but returns the index of the first and makes that item required.
    const int first = dlg.AddRefItem("Breeder", nullptr, DYN_OPTIONAL, nullptr, ENTRY_NONE, 0, nullptr, 7, "");
    EXPECT_EQ(dlg.AddRefItem("Breeder", nullptr, 0, nullptr, ENTRY_NONE, 0, nullptr, 7, ""), first);
    EXPECT_EQ(dlg.GetItemCount(), 1);
    EXPECT_TRUE(dlg.GetItem(first).IsRequired());
    CMessageBoxScript boxes;
    dlg.script = [](CDyn& d) {
        d.ClickItem(IDOK);
        // No record was selected, so the required item keeps the dialog open and the script has to
        // end it itself.
        EXPECT_TRUE(d.m_nFlags & CWnd::WF_CONTINUEMODAL);
        d.EndDialog(IDCANCEL);
    };
    dlg.DoModal();
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(boxes.GetAsked()[0].text, "'Breeder' was not given; a record must be selected here.");
    // GetBOOLValue also reads the number held by a reference item; after the refusal it is still
    // ENTRY_NONE.
    EXPECT_EQ(dlg.GetBOOLValue(first), DWORD(ENTRY_NONE));
}

TEST(DynDataDlgTest, ChangesAreToldOnceAfterTheControlAndNotForTheSetters)
{
    CDyn dlg(nullptr);
    const int name = dlg.AddTextItem("Name", nullptr, DYN_OPTIONAL, nullptr, "", 20, 0, 0);
    const int flag = dlg.AddBOOLItem("Flag", nullptr, 0, nullptr, 0);
    dlg.script = [&](CDyn& d) {
        d.changed.clear();  // the first exchange filled the edits
        // Two changes to the same edit before messages are pumped must give a single notice, not
        // one for each.
        TypeInto(d, int(static_cast<CDynDataDlgOrPageMixinTextItem&>(d.GetItem(name)).m_nEditID), "B");
        TypeInto(d, int(static_cast<CDynDataDlgOrPageMixinTextItem&>(d.GetItem(name)).m_nEditID), "Br");
        EXPECT_TRUE(d.changed.empty());  // told later, once
        AfxPumpMessages();
        // Told once, by item index, although the text was changed twice.
        EXPECT_EQ(d.changed, std::vector<int>{name});
        d.ClickItem(::GetDlgCtrlID(Window(d, flag, 0)));
        AfxPumpMessages();
        EXPECT_EQ(d.changed, (std::vector<int>{name, flag}));
        // Both setters change a control from code. The count must stay at 2 after pumping, which
        // lets a handler call them without setting off further notices.
        d.SetTextState(name, "set by the program");
        d.SetBOOLState(flag, 0);
        AfxPumpMessages();
        EXPECT_EQ(d.changed.size(), 2u);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // A text set by code is still exchanged on OK, though no change was told for it.
    EXPECT_EQ(dlg.GetTextValue(name), "set by the program");
}

TEST(DynDataDlgTest, AGroupCanFlowAcrossWhileTheDialogFlowsDown)
{
    CDyn dlg(nullptr);
    dlg.AddTextItem("Before", nullptr, DYN_OPTIONAL, nullptr, "", 10, 0, 0);
    // Opens a group that reaches to the item with DYN_GROUP_END. "B" has no flags of its own and
    // belongs to it by standing between the two.
    const int a = dlg.AddBOOLItem("A", nullptr, DYN_GROUP_START | DYN_GROUP_ACROSS, nullptr, 0);
    const int b = dlg.AddBOOLItem("B", nullptr, 0, nullptr, 0);
    const int c = dlg.AddBOOLItem("C", nullptr, DYN_GROUP_END, nullptr, 0);
    const int after = dlg.AddTextItem("After", nullptr, DYN_OPTIONAL, nullptr, "", 10, 0, 0);
    dlg.script = [&](CDyn& d) {
        const CRect ra = RectOf(Window(d, a, 0)), rb = RectOf(Window(d, b, 0)), rc = RectOf(Window(d, c, 0));
        EXPECT_EQ(ra.top, rb.top);  // across in the group
        EXPECT_EQ(rb.top, rc.top);
        EXPECT_GT(rb.left, ra.right);
        // "After" follows the end of the group, so it is placed downwards again, below the row of
        // check boxes.
        EXPECT_GT(RectOf(Window(d, after, 1)).top, ra.bottom);  // down outside it
        ASSERT_EQ(d.m_groupBoxes.GetSize(), 1);
        const CRect frame = RectOf(d.m_groupBoxes[0]);
        // The first item's top left and the last item's bottom right corner lie within the frame.
        // PtInRect leaves out the right and bottom edges, so the frame must reach beyond the last
        // item there.
        EXPECT_TRUE(frame.PtInRect(ra.TopLeft()) && frame.PtInRect(rc.BottomRight()));
        d.ClickItem(IDCANCEL);
    };
    dlg.DoModal();
}

// ---- Sheets -------------------------------------------------------------------------------

class CTestSheet : public CDynDataSheet {
public:
    using CDynDataSheet::CDynDataSheet;
    // Run once when the sheet is up; it may be left empty, in which case the sheet just closes.
    std::function<void(CTestSheet&)> script;
    BOOL OnInitDialog() override
    {
        const BOOL r = CDynDataSheet::OnInitDialog();
        // Posted rather than called, so the script runs from the message loop after the
        // initialisation has returned.
        PostMessage(WM_TEST_RUN_SCRIPT);
        return r;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TEST_RUN_SCRIPT) {
            if (script)
                script(*this);
            // Closes a sheet that the script left open, so DoModal cannot wait for ever. The flag
            // is checked so that a result the script has set, such as IDOK, is not overwritten by
            // IDCANCEL, and the handle in case the window is already gone.
            if (GetSafeHwnd() && (m_nFlags & CWnd::WF_CONTINUEMODAL))
                EndDialog(IDCANCEL);
            return 0;
        }
        return CDynDataSheet::WindowProc(message, wParam, lParam);
    }
};

TEST(DynDataSheetTest, PagesTakeTheSizeOfTheLargestAndTenAtMost)
{
    CTestSheet sheet(nullptr, "Genotype");
    CDynDataPage* wide = sheet.AddPage();
    wide->m_strTabCaption = "Wide";
    wide->AddTextItem("A long label for a wide page", nullptr, DYN_OPTIONAL, nullptr, "", 40, 0, 0);
    CDynDataPage* tall = sheet.AddPage();
    tall->m_strTabCaption = "Tall";
    // Eight rows make this page the highest, while the first is the widest because of its label
    // and edit.
    for (int i = 0; i < 8; ++i)
        tall->AddBOOLItem("Row", nullptr, 0, nullptr, 0);
    CDynDataPage* small = sheet.AddPage();
    small->m_strTabCaption = "Small";
    small->AddBOOLItem("One", nullptr, 0, nullptr, 0);
    // Three pages exist already; i from 3 to 9 adds seven more, which makes ten.
    for (int i = 3; i < 10; ++i)
        ASSERT_NE(sheet.AddPage(), nullptr);
    EXPECT_EQ(sheet.AddPage(), nullptr);  // an eleventh page is refused
    EXPECT_EQ(sheet.GetDynPageCount(), 10);

    sheet.script = [&](CTestSheet& s) {
        // The area must take its width from one page and its height from another, so neither
        // page's size alone would do.
        const CRect area = s.GetPageRect();
        EXPECT_GE(area.Width(), wide->GetExtent().cx);
        EXPECT_GE(area.Height(), tall->GetExtent().cy);
        // This and the next line confirm the premise: if one page were the largest both ways, the
        // checks above would prove less.
        EXPECT_GT(wide->GetExtent().cx, tall->GetExtent().cx);
        EXPECT_GT(tall->GetExtent().cy, wide->GetExtent().cy);
        TCITEM item{};
        char text[64] = "";
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        // Tabs are counted from 0 in the order of AddPage, so 1 is the second page.
        s.GetTabControl()->GetItem(1, &item);
        EXPECT_STREQ(text, "Tall");
        // The page's own controls, without OK and Cancel of its template.
        EXPECT_TRUE(wide->IsLaidOut());
        EXPECT_EQ(wide->GetDlgItem(IDOK), nullptr);
        // This has to end the sheet before the script returns; otherwise WindowProc would end it
        // with IDCANCEL and the check on DoModal would fail.
        s.PressButton(PSBTN_OK);
    };
    EXPECT_EQ(sheet.DoModal(), IDOK);
}

}  // namespace

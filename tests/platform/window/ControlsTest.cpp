// The standard controls: their messages, notifications and owner drawing.
#include "platform/gdi/DC.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A parent that records the notifications of its children.
class CNotifyLog : public CWnd {
public:
    std::vector<CString> log;
    LRESULT notifyAnswer = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        CString s;
        s.Format("cmd %u %u", UINT(LOWORD(wParam)), UINT(HIWORD(wParam)));
        log.push_back(s);
        return CWnd::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        CString s;
        s.Format("notify %u %d", UINT(hdr->idFrom), int(hdr->code));
        log.push_back(s);
        if (hdr->code == UDN_DELTAPOS) {
            auto* ud = reinterpret_cast<NMUPDOWN*>(lParam);
            s.Format("delta %d %d", ud->iPos, ud->iDelta);
            log.push_back(s);
        }
        *pResult = notifyAnswer;
        return TRUE;
    }
    void OnVScroll(UINT code, UINT pos, CScrollBar*)
    {
        CString s;
        s.Format("vscroll %u %d", code, int(short(pos)));
        log.push_back(s);
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CNotifyLog, CWnd)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

// An owner-drawn button that fills itself red.
class CRedButton : public CButton {
public:
    int draws = 0;
    UINT lastState = 0;
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        ++draws;
        lastState = dis->itemState;
        CDC* dc = CDC::FromHandle(dis->hDC);
        dc->FillSolidRect(&dis->rcItem, RGB(255, 0, 0));
    }
};

struct ControlsTest : testing::Test {
    CNotifyLog parent;
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "Controls", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
        parent.ShowWindow(SW_SHOW);
    }
    void TearDown() override { parent.DestroyWindow(); }
};

TEST_F(ControlsTest, ListBoxSortsFindsSelectsAndNotifiesOnlyForTheUser)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_NOTIFY, CRect(0, 0, 150, 120), &parent, 10));
    for (LPCTSTR s : {"Satin", "abyssinian", "Rex", "Öland"})
        list.AddString(s);
    EXPECT_EQ(list.GetCount(), 4);
    CString t;
    list.GetText(0, t);
    EXPECT_EQ(t, "abyssinian");                  // sorted without regard to case
    EXPECT_EQ(list.InsertString(1, "Zulu"), 1);  // inserting does not sort
    EXPECT_EQ(list.FindStringExact(-1, "REX"), list.FindString(-1, "re"));
    EXPECT_EQ(list.FindString(-1, "x"), LB_ERR);
    EXPECT_EQ(list.SetItemData(2, 77), LB_OKAY);
    EXPECT_EQ(list.GetItemData(2), 77u);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    EXPECT_EQ(list.SetCurSel(3), 3);
    EXPECT_EQ(list.GetCurSel(), 3);
    EXPECT_TRUE(parent.log.empty());  // code does not notify
    EXPECT_EQ(list.DeleteString(9), LB_ERR);
    EXPECT_EQ(list.DeleteString(0), 4);
    EXPECT_EQ(list.GetSelCount(), LB_ERR);  // single selection
    CRect item;
    ASSERT_EQ(list.GetItemRect(1, &item), LB_OKAY);
    AfxSimulateClick(list.m_hWnd, item.CenterPoint());
    EXPECT_EQ(list.GetCurSel(), 1);
    ASSERT_FALSE(parent.log.empty());
    EXPECT_EQ(parent.log.back(), "cmd 10 1");  // LBN_SELCHANGE
}

TEST_F(ControlsTest, MultipleSelectionListBox)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_EXTENDEDSEL, CRect(0, 0, 150, 120), &parent, 11));
    for (LPCTSTR s : {"a", "b", "c", "d"})
        list.AddString(s);
    list.SetSel(1);
    list.SetSel(3);
    EXPECT_EQ(list.GetSelCount(), 2);
    int sel[4] = {0};
    EXPECT_EQ(list.GetSelItems(4, sel), 2);
    EXPECT_EQ(sel[0], 1);
    EXPECT_EQ(sel[1], 3);
    list.SetSel(-1, FALSE);
    EXPECT_EQ(list.GetSelCount(), 0);
}

TEST_F(ControlsTest, ComboBoxesDropListAndEditable)
{
    CComboBox drop, edit;
    ASSERT_TRUE(drop.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 0, 150, 200), &parent, 20));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 30, 150, 230), &parent, 21));
    CRect r;
    drop.GetClientRect(&r);
    EXPECT_LT(r.Height(), 60);  // the template height holds the list; the box shows one line
    for (LPCTSTR s : {"Red", "Black", "Cream"}) {
        drop.AddString(s);
        edit.AddString(s);
    }
    EXPECT_EQ(drop.GetCurSel(), CB_ERR);
    EXPECT_EQ(drop.SelectString(-1, "cr"), 1);
    CString text;
    drop.GetWindowText(text);
    EXPECT_EQ(text, "Cream");
    edit.SetWindowText("Lilac");
    edit.GetWindowText(text);
    EXPECT_EQ(text, "Lilac");
    // The edit field is a window of its own (id 1001) below the box.
    CWnd* field = edit.GetDlgItem(IDC_COMBOEDIT);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetParent(), &edit);
    field->SetWindowText("Roan");
    edit.GetWindowText(text);
    EXPECT_EQ(text, "Roan");
    EXPECT_EQ(drop.GetDlgItem(IDC_COMBOEDIT), nullptr);  // a drop-down list has none
    EXPECT_EQ(edit.FindStringExact(-1, "lilac"), CB_ERR);
    EXPECT_TRUE(parent.log.empty());
    drop.SetItemData(0, 5);
    EXPECT_EQ(drop.GetItemData(0), 5u);
    edit.SetFocus();
    AfxSimulateTyping(edit.m_hWnd, "x");
    ASSERT_FALSE(parent.log.empty());
    EXPECT_EQ(parent.log.back(), "cmd 21 5");  // CBN_EDITCHANGE
}

TEST_F(ControlsTest, EditsKeepTheProgramsLineEndsAndByteOffsets)
{
    CEdit single, multi;
    ASSERT_TRUE(single.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 150, 24), &parent, 30));
    ASSERT_TRUE(multi.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 30, 150, 130), &parent, 31));
    single.SetWindowText("Grüße");
    EXPECT_EQ(parent.log.back(), "cmd 30 768");  // EN_CHANGE for single-line edits
    parent.log.clear();
    multi.SetWindowText("one\r\ntwo");
    EXPECT_TRUE(parent.log.empty());  // not for multi-line ones
    CString t;
    multi.GetWindowText(t);
    EXPECT_EQ(t, "one\r\ntwo");
    EXPECT_EQ(multi.GetLineCount(), 2);
    EXPECT_EQ(multi.LineIndex(1), 5);
    single.SetSel(2, 4);  // bytes: "ü" is two
    int a = 0, b = 0;
    single.GetSel(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    single.ReplaceSel("u");
    single.GetWindowText(t);
    EXPECT_EQ(t, "Gruße");
    single.SetLimitText(3);
    single.SetWindowText("longer than three");  // the limit is for typing only
    single.GetWindowText(t);
    EXPECT_EQ(t, "longer than three");
}

TEST_F(ControlsTest, SpinAsksItsParentAndUpdatesItsBuddy)
{
    CEdit buddy;
    CSpinButtonCtrl spin;
    ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 60, 24), &parent, 40));
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ALIGNRIGHT,
                            CRect(0, 0, 16, 24), &parent, 41));
    EXPECT_EQ(spin.GetBuddy(), &buddy);
    spin.SetRange32(0, 100000);
    spin.SetPos32(1499);
    CString t;
    buddy.GetWindowText(t);
    EXPECT_EQ(t, "1,499");
    // The up arrow: the parent hears UDN_DELTAPOS, then the new position in WM_VSCROLL.
    CRect r;
    spin.GetClientRect(&r);
    parent.log.clear();
    AfxSimulateClick(spin.m_hWnd, CPoint(r.Width() / 2, 2));
    EXPECT_EQ(spin.GetPos32(), 1500);
    ASSERT_GE(parent.log.size(), 5u);
    EXPECT_EQ(parent.log[0], "notify 41 -722");
    EXPECT_EQ(parent.log[1], "delta 1499 1");
    EXPECT_EQ(parent.log[2], "cmd 40 1024");  // the buddy's text changed: EN_UPDATE, EN_CHANGE
    EXPECT_EQ(parent.log[3], "cmd 40 768");
    EXPECT_EQ(parent.log[4], "vscroll 4 1500");
    // A parent that refuses keeps the position.
    parent.notifyAnswer = 1;
    AfxSimulateClick(spin.m_hWnd, CPoint(r.Width() / 2, 2));
    EXPECT_EQ(spin.GetPos32(), 1500);
    // The buddy's own text counts when it holds a number in range.
    buddy.SetWindowText("20");
    EXPECT_EQ(spin.GetPos32(), 20);
    BOOL error = FALSE;
    buddy.SetWindowText("abc");
    spin.GetPos32(&error);
    EXPECT_TRUE(error);
}

TEST_F(ControlsTest, ScrollBarLeavesMovingToTheProgram)
{
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 16, 200), &parent, 50));
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 99, 10, 30, 0};
    bar.SetScrollInfo(&si);
    EXPECT_EQ(bar.GetScrollPos(), 30);
    EXPECT_EQ(bar.GetScrollLimit(), 90);
    bar.SetScrollPos(500);
    EXPECT_EQ(bar.GetScrollPos(), 90);
    int lo = 0, hi = 0;
    bar.GetScrollRange(&lo, &hi);
    EXPECT_EQ(hi, 99);
}

TEST_F(ControlsTest, ProgressTabsAndTooltips)
{
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 60));
    progress.SetRange32(0, 50);
    progress.SetStep(20);
    progress.StepIt();
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 40);
    EXPECT_EQ(progress.SetPos(999), 40);
    EXPECT_EQ(progress.GetPos(), 50);

    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 300, 200), &parent, 61));
    tabs.InsertItem(0, "&General");
    tabs.InsertItem(1, "Notes");
    EXPECT_EQ(tabs.GetItemCount(), 2);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_EQ(tabs.SetCurSel(1), 0);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    CRect display(0, 0, 300, 170);
    tabs.AdjustRect(FALSE, &display);
    EXPECT_GT(display.top, 10);
    CRect back = display;
    tabs.AdjustRect(TRUE, &back);
    EXPECT_EQ(back, CRect(0, 0, 300, 170));

    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&parent));
    EXPECT_TRUE(tips.AddTool(&progress, "Line one\r\nLine two"));
    EXPECT_EQ(tips.GetToolCount(), 1);
    CString text;
    tips.GetText(text, &progress);
    EXPECT_EQ(text, "Line one\r\nLine two");
    tips.UpdateTipText("Changed", &progress);
    tips.GetText(text, &progress);
    EXPECT_EQ(text, "Changed");
    tips.DelTool(&progress);
    EXPECT_EQ(tips.GetToolCount(), 0);
}

TEST_F(ControlsTest, OwnerDrawnButtonDrawsThroughItsDrawItem)
{
    CRedButton button;
    ASSERT_TRUE(button.Create("Red", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 90, 40), &parent, 70));
    button.EnableWindow(FALSE);
    CString path = CString(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/button.png";
    ASSERT_TRUE(button.RenderToPng(path));
    EXPECT_GE(button.draws, 1);
    EXPECT_TRUE(button.lastState & ODS_DISABLED);
    // The picture is what DrawItem drew.
    HBITMAP picture = button.RenderToBitmap();
    ASSERT_NE(picture, nullptr);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, picture);
    EXPECT_EQ(CDC::FromHandle(mem)->GetPixel(40, 15), RGB(255, 0, 0));
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(picture);
}

}  // namespace

namespace {

// A parent that colours its edits yellow with blue text.
class CColouringParent : public CWnd {
public:
    CBrush yellow;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        if (nCtlColor == CTLCOLOR_EDIT && pWnd && pWnd->GetDlgCtrlID() == 90) {
            pDC->SetTextColor(RGB(0, 0, 255));
            pDC->SetBkColor(RGB(255, 255, 0));
            return yellow;
        }
        return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CColouringParent, CWnd)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST(ControlColours, ParentChoosesAnEditsColours)
{
    CColouringParent parent;
    parent.yellow.CreateSolidBrush(RGB(255, 255, 0));
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
    CEdit coloured, plain;
    ASSERT_TRUE(coloured.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 24), &parent, 90));
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 100, 54), &parent, 91));
    auto pixel = [](CWnd& w) {
        HBITMAP b = w.RenderToBitmap();
        HDC mem = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(mem, b);
        COLORREF c = CDC::FromHandle(mem)->GetPixel(90, 12);
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(b);
        return c;
    };
    EXPECT_EQ(pixel(coloured), RGB(255, 255, 0));
    EXPECT_NE(pixel(plain), RGB(255, 255, 0));
    parent.DestroyWindow();
}

}  // namespace

namespace {

TEST(WindowScrollBars, ShowWhenNeededShrinkTheClientAndTellTheWindow)
{
    CNotifyLog w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150), nullptr, 0));
    w.ShowWindow(SW_SHOW);
    CRect before;
    w.GetClientRect(&before);
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 999, 100, 0, 0};
    w.SetScrollInfo(SB_VERT, &si);
    CRect after;
    w.GetClientRect(&after);
    EXPECT_EQ(after.Width(), before.Width() - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(after.Height(), before.Height());
    // The bar does not move itself: the window hears the line step and sets the position.
    CPoint bottom(before.Width() - 4, before.Height() - 4);
    AfxSimulateClick(w.m_hWnd, bottom);
    ASSERT_FALSE(w.log.empty());
    EXPECT_EQ(w.log[0], "vscroll 1 0");  // SB_LINEDOWN
    EXPECT_EQ(w.GetScrollPos(SB_VERT), 0);
    w.SetScrollPos(SB_VERT, 950);
    EXPECT_EQ(w.GetScrollPos(SB_VERT), 900);  // the last page
    // Nothing to scroll: the bar goes and the client area is whole again.
    SCROLLINFO none{sizeof(none), SIF_RANGE | SIF_PAGE, 0, 50, 100, 0, 0};
    w.SetScrollInfo(SB_VERT, &none);
    w.GetClientRect(&after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(w.GetWindow(GW_CHILD), nullptr);  // the bars are not child windows
    w.DestroyWindow();
}

// A window made with WS_VSCROLL has its bar from the start; once the window hides it, setting
// the position (as a list does whenever it scrolls) leaves it hidden, and only a new range brings
// it back.
TEST(WindowScrollBars, AHiddenBarStaysHiddenWhenOnlyItsPositionIsSet)
{
    CNotifyLog w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW | WS_VSCROLL, CRect(0, 0, 200, 150), nullptr, 0));
    w.ShowWindow(SW_SHOW);
    CRect shown;
    w.GetClientRect(&shown);
    w.ShowScrollBar(SB_VERT, FALSE);
    CRect hidden;
    w.GetClientRect(&hidden);
    EXPECT_EQ(hidden.Width(), shown.Width() + GetSystemMetrics(SM_CXVSCROLL));
    w.SetScrollPos(SB_VERT, 0);
    CRect now;
    w.GetClientRect(&now);
    EXPECT_EQ(now, hidden);
    EXPECT_FALSE(w.GetStyle() & WS_VSCROLL);
    w.SetScrollRange(SB_VERT, 0, 40);
    w.GetClientRect(&now);
    EXPECT_EQ(now, shown);
    w.DestroyWindow();
}

}  // namespace

namespace {

TEST(Icons, SystemIconsShowInStaticsAndStay)
{
    HICON question = LoadIcon(nullptr, IDI_QUESTION);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(LoadIcon(nullptr, IDI_QUESTION), question);  // made once
    EXPECT_NE(LoadIcon(nullptr, IDI_HAND), question);
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(4711)), nullptr);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
    CStatic icon;
    ASSERT_TRUE(icon.Create(nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, CRect(0, 0, 32, 32), &parent, 5));
    EXPECT_EQ(icon.SetIcon(question), nullptr);
    EXPECT_EQ(icon.GetIcon(), question);
    EXPECT_TRUE(DestroyIcon(question));  // the system's icons are shared and stay
    HBITMAP picture = AfxIconToBitmap(question, 16, 16);
    EXPECT_NE(picture, nullptr);
    DeleteObject(picture);
    parent.DestroyWindow();
}

}  // namespace

namespace {

// An owner-drawn list box whose items are only data: measured, drawn and compared by it.
class CColourList : public CListBox {
public:
    int measured = 0;
    std::vector<UINT> drawnIds;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override
    {
        ++measured;
        mis->itemHeight = 18;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        drawnIds.push_back(dis->itemID);
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, COLORREF(dis->itemData));
    }
    int CompareItem(LPCOMPAREITEMSTRUCT cis) override
    {
        return cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0;
    }
};

TEST(OwnerDrawnList, ItemsAreMeasuredSortedByDataAndDrawn)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200), nullptr, 0));
    CColourList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, CRect(0, 0, 150, 150), &parent, 9));
    list.AddString(reinterpret_cast<LPCTSTR>(UINT_PTR(RGB(0, 0, 255))));
    list.AddString(reinterpret_cast<LPCTSTR>(UINT_PTR(RGB(255, 0, 0))));
    EXPECT_EQ(list.measured, 1);  // fixed items are measured once
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetItemData(0), RGB(255, 0, 0));  // sorted by the data: red is the smaller value
    EXPECT_EQ(list.FindStringExact(-1, reinterpret_cast<LPCTSTR>(UINT_PTR(RGB(0, 0, 255)))), 1);
    EXPECT_EQ(list.GetItemHeight(0), 18);
    HBITMAP picture = list.RenderToBitmap();
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(list.drawnIds.empty());
    CRect second;
    list.GetItemRect(1, &second);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, picture);
    EXPECT_EQ(CDC::FromHandle(mem)->GetPixel(second.CenterPoint()), RGB(0, 0, 255));
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(picture);
    parent.DestroyWindow();
}

}  // namespace

namespace {

// Notifications an edit sends when the program changes it: the text always tells the parent
// of a single-line edit (EN_UPDATE, then EN_CHANGE), even when it stays the same; selection
// and read-only changes never do; a multi-line edit is quiet about WM_SETTEXT.
TEST_F(ControlsTest, EditsTellTheParentWhenTheProgramChangesTheirText)
{
    CEdit single, multi;
    ASSERT_TRUE(single.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 150, 24), &parent, 30));
    ASSERT_TRUE(multi.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 30, 150, 130), &parent, 31));
    single.SetWindowText("Agouti");
    multi.SetWindowText("Agouti");
    const std::vector<CString> changed{"cmd 30 1024", "cmd 30 768"};
    const std::vector<CString> changedMulti{"cmd 31 1024", "cmd 31 768"};
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<CString> expect;
    };
    const Case cases[] = {
        {"new text", [&] { single.SetWindowText("Argente"); }, changed},
        {"the same text", [&] { single.SetWindowText("Argente"); }, changed},
        {"empty text", [&] { ::SendMessage(single.m_hWnd, WM_SETTEXT, 0, LPARAM("")); }, changed},
        {"dialog item text", [&] { parent.SetDlgItemText(30, "Dalmatian"); }, changed},
        {"replaced selection",
         [&] {
             single.SetSel(0, -1);
             single.ReplaceSel("Dutch");
         },
         changed},
        {"selection only", [&] { single.SetSel(0, 2); }, {}},
        {"read-only",
         [&] {
             single.SetReadOnly(TRUE);
             single.SetReadOnly(FALSE);
         },
         {}},
        {"caret scrolled", [&] { single.SendMessage(EM_SCROLLCARET); }, {}},
        {"multi-line text", [&] { multi.SetWindowText("Himalayan\r\nTan"); }, {}},
        {"multi-line replaced selection",
         [&] {
             multi.SetSel(0, 0);
             multi.ReplaceSel("Pink-eyed ");
         },
         changedMulti},
    };
    for (const Case& c : cases) {
        parent.log.clear();
        c.act();
        EXPECT_EQ(parent.log, c.expect) << c.what;
    }
}

// The program's own text is not held to the typing rules: letters go into a number edit, and
// what it put there beyond the limit can still be deleted; a replaced selection keeps what fits.
TEST_F(ControlsTest, NumberAndLimitRulesAreForTyping)
{
    CEdit number, multi;
    ASSERT_TRUE(number.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_NUMBER, CRect(0, 0, 150, 24), &parent, 32));
    ASSERT_TRUE(multi.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 30, 150, 130), &parent, 33));
    AfxPumpFor(10);
    CString t;
    number.SetWindowText("12");
    number.SetSel(2, 2);
    number.ReplaceSel("ab");
    number.GetWindowText(t);
    EXPECT_EQ(t, "12ab");
    number.SetFocus();
    number.SetSel(-1, -1);
    number.SetSel(4, 4);
    AfxSimulateTyping(number.m_hWnd, "x5");
    number.GetWindowText(t);
    EXPECT_EQ(t, "12ab5");  // the letter is refused, the digit typed

    number.SetLimitText(4);
    number.SetWindowText("");
    number.ReplaceSel("123456");
    number.GetWindowText(t);
    EXPECT_EQ(t, "1234");
    number.SetWindowText("1234567");  // over the limit, set by the program
    number.SetSel(7, 7);
    AfxSimulateKey(number.m_hWnd, VK_BACK);
    number.GetWindowText(t);
    EXPECT_EQ(t, "123456");

    multi.SetLimitText(6);
    multi.SetWindowText("abcdef");
    multi.SetFocus();
    multi.SetSel(3, 3);
    AfxSimulateTyping(multi.m_hWnd, "XY");  // full: the typing is refused, the end stays
    multi.GetWindowText(t);
    EXPECT_EQ(t, "abcdef");
    multi.SetSel(0, 0);
    multi.ReplaceSel("1234");
    multi.GetWindowText(t);
    EXPECT_EQ(t, "abcdef");

    // A password never leaves its edit through the clipboard; the program still reads it.
    CEdit password;
    ASSERT_TRUE(password.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_PASSWORD, CRect(0, 140, 150, 164), &parent, 35));
    password.SetWindowText("s3cret");
    ASSERT_TRUE(AfxSetClipboardText("before"));
    password.SetSel(0, -1);
    password.Copy();
    password.Cut();
    CString clip;
    ASSERT_TRUE(AfxGetClipboardText(clip));
    EXPECT_EQ(clip, "before");
    password.GetWindowText(t);
    EXPECT_EQ(t, "s3cret");
    EXPECT_TRUE(password.GetStyle() & ES_PASSWORD);
}

// A map that swallows a character stops it; one that leaves it to the default types it once.
class CNoXEdit : public CEdit {
public:
    int chars = 0;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        ++chars;
        if (nChar != 'x')
            CEdit::OnChar(nChar, nRepCnt, nFlags);
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CNoXEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

TEST_F(ControlsTest, TypedCharactersArriveOnceAndCanBeSwallowed)
{
    CNoXEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 150, 24), &parent, 34));
    AfxPumpFor(10);
    edit.SetFocus();
    AfxSimulateTyping(edit.m_hWnd, "Rex x2");
    CString t;
    edit.GetWindowText(t);
    EXPECT_EQ(t, "Re 2");
    EXPECT_EQ(edit.chars, 6);
}

}  // namespace

namespace {

// Deleting the selected entry leaves nothing selected (the entry after it does not take its
// place), an entry deleted before the selection keeps the same entry selected, an editable
// combo box keeps its text, and none of it notifies the parent.
TEST_F(ControlsTest, DeletingTheSelectedEntryLeavesNoSelection)
{
    CListBox single, multi;
    CComboBox dropList, dropDown;
    ASSERT_TRUE(single.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 100), &parent, 50));
    ASSERT_TRUE(
        multi.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_MULTIPLESEL, CRect(100, 0, 200, 100), &parent, 51));
    ASSERT_TRUE(dropList.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 110, 100, 200), &parent, 52));
    ASSERT_TRUE(dropDown.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(100, 110, 200, 200), &parent, 53));
    for (LPCTSTR s : {"Agouti", "Self", "Tan", "Fox"}) {
        single.AddString(s);
        multi.AddString(s);
        dropList.AddString(s);
        dropDown.AddString(s);
    }
    parent.log.clear();

    single.SetCurSel(2);
    single.DeleteString(0);
    EXPECT_EQ(single.GetCurSel(), 1);  // still "Tan"
    single.DeleteString(1);
    EXPECT_EQ(single.GetCurSel(), LB_ERR);

    multi.SetSel(1);
    multi.SetSel(3);
    multi.DeleteString(1);
    EXPECT_EQ(multi.GetSelCount(), 1);  // "Fox" only; "Tan" moved up and stays unselected
    EXPECT_FALSE(multi.GetSel(1));

    dropList.SetCurSel(1);
    dropList.DeleteString(0);
    EXPECT_EQ(dropList.GetCurSel(), 0);
    dropList.DeleteString(0);
    EXPECT_EQ(dropList.GetCurSel(), CB_ERR);

    dropDown.SetCurSel(1);
    dropDown.DeleteString(1);
    EXPECT_EQ(dropDown.GetCurSel(), CB_ERR);
    CString text;
    dropDown.GetWindowText(text);
    EXPECT_EQ(text, "Self");

    EXPECT_TRUE(parent.log.empty());
}

}  // namespace

namespace {

// The focus moving between controls: the control losing it tells the parent first, then the
// one gaining it. List boxes tell whatever their style; buttons only with BS_NOTIFY.
TEST_F(ControlsTest, FocusChangesAreToldToTheParent)
{
    CEdit edit;
    CComboBox dropList, dropDown;
    CListBox list, plainList;
    CButton notifying, check;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(0, 0, 100, 24), &parent, 60));
    ASSERT_TRUE(
        dropList.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_TABSTOP, CRect(0, 30, 100, 200), &parent, 61));
    ASSERT_TRUE(
        dropDown.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | WS_TABSTOP, CRect(0, 60, 100, 200), &parent, 62));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | WS_TABSTOP, CRect(110, 0, 200, 100), &parent, 63));
    ASSERT_TRUE(plainList.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(210, 0, 300, 100), &parent, 64));
    ASSERT_TRUE(notifying.Create("Notify", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP,
                                 CRect(0, 100, 100, 124), &parent, 65));
    ASSERT_TRUE(check.Create("Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, CRect(0, 130, 100, 150),
                             &parent, 66));
    AfxPumpFor(20);
    edit.SetFocus();
    AfxPumpFor(5);
    struct Step {
        CWnd* to;
        std::vector<CString> expect;
    };
    const Step steps[] = {
        {&dropList, {"cmd 60 512", "cmd 61 3"}},  // EN_KILLFOCUS, CBN_SETFOCUS
        {&dropDown, {"cmd 61 4", "cmd 62 3"}},    // CBN_KILLFOCUS, CBN_SETFOCUS
        {&list, {"cmd 62 4", "cmd 63 4"}},        // CBN_KILLFOCUS, LBN_SETFOCUS
        {&plainList, {"cmd 63 5", "cmd 64 4"}},   // LBN_KILLFOCUS, LBN_SETFOCUS
        {&notifying, {"cmd 64 5", "cmd 65 6"}},   // LBN_KILLFOCUS, BN_SETFOCUS
        {&check, {"cmd 65 7"}},                   // BN_KILLFOCUS; the check box is quiet
        {&edit, {"cmd 60 256"}},                  // EN_SETFOCUS
    };
    for (const Step& s : steps) {
        parent.log.clear();
        s.to->SetFocus();
        AfxPumpFor(5);
        EXPECT_EQ(parent.log, s.expect) << s.to->GetDlgCtrlID();
    }
}

}  // namespace

namespace {

// What the program does to its controls is not reported back as if the user had done it.
TEST_F(ControlsTest, ChangesByTheProgramAreNotReportedAsTheUsers)
{
    CButton check, radio1, radio2, tri;
    CComboBox dropList, dropDown;
    CListBox single, multi;
    CScrollBar bar;
    CTabCtrl tabs;
    ASSERT_TRUE(check.Create("Sold", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 80, 20), &parent, 70));
    ASSERT_TRUE(radio1.Create("Boar", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP, CRect(0, 20, 80, 40),
                              &parent, 71));
    ASSERT_TRUE(radio2.Create("Sow", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(0, 40, 80, 60), &parent, 72));
    ASSERT_TRUE(
        tri.Create("Maybe", WS_CHILD | WS_VISIBLE | BS_AUTO3STATE | BS_PUSHLIKE, CRect(0, 60, 80, 80), &parent, 73));
    ASSERT_TRUE(dropList.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(90, 0, 190, 150), &parent, 74));
    ASSERT_TRUE(dropDown.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(90, 30, 190, 150), &parent, 75));
    ASSERT_TRUE(single.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(200, 0, 280, 80), &parent, 76));
    ASSERT_TRUE(
        multi.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_EXTENDEDSEL, CRect(290, 0, 380, 80), &parent, 77));
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(380, 0, 396, 100), &parent, 78));
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 160, 200, 260), &parent, 79));
    for (LPCTSTR s : {"Agouti", "Self", "Tan"}) {
        dropList.AddString(s);
        dropDown.AddString(s);
        single.AddString(s);
        multi.AddString(s);
    }
    tabs.InsertItem(0, "One");
    tabs.InsertItem(1, "Two");
    bar.SetScrollRange(0, 10);
    parent.log.clear();
    check.SetCheck(BST_CHECKED);
    radio2.SetCheck(BST_CHECKED);
    parent.CheckRadioButton(71, 72, 71);
    tri.SetCheck(BST_INDETERMINATE);
    dropList.SetCurSel(2);
    dropList.SelectString(-1, "Se");
    dropDown.SetCurSel(0);
    dropDown.SetWindowText("Roan");
    single.SetCurSel(1);
    single.SelectString(-1, "T");
    multi.SetSel(0);
    multi.SelItemRange(TRUE, 1, 2);
    single.SetTopIndex(1);
    bar.SetScrollPos(4);
    tabs.SetCurSel(1);
    EXPECT_EQ(parent.log, std::vector<CString>{});
    // A combo box's edit field reports a replaced selection as the user's typing would be.
    CWnd* field = dropDown.GetDlgItem(IDC_COMBOEDIT);
    ASSERT_NE(field, nullptr);
    field->SetWindowText("Roan");
    EXPECT_EQ(parent.log, std::vector<CString>{});
    field->SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(" Tan"));
    EXPECT_EQ(parent.log, (std::vector<CString>{"cmd 75 6", "cmd 75 5"}));  // CBN_EDITUPDATE, CBN_EDITCHANGE
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    EXPECT_EQ(radio1.GetCheck(), BST_CHECKED);
    EXPECT_EQ(radio2.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(tri.GetCheck(), BST_INDETERMINATE);
}

}  // namespace

namespace {

// A combo box's list opening and closing keeps the keyboard on the box: the parent hears of
// the list only, and of the focus when it really moves on.
TEST_F(ControlsTest, OpeningAComboBoxListKeepsTheFocusOnTheBox)
{
    CEdit edit;
    CComboBox box;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(0, 0, 100, 24), &parent, 80));
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_TABSTOP, CRect(0, 30, 100, 200), &parent, 81));
    for (LPCTSTR s : {"Agouti", "Self", "Tan"})
        box.AddString(s);
    AfxPumpFor(20);
    box.SetFocus();
    AfxPumpFor(5);
    parent.log.clear();
    box.ShowDropDown(TRUE);
    AfxPumpFor(5);
    EXPECT_EQ(parent.log, std::vector<CString>{"cmd 81 7"});  // CBN_DROPDOWN
    parent.log.clear();
    box.ShowDropDown(FALSE);
    AfxPumpFor(5);
    EXPECT_EQ(parent.log, std::vector<CString>{"cmd 81 8"});  // CBN_CLOSEUP
    parent.log.clear();
    edit.SetFocus();
    AfxPumpFor(5);
    EXPECT_EQ(parent.log, (std::vector<CString>{"cmd 81 4", "cmd 80 256"}));  // CBN_KILLFOCUS, EN_SETFOCUS
}

}  // namespace

namespace {

// A double click: a button with BS_NOTIFY, an owner-drawn one or a plain radio button tells
// BN_DOUBLECLICKED after the first click; other buttons take the second click as a click.
TEST_F(ControlsTest, DoubleClicksOnButtons)
{
    struct Case {
        DWORD style;
        std::vector<UINT> codes;
        int checkAfter;
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, {BN_CLICKED, BN_CLICKED}, -1},
        {BS_PUSHBUTTON | BS_NOTIFY, {BN_CLICKED, BN_DOUBLECLICKED}, -1},
        {BS_OWNERDRAW, {BN_CLICKED, BN_DOUBLECLICKED}, -1},
        {BS_AUTOCHECKBOX, {BN_CLICKED, BN_CLICKED}, BST_UNCHECKED},
        {BS_AUTOCHECKBOX | BS_NOTIFY, {BN_CLICKED, BN_DOUBLECLICKED}, BST_CHECKED},
        {BS_RADIOBUTTON, {BN_CLICKED, BN_DOUBLECLICKED}, -1},
        {BS_AUTORADIOBUTTON, {BN_CLICKED, BN_CLICKED}, BST_CHECKED},
    };
    UINT id = 90;
    for (const Case& c : cases) {
        CRedButton button;
        ASSERT_TRUE(button.Create("Go", WS_CHILD | WS_VISIBLE | c.style, CRect(0, 0, 80, 24), &parent, ++id));
        parent.log.clear();
        AfxSimulateClick(button.m_hWnd, CPoint(10, 10), FALSE, TRUE);
        std::vector<UINT> codes;
        for (const CString& s : parent.log) {
            UINT from = 0, code = 0;
            if (std::sscanf(s, "cmd %u %u", &from, &code) == 2 && from == id &&
                (code == BN_CLICKED || code == BN_DOUBLECLICKED))
                codes.push_back(code);
        }
        EXPECT_EQ(codes, c.codes) << std::hex << c.style;
        if (c.checkAfter >= 0) {
            EXPECT_EQ(button.GetCheck(), c.checkAfter) << std::hex << c.style;
        }
        button.DestroyWindow();
    }
}

}  // namespace

TEST_F(ControlsTest, StatusBarCtrlPanesByRightEdgeAndSimpleMode)
{
    CStatusBarCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 0), &parent, 1));
    CRect shown;
    bar.GetWindowRect(&shown);
    EXPECT_GT(shown.Height(), 6) << "a bar made without a height takes its own";

    const int edges[] = {60, 140, -1};
    ASSERT_TRUE(bar.SetParts(3, edges));
    int back[3] = {};
    EXPECT_EQ(bar.GetParts(3, back), 3);
    EXPECT_EQ(back[1], 140);
    ASSERT_TRUE(bar.SetText("tagged", 2, SBT_NOBORDERS));
    int type = 0;
    EXPECT_STREQ(bar.GetText(2, &type), "tagged");
    EXPECT_EQ(type, int(SBT_NOBORDERS));
    EXPECT_FALSE(bar.SetText("no such pane", 7, 0));
    CRect last;
    ASSERT_TRUE(bar.GetRect(2, &last));
    EXPECT_GE(last.left, 140);
    EXPECT_GT(last.right, 250) << "the last part reaches the right edge";

    // Simple mode shows its own pane and keeps the parts' texts for later.
    bar.SetSimple(TRUE);
    EXPECT_TRUE(bar.IsSimple());
    bar.SetText("simple", SB_SIMPLEID, 0);
    EXPECT_STREQ(bar.GetText(SB_SIMPLEID), "simple");
    EXPECT_STREQ(bar.GetText(2), "tagged");
    bar.SetMinHeight(40);
    bar.GetWindowRect(&shown);
    EXPECT_GE(shown.Height(), 40);
}

namespace {

// The bar's pixels as it draws itself.
class CBarPicture {
public:
    explicit CBarPicture(CWnd& bar) : m_bitmap(bar.RenderToBitmap()), m_dc(CreateCompatibleDC(nullptr))
    {
        m_old = SelectObject(m_dc, m_bitmap);
    }
    ~CBarPicture()
    {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    COLORREF At(int x, int y) const { return CDC::FromHandle(m_dc)->GetPixel(x, y); }
    // The rightmost column inside the rectangle with a pixel darker than the bar's own
    // colour (-1: none), text being drawn dark on it.
    int LastInkColumn(const CRect& r) const
    {
        const COLORREF back = At(r.left, 0);
        const auto grey = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
        for (int x = r.right - 1; x >= r.left; --x)
            for (int y = r.top; y < r.bottom; ++y)
                if (grey(At(x, y)) + 150 < grey(back))
                    return x;
        return -1;
    }

private:
    HBITMAP m_bitmap;
    HDC m_dc;
    HGDIOBJ m_old;
};

}  // namespace

TEST_F(ControlsTest, StatusBarCtrlDrawsEachPaneWithItsBorderAndText)
{
    CStatusBarCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 0), &parent, 1));
    const int edges[] = {80, 160, -1};
    ASSERT_TRUE(bar.SetParts(3, edges));
    bar.SetText("WWW", 0, 0);
    bar.SetText("WW", 2, SBT_NOBORDERS);
    CRect panes[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(bar.GetRect(i, &panes[i]));
    // Inside each pane, clear of its border.
    auto inside = [&](int i) {
        CRect r = panes[i];
        r.DeflateRect(2, 2);
        return r;
    };
    {
        CBarPicture shot(bar);
        const int y = panes[0].CenterPoint().y;
        const COLORREF back = shot.At(panes[0].right + 1, 1);
        EXPECT_NE(shot.At(panes[0].left, y), back) << "a pane's sunken border";
        EXPECT_NE(shot.At(panes[1].left, y), back) << "an empty pane keeps its border";
        EXPECT_EQ(shot.At(panes[2].left, y), back) << "no border asked for";
        EXPECT_GT(shot.LastInkColumn(inside(0)), panes[0].left + 10);
        EXPECT_EQ(shot.LastInkColumn(inside(1)), -1);
        EXPECT_GT(shot.LastInkColumn(inside(2)), panes[2].left);
    }
    // A new text shows at once; a text too long for its pane stops at its border.
    const int before = CBarPicture(bar).LastInkColumn(inside(2));
    bar.SetText("WWWWWWWW", 2, SBT_NOBORDERS);
    EXPECT_GT(CBarPicture(bar).LastInkColumn(inside(2)), before + 20);
    bar.SetText("WWWWWWWWWWWWWWWWWWWW", 0, 0);
    EXPECT_LT(CBarPicture(bar).LastInkColumn(CRect(panes[0].left, 0, panes[1].left, panes[0].bottom)),
              panes[0].right - 1);

    // Simple mode draws its own pane only; the parts' texts wait.
    bar.SetSimple(TRUE);
    bar.SetText("", SB_SIMPLEID, 0);
    EXPECT_EQ(CBarPicture(bar).LastInkColumn(inside(0)), -1);
    bar.SetText("WWW", SB_SIMPLEID, 0);
    EXPECT_GT(CBarPicture(bar).LastInkColumn(inside(0)), panes[0].left + 10);
    bar.SetSimple(FALSE);
    EXPECT_EQ(CBarPicture(bar).LastInkColumn(inside(1)), -1);
    EXPECT_GT(CBarPicture(bar).LastInkColumn(inside(2)), before + 20);
}

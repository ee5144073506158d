// Property sheets: page changes, applying, cancelling and the wizard's steps.
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/window/PropertySheet.h"
#include "platform/window/WinApp.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// Runs modal and modeless property sheets and checks page changes, data exchange, button states,
// layout and captions. DoModal does not return until the sheet closes, so checks on a live modal
// sheet run from inside it, through a page's onActive callback or a message the sheet posts to
// itself. That inner code must also bring about the close, and the tests then read the values and
// counters left in the page objects. Modeless sheets are created, inspected and destroyed
// directly.
enum { IDC_VALUE = 300, IDC_FLAG };

// Builds a page with an edit field and a check box. Heights differ between the fixture's pages, so
// the sheet has to cope with pages of unequal size.
CDialogTemplateData PageTemplate(UINT id, LPCTSTR caption, int height)
{
    CDialogTemplateData t(caption, WS_CHILD | WS_CAPTION, 0, 0, 160, height);
    t.AddItem("EDIT", "", IDC_VALUE, 10, 10, 60, 14, WS_VISIBLE | WS_TABSTOP | WS_BORDER);
    t.AddItem("BUTTON", "Flag", IDC_FLAG, 10, 30, 60, 10, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX);
    t.Get();
    // The id lets a wizard page name its successor: a page that answers 503 from OnWizardNext
    // leads to the template made with 503.
    const_cast<AFX_DIALOG_RES*>(t.Get())->id = id;
    return t;
}

class CValuePage : public CPropertyPage {
public:
    CValuePage(const AFX_DIALOG_RES* t, LPCTSTR caption) : CPropertyPage(t, caption) {}
    int value = 5;
    int applied = 0, activated = 0, reset = 0;
    // 0 lets the wizard go on to the following page; a template id makes it jump to that page.
    LRESULT nextAnswer = 0;
    // Runs once, on the first activation, while the sheet is up.
    std::function<void(CValuePage&)> onActive;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_VALUE, value);
        // The check has to follow the DDX_Text of the same field, since it judges the value just
        // read and refers to that control when it fails. With limits 0 and 10, 42 is refused and 7
        // accepted.
        DDV_MinMaxInt(pDX, value, 0, 10);
    }
    BOOL OnSetActive() override
    {
        ++activated;
        // The base class goes first so that the callback meets an activated page. Its result is
        // kept, because the callback may change pages or close the sheet before the return.
        BOOL r = CPropertyPage::OnSetActive();
        if (onActive) {
            // The callback is copied and the member cleared before the call. It may switch pages
            // and so bring this method about again; the cleared member keeps it from running
            // twice, and the copy keeps the running function alive.
            auto f = onActive;
            onActive = nullptr;
            f(*this);
        }
        return r;
    }
    BOOL OnApply() override
    {
        ++applied;
        return CPropertyPage::OnApply();
    }
    void OnReset() override { ++reset; }
    LRESULT OnWizardNext() override { return nextAnswer; }
};

struct PropertySheetTest : testing::Test {
    // The templates must be declared before the pages: members are initialised in order of
    // declaration, and the pages' initialisers call Get() on them.
    CDialogTemplateData t1 = PageTemplate(501, "First", 80);
    CDialogTemplateData t2 = PageTemplate(502, "Second", 120);
    CDialogTemplateData t3 = PageTemplate(503, "Third", 60);
    CValuePage p1{t1.Get(), "First"}, p2{t2.Get(), "Second"}, p3{t3.Get(), "Third"};
    CPropertySheet sheet{"Animal"};
    void SetUp() override
    {
        // The order of adding sets the page indices: p1 is 0, p2 is 1 and p3 is 2.
        sheet.AddPage(&p1);
        sheet.AddPage(&p2);
        sheet.AddPage(&p3);
    }
};

TEST_F(PropertySheetTest, PagesChangeOnlyWhenTheActiveOneLetsGo)
{
    // No page has index -2, so the later check for 0 also fails if the callback never ran.
    int refusedAt = -2;
    p1.onActive = [&](CValuePage& page) {
        EXPECT_EQ(sheet.GetTabControl()->GetItemCount(), 3);
        page.SetDlgItemText(IDC_VALUE, "42");
        // Answers the message box that the failed range check puts up; the check below expects
        // exactly one such box.
        CMessageBoxScript answer({IDOK});
        // Leaving a page first runs its data exchange. 42 is over the limit of 10, so the change
        // is refused and page 0 stays active.
        EXPECT_FALSE(sheet.SetActivePage(1));
        refusedAt = sheet.GetActiveIndex();
        EXPECT_EQ(answer.GetAsked().size(), 1u);
        page.SetDlgItemText(IDC_VALUE, "7");
        EXPECT_TRUE(sheet.SetActivePage(1));
        EXPECT_EQ(sheet.GetTabControl()->GetCurSel(), 1);
        // Posted rather than pressed directly, so this callback can return before OK is handled.
        sheet.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(refusedAt, 0);
    EXPECT_EQ(p1.value, 7);
    // OK applies the pages that were shown; the third was never made.
    EXPECT_EQ(p1.applied, 1);
    EXPECT_EQ(p2.applied, 1);
    EXPECT_EQ(p3.applied, 0);
    EXPECT_EQ(p3.m_hWnd, nullptr);
    EXPECT_EQ(p1.m_hWnd, nullptr);  // the windows went with the sheet
}

TEST_F(PropertySheetTest, CancelResetsAndKeepsTheValues)
{
    p1.onActive = [&](CValuePage& page) {
        page.SetDlgItemText(IDC_VALUE, "3");
        sheet.PressButton(PSBTN_CANCEL);
    };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The "3" was only ever in the edit control. Cancel does not copy it into the member, which
    // keeps its initial 5.
    EXPECT_EQ(p1.value, 5);
    EXPECT_EQ(p1.reset, 1);
}

TEST_F(PropertySheetTest, ApplyIsEnabledByModifiedPages)
{
    p1.onActive = [&](CValuePage& page) {
        CWnd* apply = sheet.GetDlgItem(int(ID_APPLY_NOW));
        ASSERT_NE(apply, nullptr);
        EXPECT_FALSE(apply->IsWindowEnabled());
        // SetModified is what enables Apply; a successful apply clears the mark again and the
        // button goes back to disabled.
        page.SetModified();
        EXPECT_TRUE(apply->IsWindowEnabled());
        EXPECT_TRUE(sheet.PressButton(PSBTN_APPLYNOW));
        EXPECT_EQ(page.applied, 1);
        EXPECT_FALSE(apply->IsWindowEnabled());
        // Applying leaves the sheet open, so it is ended here; DoModal returns the code given.
        sheet.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(PropertySheetTest, WizardStepsBackNextJumpAndFinish)
{
    // Has to come before DoModal, which builds the sheet either with tabs or with the wizard's
    // buttons.
    sheet.SetWizardMode();
    std::vector<int> visited;
    p1.nextAnswer = 503;  // the first page skips the second
    p1.onActive = [&](CValuePage&) {
        visited.push_back(sheet.GetActiveIndex());
        EXPECT_EQ(sheet.GetTabControl(), nullptr);
        sheet.SetWizardButtons(PSWIZB_NEXT);
        EXPECT_FALSE(sheet.GetDlgItem(int(ID_WIZBACK))->IsWindowEnabled());
        // Next asks OnWizardNext, gets 503 and activates p3, whose own callback carries the test
        // on.
        EXPECT_TRUE(sheet.PressButton(PSBTN_NEXT));
    };
    p3.onActive = [&](CValuePage& page) {
        visited.push_back(sheet.GetActiveIndex());
        sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        // The style bit tells whether the button itself is shown, whereas IsWindowVisible would
        // also depend on the sheet being visible at this moment. On the last step Finish is shown
        // and Next hidden.
        EXPECT_TRUE(sheet.GetDlgItem(int(ID_WIZFINISH))->GetStyle() & WS_VISIBLE);
        EXPECT_FALSE(sheet.GetDlgItem(int(ID_WIZNEXT))->GetStyle() & WS_VISIBLE);
        page.SetDlgItemText(IDC_VALUE, "9");
        EXPECT_TRUE(sheet.PressButton(PSBTN_FINISH));
    };
    EXPECT_EQ(sheet.DoModal(), INT_PTR(ID_WIZFINISH));
    // Index 2 follows 0 directly, so the second page was skipped and never activated.
    EXPECT_EQ(visited, (std::vector<int>{0, 2}));
    EXPECT_EQ(p3.value, 9);
    EXPECT_EQ(p2.activated, 0);
}

// A sheet narrower than its buttons grows to hold them; its tabs show each page's caption
// (the caption given, else the template's) and can be renamed through the tab control.
// A sheet that runs a check once it is up, then closes.
class CCheckedSheet : public CPropertySheet {
public:
    using CPropertySheet::CPropertySheet;
    std::function<void(CCheckedSheet&)> check;
    BOOL OnInitDialog() override
    {
        // Posted before the base class sets up the sheet, but handled only when messages are next
        // dispatched, so the check finds the pages and buttons in place.
        PostMessage(WM_USER + 5);
        return CPropertySheet::OnInitDialog();
    }
    LRESULT OnCheck(WPARAM, LPARAM)
    {
        // Lets messages still waiting be handled before the sheet is measured.
        AfxPumpFor(20);
        check(*this);
        // Without this the modal loop would go on and DoModal would not return.
        EndDialog(IDCANCEL);
        return 0;
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCheckedSheet, CPropertySheet)
    ON_MESSAGE(WM_USER + 5, &CCheckedSheet::OnCheck)
END_MESSAGE_MAP()

TEST(SmallPropertySheet, ButtonsFitAndTabsShowTheirCaptions)
{
    CDialogTemplateData t1("General", WS_CHILD | WS_CAPTION, 0, 0, 60, 40);
    t1.AddItem("EDIT", "", IDC_VALUE, 5, 5, 40, 14, WS_VISIBLE | WS_TABSTOP | WS_BORDER);
    CDialogTemplateData t2("Colours", WS_CHILD | WS_CAPTION, 0, 0, 60, 40);
    // Each flag gives the sheet a different set of buttons, and the pages are only 60 units wide,
    // so the buttons decide the width.
    for (DWORD flags : {PSH_DEFAULT, PSH_NOAPPLYNOW, DWORD(PSH_HASHELP), DWORD(PSH_WIZARD)}) {
        // The first page gives no caption and so shows its template's "General"; the second
        // overrides "Colours" with its own.
        CPropertyPage general(t1.Get()), colours(t2.Get(), "Coat colours");
        CCheckedSheet modal("Small");
        modal.m_psh.dwFlags = flags;
        modal.AddPage(&general);
        modal.AddPage(&colours);
        bool checked = false;
        modal.check = [&](CCheckedSheet& sheet) {
            checked = true;
            CRect client;
            sheet.GetClientRect(&client);
            // Both start at the opposite edge, so the first button found replaces them.
            int leftmost = client.Width(), rightmost = 0;
            for (int id :
                 {int(IDOK), int(IDCANCEL), int(ID_APPLY_NOW), int(IDHELP), int(ID_WIZBACK), int(ID_WIZNEXT)}) {
                CWnd* b = sheet.GetDlgItem(id);
                // Which buttons exist depends on the flags, so a missing one is skipped.
                if (!b)
                    continue;
                CRect r;
                b->GetWindowRect(&r);
                sheet.ScreenToClient(&r);
                leftmost = std::min<int>(leftmost, r.left);
                rightmost = std::max<int>(rightmost, r.right);
            }
            // The outermost buttons must keep at least 7 pixels from either side of the client
            // area.
            EXPECT_GE(leftmost, 7) << flags;
            EXPECT_LE(rightmost, client.Width() - 7) << flags;
            // A wizard has no tab control, so the caption checks apply only to the other three
            // kinds of sheet.
            if (flags != PSH_WIZARD) {
                auto* tab = static_cast<CTabCtrl*>(
                    CWnd::FromHandle(reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL))));
                ASSERT_EQ(tab, sheet.GetTabControl());
                char text[64] = "";
                TCITEM item{TCIF_TEXT, 0, 0, text, int(sizeof text), -1, 0};
                ASSERT_TRUE(tab->GetItem(0, &item));
                EXPECT_STREQ(text, "General");
                ASSERT_TRUE(tab->GetItem(1, &item));
                EXPECT_STREQ(text, "Coat colours");
                // The tab keeps its text as given; "&&" is one ampersand on screen.
                for (const char* name : {"Colours of the coat", "Coat && colours", "&Coat"}) {
                    // A writable copy is needed because the text pointer in TCITEM is not const.
                    std::string renamed = name;
                    TCITEM set{TCIF_TEXT, 0, 0, renamed.data(), 0, -1, 0};
                    EXPECT_TRUE(tab->SendMessage(TCM_SETITEM, 1, reinterpret_cast<LPARAM>(&set)));
                    ASSERT_TRUE(tab->GetItem(1, &item));
                    EXPECT_STREQ(text, name);
                }
                // The captions are drawn: dark text in the band of the tabs above the pages.
                CRect display;
                tab->GetClientRect(&display);
                // With FALSE the call turns the whole control's rectangle into the area left for
                // pages, so display.top becomes the lower end of the band of tabs.
                tab->AdjustRect(FALSE, &display);
                HBITMAP picture = tab->RenderToBitmap();
                ASSERT_NE(picture, nullptr);
                HDC mem = CreateCompatibleDC(nullptr);
                HGDIOBJ old = SelectObject(mem, picture);
                int dark = 0;
                // Stops 4 rows short of the page area, so that its edge is not counted as text.
                for (int y = 0; y < display.top - 4; ++y)
                    for (int x = 0; x < display.right; ++x) {
                        COLORREF c = CDC::FromHandle(mem)->GetPixel(x, y);
                        // The condition adds 1 for a pixel with all three channels below 90,
                        // otherwise 0.
                        dark += GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90;
                    }
                // The bitmap must be out of the device context before it is deleted, so the old
                // object goes back first.
                SelectObject(mem, old);
                DeleteDC(mem);
                DeleteObject(picture);
                EXPECT_GT(dark, 20);
            }
        };
        EXPECT_EQ(modal.DoModal(), IDCANCEL);
        // Guards against a pass in which the posted check never ran and none of the expectations
        // above were tried.
        EXPECT_TRUE(checked) << flags;
    }
}

// A modeless sheet has no buttons of its own; made with WS_CHILD it is a child window at the
// top left of its parent, whose tab control the program may hide.
TEST(ModelessPropertySheet, PopupAndChildSheetsLeaveTheButtonsToTheProgram)
{
    CDialogTemplateData t1("General", WS_CHILD | WS_CAPTION, 0, 0, 120, 60);
    t1.AddItem("EDIT", "", IDC_VALUE, 5, 5, 40, 14, WS_VISIBLE | WS_TABSTOP | WS_BORDER);
    CWnd host;
    ASSERT_TRUE(
        host.CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 500, 400), nullptr, 0));
    // -1 asks for the default style, a popup sheet; the second round makes the sheet a child of
    // the host.
    for (DWORD style : {DWORD(-1), DWORD(WS_CHILD | WS_VISIBLE)}) {
        // Both pages share one template, and the caption given to the second tells their tabs
        // apart.
        CPropertyPage general(t1.Get()), second(t1.Get(), "Second");
        CPropertySheet sheet("Modeless");
        sheet.AddPage(&general);
        sheet.AddPage(&second);
        ASSERT_TRUE(sheet.Create(&host, style));
        AfxPumpFor(10);
        for (int id : {int(IDOK), int(IDCANCEL), int(ID_APPLY_NOW)})
            EXPECT_EQ(sheet.GetDlgItem(id), nullptr) << id;
        CRect client, tab;
        sheet.GetClientRect(&client);
        sheet.GetTabControl()->GetWindowRect(&tab);
        sheet.ScreenToClient(&tab);
        EXPECT_LE(client.bottom - tab.bottom, 10);  // no row of buttons below the tab
        EXPECT_TRUE(sheet.IsWindowVisible());
        const bool child = style != DWORD(-1);
        EXPECT_EQ((sheet.GetStyle() & WS_CHILD) != 0, child);
        if (child) {
            EXPECT_EQ(sheet.GetParent(), &host);
            CRect r;
            sheet.GetWindowRect(&r);
            // Screen coordinates are converted to the host's, where the sheet must start at 0,0.
            host.ScreenToClient(&r);
            EXPECT_EQ(r.TopLeft(), CPoint(0, 0));
            CWnd* tabs = CWnd::FromHandle(reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL)));
            tabs->ShowWindow(SW_HIDE);
            EXPECT_FALSE(tabs->IsWindowVisible());
            // Pages can still be changed from code while the tab control is hidden.
            EXPECT_TRUE(sheet.SetActivePage(1));
            EXPECT_TRUE(second.IsWindowVisible());
        }
        // The sheet and its pages are locals of the loop body, so the window is destroyed while
        // those objects still exist.
        sheet.DestroyWindow();
    }
    host.DestroyWindow();
}

}  // namespace

namespace {

// Page templates are made disabled, as the desktop's page templates are; shown in a sheet the
// page and its controls take input.
TEST(PropertySheetPage, ADisabledPageTemplateIsEnabledInTheSheet)
{
    CDialogTemplateData t("Page", WS_CHILD | WS_DISABLED | WS_CAPTION, 0, 0, 100, 50);
    t.AddItem("EDIT", "", IDC_VALUE, 5, 5, 40, 14, WS_VISIBLE | WS_TABSTOP | WS_BORDER);
    CPropertyPage page(t.Get(), "Page");
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION));
    ASSERT_NE(page.m_hWnd, nullptr);
    // The template carries WS_DISABLED, so a page made with that style unchanged would fail here
    // and take no input.
    EXPECT_TRUE(page.IsWindowEnabled());
    EXPECT_TRUE(page.GetDlgItem(IDC_VALUE)->IsWindowEnabled());
    sheet.DestroyWindow();
}

}  // namespace

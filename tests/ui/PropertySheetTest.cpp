// The program's sheet and page bases.
#include "platform/window/WinApp.h"

#include "ui/MyDialog.h"
#include "ui/MyPropertySheet.h"
#include "ui/PopupWnd.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

CDialogTemplateData PageTemplate(LPCTSTR caption, int cx, int cy)
{
    CDialogTemplateData t(caption, WS_CHILD | DS_SETFONT, 0, 0, cx, cy);
    t.AddItem("EDIT", "", 100, 7, 7, 80, 14, WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    return t;
}

// A page with one text bound to its edit. It counts its exchanges, and through onActive a test can
// read the controls and press a sheet button from inside the modal loop.
class CNamePage : public CMyPropertyPage {
public:
    using CMyPropertyPage::CMyPropertyPage;
    CString m_name = "Bramble";
    int exchanges = 0;
    std::function<void(CNamePage&)> onActive;
    void DoDataExchange(CDataExchange* pDX) override
    {
        ++exchanges;
        DDX_Text(pDX, 100, m_name);
    }
    BOOL OnSetActive() override
    {
        // The base class runs first, so onActive meets the page after its ordinary activation is
        // done.
        BOOL r = CMyPropertyPage::OnSetActive();
        if (onActive)
            onActive(*this);
        return r;
    }
};

TEST(PropertySheetTest, PagesKnowTheirSheetAndRunTheirFirstExchange)
{
    CDialogTemplateData t1 = PageTemplate("General", 150, 60), t2 = PageTemplate("More", 150, 60);
    CNamePage general(t1.Get(), "General"), more(t2.Get(), "More");
    int owner = 42;
    CMyPropertySheet sheet(&owner, "Cavy");
    sheet.AddPage(&general);
    sheet.AddPage(&more);
    // The link to the sheet exists from AddPage on, before DoModal is called.
    EXPECT_EQ(general.GetMySheet(), &sheet);
    EXPECT_EQ(sheet.m_pOwner, &owner);
    EXPECT_EQ(general.m_hIcon, nullptr);
    EXPECT_TRUE(general.m_strText.IsEmpty());
    CString shown;
    // Runs while the page is active: it reads what the first exchange loaded, then changes the
    // edit and presses OK. "Toffee" can therefore reach m_name only through the saving exchange.
    general.onActive = [&](CNamePage& p) {
        p.GetDlgItemText(100, shown);
        p.SetDlgItemText(100, "Toffee");
        p.GetParentSheet()->PressButton(PSBTN_OK);
    };
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_STREQ(shown, "Bramble");  // loaded by the first exchange
    EXPECT_STREQ(general.m_name, "Toffee");
}

TEST(PropertySheetTest, RefusedWhileClosingAllAndClosesPopupsFirst)
{
    CDialogTemplateData t1 = PageTemplate("General", 150, 60);
    CNamePage page(t1.Get(), "General");
    CMyPropertySheet sheet(nullptr, "Cavy");
    sheet.AddPage(&page);
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // Not deleted here, because a popup deletes itself when it closes, and the refused DoModal is
    // expected to close it.
    auto* popup = new CPopupWnd;
    ASSERT_TRUE(popup->CreatePopup(&owner, CRect(0, 0, 30, 30)));
    HWND hPopup = popup->GetSafeHwnd();
    // This flag is global, so it is put back right after the call; left set, it would refuse the
    // sheets of later tests too.
    ClosingAllDialogsFlag = TRUE;
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    ClosingAllDialogsFlag = FALSE;
    // No exchange ran, so the refusal came before the page was filled.
    EXPECT_EQ(page.exchanges, 0);
    EXPECT_FALSE(::IsWindow(hPopup));
    owner.DestroyWindow();
}

TEST(PropertySheetTest, WizardFinishAsOKAndAMinimumPageSize)
{
    CDialogTemplateData t1 = PageTemplate("Step", 100, 40);
    // The same wizard runs twice: with the flag clear Finish ends it with ID_WIZFINISH, with the
    // flag set it ends with IDOK.
    for (BOOL finishIsOK : {FALSE, TRUE}) {
        CNamePage page(t1.Get(), "Step");
        CMyPropertySheet sheet(nullptr, "Wizard");
        sheet.AddPage(&page);
        sheet.SetWizardMode();
        sheet.m_bFinishIsOK = finishIsOK;
        sheet.SetMinPageSize(400, 300);
        CRect pageRect, pageWnd;
        // The rectangles are taken while the windows exist; after DoModal there is nothing left to
        // measure.
        page.onActive = [&](CNamePage& p) {
            pageRect = sheet.GetPageRect();
            p.GetWindowRect(&pageWnd);
            sheet.SetWizardButtons(PSWIZB_FINISH);
            sheet.PressButton(PSBTN_FINISH);
        };
        INT_PTR result = sheet.DoModal();
        EXPECT_EQ(result, finishIsOK ? INT_PTR(IDOK) : INT_PTR(ID_WIZFINISH));
        // The template asks for only 100 by 40 units, so reaching 400 by 300 shows that the
        // minimum was applied.
        EXPECT_GE(pageRect.Width(), 400);
        EXPECT_GE(pageRect.Height(), 300);
        EXPECT_GE(pageWnd.Width(), 400);
    }
}

TEST(PropertySheetTest, TabbedSheetGrowsItsTab)
{
    CDialogTemplateData t1 = PageTemplate("General", 100, 40);
    CNamePage page(t1.Get(), "General");
    CMyPropertySheet sheet(nullptr, "Cavy");
    sheet.AddPage(&page);
    sheet.SetMinPageSize(500, 250);
    CRect tab, ok, client;
    page.onActive = [&](CNamePage&) {
        sheet.GetTabControl()->GetWindowRect(&tab);
        sheet.GetDlgItem(IDOK)->GetWindowRect(&ok);
        // Both rectangles arrive in screen coordinates and are moved into the sheet's client area,
        // where they can be compared with each other and with client.
        sheet.ScreenToClient(&tab);
        sheet.ScreenToClient(&ok);
        sheet.GetClientRect(&client);
        sheet.PressButton(PSBTN_CANCEL);
    };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_GE(tab.Width(), 500);
    EXPECT_GE(tab.Height(), 250);
    EXPECT_GE(ok.top, tab.bottom);      // the buttons stay below the tab
    EXPECT_LE(ok.right, client.right);  // and inside the window
    EXPECT_GE(client.Width(), tab.right);
}

}  // namespace

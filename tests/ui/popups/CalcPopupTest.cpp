// The calculator and currency popups: the examples worked on the keys and buttons, the
// display's limits, and the currency button that writes the result into its edit.
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowDC.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/CurrencyText.h"

#include "ui/popups/CalcPopupWnd.h"
#include "ui/popups/CurrencyButton.h"

#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

class CalcPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(100, 100, 400, 300), nullptr, 0));
        ASSERT_TRUE(m_owner.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 40, 30), &m_frame, 100));
        m_popup = new CCalcPopupWnd;
        ASSERT_TRUE(m_popup->Open(CPoint(110, 140), CPoint(110, 110), &m_owner, 0));
        m_hPopup = m_popup->GetSafeHwnd();
    }
    void TearDown() override
    {
        if (::IsWindow(m_hPopup))
            ::DestroyWindow(m_hPopup);
        m_frame.DestroyWindow();
    }
    // Types the keys as characters, as the keyboard gives them.
    void Type(LPCTSTR keys) { AfxSimulateTyping(m_hPopup, keys); }
    CString Shown() { return m_popup->GetShownText(); }

    CWnd m_frame;
    CButton m_owner;
    CCalcPopupWnd* m_popup = nullptr;
    HWND m_hPopup = nullptr;
};

TEST_F(CalcPopupTest, TheExamples)
{
    struct Case {
        const char* keys;
        const char* shown;
    };
    const Case
        cases
            [] =
                {
                    {"7+5=", "12."},  {"200*10%", "20."}, {"10%", "0."},    {"2/0=", "Error "},
                    {".", "0."},      {"0", "0."},        {"3.5*2=", "7."}, {"1/8=", "0.125"},
                    {"9-12=", "-3."}, {"12\b", "1."},  // backspace (the Del button's key character)
                };
    for (const Case& c : cases) {
        Type("c");
        Type(c.keys);
        EXPECT_EQ(Shown(), c.shown) << c.keys;
    }
    // An error lasts until C or CE.
    Type("c2/0=");
    Type("5");
    EXPECT_EQ(Shown(), "Error ");
    Type("e");  // CE
    EXPECT_FALSE(m_popup->IsError());
    EXPECT_EQ(Shown(), "0.");
}

TEST_F(CalcPopupTest, TheDisplayRefusesWhatItCannotHold)
{
    // Thirteen digits before the point at most.
    Type("c");
    for (int i = 0; i < 16; ++i)
        Type("9");
    EXPECT_EQ(m_popup->GetDisplayText(), "9999999999999");
    // An integer part beyond that is an error.
    Type("*1000=");
    EXPECT_TRUE(m_popup->IsError());
    // Decimals stop at the decimal places.
    Type("c0.");
    for (int i = 0; i < 20; ++i)
        Type("1");
    int decimals = m_popup->GetDisplayText().GetLength() - 2;
    EXPECT_LE(decimals, m_popup->GetDecimalPlaces());
    EXPECT_GT(decimals, 0);
}

TEST_F(CalcPopupTest, ButtonsClickedWithTheMouseAndEnterAnswersTheOwner)
{
    auto click = [&](int command) {
        const CRect r = m_popup->GetButton(m_popup->FindButton(command)).m_rect;
        AfxSimulateClick(m_hPopup, r.CenterPoint());
    };
    click(calcDigit0 + 4);
    click(calcMultiply);
    click(calcDigit0 + 3);
    EXPECT_EQ(Shown(), "3.");
    // A press that leaves the button before the release does nothing.
    const CRect eq = m_popup->GetButton(m_popup->FindButton(calcEquals)).m_rect;
    AfxSimulateDrag(m_hPopup, eq.CenterPoint(), CPoint(eq.left - 50, eq.top - 50));
    EXPECT_EQ(Shown(), "3.");
    // OK is Enter: equals, then the answer to the owner.
    click(calcAccept);
    AfxPumpMessages();
    EXPECT_FALSE(::IsWindow(m_hPopup));
}

// The button side: a real currency button after an edit in the amount dialog.
TEST(CurrencyButtonTest, TheCalculatorWritesItsResultIntoTheEdit)
{
    CCurrencySettings& cs = GetCurrencySettings();
    const CCurrencySettings saved = cs;
    cs.m_strSymbol = "£";
    cs.m_strDecimalSymbol = ".";
    cs.m_strGroupSymbol = ",";
    cs.m_strPositive[currencyDataEntry] = "SX.Y";
    cs.m_strNegative[currencyDataEntry] = "-SX.Y";

    CScripted<CCurrencyDlg> dlg;
    dlg.m_value = CCurrencyAmount(CurrencyAmountFromDouble(10.25), 1);
    dlg.script = [](CScripted<CCurrencyDlg>& d) {
        EXPECT_EQ(d.ItemText(IDC_CURRENCY_EDIT), "£10.25");
        CCurrencyButton& button = d.GetButton();
        EXPECT_NE(button.GetEditTip().Find("£10.25"), -1);
        EXPECT_EQ(button.GetButtonTip(), "Click here to display a calculator.");
        // Cancelled: nothing changes and everything comes back.
        d.ClickItem(IDC_CURRENCY_CALCULATOR);
        ASSERT_NE(button.GetOpenPopup(), nullptr);
        EXPECT_FALSE(d.GetDlgItem(IDC_CURRENCY_EDIT)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_CURRENCY_PROMPT)->IsWindowEnabled());
        ::SendMessage(button.GetOpenPopup()->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
        AfxPumpMessages();
        EXPECT_TRUE(d.GetDlgItem(IDC_CURRENCY_EDIT)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(IDC_CURRENCY_PROMPT)->IsWindowEnabled());
        EXPECT_EQ(d.ItemText(IDC_CURRENCY_EDIT), "£10.25");
        // Started at the edit's amount; *2 and Enter.
        d.ClickItem(IDC_CURRENCY_CALCULATOR);
        CCurrencyPopupWnd* popup = button.GetOpenPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetShownText(), "10.25");
        // In the dialog's font every caption fits in its place on the button.
        {
            CClientDC dc(popup);
            for (int i = 0; i < popup->GetButtonCount(); ++i) {
                const CCalcBtn& b = popup->GetButton(i);
                CFont* old = dc.SelectObject(b.m_pFont);
                EXPECT_LE(dc.GetTextExtent(b.m_strCaption).cx, CCalcPopupWnd::GetCaptionRect(b).Width())
                    << b.m_strCaption;
                dc.SelectObject(old);
            }
        }
        AfxSimulateTyping(popup->GetSafeHwnd(), "*2");
        AfxSimulateKey(popup->GetSafeHwnd(), VK_RETURN);
        AfxPumpMessages();
        EXPECT_EQ(d.ItemText(IDC_CURRENCY_EDIT), "£20.50");
        EXPECT_TRUE(button.IsWindowEnabled());
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_value, CCurrencyAmount(CurrencyAmountFromDouble(20.5), 1));
    cs = saved;
}

}  // namespace

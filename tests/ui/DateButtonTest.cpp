// The calendar button: the calendar opens at the edit's month, the buddies wait disabled, and
// the chosen day (or the cancel) comes back through the popup protocol.
#include "platform/base/Settings.h"
#include "platform/window/WinApp.h"

#include "ui/DateButton.h"

#include <gtest/gtest.h>

namespace {

enum { IDC_LABEL = 100, IDC_DATE, IDC_DATE_BUTTON };

class DateButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The button reads and writes the edit's text in this format, so it is set before any date
        // is typed.
        CProfile::Get().WriteProfileString("Preferences", "DataEntryDateFormat", "dd/mm/yyyy");
        ASSERT_TRUE(m_dlg.CreateEx(0, AfxRegisterWndClass(0), "Dates", WS_OVERLAPPEDWINDOW, CRect(50, 50, 400, 200),
                                   nullptr, 0));
        m_label.Create("Date of birth:", WS_CHILD | WS_VISIBLE, CRect(5, 5, 90, 25), &m_dlg, IDC_LABEL);
        m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(95, 5, 200, 25), &m_dlg, IDC_DATE);
        CButton b;
        b.Create("...", WS_CHILD | WS_VISIBLE, CRect(205, 5, 230, 25), &m_dlg, IDC_DATE_BUTTON);
        // Lets go of the window before b goes out of scope, so that the button stays alive and
        // m_button can take it over.
        b.Detach();
        // The call names the button's id but not those of the edit and the label; the tests then
        // check that both follow the button as its buddies.
        ASSERT_TRUE(m_button.Attach(&m_dlg, IDC_DATE_BUTTON, nullptr, "Choose the date from a calendar"));
    }
    void TearDown() override { m_dlg.DestroyWindow(); }
    // The parent gets the notification that a real click would send, and has handled it on return,
    // so the popup can be asked for at once.
    void Click() { m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DATE_BUTTON, BN_CLICKED), LPARAM(m_button.m_hWnd)); }
    bool BuddiesEnabled()
    {
        return m_button.IsWindowEnabled() && m_edit.IsWindowEnabled() && m_label.IsWindowEnabled();
    }
    // Not the opposite of BuddiesEnabled: when only some of the three windows are enabled, both
    // functions return false.
    bool BuddiesDisabled()
    {
        return !m_button.IsWindowEnabled() && !m_edit.IsWindowEnabled() && !m_label.IsWindowEnabled();
    }
    CWnd m_dlg;
    CStatic m_label;
    CEdit m_edit;
    CDateButton m_button;
};

TEST_F(DateButtonTest, ChoosingADayFillsTheEdit)
{
    EXPECT_STREQ(m_button.GetHint(), "Choose the date from a calendar");
    EXPECT_EQ(m_button.GetEdit()->m_hWnd, m_edit.m_hWnd);
    m_edit.SetWindowText("17/03/2024");
    Click();
    CDatePopup* popup = m_button.GetOpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(BuddiesDisabled());
    EXPECT_EQ(popup->GetShownYear(), 2024);
    EXPECT_EQ(popup->GetShownMonth(), 3);
    // March 2024 starts on a Friday: cell 4 in a Monday-first week.
    EXPECT_EQ(popup->GetCellDay(3), 0);
    EXPECT_EQ(popup->GetCellDay(4), 1);
    Click();  // a second click while it is open opens nothing more
    EXPECT_EQ(m_button.GetOpenPopup(), popup);

    // Next month, then the button of the 10th.
    popup->SendMessage(WM_COMMAND, MAKEWPARAM(CDatePopup::IDC_NEXT_MONTH, BN_CLICKED), 0);
    EXPECT_EQ(popup->GetShownMonth(), 4);
    // April 2024 starts on a Monday, so the search ends at cell 9. It has no other limit and
    // relies on the page holding a 10th.
    int cell = 0;
    while (popup->GetCellDay(cell) != 10)
        ++cell;
    popup->SendMessage(WM_COMMAND, MAKEWPARAM(CDatePopup::IDC_FIRST_DAY + cell, BN_CLICKED), 0);
    // The button has let go of the popup as soon as the day is clicked. The edit and the buddies
    // are looked at only after the message queue has been run, so that anything posted has
    // arrived.
    EXPECT_EQ(m_button.GetOpenPopup(), nullptr);
    AfxPumpMessages();
    CString text;
    m_edit.GetWindowText(text);
    EXPECT_STREQ(text, "10/04/2024");
    EXPECT_TRUE(BuddiesEnabled());
}

TEST_F(DateButtonTest, EscapeLeavesTheDateAndEnablesAgain)
{
    m_edit.SetWindowText("nonsense");
    Click();
    CDatePopup* popup = m_button.GetOpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetSelected() == CDateYMD::Today());  // no date: this month
    ::SendMessage(popup->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    AfxPumpMessages();
    CString text;
    m_edit.GetWindowText(text);
    // A cancel must not tidy up the text either, even though it is no date.
    EXPECT_STREQ(text, "nonsense");
    EXPECT_TRUE(BuddiesEnabled());

    // Year-end wraps into the next year.
    m_edit.SetWindowText("31/12/1999");
    Click();
    popup = m_button.GetOpenPopup();
    ASSERT_NE(popup, nullptr);
    // Month 13 of 1999 is shown as month 1 of 2000. Only the page moves: the selected day remains
    // 31/12/1999, and Return writes that day back.
    popup->ShowMonth(1999, 13);
    EXPECT_EQ(popup->GetShownYear(), 2000);
    EXPECT_EQ(popup->GetShownMonth(), 1);
    ::SendMessage(popup->m_hWnd, WM_KEYDOWN, VK_RETURN, 0);  // the selected day, 31/12/1999
    AfxPumpMessages();
    m_edit.GetWindowText(text);
    EXPECT_STREQ(text, "31/12/1999");
}

TEST_F(DateButtonTest, EnablingTheButtonEnablesItsEdit)
{
    m_button.EnableWithBuddies(FALSE);
    EXPECT_TRUE(BuddiesDisabled());
    // Enabling the button alone, without the buddies call, has to bring the edit back too.
    m_button.EnableWindow(TRUE);
    EXPECT_TRUE(m_edit.IsWindowEnabled());
    // Detaching ends only the link between object and window; the button itself stays in the
    // dialog and is still found by its id.
    m_button.DetachButton();
    EXPECT_FALSE(m_button.IsAttached());
    EXPECT_TRUE(::IsWindow(::GetDlgItem(m_dlg.m_hWnd, IDC_DATE_BUTTON)));
}

}  // namespace

// A reminder before an appointment: exact, relative or none, driven in a dialog as a user
// would, with the checks against the appointment and the clock.
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "foundation/TimeOfDay.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/MyDDX.h"
#include "ui/MyDialog.h"
#include "ui/controls/DateTodRelCtrls.h"
#include "ui/controls/MyToolTipCtrl.h"

#include "tests/ui/controls/DrivenDialog.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives the reminder controls in a small dialog built in memory and checks what they store or
// refuse. Each test sets the appointment and options on a CDrivenReminderDlg, and RunReminder
// opens it and runs the test's body. The body clicks and types, with dates written by FormatDate
// in the data entry format, and calls UpdateData(TRUE), which checks the input and stores a date
// and minutes after midnight. Message boxes shown on the way are captured and returned as texts.
// The last test calls the date arithmetic directly, without a dialog.
CString FormatDate(const CDateYMD& date)
{
    return date.Format(GetDataEntryDateFormat());
}

// Counts on from 100, so IDC_CALENDAR is 104, directly after IDC_DATE. It is not among the ids
// passed to the reminder's constructor; the tests reach that button as reminder.m_calendar.
enum {
    IDC_EXACT = 100,
    IDC_RELATIVE,
    IDC_NONE,
    IDC_DATE,
    IDC_CALENDAR,
    IDC_TIME,
    IDC_NUMBER,
    IDC_UNITS,
};

class CReminderDlg : public CMyDialog {
public:
    CDateTodRelCtrls reminder{TRUE, "reminder", "appointment", IDC_EXACT, IDC_RELATIVE, IDC_NONE, IDC_DATE, IDC_TIME,
                              0,    IDC_UNITS,  IDC_NUMBER,    0};
    CDateYMD refDate{2030, 6, 5};
    // Minutes after midnight: 10 * 60 + 30 = 630 is 10:30.
    int refTime = 10 * 60 + 30;
    BOOL allowPast = TRUE;

    // The appointment and the option are passed anew on each load and save, so a test has to set
    // them before it runs the dialog.
    void DoDataExchange(CDataExchange* pDX) override { reminder.DoDataExchange(pDX, refDate, refTime, allowPast); }
    BOOL OnInitDialog() override
    {
        // The base class loads the values and attaches the controls first; the reminder calls
        // below depend on both.
        BOOL r = CMyDialog::OnInitDialog();
        reminder.AttachRadioButtons(this);
        reminder.UpdateControls(this);
        reminder.AddTips(this, m_pToolTip, "reminder", "the reminder is shown", "before");
        return r;
    }
};

using CDrivenReminderDlg = CDrivenDialog<CReminderDlg>;

// Built once and kept for the whole run, since InitModalIndirect stores only a pointer to the
// template and the dialog reads it later in DoModal.
CDialogTemplateData& Template()
{
    static CDialogTemplateData t = [] {
        CDialogTemplateData d("Reminder", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 240, 90);
        // WS_GROUP here and on the date edit encloses the three radio buttons in one group, so
        // checking one clears the other two.
        d.AddItem("BUTTON", "At", IDC_EXACT, 7, 7, 40, 10, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON);
        d.AddItem("BUTTON", "Before", IDC_RELATIVE, 7, 27, 40, 10, WS_VISIBLE | BS_AUTORADIOBUTTON);
        d.AddItem("BUTTON", "None", IDC_NONE, 7, 47, 40, 10, WS_VISIBLE | BS_AUTORADIOBUTTON);
        d.AddItem("EDIT", "", IDC_DATE, 50, 5, 60, 14, WS_VISIBLE | WS_BORDER | WS_GROUP);
        d.AddItem("BUTTON", "...", IDC_CALENDAR, 112, 5, 16, 14, WS_VISIBLE | BS_OWNERDRAW);
        d.AddItem("EDIT", "", IDC_TIME, 132, 5, 40, 14, WS_VISIBLE | WS_BORDER);
        d.AddItem("EDIT", "", IDC_NUMBER, 50, 25, 30, 14, WS_VISIBLE | WS_BORDER);
        // The height of 60 includes the opened list, not just the closed box.
        d.AddItem("COMBOBOX", "", IDC_UNITS, 84, 25, 60, 60, WS_VISIBLE | CBS_DROPDOWNLIST);
        return d;
    }();
    return t;
}

// Runs the dialog; the body works it and may save. The messages shown come back.
std::vector<CString> RunReminder(CDrivenReminderDlg& dlg, const std::function<void(CReminderDlg&)>& body)
{
    InitToolkitGlobals();
    // Has to exist while the dialog runs, to answer its message boxes; otherwise they would wait
    // for a user.
    CMessageBoxScript script;
    dlg.InitModalIndirect(Template().Get());
    dlg.body = body;
    dlg.DoModal();
    // The texts are copied out because the script ends with this function.
    std::vector<CString> texts;
    for (const auto& asked : script.GetAsked())
        texts.push_back(asked.text);
    return texts;
}

TEST(DateTodRelCtrls, RelativeValuesCountFromTheAppointment)
{
    struct Case {
        int amount;
        int units;
        CDateYMD refDate;
        int refTime;
        CDateYMD date;
        int time;
    };
    // Days give midnight: 5 June less 2 is 3 June at 0. Hours and minutes count from the time: 630
    // - 120 = 510, or 8:30. Passing midnight borrows a day: 30 - 90 = -60 becomes 1380, or 23:00
    // the day before. 25 hours before 1:00 on 1 March is 60 - 1500 = -1440, exactly midnight on 28
    // February, as 2030 is no leap year.
    const Case cases[] = {
        {2, CDateTodRelCtrls::UNITS_DAYS, {2030, 6, 5}, 10 * 60 + 30, {2030, 6, 3}, 0},
        {2, CDateTodRelCtrls::UNITS_HOURS, {2030, 6, 5}, 10 * 60 + 30, {2030, 6, 5}, 8 * 60 + 30},
        {90, CDateTodRelCtrls::UNITS_MINUTES, {2030, 6, 5}, 30, {2030, 6, 4}, 23 * 60},
        {25, CDateTodRelCtrls::UNITS_HOURS, {2030, 3, 1}, 60, {2030, 2, 28}, 0},
    };
    for (const Case& c : cases) {
        CDrivenReminderDlg dlg;
        dlg.refDate = c.refDate;
        dlg.refTime = c.refTime;
        auto messages = RunReminder(dlg, [&](CReminderDlg& d) {
            AfxSimulateClick(d.reminder.m_relativeRadio);
            EXPECT_TRUE(d.GetDlgItem(IDC_NUMBER)->IsWindowEnabled());
            EXPECT_FALSE(d.GetDlgItem(IDC_DATE)->IsWindowEnabled());
            EXPECT_FALSE(d.reminder.m_calendar.IsWindowEnabled());
            d.SetDlgItemInt(IDC_NUMBER, UINT(c.amount));
            d.reminder.m_units.SetCurSel(c.units);
            EXPECT_TRUE(d.UpdateData(TRUE));
        });
        EXPECT_TRUE(messages.empty());
        // The values stored by UpdateData in the body stay in the dialog object after its window
        // has closed.
        EXPECT_TRUE(dlg.reminder.m_date == c.date) << c.amount << " " << c.units;
        EXPECT_EQ(dlg.reminder.m_nTime, c.time) << c.amount << " " << c.units;
    }
}

TEST(DateTodRelCtrls, RefusalsKeepTheDialogOpen)
{
    struct Case {
        const char* number;
        const char* message;
    };
    // Both numbers lie just outside the range of 1 to 1000, and the message has to name the limit
    // that was passed.
    const Case cases[] = {{"0", "1"}, {"1001", "1000"}};
    for (const Case& c : cases) {
        CDrivenReminderDlg dlg;
        auto messages = RunReminder(dlg, [&](CReminderDlg& d) {
            AfxSimulateClick(d.reminder.m_relativeRadio);
            d.SetDlgItemText(IDC_NUMBER, c.number);
            EXPECT_FALSE(d.UpdateData(TRUE));
        });
        // Stops here if the count is wrong, as the next line reads the first message.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].Find(c.message), -1) << messages[0];
    }

    // An exact reminder needs its date, must lie before the appointment and not in the past.
    CDrivenReminderDlg exact;
    exact.allowPast = FALSE;
    // Five saves in a row: four are refused, each for one reason, and the last is accepted. Each
    // step corrects what the one before it got wrong, so the order of the steps fixes the order of
    // the messages checked below.
    auto messages = RunReminder(exact, [](CReminderDlg& d) {
        AfxSimulateClick(d.reminder.m_exactRadio);
        EXPECT_TRUE(d.GetDlgItem(IDC_DATE)->IsWindowEnabled());
        d.SetDlgItemText(IDC_TIME, "9:00");
        EXPECT_FALSE(d.UpdateData(TRUE));
        EXPECT_EQ(::GetFocus(), d.GetDlgItem(IDC_DATE)->m_hWnd);
        d.SetDlgItemText(IDC_DATE, FormatDate(CDateYMD(2030, 6, 6)));
        EXPECT_FALSE(d.UpdateData(TRUE));
        // When the moment as a whole is refused, the focus goes to the radio button. A missing
        // date puts it in the date edit instead.
        EXPECT_EQ(::GetFocus(), d.reminder.m_exactRadio.m_hWnd);
        // This date lies before the appointment, so only the comparison with the clock can refuse
        // it.
        d.SetDlgItemText(IDC_DATE, FormatDate(CDateYMD(2001, 1, 1)));
        EXPECT_FALSE(d.UpdateData(TRUE));
        d.SetDlgItemText(IDC_DATE, FormatDate(CDateYMD(2030, 6, 5)));
        d.SetDlgItemText(IDC_TIME, "");
        EXPECT_FALSE(d.UpdateData(TRUE));
        // On the day of the appointment the time decides: 600 is less than 630, so 10:00 is
        // accepted.
        d.SetDlgItemText(IDC_TIME, "10:00");
        EXPECT_TRUE(d.UpdateData(TRUE));
    });
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_STREQ(messages[0], "You need to enter the date for the reminder.");
    EXPECT_STREQ(messages[1], "The reminder must be set prior to the appointment.");
    EXPECT_STREQ(messages[2], "You may not set the reminder to be in the past.");
    EXPECT_STREQ(messages[3], "You need to enter the time for the reminder.");
    EXPECT_EQ(exact.reminder.m_nTime, 10 * 60);
}

TEST(DateTodRelCtrls, LoadingChoosesExactOrNone)
{
    CDrivenReminderDlg withDefault;
    withDefault.reminder.m_date = CDateYMD(2030, 6, 1);
    // A date together with a default time is loaded as an exact reminder. The second dialog below
    // has the same date but no default time, and it opens in the disabled mode.
    withDefault.reminder.m_nDefaultTime = 9 * 60;
    RunReminder(withDefault, [](CReminderDlg& d) {
        EXPECT_EQ(d.reminder.m_nMode, int(CDateTodRelCtrls::MODE_EXACT));
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_EXACT), 1u);
        CString time;
        d.GetDlgItemText(IDC_TIME, time);
        EXPECT_STREQ(time, FormatTimeOfDay(9 * 60));
    });
    CDrivenReminderDlg without;
    without.reminder.m_date = CDateYMD(2030, 6, 1);
    RunReminder(without, [](CReminderDlg& d) {
        EXPECT_EQ(d.reminder.m_nMode, int(CDateTodRelCtrls::MODE_DISABLED));
        EXPECT_FALSE(d.GetDlgItem(IDC_TIME)->IsWindowEnabled());
        // Nothing is checked in the disabled mode, whatever the edits hold.
        d.SetDlgItemText(IDC_DATE, "not a date");
        EXPECT_TRUE(d.UpdateData(TRUE));
        CString tip = d.m_pToolTip->GetTipText(d.GetDlgItem(IDC_TIME));
        // Position 0 means that the tip starts with this sentence; more text may follow it.
        EXPECT_EQ(tip.Find("Enter the time at which the reminder is shown."), 0);
        EXPECT_STREQ(d.m_pToolTip->GetTipText(d.GetDlgItem(IDC_NONE)), "Click here to disable the reminder.");
    });
    EXPECT_TRUE(without.reminder.m_date.IsEmpty());
    // Saving in the disabled mode clears the date that was set before loading and marks the time
    // as none with -1.
    EXPECT_EQ(without.reminder.m_nTime, -1);
}

TEST(DateTodRelCtrls, MomentsCompareByWhatBothHave)
{
    using C = CDateTodRelCtrls;
    EXPECT_LT(C::CompareMoments({2030, 6, 5}, 60, {2030, 6, 5}, 61), 0);
    EXPECT_EQ(C::CompareMoments({2030, 0, 0}, 60, {2030, 6, 5}, 60), 0);  // months unknown on one side
    // The date outweighs the time: the later year wins although its minute 0 is less than 1439.
    EXPECT_GT(C::CompareMoments({2031, 1, 1}, 0, {2030, 12, 31}, 1439), 0);
    CDateYMD date{2030, 1, 1};
    int time = 30;
    // Changes both arguments in place: 30 - 60 = -30 becomes 1410, or 23:30, and the date goes
    // back over the new year.
    C::AddHours(date, time, -1);
    EXPECT_TRUE(date == CDateYMD(2029, 12, 31));
    EXPECT_EQ(time, 23 * 60 + 30);
}

}  // namespace

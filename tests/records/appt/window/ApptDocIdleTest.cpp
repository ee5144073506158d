// Appointments in a breeding database, as the program runs them: the document's own idle pass
// (the one the application gives it) takes the appointments' step on the document's clock. A due
// reminder shows its dialog, a due repeating appointment gets its next occurrence and an old one
// goes, one of each per step; while the program stays idle, a step comes once a clock second.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/PropertySheet.h"
#include "platform/window/WinApp.h"

#include "resources/appt/ids/ApptDialogs.h"

#include "database/RegIndex.h"
#include "registers/window/EntDlgRunner.h"
#include "registers/window/EntKindWindows.h"

#include "records/appt/ApptEnt.h"
#include "records/appt/window/ApptKindWindows.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/records/CareTestDoc.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// An appointment of the program's own making (a quiet batch) at the date and minute.
int AddAppt(CPvDoc& doc, LPCTSTR description, int y, int m, int d, int minute, void (*fill)(CEnt&) = nullptr)
{
    CReg& appts = *doc.GetReg(breg_appts);
    CRegDocBatch batch(&doc, changes_bulk);
    CEnt* p = appts.NewEnt();
    p->SetTextFieldVal(ap_str_description, description);
    p->SetDateFieldVal(ap_date_appt, y, m, d);
    p->SetTimeOfDayFieldVal(ap_tod_appt, minute);
    if (fill)
        fill(*p);
    const int n = p->GetEntryNo();
    appts.AddNewEnt(p);
    batch.Commit();
    return n;
}

// The appointment's window as the program registers it, and the clock's times read in UTC.
void UseApptWindowsInUtc()
{
    RegisterEntKindWindows(GetApptKindWindows());
    InstallEntDlgRunner();
    setenv("TZ", "UTC", 1);
    tzset();
}

TEST(ApptDocIdleTest, TheBreedingDatabasesIdlePassRemindsRepeatsAndDeletes)
{
    UseApptWindowsInUtc();
    CPrefScope noAutoSave("AutoSaveMinutes", 0);
    CTestClock clock(UtcSeconds(2026, 5, 10, 13, 0));
    CPvDoc doc;
    CPvTestHost host;
    MakeEmptyDatabase(doc, host);
    CReg& appts = *doc.GetReg(breg_appts);

    AddAppt(doc, "Weigh", 2099, 5, 12, 600, [](CEnt& e) {
        e.SetDateFieldVal(ap_date_reminder, 2026, 5, 10);
        e.SetTimeOfDayFieldVal(ap_tod_reminder, 13 * 60 + 10);
    });
    AddAppt(doc, "Feed", 2099, 5, 13, 600, [](CEnt& e) {
        e.SetDateFieldVal(ap_date_reminder, 2026, 5, 10);
        e.SetTimeOfDayFieldVal(ap_tod_reminder, 13 * 60 + 20);
    });
    AddAppt(doc, "Brush", 2099, 5, 14, 600, [](CEnt& e) {
        e.SetDateFieldVal(ap_date_reminder, 2026, 5, 10);
        e.SetTimeOfDayFieldVal(ap_tod_reminder, 13 * 60 + 25);
    });
    const int hutch = AddAppt(doc, "Clean hutch", 2026, 5, 10, 13 * 60 + 30, [](CEnt& e) {
        e.SetIntFieldVal(ap_int_repeatcount, 3);
        e.SetIntFieldVal(ap_int_repeatperiod, MINUTES_PER_DAY);
    });
    const int old = AddAppt(doc, "Old visit", 2026, 5, 1, 600, [](CEnt& e) {
        e.SetDateFieldVal(ap_date_autodelete, 2026, 5, 2);
        e.SetTimeOfDayFieldVal(ap_tod_autodelete, 600);
    });
    ASSERT_EQ(appts.GetEntCount(), 5);
    clock.Advance(60 * 60);  // 14:00: the three reminders, the hutch and the deletion are due

    std::vector<CString> shown;
    auto answer = [&](CWnd& dlg) {
        CString text;
        dlg.GetDlgItemText(IDC_APPT_REM_DESCRIPTION, text);
        shown.push_back(text);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(dlg.GetDlgItem(IDOK)->GetSafeHwnd()));
    };
    CDialogSteps steps({answer, answer, answer});
    CMessageBoxScript boxes;
    doc.OnIdle(0);
    EXPECT_EQ(shown, std::vector<CString>{"Weigh"});
    EXPECT_FALSE(appts.IsEntAllocated(old));
    ASSERT_EQ(appts.GetEntCount(), 5);  // the old one gone, the hutch's next occurrence added
    EXPECT_TRUE(appts.GetEnt(hutch)->GetBOOLFieldVal(ap_flag_takenplace));
    CRegIndex* pTimes = appts.FindIndex("s-ap-all-byappttime");
    ASSERT_NE(pTimes, nullptr);
    int next = ENTRY_NONE;
    for (int i = 0; i < pTimes->GetCount(); ++i)
        if (appts.GetEnt(pTimes->GetEntryAt(i))->GetTextFieldVal(ap_str_description) == "Clean hutch")
            next = pTimes->GetEntryAt(i);
    ASSERT_NE(next, ENTRY_NONE);
    int y = 0, m = 0, d = 0;
    appts.GetEnt(next)->GetDateFieldVal(ap_date_appt, y, m, d);
    EXPECT_EQ(CDateYMD(y, m, d), CDateYMD(2026, 5, 11));
    EXPECT_EQ(appts.GetEnt(next)->GetIntFieldVal(ap_int_repeatcount), 2);

    // While the program stays idle, a step comes once for each new second of the clock.
    doc.OnIdle(1);
    EXPECT_EQ(shown, (std::vector<CString>{"Weigh", "Feed"}));
    doc.OnIdle(2);
    doc.OnIdle(3);
    EXPECT_EQ(shown.size(), 2u);
    clock.Advance(1);
    doc.OnIdle(4);
    EXPECT_EQ(shown, (std::vector<CString>{"Weigh", "Feed", "Brush"}));
    EXPECT_EQ(appts.FindIndex("s-ap-all-byremindertime")->GetCount(), 0);
    EXPECT_TRUE(boxes.GetAsked().empty());
}
}  // namespace

// An appointment made in its window today, repeating every day: with the Time box left empty it
// keeps no time (not midnight), and with a time already gone by it is not stored as taken place;
// either way the program's idle pass marks it and makes its next occurrence.
TEST(ApptDocIdleTest, ASeriesEnteredTodayWithoutATimeOrInThePastGoesOn)
{
    UseApptWindowsInUtc();
    CPrefScope noAutoSave("AutoSaveMinutes", 0);
    const struct {
        const char* typed;
        int stored;      // the time stored, -1 for none
        int nextMinute;  // the next occurrence's time: its own, or the minute it was seen to pass
    } cases[] = {{"", -1, 13 * 60 + 5}, {"09:00", 9 * 60, 9 * 60}};
    for (const auto& c : cases) {
        CTestClock clock(UtcSeconds(2026, 5, 10, 13, 0));
        CPvDoc doc;
        CPvTestHost host;
        MakeEmptyDatabase(doc, host);
        CReg& appts = *doc.GetReg(breg_appts);
        CDialogSteps steps({[&c](CWnd& sheet) {
            CWnd& page = *static_cast<CPropertySheet&>(sheet).GetActivePage();
            page.GetDlgItem(IDC_APPT_DATE)->SetWindowText("10/05/2026");
            page.GetDlgItem(IDC_APPT_TIME)->SetWindowText(c.typed);
            page.GetDlgItem(IDC_APPT_DESCRIPTION)->SetWindowText("Give the vitamin drops");
            page.GetDlgItem(IDC_APPT_REPEAT)->SetWindowText("3");
            page.GetDlgItem(IDC_APPT_INTERVAL)->SetWindowText("1");
            static_cast<CComboBox*>(page.GetDlgItem(IDC_APPT_INTERVAL_UNITS))->SetCurSel(0);  // days
            static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_OK);
        }});
        CMessageBoxScript pastAnswered({IDYES});
        int n = ENTRY_NONE;
        {
            CRegDocBatch batch(&doc);
            std::unique_ptr<CRegDocUpdateLock> lock;
            ASSERT_TRUE(appts.CreateAndEditEnt(nullptr, 0, 0, 0, &lock, &n)) << c.typed;
            batch.Commit();
        }
        // The question about the past comes for a time gone by only: a day alone has not passed.
        EXPECT_EQ(pastAnswered.GetAsked().size(), c.stored < 0 ? 0u : 1u) << c.typed;
        CEnt& stored = *appts.GetEnt(n);
        EXPECT_EQ(stored.GetTimeOfDayOrDefault(ap_tod_appt, -1), c.stored) << c.typed;
        EXPECT_EQ(stored.GetIntFieldVal(ap_int_repeatcount), 3) << c.typed;
        EXPECT_FALSE(stored.GetBOOLFieldVal(ap_flag_takenplace)) << c.typed;

        clock.Advance(5 * 60);
        CMessageBoxScript boxes;
        doc.OnIdle(0);
        ASSERT_EQ(appts.GetEntCount(), 2) << c.typed;
        EXPECT_TRUE(appts.GetEnt(n)->GetBOOLFieldVal(ap_flag_takenplace)) << c.typed;
        CRegIndex* pTimes = appts.FindIndex("s-ap-all-byappttime");
        ASSERT_NE(pTimes, nullptr);
        ASSERT_EQ(pTimes->GetCount(), 1) << c.typed;
        CEnt& next = *appts.GetEnt(pTimes->GetEntryAt(0));
        int y = 0, m = 0, d = 0;
        next.GetDateFieldVal(ap_date_appt, y, m, d);
        EXPECT_EQ(CDateYMD(y, m, d), CDateYMD(2026, 5, 11)) << c.typed;
        EXPECT_EQ(next.GetTimeOfDayOrDefault(ap_tod_appt, -1), c.nextMinute) << c.typed;
        EXPECT_EQ(next.GetIntFieldVal(ap_int_repeatcount), 2) << c.typed;
        // Later passes leave the series alone until its next day comes.
        clock.Advance(10 * 60);
        doc.OnIdle(1);
        EXPECT_EQ(appts.GetEntCount(), 2) << c.typed;
    }
}

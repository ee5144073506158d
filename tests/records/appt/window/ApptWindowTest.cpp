/*
 * Drives the appointment's windows with scripted input and checks what the test document holds
 * afterwards. The fixture registers the windows and stops the clock at 14:00 on 10 May 2026, so
 * that "past" and "due" mean the same on each run. A test queues its dialog steps and message box
 * answers first and then makes the call that opens the window, since that call is modal and the
 * steps run inside it. New appointments are made inside a batch that the test commits or rolls
 * back. Reminders come up through the document's idle pass, one pass at a time.
 */
#include "platform/base/MessageBox.h"
#include "platform/gdi/Picture.h"
#include "platform/window/WinApp.h"

#include "resources/appt/ids/ApptDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/Preferences.h"
#include "foundation/window/ToolkitGlobals.h"

#include "database/RegIndex.h"
#include "registers/window/EntDlgRunner.h"
#include "registers/window/EntKindWindows.h"
#include "registers/window/RegIndexColumnListWnd.h"

#include "ui/MyDialog.h"
#include "ui/controls/MyMenu.h"
#include "ui/controls/MyToolTipCtrl.h"

#include "records/appt/window/ApptCmds.h"
#include "records/appt/window/ApptEntSheet.h"
#include "records/appt/window/ApptKindWindows.h"

#include "tests/records/appt/ApptTestSupport.h"
#include "tests/support/window/IconTheme.h"
#include "tests/support/window/RunWhenUp.h"
#include "tests/ui/controls/Pixels.h"

#include <gtest/gtest.h>

namespace {
// Each test gets its own fixture object and so an empty document. The clock, the reminder hook and
// the message box settings are shared by the whole process, which is why they are set or reset
// here.
class ApptWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registration comes before a test asks the register to edit an appointment, because
        // the windows are reached through it.
        RegisterEntKindWindows(GetApptKindWindows());
        InstallEntDlgRunner();
        // Reminders at minute 780 (13:00) or 790 (13:10) of this day are due by an hour or less,
        // while appointments in 2099 are far ahead.
        CCareTestDoc::s_now = UtcSeconds(2026, 5, 10, 14, 0);
    }
    void TearDown() override
    {
        // The hook is reached by reference and does not belong to doc, so a value left in it would
        // outlive this test.
        CApptEnt::Reminder() = nullptr;
        ResetMessageBoxSettings();
    }
    CApptTestDoc doc;
};

// Fills a control by setting its whole text, replacing what was there. The ASSERT leaves only this
// helper: after a missing control the calling step still goes on, and the failure names the
// control's number.
void Type(CWnd& wnd, int nIDC, LPCTSTR text)
{
    CWnd* p = wnd.GetDlgItem(nIDC);
    ASSERT_NE(p, nullptr) << nIDC;
    p->SetWindowText(text);
}

// Sends the dialog the command a pressed button would send and returns once its handler has run.
// The button itself is not pressed, so a radio button's check mark has to be set separately.
void Click(CWnd& wnd, int nIDC)
{
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(nIDC, BN_CLICKED), LPARAM(wnd.GetDlgItem(nIDC)->GetSafeHwnd()));
}

// The General page of a sheet that is up.
CWnd& GeneralPage(CWnd& sheet)
{
    // This is the General page only as long as the step has not turned the sheet to another page.
    return *static_cast<CPropertySheet&>(sheet).GetActivePage();
}

TEST_F(ApptWindowTest, ANewAppointmentIsEnteredOnTheGeneralPage)
{
    // The step does not run here but when the sheet opens inside CreateAndEditEnt, so it must be
    // queued before that call.
    CDialogSteps steps({[](CWnd& sheet) {
        CWnd& page = GeneralPage(sheet);
        Type(page, IDC_APPT_DATE, "01/06/2099");
        Type(page, IDC_APPT_TIME, "");
        Type(page, IDC_APPT_DESCRIPTION, "Trim claws");
        Type(page, IDC_APPT_REPEAT, "3");
        Type(page, IDC_APPT_INTERVAL, "2");
        // Entry 1 of the units is hours: the interval of 2 is stored as 2 * 60 = 120 minutes.
        static_cast<CComboBox*>(page.GetDlgItem(IDC_APPT_INTERVAL_UNITS))->SetCurSel(1);
        static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_OK);
    }});
    // The batch is opened before the record is made and committed only after the window has been
    // accepted. CreateAndEditEnt fills in the lock, which the caller then owns and here holds
    // until the commit is through.
    CRegDocBatch batch(&doc);
    int n = ENTRY_NONE;
    std::unique_ptr<CRegDocUpdateLock> lock;
    ASSERT_TRUE(doc.Appts().CreateAndEditEnt(nullptr, 0, 0, 0, &lock, &n));
    batch.Commit();
    lock.reset();
    EXPECT_EQ(doc.Appt(n).GetTextFieldVal(ap_str_description), "Trim claws");
    EXPECT_EQ(doc.Appt(n).GetTimeOfDayOrDefault(ap_tod_appt, -1), -1);  // no time given: none, not 00:00
    EXPECT_EQ(doc.Appt(n).GetIntFieldVal(ap_int_repeatcount), 3);
    EXPECT_EQ(doc.Appt(n).GetIntFieldVal(ap_int_repeatperiod), 120);
    EXPECT_FALSE(doc.TakenPlace(n));
}

// Opens two windows, and the steps are used in that order: the first reads how a stored interval
// is shown, the second types repeat counts into a new appointment and notes after each whether the
// interval can be used.
TEST_F(ApptWindowTest, TheIntervalIsUsableOnlyWhileTheAppointmentRepeats)
{
    // 2880 minutes are 2 * 1440, so the page should show 2 and Days, not 48 hours.
    const int n = doc.AddAppt("Weekly", 2099, 5, 12, 600, [](CEnt& e) { SetRepeat(e, 2, 2880); });
    CString count, unit;
    std::vector<bool> enabled;
    CDialogSteps steps({[&](CWnd& sheet) {
                            CWnd& page = GeneralPage(sheet);
                            page.GetDlgItemText(IDC_APPT_INTERVAL, count);
                            page.GetDlgItemText(IDC_APPT_INTERVAL_UNITS, unit);
                        },
                        [&](CWnd& sheet) {
                            CWnd& page = GeneralPage(sheet);
                            // Zero, an empty box and a word all mean no repeat. Blanks round a
                            // number are ignored, so " 2 " repeats.
                            for (const char* typed : {"0", "", "weekly", "3", " 2 "}) {
                                Type(page, IDC_APPT_REPEAT, typed);
                                // Read straight after typing, without leaving the box: the page
                                // has to react to the change of text itself. An entry is true only
                                // if both the count and its units are enabled.
                                enabled.push_back(page.GetDlgItem(IDC_APPT_INTERVAL)->IsWindowEnabled() &&
                                                  page.GetDlgItem(IDC_APPT_INTERVAL_UNITS)->IsWindowEnabled());
                            }
                        }});
    doc.Appts().EditEntViaDlg(n, FALSE, 0, nullptr);
    EXPECT_EQ(count, "2");
    EXPECT_EQ(unit, "Days");
    // The new appointment serves only to get a window, so its batch is rolled back and its number
    // is not asked for.
    CRegDocBatch batch(&doc);
    std::unique_ptr<CRegDocUpdateLock> lock;
    doc.Appts().CreateAndEditEnt(nullptr, 0, 0, 0, &lock, nullptr);
    batch.Rollback();
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, true, true}));
}

// The tips of the reminder and deletion controls say what happens at each moment.
TEST_F(ApptWindowTest, TheTipsSayWhatHappensAtEachMoment)
{
    const int n = doc.AddAppt("Weigh", 2099, 5, 12, 600);
    std::vector<CString> tips;
    CDialogSteps steps({[&](CWnd& sheet) {
        CWnd& page = GeneralPage(sheet);
        // The tips belong to the page, not to the sheet round it, and can be read only while the
        // window is up.
        CMyToolTipCtrl* pTips = GetDialogToolTip(&page);
        ASSERT_NE(pTips, nullptr);
        for (int id : {IDC_APPT_REMIND_ON, IDC_APPT_REMIND_COUNT, IDC_APPT_DEL_ON, IDC_APPT_DEL_NEVER})
            tips.push_back(pTips->GetTipText(page.GetDlgItem(id)));
        // Cancel closes the sheet without saving, so the appointment stays as it was added.
        static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_CANCEL);
    }});
    doc.Appts().EditEntViaDlg(n, FALSE, 0, nullptr);
    // The ASSERT inside the step leaves only the step. Checking the size again here stops the test
    // before tips[0] to tips[3] are read from a list that may be short.
    ASSERT_EQ(tips.size(), 4u);
    EXPECT_EQ(tips[0],
              "Click here to select the exact date+time at which you will be reminded of the appointment/task.");
    EXPECT_NE(tips[1].Find("before which you will be reminded"), -1) << tips[1];
    EXPECT_EQ(tips[2],
              "Click here to select the exact date+time at which the appointment/task will be automatically deleted.");
    EXPECT_EQ(tips[3], "Click here to disable the autodelete.");
}

// Presses OK twice on one sheet, each time with a different fault in the input. A refusal shows
// its message and leaves the sheet open, so the second attempt can build on the first.
TEST_F(ApptWindowTest, SavingChecksTheDateAndTheRepeatInterval)
{
    CMessageBoxScript boxes({IDOK, IDOK});
    std::vector<CString> seen;
    CDialogSteps steps({[&](CWnd& sheet) {
        CWnd& page = GeneralPage(sheet);
        Type(page, IDC_APPT_DESCRIPTION, "No date");
        // Refused for the missing date, although a description alone has been typed.
        static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_OK);
        Type(page, IDC_APPT_DATE, "01/06/2099");
        Type(page, IDC_APPT_REPEAT, "2");
        // With a valid date and a repeat count of 2, the interval of 0 is the only thing left to
        // refuse.
        Type(page, IDC_APPT_INTERVAL, "0");
        static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_OK);
        // Noted after the second refusal, while the step still runs: the sheet must still be in
        // its modal loop.
        seen.push_back(sheet.ContinueModal() ? "open" : "closed");
    }});
    CRegDocBatch batch(&doc);
    std::unique_ptr<CRegDocUpdateLock> lock;
    EXPECT_FALSE(doc.Appts().CreateAndEditEnt(nullptr, 0, 0, 0, &lock, nullptr));
    batch.Rollback();
    const auto& asked = boxes.GetAsked();
    // Makes sure that both messages exist before they are read by position.
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, "You need to set the date, and optionally the time.");
    EXPECT_EQ(asked[1].text, "Please enter a valid repeat interval.");
    EXPECT_EQ(seen, std::vector<CString>{"open"});
}

// The same past date is entered twice, first answered No and then Yes. No means nothing is made
// and the call returns false; Yes stores the appointment.
TEST_F(ApptWindowTest, ANewAppointmentInThePastAsksFirst)
{
    CMessageBoxScript boxes({IDNO});
    CDialogSteps steps({[](CWnd& sheet) {
        CWnd& page = GeneralPage(sheet);
        // No time is typed here: a day that lies wholly in the past is enough to bring up the
        // question.
        Type(page, IDC_APPT_DATE, "01/06/2001");
        Type(page, IDC_APPT_DESCRIPTION, "Old");
        static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_OK);
    }});
    CRegDocBatch batch(&doc);
    std::unique_ptr<CRegDocUpdateLock> lock;
    EXPECT_FALSE(doc.Appts().CreateAndEditEnt(nullptr, 0, 0, 0, &lock, nullptr));
    batch.Rollback();
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("places this appointment/task in the past"), -1);

    // Yes keeps it, asked once, and at its time it has taken place already.
    CMessageBoxScript yes({IDYES});
    CDialogSteps again({[](CWnd& sheet) {
        CWnd& page = GeneralPage(sheet);
        Type(page, IDC_APPT_DATE, "01/06/2001");
        Type(page, IDC_APPT_TIME, "10:00");
        Type(page, IDC_APPT_DESCRIPTION, "Old");
        static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_OK);
    }});
    // The first batch ended with the rollback, so the second attempt needs one of its own.
    CRegDocBatch second(&doc);
    int n = ENTRY_NONE;
    ASSERT_TRUE(doc.Appts().CreateAndEditEnt(nullptr, 0, 0, 0, &lock, &n));
    second.Commit();
    EXPECT_EQ(yes.GetAsked().size(), 1u);
    // The test gives the document no idle pass, so the mark must come from saving itself.
    EXPECT_TRUE(doc.TakenPlace(n));
}

TEST_F(ApptWindowTest, AnUnchangedPastDeletionTimeDoesNotBlockSaving)
{
    // Taken place long ago; its deletion waits for it to be completed.
    const int n = doc.AddAppt("Old visit", 2020, 5, 1, 600, [](CEnt& e) {
        // The deletion was due at 10:00 on 2 May 2020, long before the test's clock, yet the flag
        // below keeps the appointment in place.
        SetAutoDelete(e, 2020, 5, 2, 600);
        e.SetBOOLFieldVal(ap_flag_onlyautodeletewhendone, TRUE);
    });
    // No answers are queued, as the first edit must ask nothing. The script still records what is
    // asked, which the second edit relies on.
    CMessageBoxScript boxes;
    CDialogSteps steps({[](CWnd& sheet) {
                            CWnd& page = GeneralPage(sheet);
                            // Only the description changes, so the past deletion time is left
                            // alone and does not stop the save.
                            Type(page, IDC_APPT_DESCRIPTION, "Old visit, seen");
                            static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_OK);
                        },
                        [](CWnd& sheet) {
                            CWnd& page = GeneralPage(sheet);
                            // Dates are typed day first: 3 May 2020 differs from the stored 2 May
                            // and is still past, so it is now checked and refused.
                            Type(page, IDC_APPT_DEL_DATE, "03/05/2020");
                            static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_OK);
                        }});
    EXPECT_TRUE(doc.Appts().EditEntViaDlg(n, FALSE, 0, nullptr));
    EXPECT_TRUE(boxes.GetAsked().empty());
    EXPECT_EQ(doc.Appt(n).GetTextFieldVal(ap_str_description), "Old visit, seen");
    // A new past time is refused.
    EXPECT_FALSE(doc.Appts().EditEntViaDlg(n, FALSE, 0, nullptr));
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(boxes.GetAsked()[0].text, "You may not set the autodelete date+time to be in the past.");
}

TEST_F(ApptWindowTest, DueRemindersShowTheReminderDialogOnePerIdleStep)
{
    // Both reminders are due at 14:00, and the one for 13:00 is expected before the one for 13:10.
    doc.AddAppt("Weigh", 2099, 5, 12, 600, [](CEnt& e) { SetReminder(e, 2026, 5, 10, 780); });
    doc.AddAppt("Feed", 2099, 5, 13, 600, [](CEnt& e) { SetReminder(e, 2026, 5, 10, 790); });
    std::vector<CString> shown;
    auto answer = [&](CWnd& dlg) {
        CString text;
        dlg.GetDlgItemText(IDC_APPT_REM_DESCRIPTION, text);
        shown.push_back(text);
        // "Never" is already chosen when the dialog opens, so a plain OK ends the reminder and
        // takes the appointment out of the reminder index.
        EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_APPT_REM_NEVER));
        Click(dlg, IDOK);
    };
    CDialogSteps steps({answer, answer});
    doc.Idle();
    EXPECT_EQ(shown, std::vector<CString>{"Weigh"});
    doc.Idle();
    EXPECT_EQ(shown, (std::vector<CString>{"Weigh", "Feed"}));
    EXPECT_EQ(doc.Appts().FindIndex("s-ap-all-byremindertime")->GetCount(), 0);
}

// Idle passes that run while the reminder dialog is open (its modal loop runs them) start no
// step of their own: the second reminder waits for the next pass after the dialog.
TEST_F(ApptWindowTest, NoIdleStepRunsWhileTheReminderDialogIsOpen)
{
    doc.AddAppt("Weigh", 2099, 5, 12, 600, [](CEnt& e) { SetReminder(e, 2026, 5, 10, 780); });
    doc.AddAppt("Feed", 2099, 5, 13, 600, [](CEnt& e) { SetReminder(e, 2026, 5, 10, 790); });
    int shown = 0;
    CDialogSteps steps({[&](CWnd& dlg) {
                            ++shown;
                            // If either inner pass took a step, the dialog for "Feed" would open
                            // here, use up the second queued step and raise shown to 2.
                            doc.Idle();
                            doc.Idle();
                            EXPECT_EQ(shown, 1);
                            Click(dlg, IDOK);
                        },
                        [&](CWnd& dlg) {
                            ++shown;
                            Click(dlg, IDOK);
                        }});
    doc.Idle();
    EXPECT_EQ(shown, 1);
    // The one left is "Feed", still waiting although it was already due during the inner passes.
    EXPECT_EQ(doc.Appts().FindIndex("s-ap-all-byremindertime")->GetCount(), 1);
    doc.Idle();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(doc.Appts().FindIndex("s-ap-all-byremindertime")->GetCount(), 0);
}

TEST_F(ApptWindowTest, TheReminderDialogSetsTheNextReminderBeforeTheAppointment)
{
    // The reminder was due at 10:00 on 10 May 2026, while the appointment itself is at 14:00 on 10
    // May 2099. The next reminder is counted back from the appointment, not from the clock.
    const int n = doc.AddAppt("Show", 2099, 5, 10, 14 * 60, [](CEnt& e) { SetReminder(e, 2026, 5, 10, 600); });
    CMessageBoxScript boxes({IDOK, IDOK});
    // Builds a step that picks the relative choice, enters the count in days and presses OK. It
    // keeps only the pointer to the text, which is enough for the literals used below.
    auto relative = [](LPCTSTR count) {
        return [count](CWnd& dlg) {
            Click(dlg, IDC_APPT_REM_RELATIVE);
            // Click sends only the command, so both radio buttons are set by hand to leave exactly
            // one of the pair checked.
            static_cast<CButton*>(dlg.GetDlgItem(IDC_APPT_REM_RELATIVE))->SetCheck(BST_CHECKED);
            static_cast<CButton*>(dlg.GetDlgItem(IDC_APPT_REM_NEVER))->SetCheck(BST_UNCHECKED);
            Type(dlg, IDC_APPT_REM_COUNT, count);
            static_cast<CComboBox*>(dlg.GetDlgItem(IDC_APPT_REM_UNITS))->SetCurSel(0);  // Days
            Click(dlg, IDOK);
        };
    };
    // 0 and 1001 days are refused and keep the dialog open; 1 day before 14:00 on 10 May is
    // the start of 9 May.
    CDialogSteps steps({[&](CWnd& dlg) {
        // All three run on the same open dialog: the first two are refused with a message each,
        // and the third is accepted.
        relative("0")(dlg);
        relative("1001")(dlg);
        relative("1")(dlg);
    }});
    doc.Idle();
    EXPECT_EQ(boxes.GetAsked().size(), 2u);
    // The last figure is the time: 0, and not the 14:00 of the appointment, since a distance in
    // days leads to the start of the day.
    EXPECT_EQ(doc.DateTimeText(n, ap_date_reminder, ap_tod_reminder), "2099-05-09 0");
}

// The reminder shows the program's alarm clock (icon 1507) beside the appointment.
TEST_F(ApptWindowTest, TheReminderShowsItsAlarmClock)
{
    doc.AddAppt("Show", 2099, 5, 10, 14 * 60, [](CEnt& e) { SetReminder(e, 2026, 5, 10, 600); });
    CMessageBoxScript boxes;
    int red = 0;
    HICON shown = nullptr;
    CDialogSteps steps({[&](CWnd& dlg) {
        auto* icon = static_cast<CStatic*>(dlg.GetDlgItem(IDC_APPT_REM_ICON));
        ASSERT_NE(icon, nullptr);
        shown = icon->GetIcon();
        CRect r;
        icon->GetClientRect(&r);
        // The picture has to be taken while the dialog is up, so the pixels are counted before
        // Cancel closes it.
        CShot shot(*icon);
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x) {
                const COLORREF c = shot.Pixel(x, y);
                // Adds 1 for a strongly red pixel and 0 otherwise: RGB(200, 30, 30) counts,
                // RGB(200, 100, 100) does not.
                red += GetRValue(c) > 180 && GetGValue(c) < 60 && GetBValue(c) < 60;
            }
        Click(dlg, IDCANCEL);
    }});
    doc.Idle();
    EXPECT_NE(shown, nullptr);
    // Handles can be compared because loading the same icon resource again gives the same shared
    // handle.
    EXPECT_EQ(shown, LoadIcon(nullptr, MAKEINTRESOURCE(IDI_APPT_REMINDER)));
    EXPECT_GT(red, 20);  // the clock's red case
}

TEST_F(ApptWindowTest, RecordListsDrawUnfinishedAppointmentsInTheirColour)
{
    const int open = doc.AddAppt("Open", 2099, 5, 12, 600);
    const int done = doc.AddAppt("Done", 2099, 5, 13, 600, [](CEnt& e) { e.SetBOOLFieldVal(ap_flag_done, TRUE); });
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                CRect(0, 0, 500, 300), nullptr, 0));
    CRegIndexColumnListWnd list;
    ASSERT_TRUE(list.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 280),
                              &parent, 9));
    list.SetIndex(doc.Appts().FindIndex(""), nullptr);
    // The colour checks below go by row number, so the test stops here unless row 0 is the open
    // appointment and row 1 the finished one.
    ASSERT_EQ(list.GetRowEnt(0), open);
    ASSERT_EQ(list.GetRowEnt(1), done);
    // The preferences are shared by the whole process, so the colour is kept and put back at the
    // end.
    const COLORREF saved = Prefs().m_crNotDoneApptEntColour;
    Prefs().m_crNotDoneApptEntColour = RGB(0, 0, 255);
    // The pixels of a row's first cell that are mostly blue.
    auto bluish = [&](int row) {
        // Draws the cell on a white canvas of its own, one row high, with black as the normal text
        // colour. Blue can then come only from the preference.
        const int cy = list.GetRowHeight();
        CCanvas canvas(200, cy);
        const CRect cell(0, 0, 200, cy);
        canvas.DC()->FillSolidRect(&cell, RGB(255, 255, 255));
        list.DrawCell(canvas.DC(), cell, FALSE, RGB(0, 0, 0), RGB(255, 255, 255), row, 0, 0);
        int n = 0;
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < cy; ++y) {
                const COLORREF c = canvas.Pixel(x, y);
                // Counts blended edges of letters as well as pure blue. White fails on its red and
                // green, black on its blue.
                n += GetBValue(c) > 150 && GetRValue(c) < 100 && GetGValue(c) < 100;
            }
        return n;
    };
    EXPECT_GT(bluish(0), 0);
    EXPECT_EQ(bluish(1), 0);
    // RGB() leaves the top byte at 0, so this value cannot be mistaken for a real colour.
    Prefs().m_crNotDoneApptEntColour = 0xFF000000;  // no colour
    EXPECT_EQ(bluish(0), 0);
    Prefs().m_crNotDoneApptEntColour = saved;
    // Destroying the frame also destroys the list window inside it, while both objects still
    // exist.
    parent.DestroyWindow();
}

TEST_F(ApptWindowTest, MarkAsCompleteIsOfferedUntilDone)
{
    const int n = doc.AddAppt("Clean", 2099, 5, 12, 600);
    auto pCmd = NewCmdFromTables<CEnt>(GetApptEntCmds(), &doc.Appt(n), ID_APPT_MARK_DONE);
    ASSERT_NE(pCmd, nullptr);
    EXPECT_TRUE(pCmd->IsEnabled());
    pCmd->Execute();
    EXPECT_TRUE(doc.Appt(n).GetBOOLFieldVal(ap_flag_done));
    // A second command is built after the first has run, so that it is judged by the record as it
    // now stands.
    auto pAgain = NewCmdFromTables<CEnt>(GetApptEntCmds(), &doc.Appt(n), ID_APPT_MARK_DONE);
    EXPECT_FALSE(pAgain->IsEnabled());
    // The register's sample record is not an appointment anyone entered, so there is nothing to
    // complete.
    auto pSample = NewCmdFromTables<CEnt>(GetApptEntCmds(), doc.Appts().GetSampleEnt(), ID_APPT_MARK_DONE);
    EXPECT_FALSE(pSample->IsEnabled());
}

// The kind's command menu gives its commands' texts and the subset commands their pictures.
TEST_F(ApptWindowTest, TheCommandMenuGivesTextsAndPictures)
{
    CString text;
    ASSERT_TRUE(LookupMenuCommandText(ID_APPT_MARK_DONE, text));
    EXPECT_EQ(text, "Mark Appointment/Task As Complete");
    ASSERT_TRUE(LookupMenuCommandText(ID_APPT_TAG_CONTACT, text));
    EXPECT_EQ(text, "Appointments/Tasks Concerning The Same Contact");
    // Skipping ends the test at this point. The texts above need no icons and have been checked by
    // then.
    if (!HaveIconTheme())
        GTEST_SKIP() << "no icon theme installed";
    for (UINT id : {ID_APPT_SEARCH_ANIMAL, ID_APPT_SEARCH_CONTACT, ID_APPT_TAG_ANIMAL, ID_APPT_TAG_CONTACT})
        EXPECT_NE(GetCommandMenuPicture(id), nullptr) << id;
    // This command has a text but no picture, so a null result is the right one here.
    EXPECT_EQ(GetCommandMenuPicture(ID_APPT_MARK_DONE), nullptr);
}
}  // namespace

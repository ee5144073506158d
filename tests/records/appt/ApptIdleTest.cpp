/*
 * Drives the appointments' idle step with a clock that the tests move by hand, and checks what it
 * does to due reminders, to appointments whose time has come and to those due for deletion. An
 * appointment is usually added while the clock is before its time, then the clock is moved and
 * Idle called, because a save after that time would already mark it as taken place. The reminder
 * dialog is replaced by a script that records the question and gives a prepared answer. A step
 * handles one due entry of a kind, so several calls are needed to work through several.
 */
#include "platform/base/MessageBox.h"

#include "tests/records/appt/ApptTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// The reminder question as the window share asks it: each call is recorded and answered with
// the next reminder the test gives (none: "Don't remind me again").
struct CReminderScript {
    CReminderScript()
    {
        // The hook is shared by all appointments and the function keeps a pointer to this script,
        // so the script must stay alive and in place while steps run; the destructor takes the
        // hook out again.
        CApptEnt::Reminder() = [this](CApptEnt& appt, CDateAndTime& next) {
            asked.push_back(appt.GetTextFieldVal(ap_str_description));
            if (answers.empty())
                return FALSE;
            // An answer is used once: it becomes the next reminder time and leaves the list. When
            // the list is empty the question returns FALSE and the step clears the reminder.
            next = answers.front();
            answers.erase(answers.begin());
            return TRUE;
        };
    }
    ~CReminderScript() { CApptEnt::Reminder() = nullptr; }
    std::vector<CString> asked;
    std::vector<CDateAndTime> answers;
};

class ApptIdleTest : public ::testing::Test {
protected:
    // At 14:00 the reminders set for minute 780 (13:00) are due and those for 900 (15:00) are not,
    // which the tests below rely on.
    void SetUp() override { CCareTestDoc::s_now = UtcSeconds(2026, 5, 10, 14, 0); }
    CApptTestDoc doc;
    CReminderScript reminders;
};

TEST_F(ApptIdleTest, DueRemindersComeOnePerStepInTheirOrder)
{
    // Both due at 13:00; "Second" has the later appointment and so comes second.
    const int second = doc.AddAppt("Second", 2026, 5, 12, 600, [](CEnt& e) { SetReminder(e, 2026, 5, 10, 780); });
    // Added after "Second" although it must be asked first, so the order cannot come from the
    // entry numbers.
    const int first = doc.AddAppt("First", 2026, 5, 11, 600, [](CEnt& e) { SetReminder(e, 2026, 5, 10, 780); });
    const int later = doc.AddAppt("Later", 2026, 5, 11, 600, [](CEnt& e) { SetReminder(e, 2026, 5, 10, 900); });
    CDateAndTime again;
    again.m_date = CDateYMD(2026, 5, 10);
    again.m_nTime = 15 * 60 + 30;
    reminders.answers.push_back(again);

    doc.Idle();
    ASSERT_EQ(reminders.asked.size(), 1u);
    EXPECT_EQ(reminders.asked[0], "First");
    // The answer, 15:30 or minute 930, has replaced the old reminder, so the next step goes on to
    // "Second" and does not ask about "First" again.
    EXPECT_EQ(doc.DateTimeText(first, ap_date_reminder, ap_tod_reminder), "2026-05-10 930");
    doc.Idle();
    ASSERT_EQ(reminders.asked.size(), 2u);
    EXPECT_EQ(reminders.asked[1], "Second");
    // The script had no answer left, which means no further reminder, and the field is emptied.
    EXPECT_TRUE(doc.Appt(second).IsFieldEmpty(ap_date_reminder));
    doc.Idle();
    EXPECT_EQ(reminders.asked.size(), 2u);  // 15:00 and 15:30 are still to come
    EXPECT_FALSE(doc.Appt(later).IsFieldEmpty(ap_date_reminder));

    // A reminder is due in its own minute: at 15:00 "Later" is asked, while "First" waits until
    // 15:30.
    CCareTestDoc::s_now = UtcSeconds(2026, 5, 10, 15, 0);
    doc.Idle();
    ASSERT_EQ(reminders.asked.size(), 3u);
    EXPECT_EQ(reminders.asked[2], "Later");
}

TEST_F(ApptIdleTest, CompletedAppointmentsSkipTheirReminderWithoutBlockingOthers)
{
    // Done's reminder is the earlier one, 10:00 against 11:40, so the walk meets it first and has
    // to pass over it to reach "Open" in the same step.
    const int done = doc.AddAppt("Done", 2026, 5, 11, 600, [](CEnt& e) {
        SetReminder(e, 2026, 5, 10, 600);
        e.SetBOOLFieldVal(ap_flag_done, TRUE);
        e.SetBOOLFieldVal(ap_flag_onlyremindwhennotdone, TRUE);
    });
    doc.AddAppt("Open", 2026, 5, 11, 600, [](CEnt& e) { SetReminder(e, 2026, 5, 10, 700); });
    doc.Idle();
    ASSERT_EQ(reminders.asked.size(), 1u);
    EXPECT_EQ(reminders.asked[0], "Open");
    // Skipping leaves the reminder in the record, so later steps meet and skip it again.
    EXPECT_FALSE(doc.Appt(done).IsFieldEmpty(ap_date_reminder));
}

TEST_F(ApptIdleTest, NoStepWhileABatchOrADisplayLockIsOpen)
{
    const int n = doc.AddAppt("Due", 2026, 5, 11, 600, [](CEnt& e) { SetReminder(e, 2026, 5, 10, 600); });
    {
        // The reminder is already due, so only the open batch holds the step back. Asking in the
        // middle of a batch would also save into it, and the rollback would undo that.
        CRegDocBatch batch(&doc);
        doc.Idle();
        batch.Rollback();
    }
    {
        CRegDocUpdateLock lock(&doc);
        doc.Idle();
    }
    EXPECT_TRUE(reminders.asked.empty());
    EXPECT_FALSE(doc.Appt(n).IsFieldEmpty(ap_date_reminder));
    // With the batch and the lock gone the same reminder is raised at once: the step was put off,
    // not lost.
    doc.Idle();
    EXPECT_EQ(reminders.asked.size(), 1u);
}

TEST_F(ApptIdleTest, ADueAppointmentRepeatsAsANewOccurrence)
{
    // Saved at 8:00, two hours before its time, so that the record is stored as not taken place
    // and is still waiting when the clock reaches 10:00.
    CCareTestDoc::s_now = UtcSeconds(2026, 5, 10, 8, 0);
    const int n = doc.AddAppt("Feed", 2026, 5, 10, 600, [](CEnt& e) {
        SetRepeat(e, 3, 1440);
        e.SetBOOLFieldVal(ap_flag_done, TRUE);
        SetReminder(e, 2026, 5, 10, 540);
        SetAutoDelete(e, 2026, 5, 11, 600);
    });
    CCareTestDoc::s_now = UtcSeconds(2026, 5, 10, 10, 0);
    const int before = doc.Appts().GetEntCount();
    doc.Idle();
    EXPECT_TRUE(doc.TakenPlace(n));
    ASSERT_EQ(doc.Appts().GetEntCount(), before + 1);
    CRegIndex* pFuture = doc.Appts().FindIndex("futurebytime");
    // The original has left this index by being marked as taken place, so the single entry must be
    // the copy.
    ASSERT_EQ(pFuture->GetCount(), 1);
    const int copy = pFuture->GetEntryAt(0);
    EXPECT_EQ(doc.DateTimeText(copy, ap_date_appt, ap_tod_appt), "2026-05-11 600");
    // The one step to the next day uses up one of the three repeats. The done mark belongs to the
    // old occurrence and is not carried over.
    EXPECT_EQ(doc.Appt(copy).GetIntFieldVal(ap_int_repeatcount), 2);
    EXPECT_FALSE(doc.Appt(copy).GetBOOLFieldVal(ap_flag_done));
    EXPECT_FALSE(doc.TakenPlace(copy));
    // The copy's reminder and deletion come as long before and after it as the original's did;
    // the reminder of the original was raised and cleared in the same step.
    EXPECT_EQ(doc.DateTimeText(copy, ap_date_reminder, ap_tod_reminder), "2026-05-11 540");
    // The original reminder came 60 minutes before the appointment and the deletion 1440 after it.
    // Counted from 10:00 on 11 May that gives 9:00 the same day and 10:00 on 12 May.
    EXPECT_EQ(doc.DateTimeText(copy, ap_date_autodelete, ap_tod_autodelete), "2026-05-12 600");
}

TEST_F(ApptIdleTest, ARaisedReminderLeavesTheAppointmentTimeToRepeat)
{
    // Both the reminder and the appointment have come while the program was closed.
    CCareTestDoc::s_now = UtcSeconds(2026, 5, 10, 8, 0);
    const int n = doc.AddAppt("Weekly weigh", 2026, 5, 10, 600, [](CEnt& e) {
        SetReminder(e, 2026, 5, 10, 540);
        SetRepeat(e, 5, 7 * 1440);
    });
    // Its reminder (9:10) and its time (10:10) are past as well by 14:00, each ten minutes after
    // those of the weekly one, so it is next in both orders.
    const int other = doc.AddAppt("Feed", 2026, 5, 10, 610, [](CEnt& e) { SetReminder(e, 2026, 5, 10, 550); });
    CCareTestDoc::s_now = UtcSeconds(2026, 5, 10, 14, 0);
    // One step raises the first reminder and also passes that same appointment: saving the cleared
    // reminder must not mark it as taken place, or the repeat would never be made.
    doc.Idle();
    EXPECT_EQ(reminders.asked, std::vector<CString>{"Weekly weigh"});
    EXPECT_TRUE(doc.TakenPlace(n));
    // Not yet passed: the other appointment, and the next week's occurrence.
    CRegIndex* pFuture = doc.Appts().FindIndex("futurebytime");
    ASSERT_EQ(pFuture->GetCount(), 2);
    EXPECT_EQ(pFuture->GetEntryAt(0), other);
    // A period of 7 * 1440 minutes leads from 10 May to 17 May, which sorts behind the other
    // appointment still waiting on the 10th.
    EXPECT_EQ(doc.DateTimeText(pFuture->GetEntryAt(1), ap_date_appt, ap_tod_appt), "2026-05-17 600");
    // The other appointment's reminder still comes, before its own time is passed.
    EXPECT_FALSE(doc.TakenPlace(other));
    doc.Idle();
    EXPECT_EQ(reminders.asked, (std::vector<CString>{"Weekly weigh", "Feed"}));
    EXPECT_TRUE(doc.TakenPlace(other));
}

// The steps are the smallest number of periods, at least one, that brings the base time past the
// present minute. From 1 May 10:00, three weeks give 22 May 10:00: that is enough at 9:59, but at
// 10:00 sharp it is already due and a fourth is needed. The result is TRUE when the count covers
// the steps; 999 covers any number.
TEST(ApptNextOccurrenceTest, GoesToTheFirstOccurrenceNotYetDue)
{
    const struct {
        const char* name;
        CDateYMD baseDate;
        int baseTime;
        int period, count;
        CDateYMD nowDate;
        int nowMinute;
        BOOL bFound;
        long long steps;
    } cases[] = {
        {"daily, due now", {2026, 5, 10}, 600, 1440, 3, {2026, 5, 10}, 600, TRUE, 1},
        {"for ever", {2026, 5, 10}, 600, 1440, 999, {2026, 5, 10}, 600, TRUE, 1},
        {"period 0 is a minute", {2026, 5, 10}, 600, 0, 1, {2026, 5, 10}, 600, TRUE, 1},
        {"weekly, three weeks late", {2026, 5, 1}, 600, 7 * 1440, 10, {2026, 5, 22}, 599, TRUE, 3},
        {"weekly, exactly on the third", {2026, 5, 1}, 600, 7 * 1440, 10, {2026, 5, 22}, 600, TRUE, 4},
        {"count used up while away", {2026, 5, 1}, 600, 1440, 2, {2026, 5, 9}, 600, FALSE, 9},
        {"for ever while away", {2026, 5, 1}, 600, 1440, 999, {2026, 5, 9}, 600, TRUE, 9},
        {"hourly over midnight", {2026, 1, 31}, 23 * 60 + 30, 60, 5, {2026, 1, 31}, 23 * 60 + 30, TRUE, 1},
    };
    for (const auto& c : cases) {
        CDateAndTime base;
        base.m_date = c.baseDate;
        base.m_nTime = c.baseTime;
        SApptNow now{c.nowDate, c.nowMinute};
        long long steps = 0;
        EXPECT_EQ(CApptEnt::NextOccurrence(base, c.period, c.count, now, steps), c.bFound) << c.name;
        // The steps are also set when the series has run out: nine days are needed where two
        // repeats are left, and the call returns FALSE with 9.
        EXPECT_EQ(steps, c.steps) << c.name;
    }
}

TEST_F(ApptIdleTest, RepeatsCarryOverMidnightAndKeep999)
{
    CCareTestDoc::s_now = UtcSeconds(2026, 1, 31, 20, 0);
    // 23:30 plus 60 minutes is minute 30 of the next day, and on 31 January that also carries into
    // the next month.
    doc.AddAppt("Hourly", 2026, 1, 31, 23 * 60 + 30, [](CEnt& e) { SetRepeat(e, 999, 60); });
    CCareTestDoc::s_now = UtcSeconds(2026, 1, 31, 23, 30);
    doc.Idle();
    CRegIndex* pFuture = doc.Appts().FindIndex("futurebytime");
    ASSERT_EQ(pFuture->GetCount(), 1);
    const int copy = pFuture->GetEntryAt(0);
    EXPECT_EQ(doc.DateTimeText(copy, ap_date_appt, ap_tod_appt), "2026-02-01 30");
    // 999 stands for repeating for ever and is not counted down.
    EXPECT_EQ(doc.Appt(copy).GetIntFieldVal(ap_int_repeatcount), 999);
}

TEST_F(ApptIdleTest, AnOldAppointmentIsDeletedOnceItsTimeHasCome)
{
    // Its deletion time is the earlier of the two that are past, so the walk must skip it, as it
    // is not done, and still reach "Old" in the same step.
    const int waits = doc.AddAppt("Waits for done", 2026, 5, 1, 600, [](CEnt& e) {
        SetAutoDelete(e, 2026, 5, 2, 600);
        e.SetBOOLFieldVal(ap_flag_onlyautodeletewhendone, TRUE);
    });
    const int old = doc.AddAppt("Old", 2026, 5, 1, 600, [](CEnt& e) { SetAutoDelete(e, 2026, 5, 3, 600); });
    const int notYet = doc.AddAppt("Not yet", 2026, 5, 1, 600, [](CEnt& e) { SetAutoDelete(e, 2026, 5, 11, 600); });
    // The deletion time is long past but the appointment is not, which keeps the record: both have
    // to be behind the clock.
    const int future = doc.AddAppt("Future", 2026, 6, 1, 600, [](CEnt& e) { SetAutoDelete(e, 2026, 5, 1, 600); });
    doc.Idle();
    EXPECT_FALSE(doc.Appts().IsEntAllocated(old));
    EXPECT_TRUE(doc.Appts().IsEntAllocated(waits));
    doc.Idle();
    EXPECT_TRUE(doc.Appts().IsEntAllocated(waits));
    EXPECT_TRUE(doc.Appts().IsEntAllocated(notYet));
    EXPECT_TRUE(doc.Appts().IsEntAllocated(future));  // not taken place: never deleted

    // Being marked done was the only condition still open, so the next step deletes the record.
    EXPECT_TRUE(CApptEnt::MarkAsDone(doc.Appts(), waits));
    doc.Idle();
    EXPECT_FALSE(doc.Appts().IsEntAllocated(waits));
}

TEST_F(ApptIdleTest, ChangesRefreshTheViewsOnlyWhenAppointmentsAreShown)
{
    doc.AddAppt("Old", 2026, 5, 1, 600, [](CEnt& e) { SetAutoDelete(e, 2026, 5, 3, 600); });
    // A step deletes one appointment, so a second one is needed to give the later step something
    // to change.
    doc.AddAppt("Old too", 2026, 5, 1, 600, [](CEnt& e) { SetAutoDelete(e, 2026, 5, 4, 600); });
    doc.m_nActiveReg = breg_animals;
    // Read after the appointments are added, so that updates from the adding itself are not
    // counted.
    const int views = doc.m_nViewUpdates;
    doc.Idle();
    EXPECT_EQ(doc.m_nViewUpdates, views);
    doc.m_nActiveReg = breg_appts;
    doc.Idle();
    EXPECT_GT(doc.m_nViewUpdates, views);
}
}  // namespace

namespace {
// A step reads the entries it handles or skips and, where a walk stops, the first one not yet
// due: however many appointments are still to come, it never walks on through them.
TEST_F(ApptIdleTest, AStepReadsWhatItHandlesAndOneEntryMorePerWalk)
{
    // Twenty reminders and appointments still to come: a walk that went on past the first of them
    // would show up in the read counts.
    for (int day = 1; day <= 20; ++day)
        doc.AddAppt("Later", 2026, 6, day, 600, [](CEnt& e) { SetReminder(e, 2026, 5, 31, 600); });
    doc.AddAppt("Done", 2026, 5, 11, 600, [](CEnt& e) {
        SetReminder(e, 2026, 5, 10, 540);
        e.SetBOOLFieldVal(ap_flag_done, TRUE);
        e.SetBOOLFieldVal(ap_flag_onlyremindwhennotdone, TRUE);
    });
    doc.AddAppt("Weigh", 2026, 5, 12, 600, [](CEnt& e) { SetReminder(e, 2026, 5, 10, 600); });
    doc.AddAppt("Old", 2026, 5, 1, 600, [](CEnt& e) { SetAutoDelete(e, 2026, 5, 2, 600); });
    // The clock goes back to 12:00 just for Feed, whose time is 13:00. Saved at 14:00 it would
    // count as taken place at once and the step would have nothing to pass.
    CCareTestDoc::s_now = UtcSeconds(2026, 5, 10, 12, 0);
    doc.AddAppt("Feed", 2026, 5, 10, 13 * 60);
    CCareTestDoc::s_now = UtcSeconds(2026, 5, 10, 14, 0);

    // Calls the step directly and not through the document's idle pass, because only here can the
    // read counters be handed in.
    auto step = [&] {
        SApptStepReads reads;
        CApptEnt::RunIdleStep(doc.Appts(), CApptEnt::GetNow(doc.Appts()), &reads);
        return std::vector<int>{reads.m_nReminders, reads.m_nTimes, reads.m_nDeletions};
    };
    // The completed appointment's reminder skipped, Weigh's raised; Feed passed; Old deleted.
    EXPECT_EQ(step(), (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(reminders.asked, std::vector<CString>{"Weigh"});
    // Nothing is due: the skipped reminder and one entry of each walk that is not empty.
    EXPECT_EQ(step(), (std::vector<int>{2, 1, 0}));
    // The second step reads Done's reminder again and then one of those for 31 May, where it
    // stops. Its one time read is Done's appointment on 11 May, the earliest still to come. Old
    // was the only entry with a deletion time, so that walk is now empty.
    EXPECT_EQ(reminders.asked.size(), 1u);
}
}  // namespace

namespace {
// A date without a time of day is not midnight: a reminder or deletion without a time counts as
// due and an appointment without one as passed (the reminder cleared unasked, the deletion
// made, the appointment repeated); a repeat without a date or time starts from now.
TEST_F(ApptIdleTest, AMissingTimeOrDateCountsAsDue)
{
    // The missing part is taken from the present, 14:00 on 10 May. Without a time, 1 May counts as
    // 14:00 that day; two weeks lead to 15 May, past now, and 30 repeats become 28. Without a
    // date, 10:00 counts as today; five hours lead to 15:00, minute 900, and 10 repeats become 5.
    const struct {
        const char* name;
        int y, m, d;  // the appointment's date; y 0: none
        int minute;   // -1: no time
        std::function<void(CEnt&)> fill;
        BOOL bAsked;         // the reminder dialog came
        BOOL bReminderLeft;  // a reminder is still set
        BOOL bDeleted;
        const char* copy;  // the repeat's date and time, "" for none
        int copyCount;
    } cases[] = {
        {"reminder today, no time", 2026, 5, 12, 600, [](CEnt& e) { e.SetDateFieldVal(ap_date_reminder, 2026, 5, 10); },
         FALSE, FALSE, FALSE, "", 0},
        {"reminder in the future, no time", 2026, 5, 30, 600,
         [](CEnt& e) { e.SetDateFieldVal(ap_date_reminder, 2026, 5, 20); }, FALSE, FALSE, FALSE, "", 0},
        {"reminder with its time still to come", 2026, 5, 30, 600, [](CEnt& e) { SetReminder(e, 2026, 5, 20, 600); },
         FALSE, TRUE, FALSE, "", 0},
        {"today, no time, repeating", 2026, 5, 10, -1, [](CEnt& e) { SetRepeat(e, 3, 1440); }, FALSE, FALSE, FALSE,
         "2026-05-11 840", 2},
        {"in the past, no time, repeating", 2026, 5, 1, -1, [](CEnt& e) { SetRepeat(e, 30, 7 * 1440); }, FALSE, FALSE,
         FALSE, "2026-05-15 840", 28},
        {"no date, repeating", 0, 0, 0, 600, [](CEnt& e) { SetRepeat(e, 10, 60); }, FALSE, FALSE, FALSE,
         "2026-05-10 900", 5},
        {"deletion without a time", 2026, 5, 1, 600,
         [](CEnt& e) { e.SetDateFieldVal(ap_date_autodelete, 2026, 5, 20); }, FALSE, FALSE, TRUE, "", 0},
    };
    for (const auto& c : cases) {
        // A database and a script of its own keep one case's records and answers out of the next.
        // The script takes over the reminder hook from the fixture's and leaves it empty when the
        // case ends.
        CApptTestDoc caseDoc;
        CReminderScript asked;
        CDateAndTime again;
        again.m_date = CDateYMD(2026, 6, 1);
        // A question would be answered with 1 June, so a dialog that came by mistake would also
        // leave a reminder behind.
        again.m_nTime = 600;
        asked.answers.push_back(again);
        // The date passed here is only a filler: the function replaces or clears it before the
        // record is added.
        const int n = caseDoc.AddAppt(c.name, 2026, 5, 1, c.minute, [&](CEnt& e) {
            if (c.y == 0)
                e.ClearFieldVal(ap_date_appt);
            else
                e.SetDateFieldVal(ap_date_appt, c.y, c.m, c.d);
            c.fill(e);
        });
        // A new record without a full date and time is saved as not taken place, so marking it is
        // left to the step.
        if (c.minute < 0 || c.y == 0) {
            EXPECT_FALSE(caseDoc.TakenPlace(n)) << c.name;
        }
        const int before = caseDoc.Appts().GetEntCount();
        caseDoc.Idle();
        // A second pass shows that the result is stable: a repeat that was made once must not be
        // made again.
        caseDoc.Idle();
        EXPECT_EQ(!asked.asked.empty(), c.bAsked) << c.name;
        if (c.bDeleted) {
            EXPECT_FALSE(caseDoc.Appts().IsEntAllocated(n)) << c.name;
            continue;
        }
        ASSERT_TRUE(caseDoc.Appts().IsEntAllocated(n)) << c.name;
        EXPECT_EQ(!caseDoc.Appt(n).IsFieldEmpty(ap_date_reminder), c.bReminderLeft) << c.name;
        if (!*c.copy) {
            EXPECT_EQ(caseDoc.Appts().GetEntCount(), before) << c.name;
            continue;
        }
        EXPECT_TRUE(caseDoc.TakenPlace(n)) << c.name;
        CRegIndex* pFuture = caseDoc.Appts().FindIndex("futurebytime");
        ASSERT_EQ(pFuture->GetCount(), 1) << c.name;
        const int copy = pFuture->GetEntryAt(0);
        EXPECT_EQ(caseDoc.DateTimeText(copy, ap_date_appt, ap_tod_appt), c.copy) << c.name;
        EXPECT_EQ(caseDoc.Appt(copy).GetIntFieldVal(ap_int_repeatcount), c.copyCount) << c.name;
    }
}

// A series whose occurrences all passed while the program was closed is not lost: its last
// occurrence is copied, already taken place, with nothing left to repeat.
TEST_F(ApptIdleTest, ASeriesThatRanOutWhileClosedKeepsItsLastOccurrence)
{
    CCareTestDoc::s_now = UtcSeconds(2026, 4, 1, 8, 0);
    // The next occurrence still to come would be the sixth, on 13 May, but only two repeats are
    // left. The copy is therefore made for the second, 14 days after 1 April, with the count at 0.
    const int n = doc.AddAppt("Weigh", 2026, 4, 1, 600, [](CEnt& e) {
        SetRepeat(e, 2, 7 * 1440);
        e.SetBOOLFieldVal(ap_flag_done, TRUE);
    });
    CCareTestDoc::s_now = UtcSeconds(2026, 5, 10, 14, 0);
    const int before = doc.Appts().GetEntCount();
    doc.Idle();
    EXPECT_TRUE(doc.TakenPlace(n));
    ASSERT_EQ(doc.Appts().GetEntCount(), before + 1);
    // The copy is already past and so is not in "futurebytime"; it is found by trying the entry
    // numbers for an allocated record other than the original.
    int copy = ENTRY_NONE;
    for (int e = 0; e < ENTRY_NONE && copy == ENTRY_NONE; ++e)
        if (e != n && doc.Appts().IsEntAllocated(e))
            copy = e;
    ASSERT_NE(copy, ENTRY_NONE);
    EXPECT_EQ(doc.DateTimeText(copy, ap_date_appt, ap_tod_appt), "2026-04-15 600");
    EXPECT_EQ(doc.Appt(copy).GetIntFieldVal(ap_int_repeatcount), 0);
    EXPECT_TRUE(doc.TakenPlace(copy));
    EXPECT_FALSE(doc.Appt(copy).GetBOOLFieldVal(ap_flag_done));
    doc.Idle();
    EXPECT_EQ(doc.Appts().GetEntCount(), before + 1);  // the series has ended
}
}  // namespace

/*
 * Saves appointments against a clock fixed at 12:00 on 10 May 2026 and reads back what the record
 * and its register derive from them: the period in words, the taken-place flag, the row colour,
 * the index entries and the related subsets. Records go in through AddAppt and change through
 * Edit, which commit a batch of their own, so the checks see the state after a full save. The
 * clock and the preferences outlive a single test.
 */
#include "platform/base/Array.h"

#include "foundation/Preferences.h"

#include "database/RegIndex.h"

#include "tests/records/appt/ApptTestSupport.h"

#include <gtest/gtest.h>

namespace {
class ApptEntTest : public ::testing::Test {
protected:
    // The clock is a static of the document class, so it is set anew before a test body runs;
    // whatever another test left there would shift which appointments count as past.
    void SetUp() override { CCareTestDoc::s_now = UtcSeconds(2026, 5, 10, 12, 0); }
    CApptTestDoc doc;
};

// The largest unit that divides the minutes exactly is used: 1500 is no whole number of days but
// 25 * 60, hence "25 hours", while 1530 is no whole number of hours and stays in minutes. Zero,
// negative and empty periods all read "not set".
TEST_F(ApptEntTest, RepeatPeriodInWords)
{
    const struct {
        int minutes;  // 1000000000: not set
        const char* text;
    } cases[] = {
        {1440, "1 day"},       {2880, "2 days"},   {60, "1 hour"},          {1500, "25 hours"},
        {36 * 60, "36 hours"}, {90, "90 minutes"}, {1530, "1530 minutes"},  {1, "1 minute"},
        {0, "not set"},        {-60, "not set"},   {1000000000, "not set"},
    };
    const int n = doc.AddAppt("Clip nails", 2026, 6, 1, 600);
    // One record serves all the cases, so a case that clears the field also shows that nothing of
    // the earlier period remains.
    for (const auto& c : cases) {
        doc.Edit(n, [&](CEnt& e) {
            if (c.minutes == 1000000000)
                e.ClearFieldVal(ap_int_repeatperiod);
            else
                e.SetIntFieldVal(ap_int_repeatperiod, c.minutes);
        });
        EXPECT_EQ(doc.Appt(n).GetAttribute("prettyrepeatperiod", CStringArray()), c.text) << c.minutes;
    }
}

// The flag is worked out when the record is saved, by comparing its date and time with the clock.
// The comparison includes the present minute: 11:59 and 12:00 have taken place at 12:00, 12:01 has
// not.
TEST_F(ApptEntTest, SavingKeepsTakenPlaceWithTheDateAndTime)
{
    const int past = doc.AddAppt("Weigh", 2026, 5, 10, 11 * 60 + 59);
    const int now = doc.AddAppt("Feed", 2026, 5, 10, 12 * 60);
    const int future = doc.AddAppt("Show", 2026, 5, 10, 12 * 60 + 1);
    EXPECT_TRUE(doc.TakenPlace(past));
    EXPECT_TRUE(doc.TakenPlace(now));
    EXPECT_FALSE(doc.TakenPlace(future));

    // The flag can also go back: a past appointment moved to July is open again after the save.
    doc.Edit(past, [](CEnt& e) { e.SetDateFieldVal(ap_date_appt, 2026, 7, 1); });
    EXPECT_FALSE(doc.TakenPlace(past));

    // Without a time there is no moment to compare with (it is not midnight): a new record has
    // not taken place, whatever its date, and a save keeps what the record had.
    const int yesterday = doc.AddAppt("All day", 2026, 5, 9, -1);
    const int today = doc.AddAppt("All day", 2026, 5, 10, -1);
    const int tomorrow = doc.AddAppt("All day", 2026, 5, 11, -1);
    // TakenPlace gives 2 for an empty flag, so these checks pass only if the save has stored FALSE
    // and not left the field null.
    EXPECT_FALSE(doc.TakenPlace(yesterday));
    EXPECT_FALSE(doc.TakenPlace(today));
    EXPECT_FALSE(doc.TakenPlace(tomorrow));
    doc.Edit(now, [](CEnt& e) { e.ClearFieldVal(ap_tod_appt); });
    EXPECT_TRUE(doc.TakenPlace(now));
    // Even a date in July does not reset the flag here, because the time was cleared by the edit
    // before and there is still no moment to compare.
    doc.Edit(now, [](CEnt& e) { e.SetDateFieldVal(ap_date_appt, 2026, 7, 1); });
    EXPECT_TRUE(doc.TakenPlace(now));
}

TEST_F(ApptEntTest, UnfinishedRowsTakeThePreferenceColour)
{
    const int open = doc.AddAppt("Open", 2026, 6, 1, 600);
    const int done = doc.AddAppt("Done", 2026, 6, 1, 600, [](CEnt& e) { e.SetBOOLFieldVal(ap_flag_done, TRUE); });
    CEnt* pKind = doc.Appts().GetSampleEnt();
    const COLORREF saved = Prefs().m_crNotDoneApptEntColour;
    Prefs().m_crNotDoneApptEntColour = 0x00FF0000;
    // GetListRowColour writes the colour only when it has one to give, so the variable starts with
    // a value that no preference here uses; finding it unchanged means the row keeps its own
    // colour.
    COLORREF cr = 0x123456;
    pKind->GetListRowColour(&doc.Appts(), open, cr);
    EXPECT_EQ(cr, 0x00FF0000u);
    cr = 0x123456;
    pKind->GetListRowColour(&doc.Appts(), done, cr);
    EXPECT_EQ(cr, 0x123456u);
    cr = 0x123456;
    pKind->GetListRowColour(&doc.Appts(), ENTRY_NONE, cr);
    EXPECT_EQ(cr, 0x123456u);

    Prefs().m_crNotDoneApptEntColour = 0xFF000000;  // no colour
    pKind->GetListRowColour(&doc.Appts(), open, cr);
    EXPECT_EQ(cr, 0x123456u);
    // The preferences are shared by the whole program, so the saved colour is put back before
    // going on.
    Prefs().m_crNotDoneApptEntColour = saved;

    // Marking complete gives the row back its own colour.
    Prefs().m_crNotDoneApptEntColour = 0x00FF0000;
    EXPECT_TRUE(CApptEnt::MarkAsDone(doc.Appts(), open));
    EXPECT_TRUE(doc.Appt(open).GetBOOLFieldVal(ap_flag_done));
    pKind->GetListRowColour(&doc.Appts(), open, cr);
    EXPECT_EQ(cr, 0x123456u);
    Prefs().m_crNotDoneApptEntColour = saved;
}

TEST_F(ApptEntTest, StandardIndexesHoldWhatTheirConditionsSay)
{
    const int future = doc.AddAppt("Future", 2026, 6, 1, 600, [](CEnt& e) { SetReminder(e, 2026, 5, 31, 600); });
    const int past = doc.AddAppt("Past", 2026, 4, 1, 600, [](CEnt& e) {
        SetAutoDelete(e, 2026, 4, 2, 600);
        SetReminder(e, 2026, 3, 31, 600);
    });
    // Looks through the index entry by entry. A missing index is reported as a failure with its
    // key and then counts as not holding the record, so the null pointer is never followed.
    auto holds = [&](const char* key, int n) {
        CRegIndex* p = doc.Appts().FindIndex(key);
        EXPECT_NE(p, nullptr) << key;
        for (int i = 0; p && i < p->GetCount(); ++i)
            if (p->GetEntryAt(i) == n)
                return true;
        return false;
    };
    EXPECT_TRUE(holds("", future));
    EXPECT_TRUE(holds("", past));
    EXPECT_TRUE(holds("futurebytime", future));
    EXPECT_FALSE(holds("futurebytime", past));
    EXPECT_TRUE(holds("s-ap-all-byremindertime", future));
    EXPECT_FALSE(holds("s-ap-all-byremindertime", past));  // taken place: no more reminders
    // Only the past appointment was given a deletion time, so only that one can appear in this
    // index.
    EXPECT_TRUE(holds("s-ap-all-byautodeletetime", past));
    EXPECT_FALSE(holds("s-ap-all-byautodeletetime", future));
    EXPECT_TRUE(holds("notdonebytime", future));
    EXPECT_FALSE(holds("donebytime", future));
    EXPECT_FALSE(holds("subset", future));
    for (const char* key : {"allfields", "userfields", "byanimal", "bycontact", "s-ap-all-byappttime",
                            "s-ap-all-byanimal", "s-ap-all-bycontact", "bycreationdate", "byupdatedate"})
        EXPECT_NE(doc.Appts().FindIndex(key), nullptr) << key;
    EXPECT_EQ(doc.Appts().FindIndex("")->GetTitle(), "All appointments/tasks, ordered by date+time");

    // A second set-up keeps the entries and brings a deleted listed index back.
    doc.Appts().RemoveIndex("donebytime", FALSE);
    // The set-up runs on a register that already has its other indexes and entries; it must add
    // what is missing without emptying "futurebytime".
    doc.Appts().GetSampleEnt()->CreateStandardIndexes(&doc.Appts());
    EXPECT_NE(doc.Appts().FindIndex("donebytime"), nullptr);
    EXPECT_TRUE(holds("futurebytime", future));
}

TEST_F(ApptEntTest, RelatedSubsetsNeedTheLinkAndNameTheLinkedRecord)
{
    const int vet = doc.AddContact("Dr Hay");
    const int rex = doc.AddAnimal("Rex");
    const int a = doc.AddAppt("Check", 2026, 6, 1, 600, [&](CEnt& e) {
        e.SetRefFieldVal(ap_refanimal_link, rex);
        e.SetRefFieldVal(ap_refcontact_link, vet);
    });
    const int loose = doc.AddAppt("Loose", 2026, 6, 2, 600);
    CEntMatchData search;
    CRegIndex* pIndex = nullptr;
    CString title;
    // One call gives three results: the search that selects the subset, the index to list it by,
    // and a title with the linked record's name. The search is then tried on a linked and an
    // unlinked appointment.
    ASSERT_TRUE(doc.Appt(a).GetRelatedSubset(CApptEnt::subset_animal, search, pIndex, &title));
    EXPECT_EQ(pIndex, doc.Appts().FindIndex("s-ap-all-byanimal"));
    EXPECT_EQ(title, "Appointments/tasks concerning Rex");
    EXPECT_TRUE(doc.Appt(a).Matches(search));
    EXPECT_FALSE(doc.Appt(loose).Matches(search));
    ASSERT_TRUE(doc.Appt(a).GetRelatedSubset(CApptEnt::subset_contact, search, pIndex, &title));
    EXPECT_EQ(pIndex, doc.Appts().FindIndex("s-ap-all-bycontact"));
    EXPECT_TRUE(doc.Appt(a).Matches(search));
    EXPECT_FALSE(doc.Appt(loose).Matches(search));

    EXPECT_FALSE(doc.Appt(loose).GetRelatedSubset(CApptEnt::subset_animal, search, pIndex, &title));
    // The title still held the text of the contact subset, so an empty one shows that a refused
    // call clears it.
    EXPECT_TRUE(title.IsEmpty());
    // This appointment has both links, so the refusal comes from the subset number and not from a
    // missing link.
    EXPECT_FALSE(doc.Appt(a).GetRelatedSubset(2, search, pIndex, &title));

    // Only another appointment of the animal makes the subset worth offering.
    EXPECT_FALSE(CReg::HasRelatedSubset(doc.Appt(a), CApptEnt::subset_animal));
    // Until now the subset held just the appointment itself, which does not count; a second one
    // linked to Rex makes it worth offering.
    doc.AddAppt("Again", 2026, 7, 1, 600, [&](CEnt& e) { e.SetRefFieldVal(ap_refanimal_link, rex); });
    EXPECT_TRUE(CReg::HasRelatedSubset(doc.Appt(a), CApptEnt::subset_animal));
}
}  // namespace

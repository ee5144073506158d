// The show records data entry tool's work on the records: shows and classes listed once each,
// the latest show first; a show's or class's information written into every record of it (and
// nothing else of the records); merging by writing; deleting a show removes its records only.
#include "platform/base/MessageBox.h"

#include "foundation/Terms.h"

#include "records/showing/ShowingTool.h"

#include "tests/records/showing/ShowingTestDoc.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Checks the showtool functions directly on a register, with no dialog involved. SetUp writes six
// records that make up three shows and keeps their entry numbers. ShowOf and ClassOf turn such a
// number back into the show or class that the functions take to find records by. They read the
// register at the time of the call, so they must be used before their record is deleted. After a
// call, the tests look at the count it returned and at the records themselves.
class ShowingToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = doc.AddAnimal("Amber", FALSE);
        b = doc.AddAnimal("Bruno", TRUE);
        // The show and class names of c1 and c2 differ only in case, so both are in one class of
        // one show; c3 and c4 share a class name but are split by sex.
        c1 = AddShowEntry(doc, {"County Show", 2026, 5, 2, "Open", a, 2});
        c2 = AddShowEntry(doc, {"COUNTY SHOW", 2026, 5, 2, "open", b, 2});
        c3 = AddShowEntry(doc, {"County Show", 2026, 5, 2, "Adult", b, 1});
        c4 = AddShowEntry(doc, {"County Show", 2026, 5, 2, "Adult", a, 0});
        // The same name as c1 but another date, so a separate show.
        old = AddShowEntry(doc, {"County Show", 2025, 5, 3, "Open", a, 2});
        spring = AddShowEntry(doc, {"Spring Fair", 2026, 4, 1, "Open", a, 2});
    }
    std::vector<CString> ShowTexts()
    {
        std::vector<CString> texts;
        for (const CShowInfo& s : showtool::GatherShows(doc.Shows()))
            texts.push_back(s.m_strName + " " + s.GetDateText());
        return texts;
    }
    CShowInfo ShowOf(int n)
    {
        CShowInfo s;
        s.ReadFromEnt(doc.Shows(), n);
        return s;
    }
    CClassInfo ClassOf(int n)
    {
        CClassInfo c;
        c.ReadFromEnt(doc.Shows(), n);
        return c;
    }
    CShowingTestDoc doc;
    int a = 0, b = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0, old = 0, spring = 0;
};

TEST_F(ShowingToolTest, ShowsAreListedOnceLatestFirstWithTheLowestRecordsSpelling)
{
    const std::vector<CShowInfo> shows = showtool::GatherShows(doc.Shows());
    // Six records give three shows, in the order 2 May 2026, 1 April 2026, 3 May 2025.
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_EQ(shows[0].m_strName, "County Show");  // from the lowest record, not "COUNTY SHOW"
    EXPECT_EQ(shows[0].m_nYear, 2026);
    EXPECT_EQ(shows[1].m_strName, "Spring Fair");
    EXPECT_EQ(shows[2].m_nYear, 2025);

    // Classes: "Open" both sexes once (case ignored), Adult for males, then for females.
    const std::vector<CClassInfo> classes = showtool::GatherClasses(doc.Shows(), shows[0]);
    ASSERT_EQ(classes.size(), 3u);
    EXPECT_EQ(classes[0].GetText(), "Adult, " + ExpandTerms("~MaleAnimals~"));
    EXPECT_EQ(classes[1].GetText(), "Adult, " + ExpandTerms("~FemaleAnimals~"));
    EXPECT_EQ(classes[2].GetText(), "Open, " + ExpandTerms("~Both~"));
    bool bFound = false;
    EXPECT_EQ(showtool::FindShow(shows, ShowOf(c2), bFound), 0);
    EXPECT_TRUE(bFound);
    CShowInfo prefix = ShowOf(c1);
    prefix.m_strName = "County";
    showtool::FindShow(shows, prefix, bFound);
    EXPECT_FALSE(bFound);  // a prefix is another show
}

TEST_F(ShowingToolTest, ShowInfoWritesEveryRecordOfTheShowAndOnlyItsShowFields)
{
    doc.Show(c1).SetTextFieldVal(s_str_placing, "1st");
    CShowInfo edited = ShowOf(c1);
    edited.m_strLocation = "Town Hall";
    CMessageBoxScript boxes;  // the program's own batch asks nothing
    // The first show finds the records and the second supplies what is written. Four records
    // match: c1 to c4.
    EXPECT_EQ(showtool::UpdateShowRecords(doc.Shows(), ShowOf(c1), edited), 4);
    for (int n : {c1, c2, c3, c4})
        EXPECT_EQ(doc.Show(n).GetTextOrDefault(s_strmulti_location, ""), "Town Hall") << n;
    // The records' show name now as entered; the classes and results stay.
    EXPECT_EQ(doc.Show(c2).GetTextFieldVal(s_str_showname), "County Show");
    EXPECT_EQ(doc.Show(c2).GetTextFieldVal(s_str_classname), "open");
    EXPECT_EQ(doc.Show(c1).GetTextOrDefault(s_str_placing, ""), "1st");
    // This record has the edited show's name but another date, so the date must be part of the
    // match.
    EXPECT_TRUE(doc.Show(old).IsFieldEmpty(s_strmulti_location));
    EXPECT_TRUE(doc.Show(spring).IsFieldEmpty(s_strmulti_location));
    EXPECT_TRUE(boxes.GetAsked().empty());
}

TEST_F(ShowingToolTest, MergingAShowIntoAnotherWritesItsRecordsWithTheOthersIdentity)
{
    CShowInfo into = ShowOf(spring);
    std::vector<CShowInfo> shows = showtool::GatherShows(doc.Shows());
    bool bFound = false;
    showtool::FindShow(shows, into, bFound);
    ASSERT_TRUE(bFound);
    // The single record of 2025 takes Spring Fair's name and date, so three shows become two and
    // Spring Fair has two records.
    EXPECT_EQ(showtool::UpdateShowRecords(doc.Shows(), ShowOf(old), into), 1);
    shows = showtool::GatherShows(doc.Shows());
    EXPECT_EQ(shows.size(), 2u);
    EXPECT_EQ(showtool::FindShowRecords(doc.Shows(), into).size(), 2u);
}

TEST_F(ShowingToolTest, ClassInfoAndDeletingTouchOnlyTheirClassOrShow)
{
    CClassInfo adultMales = ClassOf(c3);
    CClassInfo edited = adultMales;
    edited.m_strSponsor = "Club";
    edited.m_nSex = CClassInfo::sex_both;
    EXPECT_EQ(showtool::UpdateClassRecords(doc.Shows(), ShowOf(c3), adultMales, edited), 1);
    EXPECT_EQ(doc.Show(c3).GetTextOrDefault(s_str_sponsor, ""), "Club");
    // Changing the class to both sexes must empty the field, not store a third value in it.
    EXPECT_TRUE(doc.Show(c3).IsFieldEmpty(s_flag_male));
    EXPECT_TRUE(doc.Show(c4).IsFieldEmpty(s_str_sponsor));

    const int before = doc.Shows().GetEntCount();
    EXPECT_EQ(showtool::DeleteClassRecords(doc.Shows(), ShowOf(c1), ClassOf(c1)), 2);  // Open and open
    EXPECT_EQ(doc.Shows().GetEntCount(), before - 2);
    // The records c1 and c2 are gone by now, so c3 names the show; c3 and c4 are the two left in
    // it.
    EXPECT_EQ(showtool::DeleteShowRecords(doc.Shows(), ShowOf(c3)), 2);
    EXPECT_TRUE(doc.Shows().IsEntAllocated(old));
    EXPECT_TRUE(doc.Shows().IsEntAllocated(spring));
    EXPECT_EQ(showtool::GatherShows(doc.Shows()).size(), 2u);
}
}  // namespace

namespace {
TEST_F(ShowingToolTest, ANewClassEntryStartsWithTheShowAndTheClass)
{
    CShowInfo show = ShowOf(c3);
    show.m_strLocation = "Town Hall";
    // The manager is a contact's entry number, and AddJudge serves here to get one.
    show.m_nManager = doc.AddJudge("Hale");
    CClassInfo cls = ClassOf(c3);
    cls.m_strSponsor = "Club";
    CFieldValArray presets;
    // Both calls add to the same array, so the new entry starts with the show's and the class's
    // values together.
    show.AddPresetFieldVals(presets);
    cls.AddPresetFieldVals(presets);
    int n = ENTRY_NONE;
    {
        CRegDocBatch batch(&doc, changes_bulk);
        CEnt* e = doc.Shows().NewEnt(nullptr, &presets, 0, nullptr);
        ASSERT_NE(e, nullptr);
        n = e->GetEntryNo();
        doc.Shows().AddNewEnt(e);
        batch.Commit();
    }
    CShowInfo readShow = ShowOf(n);
    CClassInfo readClass = ClassOf(n);
    EXPECT_TRUE(readShow.IsEqual(show));
    EXPECT_TRUE(readClass.IsEqual(cls));
    // The match ignores location, manager and sponsor: c3 has none of the values set here and is
    // still found beside the new record.
    EXPECT_EQ(showtool::FindClassRecords(doc.Shows(), show, cls).size(), 2u);
}
}  // namespace

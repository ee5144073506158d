// Shows and classes as the records spell them, the name lists of the combo boxes, the show
// consistency check and the follow-up records offered after a save.
#include "platform/base/MessageBox.h"

#include "foundation/ProgressDisplay.h"
#include "foundation/Terms.h"

#include "database/EntMatchData.h"
#include "database/InconsistencyReport.h"
#include "fields/CurrencyFieldVal.h"

#include "records/showing/ShowingRegTransientState.h"
#include "records/showing/ShowingShows.h"

#include "tests/records/showing/ShowingTestDoc.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Month and day stay 0 when not given, which stands for a show of which only the year is known.
CShowInfo Show(const char* name, int y, int m = 0, int d = 0)
{
    CShowInfo s;
    s.m_strName = name;
    s.m_nYear = y, s.m_nMonth = m, s.m_nDay = d;
    return s;
}

// Without further arguments the class is for both sexes and has no type.
CClassInfo Class(const char* name, int sex = CClassInfo::sex_both, const char* type = "")
{
    CClassInfo c;
    c.m_strName = name;
    c.m_nSex = sex;
    c.m_strType = type;
    return c;
}

// Compare sorts the later date first and uses the name, without regard to case, for equal dates.
// Gamma (March 2026) comes before alpha (January 2026); Alpha and Beta share 1 May 2025 and fall
// back on their names.
TEST(ShowInfoTest, ShowsSortLaterFirstAndOneIdentityIgnoresCase)
{
    std::vector<CShowInfo> shows = {Show("Beta", 2025, 5, 1), Show("alpha", 2026, 1, 2), Show("Alpha", 2025, 5, 1),
                                    Show("Gamma", 2026, 3, 1)};
    // std::sort needs a strict order, so the comparison is "less than zero": two spellings of one
    // show must not each come before the other.
    std::sort(shows.begin(), shows.end(), [](const CShowInfo& a, const CShowInfo& b) { return a.Compare(b) < 0; });
    std::vector<CString> order;
    for (const CShowInfo& s : shows)
        order.push_back(s.m_strName);
    EXPECT_EQ(order, (std::vector<CString>{"Gamma", "alpha", "Alpha", "Beta"}));

    struct {
        CShowInfo a, b;
        bool same;
    } cases[] = {
        {Show("County Show", 2026, 5, 2), Show("COUNTY show", 2026, 5, 2), true},
        {Show("County Show", 2026, 5, 2), Show("County Show", 2025, 5, 2), false},
        {Show("County", 2026, 5, 2), Show("County Show", 2026, 5, 2), false},  // a prefix is another show
        {Show("County", 2010), Show("County", 2010), true},                    // month and day not given
        {Show("County", 2010), Show("County", 2010, 1), false},
    };
    // IsSameShow and Compare have to agree: Compare gives 0 exactly for the same show, whichever
    // of the two is asked. Otherwise a sorted list could keep records of one show apart.
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.IsSameShow(c.b), c.same) << c.a.GetText().GetString() << " / " << c.b.GetText().GetString();
        EXPECT_EQ(c.a.Compare(c.b) == 0, c.same);
        EXPECT_EQ(c.b.Compare(c.a) == 0, c.same);
    }
    // Same show, but spelt differently: not equal for the consistency check.
    EXPECT_FALSE(Show("County Show", 2026, 5, 2).IsEqual(Show("COUNTY show", 2026, 5, 2)));
}

TEST(ShowInfoTest, ValidationAsksForTheNameThenTheDate)
{
    CString message;
    EXPECT_FALSE(Show("", 2026).Validate(&message));
    EXPECT_EQ(message, "Show name must be given.");
    // Year 0 counts as no date. A year alone is enough, as the 2010 show with month and day 0
    // passes.
    EXPECT_FALSE(Show("County", 0).Validate(&message));
    EXPECT_EQ(message, "Show date must be given.");
    EXPECT_TRUE(Show("County", 2010).Validate(&message));
    EXPECT_FALSE(Class("").Validate(&message));
    EXPECT_EQ(message, "Class name must be given.");
}

// The name decides first, then the type, then the sex. That is why "Open, Rex" for males comes
// after "Open" for both sexes: an empty type sorts before "Rex" and the sex is not reached.
TEST(ClassInfoTest, ClassesSortByNameTypeThenMalesFemalesBoth)
{
    std::vector<CClassInfo> classes = {Class("Open", CClassInfo::sex_both), Class("Adult"),
                                       Class("open", CClassInfo::sex_female), Class("Open", CClassInfo::sex_male),
                                       Class("Open", CClassInfo::sex_male, "Rex")};
    std::sort(classes.begin(), classes.end(),
              [](const CClassInfo& a, const CClassInfo& b) { return a.Compare(b) < 0; });
    std::vector<CString> order;
    for (const CClassInfo& c : classes)
        order.push_back(c.GetText());
    // The sex words are expanded at run time, as GetText does. The parts are joined by ", " and an
    // empty type is left out altogether.
    const CString f = ExpandTerms("~FemaleAnimals~"), m = ExpandTerms("~MaleAnimals~"), b = ExpandTerms("~Both~");
    EXPECT_EQ(order,
              (std::vector<CString>{"Adult, " + b, "Open, " + m, "open, " + f, "Open, " + b, "Open, Rex, " + m}));
    // Name and type ignore case, but the sex must be equal for two classes to be the same.
    EXPECT_TRUE(Class("Open", 1, "rex").IsSameClass(Class("OPEN", 1, "Rex")));
    EXPECT_FALSE(Class("Open", 1).IsSameClass(Class("Open", 0)));
}

TEST(ClassInfoTest, ReadWriteAndSearchSelectTheRecordsOfOneClass)
{
    CShowingTestDoc doc;
    const int a = doc.AddAnimal("Amber", FALSE);
    const int open = AddShowEntry(doc, {"County", 2026, 5, 2, "Open", a, 2});
    const int openCaps = AddShowEntry(doc, {"COUNTY", 2026, 5, 2, "OPEN", a, 2});
    const int sows = AddShowEntry(doc, {"County", 2026, 5, 2, "Open", a, 0});
    const int typed = AddShowEntry(doc, {"County", 2026, 5, 2, "Open", a, 2, ENTRY_NONE, "Rex"});
    AddShowEntry(doc, {"County", 2025, 5, 2, "Open", a, 2});
    // The show and the class add their conditions to one search, so a record must meet both. The
    // 2025 record has the right class but the wrong date and is never selected.
    auto select = [&](const CShowInfo& s, const CClassInfo& c) {
        CEntMatchData search;
        search.m_nMode = 0;
        s.AddMatchData(search);
        c.AddMatchData(search);
        std::vector<int> out;
        // Five records were added above, so the entry numbers 0 to 4 cover them. A record added to
        // this test needs a higher bound here, or it would never be looked at.
        for (int n = 0; n < 5; ++n)
            if (doc.Shows().IsEntAllocated(n) && doc.Show(n).Matches(search))
                out.push_back(n);
        return out;
    };
    CShowInfo show;
    ASSERT_TRUE(show.ReadFromEnt(doc.Shows(), open));
    CClassInfo both, females, rex;
    ASSERT_TRUE(both.ReadFromEnt(doc.Shows(), open));
    ASSERT_TRUE(females.ReadFromEnt(doc.Shows(), sows));
    ASSERT_TRUE(rex.ReadFromEnt(doc.Shows(), typed));
    EXPECT_EQ(both.m_nSex, CClassInfo::sex_both);
    EXPECT_EQ(females.m_nSex, CClassInfo::sex_female);
    // A class for both sexes is a value of its own, not "either sex", so the record made for
    // females is left out. In the same way an empty type does not take in the "Rex" record.
    EXPECT_EQ(select(show, both), (std::vector<int>{open, openCaps}));
    EXPECT_EQ(select(show, females), (std::vector<int>{sows}));
    EXPECT_EQ(select(show, rex), (std::vector<int>{typed}));

    // Writing both sexes and an empty count clears the fields.
    CRegDocBatch batch(&doc, 1);
    // The edit works on a copy, which reaches the register through StoreEditedEnt, and the whole
    // change stands inside a batch.
    CEnt* pCopy = doc.Shows().BeginEditEnt(sows);
    // Stored first so that the field has something to lose; otherwise the check that writing
    // clears it would pass without proving anything.
    pCopy->SetTextFieldVal(s_str_numentered, "12");
    CClassInfo cls = females;
    // The class was read from a record with no number entered, so its count is empty and only the
    // sex needs changing for this case.
    cls.m_nSex = CClassInfo::sex_both;
    cls.WriteToEnt(*pCopy);
    // Both sexes are stored as an unset s_flag_male, since TRUE and FALSE can only name one sex
    // each.
    EXPECT_TRUE(pCopy->IsFieldEmpty(s_flag_male));
    EXPECT_TRUE(pCopy->IsFieldEmpty(s_str_numentered));
    doc.Shows().StoreEditedEnt(pCopy);
    batch.End(1, 0, 0);

    // A record with a show name but no date has no usable show.
    CShowInfo none;
    CEnt& e = doc.Show(open);
    e.ClearFieldVal(s_date_show);
    // The read fails for want of a date but has already filled the name, so a caller must go by
    // the result and not by whether a name is present.
    EXPECT_FALSE(none.ReadFromEnt(e));
    EXPECT_EQ(none.m_strName, "County");
}

// The cast is not checked at run time; it relies on the show register holding a
// CShowingRegTransientState as its transient state.
CShowingRegTransientState& State(CShowingTestDoc& doc)
{
    return *static_cast<CShowingRegTransientState*>(doc.Shows().GetTransientState());
}

// Names that differ only in case or in outer spaces become one entry: "county show" and "  COUNTY
// SHOW " both give "County Show". The lists are sorted, so Adult comes first although its record
// was added second.
TEST(ShowingStateTest, TheNameListsHoldEachNameOnceInTitleCase)
{
    CShowingTestDoc doc;
    const int first = AddShowEntry(doc, {"county show", 2026, 5, 2, "open class"});
    AddShowEntry(doc, {"  COUNTY SHOW ", 2026, 5, 2, "Adult"});
    AddShowEntry(doc, {"Spring Fair", 2026, 5, 2, "open class"});
    CStringArray shows, classes;
    State(doc).GetShowNames(shows);
    State(doc).GetClassNames(classes);
    ASSERT_EQ(shows.GetSize(), 2);
    EXPECT_EQ(shows[0], "County Show");
    EXPECT_EQ(shows[1], "Spring Fair");
    ASSERT_EQ(classes.GetSize(), 2);
    EXPECT_EQ(classes[0], "Adult");
    EXPECT_EQ(classes[1], "Open Class");
    // The records keep the user's spelling.
    EXPECT_EQ(doc.Show(first).GetTextFieldVal(s_str_showname), "county show");
}

// Runs the check with the chosen bits; the lines it reports.
std::vector<CString> Check(CShowingTestDoc& doc, DWORD dwFlags, CProgressDisplay* pProgress = nullptr,
                           BOOL* pResult = nullptr)
{
    // The report lives only as long as this call, so its lines are copied out before it goes. The
    // progress and the result are both optional.
    CInconsistencyReport report(&doc);
    const BOOL bResult = State(doc).DetectInconsistencies(pProgress, dwFlags, &report);
    if (pResult)
        *pResult = bResult;
    std::vector<CString> lines;
    for (INT_PTR i = 0; i < report.GetSize(); ++i)
        lines.push_back(report[i]);
    return lines;
}

// Makes one change in a batch of its own. The batch is opened with 1, which marks a change made by
// the program, so saving a show record this way raises no follow-up questions.
void Edit(CShowingTestDoc& doc, int n, const std::function<void(CEnt&)>& fn)
{
    CRegDocBatch batch(&doc, 1);
    CEnt* e = doc.Shows().BeginEditEnt(n);
    fn(*e);
    doc.Shows().StoreEditedEnt(e);
    batch.End(1, 0, 0);
}

// Find gives the position of the part, and 0 is a match at the very start, hence the test for 0 or
// more.
bool HasLine(const std::vector<CString>& lines, const char* part)
{
    return std::any_of(lines.begin(), lines.end(), [&](const CString& l) { return l.Find(part) >= 0; });
}

// Builds two shows that between them hold each kind of difference, and expects three lines: one
// for the information of show Alpha, one for the class Open in Beta, and one for the sex of the
// class Sows.
TEST(ShowingCheckTest, EachShowAndClassIsReportedOnceForItsInformationAndOnceForSex)
{
    CShowingTestDoc doc;
    const int sow = doc.AddAnimal("Sow", FALSE), boar = doc.AddAnimal("Boar", TRUE);
    const int unsexed = doc.AddAnimal("Pup", FALSE);
    {
        CRegDocBatch batch(&doc, 1);
        CEnt* e = doc.Animals().BeginEditEnt(unsexed);
        // AddAnimal takes either sex, so an animal of unknown sex is made by clearing the flag
        // afterwards. Unset is not the same as FALSE, which would make it female.
        e->ClearFieldVal(a_flag_male);
        doc.Animals().StoreEditedEnt(e);
        batch.End(1, 0, 0);
    }
    // Show A: locations differ (and its classes too): one show line, no class lines.
    const int a1 = AddShowEntry(doc, {"Alpha", 2026, 1, 1, "Open", sow});
    const int a2 = AddShowEntry(doc, {"Alpha", 2026, 1, 1, "Open", sow});
    Edit(doc, a1, [](CEnt& e) { e.SetTextFieldVal(s_strmulti_location, "Hall A"); });
    // The sponsor differs as well as the location, which would by itself be a difference between
    // records of one class. With the show already reported, no class line may follow.
    Edit(doc, a2, [](CEnt& e) {
        e.SetTextFieldVal(s_strmulti_location, "Hall B");
        e.SetTextFieldVal(s_str_sponsor, "Club");
    });
    // Show B: three records of one class, two with another sponsor; a class for sows holding a
    // boar and an unsexed animal; a class for both never reported for sex.
    const int b1 = AddShowEntry(doc, {"Beta", 2026, 2, 1, "Open", sow});
    const int b2 = AddShowEntry(doc, {"Beta", 2026, 2, 1, "Open", sow});
    const int b3 = AddShowEntry(doc, {"Beta", 2026, 2, 1, "Open", sow});
    // b1 has no sponsor while b2 and b3 have one. Two records thus differ from the first, and
    // still only one line is expected for the class.
    for (int n : {b2, b3})
        Edit(doc, n, [](CEnt& e) { e.SetTextFieldVal(s_str_sponsor, "Club"); });
    // Two males in a class for females, and the unsexed animal after them, must share a single
    // line and not give one each.
    AddShowEntry(doc, {"Beta", 2026, 2, 1, "Sows", boar, 0});
    AddShowEntry(doc, {"Beta", 2026, 2, 1, "Sows", boar, 0});
    AddShowEntry(doc, {"Beta", 2026, 2, 1, "Sows", unsexed, 0});
    AddShowEntry(doc, {"Beta", 2026, 2, 1, "Any", boar, 2});
    AddShowEntry(doc, {"Beta", 2026, 2, 1, "Any", sow, 2});
    // This class is for one sex but the record has no animal, so there is no sex to compare and
    // nothing to report.
    AddShowEntry(doc, {"Beta", 2026, 2, 1, "NoAnimal", ENTRY_NONE, 1});
    (void)b1;

    const std::vector<CString> lines = Check(doc, CShowingRegTransientState::checkShows);
    ASSERT_EQ(lines.size(), 3u) << (lines.empty() ? "" : lines[0].GetString());
    EXPECT_TRUE(HasLine(lines, "for the show 'Alpha, "));
    EXPECT_TRUE(HasLine(lines, "for the class 'Open, " + ExpandTerms("~Both~") + "' in the show 'Beta, "));
    EXPECT_TRUE(HasLine(lines, "refer to"));
    EXPECT_TRUE(HasLine(lines, "'Sows, " + ExpandTerms("~FemaleAnimals~") + "'"));

    // Without the bit nothing is reported and nothing added to the work.
    EXPECT_TRUE(Check(doc, 0).empty());
    // The check counts one unit of work for each show record, which is why the two estimates
    // differ by exactly the number of entries.
    EXPECT_EQ(State(doc).EstimateCheckWork(0) + doc.Shows().GetEntCount(),
              State(doc).EstimateCheckWork(CShowingRegTransientState::checkShows));
    CStringArray choices;
    State(doc).AddCheckChoices(choices);
    // Looked up from the end of the list, so the test does not depend on how many other choices
    // come before it.
    EXPECT_EQ(choices[choices.GetSize() - 1], "Inconsistencies in show records");
}

// A progress display without a window: it adds up the steps it is told of and asks for a cancel
// once they reach a chosen number.
class CCancellingProgress : public CProgressDisplay {
public:
    void Start(CWnd*, UINT, LPCTSTR, DWORD) override {}
    void SetRange(int, int) override {}
    void Advance(int n) override { m_nSteps += n; }
    void SetMessageId(UINT) override {}
    void SetMessage(LPCTSTR) override {}
    // TRUE asks the running check to stop. It depends on the steps counted so far, so a cancel can
    // only come after the check has reported some progress.
    BOOL PumpMessages() override { return m_nSteps >= m_nCancelAt; }
    int m_nSteps = 0;
    // Far above the steps of these small documents, so nothing is cancelled unless a test lowers
    // it.
    int m_nCancelAt = 1000000;
};

TEST(ShowingCheckTest, ProgressMatchesTheEstimateAndCancelStopsTheBaseChecks)
{
    CShowingTestDoc doc;
    // Four records of one show and one of another: five steps are expected, so the work is counted
    // by record and not by show.
    for (int i = 0; i < 4; ++i)
        AddShowEntry(doc, {"Alpha", 2026, 1, 1, "Open"});
    AddShowEntry(doc, {"Beta", 2026, 1, 1, "Open"});
    CCancellingProgress progress;
    BOOL bResult = FALSE;
    Check(doc, CShowingRegTransientState::checkShows, &progress, &bResult);
    EXPECT_TRUE(bResult);
    EXPECT_EQ(progress.m_nSteps, 5);
    CCancellingProgress cancel;
    cancel.m_nCancelAt = 1;
    // With the limit at 1 the cancel comes as soon as a step has been counted. bResult is still
    // TRUE from the first run, so finding it FALSE shows that this run reported the cancel.
    Check(doc, DWORD(CShowingRegTransientState::checkShows) | DWORD(CRegTransientState::checkDuplicates), &cancel,
          &bResult);
    EXPECT_FALSE(bResult);
}
}  // namespace

// The reverse pedigree drawn over a real animal register: the chart's shape, compact and
// deduplicated charts, the line limit and Cancel.
#include "foundation/DateYMD.h"
#include "foundation/Preferences.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/Terms.h"

#include "forms/ReversePedigree.h"
#include "records/animal/Descendants.h"
#include "records/animal/Inbreeding.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/forms/support/CountText.h"

#include <gtest/gtest.h>

namespace {

// The chart's shape alone: no entry has details.
class CPlainReversePedigree : public CReversePedigree {
public:
    using CReversePedigree::CReversePedigree;
    // With empty details an entry takes one line instead of two, which keeps the expected charts
    // below short and free of dates and inbreeding figures.
    CString BuildDetails(int) override { return CString(); }
};

class ReversePedigreeTest : public ::testing::Test {
protected:
    void SetUp() override { MakeEmptyDatabase(m_doc, m_host); }
    CReg& Animals() { return *m_doc.GetReg(breg_animals); }
    // Returns the entry number, which later calls pass as father or mother, so parents have to be
    // added before their offspring. Sex is 1 for male, 0 for female and 2 for unset.
    int Add(LPCTSTR name, int sex, int father = ENTRY_NONE, int mother = ENTRY_NONE)
    {
        return AddTestAnimal(m_doc, name, sex, father, mother);
    }
    // Drives the chart class directly, because the override of BuildDetails would not be used by
    // BuildReversePedigreeOfAnimal. The root's line is the literal text passed to Build, which is
    // why it carries no sex letter in the expected charts.
    CString Shape(int root, int generations)
    {
        CReversePedigreeOptions options;
        options.m_nGenerations = generations;
        CPlainReversePedigree chart(Animals(), options);
        std::vector<int> children;
        chart.GetSortedChildren(root, children);
        CString out;
        chart.Build(out, children, nullptr, "Root");
        return out;
    }
    // The letter is read from the record, so the expected charts do not depend on which letters
    // the program uses. The entry has to be an existing animal, as the result of the cast is used
    // unchecked.
    CString Letter(int entry) { return dynamic_cast<CAnimalEnt*>(Animals().GetEnt(entry))->GetSexLetter(); }
    // Goes through the public function, details included. The result code is handed out only when
    // the caller passes a pointer for it.
    CString Chart(int root, int generations, bool compact = false, bool deduplicated = false,
                  EReversePedigreeResult* pResult = nullptr)
    {
        CReversePedigreeOptions options;
        options.m_nGenerations = generations;
        options.m_bCompact = compact;
        options.m_bDeduplicated = deduplicated;
        CString out;
        const EReversePedigreeResult result = BuildReversePedigreeOfAnimal(out, Animals(), root, options);
        if (pResult)
            *pResult = result;
        return out;
    }
    static int Count(const CString& text, LPCTSTR part) { return CountOccurrences(text, part); }

    // Declared before the document, so it is constructed first and destroyed last.
    CPvTestHost m_host;
    CPvDoc m_doc;
};

TEST_F(ReversePedigreeTest, TwoChildrenMakeTheFiveLineChart)
{
    const int root = Add("Root", 1);
    const int amy = Add("Amy", 0, root);
    const int bob = Add("Bob", 1, root);
    Add("Grandchild", 1, bob);  // one generation only: not drawn

    // The first half of the children, rounded down, stands above the parent and the rest below: of
    // two, Amy is above and Bob below. The connector line after Amy ends in blanks while the one
    // before Bob does not, and the comparison is exact, so those blanks matter.
    const CString expected = "   +-- Amy " + Letter(amy) +
                             "\n"
                             "   |      \n"
                             " +-- Root\n"
                             "   |\n"
                             "   +-- Bob " +
                             Letter(bob);
    EXPECT_EQ(Shape(root, 1), expected);
}

TEST_F(ReversePedigreeTest, OneChildStartsWithTheRootAndTwoLevelsDrawTheirConnectors)
{
    const int root = Add("Root", 0);
    const int kid = Add("Kid", 1, ENTRY_NONE, root);
    // Half of one child rounds down to none above, so the root comes first. The text then starts
    // with a line break, because the root and the entries below it bring their break in front of
    // them.
    EXPECT_EQ(Shape(root, 1), "\n +-- Root\n   |\n   +-- Kid " + Letter(kid));

    // Kid's three children: one above it, two below; the grandchildren are the last level.
    const int a = Add("A", 1, kid);
    const int b = Add("B", 0, kid);
    const int c = Add("C", 0, kid);
    // A lies between the root and Kid, so the root's line passes it.
    const CString expected = "\n +-- Root"
                             "\n   |"
                             "\n   |      +-- A " +
                             Letter(a) + "\n   |      |      " + "\n   +-- Kid " + Letter(kid) + "\n          |" +
                             "\n          |-- B " + Letter(b) + "\n          |      " + "\n          +-- C " +
                             Letter(c);
    EXPECT_EQ(Shape(root, 2), expected);
}

TEST_F(ReversePedigreeTest, CompactChartsPutTheDetailsOnTheEntryLine)
{
    const int root = Add("Root", 1);
    int amy = ENTRY_NONE;
    {
        // Add takes no birth date or colour, so this animal is made by hand. Its fields are set
        // and its number is read before AddNewEnt takes the entry, and the batch is committed
        // last.
        CRegDocBatch batch(&m_doc);
        CEnt* e = Animals().NewEnt();
        e->SetTextFieldVal(a_str_name, "Amy");
        e->SetBOOLFieldVal(a_flag_male, FALSE);
        e->SetRefFieldVal(a_refanimal_father, root);
        e->SetDateFieldVal(a_date_birth, 2020, 5, 12);
        e->SetTextFieldVal(a_str_breeddb_full, "Self Black");
        amy = e->GetEntryNo();
        Animals().AddNewEnt(e);
        batch.Commit();
    }
    const int bob = Add("Bob", 1, root);
    // The date is formatted with the current preference, so the test holds for whichever output
    // format is set.
    const CString born = CDateYMD(2020, 5, 12).Format(Prefs().m_strOutputDateFormat);
    CReversePedigree chart(Animals(), CReversePedigreeOptions());
    const CString inbreeding =
        FormatInbreedingToken(Animals(), amy, CStringArray()) + " " + ExpandTerms("~InbreedPercent~%");
    ASSERT_FALSE(inbreeding.IsEmpty());
    EXPECT_EQ(chart.BuildDetails(amy), born + ", " + inbreeding + ", Self Black");
    // The text computed for Amy serves for Bob too, since both have Root as father and no known
    // mother. Bob has no birth date or colour, and the missing parts must leave no stray commas.
    EXPECT_EQ(chart.BuildDetails(bob), inbreeding);

    const CString compact = Chart(root, 1, true);
    // Compact also drops the connector lines between entries, so the three entries make exactly
    // three lines.
    EXPECT_EQ(compact, "   +-- Amy " + Letter(amy) + ", " + chart.BuildDetails(amy) + "\n +-- Root" + "\n   +-- Bob " +
                           Letter(bob) + ", " + inbreeding);

    // Not compact: the details stand on a second line four columns right of the name.
    const CString full = Chart(root, 1);
    // Cutting at the root's line leaves Amy's block alone: her name, her details and the connector
    // line down to the root.
    EXPECT_EQ(full.Left(full.Find(" +-- Root")),
              "   +-- Amy " + Letter(amy) + "\n   |          " + chart.BuildDetails(amy) + "\n   |      \n");
}

TEST_F(ReversePedigreeTest, DeduplicatedChartsExpandAnAnimalOnceAtItsClosestGeneration)
{
    // X is the root's child and, through Cara, its grandchild; Y is X's child.
    const int root = Add("Root", 1);
    const int cara = Add("Cara", 0, root);
    const int x = Add("X", 1, root, cara);
    Add("Y", 1, x);
    (void)cara;

    // Without deduplication X is expanded in both places, as a child of the root and as a child of
    // Cara, so Y appears twice and nothing is marked.
    const CString plain = Chart(root, 3);
    EXPECT_EQ(Count(plain, "-- Y "), 2);
    EXPECT_EQ(Count(plain, "*"), 0);

    const CString dedup = Chart(root, 3, false, true);
    EXPECT_EQ(Count(dedup, "-- Y "), 1);
    EXPECT_EQ(Count(dedup, "-- X " + Letter(x) + "*"), 1);
    // The marked entry matches this search as well, so the 2 is one expanded X plus one marked X.
    EXPECT_EQ(Count(dedup, "-- X "), 2);
    // The marked X (a grandchild through Cara) comes first and has nothing drawn below it.
    EXPECT_LT(dedup.Find("X " + Letter(x) + "*"), dedup.Find("Root"));
    // Cara takes the place above the root and the expanded X the one below, with Y beside it. The
    // marked X is therefore drawn before the expanded one, so drawing order alone cannot decide
    // which of them is expanded.
    EXPECT_GT(dedup.Find("-- Y "), dedup.Find("Root"));
}

TEST_F(ReversePedigreeTest, APairsChartStartsFromItsOffspring)
{
    const int sire = Add("Sire", 1);
    const int dam = Add("Dam", 0);
    const int other = Add("Other", 0);
    int born = ENTRY_NONE;
    {
        CRegDocBatch batch(&m_doc);
        CEnt* e = Animals().NewEnt();
        e->SetTextFieldVal(a_str_name, "Born Then");
        e->SetBOOLFieldVal(a_flag_male, TRUE);
        e->SetRefFieldVal(a_refanimal_father, sire);
        e->SetRefFieldVal(a_refanimal_mother, dam);
        e->SetDateFieldVal(a_date_birth, 2021, 3, 4);
        born = e->GetEntryNo();
        Animals().AddNewEnt(e);
        batch.Commit();
    }
    // No birth date is given here, which is what takes this animal out of the chart once a date is
    // asked for.
    Add("Full Sib", 0, sire, dam);
    Add("Half Sib", 0, sire, other);
    Add("Grandchild", 1, born);

    CReversePedigreeOptions options;
    options.m_nGenerations = 2;
    options.m_bCompact = TRUE;
    CString chart;
    // An empty date sets no condition, so offspring of the pair are taken whatever their birth
    // date. They are the first generation and Grandchild is the second, the last one that the
    // options allow.
    BuildReversePedigreeOfPair(chart, Animals(), sire, dam, CDateYMD(), options);
    EXPECT_NE(chart.Find(" +-- Sire x Dam"), -1);
    EXPECT_NE(chart.Find("Born Then"), -1);
    EXPECT_NE(chart.Find("Full Sib"), -1);
    EXPECT_NE(chart.Find("Grandchild"), -1);
    EXPECT_EQ(chart.Find("Half Sib"), -1);
    // A complete date keeps the offspring born that day; a pair without a mother has no chart.
    BuildReversePedigreeOfPair(chart, Animals(), sire, dam, CDateYMD(2021, 3, 4), options);
    EXPECT_NE(chart.Find("Born Then"), -1);
    EXPECT_EQ(chart.Find("Full Sib"), -1);
    // The text still holds the previous chart at this point, so the empty result below shows that
    // the function clears it. A missing parent counts as done, not as an error.
    EXPECT_EQ(BuildReversePedigreeOfPair(chart, Animals(), sire, ENTRY_NONE, CDateYMD(), options),
              EReversePedigreeResult::done);
    EXPECT_EQ(chart, "");
    // Deduplicated, the offspring are the first generation.
    options.m_bDeduplicated = TRUE;
    BuildReversePedigreeOfPair(chart, Animals(), sire, dam, CDateYMD(), options);
    EXPECT_NE(chart.Find("Grandchild"), -1);
    EXPECT_EQ(chart.Find("*"), -1);
}

TEST_F(ReversePedigreeTest, AnimalsOfUnsetSexHaveNoOffspringInTheChart)
{
    const int root = Add("Root", 1);
    const int unset = Add("Unset", 2, root);
    // Lost would be in the second of three generations, so its absence comes from the unset sex of
    // its recorded father and not from the depth limit.
    Add("Lost", 1, unset);
    const CString chart = Chart(root, 3);
    EXPECT_NE(chart.Find("Unset"), -1);
    EXPECT_EQ(chart.Find("Lost"), -1);
}

// Two animals per generation, each a child of both of the generation before: the lines of
// descent double with each generation.
class ReversePedigreeLadderTest : public ReversePedigreeTest {
protected:
    // Generation g is drawn 2^g times when nothing is deduplicated, so n generations make 2^(n+1)
    // - 2 entries from just 2n animals. The first pair has the root as its father and no mother.
    int BuildLadder(int generations)
    {
        const int root = Add("Root", 1);
        int sire = root, dam = ENTRY_NONE;
        for (int g = 1; g <= generations; ++g) {
            CString m, f;
            m.Format("M%02d", g);
            f.Format("F%02d", g);
            // Both animals are added before sire and dam move on. Otherwise the second would
            // become a child of the first instead of its sibling.
            const int nextSire = Add(m, 1, sire, dam);
            const int nextDam = Add(f, 0, sire, dam);
            sire = nextSire;
            dam = nextDam;
        }
        return root;
    }
};

TEST_F(ReversePedigreeLadderTest, AChartOfEveryLineStopsAtTheLineLimitAndSaysSo)
{
    // 18 generations would make 524286 entries, far beyond the line limit.
    const int root = BuildLadder(18);
    EReversePedigreeResult result = EReversePedigreeResult::done;
    const CString chart = Chart(root, 18, false, false, &result);
    EXPECT_EQ(result, EReversePedigreeResult::truncated);
    const int lines = Count(chart, "\n");
    EXPECT_GE(lines, REVERSE_PEDIGREE_MAX_LINES);
    // The small margin allows for the lines that are written once the limit has been reached, such
    // as the note.
    EXPECT_LE(lines, REVERSE_PEDIGREE_MAX_LINES + 10);
    // The figure is written out here, so a change of REVERSE_PEDIGREE_MAX_LINES has to be repeated
    // in this text.
    EXPECT_NE(chart.Find("100000 lines"), -1);

    // Deduplicated, each animal is expanded once: the chart is short and complete.
    const CString dedup = Chart(root, 18, false, true, &result);
    EXPECT_EQ(result, EReversePedigreeResult::done);
    // The chart has 2 entries in the first generation and 4 in each of the other 17, 70 in all, so
    // 400 lines leave ample room for details and connectors.
    EXPECT_LT(Count(dedup, "\n"), 400);
    // From the second generation on each animal has two parents in the chart: it is drawn
    // under both and marked under the second.
    EXPECT_EQ(Count(dedup, "-- M18 "), 2);
    // In each of the 17 later generations the male and the female are marked once, which makes 34
    // marks.
    EXPECT_EQ(Count(dedup, "*"), 2 * 17);
}

class CancellingDisplay : public CProgressDisplay {
public:
    // The count lives in the test and is reached through a pointer, because the display belongs to
    // whoever asked the factory for it and may be gone when the test reads the number.
    explicit CancellingDisplay(int* pStarts) : m_pStarts(pStarts) {}
    void Start(CWnd*, UINT, LPCTSTR, DWORD) override { ++*m_pStarts; }
    void SetRange(int, int) override {}
    void SetMessageId(UINT) override {}
    void SetMessage(LPCTSTR) override {}
    // Reports Cancel from the third call on, so the chart has passed two polls and is under way
    // when it is stopped.
    BOOL PumpMessages() override { return ++m_nPumps >= 3; }

private:
    int* m_pStarts;
    int m_nPumps = 0;
};

TEST_F(ReversePedigreeLadderTest, CancelEndsALongChartWithItsNote)
{
    // 16 generations make 131070 entries, enough work for the display to open and be polled three
    // times.
    const int root = BuildLadder(16);
    int starts = 0;
    // The factory is shared by the whole program and the lambda refers to the local counter, so
    // the previous factory has to be put back before this test ends.
    const ProgressDisplayFactory before =
        SetProgressDisplayFactory([&starts] { return std::make_unique<CancellingDisplay>(&starts); });
    EReversePedigreeResult result = EReversePedigreeResult::done;
    const CString chart = Chart(root, 16, false, false, &result);
    SetProgressDisplayFactory(before);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(result, EReversePedigreeResult::cancelled);
    // A cancelled chart leaves no partial drawing: not one branch may remain, just the note.
    EXPECT_EQ(chart.Find("+--"), -1);
    EXPECT_NE(chart.Find("cancelled"), -1);

    // A short chart never opens the display.
    starts = 0;
    SetProgressDisplayFactory([&starts] { return std::make_unique<CancellingDisplay>(&starts); });
    // Three generations of the same ladder make 14 entries, too little work to bring up the
    // display.
    Chart(root, 3, false, false, &result);
    SetProgressDisplayFactory(before);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(result, EReversePedigreeResult::done);
}

}  // namespace

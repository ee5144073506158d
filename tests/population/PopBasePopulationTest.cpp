// The base population of an analysis dialog: which records become individuals, the sentences
// of its summary, and a founder-analysis run over it.
#include "platform/base/MessageBox.h"

#include "database/SmartEntNoArray.h"
#include "registers/EntIterator.h"

#include "population/PopBasePopulation.h"
#include "population/PopFilters.h"
#include "population/PopFounderResults.h"
#include "population/PopResponsiveness.h"

#include "tests/population/PopTestRecords.h"

#include <gtest/gtest.h>

// An empty list leaves out the blank line as well, so a lone text comes back exactly as given.
TEST(PopBasePopulationTest, SummaryJoinsItsListsWithABlankLineOnlyWhenBothHaveText)
{
    struct {
        const char *a, *b, *expected;
    } cases[] = {
        {"", "", ""},
        {"All.", "", "All."},
        {"", "3 selected.", "3 selected."},
        {"All.", "3 selected.", "All.\r\n\r\n3 selected."},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(JoinPopSummary(c.a, c.b), c.expected) << c.a << "|" << c.b;

    // Sections in number order, equal numbers as set, sentences capitalised and stopped once.
    CPopInputDescriptions sections;
    sections.SetLine(6, "population note.");
    sections.SetLine(1, "  twelve selected ");
    sections.SetLine(5, "");
    sections.SetLine(1, "two selected");
    EXPECT_STREQ(GetPopSectionsText(sections), "Two selected. Population note.");
}

TEST(PopBasePopulationTest, SentencesFollowTheKindAndTheBreedingPoolWording)
{
    // An empty filter text gives a complete "All ..." sentence; otherwise the text follows the
    // name of the kind. The last argument switches on the breeding pool wording.
    EXPECT_STREQ(FormatPopFilterSentence(popAnimal, "", true),
                 "All animals as chosen above will be included in the breeding pool");
    EXPECT_STREQ(FormatPopFilterSentence(popMating, "", false), "All matings as chosen above will be included");
    EXPECT_STREQ(FormatPopFilterSentence(popAnimal, "not dead", true), "Animals in the breeding pool not dead");
    EXPECT_STREQ(FormatPopFilterSentence(popTrialMating, "where x", false), "Trial Mating where x");
    EXPECT_STREQ(FormatPopSelectedSentence(popAnimal, 12, true), "12 animals selected in the breeding pool");
    EXPECT_STREQ(FormatPopSelectedSentence(popMating, 1, false), "1 mating selected");
    // The tildes around a noun do not reach the output, and the tag remark appears only when the
    // second number is not zero.
    EXPECT_STREQ(FormatPopCountWithTagMatched(3, 0, "~animal~", "~animals~"), "3 animals");
    EXPECT_STREQ(FormatPopCountWithTagMatched(3, 1, "mating", "matings"), "3 matings (1 tag matched)");
}

TEST(PopBasePopulationTest, ScopeRecordsOutsideThePopulationOrRefusedByTheFilterAreLeftOut)
{
    CTestRecords r;
    r.Animal(1, "Sire", 1, ENTRY_NONE, ENTRY_NONE, 2000);
    r.Animal(2, "Dam", 0, ENTRY_NONE, ENTRY_NONE, 2001);
    r.Animal(3, "Pup", 0, 1, 2, 2004);
    CMessageBoxScript script;
    ASSERT_STREQ(r.Build(), "");

    CSmartEntNoArray list;
    for (int entry : {3, 7, 1, 2})  // 7: a record the population does not hold
        list.Add(entry);
    CEntIterator scope = CEntIterator::List(nullptr, &list);
    std::vector<int> base;
    // The result holds population numbers, not entry numbers, and keeps the order of the scope:
    // entries 3, 1, 2 stay in that order and 7 drops out.
    CollectPopBasePopulation(*r.pop, popAnimal, scope, nullptr, base);
    EXPECT_EQ(base, (std::vector<int>{r.pop->FindAnimal(3), r.pop->FindAnimal(1), r.pop->FindAnimal(2)}));

    // Females only.
    const std::function<bool(int)> females = [&](int n) { return r.pop->GetIndi(n)->IsFemale() != FALSE; };
    // The same scope serves a second collection, and the result replaces what the vector held: the
    // male entry 1 is gone, not left over from the first call.
    CollectPopBasePopulation(*r.pop, popAnimal, scope, females, base);
    EXPECT_EQ(base, (std::vector<int>{r.pop->FindAnimal(3), r.pop->FindAnimal(2)}));

    // A founder report over the pup: its parents are the ancestors analysed.
    CPopReport_EffectiveAncestors report;
    CPopQuietHandler quiet;
    // Starts at a value that the check for a positive peak would refuse, so the run itself must
    // have written it.
    long long peak = -1;
    const std::vector<int> pup{r.pop->FindAnimal(3)};
    EXPECT_STREQ(RunPopFounderReport(report, quiet, *r.pop, pup, {0, CPopGens::kindAll, 1}, {1000, 1}, peak), "");
    EXPECT_STREQ(report.GetErrorText(), "");
    EXPECT_GT(peak, 0);
}

TEST(PopBasePopulationTest, ResultNotesEndWithTheMemoryUsageWhenThereIsOne)
{
    CStringArray notes;
    // A usage of zero adds no sentence, even with no notes at all. 2048 bytes read as 2Kb, and a
    // full stop is put between the note and the usage.
    EXPECT_STREQ(FormatPopResultNotes(notes, 0), "");
    notes.Add("2 founders ignored");
    EXPECT_STREQ(FormatPopResultNotes(notes, 0), "2 founders ignored");
    EXPECT_STREQ(FormatPopResultNotes(notes, 2048), "2 founders ignored. Memory usage: 2Kb");
}

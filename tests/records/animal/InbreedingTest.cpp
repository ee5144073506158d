// The inbreeding engine: the classic matings under every method, the counts of the pedigree
// walked, loops, the limits, the cache, the collections into tags, and agreement with the
// tabular method on random pedigrees.
#include "foundation/ProgressDisplay.h"
#include "foundation/Terms.h"

#include "database/RegIndex.h"
#include "database/RegMap.h"

#include "records/animal/Inbreeding.h"
#include "records/animal/InbreedingEngine.h"

#include "tests/records/animal/PedigreeBuilder.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// The engine's bounds changed for one test and put back.
template <class T> class CScopedBound {
public:
    CScopedBound(T& bound, T value) : m_bound(bound), m_old(bound) { bound = value; }
    ~CScopedBound() { m_bound = m_old; }

private:
    T& m_bound;
    T m_old;
};

CICData Animal(CAnimalTestDoc& doc, int n, int gens, int method)
{
    CICData r;
    GetAnimalInbreeding(doc.Animals(), n, gens, method, r);
    return r;
}

// Founders P (male), Q and R (female); the last animal is the one asked about.
struct SMating {
    const char* name;
    double f;
    std::vector<SAnimal> animals;
};
const SMating kMatings[] = {
    {"full sibs",
     0.25,
     {{"P", sex_male}, {"Q", sex_female}, {"A", sex_male, -1, -2}, {"B", sex_female, -1, -2}, {"S", sex_male, -3, -4}}},
    {"parent and offspring",
     0.25,
     {{"P", sex_male}, {"Q", sex_female}, {"D", sex_female, -1, -2}, {"S", sex_male, -1, -3}}},
    {"half sibs",
     0.125,
     {{"P", sex_male},
      {"Q", sex_female},
      {"R", sex_female},
      {"A", sex_male, -1, -2},
      {"B", sex_female, -1, -3},
      {"S", sex_male, -4, -5}}},
};

TEST(InbreedingTest, ClassicMatingsUnderEveryMethod)
{
    for (const SMating& m : kMatings) {
        CAnimalTestDoc doc;
        const auto e = AddAnimals(doc, m.animals);
        const int s = e.back();
        for (int method : {icm_strict_min, icm_strict_max, icm_relaxed_max, icm_relaxed_fast}) {
            for (int precision : {1, 5}) {
                CScopedPref pref("InbreedingPrecision", precision);
                doc.State().ClearInbreedingCache();
                EXPECT_NEAR(Animal(doc, s, 10, method).m_dCoefficient, m.f, 1e-9) << m.name << method << precision;
            }
        }
        // The Meuwissen and Luo method, which the others fall back to.
        CScopedBound<int> strict(CInbreedingEngine::s_nMaxStrictSteps, 0);
        doc.State().ClearInbreedingCache();
        EXPECT_NEAR(Animal(doc, s, 10, icm_strict_min).m_dCoefficient, m.f, 1e-12) << m.name;
        // The would-be offspring of the same parents.
        CICData pair;
        GetMatingInbreeding(doc.Animals(), doc.State().GetDam(s), doc.State().GetSire(s), 10, icm_relaxed_max, pair);
        EXPECT_NEAR(pair.m_dCoefficient, m.f, 1e-12) << m.name;
    }
}

// The rate of inbreeding (figure 10) and the loss of heterozygosity (figure 11) are both
// 1 - (1 - F)^(1/g) over the g = 10 generations used, nil where F is nil and rising with F; the
// maximum loss (figure 13) is taken over 2..10 generations, here at 2. By hand, to 3 places:
//   F = 0      0%      0%      0% (2)
//   half sibs  1.326%  1.326%  6.459% (2)   F = 1/8: 1 - (7/8)^(1/10), 1 - (7/8)^(1/2)
//   full sibs  2.836%  2.836%  13.397% (2)  F = 1/4: 1 - (3/4)^(1/10), 1 - (3/4)^(1/2)
// The same texts for the animal, for a trial mating of its parents and in the inbreeding table's
// columns, which take the preference's generations.
TEST(InbreedingTest, RateAndLossOfHeterozygosityPerGenerationByHand)
{
    CScopedPref precision("InbreedingPrecision", 3);
    CScopedPref generations("InbreedingGens", 10);
    struct SCase {
        const SMating& mating;
        int subject;  // from the end of the mating's animals
        const char *f, *rate, *loss, *maxLoss;
    } cases[] = {{kMatings[0], 2, "0%", "0%", "0%", "0% (2)"},
                 {kMatings[2], 1, "12.5%", "1.326%", "1.326%", "6.459% (2)"},
                 {kMatings[0], 1, "25%", "2.836%", "2.836%", "13.397% (2)"}};
    for (const SCase& c : cases) {
        CAnimalTestDoc doc;
        const auto e = AddAnimals(doc, c.mating.animals);
        const int s = e[e.size() - size_t(c.subject)];
        const int dam = doc.State().GetDam(s), sire = doc.State().GetSire(s);
        const struct {
            const char* figure;
            const char* text;
        } figures[] = {{"0", c.f}, {"10", c.rate}, {"11", c.loss}, {"13", c.maxLoss}};
        for (const auto& f : figures) {
            CStringArray params;
            params.Add(f.figure);
            params.Add("10");
            EXPECT_EQ(FormatInbreedingToken(doc.Animals(), s, params), CString(f.text)) << c.mating.name << f.figure;
            EXPECT_EQ(FormatPairInbreedingToken(doc.Animals(), dam, sire, params), CString(f.text))
                << c.mating.name << f.figure;
        }
        const CRegIndex* pTable = doc.Animals().FindIndex("bynameplusinbreeding");
        ASSERT_NE(pTable, nullptr);
        std::map<CString, CString> columns;
        for (INT_PTR i = 0; i < pTable->m_defaultColumns.GetSize(); ++i) {
            const CRegIndexColItem& column = pTable->m_defaultColumns[i];
            columns[column.m_strHeading] = column.GetText(&doc.Animals(), s);
        }
        EXPECT_EQ(columns[ExpandTerms("~ShortInbreedingCoefficient~")], CString(c.f)) << c.mating.name;
        EXPECT_EQ(columns[ExpandTerms("~ShortRateOfInbreeding~")], CString(c.rate)) << c.mating.name;
        EXPECT_EQ(columns[ExpandTerms("~ShortLossOfHeterozygosity~")], CString(c.loss)) << c.mating.name;
    }
}

TEST(InbreedingTest, CountsOfTheWalkedPedigree)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, kMatings[0].animals);
    const CICData r = Animal(doc, e[4], 10, icm_relaxed_max);
    EXPECT_EQ(r.m_nGenerationsUsed, 10);
    EXPECT_EQ(r.m_nGenerationsFound, 2);
    EXPECT_EQ(r.m_nFullGenerations, 2);
    EXPECT_EQ(r.m_nTheoreticalMax, 2046);
    EXPECT_EQ(r.m_nAncestorsFound, 6);
    EXPECT_EQ(r.m_nUniqueAncestors, 4);
    EXPECT_EQ(r.m_nCommonAncestors, 2);
    EXPECT_EQ(r.m_nRepeatOccurrences, 2);
    EXPECT_NEAR(r.m_dCompleteness, 0.2, 1e-12);
    EXPECT_EQ(r.FormatCoefficient(), CString("25%"));

    // An unknown parent: nothing in common, no full generation, no completeness.
    const int half = AddAnimal(doc, {"H", sex_male, e[2]});
    const CICData h = Animal(doc, half, 10, icm_relaxed_max);
    EXPECT_EQ(h.m_dCoefficient, 0);
    EXPECT_EQ(h.m_nFullGenerations, 0);
    EXPECT_EQ(h.m_dCompleteness, 0);
    EXPECT_EQ(h.m_nAncestorsFound, 3);

    // Generations are kept within 2..60, and 16 for the strict methods.
    struct Clamp {
        int asked, method, used;
    } clamps[] = {
        {1, icm_relaxed_max, 2}, {100, icm_relaxed_max, 60}, {30, icm_strict_max, 16}, {12, icm_strict_min, 12}};
    for (const Clamp& c : clamps)
        EXPECT_EQ(Animal(doc, e[4], c.asked, c.method).m_nGenerationsUsed, c.used) << c.asked;
}

TEST(InbreedingTest, IgnoredAnimalIsEmptyItselfAndUnknownAsAnAncestor)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, kMatings[0].animals);
    EditAnimal(doc, e[0], [](CEnt& ent) { ent.SetBOOLFieldVal(a_flag_inbreedinglock, TRUE); });
    const CICData own = Animal(doc, e[0], 10, icm_relaxed_max);
    EXPECT_EQ(own.m_nGenerationsUsed, 0);
    const CICData r = Animal(doc, e[4], 10, icm_relaxed_max);
    EXPECT_NEAR(r.m_dCoefficient, 0.125, 1e-12);
    EXPECT_EQ(r.m_nUniqueAncestors, 3);
    EXPECT_EQ(r.m_nAncestorsFound, 4);
    EXPECT_EQ(r.m_nFullGenerations, 1);
}

TEST(InbreedingTest, LoopsAreReportedWithinAndBeyondTheLimit)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, {{"G", sex_male}, {"F", sex_male, -1}, {"S", sex_male, -2}});
    EditAnimal(doc, e[0], [&](CEnt& ent) { ent.SetRefFieldVal(a_refanimal_father, e[2]); });
    const CICData within = Animal(doc, e[2], 10, icm_relaxed_max);
    EXPECT_EQ(within.m_nCircularityStart, 0);
    EXPECT_EQ(within.m_nCircularityEnd, 3);
    EXPECT_EQ(within.m_strCircularity, CString("Circularity detected, G0-3:\nS-> \nF-> \nG-> S\n"));
    EXPECT_EQ(within.FormatCoefficient(), CString("!G0-3"));
    EXPECT_EQ(within.m_dCoefficient, 0);
    // With two generations G's parents are not walked: the check over the ancestors found
    // still sees the loop.
    const CICData beyond = Animal(doc, e[2], 2, icm_relaxed_max);
    EXPECT_GT(beyond.m_nCircularityEnd, 0);
    EXPECT_TRUE(beyond.HasError());
    EXPECT_EQ(GetCircularityText(doc.Animals(), e[2], 8), CString("Circularity detected, G0-3: S->  F->  G-> S "));
    EXPECT_EQ(GetCircularityText(doc.Animals(), AddAnimal(doc, {"Clean"}), 8), CString());
}

TEST(InbreedingTest, CacheAnswersAgainUntilTheLinkageChanges)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, kMatings[2].animals);
    CAnimalRegTransientState& state = doc.State();
    Animal(doc, e.back(), 10, icm_relaxed_max);
    Animal(doc, e.back(), 10, icm_relaxed_max);
    EXPECT_EQ(state.GetCachedResultCount(), 1);
    Animal(doc, e.back(), 9, icm_relaxed_max);
    EXPECT_EQ(state.GetCachedResultCount(), 2);
    {
        // Nothing is computed while a batch is open.
        CRegDocBatch batch(&doc);
        EXPECT_EQ(Animal(doc, e.back(), 10, icm_relaxed_max).m_nGenerationsUsed, 0);
        batch.End(1, 0, 0);
    }
    EXPECT_EQ(state.GetCachedResultCount(), 0);
    EXPECT_NEAR(Animal(doc, e.back(), 10, icm_relaxed_max).m_dCoefficient, 0.125, 1e-12);
    doc.Animals().DeleteEntNo(AddAnimal(doc, {"Extra"}));
    EXPECT_EQ(state.GetCachedResultCount(), 0);
}

TEST(InbreedingTest, AncestorsAndCommonAncestorsGoIntoTags)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, kMatings[0].animals);
    CAnimalRegTransientState& state = doc.State();
    CRegMap all, common;
    all.Set(e[0]);
    EXPECT_EQ(state.CollectAncestorsIntoMap(e[4], ENTRY_NONE, ENTRY_NONE, 10, all), 3);
    EXPECT_EQ(all.GetCount(), 4);
    EXPECT_FALSE(all.IsSet(e[4]));
    EXPECT_EQ(state.CollectCommonAncestorsIntoMap(e[4], ENTRY_NONE, ENTRY_NONE, 10, common), 2);
    EXPECT_TRUE(common.IsSet(e[0]) && common.IsSet(e[1]));
    // The would-be offspring of a dam and a sire; an animal without a sire has nothing common.
    CRegMap pair;
    EXPECT_EQ(state.CollectCommonAncestorsIntoMap(ENTRY_NONE, e[3], e[2], 10, pair), 2);
    const int noSire = AddAnimal(doc, {"N", sex_male, ENTRY_NONE, e[3]});
    CRegMap none;
    EXPECT_EQ(state.CollectCommonAncestorsIntoMap(noSire, ENTRY_NONE, ENTRY_NONE, 10, none), 0);
}

TEST(InbreedingTest, TooManyAncestorsForTheBufferOfTheRelaxedMethods)
{
    // A complete pedigree of 14 generations: 32766 distinct ancestors (no indexes: they only
    // take time here).
    CAnimalTestDoc doc(false);
    std::vector<SAnimal> animals;
    std::vector<int> level;
    for (int i = 0; i < 1 << 14; ++i) {
        animals.push_back({"", i % 2 ? sex_female : sex_male});
        animals.back().name.Format("F%d", i);
        level.push_back(-int(animals.size()));
    }
    while (level.size() > 1) {
        std::vector<int> next;
        for (size_t i = 0; i < level.size(); i += 2) {
            animals.push_back({"", (i / 2) % 2 ? sex_female : sex_male, level[i], level[i + 1]});
            animals.back().name.Format("N%zu", animals.size());
            next.push_back(-int(animals.size()));
        }
        level = next;
    }
    const auto e = AddAnimals(doc, animals);
    CScopedPref megs("InbreedingWorkingBufferSizeInMegs", 1);
    for (int method : {icm_relaxed_max, icm_relaxed_fast}) {
        const CICData r = Animal(doc, e.back(), 20, method);
        EXPECT_EQ(r.m_nUniqueAncestors, 32766);
        EXPECT_TRUE(r.IsTooManyAncestors()) << method;
        EXPECT_EQ(r.FormatCoefficient(), CString("!E"));
        // Where "!E" is shown the closing block says what it means.
        EXPECT_EQ(r.GetClosingText().Find("!E: too many ancestors."), 0) << r.GetClosingText();
        EXPECT_EQ(r.GetClosingText().Find('~'), -1);
    }
    // A form with a column for each of several generation counts names the counts whose column
    // shows "!E" (all but the 8 generations' here), not only its last.
    {
        CScopedPref method("InbreedingOptimization", icm_relaxed_max);
        CStringArray params;
        for (const char* p : {"9", "32", "0", "8", "16", "24"})
            params.Add(p);
        const CString note = FormatInbreedingToken(doc.Animals(), e.back(), params);
        EXPECT_EQ(note.Find("!E: too many ancestors. Over 16, 24 and 32 generations this "), 0) << note.GetString();
        params.SetSize(2);  // the note of one count, as before
        EXPECT_EQ(FormatInbreedingToken(doc.Animals(), e.back(), params).Find("!E: too many ancestors. Over 32 "), 0);
    }
    CScopedBound<int> bound(CInbreedingEngine::s_nMaxStrictSteps, 1 << 16);
    const CICData strict = Animal(doc, e.back(), 20, icm_strict_min);
    EXPECT_FALSE(strict.HasError());
    EXPECT_EQ(strict.m_dCoefficient, 0);
}

TEST(InbreedingTest, AgreesWithTheTabularMethodOnRandomPedigrees)
{
    for (unsigned seed : {1u, 2u}) {
        CAnimalTestDoc doc;
        const std::vector<SAnimal> animals = RandomPedigree(12, 250, seed);
        const auto e = AddAnimals(doc, animals);
        std::vector<int> sires, dams;
        for (int n : e) {
            const int s = doc.State().GetSire(n), d = doc.State().GetDam(n);
            sires.push_back(s == ENTRY_NONE ? -1 : s);
            dams.push_back(d == ENTRY_NONE ? -1 : d);
        }
        const std::vector<double> f = TabularCoefficients(sires, dams);
        double highest = 0;
        for (size_t i = 0; i < e.size(); ++i) {
            highest = std::max(highest, f[i]);
            ASSERT_NEAR(Animal(doc, e[i], 60, icm_relaxed_max).m_dCoefficient, f[i], 1e-9) << seed << " " << i;
        }
        EXPECT_GT(highest, 0.2);
        // The needed pairs in double precision (past the bound of the contributions), the
        // fixed-point variant, the Meuwissen and Luo method (a buffer too small for the pairs)
        // and the strict methods within their 16 generations, on the later animals.
        CScopedBound<long long> contributions(CInbreedingEngine::s_nMaxContributionSteps, 0);
        doc.State().ClearInbreedingCache();
        for (size_t i = e.size() - 50; i < e.size(); ++i)
            ASSERT_NEAR(Animal(doc, e[i], 60, icm_relaxed_max).m_dCoefficient, f[i], 1e-9) << i;
        CScopedPref precision("InbreedingPrecision", 2);
        for (size_t i = e.size() - 200; i < e.size(); ++i)
            ASSERT_NEAR(Animal(doc, e[i], 60, icm_relaxed_fast).m_dCoefficient, f[i], 1e-6) << i;
        CScopedPref megs("InbreedingWorkingBufferSizeInMegs", 1);
        CScopedBound<int> strict(CInbreedingEngine::s_nMaxStrictSteps, 1 << 16);
        doc.State().ClearInbreedingCache();
        for (size_t i = e.size() - 50; i < e.size(); ++i) {
            ASSERT_NEAR(Animal(doc, e[i], 60, icm_relaxed_max).m_dCoefficient, f[i], 1e-9) << i;
            ASSERT_NEAR(Animal(doc, e[i], 16, icm_strict_max).m_dCoefficient, f[i], 1e-9) << i;
        }
    }
}

// The strict methods work each question out once, so a deep and much intermarried pedigree
// keeps its strict answer; only past the bound does the relaxed method answer, and its text
// says so.
TEST(InbreedingTest, StrictMethodsAnswerStrictlyOrSayTheyDidNot)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, RandomPedigree(12, 250, 3));
    std::vector<int> sires, dams;
    for (int n : e) {
        const int s = doc.State().GetSire(n), d = doc.State().GetDam(n);
        sires.push_back(s == ENTRY_NONE ? -1 : s);
        dams.push_back(d == ENTRY_NONE ? -1 : d);
    }
    const std::vector<double> f = TabularCoefficients(sires, dams);
    CScopedBound<int> strict(CInbreedingEngine::s_nMaxStrictSteps, 1 << 16);
    for (int method : {icm_strict_min, icm_strict_max}) {
        doc.State().ClearInbreedingCache();
        const CICData r = Animal(doc, e.back(), 16, method);
        EXPECT_FALSE(r.m_bRelaxedFallback) << method;
        EXPECT_NEAR(r.m_dCoefficient, f.back(), 1e-12) << method;
        EXPECT_EQ(r.FormatCoefficient().Find("relaxed"), -1);
    }
    CScopedBound<int> none(CInbreedingEngine::s_nMaxStrictSteps, 0);
    doc.State().ClearInbreedingCache();
    const CICData r = Animal(doc, e.back(), 16, icm_strict_min);
    EXPECT_TRUE(r.m_bRelaxedFallback);
    EXPECT_NEAR(r.m_dCoefficient, f.back(), 1e-12);
    EXPECT_EQ(r.FormatCoefficient(), FormatInbreedingPercent(r.m_dCoefficient) + " (relaxed)");
}

TEST(InbreedingTest, WalkByGenerationsGivesTheSameAnswers)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, RandomPedigree(10, 60, 7));
    for (size_t i = e.size() - 40; i < e.size(); ++i) {
        doc.State().ClearInbreedingCache();
        const CICData paths = Animal(doc, e[i], 8, icm_relaxed_fast);
        CScopedBound<int> bound(CInbreedingEngine::s_nMaxPathSteps, 3);
        doc.State().ClearInbreedingCache();
        const CICData levels = Animal(doc, e[i], 8, icm_relaxed_fast);
        EXPECT_EQ(levels.m_dCoefficient, paths.m_dCoefficient) << i;
        EXPECT_EQ(levels.m_nAncestorsFound, paths.m_nAncestorsFound) << i;
        EXPECT_EQ(levels.m_nUniqueAncestors, paths.m_nUniqueAncestors) << i;
        EXPECT_EQ(levels.m_nCommonAncestors, paths.m_nCommonAncestors) << i;
        EXPECT_EQ(levels.m_nRepeatOccurrences, paths.m_nRepeatOccurrences) << i;
        EXPECT_EQ(levels.m_nFullGenerations, paths.m_nFullGenerations) << i;
        EXPECT_EQ(levels.m_nGenerationsFound, paths.m_nGenerationsFound) << i;
        EXPECT_DOUBLE_EQ(levels.m_dCompleteness, paths.m_dCompleteness) << i;
    }
}

TEST(InbreedingTest, LongComputationCanBeCancelledAndIsNotKept)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, kMatings[0].animals);
    const long long before = CInbreedingEngine::s_nProgressAfterSteps;
    CInbreedingEngine::s_nProgressAfterSteps = 0;
    ProgressDisplayFactory old =
        SetProgressDisplayFactory([] { return std::unique_ptr<CProgressDisplay>(new CScriptedProgress(0)); });
    const CICData r = Animal(doc, e[4], 10, icm_relaxed_max);
    SetProgressDisplayFactory(old);
    CInbreedingEngine::s_nProgressAfterSteps = before;
    EXPECT_TRUE(r.m_bCancelled);
    EXPECT_EQ(r.FormatCoefficient(), CString("!C"));
    EXPECT_EQ(doc.State().GetCachedResultCount(), 0);
    EXPECT_NEAR(Animal(doc, e[4], 10, icm_relaxed_max).m_dCoefficient, 0.25, 1e-12);
}

TEST(InbreedingTest, TextsOfTheCoefficient)
{
    EXPECT_EQ(FormatInbreedingPercent(0.125), CString("12.5%"));
    {
        CScopedPref precision("InbreedingPrecision", 3);
        EXPECT_EQ(FormatInbreedingPercent(0.25), CString("25%"));
        EXPECT_EQ(FormatInbreedingPercent(0.0703125), CString("7.031%"));
    }
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, kMatings[0].animals);
    struct Case {
        std::vector<const char*> params;
        const char* text;
    } cases[] = {{{}, "25%"},  {{"0", "10", "3"}, "25%"}, {{"5"}, "4"},   {{"6"}, "2"}, {{"12", "99"}, "60"},
                 {{"1"}, "2"}, {{"14"}, "20%"},           {{"-3"}, "25%"}};
    for (const Case& c : cases) {
        CStringArray params;
        for (const char* p : c.params)
            params.Add(p);
        EXPECT_EQ(FormatInbreedingToken(doc.Animals(), e[4], params), CString(c.text)) << c.text;
    }
    CStringArray none;
    EXPECT_EQ(FormatPairInbreedingToken(doc.Animals(), e[3], e[2], none), CString("25%"));
    // Full siblings of unrelated, non-inbred parents are related by one half.
    EXPECT_EQ(FormatRelationshipCoefficient(doc.Animals(), e[2], e[3], none), CString("50%"));
    EXPECT_EQ(doc.Animals().ExpandFieldTokens(e[4], "<InbreedingCoefficient>"), CString("25%"));
}

}  // namespace

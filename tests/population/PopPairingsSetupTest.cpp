// What the prospective matings analyses settle before they rank: the parents of the base
// population with and without a focus animal, their sentences, the influence sentences and the
// lists the influence ranking works on; and the pairings chosen in a matrix result.
#include "platform/base/MessageBox.h"

#include "foundation/Terms.h"

#include "population/PopListGizmo.h"
#include "population/PopMatrixGizmo.h"
#include "population/PopMatrixReport.h"
#include "population/PopMetrics.h"
#include "population/PopPairingsSetup.h"
#include "population/PopResponsiveness.h"

#include "tests/population/PopTestRecords.h"

#include <gtest/gtest.h>

namespace {

struct CQuiet : CPopResponsivenessHandler {
    void Begin(LPCTSTR, long long) override {}
    void SetPos(long long) override {}
    void StepBy(long long) override {}
    void CheckCancel(CString&) override {}
};

// Two founders, their son and daughter, a grandson; an unsexed animal; a mating of the pair.
struct CFamily {
    CTestRecords r;
    int ref = CDateYMD(2024, 1, 1).ToDayNumber();
    CFamily()
    {
        r.Animal(1, "Sire", 1, ENTRY_NONE, ENTRY_NONE, 2012);
        r.Animal(2, "Dam", 0, ENTRY_NONE, ENTRY_NONE, 2012);
        r.Animal(3, "Son", 1, 1, 2, 2021);
        r.Animal(4, "Daughter", 0, 1, 2, 2022);
        r.Animal(5, "Grandson", 1, 3, 4, 2023);
        r.Animal(6, "Unsexed", 2, ENTRY_NONE, ENTRY_NONE, 2020);
        r.Pair(popMating, 1, 1, 2);
        CMessageBoxScript quiet;
        EXPECT_EQ("", r.Build());
    }
    int P(int entry) const { return r.pop->FindAnimal(entry); }
    std::vector<int> All() const
    {
        std::vector<int> all;
        for (int n = 1; n <= r.pop->GetCount(); ++n)
            all.push_back(n);
        return all;
    }
};

std::vector<int> Sorted(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST(PopPairingsSetupTest, ParentsOfTheBasePopulationWithAndWithoutAFocusAnimal)
{
    CFamily f;
    CPopRecordFetchCounter counter;
    CPopProspectiveParents parents;
    // No focus: every male and every female animal; the mating and the unsexed animal never.
    ASSERT_EQ("", SelectPopProspectiveParents(counter, *f.r.pop, f.All(), {}, nullptr, f.ref, parents));
    EXPECT_EQ(parents.m_fathers, Sorted({f.P(1), f.P(3), f.P(5)}));
    EXPECT_EQ(parents.m_mothers, Sorted({f.P(2), f.P(4)}));
    EXPECT_EQ(parents.m_all, Sorted({f.P(1), f.P(2), f.P(3), f.P(4), f.P(5)}));

    // A male focus outside the base is the only father and is among all parents.
    CPopPairingsFocus male{f.P(5), true};
    ASSERT_EQ("",
              SelectPopProspectiveParents(counter, *f.r.pop, {f.P(1), f.P(2), f.P(4)}, male, nullptr, f.ref, parents));
    EXPECT_EQ(parents.m_fathers, std::vector<int>{f.P(5)});
    EXPECT_EQ(parents.m_mothers, Sorted({f.P(2), f.P(4)}));
    EXPECT_EQ(parents.m_all, Sorted({f.P(2), f.P(4), f.P(5)}));

    // An unsexed focus counts as female; the fathers come from the pool, through the filter.
    CPopParentFilterSpec spec = CPopParentFilterSpec::Default();
    spec.m_sire.m_nFlags |= CPopFilterSpec::AnimalMaxAge;  // 10 years: the old sire is out
    CPopParentFilter filter;
    filter.Build(spec, false);
    CPopPairingsFocus unsexed{f.P(6), false};
    ASSERT_EQ("", SelectPopProspectiveParents(counter, *f.r.pop, f.All(), unsexed, &filter, f.ref, parents));
    EXPECT_EQ(parents.m_mothers, std::vector<int>{f.P(6)});
    EXPECT_EQ(parents.m_fathers, Sorted({f.P(3), f.P(5)}));

    // An empty base leaves every list empty.
    ASSERT_EQ("", SelectPopProspectiveParents(counter, *f.r.pop, {}, male, nullptr, f.ref, parents));
    EXPECT_TRUE(parents.m_fathers.empty() && parents.m_mothers.empty() && parents.m_all.empty());
}

TEST(PopPairingsSetupTest, SentencesOfTheParentsAndOfTheInfluenceAnimals)
{
    const CString fathers = ExpandTerms("~fathers~"), mothers = ExpandTerms("~mothers~");
    EXPECT_EQ("12 " + fathers + " and 30 " + mothers + " selected", FormatPopParentCounts(12, 30, {}));
    EXPECT_EQ("30 " + mothers + " selected", FormatPopParentCounts(1, 30, {7, true}));
    EXPECT_EQ("1 " + ExpandTerms("~father~") + " selected", FormatPopParentCounts(1, 1, {7, false}));

    CPopParentFilter filter;
    filter.Build(CPopParentFilterSpec::Default(), false);
    EXPECT_EQ(ExpandTerms("~Fathers~ must not be recorded as dead, not neutered. ~Mothers~ must not be recorded as "
                          "dead, not neutered."),
              DescribePopParentRestrictions(nullptr, filter, {}, "parents"));
    // A male focus: only the mothers' side is described.
    EXPECT_EQ(ExpandTerms("~Mothers~ must not be recorded as dead, not neutered."),
              DescribePopParentRestrictions(nullptr, filter, {7, true}, mothers));
    CPopParentFilterSpec spec;
    spec.m_sire.m_nFlags = CPopFilterSpec::AnimalActive | CPopFilterSpec::ParentTagged | CPopFilterSpec::AnimalMinAge;
    spec.m_sire.m_strMin = "2y";
    filter.Build(spec, false);
    EXPECT_EQ(ExpandTerms("~Fathers~ must be active breeding stock, tag matched, no younger than 2 years."),
              DescribePopParentRestrictions(nullptr, filter, {}, "parents"));
    filter.Build(CPopParentFilterSpec(), false);
    EXPECT_EQ("No additional restrictions on prospective parents",
              DescribePopParentRestrictions(nullptr, filter, {}, "parents"));

    // The 'Champions' sentence, and the wording of an influence that is not used.
    CPopInfluenceFilterSpec influence;
    influence.m_nFlags = CPopInfluenceFilterSpec::InfluenceTagged | CPopInfluenceFilterSpec::InfluenceMinAge;
    influence.m_strMin = "2y";
    influence.m_strIndex = "#3";
    CPopInfluenceFilter influenceFilter;
    influenceFilter.Build(influence, false);
    CString a, b;
    FormatPopInfluenceSections("desired", DescribePopInfluenceChoice(nullptr, influenceFilter, "Champions"), 3, a, b);
    EXPECT_EQ(ExpandTerms("~Animals~ with desired influence are selected from the 'Champions' index, must be tagged, "
                          "must be no younger than 2 years"),
              a);
    EXPECT_EQ(ExpandTerms("3 ~animals~ with desired influence"), b);
    influenceFilter.Build(CPopInfluenceFilterSpec(), false);
    FormatPopInfluenceSections("unwanted", DescribePopInfluenceChoice(nullptr, influenceFilter, "Champions"), 0, a, b);
    CString animals = ExpandTerms("~animals~");
    animals.MakeLower();
    EXPECT_EQ("No conditions for selecting " + animals + " with unwanted influence have been defined", a);
    EXPECT_EQ("0 " + animals + " with unwanted influence", b);
}

TEST(PopPairingsSetupTest, TheInfluenceRankingAnalysesTheParentsAndTheInfluenceAnimalsWithTheirAncestors)
{
    CFamily f;
    CQuiet quiet;
    CPopProspectiveParents parents;
    parents.m_fathers = {f.P(5)};
    parents.m_mothers = {f.P(4)};
    parents.m_all = Sorted({f.P(4), f.P(5)});
    CPopGens all;
    CPopPairingRequest request;
    ASSERT_EQ("", PreparePopPairingRequest(quiet, *f.r.pop, EPopPairingsAnalysis::byInfluence, {}, parents, {f.P(6)},
                                           {}, all, request));
    // Grandson and daughter bring every ancestor; the unsexed animal comes as desired.
    EXPECT_EQ(request.m_analysisSet, Sorted({f.P(1), f.P(2), f.P(3), f.P(4), f.P(5), f.P(6)}));
    EXPECT_EQ(request.m_desired, std::vector<int>{f.P(6)});
    EXPECT_EQ(request.m_sires, parents.m_fathers);

    // Without influence animals it is the parents and their ancestors, as by inbreeding.
    CPopPairingRequest plain, inbreeding;
    parents.m_fathers = {f.P(3)};
    parents.m_all = Sorted({f.P(3), f.P(4)});
    ASSERT_EQ("", PreparePopPairingRequest(quiet, *f.r.pop, EPopPairingsAnalysis::byInfluence, {}, parents, {}, {}, all,
                                           plain));
    ASSERT_EQ("", PreparePopPairingRequest(quiet, *f.r.pop, EPopPairingsAnalysis::byInbreeding, {}, parents, {}, {},
                                           all, inbreeding));
    EXPECT_EQ(plain.m_analysisSet, Sorted({f.P(1), f.P(2), f.P(3), f.P(4)}));
    EXPECT_EQ(plain.m_analysisSet, inbreeding.m_analysisSet);

    // By gene diversity the base is the pool, analysed with its ancestors.
    CPopPairingRequest pool;
    ASSERT_EQ("", PreparePopPairingRequest(quiet, *f.r.pop, EPopPairingsAnalysis::byGeneDiversity, {f.P(5)}, parents,
                                           {}, {}, all, pool));
    EXPECT_EQ(pool.m_pool, std::vector<int>{f.P(5)});
    EXPECT_EQ(Sorted(pool.m_poolAncestry), Sorted({f.P(1), f.P(2), f.P(3), f.P(4), f.P(5)}));
}

// A ranking of two sires by two dams, shown as a list and as a matrix: the ticked rows and the
// marked cells name the same pairings, in rank order.
TEST(PopPairingsSetupTest, ChosenPairingsFromTheListAndFromTheMatrix)
{
    CFamily f;
    CQuiet quiet;
    CPopPairingRequest request;
    request.m_sires = Sorted({f.P(1), f.P(3)});
    request.m_dams = Sorted({f.P(2), f.P(4)});
    for (int n = 1; n <= f.r.pop->GetCount(); ++n)
        request.m_analysisSet.push_back(n);
    CPopReport_PairingsByInbreeding report;
    CPopReproductiveValueWeights weights;
    CPopPairingSettings settings;
    settings.m_nLimitF = 100;
    settings.m_nLimitPCI = 0;
    int K = 4;
    FindProspectiveMatingsByInbreeding(report, quiet, *f.r.pop, request, K, weights, f.ref, settings);
    ASSERT_EQ("", report.GetErrorText());
    ASSERT_EQ(4, report.GetRowCount());

    CPopDisplayVectorGizmo_PairingsReport list(*f.r.pop);
    list.SetPairingsReport(report);
    list.SetTickSetCount(1);
    list.SetTick(0, 3, true);
    list.SetTick(0, 1, true);
    EXPECT_EQ(CollectPopTickedPairings(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(2, CountPopTicks(list));

    CPopReport_PairingsMatrix matrix;
    ComputePairingsMatrix(matrix, quiet, *f.r.pop, report);
    ASSERT_EQ("", matrix.GetErrorText());
    CPopDisplayMatrixGizmo_PairingsMatrixReport gizmo(*f.r.pop, matrix);
    // Mark the cells of pairings 1 and 3 (mothers are the rows, fathers the columns).
    for (int row : {3, 1}) {
        const int father = report.m_sires.GetIndividual(report.GetSireSlot(row));
        const int mother = report.m_dams.GetIndividual(report.GetDamSlot(row));
        for (int r = 0; r < gizmo.GetRowCount(); ++r)
            for (int c = 0; c < gizmo.GetColumnCount(); ++c)
                if (matrix.GetRowId(gizmo.GetReportRow(r)) == mother &&
                    matrix.GetColumnId(gizmo.GetReportColumn(c)) == father)
                    gizmo.ToggleCellMark(r, c);
    }
    EXPECT_EQ(2, CountPopMarks(gizmo));
    EXPECT_EQ(CollectPopMarkedPairings(report, gizmo), (std::vector<int>{1, 3}));
}

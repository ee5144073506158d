/*
 * Checks names built from a metric number and option bits, durations parsed from text and shown
 * again, and reproductive weights read from text and applied to animals by age. The first two run
 * tables of cases and print the failing input. The weights test parses three texts into one
 * object, so each parse has to replace the entries left by the previous one.
 */
#include "foundation/Duration.h"
#include "foundation/Terms.h"

#include "population/Pop.h"
#include "population/PopMetrics.h"

#include <gtest/gtest.h>

TEST(PopMetricsTest, Names)
{
    // Replaces the wording of a shared term, which the row for metric 29 with PMN_CODE picks up as
    // "DoB".
    AddTerm("DOB", "DoB");
    const struct {
        int metric;
        unsigned bits;
        bool years;
        const char* text;
    } cases[] = {
        {24, 0, false, "Reproductive Value"},
        {24, PMN_PLURAL, false, "Reproductive Values"},
        {7, PMN_PLURAL, false, "Inbreeding"},  // one text for both
        {29, PMN_CODE, false, "DoB"},
        {29, PMN_CODE, true, "YOB"},
        {29, 0, true, "Year Of Birth"},
        {5, PMN_CODE | PMN_WITH_CODE, false, "Mean Parental Genome Uniqueness (AGU)"},
        {5, PMN_CODE | PMN_WITH_CODE | PMN_ABBREVIATED | PMN_PLURAL, false, "Mean Parental Genome Uniqs (AGU)"},
        {13, PMN_CODE | PMN_LOWER, false, "gene diversity (GD)"},
        {13, PMN_UPPER, false, "GENE DIVERSITY"},
        {15, PMN_CODE | PMN_UPPER, false, "FOUNDER GENOME EQUIVALENTS (fg)"},
        {20, PMN_ABBREVIATED | PMN_PLURAL, false, "Marginal Cont"},
        {8, PMN_ABBREVIATED, false, "Ped. Comp. Index"},
        {26, 0, false, "Pedigree Completeness Index"},
        {0, 0, false, ""},
        {44, PMN_CODE, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, GetPopMetricName(c.metric, c.bits, c.years)) << c.metric << " " << c.bits;
    // Terms outlive the test, so this one is removed before other tests build names.
    RemoveTerm("DOB");
}

TEST(PopMetricsTest, Durations)
{
    // The expected days fit a year of 365.25 days, rounded down: 7 years are 2556.75, so 2556, and
    // 18 months are 547.875, so 547.
    const struct {
        const char* text;
        bool ok;
        int years, days;
        const char* shown;
    } cases[] = {
        {"7y", true, 7, 2556, "7 years"},
        {" 1 Y ", true, 1, 365, "1 year"},
        {"18m", true, 1, 547, "18 months"},
        {"2W", true, 0, 14, "2 weeks"},
        {"400d", true, 1, 400, "400 days"},
        {"2Q", false, 0, 0, ""},
        {"-1y", false, 0, 0, ""},
        {"y", false, 0, 0, ""},
        {"", false, 0, 0, ""},
    };
    for (const auto& c : cases) {
        CDuration d;
        ASSERT_EQ(c.ok, bool(d.Parse(c.text))) << c.text;
        // Rejected texts have no value to compare.
        if (!c.ok)
            continue;
        EXPECT_EQ(c.years, d.ToYears()) << c.text;
        EXPECT_EQ(c.days, d.ToDays()) << c.text;
        EXPECT_EQ(c.shown, d.Format()) << c.text;
    }
}

TEST(PopMetricsTest, ReproductiveWeights)
{
    CPopReproductiveValueWeights w;
    ParseReproductiveValueWeights(w, "M, 7y, 1.0; M, 10y, 0.5; F, 5y, 1.0; F, 7y, 0.25", true);
    ASSERT_EQ(2u, w.m_male.size());
    EXPECT_EQ(1.0, w.m_fUnsexed);
    CPop::CIndi male;
    male.m_nFlags = CPop::IndiMale;
    male.m_nDate = 2000;
    CPop::CIndi female;
    female.m_nFlags = CPop::IndiFemale;
    female.m_nDate = 2000;
    // An age takes the first entry whose limit it does not exceed: a male of 7 still gets 1.0, one
    // of 10 gets 0.5 and one of 11 nothing. Age 0 gives (1.0 + 0.5) / 2 = 0.75 for males. A year
    // before birth gives 0.
    const struct {
        int year;
        double male, female;
    } ages[] = {{2000, 0.75, 0.625}, {2007, 1.0, 0.25}, {2005, 1.0, 1.0},
                {2010, 0.5, 0.0},    {2011, 0.0, 0.0},  {1999, 0.0, 0.0}};
    for (const auto& a : ages) {
        EXPECT_EQ(a.male, male.GetReproductiveValue(w, a.year)) << a.year;  // age 0: the mean
        EXPECT_EQ(a.female, female.GetReproductiveValue(w, a.year)) << a.year;
    }
    female.m_nDateOfDeath = 2004;
    EXPECT_EQ(0, female.GetReproductiveValue(w, 2005));
    EXPECT_EQ(1.0, female.GetReproductiveValue(w, 2004));  // died on the reference point
    CPop::CIndi mating;
    mating.m_nFlags = CPop::IndiMating;
    EXPECT_EQ(1.0, mating.GetReproductiveValue(w, 2005));
    CPop::CIndi own = male;
    // The animal's own weight replaces the age table, which would give 0 at age 50.
    own.m_nFlags |= CPop::IndiHasReproductiveWeight;
    own.m_fReproductiveWeight = 1.5f;
    EXPECT_EQ(1.0, own.GetReproductiveValue(w, 2050));  // clamped

    // An empty text: every living animal born by the reference point weighs 1.
    ParseReproductiveValueWeights(w, "", false);
    EXPECT_EQ(1.0, female.GetReproductiveValue(w, 2002));
    // Both sexes at once, weights clamped, unreadable entries skipped, the youngest entry.
    ParseReproductiveValueWeights(w, "MF,2Y,0.5; F,2Y,7; X,2Y,0.5; F,2Q,0.5; F,0D,0.3; M,3y,", false);
    ASSERT_EQ(1u, w.m_male.size());
    // The MF entry, the 7 and the 0D entry remain. They are ordered by age, so 0D comes first
    // although it was written last.
    ASSERT_EQ(3u, w.m_female.size());
    EXPECT_EQ(0.3, w.m_female[0].m_fWeight);
    EXPECT_EQ(0.3, w.m_fYoungestFemale);
    EXPECT_EQ(1.5, w.m_female[1].m_fWeight + w.m_female[2].m_fWeight);  // 0.5, and 7 taken as 1
    EXPECT_DOUBLE_EQ((0.5 + 0.3) / 2, w.m_fUnsexed);
}

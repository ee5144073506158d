// The arguments of the "GeneInheritanceProbabilities" token and its own numbering of the gene
// categories.
#include "genetics/GeneProbabilitiesToken.h"

#include <gtest/gtest.h>
#include <vector>

TEST(GeneProbabilitiesToken, ArgumentsSelectTheReportAndBadOnesKeepTheDefaults)
{
    // The fields after args are the expected results. A category of 0 goes with gene names given
    // as text and a kinds value of 0 with allele names given as text, so a number and a name list
    // exclude each other.
    struct Case {
        std::vector<const char*> args;
        int generations, second, category;
        const char* genes;
        int kinds;
        const char* alleles;
        int view;
    } cases[] = {
        {{}, 3, 2, 1, "", 3, "", 4},
        {{"20"}, 3, 2, 1, "", 3, "", 4},                     // generations beyond 16 are ignored
        {{"4", "1", "7", "1", "2"}, 4, 1, 2, "", 1, "", 2},  // token 7 is the Breed genes
        {{"16", "3", "2", "4", "1"}, 16, 3, 3, "", 4, "", 1},
        {{"0", "4", "9", "5", "5"}, 3, 2, 1, "", 3, "", 4},
        {{"2", "1", "C E", "A a", "3"}, 2, 1, 0, "C E", 0, "A a", 3},
        {{"2", "1", "", "", "", "9"}, 2, 1, 1, "", 3, "", 4},  // empty texts and a sixth argument
        {{"x", "y", " 5 ", "2"}, 3, 2, 7, "", 2, "", 4},
    };
    // Arguments are judged one by one: in the last case x and y keep the defaults 3 and 2, while '
    // 5 ' is trimmed and read as token 5, which is category 7, and 2 is taken as the kinds.
    for (const Case& c : cases) {
        CStringArray args;
        for (const char* a : c.args)
            args.Add(a);
        CGeneProbabilitiesParams p;
        ASSERT_TRUE(p.ParseToken("GeneInheritanceProbabilities", args));
        EXPECT_EQ(p.m_nGenerations, c.generations) << c.args.size();
        EXPECT_EQ(p.m_nSecond, c.second);
        EXPECT_EQ(p.m_nCategory, c.category);
        EXPECT_EQ(p.m_strGeneNames, CString(c.genes));
        EXPECT_EQ(p.m_nKinds, c.kinds);
        EXPECT_EQ(p.m_strAlleleNames, CString(c.alleles));
        EXPECT_EQ(p.m_nView, c.view);
    }
}

TEST(GeneProbabilitiesToken, TheNameIsFoundInAnyCaseAndOtherNamesAreRefused)
{
    CStringArray args;
    args.Add("5");
    CGeneProbabilitiesParams p;
    EXPECT_TRUE(p.ParseToken("geneinheritanceprobabilities", args));
    EXPECT_EQ(p.m_nGenerations, 5);
    // A refused name still puts the defaults back, so the 5 read before does not survive.
    EXPECT_FALSE(p.ParseToken("GeneInheritance", args));
    EXPECT_EQ(p.m_nGenerations, 3);  // reset
}

TEST(GeneProbabilitiesToken, TokenNumbersAndGeneCategoriesMapBothWays)
{
    // Position n - 1 holds the category for token number n; token 2, for example, is category 3.
    const int categories[] = {1, 3, 4, 5, 7, 6, 2};
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(TokenNumberToGeneCategory(n), categories[n - 1]);
        EXPECT_EQ(GeneCategoryToTokenNumber(categories[n - 1]), n);
    }
    // The two directions treat unknown numbers differently: a token number outside 1 to 7 gives
    // -1, which a caller can detect, while an unknown category falls back to token 1.
    EXPECT_EQ(TokenNumberToGeneCategory(0), -1);
    EXPECT_EQ(TokenNumberToGeneCategory(8), -1);
    EXPECT_EQ(GeneCategoryToTokenNumber(0), 1);
    EXPECT_EQ(GeneCategoryToTokenNumber(8), 1);
}

/*
 * Exercises the genotype list: reading text into allele pairs, writing it back, comparing lists
 * and testing them against conditions. A fixture loads a small gene set with two ordinary genes,
 * an X-linked one, a Y-linked one and a polygene, and the parsing tests read their text against
 * its first genome. The parsers report success as an empty string, so a step usually requires an
 * empty error before it looks at the list that was filled.
 */
#include "genetics/AllelePairList.h"
#include "genetics/Genome.h"
#include "genetics/GenotypeCondition.h"

#include "tests/genetics/GeneticsTestUtil.h"

#include <gtest/gtest.h>

namespace {

class AllelePairTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CString error;
        // Genes are numbered from 1 in the order of their definition, so A is 1, B is 2 and O is
        // 3. The last line defines the named condition hetA for the condition test.
        m_set = LoadGenes("[genes G]\ngene A A, a\ngene B B, b\ngene O O, o\nX-link O\ngene Y Yl, yl\nY-link Y\n"
                          "polygene weight places=0 ranges=0,light,10,heavy,20\nAa means hetA",
                          &error);
        ASSERT_TRUE(m_set) << error;
        m_g = m_set->GetGenome(0);
    }

    // Fills m_list, replacing what an earlier call left there, and returns the error text. Sex is
    // 0 for female, 1 for male and 2 for not known.
    CString Parse(const char* text, int sex, UINT flags = 0, int* sexOut = nullptr, CStringArray* messages = nullptr)
    {
        return m_list.Parse(text, *m_g, sex, flags, sexOut, messages);
    }

    std::unique_ptr<CGenomeSet> m_set;
    // Points into m_set, so it is valid only as long as that set is.
    const CGenome* m_g = nullptr;
    CAllelePairList m_list;
};
}  // namespace

// Strict parsing: what is refused and with which message.
TEST_F(AllelePairTest, ParseErrors)
{
    // The allele written first is the maternal one and the second the paternal one. A male has no
    // paternal X allele, so 'O,o' and 'o,O' both fail on their second allele. '!' stands for an
    // absent allele.
    struct Case {
        const char* text;
        int sex;
        const char* error;
    } cases[] = {
        {"", 2, "allele pair list empty"},
        {" ; ;", 2, "allele pair list empty"},
        {"Aa aa", 2, "alleles/traits multiply defined"},
        {"Ab", 2, "unknown allele or range symbol 'Ab'"},
        {"A,!", 2, "paternal allele missing, yet maternal allele A is not sex linked"},
        {"O", 0,
         "only one allele 'O' for the 'O' gene present, yet this individual is known to be female and females should "
         "have 2 alleles for this gene"},
        {"O,o", 1, "paternal allele o - allele 'o' cannot be paternal in the heterogametic sex"},
        {"o,O", 1, "paternal allele O - allele 'O' cannot be paternal in the heterogametic sex"},
        {"Oo", 2, ""},
        {"Yl", 0,
         "allele 'Yl' for the 'Y' gene present, yet this individual is known to be female, and females are "
         "homogametic and cannot carry this gene"},
        {"weight=", 2, "unknown allele or range symbol 'weight='"},
        {"light", 2, ""},
        {"A,a,a", 2, "allele pair 'A,a,a' must have 2 alleles given (possibly 1 for sex linked genes)"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.error, Parse(c.text, c.sex)) << c.text;
    // The polygene reader's own messages.
    struct PolyCase {
        // With ranges off, 5-3 is refused for being a range at all; with ranges on, for the order
        // of its bounds. Equal bounds as in 5-5 pass, and the minus in -5 is read as a sign, not
        // as a range separator.
        const char* token;
        BOOL ranges;
        const char* error;
    } poly[] = {
        {"weight=", TRUE, "missing polygene value/range"},
        {"=5", TRUE, "missing polygene name"},
        {"height=5", TRUE, "unknown polygene 'height'"},
        {"A=5", TRUE, "gene 'A' is not a polygene"},
        {"weight=5-3", FALSE,
         "value '5-3' for polygene 'weight' is a range but has been used where a range is not permitted"},
        {"weight=5-3", TRUE,
         "lower bound '5' is not less than upper bound '3' for polygene 'weight' (to 0 decimal place(s))"},
        {"weight=x-3", TRUE, "invalid lower bound 'x' in range for polygene 'weight'"},
        {"weight=5-5", TRUE, ""},
        {"weight=-5", FALSE, ""},
        {"A", TRUE, "A - range symbol is the same as an allele name of a discrete (non-polygenic) gene"},
    };
    for (const PolyCase& c : poly) {
        CAllelePair pair;
        EXPECT_STREQ(c.error, ParsePolygeneToken(pair, c.token, *m_g, c.ranges)) << c.token;
    }
    // A range symbol read where ranges are not allowed is the middle of its range.
    CAllelePair pair;
    // The symbol light spans 0 to 10, hence the 5 below.
    ASSERT_STREQ("", ParsePolygeneToken(pair, "light", *m_g, FALSE));
    EXPECT_DOUBLE_EQ(5, pair.value);
}

TEST_F(AllelePairTest, SexLinkedAllelesAndImpliedSex)
{
    int sex = -1;
    // A lone X-linked allele fits only a male, so the unknown sex 2 comes back as 1, while the
    // pair Oo gives 0. The missing paternal allele is stored as AlleleAbsent and written as '!'
    // only on request.
    ASSERT_STREQ("", Parse("O", 2, 0, &sex));
    EXPECT_EQ(1, sex);
    EXPECT_EQ(AlleleAbsent, m_list[0].allele[1]);
    EXPECT_STREQ("O", m_list.ToText(*m_g, 0));
    EXPECT_STREQ("O!", m_list.ToText(*m_g, TextShowAbsent));
    ASSERT_STREQ("", Parse("Oo", 2, 0, &sex));
    EXPECT_EQ(0, sex);
    // Lenient mode repairs a single allele of a female into a pair and says so.
    CStringArray messages;
    ASSERT_STREQ("", Parse("O Aa aa", 0, ParseLenient, &sex, &messages));
    // One message is for the lone O and one for the second A genotype. Gene 3 is O, whose single
    // allele now fills both places, and the count of 2 shows that one pair was kept for A.
    ASSERT_EQ(2, messages.GetSize());
    EXPECT_STREQ("Alleles for gene 'A' are multiply defined", messages[1]);
    EXPECT_EQ(m_list.FindPair(3)->allele[0], m_list.FindPair(3)->allele[1]);
    EXPECT_EQ(2, m_list.GetCount());
}

TEST_F(AllelePairTest, TextAndEquality)
{
    CAllelePairList other;
    // 15 lies between 10 and 20 and is written as heavy unless range symbols are switched off. '-'
    // and '?' are two spellings of the same unknown allele.
    ASSERT_STREQ("", Parse("aA B- weight=15", 2));
    EXPECT_STREQ("aA B- heavy", m_list.ToText(*m_g, 0));
    EXPECT_STREQ("aA B? weight=15", m_list.ToText(*m_g, TextNoRangeSymbols | TextUnknownAsQuery));
    // Equality ignores the order of the genes in the text but not the order within a pair, since
    // aA and Aa differ in which parent gave which allele.
    ASSERT_STREQ("", other.Parse("weight=15 B? aA", *m_g, 2, 0));
    EXPECT_TRUE(m_list.IsEqual(other));
    ASSERT_STREQ("", other.Parse("weight=15 B? Aa", *m_g, 2, 0));
    EXPECT_FALSE(m_list.IsEqual(other));
}

TEST_F(AllelePairTest, HeapStorageAndBack)
{
    CAllelePairList list;
    // Seventeen pairs are one more than the list keeps without heap storage.
    for (int i = 1; i <= 17; ++i) {
        CAllelePair p;
        p.gene = i;
        p.allele[0] = p.allele[1] = i;
        list.Add(p);
    }
    EXPECT_TRUE(list.IsOnHeap());
    CAllelePairList copy(list);
    EXPECT_TRUE(copy.IsEqual(list));
    // Removal closes the gap and moves the sixteen remaining pairs back: gene 17 slides from index
    // 16 to 15, while gene 4, ahead of the gap, stays at 3.
    EXPECT_TRUE(list.RemoveGene(5));
    EXPECT_FALSE(list.IsOnHeap());
    ASSERT_EQ(16, list.GetCount());
    EXPECT_EQ(17, list[15].gene);
    EXPECT_EQ(4, list[3].gene);
}

// Conditions: leaves, named conditions, constants and matching flags.
TEST_F(AllelePairTest, Conditions)
{
    // In a condition 'A,-' accepts A beside whatever the other allele is, whereas 'A-' holds only
    // for a genotype whose second allele is itself unknown. Parental order does not count here,
    // and both bounds of a range belong to it.
    CGenotypeConditionContext context{m_g, SEX_UNKNOWN, ParseAnyAllele | ParseRanges};
    struct Case {
        const char* condition;
        const char* genotype;
        bool holds;
    } cases[] = {
        {"Aa", "aA", true},
        {"A,-", "aA BB", true},
        {"A,-", "aa", false},
        {"A-", "Aa", false},
        {"A-", "A-", true},
        {"weight=10-20", "weight=10", true},
        {"weight=10-20", "weight=20", true},
        {"weight=10-20", "weight=21", false},
        {"hetA and not BB", "Aa Bb", true},
        {"hetA and not BB", "Aa BB", false},
        {"TRUE", "aa", true},
        {"False or aa", "aa", true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CAllelePairListQueryNode> node;
        ASSERT_STREQ("", ParseGenotypeCondition(c.condition, context, node)) << c.condition;
        CAllelePairList candidate;
        ASSERT_STREQ("", candidate.Parse(c.genotype, *m_g, 2, ParseRanges)) << c.genotype;
        EXPECT_EQ(c.holds, node->Test(candidate, *m_g) != FALSE) << c.condition << " / " << c.genotype;
    }
    std::unique_ptr<CAllelePairListQueryNode> node;
    EXPECT_STRNE("", ParseGenotypeCondition("true1", context, node));
    CAllelePairList range;
    // A genotype that is itself a range satisfies the condition when the two overlap, here from 15
    // to 20.
    ASSERT_STREQ("", range.Parse("weight=15-30", *m_g, 2, ParseRanges));
    ASSERT_STREQ("", ParseGenotypeCondition("weight=10-20", context, node));
    EXPECT_TRUE(node->Test(range, *m_g));
    // The check against possible offspring: missing genes, polygenes and a "?" pass.
    CAllelePairList pattern, candidate;
    ASSERT_STREQ("", pattern.Parse("A? BB weight=3", *m_g, 2, 0));
    ASSERT_STREQ("", candidate.Parse("aA weight=4", *m_g, 2, 0));
    EXPECT_TRUE(pattern.Matches(candidate, MatchParentCheck));
    // The leaf comparison is strict: the candidate has no B pair and its weight is 4 instead of 3.
    EXPECT_FALSE(pattern.Matches(candidate, MatchLeaf));
}

/*
 * Checks litter predictions and phenotype texts against small configurations written inside the
 * tests. Predict loads a configuration, parses both parents with their sexes and stores the litter
 * and any error in a Litter, from which Lines or the litter itself gives the text to compare. The
 * expected strings fix the percentages, the order of lines and the column padding together. The
 * last test leaves out the mating and asks a genome directly for phenotypes and assumed pairs.
 */
#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"
#include "genetics/MatingPrediction.h"

#include "tests/genetics/GeneticsTestUtil.h"

#include <gtest/gtest.h>

namespace {
// Keeps the configuration alive beside the litter computed from it. Members are destroyed in
// reverse order, so the litter goes before the set.
struct Litter {
    std::unique_ptr<CGenomeSet> set;
    CPotentialLitter litter;
    CString error;
};

// Returns void because ASSERT_ macros need that; a failed one leaves Predict only, and the calling
// test goes on. The prediction error is stored, not asserted, so that a test can expect a refusal.
// One Litter may be passed again for a second cross.
void Predict(Litter& out, const char* config, const char* mother, const char* father)
{
    CString error;
    out.set = LoadGenes(config, &error);
    ASSERT_TRUE(out.set) << error;
    const CGenome& g = *out.set->GetGenome(0);
    CAllelePairList m, f;
    ASSERT_STREQ("", m.Parse(mother, g, SEX_FEMALE, 0));
    ASSERT_STREQ("", f.Parse(father, g, SEX_MALE, 0));
    out.error = g.PredictMating(out.litter, m, f);
}

// Of the kinds used here, 1 lists genotypes with their phenotypes, 2 adds up equal phenotypes and
// 4 lists genotypes alone.
CString Lines(const CPotentialLitter& litter, int kind)
{
    return litter.GetResultText(kind, 1);
}
}  // namespace

TEST(PredictionTest, MonohybridCross)
{
    Litter l;
    Predict(l, "[genes G]\ngene A A, a\nalways goto R\n[rules R]\nbaseon G\nA,- say dominant\naa say recessive", "Aa",
            "Aa");
    ASSERT_STREQ("", l.error);
    EXPECT_STREQ("50.00%  Aa - dominant\n25.00%  AA - dominant\n25.00%  aa - recessive", Lines(l.litter, 1));
    // AA and Aa share one phenotype: 25% + 50% = 75%.
    EXPECT_STREQ("75.00%  dominant\n25.00%  recessive", Lines(l.litter, 2));
    // Shorter percentages are padded to the width of "100.00%", which keeps the columns of a list
    // aligned.
    EXPECT_STREQ("50.00% ", FormatPercent(0.5, 2));
    EXPECT_STREQ("100.00%", FormatPercent(1, 2));
}

TEST(PredictionTest, LethalGenotypesAreRemovedAndTheRestRenormalised)
{
    Litter l;
    Predict(l, "[genes G]\ngene A A, a\nAA lethal", "Aa", "Aa");
    // Without the AA quarter 0.75 remains, so Aa becomes 0.5 / 0.75 and aa 0.25 / 0.75. The
    // configuration has no phenotype rules, hence "Unknown phenotype".
    EXPECT_STREQ("66.67%  Aa - Unknown phenotype\n33.33%  aa - Unknown phenotype", Lines(l.litter, 1));
}

// Sons and daughters of an X-linked cross appear separately; a phenotype both share is
// listed once without a sex suffix.
TEST(PredictionTest, SexLinkedGenes)
{
    Litter l;
    // The father has one X and so one allele, "b". Daughters are Bb or bb and sons B or b, a
    // quarter each.
    Predict(l, "[genes G]\ngene B B, b\nX-link B\nalways goto R\n[rules R]\nbaseon G\nalways say cavy\nB,- say black",
            "Bb", "b");
    ASSERT_STREQ("", l.error);
    CStringArray lines;
    l.litter.GetBareGenotypeLines(lines);
    ASSERT_EQ(4, lines.GetSize());
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ("25.00% ", lines[i].Left(7));
    // The four lines are equally likely, so the daughter's line is searched for instead of relying
    // on its place. If none matches, the empty string fails the comparison.
    EXPECT_STREQ(CString("25.00%  Bb") + GetFemaleSexSuffix(), [&] {
        for (int i = 0; i < 4; ++i)
            if (lines[i].Find("Bb") >= 0)
                return lines[i];
        return CString();
    }());
    // Bb daughters and B sons together make the 50% of "cavy black"; the words stand in the order
    // of the rules.
    EXPECT_STREQ("50.00%  cavy black\n50.00%  cavy", Lines(l.litter, 2));
}

TEST(PredictionTest, LinkedGenesRecombine)
{
    Litter l;
    Predict(l, "[genes G]\ngene A A, a\ngene B B, b\nlink A B 10", "Aa Bb", "aa bb");
    ASSERT_STREQ("", l.error);
    // The mother's chromosomes AB and ab pass on whole 90% of the time.
    EXPECT_STREQ("45.00%  Aa Bb\n45.00%  aa bb\n5.00%   Aa bb\n5.00%   aa Bb", Lines(l.litter, 4));
}

TEST(PredictionTest, AssumedPairsGoWithoutSaying)
{
    Litter l;
    // EE is the assumed pair, so it is dropped from the lines. In the second cross nothing else
    // remains, and "[Default]" stands in for the empty genotype.
    Predict(l, "[genes G]\ngene A A, a\ngene E E, e\nEE assumed", "Aa EE", "aa EE");
    EXPECT_STREQ("50.00%  Aa\n50.00%  aa", Lines(l.litter, 4));
    Predict(l, "[genes G]\ngene E E, e\nEE assumed", "EE", "EE");
    EXPECT_STREQ("100.00% [Default]", Lines(l.litter, 4));
}

TEST(PredictionTest, ManyHeterozygousGenes)
{
    CString config = "[genes G]\n", genotype;
    for (char c = 'A'; c <= 'H'; ++c) {
        CString line;
        // Adding 32 turns an ASCII capital into its small letter, so 'A' gives the line "gene A A,
        // a".
        line.Format("gene %c %c, %c\n", c, c, c + 32);
        config += line;
        line.Format("%c%c ", c, c + 32);
        genotype += line;
    }
    Litter l;
    Predict(l, config, genotype, genotype);
    ASSERT_STREQ("", l.error);
    // Each of the eight genes can come out in three ways, and 3^8 = 6561.
    EXPECT_EQ(6561u, l.litter.genotypes.size());
    double sum = 0;
    for (const auto& g : l.litter.genotypes)
        sum += g->probability;
    EXPECT_NEAR(1.0, sum, 1e-9);
    // Sixteen unknown genes on both sides would list 3^16 genotypes: refused with a message.
    config = "[genes G]\n";
    genotype.Empty();
    for (char c = 'A'; c <= 'P'; ++c) {
        CString line;
        line.Format("gene %c %c, %c\n", c, c, c + 32);
        config += line;
        line.Format("%c%c ", c, c + 32);
        genotype += line;
    }
    Predict(l, config, genotype, genotype);
    EXPECT_NE(-1, l.error.Find("too many possible"));
}

// The rules that turn a genotype into words.
TEST(PredictionTest, PhenotypeRules)
{
    CString error;
    auto set = LoadGenes("[genes G]\ngene A A, a\ngene B B, b\ngene O O, o\nX-link O\n"
                         "BB assumed\nOO assumediffemale\no assumedifmale\n"
                         "[rules R]\nbaseon G\nA,- say agouti\nA,- masks A B\nB,- say black\nalways say cavy\n"
                         "aa say NUL\naa say self\nA,a carries self\nB,b carries brown",
                         &error);
    ASSERT_TRUE(set) << error;
    // Genome 0 is the genes section; the phenotype rules belong to section R, which is genome 1.
    const CGenome& r = *set->GetGenome(1);
    // Mode 0 gives the visible phenotype, 1 adds what is carried and 2 gives the carried part
    // alone. "aa BB" collects "black", "cavy", an empty word from NUL and "self", hence the two
    // spaces. For "Aa" the carries rule still applies although the mask has removed the pair.
    struct Case {
        const char* genotype;
        int mode;
        const char* text;
    } cases[] = {
        // The mask removes every pair: the later rules add nothing, not even "always".
        {"AA BB", 0, "agouti"}, {"aa BB", 0, "black cavy  self"}, {"Aa", 1, "agouti carrying self"},
        {"aa Bb", 2, "brown"},  {"aa BB", 1, "black cavy  self"}, {"AA", 1, "agouti"},
    };
    for (const Case& c : cases) {
        CAllelePairList genotype;
        ASSERT_STREQ("", genotype.Parse(c.genotype, r, 2, 0));
        EXPECT_STREQ(c.text, r.GetPhenotypeText(genotype, c.mode, nullptr)) << c.genotype << " " << c.mode;
    }
    // Assumed pairs never replace a written pair, and only equal pairs are removed again;
    // an unknown sex takes only the "assumed" rules.
    CAllelePairList genotype;
    ASSERT_STREQ("", genotype.Parse("Bb", r, 2, 0));
    // The return value is the number of pairs added: none here, since Bb already fills gene B and
    // the rules for O need a known sex.
    EXPECT_EQ(0, r.AddAssumedAlleles(genotype, SEX_UNKNOWN));
    genotype.RemoveAll();
    EXPECT_EQ(2, r.AddAssumedAlleles(genotype, SEX_FEMALE));
    EXPECT_STREQ("BB OO", genotype.ToText(r, 0));
    genotype.RemoveAll();
    EXPECT_EQ(1, r.AddAssumedAlleles(genotype, SEX_UNKNOWN));
    ASSERT_STREQ("", genotype.Parse("Bb o", r, 1, 0));
    // For a male the single o equals the assumed allele and is removed, while Bb differs from BB
    // and stays.
    EXPECT_EQ(1, r.RemoveAssumedAlleles(genotype, SEX_MALE));
    EXPECT_STREQ("Bb", genotype.ToText(r, 0));
    CAllelePair pair;
    EXPECT_FALSE(r.FindAssumedAllelePair(3, SEX_UNKNOWN, pair));
    EXPECT_TRUE(r.FindAssumedAllelePair(3, SEX_MALE, pair));
}

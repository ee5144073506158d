// The engine over pedigrees of records: genotype services, gene probabilities and the
// analyses.
#include "foundation/StringUtil.h"

#include "genetics/AnimalGenotype.h"
#include "genetics/GeneConfigLoader.h"
#include "genetics/GeneProbability.h"
#include "genetics/GeneticAnalyses.h"
#include "genetics/Genome.h"
#include "genetics/GenotypeCondition.h"
#include "genetics/MatingPrediction.h"
#include "genetics/MemoryGeneticsRecords.h"

#include "tests/genetics/GeneticsTestUtil.h"

#include <gtest/gtest.h>
#include <string>

namespace {
// Shared by all tests below; their expected numbers depend on it. A and a have equal background
// frequencies, O has 20% and is X-linked, and weight counts as small from 0, as big from 800 and
// ends at 1600.
const char* kConfig = "[genes G]\n"
                      "usefor all\n"
                      "gene A A:50, a:50\n"
                      "gene O O:20, o:80\n"
                      "X-link O\n"
                      "polygene weight places=0 default=900 ranges=0,small,800,big,1600\n"
                      "aa implies Colour Self\n"
                      "A,- implies Colour Agouti\n"
                      "aa implies Variety Black\n";

// Gives each test its own empty set of records and a freshly loaded configuration. The
// configuration is also made the global one, because functions such as DetermineGenotype are not
// handed a genome.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CString error;
        auto set = LoadGenes(kConfig, &error);
        ASSERT_TRUE(set) << error;
        // Taken before the set is moved away. Moving the unique_ptr does not move the genomes, so
        // m_g stays valid until TearDown deletes the configuration.
        m_g = set->GetGenome(0);
        SetCurrentGeneConfiguration(std::move(set));
    }
    void TearDown() override { DeleteCurrentGeneConfiguration(); }

    const CGenome* m_g = nullptr;
    CMemoryGeneticsRecords m_r;
};
}  // namespace

TEST_F(RecordsTest, GenotypeServices)
{
    // Add takes name, sex, father, mother and genotype. Sex is 1 for male, 0 for female and 2 for
    // unknown.
    const int sire = m_r.Add("Sire", 1, ENTRY_NONE, ENTRY_NONE, "AA");
    const int dam = m_r.Add("Dam", 0, ENTRY_NONE, ENTRY_NONE, "aa");
    const int pup = m_r.Add("Pup", 0, sire, dam, "A?");
    const int nosex = m_r.Add("Nosex", 2, ENTRY_NONE, ENTRY_NONE, "AA");
    CString text, error;
    CAllelePairList genotype;
    // An unknown sex is refused even though AA itself can be read, since the number of alleles of
    // an X-linked gene depends on the sex.
    EXPECT_FALSE(
        DetermineGenotype(m_r, nosex, 2, text, nullptr, genotype, nullptr, nullptr, nullptr, error, nullptr, 0));
    EXPECT_STREQ("cannot determine genotype when the sex is not known", error);
    EXPECT_FALSE(m_g->GetRecordGenotype(m_r, nosex, 2, FALSE, genotype, nullptr));
    const int empty = m_r.Add("Empty", 1);
    // With DG_NAMEPARENT the message calls the animal a parent, and sex 1 makes it "father".
    EXPECT_FALSE(DetermineGenotype(m_r, empty, 1, text, nullptr, genotype, nullptr, nullptr, nullptr, error, nullptr,
                                   DG_NAMEPARENT));
    EXPECT_STREQ("cannot determine genotype of father", error);
    m_r.SetField(empty, a_str_breeddb_othergenotype, "Ab");
    EXPECT_FALSE(DetermineGenotype(m_r, empty, 1, text, nullptr, genotype, nullptr, nullptr, nullptr, error, nullptr,
                                   DG_NAMEPARENT));
    EXPECT_STREQ("error in father genotype 'Ab' - unknown allele or range symbol 'Ab'", error);

    // The pup's unknown allele can only be the dam's a.
    CStringArray messages;
    VerifyGenotypeAgainstParents(m_r, pup, messages);
    ASSERT_EQ(1, messages.GetSize());
    // The first letter grades the message: W goes before a suggestion, E before a contradiction.
    EXPECT_STREQ("Wthe genotypes of the parents suggest that A- should be replaced with Aa", messages[0]);
    m_r.SetField(pup, a_str_breeddb_othergenotype, "AA");
    // The check appends to the list, so the earlier warning is still at index 0 and the new error
    // is at 1.
    VerifyGenotypeAgainstParents(m_r, pup, messages);
    ASSERT_EQ(2, messages.GetSize());
    EXPECT_EQ(0, messages[1].Find("Ethe genotype of this animal does not match"));
    // The arguments are father, then mother. With no father on record the check adds nothing here;
    // the list is emptied first so that the count shows it.
    m_r.SetParents(pup, ENTRY_NONE, dam);
    messages.RemoveAll();
    VerifyGenotypeAgainstParents(m_r, pup, messages);
    EXPECT_EQ(0, messages.GetSize());

    // Descriptive fields against the implies rules: the later of two rules for a field counts.
    m_r.SetField(dam, a_str_breeddb_coatcolour, "SELF");
    CStringArray problems, confirmed;
    // The dam is aa, so Colour should be Self and Variety Black. "SELF" agrees apart from letter
    // case and is confirmed; the empty Variety is reported.
    VerifyGenotypeAgainstFields(m_r, dam, problems, &confirmed);
    ASSERT_EQ(1, problems.GetSize());
    EXPECT_STREQ("EVariety field is empty, but the gene configuration suggests it should be 'Black'", problems[0]);
    ASSERT_EQ(1, confirmed.GetSize());
    EXPECT_STREQ("Coat Colour", confirmed[0]);
    // Checks a genotype given as text instead of the recorded one. Unlike the check against the
    // parents it starts the list afresh, so its count is 1 again.
    m_g->CheckGenotypeFields("Ab", m_r, dam, 0, problems, &confirmed);
    ASSERT_EQ(1, problems.GetSize());
    EXPECT_STREQ("Eunknown allele or range symbol 'Ab'", problems[0]);

    // Writing a genotype back: every pair into its gene's field; absent alleles shown for an
    // animal of unknown sex.
    ASSERT_STREQ("", genotype.Parse("Aa O weight=950", *m_g, 2, 0));
    // The new genotype replaces the recorded AA. The "!" after O marks the missing second allele,
    // which would otherwise be in doubt when the sex is not known.
    m_g->GenotypeToFieldTexts(genotype, m_r, nosex, 2);
    EXPECT_STREQ("Aa O! weight=950", m_r.GetGenotypeText(nosex));
}

TEST_F(RecordsTest, GeneProbabilities)
{
    // The dam can give only a, so every chance of A in these crosses comes from the sire, whose
    // own genotype is empty. The calls below take the mother before the father, the reverse of the
    // order in Add.
    const int gsire = m_r.Add("Grandsire", 1, ENTRY_NONE, ENTRY_NONE, "AA");
    const int sire = m_r.Add("Sire", 1, gsire, ENTRY_NONE, "");
    const int dam = m_r.Add("Dam", 0, ENTRY_NONE, ENTRY_NONE, "aa weight=1000");
    // One generation: only the parents' own genotypes; the sire's unknown alleles fall back
    // to the background frequency of A (50%).
    EXPECT_DOUBLE_EQ(0.5, GeneInheritanceProbability(m_r, 0, ENTRY_NONE, dam, sire, 1, nullptr, "A", GP_PRESENT));
    // Two generations: the sire's paternal allele is the grandsire's A.
    EXPECT_DOUBLE_EQ(0.75, GeneInheritanceProbability(m_r, 0, ENTRY_NONE, dam, sire, 2, nullptr, "A", GP_PRESENT));
    // Equal to the chance of A being present, because the dam's allele is a in any case. The sire
    // passes on his paternal allele, surely A, or his maternal one, A at 50%: (1 + 0.5) / 2 =
    // 0.75.
    EXPECT_DOUBLE_EQ(0.75, GeneInheritanceProbability(m_r, 0, ENTRY_NONE, dam, sire, 2, nullptr, "A", GP_HETEROZYGOUS));
    // A polygene yields an expected value, not a probability: the mean of the dam's 1000 and the
    // default 900 used for the sire.
    EXPECT_DOUBLE_EQ(950, GeneInheritanceProbability(m_r, 0, ENTRY_NONE, dam, sire, 2, "weight", nullptr, 0));
    // An X-linked allele in a male: one position only.
    const double present = GeneInheritanceProbability(m_r, 1, ENTRY_NONE, dam, sire, 2, nullptr, "O", GP_PRESENT);
    // A son has his X from the dam. She has no O recorded, so the background frequency of 20%
    // applies.
    EXPECT_DOUBLE_EQ(0.2, present);
    EXPECT_DOUBLE_EQ(0, GeneInheritanceProbability(m_r, 1, ENTRY_NONE, dam, sire, 2, nullptr, "O", GP_HOMOZYGOUS));
    // With a single position there is no second allele that could be equal, so present and
    // heterozygous coincide and homozygous is 0.
    EXPECT_DOUBLE_EQ(present,
                     GeneInheritanceProbability(m_r, 1, ENTRY_NONE, dam, sire, 2, nullptr, "O", GP_HETEROZYGOUS));
    // A recorded homozygote is homozygous whatever its ancestors.
    const int own = m_r.Add("Own", 0, sire, dam, "AA");
    EXPECT_DOUBLE_EQ(1, GeneInheritanceProbability(m_r, 0, own, dam, sire, 3, nullptr, "A", GP_HOMOZYGOUS));
    EXPECT_DOUBLE_EQ(0, GeneInheritanceProbability(m_r, 0, own, dam, sire, 3, nullptr, "small", GP_PRESENT));
}

// A damaged pedigree in which an animal is its own ancestor ends like any other.
TEST_F(RecordsTest, PedigreeLoopsEnd)
{
    const int a = m_r.Add("A", 1);
    const int b = m_r.Add("B", 0, a, ENTRY_NONE);
    // The loop can be closed only now, since b did not exist when a was added: b is the mother of
    // a, and a the father of b.
    m_r.SetParents(a, ENTRY_NONE, b);
    // The generation count is beyond the maximum on purpose; the call must still end.
    const double p = GeneInheritanceProbability(m_r, 0, ENTRY_NONE, b, a, MAX_PROBABILITY_GENERATIONS + 100, nullptr,
                                                "A", GP_PRESENT);
    // Neither animal has a genotype, so each passes on A with the background chance of 50%: 1 -
    // 0.5 * 0.5 = 0.75. The comparison has a tolerance because the result is built up over many
    // generations.
    EXPECT_NEAR(0.75, p, 1e-9);
    CString report = FormatGeneInheritanceProbabilities(m_r, 2, ENTRY_NONE, b, a, 1000, "A O", nullptr, 1, 1);
    EXPECT_NE(-1, report.Find("ALL CHILDREN:\n"));
    EXPECT_NE(-1, report.Find("  75.00%  probability of A present\n"));
    report = FormatGeneInheritanceProbabilities(m_r, 2, ENTRY_NONE, b, a, 3, "A", nullptr, 1, 4);
    EXPECT_EQ(-1, report.Find("CHILDREN"));
    EXPECT_NE(-1, report.Find("Assumed background allele frequencies: A=50.00%  a=50.00% \n"));
    // For a symbol that is not an allele the returned text is the error itself and not a report.
    EXPECT_STREQ("allele small is a polygenic range symbol",
                 FormatGeneInheritanceProbabilities(m_r, 0, ENTRY_NONE, b, a, 3, nullptr, "small", 0, 1));
}

TEST_F(RecordsTest, CovarianceBetweenRelatives)
{
    const int sire = m_r.Add("Sire", 1, ENTRY_NONE, ENTRY_NONE, "weight=800");
    const int dam = m_r.Add("Dam", 0, ENTRY_NONE, ENTRY_NONE, "weight=900");
    std::vector<int> pups;
    const int weights[] = {700, 800, 900, 1000};
    for (int w : weights) {
        CString g;
        g.Format("weight=%d", w);
        // 700 and 900 leave a remainder of 100 and become males, 800 and 1000 become females, so
        // both sexes are present.
        pups.push_back(m_r.Add("Pup", w % 200 ? 1 : 0, sire, dam, g));
    }
    const int nosex = m_r.Add("Nosex", 2, sire, dam, "weight=5");
    // Full siblings chosen together give each pair once; the unusable one still counts.
    std::vector<int> scope = pups;
    // Five siblings form 5 * 4 / 2 = 10 pairs. The one of unknown sex cannot be used, which leaves
    // the 6 pairs of the four pups and the 6/10 expected below.
    scope.push_back(nosex);
    const CString text = m_g->AnalyseCovarianceBetweenRelatives(m_r, scope, 2, FALSE, 1, "weight", nullptr);
    EXPECT_EQ(0, text.Find("Sample size: 6/10 (60.00%)\n")) << text;
    EXPECT_NE(-1, text.Find("Broad-sense heritability estimate H2="));
    EXPECT_EQ(-1, m_g->AnalyseCovarianceBetweenRelatives(m_r, scope, 2, FALSE, 2, "weight", nullptr).Find("estimate"));
    // A single animal forms no pair at all, which has a message of its own, different from the one
    // for too few samples to compute a covariance.
    EXPECT_STREQ("Insufficient samples\n",
                 m_g->AnalyseCovarianceBetweenRelatives(m_r, {sire}, 2, FALSE, 1, "weight", nullptr));
    // Equal values everywhere: both deviations 0, r = 1 and the estimate 4 for half siblings.
    const int other = m_r.Add("Other", 0, ENTRY_NONE, ENTRY_NONE, "");
    const int half1 = m_r.Add("H1", 0, sire, other, "weight=5");
    const int half2 = m_r.Add("H2", 0, sire, dam, "weight=5");
    const int half3 = m_r.Add("H3", 0, sire, other, "weight=5");
    (void)half2;
    const CString same = m_g->AnalyseCovarianceBetweenRelatives(m_r, {half1, half3}, 2, FALSE, 3, nullptr, nullptr);
    EXPECT_STREQ("Insufficient samples to compute covariance\n", same);
    CGenotypeConditionContext context{m_g, SEX_UNKNOWN, ParseAnyAllele | ParseRanges};
    std::unique_ptr<CAllelePairListQueryNode> expression;
    // An empty string means that the condition was parsed and expression now holds it. ParseRanges
    // in the context goes with the range "0-1600".
    ASSERT_STREQ("", ParseGenotypeCondition("weight=0-1600", context, expression));
    // The condition takes the place of a gene name. Both animals weigh 5 and so meet it, which
    // gives the two equal values; the estimate is 4 times the correlation of 1.
    const CString r1 =
        m_g->AnalyseCovarianceBetweenRelatives(m_r, {half1, half3}, 2, FALSE, 5, nullptr, expression.get());
    EXPECT_NE(-1, r1.Find("Correlation coefficient: 1\nNarrow-sense heritability estimate h2=4\n")) << r1;
}

TEST_F(RecordsTest, CovarianceBetweenTraits)
{
    std::vector<int> scope;
    scope.push_back(m_r.Add("1", 0, ENTRY_NONE, ENTRY_NONE, "AA weight=700"));
    scope.push_back(m_r.Add("2", 0, ENTRY_NONE, ENTRY_NONE, "aa weight=900"));
    scope.push_back(m_r.Add("3", 1, ENTRY_NONE, ENTRY_NONE, "aa weight=1100"));
    CGenotypeConditionContext context{m_g, SEX_UNKNOWN, ParseAnyAllele | ParseRanges};
    std::unique_ptr<CAllelePairListQueryNode> agouti;
    ASSERT_STREQ("", ParseGenotypeCondition("A,-", context, agouti));
    // Trait A is a condition and counts as 100 when met and 0 when not; trait B is the weight
    // itself.
    const CString text =
        m_g->AnalyseCovarianceBetweenTraits(m_r, scope, 2, FALSE, nullptr, agouti.get(), "weight", nullptr);
    // A has the values 100, 0 and 0 with mean 33.33, B has 700, 900 and 1100 with mean 900. Sums
    // are divided by n - 1: (66.67 * -200 + -33.33 * 0 + -33.33 * 200) / 2 = -10000. The
    // correlation is -10000 / (57.735 * 200) = -0.866.
    EXPECT_STREQ("Sample size: 3/3 (100.00%)\nMean A: 33.333333\nVariance A: 3333.333333\n"
                 "Standard Deviation A: 57.735027\nMean B: 900\nVariance B: 40000\nStandard Deviation B: 200\n"
                 "Covariance: -10000\nCorrelation coefficient: -0.866025\n",
                 text);
    // Sex 1 leaves just the third animal, and one sample has no covariance.
    EXPECT_STREQ("Insufficient samples to compute covariance\n",
                 m_g->AnalyseCovarianceBetweenTraits(m_r, scope, 1, FALSE, nullptr, agouti.get(), "weight", nullptr));
}

TEST_F(RecordsTest, PolygenicFamilialAnalysis)
{
    std::vector<int> family;
    // The values lie on and around the limits. The genotype text also serves as the name, so the
    // list of contributing animals can be checked by it.
    for (const char* w : {"weight=0", "weight=-0.4", "weight=799.4", "weight=1600", "weight=1601", "weight=-1", ""})
        family.push_back(m_r.Add(w, 0, ENTRY_NONE, ENTRY_NONE, w));
    const CString text = RunPolygenicFamilialAnalysis(m_r, family, 1, nullptr);
    // The last animal has no weight: 6 of 7 is 85.71%.
    EXPECT_EQ(0, text.Find("Polygene: weight\n- 6 animals with this gene specified, 85.71% of sample\n")) << text;
    // -0.4 counts as small and not as below the minimum, since the gene has no decimal places;
    // with 0 and 799.4 that makes three. 1600 still belongs to big, and 1601 is the first whole
    // number above the maximum.
    EXPECT_NE(-1, text.Find("- range analysis: 1 < minimum; 3 small; 1 big; 1 > maximum;\n")) << text;
    EXPECT_NE(-1, text.Find("ANIMALS CONTRIBUTING TO THIS ANALYSIS:\n - weight=0\n"));
    EXPECT_STREQ("gene 'A' is not polygenic", RunPolygenicFamilialAnalysis(m_r, family, 0, "A"));
    // One of the two animals has a weight, and a single value is too little for an analysis.
    const CString one = RunPolygenicFamilialAnalysis(m_r, {family[0], family[6]}, 0, "weight");
    EXPECT_EQ(0, one.Find("Polygene: weight\n - only 1 sample, analysis not possible\n\n"));
}

// Pairs written in either order count under one genotype, so the observed genotype
// frequencies of a gene add up to 100%.
TEST_F(RecordsTest, GeneFrequencies)
{
    std::vector<int> scope;
    for (const char* g : {"Aa", "aA", "AA", "?a", "aa"})
        scope.push_back(m_r.Add(g, 1, ENTRY_NONE, ENTRY_NONE, g));
    scope.push_back(m_r.Add("none", 1));
    // The last argument selects genes by number, here gene 1, which is A. The test below passes an
    // empty list to get all genes of the category.
    const CString text = m_g->AnalyseGeneFrequencies(m_r, scope, 1, FALSE, 1, {1});
    EXPECT_EQ(0, text.Find("6 males in sample, of which 5 have genotypes (83.3333%)\n")) << text;
    // "Aa" and "aA" are counted together, giving 2 of 5.
    EXPECT_NE(-1, text.Find("   Aa: 2/5 = 40.0000%\n")) << text;
    EXPECT_NE(-1, text.Find("   a-: 1/5 = 20.0000%\n")) << text;
    // The unknown allele of "?a" is left out of the total: A occurs 1 + 1 + 2 = 4 times and a 5
    // times, so A is 4/9.
    EXPECT_NE(-1, text.Find(", ignoring '?/-' - the 'unknown' allele:\n   A: 4/9 = 44.4444%\n"));
    EXPECT_NE(-1, text.Find("\nStatistics for females:\n- this gene is not seen in females\n"));
    // Computed from the allele shares without the unknown one: (4/9)^2 = 19.75%, 2 * 4/9 * 5/9 =
    // 49.38% and (5/9)^2 = 30.86%.
    EXPECT_NE(-1, text.Find("theoretical genotype frequencies if a Hardy-Weinberg equilibrium were to exist:\n"
                            "   AA: 19.7531%\n   Aa: 49.3827%\n   aa: 30.8642%\n"));
    // An empty scope and a category without genes each return a plain message instead of a report.
    EXPECT_STREQ("No data to analyse", m_g->AnalyseGeneFrequencies(m_r, {}, 2, FALSE, 1, {}));
    EXPECT_STREQ("No genes available in selected category", m_g->AnalyseGeneFrequencies(m_r, scope, 2, FALSE, 7, {}));
}

// Both sexes over every gene of the category, one of them X-linked, with unknown alleles: the
// whole text, group by group, stays as it is.
TEST_F(RecordsTest, GeneFrequenciesOfBothSexesAndAnXLinkedGene)
{
    std::vector<int> scope;
    // Two of the seven genotypes do not mention O, so that gene is seen in 5 of 7 animals, while A
    // is seen in all of them.
    for (const char* g : {"Aa Oo", "AA OO", "aa", "?a o?"})
        scope.push_back(m_r.Add(g, 0, ENTRY_NONE, ENTRY_NONE, g));
    // A male has one allele of the X-linked gene. Both sexes together therefore hold 3 * 2 + 2 * 1
    // = 8 alleles of O, one of them unknown, hence the totals 8 and 7.
    for (const char* g : {"Aa O", "aA o", "AA"})
        scope.push_back(m_r.Add(g, 1, ENTRY_NONE, ENTRY_NONE, g));
    // Counts as one of the 8 animals of the sample but not among the 7 with genotypes, which are
    // the base of the later percentages.
    scope.push_back(m_r.Add("none", 0));
    // As a std::string the whole report is compared by content, so a changed space, line or order
    // of groups fails the test.
    const std::string dump = m_g->AnalyseGeneFrequencies(m_r, scope, 2, FALSE, 1, {}).GetString();
    EXPECT_EQ(dump,
              "8 animals in sample, of which 7 have genotypes (87.5000%)\n"
              "4 of which are females (57.1429%)\n"
              "3 of which are males (42.8571%)\n"
              "\n"
              "GENE A:\n"
              "\n"
              "Statistics for animals of both sexes combined:\n"
              "- gene A is seen in 7 animals of both sexes combined (100.0000% of those with genotypes)\n"
              "- allele frequencies amongst animals of both sexes combined, ignoring '?/-' - the 'unknown' allele:\n"
              "   A: 7/13 = 53.8462%\n"
              "   a: 6/13 = 46.1538%\n"
              "- allele frequencies amongst animals of both sexes combined, including '?/-' - the 'unknown' allele:\n"
              "   A: 7/14 = 50.0000%\n"
              "   a: 6/14 = 42.8571%\n"
              "   ? - Don't know: 1/14 = 7.1429%\n"
              "- observed genotype frequencies amongst animals of both sexes combined:\n"
              "   AA: 2/7 = 28.5714%\n"
              "   Aa: 3/7 = 42.8571%\n"
              "   aa: 1/7 = 14.2857%\n"
              "   a-: 1/7 = 14.2857%\n"
              "- theoretical genotype frequencies if a Hardy-Weinberg equilibrium were to exist:\n"
              "   AA: 28.9941%\n"
              "   Aa: 49.7041%\n"
              "   aa: 21.3018%\n"
              "\n"
              "Statistics for males:\n"
              "- gene A is seen in 3 males (100.0000% of those with genotypes)\n"
              "- allele frequencies amongst males:\n"
              "   A: 4/6 = 66.6667%\n"
              "   a: 2/6 = 33.3333%\n"
              "- observed genotype frequencies amongst males:\n"
              "   AA: 1/3 = 33.3333%\n"
              "   Aa: 2/3 = 66.6667%\n"
              "\n"
              "Statistics for females:\n"
              "- gene A is seen in 4 females (100.0000% of those with genotypes)\n"
              "- allele frequencies amongst females, ignoring '?/-' - the 'unknown' allele:\n"
              "   A: 3/7 = 42.8571%\n"
              "   a: 4/7 = 57.1429%\n"
              "- allele frequencies amongst females, including '?/-' - the 'unknown' allele:\n"
              "   A: 3/8 = 37.5000%\n"
              "   a: 4/8 = 50.0000%\n"
              "   ? - Don't know: 1/8 = 12.5000%\n"
              "- observed genotype frequencies amongst females:\n"
              "   AA: 1/4 = 25.0000%\n"
              "   Aa: 1/4 = 25.0000%\n"
              "   aa: 1/4 = 25.0000%\n"
              "   a-: 1/4 = 25.0000%\n"
              "\n"
              "GENE O:\n"
              "\n"
              "Statistics for animals of both sexes combined:\n"
              "- gene O is seen in 5 animals of both sexes combined (71.4286% of those with genotypes)\n"
              "- allele frequencies amongst animals of both sexes combined, ignoring '?/-' - the 'unknown' allele:\n"
              "   O: 4/7 = 57.1429%\n"
              "   o: 3/7 = 42.8571%\n"
              "- allele frequencies amongst animals of both sexes combined, including '?/-' - the 'unknown' allele:\n"
              "   O: 4/8 = 50.0000%\n"
              "   o: 3/8 = 37.5000%\n"
              "   ? - Don't know: 1/8 = 12.5000%\n"
              "- observed genotype frequencies amongst animals of both sexes combined:\n"
              "   OO: 1/5 = 20.0000%\n"
              "   Oo: 1/5 = 20.0000%\n"
              "   o-: 1/5 = 20.0000%\n"
              "   O: 1/5 = 20.0000%\n"
              "   o: 1/5 = 20.0000%\n"
              "- theoretical genotype frequencies if a Hardy-Weinberg equilibrium were to exist:\n"
              "   OO: 32.6531%\n"
              "   Oo: 48.9796%\n"
              "   oo: 18.3673%\n"
              "   O: 57.1429%\n"
              "   o: 42.8571%\n"
              "\n"
              "Statistics for males:\n"
              "- gene O is seen in 2 males (66.6667% of those with genotypes)\n"
              "- allele frequencies amongst males:\n"
              "   O: 1/2 = 50.0000%\n"
              "   o: 1/2 = 50.0000%\n"
              "- observed genotype frequencies amongst males:\n"
              "   O: 1/2 = 50.0000%\n"
              "   o: 1/2 = 50.0000%\n"
              "\n"
              "Statistics for females:\n"
              "- gene O is seen in 3 females (75.0000% of those with genotypes)\n"
              "- allele frequencies amongst females, ignoring '?/-' - the 'unknown' allele:\n"
              "   O: 3/5 = 60.0000%\n"
              "   o: 2/5 = 40.0000%\n"
              "- allele frequencies amongst females, including '?/-' - the 'unknown' allele:\n"
              "   O: 3/6 = 50.0000%\n"
              "   o: 2/6 = 33.3333%\n"
              "   ? - Don't know: 1/6 = 16.6667%\n"
              "- observed genotype frequencies amongst females:\n"
              "   OO: 1/3 = 33.3333%\n"
              "   Oo: 1/3 = 33.3333%\n"
              "   o-: 1/3 = 33.3333%\n");
}

TEST_F(RecordsTest, GeneProbabilityAnalysis)
{
    const int sire = m_r.Add("Sire", 1, ENTRY_NONE, ENTRY_NONE, "AA");
    const int dam = m_r.Add("Dam", 0, ENTRY_NONE, ENTRY_NONE, "aa");
    CGeneProbabilityScope scope;
    // The entries are not in the order of their results, so the expected list also tests the
    // sorting.
    scope.entries = {m_r.Add("Son", 1, sire, dam), m_r.Add("Daughter", 0, sire, ENTRY_NONE), sire};
    const CString text = RunGeneProbabilityAnalysis(m_r, scope, 2, GP_HOMOZYGOUS, nullptr, "A", 1, 0);
    // The sire is recorded as AA: 100%. The daughter surely has A from him and, with no mother
    // known, a second A at the background 50%. The son has a from the dam and cannot be
    // homozygous.
    EXPECT_STREQ("GeneProbabilityAnalysis\n\nAllele 'A' homozygous\n3 animals, descendingorder\n\n"
                 "100.00% Sire\n50.00% Daughter\n0.00% Son\n",
                 text);
    // Matings rank their expected offspring; both sexes average a daughter and a son.
    CGeneProbabilityScope matings;
    matings.animals = FALSE;
    // For matings the lists run in parallel: one entry, mother, father and name for each mating.
    // The singular and plural words are used in the heading.
    matings.entries = {0};
    matings.mothers = {dam};
    matings.fathers = {sire};
    matings.names = {"Sire x Dam"};
    matings.singular = "mating";
    matings.plural = "matings";
    // AA x aa gives only Aa, for daughters and sons alike, so the average of the two is 100%.
    EXPECT_NE(-1, RunGeneProbabilityAnalysis(m_r, matings, 2, GP_HETEROZYGOUS, nullptr, "A", 4, 0)
                      .Find("1 mating, descendingorder\n\n100.00% Sire x Dam\n"));
    // Sex 1 drops the daughter. No animal has a weight, so both males show the default 900 and,
    // being equal, stay in the order of the scope: Son before Sire.
    const CString males = RunGeneProbabilityAnalysis(m_r, scope, 1, GP_PRESENT, "weight", nullptr, 1, 1);
    EXPECT_NE(-1, males.Find("2 animals, ascendingorder\n\n900     Son\n900     Sire\n")) << males;
}

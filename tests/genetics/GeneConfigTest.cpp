/*
 * Feeds small gene configurations as text to the loader and checks the outcome: the exact error
 * for faulty input, or the genes, linkage patterns, notes, rules and named conditions of the
 * genome set that was built. Most errors name a line, but faults in the linkage as a whole or a
 * goto to an unknown section come without one. Some tests call the section header parser, the line
 * reference formatter and the enciphering functions directly, with no genome set involved.
 */
#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"
#include "genetics/GenotypeCondition.h"

#include "tests/genetics/GeneticsTestUtil.h"

#include <gtest/gtest.h>

namespace {
// Keeps only the error text and drops the loaded set. A configuration that loads gives an empty
// string, which none of the tables below expects.
CString LoadError(const char* text)
{
    CString error;
    LoadGenes(text, &error);
    return error;
}
}  // namespace

// The section language's errors name the line and say what is wrong.
TEST(GeneConfigTest, ErrorsNameTheLine)
{
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"[genes G]\ngene A", "line 2, gene specification should have 2 or more arguments, not 1"},
        {"[genes G]\ngene B B:70%, b:40", "line 2, combined allele distribution exceeds 100"},
        {"[genes G]\ngene B B:70, b:20", "line 2, combined allele distribution should equal 100"},
        {"[genes G]\ngene B B, B", "line 2, duplicate alleles seen"},
        {"[genes G]\ngene B B", "line 2, insufficient alleles given"},
        {"[genes G]\ngene B B :50, b", "line 2, invalid allele name(s)"},
        {"[genes G]\ngene B B, b\ngene C B, c", "line 3, allele or range symbol 'B' already defined"},
        {"[genes G]\npolygene w ranges=0,low,10,high,5", "line 2, ranges contain overlapping values"},
        {"[genes G]\npolygene w places", "line 2, parameter 'places' should be given as name=value"},
        {"[genes G]\npolygene w default=heavy", "line 2, invalid number 'heavy' for the 'default' parameter"},
        {"[genes G]\ngene B B, b\nmeans Agouti", "line 3, missing expression for 'means' line"},
        {"[genes G]\ngene B B, b\nB/- says black", "line 3, unknown control line"},
        {"[genes G]\ngene B B, b\nbb implies CoatColour", "line 3, 'implies' rule requires field name"},
        {"[genes G]\ngene B B, b\nbb implies Coat Red", "line 3, 'implies' rule - unknown field 'Coat'"},
        {"[genes G]\ngene B B, b\n[rules R]\nbaseon G\nBb lethal",
         "line 5, 'lethal' rule may only be given for a genes section, not a rules section"},
        {"[rules R]\nbaseon G\n[genes G]\ngene B B, b", "line 2, baseon 'G' not known"},
        {"[genes G]\ngene B B, b\n[rules R]\nBB means x", "rules section 'R' has no base set defined"},
        {"[genes G]\ngene B B, b\nusefor Type=Dutch, Var=x", "line 3, syntax error in 'usefor' line"},
        {"[genes G]\ngene B B, b\nusefor Variety=*", "line 3, syntax error in 'usefor' line"},
        {"[genes G]\ngene B B, b\nusefor all, Type=x", "line 3, syntax error in 'usefor' line"},
        {"[genes G]\ngene A A, a\ngene B B, b\nlink A B 10%", "line 4, invalid crossover probability '10%'"},
        {"[genes G]\ngene A A, a\ngene B B, b\nlink A B",
         "line 4, linkage specification should have 3 or 4 arguments, not 2"},
        {"[genes G]\ngene A A, a\ngene B B, b\ngene C C, c\nlink A C 10\nlink B C 10", "gene linkage error"},
        {"[genes G]\ngene A A, a\ngene B B, b\nlink A B 10\nlink B A 10", "gene linkage error"},
        {"[genes G]\ngene A A, a\ngene B B, b\nlink A B 10\nlink B A 10\nX-link A B",
         "error in shared sex gene linkage"},
        {"[genes G]\ngene A A, a\ngene B B, b\nlink A B 10\nX-link A",
         "genes A and B are linked, but have different sex linkage"},
        {"[genes G]\npolygene w default=1\ngene A A, a\nlink A w 10",
         "line 4, gene 'w' is polygenic and may not be linked to other genes"},
        {"[Genes Agouti]\ngene A A, a\n[genes agouti]\ngene B B, b", "duplicate section near line 3"},
        {"[genes G]\n[genes H]\ngene B B, b", "empty section near line 1"},
        {"gene B B, b", "cannot find gene specification start line"},
        {"[genes G]\ngene B B, b\nBB goto Nowhere",
         "section 'G' has a 'goto' rule referencing an unknown section 'Nowhere'"},
        {"[genes G]\ngene B B, b\nBB goto H\n[genes H]\nbaseon G\nbb goto G",
         "line 6, 'goto' rule of section 'H' leads back to section 'G' in a cycle"},
        {"[genes G]\ngene B B, b\nselectgenotype genes choices=A*:BB|B*:bb",
         "line 3, error in 'selectgenotype' line: default choice multiply defined"},
        {"[genes G]\ngene B B, b\nsexsystem xy\n[genes H]\nbaseon G\nsexsystem ZW",
         "line 6, sex system may not be changed once genes have been defined"},
        {"notes %%aQ%%\n[genes G]\ngene B B, b", "error in %%a%% code in notes: invalid gene Q"},
    };
    // Linked genes form a chain without branches or rings, so linking both A and B to C fails, as
    // does A to B and back to A. Each of those link lines is acceptable alone, and therefore the
    // message has no line number.
    for (const Case& c : cases)
        EXPECT_STREQ(c.error, LoadError(c.text)) << c.text;
}

TEST(GeneConfigTest, GeneDefinitionsAndLines)
{
    CString error;
    // desc and version lines may stand before a section or inside one. All desc lines add up, but
    // the first version line wins, so 2.1 stays although version 3 follows. The backslash joins
    // 'link B' and 'C 10' into one line.
    auto set = LoadGenes("desc First\n"
                         "version 2.1\n"
                         "[genes G]\n"
                         "  gene B B, b   # black\n"
                         "coatcolourgene C C:60%, ch:-, c\n"
                         "link B \\\n"
                         "C 10\n"
                         "polygene weight places=1 default=850 ranges=600,light,800,medium,1000,heavy,1400\n"
                         "version 3\n"
                         "desc Second\n",
                         &error);
    ASSERT_TRUE(set) << error;
    // The description lines join with a line feed, which the paragraph form shows as a blank.
    EXPECT_STREQ("First Second", set->GetDescriptionText());
    EXPECT_STREQ("2.1", set->GetVersionText());
    const CGenome& g = *set->GetGenome(0);
    EXPECT_EQ(3, g.GetGeneCount());
    // The link is stored with the gene named first, as the index of the gene named second.
    EXPECT_EQ(g.FindGeneIndex("C"), g.GetGene(g.FindGeneIndex("B"))->linkedGene);
    // 10 percent is kept as the fraction 0.1, and a link with a single number applies it to index
    // 1 as well.
    EXPECT_DOUBLE_EQ(0.1, g.GetGene(1)->crossover[1]);
    CString e;
    // C takes 60 percent. The 40 left over is split evenly between ch, marked with '-', and c,
    // which has no share given, so c gets 0.2.
    EXPECT_NEAR(0.6, g.GetAlleleFrequency(g.LookupSymbol("C", 0, e)), 1e-12);
    EXPECT_NEAR(0.2, g.GetAlleleFrequency(g.LookupSymbol("c", 0, e)), 1e-12);
    EXPECT_EQ(a_str_breeddb_coatcolourgenotype, g.GetGene(2)->category);
    const CGene& w = *g.GetGene(3);
    // One decimal place makes the step 0.1, and the four boundaries enclose three symbols.
    EXPECT_DOUBLE_EQ(0.1, w.step);
    EXPECT_EQ(4u, w.boundaries.size());
    double low, high;
    // A symbol ends one step before the next begins, so light runs from 600 to 800 - 0.1 = 799.9.
    // The last symbol has no successor and keeps its upper boundary of 1400.
    w.GetSymbolRange(w.symbols[0], low, high);
    EXPECT_DOUBLE_EQ(600, low);
    EXPECT_DOUBLE_EQ(799.9, high);
    w.GetSymbolRange(w.symbols[2], low, high);
    EXPECT_DOUBLE_EQ(1400, high);
    // Gene names are case sensitive, so b does not find gene B. Indexes start at 1, which leaves 0
    // to mean not found.
    EXPECT_EQ(0, g.FindGeneIndex("b"));
    EXPECT_EQ(2, GetGeneRuleFromWord("MEANS"));
    EXPECT_STREQ("", GetGeneRuleWord(11));
}

// 'link A B 10' then 'link B C 20': four patterns per list with their probabilities.
TEST(GeneConfigTest, LinkagePatterns)
{
    // The two numbers of 'link B C 20 30' are the crossover rates for sex 0 and sex 1. D and E
    // carry no link line and share only the X chromosome.
    auto set = LoadGenes("[genes G]\ngene A A, a\ngene B B, b\ngene C C, c\nlink A B 10\nlink B C 20 30\n"
                         "gene D D, d\nX-link D\ngene E E, e\nX-link E");
    ASSERT_TRUE(set);
    const CGenome& g = *set->GetGenome(0);
    ASSERT_EQ(3, g.GetChainCount());
    // Chain 2 holds A, B and C; chain 0 is the one of the X-linked genes.
    const auto& chain = g.GetChromosomePatterns(0)[2];
    ASSERT_EQ(4u, chain.size());
    // Each value is the product over the two gaps of the chain: 0.9 * 0.8 without a crossover, 0.1
    // * 0.8 with one between A and B, 0.9 * 0.2 with one between B and C, and 0.1 * 0.2 with both.
    // Together they make 1.
    const double expected[] = {0.72, 0.08, 0.18, 0.02};
    // A negative number marks a gene that comes from the other strand than the first gene. One
    // crossover after A therefore turns both B and C, while a second one turns C back to positive.
    const std::vector<int> genes[] = {{1, 2, 3}, {1, -2, -3}, {1, 2, -3}, {1, -2, 3}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(expected[i], chain[static_cast<size_t>(i)].probability, 1e-12);
        EXPECT_EQ(genes[i], chain[static_cast<size_t>(i)].genes);
    }
    // For sex 1 the gap between B and C has the rate 30 percent, which leaves 0.7 for no
    // crossover.
    EXPECT_NEAR(0.9 * 0.7, g.GetChromosomePatterns(1)[2][0].probability, 1e-12);
    // Unlinked genes on X are joined by a link of probability 0.
    const auto& x = g.GetChromosomePatterns(0)[0];
    // With a probability of 0 the crossover pattern is still listed, so the list has two entries
    // even though the second cannot occur.
    ASSERT_EQ(2u, x.size());
    EXPECT_DOUBLE_EQ(1.0, x[0].probability);
    EXPECT_DOUBLE_EQ(0.0, x[1].probability);
}

TEST(GeneConfigTest, NotesCodesAreExpandedOnce)
{
    CString error;
    // The notes stand before the sections they refer to, so their codes can be filled in only
    // after the sections have been read. The d code gives the allele shares of a gene, p the
    // phenotype of a genotype and a the assumed genotype. The phenotype joins the texts of both
    // matching say rules, one of which uses the condition black that R takes over from G.
    auto set = LoadGenes("notes See %%dB%% for B.\nnotes %%pbb%% and %%aB%%\n"
                         "[genes G]\ngene B B:70, b:30\nbb means black\n"
                         "describe gene B has a %%dB%% code\n"
                         "[rules R]\nbaseon G\nBB assumed\nblack say Black\nalways say Self",
                         &error);
    ASSERT_TRUE(set) << error;
    EXPECT_STREQ("See B=70.00%  b=30.00%  for B.\nbb: Black Self and BB", set->GetNotes());
}

TEST(GeneConfigTest, DescriptionCodesSeeLaterDescribeLines)
{
    CString error;
    auto set = LoadGenes("[genes G]\ngene B B, b\n[rules R]\nbaseon G\nbb say @gB@\n"
                         "describe gene B black@gB@",
                         &error);
    ASSERT_TRUE(set) << error;
    // Genome 1 is the rules section R. It knows gene B through its base G, so the genotype can be
    // parsed against it.
    const CGenome& r = *set->GetGenome(1);
    CAllelePairList genotype;
    ASSERT_STREQ("", genotype.Parse("bb", r, SEX_FEMALE, 0));
    // The inserted description is not read for codes again.
    EXPECT_STREQ("black@gB@", r.GetPhenotypeText(genotype, 0, nullptr));
}

TEST(GeneConfigTest, SectionHeaders)
{
    CString name;
    BOOL genes = FALSE;
    // Blanks inside the brackets and around the name are dropped. The name is required, and an
    // unknown section word such as colours makes the header invalid.
    EXPECT_TRUE(ParseGeneSectionHeader("[ genes  Agouti ]", &name, &genes));
    EXPECT_STREQ("Agouti", name);
    EXPECT_TRUE(genes);
    EXPECT_FALSE(ParseGeneSectionHeader("[genes]", &name, &genes));
    EXPECT_FALSE(ParseGeneSectionHeader("[colours Agouti]", &name, &genes));
    EXPECT_STREQ("line 4 (gene configuration extension file)", FormatGeneConfigLineRef(-4));
}

TEST(GeneConfigTest, EncipheredFormRoundTrips)
{
    const CString text = "[genes G]\ngene B B, b\n";
    CByteArray data;
    EncipherGeneConfiguration(text, data);
    CString back;
    ASSERT_TRUE(DecipherGeneConfiguration(data, back));
    EXPECT_STREQ(text, back);
    // Flipping a single bit has to make deciphering fail instead of returning altered text.
    data[5] ^= 1;
    EXPECT_FALSE(DecipherGeneConfiguration(data, back));
    data.SetSize(7);
    EXPECT_FALSE(DecipherGeneConfiguration(data, back));
}

// Comment lines and runs of continued lines leave the lines after them with their own
// numbers; a run takes the number of its first line, and the last line keeps a backslash.
TEST(GeneConfigTest, CommentsAndContinuationsKeepLineNumbers)
{
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"[genes G]\n# one\n# two\ngene A", "line 4, gene specification should have 2 or more arguments, not 1"},
        {"[genes G]\ngene B \\\nB, \\\nb\nbb says x", "line 5, unknown control line"},
        {"[genes G]\ngene \\\nA", "line 2, gene specification should have 2 or more arguments, not 1"},
        {"[genes G]\ngene B B, b\nbb says \\", "line 3, unknown control line"},
        // Comments go first, so a continued line goes on past them.
        {"[genes G]\ngene B \\\n# a comment\nbb says x", "line 2, insufficient alleles given"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.error, LoadError(c.text)) << c.text;
}

// A name given to two conditions stands for the first; names are looked up as they are
// defined, also among many.
TEST(GeneConfigTest, NamedConditionsFindTheFirstDefinition)
{
    // x is defined twice on purpose, by rule 0 for BB and by rule 1 for bb.
    CString text = "[genes G]\ngene B B, b\nBB means x\nbb means x\n";
    // Builds a chain in which each condition uses the one before it: x means n0, n0 means n1, and
    // so on up to n298 means n299. Every line therefore needs a name that the line just above
    // defined.
    for (int i = 0; i < 300; ++i) {
        CString line;
        if (i == 0)
            line = "x means n0\n";
        else
            line.Format("n%d means n%d\n", i - 1, i);
        text += line;
    }
    CString error;
    auto set = LoadGenes(text, &error);
    ASSERT_TRUE(set) << error;
    const CGenome& g = *set->GetGenome(0);
    const CAllelePairListQueryNode* named = nullptr;
    ASSERT_TRUE(g.FindNamedCondition("x", named));
    // Compares addresses, because a name leads to the very condition that its rule owns. For x
    // that is rule 0, not rule 1.
    EXPECT_EQ(g.GetRule(0).condition.get(), named);
    ASSERT_TRUE(g.FindNamedCondition("n299", named));
    EXPECT_EQ(g.GetRule(g.GetRuleCount() - 1).condition.get(), named);
    // The chain ends at n299. A failed lookup also clears the pointer, which still held the
    // condition of n299.
    EXPECT_FALSE(g.FindNamedCondition("n300", named));
    EXPECT_EQ(nullptr, named);
}

// What the genetics windows rest on without a display: the test mating of the Mendelian
// genetics dialog, the files behind Import, Install and Edit, the standard configurations, the
// pages of the genotype selection window and the background overrides' lookups.
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"

#include "foundation/FileKinds.h"
#include "foundation/StringUtil.h"

#include "genetics/GeneConfigFiles.h"
#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"
#include "genetics/GenotypeSelectPages.h"
#include "genetics/PopulationDefaults.h"
#include "genetics/TestMating.h"

#include "tests/genetics/GeneticsTestUtil.h"
#include "tests/support/GuardedFifo.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {
// The genes section has frequencies on A only (60 to 40) and assumes BB, so one text serves the
// phenotype, the assumed genotype and the prediction. Its second rules section, S, is what makes
// the prediction name the section it used.
const char* kTwoRuleSets = "[genes G]\ngene A A:60, a:40\ngene B B, b\nBB assumed\n"
                           "[rules R]\nbaseon G\nA,- say agouti\naa say self\nA,a carries self\n"
                           "[rules S]\nbaseon G\nalways say plain\n";

}  // namespace

TEST(TestMatingTest, PhenotypesAndPrediction)
{
    auto set = LoadGenes(kTwoRuleSets);
    ASSERT_TRUE(set);
    const CGenome* rules = set->FindGenomeByName("R");
    CTestMating m;
    // Spaces around the typed genotype are dropped before it is kept, so enteredText holds "Aa".
    // The last argument adds the assumed genotype to the display: the call with FALSE below gives
    // the phenotype alone.
    EXPECT_STREQ(m.Update(0, " Aa ", rules, TRUE), "Computed phenotype:\r\nagouti carrying self\r\n\r\n"
                                                   "Assumed genotype:\r\nBB");
    EXPECT_STREQ(m.enteredText[0], "Aa");
    EXPECT_STREQ(m.Update(1, "Aa", rules, FALSE), "Computed phenotype:\r\nagouti carrying self");
    ASSERT_TRUE(m.CanPredict());
    // Predict is given no genotypes. It works from what the two Update calls left in the object,
    // so both boxes must have been updated first.
    const CString text = m.Predict(*set, *rules);
    EXPECT_NE(text.Find("Maternal genotype specified: Aa\r\n"), -1) << text;
    EXPECT_NE(text.Find("Rules section: R\r\n"), -1) << text;
    // Aa with Aa gives AA, Aa and aa in the ratio 1:2:1, which is where 25.00% and 50.00% come
    // from.
    EXPECT_NE(text.Find("25.00%"), -1) << text;
    EXPECT_NE(text.Find("50.00%"), -1) << text;
    // A blank line is CR LF CR LF, so two line feeds in a row can only come from a line that lacks
    // its CR.
    EXPECT_EQ(text.Find("\n\n"), -1) << "every line ends in CR LF";

    // A typing error greys the prediction and shows in the display; an empty box is valid.
    EXPECT_STREQ(m.Update(1, "Ax", rules, FALSE).Left(10), "** Error: ");
    // Box 0 still holds a valid Aa here, so one wrong box is enough to stop the prediction.
    EXPECT_FALSE(m.CanPredict());
    m.Update(1, "", rules, FALSE);
    EXPECT_TRUE(m.CanPredict());
    // No rule set chosen: nothing to show, nothing to predict.
    EXPECT_STREQ(m.Update(0, "Aa", nullptr, FALSE), "");
    // Box 1 was accepted before with a rule set, yet a single Update without one rules the
    // prediction out.
    EXPECT_FALSE(m.CanPredict());
}

TEST(TestMatingTest, OneRulesSectionHasNoRulesLine)
{
    auto set = LoadGenes("[genes G]\ngene A A, a\n[rules R]\nbaseon G\nA,- say agouti\n");
    ASSERT_TRUE(set);
    CTestMating m;
    m.Update(0, "Aa", set->FindGenomeByName("R"), FALSE);
    m.Update(1, "aa", set->FindGenomeByName("R"), FALSE);
    const CString text = m.Predict(*set, *set->FindGenomeByName("R"));
    EXPECT_EQ(text.Find("Rules section:"), -1) << text;
    // Aa with aa can give only Aa or aa, hence two genotypes. With a single rules section the text
    // has no line naming it.
    EXPECT_NE(text.Find("2 potential genotypes:"), -1) << text;
}

TEST(MakeSentenceTest, Cases)
{
    // The text is trimmed, its first letter made a capital, and a full stop with a space added
    // when it has no closing mark. Text that already ends in a full stop or question mark gets
    // neither the stop nor the space, and blank text stays empty.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"  standard configuration for Rex  ", "Standard configuration for Rex. "},
        {"done.", "Done."},
        {"Really?", "Really?"},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(MakeSentence(c.in), c.out) << c.in;
}

TEST(GeneConfigFilesTest, StandardConfigurationsListTextFilesFirst)
{
    const CString folder = AppendPath(GetTempFolder(), "standard");
    CreateFolder(folder);
    // The name sorts before the others, yet the file is expected last: files ending in .txt come
    // first, whatever the case of the extension, and .gen files after them. README.md has neither
    // ending and is left out.
    WriteAll(AppendPath(folder, "Abyssinian.gen"), "junk");
    WriteAll(AppendPath(folder, "Rex.txt"), "desc Standard configuration for Rex\n[genes G]\ngene A A, a\n");
    WriteAll(AppendPath(folder, "Broken.TXT"), "[genes G]\ngene\n");
    WriteAll(AppendPath(folder, "README.md"), "not a configuration");
    CStringArray names;
    ListStandardGeneConfigurationFiles(folder, names);
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_STREQ(names[0], "Broken.TXT");
    EXPECT_STREQ(names[1], "Rex.txt");
    EXPECT_STREQ(names[2], "Abyssinian.gen");

    // The same object is used for all loads, so the description has to be checked before the next
    // load.
    CStandardGeneConfiguration c;
    EXPECT_STREQ(LoadStandardGeneConfiguration(folder, "Rex.txt", c), "");
    EXPECT_STREQ(MakeSentence(c.description), "Standard configuration for Rex. ");
    EXPECT_NE(LoadStandardGeneConfiguration(folder, "Broken.TXT", c)
                  .Find("Error in standard gene configuration "
                        "'Broken.TXT', line 2"),
              -1);
    const CString gen = LoadStandardGeneConfiguration(folder, "Abyssinian.gen", c);
    EXPECT_NE(gen.Find("Error in standard gene configuration 'Abyssinian.gen', "), -1) << gen;
    // The middle of the message depends on what reading the junk runs into, so only its start and
    // its last 26 characters are compared.
    EXPECT_EQ(gen.Right(26), " Please report this error.") << gen;
    // A file gone after listing gives the error, not a crash.
    EXPECT_NE(LoadStandardGeneConfiguration(folder, "Gone.gen", c).Find("'Gone.gen'"), -1);

    // The shipped folder offers the cavy configuration, which loads.
    ListStandardGeneConfigurationFiles(GetStandardGeneConfigurationsFolder(), names);
    // The array still held the three names from above. Listing has to replace them, or the loop
    // would look for Broken.TXT in the shipped folder and fail.
    ASSERT_GE(names.GetSize(), 1);
    for (int i = 0; i < names.GetSize(); ++i)
        EXPECT_STREQ(LoadStandardGeneConfiguration(GetStandardGeneConfigurationsFolder(), names[i], c), "");
}

TEST(GeneConfigFilesTest, ReplacingKeepsTheOldFileUntilTheNewOneIsInPlace)
{
    const CString data = GetDataFolder();
    CreateFolder(data);
    // Both forms of the configuration are put in the data folder, so that each step can show which
    // of them it touched.
    const CString text = AppendPath(data, GENETICS_TEXT_FILE), gen = AppendPath(data, GENETICS_ENCIPHERED_FILE);
    WriteAll(text, "old text\n");
    WriteAll(gen, "old gen");
    const CString source = AppendPath(GetTempFolder(), "import.txt");
    WriteAll(source, "[genes G]\ngene A A, a\n");

    // A source that cannot be read changes nothing.
    const CString locked = AppendPath(GetTempFolder(), "locked.txt");
    WriteAll(locked, "secret");
    chmod(locked, 0);
    CString error;
    // Root can read a file whatever its permission bits say, so the locked file proves something
    // only for another user. The missing source below covers the failure for root too.
    if (geteuid() != 0) {
        EXPECT_FALSE(ReplaceGeneConfigurationFile(locked, FILEKIND_TEXT, TRUE, error));
        EXPECT_FALSE(error.IsEmpty());
        EXPECT_STREQ(ReadAll(text), "old text\n");
        EXPECT_TRUE(FileExists(gen));
    }
    EXPECT_FALSE(ReplaceGeneConfigurationFile(AppendPath(GetTempFolder(), "missing.txt"), FILEKIND_TEXT, TRUE, error));
    EXPECT_STREQ(ReadAll(text), "old text\n");
    EXPECT_TRUE(FileExists(gen));

    // Import: the new text in place, then the enciphered file goes.
    EXPECT_TRUE(ReplaceGeneConfigurationFile(source, FILEKIND_TEXT, TRUE, error)) << error;
    EXPECT_STREQ(ReadAll(text), "[genes G]\ngene A A, a\n");
    // Had the old enciphered file stayed, the folder would hold two different configurations at
    // once.
    EXPECT_FALSE(FileExists(gen));
}

TEST(GeneConfigFilesTest, EditKeepsLongLinesWhole)
{
    const CString path = AppendPath(GetTempFolder(), "edit.txt");
    CString longLine('x', 5000);
    // The first line ends in CR LF and the others in LF. Both endings are stripped on reading,
    // while the spaces around "indented" belong to the line and stay.
    WriteAll(path, CString("# first\r\n  indented  \n") + longLine + "\n");
    CStringArray lines;
    CString error;
    ASSERT_TRUE(ReadGeneConfigurationForEdit(path, lines, error)) << error;
    // The line feed that ends the last line does not start a fourth, empty line.
    ASSERT_EQ(lines.GetSize(), 3);
    EXPECT_STREQ(lines[1], "  indented  ");
    EXPECT_EQ(lines[2].GetLength(), 5000);
    lines.Add("# added");
    ASSERT_TRUE(WriteGeneConfigurationText(path, lines, error)) << error;
    // Each line is written with a plain LF, the last one included, so the CR of the first line is
    // gone after a save.
    EXPECT_STREQ(ReadAll(path), CString("# first\n  indented  \n") + longLine + "\n# added\n");
    // A missing file edits as empty.
    ASSERT_TRUE(ReadGeneConfigurationForEdit(AppendPath(GetTempFolder(), "none.txt"), lines, error));
    // The array held four lines before this call, so reading a missing file must empty it as well
    // as succeed.
    EXPECT_EQ(lines.GetSize(), 0);
    // A folder that cannot take the file reports it and leaves nothing behind.
    EXPECT_FALSE(WriteGeneConfigurationText(AppendPath(GetTempFolder(), "no/such/folder.txt"), lines, error));
    EXPECT_FALSE(error.IsEmpty());
}

// A FIFO named as a gene configuration is opened without waiting, and refused with what it is,
// for editing as for loading (in either of the two forms).
TEST(GeneConfigFilesTest, ANamedPipeIsRefusedWithWhatItIs)
{
    // Opening a FIFO for reading normally blocks until some process opens it for writing, so a
    // plain open would hang here.
    CGuardedFifo fifo(AppendPath(GetTempFolder(), "pipe.txt").GetString());
    ASSERT_TRUE(fifo.IsMade());
    const char* said = "(Is a named pipe (FIFO), not an ordinary file)";
    CStringArray lines;
    CString error;
    EXPECT_FALSE(ReadGeneConfigurationForEdit(fifo.GetPath(), lines, error));
    EXPECT_NE(error.Find(said), -1) << error;
    for (int kind : {FILEKIND_TEXT, FILEKIND_GENETICS}) {
        // The message is emptied on each round, so that one left from the round before cannot
        // satisfy the check.
        error.Empty();
        EXPECT_FALSE(ReadGeneConfigurationLines(fifo.GetPath(), kind, lines, FALSE, &error));
        EXPECT_NE(error.Find(said), -1) << error;
    }
    EXPECT_FALSE(fifo.ReaderWaited());
}

TEST(GenotypeSelectPagesTest, PagesContinuationsAndSex)
{
    // The sheet is filled past one page: of the 20 Colour rows, 13 go on the first page and the
    // other 7 on a continuation titled "Colour 2". The Males tab has only a button flagged M.
    CString text = "[genes G]\ngene A A, a\ngene B B, b\nselectgenotype tab label=Colour\n";
    for (int i = 0; i < 20; ++i)
        text += "selectgenotype genes choices=AA|aa\n";
    text += "selectgenotype tab label=Coat\nselectgenotype genes choices=BB|bb\n"
            "selectgenotype tab label=Males\nselectgenotype button label=Go onclick=BB flags=M\n";
    auto set = LoadGenes(text);
    ASSERT_TRUE(set);
    const CGenome& section = *set->GetGenome(0);
    // The count is of tabs with something to show for the sex, not of continuation pages. For sex
    // 0 that is Colour and Coat, although the sheet planned below has three pages; sex 1 also gets
    // Males.
    EXPECT_EQ(CountGenotypeSelectPages(section, 0), 2);
    EXPECT_EQ(CountGenotypeSelectPages(section, 1), 3);
    std::vector<CGenotypeSelectPagePlan> pages;
    PlanGenotypeSelectSheet(section, 0, pages);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_STREQ(pages[0].title, "Colour");
    EXPECT_EQ(pages[0].elements.size(), 13u);
    EXPECT_STREQ(pages[1].title, "Colour 2");
    EXPECT_EQ(pages[1].elements.size(), 7u);
    EXPECT_STREQ(pages[2].title, "Coat");
    // Before any tab the controls start the group "Genes".
    auto untabbed = LoadGenes("[genes G]\ngene A A, a\nselectgenotype genes choices=AA|aa\n"
                              "selectgenotype genes choices=Aa|aa\nselectgenotype tab label=Two\n"
                              "selectgenotype genes choices=AA|Aa\n");
    ASSERT_TRUE(untabbed);
    PlanGenotypeSelectSheet(*untabbed->GetGenome(0), 0, pages);
    // The vector held three pages before, so planning replaces its content instead of adding to
    // it.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_STREQ(pages[0].title, "General");
    // The groups run parallel to the elements. Only the first control of the untabbed page carries
    // the title, and a page that comes from a tab gets none.
    EXPECT_STREQ(pages[0].groups[0], "Genes");
    EXPECT_STREQ(pages[0].groups[1], "");
    EXPECT_STREQ(pages[1].groups[0], "");

    auto plain = LoadGenes("[genes G]\ngene A A, a\nselectgenotype genes choices=AA|aa\n"
                           "selectgenotype genes choices=Male:AA|Female:aa flags=F\n");
    ASSERT_TRUE(plain);
    EXPECT_EQ(CountGenotypeSelectPages(*plain->GetGenome(0), 1), 1);
    CGenotypeSelectPagePlan page;
    PlanGenotypeSelectDialog(*plain->GetGenome(0), 1, page);
    // The second control is flagged F and drops out for sex 1, which leaves one element on the one
    // page.
    EXPECT_EQ(page.elements.size(), 1u);
    EXPECT_STREQ(page.groups[0], "") << "no group title is added on a single page";
    auto none = LoadGenes("[genes G]\ngene A A, a\nselectgenotype tab label=X\n");
    ASSERT_TRUE(none);
    // A tab without controls makes no page, so the count can be 0 even though the section has a
    // selectgenotype line.
    EXPECT_EQ(CountGenotypeSelectPages(*none->GetGenome(0), 0), 0);
}

TEST(PopulationDefaultsDataTest, LookupsAndRemovals)
{
    // Codes and frequencies are kept in two parallel vectors, so a removal must take the same
    // position out of both. Removing 5 from the middle of 3, 5, 7 would show any slip between
    // them.
    CGeneticsPopulationDefaultsData d;
    d.SetAlleleFrequency(3, 0.25);
    d.SetAlleleFrequency(5, 0.5);
    d.SetAlleleFrequency(7, 0.75);
    d.SetPolygeneDefault(2, 4.5);
    double v = 0;
    EXPECT_TRUE(d.GetAlleleFrequency(5, v));
    EXPECT_DOUBLE_EQ(v, 0.5);
    EXPECT_FALSE(d.GetAlleleFrequency(4, v));
    d.RemoveAlleleFrequency(5);
    // Code 9 was never set, and removing it must change nothing.
    d.RemoveAlleleFrequency(9);
    EXPECT_EQ(d.alleleCodes, (std::vector<int>{3, 7}));
    EXPECT_EQ(d.alleleFrequencies, (std::vector<double>{0.25, 0.75}));
    // The polygene defaults are kept apart from the allele frequencies, so the removals above
    // leave this one alone.
    EXPECT_TRUE(d.GetPolygeneDefault(2, v));
    EXPECT_DOUBLE_EQ(v, 4.5);
    d.RemovePolygeneDefault(2);
    EXPECT_FALSE(d.GetPolygeneDefault(2, v));
    EXPECT_TRUE(d.polygeneDefaults.empty());
}

/*
 * Drives the gene configuration loader through real files in the data folder, then checks the
 * resulting configuration, the reported errors and the saved population defaults. Most tests write
 * one or more input files, call ReloadGeneConfiguration and read the global configuration or its
 * last error. Files, message box handler and current configuration outlive a single test, so the
 * fixture clears the files first and afterwards puts back the handler and drops the configuration.
 * The last test passes randomly altered texts directly to LoadGeneConfigurationText instead.
 */
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageBox.h"

#include "foundation/FileKinds.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"
#include "genetics/MatingPrediction.h"
#include "genetics/PopulationDefaults.h"

#include <gtest/gtest.h>

namespace {
// Creates the file or empties an existing one, and writes the characters without a terminating
// zero. The destructor of f closes the file on return, so a reload that follows finds the whole
// text on disk.
void WriteFile(const CString& name, const CString& text)
{
    CFile f(AppendPath(GetDataFolder(), name), CFile::modeCreate | CFile::modeWrite);
    f.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
}

void RemoveFile(const CString& name)
{
    const CString path = AppendPath(GetDataFolder(), name);
    if (FileExists(path))
        DeleteFile(path);
}

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first test expects a daughter's result line to end in "(F)", so the sex letters must
        // be known before any litter is formatted.
        AddTerm("MaleLetter", "M");
        AddTerm("FemaleLetter", "F");
        // Files are cleared before a test rather than after it, so leftovers of an aborted run
        // cannot change which file the loader picks.
        for (LPCTSTR f : {GENETICS_TEXT_FILE, GENETICS_ENCIPHERED_FILE, GENETICS_USER_FILE, GENETICS_DEFAULTS_FILE})
            RemoveFile(f);
        // Collects the texts instead of showing a box, which would stop an unattended run, and
        // answers 1 as if a button had been pressed. The lambda holds this, so it must not stay
        // installed longer than the fixture lives.
        m_old = AfxSetMessageBoxHandler([this](const CString& text, UINT, UINT) {
            m_shown.Add(text);
            return 1;
        });
    }
    void TearDown() override
    {
        AfxSetMessageBoxHandler(m_old);
        // The current configuration is global; without this the next test could start with the one
        // loaded here.
        DeleteCurrentGeneConfiguration();
    }

    CStringArray m_shown;
    AfxMessageBoxHandler m_old;
};
}  // namespace

// First use installs the standard cavy configuration, which loads and predicts litters.
TEST_F(LoaderTest, StandardConfigurationIsInstalledAndLoads)
{
    ASSERT_TRUE(ReloadGeneConfiguration(TRUE, TRUE)) << GetLastGeneConfigurationError();
    EXPECT_TRUE(FileExists(AppendPath(GetDataFolder(), GENETICS_TEXT_FILE)));
    const CGenomeSet& set = *GetCurrentGeneConfiguration();
    ASSERT_EQ(3, set.GetGenomeCount());
    EXPECT_STREQ("1.0 (cavy standard)", set.GetVersionText());
    // Find returns 0 only when the notes begin with this text; the next check accepts any
    // position, as -1 means not found.
    EXPECT_EQ(0, set.GetNotes().Find("Albino series background frequencies: C=80.00%  ck=5.00%"));
    EXPECT_NE(-1, set.GetNotes().Find("Example: aa BB EE: black"));
    const CGenome& cavy = *set.GetGenome(0);
    // Only the first line of each litter is compared. Three heterozygous genes against recessives
    // give 1/2 * 1/2 * 1/2 = 12.50%. The roan cross gives 66.67%, which is 0.5 / 0.75: one
    // homozygous quarter of the 1:2:1 ratio is left out and the rest is scaled up.
    struct Mating {
        const char* sow;
        const char* boar;
        const char* firstLine;
    } matings[] = {
        {"aa BB EE", "aa BB EE", "100.00% aa BB EE - black (Standard)"},
        {"Aa Bb Ee", "aa bb ee", "12.50%  Aa Bb Ee - golden agouti carrying chocolate + self + red (Standard)"},
        {"aa BB EE Cca", "aa BB EE caca", "50.00%  aa BB EE Cca - black carrying Himalayan (Standard) [Standard]"},
        {"aa BB EE Rnrn", "aa BB EE Rnrn", "66.67%  aa BB EE Rnrn - black roan (Standard)"},
        {"aa BB EE X2,X1", "aa BB EE X1 Y2", "25.00%  aa BB EE X1X2 - black (Standard) (F)"},
    };
    for (const Mating& m : matings) {
        CAllelePairList sow, boar;
        // Parse returns an empty string on success, otherwise the error text, so comparing with ""
        // also prints the reason for a failure.
        ASSERT_STREQ("", sow.Parse(m.sow, cavy, SEX_FEMALE, 0));
        ASSERT_STREQ("", boar.Parse(m.boar, cavy, SEX_MALE, 0));
        // Assumed pairs are added after parsing and before the prediction, so that genes the text
        // leaves out take part in the cross.
        cavy.AddAssumedAlleles(sow, SEX_FEMALE);
        cavy.AddAssumedAlleles(boar, SEX_MALE);
        CPotentialLitter litter;
        ASSERT_STREQ("", cavy.PredictMating(litter, sow, boar));
        CStringArray lines;
        litter.GetGenotypeLines(lines);
        // Stops the test here if the litter is empty, because lines[0] is read next.
        ASSERT_GT(lines.GetSize(), 0);
        EXPECT_STREQ(m.firstLine, lines[0]) << m.sow << " x " << m.boar;
    }
    EXPECT_EQ(0, m_shown.GetSize());
}

TEST_F(LoaderTest, TextFileWinsOverTheEncipheredOne)
{
    CByteArray data;
    // The enciphered form is a byte array, so it is written by its size and not as text through
    // WriteFile.
    EncipherGeneConfiguration("[genes Enciphered]\ngene B B, b\n", data);
    CFile f(AppendPath(GetDataFolder(), GENETICS_ENCIPHERED_FILE), CFile::modeCreate | CFile::modeWrite);
    f.Write(data.GetData(), static_cast<UINT>(data.GetSize()));
    // f lives until the end of the test, so it has to be closed by hand before the loader opens
    // the same file.
    f.Close();
    ASSERT_TRUE(ReloadGeneConfiguration(TRUE, TRUE));
    EXPECT_TRUE(GetCurrentGeneConfiguration()->FindGenomeByName("Enciphered"));
    // From here both files exist, and finding "Plain" shows that the text file was taken.
    WriteFile(GENETICS_TEXT_FILE, "[genes Plain]\ngene B B, b\n");
    ASSERT_TRUE(ReloadGeneConfiguration(TRUE, TRUE));
    EXPECT_TRUE(GetCurrentGeneConfiguration()->FindGenomeByName("Plain"));
}

// A failed forced load leaves no configuration and says why once; a non-forced one does not
// read again.
TEST_F(LoaderTest, FailedLoadLeavesNoConfiguration)
{
    WriteFile(GENETICS_TEXT_FILE, "[genes G]\ngene B B, b\n");
    ASSERT_TRUE(ReloadGeneConfiguration(TRUE, TRUE));
    WriteFile(GENETICS_TEXT_FILE, "[genes G]\ngene B B\n");
    // Without force the configuration already in memory counts as loaded, so the broken file on
    // disk goes unnoticed.
    EXPECT_TRUE(ReloadGeneConfiguration(FALSE, TRUE));
    EXPECT_FALSE(ReloadGeneConfiguration(TRUE, TRUE));
    EXPECT_EQ(nullptr, GetCurrentGeneConfiguration());
    ASSERT_EQ(1, m_shown.GetSize());
    EXPECT_STREQ("Error in Genetics.Txt, line 2, insufficient alleles given", m_shown[0]);
    EXPECT_NE(-1, GetGeneticsUnavailableText().Find("Mendelian Genetics"));
    // The failure is remembered as well: the unforced call returns FALSE and adds no second
    // message.
    EXPECT_FALSE(ReloadGeneConfiguration(FALSE, TRUE));
    EXPECT_EQ(1, m_shown.GetSize());
}

TEST_F(LoaderTest, LongLinesStayWhole)
{
    // 500 times the five letters of "black" make a text of 2500 characters. The rule after it
    // shows that the end of the long line was still recognised.
    CString genes = "[genes G]\ngene B B, b\nBB means ";
    for (int i = 0; i < 500; ++i)
        genes += "black";
    WriteFile(GENETICS_TEXT_FILE, genes + "\nb,b means brown\n");
    ASSERT_TRUE(ReloadGeneConfiguration(TRUE, FALSE)) << GetLastGeneConfigurationError();
    const CGenome& g = *GetCurrentGeneConfiguration()->GetGenome(0);
    ASSERT_EQ(2, g.GetRuleCount());
    EXPECT_EQ(2500, g.GetRule(0).text.GetLength());
}

TEST_F(LoaderTest, ExtensionFileFillsPlaceholders)
{
    WriteFile(GENETICS_TEXT_FILE, "[genes G]\ngene B B, b\n#$Colours\n");
    WriteFile(GENETICS_USER_FILE, "ignored before a block\n#$colours\nBB means black\nbb meens brown\n");
    EXPECT_FALSE(ReloadGeneConfiguration(TRUE, FALSE));
    EXPECT_STREQ("Error in Genetics.Txt, line 4 (gene configuration extension file), unknown control line",
                 GetLastGeneConfigurationError());
    WriteFile(GENETICS_USER_FILE, "#$Colours\nBB means black\n#$Other\nbb means brown\n");
    EXPECT_FALSE(ReloadGeneConfiguration(TRUE, FALSE));
    EXPECT_STREQ("Error in Genetics.Txt, user gene configuration file contains unrecognized section 'Other' near "
                 "line 5",
                 GetLastGeneConfigurationError());
    WriteFile(GENETICS_USER_FILE, "#$Colours\nBB means black\n");
    ASSERT_TRUE(ReloadGeneConfiguration(TRUE, FALSE));
    EXPECT_EQ(1, GetCurrentGeneConfiguration()->GetGenome(0)->GetRuleCount());
}

// Blocks of the user's file take the configuration's placeholders in order: blocks of one name
// fill that name's placeholders one after the other (letter case ignored), the same heading
// again goes on with the open block, and a block finds only a placeholder no block took.
TEST_F(LoaderTest, ExtensionBlocksTakeThePlaceholdersInOrder)
{
    struct Case {
        const char* config;  // after "[genes G]" and its genes
        const char* user;
        const char* rules;  // the texts of the section's rules, or the error
    } cases[] = {
        {"#$Colours\n#$Marks\n#$colours\n",
         "#$COLOURS\nBB means black\n#$Marks\nBb means marked\n#$colours\nbb means brown\n", "black|marked|brown|"},
        {"#$Colours\n", "#$Colours\nBB means black\n#$Colours\nbb means brown\n", "black|brown|"},
        {"#$Colours\nBb means mixed\n", "", "mixed|"},
        {"#$Colours\n", "#$Colours\nBB means black\n#$Other\n#$colours\nbb means brown\n",
         "user gene configuration file contains unrecognized section 'Other' near line 4"},
        {"#$Colours\n", "#$Colours\nBB means black\n#$Marks\n#$Colours\nbb means brown\n",
         "user gene configuration file contains unrecognized section 'Marks' near line 4"},
    };
    for (const Case& c : cases) {
        WriteFile(GENETICS_TEXT_FILE, CString("[genes G]\ngene B B, b\n") + c.config);
        WriteFile(GENETICS_USER_FILE, c.user);
        // Holds either the rule texts, each followed by "|", or the error, so one comparison
        // serves both kinds of case.
        CString rules;
        if (ReloadGeneConfiguration(TRUE, FALSE)) {
            const CGenome& g = *GetCurrentGeneConfiguration()->GetGenome(0);
            for (int i = 0; i < g.GetRuleCount(); ++i)
                rules += g.GetRule(i).text + "|";
        } else
            rules = GetLastGeneConfigurationError();
        // A substring search, because the error text has a prefix in front of the part given in
        // the table.
        EXPECT_NE(rules.Find(c.rules), -1) << c.user << " gave " << rules.GetString();
    }
}

TEST_F(LoaderTest, PopulationDefaults)
{
    WriteFile(GENETICS_TEXT_FILE, "[genes G]\ngene C C, ch, c\npolygene weight default=900 ranges=0,light,10\n"
                                  "[rules R]\nbaseon G\n");
    // Only the first and the last setting take effect: 101 is no valid percentage, "10 %" is not
    // accepted with its separate sign, and "light" is a range symbol, not an allele. Such lines
    // are passed over and do not make the load fail. Keywords may be in either letter case.
    WriteFile(GENETICS_DEFAULTS_FILE, "# mine\nALLELEDISTRIBUTION ch 12.5\nalleledistribution c 101\n"
                                      "alleledistribution C 10 %\nalleledistribution light 20\n"
                                      "polygenedefault weight 850\n");
    ASSERT_TRUE(ReloadGeneConfiguration(TRUE, FALSE));
    const CGenomeSet& set = *GetCurrentGeneConfiguration();
    CString e;
    // Genome 0 is the genes section and 1 the rules section based on it; both must see the changed
    // values.
    for (int s = 0; s < 2; ++s) {
        const CGenome& g = *set.GetGenome(s);
        EXPECT_DOUBLE_EQ(0.125, g.GetAlleleFrequency(g.LookupSymbol("ch", 0, e)));
        // The rejected line leaves c at its even share among the three alleles.
        EXPECT_NEAR(1.0 / 3, g.GetAlleleFrequency(g.LookupSymbol("c", 0, e)), 1e-12);
        // Genes are numbered from 1, so weight, declared after C, is gene 2.
        EXPECT_DOUBLE_EQ(850, g.GetGene(2)->GetDefaultValue());
    }
    CGeneticsPopulationDefaultsData data;
    LoadPopulationDefaults(data, set);
    // Writing the data back keeps just the accepted settings, with keywords in lower case and
    // without the "# mine" comment.
    ASSERT_TRUE(SavePopulationDefaults(data, set));
    CStringArray lines;
    ASSERT_TRUE(ReadTextFileLines(GetPopulationDefaultsFile(), FILEKIND_TEXT, lines, e));
    ASSERT_EQ(2, lines.GetSize());
    EXPECT_STREQ("alleledistribution ch 12.5", lines[0]);
    EXPECT_STREQ("polygenedefault weight 850", lines[1]);
    // With nothing left to store, saving removes the file instead of leaving an empty one.
    data.Clear();
    ASSERT_TRUE(SavePopulationDefaults(data, set));
    EXPECT_FALSE(FileExists(GetPopulationDefaultsFile()));
}

// Damaged configurations end in a message or load; they never crash or hang.
TEST_F(LoaderTest, DamagedConfigurationsEndInMessages)
{
    CStringArray lines;
    CString error;
    ASSERT_TRUE(ReadTextFileLines(GetStandardGeneConfigurationPath(), FILEKIND_TEXT, lines, error));
    const CString original = JoinStrings(lines, "\n");
    // A fixed seed gives the same texts on every run, so a failure can be repeated. Adding or
    // removing a call of next changes every text after it.
    unsigned seed = 27;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    const char noise[] = " ,;:=-!?#$%@|\\\"()*~aAbBeE019";
    int failures = 0;
    for (int round = 0; round < 400; ++round) {
        CString text = original;
        // The limit is drawn again before each pass: at least one character is changed, at most
        // four.
        for (int k = 0; k < 1 + static_cast<int>(next() % 4); ++k) {
            const int at = static_cast<int>(next() % static_cast<unsigned>(text.GetLength()));
            // Subtracting 1 keeps the terminating zero of noise out of the text. The position may
            // be that of a line break, which joins two lines.
            text.SetAt(at, noise[next() % (sizeof noise - 1)]);
        }
        auto set = LoadGeneConfigurationText(text, error);
        if (!set) {
            // A null result must come with a reason; an empty error would leave the user without
            // one.
            EXPECT_FALSE(error.IsEmpty());
            ++failures;
            continue;
        }
        // What loads can predict a litter of two genotypes written with its own alleles.
        const CGenome& g = *set->GetGenome(0);
        CAllelePairList a, b;
        // The results of Parse are ignored, because the damage may have removed or renamed these
        // alleles.
        a.Parse("Aa Bb Ee Cca", g, 0, ParseLenient);
        b.Parse("aa bb ee caca", g, 1, ParseLenient);
        CPotentialLitter litter;
        g.PredictMating(litter, a, b);
        CStringArray out;
        litter.GetGenotypeLines(out);
    }
    // If every damaged text loaded, the error branch above would not have been tested at all.
    EXPECT_GT(failures, 0);
    // Random genotype texts against the intact configuration: a message or a genotype.
    auto set = LoadGeneConfigurationText(original, error);
    ASSERT_TRUE(set) << error;
    for (int round = 0; round < 2000; ++round) {
        CString text;
        for (int k = 0; k < 1 + static_cast<int>(next() % 12); ++k)
            text += noise[next() % (sizeof noise - 1)];
        for (int s = 0; s < set->GetGenomeCount(); ++s) {
            CAllelePairList genotype;
            CStringArray messages;
            // Sex, parse flags and output flags are random too. Nothing is expected of the values;
            // the test is that both calls return.
            const CString e =
                genotype.Parse(text, *set->GetGenome(s), static_cast<int>(next() % 3), next() % 8, nullptr, &messages);
            if (e.IsEmpty())
                genotype.ToText(*set->GetGenome(s), next() % 32);
        }
    }
}

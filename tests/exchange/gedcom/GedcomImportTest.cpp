// The GEDCOM import: a file written as another program writes them, in its character sets
// and line ends, gives the same animals and the same report; level jumps and damage change
// nothing.
#include "registers/RegTags.h"

#include "exchange/ImportInput.h"
#include "exchange/gedcom/GedcomImport.h"
#include "exchange/gedcom/GedcomText.h"

#include "tests/exchange/DamagedInput.h"
#include "tests/exchange/text/TextImportTestSupport.h"
#include "tests/support/ScopedTerms.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <set>

namespace {

// HEAD/SOUR, a child in two families, CONC/CONT, a cycle of parents, a tag of the program's
// own, an individual without NAME, SEX U, and lines after TRLR.
const char kFile[] = "0 HEAD\n"
                     "1 SOUR OTHERPROG\n"
                     "2 VERS 5.1\n"
                     "1 CHAR UTF-8\n"
                     "0 @I1@ INDI\n"
                     "1 NAME John /Smith/\n"
                     "1 SEX M\n"
                     "1 BIRT\n"
                     "2 DATE 1 JAN 2001\n"
                     "0 @I2@ INDI\n"
                     "1 NAME Jos\xC3\xA9 /Mart\xC3\xADn/\n"
                     "1 SEX F\n"
                     "1 _MYTAG whatever\n"
                     "0 @I3@ INDI\n"
                     "  1 NAME Ki\n"
                     "2 CONC d\n"
                     "1 NOTE first\n"
                     "2 CONT second\n"
                     "2 CONC  half\n"
                     "1 DEAT\n"
                     "2 DATE 2005\n"
                     "0 @I4@ INDI\n"
                     "1 NAME Uncle\n"
                     "1 SEX U\n"
                     "0 @I5@ INDI\n"
                     "1 NAME Loop A\n"
                     "0 @I6@ INDI\n"
                     "1 NAME Loop B\n"
                     "0 @I7@ INDI\n"
                     "1 SEX M\n"
                     "0 @F1@ FAM\n"
                     "1 HUSB @I1@\n"
                     "1 WIFE @I2@\n"
                     "1 CHIL @I3@\n"
                     "0 @F2@ FAM\n"
                     "1 HUSB @I4@\n"
                     "1 CHIL @I3@\n"
                     "0 @F3@ FAM\n"
                     "1 HUSB @I5@\n"
                     "1 CHIL @I6@\n"
                     "0 @F4@ FAM\n"
                     "1 HUSB @I6@\n"
                     "1 CHIL @I5@\n"
                     "0 TRLR\n"
                     "0 @I8@ INDI\n"
                     "1 NAME After The End\n";

std::string Replace(std::string s, const std::string& from, const std::string& to)
{
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

std::string ToUtf16LE(const std::string& utf8)
{
    std::string out = "\xFF\xFE";
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = utf8[i];
        char32_t cp = c;
        int n = 1;
        if (c >= 0xE0)
            cp = ((c & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F), n = 3;
        else if (c >= 0xC0)
            cp = ((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F), n = 2;
        out += static_cast<char>(cp & 0xFF);
        out += static_cast<char>(cp >> 8);
        i += static_cast<size_t>(n);
    }
    return out;
}

// The questions' script, with the record chosen in "Resolve Ambiguity" and the records offered.
struct CGedcomScript : CImportScript {
    int SelectAmong(CReg&, CRegIndex&, const std::vector<int>& offered, const CString& caption,
                    const CString& message) override
    {
        m_selectCaptions.push_back(caption);
        m_selectMessages.push_back(message);
        m_offered.push_back(offered);
        return Next(m_selections, int(ENTRY_NONE));
    }
    std::deque<int> m_selections;
    std::vector<CString> m_selectCaptions, m_selectMessages;
    std::vector<std::vector<int>> m_offered;
};

struct CGedcomRun {
    CGedcomScript script;
    CTestLookups lookups;
    CImportReport report;
    CImportGedcomSettings settings;
    CImportRunOptions options;

    BOOL Run(CAnimalTestDoc& doc, const std::string& bytes)
    {
        report = CImportReport();
        return Run(doc, reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    }
    BOOL Run(CAnimalTestDoc& doc, const BYTE* pData, size_t nSize)
    {
        CImportContext context(doc, script, report, "tree.ged", &lookups);
        context.m_options = options;
        return RunGedcomImport(context, settings, pData, nSize);
    }
};

// Every animal as "name|sex|sire|dam|birth|notes", sorted.
std::vector<std::string> Animals(CAnimalTestDoc& doc)
{
    std::vector<std::string> out;
    CReg& reg = doc.Animals();
    auto nameOf = [&](int e) { return e == ENTRY_NONE ? CString() : reg.GetEnt(e)->GetTextFieldVal(a_str_name); };
    for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1)) {
        CAnimalEnt& a = doc.Ent(e);
        CString notes = a.GetTextFieldVal(g_strmulti_notes);
        const CString sexLetter = a.GetSexLetter();  // "?" when the sex is not known
        const CString sex = sexLetter == "?" ? CString() : sexLetter.Left(1);
        notes.Replace("\r\n", "/");
        const CString s = a.GetTextFieldVal(a_str_name) + "|" + sex + "|" +
                          nameOf(a.GetRefOrDefault(a_refanimal_father, ENTRY_NONE)) + "|" +
                          nameOf(a.GetRefOrDefault(a_refanimal_mother, ENTRY_NONE)) + "|" +
                          (a.IsFieldEmpty(a_date_birth) ? "" : "born") + "|" + notes;
        out.push_back(s.GetString());
    }
    std::sort(out.begin(), out.end());
    return out;
}

CString Mapped(EField field, const char* path)
{
    CString s;
    s.Format("+%s;%d;0;1;1;", path, static_cast<int>(field));
    return s;
}

TEST(GedcomImportTest, AnotherProgramsFileInEveryCharsetAndLineEndGivesTheSameAnimalsAndReport)
{
    const std::string utf8 = kFile;
    const std::string ansel = Replace(Replace(Replace(utf8, "1 CHAR UTF-8", "1 CHAR ANSEL"), "Jos\xC3\xA9",
                                              "Jos\xE2"
                                              "e"),
                                      "Mart\xC3\xADn",
                                      "Mart\xE2i"
                                      "n");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"UTF-8", utf8},
        {"UTF-8 with a mark, CR LF", "\xEF\xBB\xBF" + Replace(utf8, "\n", "\r\n")},
        {"ANSEL, lone CR", Replace(ansel, "\n", "\r")},
        {"UTF-16", ToUtf16LE(Replace(utf8, "1 CHAR UTF-8", "1 CHAR UNICODE"))},
        {"IBMPC (code page 437)",
         Replace(Replace(Replace(utf8, "1 CHAR UTF-8", "1 CHAR IBMPC"), "Jos\xC3\xA9", "Jos\x82"), "Mart\xC3\xADn",
                 "Mart\xA1n")},
    };
    const std::vector<std::string> expected = {
        "Jos\xC3\xA9 Mart\xC3\xADn|F||||",
        "John Smith|M|||born|",
        "Kid||Uncle|Jos\xC3\xA9 Mart\xC3\xADn||first/second half",
        "Loop A||Loop B|||",
        // Husbands without a SEX line of their own take the sire's sex.
        "Loop B|M||||",
        "Uncle|M||||",
    };
    CString firstReport;
    for (const auto& c : cases) {
        CAnimalTestDoc doc;
        CGedcomRun run;
        run.settings.m_importFields.Add(Mapped(a_date_birth, "birt|date"));
        run.settings.m_importFields.Add(Mapped(g_strmulti_notes, "NOTE"));
        ASSERT_TRUE(run.Run(doc, c.bytes)) << c.what << "\n" << run.report.Format().GetString();
        std::vector<std::string> want = expected;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(Animals(doc), want) << c.what;
        const CString text = run.report.Format();
        // The cycle loses its closing link, named with the CHIL line that gave it; the skipped
        // lines are counted.
        EXPECT_NE(text.Find("tree.ged, line 40: Warning: Loop B and Loop A are each other's ancestors; the link from "
                            "Loop B to its parent Loop A was left out."),
                  -1)
            << text.GetString();
        // An individual without NAME is skipped and counted, and the import goes on with the rest
        // of the file rather than stopping at it.
        EXPECT_NE(text.Find("1 individual without a NAME line was skipped."), -1) << text.GetString();
        EXPECT_NE(text.Find("_MYTAG (1)"), -1) << text.GetString();
        EXPECT_NE(text.Find("DEAT (1)"), -1) << text.GetString();
        if (firstReport.IsEmpty())
            firstReport = text;
        EXPECT_EQ(text, firstReport) << c.what;
    }
}

// The import is whole or nothing: a level jump refuses the whole file, and the individuals read
// before it are not kept either.
TEST(GedcomImportTest, ALevelJumpNamesItsLineAndChangesNothing)
{
    CAnimalTestDoc doc;
    CGedcomRun run;
    EXPECT_FALSE(run.Run(doc, "0 HEAD\n0 @I1@ INDI\n1 NAME Fine\n0 @I2@ INDI\n2 DATE 2001\n1 NAME Never\n"));
    EXPECT_EQ(doc.Animals().GetEntCount(), 0);
    EXPECT_NE(run.report.Format().Find("tree.ged, line 5: Error: Error in GEDCOM input: a level 2 line followed a "
                                       "level 0 line"),
              -1)
        << run.report.Format().GetString();
}

TEST(GedcomImportTest, LongLinesAreReadWholeUpToTheLimitAndBeyondItStopNamingTheLine)
{
    // Longer than the 1022 characters older readers cut at: the note's line goes on past them with
    // what a cut would read as a line of its own ("1 SEX F").
    const std::string longName(3000, 'x');
    const std::string longNote = std::string(1022 - 7, 'n') + "1 SEX F";
    {
        CAnimalTestDoc doc;
        CGedcomRun run;
        run.settings.m_importFields.Add(Mapped(g_strmulti_notes, "NOTE"));
        ASSERT_TRUE(run.Run(doc, "0 @A@ INDI\n1 NAME " + longName + "\n1 NOTE " + longNote + "\n"))
            << run.report.Format().GetString();
        const int e = FindAnimal(doc, longName.c_str());
        ASSERT_NE(e, ENTRY_NONE);
        EXPECT_EQ(doc.Ent(e).GetTextFieldVal(g_strmulti_notes), longNote.c_str());
        EXPECT_EQ(doc.Ent(e).GetSex(), sex_unknown);
        EXPECT_EQ(doc.Animals().GetEntCount(), 1);
    }
    CAnimalTestDoc doc;
    CGedcomRun run;
    const std::string huge(CImportInput::nMaxLineLength + 10, 'y');
    EXPECT_FALSE(run.Run(doc, "0 @A@ INDI\n1 NAME A\n0 @B@ INDI\n1 NOTE " + huge + "\n"));
    EXPECT_EQ(doc.Animals().GetEntCount(), 0);
    EXPECT_NE(run.report.Format().Find("tree.ged, line 4"), -1) << run.report.Format().Left(200).GetString();
}

TEST(GedcomImportTest, NamesWithTitlesAreSplitAndParentsNamedThroughTheFamilies)
{
    CAnimalTestDoc doc;
    CGedcomRun run;
    run.settings.m_bNamesIncludeTitles = TRUE;
    ASSERT_TRUE(run.Run(doc, "0 @A@ INDI\n1 NAME CH Fred\n0 @B@ INDI\n1 NAME Pup\n0 @F@ FAM\n1 HUSB @A@\n1 CHIL @B@\n"))
        << run.report.Format().GetString();
    const int fred = FindAnimal(doc, "Fred");
    ASSERT_NE(fred, ENTRY_NONE);
    EXPECT_EQ(doc.Ent(fred).GetTextFieldVal(a_str_title_short), "CH");
    EXPECT_EQ(doc.Ent(FindAnimal(doc, "Pup")).GetRefOrDefault(a_refanimal_father, ENTRY_NONE), fred);
    EXPECT_EQ(doc.Animals().GetEntCount(), 2);
}

// The import engine's guarantees, once through GEDCOM: a Cancel in the progress window leaves the
// animals, the tags of an earlier import (cleared inside the import) and the title database as
// they were; a kept import clears those tags, tags what it added, adds its new title and links a
// child to the family's father listed after it.
TEST(GedcomImportTest, CancelLeavesEverythingAsItWasAndAKeptImportChangesItWhole)
{
    const std::string ged = "0 @B@ INDI\n1 NAME Pup\n0 @A@ INDI\n1 NAME Fred\n1 TITL BIS\n0 @C@ INDI\n1 NAME Other\n"
                            "0 @F@ FAM\n1 HUSB @A@\n1 CHIL @B@\n";
    for (const bool bCancel : {true, false}) {
        CAnimalTestDoc doc;
        const int old = AddAnimal(doc, {"Old"});
        doc.Animals().UpdateEntTagBits(old, REG_TAG_INSERTED_BY_IMPORT, tagop_set, TRUE);
        CGedcomRun run;
        run.settings.m_bTagInserted = TRUE;
        run.settings.m_importFields.Add(Mapped(a_str_title_short, "TITL"));
        run.script.m_clearTags = {EImportAnswer::Yes};
        run.script.m_nCancelRunAt = bCancel ? 3 : 0;
        EXPECT_EQ(run.Run(doc, ged) != FALSE, !bCancel) << run.report.Format().GetString();
        const BOOL bOldTagged = (doc.Animals().GetEntTagBits(old) & REG_TAG_INSERTED_BY_IMPORT) != 0;
        if (bCancel) {
            EXPECT_EQ(doc.Animals().GetEntCount(), 1);
            EXPECT_TRUE(bOldTagged);
            EXPECT_TRUE(run.lookups.m_added.empty());
            continue;
        }
        EXPECT_EQ(doc.Animals().GetEntCount(), 4);
        EXPECT_FALSE(bOldTagged);
        const int pup = FindAnimal(doc, "Pup"), fred = FindAnimal(doc, "Fred");
        ASSERT_NE(pup, ENTRY_NONE);
        EXPECT_NE(doc.Animals().GetEntTagBits(pup) & REG_TAG_INSERTED_BY_IMPORT, 0u);
        EXPECT_EQ(doc.Ent(pup).GetRefOrDefault(a_refanimal_father, ENTRY_NONE), fred);
        ASSERT_EQ(run.lookups.m_added.size(), 1u);
        EXPECT_EQ(run.lookups.m_added[0], (std::vector<CString>{"BIS", "BIS", "Default"}));
    }
}

TEST(GedcomImportTest, SettingsRoundTripAndRefuseOtherForms)
{
    CImportGedcomSettings settings;
    settings.m_importFields.Add(Mapped(a_date_birth, "BIRT|DATE"));
    settings.m_bNamesIncludeTitles = TRUE;
    settings.m_bTagInserted = TRUE;
    CImportGedcomSettings back;
    back.FromString(settings.ToString());
    EXPECT_EQ(back.ToString(), settings.ToString());
    EXPECT_TRUE(back.m_bNamesIncludeTitles);
    ASSERT_EQ(back.m_importFields.GetSize(), 1);
    for (const char* bad : {"", "b", "garbage"}) {
        back.FromString(bad);
        EXPECT_EQ(back.ToString(), CImportGedcomSettings().ToString()) << bad;
    }
}

TEST(GedcomImportTest, AFieldThatIsNoLongerMappableStopsBeforeAnythingChanges)
{
    CAnimalTestDoc doc;
    CGedcomRun run;
    run.settings.m_importFields.Add(Mapped(a_str_name, "NAME"));  // the built-in columns fill the name
    EXPECT_FALSE(run.Run(doc, "0 @A@ INDI\n1 NAME A\n"));
    EXPECT_NE(run.report.Format().Find("Invalid import field"), -1);
    EXPECT_EQ(doc.Animals().GetEntCount(), 0);
}

TEST(GedcomImportTest, AnselDiacriticsComposeAndUnknownBytesAreReplaced)
{
    const std::string ansel = "Jos\xE2"
                              "e \xE8u\xE8"
                              "A \xA5 \xE3"
                              "x\x80";
    EXPECT_EQ(AnselToUtf8(reinterpret_cast<const BYTE*>(ansel.data()), ansel.size()),
              "Jos\xC3\xA9 \xC3\xBC\xC3\x84 \xC3\x86 x\xCC\x82\xEF\xBF\xBD");
}

TEST(GedcomImportTest, DamagedCopiesImportOrStopChangingNothing)
{
    const std::string good = "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME A /B/\n1 SEX M\n0 @I2@ INDI\n1 NAME C\n2 CONC "
                             "x\n0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n0 TRLR\n";
    int nKept = 0, nStopped = 0;
    RunOnDamagedCopies(std::vector<BYTE>(good.begin(), good.end()), [&](const BYTE* p, size_t n) {
        CAnimalTestDoc doc;
        CGedcomRun run;
        if (run.Run(doc, p, n)) {
            ++nKept;
            return;
        }
        ++nStopped;
        EXPECT_EQ(doc.Animals().GetEntCount(), 0);
    });
    EXPECT_GT(nKept, 0);
    EXPECT_GT(nStopped, 0);
}

CDateYMD BirthOf(CAnimalTestDoc& doc, int e)
{
    CDateYMD date;
    doc.Ent(e).GetDateFieldVal(a_date_birth, date.m_year, date.m_month, date.m_day);
    return date;
}

// What the report's counts say adds up: every individual read was added, updated, skipped or
// refused.
void ExpectCountsAddUp(const CImportReport& report)
{
    EXPECT_EQ(report.GetRead(), report.GetAdded() + report.GetUpdated() + report.GetSkipped() + report.GetRefused())
        << report.Format().GetString();
}

// No animal is its own ancestor: the sire and dam links of the database run in no loop.
bool PedigreeHasNoLoop(CAnimalTestDoc& doc)
{
    CReg& reg = doc.Animals();
    for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1)) {
        std::vector<int> todo{e};
        std::set<int> seen;
        while (!todo.empty()) {
            const int n = todo.back();
            todo.pop_back();
            for (EField link : {a_refanimal_father, a_refanimal_mother}) {
                const int parent = doc.Ent(n).GetRefOrDefault(link, ENTRY_NONE);
                if (parent == e)
                    return false;
                if (parent != ENTRY_NONE && seen.insert(parent).second)
                    todo.push_back(parent);
            }
        }
    }
    return true;
}

// SEX M, F and U land in the sex field whatever the species calls its sexes: the program's own
// words (boar "B", sow "S"), the general ones, and a species whose female letter is "M".
TEST(GedcomImportTest, SexLandsInTheSexFieldWhateverTheSpeciesLettersAre)
{
    const struct {
        const char* what;
        const char* male;
        const char* female;
    } species[] = {{"the program's terms", nullptr, nullptr},
                   {"M and F", "M", "F"},
                   {"stallion and mare", "S", "M"},
                   {"letters of more than one character", "Bo", "So"}};
    for (const auto& c : species) {
        CScopedTerms terms;
        if (c.male) {
            AddTerm("MaleAnimalLetter", c.male);
            AddTerm("FemaleAnimalLetter", c.female);
        }
        CAnimalTestDoc doc;
        CGedcomRun run;
        ASSERT_TRUE(run.Run(doc, "0 @A@ INDI\n1 NAME Boar\n1 SEX M\n0 @B@ INDI\n1 NAME Sow\n1 SEX F\n"
                                 "0 @C@ INDI\n1 NAME Pup\n1 SEX U\n"))
            << run.report.Format().GetString();
        EXPECT_EQ(doc.Ent(FindAnimal(doc, "Boar")).GetSex(), sex_male) << c.what;
        EXPECT_EQ(doc.Ent(FindAnimal(doc, "Sow")).GetSex(), sex_female) << c.what;
        EXPECT_EQ(doc.Ent(FindAnimal(doc, "Pup")).GetSex(), sex_unknown) << c.what;
    }
}

// Individuals whose names the register holds equal (case and accents aside) stay distinct: the
// later one is stored under a name made unique as the program makes names unique, and named in
// the report with its line. An individual of an animal already in the database updates it, and
// says so with its line. A second import of the same file adds and changes nothing.
TEST(GedcomImportTest, DistinctIndividualsOfOneNameStayDistinctAndCountsAddUp)
{
    const std::string ged = "0 HEAD\n1 CHAR UTF-8\n"
                            "0 @I1@ INDI\n1 NAME J\xC3\xBCrgen /M\xC3\xBCller/\n1 SEX M\n"         // line 3
                            "0 @I2@ INDI\n1 NAME Jurgen /MULLER/\n1 SEX F\n"                       // line 6
                            "0 @I3@ INDI\n1 NAME Hjalmar /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1893\n"  // line 9
                            "0 @I4@ INDI\n1 NAME Hjalmar /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1895\n"  // line 14
                            "0 @I5@ INDI\n1 NAME Old /Tom/\n1 SEX M\n"                             // line 19
                            "0 @F1@ FAM\n1 HUSB @I5@\n1 WIFE @I2@\n1 CHIL @I4@\n"
                            "0 TRLR\n";
    CAnimalTestDoc doc;
    const int oldTom = AddAnimal(doc, {"Old Tom"});
    CGedcomRun run;
    run.settings.m_importFields.Add(Mapped(a_date_birth, "BIRT|DATE"));
    ASSERT_TRUE(run.Run(doc, ged)) << run.report.Format().GetString();
    ASSERT_EQ(doc.Animals().GetEntCount(), 5);
    const int juergen = FindAnimal(doc, "J\xC3\xBCrgen M\xC3\xBCller");
    const int jurgen = FindAnimal(doc, "Jurgen MULLER(2)");
    const int first = FindAnimal(doc, "Hjalmar Smith"), second = FindAnimal(doc, "Hjalmar Smith(2)");
    ASSERT_NE(juergen, ENTRY_NONE);
    ASSERT_NE(jurgen, ENTRY_NONE);
    ASSERT_NE(first, ENTRY_NONE);
    ASSERT_NE(second, ENTRY_NONE);
    EXPECT_EQ(doc.Ent(juergen).GetSex(), sex_male);
    EXPECT_EQ(doc.Ent(jurgen).GetSex(), sex_female);
    EXPECT_EQ(BirthOf(doc, first).m_year, 1893);
    EXPECT_EQ(BirthOf(doc, second).m_year, 1895);
    EXPECT_EQ(doc.Ent(second).GetRefOrDefault(a_refanimal_father, ENTRY_NONE), oldTom);
    EXPECT_EQ(doc.Ent(second).GetRefOrDefault(a_refanimal_mother, ENTRY_NONE), jurgen);
    EXPECT_EQ(doc.Ent(first).GetRefOrDefault(a_refanimal_father, ENTRY_NONE), ENTRY_NONE);
    EXPECT_EQ(doc.Ent(oldTom).GetSex(), sex_male);
    const CString text = run.report.Format();
    EXPECT_NE(
        text.Find(
            "tree.ged, line 6: Warning: Jurgen MULLER: another individual of the file (line 3) has the same name; "
            "this one was imported as \"Jurgen MULLER(2)\"."),
        -1)
        << text.GetString();
    EXPECT_NE(
        text.Find("tree.ged, line 14: Warning: Hjalmar Smith: another individual of the file (line 9) has the same "
                  "name; this one was imported as \"Hjalmar Smith(2)\"."),
        -1)
        << text.GetString();
    EXPECT_NE(text.Find(ExpandTerms("tree.ged, line 19: The ~animal~ \"Old Tom\" already in the database was "
                                    "updated from this individual: its " +
                                    doc.Animals().DescribeFieldList(CFieldArray(a_flag_male, a_flag_entire, 0)) +
                                    " changed.")),
              -1)
        << text.GetString();
    EXPECT_EQ(run.report.GetRead(), 5);
    EXPECT_EQ(run.report.GetAdded(), 4);
    EXPECT_EQ(run.report.GetUpdated(), 1);
    ExpectCountsAddUp(run.report);

    // The same file again: each individual is found again as its animal, nothing is added or
    // changed, and the report says that the file holds nothing new, which is no error.
    const std::vector<std::string> before = Animals(doc);
    CGedcomRun again;
    again.settings = run.settings;
    EXPECT_TRUE(again.Run(doc, ged)) << again.report.Format().GetString();
    EXPECT_EQ(Animals(doc), before);
    EXPECT_EQ(doc.Animals().GetEntCount(), 5);
    EXPECT_EQ(again.report.GetAdded() + again.report.GetUpdated(), 0) << again.report.Format().GetString();
    EXPECT_EQ(again.report.GetErrorCount(), 0) << again.report.Format().GetString();
    EXPECT_NE(again.report.Format().Find("5 records were in the database already as the import gives them"), -1)
        << again.report.Format().GetString();
    EXPECT_NE(again.report.Format().Find("The import holds nothing new"), -1) << again.report.Format().GetString();
    ExpectCountsAddUp(again.report);
}

// Several individuals of one name take the numbers in file order, passing over a number that
// another individual of the file has as its own name.
TEST(GedcomImportTest, ManyOfOneNameTakeTheNumbersNoOtherIndividualHas)
{
    CAnimalTestDoc doc;
    CGedcomRun run;
    ASSERT_TRUE(run.Run(doc, "0 @A@ INDI\n1 NAME Ann\n0 @B@ INDI\n1 NAME ann\n0 @C@ INDI\n1 NAME Ann(2)\n"
                             "0 @D@ INDI\n1 NAME ANN\n0 @E@ INDI\n1 NAME Ann\n"))
        << run.report.Format().GetString();
    EXPECT_EQ(Animals(doc),
              (std::vector<std::string>{"ANN(4)|||||", "Ann(2)|||||", "Ann(5)|||||", "Ann|||||", "ann(3)|||||"}));
}

// A sire or dam link that would close a loop in the database's pedigree (through animals that
// were there before and that the import matched by name) is left out and named with the line
// of its family; the other links of the file stay. In the database Dad is Son's sire; the file
// makes Son Dad's sire, at once (Son is in the database) or after the pass (through Grandpa, an
// animal new to the database).
TEST(GedcomImportTest, ALinkThatWouldCloseALoopInTheDatabaseIsLeftOutAndNamed)
{
    const struct {
        const char* what;
        const char* ged;
        int nLine;          // of the family's CHIL line for Dad
        const char* sire;   // the sire that Dad would have got
        const char* other;  // an animal whose link from the file stays, and its sire
        const char* otherSire;
    } cases[] = {
        {"at once",
         "0 @D@ INDI\n1 NAME Dad\n0 @S@ INDI\n1 NAME Son\n0 @F1@ FAM\n1 HUSB @S@\n1 CHIL @D@\n0 @P@ INDI\n"
         "1 NAME Pup\n",
         7, "Son", "Son", "Dad"},
        {"after the pass",
         "0 @D@ INDI\n1 NAME Dad\n0 @G@ INDI\n1 NAME Grandpa\n0 @S@ INDI\n1 NAME Son\n"
         "0 @F1@ FAM\n1 HUSB @G@\n1 CHIL @D@\n0 @F2@ FAM\n1 HUSB @S@\n1 CHIL @G@\n",
         9, "Grandpa", "Grandpa", "Son"},
    };
    for (const auto& c : cases) {
        CAnimalTestDoc doc;
        const auto e = AddAnimals(doc, {{"Dad", sex_male}, {"Son", sex_male, -1}});
        CGedcomRun run;
        ASSERT_TRUE(run.Run(doc, c.ged)) << c.what << "\n" << run.report.Format().GetString();
        EXPECT_TRUE(PedigreeHasNoLoop(doc)) << c.what;
        EXPECT_EQ(doc.Ent(e[0]).GetRefOrDefault(a_refanimal_father, ENTRY_NONE), ENTRY_NONE) << c.what;
        EXPECT_EQ(doc.Ent(FindAnimal(doc, c.other)).GetRefOrDefault(a_refanimal_father, ENTRY_NONE),
                  FindAnimal(doc, c.otherSire))
            << c.what;
        CString expected;
        expected.Format("tree.ged, line %d: Warning: Dad would become its own ancestor through the %s link to %s; "
                        "that link was left out.",
                        c.nLine, doc.Animals().GetFieldLongLabel(a_refanimal_father).GetString(), c.sire);
        EXPECT_NE(run.report.Format().Find(expected), -1) << c.what << "\n" << run.report.Format().GetString();
        ExpectCountsAddUp(run.report);
    }
}

// Every date the date field can hold is kept from a mapped date line: a year alone, a month and
// a year, the date of an approximate, bounded or interpreted date, the first of a range or
// period, the first year of a dual year, a Julian date (in the Gregorian calendar of the field),
// a date before 1600; a value the field cannot hold is named with its line and field.
TEST(GedcomImportTest, DatesTheFieldCanHoldAreKeptAndTheOthersNamed)
{
    const struct {
        const char* value;
        int y, m, d;  // 0: the value is reported and left out
        bool noted;   // the field keeps less of the value than it says: the report notes it
    } cases[] = {
        {"12 MAR 1893", 1893, 3, 12, false},
        {"1893", 1893, 0, 0, false},
        {"MAR 1893", 1893, 3, 0, false},
        {"ABT 1893", 1893, 0, 0, true},
        {"abt 12 mar 1893", 1893, 3, 12, true},
        {"CAL 1893", 1893, 0, 0, true},
        {"EST JUN 1893", 1893, 6, 0, true},
        {"BEF 1900", 1900, 0, 0, true},
        {"AFT 2 JAN 1900", 1900, 1, 2, true},
        {"INT 1893 (about the time of the flood)", 1893, 0, 0, true},
        {"BET 1890 AND 1895", 1890, 0, 0, true},
        {"FROM 3 MAY 1890 TO 1895", 1890, 5, 3, true},
        {"TO 1895", 1895, 0, 0, true},
        {"1945/46", 1945, 0, 0, false},
        {"5 FEB 1699/00", 1699, 2, 5, false},
        {"@#DJULIAN@ 11 FEB 1731", 1731, 2, 22, false},
        {"@#DJULIAN@ 1731", 1731, 0, 0, false},
        {"@#DGREGORIAN@ 1 JAN 1900", 1900, 1, 1, false},
        {"1550", 1550, 0, 0, false},
        {"24 AUG 1572", 1572, 8, 24, false},
        {"(in the old days)", 0, 0, 0, false},
        {"100 B.C.", 0, 0, 0, false},
        {"31 FEB 1900", 0, 0, 0, false},
        {"@#DHEBREW@ 1 TSH 5700", 0, 0, 0, false},
        {"next spring", 0, 0, 0, false},
    };
    std::string ged = "0 HEAD\n";
    int nLine = 1;
    std::vector<int> dateLines;
    for (size_t i = 0; i < std::size(cases); ++i) {
        ged += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Animal " + std::to_string(i) + "\n1 BIRT\n2 DATE " +
               cases[i].value + "\n";
        dateLines.push_back(nLine + 4);
        nLine += 4;
    }
    CAnimalTestDoc doc;
    CGedcomRun run;
    run.settings.m_importFields.Add(Mapped(a_date_birth, "BIRT|DATE"));
    ASSERT_TRUE(run.Run(doc, ged)) << run.report.Format().GetString();
    const CString text = run.report.Format();
    const CString label = doc.Animals().GetFieldLongLabel(a_date_birth);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const int e = FindAnimal(doc, ("Animal " + std::to_string(i)).c_str());
        ASSERT_NE(e, ENTRY_NONE) << c.value;
        const CDateYMD date = BirthOf(doc, e);
        CString message;
        message.Format("tree.ged, line %d: Warning: The %s field cannot hold \"%s\" (BIRT|DATE); it was left out.",
                       dateLines[i], label.GetString(), c.value);
        CString note;
        note.Format("tree.ged, line %d: The %s field holds \"%s\" as ", dateLines[i], label.GetString(), c.value);
        EXPECT_EQ(text.Find(note) != -1, c.noted) << c.value << "\n" << text.GetString();
        if (c.y) {
            EXPECT_EQ(date, CDateYMD(c.y, c.m, c.d)) << c.value;
            EXPECT_EQ(text.Find(message), -1) << c.value;
        } else {
            EXPECT_TRUE(date.IsEmpty()) << c.value;
            EXPECT_NE(text.Find(message), -1) << c.value << "\n" << text.GetString();
        }
    }
    // They are counted as every import counts the values it leaves out.
    EXPECT_EQ(run.report.GetValuesLeftOut(), 5);
    EXPECT_NE(text.Find("5 values that could not be read were left out."), -1) << text.GetString();
}

// The report's list of skipped tags holds only what no import field took: a birth whose date
// was taken is not skipped, its place is; the family links, the name's parts and the sex are
// taken; a death without a mapped field and a tag of the writing program are skipped.
TEST(GedcomImportTest, OnlyTagsNoFieldTookAreListedAsSkipped)
{
    CAnimalTestDoc doc;
    CGedcomRun run;
    run.settings.m_importFields.Add(Mapped(a_date_birth, "BIRT|DATE"));
    ASSERT_TRUE(run.Run(doc, "0 @I1@ INDI\n1 NAME Ann /Lee/\n2 GIVN Ann\n2 SURN Lee\n1 SEX F\n1 BIRT\n2 DATE 1900\n"
                             "2 PLAC Leeds\n1 DEAT\n2 DATE 1990\n1 FAMS @F1@\n1 _UID 123\n"
                             "0 @I2@ INDI\n1 NAME Bo\n1 FAMC @F1@\n1 BIRT\n2 DATE 1920\n"
                             "0 @F1@ FAM\n1 WIFE @I1@\n1 CHIL @I2@\n"))
        << run.report.Format().GetString();
    const CString text = run.report.Format();
    EXPECT_NE(text.Find("Tags that no import field takes were skipped: BIRT|PLAC (1) DEAT (1) _UID (1)\n"), -1)
        << text.GetString();
}

// The file's own words for an individual, found again by what identifies it: v1 holds Pip (M,
// 2001), Pip (F, 2005, Kit's dam) and Kit; v2 is the same with one more Pip (M, 1990) put first,
// as a genealogy program writes it after a relative was added. After v1 then v2 each animal of v1
// is the individual it was, whatever its place in v2; the 1990 Pip is a new animal, named with its
// line; and the report says that the others were there as the file gives them.
const char kPipsHead[] = "0 HEAD\n1 CHAR UTF-8\n";
const char kPips[] = "0 @P1@ INDI\n1 NAME Pip\n1 SEX M\n1 BIRT\n2 DATE 2001\n"
                     "0 @P2@ INDI\n1 NAME Pip\n1 SEX F\n1 BIRT\n2 DATE 2005\n"
                     "0 @K@ INDI\n1 NAME Kit\n"
                     "0 @F1@ FAM\n1 WIFE @P2@\n1 CHIL @K@\n0 TRLR\n";
const char kOlderPip[] = "0 @P0@ INDI\n1 NAME Pip\n1 SEX M\n1 BIRT\n2 DATE 1990\n";  // lines 3 to 7 of v2

// Every animal as "name sex year dam".
std::vector<std::string> Pips(CAnimalTestDoc& doc)
{
    std::vector<std::string> out;
    CReg& reg = doc.Animals();
    for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1)) {
        CAnimalEnt& a = doc.Ent(e);
        const int dam = a.GetRefOrDefault(a_refanimal_mother, ENTRY_NONE);
        const char* sex = a.GetSex() == sex_male ? "M" : a.GetSex() == sex_female ? "F" : "?";
        out.push_back(std::string(a.GetTextFieldVal(a_str_name).GetString()) + " " + sex + " " +
                      std::to_string(BirthOf(doc, e).m_year) + " " +
                      (dam == ENTRY_NONE ? "-" : doc.Ent(dam).GetTextFieldVal(a_str_name).GetString()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(GedcomImportTest, AnUpdatedFileFindsEachIndividualAgainByWhatIdentifiesIt)
{
    CAnimalTestDoc doc;
    CGedcomRun v1;
    v1.settings.m_importFields.Add(Mapped(a_date_birth, "BIRT|DATE"));
    ASSERT_TRUE(v1.Run(doc, std::string(kPipsHead) + kPips)) << v1.report.Format().GetString();
    ASSERT_EQ(Pips(doc), (std::vector<std::string>{"Kit ? 0 Pip(2)", "Pip M 2001 -", "Pip(2) F 2005 -"}));

    CGedcomRun v2;
    v2.settings = v1.settings;
    ASSERT_TRUE(v2.Run(doc, std::string(kPipsHead) + kOlderPip + kPips)) << v2.report.Format().GetString();
    EXPECT_EQ(Pips(doc),
              (std::vector<std::string>{"Kit ? 0 Pip(2)", "Pip M 2001 -", "Pip(2) F 2005 -", "Pip(3) M 1990 -"}));
    const CString text = v2.report.Format();
    EXPECT_NE(text.Find(ExpandTerms("tree.ged, line 3: Warning: Pip: each ~animal~ of this name in the database is "
                                    "of the other sex or another individual of the file; this one was imported "
                                    "as \"Pip(3)\".")),
              -1)
        << text.GetString();
    EXPECT_NE(text.Find(ExpandTerms("tree.ged, line 8: Pip: found in the database as the ~animal~ \"Pip\", whose sex, "
                                    "birth date and parents agree with this individual.")),
              -1)
        << text.GetString();
    EXPECT_NE(text.Find("3 records were in the database already as the import gives them, and left as they were."), -1)
        << text.GetString();
    EXPECT_EQ(text.Find("otherwise"), -1) << text.GetString();
    EXPECT_EQ(v2.report.GetAdded(), 1);
    ExpectCountsAddUp(v2.report);
}

// A file of many individuals of one name imported twice: the second time each is found again
// among the animals of that name by all that identifies it (here the sex and the birth year
// alone), at once for the whole group, and nothing is added.
TEST(GedcomImportTest, ManyOfOneNameAreFoundAgainByAllThatIdentifiesThem)
{
    std::string ged;
    for (int i = 0; i < 120; ++i)
        ged += "0 @U" + std::to_string(i) + "@ INDI\n1 NAME Unknown\n1 SEX " + (i % 2 ? "F" : "M") +
               "\n1 BIRT\n2 DATE " + std::to_string(1900 + i % 60) + "\n";
    CAnimalTestDoc doc;
    CGedcomRun run;
    run.settings.m_importFields.Add(Mapped(a_date_birth, "BIRT|DATE"));
    ASSERT_TRUE(run.Run(doc, ged)) << run.report.Format().Left(300).GetString();
    const std::vector<std::string> first = Pips(doc);
    ASSERT_EQ(first.size(), 120u);
    CGedcomRun again;
    again.settings = run.settings;
    ASSERT_TRUE(again.Run(doc, ged)) << again.report.Format().Left(300).GetString();
    EXPECT_EQ(Pips(doc), first);
    EXPECT_EQ(again.report.GetAdded() + again.report.GetUpdated(), 0);
    EXPECT_NE(again.report.Format().Find(ExpandTerms("Unknown: 120 individuals of this name were found again among "
                                                     "the 120 ~animals~ of this name")),
              -1)
        << again.report.Format().Left(300).GetString();
}

// Animals of one name that agree alike with an individual: in automatic mode the first is taken
// and the report says so; in manual mode the user chooses among those two alone ("Resolve
// Ambiguity", with the note on Cancel), or Cancel makes it a new animal, and the report says which
// was chosen, or that none was.
TEST(GedcomImportTest, AnimalsThatAgreeAlikeAreAskedInManualModeAndReportedInAutomaticMode)
{
    const struct {
        const char* what;
        BOOL bAutomatic;
        int nChoose;  // the animal chosen: 0, 1, or -1 for Cancel
        std::vector<std::string> animals;
        const char* report;
    } cases[] = {
        {"automatic",
         TRUE,
         0,
         {"Kit F 0 -", "Pip M 2001 -", "Pip(2) M 0 -"},
         "tree.ged, line 1: Warning: Pip: the ~animals~ \"Pip\" and \"Pip(2)\" of the database agree with this "
         "individual alike; it was taken for \"Pip\"."},
        {"manual, the second chosen",
         FALSE,
         1,
         {"Kit F 0 -", "Pip M 0 -", "Pip(2) M 2001 -"},
         "tree.ged, line 1: Pip: the ~animals~ \"Pip\" and \"Pip(2)\" of the database agree with this individual "
         "alike; it was taken for \"Pip(2)\", as chosen."},
        {"manual, cancelled",
         FALSE,
         -1,
         {"Kit F 0 -", "Pip M 0 -", "Pip(2) M 0 -", "Pip(3) M 2001 -"},
         "tree.ged, line 1: Warning: Pip: none of the ~animals~ \"Pip\" and \"Pip(2)\" of the database was chosen "
         "for this individual; it was imported as \"Pip(3)\"."},
    };
    for (const auto& c : cases) {
        CAnimalTestDoc doc;
        const std::vector<int> e = AddAnimals(doc, {{"Pip", sex_male}, {"Kit", sex_female}, {"Pip(2)", sex_male}});
        CGedcomRun run;
        run.options.bAutomaticMode = c.bAutomatic;
        run.script.m_steps.push_back(Step(CImportStep::AddAll));
        run.script.m_clashes.push_back({EImportResolve::MergePriorityImport, TRUE});
        run.script.m_selections.push_back(c.nChoose < 0 ? ENTRY_NONE : e[c.nChoose == 0 ? 0 : 2]);
        run.settings.m_importFields.Add(Mapped(a_date_birth, "BIRT|DATE"));
        ASSERT_TRUE(run.Run(doc, "0 @P@ INDI\n1 NAME Pip\n1 SEX M\n1 BIRT\n2 DATE 2001\n"))
            << c.what << "\n"
            << run.report.Format().GetString();
        EXPECT_EQ(Pips(doc), c.animals) << c.what;
        const CString text = run.report.Format();
        EXPECT_NE(text.Find(ExpandTerms(c.report)), -1) << c.what << "\n" << text.GetString();
        EXPECT_EQ(text.Find(ExpandTerms("no ~animal~ of this name")), -1) << c.what << "\n" << text.GetString();
        if (c.bAutomatic) {
            EXPECT_TRUE(run.script.m_selectMessages.empty()) << c.what;
            // The first was given the birth date the file has.
            EXPECT_EQ(BirthOf(doc, e[0]).m_year, 2001) << c.what;
            continue;
        }
        ASSERT_EQ(run.script.m_selectMessages.size(), 1u) << c.what;
        EXPECT_EQ(run.script.m_selectCaptions[0], "Resolve Ambiguity");
        EXPECT_EQ(run.script.m_offered[0], (std::vector<int>{e[0], e[2]})) << c.what;
        EXPECT_EQ(run.script.m_selectMessages[0],
                  ExpandTerms("The individual \"Pip\" of line 1 agrees alike with the ~animals~ \"Pip\" and "
                              "\"Pip(2)\" of the database. Please select the ~animal~ that it is.\n\nNOTE: If it is "
                              "none of them, click Cancel and it is imported as a new ~animal~."));
    }
}

// An individual found again whose other fields the file gives otherwise: in automatic mode the
// animal keeps its own, and the report says which and that it kept them, not that the file gives
// it as it is; a second import of a file that holds nothing new is no error and says so.
TEST(GedcomImportTest, WhatTheFileGivesOtherwiseIsNamedAndNothingNewIsNoError)
{
    CAnimalTestDoc doc;
    const int kit = AddAnimal(doc, {"Kit", sex_female});
    EditAnimal(doc, kit, [](CEnt& a) {
        a.SetTextFieldVal(g_strmulti_notes, "calm");
        a.SetBOOLFieldVal(a_flag_entire, TRUE);
    });
    CGedcomRun run;
    run.settings.m_importFields.Add(Mapped(g_strmulti_notes, "NOTE"));
    ASSERT_TRUE(run.Run(doc, "0 @K@ INDI\n1 NAME Kit\n1 SEX F\n1 NOTE wild\n")) << run.report.Format().GetString();
    EXPECT_EQ(doc.Ent(kit).GetTextFieldVal(g_strmulti_notes), "calm");
    const CString text = run.report.Format();
    EXPECT_NE(text.Find(ExpandTerms("tree.ged, line 1: The ~animal~ \"Kit\" already in the database was left as it "
                                    "was: it kept its " +
                                    doc.Animals().DescribeFieldList(CFieldArray(g_strmulti_notes, 0)) +
                                    ", which this individual gives otherwise.")),
              -1)
        << text.GetString();
    EXPECT_EQ(text.Find("as the import gives them"), -1) << text.GetString();
    EXPECT_NE(text.Find("1 record was in the database already and left as the database has them, though the import "
                        "gives them otherwise"),
              -1)
        << text.GetString();
    EXPECT_NE(text.Find("Warning: The import holds nothing new"), -1) << text.GetString();
    EXPECT_EQ(run.report.GetErrorCount(), 0);
    ExpectCountsAddUp(run.report);
}

// The smaller faults of the reading: a CONT or CONC line continues the line one level above it
// only, and at any other level is the line it is (a level jump deeper); an individual whose NAME
// gives no name is counted apart from one without a NAME line.
TEST(GedcomImportTest, ContinuationsBelongOneLevelBelowAndEmptyNamesAreCountedApart)
{
    const struct {
        const char* lines;
        const char* name;   // the animal made, or null when the file is refused
        const char* error;  // with the refusal
    } cases[] = {
        {"1 NAME Ann\n2 CONC ette\n", "Annette", nullptr},
        {"1 NOTE a\n2 CONT b\n2 CONC c\n1 NAME Ann\n", "Ann", nullptr},
        {"1 NAME Ann\n5 CONC ette\n", nullptr,
         "tree.ged, line 3: Error: Error in GEDCOM input: a level 5 line "
         "followed a level 1 line"},
        {"1 NAME Ann\n2 SURN Lee\n4 CONT x\n", nullptr,
         "tree.ged, line 4: Error: Error in GEDCOM input: a level 4 "
         "line followed a level 2 line"},
        {"1 NAME Ann\n1 CONC ette\n", "Ann", nullptr},
    };
    for (const auto& c : cases) {
        CAnimalTestDoc doc;
        CGedcomRun run;
        const BOOL bKept = run.Run(doc, std::string("0 @A@ INDI\n") + c.lines);
        if (c.name) {
            EXPECT_TRUE(bKept) << c.lines << run.report.Format().GetString();
            EXPECT_NE(FindAnimal(doc, c.name), ENTRY_NONE) << c.lines << run.report.Format().GetString();
            EXPECT_EQ(doc.Animals().GetEntCount(), 1) << c.lines;
        } else {
            EXPECT_FALSE(bKept) << c.lines;
            EXPECT_EQ(doc.Animals().GetEntCount(), 0) << c.lines;
            EXPECT_NE(run.report.Format().Find(c.error), -1) << c.lines << run.report.Format().GetString();
        }
    }
    CAnimalTestDoc doc;
    CGedcomRun run;
    ASSERT_TRUE(run.Run(doc, "0 @A@ INDI\n1 NAME / /\n0 @B@ INDI\n1 SEX M\n0 @C@ INDI\n1 NAME  //\n0 @D@ INDI\n"
                             "1 NAME Rex\n"))
        << run.report.Format().GetString();
    const CString text = run.report.Format();
    EXPECT_NE(text.Find("1 individual without a NAME line was skipped."), -1) << text.GetString();
    EXPECT_NE(text.Find("2 individuals whose NAME line gives no name (such as \"/ /\") were skipped."), -1)
        << text.GetString();
    ExpectCountsAddUp(run.report);
}

// Small faults of the reading: a level of three digits is named as it is; individuals that
// share one reference are all imported and warned about, the families linking the first; the
// slashes around a surname leave one space between the parts, and runs of spaces fold to one.
TEST(GedcomImportTest, ThreeDigitLevelsSharedReferencesAndSurnameSlashes)
{
    {
        CAnimalTestDoc doc;
        CGedcomRun run;
        EXPECT_FALSE(run.Run(doc, "0 @I1@ INDI\n1 NAME A\n100 NOTE deep\n"));
        EXPECT_NE(run.report.Format().Find("tree.ged, line 3: Error: Error in GEDCOM input: a level 100 line "
                                           "followed a level 1 line"),
                  -1)
            << run.report.Format().GetString();
    }
    {
        CAnimalTestDoc doc;
        CGedcomRun run;
        ASSERT_TRUE(run.Run(doc, "0 @I1@ INDI\n1 NAME First\n0 @I1@ INDI\n1 NAME Second\n0 @I1@ INDI\n1 NAME Third\n"
                                 "0 @I2@ INDI\n1 NAME Pup\n0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n"))
            << run.report.Format().GetString();
        EXPECT_EQ(doc.Animals().GetEntCount(), 4);
        const CString text = run.report.Format();
        for (int nLine : {3, 5}) {
            CString warning;
            warning.Format("tree.ged, line %d: Warning: @I1@ is the reference of the individual of line 1 too; the "
                           "families that name it link to that one only.",
                           nLine);
            EXPECT_NE(text.Find(warning), -1) << text.GetString();
        }
        EXPECT_EQ(doc.Ent(FindAnimal(doc, "Pup")).GetRefOrDefault(a_refanimal_father, ENTRY_NONE),
                  FindAnimal(doc, "First"));
        ExpectCountsAddUp(run.report);
    }
    const struct {
        const char* name;
        const char* expected;
    } names[] = {
        {"\xC3\x89glises/LUTECE/", "\xC3\x89glises LUTECE"},
        {"John /Smith/", "John Smith"},
        {"/Smith/ John", "Smith John"},
        {"John  /Smith/   Jr.", "John Smith Jr."},
        {"Ann/Lee/Kim", "Ann Lee Kim"},
    };
    for (const auto& c : names) {
        CAnimalTestDoc doc;
        CGedcomRun run;
        ASSERT_TRUE(run.Run(doc, std::string("0 @I1@ INDI\n1 NAME ") + c.name + "\n")) << c.name;
        EXPECT_NE(FindAnimal(doc, c.expected), ENTRY_NONE) << c.name;
    }
}

// The lines are read from the text again for each pass: references that continued lines build
// (CONC) link as any other, and a file refused for damage late in it gives the damage alone, not
// the warnings of the lines read before it.
TEST(GedcomImportTest, ContinuedReferencesLinkAndLateDamageIsReportedAlone)
{
    {
        CAnimalTestDoc doc;
        CGedcomRun run;
        ASSERT_TRUE(run.Run(doc, "0 @I1@ INDI\n1 NAME Sire\n0 @I2@ INDI\n1 NAME Dam\n0 @I3@ INDI\n1 NAME Pup\n"
                                 "0 @F1@ FAM\n1 HUSB @I\n2 CONC 1@\n1 WIFE  @I2@ \n1 CHIL @\n2 CONC I3\n2 CONC @\n"))
            << run.report.Format().GetString();
        const int pup = FindAnimal(doc, "Pup");
        ASSERT_NE(pup, ENTRY_NONE);
        EXPECT_EQ(doc.Ent(pup).GetRefOrDefault(a_refanimal_father, ENTRY_NONE), FindAnimal(doc, "Sire"));
        EXPECT_EQ(doc.Ent(pup).GetRefOrDefault(a_refanimal_mother, ENTRY_NONE), FindAnimal(doc, "Dam"));
    }
    CAnimalTestDoc doc;
    CGedcomRun run;
    const std::string huge(CImportInput::nMaxLineLength + 10, 'y');
    EXPECT_FALSE(run.Run(doc, "0 @I1@ INDI\n1 NAME A\n0 @I1@ INDI\n1 NAME B\n1 NOTE " + huge + "\n"));
    EXPECT_EQ(doc.Animals().GetEntCount(), 0);
    const CString text = run.report.Format();
    EXPECT_NE(text.Find("tree.ged, line 5"), -1) << text.Left(200).GetString();
    EXPECT_EQ(text.Find("is the reference of the individual"), -1) << text.Left(400).GetString();
}

// A family as a genealogy program exports it, and the same file exported again after a change.
// Individual lines: Sam 3, Ada 8, Dot 13, Eve 18, Cid 23.
const char kRays[] = "0 HEAD\n1 CHAR UTF-8\n"
                     "0 @S@ INDI\n1 NAME Sam /Ray/\n1 SEX M\n1 BIRT\n2 DATE 2018\n"
                     "0 @D@ INDI\n1 NAME Ada /Ray/\n1 SEX F\n1 BIRT\n2 DATE 2018\n"
                     "0 @C1@ INDI\n1 NAME Dot /Ray/\n1 SEX F\n1 BIRT\n2 DATE 2020\n"
                     "0 @C2@ INDI\n1 NAME Eve /Ray/\n1 SEX F\n1 BIRT\n2 DATE 2020\n"
                     "0 @X@ INDI\n1 NAME Cid /Lee/\n1 SEX M\n1 BIRT\n2 DATE 5 MAR 2019\n"
                     "0 @F1@ FAM\n1 HUSB @S@\n1 WIFE @D@\n1 CHIL @C1@\n1 CHIL @C2@\n0 TRLR\n";
const std::vector<std::string> kRayAnimals = {"Ada Ray|F|||born|", "Cid Lee|M|||born|",
                                              "Dot Ray|F|Sam Ray|Ada Ray|born|", "Eve Ray|F|Sam Ray|Ada Ray|born|",
                                              "Sam Ray|M|||born|"};

// The database after the file was imported in automatic mode, and the next run's settings.
void ImportRays(CAnimalTestDoc& doc, CGedcomRun& next)
{
    CGedcomRun first;
    first.settings.m_importFields.Add(Mapped(a_date_birth, "BIRT|DATE"));
    ASSERT_TRUE(first.Run(doc, kRays)) << first.report.Format().GetString();
    ASSERT_EQ(Animals(doc), kRayAnimals);
    next.settings = first.settings;
}

// The file exported again after one birth date was corrected, after a parent was renamed, or
// after both: no animal is held twice but the renamed one, which is new (the name is the key), and
// its children are found again by their own names, sexes, births and dams. Each individual taken
// for the animal that differs from it least is named with what differs, and the animal keeps its
// own data, as the existing data has priority, which the report says too.
TEST(GedcomImportTest, AFileExportedAgainAfterAChangeFindsItsIndividualsAgainAndNamesWhatDiffers)
{
    struct CDifference {
        int nLine;  // the individual's
        const char* name;
        EField field;
        const char* inFile;
        const char* inDatabase;
    };
    const CDifference born = {23, "Cid Lee", a_date_birth, "15/03/2019", "05/03/2019"};
    const CDifference dotsSire = {13, "Dot Ray", a_refanimal_father, "\"Sam Roy\"", "\"Sam Ray\""};
    const CDifference evesSire = {18, "Eve Ray", a_refanimal_father, "\"Sam Roy\"", "\"Sam Ray\""};
    const std::pair<const char*, const char*> corrected = {"5 MAR 2019", "15 MAR 2019"};
    const std::pair<const char*, const char*> renamed = {"Sam /Ray/", "Sam /Roy/"};
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> changes;
        std::vector<CDifference> differing;
        const char* added;  // the one new animal, or none
    } cases[] = {
        {"a birth date corrected", {corrected}, {born}, nullptr},
        {"a parent renamed", {renamed}, {dotsSire, evesSire}, "Sam Roy|M|||born|"},
        {"both", {corrected, renamed}, {born, dotsSire, evesSire}, "Sam Roy|M|||born|"},
    };
    for (const auto& c : cases) {
        CAnimalTestDoc doc;
        CGedcomRun again;
        ImportRays(doc, again);
        std::string changed = kRays;
        for (const auto& [from, to] : c.changes)
            changed = Replace(changed, from, to);
        ASSERT_TRUE(again.Run(doc, changed)) << c.what << "\n" << again.report.Format().GetString();
        std::vector<std::string> expected = kRayAnimals;
        if (c.added)
            expected.push_back(c.added);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Animals(doc), expected) << c.what;
        EXPECT_EQ(again.report.GetAdded(), c.added ? 1 : 0) << c.what;
        const CString text = again.report.Format();
        for (const CDifference& d : c.differing) {
            const CString label = doc.Animals().GetFieldLongLabel(d.field);
            CString taken;
            taken.Format(ExpandTermsInFormat("tree.ged, line %d: Warning: %s: no ~animal~ of this name in the "
                                             "database has the sex, birth date and parents of this individual; it "
                                             "was taken for \"%s\", which differs from it least, in its %s (%s in "
                                             "the file, %s in the database)."),
                         d.nLine, d.name, d.name, label.GetString(), d.inFile, d.inDatabase);
            EXPECT_NE(text.Find(taken), -1) << c.what << "\n" << taken.GetString() << "\n" << text.GetString();
            CString kept;
            kept.Format(ExpandTermsInFormat("tree.ged, line %d: The ~animal~ \"%s\" already in the database was "
                                            "left as it was: it kept its %s, which this individual gives otherwise."),
                        d.nLine, d.name, doc.Animals().DescribeFieldList(CFieldArray(d.field, 0)).GetString());
            EXPECT_NE(text.Find(kept), -1) << c.what << "\n" << kept.GetString() << "\n" << text.GetString();
        }
        ExpectCountsAddUp(again.report);
    }
}

// An individual whose sex differs from the one animal of its name is another animal, whatever else
// agrees: its children would otherwise take a parent of the other sex.
TEST(GedcomImportTest, AnIndividualOfTheOtherSexIsAnotherAnimal)
{
    CAnimalTestDoc doc;
    CGedcomRun again;
    ImportRays(doc, again);
    ASSERT_TRUE(again.Run(doc, Replace(kRays, "Cid /Lee/\n1 SEX M", "Cid /Lee/\n1 SEX F")))
        << again.report.Format().GetString();
    std::vector<std::string> expected = kRayAnimals;
    expected.push_back("Cid Lee(2)|F|||born|");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Animals(doc), expected);
    EXPECT_NE(again.report.Format().Find(
                  ExpandTerms("tree.ged, line 23: Warning: Cid Lee: each ~animal~ of this name in the database is of "
                              "the other sex or another individual of the file; this one was imported as "
                              "\"Cid Lee(2)\".")),
              -1)
        << again.report.Format().GetString();
}

// In manual mode the user is asked whether an individual that no animal agrees with in every part
// is the one that differs from it least, which alone is offered, with what differs; the report
// says what the user chose.
TEST(GedcomImportTest, ManualModeAsksWhetherTheAnimalThatDiffersLeastIsTheIndividual)
{
    const struct {
        BOOL bChoose;
        const char* report;
        int nAnimals;
    } cases[] = {
        {TRUE,
         "tree.ged, line 23: Cid Lee: it was taken for the ~animal~ \"Cid Lee\" of the database, as chosen, which "
         "differs from it in its %s (15/03/2019 in the file, 05/03/2019 in the database).",
         5},
        {FALSE,
         "tree.ged, line 23: Warning: Cid Lee: none of the ~animals~ \"Cid Lee\" of the database was chosen for this "
         "individual; it was imported as \"Cid Lee(2)\".",
         6},
    };
    for (const auto& c : cases) {
        CAnimalTestDoc doc;
        CGedcomRun again;
        ImportRays(doc, again);
        again.options.bAutomaticMode = FALSE;
        again.script.m_steps.push_back(Step(CImportStep::AddAll));
        again.script.m_clashes.push_back({EImportResolve::MergePriorityExisting, TRUE});
        const int cid = FindAnimal(doc, "Cid Lee");
        again.script.m_selections.push_back(c.bChoose ? cid : ENTRY_NONE);
        ASSERT_TRUE(again.Run(doc, Replace(kRays, "5 MAR 2019", "15 MAR 2019"))) << again.report.Format().GetString();
        const CString label = doc.Animals().GetFieldLongLabel(a_date_birth);
        ASSERT_EQ(again.script.m_offered.size(), 1u) << again.report.Format().GetString();
        EXPECT_EQ(again.script.m_offered[0], std::vector<int>{cid});
        CString question;
        question.Format(ExpandTermsInFormat("No ~animal~ of the database has the sex, birth date and parents of the "
                                            "individual \"Cid Lee\" of line 23. Of those of its name, the one that "
                                            "differs from it least is listed: \"Cid Lee\" differs in its %s "
                                            "(15/03/2019 in the file, 05/03/2019 in the database). Please select "
                                            "the ~animal~ that it is.\n\nNOTE: If it is none of them, click Cancel "
                                            "and it is imported as a new ~animal~."),
                        label.GetString());
        EXPECT_EQ(again.script.m_selectMessages[0], question);
        CString report;
        report.Format(ExpandTermsInFormat(c.report), label.GetString());
        EXPECT_NE(again.report.Format().Find(report), -1) << again.report.Format().GetString();
        EXPECT_EQ(doc.Animals().GetEntCount(), c.nAnimals);
    }
}

// Two individuals of one name, sex and birth whose dams share a name too: each is found again as
// the animal whose dam is the animal that its dam was found as, whatever their order in the file;
// by the dams' names alone they would agree alike with both.
TEST(GedcomImportTest, ParentsAreComparedByTheAnimalsTheyWereFoundAs)
{
    const std::string pips = "0 @P1@ INDI\n1 NAME Pip\n1 SEX F\n1 BIRT\n2 DATE 2001\n"
                             "0 @P2@ INDI\n1 NAME Pip\n1 SEX F\n1 BIRT\n2 DATE 2005\n";
    const std::string kitOfP1 = "0 @K1@ INDI\n1 NAME Kit\n1 SEX M\n0 @F1@ FAM\n1 WIFE @P1@\n1 CHIL @K1@\n";
    const std::string kitOfP2 = "0 @K2@ INDI\n1 NAME Kit\n1 SEX M\n0 @F2@ FAM\n1 WIFE @P2@\n1 CHIL @K2@\n";
    CAnimalTestDoc doc;
    CGedcomRun first;
    first.settings.m_importFields.Add(Mapped(a_date_birth, "BIRT|DATE"));
    ASSERT_TRUE(first.Run(doc, pips + kitOfP1 + kitOfP2)) << first.report.Format().GetString();
    const std::vector<std::string> before = Pips(doc);
    ASSERT_EQ(before,
              (std::vector<std::string>{"Kit M 0 Pip", "Kit(2) M 0 Pip(2)", "Pip F 2001 -", "Pip(2) F 2005 -"}));
    CGedcomRun again;
    again.settings = first.settings;
    ASSERT_TRUE(again.Run(doc, pips + kitOfP2 + kitOfP1)) << again.report.Format().GetString();
    EXPECT_EQ(Pips(doc), before);
    EXPECT_EQ(again.report.GetAdded() + again.report.GetUpdated(), 0) << again.report.Format().GetString();
    EXPECT_EQ(again.report.GetWarningCount(), 1) << again.report.Format().GetString();  // nothing new
}

// An animal found again is said to be updated only where the import changed it, with the fields
// it changed: its status where the database had none (a boar or sow is entire), its sire and dam,
// set at once or after the pass where the file names the parents after it; an animal the file
// gives as it is gets no line of its own.
TEST(GedcomImportTest, AnAnimalFoundAgainIsSaidToBeUpdatedWithTheFieldsThatChanged)
{
    const char* kDad = "0 @D@ INDI\n1 NAME Dad\n1 SEX M\n";  // line 1 when first
    const char* kMum = "0 @M@ INDI\n1 NAME Mum\n1 SEX F\n";
    const char* kKid = "0 @K@ INDI\n1 NAME Kid\n1 SEX F\n";
    const char* kFamily = "0 @F@ FAM\n1 HUSB @D@\n1 WIFE @M@\n1 CHIL @K@\n";
    const struct {
        const char* what;
        BOOL bStatus;  // the animals have their status
        BOOL bLinked;  // Kid has its sire and dam
        BOOL bKidFirst;
        std::vector<EField> kidChanged, parentsChanged;  // none: no line
    } cases[] = {
        {"as the file gives them", TRUE, TRUE, FALSE, {}, {}},
        {"without a status", FALSE, TRUE, FALSE, {a_flag_entire}, {a_flag_entire}},
        {"the parents new to Kid", TRUE, FALSE, FALSE, {a_refanimal_father, a_refanimal_mother}, {}},
        {"the parents new to Kid, after it in the file",
         TRUE,
         FALSE,
         TRUE,
         {a_refanimal_father, a_refanimal_mother},
         {}},
    };
    for (const auto& c : cases) {
        CAnimalTestDoc doc;
        const std::vector<int> e = AddAnimals(doc, {{"Dad", sex_male}, {"Mum", sex_female}, {"Kid", sex_female}});
        for (const int n : e)
            EditAnimal(doc, n, [&](CEnt& a) {
                if (c.bStatus)
                    a.SetBOOLFieldVal(a_flag_entire, TRUE);
                if (c.bLinked && n == e[2]) {
                    a.SetRefFieldVal(a_refanimal_father, e[0]);
                    a.SetRefFieldVal(a_refanimal_mother, e[1]);
                }
            });
        CGedcomRun run;
        const std::string ged =
            c.bKidFirst ? std::string(kKid) + kDad + kMum + kFamily : std::string(kDad) + kMum + kKid + kFamily;
        ASSERT_TRUE(run.Run(doc, ged)) << c.what << "\n" << run.report.Format().GetString();
        EXPECT_EQ(doc.Ent(e[2]).GetRefOrDefault(a_refanimal_father, ENTRY_NONE), e[0]) << c.what;
        EXPECT_EQ(doc.Ent(e[2]).GetRefOrDefault(a_refanimal_mother, ENTRY_NONE), e[1]) << c.what;
        const CString text = run.report.Format();
        int nLines = 0;
        for (const auto& [name, fields] : {std::pair{"Kid", &c.kidChanged}, std::pair{"Dad", &c.parentsChanged},
                                           std::pair{"Mum", &c.parentsChanged}}) {
            if (fields->empty())
                continue;
            CFieldArray changed;
            for (const EField f : *fields)
                changed.AddField(f);
            ++nLines;
            const CString line = ExpandTerms("The ~animal~ \"" + CString(name) +
                                             "\" already in the database was updated from this individual: its " +
                                             doc.Animals().DescribeFieldList(changed) + " changed.");
            EXPECT_NE(text.Find(line), -1) << c.what << "\n" << line.GetString() << "\n" << text.GetString();
        }
        int nSaid = 0;
        for (int at = text.Find("already in the database"); at >= 0; at = text.Find("already in the database", at + 1))
            ++nSaid;
        EXPECT_EQ(nSaid, nLines) << c.what << "\n" << text.GetString();
        EXPECT_EQ(run.report.GetUpdated(), nLines ? (c.bLinked ? 3 : 1) : 0) << c.what << "\n" << text.GetString();
        ExpectCountsAddUp(run.report);
    }
}

}  // namespace

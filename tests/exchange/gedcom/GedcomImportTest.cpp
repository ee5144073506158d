// The GEDCOM import: a file written as another program writes them, in its character sets
// and line ends, gives the same animals and the same report; level jumps and damage change
// nothing.
#include "registers/RegTags.h"

#include "exchange/ImportInput.h"
#include "exchange/gedcom/GedcomImport.h"
#include "exchange/gedcom/GedcomText.h"

#include "tests/exchange/DamagedInput.h"
#include "tests/exchange/text/TextImportTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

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

struct CGedcomRun {
    CImportScript script;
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
    };
    const std::vector<std::string> expected = {
        "Jos\xC3\xA9 Mart\xC3\xADn|F||||",
        "John Smith|M|||born|",
        "Kid||Uncle|Jos\xC3\xA9 Mart\xC3\xADn||first/second half",
        "Loop A||Loop B|||",
        "Loop B|||||",
        "Uncle|||||",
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
        // The cycle loses its closing link, named; the skipped lines are counted.
        EXPECT_NE(text.Find("Loop B and Loop A are each other's ancestors"), -1) << text.GetString();
        EXPECT_NE(text.Find("1 individuals without a NAME line were skipped."), -1) << text.GetString();
        EXPECT_NE(text.Find("_MYTAG (1)"), -1) << text.GetString();
        EXPECT_NE(text.Find("DEAT (1)"), -1) << text.GetString();
        if (firstReport.IsEmpty())
            firstReport = text;
        EXPECT_EQ(text, firstReport) << c.what;
    }
}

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
    const std::string longName(3000, 'x');  // longer than the 1022 characters older readers cut at
    {
        CAnimalTestDoc doc;
        CGedcomRun run;
        ASSERT_TRUE(run.Run(doc, "0 @A@ INDI\n1 NAME " + longName + "\n")) << run.report.Format().GetString();
        EXPECT_NE(FindAnimal(doc, longName.c_str()), ENTRY_NONE);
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

}  // namespace

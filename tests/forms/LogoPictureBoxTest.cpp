// Logo and picture boxes without drawing: stored texts of every version, the texts they
// typeset, their paths; and the catalogue of decorative-text pictures.
#include "platform/base/Folders.h"

#include "foundation/GlobalFieldCodes.h"
#include "foundation/PackedArray.h"
#include "foundation/Preferences.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "forms/DecorativeText.h"
#include "forms/LogoBox.h"
#include "forms/PictureBox.h"
#include "typeset/StyleConfig.h"

#include "tests/support/PackedStrings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Saves boxes to text and loads them back, loads hand-packed texts of older and damaged forms, and
// compares the text areas and paths that the logo and picture boxes produce. For the
// decorative-text catalogue a fixture first builds a small folder tree on disk, and each catalogue
// is then made from that root. Two tests alter global state, one the preferences and one the term
// list, and put it back at their end.
TEST(LogoBoxTest, StoredFormReadsBackAndKindLetters)
{
    CLogoBox box;
    EXPECT_EQ(box.m_data.m_name, "Logo");
    box.m_logo.m_nKind = CLogoBoxData::kindCustom;
    box.m_logo.m_customArea.SetEntry(3, "Logo", "North");
    box.m_logo.m_strPicturePath = "kept.png";
    CLogoBox back;
    ASSERT_TRUE(back.LoadFromString(box.SaveToString()));
    EXPECT_TRUE(back.IsEqual(box));
    EXPECT_EQ(back.SaveToString(), box.SaveToString());

    // A default text area in stored form, so the cases below fail or load because of the letter
    // alone.
    const CString area = CTextArea().ToString();
    struct {
        const char* letter;
        bool loads;
        int kind;
    } cases[] = {{"d", true, 0}, {"a", true, 0}, {"o", true, 1}, {"t", true, 2}, {"x", false, 0}, {"", false, 0}};
    // Four letters load but give three kinds, since "d" and "a" both mean kind 0. An unknown or
    // empty letter is refused and leaves the kind at 0.
    for (const auto& c : cases) {
        CLogoBoxData data;
        EXPECT_EQ(data.LoadFromString(Pack({"a", "z", c.letter, "p.png", area})) != FALSE, c.loads) << c.letter;
        EXPECT_EQ(data.m_nKind, c.kind) << c.letter;
    }
    CLogoBoxData data;
    // Refused in turn: a missing text area, an unknown version letter, and a text area that cannot
    // be read. The last check does the same for a whole box with a bad data part.
    EXPECT_FALSE(data.LoadFromString(Pack({"a", "i", "d", "p.png"})));
    EXPECT_FALSE(data.LoadFromString(Pack({"b", "i", "d", "p.png", area})));
    EXPECT_FALSE(data.LoadFromString(Pack({"a", "i", "d", "p.png", "damaged"})));
    EXPECT_FALSE(back.LoadFromString(Pack({"a", "x"})));
}

TEST(LogoBoxTest, TextAreaOfEachKind)
{
    // This is the shared preferences object, so the copy is written back on the last line. The
    // checks in between are EXPECT and not ASSERT, because an ASSERT would leave the test before
    // that line.
    CPreferences& prefs = Prefs();
    const CPreferences saved = prefs;
    CLogoBoxData data;
    CTextArea area;

    data.m_nKind = CLogoBoxData::kindPicture;
    data.m_strPicturePath = "/pics/~odd~ name.png";
    data.BuildTextArea(area);
    EXPECT_EQ(area.m_texts[0], "{p/pics/~odd~ name.png}");  // a path is only a path

    data.m_nKind = CLogoBoxData::kindDefault;
    // With both a path and a text set, the picture goes to cell 5 and the text to cell 8. The same
    // area is reused from the step before, so the empty cell 0 also shows that BuildTextArea
    // clears what was there.
    prefs.m_nDefaultLogoIsPath = prefs.m_nDefaultLogoIsText = 1;
    data.BuildTextArea(area);
    EXPECT_EQ(area.m_texts[5], "{p" + MakeFieldCode("$LogoPath") + "}");
    EXPECT_EQ(area.m_texts[8], MakeFieldCode("$LogoText"));
    EXPECT_EQ(area.m_styles[5], "Logo");
    EXPECT_TRUE(area.m_texts[0].IsEmpty());

    prefs.m_nDefaultLogoIsPath = prefs.m_nDefaultLogoIsText = 0;
    data.BuildTextArea(area);
    EXPECT_EQ(area.m_texts[0], "*** Logo not set - select Preferences from the Configure menu to set it ***");
    EXPECT_TRUE(area.m_texts[5].IsEmpty());

    // With a text but no path, one $Logo code in cell 0 replaces the split into two cells.
    prefs.m_nDefaultLogoIsText = 1;
    data.BuildTextArea(area);
    EXPECT_EQ(area.m_texts[0], MakeFieldCode("$Logo"));

    data.m_nKind = CLogoBoxData::kindCustom;
    data.BuildTextArea(area);
    EXPECT_TRUE(area.IsEqual(data.m_customArea));
    EXPECT_EQ(area.m_texts[0], "Sample custom logo");
    prefs = saved;
}

TEST(LogoBoxTest, PathsMadeRelativeAndResolved)
{
    // Whatever stands before the DecorativeText folder is cut off, with either separator. Within
    // that folder .bmp and .JPEG become .tgf, while .png stays. The folder name must match in
    // case, and a path without it keeps its extension too.
    struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"C:\\Pics\\DecorativeText\\Agreement\\X.bmp", "DecorativeText\\Agreement\\X.tgf"},
        {"/home/pics/DecorativeText/Agreement/X.JPEG", "DecorativeText/Agreement/X.tgf"},
        {"C:\\Pics\\DecorativeText\\Agreement\\X.png", "DecorativeText\\Agreement\\X.png"},
        {"C:\\Pics\\Other\\X.bmp", "C:\\Pics\\Other\\X.bmp"},  // no folder text: untouched
        {"C:\\Pics\\decorativetext\\X.bmp", "C:\\Pics\\decorativetext\\X.bmp"},
    };
    for (const auto& c : cases) {
        CLogoBox box;
        box.m_logo.m_strPicturePath = c.path;
        box.ConvertStoredData();
        EXPECT_EQ(box.m_logo.m_strPicturePath, c.expected) << c.path;
    }

    // Paths with a drive or a leading separator count as absolute and are left alone, as is an
    // empty path.
    for (const char* unchanged : {"C:\\Logo.tgf", "\\Logo.tgf", "/abs/Logo.tgf", ""}) {
        CLogoBox box;
        box.m_logo.m_strPicturePath = unchanged;
        box.ResolveRelativePaths("/db");
        EXPECT_EQ(box.m_logo.m_strPicturePath, unchanged);
    }
    CLogoBox box;
    box.m_logo.m_strPicturePath = "DecorativeText\\Agreement\\A1.tgf";
    // A path into DecorativeText is resolved against the program folder, not against the folder
    // passed in.
    box.ResolveRelativePaths("/db");
    EXPECT_EQ(box.m_logo.m_strPicturePath, AppendPath(GetProgramFolder(), "DecorativeText\\Agreement\\A1.tgf"));
}

TEST(PictureBoxTest, StoredVersionsAndSources)
{
    CPictureBox box;
    EXPECT_EQ(box.m_data.m_name, "Picture");
    box.m_picture.m_nPictureNumber = 3;
    box.m_picture.SetCaptionCode("<ShortTitledName>");
    box.SetPictureSource("Mother");
    CPictureBox back;
    ASSERT_TRUE(back.LoadFromString(box.SaveToString()));
    EXPECT_TRUE(back.IsEqual(box));

    // The qualified call saves the base box part only, which is the second field of each packed
    // text below.
    const CString head = CPictureBox().CBox::SaveToString();
    const CString k0 = StyleKindToLetter(0), k7 = StyleKindToLetter(7), k2 = StyleKindToLetter(2);
    // The outer letter is the version of the box, the inner one that of the picture data: an inner
    // "b" adds the number, "c" the caption too. Style 7 is turned into a source on loading, so
    // "Dam" becomes "DamFather", and the style itself ends up as 0. Refused are the picture
    // numbers 0, 5 and "x", an unknown style letter, and a field too many at either level.
    struct {
        CString text;
        bool loads;
        int number;
        const char* caption;
        const char* source;
    } cases[] = {
        {Pack({"a", head, Pack({"a", k7})}), true, 1, "", "Father"},  // a mating style showed the father
        {Pack({"b", head, Pack({"b", k2, "4"}), "Dam"}), true, 4, "", "Dam"},
        {Pack({"b", head, Pack({"c", k7, "2", "<Name>"}), "Dam"}), true, 2, "<Name>", "DamFather"},
        {Pack({"b", head, Pack({"c", k0, "5", ""}), ""}), false, 1, "", ""},
        {Pack({"b", head, Pack({"c", k0, "0", ""}), ""}), false, 1, "", ""},
        {Pack({"b", head, Pack({"c", k0, "x", ""}), ""}), false, 1, "", ""},
        {Pack({"b", head, Pack({"c", "?", "1", ""}), ""}), false, 1, "", ""},
        {Pack({"b", head, Pack({"b", k0, "1", "extra"}), ""}), false, 1, "", ""},
        {Pack({"a", head, Pack({"c", k0, "1", ""}), "source"}), false, 1, "", ""},
    };
    for (const auto& c : cases) {
        CPictureBox b;
        EXPECT_EQ(b.LoadFromString(c.text) != FALSE, c.loads) << (LPCTSTR)c.text;
        // A refused text leaves nothing worth comparing, so the remaining columns of those rows
        // are unused.
        if (!c.loads)
            continue;
        EXPECT_EQ(b.m_picture.m_nPictureNumber, c.number);
        EXPECT_EQ(b.m_picture.m_strCaption, c.caption);
        EXPECT_EQ(b.m_strSource, c.source);
        EXPECT_EQ(b.m_picture.m_nStyleKind, 0);
    }
}

TEST(PictureBoxTest, TextWithCaptionAndSource)
{
    // Terms are global, and this one gives the word "Cavy" in the expected messages; it is removed
    // again at the end so that later tests do not see it.
    AddTerm("Animal", "Cavy");
    CPictureBox box;
    CTextArea area;
    box.BuildTextArea(area);
    EXPECT_EQ(area.m_texts[0], "[e*** Picture Not Given For This Cavy ***,{p%},[u[m" +
                                   MakeFieldCode("PictureFileName1") + "]]]");  // no caption, no style switch

    // The source is put in front of each field name, in the caption as well as in the picture
    // code: <Colour> becomes <FatherColour>, and PictureFileName2 becomes FatherPictureFileName2.
    // The backslash before a code is kept and does not stop this.
    box.SetPictureSource("Father");
    box.m_picture.m_nPictureNumber = 2;
    box.m_picture.SetCaptionCode("<ShortTitledName>, \\<Colour>");
    box.BuildTextArea(area);
    EXPECT_EQ(area.m_texts[0], "{fPicture Label}<FatherShortTitledName>, \\<FatherColour>\r\n"
                               "[e*** Picture Not Given For This Cavy ***,{p%},[u[m" +
                                   MakeFieldCode("FatherPictureFileName2") + "]]]");
    RemoveTerm("Animal");
}

// Creates empty files, since the tests look at names and places only. The tree includes a file
// with another extension, a group two folders deep and a group with nothing but a hidden file.
class DecorativeTextTest : public testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        root = fs::path(tmp ? tmp : "/tmp") / "DecorativeText";
        // Nothing is deleted after a test, so what an earlier one left is removed here before the
        // tree is built.
        fs::remove_all(root);
        for (const char* f : {"Pedigree/P1.tgf", "Agreement/A1.tgf", "Agreement/A2.tgf", "Agreement/notes.txt",
                              "PedigreeCertificate/OneLine/C1.tgf", "MatingAgreement/.hidden.tgf"}) {
            fs::create_directories((root / f).parent_path());
            std::FILE* file = std::fopen((root / f).c_str(), "w");
            ASSERT_TRUE(file);
            std::fclose(file);
        }
    }
    fs::path root;
};

TEST_F(DecorativeTextTest, GroupsSortedAndNumbered)
{
    CDecorativeTextCatalogue catalogue(root.c_str());
    ASSERT_EQ(catalogue.GetGroupCount(), 3);  // empty and hidden-only groups are left out
    std::vector<std::string> names;
    for (int i = 0; i < catalogue.GetGroupCount(); ++i)
        names.push_back((LPCTSTR)catalogue.GetGroup(i).m_strDisplayName);
    // The order is that of the display names, not of the folders: a space sorts before a quote, so
    // 'Pedigree Certificate' comes ahead of 'Pedigree'.
    EXPECT_EQ(names, (std::vector<std::string>{"'Agreement'", "'Pedigree Certificate' (one line)", "'Pedigree'"}));
    // Picture numbers start at 1 and run on through the groups: Agreement has two pictures, 1 and
    // 2, as notes.txt does not count, so the next groups start at 3 and 4. Numbers 0 and 5 belong
    // to no group.
    EXPECT_EQ(catalogue.GetGroup(0).m_nBaseIndex, 1);
    EXPECT_EQ(catalogue.GetGroup(0).m_fileNames.GetSize(), 2);
    EXPECT_EQ(catalogue.GetGroup(1).m_nBaseIndex, 3);
    EXPECT_EQ(catalogue.GetGroup(2).m_nBaseIndex, 4);
    EXPECT_EQ(catalogue.FindGroupOfIndex(4), 2);
    EXPECT_EQ(catalogue.FindGroupOfIndex(5), -1);
    EXPECT_EQ(catalogue.FindGroupOfIndex(0), -1);
}

TEST_F(DecorativeTextTest, FindPictureByEitherSeparator)
{
    CDecorativeTextCatalogue catalogue(root.c_str());
    // The table below keeps pointers into these two strings, so they have to outlive it.
    const CString a1 = AppendPath(AppendPath(root.c_str(), "Agreement"), "A1.tgf");
    const CString c1 = AppendPath(AppendPath(root.c_str(), "PedigreeCertificate\\OneLine"), "C1.tgf");
    struct {
        const char* path;
        const char* full;  // null: not found
        int index;
    } cases[] = {
        {"DecorativeText\\Agreement\\A1.tgf", a1, 1},
        {"decorativetext\\agreement\\a1.TGF", a1, 1},
        {"C:\\Prog\\DecorativeText\\Agreement\\A1.tgf", a1, 1},
        {"/opt/prog/DecorativeText/Agreement/A1.tgf", a1, 1},
        {"DecorativeText/PedigreeCertificate/OneLine/C1.tgf", c1, 3},
        {"C:\\Prog\\decorativetext\\Agreement\\A1.tgf", nullptr, 0},  // other case only relative
        {"DecorativeText\\Agreement\\A9.tgf", nullptr, 0},
        {"DecorativeText\\A1.tgf", nullptr, 0},
        {"DecorativeText\\\\A1.tgf", nullptr, 0},
        {"Pictures\\Agreement\\A1.tgf", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const auto& c : cases) {
        // Start values that no lookup yields, to show that a failed search leaves both outputs as
        // they were.
        CString full = "unchanged";
        int index = -7;
        EXPECT_EQ(catalogue.FindPicture(c.path, full, index) != FALSE, c.full != nullptr) << c.path;
        EXPECT_EQ(full, c.full ? c.full : "unchanged") << c.path;
        EXPECT_EQ(index, c.full ? c.index : -7) << c.path;
    }
}

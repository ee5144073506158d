/*
 * Runs small resource scripts through rescomp and checks the parsed tables, the C++ source written
 * from them and the messages for mistakes. The fixture gives each of its tests a new folder; Write
 * fills it and Parse turns a thrown rescomp::Error into text, so an empty string means the script
 * converted. Tables are looked at after that has been asserted, and tests of mistakes compare part
 * of the message. Tests that read several scripts together call ParseScripts themselves. The
 * folders lie under TMPDIR, which must be set; the test main sets it and removes the folders at
 * the end.
 */
#include "ResScript.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ResScriptTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string t = std::string(std::getenv("TMPDIR")) + "/rcXXXXXX";
        // mkdtemp replaces the six X's in place, so it gets the string's own buffer; dir is taken
        // only once the folder exists.
        ASSERT_NE(mkdtemp(t.data()), nullptr);
        dir = t;
    }
    // The folder in name must already exist: a failed open isn't reported and the path is returned
    // all the same. An existing file is replaced, which lets a loop rewrite one script. The
    // temporary stream closes at the end of its statement, so the file is complete on return, and
    // binary mode keeps picture bytes as given.
    std::string Write(const std::string& name, const std::string& text)
    {
        std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Parses a script; returns the error text, empty on success.
    std::string Parse(const std::string& text, rescomp::Output& out)
    {
        try {
            // Only inc is given as an include folder; "local.h" in the first test lies next to the
            // script and is found there.
            rescomp::Lexer lexer({dir + "/inc"});
            lexer.PushFile(Write("script.rc", text));
            rescomp::ParseScript(lexer, out);
            return std::string();
        } catch (const rescomp::Error& e) {
            return e.what();
        }
    }
    std::string dir;
};

// Covers the string table forms in one script: BEGIN and END or braces, an optional comma after
// the id, neighbouring literals joined, and ids from a header that includes another.
TEST_F(ResScriptTest, StringTablesWithIdsFromHeaders)
{
    mkdir((dir + "/inc").c_str(), 0700);
    mkdir((dir + "/inc/ids").c_str(), 0700);
    Write("inc/ids/Base.h", "#pragma once\n#ifndef BASE_H\n#define BASE_H\n#define IDS_BASE 0x100 // base\n#endif\n");
    // IDS_NEXT is 0x101. For IDS_FLAGS, 0x3 & ~1 leaves 2, and 0x100 | 2 is 0x102, the key looked
    // up below.
    Write("local.h", "#include \"ids/Base.h\"\n#define IDS_NEXT (IDS_BASE + 1)\n#define IDS_FLAGS IDS_BASE | 0x3 & ~1\n"
                     "#define IDS_EMPTY 7\n");
    rescomp::Output out;
    std::string err = Parse("#include \"local.h\"\n"
                            "/* block\n comment */\n"
                            "LANGUAGE 9, 1\n"
                            "STRINGTABLE DISCARDABLE\n"
                            "BEGIN\n"
                            "    IDS_BASE   \"Tab\\there\" \" joined\"\n"
                            "    IDS_NEXT,  \"Quote \\\" back \\\\ \\u00e9 \\x41\\101 \\n\"\n"
                            "END\n"
                            "STRINGTABLE { IDS_FLAGS \"flags\" IDS_EMPTY \"\" }\n",
                            out);
    ASSERT_EQ(err, "");
    // The count comes first because indexing by a missing id would add an empty text, and the
    // check of id 7 expects just that.
    ASSERT_EQ(out.strings.size(), 4u);
    EXPECT_EQ(out.strings[0x100], "Tab\there joined");
    EXPECT_EQ(out.strings[0x101], "Quote \" back \\ \xC3\xA9 AA \n");
    EXPECT_EQ(out.strings[0x102], "flags");  // & binds tighter than |
    EXPECT_EQ(out.strings[7], "");

    std::string source = rescomp::WriteSource(out);
    // 256 is 0x100, and 15 counts the bytes of the text, not of its spelling in the source: the
    // tab is one byte, so 8 + 1 + 6.
    EXPECT_NE(source.find("{256u, \"Tab\\there joined\", 15u}"), std::string::npos) << source;
    EXPECT_NE(source.find("AfxRegisterStringTable"), std::string::npos);
}

TEST_F(ResScriptTest, MistakesAreReportedWithTheirPlace)
{
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"STRINGTABLE BEGIN NOPE \"x\" END", "script.rc:1: unknown id NOPE"},
        {"#define S 1\nSTRINGTABLE BEGIN S \"a\"\nS \"b\" END", "script.rc:3: string id 1 used twice"},
        {"#define S 1\nSTRINGTABLE BEGIN S \"open\nEND", "unterminated string"},
        {"#define S 1\nSTRINGTABLE BEGIN S \"\\q\" END", "unknown escape"},
        {"#define S 1\nSTRINGTABLE BEGIN S 2 END", "string expected"},
        {"#define S 1\nSTRINGTABLE BEGIN S \"x\"", "END of STRINGTABLE expected"},
        {"#include \"none.h\"\n", "cannot find include file"},
        {"#define A 1\n#define A 2\n", "A defined again"},
        {"#define F(x) x\n", "macros with arguments"},
        {"100 CURSORSET 16, 15", "unknown resource kind CURSORSET"},
        {"100 DIALOGEX 0, 0, 10, 10", "BEGIN expected"},
        {"100 DIALOGEX 0, 0, 10, 10 BEGIN FANCYTEXT \"a\", 1, 0, 0, 1, 1 END", "unknown control statement FANCYTEXT"},
        {"100 DIALOGEX 0, 0, 10, 10 BEGIN LTEXT \"a\", 70000, 0, 0, 1, 1 END", "control id out of range"},
        {"100 MENU BEGIN MENUITEM \"a\", IDOK, BOLD END", "unknown menu option BOLD"},
        {"100 ACCELERATORS BEGIN \"ab\", 1 END", "one key expected"},
        {"#define S -1\nSTRINGTABLE BEGIN S \"x\" END", "out of range"},
        {"/* open", "unterminated comment"},
    };
    for (const Case& c : cases) {
        rescomp::Output out;
        std::string err = Parse(c.script, out);
        // A script that is wrongly accepted fails here too: its error is empty, and no message is
        // found in it.
        EXPECT_NE(err.find(c.message), std::string::npos) << c.script << " gave: " << err;
    }
}

// A command's id (a menu item, a tool-bar button, a key) and a string's id are names from an
// ids/ header, where the code and the duplicate check see them; a number standing alone, even in
// parentheses, stops the build at its place. An expression with a name in it is named.
TEST_F(ResScriptTest, CommandAndStringIdsWrittenAsBareNumbersStopTheBuild)
{
    struct Case {
        const char* script;
        const char* message;  // empty: converts
    } cases[] = {
        {"100 MENU BEGIN POPUP \"Mating\" BEGIN\n MENUITEM \"Mates...\", 35234 END END",
         "script.rc:3: command id 35234 is a bare number"},
        {"1 TOOLBAR 16, 16 BEGIN BUTTON ID_GO\n SEPARATOR\n BUTTON (35235) END",
         "script.rc:4: command id 35235 is a bare number"},
        {"100 ACCELERATORS BEGIN \"G\", ID_GO, VIRTKEY\n VK_F5, 40002, VIRTKEY END",
         "script.rc:3: command id 40002 is a bare number"},
        {"STRINGTABLE BEGIN ID_GO \"Go\"\n 35303 \"Add mating\" END", "script.rc:3: string id 35303 is a bare number"},
        {"100 MENU BEGIN MENUITEM \"Go\", ID_GO MENUITEM \"Next\", ID_GO + 1 END\n"
         "1 TOOLBAR 16, 16 BEGIN BUTTON ID_GO + 1 END\n"
         "100 ACCELERATORS BEGIN VK_F5, (ID_GO), VIRTKEY END\n"
         "STRINGTABLE BEGIN ID_GO | 0 \"Go\" END\n",
         ""},
    };
    for (const Case& c : cases) {
        rescomp::Output out;
        const std::string err = Parse(std::string("#define ID_GO 40001\n") + c.script, out);
        // An empty message needs its own check, since find of an empty text succeeds in any string
        // and would let every error pass.
        if (*c.message == '\0')
            EXPECT_EQ(err, "") << c.script;
        else
            EXPECT_NE(err.find(c.message), std::string::npos) << c.script << " gave: " << err;
    }
}

// A NUL in the text needs std::string with a length, here 4 for NUL, 1 and two question marks. Its
// escape is written with three digits, since \01 would read as the single byte 1. Two unescaped
// question marks could begin a trigraph.
TEST(CppLiteralTest, EscapesWhatCannotStandAsIs)
{
    EXPECT_EQ(rescomp::CppLiteral("a\"b\\c\n"), "\"a\\\"b\\\\c\\n\"");
    // Octal escapes stop after three digits, so a digit after one stays a digit.
    EXPECT_EQ(rescomp::CppLiteral(std::string("\0"
                                              "1??",
                                              4)),
              "\"\\0001\\077\\077\"");
    EXPECT_EQ(rescomp::CppLiteral("\xC3\xA9"), "\"\\303\\251\"");
}

}  // namespace

namespace {

// Styles, IDOK, IDC_STATIC and VK_F5 aren't defined in the script, so the parser has to know them
// itself. The menu and the key table share id 300, which is allowed because duplicates are counted
// within a kind of block.
TEST_F(ResScriptTest, DialogsMenusAndAcceleratorsBecomeTables)
{
    rescomp::Output out;
    std::string err =
        Parse("#define IDD_PET 200\n#define IDC_NAME 1001\n#define IDM_MAIN 300\n#define ID_GO 40001\n"
              "IDD_PET DIALOGEX 0, 0, 180, 60\n"
              "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION\n"
              "CAPTION \"Pet\"\n"
              "FONT 9, \"MS Shell Dlg\", 700, 1\n"
              "BEGIN\n"
              "    LTEXT \"&Name:\", IDC_STATIC, 7, 9, 30, 8\n"
              "    EDITTEXT IDC_NAME, 40, 7, 100, 14, ES_AUTOHSCROLL\n"
              "    CONTROL \"\", 1002, \"msctls_updown32\", UDS_SETBUDDYINT | UDS_AUTOBUDDY, 140, 7, 10, 14\n"
              "    DEFPUSHBUTTON \"OK\", IDOK, 120, 40, 50, 14\n"
              "END\n"
              "IDM_MAIN MENU\n"
              "BEGIN\n"
              "    POPUP \"&File\"\n"
              "    BEGIN\n"
              "        MENUITEM \"&Go\", ID_GO, CHECKED\n"
              "        MENUITEM SEPARATOR\n"
              "        POPUP \"More\" BEGIN MENUITEM \"x\", ID_GO + 1, GRAYED END\n"
              "    END\n"
              "END\n"
              "IDM_MAIN ACCELERATORS\n"
              "BEGIN\n"
              "    \"g\", ID_GO, VIRTKEY, CONTROL, SHIFT\n"
              "    VK_F5, ID_GO, VIRTKEY\n"
              "END\n",
              out);
    ASSERT_EQ(err, "");
    ASSERT_EQ(out.windows.dialogs.size(), 1u);
    const rescomp::DialogBlock& d = out.windows.dialogs[0];
    EXPECT_EQ(d.id, 200u);
    EXPECT_EQ(d.caption, "Pet");
    EXPECT_EQ(d.pointSize, 9);
    EXPECT_EQ(d.weight, 700);
    EXPECT_EQ(d.cx, 180);
    ASSERT_EQ(d.items.size(), 4u);
    EXPECT_EQ(d.items[0].className, "STATIC");
    EXPECT_EQ(d.items[0].id, 0xFFFFu);  // IDC_STATIC
    EXPECT_EQ(d.items[1].className, "EDIT");
    EXPECT_EQ(d.items[1].style, 0x50810080u);  // child, visible, border, tab stop + the given style
    EXPECT_EQ(d.items[2].className, "msctls_updown32");
    EXPECT_EQ(d.items[2].style & 0x12u, 0x12u);
    EXPECT_EQ(d.items[3].style & 0xFu, 1u);  // the default push button
    ASSERT_EQ(out.windows.menus.size(), 1u);
    const auto& items = out.windows.menus[0].items;
    // The tree becomes one list in script order. Popups take an entry of their own, which makes
    // five: File, Go, the separator, More and x, the last at depth 2.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].flags, 0x10u);  // the popup
    EXPECT_EQ(items[1].depth, 1);
    EXPECT_EQ(items[1].flags, 0x8u);
    EXPECT_EQ(items[2].flags, 0x800u);
    EXPECT_EQ(items[4].depth, 2);
    EXPECT_EQ(items[4].flags, 0x1u);
    ASSERT_EQ(out.windows.accelerators.size(), 1u);
    const auto& keys = out.windows.accelerators[0].entries;
    ASSERT_EQ(keys.size(), 2u);
    // Virtual-key codes of letters are those of the capitals, so "g" with VIRTKEY is stored as G.
    EXPECT_EQ(keys[0].key, 'G');
    EXPECT_EQ(keys[0].fVirt, 0x01 | 0x04 | 0x08);
    EXPECT_EQ(keys[1].key, 0x74);
    std::string source = rescomp::WriteSource(out);
    EXPECT_NE(source.find("#include \"platform/window/ResourceData.h\""), std::string::npos);
    EXPECT_NE(source.find("AfxRegisterDialogResource(&kDialog200);"), std::string::npos);
    EXPECT_NE(source.find("AfxRegisterMenuResource(&kMenu300);"), std::string::npos);
    EXPECT_NE(source.find("AfxRegisterAcceleratorResource(&kAccelTable300);"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(ResScriptTest, ToolBarsAndBitmapsBecomeRegisteredBytes)
{
    mkdir((dir + "/pictures").c_str(), 0700);
    // The length is given because the bytes hold NULs, at which a plain literal would end: 8 bytes
    // of signature, 4 of chunk length and the 4 letters IHDR. A picture's start is enough here; no
    // pixels follow.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    Write("pictures/bar.png", png);
    rescomp::Output out;
    // Set before the source is written, it replaces the name of the generated function; the last
    // two checks look for the new name and for the absence of PedivarRegisterResources.
    out.registerFunction = "RegisterTestResources";
    std::string err = Parse("#define IDR_BAR 9100\n#define ID_ONE 40001\n#define ID_TWO 0x1234\n"
                            "IDR_BAR TOOLBAR 48, 51\n"
                            "BEGIN\n"
                            "    BUTTON ID_ONE\n"
                            "    SEPARATOR\n"
                            "    BUTTON ID_TWO\n"
                            "END\n"
                            "IDR_BAR BITMAP \"pictures/bar.png\"\n",
                            out);
    ASSERT_EQ(err, "");
    ASSERT_EQ(out.windows.toolBars.size(), 1u);
    EXPECT_EQ(out.windows.toolBars[0].buttons, (std::vector<uint32_t>{40001, 0, 0x1234}));
    ASSERT_EQ(out.windows.bitmaps.size(), 1u);
    EXPECT_EQ(out.windows.bitmaps[0].bytes, png);

    // In the bytes 48 is 0x30 and 51 is 0x33; 40001 is 0x9C41 and so comes as 0x41, 0x9c, and the
    // separator, id 0, as two zero bytes.
    std::string source = rescomp::WriteSource(out);
    // Version 1, 48, 51, three buttons, then the ids, each a little-endian word.
    EXPECT_NE(source.find("kToolBar9100[] = {\n    0x01, 0x00, 0x30, 0x00, 0x33, 0x00, 0x03, 0x00, 0x41, 0x9c, 0x00, "
                          "0x00, 0x34, 0x12,\n};"),
              std::string::npos)
        << source;
    EXPECT_NE(source.find("kBitmap9100[] = {\n    0x89, 0x50, 0x4e, 0x47,"), std::string::npos);
    EXPECT_NE(source.find("AfxRegisterResourceBytes(AFX_RESOURCE_TOOLBAR, 9100u, kToolBar9100, sizeof kToolBar9100);"),
              std::string::npos);
    EXPECT_NE(source.find("AfxRegisterResourceBytes(AFX_RESOURCE_BITMAP, 9100u, kBitmap9100, sizeof kBitmap9100);"),
              std::string::npos);
    EXPECT_NE(source.find("void RegisterTestResources()\n{"), std::string::npos);
    EXPECT_EQ(source.find("PedivarRegisterResources"), std::string::npos);
}

// Command ids are written as 16-bit words and 0 marks a separator, which is why both 0 and 70000,
// above 65535, are refused.
TEST_F(ResScriptTest, ToolBarAndBitmapMistakesStopTheBuild)
{
    Write("notapicture.png", "just some text, long enough to be anything at all");
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"\n\n1 BITMAP \"missing.png\"", "script.rc:3: cannot read picture file \"missing.png\""},
        {"1 BITMAP \"notapicture.png\"", "script.rc:1: \"notapicture.png\" is not a PNG or BMP picture"},
        {"1 BITMAP \"\"", "picture file name expected"},
        {"1 TOOLBAR 0, 15 BEGIN END", "picture size out of range"},
        {"#define ID_NONE 0\n1 TOOLBAR 16, 15 BEGIN BUTTON ID_NONE END", "command id out of range"},
        {"#define ID_BIG 70000\n1 TOOLBAR 16, 15 BEGIN BUTTON ID_BIG END", "command id out of range"},
        {"1 TOOLBAR 16, 15 BEGIN PICTURE 5 END", "BUTTON or SEPARATOR expected"},
        {"1 TOOLBAR 16, 15 BEGIN END\n1 TOOLBAR 16, 15 BEGIN END", "script.rc:2: tool bar id 1 used twice"},
    };
    for (const Case& c : cases) {
        rescomp::Output out;
        std::string err = Parse(c.script, out);
        EXPECT_NE(err.find(c.message), std::string::npos) << c.script << " gave: " << err;
    }
}

}  // namespace

namespace {

// Each resource area is converted on its own, so the build also reads all areas together: an
// id that two areas use stops it there, whichever kind of block the second use is.
TEST_F(ResScriptTest, IdsUsedInTwoScriptsStopTheCheckOfAllAreas)
{
    mkdir((dir + "/a").c_str(), 0700);
    mkdir((dir + "/b").c_str(), 0700);
    // This script stays the same for all cases: it takes string id 7 and dialog id 5. A menu 5 in
    // the other script is accepted, a second dialog 5 isn't.
    const std::string a =
        Write("a/A.rc", "#define IDS_A 7\nSTRINGTABLE BEGIN IDS_A \"a\" END\n5 DIALOGEX 0, 0, 90, 40 BEGIN END\n");
    struct Case {
        const char* other;
        const char* message;
    } cases[] = {
        {"#define IDS_B 8\nSTRINGTABLE BEGIN IDS_B \"b\" END\n5 MENU BEGIN MENUITEM \"x\", IDOK END\n", ""},
        {"#define IDS_B 7\nSTRINGTABLE BEGIN\n IDS_B \"b\" END\n", "b/B.rc:3: string id 7 used twice"},
        {"5 DIALOGEX 0, 0, 50, 20 BEGIN END\n", "b/B.rc:1: dialog id 5 used twice"},
    };
    for (const Case& c : cases) {
        const std::string b = Write("b/B.rc", c.other);
        rescomp::Output out;
        std::string err;
        try {
            rescomp::ParseScripts({a, b}, {}, out);
        } catch (const rescomp::Error& e) {
            err = e.what();
        }
        if (*c.message == '\0')
            EXPECT_EQ(err, "") << c.other;
        else
            EXPECT_NE(err.find(c.message), std::string::npos) << c.other << " gave: " << err;
    }
}

// The build reconverts an area when any file it read changes: its scripts, the id headers
// they include (also from another area) and the pictures they embed.
TEST_F(ResScriptTest, DependencyFileNamesEveryFileRead)
{
    mkdir((dir + "/inc").c_str(), 0700);
    mkdir((dir + "/inc/ids").c_str(), 0700);
    mkdir((dir + "/my area").c_str(), 0700);
    Write("inc/ids/Shared.h", "#define IDB_LOGO 300\n");
    Write("my area/logo.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const std::string one = Write("my area/One.rc", "#include \"ids/Shared.h\"\nIDB_LOGO BITMAP \"logo.png\"\n");
    const std::string two =
        Write("my area/Two.rc", "#include \"ids/Shared.h\"\nSTRINGTABLE BEGIN IDB_LOGO \"x\" END\n");
    rescomp::Output out;
    std::vector<std::string> files = rescomp::ParseScripts({one, two}, {dir + "/inc"}, out);
    // make splits names at spaces, so the one in the folder name is expected with a backslash.
    const std::string area = dir + "/my\\ area/";
    // make reads a dollar sign as the start of a variable, so it is doubled. The files stand in
    // the order they were first read, and Shared.h, included by both scripts, is listed once.
    EXPECT_EQ(rescomp::DepFileText("out/Re$ources.cpp", files), "out/Re$$ources.cpp: \\\n  " + area + "One.rc \\\n  " +
                                                                    dir + "/inc/ids/Shared.h \\\n  " + area +
                                                                    "logo.png \\\n  " + area + "Two.rc\n");
}

}  // namespace

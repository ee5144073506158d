#include "ResScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ResScriptTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string t = std::string(std::getenv("TMPDIR")) + "/rcXXXXXX";
        ASSERT_NE(mkdtemp(t.data()), nullptr);
        dir = t;
    }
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

TEST_F(ResScriptTest, StringTablesWithIdsFromHeaders)
{
    mkdir((dir + "/inc").c_str(), 0700);
    mkdir((dir + "/inc/ids").c_str(), 0700);
    Write("inc/ids/Base.h", "#pragma once\n#ifndef BASE_H\n#define BASE_H\n#define IDS_BASE 0x100 // base\n#endif\n");
    Write("local.h", "#include \"ids/Base.h\"\n#define IDS_NEXT (IDS_BASE + 1)\n#define IDS_FLAGS IDS_BASE | 0x3 & ~1\n");
    rescomp::Output out;
    std::string err = Parse(
        "#include \"local.h\"\n"
        "/* block\n comment */\n"
        "LANGUAGE 9, 1\n"
        "STRINGTABLE DISCARDABLE\n"
        "BEGIN\n"
        "    IDS_BASE   \"Tab\\there\" \" joined\"\n"
        "    IDS_NEXT,  \"Quote \\\" back \\\\ \\u00e9 \\x41\\101 \\n\"\n"
        "END\n"
        "STRINGTABLE { IDS_FLAGS \"flags\" 7 \"\" }\n",
        out);
    ASSERT_EQ(err, "");
    ASSERT_EQ(out.strings.size(), 4u);
    EXPECT_EQ(out.strings[0x100], "Tab\there joined");
    EXPECT_EQ(out.strings[0x101], "Quote \" back \\ \xC3\xA9 AA \n");
    EXPECT_EQ(out.strings[0x102], "flags");  // & binds tighter than |
    EXPECT_EQ(out.strings[7], "");

    std::string source = rescomp::WriteSource(out);
    EXPECT_NE(source.find("{256u, \"Tab\\there joined\", 15u}"), std::string::npos) << source;
    EXPECT_NE(source.find("AfxRegisterStringTable"), std::string::npos);
}

TEST_F(ResScriptTest, MistakesAreReportedWithTheirPlace)
{
    struct Case
    {
        const char* script;
        const char* message;
    } cases[] = {
        {"STRINGTABLE BEGIN NOPE \"x\" END", "script.rc:1: unknown id NOPE"},
        {"STRINGTABLE BEGIN 1 \"a\"\n1 \"b\" END", "script.rc:2: string id 1 used twice"},
        {"STRINGTABLE BEGIN 1 \"open\nEND", "unterminated string"},
        {"STRINGTABLE BEGIN 1 \"\\q\" END", "unknown escape"},
        {"STRINGTABLE BEGIN 1 2 END", "string expected"},
        {"STRINGTABLE BEGIN 1 \"x\"", "END of STRINGTABLE expected"},
        {"#include \"none.h\"\n", "cannot find include file"},
        {"#define A 1\n#define A 2\n", "A defined again"},
        {"#define F(x) x\n", "macros with arguments"},
        {"100 DIALOGEX 0, 0, 10, 10", "unknown resource kind DIALOGEX"},
        {"STRINGTABLE BEGIN -1 \"x\" END", "out of range"},
        {"/* open", "unterminated comment"},
    };
    for (const Case& c : cases) {
        rescomp::Output out;
        std::string err = Parse(c.script, out);
        EXPECT_NE(err.find(c.message), std::string::npos) << c.script << " gave: " << err;
    }
}

TEST(CppLiteralTest, EscapesWhatCannotStandAsIs)
{
    EXPECT_EQ(rescomp::CppLiteral("a\"b\\c\n"), "\"a\\\"b\\\\c\\n\"");
    // Octal escapes stop after three digits, so a digit after one stays a digit.
    EXPECT_EQ(rescomp::CppLiteral(std::string("\0" "1??", 4)), "\"\\0001\\077\\077\"");
    EXPECT_EQ(rescomp::CppLiteral("\xC3\xA9"), "\"\\303\\251\"");
}

}  // namespace

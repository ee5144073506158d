// Lines of generated text: split at "\r\n", wrapped at word boundaries for a width in
// characters, and written to a file that replaces the old one only when it is whole.
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"

#include "foundation/FileKinds.h"
#include "foundation/TextLines.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {
std::vector<CString> Lines(const CString& text, int width)
{
    CStringArray lines;
    SplitAndWrapLines(lines, text, width);
    return std::vector<CString>(lines.GetData(), lines.GetData() + lines.GetSize());
}
}  // namespace

TEST(SplitAndWrapLines, TableOfCases)
{
    struct Case {
        const char* text;
        int width;
        std::vector<CString> lines;
    } cases[] = {
        {"", 10, {""}},
        {"one line", 0, {"one line"}},
        {"a\r\nb\r\n", 10, {"a", "b", ""}},
        {"lone\nfeed", 0, {"lone\nfeed"}},
        {"aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 6, {"aaa", "bbb", "ccc"}},
        // Blanks at a break go; a word longer than the width stays whole.
        {"aa    bb", 3, {"aa", "bb"}},
        {"short averyveryverylongword x", 8, {"short", "averyveryverylongword", "x"}},
        {"          ", 4, {""}},
        // Leading blanks stay with the first word.
        {"   abcdef gh", 8, {"   abcdef", "gh"}},
        // Width counts characters, not bytes.
        {"\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9", 6, {"\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9"}},
        {"no wrap at zero width however long the line is", 0, {"no wrap at zero width however long the line is"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text << " / " << c.width;
}

TEST(SplitAndWrapLines, TwoHundredCharactersOfShortWordsWrapAtOneHundred)
{
    CString text;
    while (text.GetLength() < 200)
        text += "abcd ";
    text = text.Left(200);
    const std::vector<CString> lines = Lines(text, 100);
    ASSERT_GE(lines.size(), 2u);
    CString joined;
    for (const CString& line : lines) {
        EXPECT_LE(line.GetLength(), 100);
        EXPECT_GT(line.GetLength(), 90);
        joined += (joined.IsEmpty() ? "" : " ") + line;
    }
    CString trimmed = text;
    trimmed.TrimRight();
    EXPECT_EQ(joined, trimmed);  // nothing lost, nothing but blanks at the breaks
}

TEST(WriteLinesToFile, WritesCrLfLinesAndReportsAFolderThatIsNotThere)
{
    const CString folder = CString(std::getenv("TMPDIR")) + "/lines";
    CreateFolder(folder);
    const CString path = folder + "/out.txt";
    CStringArray lines;
    lines.Add("first");
    lines.Add("");
    lines.Add("third");
    ASSERT_TRUE(WriteLinesToFile(lines, path, FILEKIND_TEXT));
    CFile file(path, CFile::modeRead);
    CString text;
    const UINT size = UINT(file.GetLength());
    file.Read(text.GetBuffer(int(size)), size);
    text.ReleaseBuffer(int(size));
    EXPECT_EQ(text, "first\r\n\r\nthird\r\n");

    CString error;
    EXPECT_FALSE(WriteLinesToFile(lines, folder + "/missing/out.txt", FILEKIND_TEXT, &error));
    EXPECT_NE(error.Find("missing/out.txt"), -1) << error;
}

TEST(FileKindCodes, PlainTextIsTAndUnknownCodesDoNotRead)
{
    EXPECT_EQ(FileKindToCode(FILEKIND_TEXT), "t");
    int kind = 0;
    ASSERT_TRUE(FileKindFromCode("t", kind));
    EXPECT_EQ(kind, FILEKIND_TEXT);
    ASSERT_TRUE(FileKindFromCode("xm", kind));
    EXPECT_EQ(kind, 17);
    EXPECT_FALSE(FileKindFromCode("zz", kind));
    EXPECT_FALSE(FileKindFromCode("", kind));
    EXPECT_EQ(FileKindToCode(99), "");
}

/*
 * Pins down the string helpers by calling them with literal input and comparing whole results:
 * splitting, joining, trimming, replacing, letter case, list search and paths. Items turns a
 * CStringArray into a std::vector, so that gtest can compare and print complete lists. Several
 * tests carry one array or string through successive calls, so later expectations rest on what
 * earlier calls left. Only the path test touches the disk, and it needs TMPDIR to be set, because
 * a std::string cannot be made from a null pointer.
 */
#include "foundation/StringUtil.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::vector<std::string> Items(const CStringArray& a)
{
    std::vector<std::string> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.emplace_back((LPCTSTR)a[i]);
    return v;
}

using V = std::vector<std::string>;

}  // namespace

TEST(StringUtil, SplitString)
{
    // With a limit of 2 and SPLIT_TRIM, "a, b ,c" gives "a" and "b ,c": the rest is trimmed at its
    // ends only. Empty text gives no part even with SPLIT_KEEPEMPTY, whereas ",a," gives three.
    struct {
        const char* text;
        TCHAR sep;
        UINT flags;
        int max;
        V parts;
    } cases[] = {
        {"a,b,,c", ',', 0, 0, {"a", "b", "c"}},          {"a,b,,c", ',', SPLIT_KEEPEMPTY, 0, {"a", "b", "", "c"}},
        {",a,", ',', SPLIT_KEEPEMPTY, 0, {"", "a", ""}}, {"  a , b ,  , c ", ',', SPLIT_TRIM, 0, {"a", "b", "c"}},
        {" a  b ", ' ', SPLIT_TRIM, 0, {"a", "b"}},  // no trimming at blanks
        {"a,b,c,d", ',', 0, 2, {"a", "b,c,d"}},      // the last part takes the rest
        {"a, b ,c", ',', SPLIT_TRIM, 2, {"a", "b ,c"}},  {"", ',', SPLIT_KEEPEMPTY, 0, {}},
    };
    for (const auto& c : cases) {
        CStringArray parts;
        // The entry already present shows that SplitString appends. Its result counts only the new
        // parts: "a,b,,c" without flags returns 3 while the array ends up with 4 entries.
        parts.Add("kept");
        const int n = SplitString(c.text, parts, c.sep, c.flags, c.max);
        EXPECT_EQ(n, (int)c.parts.size()) << c.text;
        V expected = {"kept"};
        expected.insert(expected.end(), c.parts.begin(), c.parts.end());
        EXPECT_EQ(Items(parts), expected) << c.text;
    }
    // Separators inside brackets (nested) do not split; the brackets stay.
    CStringArray parts;
    SplitString("f(a,(b,c)),g,h(x)", parts, ',', 0, 0, '(', ')');
    EXPECT_EQ(Items(parts), (V{"f(a,(b,c))", "g", "h(x)"}));
    parts.RemoveAll();
    // No brackets are passed here, yet "c(d;e)" stays whole: this variant respects parentheses by
    // itself.
    SplitStringAtChars("a;b,c(d;e) f", parts, ";, ", 0);
    EXPECT_EQ(Items(parts), (V{"a", "b", "c(d;e)", "f"}));
    parts.RemoveAll();
    SplitStringAtChars(" x ,  y", parts, ", ", SPLIT_TRIM);
    EXPECT_EQ(Items(parts), (V{"x", "y"}));
}

TEST(StringUtil, LinesAndJoining)
{
    CStringArray lines;
    // CR LF counts as one break, as do a lone CR and a lone LF. The empty text after the last
    // break is a line too, which makes five.
    EXPECT_EQ(SplitLinesAtAnyBreak(lines, "a\r\nb\rc\nd\n"), 5);
    EXPECT_EQ(Items(lines), (V{"a", "b", "c", "d", ""}));
    // Unlike SplitString, this call replaces the content: the five earlier lines are gone
    // afterwards. The argument order also differs from the call above.
    SplitLinesDropTrailingEmpty("a\r\nb\nc\r\n\r\n", lines);
    EXPECT_EQ(Items(lines), (V{"a", "b\nc"}));  // CR LF present: only CR LF splits
    // Without any CR LF the LF splits. The empty line in the middle stays; only those at the end
    // are dropped.
    SplitLinesDropTrailingEmpty("a\n\nb\n\n", lines);
    EXPECT_EQ(Items(lines), (V{"a", "", "b"}));
    EXPECT_STREQ((LPCTSTR)JoinStrings(lines, "+"), "a++b");
    // Covers elements 1 and 2, "" and "b". The empty one still gets its separator.
    EXPECT_STREQ((LPCTSTR)JoinStrings(lines, ", ", 1, 2), ", b");
    EXPECT_STREQ((LPCTSTR)JoinTrimmedLines(" a \n b\r\n"), "a, b, ");
    EXPECT_STREQ((LPCTSTR)ConvertLFToCRLF("a\nb\r\nc"), "a\r\nb\r\nc");
    CString s = "a\r\nb\r\n";
    ConvertCRLFToLF(s);
    EXPECT_STREQ((LPCTSTR)s, "a\nb\n");
}

TEST(StringUtil, TrimReplaceAppend)
{
    CString s = " \t abc \r\n";
    EXPECT_EQ(TrimString(s), 3);
    EXPECT_STREQ((LPCTSTR)s, "abc");
    s = "  x  ";
    // The result is the new length: the two leading blanks stay, so "  x" gives 3.
    EXPECT_EQ(TrimStringRight(s), 3);
    char buf[] = "  hello  ";
    EXPECT_EQ(TrimBuffer(buf), 5);
    EXPECT_STREQ(buf, "hello");

    CStringArray a;
    a.Add(" a ");
    a.Add("");
    a.Add(" ");
    a.Add("b");
    // Trimming has to come first, since the entry " " becomes empty only through it and would
    // otherwise survive the removal.
    TrimStringArray(a);
    RemoveEmptyStrings(a);
    EXPECT_EQ(Items(a), (V{"a", "b"}));
    ReplaceInEachString(a, "a", "xx");
    EXPECT_EQ(Items(a), (V{"xx", "b"}));

    // Matches are taken from the left without overlap: the first two letters become "b" and the
    // third is left over.
    EXPECT_STREQ((LPCTSTR)ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_STREQ((LPCTSTR)ReplaceAll("abc", "", "x"), "abc");
    CString out;
    // The count limits the source characters read, so "a_b" is all that is used. The inserted "__"
    // is not searched again, although it contains the character being replaced.
    ReplaceAll(out, "a_b_c", '_', "__", 3);
    EXPECT_STREQ((LPCTSTR)out, "a__b");

    CString t;
    AppendWithSpace(t, "one");
    AppendWithSpace(t, "");
    AppendWithSpace(t, "two");
    EXPECT_STREQ((LPCTSTR)t, "one two");
    AppendWithComma(t, "three");
    EXPECT_STREQ((LPCTSTR)t, "one two, three");
    // The accented letters C3 A9 and C3 A0 share their first byte. Removing byte by byte would
    // break the one that must stay, so whole UTF-8 characters have to be compared.
    t = "d\xC3\xA9j\xC3\xA0-vu!";
    RemoveCharsInPlace(t, "\xC3\xA0!-");
    EXPECT_STREQ((LPCTSTR)t, "d\xC3\xA9jvu");
}

TEST(StringUtil, CaseAndLists)
{
    // A hyphen or backquote starts a new word, but an apostrophe or digit inside one does not:
    // "O'neil's", "2nd".
    EXPECT_STREQ((LPCTSTR)ToTitleCase("o'neil's CAVY-farm `dixie' 2nd"), "O'neil's Cavy-Farm `Dixie' 2nd");
    EXPECT_STREQ((LPCTSTR)ToTitleCase("\xC3\xA9MILE z\xC3\x89LIE"), "\xC3\x89mile Z\xC3\xA9lie");
    EXPECT_STREQ((LPCTSTR)ToggleCase("aB\xC3\xA9\xC3\x89 1"), "Ab\xC3\x89\xC3\xA9 1");

    CStringArray a;
    // The literal is split after \x89 because a hex escape takes in every hex digit that follows,
    // and the "c" of "clair" is one.
    for (const char* s : {"pear", "Apple", "apple",
                          "\xC3\x89"
                          "clair",
                          "banana"})
        a.Add(s);
    EXPECT_EQ(FindStringInArray(a, "APPLE", FALSE), 1);
    EXPECT_EQ(FindStringInArray(a, "apple", TRUE), 2);
    EXPECT_EQ(FindStringInArray(a,
                                "\xC3\xA9"
                                "CLAIR",
                                FALSE),
              3);
    EXPECT_EQ(FindStringInArray(a, "kiwi", FALSE), -1);
    EXPECT_EQ(FindStringInArray(a, nullptr, FALSE), -1);
    // "Apple" and "apple" count as equal here, so one goes and "Apple" remains. The accented word
    // sorts behind "pear".
    SortStringArray(a, FALSE);
    RemoveDuplicateStrings(a, FALSE);
    EXPECT_EQ(Items(a), (V{"Apple", "banana", "pear",
                           "\xC3\x89"
                           "clair"}));
    // "banana" has 6 letters; the accented word also has 6 but takes 7 bytes, so a byte count
    // would give 7.
    EXPECT_EQ(GetLongestStringLength(a), 6);  // characters, not bytes
    EXPECT_EQ(FindFirstCharNotIn("ab\xC3\xA9"
                                 "c",
                                 "abc"),
              2);
    EXPECT_EQ(FindFirstCharNotIn("abc", "abc"), -1);
}

TEST(StringUtil, Paths)
{
    // A trailing separator is dropped except at a root: "/" and "C:/" keep theirs, as they would
    // no longer name the root without it.
    struct {
        const char* in;
        const char* out;
    } norm[] = {
        {" /home/user/data/ ", "/home/user/data"},
        {"data\\backups\\", "data/backups"},
        {"/", "/"},
        {"C:\\", "C:/"},
        {"", ""},
    };
    for (const auto& c : norm)
        EXPECT_STREQ((LPCTSTR)NormalizePath(c.in), c.out) << c.in;
    EXPECT_FALSE(IsRelativePath("/etc"));
    EXPECT_TRUE(IsRelativePath("pics/a.jpg"));
    // The parts meet in exactly one separator, whether both bring one or neither does. An empty
    // folder adds none, so "x" stays relative.
    EXPECT_STREQ((LPCTSTR)AppendPath("/data/", "/logo.tgf"), "/data/logo.tgf");
    EXPECT_STREQ((LPCTSTR)AppendPath("/data", "sub\\logo.tgf"), "/data/sub/logo.tgf");
    EXPECT_STREQ((LPCTSTR)AppendPath("", "x"), "x");
    EXPECT_STREQ((LPCTSTR)ResolveRelativePath("a.jpg", "/pics"), "/pics/a.jpg");
    EXPECT_STREQ((LPCTSTR)ResolveRelativePath("/x/a.jpg", "/pics"), "/x/a.jpg");

    // A stored path as its file is found: as written when it names a file, else with the
    // backslashes of a path written on Windows made the system's separator.
    const std::string dir = std::string(std::getenv("TMPDIR")) + "/stored path";
    // The result is not checked, so a directory left by an earlier run is simply used again.
    mkdir(dir.c_str(), 0700);
    for (const char* file : {"/pic.tgf", "/back\\slash.tgf"})
        std::fclose(std::fopen((dir + file).c_str(), "w"));
    struct {
        std::string stored, found;
    } located[] = {
        {dir + "/pic.tgf", dir + "/pic.tgf"},
        {dir + "\\pic.tgf", dir + "/pic.tgf"},
        {dir + "/back\\slash.tgf", dir + "/back\\slash.tgf"},
        {"C:\\Pictures\\gone.jpg", "C:/Pictures/gone.jpg"},
        {"", ""},
    };
    // The file with a real backslash in its name exists, so its path stays as written.
    // "C:\\Pictures\\gone.jpg" names no file and is converted all the same.
    for (const auto& c : located)
        EXPECT_STREQ((LPCTSTR)LocateStoredPath(c.stored.c_str()), c.found.c_str()) << c.stored;

    CString folder, name, base, ext;
    EXPECT_TRUE(SplitPath("/a/b/c.txt", &folder, &name));
    EXPECT_STREQ((LPCTSTR)folder, "/a/b");
    EXPECT_STREQ((LPCTSTR)name, "c.txt");
    // Without a slash the drive's colon divides the path, and it stays with the folder.
    EXPECT_TRUE(SplitPath("C:file", &folder, &name));
    EXPECT_STREQ((LPCTSTR)folder, "C:");
    EXPECT_STREQ((LPCTSTR)name, "file");
    EXPECT_FALSE(SplitPath("", &folder, &name));
    EXPECT_TRUE(SplitExtension("pic.tar.gz", &base, &ext));
    EXPECT_STREQ((LPCTSTR)base, "pic.tar");
    EXPECT_STREQ((LPCTSTR)ext, "gz");
    EXPECT_FALSE(SplitExtension("README", &base, &ext));
}

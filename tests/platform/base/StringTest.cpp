/*
 * Checks CString and the UTF-8 functions beside it, from printf-style formatting through
 * searching, editing, case, collation and tokenizing to direct buffer access. Positions and
 * lengths count bytes, while case mapping, reversal, trimming and character sets work on whole
 * UTF-8 characters, so many cases use accented letters that share a first byte. Edits change the
 * string in place, which is why some tests work on temporary copies and others follow one string
 * through a chain of calls. Damaged UTF-8 is tested as well: it must pass through, or decode to
 * replacement characters, without stopping a loop.
 */
#include "platform/base/Exceptions.h"
#include "platform/base/String.h"
#include "platform/base/StringTable.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(StringFormat, Conversions)
{
    struct Case {
        CString got;
        const char* want;
    };
    // Passes the arguments on with their own types, so each row of the table reaches Format as a
    // direct call would.
    auto f = [](const char* fmt, auto... args) {
        CString s;
        s.Format(fmt, args...);
        return s;
    };
    // Several rows sit on an edge: 4000000000 exceeds a signed int and 18000000000000000000 a
    // signed 64-bit long. In the row with stars, 4 is the width for 7, then 6 and 1 are the width
    // and precision for 2.25, which lies exactly halfway and rounds to the even digit, 2.2.
    const Case cases[] = {
        {f("%s|%5s|%-5s|%.2s", "abc", "ab", "ab", "xyz"), "abc|   ab|ab   |xy"},
        {f("%d %i %5d %-5d| %05d %+d", 42, -7, 3, 3, 42, 5), "42 -7     3 3    | 00042 +5"},
        {f("%u %ld %lu", 4000000000u, -5000000000L, 18000000000000000000UL),
         "4000000000 -5000000000 18000000000000000000"},
        {f("%x %X %08x %#x", 255, 255, 0xBEEF, 16), "ff FF 0000beef 0x10"},
        {f("%c%c%3c", 'a', 'B', 'z'), "aB  z"},
        {f("%f %.2f %lf %8.3f", 1.5, 2.345, 0.25, -3.14159), "1.500000 2.35 0.250000   -3.142"},
        {f("%e %.1E", 12345.678, 0.00012), "1.234568e+04 1.2E-04"},
        {f("%g %g %g", 100000.0, 1e-5, 0.5), "100000 1e-05 0.5"},
        {f("100%% %s", "done"), "100% done"},
        {f("%*d|%-*.*f", 4, 7, 6, 1, 2.25), "   7|2.2   "},
        {f("%s", "é and ß"), "é and ß"},
        {f("no arguments"), "no arguments"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.got, c.want);
}

TEST(StringFormat, CStringArgumentPassesAsItsText)
{
    const CString name("Bella");
    CString s;
    // A CString takes width and precision like a C string: %-6s pads "Bella" to six on the right,
    // and %3.2s cuts it to "Be" and pads that to three on the left.
    s.Format("%s is %d weeks, [%-6s] [%3.2s]", name, 7, name, name);
    EXPECT_STREQ(s, "Bella is 7 weeks, [Bella ] [ Be]");
    // Formatting a string into itself: the arguments are read before the text changes.
    s.Format("<%s>", s);
    EXPECT_STREQ(s, "<Bella is 7 weeks, [Bella ] [ Be]>");
    s = "ab";
    // Both arguments are the string being extended, so they must be read as "ab" before it grows:
    // "ab" plus "abab".
    s.AppendFormat("%s%s", s, s);
    EXPECT_STREQ(s, "ababab");
    // The format itself may be a CString.
    CString fmt("%d-%d");
    s.Format(fmt, 1, 2);
    EXPECT_STREQ(s, "1-2");
}

TEST(StringFormat, FormatFromTheStringTable)
{
    static const AFX_STRING_RESOURCE table[] = {{61101, "Loading %s (%d%%)", 17}};
    AfxRegisterStringTable(table, 1);
    CString s;
    // A number in place of the format names a string resource, whose text then serves as the
    // format; its %% becomes a single percent sign.
    s.Format(61101, CString("herd.pdv"), 40);
    EXPECT_EQ(s, "Loading herd.pdv (40%)");
}

TEST(StringFormat, LongOutput)
{
    // Large enough to show that the output is not limited by a small fixed buffer: 5000 characters
    // and two brackets make 5002.
    const CString big('x', 5000);
    CString s;
    s.Format("[%s]", big);
    EXPECT_EQ(s.GetLength(), 5002);
    EXPECT_EQ(s.Left(3), "[xx");
    EXPECT_EQ(s.Right(2), "x]");
}

TEST(StringBasics, ConstructAssignAndCompare)
{
    EXPECT_TRUE(CString().IsEmpty());
    // A null pointer makes an empty string, both as a typed pointer and as a bare nullptr in the
    // next line.
    EXPECT_EQ(CString(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(CString(nullptr), "");
    EXPECT_EQ(CString('-', 3), "---");
    EXPECT_EQ(CString("abcdef", 3), "abc");
    EXPECT_EQ(CString(std::string_view("xyz")), "xyz");
    CString a("abc");
    CString b = a;
    b.SetAt(0, 'X');
    EXPECT_EQ(a, "abc");  // copies do not share
    EXPECT_EQ(b, "Xbc");
    CString c(std::move(b));
    EXPECT_EQ(c, "Xbc");
    c = c;  // self-assignment keeps the text
    EXPECT_EQ(c, "Xbc");
    c = c.Mid(1);  // assignment from a part of itself
    EXPECT_EQ(c, "bc");
    EXPECT_EQ(a + "d" + 'e' + CString("f"), "abcdef");
    EXPECT_EQ("0" + a, "0abc");
    // The source is the string's own text, which must survive if appending moves the buffer.
    a += a;
    EXPECT_EQ(a, "abcabc");
    EXPECT_EQ(a.GetLength(), 6);
    EXPECT_EQ(CString("é").GetLength(), 2);  // lengths count bytes

    // Each text sorts before its right neighbour, so checking adjacent pairs covers the order.
    // Bytes compare as unsigned: the first byte of é, 0xC3, comes after "b", where a signed char
    // would be negative and come first.
    const char* ordered[] = {"", "A", "B", "a", "ab", "b", "\xc3\xa9"};
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        const CString x(ordered[i]), y(ordered[i + 1]);
        EXPECT_LT(x.Compare(y), 0) << ordered[i];
        EXPECT_TRUE(x < y && y > x && x <= y && y >= x && x != y);
        EXPECT_TRUE(x < ordered[i + 1] && ordered[i] < y);
    }
    EXPECT_EQ(CString("abc").Compare("abc"), 0);
}

TEST(StringBasics, IndexingIsChecked)
{
    CString s("ab");
    EXPECT_EQ(s[1], 'b');
    // Reading at the length gives the terminator, but writing there is refused, since it would
    // overwrite it; reading one further throws.
    EXPECT_EQ(s[size_t{2}], '\0');
    EXPECT_THROW(s.GetAt(3), CInvalidArgException);
    EXPECT_THROW(s.SetAt(2, 'x'), CInvalidArgException);
    EXPECT_THROW(s.GetAt(-1), CInvalidArgException);
}

TEST(StringParts, LeftMidRightClamp)
{
    const CString s("abcdef");
    EXPECT_EQ(s.Left(2), "ab");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Left(99), "abcdef");
    EXPECT_EQ(s.Mid(2), "cdef");
    EXPECT_EQ(s.Mid(2, 2), "cd");
    // A negative start moves to 0 and the count stays 2, so the result is "ab", not empty.
    EXPECT_EQ(s.Mid(-3, 2), "ab");
    EXPECT_EQ(s.Mid(4, 99), "ef");
    EXPECT_EQ(s.Mid(6), "");
    EXPECT_EQ(s.Mid(60), "");
    EXPECT_EQ(s.Right(2), "ef");
    EXPECT_EQ(s.Right(0), "");
    EXPECT_EQ(s.Right(99), "abcdef");
}

TEST(StringSearch, FindAndFriends)
{
    const CString s("one, two; one");
    EXPECT_EQ(s.Find('o'), 0);
    EXPECT_EQ(s.Find('o', 1), 7);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.Find('o', 99), -1);
    EXPECT_EQ(s.Find("one"), 0);
    EXPECT_EQ(s.Find("one", 1), 10);
    // Unlike Mid, Find does not clamp a negative start: it finds nothing, although "one" stands at
    // 0.
    EXPECT_EQ(s.Find("one", -1), -1);
    EXPECT_EQ(s.Find("three"), -1);
    EXPECT_EQ(s.Find(""), 0);
    // An empty text is found at the start position, even at the very end, where "e" in the next
    // line is not.
    EXPECT_EQ(s.Find("", s.GetLength()), s.GetLength());
    EXPECT_EQ(s.Find("e", s.GetLength()), -1);
    // A search ends at a null character inside the text.
    CString nul;
    std::memcpy(nul.GetBufferSetLength(5), "ab\0cd", 5);
    ASSERT_EQ(nul.GetLength(), 5);
    EXPECT_EQ(nul.Find("b"), 1);
    EXPECT_EQ(nul.Find("cd"), -1);
    EXPECT_EQ(s.ReverseFind('o'), 10);
    EXPECT_EQ(s.ReverseFind('#'), -1);
    EXPECT_EQ(s.FindOneOf(";,"), 3);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
    // Character sets hold whole characters: é must not match the first byte of è.
    const CString accents("aèé");
    // è is C3 A8 and é is C3 A9. A search by single bytes would stop at 1, on the byte they share;
    // the whole é starts at 3, after one byte for a and two for è.
    EXPECT_EQ(accents.FindOneOf("é"), 3);
    EXPECT_EQ(CString("2024-05-x").SpanIncluding("0123456789-"), "2024-05-");
    EXPECT_EQ(CString("name=value").SpanExcluding("=:"), "name");
    EXPECT_EQ(CString("ééb").SpanIncluding("é"), "éé");
}

TEST(StringEdit, ReplaceRemoveInsertDelete)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        int count;
        const char* want;
    };
    const Case cases[] = {
        {"aaa", "a", "bb", 3, "bbbbbb"}, {"aaaa", "aa", "a", 2, "aa"},  // no overlapping or repeated replacement
        {"abc", "x", "y", 0, "abc"},     {"abc", "", "y", 0, "abc"},
        {"a, b, c", ", ", "", 2, "abc"}, {"Müller", "ü", "ue", 1, "Mueller"},
    };
    for (const Case& c : cases) {
        CString s(c.text);
        EXPECT_EQ(s.Replace(c.from, c.to), c.count) << c.text;
        EXPECT_EQ(s, c.want);
    }
    CString s("a.b.c");
    EXPECT_EQ(s.Replace('.', '/'), 2);
    EXPECT_EQ(s, "a/b/c");
    EXPECT_EQ(s.Remove('/'), 2);
    EXPECT_EQ(s, "abc");
    // Insert and Delete return the new length. The steps below build on each other, so a changed
    // one shifts the expected values of those after it.
    EXPECT_EQ(s.Insert(1, "XY"), 5);
    EXPECT_EQ(s, "aXYbc");
    // Positions outside the text are clamped: 99 appends and, below, -5 puts the character in
    // front.
    EXPECT_EQ(s.Insert(99, '!'), 6);
    EXPECT_EQ(s, "aXYbc!");
    EXPECT_EQ(s.Insert(-5, '<'), 7);
    EXPECT_EQ(s, "<aXYbc!");
    EXPECT_EQ(s.Delete(1, 3), 4);
    EXPECT_EQ(s, "<bc!");
    EXPECT_EQ(s.Delete(2, 99), 2);
    EXPECT_EQ(s, "<b");
    // Starting past the end deletes nothing and returns the unchanged length.
    EXPECT_EQ(s.Delete(5), 2);
}

TEST(StringEdit, Trim)
{
    CString s(" \t text \r\n");
    // Trimming changes the string itself, so a temporary copy is trimmed here and s keeps its
    // blanks until Trim below.
    EXPECT_EQ(CString(s).TrimLeft(), "text \r\n");
    EXPECT_EQ(CString(s).TrimRight(), " \t text");
    EXPECT_EQ(s.Trim(), "text");
    EXPECT_EQ(CString("xxaxx").Trim('x'), "a");
    EXPECT_EQ(CString("-+a+-").TrimLeft("+-"), "a+-");
    EXPECT_EQ(CString("-+a+-").TrimRight("+-"), "-+a");
    EXPECT_EQ(CString("«a»").Trim("«»"), "a");
    // Only whole characters of the set are trimmed: é shares its first byte with è.
    EXPECT_EQ(CString("aè").TrimRight("é"), "aè");
    EXPECT_EQ(CString("   ").Trim(), "");
}

TEST(StringCase, ByCharacter)
{
    struct Case {
        const char* lower;
        const char* upper;
    };
    const Case roundTrips[] = {
        {"abc xyz 123", "ABC XYZ 123"}, {"éèêëàçñöøå", "ÉÈÊËÀÇÑÖØÅ"}, {"ÿ", "Ÿ"},           {"łódź żółć", "ŁÓDŹ ŻÓŁĆ"},
        {"ščřžđőű", "ŠČŘŽĐŐŰ"},         {"αβγ δ", "ΑΒΓ Δ"},           {"привет", "ПРИВЕТ"},
    };
    for (const Case& c : roundTrips) {
        // Each pair is mapped both ways, so a letter with only one direction in the tables fails.
        // ÿ and Ÿ lie far apart, at U+00FF and U+0178, so a fixed offset between the cases would
        // not do.
        EXPECT_EQ(CString(c.lower).MakeUpper(), c.upper) << c.lower;
        EXPECT_EQ(CString(c.upper).MakeLower(), c.lower) << c.upper;
        EXPECT_EQ(CString(c.lower).CompareNoCase(c.upper), 0) << c.lower;
    }
    // ß has no single upper case letter and stays; × and ÷ are not letters.
    EXPECT_EQ(CString("straße ×÷").MakeUpper(), "STRAßE ×÷");
    EXPECT_EQ(CString("ẞ").MakeLower(), "ẞ");  // outside the tables: unchanged
    // Broken UTF-8 passes through unchanged.
    EXPECT_EQ(CString("a\xff\xc3").MakeUpper(), "A\xff\xc3");

    char buf[] = "élan";
    // Works in the caller's array, which has no spare room; É takes two bytes just as é does, so
    // the text keeps its size.
    CharUpper(buf);
    EXPECT_STREQ(buf, "ÉLAN");
    CharLower(buf);
    EXPECT_STREQ(buf, "élan");
    EXPECT_EQ(UnicodeToUpper(U'é'), U'É');
    EXPECT_EQ(UnicodeToLower(U'Ÿ'), U'ÿ');
    EXPECT_EQ(UnicodeBaseLetter(U'Ł'), U'L');
}

TEST(StringCase, CompareNoCaseOrdersByFoldedCharacter)
{
    // By bytes the capital B (0x42) would come before a (0x61); folding the case first restores
    // the order of the alphabet.
    EXPECT_LT(CString("apple").CompareNoCase("BANANA"), 0);
    EXPECT_GT(CString("Zebra").CompareNoCase("apple"), 0);
    EXPECT_LT(CString("ab").CompareNoCase("ABC"), 0);
    EXPECT_EQ(CString("ÉCOLE").CompareNoCase("école"), 0);
    // Folding removes case but not accents, so e and é stay different.
    EXPECT_NE(CString("ecole").CompareNoCase("école"), 0);
}

TEST(StringCase, Collate)
{
    // Sorted as people expect: accents and case only break ties between the same letters.
    std::vector<CString> words = {"zebra",  "Émile", "Eve",     "apple",  "Ærø", "éclair", "Apple",
                                  "eclair", "Zoë",   "strasse", "straße", "10",  "9"};
    std::sort(words.begin(), words.end(), [](const CString& a, const CString& b) { return a.Collate(b) < 0; });
    // Letters decide first: Æ sorts as "ae" and so comes before "apple", ß as "ss", and É as "e",
    // which puts "Émile" before "Eve" since m precedes v. On a tie the plain letter comes before
    // the accented one and lower case before upper. Digits compare one by one, so "10" precedes
    // "9".
    const char* want[] = {"10",    "9",   "Ærø",     "apple",  "Apple", "eclair", "éclair",
                          "Émile", "Eve", "strasse", "straße", "zebra", "Zoë"};
    ASSERT_EQ(words.size(), std::size(want));
    for (size_t i = 0; i < words.size(); ++i)
        EXPECT_STREQ(words[i], want[i]) << i;

    EXPECT_EQ(CString("Apple").CollateNoCase("aPPLE"), 0);
    EXPECT_NE(CString("Apple").Collate("aPPLE"), 0);
    EXPECT_LT(CString("éclair").CollateNoCase("ÉCLAIRS"), 0);
    EXPECT_GT(CString("éclair").CollateNoCase("ECLAIR"), 0);  // accent breaks the tie
}

TEST(StringCase, MakeReverseKeepsCharactersWhole)
{
    EXPECT_EQ(CString("abc").MakeReverse(), "cba");
    // The characters take one, two, three and four bytes; reversing bytes would break all but the
    // first.
    EXPECT_EQ(CString("aé€😀").MakeReverse(), "😀€éa");
    EXPECT_EQ(CString("").MakeReverse(), "");
}

TEST(StringTokenize, SkipsEmptyTokensAndEnds)
{
    const CString s(",,one, two,,three,");
    std::vector<CString> got;
    int pos = 0;
    // The position, not the token, tells when to stop: it becomes -1 on the call that finds no
    // further token, so "three" is still collected and the empty result after it is not.
    for (CString t = s.Tokenize(",", pos); pos != -1; t = s.Tokenize(",", pos))
        got.push_back(t);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], "one");
    // The comma is the sole delimiter here, so the blank stays in the token.
    EXPECT_EQ(got[1], " two");
    EXPECT_EQ(got[2], "three");

    pos = 0;
    EXPECT_EQ(CString("a→b").Tokenize("→", pos), "a");
    // The position moves past the delimiter: one byte for a and three for the arrow.
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(CString("a→b").Tokenize("→", pos), "b");
    pos = 0;
    EXPECT_EQ(CString(",,,").Tokenize(",", pos), "");
    EXPECT_EQ(pos, -1);
    // A position already at -1 stays there, so calling again after the end gives an empty token.
    pos = -1;
    EXPECT_EQ(CString("abc").Tokenize(",", pos), "");
    EXPECT_EQ(pos, -1);
}

TEST(StringBuffer, GetAndRelease)
{
    CString s("abc");
    char* p = s.GetBuffer(10);
    // The old text stays in the buffer, so writing starts at its terminator. The copied terminator
    // is what lets ReleaseBuffer find the new length, 3 + 5 = 8.
    std::strcpy(p + 3, "defgh");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "abcdefgh");
    EXPECT_EQ(s.GetLength(), 8);

    p = s.GetBuffer(0);  // keeps the text
    EXPECT_STREQ(p, "abcdefgh");
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, "ab");

    // Grows "ab" to length 4 and keeps its two bytes; the two new ones are filled by hand.
    p = s.GetBufferSetLength(4);
    p[2] = 'c';
    p[3] = 'd';
    s.ReleaseBuffer();  // length kept: the set length put a terminator at 4
    EXPECT_EQ(s, "abcd");

    CString e;
    p = e.GetBuffer(3);
    std::memcpy(p, "xyz", 3);
    // No terminator was written, so the length has to be given instead of being searched for.
    e.ReleaseBufferSetLength(3);
    EXPECT_EQ(e, "xyz");

    // A buffer filled without a terminator still ends within its capacity.
    CString u;
    p = u.GetBuffer(4);
    // Overwrites the capacity and the terminator's place after it, leaving no null byte to find;
    // the release must then stop at the capacity.
    std::memset(p, 'q', static_cast<size_t>(u.GetAllocLength()) + 1);
    u.ReleaseBuffer();
    EXPECT_EQ(u.GetLength(), u.GetAllocLength());

    EXPECT_THROW(s.GetBuffer(-1), CInvalidArgException);
}

TEST(StringUtf8, DecodeEncodeAndCount)
{
    struct Case {
        const char* bytes;
        std::vector<char32_t> cps;
    };
    // In damaged text each bad byte gives one U+FFFD of its own: the three bytes of a surrogate
    // give three, not one for the whole sequence.
    const Case cases[] = {
        {"aé€😀", {U'a', U'é', U'€', U'😀'}},
        {"\xc0\xaf", {0xFFFD, 0xFFFD}},                          // overlong
        {"\xed\xa0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},              // surrogate
        {"\xe2\x82", {0xFFFD, 0xFFFD}},                          // cut short
        {"\xf4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        const int len = static_cast<int>(std::strlen(c.bytes));
        std::vector<char32_t> got;
        // The loop has no step of its own: it ends only because each decode moves the position
        // forward, also on a bad byte.
        for (int pos = 0; pos < len;)
            got.push_back(Utf8Decode(c.bytes, len, pos));
        EXPECT_EQ(got, c.cps) << c.bytes;
        EXPECT_EQ(Utf8CharCount(c.bytes), static_cast<int>(c.cps.size()));
    }
    for (char32_t cp : {U'a', U'é', U'€', U'😀'}) {
        // Four bytes suffice for the longest character, as no terminator is written; the returned
        // count marks the end.
        char buf[4];
        const int n = Utf8Encode(cp, buf);
        int pos = 0;
        EXPECT_EQ(Utf8Decode(buf, n, pos), cp);
        EXPECT_EQ(pos, n);
    }
}

// A text cut for a buffer, a message or a file ends between whole characters: "Zoë" (Z o C3 AB),
// "€" (E2 82 AC) and a four-byte "😀" are kept whole or left out, never halved; a byte that
// starts no sequence counts as one character, so that damaged text is cut where asked.
TEST(StringUtf8, CutsKeepWholeCharacters)
{
    const struct {
        const char* text;
        int max;
        const char* cut;
    } cases[] = {
        {"Zo\xC3\xAB", 4, "Zo\xC3\xAB"},
        {"Zo\xC3\xAB", 3, "Zo"},
        {"Zo\xC3\xAB", 2, "Zo"},
        {"a\xE2\x82\xAC", 3, "a"},
        {"a\xE2\x82\xAC", 2, "a"},
        {"a\xE2\x82\xAC", 4, "a\xE2\x82\xAC"},
        {"\xF0\x9F\x98\x80x", 3, ""},
        {"\xF0\x9F\x98\x80x", 4, "\xF0\x9F\x98\x80"},
        {"ab\x80\x80\x80\x80", 4, "ab\x80\x80"},
        {"ab\xE9"
         "cd",
         3, "ab\xE9"},  // Windows-1252 bytes
        {"abc", 0, ""},
        {"abc", 9, "abc"},
    };
    for (const auto& c : cases) {
        const CString text(c.text);
        EXPECT_EQ(CutToWholeChars(text, c.max), CString(c.cut)) << c.text << " at " << c.max;
        // Into a buffer of one byte more, for the terminator: the same bytes, terminated.
        char buffer[16];
        // Filled with x so that a missing terminator shows up as extra text in the comparison.
        std::memset(buffer, 'x', sizeof buffer);
        const int n = Utf8CopyCut(buffer, size_t(c.max) + 1, text.GetString(), size_t(text.GetLength()));
        EXPECT_EQ(n, int(std::strlen(c.cut))) << c.text;
        EXPECT_STREQ(buffer, c.cut) << c.text;
    }
    char untouched = 'x';
    // A size of 0 leaves no room even for a terminator, so nothing may be written.
    EXPECT_EQ(Utf8CopyCut(&untouched, 0, "abc", 3), 0);
    EXPECT_EQ(untouched, 'x');

    // The character at a place, whole; the bytes of the first characters.
    const CString mixed("Caf\xC3\xA9 5\xE2\x82\xAC");
    EXPECT_EQ(WholeCharAt(mixed, 3), CString("\xC3\xA9"));
    EXPECT_EQ(WholeCharAt(mixed, 7), CString("\xE2\x82\xAC"));
    EXPECT_EQ(WholeCharAt(mixed, 0), CString("C"));
    EXPECT_EQ(WholeCharAt(mixed, 40), CString());
    // Four characters, C, a, f and é, take 1 + 1 + 1 + 2 = 5 bytes; asking below for more than
    // there are gives the whole length.
    EXPECT_EQ(Utf8PrefixBytes(mixed, mixed.GetLength(), 4), 5);
    EXPECT_EQ(Utf8PrefixBytes(mixed, mixed.GetLength(), 99), mixed.GetLength());
}

// The word-at-a-time checks agree with a byte-by-byte look at every length and at every place
// of a byte that is not plain ASCII or a NUL (the borrow of a zero byte must not hide one).
TEST(StringUtf8, PlainAsciiAndValidityAtEveryPlace)
{
    // Lengths up to 24 cover three eight-byte words and every shorter remainder, and length 0
    // counts as plain and valid.
    for (int len = 0; len <= 24; ++len) {
        std::string text(size_t(len), 'a');
        EXPECT_TRUE(IsPlainAscii(text.data(), len));
        EXPECT_TRUE(Utf8IsValid(text.data(), len));
        for (int at = 0; at < len; ++at) {
            // The two checks differ on the null byte: it is valid UTF-8 but not plain ASCII. 0x01
            // passes both, and the other three fail both, since what follows them never completes
            // a character.
            for (const char odd : {'\0', '\x80', '\xE9', '\xFF', '\x01'}) {
                std::string changed = text;
                changed[size_t(at)] = odd;
                if (at + 1 < len)
                    changed[size_t(at + 1)] = '\x01';  // a byte just after a zero one
                EXPECT_EQ(IsPlainAscii(changed.data(), len), odd == '\x01') << len << " " << at << " " << int(odd);
                EXPECT_EQ(Utf8IsValid(changed.data(), len), odd == '\0' || odd == '\x01') << len << " " << at;
            }
            std::string twoByte = text;
            // The two-byte é also falls across word borders: at 7 its bytes are numbers 7 and 8,
            // so a check that treats each word alone would reject it.
            twoByte.replace(size_t(at), 1, "\xC3\xA9");
            EXPECT_TRUE(Utf8IsValid(twoByte.data(), int(twoByte.size()))) << len << " " << at;
        }
    }
}

TEST(StringHash, EqualTextsHashAlike)
{
    // A CString and a plain C string with the same text must hash alike, so that either form can
    // look up the other; a null pointer counts as the empty text.
    EXPECT_EQ(HashKey(CString("abc")), HashKey("abc"));
    EXPECT_NE(HashKey("abc"), HashKey("abd"));
    EXPECT_EQ(HashKey(static_cast<const char*>(nullptr)), HashKey(""));
}

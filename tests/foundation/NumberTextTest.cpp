/*
 * Checks the conversions between text and integers, three-state flags, doubles, counts, byte sizes
 * and colours. Most cases pair an input with the exact text or value expected. Parsers return
 * whether they succeeded, and several tests preset the output to show that a failure leaves it
 * alone. Two tests change global state, the C locale and the registered terms, and undo it before
 * they end.
 */
#include "foundation/ColourText.h"
#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include <climits>
#include <clocale>
#include <gtest/gtest.h>

TEST(NumberText, IntegersAndFlags)
{
    EXPECT_STREQ((LPCTSTR)IntToStr(42), "42");
    EXPECT_STREQ((LPCTSTR)IntToStr(-7, 4), "-007");  // the sign counts in the width
    EXPECT_STREQ((LPCTSTR)IntToStr(12345, 3), "12345");
    EXPECT_STREQ((LPCTSTR)IntToStr(-2147483647 - 1), "-2147483648");

    // Leading blanks are skipped, and text may follow the number if a blank separates them: "56
    // and more" gives 56, but "12x" fails. The value column is ignored where ok is FALSE.
    struct {
        const char* text;
        BOOL ok;
        int value;
    } ints[] = {
        {"12", TRUE, 12},
        {"  -34", TRUE, -34},
        {"56 and more", TRUE, 56},
        {"2147483647", TRUE, 2147483647},
        {"-2147483648", TRUE, -2147483647 - 1},
        {"2147483648", FALSE, 0},
        {"", FALSE, 0},
        {"   ", FALSE, 0},
        {"-", FALSE, 0},
        {"--1", FALSE, 0},
        {"- 1", FALSE, 0},
        {"1-", FALSE, 0},
        {"12x", FALSE, 0},
        {"+5", FALSE, 0},
    };
    for (const auto& c : ints) {
        int v = 99;
        EXPECT_EQ(StrToInt(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : 99) << c.text;  // unchanged on failure
    }
    UINT u = 5;
    // 4294967295 is the largest 32-bit value, so one more must be refused and not wrap to 0.
    EXPECT_TRUE(StrToUnsigned(" 4294967295 x", u));
    EXPECT_EQ(u, 4294967295u);
    EXPECT_FALSE(StrToUnsigned("4294967296", u));
    EXPECT_FALSE(StrToUnsigned("-1", u));
    EXPECT_FALSE(ParseUnsignedValue("12 ", u));
    EXPECT_TRUE(ParseUnsignedValue("12", u));
    EXPECT_EQ(u, 12u);

    // The strict form: no blanks, no trailing text, the whole int range and no further.
    for (const char* bad : {"", "-", " 5", "5 ", "--5", "+5", "5a", "2147483648", "-2147483649"}) {
        int v = 77;
        EXPECT_FALSE(ParseIntValue(bad, v)) << bad;
        EXPECT_EQ(v, 77) << bad;
    }
    int strict = 0;
    EXPECT_TRUE(ParseIntValue("-2147483648", strict));
    EXPECT_EQ(strict, INT_MIN);
    EXPECT_TRUE(ParseIntValue("2147483647", strict));
    EXPECT_EQ(strict, INT_MAX);

    // The third state is 2, read here from "U". Bool3ToStr writes "i" for 7, which is none of the
    // three states.
    int b = 9;
    for (const char* t : {"0", "F", "n"}) {
        EXPECT_TRUE(StrToBool3(t, b));
        EXPECT_EQ(b, 0);
    }
    EXPECT_TRUE(StrToBool3("y", b));
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(StrToBool3("U", b));
    EXPECT_EQ(b, 2);
    for (const char* t : {"", "yes", "3", "x"})
        EXPECT_FALSE(StrToBool3(t, b)) << t;
    EXPECT_STREQ((LPCTSTR)Bool3ToStr(0), "f");
    EXPECT_STREQ((LPCTSTR)Bool3ToStr(1), "t");
    EXPECT_STREQ((LPCTSTR)Bool3ToStr(7), "i");
}

TEST(NumberText, DecimalsIgnoreTheLocale)
{
    // The user interface may switch the C library to a locale with a decimal comma.
    const char* old = setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the string that the pointer
    // refers to.
    const std::string saved = old ? old : "C";
    setlocale(LC_NUMERIC, "de_DE.UTF-8");

    // A positive count is the most decimals shown, with trailing zeros dropped; a negative count
    // fixes their number, so 1.25 at -3 gives "1.250". A count of 0 sets no limit, as 0.1 shows. A
    // value that rounds to zero loses its minus sign.
    struct {
        double value;
        int count;
        const char* text;
    } cases[] = {
        {1.5, 3, "1.5"},   {2.0, 2, "2"},         {1.25, -3, "1.250"}, {0.1, 0, "0.1"},
        {-0.0001, 2, "0"}, {-0.0001, -2, "0.00"}, {-1.5, 1, "-1.5"},   {1234567.0, 0, "1234567"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ((LPCTSTR)DoubleToStr(c.value, c.count), c.text) << c.value << " " << c.count;
    double d = 0;
    EXPECT_TRUE(StrToDouble(" 3.25kg", d));
    EXPECT_DOUBLE_EQ(d, 3.25);
    EXPECT_FALSE(StrToDouble("", d));
    EXPECT_FALSE(StrToDouble("kg", d));
    // The locale belongs to the whole process, so later tests would otherwise run under the
    // changed one.
    setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberText, CountsAndQuantities)
{
    EXPECT_STREQ((LPCTSTR)NumberToTextRaw(42, 5), "00042");
    // A width of 40 is refused with empty text.
    EXPECT_STREQ((LPCTSTR)NumberToTextRaw(42, 40), "");
    EXPECT_STREQ((LPCTSTR)NumberToText(7), "7");
    EXPECT_STREQ((LPCTSTR)FormatCountText(0, 1234567), "1234567");
    EXPECT_STREQ((LPCTSTR)FormatCountText(FCT_GROUPED, -1234567, 2000), "-1,234,567/2,000");
    EXPECT_STREQ((LPCTSTR)FormatCountText(FCT_BLANKZERO, 0), "");
    // A total of 0 that is passed explicitly is still shown, unlike one left out.
    EXPECT_STREQ((LPCTSTR)FormatCountText(0, 3, 0), "3/0");
    EXPECT_STREQ((LPCTSTR)FormatCountText(FCT_BYTESIZE, 2048), "2Kb");

    AddTerm("animal", "cavy");
    AddTerm("animals", "cavies");
    EXPECT_STREQ((LPCTSTR)FormatQuantity(0, "~animal~", "~animals~", 1), "1 cavy");
    EXPECT_STREQ((LPCTSTR)FormatQuantity(0, "~animal~", "~animals~", 3, 10), "3/10 cavies");
    // With flag 1 the terms stay unexpanded. Where the form contains %s, the number goes there and
    // not in front.
    EXPECT_STREQ((LPCTSTR)FormatQuantity(1, "~animal~", "~animals~", 2), "2 ~animals~");
    EXPECT_STREQ((LPCTSTR)FormatQuantity(0, "one %s", "%s found", 0), "0 found");
    RemoveAllTerms();

    CString s;
    FormatByteSize(s, 1000);
    EXPECT_STREQ((LPCTSTR)s, "1000 bytes");
    FormatByteSize(s, 1000, 1);
    EXPECT_STREQ((LPCTSTR)s, "1Kb");
    // 0x180000 is exactly 1.5 times 0x100000, yet it shows as 1.6.
    FormatByteSize(s, 0x180000);
    EXPECT_STREQ((LPCTSTR)s, "1.6Mb");                         // tenths are rounded up
    EXPECT_STREQ((LPCTSTR)FormatFileSize(0x1FFFFF), "1.9Mb");  // tenths never reach 10
}

TEST(NumberText, Colours)
{
    // COLORREF keeps red in its lowest byte, while the text puts red first, so the bytes are
    // reversed on the way.
    EXPECT_STREQ((LPCTSTR)ColourToStr(RGB(255, 128, 1)), "#ff8001");
    EXPECT_STREQ((LPCTSTR)ColourToStr(CLR_AUTOMATIC), "Default");
    COLORREF c = 0;
    EXPECT_TRUE(StrToColour("#FF8001", c));
    EXPECT_EQ(c, RGB(255, 128, 1));
    EXPECT_TRUE(StrToColour("default", c));
    EXPECT_EQ(c, CLR_AUTOMATIC);
    // The preset 5 must survive the refused texts. "Automatic" is among them because the accepted
    // word is "Default".
    c = 5;
    for (const char* bad : {"", "ff8001", "#ff800", "#ff80011", "#gg0000", "Automatic"})
        EXPECT_FALSE(StrToColour(bad, c)) << bad;
    EXPECT_EQ(c, 5u);
    EXPECT_STREQ((LPCTSTR)ColourToHexDigits(RGB(1, 2, 171)), "0102AB");
    EXPECT_STREQ((LPCTSTR)ColourToHexDigits(CLR_AUTOMATIC), "000000");
    // With all bits set, the digits come from the three colour bytes and the top byte is dropped.
    EXPECT_STREQ((LPCTSTR)ColourToHexDigits((COLORREF)-1), "FFFFFF");
}

/*
 * Pins exact results for helpers that change letter case, tidy blanks and line breaks, turn text
 * styles into names and markup, convert colours, build keys and compare words by their letter
 * pairs. The tests share no fixture, and their inputs are built locally. Several start an output
 * at a value that no correct result has, so a call that fails to write it, or writes it on
 * failure, shows up. The one shared setting changed here is the percentage precision, which the
 * last test puts back.
 */
#include "foundation/NamedColours.h"
#include "foundation/TextUtil.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

TEST(TextUtil, ChangeTextCase)
{
    const CString text = "hELLO wORLD";
    EXPECT_STREQ(ChangeTextCase(text, 0), "hELLO wORLD");
    EXPECT_STREQ(ChangeTextCase(text, 1), "HELLO WORLD");
    EXPECT_STREQ(ChangeTextCase(text, 2), "hello world");
    EXPECT_STREQ(ChangeTextCase(text, 3), "Hello world");
    EXPECT_STREQ(ChangeTextCase(text, 4), "Hello World");
    // Kind 5 flips the case of letters. It agrees with kind 4 here only because the input is
    // itself written inverted; the menu text "tOGGLE cASE" below shows the difference.
    EXPECT_STREQ(ChangeTextCase(text, 5), "Hello World");
    // A kind outside 0 to 5 leaves the text as it is.
    EXPECT_STREQ(ChangeTextCase(text, 9), "hELLO wORLD");
    EXPECT_STREQ(ChangeTextCase("éLAN", 3), "Élan");
    EXPECT_STREQ(GetTextCaseMenuText(5), "tOGGLE cASE");
    EXPECT_STREQ(GetTextCaseMenuText(6), "");
    for (int k = 0; k <= 5; ++k) {
        // -1 is no kind, so a parse that reports success without storing a result fails the
        // comparison.
        int parsed = -1;
        CString letter = TextCaseKindToLetter(k);
        // The letter is raised first, so the round trip also shows that capitals are accepted.
        letter.MakeUpper();
        EXPECT_TRUE(ParseTextCaseKind(letter, parsed));
        EXPECT_EQ(parsed, k);
    }
    int kind = 7;
    EXPECT_FALSE(ParseTextCaseKind("x", kind));
    EXPECT_FALSE(ParseTextCaseKind("uu", kind));
    EXPECT_EQ(kind, 7);
}

TEST(TextUtil, SpacesAndLines)
{
    CString s = "a   b ";
    // The run of three blanks shrinks to one and the single blank at the end stays, so this is not
    // a trim. Tabs are left alone, as the next case shows.
    CollapseSpaces(s);
    EXPECT_STREQ(s, "a b ");
    s = "a\t\tb";
    CollapseSpaces(s);
    EXPECT_STREQ(s, "a\t\tb");
    // An empty part brings no separator of its own: one blank between "a" and "c", not two.
    EXPECT_STREQ(JoinWithSpaces("a", "", "c"), "a c");
    EXPECT_STREQ(UnwrapLineBreaks("one\ntwo\n\nthree"), "one two\r\nthree");
    // A lone break becomes a blank, and a run of n breaks becomes n - 1 "\r\n": the four after "b"
    // leave three, the three after "c" leave two. "\r\n" counts as one break.
    EXPECT_STREQ(UnwrapLineBreaks("a\r\nb\r\n\r\n\r\n\r\nc\n\n\nd"), "a b\r\n\r\n\r\nc\r\n\r\nd");
    EXPECT_STREQ(UnwrapLineBreaks(nullptr), "");
}

TEST(TextUtil, TextStyles)
{
    CTextStyleFlags style;
    ParseTextStyle(style, "Bold u");
    EXPECT_EQ(style.m_wFlags, 0x05);
    EXPECT_EQ(style.m_colour, AUTO_COLOUR);
    // The same style object is parsed into again: the flags 0x05 must be replaced, not added to.
    ParseTextStyle(style, "Normal");
    EXPECT_EQ(style.m_wFlags, 0);
    ParseTextStyle(style, "ITALIC red scaps");
    EXPECT_EQ(style.m_wFlags, 0x0A);
    EXPECT_EQ(style.m_colour, RGB(255, 0, 0));
    EXPECT_STREQ(TextStyleToNames(style), "Italic SmallCaps Red");

    CTextStyleFlags green{tsf_bold, RGB(162, 244, 162)};
    // A colour name of two words is put in brackets; the parse that follows must read that form
    // back to the same flags and colour.
    EXPECT_STREQ(TextStyleToNames(green), "Bold (Light Green)");
    ParseTextStyle(style, TextStyleToNames(green));
    EXPECT_EQ(style.m_wFlags, tsf_bold);
    EXPECT_EQ(style.m_colour, green.m_colour);
    ParseTextStyle(style, "#010203");
    EXPECT_EQ(style.m_colour, RGB(1, 2, 3));

    EXPECT_STREQ(TextStyleToNames(CTextStyleFlags{}), "Normal");
    // 0x68 is 0x08, 0x20 and 0x40 together. With 0x20 set, 0x40 adds nothing to the text.
    EXPECT_STREQ(TextStyleToDisplayText(CTextStyleFlags{0x68, AUTO_COLOUR}), "Small Caps, 1 Pt Bigger");
    EXPECT_STREQ(TextStyleToMarkup(CTextStyleFlags{0x21, RGB(255, 0, 0)}), "{b+}{h+1}{r#ff0000}");
    // AUTO_COLOUR is written as black, so this text alone cannot tell the two apart.
    EXPECT_STREQ(TextStyleColourToText(CTextStyleFlags{}), "000000");
    EXPECT_STREQ(TextStyleColourToText(CTextStyleFlags{0, RGB(1, 2, 255)}), "0102FF");
}

TEST(TextUtil, MarkupToHtml)
{
    const CTextStyleFlags big{tsf_bold | tsf_bigger, RGB(255, 0, 0)};
    EXPECT_STREQ(MarkupToHtml(big, true), "<font size=\"+1\" color=\"#FF0000\"><b>");
    // Closing tags come in the reverse order of the opening ones, so that the elements nest
    // properly.
    EXPECT_STREQ(MarkupToHtml(big, false), "</b></font>");
    const CTextStyleFlags small{tsf_smaller, AUTO_COLOUR};
    EXPECT_STREQ(MarkupToHtml(small, true), "<font size=\"-1\">");
    EXPECT_STREQ(MarkupToHtml(small, false), "</font>");
    const CTextStyleFlags plain{tsf_bold | tsf_italic, AUTO_COLOUR};
    EXPECT_STREQ(MarkupToHtml(plain, true), "<b><i>");
    EXPECT_STREQ(MarkupToHtml(plain, false), "</i></b>");
}

TEST(TextUtil, ColourSuffix)
{
    // A COLORREF holds red in its lowest byte, so red is 0x0000FF and blue 0xFF0000.
    EXPECT_EQ(ParseColourSuffix("X.Y#red"), COLORREF(0x0000FF));
    EXPECT_EQ(ParseColourSuffix("#blue"), COLORREF(0xFF0000));
    EXPECT_EQ(ParseColourSuffix("#green"), COLORREF(0x009300));
    // Colour names match by exact letter case here, unlike the "red" and "Red" of the style names.
    EXPECT_EQ(ParseColourSuffix("#Red"), AUTO_COLOUR);
    EXPECT_EQ(ParseColourSuffix("SX.Y"), AUTO_COLOUR);
}

TEST(TextUtil, ColourConversionsAndRamps)
{
    // The outputs come in the order hue, lightness, saturation.
    double h = -1, l = -1, sat = -1;
    RgbToHsl(RGB(255, 0, 0), h, l, sat);
    EXPECT_DOUBLE_EQ(h, 0);
    EXPECT_DOUBLE_EQ(l, 0.5);
    EXPECT_DOUBLE_EQ(sat, 1);
    RgbToHsl(RGB(0, 0, 255), h, l, sat);
    EXPECT_DOUBLE_EQ(h, 240);
    RgbToHsl(RGB(255, 0, 128), h, l, sat);
    // The plain formula gives 60 * (0 - 128) / 255, about -30, which has to wrap round to about
    // 330.
    EXPECT_GT(h, 300);
    for (COLORREF c : {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255), RGB(0, 0, 0)}) {
        RgbToHsl(c, h, l, sat);
        EXPECT_EQ(HslToRgb(h, l, sat), c);
    }
    // Without saturation the hue has no effect, and 0.5 * 255 = 127.5 is cut to 127, not rounded.
    EXPECT_EQ(HslToRgb(123, 0.5, 0), RGB(127, 127, 127));

    CDWordArray ramp;
    MakeColourRamp(RGB(1, 2, 3), RGB(4, 5, 6), 0, ramp);
    EXPECT_EQ(ramp.GetSize(), 0);
    // One step has no distance to divide by, so the ramp is just the start colour.
    MakeColourRamp(RGB(1, 2, 3), RGB(4, 5, 6), 1, ramp);
    ASSERT_EQ(ramp.GetSize(), 1);
    EXPECT_EQ(ramp[0], RGB(1, 2, 3));
    MakeColourRamp(RGB(0, 0, 0), RGB(255, 255, 255), 3, ramp);
    ASSERT_EQ(ramp.GetSize(), 3);
    EXPECT_EQ(ramp[0], RGB(0, 0, 0));
    EXPECT_EQ(ramp[1], RGB(127, 127, 127));
    EXPECT_EQ(ramp[2], RGB(255, 255, 255));
}

TEST(TextUtil, TruncateAtChar)
{
    CStringArray items, parallel;
    for (const char* s : {"ab|c", "|x", "plain"})
        items.Add(s);
    for (const char* s : {"1", "2", "3"})
        parallel.Add(s);
    CStringArray copy;
    copy.Copy(items);
    // "|x" is cut to nothing and removed, and its partner "2" goes with it, which keeps the two
    // arrays in step.
    TruncateAtChar(items, '|', &parallel);
    ASSERT_EQ(items.GetSize(), 2);
    EXPECT_STREQ(items[0], "ab");
    EXPECT_STREQ(items[1], "plain");
    ASSERT_EQ(parallel.GetSize(), 2);
    EXPECT_STREQ(parallel[1], "3");
    // Without a parallel array the emptied item stays, so the indexes do not shift.
    TruncateAtChar(copy, '|', nullptr);
    ASSERT_EQ(copy.GetSize(), 3);
    EXPECT_STREQ(copy[1], "");
}

TEST(TextUtil, HexAndKindKeys)
{
    EXPECT_STREQ(HexEncodeString("A\xff"), "41ff");
    CString out;
    // Capital digits are accepted, and the odd digit at the end is dropped without making the call
    // fail.
    EXPECT_TRUE(HexDecodeString("41FF4", out));
    EXPECT_STREQ(out, "A\xff");

    EXPECT_STREQ(MakeKindKey(1, 12), "t_12");
    EXPECT_STREQ(MakeKindKey(2, -3), "i_-3");
    int flag = 9, value = 9;
    // In turn: an unknown letter, no number, no underscore, characters after the number, no
    // letter. Both outputs must stay at 9.
    for (const char* bad : {"x_12", "t_", "t12", "t_1x", "_5"}) {
        EXPECT_FALSE(ParseKindKey(bad, flag, value)) << bad;
        EXPECT_EQ(flag, 9);
        EXPECT_EQ(value, 9);
    }
    EXPECT_TRUE(ParseKindKey("i_7", flag, value));
    EXPECT_EQ(flag, 2);
    EXPECT_EQ(value, 7);
    // "Y" is read as flag 1 although MakeKindKey writes "t" for it, so a key need not come back in
    // the form it was read from.
    EXPECT_TRUE(ParseKindKey("Y_-3", flag, value));
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(value, -3);

    value = 4;
    EXPECT_FALSE(ParseSignedValue("", value));
    EXPECT_FALSE(ParseSignedValue("5a", value));
    EXPECT_FALSE(ParseSignedValue("99999999999", value));
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(ParseSignedValue("-5", value));
    EXPECT_EQ(value, -5);
    EXPECT_STREQ(FormatIntValue(-5), "-5");
}

TEST(TextUtil, CharPairSignatures)
{
    CCharPairSignature a, b;
    EXPECT_FALSE(MakeCharPairSignature(a, "A"));
    EXPECT_FALSE(MakeCharPairSignature(b, "b"));
    // Neither signature has a pair, so the quotient would be 0 / 0; the result must be 0, not NaN.
    EXPECT_EQ(SignatureSimilarity(a, b), 0.0);
    EXPECT_TRUE(MakeCharPairSignature(a, "a b"));  // the blank has no class: "a", "b" is one pair

    EXPECT_TRUE(MakeCharPairSignature(a, "ABC"));
    EXPECT_TRUE(MakeCharPairSignature(b, "abc"));
    EXPECT_DOUBLE_EQ(SignatureSimilarity(a, b), 1.0);
    // "AB" is classes 15, 16: bit 15 * 41 + 16.
    MakeCharPairSignature(a, "AB");
    const int bit = 15 * 41 + 16;
    // 15 * 41 + 16 = 631, which is bit 23 of m_bits[19].
    EXPECT_EQ(a.m_bits[bit / 32], 1u << (bit % 32));

    EXPECT_TRUE(MakeCharPairSignature(a, "Éva"));
    EXPECT_TRUE(MakeCharPairSignature(b, "EVA"));
    EXPECT_DOUBLE_EQ(SignatureSimilarity(a, b), 1.0);

    MakeCharPairSignature(a, "Smith");  // SM MI IT TH
    MakeCharPairSignature(b, "Smyth");  // SM MY YT TH
    // SM and TH are shared, and 4 + 4 - 2 = 6 different pairs occur in all.
    EXPECT_DOUBLE_EQ(SignatureSimilarity(a, b), 2.0 / 6.0);
}

TEST(TextUtil, NumbersAndPercentages)
{
    EXPECT_NEAR(NthRoot(3, 27), 3.0, 1e-12);
    EXPECT_EQ(GetMaxEditTextLength(), 0x400000);
    EXPECT_STREQ(ReplaceChar("a_b_c", '_', ' '), "a b c");
    const int saved = GetInbreedingPrecision();
    SetInbreedingPrecision(2);
    EXPECT_STREQ(FormatPercentage(0.125), "12.50%");
    SetInbreedingPrecision(0);
    // Precision 0 does not mean no decimals: the value keeps the digits it needs and is not
    // rounded to "13%".
    EXPECT_STREQ(FormatPercentage(0.125), "12.5%");
    // A failed EXPECT does not leave the test, so this line still runs and other tests see the old
    // precision.
    SetInbreedingPrecision(saved);
}

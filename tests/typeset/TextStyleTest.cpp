// Text styles: the style string, fonts, fall-backs and the built-in set.
#include "typeset/TextStyle.h"
#include "typeset/TextStyleSet.h"

#include "tests/typeset/TypesetTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(TextStyle, StyleStringsReadAndWriteBack)
{
    struct Case {
        const char* text;
        bool ok;
        const char* written;
    } cases[] = {
        {"Times New Roman,10", true, "Times New Roman,10,Normal"},
        {"Times New Roman,14,Bold SmallCaps", true, "Times New Roman,14,Bold SmallCaps"},
        {"Arial,9,b i uline scaps caps bigger fixedwidth", true,
         "Arial,9,Bold Italic Underline SmallCaps AllCaps Bigger FixedWidth"},
        {"Times New Roman,24,Bold White", true, "Times New Roman,24,Bold White"},
        {"Arial,8,#102030", true, "Arial,8,#102030"},
        {",10", false, nullptr},
        {"Arial", false, nullptr},
        {"Arial,ten", false, nullptr},
    };
    for (const Case& c : cases) {
        CTextStyle style;
        EXPECT_EQ(style.LoadFromString(c.text) != FALSE, c.ok) << c.text;
        if (c.ok) {
            EXPECT_STREQ(style.SaveToString(), c.written) << c.text;
        }
    }
    CTextStyle s;
    s.LoadFromString("Arial,12,Bold Underline");
    EXPECT_STREQ(s.GetSummary(), "Arial, 12 pt, Bold, Underline");
}

// A style string the program stored reads back and is stored again as the same text: a colour
// keeps the spelling it was read in while the style keeps that colour, and a face holding a null
// character is written whole, in a form that reads back.
TEST(TextStyle, AStoredStyleStringIsStoredAgainAsTheSameText)
{
    const CString withNull("Ari\0al,10,Bold", 14);
    const CString texts[] = {"Arial,10,#ffffff",
                             "Arial,10,Bold #FFFFFF",
                             "Arial,12,white",
                             "Arial,8,16777215",
                             "Times New Roman,24,Bold White",
                             "Arial,10,Italic (Pale green )",
                             "Arial,10,Normal",
                             "Arial,9,Bold Italic Underline SmallCaps AllCaps Bigger FixedWidth",
                             withNull};
    for (const CString& text : texts) {
        CTextStyle style;
        ASSERT_TRUE(style.LoadFromString(text)) << text.GetString();
        const CString stored = style.SaveToString();
        EXPECT_EQ(stored, text) << text.GetString() << " came back as " << stored.GetString();
        CTextStyle again;
        ASSERT_TRUE(again.LoadFromString(stored));
        EXPECT_TRUE(again.IsEqual(style)) << text.GetString();
    }
    // A colour changed after reading takes its own name.
    CTextStyle style;
    ASSERT_TRUE(style.LoadFromString("Arial,10,#ffffff"));
    style.m_effects.m_colour = RGB(255, 0, 0);
    EXPECT_EQ(style.SaveToString(), "Arial,10,Red");
    // A face that begins with a null character is written so that it reads back.
    CTextStyle nulFace;
    nulFace.m_strFace = CString("\0Arial", 6);
    CTextStyle back;
    ASSERT_TRUE(back.LoadFromString(nulFace.SaveToString()));
    EXPECT_EQ(back.m_strFace, nulFace.m_strFace);
}

TEST(TextStyle, NamesResolveThroughTheMapOrFallBack)
{
    CTextStyle style;
    EXPECT_TRUE(CTextStyle::FromStringOrName(&TestStyles(), "Bold", style));
    EXPECT_EQ(style.m_strFace, "Arial");
    EXPECT_FALSE(CTextStyle::FromStringOrName(&TestStyles(), "Missing", style));
    EXPECT_STREQ(style.SaveToString(), "Times New Roman,10,Normal");
    EXPECT_TRUE(CTextStyle::FromStringOrName(nullptr, "Courier New,9", style));
}

// A face name longer than a LOGFONT holds is cut between whole characters: "Ö" and "€" at the
// place of the cut are kept whole or left out.
TEST(TextStyle, ALongFaceNameIsCutBetweenWholeCharacters)
{
    const struct {
        const char* face;
        const char* kept;
    } cases[] = {
        {"Bookman Old Style Condensed \xC3\x96", "Bookman Old Style Condensed \xC3\x96"},  // 30 bytes: whole
        {"Bookman Old Style Condensed AB\xC3\x96", "Bookman Old Style Condensed AB"},      // 32 bytes
        {"Bookman Old Style Condensed A\xE2\x82\xAC", "Bookman Old Style Condensed A"},    // 32 bytes
    };
    for (const auto& c : cases) {
        CTextStyle style;
        style.m_strFace = c.face;
        LOGFONT lf;
        style.FillLogFont(96, lf);
        EXPECT_STREQ(lf.lfFaceName, c.kept) << c.face;
    }
}

TEST(TextStyle, FontHeightIsAtLeastFourPixels)
{
    CTextStyle style;
    LOGFONT lf;
    style.LoadFromString("Arial,2");
    style.FillLogFont(96, lf);
    EXPECT_EQ(lf.lfHeight, -4);
    style.LoadFromString("Arial,12,Bold Italic");
    style.FillLogFont(600, lf);
    EXPECT_EQ(lf.lfHeight, -100);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfItalic);
    CTypesetCanvas canvas(10, 10, 96);
    CFont font;
    TEXTMETRIC tm{};
    style.CreateFont(&canvas.dc, lf, font, &tm);
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_GT(tm.tmHeight, 16);
}

TEST(TextStyle, BuiltInSetKeepsChangedStyles)
{
    CTextStyleMapMgr mgr;
    mgr.m_definitions.SetAt("Default", "Arial,30");
    mgr.CreateDefaults(0);
    EXPECT_EQ(mgr.m_definitions.GetCount(), TEXT_STYLE_BUILTIN_COUNT);
    CString text;
    ASSERT_TRUE(mgr.m_definitions.Lookup("Default", text));
    EXPECT_EQ(text, "Arial,30");
    ASSERT_TRUE(mgr.m_definitions.Lookup("Stud Card - Title - White", text));
    CTextStyle white;
    ASSERT_TRUE(white.LoadFromString(text));
    EXPECT_EQ(white.m_effects.m_colour, RGB(255, 255, 255));
    CStringArray undeletable, fixed;
    mgr.GetUndeletableNames(undeletable);
    mgr.GetFixedNames(fixed);
    EXPECT_EQ(undeletable.GetSize(), TEXT_STYLE_BUILTIN_COUNT);
    EXPECT_EQ(fixed.GetSize(), 0);  // built-ins may be updated
}

}  // namespace

// The circular ancestor box without a display: its defaults, stored form and versions, the
// masks of generations no longer shown, default texts, and the generation counts refused.
#include "foundation/ColourText.h"
#include "foundation/PackedArray.h"

#include "forms/CircAncBox.h"
#include "typeset/DetailsMarkup.h"

#include "tests/support/PackedStrings.h"

#include <gtest/gtest.h>

TEST(CircAncBox, NewBoxDefaultsAndItsStoredForm)
{
    CCircAncBox box;
    EXPECT_EQ(box.m_data.m_name, "Ancestors");
    EXPECT_EQ(box.GetKindLetter(), 'c');
    EXPECT_EQ(box.m_settings.GetGenerations(), 3);
    EXPECT_EQ(box.m_settings.GetSizePercent(1), 25);
    EXPECT_EQ(box.m_settings.m_extraWidth.ToDouble(), 47);
    EXPECT_EQ(box.m_nCustomMask, 0u);
    EXPECT_EQ(box.m_settings.m_crUniform, CLR_AUTOMATIC);
    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(box.SaveToString(), items));
    // Eight items are the fixed part: the version letter, the common box data with its frame, the
    // chart settings, four texts and the mask. Pairs for custom generations would follow the mask.
    ASSERT_EQ(items.GetSize(), 8);
    EXPECT_EQ(items[0], "c");
    for (int i = 3; i < 7; ++i)
        EXPECT_EQ(items[i], "");
    EXPECT_EQ(items[7], "0");

    // The letter that opens the stored form is also the key for making an empty box of the right
    // class.
    auto made = CreateBoxFromKindLetter('c');
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsEqual(box));
}

TEST(CircAncBox, CustomTextsPrefixesAndHiddenBitsReadBack)
{
    CCircAncBox box;
    box.m_settings.m_nGenerations = 5;
    box.ApplyGenerationDefaults();
    box.m_fatherPathPrefix = box.m_motherPathPrefix = "Father";
    // Bit g marks generation g as having its own text, with bit 0 for the centre: 1 + 4 + 128 =
    // 133.
    box.m_nCustomMask = (1u << 0) | (1u << 2) | (1u << 7);  // bit 7: a generation not shown
    box.m_customTexts[0] = "<Name>";
    box.m_customStyles[0] = "Default";
    box.m_customTexts[2] = "{b+}<Name>";
    box.m_customStyles[2] = "Circular - 5G G-Parents";
    box.m_customTexts[7] = "not stored";
    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(box.SaveToString(), items));
    EXPECT_EQ(items.GetSize(), 8 + 4);  // two pairs: bit 7 stores none
    // The mask is written whole although only generations 0 and 2 store a text and a style. A
    // reader must therefore count pairs only for generations the chart shows, or it would look for
    // a third pair.
    EXPECT_EQ(items[7], "133");

    CCircAncBox back;
    ASSERT_TRUE(back.LoadFromString(box.SaveToString()));
    // The text of generation 7 was lost on the way, yet the boxes are equal: texts of generations
    // not shown take no part in the comparison.
    EXPECT_TRUE(back.IsEqual(box));
    EXPECT_EQ(back.m_nCustomMask, 133u);
    EXPECT_EQ(back.SaveToString(), box.SaveToString());
    // Clone hands over a raw pointer that the caller has to own.
    std::unique_ptr<CCloneableObject> clone(back.Clone());
    EXPECT_TRUE(clone->IsEqual(box));
    CString text, style;
    back.GetGenerationTemplate(2, &text, &style);
    EXPECT_EQ(text, "{b+}<Name>");
    back.m_customStyles[2] = "Other";
    EXPECT_FALSE(back.IsEqual(box));
}

TEST(CircAncBox, DefaultTextsJoinDetailsAndNameTheirStyles)
{
    CCircAncBox box;
    box.m_settings.m_nGenerations = 5;
    box.ApplyGenerationDefaults();
    CString text, style;
    box.GetGenerationTemplate(4, &text, &style);
    EXPECT_EQ(style, "Circular - 5G GGG-P");
    EXPECT_FALSE(text.IsEmpty());
    // Styles are held from index 0 for generation 1, so generation 4 uses index 3.
    const CString details = BuildAncestorDetailsMarkup(box.m_settings.m_styles[3], 3, 0, 0, "", "", 3);
    // With empty details the search below would look for the bare wrapper only and prove little.
    ASSERT_FALSE(details.IsEmpty());
    EXPECT_NE(text.Find("[:e:, :[m" + details + "]]"), -1);
    box.GetGenerationTemplate(0, &text, &style);
    EXPECT_EQ(style, "Circular - Middle");
    EXPECT_EQ(text.Left(4), "[\r\nj");
    EXPECT_EQ(text.Right(1), "]");
}

TEST(CircAncBox, OlderAndDamagedStoredBoxes)
{
    CCircAncBox box;
    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(box.SaveToString(), items));
    // The settings are a valid text reused in the cases below, so each damaged box fails for its
    // own reason.
    const CString settings = items[2];

    // Version "b" drew its lines with the frame: they become the chart's, the frame is cleared.
    CCircAncBox framed;
    framed.m_data.m_frame.m_lines[0].colour = RGB(1, 2, 3);
    framed.m_data.m_frame.m_lines[0].width.SetFromDouble(0.01);
    CStringArray fi;
    ASSERT_TRUE(UnpackStringArray(framed.SaveToString(), fi));
    CCircAncBox old;
    // Same eight items as version "c"; only the letter makes the loader move the first frame
    // line's colour and width into the chart settings.
    ASSERT_TRUE(old.LoadFromString(Pack({"b", fi[1], settings, "Father", "", "", "", "0"})));
    EXPECT_EQ(old.m_settings.m_crLine, RGB(1, 2, 3));
    EXPECT_DOUBLE_EQ(old.m_settings.m_thickness.ToDouble(), 0.01);
    EXPECT_EQ(old.m_fatherPathPrefix, "Father");
    EXPECT_EQ(old.m_data.m_frame.m_lines[0].colour, CFrame().m_lines[0].colour);

    CCircAncBox a;
    // Version "a" has no prefixes: the mask "1" stands at item 3 and its one pair follows
    // directly. An empty prefix afterwards proves that the mask was not read as one.
    ASSERT_TRUE(a.LoadFromString(Pack({"a", items[1], settings, "1", "<Name>", "Default"})));
    EXPECT_EQ(a.m_customTexts[0], "<Name>");
    EXPECT_EQ(a.m_fatherPathPrefix, "");

    CCircAncBoxData nine;
    nine.SetDefaults();
    nine.m_nGenerations = 9;
    // Each text breaks one rule. A mask of "1" promises a pair for the centre, so a text ending at
    // the mask is refused, not filled up with defaults.
    const struct {
        const char* what;
        CString text;
    } bad[] = {
        {"unknown version", Pack({"d", items[1], settings, "", "", "", "", "0"})},
        {"too few items", Pack({"c", items[1], settings, "", ""})},
        {"mask not a number", Pack({"c", items[1], settings, "", "", "", "", "-1"})},
        {"a pair missing", Pack({"c", items[1], settings, "", "", "", "", "1"})},
        {"settings damaged", Pack({"c", items[1], "e", "", "", "", "", "0"})},
        {"nine generations", Pack({"c", items[1], nine.ToString(), "", "", "", "", "0"})},
        {"not packed", CString("\x01garbage")},
    };
    for (const auto& c : bad) {
        // A new box each time, so no case can lean on what an earlier load left behind.
        CCircAncBox b;
        EXPECT_FALSE(b.LoadFromString(c.text)) << c.what;
    }
}

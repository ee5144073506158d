// Text areas: the stored form, field-token prefixes, and the nine texts measured in rows.
#include "foundation/PackedArray.h"

#include "typeset/TextArea.h"
#include "typeset/TextBoxData.h"

#include "tests/typeset/TypesetTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(TextArea, StoredFormRoundTripsAndDamageIsRefused)
{
    CTextArea area;
    area.m_nSpacing = 3;
    area.m_texts[5] = "North-east {b+}text{b-}";
    area.m_justifications[5] = 2;
    area.m_styles[5] = "Logo";
    CTextArea read;
    ASSERT_TRUE(read.FromString(area.ToString()));
    EXPECT_TRUE(read.IsEqual(area));
    EXPECT_FALSE(read.IsEmpty());

    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(area.ToString(), items));
    auto damaged = [&](int index, const char* value) {
        CStringArray copy;
        copy.Copy(items);
        if (index < 0)
            copy.RemoveAt(copy.GetSize() - 1);
        else
            copy[index] = value;
        return PackStringArray(copy);
    };
    for (const CString& text :
         {damaged(0, "b"), damaged(1, "-1"), damaged(1, "x"), damaged(11, "3"), damaged(-1, ""), CString("garbage")}) {
        CTextArea kept;
        EXPECT_FALSE(kept.FromString(text)) << text.GetString();
        EXPECT_TRUE(kept.IsEqual(CTextArea())) << text.GetString();
    }
}

TEST(TextArea, FieldTokensGetTheirPrefixUnlessEscaped)
{
    CTextArea area;
    area.m_texts[0] = "<Name> and \\<Literal> <RegNo>";
    area.PrefixFieldTokens("Father");
    EXPECT_EQ(area.m_texts[0], "<FatherName> and \\<Literal> <FatherRegNo>");
    area.PrefixFieldTokens("");
    EXPECT_EQ(area.m_texts[0], "<FatherName> and \\<Literal> <FatherRegNo>");
}

TEST(TextArea, NineTextsMeasureInRows)
{
    CTypesetCanvas canvas;
    CTextAreaLayout layout;
    CTextArea area;
    area.m_texts[6] = "NW";
    area.m_texts[5] = "North-east text";
    SIZE size = layout.MeasureText(&TestStyles(), &canvas.dc, 300, -1, -1, -1, area, 0, FALSE);
    ASSERT_TRUE(layout.GetTypesetter(6) && layout.GetTypesetter(5));
    EXPECT_FALSE(layout.GetTypesetter(0));
    // Nothing at north: north-east gets the width less the north-west block.
    const int nwWidth = layout.GetTypesetter(6)->GetWidth();
    area.m_texts[5] = "aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr sss";
    size = layout.MeasureText(&TestStyles(), &canvas.dc, 300, -1, -1, -1, area, 0, FALSE);
    EXPECT_LE(layout.GetTypesetter(5)->GetMaxLineWidth(), 300 - nwWidth);
    EXPECT_EQ(size.cy, std::max(layout.GetTypesetter(5)->GetHeight(), layout.GetTypesetter(6)->GetHeight()));
    // With the fixed-height switch the height is the one given; an empty area is 0 by 0.
    size = layout.MeasureText(&TestStyles(), &canvas.dc, 300, 500, -1, -1, area, 0, TRUE);
    EXPECT_EQ(size.cy, 500);
    size = layout.MeasureText(&TestStyles(), &canvas.dc, 300, 500, -1, -1, CTextArea(), 0, FALSE);
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);
}

TEST(TextArea, BottomRightTextIsPlacedInTheCorner)
{
    CTypesetCanvas canvas(300, 200);
    CTextAreaLayout layout;
    CTextArea area;
    area.m_texts[7] = "{h+6}Corner";
    area.m_justifications[7] = 2;
    layout.MeasureText(&TestStyles(), &canvas.dc, 280, 180, -1, -1, area, 0, FALSE);
    const RECT box{10, 10, 290, 190};
    layout.Draw(&canvas.dc, box, box, 0);
    EXPECT_EQ(canvas.CountInk(RECT{0, 0, 300, 100}), 0);
    EXPECT_EQ(canvas.CountInk(RECT{0, 0, 150, 200}), 0);
    EXPECT_GT(canvas.CountInk(RECT{150, 100, 290, 190}), 0);
}

}  // namespace

namespace {

TEST(TextBoxData, SimpleTextBoxReadsOlderFormsAndWritesTheCurrentOne)
{
    CSimpleTextBoxData box;
    CStringArray items;
    for (const char* item : {"a", "Old text", "Logo", "2", "8"})
        items.Add(item);
    ASSERT_TRUE(box.FromString(PackStringArray(items)));
    EXPECT_EQ(box.m_nTidy, 0);
    EXPECT_EQ(box.m_nSideways, 0);
    EXPECT_EQ(box.m_nPosition, 8);
    CStringArray written;
    ASSERT_TRUE(UnpackStringArray(box.ToString(), written));
    ASSERT_EQ(written.GetSize(), 7);
    EXPECT_EQ(written[0], "c");
    EXPECT_EQ(written[5], "f");
    // Switches in any of their letters; the third state counts as on.
    items[0] = "c";
    items.Add("Y");
    items.Add("u");
    ASSERT_TRUE(box.FromString(PackStringArray(items)));
    EXPECT_EQ(box.GetTypesetFlags(), UINT(TYPESET_TIDY | TYPESET_ROTATED));
    CSimpleTextBoxData same = box;
    same.m_nSideways = 1;
    EXPECT_TRUE(box.IsEqual(same));
    // Damage: wrong counts, ranges and switches leave the box reset.
    for (auto [index, value] : std::vector<std::pair<int, const char*>>{{0, "b"}, {3, "3"}, {4, "9"}, {5, "x"}}) {
        CStringArray copy;
        copy.Copy(items);
        copy[index] = value;
        CSimpleTextBoxData read;
        EXPECT_FALSE(read.FromString(PackStringArray(copy))) << index;
        EXPECT_TRUE(read.IsEqual(CSimpleTextBoxData())) << index;
    }
    // The text area it typesets: one entry at its position with its justification.
    CTextArea area;
    box.BuildTextArea(area);
    EXPECT_EQ(area.m_texts[8], "Old text");
    EXPECT_EQ(area.m_styles[8], "Logo");
    EXPECT_EQ(area.m_justifications[8], 2);
}

TEST(TextBoxData, TextBoxStringCarriesItsArea)
{
    CTextBoxData box;
    box.m_area.m_texts[0] = "Centre";
    CTextBoxData read;
    ASSERT_TRUE(read.FromString(box.ToString()));
    EXPECT_TRUE(read.IsEqual(box));
    EXPECT_FALSE(read.FromString("a1,1,b"));
}

}  // namespace

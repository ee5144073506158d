// Text areas: the stored form, field-token prefixes, and the nine texts measured in rows.
#include "foundation/ColourText.h"
#include "foundation/PackedArray.h"

#include "typeset/TextArea.h"
#include "typeset/TextBoxData.h"

#include "tests/typeset/TypesetTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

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

// Texts that would be drawn over one another, each placed at its compass point of a box.
struct SCrowdedCase {
    const char* what;
    int width, height;  // the box
    BOOL fixedHeight;   // every row may take the whole height
    std::vector<std::pair<int, const char*>> texts;
};
const SCrowdedCase kCrowded[] = {
    // A pedigree's heading over details on the left that fill the box's height: it wraps in
    // the room beside them.
    {"a heading beside details",
     260,
     110,
     FALSE,
     {{1, "{h+5}{c+}Pedigree of{h-}\nChampion Bramblewick Kestrel{c-}"},
      {4, "Sex: Boar\nBreed: Agouti\nVariety: Golden\nDOB: 11/04/2021\nBreeder/Owner: Mrs Jane Ashworth"}}},
    // A litter's heading over the parents' lines that run the box's width below it: it is set
    // smaller.
    {"a heading over lines of the whole width",
     300,
     150,
     TRUE,
     {{1, "{h+4}Litter Pedigree Of\nChampion Bramblewick Kestrel\nx\nGrand Champion Bramblewick Hazel"},
      {8, "Sire: Breed: Agouti, Variety: Golden, DOB: 11/04/2021, Breeder/Owner: Mrs Jane Ashworth\n\nDam: Breed: "
          "Agouti, Variety: Golden\n\nInbreeding: 30.1%"}}},
    // A name in the middle that leaves its row's side text no room: it wraps narrower, or where
    // a word is wider than the room is set smaller.
    {"a name beside a number", 260, 60, TRUE, {{0, "{h+6}Bramblewick Foxglove"}, {4, "XY 000030"}}},
    {"a long word beside a number", 200, 60, TRUE, {{0, "{h+6}Bramblewick Foxglove"}, {4, "XY 000030"}}},
    // A name in the middle of a box whose rows fit: it keeps between the top and bottom rows.
    {"a name between a label and details",
     260,
     120,
     TRUE,
     {{0, "{h+8}Bramblewick\nFoxglove"},
      {6, "Dam"},
      {8, "XY 000030, Coronet Agouti\nChocolate Golden Dalmatian\nBred by Mrs Jane Ashworth"}}},
};

// A colour for each text of a case, and the text's ink found by it.
constexpr COLORREF kInks[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 160, 0)};
bool IsInk(COLORREF c, COLORREF ink)
{
    // Anti-aliased edges blend with the white paper: the colour's own channels stay strongest.
    auto channel = [](COLORREF v, int i) { return i == 0 ? GetRValue(v) : i == 1 ? GetGValue(v) : GetBValue(v); };
    int strongest = 0;
    for (int i = 1; i < 3; ++i)
        if (channel(ink, i) > channel(ink, strongest))
            strongest = i;
    for (int i = 0; i < 3; ++i)
        if (i != strongest && channel(c, strongest) < channel(c, i) + 80)
            return false;
    return true;
}

TEST(TextArea, NoTextIsDrawnOverAnother)
{
    for (const SCrowdedCase& c : kCrowded) {
        CTypesetCanvas canvas(c.width + 20, c.height + 20);
        CTextArea area;
        for (size_t i = 0; i < c.texts.size(); ++i)
            area.m_texts[size_t(c.texts[i].first)] = CString("{r") + ColourToStr(kInks[i]) + "}" + c.texts[i].second;
        CTextAreaLayout layout;
        layout.MeasureText(&TestStyles(), &canvas.dc, c.width, c.height, -1, -1, area, 0, c.fixedHeight);
        const RECT box{10, 10, 10 + c.width, 10 + c.height};
        layout.Draw(&canvas.dc, box, box, 0);
        // The bounds of each text's ink: none meets another's, each inside the box.
        std::vector<RECT> bounds;
        for (size_t i = 0; i < c.texts.size(); ++i) {
            RECT r{canvas.w, canvas.h, -1, -1};
            for (int y = 0; y < canvas.h; ++y)
                for (int x = 0; x < canvas.w; ++x)
                    if (IsInk(canvas.dc.GetPixel(x, y), kInks[i])) {
                        r.left = std::min<LONG>(r.left, x), r.right = std::max<LONG>(r.right, x + 1);
                        r.top = std::min<LONG>(r.top, y), r.bottom = std::max<LONG>(r.bottom, y + 1);
                    }
            ASSERT_LT(r.left, r.right) << c.what << ": text " << i << " is not drawn";
            EXPECT_TRUE(r.left >= box.left && r.right <= box.right && r.top >= box.top && r.bottom <= box.bottom)
                << c.what << ": text " << i << " reaches out of the box";
            bounds.push_back(r);
        }
        for (size_t i = 0; i < bounds.size(); ++i)
            for (size_t j = i + 1; j < bounds.size(); ++j) {
                RECT both;
                EXPECT_FALSE(IntersectRect(&both, &bounds[i], &bounds[j]))
                    << c.what << ": text " << i << " at " << bounds[i].left << "," << bounds[i].top << "-"
                    << bounds[i].right << "," << bounds[i].bottom << " meets text " << j << " at " << bounds[j].left
                    << "," << bounds[j].top << "-" << bounds[j].right << "," << bounds[j].bottom;
            }
    }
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

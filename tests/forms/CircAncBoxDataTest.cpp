// The circular chart's settings and ring geometry: default sizes per generation count, the
// stored versions, the refused generation counts and the radii of the worked examples.
#include "foundation/ColourText.h"
#include "foundation/PackedArray.h"

#include "forms/CircAncBoxData.h"
#include "forms/CircAncLayout.h"

#include <gtest/gtest.h>

namespace {

// SetDefaults leaves a count of three, so the wanted count is put in afterwards and ResetSizes
// comes last: the ring sizes follow the count held at that moment. Without the last call a chart
// of eight generations would keep the sizes of three.
CCircAncBoxData Defaults(int n)
{
    CCircAncBoxData d;
    d.SetDefaults();
    d.m_nGenerations = n;
    d.ResetSizes();
    return d;
}

}  // namespace

TEST(CircAncBoxData, DefaultSizesAddUpWithTheCentre)
{
    // Each row makes 100 together with its centre: for three generations 25 + 16 + 12 = 53 leaves
    // 47, for eight the rings take 72 and leave 28.
    const struct {
        int n;
        std::vector<int> sizes;
        int centre;
    } cases[] = {
        {3, {25, 16, 12}, 47},           {4, {18, 16, 16, 12}, 38},          {5, {16, 15, 13, 11, 9}, 36},
        {6, {14, 13, 12, 10, 9, 7}, 35}, {7, {13, 12, 11, 10, 9, 7, 6}, 32}, {8, {12, 11, 11, 10, 9, 7, 6, 6}, 28},
    };
    for (const auto& c : cases) {
        const CCircAncBoxData d = Defaults(c.n);
        // Generations are numbered from 1 here, as 0 stands for the centre, while the vector of
        // expected sizes counts from 0.
        for (int g = 1; g <= c.n; ++g)
            EXPECT_EQ(d.GetSizePercent(g), c.sizes[size_t(g - 1)]) << c.n << " g" << g;
        EXPECT_EQ(d.m_extraWidth.ToDouble(), c.centre) << c.n;
    }
}

TEST(CircAncBoxData, NewSettingsAndStyleNames)
{
    CCircAncBoxData d;
    d.SetDefaults();
    EXPECT_EQ(d.GetGenerations(), 3);
    EXPECT_DOUBLE_EQ(d.m_thickness.ToDouble(), 0.005);
    EXPECT_EQ(d.m_crLine, CLR_AUTOMATIC);
    EXPECT_EQ(d.m_crUniform, CLR_AUTOMATIC);
    EXPECT_FALSE(d.m_centreStyle.HasAnyOption());

    // The arguments are the generation and the chart's count. The centre's name carries no count;
    // generation 4 has three Gs before its P and generation 8 has seven.
    EXPECT_EQ(GetCircAncStyleName(0, 5), "Circular - Middle");
    EXPECT_EQ(GetCircAncStyleName(4, 5), "Circular - 5G GGG-P");
    EXPECT_EQ(GetCircAncStyleName(8, 8), "Circular - 8G GGGGGGG-P");
    EXPECT_EQ(GetCircAncStyleName(1, 3), "Circular - 3G Parents");
    // A generation beyond the count, or a count of nine, gives an empty name.
    EXPECT_EQ(GetCircAncStyleName(4, 3), "");
    EXPECT_EQ(GetCircAncStyleName(1, 9), "");
}

TEST(CircAncBoxData, StoredTextReadsBackAndOlderVersionsKeepLineDefaults)
{
    CCircAncBoxData d = Defaults(6);
    d.ApplyDefaultStyles(2);
    d.m_thickness.SetFromDouble(0.02);
    d.m_crLine = RGB(10, 20, 30);
    d.m_nGenderCoded = 1;
    CCircAncBoxData back;
    ASSERT_TRUE(back.FromString(d.ToString()));
    EXPECT_TRUE(back.IsEqual(d));
    EXPECT_EQ(back.ToString(), d.ToString());

    // Version "d" has no line settings: the defaults stay.
    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(d.ToString(), items));
    CStringArray older;
    older.Add("d");
    older.Add(items[1]);
    older.Add(items[2]);
    // The object still holds 0.02 and the colour of the first load, so the checks below also prove
    // that loading puts the line settings back to their defaults and does not keep what was there.
    ASSERT_TRUE(back.FromString(PackStringArray(older)));
    EXPECT_EQ(back.GetGenerations(), 6);
    EXPECT_DOUBLE_EQ(back.m_thickness.ToDouble(), 0.005);
    EXPECT_EQ(back.m_crLine, CLR_AUTOMATIC);
    EXPECT_EQ(back.m_centreStyle, d.m_centreStyle);
}

TEST(CircAncBoxData, DamagedTextsAndGenerationCountsOutsideTheChartAreRefused)
{
    const CCircAncBoxData good = Defaults(3);
    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(good.ToString(), items));
    // Works on a copy of the good items, so each refused text differs from a valid one in a single
    // item.
    auto with = [&](int index, const CString& value) {
        CStringArray copy;
        copy.Copy(items);
        copy[index] = value;
        return PackStringArray(copy);
    };
    // ToString writes the held count even when no chart can have it, so the refusal has to come
    // from FromString.
    auto countOf = [&](int n) {
        CCircAncBoxData d = good;
        d.m_nGenerations = n;
        return d.ToString();
    };
    CCircAncBoxData d;
    EXPECT_FALSE(d.FromString(countOf(2)));
    EXPECT_FALSE(d.FromString(countOf(9)));
    EXPECT_FALSE(d.FromString(countOf(32)));
    EXPECT_TRUE(d.FromString(countOf(8)));
    EXPECT_FALSE(d.FromString(with(0, "f")));
    // Items 3 and 4 are the line settings that version "d" lacks. When present they must be
    // readable: a bad one refuses the whole text and is not replaced by its default.
    EXPECT_FALSE(d.FromString(with(3, "thick")));
    EXPECT_FALSE(d.FromString(with(4, "not a colour")));
    EXPECT_FALSE(d.FromString(with(2, "x")));
    EXPECT_FALSE(d.FromString(""));
    EXPECT_FALSE(d.FromString("garbage"));
}

TEST(CircAncLayout, RadiiOfTheWorkedExampleAndOddSides)
{
    const CCircAncBoxData d = Defaults(3);
    CCircAncRadii r;
    // The shorter side counts, so the outer radius is 200. The centre takes 47 % of it, 94; adding
    // the rings' 25, 16 and 12 % gives 72 % = 144, 88 % = 176 and 100 % = 200.
    ASSERT_TRUE(ComputeCircAncRadii(d, 400, 500, r));
    EXPECT_EQ(r.side, 400);
    EXPECT_EQ(r.r[0], 94);
    EXPECT_EQ(r.r[1], 144);
    EXPECT_EQ(r.r[2], 176);
    EXPECT_EQ(r.r[3], 200);

    // An odd side is brought down to an even one, so that half of it is a whole number.
    ASSERT_TRUE(ComputeCircAncRadii(d, 401, 401, r));
    EXPECT_EQ(r.side, 400);
    EXPECT_EQ(r.r[3], 200);

    // Eight generations end at the chart's edge, every ring at least as wide as nothing.
    ASSERT_TRUE(ComputeCircAncRadii(Defaults(8), 1000, 1000, r));
    // The centre's 28 % of the radius 500.
    EXPECT_EQ(r.r[0], 140);
    EXPECT_EQ(r.r[8], 500);
    for (int g = 1; g <= 8; ++g)
        EXPECT_GE(r.r[size_t(g)], r.r[size_t(g - 1)]);
}

TEST(CircAncLayout, SizesLeavingNoCentreAreClampedAndBadCountsRefused)
{
    CCircAncBoxData d = Defaults(3);
    for (int g = 0; g < 3; ++g)
        d.m_widths[size_t(g)].SetFromDouble(60);  // 180 %: a negative centre as stored
    CCircAncRadii r;
    // The centre's size still held is 47, which would give a radius of 94; the ring widths
    // override it.
    ASSERT_TRUE(ComputeCircAncRadii(d, 400, 400, r));
    EXPECT_EQ(r.r[0], 2);  // the centre keeps 1 %
    EXPECT_EQ(r.r[3], 200);
    EXPECT_LT(r.r[0], r.r[1]);

    d.m_widths[0].SetFromDouble(-20);  // a negative ring counts as none
    ASSERT_TRUE(ComputeCircAncRadii(d, 400, 400, r));
    EXPECT_EQ(r.r[1], r.r[0]);
    EXPECT_EQ(r.r[3], 200);

    d.m_nGenerations = 9;
    // The radii still hold the last good result, so the zero side shows that a refused count also
    // clears them.
    EXPECT_FALSE(ComputeCircAncRadii(d, 400, 400, r));
    EXPECT_EQ(r.side, 0);
    // An area with no room is no error: the call succeeds and every size is zero.
    ASSERT_TRUE(ComputeCircAncRadii(Defaults(3), 1, 0, r));
    EXPECT_EQ(r.side, 0);
    EXPECT_EQ(r.r[3], 0);
}

TEST(CircAncLayout, SectorsStartAtNineOClockAndRunClockwise)
{
    // Sector 0 of the parents' ring starts at 9 o'clock; sector 1 (the mother) at 3 o'clock.
    POINT p = CircAncPointAt(100, 100, CircAncSectorStart(0, 2), 50);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 100);
    p = CircAncPointAt(100, 100, CircAncSectorStart(1, 2), 50);
    EXPECT_EQ(p.x, 150);
    EXPECT_EQ(p.y, 100);
    // A quarter of the grandparents' ring on: straight up.
    p = CircAncPointAt(100, 100, CircAncSectorStart(1, 4), 50);
    // Screen y grows downwards, so 50 lies above the middle at 100. Left, up, right is therefore
    // the clockwise way round.
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 50);
}

// Frames: their stored text in every version, the built-in table, insets and comparison.
#include "platform/base/Settings.h"

#include "foundation/PackedArray.h"

#include "forms/Frame.h"

#include <gtest/gtest.h>

namespace {

// Lengths in these tests are inches written as doubles, stored at the general number of places.
// SetFromDouble fills a decimal that already has its places, so the constructor comes first.
CDecimal In(double v)
{
    CDecimal d(CDecimal::GENERIC_PLACES);
    d.SetFromDouble(v);
    return d;
}

// EXPECT_TRUE does not stop a test when the text fails to unpack, so callers that index the result
// first assert its size.
CStringArray Unpack(const CString& s)
{
    CStringArray a;
    EXPECT_TRUE(UnpackStringArray(s, a));
    return a;
}

// Switches the unit of length for one scope, through the profile setting that the code under test
// reads. The destructor writes 0 (inches) and not the value it found, so guards cannot be nested
// to get an outer unit back.
struct UnitsGuard {
    explicit UnitsGuard(int units) { CProfile::Get().WriteProfileInt("Preferences", "MeasurementUnits", units); }
    ~UnitsGuard() { CProfile::Get().WriteProfileInt("Preferences", "MeasurementUnits", 0); }
};

}  // namespace

// A frame is stored as "d" and a selector. Selectors "0" and "1" stand alone, which gives two
// texts, while "2" is followed by the whole frame, which gives 129.
TEST(FrameTest, StoresClearedAndSingleLineByNumberAndOthersInFull)
{
    CFrame cleared;
    CStringArray a = Unpack(cleared.SaveToString());
    ASSERT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[0], "d");
    EXPECT_EQ(a[1], "0");

    CFrame single;
    single.SetPlainBorder(In(0.005), In(0.02), 0x000000);
    a = Unpack(single.SaveToString());
    ASSERT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[1], "1");

    CFrame other = GetBuiltInFrame(FindBuiltInFrame("frame - double line"));
    a = Unpack(other.SaveToString());
    ASSERT_EQ(a.GetSize(), 129);
    EXPECT_EQ(a[1], "2");
}

TEST(FrameTest, EveryBuiltInFrameRoundTrips)
{
    ASSERT_EQ(GetBuiltInFrameCount(), 60);
    EXPECT_EQ(GetBuiltInFrameName(59), "Separator To The Right - Radu");
    EXPECT_EQ(FindBuiltInFrame("No such frame"), -1);
    for (int i = 0; i < GetBuiltInFrameCount(); ++i) {
        const CFrame& f = GetBuiltInFrame(i);
        CFrame back;
        ASSERT_TRUE(back.LoadFromString(f.SaveToString())) << i;
        EXPECT_TRUE(back.IsEqual(f)) << GetBuiltInFrameName(i);
        // The second save must give the same text. IsEqual alone would not show this, because it
        // compares values and ignores the number of decimal places.
        EXPECT_EQ(back.SaveToString(), f.SaveToString()) << i;
    }
    // Rows 1 and 2 differ only in their sides.
    EXPECT_FALSE(GetBuiltInFrame(1).IsEqual(GetBuiltInFrame(2)));
    EXPECT_TRUE(GetBuiltInFrame(2).m_top && !GetBuiltInFrame(2).m_bottom);
}

TEST(FrameTest, RejectsWrongVersionsCountsAndItems)
{
    CStringArray full = Unpack(GetBuiltInFrame(8).SaveToString());
    ASSERT_EQ(full.GetSize(), 129);
    // Copies the full text afresh for each call, so every bad text differs from a loadable one in
    // a single item and a rejection can be traced to that item.
    auto with = [&](int index, const char* value) {
        CStringArray a;
        a.Copy(full);
        a[index] = value;
        return PackStringArray(a);
    };
    CStringArray short128;
    short128.Copy(full);
    short128.RemoveAt(128);
    CStringArray c129;
    c129.Copy(full);
    c129[0] = "c";
    CStringArray d3;
    d3.Add("d");
    d3.Add("3");
    const CString bad[] = {
        PackStringArray(short128),  // "d","2" with 128 items
        PackStringArray(c129),      // "c" with 129 items
        PackStringArray(d3),        // unknown selector
        "not packed at all {",
        with(2, "x"),         // side flag
        with(9, ""),          // tiling empty
        with(9, "q"),         // tiling
        with(10, "#12345"),   // colour of six characters
        with(10, "#12zz56"),  // colour digits that are no hexadecimal
        with(14, "7x"),       // DPI
        with(6, "-.-"),       // length that is no number
    };
    for (const CString& text : bad) {
        CFrame f;
        EXPECT_FALSE(f.LoadFromString(text)) << text;
    }
}

// Builds a version "a" text by hand: the version, 4 sides and 2 pads make 7 items, 9 lines of 5
// make 45 and 4 corners of 7 make 28, in all 80.
TEST(FrameTest, ReadsOlderVersionsWithDefaultsForTheMissingFields)
{
    CStringArray a;
    a.Add("a");
    for (int i = 0; i < 4; ++i)
        a.Add("t");
    a.Add("0.1");
    a.Add("0.2");
    for (int i = 0; i < 9; ++i) {
        a.Add(i == 0 ? "0.05 in" : "0");
        a.Add("w");
        a.Add("#FF0000");
        a.Add("Solid");
        a.Add("f");
    }
    for (int i = 0; i < 4; ++i)
        for (const char* item : {"Rectangle", "0.1", "Default", "0", "0", "0", "0"})
            a.Add(item);
    ASSERT_EQ(a.GetSize(), 80);
    CFrame f;
    ASSERT_TRUE(f.LoadFromString(PackStringArray(a)));
    // The text has red first, but a COLORREF keeps red in its lowest byte, so "#FF0000" becomes
    // 0x0000ff.
    EXPECT_EQ(f.m_lines[0].colour, 0x0000ffu);  // red, written with upper-case digits
    EXPECT_EQ(f.m_lines[0].width.Compare(In(0.05)), 0);
    for (const auto& l : f.m_lines) {
        EXPECT_EQ(l.magnification.Compare(CDecimal::Constant(100)), 0);
        EXPECT_EQ(l.dpi, 72);
        EXPECT_TRUE(l.fade.IsZero());
        EXPECT_EQ(l.transparent, 1);
    }
    for (const auto& c : f.m_corners) {
        EXPECT_EQ(c.magnification.Compare(CDecimal::Constant(100)), 0);
        EXPECT_EQ(c.transparent, 1);
        EXPECT_EQ(c.colour, 0xff000000u);
    }
}

TEST(FrameTest, WritesLengthsInTheUsersUnitAndReadsAnyUnit)
{
    CFrame f = GetBuiltInFrame(6);
    CString stored;
    {
        UnitsGuard mm(1);
        stored = f.SaveToString();
        CStringArray a = Unpack(stored);
        EXPECT_EQ(a[8], "0.508 mm");  // line 0: 0.02 inch
    }
    CFrame back;
    // The guard has ended and the current unit is inches again, so the frame can only match if the
    // "mm" in the stored text is obeyed.
    ASSERT_TRUE(back.LoadFromString(stored));
    EXPECT_TRUE(back.IsEqual(f));

    // Without a unit the current unit applies; an unknown unit means inches.
    CStringArray a = Unpack(f.SaveToString());
    // "2.54" under unit 2 (cm) gives 1 inch. "1 IN" stays 1 inch under mm, whatever the case of
    // its letters, and an empty text gives zero.
    struct {
        const char* text;
        int units;
        double inches;
    } cases[] = {{"0.5", 0, 0.5}, {"1 IN", 1, 1.0}, {"1 xyz", 2, 1.0}, {"2.54", 2, 1.0}, {"", 0, 0.0}};
    for (const auto& c : cases) {
        UnitsGuard units(c.units);
        a[8] = c.text;
        CFrame g;
        ASSERT_TRUE(g.LoadFromString(PackStringArray(a))) << c.text;
        EXPECT_NEAR(g.m_lines[0].width.ToDouble(), c.inches, 1e-6) << c.text;
    }
}

// The top needs 0.02 + 0.05 + 0.02 for its lines and 0.04 for the pad, 0.13 inch, which at 1000
// vertical units per inch gives 130. Sides that are not set give 0.
TEST(FrameTest, InsetsAddLinesAndPadAndRespectCornerPads)
{
    CFrame f;
    f.m_top = 1;
    f.m_lines[0].width = In(0.02);
    f.m_lines[1].width = In(0.05);
    f.m_lines[2].width = In(0.02);
    f.m_padY = In(0.04);
    RECT r = f.GetInsets(100, 1000);
    EXPECT_EQ(r.top, 130);  // 0.13 inch
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(r.bottom, 0);

    // A corner pad counts even where its side is off: 0.3 inch at 100 per inch gives 30 at the
    // bottom. At the top the larger value wins and they are not added, so 0.1 leaves the 13 as it
    // was.
    f.m_corners[CFrame::cornerSE].padY = In(0.3);
    f.m_corners[CFrame::cornerNW].padY = In(0.1);  // smaller than the top's lines and pad
    r = f.GetInsets(100, 100);
    EXPECT_EQ(r.bottom, 30);
    EXPECT_EQ(r.top, 13);
}

TEST(FrameTest, EqualityComparesValuesNotPlacesAndStylesExactly)
{
    CFrame a, b;
    // 50000 with 5 places is 0.5, the same value as In(0.5) but built with its own number of
    // places.
    a.m_lines[0].width = CDecimal(0, 50000, FALSE, 5);
    b.m_lines[0].width = In(0.5);
    EXPECT_TRUE(a.IsEqual(b));
    b.m_lines[0].style = "solid";
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_TRUE(IsFrameShapeStyle("solid"));
    b = a;
    // Sides compare as set or not set, so 1 and 2 are equal here.
    b.m_top = 2;
    a.m_top = 1;
    EXPECT_TRUE(a.IsEqual(b));
}

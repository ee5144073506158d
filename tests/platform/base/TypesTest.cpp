/*
 * Checks the Windows-style base types: packing of words, bytes and colours, mixed-type min and
 * max, and the arithmetic of rectangles, points and sizes. The rectangle tests go through both the
 * free functions on plain RECTs and the operators of CRect, and expect the same edges from both.
 * Throughout, left and top belong to a rectangle while right and bottom lie just outside it.
 * Several checks in the arithmetic tests change one object step by step, so their order matters.
 */
#include "platform/base/Types.h"

#include <gtest/gtest.h>

namespace {

// Compares member by member on plain RECTs, so the results checked with it do not depend on
// CRect's own operator==.
bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST(Packing, WordsBytesAndSignedCoordinates)
{
    // The first argument is the low word. With 0xABCD on top the sign bit is set, so the LONG is
    // negative and the expected value needs the cast.
    EXPECT_EQ(MAKELONG(0x1234, 0xABCD), static_cast<LONG>(0xABCD1234u));
    EXPECT_EQ(LOWORD(0xABCD1234u), 0x1234);
    EXPECT_EQ(HIWORD(0xABCD1234u), 0xABCD);
    EXPECT_EQ(LOBYTE(0x1234), 0x34);
    EXPECT_EQ(HIBYTE(0x1234), 0x12);
    EXPECT_EQ(MAKEWORD(0x34, 0x12), 0x1234);
    // Coordinates left of or above the origin come back negative.
    const LPARAM lp = MAKELPARAM(static_cast<WORD>(-5), 300);
    // -5 as a WORD is 0xFFFB; the macro must read it back as a signed 16-bit value, or it would
    // come out as 65531.
    EXPECT_EQ(GET_X_LPARAM(lp), -5);
    EXPECT_EQ(GET_Y_LPARAM(lp), 300);
    EXPECT_EQ(CPoint(static_cast<DWORD>(lp)), CPoint(-5, 300));
    EXPECT_EQ(MAKEWPARAM(1, 2), static_cast<WPARAM>(0x20001));
}

TEST(Packing, Colours)
{
    constexpr COLORREF c = RGB(0x12, 0x34, 0x56);
    // Red sits in the lowest byte, so the hex value reads blue, green, red.
    static_assert(c == 0x563412);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
}

TEST(Packing, MixedMinMax)
{
    // The arguments may differ in type; neither may be narrowed first, or 2.5 would lose its
    // fraction.
    EXPECT_EQ(max(3, 2.5), 3.0);
    EXPECT_EQ(min(-1, 7L), -1L);
    // 200 must stay unsigned: taken as a signed byte it would be -56 and lose to 100.
    EXPECT_EQ(max(static_cast<BYTE>(200), 100), 200);
}

TEST(Rect, IntersectAndUnion)
{
    // inter is all zeros where the two do not overlap; uni is the smallest rectangle around both,
    // leaving out an empty one.
    struct Case {
        RECT a, b;
        BOOL intersects;
        RECT inter;
        RECT uni;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, {0, 0, 15, 15}},
        // Touching edges do not overlap: right and bottom are outside.
        {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 10}},
        {{0, 0, 10, 10}, {20, 20, 30, 30}, FALSE, {0, 0, 0, 0}, {0, 0, 30, 30}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, TRUE, {2, 3, 4, 5}, {0, 0, 10, 10}},
        // An empty rectangle takes no part in a union.
        {{0, 0, 10, 10}, {50, 50, 50, 60}, FALSE, {0, 0, 0, 0}, {0, 0, 10, 10}},
        {{-10, -10, -5, -5}, {-7, -20, 0, -6}, TRUE, {-7, -10, -5, -6}, {-10, -20, 0, -5}},
        // Not normalized counts as empty.
        {{10, 10, 0, 0}, {0, 0, 20, 20}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 20}},
    };
    for (const Case& c : cases) {
        // Starts with values no case expects, so a miss shows that IntersectRect clears the
        // destination and does not just return FALSE.
        RECT r{1, 2, 3, 4};
        EXPECT_EQ(IntersectRect(&r, &c.a, &c.b), c.intersects);
        EXPECT_TRUE(Same(r, c.inter)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        EXPECT_TRUE(Same(CRect(c.a) & c.b, c.inter));
        EXPECT_TRUE(Same(CRect(c.a) | c.b, c.uni));
        EXPECT_TRUE(Same(CRect(c.b) | c.a, c.uni));
    }
    // Two empty rectangles, one a point and one without width: the union fails and still sets r to
    // zeros.
    RECT e1{5, 5, 5, 5}, e2{1, 1, 1, 9}, r{1, 1, 1, 1};
    EXPECT_FALSE(UnionRect(&r, &e1, &e2));
    EXPECT_TRUE(Same(r, {0, 0, 0, 0}));

    // The destination may be one of the sources.
    CRect a(0, 0, 10, 10);
    // The larger of the left and top edges and the smaller of the right and bottom ones: (5, 0,
    // 10, 5).
    a &= CRect(5, -5, 20, 5);
    EXPECT_EQ(a, CRect(5, 0, 10, 5));
    a |= CRect(0, 0, 1, 1);
    EXPECT_EQ(a, CRect(0, 0, 10, 5));
}

TEST(Rect, PointsAndEmptiness)
{
    const CRect r(10, 20, 30, 40);
    struct Case {
        POINT p;
        bool inside;
    };
    const Case cases[] = {{{10, 20}, true},  {{29, 39}, true}, {{30, 20}, false},
                          {{10, 40}, false}, {{9, 25}, false}, {{20, 30}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(r.PtInRect(c.p) != FALSE, c.inside) << c.p.x << "," << c.p.y;

    EXPECT_FALSE(r.IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 5, 10).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 4, 10).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 5, 5).IsRectEmpty());
    // Null asks for all four members to be zero; empty only for no width or no height.
    EXPECT_FALSE(CRect(5, 5, 5, 5).IsRectNull());
    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
}

TEST(Rect, Arithmetic)
{
    CRect r(10, 20, 30, 60);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_EQ(r.Size(), CSize(20, 40));
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));
    EXPECT_EQ(CRect(-3, -3, 0, 0).CenterPoint(), CPoint(-1, -1));  // truncates towards zero

    r.InflateRect(2, 3);
    EXPECT_EQ(r, CRect(8, 17, 32, 63));
    // Four arguments move left, top, right and bottom inwards, each by its own amount: 8+1, 17+2,
    // 32-3, 63-4.
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(9, 19, 29, 59));
    const RECT sides{1, 1, 2, 2};
    // Adding a RECT moves each edge outwards by the member of the same name: 9-1, 19-1, 29+2,
    // 59+2. Subtracting it below undoes exactly that.
    r += &sides;
    EXPECT_EQ(r, CRect(8, 18, 31, 61));
    r -= &sides;
    EXPECT_EQ(r, CRect(9, 19, 29, 59));
    r.OffsetRect(-9, -19);
    EXPECT_EQ(r, CRect(0, 0, 20, 40));
    EXPECT_EQ(r + CPoint(1, 2), CRect(1, 2, 21, 42));
    EXPECT_EQ(r - CSize(1, 2), CRect(-1, -2, 19, 38));

    CRect n(30, 40, 10, 20);
    n.NormalizeRect();
    EXPECT_EQ(n, CRect(10, 20, 30, 40));

    // TopLeft and BottomRight are views on the rectangle's members.
    n.TopLeft() = CPoint(0, 0);
    // Writes through to right and bottom: 30+5 and 40+5, while left and top stay at the zeros just
    // set.
    n.BottomRight() += CSize(5, 5);
    EXPECT_EQ(n, CRect(0, 0, 35, 45));
    EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));
    // Moves without resizing: the 35 by 45 rectangle ends at 100+35 and 200+45.
    n.MoveToXY(100, 200);
    EXPECT_EQ(n, CRect(100, 200, 135, 245));

    RECT raw;
    SetRect(&raw, 1, 2, 3, 4);
    InflateRect(&raw, 1, 1);
    OffsetRect(&raw, 10, 0);
    EXPECT_TRUE(Same(raw, {10, 1, 14, 5}));
    RECT copy;
    CopyRect(&copy, &raw);
    EXPECT_TRUE(EqualRect(&copy, &raw));
    EXPECT_FALSE(IsRectEmpty(&copy));
}

TEST(PointAndSize, Operators)
{
    CPoint p(5, 7);
    EXPECT_EQ(p + CSize(1, 1), CPoint(6, 8));
    // The difference of two points is a size, while a point less a size is again a point.
    EXPECT_EQ(p - CPoint(2, 3), CSize(3, 4));
    EXPECT_EQ(-p, CPoint(-5, -7));
    p += CPoint(1, 1);
    p -= CSize(2, 2);
    EXPECT_EQ(p, CPoint(4, 6));
    EXPECT_NE(p, CPoint(4, 7));
    EXPECT_EQ(CSize(3, 4) + CSize(1, 1), CSize(4, 5));
    EXPECT_EQ(CSize(3, 4) - CSize(1, 1), CSize(2, 3));
}

// Each is equal to its plain form and to a copy, from either side, and unequal when one member
// differs (the comparisons written out, as the windows write them).
TEST(PointAndSize, ComparedWithTheirPlainFormsFromEitherSide)
{
    const CPoint p(5, 7);
    CPoint q = p;
    // A plain POINT on the left cannot call a member of CPoint, so raw == p needs an operator or
    // conversion that works from that side too.
    const POINT raw{5, 7};
    EXPECT_TRUE(p == q && q == p && p == raw && raw == p);
    EXPECT_FALSE(p != q || q != p || p != raw || raw != p);
    q.y = 8;
    EXPECT_TRUE(p != q && q != p && !(p == q));

    const CSize s(3, 4);
    const SIZE plain{3, 4};
    EXPECT_TRUE(s == CSize(3, 4) && s == plain && plain == s && s != CSize(4, 3));

    const CRect r(1, 2, 3, 4);
    CRect other = r;
    const RECT flat{1, 2, 3, 4};
    EXPECT_TRUE(r == other && other == r && r == flat && flat == r);
    other.bottom = 5;
    EXPECT_TRUE(r != other && other != r && !(other == r) && other != flat);
}

// Fixed-size types, geometry structures and handle types of the class library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// ---------------------------------------------------------------------------------------------
// Fixed-size integer types. LONG is 32 bits as stored in files; pointer-sized types follow the
// machine.
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using INT = int;
using UINT = unsigned int;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using BOOL = int;
using COLORREF = DWORD;

using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using LPWORD = WORD*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;
using LPINT = int*;
using PUINT = UINT*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Text is UTF-8: a character unit is a byte.
using TCHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPTSTR = char*;
using LPCTSTR = const char*;
#define _T(x) x
#define TEXT(x) x

// ---------------------------------------------------------------------------------------------
// Packing helpers.
constexpr WORD MAKEWORD(DWORD_PTR lo, DWORD_PTR hi)
{
    // Both arguments are cut to their low byte first, so stray high bits cannot spill into the
    // other half: MAKEWORD(0x12, 0x34) gives 0x3412.
    return static_cast<WORD>((lo & 0xff) | ((hi & 0xff) << 8));
}
constexpr LONG MAKELONG(DWORD_PTR lo, DWORD_PTR hi)
{
    // The halves are joined unsigned and cut to 32 bits before the cast to the signed LONG, so a
    // high half of 0x8000 or more gives a negative result: MAKELONG(1, 0xFFFF) is 0xFFFF0001, that
    // is -65535.
    return static_cast<LONG>(static_cast<DWORD>((lo & 0xffff) | ((hi & 0xffff) << 16)));
}
constexpr WORD LOWORD(DWORD_PTR v)
{
    return static_cast<WORD>(v & 0xffff);
}
constexpr WORD HIWORD(DWORD_PTR v)
{
    // Takes bits 16 to 31 on every machine; the upper half of a 64-bit value is ignored.
    return static_cast<WORD>((v >> 16) & 0xffff);
}
constexpr BYTE LOBYTE(DWORD_PTR v)
{
    return static_cast<BYTE>(v & 0xff);
}
constexpr BYTE HIBYTE(DWORD_PTR v)
{
    return static_cast<BYTE>((v >> 8) & 0xff);
}
constexpr WPARAM MAKEWPARAM(DWORD_PTR lo, DWORD_PTR hi)
{
    // The step through DWORD drops the sign of MAKELONG's result. Without it, a high half of
    // 0x8000 or more would be sign-extended and fill the upper 32 bits of a 64-bit WPARAM with
    // ones.
    return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(lo, hi)));
}
constexpr LPARAM MAKELPARAM(DWORD_PTR lo, DWORD_PTR hi)
{
    // Zero-extended like MAKEWPARAM, so on a 64-bit machine the packed value is not negative even
    // when y is. GET_X_LPARAM and GET_Y_LPARAM bring the signs back from the 16-bit halves.
    return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(lo, hi)));
}
constexpr LRESULT MAKELRESULT(DWORD_PTR lo, DWORD_PTR hi)
{
    return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(lo, hi)));
}
// Coordinates packed in an LPARAM are signed 16-bit values.
constexpr int GET_X_LPARAM(LPARAM lp)
{
    // The cast to SHORT restores the sign: a low word of 0xFFFF reads as -1, not 65535. LOWORD
    // alone would lose negative coordinates.
    return static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp)));
}
constexpr int GET_Y_LPARAM(LPARAM lp)
{
    // MAKELPARAM(5, -3) stores 0xFFFD in the high half, which comes back from here as -3.
    return static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lp)));
}

// ---------------------------------------------------------------------------------------------
// Colours: 0x00bbggrr.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    // Each part is widened to COLORREF before its shift, and the top byte stays zero: RGB(255,
    // 128, 0) gives 0x000080FF.
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c)
{
    return static_cast<BYTE>(c & 0xff);
}
constexpr BYTE GetGValue(COLORREF c)
{
    return static_cast<BYTE>((c >> 8) & 0xff);
}
constexpr BYTE GetBValue(COLORREF c)
{
    // The mask drops bits 24 to 31, so a value that carries something in its top byte still gives
    // the same three components.
    return static_cast<BYTE>((c >> 16) & 0xff);
}

// ---------------------------------------------------------------------------------------------
// min/max over mixed argument types (the usual arithmetic conversions apply), as the old
// macros did. Same-type calls of std::min/std::max stay unambiguous.
template <typename A, typename B> constexpr std::common_type_t<A, B> max(A a, B b)
{
    using C = std::common_type_t<A, B>;
    // Both values are converted to the common type before they are compared, so mixing signed and
    // unsigned compares unsigned: max(-1, 1u) gives 4294967295. The result is returned by value,
    // so it never refers to an argument that has gone.
    return static_cast<C>(a) < static_cast<C>(b) ? static_cast<C>(b) : static_cast<C>(a);
}
template <typename A, typename B> constexpr std::common_type_t<A, B> min(A a, B b)
{
    using C = std::common_type_t<A, B>;
    // The same conversion rule as max: min(-1, 1u) gives 1. When the two are equal, the first is
    // returned.
    return static_cast<C>(b) < static_cast<C>(a) ? static_cast<C>(b) : static_cast<C>(a);
}

// ---------------------------------------------------------------------------------------------
// Opaque handles: each a pointer to its own incomplete type so that they do not mix.
// HANDLE and HGDIOBJ are untyped so that any drawing object converts to them.
#define PEDIVAR_DECLARE_HANDLE(name)                                                                                   \
    struct name##_handle;                                                                                              \
    using name = name##_handle*
// The structs behind the handles are only named, so a handle can be passed and compared but not
// dereferenced. Passing an HDC for an HWND does not compile. Each converts by itself to HANDLE or
// HGDIOBJ, but the way back needs a cast.
PEDIVAR_DECLARE_HANDLE(HWND);
PEDIVAR_DECLARE_HANDLE(HDC);
PEDIVAR_DECLARE_HANDLE(HFONT);
PEDIVAR_DECLARE_HANDLE(HBITMAP);
PEDIVAR_DECLARE_HANDLE(HBRUSH);
PEDIVAR_DECLARE_HANDLE(HPEN);
PEDIVAR_DECLARE_HANDLE(HRGN);
PEDIVAR_DECLARE_HANDLE(HMENU);
PEDIVAR_DECLARE_HANDLE(HICON);
PEDIVAR_DECLARE_HANDLE(HCURSOR);
PEDIVAR_DECLARE_HANDLE(HINSTANCE);
PEDIVAR_DECLARE_HANDLE(HACCEL);
PEDIVAR_DECLARE_HANDLE(HPALETTE);
PEDIVAR_DECLARE_HANDLE(HMETAFILE);
PEDIVAR_DECLARE_HANDLE(HENHMETAFILE);
PEDIVAR_DECLARE_HANDLE(HGLOBAL);
PEDIVAR_DECLARE_HANDLE(HKEY);
#undef PEDIVAR_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HANDLE = void*;
using HGDIOBJ = void*;
// Roots of the settings store's keys; the program's settings all lie below the user's root.
#define HKEY_CLASSES_ROOT ((HKEY)(UINT_PTR)0x80000000u)
// The constant is unsigned and goes through UINT_PTR, so it widens to pointer size without sign
// extension. These are marker values to compare with, not addresses to read from.
#define HKEY_CURRENT_USER ((HKEY)(UINT_PTR)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(UINT_PTR)0x80000002u)

// ---------------------------------------------------------------------------------------------
// Plain geometry structures.
struct POINT {
    LONG x;
    LONG y;
};
// The same shape as POINT but a type of its own, so overloads can tell an extent from a position.
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    // The order of the members matters: left and top lie side by side like a POINT's x and y, and
    // so do right and bottom. CRect::TopLeft() and BottomRight() depend on it.
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// Rectangle helpers on RECT. Empty means no area (right <= left or bottom <= top); a point is
// inside when left <= x < right and top <= y < bottom.
BOOL SetRect(RECT* r, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* r);
BOOL CopyRect(RECT* dst, const RECT* src);
BOOL InflateRect(RECT* r, int dx, int dy);
BOOL OffsetRect(RECT* r, int dx, int dy);
// The intersection; empty (all zero) and FALSE when the rectangles do not overlap.
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
// The smallest rectangle holding both; an empty rectangle is ignored. FALSE when the result
// is empty.
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* r, POINT pt);
BOOL IsRectEmpty(const RECT* r);
BOOL EqualRect(const RECT* a, const RECT* b);

// Named ahead because CPoint's operators return them; those operators get their bodies further
// down, once both classes are complete.
class CSize;
class CRect;

// TopLeft()/BottomRight() of a rectangle give a CPoint view of two of its members, so CPoint
// may alias the members of a RECT.
class __attribute__((__may_alias__)) CPoint : public POINT {
public:
    // Starts at (0, 0), whereas a plain POINT declared locally has undefined members.
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int x0, int y0) : POINT{x0, y0} {}
    // Implicit, so a plain POINT can be given wherever a CPoint is expected. The forms taking a
    // SIZE or a packed DWORD must be written out, as they change what the numbers mean.
    constexpr CPoint(POINT p) : POINT(p) {}
    constexpr explicit CPoint(SIZE s) : POINT{s.cx, s.cy} {}
    // Two signed 16-bit values packed low (x) and high (y).
    constexpr explicit CPoint(DWORD packed)
        : POINT{static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))}
    {}

    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    void Offset(POINT p)
    {
        x += p.x;
        y += p.y;
    }
    void Offset(SIZE s)
    {
        x += s.cx;
        y += s.cy;
    }
    void SetPoint(int x0, int y0)
    {
        x = x0;
        y = y0;
    }

    // Of two POINTs alike, so that C++20's reversed form of a comparison is the same function
    // and never ambiguous with it.
    friend bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const POINT& a, const POINT& b) { return a.x != b.x || a.y != b.y; }
    CPoint& operator+=(SIZE s)
    {
        x += s.cx;
        y += s.cy;
        return *this;
    }
    CPoint& operator-=(SIZE s)
    {
        x -= s.cx;
        y -= s.cy;
        return *this;
    }
    CPoint& operator+=(POINT p)
    {
        x += p.x;
        y += p.y;
        return *this;
    }
    CPoint& operator-=(POINT p)
    {
        x -= p.x;
        y -= p.y;
        return *this;
    }
    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    // The difference of two positions is an extent, hence a CSize; taking away a SIZE gives
    // another position instead.
    CSize operator-(POINT p) const;
    CPoint operator-() const { return CPoint(-x, -y); }
    // Gives a copy of r moved by this point; neither operand changes.
    CRect operator+(const RECT& r) const;
    CRect operator-(const RECT& r) const;
};

// Adds no data to SIZE. It has no aliasing attribute as CPoint has, since CRect hands out its size
// by value and not as a view of its members.
class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int cx0, int cy0) : SIZE{cx0, cy0} {}
    constexpr CSize(SIZE s) : SIZE(s) {}
    constexpr explicit CSize(POINT p) : SIZE{p.x, p.y} {}
    // Both halves are sign-extended: 0xFFFE0003 gives cx = 3 and cy = -2.
    constexpr explicit CSize(DWORD packed)
        : SIZE{static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))}
    {}

    void SetSize(int cx0, int cy0)
    {
        cx = cx0;
        cy = cy0;
    }

    // Takes two SIZEs alike for the same reason as CPoint's comparison.
    friend bool operator==(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }
    friend bool operator!=(const SIZE& a, const SIZE& b) { return a.cx != b.cx || a.cy != b.cy; }
    CSize& operator+=(SIZE s)
    {
        cx += s.cx;
        cy += s.cy;
        return *this;
    }
    CSize& operator-=(SIZE s)
    {
        cx -= s.cx;
        cy -= s.cy;
        return *this;
    }
    CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    // An extent combined with a position gives a position, so the result is a CPoint and not a
    // CSize.
    CPoint operator+(POINT p) const { return CPoint(cx + p.x, cy + p.y); }
    CPoint operator-(POINT p) const { return CPoint(cx - p.x, cy - p.y); }
};

inline CSize CPoint::operator-(POINT p) const
{
    return CSize(x - p.x, y - p.y);
}

// A RECT with behaviour and no further data. No method orders the sides by itself except
// NormalizeRect, so Width() and Height() can be negative until that is called.
class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& r) : RECT(r) {}
    // Dereferences r at once, so r must not be null.
    constexpr CRect(const RECT* r) : RECT(*r) {}
    // Right and bottom are derived from the corner and the extent: CRect(CPoint(10, 20), CSize(30,
    // 40)) has right = 40 and bottom = 60.
    constexpr CRect(POINT p, SIZE s) : RECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
    constexpr CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Lets a CRect be passed without & where a RECT pointer is wanted. The pointer is to the
    // object itself, so what the callee writes lands in this rectangle.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // Reads left and top as one CPoint in place. The reference is live: writing through it moves
    // that corner alone and so changes the size, and it must not outlive the rectangle.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // The division truncates towards zero, so sides of -3 and 0 give -1. The sum is formed first
    // and has to fit in 32 bits.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // The leading :: is needed, because inside the class the plain name means this member and
    // hides the global function.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Stricter than IsRectEmpty: (5, 5, 5, 5) has no area and is empty, but it is not null.
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
    BOOL EqualRect(const RECT* r) const { return ::EqualRect(this, r); }

    void SetRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // The cast makes this a plain RECT assignment. Assigning to *this directly would pick
    // operator= below, which calls CopyRect again without end.
    void CopyRect(const RECT* r) { *static_cast<RECT*>(this) = *r; }

    void InflateRect(int dx, int dy)
    {
        // Every side moves outwards, so the width grows by twice dx: left 10 and right 20 with dx
        // = 3 become 7 and 23, a width of 16. Negative amounts shrink.
        left -= dx;
        top -= dy;
        right += dx;
        bottom += dy;
    }
    void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
    void InflateRect(const RECT* r)
    {
        // The members of r are four separate amounts, one for each side, and not the coordinates
        // of a rectangle.
        left -= r->left;
        top -= r->top;
        right += r->right;
        bottom += r->bottom;
    }
    void InflateRect(int l, int t, int r, int b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Nothing stops the sides from crossing: a width of 4 deflated by 3 becomes -2.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
    void DeflateRect(const RECT* r)
    {
        left += r->left;
        top += r->top;
        right -= r->right;
        bottom -= r->bottom;
    }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

    void OffsetRect(int dx, int dy)
    {
        left += dx;
        top += dy;
        right += dx;
        bottom += dy;
    }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    void MoveToX(int x)
    {
        // The right side goes first because the distance comes from the old left; the width is
        // kept. From left 10 and right 30, MoveToX(50) gives right 70, then left 50.
        right += x - left;
        left = x;
    }
    void MoveToY(int y)
    {
        // The same order as in MoveToX: bottom needs the old top.
        bottom += y - top;
        top = y;
    }
    void MoveToXY(int x, int y)
    {
        MoveToX(x);
        MoveToY(y);
    }
    void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }

    // Swaps the sides so that left <= right and top <= bottom.
    void NormalizeRect()
    {
        // The axes are handled apart, so a rectangle reversed in one direction only has just that
        // pair swapped.
        if (left > right) {
            LONG t = left;
            left = right;
            right = t;
        }
        if (top > bottom) {
            LONG t = top;
            top = bottom;
            bottom = t;
        }
    }

    // The result replaces this rectangle's own sides, which take no part unless this object is
    // also passed as a or b.
    BOOL IntersectRect(const RECT* a, const RECT* b) { return ::IntersectRect(this, a, b); }
    BOOL UnionRect(const RECT* a, const RECT* b) { return ::UnionRect(this, a, b); }

    // A BOOL may be any non-zero value for true, so it is compared with FALSE and not with TRUE.
    friend bool operator==(const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != FALSE; }
    friend bool operator!=(const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) == FALSE; }
    CRect& operator=(const RECT& r)
    {
        CopyRect(&r);
        return *this;
    }
    CRect& operator+=(POINT p)
    {
        OffsetRect(p);
        return *this;
    }
    CRect& operator+=(SIZE s)
    {
        OffsetRect(s);
        return *this;
    }
    // With a RECT pointer, += grows each side by its own amount; with a POINT or SIZE it moves the
    // whole rectangle.
    CRect& operator+=(const RECT* r)
    {
        InflateRect(r);
        return *this;
    }
    CRect& operator-=(POINT p)
    {
        OffsetRect(-p.x, -p.y);
        return *this;
    }
    CRect& operator-=(SIZE s)
    {
        OffsetRect(-s.cx, -s.cy);
        return *this;
    }
    CRect& operator-=(const RECT* r)
    {
        DeflateRect(r);
        return *this;
    }
    // This rectangle is both a source and the destination of the call, so the global IntersectRect
    // has to cope with the two being the same object. The same goes for UnionRect in operator|=.
    CRect& operator&=(const RECT& r)
    {
        ::IntersectRect(this, this, &r);
        return *this;
    }
    CRect& operator|=(const RECT& r)
    {
        ::UnionRect(this, this, &r);
        return *this;
    }
    CRect operator+(POINT p) const
    {
        // The binary forms work on a copy through the compound ones, so both stay in step and this
        // rectangle is unchanged.
        CRect c(*this);
        c += p;
        return c;
    }
    CRect operator+(SIZE s) const
    {
        CRect c(*this);
        c += s;
        return c;
    }
    CRect operator+(const RECT* r) const
    {
        CRect c(*this);
        c += r;
        return c;
    }
    CRect operator-(POINT p) const
    {
        CRect c(*this);
        c -= p;
        return c;
    }
    CRect operator-(SIZE s) const
    {
        CRect c(*this);
        c -= s;
        return c;
    }
    CRect operator-(const RECT* r) const
    {
        CRect c(*this);
        c -= r;
        return c;
    }
    CRect operator&(const RECT& r) const
    {
        // The result is built in a separate rectangle; where the two do not overlap it comes back
        // all zero.
        CRect c;
        ::IntersectRect(&c, this, &r);
        return c;
    }
    CRect operator|(const RECT& r) const
    {
        CRect c;
        ::UnionRect(&c, this, &r);
        return c;
    }
};

inline CRect CPoint::operator+(const RECT& r) const
{
    return CRect(r) + *this;
}
inline CRect CPoint::operator-(const RECT& r) const
{
    // This is the rectangle moved back by the point, not the point less the rectangle: CPoint(1,
    // 2) - CRect(10, 10, 20, 20) gives (9, 8, 19, 18).
    return CRect(r) - *this;
}

// The classes are used in place of the plain structures, and CRect's corner views cast between
// them. A data member or a virtual function added to one of them would change its size and stop
// the build here.
static_assert(sizeof(CPoint) == sizeof(POINT) && sizeof(CSize) == sizeof(SIZE) && sizeof(CRect) == sizeof(RECT));

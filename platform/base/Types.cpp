/*
 * Rectangle arithmetic in which the right and bottom edges lie outside the rectangle. Functions
 * that write a result return FALSE for a null destination, and the intersection and union build
 * theirs apart from the sources.
 */
#include "platform/base/Types.h"

BOOL SetRect(RECT* r, int left, int top, int right, int bottom)
{
    if (!r)
        return FALSE;
    *r = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* r)
{
    return SetRect(r, 0, 0, 0, 0);
}

BOOL CopyRect(RECT* dst, const RECT* src)
{
    if (!dst || !src)
        return FALSE;
    *dst = *src;
    return TRUE;
}

BOOL InflateRect(RECT* r, int dx, int dy)
{
    if (!r)
        return FALSE;
    // Negative amounts shrink, and nothing stops the edges from crossing: 0 to 10 with dx -6
    // becomes 6 to 4, which IsRectEmpty reports as empty.
    r->left -= dx;
    r->top -= dy;
    r->right += dx;
    r->bottom += dy;
    return TRUE;
}

BOOL OffsetRect(RECT* r, int dx, int dy)
{
    if (!r)
        return FALSE;
    r->left += dx;
    r->top += dy;
    r->right += dx;
    r->bottom += dy;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* r)
{
    // Null counts as empty, which lets UnionRect take a null source.
    return !r || r->right <= r->left || r->bottom <= r->top;
}

BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b)
{
    if (!dst)
        return FALSE;
    if (!a || !b || IsRectEmpty(a) || IsRectEmpty(b)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    // Work on copies: dst may be one of the sources.
    RECT r{a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
           a->right < b->right ? a->right : b->right, a->bottom < b->bottom ? a->bottom : b->bottom};
    // Rectangles that only touch do not intersect: 0 to 10 and 10 to 20 give left 10 and right 10.
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b)
{
    if (!dst)
        return FALSE;
    const bool aEmpty = IsRectEmpty(a);
    const bool bEmpty = IsRectEmpty(b);
    if (aEmpty && bEmpty) {
        SetRectEmpty(dst);
        return FALSE;
    }
    // An empty source is ignored wherever it lies, so its coordinates cannot stretch the union;
    // past both checks neither pointer is null.
    if (aEmpty) {
        *dst = *b;
        return TRUE;
    }
    if (bEmpty) {
        *dst = *a;
        return TRUE;
    }
    RECT r{a->left < b->left ? a->left : b->left, a->top < b->top ? a->top : b->top,
           a->right > b->right ? a->right : b->right, a->bottom > b->bottom ? a->bottom : b->bottom};
    *dst = r;
    return TRUE;
}

BOOL PtInRect(const RECT* r, POINT pt)
{
    // With left 0 and right 10, x 9 is inside and 10 is not, so adjoining rectangles share no
    // point.
    return r && pt.x >= r->left && pt.x < r->right && pt.y >= r->top && pt.y < r->bottom;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    if (!a || !b)
        return FALSE;
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

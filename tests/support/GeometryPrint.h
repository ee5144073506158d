// Rectangles, points and sizes as text, for comparisons whose failures show the numbers.
// (A PrintTo overload would not do: other tests print these types too, and the printer
// templates would differ between files.)
#pragma once

#include "platform/base/Types.h"

#include <cstdio>
#include <string>

inline std::string RectText(const RECT& r)
{
    char s[64];
    std::snprintf(s, sizeof s, "(%ld, %ld, %ld, %ld)", long(r.left), long(r.top), long(r.right), long(r.bottom));
    return s;
}
inline std::string PointText(const POINT& p)
{
    char s[48];
    std::snprintf(s, sizeof s, "(%ld, %ld)", long(p.x), long(p.y));
    return s;
}
inline std::string SizeText(const SIZE& z)
{
    char s[48];
    std::snprintf(s, sizeof s, "(%ld x %ld)", long(z.cx), long(z.cy));
    return s;
}

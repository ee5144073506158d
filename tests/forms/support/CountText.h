// How often a text occurs in another, counted in one pass over a view (listings and charts of
// a hundred thousand lines are counted in the sanitizer build too, whose string search would
// measure the whole rest of the text at each step).
#pragma once

#include "platform/base/String.h"

#include <string_view>

inline int CountOccurrences(const CString& text, std::string_view what)
{
    const std::string_view all = text.View();
    int n = 0;
    for (size_t at = all.find(what); !what.empty() && at != std::string_view::npos; at = all.find(what, at + 1))
        ++n;
    return n;
}

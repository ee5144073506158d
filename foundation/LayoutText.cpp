/*
 * Converts compass positions between numbers and letters through one shared table, and normalises
 * line feeds in a single pass over the text.
 */
#include "foundation/LayoutText.h"

#include <cstring>
#include <string>

namespace {
// The index is the gravity number, so the order matters; the limits 8 and 9 below follow from the
// table's length.
const char* const kGravity[] = {"c", "n", "s", "e", "w", "ne", "nw", "se", "sw"};
}  // namespace

CString GravityToStr(int nGravity)
{
    if (nGravity < 0 || nGravity > 8)
        nGravity = 0;
    return kGravity[nGravity];
}

BOOL StrToGravity(LPCTSTR text, int& nGravity)
{
    if (!text)
        return FALSE;
    CString lower(text);
    lower.MakeLower();
    for (int i = 0; i < 9; ++i)
        if (lower == kGravity[i]) {
            nGravity = i;
            return TRUE;
        }
    return FALSE;
}

void TidyBlankLines(CString& text)
{
    const char* s = text.GetString();
    int n = text.GetLength();
    int first = 0, last = n;
    while (first < last && s[first] == '\n')
        ++first;
    while (last > first && s[last - 1] == '\n')
        --last;
    std::string out;
    out.reserve(size_t(last - first));
    int run = 0;
    for (int i = first; i < last; ++i) {
        if (s[i] == '\n') {
            // The count is raised before the test, so two line feeds pass and the third is
            // dropped: "a\n\n\n\nb" becomes "a\n\nb".
            if (++run > 2)
                continue;
        } else {
            run = 0;
        }
        out.push_back(s[i]);
    }
    text = CString(out.c_str(), int(out.size()));
}

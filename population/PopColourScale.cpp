/*
 * Turns a numeric value into a colour along a two-ended gradient, and packs that gradient to text
 * and back. SetGradient drops the cached colour table, and GetColour builds it again the first
 * time a value falls strictly between the ends. The table depends on the colours and steps, so
 * changes to those must go through SetGradient.
 */
#include "population/PopColourScale.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

CString PopGradientToText(const CPopGradient& g)
{
    CStringArray items;
    CString text;
    items.Add("a");
    // Seventeen significant digits let a double read back as exactly the same value.
    text.Format("%.17g", g.m_fFrom);
    items.Add(text);
    items.Add(IntToStr(static_cast<int>(g.m_crFrom & 0xFFFFFF)));
    text.Format("%.17g", g.m_fTo);
    items.Add(text);
    items.Add(IntToStr(static_cast<int>(g.m_crTo & 0xFFFFFF)));
    items.Add(IntToStr(g.m_nSteps));
    return PackStringArray(items);
}

BOOL PopGradientFromText(LPCTSTR text, CPopGradient& gradient)
{
    CStringArray items;
    if (!text || !UnpackStringArray(text, items) || items.GetSize() != 6 || items[0] != "a")
        return FALSE;
    // Filled locally, so a failure part way leaves the caller's gradient untouched.
    CPopGradient g;
    int from = 0, to = 0, steps = 0;
    if (!StrToDouble(items[1], g.m_fFrom) || !StrToDouble(items[3], g.m_fTo) || !std::isfinite(g.m_fFrom) ||
        !std::isfinite(g.m_fTo) || !StrToInt(items[2], from) || !StrToInt(items[4], to) || !StrToInt(items[5], steps))
        return FALSE;
    g.m_crFrom = static_cast<COLORREF>(from) & 0xFFFFFF;
    g.m_crTo = static_cast<COLORREF>(to) & 0xFFFFFF;
    g.m_nSteps = std::clamp(steps, 2, 1000);
    gradient = g;
    return TRUE;
}

void CPopColourScale::SetGradient(const CPopGradient& gradient)
{
    static_cast<CPopGradient&>(*this) = gradient;
    m_table.clear();
}

namespace {

BYTE Mix(BYTE a, BYTE b, double t)
{
    // With t in 0..1 the result stays between a and b, so the cast cannot wrap.
    return static_cast<BYTE>(std::lround(a + (static_cast<double>(b) - a) * t));
}

}  // namespace

COLORREF CPopColourScale::GetColour(double value)
{
    const bool reversed = m_fFrom > m_fTo;
    const double lo = reversed ? m_fTo : m_fFrom, hi = reversed ? m_fFrom : m_fTo;
    const COLORREF crLo = reversed ? m_crTo : m_crFrom, crHi = reversed ? m_crFrom : m_crTo;
    // A value that is not a number has no place on the scale: shown as its lower end.
    if (!(value > lo))
        return crLo;
    // Equal ends always return by here, so the division below never sees a zero width.
    if (value >= hi)
        return crHi;
    if (m_table.empty()) {
        const int count = std::clamp(m_nSteps, 2, 100);
        m_table.resize(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            const double t = static_cast<double>(k) / (count - 1);
            m_table[static_cast<size_t>(k)] =
                RGB(Mix(GetRValue(crLo), GetRValue(crHi), t), Mix(GetGValue(crLo), GetGValue(crHi), t),
                    Mix(GetBValue(crLo), GetBValue(crHi), t));
        }
    }
    const int count = static_cast<int>(m_table.size());
    // From 0 to 1 in 20 steps, 0.52 gives floor(10.4) = 10, the colour at t = 10/19.
    const double index = std::floor((value - lo) / (hi - lo) * count);
    // Rounding can lift a value just under hi to count, one past the table.
    if (index >= count)
        return crHi;
    return m_table[static_cast<size_t>(std::max(0.0, index))];
}

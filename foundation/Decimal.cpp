#include "foundation/Decimal.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

const uint64_t kPow10[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

int ClampPlaces(int places)
{
    return places < 0 ? 0 : (places > CDecimal::MAX_PLACES ? CDecimal::MAX_PLACES : places);
}

// Units of 'from' places rescaled to 'to' places, rounding half away from zero.
unsigned __int128 Rescale(unsigned __int128 units, int from, int to)
{
    if (to >= from)
        return units * kPow10[to - from];
    const uint64_t div = kPow10[from - to];
    return (units + div / 2) / div;
}

}  // namespace

CDecimal::CDecimal(int places) : m_places(ClampPlaces(places)) {}

CDecimal::CDecimal(DWORD whole, DWORD fraction, BOOL negative, int places)
    : m_whole(whole), m_places(ClampPlaces(places))
{
    m_fraction = (DWORD)(fraction % kPow10[m_places]);
    m_negative = negative && !IsZero();
}

unsigned __int128 CDecimal::Scaled(int places) const
{
    const unsigned __int128 units = (unsigned __int128)m_whole * kPow10[m_places] + m_fraction;
    return Rescale(units, m_places, places);
}

void CDecimal::SetScaled(unsigned __int128 units, bool negative)
{
    unsigned __int128 whole = units / kPow10[m_places];
    if (whole > 0xFFFFFFFFu) {
        // Beyond the whole part's range: the largest value this decimal holds.
        m_whole = 0xFFFFFFFFu;
        m_fraction = (DWORD)(kPow10[m_places] - 1);
    } else {
        m_whole = (DWORD)whole;
        m_fraction = (DWORD)(units % kPow10[m_places]);
    }
    m_negative = negative && !IsZero();
}

double CDecimal::ToDouble() const
{
    const double v = (double)m_whole + (double)m_fraction / (double)kPow10[m_places];
    return m_negative ? -v : v;
}

void CDecimal::SetFromDouble(double value)
{
    if (std::isnan(value)) {
        SetScaled(0, false);
        return;
    }
    const bool negative = value < 0;
    const double units = std::floor(std::fabs(value) * (double)kPow10[m_places] + 0.5);
    if (units >= 4.2e18)
        SetScaled((unsigned __int128)0xFFFFFFFFu * kPow10[m_places] * 2, negative);
    else
        SetScaled((unsigned __int128)(uint64_t)units, negative);
}

BOOL CDecimal::SetFromText(LPCTSTR text)
{
    const char* p = text ? text : "";
    const char* end = p + strspn(p, "0123456789.-");
    bool negative = false;
    if (p < end && *p == '-') {
        negative = true;
        ++p;
    }
    if (p == end && !negative) {
        SetScaled(0, false);  // nothing numeric at the start
        return TRUE;
    }
    std::string whole, fraction;
    bool point = false;
    for (; p < end; ++p) {
        if (*p == '.') {
            if (point)
                return FALSE;
            point = true;
        } else if (*p == '-') {
            return FALSE;
        } else {
            (point ? fraction : whole) += *p;
        }
    }
    if (whole.empty() && fraction.empty())
        return FALSE;
    whole.erase(0, whole.find_first_not_of('0'));
    unsigned __int128 units = 0;
    if (whole.size() > 12)
        units = (unsigned __int128)1 << 64;  // far beyond the range: clamped below
    else
        for (char c : whole)
            units = units * 10 + (unsigned)(c - '0');
    units *= kPow10[m_places];
    for (int i = 0; i < m_places; ++i)
        units += (unsigned __int128)((size_t)i < fraction.size() ? fraction[i] - '0' : 0) * kPow10[m_places - 1 - i];
    if (fraction.size() > (size_t)m_places && fraction[m_places] >= '5')
        ++units;
    SetScaled(units, negative);
    return TRUE;
}

CString CDecimal::ToString() const
{
    char buf[48];
    int n = snprintf(buf, sizeof buf, "%s%lu", m_negative ? "-" : "", (unsigned long)m_whole);
    if (m_places > 0 && m_fraction != 0) {
        // The fraction's digits, zero-padded to the places (at most nine).
        char frac[16];
        DWORD f = m_fraction;
        for (int i = m_places - 1; i >= 0; --i, f /= 10)
            frac[i] = (char)('0' + f % 10);
        int len = m_places;
        while (len > 0 && frac[len - 1] == '0')
            --len;
        frac[len] = 0;
        n += snprintf(buf + n, sizeof buf - (size_t)n, ".%s", frac);
    }
    return CString(buf, n);
}

int CDecimal::Compare(const CDecimal& other) const
{
    const int places = m_places > other.m_places ? m_places : other.m_places;
    const unsigned __int128 a = Scaled(places);
    const unsigned __int128 b = other.Scaled(places);
    const bool na = m_negative && a != 0;
    const bool nb = other.m_negative && b != 0;
    if (na != nb)
        return na ? -1 : 1;
    if (a == b)
        return 0;
    const int magnitude = a < b ? -1 : 1;
    return na ? -magnitude : magnitude;
}

CDecimal& CDecimal::Add(const CDecimal& other)
{
    const unsigned __int128 a = Scaled(m_places);
    const unsigned __int128 b = other.Scaled(m_places);
    if ((bool)m_negative == (bool)other.m_negative)
        SetScaled(a + b, m_negative);
    else if (a >= b)
        SetScaled(a - b, m_negative);
    else
        SetScaled(b - a, other.m_negative);
    return *this;
}

CString CDecimal::SaveToString() const
{
    CString s;
    s.Format("%lu_%lu_%s_%d", (unsigned long)m_whole, (unsigned long)m_fraction, m_negative ? "t" : "f", m_places);
    return s;
}

BOOL CDecimal::LoadFromString(LPCTSTR text)
{
    if (!text || !*text)
        return FALSE;
    unsigned long long part[2];
    const char* p = text;
    for (int i = 0; i < 2; ++i) {
        const char* start = p;
        unsigned long long v = 0;
        while (*p >= '0' && *p <= '9' && p - start < 10)
            v = v * 10 + (unsigned)(*p++ - '0');
        if (p == start || *p != '_' || v > 0xFFFFFFFFull)
            return FALSE;
        ++p;
        part[i] = v;
    }
    if ((p[0] != 't' && p[0] != 'f') || p[1] != '_' || p[2] < '0' || p[2] > '9' || p[3] != 0)
        return FALSE;
    const int places = p[2] - '0';
    if (part[1] >= kPow10[places])
        return FALSE;
    m_places = places;
    m_whole = (DWORD)part[0];
    m_fraction = (DWORD)part[1];
    m_negative = p[0] == 't' && !IsZero();
    return TRUE;
}

const CDecimal& CDecimal::Constant(int i)
{
    static const struct CTable {
        CDecimal values[501];
        CTable()
        {
            for (int k = 0; k <= 500; ++k)
                values[k] = CDecimal((DWORD)k, 0, FALSE, PERCENT_PLACES);
        }
    } table;
    return table.values[i < 0 ? 0 : (i > 500 ? 500 : i)];
}

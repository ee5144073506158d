#pragma once
// Fixed-point decimal numbers: percentages, VAT rates, genetic probabilities.
#include "platform/base/String.h"

#include <cstdint>

class CDecimal {
public:
    enum { GENERIC_PLACES = 8, PERCENT_PLACES = 5, MAX_PLACES = 9 };

    // Zero with the given number of decimal places (at most 9).
    explicit CDecimal(int places = GENERIC_PLACES);
    CDecimal(DWORD whole, DWORD fraction, BOOL negative, int places);

    DWORD GetWhole() const { return m_whole; }
    DWORD GetFraction() const { return m_fraction; }  // scaled by 10 to the places
    BOOL IsNegative() const { return m_negative; }
    int GetPlaces() const { return m_places; }
    BOOL IsZero() const { return m_whole == 0 && m_fraction == 0; }

    double ToDouble() const;
    // Keeps the number of places, rounding by half a unit of the last place; values
    // within that margin of zero become 0.
    void SetFromDouble(double value);
    // Reads the leading run of digits, "." and "-" (the rest is ignored); an empty run
    // gives 0; FALSE (value unchanged) when the run is no number.
    BOOL SetFromText(LPCTSTR text);
    // Whole part, ".", the fraction with trailing zeros removed (and the point when
    // nothing follows it), "-" first when negative: 20, 17.5, -0.25.
    CString ToString() const;

    // Negative, 0 or positive by value, whatever the places.
    int Compare(const CDecimal& other) const;
    // Adds the other value, rounded to this value's places.
    CDecimal& Add(const CDecimal& other);
    CDecimal& operator+=(const CDecimal& other) { return Add(other); }
    bool operator==(const CDecimal& other) const { return Compare(other) == 0; }
    bool operator<(const CDecimal& other) const { return Compare(other) < 0; }

    // The stored text form: whole part, fraction, sign ("t" when negative, else "f") and
    // places, joined by "_" ("17_50000_f_5").
    CString SaveToString() const;
    // The reverse; FALSE (value unchanged) for an empty or malformed text.
    BOOL LoadFromString(LPCTSTR text);

    // The whole numbers 0 to 500 with percentage places; i outside that range is clamped.
    static const CDecimal& Constant(int i);

private:
    // The value as an unsigned count of units of the last place.
    unsigned __int128 Scaled(int places) const;
    void SetScaled(unsigned __int128 units, bool negative);

    DWORD m_whole = 0;
    DWORD m_fraction = 0;
    BOOL m_negative = FALSE;
    int m_places = GENERIC_PLACES;
};

/*
 * Converts between lengths in inches and text in the user's preferred unit. Both directions share
 * the same factors, units per inch: writing multiplies by them and reading divides. The places of
 * the CDecimal passed in govern the text written and are handed on to the value read.
 */
#include "foundation/Measurement.h"

#include "platform/base/Settings.h"

#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"

#include <cmath>

int GetMeasurementUnits()
{
    int units = int(CProfile::Get().GetProfileInt("Preferences", "MeasurementUnits", 0));
    // A stored number outside the four units counts as inches.
    return units >= 0 && units <= 3 ? units : 0;
}

namespace {

bool IsNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '-';
}

double UnitFactor(int units)
{
    switch (units) {
    case 1:
        return 25.4;
    case 2:
        return 2.54;
    case 3:
        return 72.0;
    default:
        return 1.0;
    }
}

const char* UnitSuffix(int units)
{
    switch (units) {
    case 1:
        return " mm";
    case 2:
        return " cm";
    case 3:
        return " pt";
    default:
        return " in";
    }
}

}  // namespace

CString MeasurementToText(const CDecimal& inches)
{
    int units = GetMeasurementUnits();
    double v = inches.ToDouble() * UnitFactor(units);
    // At most the value's places, trailing zeros and a bare point dropped.
    CString number;
    if (inches.GetPlaces() > 0) {
        number = DoubleToStr(v, inches.GetPlaces());
    } else {
        // Rounding -0.3 gives a negative zero, which prints as "-0"; the sign is dropped below.
        number.Format("%.0f", std::round(v));
        if (number == "-0")
            number = "0";
    }
    return number + UnitSuffix(units);
}

BOOL ParseMeasurement(LPCTSTR text, CDecimal& inches)
{
    CString s = text ? text : "";
    TrimString(s);
    int n = 0;
    // The number ends at the first other character, so "12.5mm" and "12.5 mm" both split into
    // "12.5" and "mm".
    while (n < s.GetLength() && IsNumberChar(s[n]))
        ++n;
    CString number = s.Left(n);
    CString unit = s.Mid(n);
    TrimString(unit);
    unit.MakeUpper();
    // Only an empty text stands for 0; a unit or a word without a number is no measurement.
    if (number.IsEmpty() && !s.IsEmpty())
        return FALSE;
    // Works on a separate value, so the caller's length is unchanged when FALSE is returned.
    CDecimal value(inches.GetPlaces());
    if (!number.IsEmpty() && !value.SetFromText(number))
        return FALSE;
    double v = value.ToDouble();
    if (unit == "CM")
        v /= 2.54;
    else if (unit == "MM")
        v /= 25.4;
    else if (unit == "PT")
        v /= 72.0;
    else if (unit.IsEmpty())
        v /= UnitFactor(GetMeasurementUnits());
    value.SetFromDouble(v);
    inches = value;
    return TRUE;
}

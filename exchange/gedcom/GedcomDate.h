// The dates of GEDCOM files as a date field holds them. A GEDCOM date value may be a date of a
// calendar ("12 MAR 1893", "MAR 1893", "1893", a dual year "1699/00", a calendar escape such as
// "@#DJULIAN@"), an approximate, bounded or interpreted date ("ABT 1893", "BEF 1900",
// "INT 1893 (...)"), a range or period ("BET 1890 AND 1895", "FROM 1890 TO 1895"), or a phrase
// in brackets. The field takes one Gregorian date whose month or day may be missing: the date of
// the value, the first of a range or period, the first year of a dual year, a Julian date in
// the Gregorian calendar.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/DateYMD.h"

enum class EGedcomDate {
    held,       // the date is in out
    notHeld,    // a GEDCOM date the field cannot hold (before year 1, another calendar, a phrase,
                // a day the month does not have)
    notGedcom,  // not written as GEDCOM writes dates
};

EGedcomDate ReadGedcomDate(const CString& value, CDateYMD& out);
// Whether the value says more of its date than the field holds: an approximate, bounded or
// interpreted date, or a range or period ("ABT 2023", "BET 1890 AND 1895"), of which the field
// keeps the date alone.
BOOL IsQualifiedGedcomDate(const CString& value);

// The Gregorian date of a complete Julian date (16 FEB 1731 gives 27 FEB 1731).
CDateYMD JulianToGregorian(int year, int month, int day);

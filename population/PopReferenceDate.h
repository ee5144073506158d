// The reference date of a population analysis: ages, breeding activity, deaths and
// reproductive values are judged as of it. A whole date, or with "PopYearMode" a year alone.
#pragma once

#include "platform/base/String.h"

#include "foundation/DateYMD.h"

// Whether dates are shown, and compared, as years (the "PopYearMode" preference).
bool IsPopYearMode();

class CPopReferenceDate {
public:
    CDateYMD m_date;  // used in date mode; year 0: no date
    int m_nYear = 0;  // used in year mode; 0: no year

    // The year, or the date in the program's date display format.
    CString GetText() const;
    // 1 January of the year (year mode), or the date; the default when none is set.
    CDateYMD GetDateOrToday(const CDateYMD& defaultDate) const;
    void Set(const CDateYMD& date);
    void SetToday();
    // The year, or the day number; 0 when nothing is set.
    int GetReferencePoint() const;
    // "year_month_day" ("year_0_0" in year mode); empty when nothing is set.
    CString GetSettingsText() const;
    // Reads the settings text; FALSE (nothing set) for a text that does not read.
    BOOL Parse(LPCTSTR text);
};

#pragma once
// A length of time as typed: a whole number of years, months, weeks or days ("7y", "18 M").
#include "platform/base/String.h"

class CDuration {
public:
    enum EUnit { unitYears = 0, unitMonths = 1, unitWeeks = 2, unitDays = 3 };

    CDuration() = default;
    CDuration(int amount, EUnit unit) : m_nAmount(amount), m_unit(unit) {}

    // The trimmed text must be a whole number of 0 or more followed by Y, M, W or D in
    // either case (blanks between are allowed); FALSE, value unchanged, otherwise.
    BOOL Parse(LPCTSTR text);
    // "1 year", "2 years", "1 month" ... "3 days".
    CString Format() const;
    // Whole years: months / 12, weeks x 7 / 365.25, days / 365.25.
    int ToYears() const;
    // Whole days: a year is 365.25 days, a month a twelfth of that, a week 7 days.
    int ToDays() const;

    int m_nAmount = 0;
    EUnit m_unit = unitYears;
};

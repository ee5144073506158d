#pragma once
// Calendar dates as year, month and day; month 0 and day 0 mean "not given", year 0 means
// no date at all.
#include "platform/base/Array.h"
#include "platform/base/String.h"

class CDateYMD {
public:
    CDateYMD() = default;
    CDateYMD(int year, int month, int day) : m_year(year), m_month(month), m_day(day) {}

    int m_year = 0;
    int m_month = 0;
    int m_day = 0;

    BOOL IsEmpty() const { return m_year == 0; }
    void SetEmpty() { m_year = m_month = m_day = 0; }
    BOOL IsComplete() const { return m_year != 0 && m_month != 0 && m_day != 0; }

    // Today's local date.
    void SetToday();
    static CDateYMD Today();
    BOOL IsBeforeToday() const;

    // Adds a signed number of days; a month or day of 0 counts as 1.
    void AddDays(int days);
    // Days since a fixed origin (month and day 0 counting as 1); 0 for no date.
    int ToDayNumber() const;
    void SetFromDayNumber(int dayNumber);
    // other minus this, in days.
    int DaysUntil(const CDateYMD& other) const { return other.ToDayNumber() - ToDayNumber(); }

    // Negative, 0 or positive; no date sorts first, a missing month or day before 1.
    int Compare(const CDateYMD& other) const;
    bool operator==(const CDateYMD& o) const { return Compare(o) == 0; }
    bool operator<(const CDateYMD& o) const { return Compare(o) < 0; }
    bool operator>(const CDateYMD& o) const { return Compare(o) > 0; }

    // Checks and sets a date; with bPartial a year alone or a year and month will do.
    // On failure the date is unchanged and pError (when given) receives the reason.
    BOOL SetChecked(int year, int month, int day, BOOL bPartial, CString* pError = nullptr);

    // Reads a date typed in the order of the format ("dd/mm/yyyy", "mmm d, yyyy" ...);
    // an empty text gives no date. Month names are recognised wherever the month stands.
    BOOL SetFromText(LPCTSTR text, LPCTSTR format, BOOL bPartial = FALSE, CString* pError = nullptr);
    // The date in the format: d, dd (day), ddd, dddd (weekday), m, mm (month number),
    // mmm, mmmm (month name), yy, yyyy (year); other characters are copied. A missing
    // day or month is left out with the separator that follows it. Empty for no date.
    CString Format(LPCTSTR format, const CDateYMD* reference = nullptr) const;

    // The settings text "year_month_day".
    CString ToSettingsString() const;
    BOOL FromSettingsString(LPCTSTR text);

    static int DaysInMonth(int year, int month);
    static BOOL IsLeapYear(int year);
    static LPCTSTR MonthName(int month);      // "January" ... ; "" outside 1 to 12
    static LPCTSTR WeekdayName(int weekday);  // 0 Sunday ... 6 Saturday
    // 0 Sunday ... 6 Saturday; -1 for an incomplete date.
    int GetWeekday() const;
};

// For a format found in the list of named date formats: its name, ", e.g. " and the date in
// that format; otherwise the format itself.
CString DescribeDateFormat(LPCTSTR format, const CStringArray& formats, const CStringArray& names,
                           const CDateYMD& date);
// The built-in table of named date formats in which dates are typed, exported and imported:
// day, month and year in the three usual orders with the usual separators, each with its
// name (the format as the user reads it, "mon" for a month written as its short name).
void GetNamedDateFormats(CStringArray& formats, CStringArray& names);

class CArchive;
// The stored form: BYTE 0 (version), then BYTE 1, WORD year, BYTE month, BYTE day for a
// date, or BYTE 0 for none. A damaged form raises "Corrupt file (date expected)".
void SerializeDateYMD(CArchive& ar, CDateYMD& date);

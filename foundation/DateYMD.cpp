/*
 * Works on a date held as year, month and day, where year 0 means no date and a zero day, or zero
 * month and day, a partial one. Typed text goes through SetFromText, which sorts out the fields
 * and leaves the range checks to SetChecked; Format writes the date and leaves out what is
 * missing. Day arithmetic goes through a day number, which ToDayNumber and SetFromDayNumber
 * convert with a matching pair of calendar functions. Settings text and archives have stored forms
 * of their own.
 */
#include "foundation/DateYMD.h"

#include "platform/base/Archive.h"

#include "resources/foundation/ids/LoadErrors.h"

#include "foundation/CharTables.h"
#include "foundation/PromptException.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <strings.h>
#include <vector>

namespace {

const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
const char* const kWeekdays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Days from 1 March of year 0 (proleptic Gregorian calendar).
long DaysFromCivil(long y, unsigned m, unsigned d)
{
    // January and February count as the end of the year before, so the leap day falls last in the
    // counted year and needs no case of its own.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = (unsigned)(y - era * 400);
    // From March on, month lengths repeat as 31, 30, 31, 30, 31, or 153 days in 5 months. 1
    // January gives (153 * 10 + 2) / 5 = 306 days since 1 March.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long)doe + 1;  // +1 keeps every real date above 0
}

void CivilFromDays(long z, int& y, int& m, int& d)
{
    // Undoes the + 1 of DaysFromCivil; the two must change together.
    z -= 1;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = (unsigned)(z - era * 146097);
    // Takes the leap days out before dividing: the last day of the 400 years, 146096, gives 145999
    // / 365 = 399, where a plain division would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = (int)(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March, so 10 and 11 are January and February of the next calendar year, hence
    // the 1 added to y.
    m = (int)(mp < 10 ? mp + 3 : mp - 9);
    y = (int)(yoe + era * 400 + (m <= 2));
}

void SetError(CString* pError, const CString& text)
{
    if (pError)
        *pError = text;
}

// A word that names a month: at least its first three letters, any case.
int MonthFromWord(const std::string& word)
{
    if (word.size() < 3)
        return 0;
    // The word must be the beginning of a name and no longer than it: sept gives 9, mayor gives 0.
    // Three letters are enough to tell the twelve apart.
    for (int i = 0; i < 12; ++i)
        if (word.size() <= strlen(kMonths[i]) && strncasecmp(word.c_str(), kMonths[i], word.size()) == 0)
            return i + 1;
    return 0;
}

bool IsWeekdayWord(const std::string& word)
{
    if (word.size() < 3)
        return false;
    for (const char* w : kWeekdays)
        if (word.size() <= strlen(w) && strncasecmp(word.c_str(), w, word.size()) == 0)
            return true;
    return false;
}

}  // namespace

BOOL CDateYMD::IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int CDateYMD::DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

LPCTSTR CDateYMD::MonthName(int month)
{
    return month >= 1 && month <= 12 ? kMonths[month - 1] : "";
}
LPCTSTR CDateYMD::WeekdayName(int weekday)
{
    return weekday >= 0 && weekday <= 6 ? kWeekdays[weekday] : "";
}

void CDateYMD::SetToday()
{
    *this = Today();
}

CDateYMD CDateYMD::Today()
{
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    return CDateYMD(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

BOOL CDateYMD::IsBeforeToday() const
{
    // A partial date compares with its zeros, so the current year alone counts as before today.
    return !IsEmpty() && Compare(Today()) < 0;
}

int CDateYMD::ToDayNumber() const
{
    if (m_year == 0)
        return 0;
    // Missing or too large parts are drawn into the calendar: 2023 alone counts as 1 January, and
    // 31 February 2023 as the 28th. The result 0 is kept for the empty date.
    int month = m_month < 1 ? 1 : (m_month > 12 ? 12 : m_month);
    int day = m_day < 1 ? 1 : m_day;
    const int dim = DaysInMonth(m_year, month);
    if (day > dim)
        day = dim;
    return (int)DaysFromCivil(m_year, (unsigned)month, (unsigned)day);
}

void CDateYMD::SetFromDayNumber(int dayNumber)
{
    if (dayNumber == 0) {
        SetEmpty();
        return;
    }
    CivilFromDays(dayNumber, m_year, m_month, m_day);
}

void CDateYMD::AddDays(int days)
{
    // An empty date stays empty; a partial one becomes complete, so 2024 alone plus 1 day is 2
    // January 2024.
    if (m_year == 0)
        return;
    SetFromDayNumber(ToDayNumber() + days);
}

int CDateYMD::GetWeekday() const
{
    if (!IsComplete())
        return -1;
    // Day number 1 is 1 March of year 0, a Wednesday.
    const long n = ToDayNumber();
    // Sunday is 0, so the 3 stands for Wednesday; the added 7 keeps negative day numbers in range.
    // 1 January 2000 is day 730426: 730425 % 7 = 3, plus 3 is 6, a Saturday.
    return (int)(((n - 1) % 7 + 7 + 3) % 7);
}

int CDateYMD::Compare(const CDateYMD& o) const
{
    if (m_year != o.m_year)
        return m_year < o.m_year ? -1 : 1;
    if (m_month != o.m_month)
        return m_month < o.m_month ? -1 : 1;
    if (m_day != o.m_day)
        return m_day < o.m_day ? -1 : 1;
    return 0;
}

BOOL CDateYMD::SetChecked(int year, int month, int day, BOOL bPartial, CString* pError)
{
    CString error;
    // Year 0 is accepted only with month and day 0, and empties the date even when partial dates
    // are refused. In the other cases the fields are set after the last test, so FALSE leaves the
    // date unchanged.
    if (year == 0) {
        if (month != 0 || day != 0) {
            SetError(pError, "Year must be given");
            return FALSE;
        }
        SetEmpty();
        return TRUE;
    }
    if (year < 1600) {
        SetError(pError, "The year must be 1600 or later");
        return FALSE;
    }
    if (year > 9999) {
        SetError(pError, "Invalid year");
        return FALSE;
    }
    if (month < 0 || month > 12) {
        SetError(pError, "Invalid month");
        return FALSE;
    }
    if (month == 0 && (day != 0 || !bPartial)) {
        SetError(pError, "The month must be given");
        return FALSE;
    }
    if (day == 0 && !bPartial) {
        SetError(pError, "The day in the month must be given");
        return FALSE;
    }
    // The month is known to be in range here, so DaysInMonth can judge the day: 29 February 2023
    // fails, as 29 > 28.
    if (day < 0 || day > DaysInMonth(year, month ? month : 1)) {
        error.Format("Invalid day of the month %d for %s %d", day, MonthName(month), year);
        SetError(pError, error);
        return FALSE;
    }
    m_year = year;
    m_month = month;
    m_day = day;
    return TRUE;
}

// Collects the numbers and a month name, matches the numbers to fields by position, then lets
// SetChecked judge and store them.
BOOL CDateYMD::SetFromText(LPCTSTR text, LPCTSTR format, BOOL bPartial, CString* pError)
{
    const char* s = text ? text : "";
    // Order of the fields in the format.
    std::string order;
    for (const char* f = format ? format : "dd/mm/yyyy"; *f; ++f) {
        const char c = (char)tolower((unsigned char)*f);
        if ((c == 'd' || c == 'm' || c == 'y') && order.find(c) == std::string::npos)
            order += c;
    }
    // Adds the letters the format lacks, so that the erasing below finds each one; erasing at a
    // position not found would throw.
    for (char c : std::string("dmy"))
        if (order.find(c) == std::string::npos)
            order += c;

    // Kept as text, because the number of digits later decides how a year is read.
    std::vector<std::string> numbers;
    int namedMonth = 0;
    // Digits and letters part by themselves, so 5Mar2024 reads like 5 Mar 2024. A minus is a
    // separator, so no number is negative.
    for (const char* p = s; *p;) {
        if (isdigit((unsigned char)*p)) {
            const char* start = p;
            while (isdigit((unsigned char)*p))
                ++p;
            numbers.emplace_back(start, (size_t)(p - start));
        } else if (isalpha((unsigned char)*p)) {
            const char* start = p;
            while (isalpha((unsigned char)*p))
                ++p;
            const std::string word(start, (size_t)(p - start));
            const int month = MonthFromWord(word);
            if (month && !namedMonth) {
                namedMonth = month;
            } else if (!IsWeekdayWord(word)) {
                CString error;
                error.Format("Date error, '%s' seen but a number was expected", word.c_str());
                SetError(pError, error);
                return FALSE;
            }
        } else if (IsBlankChar(*p) || strchr("/.-,'", *p)) {
            ++p;
        } else {
            CString error;
            error.Format("Date error, '%s' seen but a number was expected", WholeCharAt(CString(p), 0).GetString());
            SetError(pError, error);
            return FALSE;
        }
    }
    if (numbers.empty() && !namedMonth) {
        SetEmpty();
        return TRUE;
    }

    // The fields that the text gives, in the format's order: all three, or with partial
    // dates the year alone or the month and year.
    std::string fields = order;
    // With the month named, the numbers fill only day and year, so 5 March 2024 and March 5, 2024
    // read alike.
    if (namedMonth)
        fields.erase(fields.find('m'), 1);
    const size_t wanted = fields.size();
    if (numbers.size() > wanted) {
        SetError(pError, "Invalid date");
        return FALSE;
    }
    if (numbers.size() < wanted) {
        if (!bPartial) {
            SetError(pError, "Date is incomplete");
            return FALSE;
        }
        // The day goes first, then the month: with the order dmy, 3/2024 leaves my, and 2024 alone
        // leaves y.
        fields.erase(fields.find('d'), 1);
        if (numbers.size() < fields.size() && fields.find('m') != std::string::npos)
            fields.erase(fields.find('m'), 1);
        if (numbers.size() < fields.size()) {
            SetError(pError, "Year must be given");
            return FALSE;
        }
    }
    int year = 0, month = namedMonth, day = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& n = numbers[i];
        // Keeps long digit runs away from atoi, whose int could not hold them.
        if (n.size() > 6) {
            SetError(pError, "Invalid date");
            return FALSE;
        }
        const int v = atoi(n.c_str());
        if (fields[i] == 'd')
            day = v;
        else if (fields[i] == 'm')
            month = v;
        else if (n.size() <= 2) {
            // Two-digit years: this century up to ten years ahead, else the last one.
            const int now = Today().m_year;
            // With 2026 as the current year, 36 gives 2036, while 37 gives 2037, which is past
            // 2036 and becomes 1937.
            year = now / 100 * 100 + v;
            if (year > now + 10)
                year -= 100;
        } else {
            year = v;
        }
    }
    // A year typed as 000 would otherwise reach SetChecked as 0 and, standing alone, pass as an
    // empty date.
    if (year == 0) {
        SetError(pError, "Year must be given");
        return FALSE;
    }
    return SetChecked(year, month, day, bPartial, pError);
}

CString CDateYMD::Format(LPCTSTR format, const CDateYMD* /*reference*/) const
{
    if (m_year == 0)
        return CString();
    struct CItem {
        char field;  // 0 for copied text
        int width;
        std::string text;
    };
    std::vector<CItem> items;
    for (const char* f = format ? format : "dd/mm/yyyy"; *f;) {
        const char c = (char)tolower((unsigned char)*f);
        if (c == 'd' || c == 'm' || c == 'y') {
            int width = 0;
            while (tolower((unsigned char)*f) == c) {
                ++f;
                ++width;
            }
            items.push_back({c, width, std::string()});
        } else if (*f == '(') {
            ++f;  // marks an optional part; missing parts are always left out
        } else {
            // Neighbouring text joins into one item, so a separator such as a comma and a blank is
            // later dropped as one.
            if (items.empty() || items.back().field != 0)
                items.push_back({0, 0, std::string()});
            items.back().text += *f++;
        }
    }
    // Leave out a missing day (or month and day) with the separator after it, or before
    // it when it ends the format.
    for (size_t i = 0; i < items.size(); ++i) {
        const bool dayField = items[i].field == 'd' && items[i].width <= 2;
        const bool weekday = items[i].field == 'd' && items[i].width > 2;
        const bool missing =
            ((dayField || weekday) && (m_day == 0 || m_month == 0)) || (items[i].field == 'm' && m_month == 0);
        if (!missing)
            continue;
        // With no day, "mmmm d, yyyy" loses the d and the text after it, leaving "March 2024";
        // "yyyy/mm/dd" loses the last "/" instead and gives "2024/03".
        items.erase(items.begin() + (long)i);
        if (i < items.size() && items[i].field == 0)
            items.erase(items.begin() + (long)i);
        else if (i > 0 && items[i - 1].field == 0)
            items.erase(items.begin() + (long)--i);
        // Makes up for the ++i, as the next item has moved into this place. At 0 the unsigned
        // index wraps around, and ++i brings it back to 0.
        --i;
    }
    CString out;
    char buf[32];
    for (const CItem& item : items) {
        switch (item.field) {
        case 0:
            out += item.text.c_str();
            break;
        case 'd':
            if (item.width >= 4)
                out += WeekdayName(GetWeekday());
            else if (item.width == 3)
                out += CString(WeekdayName(GetWeekday()), 3);
            else {
                snprintf(buf, sizeof buf, item.width == 2 ? "%02d" : "%d", m_day);
                out += buf;
            }
            break;
        case 'm':
            if (item.width >= 4)
                out += MonthName(m_month);
            else if (item.width == 3)
                out += CString(MonthName(m_month), 3);
            else {
                snprintf(buf, sizeof buf, item.width == 2 ? "%02d" : "%d", m_month);
                out += buf;
            }
            break;
        default:
            snprintf(buf, sizeof buf, item.width <= 2 ? "%02d" : "%d", item.width <= 2 ? m_year % 100 : m_year);
            out += buf;
            break;
        }
    }
    return out;
}

CString CDateYMD::ToSettingsString() const
{
    CString s;
    s.Format("%d_%d_%d", m_year, m_month, m_day);
    return s;
}

BOOL CDateYMD::FromSettingsString(LPCTSTR text)
{
    if (!text)
        return FALSE;
    int v[3];
    const char* p = text;
    for (int i = 0; i < 3; ++i) {
        char* end;
        // strtol reports overflow through errno and does not clear it on success, so it must start
        // at 0 for each number.
        errno = 0;
        const long n = strtol(p, &end, 10);
        // Expects _ after the first two numbers and the end of the text after the third: 2024_3_5
        // reads, 2024_3 does not.
        if (end == p || errno || n < -1000000 || n > 1000000 || *end != (i < 2 ? '_' : '\0'))
            return FALSE;
        v[i] = (int)n;
        p = end + (i < 2);
    }
    m_year = v[0];
    m_month = v[1];
    m_day = v[2];
    return TRUE;
}

void SerializeDateYMD(CArchive& ar, CDateYMD& date)
{
    if (ar.IsStoring()) {
        ar << (BYTE)0;
        // The year goes out as a WORD, so one outside 1 to 65535 is stored as no date.
        if (date.m_year != 0 && date.m_year > 0 && date.m_year <= 0xFFFF) {
            ar << (BYTE)1 << (WORD)date.m_year << (BYTE)date.m_month << (BYTE)date.m_day;
        } else {
            ar << (BYTE)0;
        }
        return;
    }
    BYTE version, present;
    ar >> version;
    if (version != 0)
        ThrowPromptException(IDS_LOADERR_DATE_EXPECTED, 1);
    ar >> present;
    if (present > 1)
        ThrowPromptException(IDS_LOADERR_DATE_EXPECTED, 2);
    if (present == 0) {
        date.SetEmpty();
        return;
    }
    WORD year;
    BYTE month, day;
    ar >> year >> month >> day;
    if (year == 0) {
        date.SetEmpty();
        return;
    }
    // Month and day come from the file: nothing beyond the calendar gets through.
    if (month > 12 || day > 31)
        ThrowPromptException(IDS_LOADERR_DATE_EXPECTED, 3);
    // Zeros pass the test above, so a partial date comes back as it was stored.
    date = CDateYMD(year, month, day);
}

void GetNamedDateFormats(CStringArray& formats, CStringArray& names)
{
    formats.RemoveAll();
    names.RemoveAll();
    auto add = [&](const CString& a, const CString& b, const CString& c, const char* sep) {
        CString f = a + sep + b + sep + c;
        CString name = f;
        name.Replace("mmm", "mon");
        formats.Add(f);
        names.Add(name);
    };
    // Each separator gives 2 * 3 * 2 * 2 = 24 formats and 2 more with the year first, 104 in all.
    for (const char* sep : {"/", "-", ".", " "}) {
        for (const char* year : {"yyyy", "yy"})
            for (const char* month : {"mm", "m", "mmm"})
                for (const char* day : {"dd", "d"}) {
                    add(day, month, year, sep);
                    add(month, day, year, sep);
                }
        for (const char* month : {"mm", "mmm"})
            add("yyyy", month, "dd", sep);
    }
}

CString DescribeDateFormat(LPCTSTR format, const CStringArray& formats, const CStringArray& names, const CDateYMD& date)
{
    const CString f = format ? format : "";
    // Looks for an exact match; a format not in the list comes back as it is, without an example.
    for (INT_PTR i = 0; i < formats.GetSize() && i < names.GetSize(); ++i)
        if (formats[i] == f)
            return names[i] + ", e.g. " + date.Format(f);
    return f;
}

/*
 * Writes chosen parts of a local time in a fixed order, whatever the order of the flag bits;
 * FormatCurrentDateTime reads the clock and hands the result to FormatDateTime.
 */
#include "foundation/DateTimeText.h"

CString FormatDateTime(const std::tm& local, DWORD parts)
{
    // English names whatever the locale, as the stamp has always read.
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    CString text;
    auto add = [&text](const CString& part) {
        if (!text.IsEmpty())
            text += " ";
        text += part;
    };
    // The unsigned remainder keeps the index inside the table even for a negative or too large
    // field.
    if (parts & DATETIME_WEEKDAY)
        add(kDays[unsigned(local.tm_wday) % 7]);
    if (parts & DATETIME_MONTH)
        add(kMonths[unsigned(local.tm_mon) % 12]);
    CString part;
    if (parts & DATETIME_DAY) {
        part.Format("%2d", local.tm_mday);
        add(part);
    }
    const int year = local.tm_year + 1900;
    if (parts & DATETIME_YEAR) {
        part.Format("%04d", year);
        add(part);
    }
    if (parts & DATETIME_SHORTYEAR) {
        // The second remainder keeps the result from 0 to 99 for negative years too.
        part.Format("%02d", ((year % 100) + 100) % 100);
        add(part);
    }
    if (parts & DATETIME_TIME) {
        if (!text.IsEmpty())
            text += ", ";
        part.Format("%02d:%02d", local.tm_hour, local.tm_min);
        text += part;
    }
    return text;
}

CString FormatCurrentDateTime(DWORD parts)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // A clock that cannot be read gives empty text instead of a wrong date.
    if (now == std::time_t(-1) || !localtime_r(&now, &local))
        return CString();
    return FormatDateTime(local, parts);
}

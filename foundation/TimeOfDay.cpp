#include "foundation/TimeOfDay.h"

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

#include <ctime>
#include <string>

namespace {

BOOL g_bUse24HourClock = FALSE;

std::string Trimmed(std::string s)
{
    const char* blanks = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(blanks);
    if (b == std::string::npos)
        return std::string();
    size_t e = s.find_last_not_of(blanks);
    return s.substr(b, e - b + 1);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A whole number of digits only, at most four of them.
bool ParseWhole(const std::string& s, int& value)
{
    if (s.empty() || s.size() > 4)
        return false;
    value = 0;
    for (char c : s) {
        if (!IsDigit(c))
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool EqualsNoCase(const std::string& s, const char* word)
{
    size_t n = std::char_traits<char>::length(word);
    if (s.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

}  // namespace

BOOL GetUse24HourClock()
{
    return g_bUse24HourClock;
}

void SetUse24HourClock(BOOL bUse)
{
    g_bUse24HourClock = bUse;
}

CString FormatTimeOfDay(int nTime, BOOL bForce24Hour)
{
    CString text;
    if (nTime < 0 || nTime >= MINUTES_PER_DAY)
        return text;
    int hour = nTime / 60, minute = nTime % 60;
    if (bForce24Hour || g_bUse24HourClock)
        text.Format("%02d:%02d", hour, minute);
    else if (hour >= 12)
        text.Format("%d:%02dpm", hour == 12 ? 12 : hour - 12, minute);
    else
        text.Format("%d:%02dam", hour == 0 ? 12 : hour, minute);
    return text;
}

BOOL SetTimeOfDay(int& nTime, int nHour, int nMinute, CString* pError)
{
    if (nHour < 0 || nHour > 23) {
        if (pError)
            *pError = "Invalid hour";
        return FALSE;
    }
    if (nMinute < 0 || nMinute > 59) {
        if (pError)
            *pError = "Invalid minute";
        return FALSE;
    }
    nTime = nHour * 60 + nMinute;
    return TRUE;
}

BOOL ParseTimeOfDay(int& nTime, LPCTSTR pszText, CString* pError)
{
    const bool b24 = g_bUse24HourClock != FALSE;
    auto fail = [&](const char* message) {
        if (pError) {
            CString text(message);
            text += "\n\nExpected format is 'HH:MM";
            if (!b24)
                text += "am/pm";
            text += "', e.g. '7:30";
            if (!b24)
                text += "pm";
            text += "'.";
            *pError = text;
        }
        return FALSE;
    };

    std::string text = Trimmed(pszText ? pszText : "");
    if (text.empty()) {
        nTime = TIME_OF_DAY_NONE;
        return TRUE;
    }
    std::string hourText, minuteText, suffix;
    size_t colon = text.find(':');
    if (colon != std::string::npos) {
        hourText = text.substr(0, colon);
        size_t i = colon + 1;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        minuteText = text.substr(colon + 1, i - colon - 1);
        suffix = text.substr(i);
    } else {
        size_t i = 0;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        hourText = text.substr(0, i);
        suffix = text.substr(i);
    }
    hourText = Trimmed(hourText);
    minuteText = Trimmed(minuteText);
    suffix = Trimmed(suffix);

    if (hourText.empty())
        return fail("Hour is missing");
    int hour;
    if (!ParseWhole(hourText, hour))
        return fail("Invalid hour");

    bool morning = false, afternoon = false;
    if (EqualsNoCase(suffix, "am"))
        morning = true;
    else if (EqualsNoCase(suffix, "pm"))
        afternoon = true;
    else if (!suffix.empty())
        return fail("Invalid time");

    if (!morning && !afternoon && b24) {
        // In 24-hour style every hour is taken as written.
        if (hour > 23)
            return fail("Invalid hour");
    } else {
        if (!morning && !afternoon && hour >= 13 && hour <= 23) {
            hour -= 12;
            afternoon = true;
        }
        if (hour < 1 || hour > 12)
            return fail("Invalid hour");
        if (afternoon) {
            if (hour != 12)
                hour += 12;
        } else if (morning) {
            if (hour == 12)
                hour = 0;
        } else if (hour < 8) {
            hour += 12;  // without am or pm, 1 to 7 are taken as afternoon hours
        }
    }

    int minute = 0;
    if (!minuteText.empty() && (!ParseWhole(minuteText, minute) || minute > 59))
        return fail("Invalid Minute");

    CString error;
    if (!SetTimeOfDay(nTime, hour, minute, &error))
        return fail(error);
    return TRUE;
}

BOOL CheckTimeOfDayEntry(int& nTime, LPCTSTR pszText, UINT nFlags, CString& strMessage)
{
    strMessage.Empty();
    int parsed;
    CString error;
    if (!ParseTimeOfDay(parsed, pszText, &error)) {
        if (nFlags & timeOfDayNoCheck)
            return TRUE;
        strMessage = error;
        return FALSE;
    }
    if ((nFlags & timeOfDayRequired) && !(nFlags & timeOfDayNoCheck) && (parsed < 0 || parsed >= MINUTES_PER_DAY)) {
        strMessage = "A time is required here";
        return FALSE;
    }
    nTime = parsed;
    return TRUE;
}

void GetCurrentTimeOfDay(int& nTime)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == std::time_t(-1) || localtime_r(&now, &local) == nullptr) {
        nTime = TIME_OF_DAY_NONE;
        return;
    }
    nTime = local.tm_hour * 60 + local.tm_min;
}

void AddMinutesToDateTime(CDateAndTime& value, int nMinutes)
{
    if (nMinutes == 0)
        return;
    long long t = (long long)value.m_nTime + nMinutes;
    long long days = t >= 0 ? t / MINUTES_PER_DAY : -((-t + MINUTES_PER_DAY - 1) / MINUTES_PER_DAY);
    if (days != 0)
        value.m_date.AddDays(int(days));
    value.m_nTime = int(t - days * MINUTES_PER_DAY);
}

BOOL IsDateTimeDueAt(const CDateAndTime& value, const CDateYMD& today, int nNow)
{
    const CDateYMD& d = value.m_date;
    if (d.m_year != today.m_year)
        return d.m_year < today.m_year;
    if (d.m_month != 0 && today.m_month != 0 && d.m_month != today.m_month)
        return d.m_month < today.m_month;
    if (d.m_month == today.m_month && d.m_day != 0 && today.m_day != 0 && d.m_day != today.m_day)
        return d.m_day < today.m_day;
    return value.m_nTime <= nNow;
}

BOOL IsDateTimeDue(const CDateAndTime& value)
{
    int now;
    GetCurrentTimeOfDay(now);
    return IsDateTimeDueAt(value, CDateYMD::Today(), now);
}

BOOL IsDateTimeDue(int nTime, int nYear, int nMonth, int nDay)
{
    CDateAndTime value;
    value.m_nTime = nTime;
    value.m_date = CDateYMD(nYear, nMonth, nDay);
    return IsDateTimeDue(value);
}

void SerializeTimeOfDay(CArchive& ar, int& nTime)
{
    if (ar.IsStoring()) {
        ar << WORD(nTime >= 0 && nTime < MINUTES_PER_DAY ? nTime + 1 : 0);
        return;
    }
    WORD w;
    ar >> w;
    if (w > MINUTES_PER_DAY)
        AfxThrowArchiveException(CArchiveException::genericException);
    nTime = int(w) - 1;
}

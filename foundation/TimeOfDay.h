// Times of day: whole minutes since midnight, 0 to 1439; a negative value means no time.
// Their text forms in 12-hour or 24-hour style, the parser, the stored form, and a date with
// a time.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/DateYMD.h"

class CArchive;

constexpr int TIME_OF_DAY_NONE = -1;
constexpr int MINUTES_PER_DAY = 1440;

// The "Use24HourClock" preference (default off): 24-hour text and parsing.
BOOL GetUse24HourClock();
void SetUse24HourClock(BOOL bUse);

// "" for a time outside 0 to 1439; "%02d:%02d" in 24-hour style, else "7:30pm".
CString FormatTimeOfDay(int nTime, BOOL bForce24Hour = FALSE);
// Empty text gives no time (-1). On failure pError (when given) gets the message and a hint
// of the expected form.
BOOL ParseTimeOfDay(int& nTime, LPCTSTR pszText, CString* pError = nullptr);
// Checks a time typed into an entry box. Flags: 1 a time is required, 2 no checking. On a
// refusal returns FALSE with the message to show; the time is then unchanged.
enum { timeOfDayRequired = 1, timeOfDayNoCheck = 2 };
BOOL CheckTimeOfDayEntry(int& nTime, LPCTSTR pszText, UINT nFlags, CString& strMessage);
// Checks hour (0 to 23) and minute (0 to 59) and stores hour x 60 + minute.
BOOL SetTimeOfDay(int& nTime, int nHour, int nMinute, CString* pError = nullptr);
// The local time now as hour x 60 + minute; negative when it cannot be read.
void GetCurrentTimeOfDay(int& nTime);

// A time of day followed by a calendar date (month and day may be 0 for unknown).
struct CDateAndTime {
    int m_nTime = TIME_OF_DAY_NONE;
    CDateYMD m_date;
};

// Adds minutes, carrying whole days (also backwards) into the date; the time stays in 0..1439.
void AddMinutesToDateTime(CDateAndTime& value, int nMinutes);
// Whether the moment has come: not later than now. A value without a time is due on its day.
BOOL IsDateTimeDue(const CDateAndTime& value);
BOOL IsDateTimeDue(int nTime, int nYear, int nMonth, int nDay);
// The same against a given today and time now.
BOOL IsDateTimeDueAt(const CDateAndTime& value, const CDateYMD& today, int nNow);

// Stored as one WORD holding minutes + 1 (0 = no time); a WORD above 1440 is refused with
// the generic archive error.
void SerializeTimeOfDay(CArchive& ar, int& nTime);

// CTime (a moment, in seconds since 1970 UTC, shown in local time) and CTimeSpan (a signed
// number of seconds).
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <ctime>

class CTimeSpan {
public:
    constexpr CTimeSpan() noexcept : m_span(0) {}
    constexpr CTimeSpan(std::time_t seconds) noexcept : m_span(static_cast<LONGLONG>(seconds)) {}
    constexpr CTimeSpan(LONG days, int hours, int minutes, int seconds) noexcept
        : m_span(((static_cast<LONGLONG>(days) * 24 + hours) * 60 + minutes) * 60 + seconds)
    {}

    // Whole days, and the hours, minutes and seconds within the day/hour/minute (all carry the
    // span's sign).
    constexpr LONGLONG GetDays() const noexcept { return m_span / 86400; }
    constexpr LONG GetHours() const noexcept { return static_cast<LONG>(GetTotalHours() % 24); }
    constexpr LONG GetMinutes() const noexcept { return static_cast<LONG>(GetTotalMinutes() % 60); }
    constexpr LONG GetSeconds() const noexcept { return static_cast<LONG>(m_span % 60); }
    constexpr LONGLONG GetTotalHours() const noexcept { return m_span / 3600; }
    constexpr LONGLONG GetTotalMinutes() const noexcept { return m_span / 60; }
    constexpr LONGLONG GetTotalSeconds() const noexcept { return m_span; }
    constexpr std::time_t GetTimeSpan() const noexcept { return static_cast<std::time_t>(m_span); }

    // %D days, %H hours (00-23), %M minutes, %S seconds, %% a percent sign; other text as is.
    CString Format(LPCTSTR pszFormat) const;

    constexpr CTimeSpan operator+(CTimeSpan o) const noexcept
    {
        return CTimeSpan(static_cast<std::time_t>(m_span + o.m_span));
    }
    constexpr CTimeSpan operator-(CTimeSpan o) const noexcept
    {
        return CTimeSpan(static_cast<std::time_t>(m_span - o.m_span));
    }
    constexpr CTimeSpan operator-() const noexcept { return CTimeSpan(static_cast<std::time_t>(-m_span)); }
    CTimeSpan& operator+=(CTimeSpan o) noexcept
    {
        m_span += o.m_span;
        return *this;
    }
    CTimeSpan& operator-=(CTimeSpan o) noexcept
    {
        m_span -= o.m_span;
        return *this;
    }
    constexpr auto operator<=>(const CTimeSpan&) const noexcept = default;

private:
    LONGLONG m_span;
};

class CTime {
public:
    constexpr CTime() noexcept : m_time(0) {}
    constexpr CTime(std::time_t t) noexcept : m_time(static_cast<LONGLONG>(t)) {}
    // A local date and time. Values out of range are carried over as the C library does
    // (month 13 is January of the next year); nDST < 0 lets the library decide on summer time.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);

    static CTime GetCurrentTime();

    constexpr std::time_t GetTime() const noexcept { return static_cast<std::time_t>(m_time); }
    // Broken-down local (or UTC) time; returns ptm, or nullptr when the time cannot be shown.
    struct tm* GetLocalTm(struct tm* ptm) const;
    struct tm* GetGmtTm(struct tm* ptm) const;

    // Parts in local time. Month 1-12, day 1-31, day of week 1 (Sunday) to 7 (Saturday).
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;

    // strftime formatting in local time (Format) or UTC (FormatGmt).
    CString Format(LPCTSTR pszFormat) const;
    CString FormatGmt(LPCTSTR pszFormat) const;

    constexpr CTimeSpan operator-(CTime o) const noexcept
    {
        return CTimeSpan(static_cast<std::time_t>(m_time - o.m_time));
    }
    constexpr CTime operator+(CTimeSpan s) const noexcept
    {
        return CTime(static_cast<std::time_t>(m_time + s.GetTotalSeconds()));
    }
    constexpr CTime operator-(CTimeSpan s) const noexcept
    {
        return CTime(static_cast<std::time_t>(m_time - s.GetTotalSeconds()));
    }
    CTime& operator+=(CTimeSpan s) noexcept
    {
        m_time += s.GetTotalSeconds();
        return *this;
    }
    CTime& operator-=(CTimeSpan s) noexcept
    {
        m_time -= s.GetTotalSeconds();
        return *this;
    }
    constexpr auto operator<=>(const CTime&) const noexcept = default;

private:
    LONGLONG m_time;
};

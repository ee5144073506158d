/*
 * Converts between second counts, calendar parts and text. The part getters and Format go through
 * GetLocalTm, which keeps its last result per thread, while FormatGmt goes through GetGmtTm, which
 * keeps nothing. A time that cannot be converted travels on as a null pointer, which the getters
 * turn into 0 and FormatTm into an empty string.
 */
#include "platform/base/Time.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/time.h>

namespace {

CString FormatTm(const struct tm* ptm, LPCTSTR pszFormat)
{
    if (!ptm || !pszFormat || !*pszFormat)
        return CString();
    // strftime gives 0 both for "no room" and for an empty result, so grow a few times and
    // then accept the empty text.
    std::string buf(256, '\0');
    // The sizes tried are 256, 1024, 4096, 16384, 65536 and 262144 bytes, so a text too long for
    // the last one also comes back empty.
    for (int attempt = 0; attempt < 6; ++attempt) {
        size_t n = std::strftime(buf.data(), buf.size(), pszFormat, ptm);
        if (n > 0)
            return CString(buf.data(), static_cast<int>(n));
        buf.resize(buf.size() * 4);
    }
    return CString();
}

}  // namespace

CString CTimeSpan::Format(LPCTSTR pszFormat) const
{
    CString out;
    if (!pszFormat)
        return out;
    // The parts are taken from the magnitude and the sign is written only by %D: with "%D
    // %H:%M:%S", -90061 seconds gives "-1 01:01:01" and -3600 gives "-0 01:00:00".
    LONGLONG span = m_span < 0 ? -m_span : m_span;
    const char* sign = m_span < 0 ? "-" : "";
    for (const char* p = pszFormat; *p; ++p) {
        // A percent sign that ends the format is copied as it is; testing p[1] here keeps the step
        // below from passing the terminator.
        if (*p != '%' || !p[1]) {
            out += *p;
            continue;
        }
        ++p;
        switch (*p) {
        case 'D':
            out.AppendFormat("%s%lld", sign, static_cast<long long>(span / 86400));
            break;
        case 'H':
            out.AppendFormat("%02lld", static_cast<long long>(span / 3600 % 24));
            break;
        case 'M':
            out.AppendFormat("%02lld", static_cast<long long>(span / 60 % 60));
            break;
        case 'S':
            out.AppendFormat("%02lld", static_cast<long long>(span % 60));
            break;
        case '%':
            out += '%';
            break;
        default:
            out += '%';
            out += *p;
        }
    }
    return out;
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    struct tm t = {};
    // struct tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    t.tm_year = nYear - 1900;
    t.tm_mon = nMonth - 1;
    t.tm_mday = nDay;
    t.tm_hour = nHour;
    t.tm_min = nMin;
    t.tm_sec = nSec;
    t.tm_isdst = nDST < 0 ? -1 : (nDST > 0 ? 1 : 0);
    m_time = static_cast<LONGLONG>(mktime(&t));
}

CTime CTime::GetCurrentTime()
{
    return CTime(std::time(nullptr));
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    if (!ptm)
        return nullptr;
    std::time_t t = GetTime();
    // The parts of one time are asked one by one (a record's date and time stamps, record after
    // record in the same second): the last conversion is kept, for the same time zone.
    thread_local std::time_t lastTime = 0;
    thread_local struct tm lastTm {};
    thread_local std::string lastZone;
    thread_local bool bLastZone = false;
    thread_local bool bLast = false;
    const char* zone = std::getenv("TZ");
    // The zone is part of the key because the same second has other local parts under another TZ.
    // bLastZone tells an unset TZ from an empty one, which lastZone alone stores alike.
    if (bLast && t == lastTime && bLastZone == (zone != nullptr) && (!zone || lastZone == zone)) {
        *ptm = lastTm;
        return ptm;
    }
    if (!localtime_r(&t, ptm)) {
        bLast = false;
        return nullptr;
    }
    lastTime = t;
    lastTm = *ptm;
    bLastZone = zone != nullptr;
    lastZone = zone ? zone : "";
    bLast = true;
    return ptm;
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    std::time_t t = GetTime();
    return ptm ? gmtime_r(&t, ptm) : nullptr;
}

// The expression is expanded inside the method, where it reads the local t, and is evaluated only
// once GetLocalTm has filled it.
#define PEDIVAR_TIME_PART(name, expr)                                                                                  \
    int CTime::name() const                                                                                            \
    {                                                                                                                  \
        struct tm t;                                                                                                   \
        return GetLocalTm(&t) ? (expr) : 0;                                                                            \
    }
PEDIVAR_TIME_PART(GetYear, t.tm_year + 1900)
PEDIVAR_TIME_PART(GetMonth, t.tm_mon + 1)
PEDIVAR_TIME_PART(GetDay, t.tm_mday)
PEDIVAR_TIME_PART(GetHour, t.tm_hour)
PEDIVAR_TIME_PART(GetMinute, t.tm_min)
PEDIVAR_TIME_PART(GetSecond, t.tm_sec)
PEDIVAR_TIME_PART(GetDayOfWeek, t.tm_wday + 1)
#undef PEDIVAR_TIME_PART

CString CTime::Format(LPCTSTR pszFormat) const
{
    struct tm t;
    return FormatTm(GetLocalTm(&t), pszFormat);
}

CString CTime::FormatGmt(LPCTSTR pszFormat) const
{
    struct tm t;
    return FormatTm(GetGmtTm(&t), pszFormat);
}

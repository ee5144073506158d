/*
 * Turns a crash into a written report and shows it at the next start. SetFatalErrorLog runs early
 * and puts the paths, the version and the time zone offset into fixed buffers, so that the crash
 * path need not work them out. ReportFatalError then builds the report in static memory from the
 * crash handler's texts, appends it with a heading to the log, leaves a copy in a pending file and
 * ends the process. ShowPendingFatalReport in a later run reads that copy, deletes it and displays
 * it. Without a log path the report goes to standard error only.
 */
#include "app/startup/FatalError.h"

#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"

#include "app/startup/CrashHandler.h"

#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

constexpr size_t kPathSize = 4096;
// Empty until SetFatalErrorLog runs, which turns off both the log and the pending file.
char g_logPath[kPathSize];
char g_pendingPath[kPathSize];
char g_programPath[kPathSize];
char g_version[64];
long g_utcOffset = 0;  // seconds east of UTC, taken when the log is named
// The report: one buffer, filled afresh for each report.
char g_report[FATAL_REPORT_ROOM + 1];
// Room for the longest program path plus the date, the version and the build stamp.
char g_heading[kPathSize + 256];

// Cuts at size - 1 characters and always terminates; null gives an empty string.
void Copy(char* to, size_t size, const char* from)
{
    size_t n = 0;
    while (from && from[n] && n + 1 < size) {
        to[n] = from[n];
        ++n;
    }
    to[n] = '\0';
}

// Returns the new length, which the caller passes to the next call, so no step searches for the
// end again.
size_t Append(char* buffer, size_t size, size_t len, const char* s)
{
    while (s && *s && len + 1 < size)
        buffer[len++] = *s++;
    buffer[len] = '\0';
    return len;
}

// The width is the least number of digits, filled with zeros and not counting the sign: 7 with
// width 2 gives "07".
size_t AppendNumber(char* buffer, size_t size, size_t len, long v, int width)
{
    char tmp[24];
    int i = sizeof(tmp) - 1;
    tmp[i] = '\0';
    const bool negative = v < 0;
    // Negating in unsigned arithmetic also holds for the lowest long, whose positive value does
    // not fit a long.
    unsigned long u = negative ? 0UL - (unsigned long)v : (unsigned long)v;
    do {
        tmp[--i] = char('0' + u % 10);
        u /= 10;
        --width;
    } while ((u || width > 0) && i > 1);
    if (negative)
        tmp[--i] = '-';
    return Append(buffer, size, len, tmp + i);
}

void WriteAll(int fd, const char* s, size_t n)
{
    while (n > 0) {
        // A write may take only part of the bytes, so the rest is tried again; an error or zero
        // gives up.
        ssize_t w = ::write(fd, s, n);
        if (w <= 0)
            return;
        s += w;
        n -= size_t(w);
    }
}

// The crash handler's pieces: the registers, then the stack lines.
const char* CrashPiece(int nPiece, void* pContext)
{
    const CCrashInfo& info = *static_cast<const CCrashInfo*>(pContext);
    if (nPiece == 0) {
        const char* regs = DescribeRegisters(info);
        // Null would end BuildFatalReport's loop before the stack, so missing registers become an
        // empty line.
        return regs ? regs : "";
    }
    // Piece 1 starts the walk and later ones continue it, so the pieces must be asked for in
    // rising order.
    return nPiece == 1 ? FirstStackFrameText(stackAll, info) : NextStackFrameText(stackAll, info);
}

// "Sep 11 15:38:11 2023" from the compiler's date and time.
const char* BuildStamp()
{
    static char stamp[32];
    const char* date = __DATE__;  // "Sep 11 2023"
    size_t len = 0;
    char part[8];
    // Size 8 copies seven characters and the terminator; the year follows from position 7 of the
    // date.
    Copy(part, 8, date);  // "Sep 11 "
    len = Append(stamp, sizeof(stamp), len, part);
    len = Append(stamp, sizeof(stamp), len, __TIME__);
    len = Append(stamp, sizeof(stamp), len, " ");
    Append(stamp, sizeof(stamp), len, date + 7);
    return stamp;
}

}  // namespace

void SetFatalErrorLog(LPCTSTR lpszErrorLogPath, LPCTSTR lpszProgramFolder, LPCTSTR lpszExeName, LPCTSTR lpszVersion)
{
    Copy(g_logPath, kPathSize, lpszErrorLogPath);
    // Derived from g_logPath, so it has to come after the line above.
    Copy(g_pendingPath, kPathSize, GetPendingFatalReportPath());
    size_t len = Append(g_programPath, kPathSize, 0, lpszProgramFolder);
    len = Append(g_programPath, kPathSize, len, "/");
    Append(g_programPath, kPathSize, len, lpszExeName);
    Copy(g_version, sizeof(g_version), lpszVersion);
    std::time_t now = std::time(nullptr);
    struct tm local {};
    // Reads the time zone here, in ordinary running. The offset stays as it was at this call, even
    // if the clocks change later.
    localtime_r(&now, &local);
    g_utcOffset = local.tm_gmtoff;
}

CString GetFatalErrorLogPath()
{
    return g_logPath;
}

CString GetPendingFatalReportPath()
{
    if (!g_logPath[0])
        return CString();
    CString path = g_logPath;
    const int dot = path.ReverseFind('.');
    // A dot counts only after the last slash: "/a.b/err.log" gives "/a.b/err.crash", but
    // "/a.b/err" gives "/a.b/err.crash" by adding to the whole path.
    return (dot > path.ReverseFind('/') ? path.Left(dot) : path) + ".crash";
}

// The buffer needs nRoom + 1 bytes, the last for the terminator. Each text is copied before the
// next is requested, because the sources may reuse one buffer.
size_t BuildFatalReport(char* buffer, size_t nRoom, const char* pszFault, ReportPieceSource pieces, void* pContext)
{
    size_t len = 0, room = nRoom;
    buffer[0] = '\0';
    auto piece = [&](const char* text) {
        const size_t n = text ? strlen(text) : 0;
        // A piece that does not fit is left out whole, though its line break is still added if
        // there is room. With 5 left, a piece of 6 adds only the break, and a shorter one may
        // follow.
        if (n <= room) {
            memcpy(buffer + len, text, n);
            len += n;
            room -= n;
        }
        if (room >= 1) {
            buffer[len++] = '\n';
            --room;
        }
        buffer[len] = '\0';
    };
    piece(pszFault);
    for (int i = 0; pieces; ++i) {
        const char* text = pieces(i, pContext);
        if (!text)
            break;
        piece(text);
    }
    return len;
}

size_t FormatFatalRecordHeading(char* buffer, size_t nSize, long long nTime)
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The civil date of the local day, without the C library's time zone lock.
    const long long local = nTime + g_utcOffset;
    long long days1970 = local / 86400, secs = local % 86400;
    // Division rounds towards zero, so a time before 1970 is moved to the day before with positive
    // seconds.
    if (secs < 0) {
        secs += 86400;
        --days1970;
    }
    const int weekday = int((days1970 % 7 + 11) % 7);  // 1 January 1970 was a Thursday
    // Counts from 1 March of year 0, so that a leap day falls at the end of a year; 146097 days
    // make a 400-year era. Day 0 gives era 4, year 369 of it and day 306, which comes out as 1
    // January 1970.
    long long z = days1970 + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    // Month 0 is March here, so 10 and 11 are January and February, which belong to the next
    // calendar year.
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    const long long year = yoe + era * 400 + (month <= 2);

    size_t len = Append(buffer, nSize, 0, "\nAt ");
    len = Append(buffer, nSize, len, days[weekday]);
    len = Append(buffer, nSize, len, " ");
    len = Append(buffer, nSize, len, months[month - 1]);
    len = Append(buffer, nSize, len, day < 10 ? "  " : " ");
    len = AppendNumber(buffer, nSize, len, day, 1);
    len = Append(buffer, nSize, len, " ");
    len = AppendNumber(buffer, nSize, len, long(secs / 3600), 2);
    len = Append(buffer, nSize, len, ":");
    len = AppendNumber(buffer, nSize, len, long(secs / 60 % 60), 2);
    len = Append(buffer, nSize, len, ":");
    len = AppendNumber(buffer, nSize, len, long(secs % 60), 2);
    len = Append(buffer, nSize, len, " ");
    len = AppendNumber(buffer, nSize, len, long(year), 4);
    len = Append(buffer, nSize, len, "\n");
    len = Append(buffer, nSize, len, g_programPath);
    len = Append(buffer, nSize, len, " v");
    len = Append(buffer, nSize, len, g_version);
    len = Append(buffer, nSize, len, " Built On: ");
    len = Append(buffer, nSize, len, BuildStamp());
    return Append(buffer, nSize, len, ":\n");
}

void ReportFatalError(const CCrashInfo& info)
{
    CCrashInfo copy = info;
    // The fault line lies in the crash handler's shared buffer; it is copied as the first piece
    // before CrashPiece overwrites it.
    const size_t len = BuildFatalReport(g_report, FATAL_REPORT_ROOM, DescribeFault(copy), CrashPiece, &copy);
    if (g_logPath[0]) {
        const size_t headingLen = FormatFatalRecordHeading(g_heading, sizeof(g_heading), (long long)time(nullptr));
        // Appending keeps earlier records; the file is created for its owner only.
        const int fd = ::open(g_logPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd >= 0) {
            WriteAll(fd, g_heading, headingLen);
            WriteAll(fd, g_report, len);
            ::close(fd);
        }
        // The next start shows the report.
        const int pending = ::open(g_pendingPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (pending >= 0) {
            WriteAll(pending, g_report, len);
            ::close(pending);
        }
    }
    static const char kStderr[] = "Fatal Application Error: ";
    WriteAll(STDERR_FILENO, kStderr, sizeof(kStderr) - 1);
    WriteAll(STDERR_FILENO, g_report, len);
    // Ends at once, without exit handlers or static destructors, which could touch the damaged
    // state.
    _exit(1);
}

BOOL ShowPendingFatalReport()
{
    const CString path = GetPendingFatalReportPath();
    if (path.IsEmpty() || !FileExists(path))
        return FALSE;
    CString text;
    CFile file;
    if (file.Open(path, CFile::modeRead)) {
        std::string bytes(FATAL_REPORT_ROOM, '\0');
        const UINT n = file.Read(bytes.data(), UINT(bytes.size()));
        text = CString(bytes.c_str(), int(n));
        file.Close();
    }
    // Deleted before the box appears and even if it could not be read, so a report is not offered
    // again at each start.
    DeleteFile(path);
    if (text.IsEmpty())
        return FALSE;
    AFX_MSGBOX_EX ex;
    ex.strCaption = "Fatal Application Error";
    AfxMessageBoxEx(text, MB_OK | MB_ICONSTOP, 0, ex);
    return TRUE;
}

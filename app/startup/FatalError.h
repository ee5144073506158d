// The report of a fatal error: the fault line, the registers and the stack, appended as one
// record to the error log in the data folder (the program's name with ".err"), and kept for
// the next start, which shows it under "Fatal Application Error". Building and writing the
// report takes no memory and no lock: it runs inside the crash handler.
#pragma once

#include "platform/base/String.h"

#include <cstddef>

struct CCrashInfo;

// The error log's path, the program's folder and name and the version text the record
// names; the file of the report kept for the next start lies beside the log. Until the path
// is set (empty), nothing is written.
void SetFatalErrorLog(LPCTSTR lpszErrorLogPath, LPCTSTR lpszProgramFolder, LPCTSTR lpszExeName, LPCTSTR lpszVersion);
CString GetFatalErrorLogPath();
// Where the report waits for the next start.
CString GetPendingFatalReportPath();

// Writes the report and ends the process with exit code 1. Installed as the crash handler.
[[noreturn]] void ReportFatalError(const CCrashInfo& info);

// The report text in the buffer, piece by piece: the fault line, a line break, the registers
// and each stack line, each followed by a line break while there is room. A piece that does
// not fit in what is left is left out whole; a later shorter one may still fit. Returns the
// length. (The crash handler's texts fill the pieces; a test may give its own.)
using ReportPieceSource = const char* (*)(int nPiece, void* pContext);  // null ends the pieces
size_t BuildFatalReport(char* buffer, size_t nRoom, const char* pszFault, ReportPieceSource pieces, void* pContext);
constexpr size_t FATAL_REPORT_ROOM = 32767;

// The record's heading: "\nAt ", the local time as ctime writes it, the program's path and
// " v<version> Built On: <build time>:\n".
size_t FormatFatalRecordHeading(char* buffer, size_t nSize, long long nTime);

// At start-up: when a report waits from a run that ended in a fault, shows it in the box
// "Fatal Application Error" and removes it. TRUE when one was shown.
BOOL ShowPendingFatalReport();

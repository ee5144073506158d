// The current date and time as a short text built from chosen parts ("Dec 18 2026, 09:05"),
// as print jobs stamp their pages.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <ctime>

// Parts, joined by single blanks in this order; the time follows after ", ".
constexpr DWORD DATETIME_WEEKDAY = 0x01;    // "Fri"
constexpr DWORD DATETIME_MONTH = 0x02;      // "Dec"
constexpr DWORD DATETIME_DAY = 0x04;        // day of the month, blank-padded to 2 characters
constexpr DWORD DATETIME_TIME = 0x08;       // ", " (after other parts) and hh:mm
constexpr DWORD DATETIME_YEAR = 0x10;       // four digits
constexpr DWORD DATETIME_SHORTYEAR = 0x20;  // two digits

CString FormatCurrentDateTime(DWORD parts);
// The same for a given local time.
CString FormatDateTime(const std::tm& local, DWORD parts);

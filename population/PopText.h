// Results of the population engine are texts: empty on success, otherwise an internal error,
// an insufficient-memory message with its code, or a cancellation text. These build them.
#pragma once

#include "platform/base/String.h"

// The ~terms~ of the format expanded, then the arguments formatted into it.
template <typename... A> void FormatPopText(CString& out, LPCTSTR format, const A&... args);
void FormatPopTextV(CString& out, LPCTSTR format, va_list args);
void FormatPopTextRaw(CString& out, LPCTSTR format, ...);

// FormatPopText, then "\n\nThis is an internal (unexpected) error.".
template <typename... A> void FormatPopInternalError(CString& out, LPCTSTR format, const A&... args);
void FormatPopInternalErrorRaw(CString& out, LPCTSTR format, ...);

// "Insufficient memory [code]." followed by the advice to use a smaller data set.
void FormatPopInsufficientMemory(CString& out, LPCTSTR code);
CString PopInsufficientMemory(LPCTSTR code);

// "Operation cancelled.": the user declined a question of the population building.
void SetPopOperationCancelled(CString& out);
extern const char POP_OPERATION_CANCELLED[];
// The text of a cancelled progress window.
extern const char POP_CANCELLED[];

// "Memory usage: " and the size ("1Kb" up to 1024 bytes, "1.6Mb" above 0xFFFFF bytes);
// empty for 0 or less.
void FormatPopMemoryUsage(CString& out, long long bytes);

template <typename... A> void FormatPopText(CString& out, LPCTSTR format, const A&... args)
{
    FormatPopTextRaw(out, format, CString::PassFormatArg(args)...);
}

template <typename... A> void FormatPopInternalError(CString& out, LPCTSTR format, const A&... args)
{
    FormatPopInternalErrorRaw(out, format, CString::PassFormatArg(args)...);
}

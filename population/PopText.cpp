/*
 * Builds the texts by which the population engine reports errors, memory shortage, cancellation
 * and memory use. The formatting functions meet in FormatPopTextV, which expands terms and then
 * formats; the internal-error one appends its ending to that result.
 */
#include "population/PopText.h"

#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include <cstdarg>

const char POP_OPERATION_CANCELLED[] = "Operation cancelled.";
const char POP_CANCELLED[] = "cancelled";

void FormatPopTextV(CString& out, LPCTSTR format, va_list args)
{
    // Terms go into the format first, so that arguments are shown as given.
    const CString expanded = ExpandTermsInFormat(format);
    out.FormatV(expanded, args);
}

void FormatPopTextRaw(CString& out, LPCTSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatPopTextV(out, format, args);
    va_end(args);
}

void FormatPopInternalErrorRaw(CString& out, LPCTSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatPopTextV(out, format, args);
    va_end(args);
    // Appended after formatting, so the ending is the same whatever the arguments hold.
    out += "\n\nThis is an internal (unexpected) error.";
}

void FormatPopInsufficientMemory(CString& out, LPCTSTR code)
{
    // The code is formatted apart from the advice, so only the advice goes through term expansion.
    out.Format("Insufficient memory [%s].", code);
    out += ExpandTerms("\n\nThe operation you attempted cannot be completed.\n\nUse a smaller data set (e.g. fewer "
                       "~animals~ or fewer ancestor generations).");
}

CString PopInsufficientMemory(LPCTSTR code)
{
    CString out;
    FormatPopInsufficientMemory(out, code);
    return out;
}

void SetPopOperationCancelled(CString& out)
{
    out = POP_OPERATION_CANCELLED;
}

void FormatPopMemoryUsage(CString& out, long long bytes)
{
    // Cleared first, so a caller reusing a text gets an empty one for 0 or less.
    out.Empty();
    if (bytes <= 0)
        return;
    CString size;
    // Flag 1: kilobytes even below 1024 bytes, so 1 to 1024 bytes read "1Kb".
    FormatByteSize(size, static_cast<unsigned long>(bytes), 1);
    out = "Memory usage: ";
    out += size;
}

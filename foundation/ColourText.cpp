/*
 * Converts a colour to text and back; a plain RGB value or the automatic colour written by
 * ColourToStr is read back unchanged by StrToColour.
 */
#include "foundation/ColourText.h"

#include <cctype>
#include <cstdio>
#include <strings.h>

const char* const AutoColourName = "Default";

CString ColourToStr(COLORREF colour)
{
    // Tested first, since the byte macros ignore the top byte and would turn the automatic colour
    // into #000000.
    if (colour == CLR_AUTOMATIC)
        return CString(AutoColourName);
    char buf[8];
    snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return CString(buf);
}

BOOL StrToColour(LPCTSTR text, COLORREF& colour)
{
    if (!text || !*text)
        return FALSE;
    if (strcasecmp(text, AutoColourName) == 0) {
        colour = CLR_AUTOMATIC;
        return TRUE;
    }
    if (text[0] != '#')
        return FALSE;
    unsigned v[3];
    for (int i = 0; i < 3; ++i) {
        const char hi = text[1 + 2 * i];
        // The low digit is read only behind a non-zero high one, so a short text such as "#12" is
        // rejected without reading past its terminator.
        const char lo = hi ? text[2 + 2 * i] : 0;
        if (!isxdigit((unsigned char)hi) || !isxdigit((unsigned char)lo))
            return FALSE;
        auto digit = [](char c) {
            return (unsigned)(isdigit((unsigned char)c) ? c - '0' : tolower((unsigned char)c) - 'a' + 10);
        };
        v[i] = digit(hi) * 16 + digit(lo);
    }
    if (text[7] != 0)
        return FALSE;
    colour = RGB(v[0], v[1], v[2]);
    return TRUE;
}

CString ColourToHexDigits(COLORREF colour)
{
    if (colour == CLR_AUTOMATIC)
        return CString("000000");
    if (colour == (COLORREF)-1)
        return CString("FFFFFF");
    char buf[8];
    snprintf(buf, sizeof buf, "%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return CString(buf);
}

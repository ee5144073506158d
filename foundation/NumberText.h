#pragma once
// Numbers, flags and colours as text, in the forms the program stores and shows.
#include "platform/base/String.h"

// Decimal text, "-" first when negative; with a width of 1 to 39 zeros follow the sign
// until the whole text reaches the width.
CString IntToStr(int value, int minWidth = -1);
// Optional blanks, an optional "-" directly before the digits, the digits; a blank after
// the digits ends the number and anything may follow it. FALSE (value unchanged) for an
// empty text, no digits, a number out of range or any other character.
BOOL StrToInt(LPCTSTR text, int& value);
// Blanks before the digits, the digits, then optionally a blank and anything. FALSE (value
// unchanged) otherwise.
BOOL StrToUnsigned(LPCTSTR text, UINT& value);
// Exactly a non-negative decimal number; the value is written only on success.
BOOL ParseUnsignedValue(LPCTSTR text, UINT& value);
// Exactly a decimal int: digits, "-" directly before them when negative; no blanks. The
// value is written only on success.
BOOL ParseIntValue(LPCTSTR text, int& value);
// A decimal number at the start of the text (what follows is ignored); FALSE for an empty
// text or when no number can be read. Independent of the locale.
BOOL StrToDouble(LPCTSTR text, double& value);
// count > 0: that many decimals, trailing zeros and a bare point removed; count < 0:
// exactly -count decimals; count 0: six decimals, trailing zeros removed. A "-" with no
// non-zero digit after it is dropped.
CString DoubleToStr(double value, int count);
// The decimal digits, padded with zeros to the count when it is positive; empty for a
// count above 39.
CString NumberToTextRaw(unsigned long long value, int digits = -1);
CString NumberToText(unsigned long long value);

enum EFormatCountFlags : UINT {
    FCT_GROUPED = 1,    // digits grouped in threes with ","
    FCT_BLANKZERO = 4,  // an empty text for 0
    FCT_BYTESIZE = 8,   // the value as a byte size (FormatByteSize)
};
// The value, followed by "/" and the total when the total is 0 or more.
CString FormatCountText(UINT flags, long long value, long long total = -1);
void FormatCountText(CString& out, UINT flags, long long value, long long total = -1);
// The singular form for a count of 1, else the plural; ~terms~ expanded unless flag 1 is
// set; a form without "%s" gets "%s " in front; the count (and "/" and the second count
// when that is 0 or more) takes the place of "%s".
CString FormatQuantity(UINT flags, LPCTSTR singular, LPCTSTR plural, long long count, long long second = -1);
CString FormatQuantity(long long count, LPCTSTR singular, LPCTSTR plural);
// "%lu bytes" below 1024 (unless flag 1), "%lu.%luMb" above 0xFFFFF bytes or with flag
// 2, else "%luKb" rounded up.
void FormatByteSize(CString& out, unsigned long bytes, UINT flags = 0);
CString FormatFileSize(unsigned long bytes, UINT flags = 0);

// Three-state flags: 0, 1, 2 as "f", "t", "i" (any other value gives "i").
CString Bool3ToStr(int value);
// Exactly one of "0FNfn", "1TYty", "2IUiu"; FALSE (value unchanged) otherwise.
BOOL StrToBool3(LPCTSTR text, int& value);

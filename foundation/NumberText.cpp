/*
 * Converts integers, decimals, counts, byte sizes and three-state values to text, and some of them
 * back. The parsers report failure with FALSE and write their result only on success, so a caller
 * can preset a default. Integer parsing rests on two range-checked digit readers, and the count
 * and quantity texts are built on one another. Apart from a cached locale, no state is kept
 * between calls.
 */
#include "foundation/NumberText.h"

#include "foundation/Terms.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <stdlib.h>
#include <string>

namespace {

inline bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

// Reads the digits at p (at least one); false on overflow beyond the limit.
bool ReadDigits(const char*& p, unsigned long long limit, unsigned long long& value)
{
    const char* start = p;
    unsigned long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (unsigned)(*p - '0');
        // Checked after each digit, so v never grows far enough to wrap with the limits used here,
        // the largest being UINT_MAX.
        if (v > limit)
            return false;
        ++p;
    }
    value = v;
    return p != start;
}

// Reads an int at p: "-" directly before the digits when negative; false when there are no
// digits or the number lies outside the int range.
bool ReadInt(const char*& p, int& value)
{
    const bool negative = *p == '-';
    if (negative)
        ++p;
    unsigned long long v;
    // The negative side reaches one further, so that -2147483648 can be read.
    if (!ReadDigits(p, negative ? (unsigned long long)INT_MAX + 1 : (unsigned long long)INT_MAX, v))
        return false;
    // Negated as long long because 2147483648 does not fit in an int.
    value = negative ? (int)(-(long long)v) : (int)v;
    return true;
}

std::string Grouped(unsigned long long v)
{
    std::string digits = std::to_string(v);
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in wherever the number of digits left is a multiple of three: 1234567 has 6
        // left at i = 1 and 3 left at i = 4, giving 1,234,567.
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

CString IntToStr(int value, int minWidth)
{
    const bool negative = value < 0;
    // Widened before negating, since INT_MIN has no positive int counterpart.
    std::string digits = std::to_string(negative ? -(long long)value : (long long)value);
    if (minWidth >= 1 && minWidth <= 39) {
        // The sign counts towards the width: -5 with width 4 leaves room for three digits and
        // gives "-005". Widths outside 1 to 39 mean no padding.
        const int room = minWidth - (negative ? 1 : 0);
        if ((int)digits.size() < room)
            digits.insert(0, (size_t)(room - (int)digits.size()), '0');
    }
    if (negative)
        digits.insert(0, 1, '-');
    return CString(digits.c_str(), (int)digits.size());
}

BOOL StrToInt(LPCTSTR text, int& value)
{
    if (!text)
        return FALSE;
    const char* p = text;
    while (IsSpace(*p))
        ++p;
    int v;
    // The number must end at a blank or at the end of the text; what follows the blank is ignored.
    // " 12 px" gives 12, "12px" fails.
    if (!ReadInt(p, v) || (*p != 0 && !IsSpace(*p)))
        return FALSE;
    value = v;
    return TRUE;
}

BOOL StrToUnsigned(LPCTSTR text, UINT& value)
{
    if (!text)
        return FALSE;
    const char* p = text;
    while (IsSpace(*p))
        ++p;
    unsigned long long v;
    // No sign is accepted, so "-1" fails instead of wrapping round.
    if (!ReadDigits(p, UINT_MAX, v))
        return FALSE;
    if (*p != 0 && !IsSpace(*p))
        return FALSE;
    value = (UINT)v;
    return TRUE;
}

BOOL ParseUnsignedValue(LPCTSTR text, UINT& value)
{
    if (!text)
        return FALSE;
    const char* p = text;
    unsigned long long v;
    // Stricter than StrToUnsigned: blanks before or after the digits make it fail.
    if (!ReadDigits(p, UINT_MAX, v) || *p != 0)
        return FALSE;
    value = (UINT)v;
    return TRUE;
}

BOOL ParseIntValue(LPCTSTR text, int& value)
{
    if (!text)
        return FALSE;
    const char* p = text;
    int v;
    if (!ReadInt(p, v) || *p != 0)
        return FALSE;
    value = v;
    return TRUE;
}

BOOL StrToDouble(LPCTSTR text, double& value)
{
    if (!text || !*text)
        return FALSE;
    // The C locale, whatever the user interface has set: stored numbers use ".".
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", (locale_t)0);
    char* end = nullptr;
    const double v = cLocale ? strtod_l(text, &end, cLocale) : strtod(text, &end);
    // Only a text with no number at its start fails; trailing characters are ignored, so "1.5cm"
    // gives 1.5.
    if (end == text)
        return FALSE;
    value = v;
    return TRUE;
}

CString DoubleToStr(double value, int count)
{
    // A positive count is the most decimals to keep, 0 means up to six, and a negative count is an
    // exact number: 1.5 gives "1.5" with 0 or 3, but "1.50" with -2.
    const int decimals = count == 0 ? 6 : (count < 0 ? -count : count);
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::fixed, decimals > 60 ? 60 : decimals);
    std::string s(buf, res.ec == std::errc() ? (size_t)(res.ptr - buf) : 0);
    // Zeros are cut only after a decimal point, so 100 does not shrink to 1.
    if (count >= 0 && s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    // Drops the minus from a value that rounded to zero: -0.001 with count 2 becomes "-0.00", then
    // "-0", then "0".
    if (!s.empty() && s[0] == '-' && s.find_first_of("123456789") == std::string::npos)
        s.erase(0, 1);
    return CString(s.c_str(), (int)s.size());
}

CString NumberToTextRaw(unsigned long long value, int digits)
{
    if (digits > 39)
        return CString();
    std::string s = std::to_string(value);
    // Pads but never cuts: 7 with three digits gives "007", 12345 stays whole.
    if (digits > 0 && (int)s.size() < digits)
        s.insert(0, (size_t)(digits - (int)s.size()), '0');
    return CString(s.c_str(), (int)s.size());
}

CString NumberToText(unsigned long long value)
{
    return NumberToTextRaw(value, -1);
}

void FormatCountText(CString& out, UINT flags, long long value, long long total)
{
    // Blanks the whole text, even when a total was given.
    if ((flags & FCT_BLANKZERO) && value == 0) {
        out.Empty();
        return;
    }
    std::string s;
    if (flags & FCT_BYTESIZE) {
        CString bytes;
        FormatByteSize(bytes, value < 0 ? 0 : (unsigned long)value);
        s = (LPCTSTR)bytes;
    } else {
        // Unsigned subtraction gives the magnitude of the lowest long long too, where a plain
        // minus would overflow.
        const unsigned long long magnitude = value < 0 ? 0ull - (unsigned long long)value : (unsigned long long)value;
        if (value < 0)
            s += '-';
        s += (flags & FCT_GROUPED) ? Grouped(magnitude) : std::to_string(magnitude);
    }
    // A negative total means none. With FCT_GROUPED, 1500 of 20000 gives "1,500/20,000".
    if (total >= 0) {
        s += '/';
        s += (flags & FCT_GROUPED) ? Grouped((unsigned long long)total) : std::to_string(total);
    }
    out = CString(s.c_str(), (int)s.size());
}

CString FormatCountText(UINT flags, long long value, long long total)
{
    CString out;
    FormatCountText(out, flags, value, total);
    return out;
}

CString FormatQuantity(UINT flags, LPCTSTR singular, LPCTSTR plural, long long count, long long second)
{
    // Only a count of exactly 1 takes the singular; a null form counts as empty.
    std::string form = (count == 1 ? singular : plural) ? (count == 1 ? singular : plural) : "";
    if (!(flags & 1))
        form = (LPCTSTR)ExpandTerms(form.c_str());
    // A form without a placeholder gets the number in front: "records" with count 3 gives "3
    // records".
    if (form.find("%s") == std::string::npos)
        form.insert(0, "%s ");
    const std::string number = (LPCTSTR)FormatCountText(0, count, second);
    const size_t at = form.find("%s");
    // Plain replacement instead of printf, so other percent signs in the form stay literal. Only
    // the first %s is filled.
    form.replace(at, 2, number);
    return CString(form.c_str(), (int)form.size());
}

CString FormatQuantity(long long count, LPCTSTR singular, LPCTSTR plural)
{
    return FormatQuantity(0, singular, plural, count, -1);
}

void FormatByteSize(CString& out, unsigned long bytes, UINT flags)
{
    // Tested first, so flag 2 alone does not turn a size below 1024 into megabytes; that takes
    // flag 1 as well.
    if (bytes < 1024 && !(flags & 1)) {
        out.Format("%lu bytes", bytes);
    } else if (bytes > 0xFFFFF || (flags & 2)) {
        // Rounds the part beyond whole megabytes up to tenths: 1200000 leaves 151424, which gives
        // 2, so "1.2Mb". The cap at 9 keeps it to one digit.
        unsigned long tenths = ((bytes & 0xFFFFF) + 104856) / 104857;
        if (tenths > 9)
            tenths = 9;
        out.Format("%lu.%luMb", bytes >> 20, tenths);
    } else {
        // Rounds up, so 1025 bytes show as "2Kb".
        out.Format("%luKb", (bytes + 1023) / 1024);
    }
}

CString FormatFileSize(unsigned long bytes, UINT flags)
{
    CString out;
    FormatByteSize(out, bytes, flags);
    return out;
}

CString Bool3ToStr(int value)
{
    // Values other than 0 and 1 all become "i"; StrToBool3 reads each of the three letters back.
    return CString(value == 0 ? "f" : (value == 1 ? "t" : "i"));
}

BOOL StrToBool3(LPCTSTR text, int& value)
{
    // Exactly one character is accepted. The empty text must be refused here, because strchr would
    // find the terminating zero in the first list and report 0.
    if (!text || !text[0] || text[1])
        return FALSE;
    if (strchr("0FNfn", text[0]))
        value = 0;
    else if (strchr("1TYty", text[0]))
        value = 1;
    else if (strchr("2IUiu", text[0]))
        value = 2;
    else
        return FALSE;
    return TRUE;
}

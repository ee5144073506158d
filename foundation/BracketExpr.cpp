/*
 * Expands bracket expressions in a text by recursion. Expand copies plain text and hands the
 * inside of each outermost bracket pair to Evaluate, which splits off a prefix of options, picks
 * an operation by the letters that follow and passes it the rest. The operations call Expand on
 * their arguments, some before splitting them and some after, and that order decides whether
 * separators in a nested result count. Malformed expressions mostly give an empty text. A shared
 * nesting counter limits the recursion.
 */
#include "foundation/BracketExpr.h"

#include "foundation/Currency.h"
#include "foundation/CurrencyText.h"
#include "foundation/NumberText.h"
#include "foundation/TextUtil.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
using Parts = std::vector<std::string>;

std::string Expand(const std::string& text);
std::string Evaluate(const std::string& expr);

bool IsAlpha(char c)
{
    // The cast matters because isalpha is undefined for negative values, which the bytes of UTF-8
    // characters can be where char is signed.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b]))
        ++b;
    while (e > b && IsSpace(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Splits at the separator; separators inside the bracket pair (counted with nesting) do not
// split. keepEmpty keeps empty parts; trim trims the text and every part (not for a blank
// separator) and drops empty parts; maxParts > 0 lets the last part take the rest.
Parts Split(const std::string& textIn, char sep, bool keepEmpty, bool trim, int maxParts, char open, char close)
{
    // With a blank separator the parts hold no blanks to trim at their ends. Repeated blanks make
    // empty parts, which are still dropped when trim is set, so "1  2" gives "1" and "2".
    const bool doTrim = trim && sep != ' ';
    const std::string text = doTrim ? Trim(textIn) : textIn;
    Parts parts;
    std::string cur;
    int depth = 0;
    auto flush = [&](std::string part) {
        if (doTrim)
            part = Trim(part);
        if (part.empty() && (trim || !keepEmpty))
            return;
        parts.push_back(std::move(part));
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != sep && c != open && c != close) {
            // Plain text up to the next separator or bracket, at once.
            size_t end = i + 1;
            while (end < text.size() && text[end] != sep && text[end] != open && text[end] != close)
                ++end;
            cur.append(text, i, end - i);
            // The loop's own increment then lands on the separator or bracket that ended the run.
            i = end - 1;
            continue;
        }
        // An escaped bracket ("\\[" from a record's value) is text, not nesting.
        const bool escaped = i > 0 && text[i - 1] == '\\';
        if (open && c == open && !escaped)
            ++depth;
        else if (close && c == close && depth > 0 && !escaped)
            --depth;
        // The last part allowed swallows further separators: with maxParts 3, "a,b,c,d" gives "a",
        // "b" and "c,d". Empty parts that were dropped do not count towards the limit.
        if (c == sep && depth == 0 && (maxParts <= 0 || static_cast<int>(parts.size()) + 1 < maxParts)) {
            flush(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    flush(cur);
    return parts;
}

// A decimal at the start of the text, as the C "%lf" conversion reads it.
bool ReadDecimal(const std::string& s, double& out)
{
    // Leading white space and a sign, then the number; what follows is ignored. Read
    // without the C locale so that a decimal point is always a point.
    size_t i = 0;
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        neg = s[i] == '-';
        ++i;
    }
    // from_chars would also read "inf" and "nan", so the number has to begin with a digit or a
    // point. A second sign is refused here as well.
    if (i >= s.size() || !(IsDigit(s[i]) || s[i] == '.'))
        return false;
    double v = 0;
    const auto r = std::from_chars(s.data() + i, s.data() + s.size(), v, std::chars_format::general);
    if (r.ec != std::errc() || !std::isfinite(v))
        return false;
    out = neg ? -v : v;
    return true;
}

// A whole decimal integer: leading blanks, an optional "-", digits, and optionally a blank
// after which anything may follow. Values are held in 32 bits, as a field's count is.
bool ReadInteger(const std::string& s, int64_t& out)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool neg = false;
    if (i < s.size() && s[i] == '-') {
        neg = true;
        ++i;
    }
    const size_t digitsStart = i;
    int64_t v = 0;
    while (i < s.size() && IsDigit(s[i])) {
        v = v * 10 + (s[i] - '0');
        // The limit is one above INT_MAX so that the digits of -2147483648 get through; stopping
        // here also keeps v far from overflowing. The positive 2147483648 is refused after the
        // sign has been applied.
        if (v > static_cast<int64_t>(INT_MAX) + 1)
            return false;
        ++i;
    }
    if (i == digitsStart)
        return false;
    // "12 kg" reads as 12, while "12kg" and "12.5" are refused.
    if (i < s.size() && s[i] != ' ')
        return false;
    if (neg)
        v = -v;
    if (v > INT_MAX || v < INT_MIN)
        return false;
    out = v;
    return true;
}

// "%f", then trailing zeros and a bare point removed; "-0" becomes "0".
std::string DecimalText(double v)
{
    return std::string(DoubleToStr(v, 0).View());
}

std::string RemoveChar(const std::string& s, char c)
{
    std::string out;
    out.reserve(s.size());
    for (char ch : s)
        if (ch != c)
            out += ch;
    return out;
}

std::string ReplaceCharBy(const std::string& s, char c, const std::string& by)
{
    if (s.find(c) == std::string::npos)
        return s;
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        if (ch == c)
            out += by;
        else
            out += ch;
    }
    return out;
}

// Money in texts filled in for output uses the output formats.
bool ParseAmountText(const std::string& part, double& out)
{
    const CCurrencySettings& settings = GetCurrencySettings();
    CCurrencyAmount value;
    if (!ParseCurrencyAmount(value, CString(std::string_view(part)), settings.m_strPositive[currencyOutput],
                             settings.m_strNegative[currencyOutput]) ||
        !value.IsSet())
        return false;
    out = CurrencyAmountToDouble(value.m_dwAmount);
    return true;
}

std::string FormatAmountText(DWORD amount)
{
    return std::string(FormatCurrencyAmount(CCurrencyAmount(amount, 1), currencyOutput).View());
}

bool ReadCurrency(const std::string& part, double& out)
{
    // The configured money format is tried first, with the commas still in place, as they may
    // belong to it. Only then are commas dropped and the text read as a plain number, so
    // "1,234.50" can still give 1234.5.
    if (ParseAmountText(part, out))
        return true;
    const std::string noCommas = RemoveChar(part, ',');
    double d = 0;
    if (ReadDecimal(noCommas, d)) {
        out = d;
        return true;
    }
    int64_t i = 0;
    if (ReadInteger(noCommas, i)) {
        out = static_cast<double>(i);
        return true;
    }
    return false;
}

enum class NumKind { currency, decimal, integer };

struct Number {
    double d = 0;   // decimal and currency kinds
    int64_t i = 0;  // integer kinds
};

bool ReadNumber(NumKind kind, const std::string& part, Number& n)
{
    switch (kind) {
    case NumKind::currency:
        return ReadCurrency(part, n.d);
    case NumKind::decimal:
        return ReadDecimal(part, n.d);
    case NumKind::integer:
        return ReadInteger(part, n.i);
    }
    return false;
}

// Money adds as the packed form does: every step is rounded to whole hundredths. A value
// beyond what an amount holds is kept as it is and refused when the result is made.
double RoundToHundredths(double v)
{
    DWORD amount = 0;
    // The caller keeps the oversized value in its sum, so the final conversion can notice it and
    // give the bad-amount text.
    if (!CurrencyAmountFromDoubleChecked(v, amount))
        return v;
    return CurrencyAmountToDouble(amount);
}

// One step of a subtraction ('n'), division ('d'), minimum ('N') or maximum ('X'); a zero
// divisor sets div0 and leaves the value.
template <class T> void ApplyStep(char op, T& value, T operand, bool bZeroOperand, bool& div0)
{
    switch (op) {
    case 'n':
        value -= operand;
        break;
    case 'd':
        if (bZeroOperand)
            div0 = true;
        else
            value /= operand;
        break;
    case 'N':
        if (operand < value)
            value = operand;
        break;
    case 'X':
        if (operand > value)
            value = operand;
        break;
    }
}

// Computes a sum ('s'), a product with a factor ('p') or one of the steps of ApplyStep over the
// parts of the text. The type letter chooses the kind of number, and the first letter of each pair
// (c, f, n) gives an empty text for zero where the second (d, g, o) prints it. "[asn1 2 3]" gives
// "6".
std::string Arithmetic(char op, char type, const std::string& prefix, const std::string& rest)
{
    NumKind kind;
    bool emptyWhenZero;
    switch (type) {
    case 'c':
    case 'd':
        // Money can only be added or multiplied by a factor; other operations on it give an empty
        // text.
        if (op != 's' && op != 'p')
            return std::string();
        kind = NumKind::currency;
        emptyWhenZero = type == 'c';
        break;
    case 'f':
    case 'g':
        kind = NumKind::decimal;
        emptyWhenZero = type == 'f';
        break;
    case 'n':
    case 'o':
        kind = NumKind::integer;
        emptyWhenZero = type == 'n';
        break;
    default:
        return std::string();
    }
    // The first prefix character replaces the blank as separator. A '%' after it asks for a
    // percentage, which only the decimal kind heeds.
    const char sep = prefix.empty() ? ' ' : prefix[0];
    const bool percentage = prefix.size() >= 2 && prefix[1] == '%';

    // Nested expressions are expanded before the split, so one of them can supply several
    // operands. Separators within parentheses do not split.
    Parts parts = Split(Expand(rest), sep, false, true, 0, '(', ')');
    // Money keeps its commas here because ReadCurrency tries the configured format with them
    // first.
    if (kind != NumKind::currency) {
        for (auto& p : parts)
            p = RemoveChar(p, ',');
    }

    Number value;
    bool div0 = false;
    if (op == 's') {
        for (const auto& p : parts) {
            Number n;
            // Parts that are not numbers are left out of the sum without spoiling it.
            if (!ReadNumber(kind, p, n))
                continue;
            if (kind == NumKind::integer)
                value.i += n.i;
            else if (kind == NumKind::currency)
                value.d = RoundToHundredths(value.d + RoundToHundredths(n.d));
            else
                value.d += n.d;
        }
    } else if (op == 'p') {
        double factor = 0;
        Number n;
        // The factor comes first and the value second. With another number of parts, or one that
        // cannot be read, the value stays 0 and is shown as a zero of its type.
        if (parts.size() == 2 && ReadDecimal(parts[0], factor) && ReadNumber(kind, parts[1], n)) {
            if (kind == NumKind::integer) {
                // Adding a half before cutting the fraction rounds to the nearest whole number: 5
                // times 0.5 is 2.5 and gives 3.
                const double r = std::trunc(static_cast<double>(n.i) * factor + 0.5);
                // A product beyond 64 bits has no integer value.
                if (!std::isfinite(r) || std::fabs(r) >= 9.2e18)
                    return std::string();
                value.i = static_cast<int64_t>(r);
            } else if (kind == NumKind::currency)
                value.d = RoundToHundredths(RoundToHundredths(n.d) * factor);
            else
                value.d = n.d * factor;
        }
    } else {
        for (size_t k = 0; k < parts.size(); ++k) {
            Number n;
            const bool ok = ReadNumber(kind, parts[k], n);
            // The start value is the first part by position, not the first that can be read. With
            // "x 3" a subtraction starts from 0 and gives -3. Later parts that cannot be read are
            // skipped.
            if (k == 0) {
                if (ok)
                    value = n;
                continue;
            }
            if (!ok)
                continue;
            if (kind == NumKind::integer)  // operands are 32-bit, so division never overflows
                ApplyStep(op, value.i, n.i, n.i == 0, div0);
            else
                ApplyStep(op, value.d, n.d, std::fabs(n.d) <= 1e-12, div0);
        }
    }

    // One zero divisor anywhere decides the result, whatever the other operands gave.
    if (div0)
        return BRACKET_DIV0_TEXT;
    switch (kind) {
    case NumKind::currency: {
        // A total beyond what an amount holds is shown as such, never clamped.
        DWORD amount = 0;
        if (!CurrencyAmountFromDoubleChecked(value.d, amount))
            return BRACKET_BAD_AMOUNT_TEXT;
        if (amount == 0 && emptyWhenZero)
            return std::string();
        return FormatAmountText(amount);
    }
    case NumKind::integer:
        if (value.i == 0 && emptyWhenZero)
            return std::string();
        return std::to_string(value.i);
    case NumKind::decimal:
        // Values closer to zero than 0.00001 count as zero here, so a leftover of floating-point
        // arithmetic is not printed.
        if (emptyWhenZero && std::fabs(value.d) < 1e-5)
            return std::string();
        if (percentage)
            return std::string(FormatPercentage(value.d).View());
        return DecimalText(value.d);
    }
    return std::string();
}

// Takes an alternative, a template and a value. An empty value gives the alternative; otherwise
// the value replaces each placeholder in the template. "[en/a,(%),5]" gives "(5)", and with
// nothing after the last comma it gives "n/a".
std::string ValueWithAlternative(const std::string& prefix, const std::string& rest)
{
    const char sep = prefix.size() >= 1 ? prefix[0] : ',';
    const char placeholder = prefix.size() >= 2 ? prefix[1] : '%';
    const bool noAppend = prefix.size() >= 3 && prefix[2] == '!';
    // Split before expanding, so separators inside nested expressions do not count. As the value
    // is the last part, it may contain the separator itself.
    Parts parts = Split(rest, sep, true, false, 3, '[', ']');
    if (parts.size() < 3)
        return std::string();
    const std::string value = Expand(parts[2]);
    if (value.empty())
        return Expand(parts[0]);
    const std::string& tmpl = parts[1];
    if (tmpl.empty())
        return value;
    std::string out;
    int depth = 0;
    size_t from = 0;
    bool met = false;
    for (size_t i = 0; i < tmpl.size(); ++i) {
        const char c = tmpl[i];
        if (c == '[')
            ++depth;
        else if (c == ']')
            --depth;
        else if (c == placeholder && depth <= 0) {
            out += Expand(tmpl.substr(from, i - from));
            out += value;
            from = i + 1;
            met = true;
        }
    }
    out += Expand(tmpl.substr(from));
    // Without a placeholder the value follows the template: "No. " and 5 give "No. 5". A '!' as
    // third prefix character turns this off, so the template appears alone whenever there is a
    // value.
    if (!met && !noAppend)
        out += value;
    return out;
}

std::string JoinLines(const std::string& prefix, const std::string& rest)
{
    // The whole prefix is the joiner, not just its first character.
    const std::string joiner = prefix.empty() ? std::string(", ") : prefix;
    const std::string text = Expand(rest);
    Parts lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(Trim(cur));
            cur.clear();
            // A carriage return with its line feed is one line end; counting both would add an
            // empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else
            cur += c;
    }
    lines.push_back(Trim(cur));
    for (char strip : {',', ';', ':'}) {
        // Trailing punctuation that the joiner brings anyway is removed: "red," and "blue" joined
        // by ", " give "red, blue" and not "red,, blue".
        if (joiner.find(strip) != std::string::npos) {
            for (auto& l : lines)
                while (!l.empty() && l.back() == strip)
                    l.pop_back();
        }
        // This runs in each pass, whatever the joiner is, so blank lines are dropped even when no
        // punctuation is stripped, and lines that held nothing but stripped marks go too.
        Parts kept;
        for (auto& l : lines)
            if (!l.empty())
                kept.push_back(std::move(l));
        lines.swap(kept);
    }
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            out += joiner;
        out += lines[i];
    }
    return out;
}

// Number of characters (UTF-8 code points) of a text.
size_t CharCount(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// Byte offset of character number index (clamped to the end).
size_t ByteOffset(const std::string& s, size_t index)
{
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == index)
                return i;
            ++n;
        }
    }
    return s.size();
}

// Pads with blanks up to the width in the prefix: on the left when right is set, else on the
// right. "[5lab]" gives three blanks and "ab". Longer text is never cut.
std::string Align(bool right, const std::string& prefix, const std::string& rest)
{
    int64_t width = 0;
    // A missing, unreadable or non-positive width becomes 1, which pads only an empty text.
    if (!ReadInteger(prefix, width) || width < 1)
        width = 1;
    // The cap keeps a mistyped width from producing an enormous text.
    if (width > BRACKET_MAX_PAD_WIDTH)
        width = BRACKET_MAX_PAD_WIDTH;
    std::string text = Expand(rest);
    const size_t len = CharCount(text);
    if (static_cast<size_t>(width) > len) {
        // The width counts characters, not bytes, so accented text lines up in a fixed-pitch font.
        const std::string pad(static_cast<size_t>(width) - len, ' ');
        text = right ? pad + text : text + pad;
    }
    return text;
}

// Compares the first two parts exactly and gives the third when they match, else the fourth:
// "[sa,a,yes,no]" gives "yes". Empty parts are kept, so "[s,,yes,no]" compares two empty texts and
// also gives "yes". Only the part chosen is expanded.
std::string TextEquality(const std::string& prefix, const std::string& rest)
{
    const char sep = prefix.empty() ? ',' : prefix[0];
    Parts parts = Split(rest, sep, true, false, 4, '[', ']');
    if (parts.size() < 4)
        return std::string();
    return Expand(parts[0]) == Expand(parts[1]) ? Expand(parts[2]) : Expand(parts[3]);
}

// Compares two numbers: 'g' or 'l' gives the direction, and 'e' lets equal values pass where 't'
// does not. "[zge10,9,yes,no]" gives "yes". If either side is not a number the result is empty,
// not the fourth part.
std::string NumericComparison(char how, char strict, const std::string& prefix, const std::string& rest)
{
    if ((how != 'g' && how != 'l') || (strict != 'e' && strict != 't'))
        return std::string();
    const char sep = prefix.empty() ? ',' : prefix[0];
    Parts parts = Split(rest, sep, true, false, 4, '[', ']');
    if (parts.size() < 4)
        return std::string();
    double a = 0, b = 0;
    // A nested value such as 1,000 is still whole here, because the split came before the
    // expansion; its comma is removed so that it reads as 1000.
    if (!ReadDecimal(RemoveChar(Expand(parts[0]), ','), a) || !ReadDecimal(RemoveChar(Expand(parts[1]), ','), b))
        return std::string();
    bool result;
    if (how == 'g')
        result = strict == 'e' ? a >= b : a > b;
    else
        result = strict == 'e' ? a <= b : a < b;
    return result ? Expand(parts[2]) : Expand(parts[3]);
}

std::string Filter(char which, const std::string& rest)
{
    std::string out;
    for (char c : rest) {
        const bool alpha = IsAlpha(c), digit = IsDigit(c);
        if ((which == 'a' && alpha) || (which == 'd' && digit) || (which == 'n' && (alpha || digit)))
            out += c;
    }
    return out;
}

std::string Initials(const std::string& prefix, const std::string& rest)
{
    const char sep = prefix.empty() ? ' ' : prefix[0];
    std::string out;
    for (const auto& p : Split(Expand(rest), sep, false, true, 0, '(', ')')) {
        // Takes the first whole character and not the first byte, so an initial of several bytes
        // is not cut apart. Split has dropped the empty parts.
        const size_t end = ByteOffset(p, 1);
        out += p.substr(0, end);
    }
    return out;
}

// A count before a separator: an integer above 0.
bool ReadCount(const std::string& s, int64_t& n)
{
    return ReadInteger(s, n) && n > 0;
}

// Cuts by characters from the left ('l'), from the right ('r') or from a position counted from 1
// ('m'). "[xl3,abcdef]" gives "abc", "[xr2,abcdef]" gives "ef" and "[xm2,3,abcdef]" gives "bcd".
std::string LeftRightMiddle(char which, const std::string& prefix, const std::string& rest)
{
    const char sep = prefix.empty() ? ',' : prefix[0];
    // The text is expanded before the separators are looked for, so the counts can come from
    // nested expressions. Only the leading separators are used; later ones stay in the text.
    const std::string text = Expand(rest);
    const size_t first = text.find(sep);
    if (first == std::string::npos || first == 0)
        return std::string();
    int64_t count = 0;
    if (!ReadCount(text.substr(0, first), count))
        return std::string();
    std::string tail = text.substr(first + 1);
    if (which == 'm') {
        // The first number is the start here; count is reused for the length that follows.
        const int64_t start = count;
        const size_t second = tail.find(sep);
        if (second == std::string::npos)
            return std::string();
        if (!ReadCount(tail.substr(0, second), count))
            return std::string();
        tail = tail.substr(second + 1);
        const size_t len = CharCount(tail);
        if (static_cast<uint64_t>(start) > len)
            return std::string();
        const size_t b = ByteOffset(tail, static_cast<size_t>(start - 1));
        // A length that runs past the end is cut to it: start 5 and count 9 on six characters give
        // the last two.
        const size_t last = static_cast<uint64_t>(start - 1) + static_cast<uint64_t>(count) > len
                                ? len
                                : static_cast<size_t>(start - 1 + count);
        const size_t e = ByteOffset(tail, last);
        return tail.substr(b, e - b);
    }
    const size_t len = CharCount(tail);
    // Covers a count as long as the text or longer, so the subtraction below cannot go under zero.
    if (static_cast<uint64_t>(count) >= len)
        return tail;
    if (which == 'l')
        return tail.substr(0, ByteOffset(tail, static_cast<size_t>(count)));
    return tail.substr(ByteOffset(tail, len - static_cast<size_t>(count)));
}

// Removes the third part from the front of the second: "[xs,abcdef,ab]" gives "cdef". The
// comparison is by bytes, so case matters, and a text that does not begin with the third part is
// kept whole.
std::string CutLeading(const std::string& prefix, const std::string& rest)
{
    const char sep = prefix.empty() ? ',' : prefix[0];
    Parts parts = Split(rest, sep, true, false, 3, '[', ']');
    if (parts.size() < 3)
        return std::string();
    const std::string text = Expand(parts[1]);
    const std::string lead = Expand(parts[2]);
    if (text.size() >= lead.size() && text.compare(0, lead.size(), lead) == 0)
        return Expand(text.substr(lead.size()));
    return Expand(text);
}

std::string ChangeCase(int kind, const std::string& rest)
{
    return std::string(ChangeTextCase(CString(std::string_view(Expand(rest))), kind).View());
}

// Nested expressions are evaluated by recursion; a text nested deeper than any template
// needs gives an empty value instead of exhausting the stack.
int s_nesting = 0;

// Lowers the counter on each way out of Evaluate, including exceptions, so that one failed
// expansion does not use up depth for later ones.
struct NestingGuard {
    NestingGuard() { ++s_nesting; }
    ~NestingGuard() { --s_nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

// Evaluates the inside of one bracket pair: prefix, then the operation's letters, then its
// arguments. In "[,asn1,2]" the prefix is "," and the letters "asn" ask for an integer sum, which
// gives "3".
std::string Evaluate(const std::string& expr)
{
    if (s_nesting >= BRACKET_MAX_NESTING)
        return std::string();
    NestingGuard guard;

    // The prefix: everything before the first letter outside braces.
    std::string prefix;
    size_t i = 0;
    int braces = 0;
    // Letters inside braces do not end the prefix, so a prefix can hold words.
    while (i < expr.size() && (braces > 0 || !IsAlpha(expr[i]))) {
        if (expr[i] == '{')
            ++braces;
        else if (expr[i] == '}')
            --braces;
        prefix += expr[i];
        ++i;
    }
    if (i >= expr.size()) {
        // No letter: the last character stands as the kind, which names nothing here.
        if (expr.empty())
            return std::string();
        i = expr.size() - 1;
    }
    const char kind = expr[i];
    // Gives a zero character past the end, so a cut-off expression fails the letter checks below
    // instead of reading outside the text.
    auto letter = [&](size_t k) -> char { return i + k < expr.size() ? expr[i + k] : '\0'; };
    auto restFrom = [&](size_t k) -> std::string { return i + k <= expr.size() ? expr.substr(i + k) : std::string(); };

    switch (kind) {
    case 'a': {
        const char op = letter(1);
        if (op != 's' && op != 'p' && op != 'n' && op != 'd')
            return std::string();
        if (!letter(2))
            return std::string();
        return Arithmetic(op, letter(2), prefix, restFrom(3));
    }
    case 'b': {
        const char op = letter(1);
        if (op != 'n' && op != 'x')
            return std::string();
        if (!letter(2))
            return std::string();
        // Minimum and maximum travel as capitals because a small 'n' already means subtraction in
        // ApplyStep.
        return Arithmetic(op == 'n' ? 'N' : 'X', letter(2), prefix, restFrom(3));
    }
    case 'c':
        switch (letter(1)) {
        case 'u':
            return ChangeCase(1, restFrom(2));
        case 'l':
            return ChangeCase(2, restFrom(2));
        case 's':
            return ChangeCase(3, restFrom(2));
        case 't':
            return ChangeCase(4, restFrom(2));
        }
        return std::string();
    case 'e':
        return ValueWithAlternative(prefix, restFrom(1));
    case 'j':
        return JoinLines(prefix, restFrom(1));
    case 'l':
        return Align(true, prefix, restFrom(1));
    case 'r':
        return Align(false, prefix, restFrom(1));
    case 'm':
        // With its commas replaced by character 2, the result stays in one piece when an enclosing
        // expression expands its text first and then splits it at commas.
        return ReplaceCharBy(Expand(restFrom(1)), ',', std::string(1, '\x02'));
    case 'u':
        return ReplaceCharBy(Expand(restFrom(1)), '_', std::string(1, '\x01'));
    case 's':
        return TextEquality(prefix, restFrom(1));
    case 't':
        return std::string(1, '\t');
    case 'x':
        switch (letter(1)) {
        case 'a':
        case 'd':
        case 'n':
            return Filter(letter(1), restFrom(2));
        case 'i':
            return Initials(prefix, restFrom(2));
        case 'l':
        case 'r':
        case 'm':
            return LeftRightMiddle(letter(1), prefix, restFrom(2));
        case 's':
            return CutLeading(prefix, restFrom(2));
        }
        return std::string();
    case 'z':
        return NumericComparison(letter(1), letter(2), prefix, restFrom(3));
    }
    return std::string();
}

// Replaces each outermost bracket pair by its value and copies the text around it: "Total [asn1
// 2]" becomes "Total 3". Nested pairs are not evaluated here but passed along inside the
// expression, and the operation decides when to expand them.
std::string Expand(const std::string& text)
{
    // Nothing to do without an expression or an escaped bracket.
    if (text.find('[') == std::string::npos && text.find("\\]") == std::string::npos)
        return text;
    std::string out, expr;
    out.reserve(text.size());
    int depth = 0;
    char prev = '\0';
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '[' && c != ']') {
            // Text up to the next bracket, at once, into the output or the expression.
            size_t end = i + 1;
            while (end < text.size() && text[end] != '[' && text[end] != ']')
                ++end;
            (depth == 0 ? out : expr).append(text, i, end - i);
            // Keeps the last character of the run, so a backslash just before a bracket is noticed
            // in the next round.
            prev = text[end - 1];
            i = end - 1;
            continue;
        }
        if ((c == '[' || c == ']') && prev == '\\') {
            // An escaped bracket is text: outside an expression it loses its backslash; inside
            // one it keeps it, so that the expression's own parts still read it as text.
            if (depth == 0) {
                // The backslash was already copied with the plain text before it and is taken out
                // again.
                if (!out.empty())
                    out.pop_back();
                out += c;
            } else
                expr += c;
        } else if (c == '[') {
            // The outermost bracket is dropped and starts a new expression; inner ones are kept,
            // so that the next level can find them.
            if (depth == 0)
                expr.clear();
            else
                expr += c;
            ++depth;
        } else if (depth == 0)
            out += c;
        else if (c == ']') {
            --depth;
            // Only the bracket that closes the outermost pair triggers the evaluation; an empty
            // pair "[]" leaves nothing.
            if (depth > 0)
                expr += c;
            else if (!expr.empty())
                out += Evaluate(expr);
        } else
            expr += c;
        prev = c;
    }
    return out;
}
}  // namespace

CString ExpandBracketExpressions(const CString& text)
{
    // The same test as in Expand, made here so that a text without expressions is returned without
    // being converted to std::string and back.
    if (text.IsEmpty() || (text.Find('[') < 0 && text.Find("\\]") < 0))
        return text;
    return CString(std::string_view(Expand(std::string(text.View()))));
}

// Takes the expression without its outer brackets: "asn1 2" gives "3".
CString EvaluateBracketExpression(const CString& expression)
{
    return CString(std::string_view(Evaluate(std::string(expression.View()))));
}

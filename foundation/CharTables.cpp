#include "foundation/CharTables.h"

#include <cstring>
#include <vector>

// --- UTF-8 ---------------------------------------------------------------------------

namespace {

// Windows-1252 characters 0x80 to 0x9F (0 where the code page has none).
const uint16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

uint32_t LegacyByte(unsigned char b)
{
    if (b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80] != 0)
        return kCp1252High[b - 0x80];
    return b;
}

}  // namespace

namespace Utf8 {

uint32_t Decode(const char*& p, const char* end)
{
    const unsigned char b0 = (unsigned char)*p;
    if (b0 < 0x80) {
        ++p;
        return b0;
    }
    int need;
    uint32_t cp;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
    } else {
        ++p;
        return LegacyByte(b0);
    }
    if (end - p <= need) {
        ++p;
        return LegacyByte(b0);
    }
    for (int i = 1; i <= need; ++i) {
        const unsigned char b = (unsigned char)p[i];
        if ((b & 0xC0) != 0x80) {
            ++p;
            return LegacyByte(b0);
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not characters.
    if ((need == 2 && cp < 0x800) || (need == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++p;
        return LegacyByte(b0);
    }
    p += need + 1;
    return cp;
}

uint32_t DecodeBack(const char* begin, const char*& p)
{
    // Find the start of the last character: at most three continuation bytes back.
    const char* q = p - 1;
    int back = 0;
    while (q > begin && back < 3 && ((unsigned char)*q & 0xC0) == 0x80) {
        --q;
        ++back;
    }
    const char* r = q;
    uint32_t cp = Decode(r, p);
    if (r == p) {
        p = q;
        return cp;
    }
    // Not one well-formed sequence ending at p: the last byte stands alone.
    r = p - 1;
    p = r;
    return LegacyByte((unsigned char)*r);
}

void Append(std::string& out, uint32_t cp)
{
    char bytes[4];
    out.append(bytes, size_t(Utf8Encode(cp, bytes)));
}

int CharCount(const char* p, size_t n)
{
    const char* end = p + n;
    int count = 0;
    while (p < end) {
        if ((unsigned char)*p < 0x80)
            ++p;
        else
            Decode(p, end);
        ++count;
    }
    return count;
}

}  // namespace Utf8

// --- Case mapping ----------------------------------------------------------------------
// The class library's one-to-one mapping, so that these helpers agree with CString.

uint32_t UpperChar(uint32_t cp)
{
    if (cp < 0x80)
        return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
    return (uint32_t)UnicodeToUpper((char32_t)cp);
}

uint32_t LowerChar(uint32_t cp)
{
    if (cp < 0x80)
        return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    return (uint32_t)UnicodeToLower((char32_t)cp);
}

bool IsLetterChar(uint32_t cp)
{
    if (cp < 0x80)
        return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    return UnicodeIsLetter((char32_t)cp);
}

bool IsUpperChar(uint32_t cp)
{
    return LowerChar(cp) != cp;
}
bool IsLowerChar(uint32_t cp)
{
    return UpperChar(cp) != cp;
}

// --- Folding tables ---------------------------------------------------------------------

namespace {

// Plain letters of U+00C0 to U+00FF; '.' keeps the character.
const char kLatin1Fold[65] = "AAAAAAAC"
                             "EEEEIIII"
                             "TNOOOOOx"
                             "OUUUUYTs"
                             "aaaaaaac"
                             "eeeeiiii"
                             "tnooooo."
                             "ouuuuyty";
// Plain letters of U+0100 to U+017F.
const char kLatinExtAFold[129] = "AaAaAaCcCcCcCcDd"
                                 "DdEeEeEeEeEeGgGg"
                                 "GgGgHhHhIiIiIiIi"
                                 "IiIiJjKkkLlLlLlL"
                                 "lLlNnNnNnnNnOoOo"
                                 "OoOoRrRrRrSsSsSs"
                                 "SsTtTtTtUuUuUuUu"
                                 "UuUuWwYyYZzZzZzs";

struct CTables {
    // Accent and case folding of U+0000 to U+017F; other characters are computed.
    uint32_t accent[0x180];
    uint32_t upper[0x180];
    CTables()
    {
        for (uint32_t c = 0; c < 0x180; ++c) {
            uint32_t f = c;
            if (c >= 0xC0 && c <= 0xFF) {
                if (kLatin1Fold[c - 0xC0] != '.')
                    f = (unsigned char)kLatin1Fold[c - 0xC0];
            } else if (c >= 0x100) {
                f = (unsigned char)kLatinExtAFold[c - 0x100];
            }
            switch (c) {
            case 0xA2:
                f = 'c';
                break;  // cent sign
            case 0xA5:
                f = 'Y';
                break;  // yen sign
            case 0xAA:
                f = 'a';
                break;  // feminine ordinal
            case 0xB5:
                f = 'u';
                break;  // micro sign
            case 0xBA:
                f = 'o';
                break;  // masculine ordinal
            default:
                break;
            }
            accent[c] = f;
            upper[c] = (f >= 'a' && f <= 'z') ? f - 32 : (f < 0x80 ? f : UpperChar(f));
        }
    }
};

const CTables& Tables()
{
    static const CTables tables;
    return tables;
}

inline uint32_t AccentFoldFast(const CTables& t, uint32_t cp)
{
    if (cp < 0x180)
        return t.accent[cp];
    if (cp == 0x192)
        return 'f';  // florin
    return cp;
}

inline uint32_t CaseFoldFast(const CTables& t, uint32_t cp)
{
    if (cp < 0x180)
        return t.upper[cp];
    if (cp == 0x192)
        return 'F';
    return UpperChar(cp);
}

const char* Expansion(uint32_t cp)
{
    switch (cp) {
    case 0xC6:
        return "AE";
    case 0xE6:
        return "ae";
    case 0x152:
        return "OE";
    case 0x153:
        return "oe";
    case 0xDF:
        return "ss";
    case 0x132:
        return "IJ";
    case 0x133:
        return "ij";
    default:
        return nullptr;
    }
}

// Reads characters of a text through a folding table, forward or backward.
struct CFoldReader {
    const char* begin;
    const char* end;
    const char* p;
    bool noCase;
    bool backward;
    const CTables& t;
    CFoldReader(const char* s, size_t n, bool nc, bool back)
        : begin(s), end(s + n), p(back ? s + n : s), noCase(nc), backward(back), t(Tables())
    {}
    bool AtEnd() const { return backward ? p <= begin : p >= end; }
    uint32_t Next()
    {
        uint32_t cp;
        if (backward)
            cp = Utf8::DecodeBack(begin, p);
        else if ((unsigned char)*p < 0x80)
            cp = (unsigned char)*p++;
        else
            cp = Utf8::Decode(p, end);
        return noCase ? CaseFoldFast(t, cp) : AccentFoldFast(t, cp);
    }
};

inline size_t Length(LPCTSTR s, int len)
{
    if (!s)
        return 0;
    return len < 0 ? strlen(s) : (size_t)len;
}

void FoldInto(std::u32string& out, const char* s, size_t n, bool noCase)
{
    out.clear();
    CFoldReader r(s, n, noCase, false);
    while (!r.AtEnd())
        out += (char32_t)r.Next();
}

}  // namespace

void BuildCharTables()
{
    (void)Tables();
}

uint32_t AccentFoldChar(uint32_t cp)
{
    return AccentFoldFast(Tables(), cp);
}
uint32_t CaseFoldChar(uint32_t cp)
{
    return CaseFoldFast(Tables(), cp);
}

CString FoldAccents(LPCTSTR text, BOOL bExpand)
{
    const size_t n = Length(text, -1);
    std::string out;
    out.reserve(n);
    const char* p = text;
    const char* end = text + n;
    const CTables& t = Tables();
    while (p < end) {
        if ((unsigned char)*p < 0x80) {
            out += *p++;
            continue;
        }
        const uint32_t cp = Utf8::Decode(p, end);
        if (const char* two = Expansion(cp)) {
            out += bExpand ? two : std::string(1, two[0]);
            continue;
        }
        Utf8::Append(out, AccentFoldFast(t, cp));
    }
    return CString(out.c_str(), (int)out.size());
}

int CompareText(LPCTSTR a, LPCTSTR b, UINT flags, int lenA, int lenB)
{
    const size_t na = Length(a, lenA);
    const size_t nb = Length(b, lenB);
    if ((flags & CT_EMPTYLAST) && (na == 0) != (nb == 0))
        return na == 0 ? 1 : -1;

    CFoldReader ra(a ? a : "", na, (flags & CT_NOCASE) != 0, (flags & CT_FROMEND) != 0);
    CFoldReader rb(b ? b : "", nb, (flags & CT_NOCASE) != 0, (flags & CT_FROMEND) != 0);
    const bool limited = (flags & (CT_PREFIX | CT_SECONDLEN)) != 0;
    const bool toShorter = (flags & CT_PREFIX) != 0;
    for (;;) {
        const bool endA = ra.AtEnd();
        const bool endB = rb.AtEnd();
        if (endA && endB)
            return 0;
        if (endB)
            return limited ? 0 : 1;  // the second text's characters are all compared
        if (endA)
            return toShorter ? 0 : -1;
        const uint32_t ca = ra.Next();
        const uint32_t cb = rb.Next();
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
}

namespace {
// The bytes of UTF-8, extended past U+10FFFF the way UTF-8 was first defined: a longer form
// starts with a larger byte, so byte order is the order of the characters' numbers.
void AppendOrderedChar(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return;
    }
    int n;  // continuation bytes
    unsigned lead;
    if (cp < 0x800) {
        n = 1;
        lead = 0xC0;
    } else if (cp < 0x10000) {
        n = 2;
        lead = 0xE0;
    } else if (cp < 0x200000) {
        n = 3;
        lead = 0xF0;
    } else if (cp < 0x4000000) {
        n = 4;
        lead = 0xF8;
    } else if (cp < 0x80000000u) {
        n = 5;
        lead = 0xFC;
    } else {
        n = 6;  // 0xFE and six continuation bytes: 36 bits
        lead = 0xFE;
    }
    out += static_cast<char>(n == 6 ? lead : lead | (cp >> (6 * n)));
    for (int k = n - 1; k >= 0; --k)
        out += static_cast<char>(0x80 | ((cp >> (6 * k)) & 0x3F));
}
}  // namespace

size_t AppendTextSortKey(LPCTSTR text, int len, UINT flags, std::string& out)
{
    const size_t start = out.size();
    const size_t n = Length(text, len);
    // An empty text after every other one: a first byte that no other key has there.
    if (flags & CT_EMPTYLAST)
        out += static_cast<char>(n == 0 ? 2 : 1);
    const char* s = text ? text : "";
    const bool noCase = (flags & CT_NOCASE) != 0;
    size_t from = 0;
    if (!(flags & CT_FROMEND)) {
        // A run of characters that fold to plain ASCII (most of a name) is written a byte each,
        // straight into the key; the reader takes over at the first that does not.
        const CTables& t = Tables();
        const uint32_t* fold = noCase ? t.upper : t.accent;
        const size_t at = out.size();
        out.resize(at + n);
        char* o = out.data() + at;
        // Eight plain ASCII characters at a time: they keep their bytes, letters a to z in
        // capitals where case is ignored (each byte below 0x80, so the sums of a byte never
        // carry into the next).
        constexpr uint64_t kHigh = 0x8080808080808080ull;
        for (; from + 8 <= n; from += 8) {
            uint64_t w;
            std::memcpy(&w, s + from, 8);
            if (w & kHigh)
                break;
            if (noCase) {
                const uint64_t fromA = w + 0x1F1F1F1F1F1F1F1Full;  // 0x80 set from 'a' (0x61) on
                const uint64_t pastZ = w + 0x0505050505050505ull;  // 0x80 set from '{' (0x7B) on
                w ^= (fromA & ~pastZ & kHigh) >> 2;                // 0x20 off: the capital
            }
            std::memcpy(o + from, &w, 8);
        }
        for (; from < n; ++from) {
            const unsigned char c = static_cast<unsigned char>(s[from]);
            if (c >= 0x80 || fold[c] >= 0x80)
                break;
            o[from] = static_cast<char>(fold[c]);
        }
        out.resize(at + from);
    }
    CFoldReader r(s + from, n - from, noCase, (flags & CT_FROMEND) != 0);
    while (!r.AtEnd())
        AppendOrderedChar(out, r.Next());
    return out.size() - start;
}

int CompareCollated(LPCTSTR a, LPCTSTR b)
{
    return CompareText(a, b, 0);
}
int CompareCollatedNoCase(LPCTSTR a, LPCTSTR b)
{
    return CompareText(a, b, CT_NOCASE);
}

BOOL MatchText(LPCTSTR text, LPCTSTR pattern, UINT flags, int lenText, int lenPattern)
{
    const size_t nt = Length(text, lenText);
    const size_t np = Length(pattern, lenPattern);
    if (np == 0)
        return nt == 0;
    const bool noCase = (flags & MT_NOCASE) != 0;
    thread_local std::u32string ft, fp;
    FoldInto(ft, text, nt, noCase);
    FoldInto(fp, pattern, np, noCase);
    if (ft.size() < fp.size())
        return FALSE;
    switch (flags & MT_KINDMASK) {
    case MT_EXACT:
        return ft == fp;
    case MT_LEFT:
        return ft.compare(0, fp.size(), fp) == 0;
    case MT_RIGHT:
        return ft.compare(ft.size() - fp.size(), fp.size(), fp) == 0;
    default:
        return ft.find(fp) != std::u32string::npos;
    }
}

namespace {

LPCTSTR FindFolded(LPCTSTR text, LPCTSTR pattern, bool noCase)
{
    if (!text)
        return nullptr;
    if (!pattern || !*pattern)
        return text;
    const size_t nt = strlen(text);
    thread_local std::u32string fp;
    FoldInto(fp, pattern, strlen(pattern), noCase);
    // Try each character start of the text in turn.
    const char* start = text;
    const char* end = text + nt;
    while (start < end) {
        if ((size_t)(end - start) < fp.size())
            break;  // fewer bytes left than the pattern has characters
        CFoldReader r(start, (size_t)(end - start), noCase, false);
        size_t i = 0;
        while (i < fp.size() && !r.AtEnd() && r.Next() == fp[i])
            ++i;
        if (i == fp.size())
            return start;
        const char* q = start;
        Utf8::Decode(q, end);
        start = q;
    }
    return nullptr;
}

}  // namespace

LPCTSTR FindTextIgnoreCase(LPCTSTR text, LPCTSTR pattern)
{
    return FindFolded(text, pattern, true);
}
LPCTSTR FindTextMatchCase(LPCTSTR text, LPCTSTR pattern)
{
    return FindFolded(text, pattern, false);
}

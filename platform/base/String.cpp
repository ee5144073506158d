/*
 * Handles UTF-8 text at the level of raw bytes, maps case through fixed ranges, and builds the
 * string class CString on both. A CString holds one pointer to its text, with the length and
 * capacity in two ints just before it; strings without a block of their own point at one shared
 * static block. Growth goes through Reserve, which may move the text, and SetLengthInternal then
 * records the new length and writes the terminator. Positions and lengths in CString are bytes,
 * while set searches, case changes and caseless comparisons step through whole characters with
 * Utf8Decode.
 */
#include "platform/base/String.h"

#include "platform/base/Exceptions.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

// ---------------------------------------------------------------------------------------------
// UTF-8

char32_t Utf8Decode(const char* s, int len, int& pos)
{
    // Needs 0 <= pos < len, because the byte at pos is read before any length check. pos moves
    // past the whole character, or by exactly one byte when the sequence is malformed, so a loop
    // over arbitrary bytes still makes progress.
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    const unsigned char c = p[pos];
    if (c < 0x80) {
        ++pos;
        return c;
    }
    int need = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start two-byte forms of values below
    // 0x80, which must be written as one byte.
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        cp = c & 0x0F;
        // The second byte is limited further here: after 0xE0 anything below 0xA0 would be a value
        // under 0x800 written too long, and 0xED followed by 0xA0 or more would be a surrogate.
        if (c == 0xE0)
            lo = 0xA0;
        else if (c == 0xED)
            hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        cp = c & 0x07;
        // 0xF0 0x90 starts U+10000, the first value that needs four bytes; 0xF4 0x8F holds the
        // last one, U+10FFFF.
        if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // Checked before the trailing bytes are read, so a sequence cut off by the end of the text
    // never causes a read past len.
    if (len - pos - 1 < need) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= need; ++i) {
        const unsigned char t = p[pos + i];
        // Only the first trailing byte has the narrowed range lo..hi. On a mismatch just the lead
        // byte is consumed, so the offending byte is decoded again as a possible start of its own
        // character.
        if (i == 1 ? (t < lo || t > hi) : (t < 0x80 || t > 0xBF)) {
            ++pos;
            return 0xFFFD;
        }
        // Each trailing byte adds six bits. For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (t & 0x3F);
    }
    pos += need + 1;
    return cp;
}

// Writes one to four bytes without a terminator and returns how many; out needs room for four.
int Utf8Encode(char32_t cp, char* out)
{
    // Surrogates and values past the end of Unicode are replaced, so that Utf8Decode accepts
    // whatever is written here.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        cp = 0xFFFD;
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

// True when each byte lies in 0x01..0x7F, and for an empty text. A zero byte makes it false,
// unlike in Utf8IsValid.
bool IsPlainAscii(const char* s, int len)
{
    int pos = 0;
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    for (std::uint64_t w = 0; pos + 8 <= len; pos += 8) {
        // Copying into w allows a read from any address, where a cast pointer would need
        // alignment.
        std::memcpy(&w, s + pos, sizeof w);
        // A high bit set, or a zero byte (the classic test: a byte that borrows when 1 is taken).
        if ((w & highs) || ((w - ones) & ~w & highs))
            return false;
    }
    // With len 13 the loop covers bytes 0 to 7 and this reads bytes 5 to 12. It needs len >= 8, or
    // the read would begin before the text.
    if (pos < len && len >= 8) {
        // The last eight bytes, overlapping those already looked at.
        std::uint64_t w = 0;
        std::memcpy(&w, s + len - 8, sizeof w);
        return !(w & highs) && !((w - ones) & ~w & highs);
    }
    // Only texts shorter than eight bytes have anything left here. Subtracting 1 in unsigned
    // arithmetic turns 0 into a huge number, so a single comparison rejects both 0 and 0x80
    // upwards.
    for (; pos < len; ++pos)
        if (static_cast<unsigned char>(s[pos]) - 1u >= 127u)
            return false;
    return true;
}

bool Utf8IsValid(const char* s, int len)
{
    int pos = 0;
    // Eight plain ASCII bytes at a time: most texts hold nothing else.
    for (std::uint64_t w = 0; pos + 8 <= len; pos += 8) {
        std::memcpy(&w, s + pos, sizeof w);
        // pos stays at the start of this block, and the loop below goes through the rest of the
        // text character by character.
        if (w & 0x8080808080808080ull)
            break;
    }
    while (pos < len) {
        if (static_cast<unsigned char>(s[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const int start = pos;
        const char32_t cp = Utf8Decode(s, len, pos);
        // U+FFFD written out takes three bytes; one byte means a byte that was not UTF-8.
        if (cp == 0xFFFD && pos - start == 1)
            return false;
    }
    return true;
}

namespace {
// Windows-1252 0x80 to 0x9F; the five bytes it leaves undefined keep their value.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
}  // namespace

// The text is taken either wholly as UTF-8 or wholly as Windows-1252, never as a mixture: one
// malformed byte anywhere makes every byte from 0x80 up be converted on its own.
std::string StoredTextToUtf8(const char* s, int len)
{
    if (len <= 0)
        return std::string();
    if (Utf8IsValid(s, len))
        return std::string(s, static_cast<size_t>(len));
    std::string out;
    out.reserve(static_cast<size_t>(len) + 8);
    for (int i = 0; i < len; ++i) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            continue;
        }
        char buf[4];
        // From 0xA0 up the byte value is the code point itself; below that the table decides. 0xE9
        // becomes C3 A9, and 0x80 becomes U+20AC in three bytes.
        const int n = Utf8Encode(b < 0xA0 ? char32_t(kCp1252High[b - 0x80]) : char32_t(b), buf);
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

// Reverses the Windows-1252 conversion. It stops at the first character that has no single byte,
// and out then holds just the part converted so far, so callers must check the result before using
// it.
bool Utf8ToStoredSingleByte(const char* s, int len, std::string& out)
{
    out.clear();
    for (int pos = 0; pos < len;) {
        const char32_t cp = Utf8Decode(s, len, pos);
        // Code points 0x80..0x9F must go through the table, since most of those byte values stand
        // for other characters. U+20AC is found at index 0 and gives byte 0x80. A malformed byte
        // decodes to U+FFFD, which the table lacks, so it fails too.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        int b = 0;
        while (b < 32 && kCp1252High[b] != cp)
            ++b;
        if (b == 32)
            return false;
        out.push_back(static_cast<char>(0x80 + b));
    }
    return true;
}

// A negative len means that s ends at its null character. Each malformed byte counts as one
// character, as Utf8Decode steps over it alone.
int Utf8CharCount(const char* s, int len)
{
    if (!s)
        return 0;
    if (len < 0)
        len = static_cast<int>(std::strlen(s));
    int count = 0;
    for (int pos = 0; pos < len; ++count)
        Utf8Decode(s, len, pos);
    return count;
}

// Works on a copy of pos, so the caller's position stays put. pos must be below len; a malformed
// byte has length 1.
int Utf8CharLengthAt(const char* s, int len, int pos)
{
    int end = pos;
    Utf8Decode(s, len, end);
    return end - pos;
}

// Finds how many bytes to keep, at most nMaxBytes, without splitting a character. For "a€" (61 E2
// 82 AC) and a limit of 3, the search backs up to E2 at 1; that character would end at 4, so the
// result is 1.
int Utf8CutLength(const char* s, int len, int nMaxBytes)
{
    if (nMaxBytes >= len)
        return len;
    if (nMaxBytes <= 0)
        return 0;
    // A character is at most four bytes: its first byte lies at most three before the cut.
    for (int start = nMaxBytes; start >= 0 && start > nMaxBytes - 4; --start)
        if (!Utf8IsContinuation(s[start]))
            return start + Utf8CharLengthAt(s, len, start) > nMaxBytes ? start : nMaxBytes;
    // Four continuation bytes in a row belong to no single character, so there is nothing to keep
    // whole and the limit itself is used.
    return nMaxBytes;
}

// Gives the byte length of the first nChars characters, or the whole length if there are fewer.
// Zero or a negative nChars gives 0.
int Utf8PrefixBytes(const char* s, int len, int nChars)
{
    int pos = 0;
    for (int n = 0; pos < len && n < nChars; ++n)
        Utf8Decode(s, len, pos);
    return pos;
}

// cch is the full size of out including the terminator. With cch 4, "a€" leaves room for 3 bytes,
// is cut to 1, and out receives "a".
int Utf8CopyCut(char* out, size_t cch, const char* s, size_t len)
{
    if (!out || cch == 0)
        return 0;
    // One byte is set aside for the terminator, and the INT_MAX cap keeps the casts to int below
    // from overflowing.
    const size_t room = std::min<size_t>({cch - 1, len, static_cast<size_t>(INT_MAX)});
    const int n = room < len
                      ? Utf8CutLength(s, static_cast<int>(std::min<size_t>(len, INT_MAX)), static_cast<int>(room))
                      : static_cast<int>(room);
    // Skipped for zero bytes, so s may be null when len is 0; the terminator is still written.
    if (n > 0)
        std::memcpy(out, s, static_cast<size_t>(n));
    out[n] = '\0';
    return n;
}

// ---------------------------------------------------------------------------------------------
// Case mapping

namespace {

// Latin Extended-A (U+0100..U+017F): which code points are upper case in a pair whose lower
// case follows at +1.
bool ExtAUpperOfPair(char32_t cp)
{
    // Upper case falls on even code points in these ranges and on odd ones in the next two. U+0141
    // is odd and upper case, with its lower case at U+0142. U+0130, U+0131, U+0138, U+0149, U+0178
    // and U+017F lie outside the ranges because they have no partner at +1.
    if ((cp >= 0x100 && cp <= 0x12F) || (cp >= 0x132 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177))
        return cp % 2 == 0;
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E))
        return cp % 2 == 1;
    return false;
}

// A letter is the lower half of a pair exactly when the code point before it is the upper half.
bool ExtALowerOfPair(char32_t cp)
{
    return cp > 0x100 && ExtAUpperOfPair(cp - 1);
}

}  // namespace

// Maps one code point to one code point. Letters outside Latin-1, Latin Extended-A and the Greek
// and Cyrillic ranges tested here come back unchanged.
char32_t UnicodeToUpper(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= 'a' && cp <= 'z') ? cp - 0x20 : cp;
    if (cp < 0x100) {
        // U+00F7 is the division sign, sitting in the middle of the letters.
        if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)
            return cp - 0x20;
        if (cp == 0xFF)
            return 0x178;
        return cp;  // ß and µ stay
    }
    if (cp < 0x180) {
        if (ExtALowerOfPair(cp))
            return cp - 1;
        // One-way mappings: U+0131 and U+017F share their capitals with plain i and s, and
        // UnicodeToLower turns those capitals into the plain letters.
        if (cp == 0x131)
            return 'I';
        if (cp == 0x17F)
            return 'S';
        return cp;
    }
    if (cp >= 0x3AC && cp <= 0x3CE) {
        if (cp == 0x3AC)
            return 0x386;
        if (cp >= 0x3AD && cp <= 0x3AF)
            return cp - 0x25;
        // Final sigma has no capital of its own. The general offset below would give U+03A2, which
        // is unassigned, so this test must come first.
        if (cp == 0x3C2)
            return 0x3A3;
        if (cp >= 0x3B1 && cp <= 0x3CB)
            return cp - 0x20;
        if (cp == 0x3CC)
            return 0x38C;
        // The two letters left, U+03CD and U+03CE, go to U+038E and U+038F.
        if (cp >= 0x3CD)
            return cp - 0x3F;
        return cp;
    }
    if (cp >= 0x430 && cp <= 0x44F)
        return cp - 0x20;
    if (cp >= 0x450 && cp <= 0x45F)
        return cp - 0x50;
    return cp;
}

// Counterpart of UnicodeToUpper, with the same ranges and offsets reversed.
char32_t UnicodeToLower(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= 'A' && cp <= 'Z') ? cp + 0x20 : cp;
    if (cp < 0x100) {
        if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
            return cp + 0x20;
        return cp;
    }
    if (cp < 0x180) {
        if (ExtAUpperOfPair(cp))
            return cp + 1;
        if (cp == 0x130)
            return 'i';
        if (cp == 0x178)
            return 0xFF;
        return cp;
    }
    if (cp >= 0x386 && cp <= 0x3AB) {
        if (cp == 0x386)
            return 0x3AC;
        if (cp >= 0x388 && cp <= 0x38A)
            return cp + 0x25;
        if (cp == 0x38C)
            return 0x3CC;
        if (cp == 0x38E || cp == 0x38F)
            return cp + 0x3F;
        // U+03A2 is an unassigned gap; the offset would turn it into final sigma.
        if (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2)
            return cp + 0x20;
        return cp;
    }
    if (cp >= 0x410 && cp <= 0x42F)
        return cp + 0x20;
    if (cp >= 0x400 && cp <= 0x40F)
        return cp + 0x50;
    return cp;
}

namespace {

// Base letters of Latin-1 U+00C0..U+00FF and Latin Extended-A U+0100..U+017F; a space where
// the letter has no single base letter.
constexpr char kBaseLatin1[] = "AAAAAA CEEEEIIIIDNOOOOO OUUUUY  aaaaaa ceeeeiiiidnooooo ouuuuy y";
constexpr char kBaseExtA[] = "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi  JjKk LlLlLlLlLlNnNnNn   OoOoOo  "
                             "RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
// The extra 1 is the terminator. The tables are indexed by code point minus the start of the
// block, so one character too many or too few would shift every letter after it.
static_assert(sizeof(kBaseLatin1) == 0x40 + 1 && sizeof(kBaseExtA) == 0x80 + 1);

// Letters sorted as two letters.
const char* Expansion(char32_t cp)
{
    // The case of the letter is kept in its expansion; CollationWalker folds both letters itself.
    switch (cp) {
    case 0xC6:
        return "AE";
    case 0xE6:
        return "ae";
    case 0xDE:
        return "TH";
    case 0xFE:
        return "th";
    case 0xDF:
        return "ss";
    case 0x132:
        return "IJ";
    case 0x133:
        return "ij";
    case 0x152:
        return "OE";
    case 0x153:
        return "oe";
    default:
        return nullptr;
    }
}

// Going up first and then down joins letters that share a capital: final sigma goes to U+03A3 and
// then to the ordinary sigma U+03C3. Lowering alone would leave the two different.
char32_t Fold(char32_t cp)
{
    return UnicodeToLower(UnicodeToUpper(cp));
}

// Tests single bytes without the locale. Bytes of multi-byte characters are 0x80 or above, so none
// of them can be taken for a space.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

char32_t UnicodeBaseLetter(char32_t cp)
{
    // U+00C9 has index 9 and gives 'E': the accent goes, the case stays. A space in the table
    // means that the character is returned as it is.
    if (cp >= 0xC0 && cp < 0x100) {
        const char b = kBaseLatin1[cp - 0xC0];
        return b == ' ' ? cp : static_cast<char32_t>(b);
    }
    if (cp >= 0x100 && cp < 0x180) {
        const char b = kBaseExtA[cp - 0x100];
        return b == ' ' ? cp : static_cast<char32_t>(b);
    }
    // Covers the Greek vowels with tonos; the other letters in this range keep their code point.
    if (cp >= 0x386 && cp <= 0x3CE) {
        switch (cp) {
        case 0x386:
            return 0x391;
        case 0x388:
            return 0x395;
        case 0x389:
            return 0x397;
        case 0x38A:
            return 0x399;
        case 0x38C:
            return 0x39F;
        case 0x38E:
            return 0x3A5;
        case 0x38F:
            return 0x3A9;
        case 0x3AC:
            return 0x3B1;
        case 0x3AD:
            return 0x3B5;
        case 0x3AE:
            return 0x3B7;
        case 0x3AF:
            return 0x3B9;
        case 0x3CC:
            return 0x3BF;
        case 0x3CD:
            return 0x3C5;
        case 0x3CE:
            return 0x3C9;
        default:
            return cp;
        }
    }
    return cp;
}

bool UnicodeIsLetter(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
    // The three letters below U+00C0: the feminine and masculine ordinal signs and the micro sign.
    if (cp < 0xC0)
        return cp == 0xAA || cp == 0xB5 || cp == 0xBA;
    if (cp < 0x250)
        return cp != 0xD7 && cp != 0xF7;
    // Greek and Cyrillic are tested as whole ranges without U+0387, so unassigned points inside,
    // such as U+03A2, count as letters. Scripts beyond these give false.
    return (cp >= 0x386 && cp <= 0x3FF && cp != 0x387) || (cp >= 0x400 && cp <= 0x52F);
}

namespace {

// Maps every character of s[0..len) with fn into out (which may be s: no mapping in our
// tables makes a character longer). Returns the new length.
int MapChars(const char* s, int len, char* out, char32_t (*fn)(char32_t))
{
    // pos reads and o writes. As o never passes pos, mapping in place does not overwrite bytes
    // that are still to be read.
    int pos = 0, o = 0;
    while (pos < len) {
        const unsigned char c = static_cast<unsigned char>(s[pos]);
        if (c < 0x80) {
            out[o++] = static_cast<char>(fn(c));
            ++pos;
            continue;
        }
        const int start = pos;
        const char32_t cp = Utf8Decode(s, len, pos);
        if (cp == 0xFFFD && pos == start + 1) {
            out[o++] = s[start];  // keep undecodable bytes as they are
            continue;
        }
        // Encoded aside first, so that its length can be compared with the original before
        // anything is overwritten.
        char buf[4];
        const int n = Utf8Encode(fn(cp), buf);
        if (n > pos - start) {  // never happens with our tables; keep the original then
            std::memmove(out + o, s + start, static_cast<size_t>(pos - start));
            o += pos - start;
        } else {
            std::memcpy(out + o, buf, static_cast<size_t>(n));
            o += n;
        }
    }
    return o;
}

}  // namespace

LPTSTR CharUpper(LPTSTR s)
{
    if (s) {
        // The terminator has to be set again because the text can shrink: U+0131 takes two bytes
        // and its capital 'I' one.
        const int n = MapChars(s, static_cast<int>(std::strlen(s)), s, UnicodeToUpper);
        s[n] = '\0';
    }
    return s;
}

LPTSTR CharLower(LPTSTR s)
{
    if (s) {
        const int n = MapChars(s, static_cast<int>(std::strlen(s)), s, UnicodeToLower);
        s[n] = '\0';
    }
    return s;
}

// The FNV-1a scheme: XOR with the byte, then multiply, with unsigned wraparound. Bytes are hashed
// without folding, so keys that differ in case hash as different texts. A null key gives the same
// value as an empty one.
UINT HashKey(LPCTSTR key)
{
    UINT h = 2166136261u;
    if (key)
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p; ++p)
            h = (h ^ *p) * 16777619u;
    return h;
}

// ---------------------------------------------------------------------------------------------
// CString storage: [Header][text][terminator]. The empty string shares one static block whose
// capacity is 0; anything that writes first allocates.

struct CString::Header {
    int nDataLength;
    // Room for text without the terminator; blocks are allocated one byte larger than this.
    int nAllocLength;
};

namespace {

// Laid out like a Header followed by text, so GetHeader works on it with no special case.
struct EmptyBlock {
    int nDataLength;
    int nAllocLength;
    char text[8];
};
EmptyBlock g_empty = {0, 0, {0}};

// The margin below INT_MAX leaves space to add the header size and terminator without overflowing
// an int.
constexpr int kMaxLength = INT_MAX - 64;

// Comparing m_pszData with this address is how the code tells the static block from one that it
// must free.
char* EmptyData()
{
    return g_empty.text;
}

bool InSet(LPCTSTR set, char32_t cp)
{
    // A null set contains nothing.
    if (!set)
        return false;
    const int n = static_cast<int>(std::strlen(set));
    for (int pos = 0; pos < n;)
        if (Utf8Decode(set, n, pos) == cp)
            return true;
    return false;
}

// Byte length of the leading characters of s that are (want == true) or are not in set.
int SpanLength(const char* s, int len, LPCTSTR set, bool want)
{
    int pos = 0;
    while (pos < len) {
        // pos takes over next only after the character has passed the test, so the result ends on
        // a character boundary. With a null or empty set the span is 0 for want == true and the
        // whole text for false.
        int next = pos;
        const char32_t cp = Utf8Decode(s, len, next);
        if (InSet(set, cp) != want)
            break;
        pos = next;
    }
    return pos;
}

}  // namespace

static_assert(offsetof(EmptyBlock, text) == sizeof(int) * 2, "header layout");

CString::Header* CString::GetHeader() const noexcept
{
    static_assert(offsetof(Header, nDataLength) == 0 && sizeof(Header) == sizeof(int) * 2,
                  "GetLength reads the length two ints before the text");
    return reinterpret_cast<Header*>(m_pszData - sizeof(Header));
}

// Gives 0 only for the shared block, because Reserve never makes a capacity below 15.
int CString::GetAllocLength() const noexcept
{
    return GetHeader()->nAllocLength;
}

// Leaves the string empty but usable, so a second call frees nothing.
void CString::Release() noexcept
{
    if (m_pszData != EmptyData())
        std::free(GetHeader());
    m_pszData = EmptyData();
}

// Guarantees room for nCapacity bytes and keeps the text. Afterwards the string owns a heap block,
// even for a capacity of 0, and pointers into the old text may be stale.
void CString::Reserve(int nCapacity)
{
    if (nCapacity < 0)
        AfxThrowInvalidArgException();
    if (nCapacity > kMaxLength)
        AfxThrowMemoryException();
    Header* h = GetHeader();
    // The second test matters for the shared block: its capacity of 0 would satisfy a request for
    // 0, and the caller would then write into memory common to all empty strings.
    if (nCapacity <= h->nAllocLength && h->nAllocLength > 0)
        return;
    // Grows by at least half, so that repeated appends do not reallocate each time. From capacity
    // 100, a request for 101 gives 150 and one for 400 gives 400. long long keeps the sum from
    // overflowing near the maximum.
    long long grow = static_cast<long long>(h->nAllocLength) + h->nAllocLength / 2;
    long long cap = nCapacity > grow ? nCapacity : grow;
    if (cap < 15)
        cap = 15;
    if (cap > kMaxLength)
        cap = kMaxLength;
    // Read before the reallocation, after which h may point at freed memory.
    const int len = h->nDataLength;
    void* block = nullptr;
    // The shared block is static and must never reach realloc.
    if (m_pszData == EmptyData()) {
        block = std::malloc(sizeof(Header) + static_cast<size_t>(cap) + 1);
    } else {
        block = std::realloc(h, sizeof(Header) + static_cast<size_t>(cap) + 1);
    }
    // A failed realloc leaves the old block alone and m_pszData has not been changed yet, so the
    // string keeps its text when this throws.
    if (!block)
        AfxThrowMemoryException();
    auto* nh = static_cast<Header*>(block);
    nh->nDataLength = len;
    nh->nAllocLength = static_cast<int>(cap);
    m_pszData = reinterpret_cast<char*>(nh + 1);
    m_pszData[len] = '\0';
}

// Does not check the capacity of a heap block: callers must have reserved nLength bytes first.
// Only a string on the shared block gets its room here.
void CString::SetLengthInternal(int nLength)
{
    if (m_pszData == EmptyData()) {
        if (nLength == 0)
            return;
        Reserve(nLength);
    }
    GetHeader()->nDataLength = nLength;
    m_pszData[nLength] = '\0';
}

CString::CString() noexcept : m_pszData(EmptyData()) {}

// m_pszData must point at a valid block before SetString runs, since that reads the header; the
// other constructors start the same way.
CString::CString(const CString& other) : m_pszData(EmptyData())
{
    SetString(other.m_pszData, other.GetLength());
}

// Takes over the block without allocating and leaves other empty, so that only one of the two
// frees it.
CString::CString(CString&& other) noexcept : m_pszData(other.m_pszData)
{
    other.m_pszData = EmptyData();
}

CString::CString(const char* psz) : m_pszData(EmptyData())
{
    SetString(psz);
}

// A zero or negative nRepeat gives an empty string.
CString::CString(char ch, int nRepeat) : m_pszData(EmptyData())
{
    if (nRepeat > 0) {
        Reserve(nRepeat);
        std::memset(m_pszData, ch, static_cast<size_t>(nRepeat));
        SetLengthInternal(nRepeat);
    }
}

CString::CString(const char* pch, int nLength) : m_pszData(EmptyData())
{
    SetString(pch, nLength);
}

CString::CString(std::string_view sv) : m_pszData(EmptyData())
{
    // Tested before the cast to int: a view of 4294967297 bytes would otherwise be narrowed to a
    // length of 1.
    if (sv.size() > static_cast<size_t>(kMaxLength))
        AfxThrowMemoryException();
    SetString(sv.data(), static_cast<int>(sv.size()));
}

CString::~CString()
{
    Release();
}

CString& CString::operator=(const CString& other)
{
    if (this != &other)
        SetString(other.m_pszData, other.GetLength());
    return *this;
}

CString& CString::operator=(CString&& other) noexcept
{
    // Without this test, moving a string to itself would release its block and lose the text.
    if (this != &other) {
        Release();
        m_pszData = other.m_pszData;
        other.m_pszData = EmptyData();
    }
    return *this;
}

CString& CString::operator=(const char* psz)
{
    SetString(psz);
    return *this;
}

CString& CString::operator=(char ch)
{
    SetString(&ch, 1);
    return *this;
}

// Gives the memory back, whereas SetString with a null or empty source keeps the block for reuse.
void CString::Empty()
{
    Release();
}

void CString::SetString(const char* psz)
{
    // Looks one byte past the maximum at most, so an oversized text yields a length that Reserve
    // rejects instead of one that overflows int.
    SetString(psz, psz ? static_cast<int>(::strnlen(psz, static_cast<size_t>(kMaxLength) + 1)) : 0);
}

void CString::SetString(const char* pch, int nLength)
{
    if (!pch || nLength <= 0) {
        if (GetAllocLength() > 0)
            SetLengthInternal(0);
        return;
    }
    // The source may lie inside this string.
    const Header* h = GetHeader();
    // Happens when a string is assigned from a pointer into its own text. The Release below could
    // free the source before it is copied, so a separate copy is made and moved in.
    if (pch >= m_pszData && pch <= m_pszData + h->nDataLength) {
        CString copy(pch, nLength);
        *this = std::move(copy);
        return;
    }
    // The old text is no longer needed; freeing it first spares Reserve from carrying it over. If
    // that allocation then fails, the string is left empty.
    if (nLength > GetAllocLength())
        Release();
    Reserve(nLength);
    std::memcpy(m_pszData, pch, static_cast<size_t>(nLength));
    SetLengthInternal(nLength);
}

void CString::Append(const char* psz)
{
    if (psz)
        Append(psz, static_cast<int>(std::strlen(psz)));
}

void CString::Append(const char* pch, int nLength)
{
    if (!pch || nLength <= 0)
        return;
    const int len = GetLength();
    // Written as a subtraction because len + nLength itself could overflow.
    if (nLength > kMaxLength - len)
        AfxThrowMemoryException();
    // Reserve may move the block and leave pch dangling, so the piece is copied out first. The
    // nested call sees a source in another block and goes no deeper.
    if (m_pszData != EmptyData() && pch >= m_pszData && pch <= m_pszData + len) {
        CString copy(pch, nLength);
        Append(copy.m_pszData, nLength);
        return;
    }
    Reserve(len + nLength);
    std::memcpy(m_pszData + len, pch, static_cast<size_t>(nLength));
    SetLengthInternal(len + nLength);
}

char CString::GetAt(int nIndex) const
{
    // An index equal to the length is allowed and reads the terminator; SetAt refuses it, as
    // writing there would remove the terminator.
    if (nIndex < 0 || nIndex > GetLength())
        AfxThrowInvalidArgException();
    return m_pszData[nIndex];
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    m_pszData[nIndex] = ch;
}

// nCount is in bytes, so it must fall on a character boundary if the result is to stay whole
// UTF-8. A count past the end gives the whole text.
CString CString::Left(int nCount) const
{
    const int len = GetLength();
    if (nCount <= 0)
        return CString();
    return CString(m_pszData, nCount < len ? nCount : len);
}

CString CString::Mid(int nFirst) const
{
    // The full length is always enough; the other overload trims it to what remains.
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    const int len = GetLength();
    if (nFirst < 0)
        nFirst = 0;
    if (nCount <= 0 || nFirst >= len)
        return CString();
    // Comparing with len - nFirst avoids an overflow when nCount is huge. For a text of 5 bytes,
    // Mid(3, 10) returns the last 2.
    if (nCount > len - nFirst)
        nCount = len - nFirst;
    return CString(m_pszData + nFirst, nCount);
}

CString CString::Right(int nCount) const
{
    const int len = GetLength();
    if (nCount <= 0)
        return CString();
    if (nCount >= len)
        return *this;
    return CString(m_pszData + len - nCount, nCount);
}

CString CString::SpanIncluding(LPCTSTR pszCharSet) const
{
    // A null set gives an empty result here and the whole text in SpanExcluding.
    return Left(SpanLength(m_pszData, GetLength(), pszCharSet, true));
}

CString CString::SpanExcluding(LPCTSTR pszCharSet) const
{
    return Left(SpanLength(m_pszData, GetLength(), pszCharSet, false));
}

// Skips leading delimiters, so empty tokens are not returned. With "a,,b" and ",", starting at 0,
// the calls return "a" with iStart 2, "b" with iStart 4, then an empty string with iStart -1. The
// end is known by iStart being -1 after the call.
CString CString::Tokenize(LPCTSTR pszTokens, int& iStart) const
{
    const int len = GetLength();
    if (iStart >= 0 && iStart < len) {
        const int start = iStart + SpanLength(m_pszData + iStart, len - iStart, pszTokens, true);
        if (start < len) {
            const int n = SpanLength(m_pszData + start, len - start, pszTokens, false);
            // Step over the delimiter that ends the token.
            int next = start + n;
            // Decoding moves next over all bytes of a delimiter longer than one byte.
            if (next < len)
                Utf8Decode(m_pszData, len, next);
            iStart = next;
            return CString(m_pszData + start, n);
        }
    }
    iStart = -1;
    return CString();
}

// Looks for one byte; a character beyond ASCII needs the string overload.
int CString::Find(char ch, int nStart) const
{
    const int len = GetLength();
    if (nStart < 0 || nStart >= len)
        return -1;
    const void* p = std::memchr(m_pszData + nStart, ch, static_cast<size_t>(len - nStart));
    return p ? static_cast<int>(static_cast<const char*>(p) - m_pszData) : -1;
}

int CString::Find(LPCTSTR pszSub, int nStart) const
{
    const int len = GetLength();
    // nStart may equal the length here, so that an empty pszSub is found at the very end.
    if (!pszSub || nStart < 0 || nStart > len)
        return -1;
    // Searched within the known length, so that a loop over the matches of a long text costs
    // the text once (a checked strstr measures the whole rest at every call); as with strstr,
    // the search ends at a null character inside the text.
    const char* from = m_pszData + nStart;
    const auto* p =
        static_cast<const char*>(memmem(from, static_cast<size_t>(len - nStart), pszSub, std::strlen(pszSub)));
    if (!p || std::memchr(from, '\0', static_cast<size_t>(p - from)))
        return -1;
    return static_cast<int>(p - m_pszData);
}

int CString::ReverseFind(char ch) const
{
    for (int i = GetLength() - 1; i >= 0; --i)
        if (m_pszData[i] == ch)
            return i;
    return -1;
}

int CString::FindOneOf(LPCTSTR pszCharSet) const
{
    const int len = GetLength();
    const int n = SpanLength(m_pszData, len, pszCharSet, false);
    // A span that reaches the end means that no character of the set occurs.
    return n < len ? n : -1;
}

// Works byte by byte in place. An empty string never enters the loop, so the shared block is not
// written.
int CString::Replace(char chOld, char chNew)
{
    int count = 0;
    const int len = GetLength();
    for (int i = 0; i < len; ++i)
        if (m_pszData[i] == chOld) {
            m_pszData[i] = chNew;
            ++count;
        }
    return count;
}

int CString::Replace(LPCTSTR pszOld, LPCTSTR pszNew)
{
    if (!pszOld || !*pszOld)
        return 0;
    // A null replacement deletes the matches.
    if (!pszNew)
        pszNew = "";
    const int oldLen = static_cast<int>(std::strlen(pszOld));
    const int newLen = static_cast<int>(std::strlen(pszNew));
    const int len = GetLength();
    int count = 0;
    CString result;
    int pos = 0;
    for (;;) {
        // The search runs over the unchanged original, so replaced text is not searched again.
        // Replacing "aa" with "b" in "aaa" matches at 0, goes on at 2 and gives "ba" with a count
        // of 1.
        const int at = Find(pszOld, pos);
        if (at < 0)
            break;
        result.Append(m_pszData + pos, at - pos);
        result.Append(pszNew, newLen);
        pos = at + oldLen;
        ++count;
    }
    // Without a match the string keeps its block. As the result is built apart, pszOld and pszNew
    // may point into this string.
    if (count) {
        result.Append(m_pszData + pos, len - pos);
        *this = std::move(result);
    }
    return count;
}

int CString::Remove(char ch)
{
    const int len = GetLength();
    int o = 0;
    for (int i = 0; i < len; ++i)
        if (m_pszData[i] != ch)
            m_pszData[o++] = m_pszData[i];
    const int removed = len - o;
    if (removed)
        SetLengthInternal(o);
    return removed;
}

int CString::Insert(int nIndex, char ch)
{
    // The temporary string lives until the call returns, which keeps its pointer valid throughout.
    return Insert(nIndex, CString(ch).GetString());
}

int CString::Insert(int nIndex, LPCTSTR psz)
{
    const int len = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > len)
        nIndex = len;
    if (!psz || !*psz)
        return len;
    // Built as a new string, so psz may point into this one. An index outside the text has already
    // been moved to the nearer end.
    CString result(m_pszData, nIndex);
    result.Append(psz);
    result.Append(m_pszData + nIndex, len - nIndex);
    *this = std::move(result);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    const int len = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nCount <= 0 || nIndex >= len)
        return len;
    if (nCount > len - nIndex)
        nCount = len - nIndex;
    // Source and target can overlap, hence memmove. Delete(1, 2) on "abcde" moves the 2 bytes "de"
    // to position 1, giving "ade" and length 3.
    std::memmove(m_pszData + nIndex, m_pszData + nIndex + nCount, static_cast<size_t>(len - nIndex - nCount));
    SetLengthInternal(len - nCount);
    return len - nCount;
}

CString& CString::TrimLeft()
{
    const int len = GetLength();
    int n = 0;
    while (n < len && IsSpace(m_pszData[n]))
        ++n;
    // With n at 0 Delete returns at once, so text without leading spaces is not touched.
    Delete(0, n);
    return *this;
}

CString& CString::TrimLeft(char chTarget)
{
    const int len = GetLength();
    int n = 0;
    while (n < len && m_pszData[n] == chTarget)
        ++n;
    Delete(0, n);
    return *this;
}

CString& CString::TrimLeft(LPCTSTR pszTargets)
{
    Delete(0, SpanLength(m_pszData, GetLength(), pszTargets, true));
    return *this;
}

CString& CString::TrimRight()
{
    int n = GetLength();
    // Walking back by bytes is possible because the spaces tested are ASCII and never occur inside
    // a multi-byte character.
    while (n > 0 && IsSpace(m_pszData[n - 1]))
        --n;
    if (n < GetLength())
        SetLengthInternal(n);
    return *this;
}

CString& CString::TrimRight(char chTarget)
{
    int n = GetLength();
    while (n > 0 && m_pszData[n - 1] == chTarget)
        --n;
    if (n < GetLength())
        SetLengthInternal(n);
    return *this;
}

CString& CString::TrimRight(LPCTSTR pszTargets)
{
    // Walk forward so that multi-byte characters are decoded whole; remember where the
    // trailing run of target characters starts.
    const int len = GetLength();
    // runStart == len means that no run is open. In "a.b.." with the set ".", the run opened at 1
    // is dropped at b, a new one opens at 3, and the text is cut to 3 bytes.
    int pos = 0, runStart = len;
    while (pos < len) {
        const int start = pos;
        const char32_t cp = Utf8Decode(m_pszData, len, pos);
        if (InSet(pszTargets, cp)) {
            if (runStart == len)
                runStart = start;
        } else {
            runStart = len;
        }
    }
    if (runStart < len)
        SetLengthInternal(runStart);
    return *this;
}

CString& CString::Trim()
{
    // The right end goes first, so the move made by TrimLeft has fewer bytes to shift.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::Trim(LPCTSTR pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

CString& CString::MakeUpper()
{
    if (GetLength() > 0)
        SetLengthInternal(MapChars(m_pszData, GetLength(), m_pszData, UnicodeToUpper));
    return *this;
}

CString& CString::MakeLower()
{
    if (GetLength() > 0)
        SetLengthInternal(MapChars(m_pszData, GetLength(), m_pszData, UnicodeToLower));
    return *this;
}

CString& CString::MakeReverse()
{
    const int len = GetLength();
    if (len < 2)
        return *this;
    CString result;
    // Gives the heap block that the direct writes below rely on; the length is set only once all
    // bytes are in place.
    result.Reserve(len);
    // Copy characters from the end: find each character's start by walking forward once.
    std::vector<int> starts;
    starts.reserve(static_cast<size_t>(len));
    for (int pos = 0; pos < len;) {
        starts.push_back(pos);
        Utf8Decode(m_pszData, len, pos);
    }
    int end = len;
    int o = 0;
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        // end is the start of the character copied before, and so the end of this one. Bytes
        // inside a character keep their order: "a€" becomes E2 82 AC 61.
        std::memcpy(result.m_pszData + o, m_pszData + *it, static_cast<size_t>(end - *it));
        o += end - *it;
        end = *it;
    }
    result.SetLengthInternal(len);
    *this = std::move(result);
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Comparison

int CString::Compare(LPCTSTR psz) const
{
    // Orders by byte value without regard to case or language and stops at a null character inside
    // the text. A null psz counts as empty.
    const int r = std::strcmp(m_pszData, psz ? psz : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

namespace {

int CompareFolded(const char* a, const char* b)
{
    const int la = static_cast<int>(std::strlen(a));
    const int lb = static_cast<int>(std::strlen(b));
    int pa = 0, pb = 0;
    while (pa < la && pb < lb) {
        // Ordered by folded code point, so accents still count and an accented letter sorts after
        // z.
        const char32_t ca = Fold(Utf8Decode(a, la, pa));
        const char32_t cb = Fold(Utf8Decode(b, lb, pb));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // When one text is the beginning of the other, the shorter one comes first.
    if (pa < la)
        return 1;
    if (pb < lb)
        return -1;
    return 0;
}

// Walks the characters of a text as collation weights. Level 1: base letters without case
// (accents dropped, ligatures and ß expanded); level 2: characters without case; level 3:
// lower case before upper case.
class CollationWalker {
public:
    CollationWalker(const char* s, int level) : m_s(s), m_len(static_cast<int>(std::strlen(s))), m_level(level) {}

    // The next weight, or 0 at the end.
    char32_t Next()
    {
        if (m_pending) {
            // The second letter of an expansion, kept back by the previous call.
            const char32_t c = m_pending;
            m_pending = 0;
            return c;
        }
        // 0 cannot be confused with a character because the length stops at the first null. It is
        // below every weight, so a shorter text sorts first.
        if (m_pos >= m_len)
            return 0;
        const char32_t cp = Utf8Decode(m_s, m_len, m_pos);
        switch (m_level) {
        case 1: {
            // U+00C6 yields 'a' now and 'e' on the next call, so at this level it equals "AE".
            if (const char* e = Expansion(cp)) {
                m_pending = Fold(static_cast<unsigned char>(e[1]));
                return Fold(static_cast<unsigned char>(e[0]));
            }
            return Fold(UnicodeBaseLetter(cp));
        }
        case 2:
            return Fold(cp);
        default:
            // 1 for lower case or caseless, 2 for upper case
            return (UnicodeToLower(cp) != cp) ? 2 : 1;
        }
    }

private:
    // Not copied: the text must outlive the walker.
    const char* m_s;
    int m_len;
    int m_pos = 0;
    int m_level;
    char32_t m_pending = 0;
};

int CompareLevel(const char* a, const char* b, int level)
{
    CollationWalker wa(a, level), wb(b, level);
    for (;;) {
        const char32_t ca = wa.Next();
        const char32_t cb = wb.Next();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

}  // namespace

int CString::CompareNoCase(LPCTSTR psz) const
{
    return CompareFolded(m_pszData, psz ? psz : "");
}

// A later level counts only if the whole texts tie on the earlier ones, so an accent or a capital
// early in a text never outweighs a different base letter further on. "a" and "A" tie on levels 1
// and 2, then compare as 1 against 2, which puts "a" first.
int CString::Collate(LPCTSTR psz) const
{
    if (!psz)
        psz = "";
    for (int level = 1; level <= 3; ++level)
        if (const int r = CompareLevel(m_pszData, psz, level))
            return r;
    // Settles what the levels leave equal, such as the two small sigmas, so that different texts
    // do not compare as 0.
    return Compare(psz);
}

int CString::CollateNoCase(LPCTSTR psz) const
{
    if (!psz)
        psz = "";
    // Leaves out level 3, so texts that differ just in case give 0 while accents still count.
    for (int level = 1; level <= 2; ++level)
        if (const int r = CompareLevel(m_pszData, psz, level))
            return r;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Formatting

namespace {

CString FormatToString(LPCTSTR pszFormat, va_list args)
{
    CString out;
    if (!pszFormat)
        return out;
    char buf[512];
    va_list copy;
    // vsnprintf uses up its argument list, and long results need a second pass over the same
    // arguments.
    va_copy(copy, args);
    const int n = std::vsnprintf(buf, sizeof buf, pszFormat, copy);
    va_end(copy);
    // Covers a formatting error as well as an empty result; both return an empty string.
    if (n <= 0)
        return out;
    // n does not count the terminator: 511 bytes still fit into buf, 512 do not.
    if (n < static_cast<int>(sizeof buf)) {
        out.SetString(buf, n);
        return out;
    }
    char* p = out.GetBuffer(n);
    // The size is n + 1 because the block has a byte for the terminator beyond the capacity asked
    // for.
    std::vsnprintf(p, static_cast<size_t>(n) + 1, pszFormat, args);
    out.ReleaseBufferSetLength(n);
    return out;
}

}  // namespace

void CString::FormatV(LPCTSTR pszFormat, va_list args)
{
    // Format into a new string first: the arguments may point into this one.
    *this = FormatToString(pszFormat, args);
}

void CString::AppendFormatV(LPCTSTR pszFormat, va_list args)
{
    // The new text is complete before this string can grow, so arguments that point into it are
    // still valid while they are read.
    Append(FormatToString(pszFormat, args));
}

void CString::FormatRaw(LPCTSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::AppendFormatRaw(LPCTSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

// ---------------------------------------------------------------------------------------------
// Buffer access

LPTSTR CString::GetBuffer()
{
    // Asking for at least 1 byte forces a heap block, so the caller never gets the shared empty
    // text to write into.
    Reserve(GetLength() > 0 ? GetLength() : 1);
    return m_pszData;
}

// The stored length does not follow what the caller writes, so ReleaseBuffer or
// ReleaseBufferSetLength must come afterwards. The pointer holds only until the string next grows
// or releases its block.
LPTSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength < 0)
        AfxThrowInvalidArgException();
    const int len = GetLength();
    Reserve(nMinBufLength > len ? nMinBufLength : (len > 0 ? len : 1));
    return m_pszData;
}

LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    const int len = GetLength();
    GetBuffer(nNewLength);
    // Reserve leaves added memory uninitialized; clearing it makes the new part of the text
    // defined.
    if (nNewLength > len)
        std::memset(m_pszData + len, 0, static_cast<size_t>(nNewLength - len));
    SetLengthInternal(nNewLength);
    return m_pszData;
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (m_pszData == EmptyData())
        return;
    const int cap = GetAllocLength();
    // A negative length means up to the terminator the caller wrote. The scan ends at the capacity
    // in case none was written.
    if (nNewLength < 0)
        nNewLength = static_cast<int>(strnlen(m_pszData, static_cast<size_t>(cap)));
    // Keeps the terminator that SetLengthInternal writes inside the block.
    if (nNewLength > cap)
        nNewLength = cap;
    SetLengthInternal(nNewLength);
}

void CString::ReleaseBufferSetLength(int nNewLength)
{
    // A negative length means empty here, not a search for the terminator.
    ReleaseBuffer(nNewLength < 0 ? 0 : nNewLength);
}

void CString::Preallocate(int nLength)
{
    Reserve(nLength);
}

void CString::FreeExtra()
{
    if (m_pszData == EmptyData())
        return;
    if (GetLength() == 0) {
        Release();
        return;
    }
    if (GetAllocLength() > GetLength()) {
        // A fresh copy gets a block sized to the text, though never below the minimum capacity of
        // 15.
        CString copy(m_pszData, GetLength());
        *this = std::move(copy);
    }
}

// ---------------------------------------------------------------------------------------------
// Concatenation

CString operator+(const CString& a, const CString& b)
{
    CString r;
    // Reserving the sum once leaves room for both appends without another allocation.
    r.Preallocate(a.GetLength() + b.GetLength());
    r += a;
    r += b;
    return r;
}

CString operator+(const CString& a, const char* b)
{
    // The left operand is copied, so neither argument changes; the overloads below do the same.
    CString r(a);
    r += b;
    return r;
}

CString operator+(const char* a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, char b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(char a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

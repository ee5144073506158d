#include "exchange/xml/XmlText.h"

#include <cstdio>

namespace {

// Where Latin-9 differs from Latin-1.
struct CLatin9Difference {
    BYTE b;
    char32_t cp;
};
constexpr CLatin9Difference kDifferences[] = {{0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
                                              {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178}};

// The next character of UTF-8 text; a byte that starts no character stands for itself as a
// Windows-1252 byte would (text read from old files), so nothing is dropped.
char32_t NextChar(const char*& p, const char* pEnd)
{
    const unsigned char c = static_cast<unsigned char>(*p);
    int n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (n > 1 && (pEnd - p < n || !Utf8IsValid(p, n)))
        n = 0;
    if (n == 0) {
        const std::string s = StoredTextToUtf8(p, 1);
        ++p;
        const char* q = s.data();
        return NextChar(q, q + s.size());
    }
    char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (int i = 1; i < n; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(p[i]) & 0x3F);
    p += n;
    return cp;
}

// Whether XML 1.0 text can hold the character at all, even as a reference: not a control
// other than tab, line feed and carriage return, nor a surrogate, U+FFFE or U+FFFF.
bool IsXmlChar(char32_t cp)
{
    if (cp < 0x20)
        return cp == '\t' || cp == '\n' || cp == '\r';
    return !(cp >= 0xD800 && cp <= 0xDFFF) && cp != 0xFFFE && cp != 0xFFFF;
}

// The Latin-9 byte of a character, or its numeric reference; nothing for a character that XML
// 1.0 text cannot hold (FALSE then).
bool AppendLatin9(std::string& out, char32_t cp)
{
    BYTE b = 0;
    if (!IsXmlChar(cp) || cp == '\n' || cp == '\r')
        return false;
    if (!UnicodeToLatin9(cp, b) || (b >= 0x80 && b <= 0x9F)) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "&#%u;", static_cast<unsigned>(cp));
        out += buf;
        return true;
    }
    out += static_cast<char>(b);
    return true;
}

std::string Escape(const CString& text, BOOL bAttribute)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.GetLength()) + 8);
    const char* p = text.GetString();
    const char* pEnd = p + text.GetLength();
    while (p < pEnd) {
        const char32_t cp = NextChar(p, pEnd);
        switch (cp) {
        case '\n':
            out += "&#013;";
            continue;
        case '\r':
            continue;
        case '&':
            out += "&#038;";
            continue;
        case '<':
            out += "&#060;";
            continue;
        case '>':
            out += "&#062;";
            continue;
        case '\'':
        case '"':
            if (bAttribute) {
                out += cp == '\'' ? "&#039;" : "&#034;";
                continue;
            }
            break;
        default:
            break;
        }
        AppendLatin9(out, cp);
    }
    return out;
}

}  // namespace

char32_t Latin9ToUnicode(BYTE b)
{
    for (const CLatin9Difference& d : kDifferences)
        if (d.b == b)
            return d.cp;
    return b;
}

BOOL UnicodeToLatin9(char32_t cp, BYTE& b)
{
    for (const CLatin9Difference& d : kDifferences) {
        if (d.cp == cp) {
            b = d.b;
            return TRUE;
        }
        if (d.b == cp)
            return FALSE;  // a Latin-1 character that Latin-9 replaced (the currency sign ...)
    }
    if (cp > 0xFF)
        return FALSE;
    b = static_cast<BYTE>(cp);
    return TRUE;
}

std::string XmlEscape(const CString& text)
{
    return Escape(text, FALSE);
}

std::string XmlEscapeAttribute(const CString& text)
{
    return Escape(text, TRUE);
}

std::string XmlLineToLatin9(const CString& line)
{
    std::string out;
    out.reserve(static_cast<size_t>(line.GetLength()) + 8);
    AppendXmlLineToLatin9(out, line);
    return out;
}

int AppendXmlLineToLatin9(std::string& out, const CString& line)
{
    const char* p = line.GetString();
    const char* pEnd = p + line.GetLength();
    int nLeftOut = 0;
    while (p < pEnd) {
        // Printable ASCII, most of a file, is its own byte in Latin-9.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c < 0x80) {
            out += static_cast<char>(c);
            ++p;
            continue;
        }
        if (!AppendLatin9(out, NextChar(p, pEnd)))
            ++nLeftOut;
    }
    return nLeftOut;
}

CString Latin9ToUtf8(const char* p, size_t n)
{
    std::string out;
    out.reserve(n + n / 8);
    for (size_t i = 0; i < n; ++i) {
        char buf[4];
        const int k = Utf8Encode(Latin9ToUnicode(static_cast<BYTE>(p[i])), buf);
        out.append(buf, static_cast<size_t>(k));
    }
    return CString(out.data(), static_cast<int>(out.size()));
}

LPCTSTR GetDefaultOPSXType(int fid)
{
    auto in = [fid](int lo, int hi) { return fid >= lo && fid <= hi; };
    switch (fid) {
    case 102:
    case 104:
    case 219:
    case 509:
    case 532:
    case 560:
    case 573:
    case 601:
    case 604:
    case 610:
    case 616:
    case -113:
    case -115:
    case -201:
    case -202:
        return "date";
    case 502:
    case 503:
    case 505:
    case 728:
    case -112:
    case -114:
        return "bool";
    case 611:
    case 617:
        return "currency";
    default:
        break;
    }
    if (in(11, 19))
        return "date";
    if (in(21, 29) || in(-109, -106) || in(-220, -209) || in(-229, -222))
        return "bool";
    if (in(31, 39))
        return "currency";
    if (in(41, 49))
        return "int";
    return "string";
}

#include "foundation/TextUtil.h"

#include "foundation/CharTables.h"
#include "foundation/NamedColours.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"

#include <bit>
#include <cmath>
#include <string>

namespace {
int s_inbreedingPrecision = 1;

// First character of a UTF-8 text upper-cased when it is a lower-case letter.
CString UpperFirst(const CString& text)
{
    if (text.IsEmpty())
        return text;
    int pos = 0;
    const char32_t cp = Utf8Decode(text.GetString(), text.GetLength(), pos);
    const char32_t up = UnicodeToUpper(cp);
    if (up == cp)
        return text;
    char buf[4];
    const int n = Utf8Encode(up, buf);
    return CString(buf, n) + text.Mid(pos);
}

struct SStyleFlag {
    WORD flag;
    const char* name;
    const char* displayName;
    const char* markup;
};

const SStyleFlag s_styleFlags[] = {
    {tsf_bold, "Bold", "Bold", "{b+}"},
    {tsf_italic, "Italic", "Italic", "{i+}"},
    {tsf_underline, "Underline", "Underline", "{u+}"},
    {tsf_smallcaps, "SmallCaps", "Small Caps", "{s+}"},
    {tsf_allcaps, "AllCaps", "All Caps", "{c+}"},
    {tsf_bigger, "Bigger", "1 Pt Bigger", "{h+1}"},
    {tsf_fixedwidth, "FixedWidth", nullptr, nullptr},
};

struct SStyleWord {
    const char* word;
    WORD flag;
};

const SStyleWord s_styleWords[] = {
    {"bold", tsf_bold},
    {"b", tsf_bold},
    {"italic", tsf_italic},
    {"i", tsf_italic},
    {"underline", tsf_underline},
    {"uline", tsf_underline},
    {"u", tsf_underline},
    {"smallcaps", tsf_smallcaps},
    {"scaps", tsf_smallcaps},
    {"s", tsf_smallcaps},
    {"allcaps", tsf_allcaps},
    {"caps", tsf_allcaps},
    {"a", tsf_allcaps},
    {"bigger", tsf_bigger},
    {"fixedwidth", tsf_fixedwidth},
};

CString HexColour(COLORREF colour)
{
    CString s;
    s.Format("%02X%02X%02X", static_cast<unsigned>(GetRValue(colour)), static_cast<unsigned>(GetGValue(colour)),
             static_cast<unsigned>(GetBValue(colour)));
    return s;
}

// Character classes of the pair signatures: 41 classes, -1 for none.
struct SCharClasses {
    signed char cls[128];
    SCharClasses()
    {
        for (auto& c : cls)
            c = -1;
        cls[static_cast<int>('"')] = 0;
        cls[static_cast<int>('\'')] = 0;
        cls[static_cast<int>('+')] = 1;
        cls[static_cast<int>('&')] = 1;
        for (char c : {'{', '[', '('})
            cls[static_cast<int>(c)] = 2;
        for (char c : {'}', ']', ')'})
            cls[static_cast<int>(c)] = 3;
        for (char c : {'!', '#', '$', '%', '*', ',', '-', '.', '/', ':', ';', '<', '=', '>', '?', '@', '~', '\\'})
            cls[static_cast<int>(c)] = 4;
        for (int d = 0; d < 10; ++d)
            cls['0' + d] = static_cast<signed char>(5 + d);
        for (int l = 0; l < 26; ++l) {
            cls['A' + l] = static_cast<signed char>(15 + l);
            cls['a' + l] = static_cast<signed char>(15 + l);
        }
    }
};

const SCharClasses& CharClasses()
{
    static const SCharClasses classes;
    return classes;
}

}  // namespace

// ---- Letter case --------------------------------------------------------------------------

CString ChangeTextCase(const CString& text, int kind)
{
    CString s(text);
    switch (kind) {
    case 1:
        return s.MakeUpper();
    case 2:
        return s.MakeLower();
    case 3:
        s.MakeLower();
        return UpperFirst(s);
    case 4:
        return ToTitleCase(text.GetString());
    case 5:
        return ToggleCase(text.GetString());
    }
    return s;
}

CString LowerCaseInSentence(LPCTSTR pszText)
{
    const CString text(pszText ? pszText : "");
    CString result;
    const int n = text.GetLength();
    for (int start = 0; start < n;) {
        int end = start;
        while (end < n && text[end] != ' ')
            ++end;
        CString word = text.Mid(start, end - start);
        // A word of two capitals or more, without a small letter, is an abbreviation.
        int capitals = 0;
        BOOL bSmall = FALSE;
        for (int i = 0; i < word.GetLength(); ++i) {
            const char c = word[i];
            capitals += c >= 'A' && c <= 'Z';
            bSmall = bSmall || (c >= 'a' && c <= 'z');
        }
        if (capitals < 2 || bSmall)
            word.MakeLower();
        result += word;
        for (start = end; start < n && text[start] == ' '; ++start)
            result += ' ';
    }
    return result;
}

CString GetTextCaseMenuText(int kind)
{
    switch (kind) {
    case 1:
        return "make UPPER CASE";
    case 2:
        return "make lower case";
    case 3:
        return "make Sentence case.";
    case 4:
        return "make Title Case";
    case 5:
        return "tOGGLE cASE";
    }
    return CString();
}

static const char s_caseLetters[] = "nulsto";

CString TextCaseKindToLetter(int kind)
{
    if (kind < 0 || kind > 5)
        return CString();
    return CString(s_caseLetters[kind]);
}

bool ParseTextCaseKind(const CString& text, int& kind)
{
    if (text.GetLength() != 1)
        return false;
    const char c = static_cast<char>(text[0] | 0x20);
    for (int k = 0; k < 6; ++k) {
        if (s_caseLetters[k] == c) {
            kind = k;
            return true;
        }
    }
    return false;
}

// ---- Spaces and lines ----------------------------------------------------------------------

void CollapseSpaces(CString& text)
{
    std::string out;
    const std::string_view in = text.View();
    out.reserve(in.size());
    char prev = '\0';
    for (char c : in) {
        if (!(c == ' ' && prev == ' '))
            out += c;
        prev = c;
    }
    text = CString(std::string_view(out));
}

CString JoinWithSpaces(const CString& a, const CString& b, const CString& c)
{
    CString out;
    for (const CString* p : {&a, &b, &c}) {
        if (p->IsEmpty())
            continue;
        if (!out.IsEmpty())
            out += ' ';
        out += *p;
    }
    return out;
}

CString UnwrapLineBreaks(LPCTSTR text)
{
    if (!text || !*text)
        return CString();
    CString s(text);
    s.Replace("\r\n", "\n");
    s.Replace("\n\n\n\n", "PoPlKo");
    s.Replace("\n\n\n", "XyZzY");
    s.Replace("\n\n", "PlUgH");
    s.Replace('\n', ' ');
    s.Replace("PlUgH", "\r\n");
    s.Replace("XyZzY", "\r\n\r\n");
    s.Replace("PoPlKo", "\r\n\r\n\r\n");
    return s;
}

// ---- Text-style descriptor -----------------------------------------------------------------

void ParseTextStyle(CTextStyleFlags& style, const CString& text, CString* pColourText)
{
    style.m_wFlags = 0;
    style.m_colour = AUTO_COLOUR;
    if (pColourText)
        pColourText->Empty();
    if (text.IsEmpty() || text.CompareNoCase("Normal") == 0)
        return;
    CStringArray items;
    SplitString(text, items, ' ', 0, 0, '(', ')');
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        CString item = items[i];
        item.Trim();
        if (item.IsEmpty())
            continue;
        CString lower(item);
        lower.MakeLower();
        bool known = false;
        for (const auto& w : s_styleWords) {
            if (lower == w.word) {
                style.m_wFlags |= w.flag;
                known = true;
                break;
            }
        }
        if (known)
            continue;
        if (item.GetLength() >= 2 && item[0] == '(' && item[item.GetLength() - 1] == ')')
            item = item.Mid(1, item.GetLength() - 2);
        COLORREF colour = AUTO_COLOUR;
        int number = 0;
        if (ParseColourName(item, colour))
            style.m_colour = colour;
        else if (ParseIntValue(item, number))
            style.m_colour = static_cast<COLORREF>(number);
        else
            continue;
        if (pColourText)
            *pColourText = item;
    }
}

CString TextStyleToNames(const CTextStyleFlags& style, const CString& colourText)
{
    if (style.m_wFlags == 0 && style.m_colour == AUTO_COLOUR)
        return "Normal";
    CString out;
    for (const auto& f : s_styleFlags) {
        if (style.m_wFlags & f.flag) {
            if (!out.IsEmpty())
                out += ' ';
            out += f.name;
        }
    }
    if (style.m_colour != AUTO_COLOUR) {
        CString name = colourText.IsEmpty() ? GetColourNameOrText(style.m_colour) : colourText;
        // A name of several words is bracketed so that the text parses back.
        if (name.Find(' ') >= 0)
            name = "(" + name + ")";
        if (!out.IsEmpty())
            out += ' ';
        out += name;
    }
    return out;
}

CString TextStyleToDisplayText(const CTextStyleFlags& style)
{
    CString out;
    for (const auto& f : s_styleFlags) {
        if (!f.displayName || !(style.m_wFlags & f.flag))
            continue;
        if (!out.IsEmpty())
            out += ", ";
        out += f.displayName;
    }
    if (style.m_colour != AUTO_COLOUR) {
        if (!out.IsEmpty())
            out += ", ";
        out += GetColourNameOrText(style.m_colour);
    }
    return out;
}

CString TextStyleToMarkup(const CTextStyleFlags& style)
{
    CString out;
    for (const auto& f : s_styleFlags) {
        if (f.markup && (style.m_wFlags & f.flag))
            out += f.markup;
    }
    if (style.m_colour != AUTO_COLOUR) {
        CString c;
        c.Format("{r#%02x%02x%02x}", static_cast<unsigned>(GetRValue(style.m_colour)),
                 static_cast<unsigned>(GetGValue(style.m_colour)), static_cast<unsigned>(GetBValue(style.m_colour)));
        out += c;
    }
    return out;
}

CString MarkupToHtml(const CTextStyleFlags& style, bool opening)
{
    int step = 0;
    if (style.m_wFlags & tsf_bigger)
        step += 1;
    if (style.m_wFlags & tsf_smaller)
        step -= 1;
    CStringArray tags;
    if (style.m_colour != AUTO_COLOUR || step != 0) {
        CString tag = "<font";
        if (step != 0) {
            CString v;
            v.Format(step > 0 ? " size=\"+%d\"" : " size=\"%d\"", step);
            tag += v;
        }
        if (style.m_colour != AUTO_COLOUR)
            tag += " color=\"#" + HexColour(style.m_colour) + "\"";
        tag += ">";
        tags.Add(tag);
    }
    if (style.m_wFlags & tsf_bold)
        tags.Add("<b>");
    if (style.m_wFlags & tsf_italic)
        tags.Add("<i>");
    CString out;
    if (opening) {
        for (INT_PTR i = 0; i < tags.GetSize(); ++i)
            out += tags[i];
        return out;
    }
    for (INT_PTR i = tags.GetSize() - 1; i >= 0; --i) {
        CString t = tags[i];
        t.Insert(1, '/');
        const int space = t.Find(' ');
        if (space >= 0)
            t = t.Left(space) + ">";
        out += t;
    }
    return out;
}

CString TextStyleColourToText(const CTextStyleFlags& style)
{
    return style.m_colour == AUTO_COLOUR ? CString("000000") : HexColour(style.m_colour);
}

// ---- Colours -------------------------------------------------------------------------------

COLORREF ParseColourSuffix(const CString& text)
{
    const int hash = text.Find('#');
    if (hash < 0)
        return AUTO_COLOUR;
    int end = hash + 1;
    while (end < text.GetLength() && text[end] != ' ' && text[end] != '#')
        ++end;
    const CString word = text.Mid(hash + 1, end - hash - 1);
    if (word == "red")
        return 0x0000FF;
    if (word == "blue")
        return 0xFF0000;
    if (word == "green")
        return 0x009300;
    return AUTO_COLOUR;
}

void MakeColourRamp(COLORREF first, COLORREF second, int n, CDWordArray& colours)
{
    if (n <= 0)
        return;
    colours.RemoveAll();
    if (n == 1) {
        colours.Add(first);
        return;
    }
    double h1, l1, s1, h2, l2, s2;
    RgbToHsl(first, h1, l1, s1);
    RgbToHsl(second, h2, l2, s2);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / (n - 1);
        colours.Add(HslToRgb(h2, l1 + t * (l2 - l1), s1 + t * (s2 - s1)));
    }
}

// ---- String arrays -------------------------------------------------------------------------

void TruncateAtChar(CStringArray& items, char ch, CStringArray* parallel)
{
    for (INT_PTR i = 0; i < items.GetSize();) {
        const int pos = items[i].Find(ch);
        if (pos < 0) {
            ++i;
            continue;
        }
        if (pos == 0 && parallel) {
            items.RemoveAt(i);
            if (i < parallel->GetSize())
                parallel->RemoveAt(i);
            continue;
        }
        items[i] = items[i].Left(pos);
        ++i;
    }
}

// ---- Hexadecimal text ----------------------------------------------------------------------

CString HexEncodeString(const CString& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(static_cast<size_t>(text.GetLength()) * 2);
    for (unsigned char c : text.View()) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return CString(std::string_view(out));
}

static int HexNibble(char c)
{
    const int value = HexDigitValue(c);
    return value >= 0 ? value : (c - '0') & 15;  // not validated
}

bool HexDecodeString(const CString& text, CString& out)
{
    std::string bytes;
    const std::string_view in = text.View();
    for (size_t i = 0; i + 1 < in.size(); i += 2)
        bytes += static_cast<char>((HexNibble(in[i]) << 4) | HexNibble(in[i + 1]));
    out = CString(std::string_view(bytes));
    return true;
}

// ---- Three-state value keys ----------------------------------------------------------------

CString MakeKindKey(int flag3, int value)
{
    const char letter = flag3 == 0 ? 'f' : flag3 == 1 ? 't' : 'i';
    CString s;
    s.Format("%c_%d", letter, value);
    return s;
}

bool ParseKindKey(const CString& text, int& flag3, int& value)
{
    const int us = text.Find('_');
    if (us < 0)
        return false;
    int f = 0, v = 0;
    if (!StrToBool3(text.Left(us), f) || !ParseIntValue(text.Mid(us + 1), v))
        return false;
    flag3 = f;
    value = v;
    return true;
}

CString FormatIntValue(int value)
{
    CString s;
    s.Format("%d", value);
    return s;
}

bool ParseSignedValue(const CString& text, int& value)
{
    return ParseIntValue(text, value);
}

// ---- Character-pair signatures -------------------------------------------------------------

bool MakeCharPairSignature(CCharPairSignature& signature, const CString& text)
{
    for (auto& w : signature.m_bits)
        w = 0;
    signature.m_bNotEmpty = FALSE;
    CString folded = FoldAccents(text.GetString(), TRUE);
    folded.MakeUpper();
    const auto& classes = CharClasses();
    int prev = -1;
    for (unsigned char c : folded.View()) {
        if (c >= 128 || classes.cls[c] < 0)
            continue;
        const int cls = classes.cls[c];
        if (prev >= 0) {
            const int bit = prev * 41 + cls;
            signature.m_bits[bit / 32] |= 1u << (bit % 32);
            signature.m_bNotEmpty = TRUE;
        }
        prev = cls;
    }
    return signature.m_bNotEmpty != FALSE;
}

double SignatureSimilarity(const CCharPairSignature& a, const CCharPairSignature& b)
{
    if (!a.m_bNotEmpty || !b.m_bNotEmpty)
        return 0.0;
    int both = 0, either = 0;
    for (int i = 0; i < 53; ++i) {
        both += std::popcount(a.m_bits[i] & b.m_bits[i]);
        either += std::popcount(a.m_bits[i] | b.m_bits[i]);
    }
    return either == 0 ? 0.0 : static_cast<double>(both) / either;
}

// ---- Paths and numbers ---------------------------------------------------------------------

int GetMaxEditTextLength()
{
    return 0x400000;
}

CString ResolvePath(const CString& path, const CString& baseFolder)
{
    if (IsRelativePath(path))
        return AppendPath(baseFolder.GetString(), path.GetString());
    return path;
}

double NthRoot(double n, double x)
{
    return std::exp(std::log(x) / n);
}

// ---- Shared with the bracket expressions ---------------------------------------------------

CString ReplaceChar(const CString& text, char ch, char replacement)
{
    CString s(text);
    s.Replace(ch, replacement);
    return s;
}

CString FormatPercentage(double value)
{
    return DoubleToStr(value * 100.0, -s_inbreedingPrecision) + "%";
}

int GetInbreedingPrecision()
{
    return s_inbreedingPrecision;
}

void SetInbreedingPrecision(int precision)
{
    s_inbreedingPrecision = precision;
}

// The scan of marked-up text into styled characters and inline objects: the text prepared,
// then character by character, each code read and applied by its own step (faces, sizes,
// colours, tab stops) or made into an inline object.
#include "platform/base/String.h"

#include "foundation/BracketExpr.h"
#include "foundation/CharTables.h"
#include "foundation/ColourText.h"
#include "foundation/LayoutText.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"

#include "typeset/TypesetState.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char32_t LITERAL_UNDERSCORE = 1;
// Counts in average character widths and points beyond these are taken as these, so that no
// text can make a measure overflow.
constexpr int MAX_WIDTHS = 10000;
constexpr int MAX_SPACING_POINTS = 10000;
constexpr char32_t LITERAL_COMMA = 2;
// A closing brace and a bar inside a picture's file name, which would end the code or split
// its fields.
constexpr char32_t LITERAL_CLOSE_BRACE = 3;
constexpr char32_t LITERAL_BAR = 4;

bool IsWordSeparator(char32_t c)
{
    return c < 128 && c != 0 && std::strchr(" ;.:\n\r\t-/?&'`", int(c)) != nullptr;
}

// "+", "-" or nothing when the switch argument does not act.
char SwitchSign(const CString& arg)
{
    if (arg.IsEmpty())
        return '+';
    CString a = arg;
    if (a[0] != '+' && a[0] != '-')
        a = "+" + a;
    if (a == "+" || a == "-")
        return a[0];
    return 0;
}

// A whole number of the whole text (optionally signed); FALSE for anything else.
bool WholeNumber(const CString& text, int& value)
{
    return StrToInt(text, value) != FALSE;
}

// A decimal number at the start of the field, in inches; -1 when there is none or it is negative.
int InchesToDevice(const CString& field, int ppi)
{
    const char* s = field.GetString();
    while (*s == ' ')
        ++s;
    double v = 0;
    if (!StrToDouble(s, v) || !(v >= 0) || v > 1000)
        return -1;
    return int(v * ppi + 0.5);
}

std::u32string Decode(const CString& text)
{
    std::u32string out;
    out.reserve(size_t(text.GetLength()));
    const char* s = text.GetString();
    const int n = text.GetLength();
    int pos = 0;
    while (pos < n)
        out.push_back(Utf8Decode(s, n, pos));
    return out;
}

CString Encode(const std::u32string& text, size_t from, size_t to)
{
    std::string out;
    char bytes[4];
    for (size_t i = from; i < to; ++i)
        out.append(bytes, size_t(Utf8Encode(text[i], bytes)));
    return CString(out.c_str(), int(out.size()));
}

}  // namespace

bool IsTypesetWhiteSpace(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

BOOL CTypesetter::CLayoutState::ApplyStyle(const CString& nameOrString)
{
    CTextStyle style;
    if (!CTextStyle::FromStringOrName(m_pStyles, nameOrString, style))
        return FALSE;
    m_face.m_style = style;
    m_face.m_nBold = m_face.m_nSmallCaps = m_face.m_nCaps = m_face.m_nUnderline = m_face.m_nItalic = 0;
    m_face.m_sizeAdjustments.clear();
    RealizeFace();
    return TRUE;
}

void CTypesetter::CLayoutState::RealizeFace()
{
    CTextStyle copy = m_face.m_style;
    WORD flags = copy.m_effects.m_wFlags;
    if (m_face.m_nBold)
        flags |= tsf_bold;
    if (m_face.m_nItalic)
        flags |= tsf_italic;
    if (m_face.m_nUnderline)
        flags |= tsf_underline;
    if (m_face.m_nSmallCaps)
        flags |= tsf_smallcaps;
    if (m_face.m_nCaps)
        flags |= tsf_allcaps;
    long long size = copy.m_nSize;
    for (int v : m_face.m_sizeAdjustments) {
        if (std::abs(v) < 256)
            size += v;
        else
            size += size * (v / 256) / 100;
        size = std::clamp<long long>(size, -1000000, 1000000);  // keeps repeated doublings finite
    }
    copy.m_nSize = int(std::clamp<long long>(size, 4, 100));
    m_bCaps = (flags & tsf_allcaps) != 0;
    m_bSmallCaps = (flags & tsf_smallcaps) != 0;
    copy.m_effects.m_wFlags = WORD(flags & ~(tsf_allcaps | tsf_smallcaps));
    m_nNormalFont = RealizeFont(copy.SaveToString());
    if (m_bSmallCaps) {
        int reduced = copy.m_nSize * 9 / 10;
        if (reduced == copy.m_nSize)
            --reduced;
        copy.m_nSize = reduced;
        m_nReducedFont = RealizeFont(copy.SaveToString());
    } else {
        m_nReducedFont = m_nNormalFont;
    }
}

namespace {

// The text the scan reads: its bracket expressions expanded and, when tidied, its runs of line
// feeds cut. Carriage returns stay: each is a break of its own, so a carriage return and line
// feed leave an empty paragraph between them, tidied or not.
std::u32string PrepareScanText(const CString& source, UINT flags)
{
    CString prepared = ExpandBracketExpressions(source);
    if (flags & TYPESET_TIDY)
        TidyBlankLines(prepared);
    return Decode(prepared);
}

// The code of the braces that open at text[i] and its argument, with the literal underscore,
// comma and closing brace put back; i moves past the closing brace. An empty code is code 0.
// False for an unclosed brace, which ends the text.
bool ReadCode(const std::u32string& text, size_t& i, char32_t& code, CString& arg)
{
    const size_t close = text.find('}', i + 1);
    if (close == std::u32string::npos)
        return false;
    code = 0;
    arg.Empty();
    if (close > i + 1) {
        code = text[i + 1];
        std::u32string rawArg = text.substr(i + 2, close - i - 2);
        for (char32_t& a : rawArg)
            if (a == LITERAL_UNDERSCORE)
                a = '_';
            else if (a == LITERAL_COMMA)
                a = ',';
            else if (a == LITERAL_CLOSE_BRACE)
                a = '}';
        arg = Encode(rawArg, 0, rawArg.size());
    }
    i = close + 1;
    return true;
}

// "{y#ff0000 1,#00ff00 2}": a row of symbols, each a colour and a shape; items that do not
// read are left out.
std::unique_ptr<CTypesetSymbol> MakeSymbols(const CString& arg)
{
    auto symbol = std::make_unique<CTypesetSymbol>();
    CStringArray items;
    SplitString(arg, items, ',', 0, 0, '(', ')');
    for (INT_PTR k = 0; k < items.GetSize() && symbol->m_nCount < CTypesetSymbol::MAX_SYMBOLS; ++k) {
        CStringArray parts;
        SplitString(items[k], parts, ' ');
        COLORREF colour = 0;
        int shape = 0;
        if (parts.GetSize() < 2 || !StrToColour(parts[0], colour) || !WholeNumber(parts[1], shape) || shape < 0 ||
            shape > 2)
            continue;
        symbol->m_colours[symbol->m_nCount] = colour;
        symbol->m_shapes[symbol->m_nCount] = shape;
        ++symbol->m_nCount;
    }
    return symbol;
}

}  // namespace

// "{b+}", "{i-}", "{u}", "{s+}", "{c-}": a face switch counts up or down.
void CTypesetter::CLayoutState::ApplySwitchCode(char32_t code, const CString& arg)
{
    const char sign = SwitchSign(arg);
    if (!sign)
        return;
    int& counter = code == 'b'   ? m_face.m_nBold
                   : code == 'i' ? m_face.m_nItalic
                   : code == 'u' ? m_face.m_nUnderline
                   : code == 's' ? m_face.m_nSmallCaps
                                 : m_face.m_nCaps;
    counter += sign == '+' ? 1 : -1;
    RealizeFace();
}

// "{k+}" keeps the face on the stack, "{k-}" takes it back.
void CTypesetter::CLayoutState::ApplyFaceStackCode(const CString& arg)
{
    const char sign = SwitchSign(arg);
    if (sign == '+') {
        m_ts.m_faceStack.push_back(m_face);
    } else if (sign == '-' && !m_ts.m_faceStack.empty()) {
        m_face = m_ts.m_faceStack.back();
        m_ts.m_faceStack.pop_back();
    } else {
        return;
    }
    RealizeFace();
}

// "{h+2}", "{h-20%}": a size change in points or percent, 1 to 254; "{h-}" undoes the last one
// and "{h}" is "{h+1}".
void CTypesetter::CLayoutState::ApplySizeCode(const CString& arg)
{
    const CString a = arg.IsEmpty() ? CString("+1") : arg;
    if (a[0] != '+' && a[0] != '-')
        return;
    const bool minus = a[0] == '-';
    bool percent = false;
    std::string digits;
    for (int k = 1; k < a.GetLength(); ++k) {
        if (a[k] == '%')
            percent = true;
        else if (a[k] >= '0' && a[k] <= '9')
            digits.push_back(a[k]);
    }
    if (digits.empty() && minus) {
        if (!m_face.m_sizeAdjustments.empty())
            m_face.m_sizeAdjustments.pop_back();
        RealizeFace();
        return;
    }
    const size_t firstDigit = digits.find_first_not_of('0');
    if (digits.empty() || firstDigit == std::string::npos || digits.size() - firstDigit > 3)
        return;
    const int value = std::atoi(digits.c_str() + firstDigit);
    if (value < 1 || value > 254)
        return;
    m_face.m_sizeAdjustments.push_back((minus ? -value : value) * (percent ? 256 : 1));
    RealizeFace();
}

// "{r#ff0000}": the text's colour; anything that is no colour is the automatic one.
void CTypesetter::CLayoutState::ApplyColourCode(const CString& arg)
{
    COLORREF colour = AUTO_COLOUR;
    if (!StrToColour(arg, colour))
        colour = AUTO_COLOUR;
    m_face.m_style.m_effects.m_colour = colour;
    RealizeFace();
}

// "{T3,9,14}": tab stops in average character widths, rising; else "{T4}" a tab size, the
// stops cleared.
void CTypesetter::CLayoutState::ApplyTabStopsCode(const CString& arg)
{
    CStringArray items;
    SplitString(arg, items, ',', SPLIT_KEEPEMPTY, 0, '(', ')');
    std::vector<int> stops;
    if (items.GetSize() >= 2) {
        for (INT_PTR k = 0; k < items.GetSize(); ++k) {
            int stop = 0;
            if (!WholeNumber(items[k], stop) || stop < 1 || stop > MAX_WIDTHS ||
                (!stops.empty() && stop <= stops.back()))
                break;
            stops.push_back(stop);
        }
    }
    if (!stops.empty()) {
        m_tabStops = std::move(stops);
    } else {
        m_tabStops.clear();
        int size = 0;
        if (WholeNumber(arg, size) && size > 0)
            m_nTabSize = std::min(size, MAX_WIDTHS);
    }
}

// "{pfile|width|height|gravity}": a picture, its sizes in inches; null when the fields do
// not read.
std::unique_ptr<CTypesetPicture> CTypesetter::CLayoutState::MakePicture(const CString& arg) const
{
    CStringArray fields;
    if (arg.IsEmpty())
        fields.Add(CString());
    else
        SplitString(arg, fields, '|', SPLIT_KEEPEMPTY, 0, '(', ')');
    if (fields.GetSize() < 1 || fields.GetSize() > 4)
        return nullptr;
    for (INT_PTR k = 0; k < fields.GetSize(); ++k)
        fields[k].Replace(char(LITERAL_BAR), '|');
    auto picture = std::make_unique<CTypesetPicture>();
    picture->m_strFile = fields[0];
    picture->m_picture.Load(fields[0]);
    picture->m_nWidth = fields.GetSize() > 1 ? InchesToDevice(fields[1], m_ts.m_nPPIX) : -1;
    picture->m_nHeight = fields.GetSize() > 2 ? InchesToDevice(fields[2], m_ts.m_nPPIY) : -1;
    int gravity = 0;
    if (fields.GetSize() > 3 && StrToGravity(fields[3], gravity))
        picture->m_nAlignment = gravity;
    return picture;
}

CTypesetter::CLayoutState::SCodeOutput CTypesetter::CLayoutState::ApplyCode(char32_t code, const CString& arg)
{
    SCodeOutput output;
    switch (code) {
    case 'b':
    case 'i':
    case 'u':
    case 's':
    case 'c':
        ApplySwitchCode(code, arg);
        break;
    case 'k':
        ApplyFaceStackCode(arg);
        break;
    case 'f':
        ApplyStyle(arg);
        break;
    case 'h':
        ApplySizeCode(arg);
        break;
    case 'r':
        ApplyColourCode(arg);
        break;
    case 'v': {
        int points = 0;
        if (WholeNumber(arg, points) && points >= 0)
            output.nBreakSpacing = std::min(points, MAX_SPACING_POINTS);
        break;
    }
    case 't':
        output.pObject = std::make_unique<CTypesetTabStop>();
        break;
    case 'L': {
        int margin = 0;
        if (WholeNumber(arg, margin) && margin >= 0)
            output.pObject = std::make_unique<CTypesetLeftMargin>(std::min(margin, MAX_WIDTHS));
        break;
    }
    case 'T':
        ApplyTabStopsCode(arg);
        break;
    case 'p':
        output.pObject = MakePicture(arg);
        break;
    case 'y':
        output.pObject = MakeSymbols(arg);
        break;
    default:
        break;  // empty and unknown codes are ignored
    }
    return output;
}

void CTypesetter::CLayoutState::ResetScanOutput(size_t nReserve)
{
    m_out.clear();
    m_outFont.clear();
    m_outSpacing.clear();
    m_outObject.clear();
    m_out.reserve(nReserve);
    m_outFont.reserve(nReserve);
    m_outSpacing.reserve(nReserve);
    m_outObject.reserve(nReserve);
}

void CTypesetter::CLayoutState::Scan(const CString& source, int spacing, UINT flags)
{
    const std::u32string text = PrepareScanText(source, flags);
    ResetScanOutput(text.size());

    int hidden = 0;
    bool prevSeparator = true;
    bool prevBackslash = false;
    bool plainSeen = false;
    const bool dropLeadingBreaks = (flags & TYPESET_TIDY) != 0;

    auto breakFont = [&]() { return (m_bSmallCaps && !prevSeparator) ? m_nReducedFont : m_nNormalFont; };
    auto emit = [&](char32_t c, int font, int paraSpacing, CTypesetSpecialObject* obj) {
        m_out.push_back(c);
        m_outFont.push_back(font);
        m_outSpacing.push_back(paraSpacing);
        m_outObject.push_back(obj);
    };
    auto emitBreak = [&](int paraSpacing) {
        emit('\n', breakFont(), paraSpacing, nullptr);
        prevSeparator = true;
        prevBackslash = false;
    };
    auto insertObject = [&](std::unique_ptr<CTypesetSpecialObject> obj) {
        if (hidden)
            return;  // discarded
        CTypesetSpecialObject* p = obj.get();
        m_ts.m_objects.push_back(std::move(obj));
        emit('!', breakFont(), 0, p);
        prevBackslash = false;
    };

    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const char32_t c = text[i];
        if (c != '{') {
            ++i;
            if (hidden) {
                prevBackslash = false;
                continue;
            }
            if (c == '\r' || c == '\n') {
                if (dropLeadingBreaks && !plainSeen)
                    continue;
                emitBreak(c == '\n' ? spacing : 0);
                continue;
            }
            const bool lower = IsLowerChar(uint32_t(c));
            const char32_t shown = (m_bCaps || m_bSmallCaps) ? char32_t(UpperChar(uint32_t(c))) : c;
            emit(shown, (m_bSmallCaps && lower) ? m_nReducedFont : m_nNormalFont, 0, nullptr);
            plainSeen = true;
            prevSeparator = IsWordSeparator(c);
            prevBackslash = c == '\\';
            continue;
        }
        if (prevBackslash) {
            // "\{" is a literal brace: the backslash already output becomes the brace.
            m_out.back() = '{';
            prevBackslash = false;
            ++i;
            continue;
        }
        char32_t code = 0;
        CString arg;
        if (!ReadCode(text, i, code, arg))
            break;  // an unclosed brace ends the text
        if (code == 'H') {
            if (char sign = SwitchSign(arg))
                hidden += sign == '+' ? 1 : -1;
            continue;
        }
        if (hidden)
            continue;
        SCodeOutput output = ApplyCode(code, arg);
        if (output.nBreakSpacing >= 0)
            emitBreak(output.nBreakSpacing);
        else if (output.pObject)
            insertObject(std::move(output.pObject));
    }
}

CString CTypesetter::MakePictureCode(LPCTSTR path)
{
    CString name(path ? path : "");
    name.Replace('}', char(LITERAL_CLOSE_BRACE));
    name.Replace('|', char(LITERAL_BAR));
    return "{p" + name + "}";
}

CString CTypesetter::StripCodes(LPCTSTR text)
{
    if (!text || !*text)
        return CString();
    if (!std::strpbrk(text, "_{\x01\x02"))
        return CString(text);
    std::string out;
    for (const char* p = text; *p; ++p) {
        switch (*p) {
        case '\x01':
            out.push_back('_');
            break;
        case '\x02':
            out.push_back(',');
            break;
        case '_':
            out.push_back(' ');
            break;
        case '\\':
            // "\{" is a record's own brace (escaped markup): it stays, without the backslash.
            if (p[1] == '{')
                ++p;
            out.push_back(*p);
            break;
        case '{': {
            const char* close = std::strchr(p, '}');
            if (!close)
                return CString(out.c_str(), int(out.size()));
            p = close;
            break;
        }
        default:
            out.push_back(*p);
            break;
        }
    }
    return CString(out.c_str(), int(out.size()));
}

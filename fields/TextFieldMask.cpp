/*
 * Reads a small format language that describes lines of text, matches supplied text against it,
 * and hands out the named pieces. CTextFieldMaskHelper does the work: Parse turns a definition
 * into a list of literals and named elements, Match fills the elements' values from the text, and
 * FindElement and GetElementValue read them back, so they need to run in that order.
 * CTextFieldMask is the stored form, a definition with an example and a default flag, and it
 * builds a fresh helper for each check or extraction. CTextFieldMaskMapMgr fills a map with the
 * built-in address, phone and pedigree definitions, choosing the default one by the user's
 * country.
 */
#include "fields/TextFieldMask.h"

#include "platform/base/Settings.h"

#include "foundation/CharTables.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/StringUtil.h"

#include "fields/FieldWindowServices.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Compares against fixed ranges so that the locale has no say: bytes of a multi-byte UTF-8
// character never count as letters, and so can't be part of an element name.
bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The terminating zero is not blank, which is what stops the loops that walk a string by this test
// alone.
bool IsBlank(uint32_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool IsDigitChar(uint32_t c)
{
    return c >= '0' && c <= '9';
}

// Counts characters, not bytes, because the minimum and maximum of an element are given in
// characters.
int CharLength(const CString& s)
{
    return Utf8::CharCount(s.GetString(), static_cast<size_t>(s.GetLength()));
}

// The format must hold exactly one %s and no other conversion, since a single argument is passed.
CString FormatWith(LPCTSTR format, const CString& a)
{
    CString s;
    s.Format(format, a.GetString());
    return s;
}

// Reads decimal digits; FALSE when they do not form a number that fits.
bool ReadCount(const char*& p, const char* end, int& value)
{
    long long v = 0;
    bool overflow = false;
    while (p < end && IsAsciiDigit(*p)) {
        v = v * 10 + (*p - '0');
        // Clamping at each digit keeps v * 10 + 9 far inside 64 bits however long the number is,
        // and lets the loop go on to consume all its digits. The caller's value is then INT_MAX
        // and the result false.
        if (v > INT_MAX)
            overflow = true, v = INT_MAX;
        ++p;
    }
    value = static_cast<int>(v);
    return !overflow;
}

}  // namespace

// ---- Elements --------------------------------------------------------------------------------

BOOL CTextFieldMaskHelper::CTextFieldMatchElt::IsCharOfClass(uint32_t ch) const
{
    // tmc_any takes the default branch and accepts every character, blanks included. The scan in
    // MatchAgainst relies on this to keep inner blanks in such values.
    switch (m_nClass) {
    case tmc_digits:
        return IsDigitChar(ch);
    case tmc_letters:
        return IsLetterChar(ch);
    case tmc_alnum:
        return IsLetterChar(ch) || IsDigitChar(ch);
    default:
        return TRUE;
    }
}

// Reads name, separator, class code, then optionally minimum, maximum and a delimited parameter,
// each after the same separator. The answer is an error text, empty on success, with p left at the
// first character that isn't part of the element. "ZipOrPostcode-*-0" gives that name, any
// characters and a minimum of 0; the maximum is not touched.
CString CTextFieldMaskHelper::CTextFieldMatchElt::Parse(const char*& p, const char* end)
{
    if (p >= end)
        return "element definition missing";
    const char* nameStart = p;
    // The first character is taken unchecked: the helper's Parse calls this only at a letter or
    // underscore, so the name is never empty.
    ++p;
    while (p < end && (IsAsciiLetter(*p) || IsAsciiDigit(*p) || *p == '_'))
        ++p;
    m_strName = CString(nameStart, static_cast<int>(p - nameStart));
    if (p >= end)
        return FormatWith("there is a missing separator after the element name '%s'", m_strName);
    // The definition chooses its own separator by what follows the name, so a character wanted as
    // a literal after the element can be kept free by separating with another.
    const char sep = *p;
    if (IsBlank(static_cast<BYTE>(sep)) || IsAsciiLetter(sep) || IsAsciiDigit(sep))
        return FormatWith("there is an invalid separator after the element name '%s'", m_strName);
    ++p;
    if (p >= end)
        return FormatWith("no character code is given for element '%s'", m_strName);
    switch (*p) {
    case '#':
        m_nClass = tmc_digits;
        break;
    case 'A':
        m_nClass = tmc_letters;
        break;
    case '?':
        m_nClass = tmc_alnum;
        break;
    case '*':
        m_nClass = tmc_any;
        break;
    default: {
        CString s;
        s.Format("invalid character code '%s' given in element '%s'",
                 CString(p, Utf8CharLengthAt(p, int(end - p), 0)).GetString(), m_strName.GetString());
        return s;
    }
    }
    ++p;
    if (p >= end || *p != sep)
        return CString();
    ++p;
    if (p >= end || !IsAsciiDigit(*p))
        return FormatWith("min. character count is missing for element '%s'", m_strName);
    if (!ReadCount(p, end, m_nMin))
        return FormatWith("min. character count is invalid for element '%s'", m_strName);
    if (p >= end || *p != sep)
        return CString();
    ++p;
    if (p >= end || !IsAsciiDigit(*p))
        return FormatWith("max. character count is missing for element '%s'", m_strName);
    if (!ReadCount(p, end, m_nMax))
        return FormatWith("max. character count is invalid for element '%s'", m_strName);
    // Zero means no limit on either side, so only two positive counts can contradict each other: 5
    // and 3 is refused, 5 and 0 is accepted.
    if (m_nMin > 0 && m_nMax > 0 && m_nMax < m_nMin)
        return FormatWith("max. character count is less than the min. character count for element '%s'", m_strName);
    // The character after the separator delimits the parameter, so "-#4#" stores "4" and "-##"
    // stores an empty one. At least three bytes are needed for separator and both delimiters; with
    // fewer left, the separator is treated as the start of a literal.
    if (end - p >= 3 && *p == sep) {
        const char delim = p[1];
        const char* q = p + 2;
        const char* close = static_cast<const char*>(memchr(q, delim, static_cast<size_t>(end - q)));
        if (close == nullptr)
            return FormatWith("unterminated parameter was seen for element '%s'", m_strName);
        m_strParam = CString(q, static_cast<int>(close - q));
        p = close + 1;
    }
    return CString();
}

// Takes this element's share off the front of rest and leaves the remainder for the next element
// of the line. pNext is that next element, or null at the end of the line, where nothing but the
// class limits the scan. An element stores its value even when the answer is FALSE for its length.
BOOL CTextFieldMaskHelper::CTextFieldMatchElt::MatchAgainst(CString& rest, const CTextFieldMatchElt* pNext)
{
    m_strValue.Empty();
    if (IsLiteral()) {
        auto tryLiteral = [&rest](const CString& lit) {
            // Only the bytes both sides have are compared, so text that ends before or inside a
            // literal still passes. "Bloggsville" gets past the ',' of
            // "TownOrCity-*-1,StateOrRegion-*-1" this way, and the failure is then reported for
            // StateOrRegion, the element that is really missing.
            const int k = std::min(lit.GetLength(), rest.GetLength());
            if (k == 0)
                return true;
            if (memcmp(rest.GetString(), lit.GetString(), static_cast<size_t>(k)) != 0)
                return false;
            rest = rest.Mid(k);
            return true;
        };
        if (tryLiteral(m_strLiteral))
            return TRUE;
        // Blanks at the end of a literal are optional in the text: the literal "- " also accepts a
        // bare "-".
        CString trimmed(m_strLiteral);
        TrimStringRight(trimmed);
        // Without this exit the empty remainder would compare zero bytes and match any text.
        if (trimmed.IsEmpty())
            return FALSE;  // a literal of white space only
        if (trimmed.GetLength() < m_strLiteral.GetLength() && tryLiteral(trimmed))
            return TRUE;
        return FALSE;
    }

    // These pointers look into rest's own buffer, so rest must not be changed until the scan is
    // over and the remainder has been copied out.
    const char* const begin = rest.GetString();
    const char* const end = begin + rest.GetLength();
    const char* p = begin;
    int valueChars = 0;
    std::string value;
    while (p < end) {
        const char* q = p;
        const uint32_t ch = Utf8::Decode(q, end);
        if (pNext != nullptr) {
            if (pNext->IsLiteral()) {
                const int litLen = pNext->m_strLiteral.GetLength();
                const int k = std::min(litLen, static_cast<int>(end - p));
                // A literal ends the value only once the minimum is reached; before that its
                // characters may belong to the value. As in tryLiteral, a literal cut short by the
                // end of the text counts as seen.
                if (valueChars >= m_nMin && litLen > 0 &&
                    memcmp(p, pNext->m_strLiteral.GetString(), static_cast<size_t>(k)) == 0)
                    break;
            } else if (pNext->IsCharOfClass(ch)) {
                // With no literal between two elements, the first character of the next one's
                // class ends this one, whatever the minimum. "Prefix/A/1Num/#/1" splits "AB12"
                // into "AB" and "12".
                break;
            }
        }
        // Blanks are let through for every class here, which is how leading ones get skipped;
        // those inside a digit or letter value are sorted out after the loop.
        if (!IsBlank(ch) && !IsCharOfClass(ch))
            break;
        // Leading blanks are dropped and don't count towards the minimum. From the first stored
        // character on, value is an unbroken copy of the text up to p.
        if (!(IsBlank(ch) && value.empty())) {
            value.append(p, static_cast<size_t>(q - p));
            ++valueChars;
        }
        p = q;
    }
    // White space taken in the scan ends a value of digits or letters: give the rest back.
    const char* vb = value.data();
    const char* ve = vb + value.size();
    const char* cut = vb;
    while (cut < ve) {
        const char* q = cut;
        const uint32_t ch = Utf8::Decode(q, ve);
        if (!IsCharOfClass(ch))
            break;
        cut = q;
    }
    // Because value ends exactly where p stands, its surplus bytes can be counted back from p. For
    // a digit element on "123 4567" the scan collects everything, cut stops after "123", and 5
    // bytes go back, leaving " 4567" in rest.
    const size_t giveBack = static_cast<size_t>(ve - cut);
    m_strValue = CString(vb, static_cast<int>(cut - vb));
    rest = CString(p - giveBack, static_cast<int>(end - (p - giveBack)));
    TrimStringRight(m_strValue);
    return CheckLength().IsEmpty();
}

// Gives an empty text when the value fits. A minimum of 0 makes the element optional and a maximum
// below 1 sets no upper limit.
CString CTextFieldMaskHelper::CTextFieldMatchElt::CheckLength() const
{
    const int len = CharLength(m_strValue);
    CString s;
    if (m_nMin > 0 && len < m_nMin) {
        if (len == 0)
            s.Format("the element '%s' is missing", m_strName.GetString());
        else
            s.Format("the element '%s' is too short (it is %d characters long, the minimum required is %d)",
                     m_strName.GetString(), len, m_nMin);
    } else if (m_nMax >= 1 && len > m_nMax) {
        s.Format("the element '%s' is too long (it is %d characters long, the maximum allowed is %d)",
                 m_strName.GetString(), len, m_nMax);
    }
    return s;
}

// ---- Parsing and matching ------------------------------------------------------------------

CString CTextFieldMaskHelper::Parse(const CString& definition)
{
    // Any earlier result is dropped first, and each error exit clears the list again, so a failed
    // definition leaves no elements rather than some of them.
    m_elements.clear();
    CStringArray lines;
    SplitLinesDropTrailingEmpty(definition, lines);
    for (INT_PTR line = 0; line < lines.GetSize(); ++line) {
        CString text = lines[line];
        TrimString(text);
        const char* p = text.GetString();
        const char* const end = p + text.GetLength();
        while (p < end) {
            auto elt = std::make_unique<CTextFieldMatchElt>();
            // The index counts blank definition lines too, so a blank line in the middle keeps its
            // place and Match passes over the text line standing there.
            elt->m_nLine = static_cast<int>(line);
            if (IsAsciiLetter(*p) || *p == '_') {
                const CString error = elt->Parse(p, end);
                if (!error.IsEmpty()) {
                    m_elements.clear();
                    return error;
                }
            } else {
                std::string literal;
                while (p < end && !IsAsciiLetter(*p) && *p != '_') {
                    // A backslash puts the next character into the literal even if it is a letter
                    // or underscore, which would otherwise start an element. It covers one
                    // character only: the literal "Tel" has to be written "\T\e\l".
                    if (*p == '\\') {
                        ++p;
                        if (p >= end)
                            break;
                    }
                    literal += *p++;
                }
                elt->m_strLiteral = CString(literal.data(), static_cast<int>(literal.size()));
            }
            m_elements.push_back(std::move(elt));
        }
    }
    std::vector<CString> names;
    for (const auto& e : m_elements) {
        if (!e->IsLiteral())
            names.push_back(e->m_strName);
    }
    // Sorting brings equal names together, so comparing neighbours finds every duplicate. Names
    // must be unique for lookups by name to have one answer; "Ignore" is the exception and may be
    // repeated.
    std::sort(names.begin(), names.end(),
              [](const CString& a, const CString& b) { return strcmp(a.GetString(), b.GetString()) < 0; });
    for (size_t i = 1; i < names.size(); ++i) {
        if (names[i] == names[i - 1] && names[i] != "Ignore") {
            const CString name = names[i];
            m_elements.clear();
            return FormatWith("duplicate element seen (%s)", name);
        }
    }
    return CString();
}

// Pairs text lines with definition lines by position and returns the first error, or an empty
// text. Matching goes on after an error, so the elements of later lines still get values, which
// Apply makes use of.
CString CTextFieldMaskHelper::Match(const CString& textIn, BOOL bQuoted)
{
    for (auto& e : m_elements)
        e->m_strValue.Empty();
    CString text(textIn);
    ConvertCRLFToLF(text);
    CStringArray lines;
    SplitLinesDropTrailingEmpty(text, lines);

    if (bQuoted && lines.GetSize() > 0) {
        // q becomes the smallest number of '>' marks that any line begins with, so only the
        // quoting common to all lines is removed. For "> > Main Street" and "> Town" the counts
        // are 2 and 1, and the lines become "> Main Street" and "Town". One line without a mark
        // leaves everything as it is.
        int q = INT_MAX;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
            int count = 0;
            for (const char* p = lines[i].GetString(); *p == '>' || IsBlank(static_cast<BYTE>(*p)); ++p)
                count += *p == '>';
            q = std::min(q, count);
        }
        if (q >= 1) {
            for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
                const char* p = lines[i].GetString();
                // Needs no test for the end of the string: each line was just found to have at
                // least q marks, and p stops right behind the last one counted.
                for (int seen = 0; seen < q; ++p)
                    seen += *p == '>';
                CString stripped(p);
                TrimString(stripped);
                lines[i] = stripped;
            }
        }
    }

    CString error;
    int skipped = 0;
    int lastUsed = -1;
    const int count = GetCount();
    for (INT_PTR L = 0; L < lines.GetSize(); ++L) {
        // Lines skipped at the head of quoted text are subtracted, so the following line is tried
        // against the same definition line again.
        const int formatLine = static_cast<int>(L) - skipped;
        int first = lastUsed + 1;
        while (first < count && m_elements[static_cast<size_t>(first)]->m_nLine != formatLine)
            ++first;
        // No element is left for this text line, because the definition is blank there or has
        // fewer lines. The text line is ignored without an error.
        if (first >= count)
            continue;
        int last = first;
        while (last + 1 < count && m_elements[static_cast<size_t>(last + 1)]->m_nLine == formatLine)
            ++last;
        // Set before matching, so a failure halfway through the line doesn't make the next line
        // start among this line's leftover elements.
        lastUsed = last;
        CString rest = lines[L];
        for (int i = first; i <= last; ++i) {
            CTextFieldMatchElt& elt = *m_elements[static_cast<size_t>(i)];
            const CTextFieldMatchElt* pNext = i < last ? m_elements[static_cast<size_t>(i + 1)].get() : nullptr;
            if (elt.MatchAgainst(rest, pNext))
                continue;
            // Quoted text may begin with lines that aren't part of the data. A line failing
            // against the first definition line is passed over silently and the search starts
            // again from the first element.
            if (bQuoted && formatLine == 0) {
                ++skipped;
                lastUsed = -1;
            } else if (error.IsEmpty()) {
                if (elt.IsLiteral()) {
                    error = FormatWith("'%s' was expected but not seen", elt.m_strLiteral);
                    // i counts through the whole definition, so the hint is left out only when the
                    // very first element fails and nothing earlier can be the cause.
                    if (i != 0)
                        error += " (this could be caused by an earlier inconsistency in the data)";
                } else {
                    error = FormatWith("unable to match element '%s' against the supplied data", elt.m_strName);
                }
                if (lines.GetSize() > 1) {
                    CString prefix;
                    // The number counts the lines of the supplied text from 1, with skipped lines
                    // included.
                    prefix.Format("in line %d, ", static_cast<int>(L) + 1);
                    error = prefix + error;
                }
            }
            break;
        }
    }
    // Catches elements whose line never came. With UK-3line, "123 High Street" and "Mytown" match
    // without error, and this pass then reports that StateOrRegion is missing; ZipOrPostcode, with
    // its minimum of 0, could be absent.
    if (error.IsEmpty()) {
        for (const auto& e : m_elements) {
            if (e->IsLiteral())
                continue;
            error = e->CheckLength();
            if (!error.IsEmpty())
                break;
        }
    }
    return error;
}

// Finds the first element at or after nStart, ignoring case, or -1. Literals have an empty name,
// so an inverted search returns them as well; Apply drops them again because their value is empty.
int CTextFieldMaskHelper::FindElement(const CString& name, int nStart, BOOL bPrefix, BOOL bInvert) const
{
    if (name.IsEmpty())
        return bInvert ? nStart : -1;
    for (int i = nStart < 0 ? 0 : nStart; i < GetCount(); ++i) {
        const CString& n = m_elements[static_cast<size_t>(i)]->m_strName;
        BOOL match;
        if (bPrefix)
            match = n.GetLength() >= name.GetLength() && n.Left(name.GetLength()).CompareNoCase(name) == 0;
        else
            match = n.CompareNoCase(name) == 0;
        // Compares two BOOLs directly, so bInvert must be exactly TRUE or FALSE, not just
        // non-zero.
        if (match != bInvert)
            return i;
    }
    return -1;
}

const CString& CTextFieldMaskHelper::GetElementValue(int nPos) const
{
    // Throws for a position outside the list. The reference points into the element, so it lasts
    // until the next Parse or the end of the helper, and its text changes with the next Match.
    return m_elements.at(static_cast<size_t>(nPos))->m_strValue;
}

// ---- CTextFieldMask --------------------------------------------------------------------------

BOOL CTextFieldMask::IsEqual(const CCloneableObject& other) const
{
    const auto* o = dynamic_cast<const CTextFieldMask*>(&other);
    // The flags are reduced to true or false first, so two different non-zero values are still
    // equal.
    return o != nullptr && o->m_nId == m_nId && (o->m_bDefault != 0) == (m_bDefault != 0) &&
           strcmp(o->m_strDefinition.GetString(), m_strDefinition.GetString()) == 0 &&
           strcmp(o->m_strExample.GetString(), m_strExample.GetString()) == 0;
}

void CTextFieldMask::Reset()
{
    m_nId = TEXT_FIELD_MASK_CODE;
    m_strDefinition.Empty();
    m_bDefault = FALSE;
    m_strExample.Empty();
}

// Packs a form tag, the definition, the flag and the example. The order is fixed by FromString,
// which reads the items back by position.
CString CTextFieldMask::ToString() const
{
    CStringArray items;
    items.Add("b");
    items.Add(m_strDefinition);
    items.Add(Bool3ToStr(m_bDefault ? 1 : 0));
    items.Add(m_strExample);
    return PackStringArray(items);
}

// Accepts two forms: "a" with three items, which has no example, and "b" with four. The members
// are set only after the tag, item count and flag have all been checked, so a refused text leaves
// the object in its reset state.
BOOL CTextFieldMask::FromString(const CString& text)
{
    Reset();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() < 3)
        return FALSE;
    const bool oldForm = items[0] == "a" && items.GetSize() == 3;
    const bool newForm = items[0] == "b" && items.GetSize() == 4;
    int flag = 0;
    if ((!oldForm && !newForm) || !StrToBool3(items[2], flag))
        return FALSE;
    m_strDefinition = items[1];
    m_bDefault = flag != 0;
    if (newForm)
        m_strExample = items[3];
    return TRUE;
}

CString CTextFieldMask::GetSummary() const
{
    CString out = m_strDefinition;
    if (!m_strExample.IsEmpty()) {
        out += "\n\nExample:\n";
        CStringArray lines;
        SplitLinesAtAnyBreak(lines, m_strExample);
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            out += "  " + lines[i] + "\n";
    }
    // Never returns an empty text: a mask with neither definition nor example gives a single
    // blank.
    return out.IsEmpty() ? CString(" ") : out;
}

BOOL CTextFieldMask::EditProperties(CWnd* pParent, const CString& caption, BOOL, void*, LPARAM lListKind)
{
    CFieldWindowServices* pServices = GetFieldWindowServices();
    // Without window services nothing is edited and the answer is FALSE.
    return pServices && pServices->EditTextFieldMask(*this, caption, static_cast<int>(lListKind), pParent);
}

// Returns what is wrong with the text, not a reformatted text. Empty means that it matches, or
// that text or definition is empty and there is nothing to check.
CString CTextFieldMask::FormatText(const CString& text) const
{
    if (text.IsEmpty() || m_strDefinition.IsEmpty())
        return CString();
    CTextFieldMaskHelper helper;
    const CString error = helper.Parse(m_strDefinition);
    if (!error.IsEmpty())
        return FormatWith("error in format: '%s'", error);
    return helper.Match(text, FALSE);
}

// Strips the marks from spec and reports them as flags: "!Street*" becomes "Street" with both set.
// A lone "*" or "!" leaves spec empty, for which Apply returns nothing.
void ParseElementSpec(CString& spec, BOOL& bInvert, BOOL& bPrefix)
{
    TrimString(spec);
    bInvert = spec.GetLength() > 0 && spec[0] == '!';
    if (bInvert)
        spec = spec.Mid(1);
    bPrefix = spec.GetLength() > 0 && spec[spec.GetLength() - 1] == '*';
    if (bPrefix)
        spec = spec.Left(spec.GetLength() - 1);
}

CString CTextFieldMask::Apply(const CString& text, const CString& specIn, const CString& separator) const
{
    CString spec(specIn);
    BOOL bInvert = FALSE, bPrefix = FALSE;
    ParseElementSpec(spec, bInvert, bPrefix);
    if (spec.IsEmpty() || text.IsEmpty())
        return CString();
    CTextFieldMaskHelper helper;
    if (!helper.Parse(m_strDefinition).IsEmpty())
        return CString();
    // The error is deliberately not looked at: text that matches only in part still yields the
    // elements that were found.
    helper.Match(text, FALSE);
    // A plain name gives the one value as it is, and separator plays no part.
    if (!bInvert && !bPrefix) {
        const int pos = helper.FindElement(spec, 0, FALSE, FALSE);
        return pos < 0 ? CString() : helper.GetElementValue(pos);
    }
    CString joined;
    // Collects every hit in definition order, one per line, before the separator is applied. On
    // the USA-3line example "!Street*" gathers "Bloggsville", "CA" and "12345".
    for (int pos = helper.FindElement(spec, 0, bPrefix, bInvert); pos >= 0;
         pos = helper.FindElement(spec, pos + 1, bPrefix, bInvert)) {
        const CString& value = helper.GetElementValue(pos);
        if (value.IsEmpty())
            continue;
        if (!joined.IsEmpty())
            joined += "\n";
        joined += value;
    }
    return JoinTrimmedLines(joined, separator);
}

// ---- Built-in formats ------------------------------------------------------------------------

namespace {

// Tells in which region a built-in format is the default; rgn_never marks one that is merely
// offered.
enum ERegion { rgn_never, rgn_northamerican, rgn_british, rgn_international };

struct CBuiltInFormat {
    const char* name;
    const char* definition;
    const char* example;
    ERegion defaultWhen;
};

// Exactly one row carries each region other than rgn_never, here and in kPhoneFormats. As
// IsDefaultHere is true for just one region at a time, each table yields one default; keep this
// when adding rows.
const CBuiltInFormat kAddressFormats[] = {
    {"USA-2line", "Street1-*-1\nTownOrCity-*-1,StateOrRegion-*-1 ZipOrPostcode-*-0",
     "123 Main Street\nBloggsville, CA 12345", rgn_never},
    {"USA-3line", "Street1-*-1\nTownOrCity-*-1,StateOrRegion-*-1\nZipOrPostcode-*-0",
     "123 Main Street\nBloggsville, CA\n12345", rgn_northamerican},
    {"USA-4line", "Street1-*-1\nStreet2-*-1\nTownOrCity-*-1,StateOrRegion-*-1\nZipOrPostcode-*-0",
     "Apt. 5\n123 Main Street\nBloggsville, CA\n12345", rgn_never},
    {"USA-5line", "Street1-*-1\nStreet2-*-1\nStreet3-*-1\nTownOrCity-*-1,StateOrRegion-*-1\nZipOrPostcode-*-0",
     "Apt. 5\n123 Main Street\nBloggsville\nBig City, CA\n12345", rgn_never},
    {"UK-3line", "Street1-*-1\nTownOrCity-*-1\nStateOrRegion-*-1,ZipOrPostcode-*-0",
     "123 High Street\nMytown\nAnycounty, AB1 2CD", rgn_british},
    {"UK-4line", "Street1-*-1\nStreet2-*-1\nTownOrCity-*-1\nStateOrRegion-*-1,ZipOrPostcode-*-0",
     "123 High Street\nMyvillage\nMytown\nAnycounty, AB1 2CD", rgn_never},
    {"UK-5line", "Street1-*-1\nStreet2-*-1\nStreet3-*-1\nTownOrCity-*-1\nStateOrRegion-*-1,ZipOrPostcode-*-0",
     "Little Cottage\n123 High Street\nMyvillage\nMytown\nAnycounty, AB1 2CD", rgn_never},
    {"International-4line", "Street1-*-1\nTownOrCity-*-1\nStateOrRegion-*-1,ZipOrPostcode-*-0\nCountry-*-1",
     "123 Main Street\nMytown\nMyregion, POSTAL-CODE\nMycountry", rgn_international},
    {"International-5line",
     "Street1-*-1\nStreet2-*-1\nTownOrCity-*-1\nStateOrRegion-*-1,ZipOrPostcode-*-0\nCountry-*-1",
     "123 Main Street\nMyvillage\nMytown\nMyregion, POSTAL-CODE\nMycountry", rgn_never},
    {"International-6line",
     "Street1-*-1\nStreet2-*-1\nTownOrCity-*-1\nStreet3-*-1\nStateOrRegion-*-1,ZipOrPostcode-*-0\nCountry-*-1",
     "Apt. 124\n123 Main Street\nMyvillage\nMytown\nMyregion, POSTAL-CODE\nMycountry", rgn_never},
};

const CBuiltInFormat kPhoneFormats[] = {
    {"Area-Num", "Area/#/1-Num/*/1", "123-4567", rgn_never},
    {"Area Num", "Area/#/1 Num/*/1", "123 4567", rgn_british},
    {"Area-Exchg-Num", "Area/#/1-Num1/#/1-Num2/*/1", "123-456-7890", rgn_northamerican},
    {"Area Exchg Num", "Area/#/1 Num1/#/1 Num2/*/1", "123 456 7890", rgn_never},
    {"Country Area-Num", "+CountryCode/#/1 Area/#/1-Num/*/1", "+44 1223-123456", rgn_international},
    {"Country Area Num", "+CountryCode/#/1 Area/#/1 Num/*/1", "+44 1223 123456", rgn_never},
    {"Country Area-Exchg-Num", "+CountryCode/#/1 Area/#/1-Num1/#/1-Num2/*/1", "+44 123-456-7890", rgn_never},
    {"Country Area Exchg Num", "+CountryCode/#/1 Area/#/1 Num1/#/1 Num2/*/1", "+44 123 456 7890", rgn_never},
};

const char kNotUsed[] = "Not Used";

// Works on the codes of GetRegionalCountryCode: 1 and 2 are North American, 44 is British and
// everything else, 0 included, is international.
bool IsDefaultHere(ERegion when)
{
    const int country = GetRegionalCountryCode();
    const bool northAmerican = country == 1 || country == 2;
    const bool british = country == 44;
    switch (when) {
    case rgn_northamerican:
        return northAmerican;
    case rgn_british:
        return british && !northAmerican;
    case rgn_international:
        return !northAmerican && !british;
    default:
        return false;
    }
}

// Writes the "S" branch above a node and the "D" branch below it, indenting by depth, so n
// generations give 2^n - 1 lines. For two generations these are "| S_TitledName-*-1-0",
// "_TitledName-*-1-0" and "| D_TitledName-*-1-0". The path prefix keeps the element names unique,
// as Parse demands, and the bars are read as a literal.
void AppendPedigreeLines(CStringArray& lines, const CString& path, int depth, int generations)
{
    if (depth + 1 < generations)
        AppendPedigreeLines(lines, path + "S", depth + 1, generations);
    CString line;
    for (int i = 0; i < depth; ++i)
        line += "| ";
    line += path + "_TitledName-*-1-0";
    lines.Add(line);
    if (depth + 1 < generations)
        AppendPedigreeLines(lines, path + "D", depth + 1, generations);
}

}  // namespace

int GetRegionalCountryCode()
{
    // A positive stored setting wins over the locale; a missing, zero or negative one falls
    // through to it.
    const int stored = static_cast<int>(CProfile::Get().GetProfileInt("Intl", "iCountry", -1));
    if (stored > 0)
        return stored;
    // The territory of the user's locale: en_US -> 1, en_CA -> 2, GB -> 44; others
    // international; no locale at all reads as British, as without a country setting.
    const char* locale = nullptr;
    // The first variable that isn't empty decides alone. If LC_ALL is "en", the result is 44 for
    // want of a territory, even when LANG names one.
    for (const char* var : {"LC_ALL", "LC_MONETARY", "LANG"}) {
        const char* v = getenv(var);
        if (v != nullptr && *v != 0) {
            locale = v;
            break;
        }
    }
    if (locale == nullptr || strcmp(locale, "C") == 0 || strcmp(locale, "POSIX") == 0 || strncmp(locale, "C.", 2) == 0)
        return 44;
    const char* underscore = strchr(locale, '_');
    if (underscore == nullptr)
        return 44;
    // Only the two characters after the underscore count, so "en_US.UTF-8" gives "US". Any other
    // territory, such as that of "de_DE", ends in 0.
    const CString territory(underscore + 1, 2);
    if (territory == "US")
        return 1;
    if (territory == "CA")
        return 2;
    if (territory == "GB")
        return 44;
    return 0;
}

CString GetImportableTextPedigreeLayout(int nGenerations)
{
    // Out-of-range requests are brought to the nearest limit: 0 gives two generations and 9 gives
    // five.
    if (nGenerations < 2)
        nGenerations = 2;
    if (nGenerations > 5)
        nGenerations = 5;
    CStringArray lines;
    AppendPedigreeLines(lines, CString(), 0, nGenerations);
    return JoinStrings(lines, "\n");
}

CTextFieldMaskMapMgr::CTextFieldMaskMapMgr(int nKind) : CRegDocConfigObjectMapMgr(0, 103), m_nKind(nKind)
{
    m_strKindName = "Format";
    m_strPluralName = "Formats";
}

// "Not Used" comes first, then the table's names in table order. For kinds other than address and
// phone it is the only name.
void CTextFieldMaskMapMgr::GetFixedNames(CStringArray& names) const
{
    names.RemoveAll();
    names.Add(kNotUsed);
    if (m_nKind == tfmk_address) {
        for (const auto& f : kAddressFormats)
            names.Add(f.name);
    } else if (m_nKind == tfmk_phone) {
        for (const auto& f : kPhoneFormats)
            names.Add(f.name);
    }
}

void CTextFieldMaskMapMgr::CreateDefaults(DWORD)
{
    // Leaves an entry alone if it exists and can be read, so changes made to a built-in format
    // survive. A missing or unreadable one is written anew, into both maps under the same name.
    auto ensure = [this](const CString& name, const CString& definition, const CString& example, BOOL bDefault) {
        CString existing;
        CTextFieldMask mask;
        if (m_definitions.Lookup(name, existing) && mask.FromString(existing))
            return;
        mask.Reset();
        mask.m_strDefinition = definition;
        mask.m_strExample = example;
        mask.m_bDefault = bDefault;
        m_definitions.SetAt(name, mask.ToString());
        m_ids.SetAt(name, mask.m_nId);
    };
    if (m_nKind == tfmk_pedigree) {
        // suffixes and params run in parallel, one pair per variant; the null parameter leaves the
        // layout unchanged.
        static const char* const suffixes[] = {"", " - UPPER CASE names", " - Title Case names"};
        static const char* const params[] = {nullptr, "1", "4"};
        for (int g = 2; g <= 5; ++g) {
            const CString layout = GetImportableTextPedigreeLayout(g);
            for (int v = 0; v < 3; ++v) {
                CString name;
                name.Format("PV Importable Text Pedigree - %d Gen%s", g, suffixes[v]);
                CString definition = layout;
                // Appends the element parameter to every line of the layout: "S_TitledName-*-1-0"
                // becomes "S_TitledName-*-1-0-#1#", which Parse reads as parameter "1". The search
                // text must stay in step with what AppendPedigreeLines writes.
                if (params[v] != nullptr)
                    definition =
                        ReplaceAll(layout, "TitledName-*-1-0", CString("TitledName-*-1-0-#") + params[v] + "#");
                ensure(name, definition, CString(), FALSE);
            }
        }
        return;
    }
    ensure(kNotUsed, CString(), CString(), FALSE);
    const CBuiltInFormat* formats = m_nKind == tfmk_address ? kAddressFormats : kPhoneFormats;
    const size_t count = m_nKind == tfmk_address ? std::size(kAddressFormats) : std::size(kPhoneFormats);
    // The region matters only for entries that ensure writes, so a later change of country doesn't
    // move the default flag of existing ones.
    for (size_t i = 0; i < count; ++i)
        ensure(formats[i].name, formats[i].definition, formats[i].example, IsDefaultHere(formats[i].defaultWhen));
}

// Returns the first readable entry with the flag set, in the map's own iteration order. If several
// are flagged, that order decides; if none is, the answer is "Not Used".
CString CTextFieldMaskMapMgr::GetDefaultName(const CNamedStringMap& definitions)
{
    POSITION pos = definitions.GetStartPosition();
    while (pos != nullptr) {
        CString name, text;
        definitions.GetNextAssoc(pos, name, text);
        CTextFieldMask mask;
        if (mask.FromString(text) && mask.m_bDefault)
            return name;
    }
    return kNotUsed;
}

/*
 * Implements free-text field values and the sort, search and replace criteria that act on them.
 * Text comes in through ImportFromText or ReadFromStorage, is held as UTF-8 beside a separate
 * not-set state, and goes out through GetText, FormatForOutput, GetExchangeValue or
 * WriteToStorage. Storage uses a token store where the field has one, else one of four
 * self-describing byte forms, which the writer, the reader and the measuring function must agree
 * on. Sorting either compares values directly or first fills a compact key cache: allocate, fill,
 * prepare, compare, free. Replace criteria report text changes and not-set changes separately, and
 * ApplyReplace combines the two.
 */
#include "fields/TextFieldVal.h"

#include "platform/base/Archive.h"
#include "platform/base/Assert.h"
#include "platform/base/Exceptions.h"

#include "resources/storage/ids/FieldLoadErrors.h"

#include "foundation/ByteBuffer.h"
#include "foundation/CharTables.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/StringUtil.h"
#include "foundation/TextUtil.h"
#include "foundation/TokenStore.h"

#include "fields/FieldReplaceSettings.h"
#include "fields/FieldValHost.h"
#include "fields/SortKeyCache.h"
#include "fields/TextFieldMask.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

// The value classes carry run-time type information only. The three criteria classes can also be
// created from their run-time class, which reading an object from an archive relies on.
IMPLEMENT_DYNAMIC(CTextFieldVal, CFieldVal)
IMPLEMENT_DYNAMIC(CImportAmalgamFieldVal, CTextFieldVal)
IMPLEMENT_DYNCREATE(CTextFieldCompareData, CFieldCompareData)
IMPLEMENT_DYNCREATE(CTextFieldMatchData, CFieldMatchData)
IMPLEMENT_DYNCREATE(CTextFieldReplaceData, CFieldReplaceData)

namespace {

// Counts bytes, where CharCountOf counts characters: "José" gives 5 here and 4 there. The matching
// and comparing calls take byte lengths; the replace arithmetic needs characters.
int TextLength(const CString& s)
{
    return s.GetLength();
}

int CharCountOf(const CString& s)
{
    return Utf8::CharCount(s.GetString(), static_cast<size_t>(s.GetLength()));
}

// Lines split at CR, LF or CR LF.
void SplitAnyBreak(const CString& text, CStringArray& lines)
{
    SplitLinesAtAnyBreak(lines, text);
}

// Lets GetText return a single-line text at once, without building and joining a line array.
BOOL HasLineBreak(const CString& text)
{
    return text.Find('\n') >= 0 || text.Find('\r') >= 0;
}

// Works byte by byte, which is sound for UTF-8 because the five escaped characters are ASCII and
// never occur inside a multi-byte character. An ampersand is escaped whatever follows it, so a
// text must go through here only once.
CString XmlEscape(const CString& text)
{
    CString out;
    for (const char* p = text.GetString(); *p; ++p) {
        switch (*p) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += *p;
            break;
        }
    }
    return out;
}

// The position in the table is the case code of the import parameters, so the order of the names
// must not change. Code 0 (no change) and codes outside 1 to 5 give an empty text, which
// DescribeImportParams then leaves out.
CString TextCaseChangeName(int kind)
{
    static const char* const names[] = {
        "", "make UPPER CASE", "make lower case", "make Sentence case.", "make Title Case", "tOGGLE cASE"};
    return (kind >= 1 && kind <= 5) ? CString(names[kind]) : CString();
}

// Reduces a comparison result of any size to -1, 0 or 1, so that callers may negate it or compare
// it with fixed values.
int CompareSign(int r)
{
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// ---- The 6-bit alphabet of short stored texts ----

const char kAlphabet[] = " abcdefghijklmnopqrstuvwyABCDEFGHIJKLMNOPRSTUVWY0123456789,.+;\n\r";
// A character's position is its stored code, so reordering or replacing one would change the
// meaning of texts already stored. The size is 64 codes, all that six bits can tell apart, plus
// the closing zero byte.
static_assert(sizeof(kAlphabet) == 65, "the alphabet has 64 characters");

// The reverse of the alphabet: indexed by byte, it gives the code. Bytes outside the alphabet,
// such as 'x', 'z', 'Q' or any byte of an accented letter, stay at -1, and FitsSixBit rejects a
// text that holds one.
struct CSixBitTables {
    signed char code[256];
    CSixBitTables()
    {
        memset(code, -1, sizeof code);
        for (int i = 0; i < 64; ++i)
            code[static_cast<BYTE>(kAlphabet[i])] = static_cast<signed char>(i);
    }
};

// Built on first use and shared from then on; the initialisation of a local static runs once even
// when several threads arrive together.
const CSixBitTables& SixBit()
{
    static const CSixBitTables tables;
    return tables;
}

// Whether every byte is one of the printable characters of the alphabet (line breaks and
// other control characters have codes but are never written this way).
bool FitsSixBit(const char* p, int n)
{
    const CSixBitTables& t = SixBit();
    for (int i = 0; i < n; ++i) {
        const BYTE b = static_cast<BYTE>(p[i]);
        if (b < 32 || t.code[b] < 0)
            return false;
    }
    return true;
}

// Rounds up to whole bytes: 4 codes are 24 bits and take 3 bytes, 5 codes are 30 bits and take 4.
// Writer, reader and measuring function all size the packed form with this.
int SixBitBytes(int nCodes)
{
    return (6 * nCodes + 7) / 8;
}

}  // namespace

// ---- CTextFieldVal ---------------------------------------------------------------------------

void CTextFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    // The cast to a reference throws std::bad_cast when the other value is not a text value,
    // before anything in this one has changed.
    const auto& o = dynamic_cast<const CTextFieldVal&>(other);
    CopyBase(o);
    m_strText = o.m_strText;
}

int CTextFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
{
    // Equality of values is exact, byte for byte; the sort order is CompareValues'.
    return CompareSign(strcmp(m_strText.GetString(), static_cast<const CTextFieldVal&>(other).m_strText.GetString()));
}

// A condition of another class matches nothing. Only the low three bits of the flags reach
// MatchText.
BOOL CTextFieldVal::MatchesSpecific(CReg*, const CFieldMatchData& condition, void*) const
{
    const auto* p = dynamic_cast<const CTextFieldMatchData*>(&condition);
    return p != nullptr &&
           MatchText(m_strText, p->m_strPattern, p->m_nFlags & 7, TextLength(m_strText), TextLength(p->m_strPattern));
}

CFieldCompareData* CTextFieldVal::NewCompareData(EField field, CReg*, int) const
{
    return new CTextFieldCompareData(field);
}

// A new search starts as a match on the beginning of the text, ignoring case, with the pattern
// still to be filled in.
CFieldMatchData* CTextFieldVal::NewMatchData(EField field, CReg*, void*) const
{
    auto* p = new CTextFieldMatchData(field, fcond_specific);
    p->m_nFlags = MT_LEFT | MT_NOCASE;
    return p;
}

// SetFromValue turns a value that is not set into a "not set" condition and any other into an
// exact match ignoring case. The new condition is handed over to the array.
void CTextFieldVal::AddMatchDataForValue(CFieldMatchDataArray& conditions, CReg*) const
{
    auto* p = new CTextFieldMatchData(m_field);
    p->SetFromValue(*this);
    conditions.Add(p);
}

BOOL CTextFieldVal::ApplyReplace(const CFieldReplaceData& replace)
{
    const auto* r = dynamic_cast<const CTextFieldReplaceData*>(&replace);
    if (r == nullptr)
        return FALSE;
    // ApplyTo writes 1 here when the value is to become not set, 0 when it is to be set, and
    // leaves -1 when the state stays as it is. When replacing with nothing it returns FALSE and
    // reports only through this number, so the result has to combine both.
    int nNewNull = -1;
    const BOOL changed = r->ApplyTo(IsNull(), m_strText, nNewNull);
    BOOL nullChanged = FALSE;
    if (nNewNull == 1 && !IsNull()) {
        SetNull();
        nullChanged = TRUE;
    } else if (nNewNull == 0 && IsNull()) {
        m_bNull = 0;
        nullChanged = TRUE;
    }
    return changed || nullChanged;
}

CFieldReplaceData* CTextFieldVal::NewReplaceData(EField field, CReg*, void*) const
{
    auto* r = new CTextFieldReplaceData(field);
    // The find text starts out as this value's own text; for a value that is not set, the criteria
    // keep their initial find condition.
    if (!IsNull())
        r->SetFind(MT_EXACT | MT_NOCASE, m_strText);
    return r;
}

// Gives a one-line form for display: the lines "12 High St", "" and "Leeds" become "12 High St,
// Leeds". Empty lines are removed before joining, so that no doubled commas appear.
CString CTextFieldVal::GetText(CReg*) const
{
    if (IsNull())
        return CString();
    if (!HasLineBreak(m_strText))
        return m_strText;
    CStringArray lines;
    SplitAnyBreak(m_strText, lines);
    RemoveEmptyStrings(lines);
    return JoinStrings(lines, ", ");
}

CString CTextFieldVal::GetDefaultImportParams(void*) const
{
    return BuildTextImportParams(0, CString(), CString(), FALSE);
}

CString CTextFieldVal::DescribeImportParams(const CString& params, void*) const
{
    int nCase = 0;
    CString split, table;
    BOOL bExternalKey = FALSE;
    ParseTextImportParams(params, nCase, split, table, &bExternalKey);
    CString out = TextCaseChangeName(nCase);
    // Follows the same split as ImportFromText: a multiline field uses the split text and ignores
    // the lookup table, any other field the reverse. Only parameters that can take effect are
    // described.
    if (GetFieldValHost(nullptr).IsMultilineField(m_field)) {
        if (!split.IsEmpty())
            AppendWithComma(out, "multiline split at " + split);
    } else {
        if (!table.IsEmpty())
            AppendWithComma(out, "lookup via " + table);
        if (bExternalKey)
            AppendWithComma(out, "external key");
    }
    return out;
}

CString CTextFieldVal::GetValueText(void*) const
{
    // Only the first line is shown, with dots for the rest: "Line one", CR LF, "Line two" gives
    // "Line one...". A lone CR or LF does not count as a break here.
    const int crlf = m_strText.Find("\r\n");
    return crlf >= 0 ? m_strText.Left(crlf) + "..." : m_strText;
}

int CTextFieldVal::ImportFromText(void*, const CString& textIn, const CString& params, CFieldValArray& values) const
{
    // The value is appended to what the array holds already.
    int nCase = 0;
    CString split, table;
    ParseTextImportParams(params, nCase, split, table);
    // The case change comes first, so the split text and the lookup table below are both applied
    // to the changed text.
    CString text = ChangeTextCase(textIn, nCase);
    CFieldValHost& host = GetFieldValHost(nullptr);
    if (host.IsMultilineField(m_field)) {
        // The split text becomes a line feed before the lines are cut, so "a; b" with ";" gives
        // the lines "a" and "b" after trimming. The lines are joined with LF and converted to CR
        // LF last, so every import ends with one kind of break.
        if (!split.IsEmpty())
            text = ReplaceAll(text, split, "\n");
        CStringArray lines;
        SplitString(text, lines, '\n', 0, 0, '(', ')');
        TrimStringArray(lines);
        text = ConvertLFToCRLF(JoinStrings(lines, "\n"));
    } else if (!table.IsEmpty()) {
        CString replacement;
        // A text that the table does not hold is kept as it was, so a failed lookup never loses
        // the imported value.
        if (host.LookupImportTable(table, text, replacement))
            text = replacement;
    }
    auto value = std::make_unique<CTextFieldVal>(m_field);
    // The unique pointer owns the value until it is released into the array. The result is the
    // size of the whole array, not the number added: with two values there already, this returns
    // 3.
    value->SetText(std::move(text));
    values.Add(value.release());
    return static_cast<int>(values.GetSize());
}

CString CTextFieldVal::FormatForOutput(CReg* pReg, int nEntry, const CStringArray& options, void*) const
{
    const CString text = IsNull() ? CString() : m_strText;
    if (options.GetSize() == 0)
        return text;
    // The first option can choose a complete form of output by itself, and the later options are
    // then not read. If it names none of these forms, all options are searched for an element
    // specification.
    CFieldValHost& host = GetFieldValHost(pReg);
    const CString first = options[0];
    if (first.CompareNoCase("titlehighlight") == 0)
        return text.IsEmpty() ? CString() : host.GetTitleHighlightText(tht_style, text);
    if (first.CompareNoCase("htmlcolour") == 0)
        return text.IsEmpty() ? CString() : host.GetTitleHighlightText(tht_htmlcolour, text);
    if (first.CompareNoCase("htmleffectson") == 0)
        return text.IsEmpty() ? CString() : host.GetTitleHighlightText(tht_htmleffectson, text);
    if (first.CompareNoCase("htmleffectsoff") == 0)
        return text.IsEmpty() ? CString() : host.GetTitleHighlightText(tht_htmleffectsoff, text);
    if (first.CompareNoCase("filename") == 0 || first.CompareNoCase("htmlimagefilename") == 0) {
        // The last backslash decides, and a forward slash is looked for only when there is no
        // backslash. Both "pics\dog.jpg" and "pics/dog.jpg" give "dog.jpg", and a text without
        // either is returned whole.
        int slash = text.ReverseFind('\\');
        if (slash < 0)
            slash = text.ReverseFind('/');
        return slash < 0 ? text : text.Mid(slash + 1);
    }
    if (first.CompareNoCase("htmlimagepath") == 0) {
        CString path = ResolveRelativePath(text, GetDefaultPictureFolder());
        path.Replace('\\', '/');
        return path;
    }

    CString spec;
    // Kept apart from the specification because "mask=" with nothing after it still counts as
    // given. When several options carry a specification, the last one wins.
    BOOL bHaveSpec = FALSE;
    BOOL bNoSep = FALSE;
    for (INT_PTR i = 0; i < options.GetSize(); ++i) {
        const CString& o = options[i];
        if (o.GetLength() >= 5 && o.Left(5).CompareNoCase("mask=") == 0) {
            spec = o.Mid(5);
            bHaveSpec = TRUE;
        } else if (o.GetLength() >= 8 && o.Left(8).CompareNoCase("element=") == 0) {
            spec = o.Mid(8);
            bHaveSpec = TRUE;
        }
        if (o == "nosep")
            bNoSep = TRUE;
    }
    if (!bHaveSpec)
        return text;
    // Finds the format in steps: the field that holds the format's name, that name in this entry,
    // the stored string form under the name, and the parsed mask. If a step fails, the text comes
    // out whole and unchanged rather than empty.
    const EField formatField = host.GetFormatField(m_field);
    if (formatField == FIELD_NONE)
        return text;
    CString formatName;
    if (!host.GetEntFieldText(nEntry, formatField, formatName))
        return text;
    CString stringForm;
    CTextFieldMask mask;
    if (!host.LookupTextFieldMask(formatField, formatName, stringForm) || !mask.FromString(stringForm))
        return text;
    // Several picked elements are joined by a line break in a multiline field and by a blank in
    // others, unless "nosep" was given.
    CString separator = bNoSep ? CString() : CString(host.IsMultilineField(m_field) ? "\r\n" : " ");
    // Underscores become blanks in a copy that only the mask sees, so the early returns above
    // still give the text with its underscores.
    CString source(text);
    source.Replace('_', ' ');
    return mask.Apply(source, spec, separator);
}

CString CTextFieldVal::GetExchangeTypeName(CString&) const
{
    return "string";
}

CString CTextFieldVal::GetExchangeValue(void*, CString&) const
{
    // Breaks of any kind are brought to a single LF before escaping, so the exchanged value does
    // not depend on how the text was entered.
    CStringArray lines;
    SplitAnyBreak(m_strText, lines);
    return XmlEscape(JoinStrings(lines, "\n"));
}

// ---- Stored form -----------------------------------------------------------------------------

void CTextFieldVal::WriteToStorage(CReg* pReg, CByteBuffer& out) const
{
    // The presence of a token store decides the form, and nothing in the bytes says which was
    // used. ReadFromStorage and SkipStoredTextField must therefore find the same answer for this
    // field.
    if (CTokenStore* pStore = GetFieldValHost(pReg).FindTokenStore(m_field)) {
        if (!TokeniseStored(IsNull() ? "" : m_strText.GetString(), *pStore, out))
            AfxThrowInvalidArgException();  // longer than any text a record may hold
        return;
    }
    // The single byte 0 means not set. A set but empty text is written as the single byte 128, so
    // the two stay distinct when read back.
    if (IsNull()) {
        *out.Allocate(1) = 0;
        return;
    }
    const char* p = m_strText.GetString();
    const int n = m_strText.GetLength();
    // The short form below stores length + 128 in one byte; a length of 127 would give 255, the
    // mark of this long form. Here 255 is followed by the length in four bytes, lowest first, and
    // then the text.
    if (n >= 127) {
        BYTE* q = out.Allocate(5 + static_cast<size_t>(n));
        q[0] = 255;
        q[1] = BYTE(n);
        q[2] = BYTE(n >> 8);
        q[3] = BYTE(n >> 16);
        q[4] = BYTE(n >> 24);
        memcpy(q + 5, p, static_cast<size_t>(n));
        return;
    }
    // The first byte is length + 1, between 6 and 127 here, which keeps clear of 0 for not set and
    // of 128 upwards for plain bytes. "Bella" has the codes 26, 5, 12, 12 and 1 and is written as
    // 6, 0x68, 0x53, 0x0C, 0x04: five bytes instead of six.
    if (n >= 5 && FitsSixBit(p, n)) {
        const int bytes = SixBitBytes(n);
        BYTE* q = out.Allocate(1 + static_cast<size_t>(bytes));
        q[0] = BYTE(n + 1);
        // The loop below only switches bits on, so the bytes must start at zero; this also clears
        // the unused bits at the end of the last byte.
        memset(q + 1, 0, static_cast<size_t>(bytes));
        const CSixBitTables& t = SixBit();
        int bit = 0;
        for (int i = 0; i < n; ++i) {
            const int c = t.code[static_cast<BYTE>(p[i])];
            // Each code goes in with its highest bit first, and each byte is filled from its
            // highest bit down. The reader depends on this order to take four codes from three
            // bytes.
            for (int k = 5; k >= 0; --k, ++bit) {
                if (c & (1 << k))
                    q[1 + bit / 8] |= BYTE(0x80 >> (bit % 8));
            }
        }
        return;
    }
    BYTE* q = out.Allocate(1 + static_cast<size_t>(n));
    q[0] = BYTE(n + 128);
    memcpy(q + 1, p, static_cast<size_t>(n));
}

// Takes the bytes of a stored text and marks the value as set. A zero byte in a text that is not
// plain ASCII is refused, and the value is then left untouched. Bytes that are not valid UTF-8 are
// converted, so m_strText ends up as UTF-8 either way.
BOOL CTextFieldVal::SetStoredText(const char* pText, int nBytes)
{
    if (IsPlainAscii(pText, nBytes)) {
        m_strText.SetString(pText, nBytes);
        m_bNull = 0;
        return TRUE;
    }
    if (nBytes > 0 && memchr(pText, 0, static_cast<size_t>(nBytes)))
        return FALSE;
    if (Utf8IsValid(pText, nBytes)) {
        // The usual case: taken as it is, into the value's own room.
        m_strText.SetString(pText, nBytes);
    } else {
        const std::string text = StoredTextToUtf8(pText, nBytes);
        m_strText.SetString(text.c_str(), static_cast<int>(text.size()));
    }
    m_bNull = 0;
    return TRUE;
}

// Returns the number of bytes used, which a caller needs to reach the next field, or 0 when the
// data is cut short or unreadable. A value that is not set uses one byte and returns 1, so it is
// not mistaken for a failure.
int CTextFieldVal::ReadFromStorage(CReg* pReg, const BYTE* pBytes, int nOffset, int nLength)
{
    if (pBytes == nullptr || nOffset < 0 || nLength <= 0)
        return 0;
    const BYTE* p = pBytes + nOffset;
    if (CTokenStore* pStore = GetFieldValHost(pReg).FindTokenStore(m_field)) {
        // Written straight from the stored bytes into the value's own room (a value filled
        // again keeps it).
        const int used = DetokeniseStored(pBytes, nOffset, nLength, m_strText, *pStore);
        if (used <= 0)
            return 0;
        // Words of older files may be Windows-1252: such a text is read again as such.
        const int nBytes = m_strText.GetLength();
        if (!IsPlainAscii(m_strText.GetString(), nBytes) &&
            (!Utf8IsValid(m_strText.GetString(), nBytes) || memchr(m_strText.GetString(), 0, size_t(nBytes)))) {
            // Holds the bytes in a second string, because SetStoredText overwrites m_strText while
            // it still reads from the pointer it was given.
            const CString stored = m_strText;
            if (!SetStoredText(stored.GetString(), stored.GetLength()))
                return 0;
        }
        // Only a value that was given is stored (a record's presence bit says so): an empty
        // text read back is a set, empty text, as it was written, not a value never given.
        m_bNull = 0;
        return used;
    }
    const BYTE first = p[0];
    const int avail = nLength - 1;
    if (first == 0) {
        m_strText.Empty();
        SetNull();
        return 1;
    }
    if (first == 255) {
        if (avail < 4)
            return 0;
        // Compared as unsigned numbers, so a damaged length with its top bit set counts as huge
        // and is refused instead of turning negative. The check above ensures that avail - 4 is
        // not below zero.
        const DWORD n = DWORD(p[1]) | DWORD(p[2]) << 8 | DWORD(p[3]) << 16 | DWORD(p[4]) << 24;
        if (n > DWORD(avail - 4))
            return 0;
        return SetStoredText(reinterpret_cast<const char*>(p + 5), static_cast<int>(n)) ? 5 + static_cast<int>(n) : 0;
    }
    if (first >= 128) {
        const int n = first - 128;
        if (n > avail)
            return 0;
        return SetStoredText(reinterpret_cast<const char*>(p + 1), n) ? 1 + n : 0;
    }
    // The first byte is 1 to 127 here, so the text has at most 126 characters and fits the buffer.
    // A first byte of 1 gives an empty text with no bytes after it.
    const int n = first - 1;
    const int bytes = SixBitBytes(n);
    if (bytes > avail)
        return 0;
    char buf[128];
    // Four codes from every three bytes, then what is left a bit at a time.
    int i = 0;
    for (const BYTE* q = p + 1; i + 4 <= n; i += 4, q += 3) {
        const DWORD w = DWORD(q[0]) << 16 | DWORD(q[1]) << 8 | q[2];
        buf[i] = kAlphabet[w >> 18];
        buf[i + 1] = kAlphabet[(w >> 12) & 63];
        buf[i + 2] = kAlphabet[(w >> 6) & 63];
        buf[i + 3] = kAlphabet[w & 63];
    }
    // Goes on at the first bit the fast loop did not use. For five characters that loop took four,
    // so this starts at bit 24, the top of the fourth packed byte.
    for (int bit = 6 * i; i < n; ++i) {
        int c = 0;
        for (int k = 0; k < 6; ++k, ++bit)
            c = (c << 1) | ((p[1 + bit / 8] >> (7 - bit % 8)) & 1);
        buf[i] = kAlphabet[c];
    }
    m_strText.SetString(buf, n);
    m_bNull = 0;
    return 1 + bytes;
}

// Steps over a stored text without building it. The field is needed only to learn whether it has a
// token store, since the two kinds of storage are measured differently.
int SkipStoredTextField(CReg* pReg, const BYTE* pBytes, int nOffset, int nLength, EField field)
{
    if (pBytes == nullptr || nOffset < 0 || nLength <= 0)
        return 0;
    if (GetFieldValHost(pReg).FindTokenStore(field) != nullptr)
        return MeasureStoredTokenisedText(pBytes, nOffset, nLength);
    return MeasureStoredPlainText(pBytes + nOffset, nLength);
}

// Must recognise the same four forms as ReadFromStorage and return the same sizes, or the fields
// after this one would be read from the wrong place. It looks only at lengths: a text that the
// reader refuses for its content still has a size here.
int MeasureStoredPlainText(const BYTE* p, int nAvailable)
{
    if (p == nullptr || nAvailable <= 0)
        return 0;
    const int avail = nAvailable - 1;
    const BYTE first = p[0];
    if (first == 0)
        return 1;
    if (first == 255) {
        if (avail < 4)
            return 0;
        const DWORD n = DWORD(p[1]) | DWORD(p[2]) << 8 | DWORD(p[3]) << 16 | DWORD(p[4]) << 24;
        return n > DWORD(avail - 4) ? 0 : 5 + static_cast<int>(n);
    }
    if (first >= 128)
        return first - 128 > avail ? 0 : 1 + (first - 128);
    const int bytes = SixBitBytes(first - 1);
    return bytes > avail ? 0 : 1 + bytes;
}

// ---- Import parameters -----------------------------------------------------------------------

void ParseTextImportParams(const CString& params, int& nCase, CString& split, CString& lookupTable, BOOL* pExternalKey)
{
    nCase = 0;
    split.Empty();
    lookupTable.Empty();
    if (pExternalKey)
        *pExternalKey = FALSE;
    if (params.IsEmpty())
        return;  // the usual column: nothing to read, and every value of an import asks
    // The parts are case code, split text, lookup table and external-key flag, cut at the first
    // three commas; the fourth takes all that is left. "1,;,Colours" gives upper case, the split
    // text ";" and the table "Colours", with the flag part empty.
    CString parts[4];
    int start = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == 3) {
            parts[i] = params.Mid(start);
            break;
        }
        const int comma = params.Find(',', start);
        if (comma < 0) {
            parts[i] = params.Mid(start);
            start = -1;
            break;
        }
        parts[i] = params.Mid(start, comma - start);
        start = comma + 1;
    }
    int n = 0;
    // A case code that is no number or lies outside 0 to 5 leaves the 0 set above, meaning no
    // change of case.
    if (StrToInt(parts[0], n) && n >= 0 && n <= 5)
        nCase = n;
    split = parts[1];
    lookupTable = parts[2];
    int flag = 0;
    if (pExternalKey && StrToBool3(parts[3], flag))
        *pExternalKey = flag == 1;
}

// The parts are written as they are, so neither the split text nor the table name may contain a
// comma: ParseTextImportParams would cut there and shift the parts that follow.
CString BuildTextImportParams(int nCase, const CString& split, const CString& lookupTable, BOOL bExternalKey)
{
    return IntToStr(nCase) + "," + split + "," + lookupTable + "," + Bool3ToStr(bExternalKey ? 1 : 0);
}

// ---- CTextFieldCompareData and its sort-key cache ---------------------------------------------

namespace {

// All keys of one sort lie in a single buffer, each as length, text and a zero byte, with one
// offset per position. Lengths take one byte and offsets 16 bits until the data needs more; either
// switch rewrites what is stored and is never undone. Offset 0 means that the position has no key.
struct CTextSortKeys {
    int count = 0;
    std::unique_ptr<WORD[]> offsets16;   // made on the first store
    std::unique_ptr<DWORD[]> offsets32;  // once the buffer passes 64 KB
    std::unique_ptr<BYTE[]> buffer;
    size_t capacity = 0;
    size_t used = 0;
    bool shortLengths = true;
    int stored = 0;

    size_t OffsetAt(int pos) const
    {
        if (pos < 0 || pos >= count)
            return 0;
        if (offsets32)
            return offsets32[pos];
        return offsets16 ? offsets16[pos] : 0;
    }

    void SetOffset(int pos, size_t offset)
    {
        // EnsureOffsetsFor has made room for the offset; the position is the caller's, checked.
        PV_ASSERT(pos >= 0 && pos < count && offset < capacity && (offsets32 || offset <= 0xFFFF));
        if (offsets32)
            offsets32[pos] = static_cast<DWORD>(offset);
        else
            offsets16[pos] = static_cast<WORD>(offset);
    }

    void Reserve(size_t need)
    {
        if (need <= capacity)
            return;
        size_t grow = capacity < 1024 ? 1024 : capacity;
        // Doubles the buffer, with 1024 bytes as the smallest step, so that filling many keys
        // copies seldom. A single larger need is met exactly. Pointers into the old buffer are
        // invalid afterwards.
        size_t cap = capacity + grow;
        if (cap < need)
            cap = need;
        auto bigger = std::make_unique<BYTE[]>(cap);
        if (used)
            memcpy(bigger.get(), buffer.get(), used);
        buffer = std::move(bigger);
        capacity = cap;
    }

    // Switches to 32-bit offsets before the buffer grows past what 16 bits can address.
    void EnsureOffsetsFor(size_t end)
    {
        if (offsets32 || end <= 0xFFFF)
            return;
        // The new array starts zeroed and takes over the old offsets, so positions without a key
        // keep 0. The 16-bit array must already exist, which FillSortKey sees to.
        offsets32 = std::make_unique<DWORD[]>(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            offsets32[i] = offsets16[i];
        offsets16.reset();
    }

    // Rewrites every stored entry with a 4-byte length, moving the entries up in place, the
    // last one in the buffer first.
    void WidenLengths()
    {
        // Each entry grows by three bytes. Both the offsets and the buffer are made ready for the
        // final size first, as SetOffset below must be able to hold the moved positions.
        EnsureOffsetsFor(used + 3 * static_cast<size_t>(stored));
        Reserve(used + 3 * static_cast<size_t>(stored));
        std::vector<std::pair<size_t, int>> entries;  // offset, position
        entries.reserve(static_cast<size_t>(stored));
        for (int pos = 0; pos < count; ++pos) {
            if (const size_t off = OffsetAt(pos))
                entries.emplace_back(off, pos);
        }
        // Positions can be filled in any order, so the entries are sorted by where they lie in the
        // buffer. The index then tells how many widened entries come before each one.
        std::sort(entries.begin(), entries.end());
        for (size_t i = entries.size(); i-- > 0;) {
            const size_t old = entries[i].first;
            const size_t len = buffer[old];
            // Every earlier entry adds three bytes. With "ab" at 1 and "cd" at 5, the second moves
            // to 8 first and the first then stays at 1, filling 1 to 7. Going forwards would
            // overwrite the second before it had moved.
            const size_t moved = old + 3 * i;
            memmove(buffer.get() + moved + 4, buffer.get() + old + 1, len + 1);
            buffer[moved] = BYTE(len);
            buffer[moved + 1] = buffer[moved + 2] = buffer[moved + 3] = 0;
            SetOffset(entries[i].second, moved);
        }
        used += 3 * entries.size();
        shortLengths = false;
    }

    // A position without a key reads as an empty text. The pointer leads into the buffer itself,
    // so it holds only until the next key is added or PrepareSortKeys replaces the buffer.
    void Read(int pos, const char*& text, int& length) const
    {
        const size_t off = OffsetAt(pos);
        if (off == 0 || !buffer) {
            text = "";
            length = 0;
            return;
        }
        const BYTE* p = buffer.get() + off;
        if (shortLengths) {
            length = p[0];
            text = reinterpret_cast<const char*>(p + 1);
        } else {
            length = static_cast<int>(DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24);
            text = reinterpret_cast<const char*>(p + 4);
        }
    }
};

}  // namespace

BOOL CTextFieldCompareData::IsEqual(const CCloneableObject& other) const
{
    const auto* o = dynamic_cast<const CTextFieldCompareData*>(&other);
    return o != nullptr && CFieldCompareData::IsEqual(other) && o->m_nFlags == m_nFlags;
}

// Only bit 16 of the flags counts here, while IsEqual compares them all: flags 16 and 17 give the
// same order, 16 and 0 do not. Criteria of another class count as having no flags.
BOOL CTextFieldCompareData::HasSameOrder(const CFieldCompareData& other) const
{
    const auto* o = dynamic_cast<const CTextFieldCompareData*>(&other);
    const int otherFlags = o ? o->m_nFlags : 0;
    return CFieldCompareData::HasSameOrder(other) && (otherFlags & 16) == (m_nFlags & 16);
}

void CTextFieldCompareData::AllocSortKeys(void*& pCache, int nCount, void*) const
{
    NewSortKeyCache<CTextSortKeys>(pCache, nCount);
}

void CTextFieldCompareData::FillSortKey(void* pCache, int nPos, const CFieldVal& value, void*) const
{
    auto* c = SortKeyCacheFor<CTextSortKeys>(pCache, nPos);
    if (c == nullptr)
        return;
    if (!c->offsets16 && !c->offsets32)
        c->offsets16 = std::make_unique<WORD[]>(static_cast<size_t>(c->count));
    if (!c->buffer) {
        c->Reserve(1024);
        c->used = 1;  // offset 0 means "no key"
    }
    const CString& text = static_cast<const CTextFieldVal&>(value).m_strText;
    const size_t n = static_cast<size_t>(text.GetLength());
    // A length of 256 no longer fits one byte. Keys already stored have to be rewritten, while an
    // empty cache can simply switch. This must come before the entry size is worked out, as it
    // changes both the length field and the end of the buffer.
    if (n >= 256 && c->shortLengths && c->stored > 0)
        c->WidenLengths();
    else if (n >= 256)
        c->shortLengths = false;
    // Length field, text and closing zero: "Rex" takes 5 bytes with short lengths and 8 with long
    // ones.
    const size_t entry = (c->shortLengths ? 1 : 4) + n + 1;
    c->EnsureOffsetsFor(c->used + entry);
    c->Reserve(c->used + entry);
    // Taken only after Reserve, which may have replaced the buffer.
    BYTE* p = c->buffer.get() + c->used;
    if (c->shortLengths) {
        *p++ = BYTE(n);
    } else {
        p[0] = BYTE(n);
        p[1] = BYTE(n >> 8);
        p[2] = BYTE(n >> 16);
        p[3] = BYTE(n >> 24);
        p += 4;
    }
    memcpy(p, text.GetString(), n);
    p[n] = 0;
    c->SetOffset(nPos, c->used);
    c->used += entry;
    ++c->stored;
}

// Cuts the buffer to the bytes in use once the keys are filled, so no spare room is held during
// the sort. A key added later would still work, but the buffer would have to grow again.
void CTextFieldCompareData::PrepareSortKeys(void* pCache, int, void*) const
{
    auto* c = static_cast<CTextSortKeys*>(pCache);
    if (c == nullptr || !c->buffer || c->used == c->capacity)
        return;
    auto exact = std::make_unique<BYTE[]>(c->used);
    memcpy(exact.get(), c->buffer.get(), c->used);
    c->buffer = std::move(exact);
    c->capacity = c->used;
}

int CTextFieldCompareData::CompareSortKeys(void* pCache, int nPosA, int nPosB, void*) const
{
    const auto* c = static_cast<const CTextSortKeys*>(pCache);
    if (c == nullptr)
        return 0;
    const char* a;
    const char* b;
    int la, lb;
    c->Read(nPosA, a, la);
    c->Read(nPosB, b, lb);
    // Uses the same flags as CompareValues, so that sorting by cached keys and comparing set
    // values directly agree on the order of texts.
    return Directed(CompareSign(CompareText(a, b, static_cast<UINT>(m_nFlags) | CT_NOCASE | CT_EMPTYLAST, la, lb)));
}

void CTextFieldCompareData::FreeSortKeys(void*& pCache) const
{
    DeleteSortKeyCache<CTextSortKeys>(pCache);
}

void CTextFieldCompareData::Serialize(CArchive& ar)
{
    CFieldCompareData::Serialize(ar);
    if (ar.IsStoring()) {
        SerializeCriteriaKindHeader(ar, 0x84, 0, 0, IDS_LOADERR_TEXT_COMPARE_EXPECTED, IDS_LOADERR_TEXT_COMPARE_FORMAT);
        ar << DWORD(m_nFlags);
        return;
    }
    m_nFlags = 0;
    try {
        SerializeCriteriaKindHeader(ar, 0x84, 0, 0, IDS_LOADERR_TEXT_COMPARE_EXPECTED, IDS_LOADERR_TEXT_COMPARE_FORMAT);
        DWORD flags = 0;
        ar >> flags;
        m_nFlags = static_cast<int>(flags);
    } catch (...) {
        // The base class has already loaded its part when this fails, so the field and the
        // direction are reset too. The criteria then name no field, and the caller still receives
        // the exception.
        m_nFlags = 0;
        m_field = FIELD_NONE;
        m_bAscending = TRUE;
        throw;
    }
}

int CTextFieldVal::CompareValues(const CFieldVal& other, CReg*, const CFieldCompareData& order, void*) const
{
    const CTextFieldVal& a = *this;
    const auto* pb = dynamic_cast<const CTextFieldVal*>(&other);
    if (pb == nullptr)
        return 0;
    const CTextFieldVal& b = *pb;
    // Values that are not set are dealt with before the direction is applied, so they come last in
    // descending order as well as in ascending. Only the comparison of two set texts is turned
    // round below.
    if (a.IsNull())
        return b.IsNull() ? 0 : 1;
    if (b.IsNull())
        return -1;
    const auto* t = dynamic_cast<const CTextFieldCompareData*>(&order);
    const UINT flags = static_cast<UINT>(t ? t->m_nFlags : 0) | CT_NOCASE | CT_EMPTYLAST;
    const int r =
        CompareSign(CompareText(a.m_strText, b.m_strText, flags, TextLength(a.m_strText), TextLength(b.m_strText)));
    return order.IsAscending() ? r : -r;
}

// The flags are put together as in CompareValues, so the key bytes follow the same rules. Neither
// the direction nor the not-set state goes into the key, and the result says that the key is in
// the bytes and not in the number.
int CTextFieldVal::MakeSortKey(const CFieldCompareData& order, long long&, std::string& bytes) const
{
    const auto* t = dynamic_cast<const CTextFieldCompareData*>(&order);
    const UINT flags = static_cast<UINT>(t ? t->m_nFlags : 0) | CT_NOCASE | CT_EMPTYLAST;
    AppendTextSortKey(m_strText, TextLength(m_strText), flags, bytes);
    return skf_bytes;
}

// ---- CTextFieldMatchData ---------------------------------------------------------------------

BOOL CTextFieldMatchData::IsEqual(const CCloneableObject& other) const
{
    const auto* o = dynamic_cast<const CTextFieldMatchData*>(&other);
    return o != nullptr && CFieldMatchData::IsEqual(other) && o->m_nFlags == m_nFlags &&
           strcmp(o->m_strPattern.GetString(), m_strPattern.GetString()) == 0;
}

// For a value that is not set only the condition changes; flags and pattern keep what they held.
void CTextFieldMatchData::SetFromValue(const CFieldVal& value)
{
    if (value.IsNull()) {
        m_nCondition = fcond_notset;
        return;
    }
    m_nCondition = fcond_specific;
    m_nFlags = MT_EXACT | MT_NOCASE;
    m_strPattern = static_cast<const CTextFieldVal&>(value).m_strText;
}

// Expresses the condition as a range in a sort order. Both bounds are the pattern itself, and the
// order's flag for whole text, prefix or suffix carries the kind of match. "Contains" follows no
// order, and a case-sensitive match would not fit one that always ignores case, so both return
// FALSE with null pointers. On TRUE the caller owns all three objects.
BOOL CTextFieldMatchData::GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const
{
    pOrder = nullptr;
    pLow = pHigh = nullptr;
    const UINT kind = m_nFlags & MT_KINDMASK;
    if (m_nCondition != fcond_specific || (m_nFlags & MT_NOCASE) == 0 || kind == MT_CONTAINS)
        return FALSE;
    auto* low = new CTextFieldVal(m_field);
    low->m_strText = m_strPattern;
    low->m_bNull = 0;  // an empty pattern stands for a set, empty text
    pLow = low;
    // Cloned only after the text and the set state are in place, so that both ends of the range
    // are the same.
    pHigh = low->Clone();
    pOrder = new CTextFieldCompareData(m_field, TRUE,
                                       kind == MT_EXACT ? tcf_whole : (kind == MT_LEFT ? tcf_prefix : tcf_suffix));
    return TRUE;
}

BOOL CTextFieldMatchData::IsAnyValue() const
{
    if (m_nCondition == fcond_specific)
        return (m_nFlags & 7) != 0;
    return m_nCondition == fcond_any;
}

CFieldCompareData* CTextFieldMatchData::NewCompareData() const
{
    // Unlike GetRange, this gives an order for every kind of match; "contains" falls back to the
    // prefix order.
    const UINT kind = m_nFlags & MT_KINDMASK;
    return new CTextFieldCompareData(m_field, TRUE,
                                     kind == MT_EXACT ? tcf_whole : (kind == MT_RIGHT ? tcf_suffix : tcf_prefix));
}

CString CTextFieldMatchData::SaveToString() const
{
    CStringArray items;
    items.Add(NumberToTextRaw(m_nFlags));
    items.Add(m_strPattern);
    return SaveMatchDataKindString(*this, items);
}

BOOL CTextFieldMatchData::LoadFromString(const CString& text)
{
    m_nFlags = 5;
    m_strPattern.Empty();
    CStringArray items;
    UINT flags = 0;
    // The two items are the flags and the pattern, in the order SaveToString adds them. On failure
    // Reset clears whatever the shared loader may have taken over already.
    if (!LoadMatchDataKindString(*this, text, 2, items) || !StrToUnsigned(items[0], flags)) {
        Reset();
        return FALSE;
    }
    m_nFlags = flags;
    m_strPattern = items[1];
    return TRUE;
}

CString CTextFieldMatchData::Describe(CReg*) const
{
    if (m_nCondition != fcond_specific)
        return GetBaseDescription();
    // Indexed by the kind bits of the flags, so the words must stay in the order of the match
    // kinds.
    static const char* const words[] = {"matches ", "left matches ", "right matches ", "contains "};
    CString out = words[m_nFlags & MT_KINDMASK];
    out += "'" + m_strPattern + "'";
    if ((m_nFlags & MT_NOCASE) == 0)
        out += ", case sensitive";
    return out;
}

void CTextFieldMatchData::Serialize(CArchive& ar)
{
    CFieldMatchData::Serialize(ar);
    if (ar.IsStoring()) {
        SerializeCriteriaKindHeader(ar, 0x89, 1, 1, IDS_LOADERR_TEXT_MATCH_EXPECTED, IDS_LOADERR_TEXT_MATCH_FORMAT);
        ar << DWORD(m_nFlags) << m_strPattern;
        return;
    }
    m_nFlags = 0;
    m_strPattern.Empty();
    try {
        const int version =
            SerializeCriteriaKindHeader(ar, 0x89, 1, 1, IDS_LOADERR_TEXT_MATCH_EXPECTED, IDS_LOADERR_TEXT_MATCH_FORMAT);
        DWORD flags = 0;
        ar >> flags;
        if (version == 0)
            flags |= MT_NOCASE;  // old searches always ignored case
        // The pattern is read into a local first, so the members change only after both reads have
        // succeeded.
        CString pattern;
        ar >> pattern;
        m_nFlags = flags;
        m_strPattern = pattern;
    } catch (...) {
        Reset();
        m_nFlags = 0;
        m_strPattern.Empty();
        throw;
    }
}

// ---- CTextFieldReplaceData -------------------------------------------------------------------

BOOL CTextFieldReplaceData::IsEqual(const CCloneableObject& other) const
{
    const auto* o = dynamic_cast<const CTextFieldReplaceData*>(&other);
    return o != nullptr && CFieldReplaceData::IsEqual(other) && o->m_nFlags == m_nFlags &&
           strcmp(o->m_strFind.GetString(), m_strFind.GetString()) == 0 &&
           strcmp(o->m_strReplacement.GetString(), m_strReplacement.GetString()) == 0 &&
           (o->m_bAllOccurrences != 0) == (m_bAllOccurrences != 0) && o->m_nReplaceMode == m_nReplaceMode &&
           strcmp(o->m_strNewValue.GetString(), m_strNewValue.GetString()) == 0;
}

void CTextFieldReplaceData::SetFromValue(const CFieldVal& value)
{
    if (value.IsNull())
        m_nFindCondition = fcond_notset;
    else
        SetFind(MT_EXACT | MT_NOCASE, static_cast<const CTextFieldVal&>(value).m_strText);
}

void CTextFieldReplaceData::SetFind(UINT nFlags, const CString& text)
{
    m_nFindCondition = fcond_specific;
    m_nFlags = nFlags;
    m_strFind = text;
}

// Returns whether the text changed and reports the not-set state through nNewNull, which is left
// alone when the condition does not apply. A "not set" condition accepts only values that are not
// set, and every other condition only set ones.
BOOL CTextFieldReplaceData::ApplyTo(BOOL bNull, CString& text, int& nNewNull) const
{
    if ((m_nFindCondition != fcond_notset && bNull) || (m_nFindCondition == fcond_notset && !bNull))
        return FALSE;
    if (m_nFindCondition != fcond_specific && m_nFindCondition != fcond_any && m_nFindCondition != fcond_notset)
        return FALSE;
    if (m_nFindCondition == fcond_specific &&
        !MatchText(text, m_strFind, m_nFlags & 7, TextLength(text), TextLength(m_strFind)))
        return FALSE;
    if (m_bReplaceWithNothing) {
        nNewNull = 1;
        return FALSE;
    }

    const CString old = bNull ? CString() : text;
    CString n;
    // Mode 0 puts in the new value whatever the old text was. Any other mode changes only the
    // matched part, so an empty old text has nothing to work on and n stays empty.
    if (m_nReplaceMode == 0) {
        n = m_strNewValue;
    } else if (!old.IsEmpty()) {
        const char* p = old.GetString();
        const int len = old.GetLength();
        // Accent folding maps character to character, so the matched part of the text has as
        // many characters as the find text.
        const int findChars = CharCountOf(m_strFind);
        switch (m_nFlags & MT_KINDMASK) {
        case MT_EXACT:
            n = m_strReplacement;
            break;
        case MT_LEFT:
            // Skips as many characters as the find text has, not as many bytes. With find "Jose"
            // and replacement "Joe", "José Luis" loses 4 characters, which are 5 bytes, and
            // becomes "Joe Luis".
            n = m_strReplacement + old.Mid(Utf8PrefixBytes(p, len, findChars));
            break;
        case MT_RIGHT: {
            // Keeps everything before the last matched characters: "Rex Jr" with find "Jr" keeps 6
            // - 2 = 4 characters, and replacement "Sr" gives "Rex Sr". The count is held at zero
            // or above in case the find text is longer.
            const int keepChars = CharCountOf(old) - findChars;
            n = old.Left(Utf8PrefixBytes(p, len, keepChars < 0 ? 0 : keepChars)) + m_strReplacement;
            break;
        }
        default: {
            const BOOL noCase = (m_nFlags & MT_NOCASE) != 0;
            const char* rest = p;
            const char* const end = p + len;
            while (rest < end) {
                const char* hit = noCase ? FindTextIgnoreCase(rest, m_strFind) : FindTextMatchCase(rest, m_strFind);
                // An empty find text would never move the position forward and the loop would not
                // end, so it stops here and the text is kept.
                if (hit == nullptr || m_strFind.IsEmpty())
                    break;
                const int hitLen = Utf8PrefixBytes(hit, static_cast<int>(end - hit), findChars);
                n += CString(rest, static_cast<int>(hit - rest));
                n += m_strReplacement;
                // The search goes on after the match in the old text and never enters the
                // replacement. Changing "a" to "aa" in "banana" therefore ends, with "baanaanaa".
                rest = hit + hitLen;
                if (!m_bAllOccurrences)
                    break;
            }
            // Adds what follows the last match; when nothing was found, this is the whole text.
            n += CString(rest, static_cast<int>(end - rest));
            break;
        }
        }
    }
    // Trimming comes before the comparison, so a replacement that differs only in blanks trimmed
    // away again is not reported as a change.
    TrimString(n);
    if (!bNull && strcmp(n.GetString(), text.GetString()) == 0)
        return FALSE;
    text = n;
    // A text that ends up empty makes the value not set, instead of leaving it set with an empty
    // text.
    nNewNull = n.IsEmpty() ? 1 : 0;
    return TRUE;
}

// Copies the same nine members that LoadSettings reads back. A member added to the criteria has to
// go into both, or loading would leave it at its earlier value.
void CTextFieldReplaceData::SaveSettings(CFieldReplaceSettings& s) const
{
    s.m_field = m_field;
    s.m_nTextFindCondition = m_nFindCondition;
    s.m_bTextReplaceWithNothing = m_bReplaceWithNothing;
    s.m_nTextFlags = static_cast<int>(m_nFlags);
    s.m_strTextFind = m_strFind;
    s.m_nTextReplaceMode = m_nReplaceMode;
    s.m_strTextReplacement = m_strReplacement;
    s.m_bTextAllOccurrences = m_bAllOccurrences;
    s.m_strTextNewValue = m_strNewValue;
}

void CTextFieldReplaceData::LoadSettings(const CFieldReplaceSettings& s)
{
    m_field = s.m_field;
    m_nFindCondition = s.m_nTextFindCondition;
    m_bReplaceWithNothing = s.m_bTextReplaceWithNothing;
    m_nFlags = static_cast<UINT>(s.m_nTextFlags);
    m_strFind = s.m_strTextFind;
    m_nReplaceMode = s.m_nTextReplaceMode;
    m_strReplacement = s.m_strTextReplacement;
    m_bAllOccurrences = s.m_bTextAllOccurrences;
    m_strNewValue = s.m_strTextNewValue;
}

// A required field must not be emptied, so it answers FALSE here.
BOOL CTextFieldReplaceData::MayBeNotSet(CReg* pReg, EField field)
{
    return !GetFieldValHost(pReg).IsRequiredField(field);
}

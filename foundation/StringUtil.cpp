/*
 * Splits, joins, trims, replaces, recases, compares and sorts UTF-8 text and takes file paths
 * apart. The public splitters are thin covers over SplitCore and SplitLines, and the case changes
 * over MapChars. Searches for ASCII separators run over bytes, which cannot cut a character
 * because ASCII values do not occur inside a longer UTF-8 sequence; case changes and character
 * sets work on decoded code points. Lengths and positions are therefore in bytes, except in
 * GetLongestStringLength. The path functions build on NormalizePath, which settles on '/' as the
 * separator.
 */
#include "foundation/StringUtil.h"

#include "platform/base/FileSystem.h"

#include "foundation/CharTables.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

inline const char* Safe(LPCTSTR s)
{
    return s ? s : "";
}

CString Str(const std::string& s)
{
    return CString(s.c_str(), (int)s.size());
}

std::string Std(const CString& s)
{
    return std::string((LPCTSTR)s, (size_t)s.GetLength());
}

void TrimRange(const char*& b, const char*& e)
{
    while (b < e && IsBlankChar(*b))
        ++b;
    while (e > b && IsBlankChar(e[-1]))
        --e;
}

// Appends to parts without clearing it and returns only the number added here. Separators between
// open and close do not split, and the brackets stay in the part: "a,(b,c),d" gives "a", "(b,c)"
// and "d".
int SplitCore(LPCTSTR text, CStringArray& parts, const char* separators, size_t separatorCount, UINT flags,
              int maxParts, TCHAR open, TCHAR close)
{
    const char* b = Safe(text);
    const char* e = b + strlen(b);
    const bool blankSeparator = std::find(separators, separators + separatorCount, ' ') != separators + separatorCount;
    // With a blank among the separators trimming is off, as it would eat the separators
    // themselves.
    const bool trim = (flags & SPLIT_TRIM) && !blankSeparator;
    // SPLIT_TRIM overrules SPLIT_KEEPEMPTY, even where the trimming itself is off.
    const bool keepEmpty = (flags & SPLIT_KEEPEMPTY) && !(flags & SPLIT_TRIM);
    if (trim)
        TrimRange(b, e);
    // Empty text gives no part at all, not one empty part, even with SPLIT_KEEPEMPTY.
    if (b == e)
        return 0;

    int added = 0;
    auto add = [&](const char* pb, const char* pe) {
        if (trim)
            TrimRange(pb, pe);
        if (pb == pe && !keepEmpty)
            return;
        parts.Add(CString(pb, (int)(pe - pb)));
        ++added;
    };
    int depth = 0;
    const char* start = b;
    for (const char* p = b; p < e; ++p) {
        const char c = *p;
        // When open and close are the same character, as with quotes, a second one has to close
        // the pair instead of nesting deeper.
        if (open && c == open && !(open == close && depth > 0)) {
            ++depth;
            continue;
        }
        if (close && c == close && depth > 0) {
            --depth;
            continue;
        }
        if (depth > 0 || std::find(separators, separators + separatorCount, c) == separators + separatorCount)
            continue;
        // Only parts really added count, not skipped empty ones. "a,b,c" with maxParts 2 gives "a"
        // and then "b,c".
        if (maxParts > 0 && added >= maxParts - 1)
            break;  // the last part takes the rest
        add(start, p);
        start = p + 1;
    }
    add(start, e);
    return added;
}

// Without anyBreak the text picks one kind of break: if it holds a CR LF anywhere, only CR LF
// breaks and a lone LF stays inside its line. A break at the end leaves a last, empty line, while
// empty text gives no line.
void SplitLines(const char* text, std::vector<std::string>& lines, bool anyBreak)
{
    const char* p = Safe(text);
    const char* e = p + strlen(p);
    if (p == e)
        return;
    const bool crlf = strstr(p, "\r\n") != nullptr;
    const char* start = p;
    while (p < e) {
        if (anyBreak && (*p == '\r' || *p == '\n')) {
            lines.emplace_back(start, (size_t)(p - start));
            p += (*p == '\r' && p + 1 < e && p[1] == '\n') ? 2 : 1;
            start = p;
        } else if (!anyBreak && crlf && *p == '\r' && p + 1 < e && p[1] == '\n') {
            lines.emplace_back(start, (size_t)(p - start));
            p += 2;
            start = p;
        } else if (!anyBreak && !crlf && *p == '\n') {
            lines.emplace_back(start, (size_t)(p - start));
            start = ++p;
        } else {
            ++p;
        }
    }
    lines.emplace_back(start, (size_t)(e - start));
}

// Decode moves p on by one character, and f maps one code point to one code point. The result can
// differ in length from the source, as the two may take different numbers of bytes.
template <class F> CString MapChars(LPCTSTR text, F f)
{
    const char* p = Safe(text);
    const char* e = p + strlen(p);
    std::string out;
    out.reserve((size_t)(e - p));
    while (p < e)
        Utf8::Append(out, f(Utf8::Decode(p, e)));
    return Str(out);
}

bool InSet(uint32_t cp, const char* set)
{
    const char* p = Safe(set);
    const char* e = p + strlen(p);
    while (p < e)
        if (Utf8::Decode(p, e) == cp)
            return true;
    return false;
}

}  // namespace

int SplitString(LPCTSTR text, CStringArray& parts, TCHAR separator, UINT flags, int maxParts, TCHAR open, TCHAR close)
{
    return SplitCore(text, parts, &separator, 1, flags, maxParts, open, close);
}

int SplitStringAtChars(LPCTSTR text, CStringArray& parts, LPCTSTR separators, UINT flags, int maxParts, TCHAR open,
                       TCHAR close)
{
    const char* s = Safe(separators);
    return SplitCore(text, parts, s, strlen(s), flags, maxParts, open, close);
}

int SplitLinesAtAnyBreak(CStringArray& lines, LPCTSTR text)
{
    lines.RemoveAll();
    std::vector<std::string> v;
    SplitLines(text, v, true);
    for (const std::string& s : v)
        lines.Add(Str(s));
    return (int)lines.GetSize();
}

void SplitLinesDropTrailingEmpty(LPCTSTR text, CStringArray& lines)
{
    lines.RemoveAll();
    std::vector<std::string> v;
    SplitLines(text, v, false);
    // Only empty lines at the end go; those between texts stay, and so does a last line of blanks.
    while (!v.empty() && v.back().empty())
        v.pop_back();
    for (const std::string& s : v)
        lines.Add(Str(s));
}

// Joins the items first to last, both included. A last that is negative or past the end means the
// last item, and a range with first above last gives empty text.
CString JoinStrings(const CStringArray& items, LPCTSTR separator, int first, int last)
{
    const int count = (int)items.GetSize();
    if (last < 0 || last >= count)
        last = count - 1;
    if (first < 0)
        first = 0;
    std::string out;
    for (int i = first; i <= last; ++i) {
        if (i > first)
            out += Safe(separator);
        out += Std(items[i]);
    }
    return Str(out);
}

// Empty lines are kept as items, so "a\n\nb" becomes "a, , b".
CString JoinTrimmedLines(LPCTSTR text, LPCTSTR separator)
{
    CStringArray lines;
    SplitLinesAtAnyBreak(lines, text);
    TrimStringArray(lines);
    return JoinStrings(lines, separator ? separator : ", ");
}

int TrimString(CString& s)
{
    const char* b = s;
    const char* e = b + s.GetLength();
    TrimRange(b, e);
    // Assigns only when something was cut. The new string is built from b, which points into s,
    // before s changes.
    if (b != (LPCTSTR)s || e != (LPCTSTR)s + s.GetLength())
        s = CString(b, (int)(e - b));
    return s.GetLength();
}

int TrimStringRight(CString& s)
{
    const char* b = s;
    const char* e = b + s.GetLength();
    while (e > b && IsBlankChar(e[-1]))
        --e;
    if (e != b + s.GetLength())
        s = CString(b, (int)(e - b));
    return s.GetLength();
}

// A negative length means zero-terminated text. The terminator goes behind the last character
// kept, so with an explicit length and nothing to trim the buffer needs length + 1 bytes.
int TrimBuffer(char* buffer, int length)
{
    if (!buffer)
        return 0;
    const char* b = buffer;
    const char* e = b + (length < 0 ? strlen(buffer) : (size_t)length);
    TrimRange(b, e);
    const int n = (int)(e - b);
    // Source and target overlap when leading blanks are cut, so memcpy would not do.
    memmove(buffer, b, (size_t)n);
    buffer[n] = 0;
    return n;
}

int TrimStringArray(CStringArray& items)
{
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        TrimString(items[i]);
    return (int)items.GetSize();
}

void RemoveEmptyStrings(CStringArray& items)
{
    // Runs from the end, so that a removal does not shift items still to be looked at.
    for (INT_PTR i = items.GetSize() - 1; i >= 0; --i)
        if (items[i].IsEmpty())
            items.RemoveAt(i);
}

CString ReplaceAll(LPCTSTR text, LPCTSTR find, LPCTSTR replacement)
{
    std::string s = Safe(text);
    const std::string f = Safe(find);
    // An empty search text would be found at every position without moving on, and the loop below
    // would not end.
    if (f.empty())
        return Str(s);
    const std::string r = Safe(replacement);
    std::string out;
    size_t pos = 0;
    // The search goes on behind the hit in the source, so inserted text is not searched again:
    // "aaa" with "aa" replaced by "b" gives "ba".
    for (size_t hit; (hit = s.find(f, pos)) != std::string::npos; pos = hit + f.size())
        out.append(s, pos, hit - pos).append(r);
    out.append(s, pos, std::string::npos);
    return Str(out);
}

void ReplaceAll(CString& out, LPCTSTR text, TCHAR ch, LPCTSTR replacement, int length)
{
    const char* p = Safe(text);
    // A length beyond the terminator does no harm, as the count stops there.
    const size_t n = length < 0 ? strlen(p) : strnlen(p, (size_t)length);
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        if (p[i] == ch)
            s += Safe(replacement);
        else
            s += p[i];
    }
    // Assigned last, so text may point into out.
    out = Str(s);
}

void ReplaceInEachString(CStringArray& items, LPCTSTR find, LPCTSTR replacement)
{
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        items[i] = ReplaceAll(items[i], find, replacement);
}

void AppendWithSpace(CString& s, LPCTSTR text)
{
    if (!text || !*text)
        return;
    if (!s.IsEmpty())
        s += " ";
    s += text;
}

void AppendWithComma(CString& s, LPCTSTR text)
{
    if (!text || !*text)
        return;
    if (!s.IsEmpty())
        s += ", ";
    s += text;
}

// "file saved" becomes "File saved. ", with a blank for the next sentence; a text that already
// ends in a mark gets nothing added. Only a to z are raised at the start.
CString MakeSentence(LPCTSTR text)
{
    CString s = text ? text : "";
    TrimString(s);
    if (s.IsEmpty())
        return s;
    if (s[0] >= 'a' && s[0] <= 'z')
        s.SetAt(0, static_cast<char>(s[0] - 'a' + 'A'));
    const char last = s[s.GetLength() - 1];
    if (last != '.' && last != '!' && last != '?')
        s += ". ";
    return s;
}

void RemoveCharsInPlace(CString& s, LPCTSTR charSet)
{
    const char* p = s;
    const char* e = p + s.GetLength();
    std::string out;
    while (p < e) {
        const char* start = p;
        const uint32_t cp = Utf8::Decode(p, e);
        if (!InSet(cp, charSet))
            out.append(start, (size_t)(p - start));
    }
    s = Str(out);
}

// Compares bytes, so ch has to be an ASCII character.
void RemoveChar(CString& s, TCHAR ch)
{
    std::string out = Std(s);
    out.erase(std::remove(out.begin(), out.end(), ch), out.end());
    s = Str(out);
}

CString ConvertLFToCRLF(LPCTSTR text)
{
    const char* p = Safe(text);
    std::string out;
    for (size_t i = 0; p[i]; ++i) {
        // An LF that already follows a CR is left alone, so text with mixed breaks does not get a
        // second CR.
        if (p[i] == '\n' && (i == 0 || p[i - 1] != '\r'))
            out += '\r';
        out += p[i];
    }
    return Str(out);
}

void ConvertCRLFToLF(CString& s)
{
    s = ReplaceAll(s, "\r\n", "\n");
}

// The first letter of a word is raised and the rest lowered. Digits count as part of a word, so
// "3RD" becomes "3rd", and an apostrophe leaves the state alone, so "DON'T" becomes "Don't".
CString ToTitleCase(LPCTSTR text)
{
    bool inWord = false;
    return MapChars(text, [&](uint32_t cp) {
        if (cp == '\'' || cp == '`' || cp == 0x2019)
            return cp;  // inside a word or not, it neither starts nor ends one
        const bool letter = IsLetterChar(cp);
        const bool wordChar = letter || (cp >= '0' && cp <= '9');
        uint32_t r = cp;
        if (letter)
            r = inWord ? LowerChar(cp) : UpperChar(cp);
        inWord = wordChar;
        return r;
    });
}

CString ToggleCase(LPCTSTR text)
{
    return MapChars(text, [](uint32_t cp) {
        const uint32_t up = UpperChar(cp);
        // A character that has a different upper form is lower case and takes that form; any other
        // one is lowered, which leaves digits and signs as they are.
        return up != cp ? up : LowerChar(cp);
    });
}

CString ToUpperText(LPCTSTR text)
{
    return MapChars(text, UpperChar);
}
CString ToLowerText(LPCTSTR text)
{
    return MapChars(text, LowerChar);
}

// Orders by code point, not by the rules of a language.
int CompareNoCase(LPCTSTR a, LPCTSTR b)
{
    const char* pa = Safe(a);
    const char* pb = Safe(b);
    const char* ea = pa + strlen(pa);
    const char* eb = pb + strlen(pb);
    while (pa < ea && pb < eb) {
        // Raised and then lowered, so that different small letters sharing one capital compare as
        // equal.
        const uint32_t ca = LowerChar(UpperChar(Utf8::Decode(pa, ea)));
        const uint32_t cb = LowerChar(UpperChar(Utf8::Decode(pb, eb)));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // Reached when one text is the start of the other or both are equal; the shorter one comes
    // first, so "ab" against "abc" gives 0 - 1 = -1.
    return (pa < ea) - (pb < eb);
}

int FindStringInArray(const CStringArray& items, LPCTSTR text, BOOL bCaseSensitive)
{
    if (!text)
        return -1;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        if (bCaseSensitive ? strcmp(items[i], text) == 0 : CompareNoCase(items[i], text) == 0)
            return (int)i;
    return -1;
}

void SortStringArray(CStringArray& items, BOOL bExact)
{
    std::vector<std::string> v;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        v.push_back(Std(items[i]));
    // Stable, so texts that differ only in case keep their order when bExact is not set.
    std::stable_sort(v.begin(), v.end(), [bExact](const std::string& a, const std::string& b) {
        return bExact ? a < b : CompareNoCase(a.c_str(), b.c_str()) < 0;
    });
    for (size_t i = 0; i < v.size(); ++i)
        items[(INT_PTR)i] = Str(v[i]);
}

// Compares neighbours only, so the list has to be sorted with the same bExact beforehand. The
// first item of each equal run is the one that stays.
void RemoveDuplicateStrings(CStringArray& items, BOOL bExact)
{
    for (INT_PTR i = items.GetSize() - 1; i > 0; --i) {
        const bool same = bExact ? strcmp(items[i], items[i - 1]) == 0 : CompareNoCase(items[i], items[i - 1]) == 0;
        if (same)
            items.RemoveAt(i);
    }
}

int GetLongestStringLength(const CStringArray& items)
{
    int longest = 0;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        longest = std::max(longest, Utf8::CharCount(items[i], (size_t)items[i].GetLength()));
    return longest;
}

// Gives a byte offset, not a character count, or -1 when all characters are allowed or the text is
// empty.
int FindFirstCharNotIn(LPCTSTR text, LPCTSTR allowed)
{
    const char* b = Safe(text);
    const char* e = b + strlen(b);
    for (const char* p = b; p < e;) {
        const char* start = p;
        if (!InSet(Utf8::Decode(p, e), allowed))
            return (int)(start - b);
    }
    return -1;
}

// --- Paths ---------------------------------------------------------------------------------

void NormalizePath(CString& out, LPCTSTR path)
{
    std::string s = Safe(path);
    std::replace(s.begin(), s.end(), '\\', '/');
    const char* b = s.c_str();
    const char* e = b + s.size();
    // Trimmed before the closing slash is looked for, as a blank behind it would hide it.
    TrimRange(b, e);
    std::string r(b, (size_t)(e - b));
    // "C:/" keeps its slash, because "C:" alone does not name the root of the drive.
    const bool driveRoot = r.size() == 3 && r[1] == ':';
    // Takes off one slash at most, and the size test keeps the root "/" from becoming empty.
    if (r.size() > 1 && r.back() == '/' && !driveRoot)
        r.pop_back();
    out = Str(r);
}

CString NormalizePath(LPCTSTR path)
{
    CString out;
    NormalizePath(out, path);
    return out;
}

BOOL IsRelativePath(LPCTSTR path)
{
    const char* p = Safe(path);
    while (IsBlankChar(*p))
        ++p;
    return *p != '/' && *p != '\\';
}

CString AppendPath(LPCTSTR folder, LPCTSTR name)
{
    std::string f = Std(NormalizePath(folder));
    std::string n = Std(NormalizePath(name));
    if (f.empty())
        return Str(n);
    if (n.empty())
        return Str(f);
    // For the root folder this leaves f empty, and the slash added below restores it: "/" and "a"
    // give "/a". Slashes at the front of the name go too, so "/a" and "/b" give "/a/b".
    while (!f.empty() && f.back() == '/')
        f.pop_back();
    size_t skip = 0;
    while (skip < n.size() && n[skip] == '/')
        ++skip;
    return Str(f + "/" + n.substr(skip));
}

CString ResolveRelativePath(LPCTSTR path, LPCTSTR folder)
{
    // Such a path comes back exactly as given, while a joined one is normalised by AppendPath.
    if (!path || !*path || !IsRelativePath(path))
        return CString(Safe(path));
    return AppendPath(folder, path);
}

CString LocateStoredPath(LPCTSTR path)
{
    // A path that names a file as written is kept, since normalising could change a backslash or
    // an outer blank that belongs to the name. The normalised form is returned without a test that
    // it exists.
    if (!path || !*path || IsRegularFile(path))
        return CString(Safe(path));
    return NormalizePath(path);
}

BOOL SplitPath(LPCTSTR path, CString* folder, CString* name)
{
    // Copied before the outputs are emptied, so path may point into either of them.
    const std::string s = Safe(path);
    if (folder)
        folder->Empty();
    if (name)
        name->Empty();
    if (s.empty())
        return FALSE;
    size_t cut = s.find_last_of("/\\");
    size_t folderEnd = cut;
    if (cut == std::string::npos) {
        // Without a slash a colon separates, and it stays with the folder: "C:a.txt" gives "C:"
        // and "a.txt", whereas "x/y/z" gives "x/y" and "z".
        cut = s.rfind(':');
        folderEnd = cut == std::string::npos ? 0 : cut + 1;
    }
    if (cut == std::string::npos) {
        if (name)
            *name = Str(s);
        return TRUE;
    }
    if (folder)
        *folder = Str(s.substr(0, folderEnd));
    if (name)
        *name = Str(s.substr(cut + 1));
    return TRUE;
}

// Cuts at the last dot: "a.tar.gz" gives "a.tar" and "gz". Folders are not looked for, so the
// caller passes a bare name; a dot in a folder would be taken as well. A closing dot gives TRUE
// with an empty extension.
BOOL SplitExtension(LPCTSTR name, CString* base, CString* extension)
{
    const std::string s = Safe(name);
    const size_t dot = s.rfind('.');
    if (dot == std::string::npos) {
        if (base)
            *base = Str(s);
        if (extension)
            extension->Empty();
        return FALSE;
    }
    if (base)
        *base = Str(s.substr(0, dot));
    if (extension)
        *extension = Str(s.substr(dot + 1));
    return TRUE;
}

// --- Natural order -----------------------------------------------------------------------

namespace {

// The leading digits of the text (as written) and what follows them.
CString LeadingDigits(const CString& text, CString& rest)
{
    int n = 0;
    // The cast is needed because isdigit is undefined for negative values, which bytes above 127
    // are where char is signed.
    while (n < text.GetLength() && std::isdigit(static_cast<unsigned char>(text[n])))
        ++n;
    rest = text.Mid(n);
    return text.Left(n);
}

// Compares two digit strings as numbers of any length.
int CompareNumbers(CString a, CString b)
{
    a.TrimLeft('0');
    b.TrimLeft('0');
    // Without leading zeros the longer number is the larger one, so "007" comes before "12"; equal
    // lengths compare like text. Zero becomes empty and so sorts lowest.
    if (a.GetLength() != b.GetLength())
        return a.GetLength() < b.GetLength() ? -1 : 1;
    const int c = a.Compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int Sign(int c)
{
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

int CompareNatural(LPCTSTR a, LPCTSTR b)
{
    const CString sa(a ? a : ""), sb(b ? b : "");
    CString restA, restB;
    const CString na = LeadingDigits(sa, restA), nb = LeadingDigits(sb, restB);
    // Only leading numbers count as numbers: "2 b" comes before "10 a", but "a10" before "a2". If
    // just one text starts with a digit, both are compared whole as text.
    if (!na.IsEmpty() && !nb.IsEmpty()) {
        if (const int c = CompareNumbers(na, nb))
            return c;
        return Sign(restA.CompareNoCase(restB));
    }
    return Sign(sa.CompareNoCase(sb));
}

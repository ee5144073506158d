// CString: a text string in UTF-8, plus helpers for single Unicode characters.
#pragma once

#include "platform/base/Types.h"

#include <cstdarg>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// ---------------------------------------------------------------------------------------------
// UTF-8 and character helpers.

// Decodes the character starting at s[pos] (len bytes in s) and moves pos past it. A byte that
// does not start a valid, shortest-form sequence decodes as U+FFFD and moves one byte on.
char32_t Utf8Decode(const char* s, int len, int& pos);
// Writes the UTF-8 form of cp (at most 4 bytes, no terminator) and returns its byte count.
// Surrogates and values beyond U+10FFFF are written as U+FFFD.
int Utf8Encode(char32_t cp, char* out);
// Number of characters in the first len bytes of s (len < 0: up to the terminator).
int Utf8CharCount(const char* s, int len = -1);
// Cutting a text short: never inside a character, so that what is shown, said or written
// stays whole UTF-8 ("Zoë" cut at 3 bytes is "Zo", not "Zo" and half an "ë"). A byte that
// starts no valid sequence counts as a character of its own.
// The byte length of the character starting at s[pos] (pos < len).
int Utf8CharLengthAt(const char* s, int len, int pos);
// The longest length of at most nMaxBytes at which the len bytes of s can be cut.
int Utf8CutLength(const char* s, int len, int nMaxBytes);
// The byte length of the first nChars characters of the len bytes of s (all of them when fewer).
int Utf8PrefixBytes(const char* s, int len, int nChars);
// Copies as much of the len bytes of s as a buffer of cch bytes holds with its terminator, cut
// as above; returns the bytes copied. Nothing is written when cch is 0.
int Utf8CopyCut(char* out, size_t cch, const char* s, size_t len);
// True when the len bytes of s are well-formed UTF-8 (shortest forms, no surrogates).
bool Utf8IsValid(const char* s, int len);
// True when every one of the len bytes of s is a character of 1 to 127: plain ASCII without a
// NUL, which needs no further check as stored text.
bool IsPlainAscii(const char* s, int len);
// A text read from a stored file: valid UTF-8 is taken as it is, any other is the stored
// format's original single-byte encoding, Windows-1252, and is converted to UTF-8.
std::string StoredTextToUtf8(const char* s, int len);
// The reverse of StoredTextToUtf8 for a text it converted: the Windows-1252 bytes of a UTF-8
// text. False (out unspecified) when a character has no such byte.
bool Utf8ToStoredSingleByte(const char* s, int len, std::string& out);
// True for a byte that does not start a character (10xxxxxx).
constexpr bool Utf8IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Simple one-to-one case mapping. Covers ASCII, Latin-1 Supplement, Latin Extended-A, Greek
// and Cyrillic; other characters are returned unchanged. ß has no one-character upper case
// and stays as it is.
char32_t UnicodeToUpper(char32_t cp);
char32_t UnicodeToLower(char32_t cp);
// The letter without its accent (é -> e, Ł -> L), or cp itself when it has none.
char32_t UnicodeBaseLetter(char32_t cp);
bool UnicodeIsLetter(char32_t cp);

// In-place case mapping of a terminated UTF-8 string, as the system calls do. Returns s.
// (No mapping in the tables makes a character longer, so the text never grows.)
LPTSTR CharUpper(LPTSTR s);
LPTSTR CharLower(LPTSTR s);

// ---------------------------------------------------------------------------------------------
// CString
//
// Lengths and indexes count bytes. Character-aware operations (case mapping, MakeReverse,
// NoCase comparison, collation, the character sets of Trim/FindOneOf/Span*/Tokenize) work by
// Unicode character.
//
// The object is a single pointer to its terminated text, with the length and capacity kept in
// front of the text, so that (LPCTSTR)s is free and the object is as small as a pointer.
//
// Passing a CString through "..." : Format, AppendFormat and the formatting helpers of this
// layer are templates that hand a CString argument to the formatter as its text, so
// s.Format("%s", other) works. A CString passed to any other C variadic function (printf,
// a function of our own taking "...", a va_list) does NOT arrive as its text: on this
// platform's calling convention an object with a copy constructor is passed as the address
// of a temporary copy. Pass s.GetString() (or (LPCTSTR)s) there; the build makes such a call
// an error.
class CString {
public:
    CString() noexcept;
    CString(const CString& other);
    CString(CString&& other) noexcept;
    CString(const char* psz);
    CString(std::nullptr_t) noexcept : CString() {}
    CString(const unsigned char* psz) : CString(reinterpret_cast<const char*>(psz)) {}
    explicit CString(char ch, int nRepeat = 1);
    CString(const char* pch, int nLength);
    explicit CString(std::string_view sv);
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* psz);
    CString& operator=(char ch);

    // Access
    operator LPCTSTR() const noexcept { return m_pszData; }
    LPCTSTR GetString() const noexcept { return m_pszData; }
    // The length sits in the int just before the capacity, in front of the text (the header
    // String.cpp lays out); read in place, as it is asked for everywhere.
    int GetLength() const noexcept { return reinterpret_cast<const int*>(m_pszData)[-2]; }
    bool IsEmpty() const noexcept { return GetLength() == 0; }
    void Empty();
    int GetAllocLength() const noexcept;
    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    template <typename I, std::enable_if_t<std::is_integral_v<I>, int> = 0> char operator[](I nIndex) const
    {
        return GetAt(static_cast<int>(nIndex));
    }
    std::string_view View() const noexcept { return std::string_view(m_pszData, static_cast<size_t>(GetLength())); }

    void SetString(const char* psz);
    void SetString(const char* pch, int nLength);
    void Append(const char* psz);
    void Append(const char* pch, int nLength);
    void Append(const CString& s) { Append(s.m_pszData, s.GetLength()); }
    void AppendChar(char ch) { Append(&ch, 1); }

    // Parts. Counts and indexes are clamped to the text.
    CString Left(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCTSTR pszCharSet) const;
    CString SpanExcluding(LPCTSTR pszCharSet) const;
    // The next token at or after iStart delimited by any character of pszTokens; iStart moves
    // past it. After the last token returns an empty string and sets iStart to -1.
    CString Tokenize(LPCTSTR pszTokens, int& iStart) const;

    // Searching: byte index, or -1.
    int Find(char ch, int nStart = 0) const;
    int Find(LPCTSTR pszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCTSTR pszCharSet) const;

    // Editing. Each returns the count of replacements/removals or the new length.
    int Replace(char chOld, char chNew);
    int Replace(LPCTSTR pszOld, LPCTSTR pszNew);
    int Remove(char ch);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, LPCTSTR psz);
    int Delete(int nIndex, int nCount = 1);

    CString& Trim();
    CString& Trim(char chTarget);
    CString& Trim(LPCTSTR pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(LPCTSTR pszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(LPCTSTR pszTargets);

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Comparison: <0, 0 or >0. Compare orders by code point; CompareNoCase also ignores case;
    // Collate orders as people sort words (accents and case only break ties); CollateNoCase
    // ignores case entirely.
    int Compare(LPCTSTR psz) const;
    int CompareNoCase(LPCTSTR psz) const;
    int Collate(LPCTSTR psz) const;
    int CollateNoCase(LPCTSTR psz) const;

    // printf formatting (see the note on "..." above).
    template <typename... Args> void Format(LPCTSTR pszFormat, const Args&... args)
    {
        FormatRaw(pszFormat, PassFormatArg(args)...);
    }
    template <typename... Args> void Format(UINT nFormatID, const Args&... args)
    {
        CString fmt;
        fmt.LoadString(nFormatID);
        FormatRaw(fmt.GetString(), PassFormatArg(args)...);
    }
    template <typename... Args> void AppendFormat(LPCTSTR pszFormat, const Args&... args)
    {
        AppendFormatRaw(pszFormat, PassFormatArg(args)...);
    }
    void FormatV(LPCTSTR pszFormat, va_list args);
    void AppendFormatV(LPCTSTR pszFormat, va_list args);

    // Direct access to the text. GetBuffer(n) gives room for n bytes plus the terminator and
    // keeps the text; after writing, ReleaseBuffer(len) sets the length (-1: up to the
    // terminator).
    LPTSTR GetBuffer();
    LPTSTR GetBuffer(int nMinBufLength);
    LPTSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength);
    void Preallocate(int nLength);
    void FreeExtra();
    LPTSTR LockBuffer() { return GetBuffer(); }
    void UnlockBuffer() {}

    // Loads the text with this id from the string table (defined with the string table).
    BOOL LoadString(UINT nID);

    CString& operator+=(const CString& s)
    {
        Append(s);
        return *this;
    }
    CString& operator+=(const char* psz)
    {
        Append(psz);
        return *this;
    }
    CString& operator+=(char ch)
    {
        AppendChar(ch);
        return *this;
    }
    CString& operator+=(std::string_view sv)
    {
        Append(sv.data(), static_cast<int>(sv.size()));
        return *this;
    }

    // The formatter's view of one argument: a CString goes as its text; other class objects
    // cannot pass through "...".
    static LPCTSTR PassFormatArg(const CString& s) noexcept { return s.m_pszData; }
    template <typename T> static const T& PassFormatArg(const T& v) noexcept
    {
        static_assert(!std::is_class_v<T> && !std::is_union_v<T>,
                      "only numbers, characters and pointers can be formatted; pass text as LPCTSTR");
        return v;
    }

private:
    struct Header;
    Header* GetHeader() const noexcept;
    void Reserve(int nCapacity);
    void SetLengthInternal(int nLength);
    void Release() noexcept;
    void FormatRaw(LPCTSTR pszFormat, ...);
    void AppendFormatRaw(LPCTSTR pszFormat, ...);

    char* m_pszData;
};

static_assert(sizeof(CString) == sizeof(char*), "CString is one pointer to its text");

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);
inline CString operator+(CString&& a, const CString& b)
{
    a += b;
    return std::move(a);
}
inline CString operator+(CString&& a, const char* b)
{
    a += b;
    return std::move(a);
}
inline CString operator+(CString&& a, char b)
{
    a += b;
    return std::move(a);
}

inline bool operator==(const CString& a, const CString& b)
{
    return a.GetLength() == b.GetLength() && a.Compare(b) == 0;
}
inline bool operator==(const CString& a, const char* b)
{
    return a.Compare(b) == 0;
}
inline bool operator==(const char* a, const CString& b)
{
    return b.Compare(a) == 0;
}
inline bool operator!=(const CString& a, const CString& b)
{
    return !(a == b);
}
inline bool operator!=(const CString& a, const char* b)
{
    return !(a == b);
}
inline bool operator!=(const char* a, const CString& b)
{
    return !(a == b);
}
inline bool operator<(const CString& a, const CString& b)
{
    return a.Compare(b) < 0;
}
inline bool operator<(const CString& a, const char* b)
{
    return a.Compare(b) < 0;
}
inline bool operator<(const char* a, const CString& b)
{
    return b.Compare(a) > 0;
}
inline bool operator>(const CString& a, const CString& b)
{
    return a.Compare(b) > 0;
}
inline bool operator>(const CString& a, const char* b)
{
    return a.Compare(b) > 0;
}
inline bool operator>(const char* a, const CString& b)
{
    return b.Compare(a) < 0;
}
inline bool operator<=(const CString& a, const CString& b)
{
    return a.Compare(b) <= 0;
}
inline bool operator<=(const CString& a, const char* b)
{
    return a.Compare(b) <= 0;
}
inline bool operator<=(const char* a, const CString& b)
{
    return b.Compare(a) >= 0;
}
inline bool operator>=(const CString& a, const CString& b)
{
    return a.Compare(b) >= 0;
}
inline bool operator>=(const CString& a, const char* b)
{
    return a.Compare(b) >= 0;
}
inline bool operator>=(const char* a, const CString& b)
{
    return b.Compare(a) <= 0;
}

// The text cut to at most nMaxBytes bytes, never inside a character (Utf8CutLength).
inline CString CutToWholeChars(const CString& text, int nMaxBytes)
{
    return text.Left(Utf8CutLength(text.GetString(), text.GetLength(), nMaxBytes));
}
// The whole character of the text that starts at byte pos, as the text holds it.
inline CString WholeCharAt(const CString& text, int pos)
{
    return pos >= 0 && pos < text.GetLength() ? text.Mid(pos, Utf8CharLengthAt(text.GetString(), text.GetLength(), pos))
                                              : CString();
}

// The value of a hexadecimal digit in either case; -1 for any other character.
inline int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Hash of a text key for the maps (FNV-1a over the bytes).
UINT HashKey(LPCTSTR key);
inline UINT HashKey(const CString& key)
{
    return HashKey(key.GetString());
}

// std::hash so that CString can key the standard containers too.
template <> struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string_view>()(s.View()); }
};

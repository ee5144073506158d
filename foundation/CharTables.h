#pragma once
// Character-level text services: UTF-8 decoding, case mapping, the accent and case
// folding tables, and the program's text ordering and matching built on them.
#include "platform/base/String.h"

#include <cstdint>
#include <string>

// --- UTF-8 ---------------------------------------------------------------------------
namespace Utf8 {
// Reads one character and advances p. A byte that does not start a valid sequence is
// read as the Windows-1252 character of that value, so that legacy text still sorts
// and folds sensibly.
uint32_t Decode(const char*& p, const char* end);
// Steps p back over one character (p > begin) and returns it.
uint32_t DecodeBack(const char* begin, const char*& p);
void Append(std::string& out, uint32_t cp);
// Number of characters in n bytes.
int CharCount(const char* p, size_t n);
}  // namespace Utf8

// --- Characters ----------------------------------------------------------------------
uint32_t UpperChar(uint32_t cp);
uint32_t LowerChar(uint32_t cp);
bool IsLetterChar(uint32_t cp);
bool IsUpperChar(uint32_t cp);
bool IsLowerChar(uint32_t cp);
// White space as the trimming helpers see it (blank, tab, line breaks, form feed).
inline bool IsBlankChar(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// --- Folding tables -------------------------------------------------------------------
// Makes sure the folding tables exist (they are also built on first use).
void BuildCharTables();
// The accent table: an accented letter gives its plain letter, every other character
// itself.
uint32_t AccentFoldChar(uint32_t cp);
// The case table: the accent table followed by upper-casing.
uint32_t CaseFoldChar(uint32_t cp);
// Every accented letter replaced by its plain letter; with bExpand the letters that stand
// for two (ae, oe, ss, ij) give both letters, without it their first.
CString FoldAccents(LPCTSTR text, BOOL bExpand = TRUE);

// --- Ordering and matching ------------------------------------------------------------
// Character by character through the accent table (or the case table); a text that ends
// first sorts first.
int CompareCollated(LPCTSTR a, LPCTSTR b);
int CompareCollatedNoCase(LPCTSTR a, LPCTSTR b);

enum ECompareTextFlags : UINT {
    CT_NOCASE = 1,     // through the case table, else the accent table
    CT_EMPTYLAST = 2,  // an empty text sorts after a non-empty one
    CT_PREFIX = 4,     // compare only up to the shorter text's length
    CT_SECONDLEN = 8,  // compare only as many characters as the second text has
    CT_FROMEND = 16,   // compare from the ends toward the starts
};
// The program's ordering of texts: -1, 0 or +1. Lengths are byte lengths of the texts,
// -1 for terminated texts.
int CompareText(LPCTSTR a, LPCTSTR b, UINT flags = 0, int lenA = -1, int lenB = -1);

// Appends a key of the text whose bytes, compared one by one (a key that is the start of a
// longer one first), order texts exactly as CompareText with the flags orders them. Only
// CT_NOCASE, CT_EMPTYLAST and CT_FROMEND count: the length limits of CT_PREFIX and
// CT_SECONDLEN give no order of their own, and texts are keyed whole. The caller's buffer
// grows as needed; the key's length is returned.
size_t AppendTextSortKey(LPCTSTR text, int len, UINT flags, std::string& out);

enum EMatchTextFlags : UINT {
    MT_EXACT = 0,
    MT_LEFT = 1,
    MT_RIGHT = 2,
    MT_CONTAINS = 3,
    MT_KINDMASK = 3,
    MT_NOCASE = 4,
};
// Whether the text matches the pattern in the selected way. An empty pattern matches
// only an empty text; a text shorter than the pattern never matches.
BOOL MatchText(LPCTSTR text, LPCTSTR pattern, UINT flags, int lenText = -1, int lenPattern = -1);

// First occurrence of the pattern, through the case table (ignore case) or the accent
// table (match case): a pointer into the text, the text itself for an empty pattern,
// nullptr when absent.
LPCTSTR FindTextIgnoreCase(LPCTSTR text, LPCTSTR pattern);
LPCTSTR FindTextMatchCase(LPCTSTR text, LPCTSTR pattern);

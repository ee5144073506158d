#pragma once
// String, string-list and path helpers used throughout the program.
#include "platform/base/Array.h"
#include "platform/base/String.h"

// --- Splitting and joining -------------------------------------------------------------
enum ESplitFlags : UINT {
    SPLIT_KEEPEMPTY = 1,  // keep empty parts (otherwise they are dropped)
    SPLIT_TRIM = 2,       // trim the text and each part (not when a separator is a blank); drop empty parts
};
// Splits the text at the separator and appends the parts; returns how many were appended.
// A separator between the opening and closing characters (counted with nesting) does not
// split; the brackets stay in the parts. With maxParts above 0 the last part takes the
// rest of the text. An empty text gives no parts.
int SplitString(LPCTSTR text, CStringArray& parts, TCHAR separator, UINT flags = 0, int maxParts = 0, TCHAR open = 0,
                TCHAR close = 0);
// The same at any character of the separator set.
int SplitStringAtChars(LPCTSTR text, CStringArray& parts, LPCTSTR separators, UINT flags = 0, int maxParts = 0,
                       TCHAR open = '(', TCHAR close = ')');
// Clears the array and fills it with the lines of the text split at CR, LF or CR LF.
int SplitLinesAtAnyBreak(CStringArray& lines, LPCTSTR text);
// Clears the array and fills it with the lines split at CR LF (at LF when the text has no
// CR LF), without the empty lines at the end.
void SplitLinesDropTrailingEmpty(LPCTSTR text, CStringArray& lines);
// Elements first to last (-1: the last) joined with the separator.
CString JoinStrings(const CStringArray& items, LPCTSTR separator, int first = 0, int last = -1);
// The lines of the text, each trimmed, joined with the separator (", " when none).
CString JoinTrimmedLines(LPCTSTR text, LPCTSTR separator = nullptr);

// --- Trimming ----------------------------------------------------------------------------
int TrimString(CString& s);                     // both ends; returns the new length
int TrimStringRight(CString& s);                // right end only
int TrimBuffer(char* buffer, int length = -1);  // both ends of a terminated buffer
int TrimStringArray(CStringArray& items);
void RemoveEmptyStrings(CStringArray& items);

// --- Replacing and building --------------------------------------------------------------
CString ReplaceAll(LPCTSTR text, LPCTSTR find, LPCTSTR replacement);
// Every occurrence of the character within the first length bytes (-1: all) replaced.
void ReplaceAll(CString& out, LPCTSTR text, TCHAR ch, LPCTSTR replacement, int length = -1);
void ReplaceInEachString(CStringArray& items, LPCTSTR find, LPCTSTR replacement);
void AppendWithSpace(CString& s, LPCTSTR text);  // one blank between, nothing for an empty text
void AppendWithComma(CString& s, LPCTSTR text);  // ", " between, nothing for an empty text
// The text trimmed, its first letter upper-cased and ". " added unless it ends in ".", "!"
// or "?"; an empty text stays empty.
CString MakeSentence(LPCTSTR text);
void RemoveCharsInPlace(CString& s, LPCTSTR charSet);
void RemoveChar(CString& s, TCHAR ch);
// Every line feed that does not already follow a carriage return becomes CR LF.
CString ConvertLFToCRLF(LPCTSTR text);
void ConvertCRLFToLF(CString& s);

// --- Case ---------------------------------------------------------------------------------
// First letter of every word upper case, the others lower case; an apostrophe or
// back-quote does not start a word ("o'neil" gives "O'neil").
CString ToTitleCase(LPCTSTR text);
CString ToggleCase(LPCTSTR text);
CString ToUpperText(LPCTSTR text);
CString ToLowerText(LPCTSTR text);
// Character by character ignoring case (accents count): negative, 0 or positive.
int CompareNoCase(LPCTSTR a, LPCTSTR b);

// --- String lists ------------------------------------------------------------------------
// Index of the first equal element, compared exactly or ignoring case; -1 when absent or
// when the text is null.
int FindStringInArray(const CStringArray& items, LPCTSTR text, BOOL bCaseSensitive);
void SortStringArray(CStringArray& items, BOOL bExact);
// Removes each element equal to the one before it.
void RemoveDuplicateStrings(CStringArray& items, BOOL bExact);
// The greatest length, in characters, of the elements; 0 for an empty array.
int GetLongestStringLength(const CStringArray& items);
// Byte index of the first character of the text that is not in the allowed set; -1 when
// all are allowed or the text is empty.
int FindFirstCharNotIn(LPCTSTR text, LPCTSTR allowed);

// --- Paths --------------------------------------------------------------------------------
// Paths use "/". Backslashes written by older data become "/", white space at both ends
// goes, and a trailing "/" is removed except from the root (or after a drive letter).
CString NormalizePath(LPCTSTR path);
void NormalizePath(CString& out, LPCTSTR path);
BOOL IsRelativePath(LPCTSTR path);
// Folder and name joined with exactly one "/" (both normalised first).
CString AppendPath(LPCTSTR folder, LPCTSTR name);
// The path joined to the folder when it is relative, else the path.
CString ResolveRelativePath(LPCTSTR path, LPCTSTR folder);
// A stored file's path as the file is looked for: as written when a file is there, else with the
// system's separator for backslashes (a path written on Windows, as databases made there and the
// sample animals' pictures hold), normalised.
CString LocateStoredPath(LPCTSTR path);
// Splits at the last "/" (or "\"), else at the last ":" (kept with the folder); FALSE for
// an empty path.
BOOL SplitPath(LPCTSTR path, CString* folder, CString* name);
// Base before the last "." and the extension after it; FALSE when there is no ".".
BOOL SplitExtension(LPCTSTR name, CString* base, CString* extension);

// --- Natural order -----------------------------------------------------------------------
// Orders names by their leading numbers first (5 before 10), then as text without case; with
// equal numbers, by the texts after them. Negative, zero or positive.
int CompareNatural(LPCTSTR a, LPCTSTR b);

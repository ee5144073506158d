/*
 * Keeps a sorted word list for completion and finds words in it by binary search. Texts are split
 * at the separators and each part goes through AddWord, which keeps the order that FindCompletion
 * depends on. Inserting by any other way could break both searches.
 */
#include "foundation/AutocompleteData.h"

#include "foundation/CharTables.h"
#include "foundation/StringUtil.h"

#include <cstring>

BOOL CAutocompleteData::s_bInlineCompletion = TRUE;
const char* const CAutocompleteData::s_szWordChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";

BOOL CAutocompleteData::IsWordChar(TCHAR ch)
{
    // strchr also finds the terminating zero of its string, so a zero character has to be ruled
    // out first.
    return ch != 0 && std::strchr(s_szWordChars, ch) != nullptr;
}

const CString& CAutocompleteData::GetSeparators()
{
    static const CString separators = [] {
        CString s;
        for (int c = 32; c <= 126; ++c)
            if (!IsWordChar(char(c)))
                s += char(c);
        for (int c = 1; c <= 31; ++c)
            s += char(c);
        return s;
    }();
    return separators;
}

BOOL CAutocompleteData::AddWord(LPCTSTR word)
{
    if (!word || Utf8CharCount(word) < 5)
        return FALSE;
    INT_PTR lo = 0, hi = GetSize();
    while (lo < hi) {
        INT_PTR mid = (lo + hi) / 2;
        const CString& entry = GetAt(mid);
        int c = CompareText(word, entry, 0, -1, entry.GetLength());
        if (c == 0)
            return FALSE;
        if (c < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    // The search ends with lo at the first entry that sorts after the word, or at the end of the
    // list, so inserting there keeps the order.
    InsertAt(lo, CString(word));
    return TRUE;
}

BOOL CAutocompleteData::AddWordsFromText(LPCTSTR text)
{
    CStringArray parts;
    SplitStringAtChars(text ? text : "", parts, GetSeparators(), 0, 0, '(', ')');
    BOOL added = FALSE;
    for (INT_PTR i = 0; i < parts.GetSize(); ++i)
        if (AddWord(parts[i]))
            added = TRUE;
    return added;
}

BOOL CAutocompleteData::FindCompletion(LPCTSTR prefix, CString& result) const
{
    if (!prefix || Utf8CharCount(prefix) <= 3 || GetSize() == 0)
        return FALSE;
    const int len = int(std::strlen(prefix));
    INT_PTR lo = 0, hi = GetSize() - 1, found = -1;
    // Words with a common prefix lie side by side. With matches at 4, 5 and 6, a hit at 5 moves hi
    // to 4, and the search ends with found at 4.
    while (lo <= hi) {
        INT_PTR mid = (lo + hi) / 2;
        const CString& entry = GetAt(mid);
        int c = CompareText(prefix, entry, CT_PREFIX, len, entry.GetLength());
        if (c == 0) {
            found = mid;  // keep looking to the left for the first
            hi = mid - 1;
        } else if (c < 0) {
            hi = mid - 1;
        } else {
            lo = mid + 1;
        }
    }
    if (found < 0 || GetAt(found).GetLength() <= len)
        return FALSE;
    result = GetAt(found);
    return TRUE;
}

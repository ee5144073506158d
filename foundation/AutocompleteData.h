// The words the toolkit's edit boxes complete as the user types: a sorted list without
// duplicates (each database keeps one), and the program-wide settings of the completion.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

class CAutocompleteData : public CStringArray {
public:
    // FALSE for a null word, one shorter than 5 characters, or one already listed.
    BOOL AddWord(LPCTSTR word);
    // Adds every part of the text split at the non-word characters; TRUE when one was added.
    BOOL AddWordsFromText(LPCTSTR text);
    // The first word that begins with the prefix (more than 3 characters) and is longer than it.
    BOOL FindCompletion(LPCTSTR prefix, CString& result) const;

    static BOOL IsWordChar(TCHAR ch);

    // Program-wide settings: inline completion in edit boxes on or off, and the characters
    // that make words (letters, digits, hyphen and underscore).
    static BOOL s_bInlineCompletion;
    static const char* const s_szWordChars;
    // Every character from 32 to 126 that is not a word character, then 1 to 31.
    static const CString& GetSeparators();
};

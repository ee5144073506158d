#pragma once
// The terminology layer: words written between tildes ("~Father~", "~animals~") are
// replaced by the terms of the species, the spelling and the user's own wording.
#include "platform/base/Map.h"
#include "platform/base/String.h"

// Sets the program's term for the token (replacing an earlier one). With bCaseVariants and
// a token that starts with a letter, the token with the other case of its first letter is
// registered too, with the text's first letter changed the same way ("Colour" also gives
// "colour" -> "colour"). Nothing for an empty token or a null text.
void AddTerm(LPCTSTR token, LPCTSTR text, BOOL bCaseVariants = FALSE);
BOOL LookupTerm(LPCTSTR token, CString& text);
// Whether a word written between tildes names a term: as the term is written, all in lower case,
// or in other letter cases ("~Dategiven~" is "~DateGiven~").
BOOL IsTermToken(LPCTSTR token);
void RemoveTerm(LPCTSTR token);
void RemoveAllTerms();
// Copies every term (token and text) into the map, keeping the map's other entries.
void CopyAllTerms(CMapStringToString& map);

// Replaces every word between the open and close characters by its value: from the given
// maps first, then from the program's terms. "name,N" takes line N (from 0, lines split at
// "\n") of the value; "@" takes its name from the item. An unknown word gives its bare name
// (without ",N"); an opening character without a closing one is copied as it stands.
void ExpandTerms(LPCTSTR text, CString& out, const CMapStringToString* map = nullptr,
                 const CMapStringToString* map2 = nullptr, TCHAR open = '~', TCHAR close = '~', LPCTSTR item = nullptr);
CString ExpandTerms(LPCTSTR text, const CMapStringToString* map = nullptr);
// The ~terms~ of a printf format, with any "%" that a term brings doubled so that the
// term cannot change what the format reads.
CString ExpandTermsInFormat(LPCTSTR format);

// The program's two texts for a false and a true flag value ("No" and "Yes" until the
// application sets them up with its terms).
void SetFlagTexts(LPCTSTR falseText, LPCTSTR trueText);
CString GetFlagText(BOOL value);

// The simple search's words and the one-line descriptions of a search: the words of a query
// with their text operators, the summary of a search's first condition, and the title of a
// search's results (which gives the simple search's words back when it can).
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

class CEntMatchData;
class CReg;

// Text operators of the words: begins with, ends with, contains.
enum ESimpleSearchOperator : int {
    sso_beginswith = 5,
    sso_endswith = 6,
    sso_contains = 7,
};

// The words of the query (split at blanks, a bracketed part kept whole) without their
// leading and trailing "*", each with its operator: a trailing star only begins with, a
// leading star only ends with, else contains. FALSE when no word is left. Either output may
// be null.
BOOL ParseSimpleSearchQuery(const CString& query, CStringArray* pWords, CArray<int, int>* pOperators);

// The relaxed search of the query's words: for each word, for each of the register's simple
// search field pairs in order, a text condition on the field itself (low word 0) or a link
// condition on the field whose inner condition is on the linked record's field. No condition
// when the query holds no word or the register no search field.
void BuildSimpleSearch(const CString& query, CReg& reg, CEntMatchData& search);

// The first condition's field label, ", " and its description, "..." added for two conditions
// or more; empty for a search without conditions.
CString GetMatchSummaryText(const CEntMatchData& search, CReg& reg);

// The title of a search's results: the default text without conditions; with bQuickSearch
// the simple search's words in quotes when the conditions are exactly those the register's
// simple search makes; otherwise the first condition's field, its phrase and how many more.
CString FormatLinkSummary(const CEntMatchData& search, CReg& reg, LPCTSTR pszDefault, BOOL bQuickSearch);

// The simple search dialog's note: which fields the words are searched against (the texts of
// the field pairs, in order) and how to use wildcards.
CString FormatSimpleSearchNote(const CStringArray& fieldPairTexts);

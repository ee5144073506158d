// Searching the records of an index and tagging those found.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <functional>

class CEntMatchData;
class CRegIndex;

// More than this many records to search asks first.
constexpr int LENGTHY_SEARCH_LIMIT = 2000;

// Before a search over more than 2000 records: the question under "WarnOnLengthySearch".
// FALSE when the answer is No, whatever answer is stored for the prompt: the search ends.
BOOL ConfirmLengthySearch(int nRecords);

enum ESearchAndTagOutcome : int {
    sat_cancelled = 0,  // the long-search question or the tag question was declined
    sat_nothing = 1,    // no record can match, or every match was tagged already: a beep
    sat_tagged = 2,     // records were tagged
};

struct CSearchAndTagResult {
    int m_nChanged = 0;
    int m_nAlready = 0;
};

// Tags the records of the index that meet the search. confirmTag asks which tag to set
// (FALSE: stop); tagEntry tags one record and tells whether it changed (FALSE: it was
// tagged already).
ESearchAndTagOutcome SearchAndTagIndex(const CRegIndex& index, const CEntMatchData& search,
                                       const std::function<BOOL()>& confirmTag,
                                       const std::function<BOOL(int nEntry)>& tagEntry, CSearchAndTagResult& result,
                                       void* pContext = nullptr);

// "5 Cavies tagged." with " (2 were already tagged; 3 changed)." when some were.
CString FormatSearchAndTagResult(const CSearchAndTagResult& result, const CString& singular, const CString& plural);

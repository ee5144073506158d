// The question asked after a record was added or updated when records similar to it were
// found: what it names and how many, ending with the offer to tag them.
#pragma once

#include "platform/base/String.h"

#include <vector>

// savedName: the saved record's display name; similar: the display names of the records
// listed; bMore: more were found than listed; singular and plural: the kind's names in
// lower case.
CString FormatSimilarityMessage(const CString& savedName, const std::vector<CString>& similar, BOOL bMore,
                                const CString& singular, const CString& plural);

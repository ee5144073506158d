// The search for records whose text in one field resembles a search text: its parameters
// and their remembered string form, the scan over a scope of records, the ordering of the
// matches and the report the user reads. The dialog that asks for the parameters is the
// window layer's (registers/window/SimilaritySearchDlg.h).
#pragma once

#include "platform/base/String.h"

#include "foundation/Decimal.h"

#include "database/FieldIds.h"

#include <vector>

class CEntIterator;
class CProgressDisplay;
class CReg;

class CSimilaritySearchParams {
public:
    CSimilaritySearchParams() { Reset(); }

    // Field 0 (none chosen), empty text, threshold 80 %, exact matches ignored.
    void Reset();
    // FALSE, with every member back at its default, when the text is not a well-formed
    // remembered string.
    BOOL LoadFromString(const CString& text);
    CString SaveToString() const;

    EField m_field;
    CString m_strText;
    CDecimal m_threshold{CDecimal::PERCENT_PLACES};
    int m_bIgnoreExact;
};

struct SSimilarityMatch {
    int m_nEntry;
    BYTE m_nScore;  // whole percent, truncated
};

class CSimilaritySearchResult {
public:
    enum { nMaxMatches = 1000 };

    std::vector<SSimilarityMatch> m_matches;
    std::vector<CString> m_sortTexts;  // parallel to the matches once ordered
    BOOL m_bMore = FALSE;              // the scan stopped at the cap
    BOOL m_bCancelled = FALSE;         // the user stopped the scan
};

// Compares the field text of every record of the scope with the search text; at most
// nMaxMatches are kept. A progress display, when given, is shown above 1000 records.
void ScanForSimilarRecords(CReg& reg, CEntIterator scope, const CSimilaritySearchParams& params,
                           CProgressDisplay* pProgress, CSimilaritySearchResult& result);
// Best score first; equal scores by the records' uniqueness texts (or display names),
// case ignored.
void OrderSimilarityMatches(CReg& reg, CSimilaritySearchResult& result);
// The report lines, LF-separated: the count line, then "score% - name[: text]" per match;
// headed by the warning of the matches and fields read from a damaged part of the database
// (MakeWarnedText), as it is shown, copied, printed and saved.
CString FormatSimilarityReport(CReg& reg, EField field, const CSimilaritySearchResult& result);

// Tagging the ancestors or the descendants of chosen records to a number of generations, all
// of them or only those shared by two or more, or by all, of the chosen records. The chosen
// records are animals, or matings and trial matings standing for the would-be offspring
// (ancestors) or the children (descendants) of their father and mother.
//
// The walk is done first; only then are the tags to set confirmed, the old tags offered for
// clearing and the new ones set, so that an error or a Cancel leaves the tags and the
// document as they were.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "database/RegMap.h"

#include <vector>

class CRegDoc;
class CReg;
class CProgressDisplay;

struct STagRelativesOptions {
    BOOL m_bAncestors = TRUE;
    int m_nGenerations = 8;  // 1 to 100
    // 0 every record found, 1 those found for two or more of the chosen records, 2 those found
    // for all of them.
    int m_nSelection = 0;
    BOOL m_bCommonOnly = FALSE;  // ancestors: the common ancestors only
};

enum ETagRelativesResult : int {
    trr_tagged = 0,     // the tags are set and reported
    trr_cancelled = 1,  // stopped in the progress display: nothing changed
    trr_failed = 2,     // the pedigree engine failed for a chosen record (reported): nothing changed
    trr_declined = 3,   // a question about the tags was answered Cancel: nothing tagged
};

class CTagRelativesOp {
public:
    CTagRelativesOp(CRegDoc& doc, const STagRelativesOptions& options) : m_doc(doc), m_options(options) {}

    // The animals to tag for the chosen records (entries of the register given, in ascending
    // order): trr_tagged with the result filled, or why not.
    int Walk(CReg& reg, const std::vector<int>& starts, CProgressDisplay* pProgress);
    // The walk, the questions, the tagging and the report (captioned).
    int Run(CReg& reg, const std::vector<int>& starts, CProgressDisplay* pProgress, LPCTSTR pszCaption);

    const CRegMap& GetResult() const { return m_result; }
    int GetAlreadyTagged() const { return m_nAlready; }
    int GetNewlyTagged() const { return m_nNew; }

private:
    CRegDoc& m_doc;
    STagRelativesOptions m_options;
    CRegMap m_result;
    int m_nAlready = 0;
    int m_nNew = 0;
};

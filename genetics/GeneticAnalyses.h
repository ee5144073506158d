// The genetic analyses over chosen records; each returns its report text, failures included.
// Covariance and gene frequencies are members of the genes section (Genome.h).
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/ProgressDisplay.h"

#include <memory>
#include <vector>

class CGeneticsRecords;

// The progress window of a long analysis, when the program has one; tests and tools run
// without.
class CGeneticsProgress {
public:
    CGeneticsProgress(int range, LPCTSTR text);
    // Moves on one step; TRUE when the user asked to cancel.
    BOOL Step();
    void SetRange(int range);
    void SetText(LPCTSTR text);

private:
    std::unique_ptr<CProgressDisplay> m_display;
};

// Entry-number pairs of the relatives analysis, smaller number first.
struct CEntryPair {
    DWORD first;
    DWORD second;
};
void SortEntryPairs(CEntryPair* pairs, int count);
// Removes neighbouring equal pairs of a sorted array; the number kept.
int RemoveDuplicateEntryPairs(CEntryPair* pairs, int count);
// Pairs sorted and deduplicated in one go per chunk of this many.
constexpr int ENTRY_PAIR_CHUNK = 50000;

// Polygene statistics of a group of animals (one family's relatives). category 0: the
// polygenes named in names; 1 all; 2-7 those of one genotype field.
CString RunPolygenicFamilialAnalysis(const CGeneticsRecords& records, const std::vector<int>& entries, int category,
                                     LPCTSTR names);

// What the gene probability analysis ranks: animals, or the expected offspring of matings.
struct CGeneProbabilityScope {
    std::vector<int> entries;
    BOOL animals = TRUE;
    // For matings and trial matings: their mother and father links, parallel to entries.
    std::vector<int> mothers;
    std::vector<int> fathers;
    // Display names of the records, parallel to entries (animals: the register's names).
    std::vector<CString> names;
    CString singular = "~animal~";
    CString plural = "~animals~";
};
// mode 1 present, 2 homozygous, 3 heterozygous; order 0 highest first, 1 lowest first.
CString RunGeneProbabilityAnalysis(const CGeneticsRecords& animals, const CGeneProbabilityScope& scope,
                                   int sexRestriction, int mode, LPCTSTR polygeneName, LPCTSTR alleleName,
                                   int generations, int order);

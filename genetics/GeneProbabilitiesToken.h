// The "GeneInheritanceProbabilities" token of printed forms: its arguments (generations, a
// carried second value, the genes or gene names, the gene kinds or allele names, the view) and
// its text for an animal or for the offspring of a pair. The token numbers its gene categories
// in an order of its own; the two maps below translate.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

class CGeneticsRecords;

// Token number 1-7 to gene category (1 all, 2 Breed, 3 CoatColour, 4 CoatPattern, 5 EyeColour,
// 6 Other, 7 Disease); -1 outside 1-7.
int TokenNumberToGeneCategory(int nTokenNumber);
// Gene category to token number; 1 for a category outside 2-7.
int GeneCategoryToTokenNumber(int nCategory);

class CGeneProbabilitiesParams {
public:
    CGeneProbabilitiesParams() { Reset(); }
    void Reset();
    // FALSE when the name is not this token (case ignored); the parameters are the defaults
    // then. Missing or unusable arguments keep their defaults; arguments after the fifth are
    // ignored.
    BOOL ParseToken(const CString& name, const CStringArray& args);
    // The token's text for the individual (ENTRY_NONE for a pair's offspring) of the sex
    // (2 not set) with the father and mother given.
    CString Format(const CGeneticsRecords& animals, int sex, int individual, int father, int mother) const;

    int m_nGenerations;  // 1-16
    int m_nSecond;       // 1-3; carried, the text does not depend on it
    int m_nCategory;     // gene category 1-7, or 0 with gene names
    CString m_strGeneNames;
    int m_nKinds;  // 1 genes, 2 polygenes, 3 both (4 acts as 3), or 0 with allele names
    CString m_strAlleleNames;
    int m_nView;  // 1 present, 2 homozygous, 3 heterozygous, 4 all three
};

// The two test genotypes of the Mendelian genetics dialog: each parsed against the chosen rule
// set's genes, its phenotype and assumed pairs, and the predicted litter of the two as text.
#pragma once

#include "platform/base/String.h"

#include "genetics/AllelePairList.h"

class CGenome;
class CGenomeSet;

class CTestMating {
public:
    // Reads the typed text of one parent (sex 0 female, 1 male) against the rule set (null:
    // none chosen) and gives the display text: the phenotype with the assumed pairs when
    // displayAssumed, or "** Error: %s **". Terms are expanded.
    CString Update(int sex, const CString& typed, const CGenome* rules, BOOL displayAssumed);
    // Both genotypes read without error (an empty box counts as read).
    BOOL CanPredict() const { return genotypeValid[0] && genotypeValid[1]; }
    // The prediction text with CR LF line ends; the "Rules section:" line only when the set has
    // more than one rules section.
    CString Predict(const CGenomeSet& set, const CGenome& rules) const;

    BOOL genotypeValid[2] = {FALSE, FALSE};
    CString enteredText[2];
    CString phenotypeText[2];
    CString assumedText[2];
    CAllelePairList parsedGenotype[2];
};

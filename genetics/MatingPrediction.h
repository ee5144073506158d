// The predicted offspring of a mating: every genotype with its probability, the phenotypes,
// phenotypes with carried traits and carried traits with their summed probabilities.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include "genetics/AllelePairList.h"

#include <memory>
#include <vector>

class CGenome;
class CGeneticsRecords;

// Offspring genotypes at or below this probability are never listed.
constexpr double GENETICS_MIN_PROBABILITY = 5e-8;
// A mating whose offspring would need more genotypes than this to list is refused with a
// message instead of being enumerated.
constexpr long long MAX_PREDICTED_GENOTYPES = 2000000;

class CPotentialOffspringGenotype : public CObject {
public:
    CString GetCarriedTraits() const;  // "~None~" (expanded) when there are none
    // The alleles and polygenes as text, leaving out pairs of the defaultable genes that
    // equal the assumed pairs.
    CString GetGenotypeText(const std::vector<int>& defaultableGenes) const;
    CAllelePairList GetMergedGenotype() const;

    double probability = 0;
    int sex = SEX_UNKNOWN;
    CAllelePairList alleles;
    CAllelePairList polygenes;
    const CGenome* section = nullptr;
    const CGenome* phenotypeSection = nullptr;
    CString phenotypeSectionName;
    CString phenotype;
    CString phenotypeWithCarried;
    CString carriedTraits;
};

class CPotentialOffspringPhenotype : public CObject {
public:
    double probability = 0;
    CString text;
};

class CPotentialLitter : public CObject {
public:
    void Clear();
    void GetGenotypeLines(CStringArray& lines) const;
    void GetBareGenotypeLines(CStringArray& lines) const;
    // row 0 phenotypes, 1 phenotypes with carried traits, 2 carried traits.
    void GetPhenotypeLines(int row, CStringArray& lines) const;
    // kind 1 genotypes, 2 phenotypes, 3 with carried traits, 4 bare genotypes, 5 carried
    // traits; separator 1 line ends, 3 "; ", else ", ".
    CString GetResultText(int kind, int separator) const;

    std::vector<std::unique_ptr<CPotentialOffspringGenotype>> genotypes;
    std::vector<std::unique_ptr<CPotentialOffspringPhenotype>> phenotypes[3];
    const CGenome* section = nullptr;
    BOOL sectionsDiffer = FALSE;

private:
    void MakeGenotypeLines(CStringArray& lines, bool withPhenotype) const;
};

// fraction x 100 with the decimals, "%", padded with blanks to 7 characters.
CString FormatPercent(double fraction, int decimals);
// " (M)" / " (F)" after the text for sex 1 / 0; nothing for 2.
CString AppendSexSuffix(const CString& text, int sex);

// The litter of two recorded animals; the error text, empty on success.
CString PredictMatingOfRecords(const CGeneticsRecords& records, int motherEntry, int fatherEntry,
                               CPotentialLitter& litter);
CString PredictMatingText(const CGeneticsRecords& records, int motherEntry, int fatherEntry, int kind, int separator);

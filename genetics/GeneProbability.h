// Gene probabilities from ancestors: how likely an animal (or the offspring of a mother and
// father) is to carry an allele, or the expected value of a polygene, from the genotypes
// recorded over a number of generations, with the background frequencies and polygene
// defaults standing in for what is not recorded.
#pragma once

#include "platform/base/String.h"

#include "genetics/AllelePairList.h"

#include <map>
#include <memory>
#include <unordered_map>

class CGenome;
class CGeneticsRecords;

// Generations beyond this are not looked at, whatever a caller asks for.
constexpr int MAX_PROBABILITY_GENERATIONS = 64;

// Kinds of allele probability.
constexpr int GP_PRESENT = 1;
constexpr int GP_HOMOZYGOUS = 2;
constexpr int GP_HETEROZYGOUS = 3;

// The walk up the ancestry for one genes section. Every step carries the generations left
// and stops at the background frequency (or the polygene default) when they run out, so a
// pedigree that loops back on itself ends like any other; results are kept per record, so
// each record is worked out once however many descendants reach it.
class CGeneProbabilityCalculator {
public:
    CGeneProbabilityCalculator(const CGeneticsRecords& records, const CGenome& section);

    // The recorded genotype of the animal read for the sex; null when it has none or it does
    // not parse.
    const CAllelePairList* GetGenotype(int entry, int sex);
    // The probability that a gamete of the animal carries the allele.
    double GetTransmissionProbability(int entry, int sex, int gene, int allele, int generationsLeft);
    double GetExpectedPolygeneValue(int entry, int polygene, int generationsLeft);
    // The chance that the individual's maternal (m) and paternal (p) allele is the allele.
    void GetAlleleChances(int sex, int individual, const CAllelePairList* own, int mother, int father, int gene,
                          int allele, int generations, double& m, double& p);

private:
    const CGeneticsRecords& m_records;
    const CGenome& m_section;
    std::map<long long, std::unique_ptr<CAllelePairList>> m_genotypes;
    std::unordered_map<unsigned long long, double> m_transmission;
    std::unordered_map<unsigned long long, double> m_polygene;
};

// A value from the three alleles' chances.
double CombineAlleleChances(double m, double p, int kind);

// One allele probability (with an allele name) or the expected polygene value (without);
// 0 when nothing can be determined. sex 2 gives the mean of a female and a male.
// calculators (optional) keeps worked-out records between calls on the same records.
double GeneInheritanceProbability(
    const CGeneticsRecords& records, int sex, int individual, int mother, int father, int generations, LPCTSTR geneName,
    LPCTSTR alleleName, int kind,
    std::map<const CGenome*, std::unique_ptr<CGeneProbabilityCalculator>>* calculators = nullptr);

// The report of the genes (a category 1-7, or blank-separated gene names) or, with geneKinds
// 0, of the blank-separated allele names. geneKinds 1 genes, 2 polygenes, 3 or 4 both; views
// 1 present, 2 homozygous, 3 heterozygous, 4 all three.
CString FormatGeneInheritanceProbabilities(const CGeneticsRecords& records, int sex, int individual, int mother,
                                           int father, int generations, LPCTSTR genes, LPCTSTR alleleNames,
                                           int geneKinds, int views);

// The key metrics of chosen individuals: inbreeding, ancestral inbreeding, genome
// uniqueness, sibling counts and pedigree completeness, one report row each.
#pragma once

#include "platform/base/String.h"

#include "population/Pop.h"
#include "population/PopFounderAnalysis.h"

class CPopReport_Individuals_WithFounderAnalysis;
class CPopReport_KeyMetrics;
class CPopResponsivenessHandler;

// The inputs of an individuals analysis: the chosen individuals (population numbers), the
// ancestor generations taken in with them and the gene drop's parameters.
struct CPopIndividualsRequest {
    const int* m_pChosen = nullptr;
    int m_nChosen = 0;
    CPopGens m_ancestors;
    CPopGeneDropParams m_geneDrop;
};

// What an individuals analysis computes on: the chosen individuals with their ancestors as an
// analysis pedigree, the chosen individuals' analysis numbers, the population number of each
// analysis number, and the founder analysis of the chosen individuals.
class CPopIndividualsPreparation {
public:
    // Errors go to the report (and stop the preparation).
    void Prepare(CPopResponsivenessHandler& handler, const CPop& pop, const CPopIndividualsRequest& request,
                 unsigned founderOptions, CPopReport_Individuals_WithFounderAnalysis& report);

    CPopAncestry m_ancestry;
    CPopPedigreeSpec m_layout;
    CTrackedArray<CPopParentPair> m_pedigree;
    CTrackedArray<CPopNumberPair> m_sorted;  // by analysis number: (population number, place)
    CTrackedArray<int> m_chosen;             // the chosen individuals' analysis numbers
    CTrackedArray<int> m_map;                // analysis number -> population number
    CPopFounderAnalysis m_founders;
};

void ComputeKeyMetrics(CPopReport_KeyMetrics& report, CPopResponsivenessHandler& handler, const CPop& pop,
                       const CPopIndividualsRequest& request, int K);

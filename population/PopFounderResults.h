// The results of the founder analysis as the result windows show them: the effective
// ancestors, founder metrics and gene diversity metrics lists (the two matrices are declared
// with the matrix reports). Each Generate leaves its error text in the report.
#pragma once

#include "population/PopFounderAnalysis.h"
#include "population/PopMatrixReport.h"
#include "population/PopReportIndividuals.h"

class CPopReproductiveValueWeights;

class CPopReport_EffectiveAncestors : public CPopReport_Individuals_WithFounderAnalysis {
public:
    enum { colMarginalContribution = 54 };
    void Generate(CPopResponsivenessHandler& handler, const CPop& pop, const CPopReferenceGroups& groups,
                  const CPopGeneDropParams& params);
    int GetSortKeyColumns(int nSortKey, std::vector<int>& out) const override;
    int GetGroupColumns(int nGroup, std::vector<CPopRankedColumn>& out) const override;
    std::unique_ptr<CSortState> CreateSortState(int nSortKey) const override;
};

class CPopReport_FounderMetrics : public CPopReport_Individuals_WithFounderAnalysis {
public:
    enum { colExpectedContribution = 41, colAllelesRetained = 42, colUniqueAlleleRate = 43 };
    void Generate(CPopResponsivenessHandler& handler, const CPop& pop, const CPopReferenceGroups& groups,
                  const CPopGeneDropParams& params);
    int GetSortKeyColumns(int nSortKey, std::vector<int>& out) const override;
    int GetGroupColumns(int nGroup, std::vector<CPopRankedColumn>& out) const override;
    std::unique_ptr<CSortState> CreateSortState(int nSortKey) const override;
};

class CPopReport_GeneDiversityMetrics : public CPopReport_Individuals_WithFounderAnalysis {
public:
    enum {
        colMeanKinship = 44,
        colF = 45,
        colAF = 46,
        colGU = 47,
        colCompleteGens = 48,
        colMaxGens = 49,
        colECG = 50,
        colPC = 51,
        colPCI = 52,
        colReproductiveValue = 53,
    };
    // K: the generations of the pedigree completeness; the reference point is a year in year
    // mode, else a day number.
    void Generate(CPopResponsivenessHandler& handler, const CPop& pop, const CPopReferenceGroups& groups,
                  const CPopGeneDropParams& params, int& K, const CPopReproductiveValueWeights& weights,
                  int nReferencePoint);
    void AppendSummaryLines(CStringArray& lines) const override;

    int GetSortKeyColumns(int nSortKey, std::vector<int>& out) const override;
    int GetGroupColumns(int nGroup, std::vector<CPopRankedColumn>& out) const override;
    std::unique_ptr<CSortState> CreateSortState(int nSortKey) const override;

    double m_fGeneDiversity = -1, m_fMeanGU = -1, m_fMeanF = -1, m_fMeanAF = -1, m_fMeanPCI = -1;
};

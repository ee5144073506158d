// The individuals reports: one row per individual (its population number after the rank),
// with the counts and figures of the analysis shown above the rows.
#pragma once

#include "population/PopFounderAnalysis.h"
#include "population/PopReport.h"

class CPopReport_Individuals : public CPopReport_List {
public:
    static constexpr int FIXED_ROW_SIZE = 8;  // the rank, then the population number

    CPopReport_Individuals();
    // A row for the individual; -1 when none could be added.
    int AddIndividualRow(int nPop);
    int GetRowIndividual(int row) const { return reinterpret_cast<const int*>(GetRow(row))[1]; }
    int CompareRowsByName(const CPop& pop, int a, int b) const override;
    void AppendSummaryLines(CStringArray& lines) const override;

    int m_nChosen = -1;    // the individuals chosen as the input
    int m_nAnalysed = -1;  // with the ancestors or descendants taken in with them
    bool m_bShowChosen = true;
    CString m_strChosenFormat = "%s ~animal~", m_strChosenFormatPlural = "%s ~animals~";
    bool m_bShowAnalysed = true;
    CString m_strAnalysedFormat = "%s ~animal~ analysed in total";
    CString m_strAnalysedFormatPlural = "%s ~animals~ analysed in total";
};

class CPopReport_Individuals_WithFounderAnalysis : public CPopReport_Individuals {
public:
    // Runs the founder analysis with the options and 0x380, the reference group the chosen
    // individuals and the members analysed; its error becomes the report's, otherwise its
    // counts and effective numbers are copied into the report.
    void TakeFounderAnalysis(CPopResponsivenessHandler& handler, const CPop& pop, const CPopReferenceGroups& groups,
                             unsigned options, const CPopGeneDropParams& params, CPopFounderAnalysis& result);
    void AppendSummaryLines(CStringArray& lines) const override;

    CPopPedigreeSpec m_spec;  // the founder analysis's pedigree
    int m_nFounders = -1;
    int m_nBaseBorn = -1;           // phantom parents
    int m_nSourceDescendants = -1;  // reference descendants
    int m_nSourceFounders = -1;     // reference founders
    double m_fFounderEquivalents = -1;
    double m_fFounderGenomeEquivalents = -1;
    double m_fEffectiveAncestors = -1;
    bool m_bShowFounders = true;
    CString m_strFoundersFormat = "%s founder", m_strFoundersFormatPlural = "%s founders";
    bool m_bShowEquivalents = true;
};

class CPopReport_KeyMetrics : public CPopReport_Individuals_WithFounderAnalysis {
public:
    // The value columns, by id.
    enum EColumn {
        colF = 27,
        colAF = 28,
        colGU = 29,
        colFullSibs = 30,
        colLitterSibs = 31,
        colHalfSibs = 32,
        colSireSibs = 33,
        colDamSibs = 34,
        colAllSibs = 35,
        colFullGens = 36,
        colMaxGens = 37,
        colECG = 38,
        colPC = 39,
        colPCI = 40,
    };
    CPopReport_KeyMetrics();
    void AppendSummaryLines(CStringArray& lines) const override;
    int GetSortKeyColumns(int nSortKey, std::vector<int>& out) const override;
    int GetGroupColumns(int nGroup, std::vector<CPopRankedColumn>& out) const override;
    std::unique_ptr<CSortState> CreateSortState(int nSortKey) const override;

    double m_fMeanGU = -1, m_fMeanF = 0, m_fMeanFa = 0, m_fMeanPCI = 0;
};

// Formats of the summary lines: a metric's name as the preferences show it (symbols or
// lower-case words), a fraction as a percentage with two decimals.
CString PopSummaryMetricName(int metric);
CString PopSummaryPercent(double fraction);

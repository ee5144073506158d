// The rankings of prospective matings: every pairing of the chosen sires with the chosen dams
// gets a prospective offspring appended to the analysis pedigree, the pairs that break the
// thresholds of the preferences are left out, and the rest are scored and the best 10,000
// kept in a pairings report, best first, by inbreeding, by the influence of chosen animals
// or by the gene diversity of a breeding pool.
#pragma once

#include "platform/base/String.h"

#include "population/Pop.h"
#include "population/PopFounderAnalysis.h"
#include "population/PopReportPairings.h"

#include <initializer_list>
#include <vector>

class CPopReproductiveValueWeights;
class CPopResponsivenessHandler;

// The lists a ranking works on, all population numbers.
struct CPopPairingRequest {
    CString m_strError;
    std::vector<int> m_sires, m_dams;
    // The sires, the dams (and the influence animals) with their ancestors, ascending.
    std::vector<int> m_analysisSet;
    std::vector<int> m_desired, m_unwanted;
    // The gene diversity ranking's breeding pool and the pool with its ancestors.
    std::vector<int> m_pool, m_poolAncestry;
};

// The preferences the rankings read (section "Preferences"); negative weights count as 0.
struct CPopPairingSettings {
    double m_fIWeightF = 1, m_fIWeightSireF = 0, m_fIWeightSirePCI = 0, m_fIWeightDamF = 0, m_fIWeightDamPCI = 0;
    double m_fINWeightF = 0, m_fINWeightDI = 1, m_fINWeightUI = 1;
    double m_fGDMF = 7, m_fGDMDeltaGD = 7, m_fGDMMK = 0, m_fGDMMeanParentalMK = 0, m_fGDMDeltaParentalMK = 0,
           m_fGDMMinParentalMK = 0, m_fGDMMeanParentalGU = 0, m_fGDMMaxParentalGU = 0;
    int m_bGDMUseReproductiveWeights = 0;
    int m_nLimitF = 30;    // percent
    int m_nLimitPCI = 80;  // percent
    int m_bExcludeZeroReproductiveWeight = 0;
    int m_bUseSymbols = 0;

    void Load();
};

// At most this many pairs are considered, and this many rows kept.
constexpr long long POP_MAX_PAIRINGS = 10000000;
constexpr int POP_PAIRING_ROW_LIMIT = 10000;

// The list columns of the rankings.
enum EPopPairingColumn {
    Pairing_RankingValue = 55,
    Pairing_DI = 103,
    Pairing_UI = 104,
    Pairing_MK = 105,
    Pairing_ParentF = 106,
    Pairing_ParentPCI = 107,
    Pairing_ParentMK = 108,
    Pairing_ParentGU = 109,
    Pairing_DeltaGD = 110,
    Pairing_ParentVx = 111,
    Pairing_F = 112,
    Pairing_AF = 113,
    Pairing_PCI = 114,
    Pairing_DeltaParentalMK = 115,
    Pairing_MeanParentalMK = 116,
    Pairing_MinParentalMK = 117,
    Pairing_MeanParentalGU = 118,
    Pairing_MaxParentalGU = 119,
};

class CPopReport_PairingsByInbreeding : public CPopReport_Pairings {};
class CPopReport_PairingsByInfluence : public CPopReport_Pairings {};
class CPopReport_PairingsByGeneDiversityMetrics : public CPopReport_Pairings {
public:
    // The pool's figures (those still -1 left out), then the pairings' lines.
    void AppendSummaryLines(CStringArray& lines) const override;

    // The pool's figures shown above the rows; -1 until the ranking sets them.
    int m_nPool = -1;
    int m_nAnalysed = -1;
    double m_fFounderEquivalents = -1, m_fFounderGenomeEquivalents = -1, m_fEffectiveAncestors = -1;
    bool m_bKinshipComputed = false;
    double m_fGeneDiversity = -1;
};

// The settings are passed in (the command reads them with Load); the reproductive-value
// table and the reference point are used only to exclude pairs with a parent of value 0 (and
// by the gene diversity ranking's reproductive weighting).
void FindProspectiveMatingsByInbreeding(CPopReport_PairingsByInbreeding& report, CPopResponsivenessHandler& handler,
                                        const CPop& pop, const CPopPairingRequest& request, int& K,
                                        const CPopReproductiveValueWeights& weights, int nReferencePoint,
                                        const CPopPairingSettings& settings);
void FindProspectiveMatingsByInfluence(CPopReport_PairingsByInfluence& report, CPopResponsivenessHandler& handler,
                                       const CPop& pop, const CPopPairingRequest& request, int& K,
                                       const CPopReproductiveValueWeights& weights, int nReferencePoint,
                                       const CPopPairingSettings& settings);
void FindProspectiveMatingsByGeneDiversity(CPopReport_PairingsByGeneDiversityMetrics& report,
                                           CPopResponsivenessHandler& handler, const CPop& pop,
                                           const CPopPairingRequest& request, const CPopGeneDropParams& geneDrop,
                                           int& K, const CPopReproductiveValueWeights& weights, int nReferencePoint,
                                           const CPopPairingSettings& settings);

// One weight of a ranking: the term before the metric's name (nullptr for none), the metric and
// the weight.
struct CPopPairingWeight {
    LPCTSTR m_pszTerm;
    int m_nMetric;
    double m_fWeight;
};
// A ranking's description: for each weight above 0 the term (expanded, then a space), the
// metric's name (its code with "PopUseSymbols", else in lower case), "=" and the weight; the
// parts joined with ", ".
CString DescribePopPairingWeights(const CPopPairingSettings& settings,
                                  std::initializer_list<CPopPairingWeight> weights);

// An individual's genome uniqueness: the founder analysis's gene-drop value when it is a
// reference descendant there, else its own recorded percentage, else the preferences' default
// for founders that are parents or for the others.
double PopIndividualGenomeUniqueness(const CPop& pop, const CPopFounderAnalysis& fa, int nPop, int nAnalysis);

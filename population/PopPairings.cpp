// The rankings of prospective matings by inbreeding and by influence, and what the three
// rankings share: the settings, the descriptions, the pairing pedigree and the parents'
// reproductive values (and the scan that fills their reports, PopPairingsScan.h). The ranking by
// gene diversity is in PopPairingsByGeneDiversity.cpp.
#include "population/PopPairings.h"

#include "platform/base/Assert.h"
#include "platform/base/Settings.h"

#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "population/PopCompleteness.h"
#include "population/PopInbreeding.h"
#include "population/PopMetrics.h"
#include "population/PopPairingsScan.h"
#include "population/PopRelationship.h"
#include "population/PopResponsiveness.h"
#include "population/PopText.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr char SECTION[] = "Preferences";

// The field's present value, cut to a whole number, is the default when the setting is absent.
// Negative settings become 0, so the sums of weights formed later cannot cancel out.
void ReadWeight(LPCTSTR name, double& value)
{
    value = std::max(0.0, static_cast<double>(CProfile::Get().GetProfileInt(SECTION, name, static_cast<int>(value))));
}

// Unlike ReadWeight this accepts negative numbers as stored.
void ReadInt(LPCTSTR name, int& value)
{
    value = static_cast<int>(CProfile::Get().GetProfileInt(SECTION, name, value));
}
}  // namespace

// Each read falls back on the value already in the object, so loading into a fresh object yields
// the built-in defaults, while loading again keeps earlier values for absent settings.
void CPopPairingSettings::Load()
{
    ReadWeight("PopIWeightF", m_fIWeightF);
    ReadWeight("PopIWeightSireF", m_fIWeightSireF);
    ReadWeight("PopIWeightSirePCI", m_fIWeightSirePCI);
    ReadWeight("PopIWeightDamF", m_fIWeightDamF);
    ReadWeight("PopIWeightDamPCI", m_fIWeightDamPCI);
    ReadWeight("PopINWeightF", m_fINWeightF);
    ReadWeight("PopINWeightDI", m_fINWeightDI);
    ReadWeight("PopINWeightUI", m_fINWeightUI);
    ReadWeight("PopGDMF", m_fGDMF);
    ReadWeight("PopGDMDeltaGD", m_fGDMDeltaGD);
    ReadWeight("PopGDMMK", m_fGDMMK);
    ReadWeight("PopGDMMeanParentalMK", m_fGDMMeanParentalMK);
    ReadWeight("PopGDMDeltaParentalMK", m_fGDMDeltaParentalMK);
    ReadWeight("PopGDMMinParentalMK", m_fGDMMinParentalMK);
    ReadWeight("PopGDMMeanParentalGU", m_fGDMMeanParentalGU);
    ReadWeight("PopGDMMaxParentalGU", m_fGDMMaxParentalGU);
    ReadInt("PopGDMUseUseReproductiveWeights", m_bGDMUseReproductiveWeights);
    ReadInt("PopLimitF", m_nLimitF);
    ReadInt("PopLimitPCI", m_nLimitPCI);
    ReadInt("PopExcludeZeroReproductiveWeight", m_bExcludeZeroReproductiveWeight);
    ReadInt("PopUseSymbols", m_bUseSymbols);
}

// Weights of 0 or less are left out, and the result is empty when none is positive. With symbols
// on, metric 7 at 2 and metric 11 at 1 read "F=2, DI=1".
CString DescribePopPairingWeights(const CPopPairingSettings& settings, std::initializer_list<CPopPairingWeight> weights)
{
    CString description;
    for (const CPopPairingWeight& w : weights) {
        if (w.m_fWeight > 0) {
            description += description.IsEmpty() ? "" : ", ";
            if (w.m_pszTerm && *w.m_pszTerm)
                description += ExpandTerms(w.m_pszTerm) + " ";
            description += GetPopMetricName(w.m_nMetric, settings.m_bUseSymbols ? PMN_CODE : PMN_LOWER);
            CString weight;
            weight.Format("=%g", w.m_fWeight);
            description += weight;
        }
    }
    return description;
}

// Tries three sources in turn: the value computed by the founder analysis, the individual's own
// percentage, then a default from the settings. nAnalysis is the analysis number, with 0 or less
// for none.
double PopIndividualGenomeUniqueness(const CPop& pop, const CPopFounderAnalysis& fa, int nPop, int nAnalysis)
{
    // The tests run left to right and guard the index: the position array is read only when it
    // exists and nAnalysis lies within the working size. Anything else gives -1, which leads to
    // the fallback values.
    const int position = nAnalysis > 0 && !fa.m_referencePos.IsEmpty() && nAnalysis <= fa.GetWorkingSize()
                             ? fa.GetReferenceDescendantPosition(fa.m_referencePos[nAnalysis])
                             : -1;
    if (position >= 0 && !fa.m_genomeUniqueness.IsEmpty())
        return fa.m_genomeUniqueness[position];
    const CPop::CIndi* indi = pop.GetIndi(nPop);
    if (!indi)
        return 0;
    // The default depends on whether the individual is marked as a sire or dam; it is used only
    // when there is no percentage of its own.
    const char* key =
        indi->m_nFlags & (CPop::IndiIsSire | CPop::IndiIsDam) ? "PopFounderGUDefault" : "PopImmigrantGUDefault";
    const int percent = indi->m_nFlags & CPop::IndiHasFounderGU
                            ? indi->m_nFounderGU
                            : static_cast<int>(CProfile::Get().GetProfileInt(SECTION, key, 100));
    // Percentages become fractions within 0 to 1: 35 gives 0.35 and 120 gives 1.
    return std::clamp(percent, 0, 100) / 100.0;
}

namespace {

// The work the rankings by inbreeding and by influence share: the pairing pedigree over the
// analysis set and the map from population to analysis numbers.
struct CPairingPedigree {
    CPopPedigreeSpec m_spec;
    // Indexed by pedigree number from 1 to m_nTotal, hence the extra element at allocation.
    CTrackedArray<CPopParentPair> m_pairs;
    // Indexed by population number and holding the analysis number; 0 means the individual is not
    // in the analysis set.
    CTrackedArray<int> m_map;

    // False, with the report's error, when the report has one already, the pairs are too many or
    // the pedigree cannot be built.
    bool Build(CPopReport_Pairings& report, CPopResponsivenessHandler& handler, const CPop& pop,
               const CPopPairingRequest& request, LPCTSTR pedigreeCode, LPCTSTR mapCode)
    {
        if (report.HasError())
            return false;
        const int n = static_cast<int>(request.m_analysisSet.size());
        const int S = static_cast<int>(request.m_sires.size()), D = static_cast<int>(request.m_dams.size());
        // The counts are checked before the pedigree is sized, since it holds one offspring for
        // every sire and dam pair.
        if (!report.CheckPairingCounts(S, D, POP_MAX_PAIRINGS))
            return false;
        m_spec.Init(n, S, D);
        // The sign is tested first, because a negative total cast to size_t would ask for an
        // enormous array.
        if (m_spec.m_nTotal < 0 || !m_pairs.Allocate(static_cast<size_t>(m_spec.m_nTotal) + 1)) {
            report.SetErrorText(PopInsufficientMemory(pedigreeCode));
            return false;
        }
        CString text = pop.FillAnalysisPedigree(handler, m_pairs.Get(), m_spec, request.m_analysisSet.data(),
                                                request.m_sires.data(), request.m_dams.data());
        if (!text.IsEmpty()) {
            report.SetErrorText(text);
            return false;
        }
        if (!m_map.Allocate(static_cast<size_t>(pop.GetCount()) + 1, true)) {
            report.SetErrorText(PopInsufficientMemory(mapCode));
            return false;
        }
        // Analysis numbers start at 1 while the request's vector starts at 0. Entries not written
        // here have to read as 0, which TakeInfluenceAnimals takes as absent.
        for (int k = 1; k <= n; ++k)
            m_map[request.m_analysisSet[k - 1]] = k;
        // The request's collector puts every sire and dam into the analysis set.
        PV_ASSERT(std::all_of(request.m_sires.begin(), request.m_sires.end(), [&](int p) { return m_map[p] > 0; }));
        PV_ASSERT(std::all_of(request.m_dams.begin(), request.m_dams.end(), [&](int p) { return m_map[p] > 0; }));
        return true;
    }
    // Offspring follow the members, with all sires of the first dam before those of the second; i
    // and j start at 0. With 10 members and 3 sires, sire 2 and dam 1 give 10 + 1 + 2 + 3 = 16.
    // This must match the layout that FillAnalysisPedigree writes.
    int Offspring(int i, int j) const { return m_spec.m_nMembers + 1 + i + j * m_spec.m_nSires; }
};

// An individual that cannot be found counts as 0, so its pairings drop out when zero values are
// excluded.
double ReproductiveValue(const CPop& pop, int nPop, const CPopReproductiveValueWeights& weights, int nReferencePoint)
{
    const CPop::CIndi* indi = pop.GetIndi(nPop);
    return indi ? indi->GetReproductiveValue(weights, nReferencePoint) : 0;
}

// Reproductive values within this distance of 0 count as zero when such parents are excluded.
constexpr double ZERO_REPRODUCTIVE = 1e-12;

}  // namespace

// ---- By inbreeding ----------------------------------------------------------------------------

void FindProspectiveMatingsByInbreeding(CPopReport_PairingsByInbreeding& report, CPopResponsivenessHandler& handler,
                                        const CPop& pop, const CPopPairingRequest& request, int& K,
                                        const CPopReproductiveValueWeights& weights, int nReferencePoint,
                                        const CPopPairingSettings& settings)
{
    CPairingPedigree ped;
    // A failed build has already put its error in the report, or found one there, so nothing more
    // is set here.
    if (!ped.Build(report, handler, pop, request, "R-PBYI-1", "R-PBYI-2"))
        return;
    const int N = ped.m_spec.m_nTotal;

    double wOff = settings.m_fIWeightF, wSF = settings.m_fIWeightSireF, wSPCI = settings.m_fIWeightSirePCI,
           wDF = settings.m_fIWeightDamF, wDPCI = settings.m_fIWeightDamPCI;
    double sum = wOff + wSF + wSPCI + wDF + wDPCI;
    // With no weight above 0 the offspring's inbreeding alone decides, and the divisions below
    // keep a divisor above 0.
    if (sum <= 0) {
        wOff = 1;
        sum = 1;
    }
    // Described before the weights are divided, so the text shows the numbers as set rather than
    // fractions, and "=1" for the fallback.
    report.m_strDescription = "weighted by " + DescribePopPairingWeights(settings, {{nullptr, 7, wOff},
                                                                                    {"~father~", 25, wSF},
                                                                                    {"~father~", 26, wSPCI},
                                                                                    {"~mother~", 25, wDF},
                                                                                    {"~mother~", 26, wDPCI}});
    wOff /= sum;
    wSF /= sum;
    wSPCI /= sum;
    wDF /= sum;
    wDPCI /= sum;

    CTrackedArray<double> F, AF;
    if (!F.Allocate(static_cast<size_t>(N) + 1)) {
        report.SetErrorText(PopInsufficientMemory("R-PBYI-3"));
        return;
    }
    // From here text carries the first failure: every later step runs only while it is empty, and
    // one test below reports it. The ancestral inbreeding needs F filled first.
    CString text = ComputeInbreeding(handler, ped.m_pairs.Get(), N, F.Get());
    if (text.IsEmpty() && !AF.Allocate(static_cast<size_t>(N) + 1)) {
        report.SetErrorText(PopInsufficientMemory("R-PBYI-4"));
        return;
    }
    if (text.IsEmpty())
        text = ComputeAncestralInbreeding(handler, ped.m_pairs.Get(), N, F.Get(), AF.Get());
    CPopPedigreeCompleteness completeness;
    if (text.IsEmpty()) {
        // The whole pedigree is selected, members as well as offspring, because the parents' own
        // indices enter both the score and the parent columns.
        CPopAnalysedSet set;
        set.SelectFirst(N);
        text = completeness.ComputePedigreeCompleteness(handler, K, set, ped.m_spec, ped.m_pairs.Get());
    }
    if (!text.IsEmpty()) {
        report.SetErrorText(text);
        return;
    }

    const int colValue = report.DeclareRankingValue(Pairing_RankingValue);
    const int colF = report.DeclarePairingValue(Pairing_F, 60, 0, {145, 146}, 0);
    const int colPCI = report.DeclarePairingValue(Pairing_PCI, 61, 0, {148, 149, 150}, 0);
    const int colAF = report.DeclarePairingValue(Pairing_AF, 62, 1, {151, 152, 153}, 1);
    const int parentF = report.DeclareParentValue(Pairing_ParentF, 65, 1, {208, 209, 219, 220});
    const int parentPCI = report.DeclareParentValue(Pairing_ParentPCI, 66, 1, {210, 211, 221, 222});

    int nOverF = 0, nUnderPCI = 0, nZeroRV = 0;
    // The limits are whole percentages in the settings, while the computed values are fractions:
    // 25 becomes 0.25.
    const double limitF = settings.m_nLimitF / 100.0, limitPCI = settings.m_nLimitPCI / 100.0;
    const bool bExclude = settings.m_bExcludeZeroReproductiveWeight != 0;
    // Shared between the callbacks below: the sire callback sets rs for the pair test, and the
    // pair test leaves pci for the row. A row must therefore be filled before the next pair is
    // tested.
    double rs = 1, pci = 0;
    const bool bScored = ScorePopPairings(
        report, handler, pop, request, 0,
        [&](int i) {
            rs = bExclude ? ReproductiveValue(pop, request.m_sires[static_cast<size_t>(i)], weights, nReferencePoint)
                          : 1;
        },
        [&](int i, int j) {
            const int o = ped.Offspring(i, j);
            // The first test that fails claims the pair, so a rejected pair is counted under one
            // reason only. A sire at zero also spares the dam's valuation.
            if (bExclude && (std::fabs(rs) <= ZERO_REPRODUCTIVE ||
                             std::fabs(ReproductiveValue(pop, request.m_dams[static_cast<size_t>(j)], weights,
                                                         nReferencePoint)) <= ZERO_REPRODUCTIVE)) {
                ++nZeroRV;
                return false;
            }
            pci = completeness.GetIndex(o);
            // Both limits are inclusive: a completeness or an inbreeding exactly at its limit
            // passes.
            if (limitPCI > pci) {
                ++nUnderPCI;
                return false;
            }
            if (F[o] > limitF) {
                ++nOverF;
                return false;
            }
            return true;
        },
        [&](bool bSire, int slot, int k, bool bNew) {
            // Parent values are written only when the scan marks the parent as new in its slot.
            if (!bNew)
                return;
            // Parents are looked up by analysis number, since F and the completeness are indexed
            // by the pedigree and not by the population.
            const int p =
                ped.m_map[bSire ? request.m_sires[static_cast<size_t>(k)] : request.m_dams[static_cast<size_t>(k)]];
            if (bSire) {
                report.SetSireValue(slot, parentF, static_cast<float>(F[p]));
                report.SetSireValue(slot, parentPCI, static_cast<float>(completeness.GetIndex(p)));
            } else {
                report.SetDamValue(slot, parentF, static_cast<float>(F[p]));
                report.SetDamValue(slot, parentPCI, static_cast<float>(completeness.GetIndex(p)));
            }
        },
        [&](int row, int i, int j) {
            const int a = ped.m_map[request.m_sires[static_cast<size_t>(i)]];
            const int b = ped.m_map[request.m_dams[static_cast<size_t>(j)]], o = ped.Offspring(i, j);
            report.SetRowValue(row, colF, static_cast<float>(F[o]));
            report.SetRowValue(row, colPCI, static_cast<float>(pci));
            report.SetRowValue(row, colAF, static_cast<float>(AF[o]));
            // Inbreeding enters as 1 - F so that a higher score is better in every term. Weights 3
            // for the offspring and 1 for the sire become 0.75 and 0.25; with F 0.125 and 0 the
            // score is 0.75 * 0.875 + 0.25 = 0.90625.
            const double value = wOff * (1 - F[o]) + wSF * (1 - F[a]) + wSPCI * completeness.GetIndex(a) +
                                 wDF * (1 - F[b]) + wDPCI * completeness.GetIndex(b);
            report.SetRowValue(row, colValue, static_cast<float>(value));
        });
    // The counts are complete only if the scan ran to its end, so a failed scan reports none.
    if (bScored)
        report.ReportIgnoredPairings(nOverF, nUnderPCI, nZeroRV, settings.m_nLimitF, settings.m_nLimitPCI);
}

// ---- By influence -----------------------------------------------------------------------------

namespace {

// One run of the ranking by influence, step by step: the influence animals found in the
// pairing pedigree, their relationships with the parents, the completeness, the weights, the
// offspring's inbreeding where there are no influence animals, the columns, then the scores.
// Each step returns false when it set the report's error.
class CInfluenceRanking : CPopRankingInputs {
public:
    // The list sizes are taken once from the request. The later steps use them both as divisors
    // and to tell whether a kind of influence takes part at all.
    CInfluenceRanking(CPopReport_PairingsByInfluence& report, const CPopRankingInputs& inputs)
        : CPopRankingInputs(inputs), m_report(report), m_nSires(static_cast<int>(inputs.m_request.m_sires.size())),
          m_nDams(static_cast<int>(inputs.m_request.m_dams.size())),
          m_nDI(static_cast<int>(inputs.m_request.m_desired.size())),
          m_nUI(static_cast<int>(inputs.m_request.m_unwanted.size()))
    {}

    bool BuildPedigree() { return m_ped.Build(m_report, m_handler, m_pop, m_request, "R-PBYIN-1", "R-PBYIN-2"); }
    bool TakeInfluenceAnimals();
    bool ComputeRelationships();
    bool ComputeCompleteness(int& K);
    void Weigh();
    bool ComputeOffspringInbreeding();
    void DeclareColumns();
    bool ScorePairs();
    void ReportIgnored()
    {
        m_report.ReportIgnoredPairings(m_nOverF, m_nUnderPCI, m_nZeroRV, m_settings.m_nLimitF, m_settings.m_nLimitPCI);
    }

private:
    // Chooses the source of the offspring's inbreeding: the relationship matrix when true, the
    // array m_F when false. Only one of the two is ever computed.
    bool HasInfluence() const { return m_nDI > 0 || m_nUI > 0; }
    // Twice the kinship of p with each of the animals, summed.
    double Relationships(int p, const std::vector<int>& animals)
    {
        double total = 0;
        // Kinships of 0.25 and 0.125 with two animals add up to 0.75; FillRow takes the factor 2
        // and the number of animals out again.
        for (int k : animals)
            total += 2 * m_matrix.GetKinship(p, k);
        return total;
    }
    // Limited to 0 to 1 so that a negative value also counts as zero in the exclusion test.
    double ClampedReproductive(int p) const { return std::clamp(Reproductive(p), 0.0, 1.0); }
    // Whether the pair passes the thresholds; it keeps the pair's completeness and inbreeding
    // for its row.
    bool Takes(int i, int j);
    void FillRow(int row, int j);

    CPopReport_PairingsByInfluence& m_report;
    const int m_nSires, m_nDams, m_nDI, m_nUI;

    CPairingPedigree m_ped;
    std::vector<int> m_desired, m_unwanted;  // analysis numbers
    // Covers the members only and is filled only when there are influence animals; Relationships
    // must not be called otherwise.
    CPopCompressedRelationshipMatrix m_matrix;
    CPopPedigreeCompleteness m_completeness;
    // Settings values while Weigh runs, shares of 1 afterwards.
    double m_wF = 0, m_wDI = 0, m_wUI = 0;
    // Whether inbreeding is weighed. It also switches the inbreeding and completeness limits and
    // the extra sort keys.
    bool m_bUseF = false;
    // Stays empty when there are influence animals; Takes relies on that to pick its source.
    CTrackedArray<double> m_F;
    // -1 marks a column that was not declared; the influence columns keep it when their list is
    // empty.
    int m_colValue = -1, m_colF = -1, m_colPCI = -1, m_colDI = -1, m_colUI = -1;
    int m_nOverF = 0, m_nUnderPCI = 0, m_nZeroRV = 0;
    // The offspring's kinship with an animal is a quarter of its parents' relationships with
    // it, so each parent's sum over the list is formed once: the dams' before the pairs, a
    // sire's at its first pair.
    std::vector<double> m_damDI, m_damUI;
    // The state of the current sire (m_rs and the two sums) and of the current pair (m_pci and
    // m_f). Each is overwritten by the next one, so rows have to be filled pair by pair.
    double m_rs = 1, m_sireDI = 0, m_sireUI = 0, m_pci = 0, m_f = 0;
};

// The analysis numbers of the influence animals; one outside the analysis set is an error of
// the request, not a zero relationship.
bool CInfluenceRanking::TakeInfluenceAnimals()
{
    // One loop serves both lists: from is the request's population numbers, to the member vector
    // that receives the analysis numbers.
    for (const auto& [from, to] :
         {std::pair{&m_request.m_desired, &m_desired}, std::pair{&m_request.m_unwanted, &m_unwanted}})
        for (int p : *from) {
            // The range is tested before the map is indexed, since the map reaches only as far as
            // the population count.
            const int k = p >= 1 && p <= m_pop.GetCount() ? m_ped.m_map[p] : 0;
            if (!k) {
                CString text;
                FormatPopInternalError(text, "Influence PID not in source [R-PBYIN-5].");
                m_report.SetErrorText(text);
                return false;
            }
            to->push_back(k);
        }
    return true;
}

// The relationships of the parents and the influence animals, when there are any.
bool CInfluenceRanking::ComputeRelationships()
{
    if (!HasInfluence())
        return true;
    // Members are enough here: the offspring's inbreeding is the kinship of its parents, and its
    // kinship with an animal follows from theirs, so no offspring needs a place in the matrix.
    const int n = m_ped.m_spec.m_nMembers;
    if (!m_matrix.Allocate(n)) {
        m_report.SetErrorText(PopInsufficientMemory("R-PBYIN-3"));
        return false;
    }
    // Later steps ask for the kinship of sires with dams and of both with the influence animals.
    // All four lists therefore have to be marked before the matrix is computed.
    for (int s : m_request.m_sires)
        m_matrix.Keep(m_ped.m_map[s]);
    for (int d : m_request.m_dams)
        m_matrix.Keep(m_ped.m_map[d]);
    for (int k : m_desired)
        m_matrix.Keep(k);
    for (int k : m_unwanted)
        m_matrix.Keep(k);
    const CString text = m_matrix.ComputeCompressedRelationshipMatrix(m_handler, m_ped.m_pairs.Get(), n);
    if (!text.IsEmpty()) {
        m_report.SetErrorText(text);
        return false;
    }
    return true;
}

bool CInfluenceRanking::ComputeCompleteness(int& K)
{
    CPopAnalysedSet set;
    // Only the offspring's indices are read in this ranking, which has no parent columns, so the
    // members are not selected as the ranking by inbreeding does.
    set.SelectBlock(m_ped.m_spec.m_nMembers, m_nSires, m_nDams);
    const CString text =
        m_completeness.ComputePedigreeCompleteness(m_handler, K, set, m_ped.m_spec, m_ped.m_pairs.Get());
    if (!text.IsEmpty()) {
        m_report.SetErrorText(text);
        return false;
    }
    return true;
}

// The weights, normalised to a sum of 1; none above 0 weighs the inbreeding alone.
void CInfluenceRanking::Weigh()
{
    m_wF = m_settings.m_fINWeightF;
    // An influence without animals gets no weight, whatever its setting, so it takes no share of
    // the total. Weights 2, 1 and 1 without unwanted animals become 2/3, 1/3 and 0.
    m_wDI = m_nDI > 0 ? m_settings.m_fINWeightDI : 0;
    m_wUI = m_nUI > 0 ? m_settings.m_fINWeightUI : 0;
    double sum = m_wF + m_wDI + m_wUI;
    if (sum <= 0) {
        m_wF = 1;
        sum = 1;
    }
    // Must come before the division so that the text shows the weights as set.
    m_report.m_strDescription =
        "weighted by " +
        DescribePopPairingWeights(m_settings, {{nullptr, 7, m_wF}, {nullptr, 11, m_wDI}, {nullptr, 12, m_wUI}});
    // Read after the fallback above, so a ranking without any positive weight still counts as
    // weighing inbreeding and applies its limits.
    m_bUseF = m_wF > 0;
    m_wF /= sum;
    m_wDI /= sum;
    m_wUI /= sum;
}

// Without influence animals there is no relationship matrix: the inbreeding of the pairing
// pedigree gives the offspring's.
bool CInfluenceRanking::ComputeOffspringInbreeding()
{
    if (HasInfluence())
        return true;
    // The total is used rather than the members, because Takes reads the offspring's entries,
    // which come after them.
    const int N = m_ped.m_spec.m_nTotal;
    if (!m_F.Allocate(static_cast<size_t>(N) + 1)) {
        m_report.SetErrorText(PopInsufficientMemory("R-PBYIN-4"));
        return false;
    }
    const CString text = ComputeInbreeding(m_handler, m_ped.m_pairs.Get(), N, m_F.Get());
    if (!text.IsEmpty()) {
        m_report.SetErrorText(text);
        return false;
    }
    return true;
}

// Depends on Weigh: both the weights and m_bUseF shape the columns and keys declared here.
void CInfluenceRanking::DeclareColumns()
{
    const int zF = m_bUseF ? 0 : 1;
    m_colValue = m_report.DeclareRankingValue(Pairing_RankingValue);
    m_colF = m_report.DeclarePairingValue(Pairing_F, 60, zF, {145, 146, 147}, 0);
    m_colPCI = m_report.DeclarePairingValue(Pairing_PCI, 61, zF, {148, 149, 150}, 0);
    // Each influence: its column and group, then its sort keys (the last twelve only while the
    // inbreeding is weighed).
    auto declareInfluence = [&](int column, int group, double weight, int firstKey) {
        const int index = m_report.DeclarePairingValue(column, group, weight > 0 ? 0 : 1, {firstKey, firstKey + 1}, 1);
        m_report.AddSortKey(firstKey + 2, 0);
        // Each influence owns a block of fifteen keys, firstKey to firstKey + 14: 154 to 168 for
        // the desired one and 169 to 183 for the unwanted one. The blocks adjoin, so a longer one
        // would run into the next.
        if (m_bUseF)
            for (int key = firstKey + 3; key <= firstKey + 14; ++key)
                m_report.AddSortKey(key, 1);
        return index;
    };
    // The same count tests guard the writes in FillRow, so -1 is never used as a column there.
    m_colDI = m_nDI > 0 ? declareInfluence(Pairing_DI, 58, m_wDI, 154) : -1;
    m_colUI = m_nUI > 0 ? declareInfluence(Pairing_UI, 59, m_wUI, 169) : -1;
}

bool CInfluenceRanking::Takes(int i, int j)
{
    const bool bExclude = m_settings.m_bExcludeZeroReproductiveWeight != 0;
    const double limitF = m_settings.m_nLimitF / 100.0, limitPCI = m_settings.m_nLimitPCI / 100.0;
    const int damPop = m_request.m_dams[static_cast<size_t>(j)];
    const int a = m_ped.m_map[m_request.m_sires[static_cast<size_t>(i)]];
    const int b = m_ped.m_map[damPop], o = m_ped.Offspring(i, j);
    // This exclusion applies whether or not inbreeding is weighed. m_rs is 1 when it is off and
    // otherwise belongs to the sire last started.
    if (bExclude &&
        (std::fabs(m_rs) <= ZERO_REPRODUCTIVE || std::fabs(ClampedReproductive(damPop)) <= ZERO_REPRODUCTIVE)) {
        ++m_nZeroRV;
        return false;
    }
    // Stored before the test because the row shows the completeness even when its limit does not
    // apply.
    m_pci = m_completeness.GetIndex(o);
    if (m_bUseF && limitPCI > m_pci) {
        ++m_nUnderPCI;
        return false;
    }
    // Both sources give the same quantity, as an individual's inbreeding equals the kinship of its
    // parents: a sire and dam with kinship 0.125 have offspring with inbreeding 0.125.
    m_f = m_F.IsEmpty() ? m_matrix.GetKinship(a, b) : m_F[o];
    if (m_bUseF && m_f > limitF) {
        ++m_nOverF;
        return false;
    }
    return true;
}

// Uses what Takes left for this same pair and the sums of the current sire, so it cannot be called
// for an arbitrary pair.
void CInfluenceRanking::FillRow(int row, int j)
{
    m_report.SetRowValue(row, m_colPCI, static_cast<float>(m_pci));
    m_report.SetRowValue(row, m_colF, static_cast<float>(m_f));
    double di = 0, ui = 0;
    if (m_nDI > 0) {
        // Gives the offspring's mean kinship with the desired animals. For one animal with
        // kinships 0.25 to the sire and 0.125 to the dam, the sums are 0.5 and 0.25, and 0.75 / 4
        // = 0.1875, the average of the two. The list is not empty here, so the divisor is at least
        // 1.
        di = (m_sireDI + m_damDI[static_cast<size_t>(j)]) / 4 / m_nDI;
        m_report.SetRowValue(row, m_colDI, static_cast<float>(di));
    }
    if (m_nUI > 0) {
        ui = (m_sireUI + m_damUI[static_cast<size_t>(j)]) / 4 / m_nUI;
        m_report.SetRowValue(row, m_colUI, static_cast<float>(ui));
    }
    // Desired influence counts directly, while inbreeding and unwanted influence count by their
    // distance from 1, so higher is better throughout. Shares 0.25, 0.5 and 0.25 with di 0.1875,
    // m_f 0.125 and ui 0.25 give 0.046875 + 0.4375 + 0.1875 = 0.671875. An absent influence has
    // weight 0 and adds nothing.
    const double value = m_wDI * di + m_wF * (1 - m_f) + m_wUI * (1 - ui);
    m_report.SetRowValue(row, m_colValue, static_cast<float>(value));
}

// The dams' sums first, then every pair: a sire's reproductive value and sums at its first
// pair, the thresholds, the row.
bool CInfluenceRanking::ScorePairs()
{
    m_damDI.assign(static_cast<size_t>(m_nDams), 0);
    m_damUI.assign(static_cast<size_t>(m_nDams), 0);
    for (int j = 0; j < m_nDams; ++j) {
        const int b = m_ped.m_map[m_request.m_dams[static_cast<size_t>(j)]];
        // The count test keeps the matrix out of use when it was never allocated; the sum is then
        // 0.
        m_damDI[static_cast<size_t>(j)] = m_nDI > 0 ? Relationships(b, m_desired) : 0;
        m_damUI[static_cast<size_t>(j)] = m_nUI > 0 ? Relationships(b, m_unwanted) : 0;
    }
    const bool bExclude = m_settings.m_bExcludeZeroReproductiveWeight != 0;
    // The sire callback loads the state that Takes and FillRow read. The parent callback is empty
    // because this ranking declares no parent columns.
    return ScorePopPairings(
        m_report, m_handler, m_pop, m_request, 0,
        [&](int i) {
            const int sirePop = m_request.m_sires[static_cast<size_t>(i)];
            const int a = m_ped.m_map[sirePop];
            m_rs = bExclude ? ClampedReproductive(sirePop) : 1;
            m_sireDI = m_nDI > 0 ? Relationships(a, m_desired) : 0;
            m_sireUI = m_nUI > 0 ? Relationships(a, m_unwanted) : 0;
        },
        [&](int i, int j) { return Takes(i, j); }, [](bool, int, int, bool) {},
        [&](int row, int, int j) { FillRow(row, j); });
}

}  // namespace

void FindProspectiveMatingsByInfluence(CPopReport_PairingsByInfluence& report, CPopResponsivenessHandler& handler,
                                       const CPop& pop, const CPopPairingRequest& request, int& K,
                                       const CPopReproductiveValueWeights& weights, int nReferencePoint,
                                       const CPopPairingSettings& settings)
{
    CInfluenceRanking ranking(report, {handler, pop, request, weights, nReferencePoint, settings});
    // The order matters: the influence animals need the map from the pedigree, and the matrix
    // needs their analysis numbers. A failing step stops the chain with its error already in the
    // report.
    if (!ranking.BuildPedigree() || !ranking.TakeInfluenceAnimals() || !ranking.ComputeRelationships() ||
        !ranking.ComputeCompleteness(K))
        return;
    // Comes before the columns are declared and the pairs scored, as both depend on the weights
    // and on m_bUseF.
    ranking.Weigh();
    if (!ranking.ComputeOffspringInbreeding())
        return;
    ranking.DeclareColumns();
    if (ranking.ScorePairs())
        ranking.ReportIgnored();
}

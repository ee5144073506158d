// The ranking of prospective matings by the gene diversity of a breeding pool: a founder
// analysis and the kinship sums of the pool, then three scans of the pairs (thresholds into
// a bitmap, the range of the gene-diversity change, the scores).
#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "population/PopCompleteness.h"
#include "population/PopInbreeding.h"
#include "population/PopKinship.h"
#include "population/PopMetrics.h"
#include "population/PopPairings.h"
#include "population/PopPairingsScan.h"
#include "population/PopReportIndividuals.h"
#include "population/PopResponsiveness.h"
#include "population/PopText.h"

#include <algorithm>
#include <cmath>

namespace {

struct CWeights {
    double F, deltaGD, MK, meanMK, deltaMK, minMK, meanGU, maxGU;
    double Sum() const { return F + deltaGD + MK + meanMK + deltaMK + minMK + meanGU + maxGU; }
};

void SetInternalError(CPopReport& report, LPCTSTR text)
{
    CString out;
    FormatPopInternalError(out, text);
    report.SetErrorText(out);
}

// A parent's place in the founder analysis: its reference position (its place in the kinship
// set) and its analysis number.
struct CParent {
    int m_nPop, m_nRef, m_nAnalysis;
};

bool TakeParents(CPopReport& report, const CPop& pop, const CPopFounderAnalysis& fa, const std::vector<int>& list,
                 bool bSires, std::vector<CParent>& out)
{
    for (int p : list) {
        const CPop::CIndi* indi = pop.GetIndi(p);
        if (!indi || !(indi->m_nFlags & (bSires ? CPop::IndiMale : CPop::IndiFemale))) {
            SetInternalError(report,
                             bSires ? "Sire PID is not male [R-PBYGDM-S-4]." : "Dam PID is not female [R-PBYGDM-S-9].");
            return false;
        }
        const int k = fa.m_popIndex.IsEmpty() || p > pop.GetCount() ? 0 : fa.m_popIndex[p];
        if (!k) {
            SetInternalError(report, bSires ? "Invalid sire PID [R-PBYGDM-S-5]." : "Invalid dam PID [R-PBYGDM-S-10].");
            return false;
        }
        const int ref = k <= fa.GetWorkingSize() ? fa.m_referencePos[k] : -1;
        if (ref < 0) {
            SetInternalError(report,
                             bSires ? "Sire not in source [R-PBYGDM-S-6]." : "Dam not in source [R-PBYGDM-S-11].");
            return false;
        }
        out.push_back({p, ref, k});
    }
    return true;
}

}  // namespace

void FindProspectiveMatingsByGeneDiversity(CPopReport_PairingsByGeneDiversityMetrics& report,
                                           CPopResponsivenessHandler& handler, const CPop& pop,
                                           const CPopPairingRequest& request, const CPopGeneDropParams& geneDrop,
                                           int& K, const CPopReproductiveValueWeights& weights, int nReferencePoint,
                                           const CPopPairingSettings& settings)
{
    if (report.HasError())
        return;
    const int P = static_cast<int>(request.m_pool.size()), A = static_cast<int>(request.m_poolAncestry.size());
    if (P < 1) {
        report.SetErrorText(ExpandTerms("No ~animals~ specified."));
        return;
    }
    if (A < 1) {
        SetInternalError(report, "Missing group ancestry [R-PBYGDM-S-1].");
        return;
    }
    const int S = static_cast<int>(request.m_sires.size()), D = static_cast<int>(request.m_dams.size());
    if (!report.CheckPairingCounts(S, D, POP_MAX_PAIRINGS))
        return;

    CWeights w{settings.m_fGDMF,
               settings.m_fGDMDeltaGD,
               settings.m_fGDMMK,
               settings.m_fGDMMeanParentalMK,
               settings.m_fGDMDeltaParentalMK,
               settings.m_fGDMMinParentalMK,
               settings.m_fGDMMeanParentalGU,
               settings.m_fGDMMaxParentalGU};
    if (w.Sum() <= 0)
        w.F = 1;
    const double W = w.Sum();
    const bool bUseF = w.F != 0;
    const bool bParentalMK = w.meanMK > 0 || w.deltaMK > 0 || w.minMK > 0;
    const bool bGU = w.meanGU > 0 || w.maxGU > 0;
    const bool bKinship = w.deltaGD > 0 || w.MK > 0 || bParentalMK;
    const bool bRV = settings.m_bGDMUseReproductiveWeights != 0;

    report.m_strDescription = "ranked by " + DescribePopPairingWeights(settings, {{nullptr, 7, w.F},
                                                                                  {nullptr, 1, w.deltaGD},
                                                                                  {nullptr, 10, w.MK},
                                                                                  {nullptr, 3, w.meanMK},
                                                                                  {nullptr, 2, w.deltaMK},
                                                                                  {nullptr, 4, w.minMK},
                                                                                  {nullptr, 5, w.meanGU},
                                                                                  {nullptr, 6, w.maxGU}});

    // The founder analysis of the pool.
    CPopFounderAnalysis fa;
    CPopReferenceGroups groups;
    groups.m_groups.Add(request.m_pool.data(), P);
    groups.m_pMembers = request.m_poolAncestry.data();
    groups.m_nMembers = A;
    CString text = fa.RunFounderAnalysis(handler, pop, groups, bGU ? 0xB84u : 0xB80u, geneDrop);
    if (!text.IsEmpty()) {
        report.SetErrorText(text);
        return;
    }
    report.m_nPool = P;
    report.m_nAnalysed = A;
    report.m_fFounderEquivalents = fa.m_fEffectiveFounders;
    report.m_fFounderGenomeEquivalents = fa.m_fFounderGenomeEquivalents;
    report.m_fEffectiveAncestors = fa.m_fEffectiveAncestors;

    std::vector<CParent> sires, dams;
    if (!TakeParents(report, pop, fa, request.m_sires, true, sires) ||
        !TakeParents(report, pop, fa, request.m_dams, false, dams))
        return;

    const int M = fa.GetWorkingSize();
    CPopKinship kinship;
    if (bKinship) {
        std::vector<int> sireNumbers, damNumbers;
        for (const CParent& s : sires)
            sireNumbers.push_back(s.m_nAnalysis);
        for (const CParent& d : dams)
            damNumbers.push_back(d.m_nAnalysis);
        text = kinship.ComputeKinship(handler, fa.m_nReference, fa.m_reference.Get(), fa.m_spec, fa.m_parents.Get(),
                                      {S, sireNumbers.data()}, {D, damNumbers.data()});
        if (!text.IsEmpty()) {
            report.SetErrorText(text);
            return;
        }
        report.m_bKinshipComputed = true;
        report.m_fGeneDiversity = kinship.GetGeneDiversity();
    }
    const double GD0 = bKinship ? kinship.GetGeneDiversity() : 0;
    const int nKinshipSet = kinship.GetSetSize();

    // The pairing pedigree on the founder analysis's numbering, phantom parents unknown.
    CPopPedigreeSpec spec;
    spec.Init(M, S, D);
    CTrackedArray<CPopParentPair> pairs;
    if (spec.m_nTotal < 0 || !pairs.Allocate(static_cast<size_t>(spec.m_nTotal) + 1)) {
        report.SetErrorText(PopInsufficientMemory("R-PBYGDM-S-12"));
        return;
    }
    auto real = [&](int k) { return k >= 1 && k <= M && fa.m_identities[k].m_nKey > 0 ? k : 0; };
    pairs[0] = CPopParentPair();
    for (int k = 1; k <= M; ++k)
        pairs[k] = {real(fa.m_parents[k].m_sire), real(fa.m_parents[k].m_dam)};
    for (int j = 0; j < D; ++j)
        for (int i = 0; i < S; ++i)
            pairs[M + 1 + i + j * S] = {sires[i].m_nAnalysis, dams[j].m_nAnalysis};
    const int N = spec.m_nTotal;
    CPopPedigreeCompleteness completeness;
    CPopAnalysedSet set;
    set.SelectBlock(M, S, D);
    text = completeness.ComputePedigreeCompleteness(handler, K, set, spec, pairs.Get());
    CTrackedArray<double> F;
    if (text.IsEmpty() && !bKinship) {
        if (!F.Allocate(static_cast<size_t>(N) + 1)) {
            report.SetErrorText(PopInsufficientMemory("R-PBYGDM-S-13"));
            return;
        }
        text = ComputeInbreeding(handler, pairs.Get(), N, F.Get());
    }
    if (!text.IsEmpty()) {
        report.SetErrorText(text);
        return;
    }
    CPopCompressedRelationshipMatrix& matrix = kinship.GetMatrix();
    auto offspringF = [&](int i, int j) {
        return F.IsEmpty() ? matrix.GetKinship(sires[i].m_nAnalysis, dams[j].m_nAnalysis) : F[M + 1 + i + j * S];
    };

    const double limitF = settings.m_nLimitF / 100.0, limitPCI = settings.m_nLimitPCI / 100.0;
    const bool bExclude = settings.m_bExcludeZeroReproductiveWeight != 0;
    auto reproductive = [&](int p) {
        const CPop::CIndi* indi = pop.GetIndi(p);
        return indi ? indi->GetReproductiveValue(weights, nReferencePoint) : 0.0;
    };

    // First scan: the thresholds, into the bitmap of excluded pairs.
    const long long nPairs = static_cast<long long>(S) * D;
    handler.Begin("Preparing to find matings...", nPairs);
    CTrackedArray<unsigned> excluded;
    if (!excluded.Allocate(static_cast<size_t>((nPairs + 31) / 32) + 1, true)) {
        report.SetErrorText(PopInsufficientMemory("R-PBYGDM-S-14"));
        return;
    }
    auto isExcluded = [&](long long bit) { return (excluded[static_cast<size_t>(bit >> 5)] >> (bit & 31)) & 1u; };
    int nOverF = 0, nUnderPCI = 0, nZeroRV = 0;
    long long nExcluded = 0, nPair = 0;
    for (int j = 0; j < D && text.IsEmpty(); ++j) {
        const double rd = bExclude ? reproductive(dams[j].m_nPop) : 1;
        for (int i = 0; i < S; ++i) {
            if (PopCancelledAt(handler, nPair++, 1000, text))
                break;
            handler.StepBy(1);
            const long long bit = i + static_cast<long long>(j) * S;
            bool bOut = false;
            if (bExclude && (std::fabs(rd) <= 1e-12 || std::fabs(reproductive(sires[i].m_nPop)) <= 1e-12)) {
                ++nZeroRV;
                bOut = true;
            }
            if (bUseF) {
                if (limitPCI > completeness.GetIndex(M + 1 + static_cast<int>(bit)) && !bOut) {
                    ++nUnderPCI;
                    bOut = true;
                }
                if (offspringF(i, j) > limitF) {
                    if (!bOut)
                        ++nOverF;
                    bOut = true;
                }
            }
            if (bOut) {
                excluded[static_cast<size_t>(bit >> 5)] |= 1u << (bit & 31);
                ++nExcluded;
            }
        }
    }
    if (!text.IsEmpty()) {
        report.SetErrorText(text);
        return;
    }

    if (nExcluded < nPairs) {
        // Second scan: the range of the gene-diversity change over the pairs that qualify.
        double smallest = 0, largest = 0, scale = 0;
        if (w.deltaGD > 0) {
            CString stage;
            stage.Format("Computing %s values...", GetPopMetricName(13, PMN_CODE).GetString());
            handler.Begin(stage, nPairs);
            bool bFirst = true;
            for (int j = 0; j < D && text.IsEmpty(); ++j)
                for (int i = 0; i < S; ++i) {
                    if (PopCancelledAt(handler, nPair++, 1000, text))
                        break;
                    handler.StepBy(1);
                    if (isExcluded(i + static_cast<long long>(j) * S))
                        continue;
                    const double d =
                        kinship.GetGeneDiversityWithOffspring(sires[i].m_nAnalysis, dams[j].m_nAnalysis, 1) - GD0;
                    if (bFirst || d > largest)
                        largest = d;
                    if (bFirst || d < smallest)
                        smallest = d;
                    bFirst = false;
                }
            if (!text.IsEmpty()) {
                report.SetErrorText(text);
                return;
            }
            scale = std::fabs(largest - smallest) <= 1e-12 ? 0 : 1 / (largest - smallest);
        }

        // The declarations, in the order the display offers them.
        auto z = [](double weight) { return weight <= 0 ? 1 : 0; };
        auto declare = [&](int column, int group, int position, std::initializer_list<int> keys, int keyPosition) {
            return report.DeclarePairingValue(column, group, position, keys, keyPosition);
        };
        const int colValue = report.DeclareRankingValue(Pairing_RankingValue);
        const int colMK = bKinship ? declare(Pairing_MK, 63, z(w.MK), {184, 185, 186}, 1) : -1;
        const int colF = declare(Pairing_F, 60, z(w.F), {145, 146, 147}, 1);
        const int colPCI = bUseF ? declare(Pairing_PCI, 61, z(w.F), {148, 149, 150}, 1) : -1;
        const int colDGD = w.deltaGD > 0 ? declare(Pairing_DeltaGD, 64, 0, {187, 188, 189}, 1) : -1;
        const int colDMK = w.deltaMK > 0 ? declare(Pairing_DeltaParentalMK, 71, 0, {193, 194, 195}, 1) : -1;
        const int colMMK = w.meanMK > 0 ? declare(Pairing_MeanParentalMK, 70, 0, {190, 191, 192}, 1) : -1;
        const int colMinMK = w.minMK > 0 ? declare(Pairing_MinParentalMK, 72, 0, {196, 197, 198}, 2) : -1;
        const int colMGU = w.meanGU > 0 ? declare(Pairing_MeanParentalGU, 73, 0, {199, 200, 201}, 1) : -1;
        const int colMaxGU = w.maxGU > 0 ? declare(Pairing_MaxParentalGU, 74, 0, {202, 203, 204}, 2) : -1;
        auto declareParent = [&](int column, int group, std::initializer_list<int> keys) {
            return report.DeclareParentValue(column, group, 0, keys);
        };
        const int parentMK = bParentalMK ? declareParent(Pairing_ParentMK, 67, {212, 213, 223, 224}) : -1;
        const int parentRV = bRV ? declareParent(Pairing_ParentVx, 69, {227, 228, 229, 230}) : -1;
        const int parentGU = bGU ? declareParent(Pairing_ParentGU, 68, {214, 215, 225, 226}) : -1;

        // A parent's own figures, written when its slot is new and read back otherwise.
        struct CFigures {
            double mk = 0, rv = 1, gu = 0;
        };
        auto figures = [&](const CParent& p) {
            CFigures f;
            if (bParentalMK && nKinshipSet > 0)
                f.mk = kinship.GetSum(p.m_nRef) / nKinshipSet;
            if (bRV)
                f.rv = reproductive(p.m_nPop);
            if (bGU)
                f.gu = PopIndividualGenomeUniqueness(pop, fa, p.m_nPop, p.m_nAnalysis);
            return f;
        };
        auto store = [&](bool bSire, int slot, const CFigures& f) {
            auto set = [&](int column, double value) {
                if (column < 0)
                    return;
                if (bSire)
                    report.SetSireValue(slot, column, static_cast<float>(value));
                else
                    report.SetDamValue(slot, column, static_cast<float>(value));
            };
            set(parentMK, f.mk);
            set(parentRV, f.rv);
            set(parentGU, f.gu);
        };
        auto load = [&](bool bSire, int slot) {
            auto get = [&](int column, double fallback) -> double {
                if (column < 0)
                    return fallback;
                return bSire ? report.GetSireValue(slot, column) : report.GetDamValue(slot, column);
            };
            CFigures f;
            f.mk = get(parentMK, 0);
            f.rv = get(parentRV, 1);
            f.gu = get(parentGU, 0);
            return f;
        };

        // Third scan: the scores of the pairs that qualify.
        CFigures fs, fd;
        const bool bScored = ScorePopPairings(
            report, handler, pop, request, nPair, [](int) {},
            [&](int i, int j) { return !isExcluded(i + static_cast<long long>(j) * S); },
            [&](bool bSire, int slot, int k, bool bNew) {
                const CParent& p = (bSire ? sires : dams)[static_cast<size_t>(k)];
                CFigures& f = bSire ? fs : fd;
                if (bNew) {
                    f = figures(p);
                    store(bSire, slot, f);
                } else {
                    f = load(bSire, slot);
                }
            },
            [&](int row, int i, int j) {
                const int s = sires[i].m_nAnalysis, d = dams[j].m_nAnalysis;
                const double f = offspringF(i, j);
                double score = w.F > 0 ? w.F * (1 - f) : 0;
                double mko = 0, dgd = 0;
                if (bKinship) {
                    mko = kinship.GetOffspringMeanKinship(s, d, 1);
                    if (w.MK > 0)
                        score += w.MK * (1 - mko);
                }
                if (w.deltaGD > 0) {
                    dgd = kinship.GetGeneDiversityWithOffspring(s, d, 1) - GD0;
                    score += w.deltaGD * (dgd - smallest) * scale;
                }
                const double m = (fs.mk + fd.mk) / 2, delta = std::fabs(fs.mk - fd.mk), mu = std::min(fs.mk, fd.mk);
                const double g = (fs.gu + fd.gu) / 2, gamma = std::max(fs.gu, fd.gu);
                if (w.meanMK > 0)
                    score += w.meanMK * (1 - m);
                if (w.deltaMK > 0)
                    score += w.deltaMK * (1 - delta);
                if (w.minMK > 0)
                    score += w.minMK * (1 - mu);
                if (w.meanGU > 0)
                    score += w.meanGU * g;
                if (w.maxGU > 0)
                    score += w.maxGU * gamma;
                // As the preference has always scored it: parents of lower reproductive value
                // raise the factor (two of value 0 double the score).
                const double R = bRV ? 1 + ((1 - fd.rv) + (1 - fs.rv)) / 2 : 1;
                report.SetRowValue(row, colValue, static_cast<float>(R * score / W));
                report.SetRowValue(row, colF, static_cast<float>(f));
                const int o = M + 1 + i + j * S;
                const std::pair<int, double> cells[] = {{colPCI, completeness.GetIndex(o)},
                                                        {colMK, mko},
                                                        {colDGD, dgd},
                                                        {colDMK, delta},
                                                        {colMMK, m},
                                                        {colMinMK, mu},
                                                        {colMGU, g},
                                                        {colMaxGU, gamma}};
                for (const auto& [column, value] : cells)
                    if (column >= 0)
                        report.SetRowValue(row, column, static_cast<float>(value));
            });
        if (!bScored)
            return;
    }
    report.ReportIgnoredPairings(nOverF, nUnderPCI, nZeroRV, settings.m_nLimitF, settings.m_nLimitPCI);
}

void CPopReport_PairingsByGeneDiversityMetrics::AppendSummaryLines(CStringArray& lines) const
{
    if (m_nPool >= 0)
        lines.Add(FormatQuantity(0, "%s ~animal~ in the breeding pool", "%s ~animals~ in the breeding pool", m_nPool));
    if (m_nAnalysed > m_nPool)
        lines.Add(FormatQuantity(0, "%s ~animal~ analysed in total", "%s ~animals~ analysed in total", m_nAnalysed));
    const std::pair<int, double> figures[] = {
        {14, m_fFounderEquivalents}, {15, m_fFounderGenomeEquivalents}, {16, m_fEffectiveAncestors}};
    for (const auto& [metric, value] : figures)
        if (value >= 0)
            lines.Add(PopSummaryMetricName(metric) + "=" + DoubleToStr(value, 1));
    if (m_bKinshipComputed)
        lines.Add(PopSummaryMetricName(13) + "=" + PopSummaryPercent(m_fGeneDiversity));
    CPopReport_Pairings::AppendSummaryLines(lines);
}

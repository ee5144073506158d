// What the rankings of prospective matings share: the inputs of a run, and the last scan of
// every ranking, the one that fills the report: each sire with each dam, under the progress
// window and its Cancel, every pair the ranking takes added with its parents' slots and its
// row, the rows beyond the limit trimmed as they come.
// Only the rankings include it (PopPairings.cpp, PopPairingsByGeneDiversity.cpp).
#pragma once

#include "platform/base/String.h"

#include "population/Pop.h"
#include "population/PopPairings.h"
#include "population/PopReportPairings.h"
#include "population/PopResponsiveness.h"

// What a ranking's run reads besides its report: the progress handler, the population, the
// request, the weights of the reproductive values with their reference point, and the settings.
struct CPopRankingInputs {
    CPopResponsivenessHandler& m_handler;
    const CPop& m_pop;
    const CPopPairingRequest& m_request;
    const CPopReproductiveValueWeights& m_weights;
    const int m_nReferencePoint;
    const CPopPairingSettings& m_settings;

    // An individual's reproductive value; 0 for none.
    double Reproductive(int nPop) const
    {
        const CPop::CIndi* indi = m_pop.GetIndi(nPop);
        return indi ? indi->GetReproductiveValue(m_weights, m_nReferencePoint) : 0.0;
    }
};

// The scan asks the ranking, by the sire's and the dam's places in the request's lists:
// beginSire(i) before the sire's dams; takes(i, j) whether the pair is scored (a pair left out
// is counted by the ranking); slot(bSire, slot, k, bNew) for the sire's slot at its first pair
// taken and for the dam's slot at each (bNew when the report has just added it); fill(row, i, j)
// for the pair's row. The poll for Cancel counts the pairs on from nPair. False when the report
// could not begin its pairings.
template <class BeginSire, class Takes, class Slot, class Fill>
bool ScorePopPairings(CPopReport_Pairings& report, CPopResponsivenessHandler& handler, const CPop& pop,
                      const CPopPairingRequest& request, long long nPair, BeginSire beginSire, Takes takes, Slot slot,
                      Fill fill)
{
    report.BeginPairings(pop, Pairing_RankingValue, false, POP_PAIRING_ROW_LIMIT);
    if (report.HasError())
        return false;
    const int S = static_cast<int>(request.m_sires.size()), D = static_cast<int>(request.m_dams.size());
    handler.Begin("Finding matings...", static_cast<long long>(S) * D);
    CString text;
    for (int i = 0; i < S && !report.HasError(); ++i) {
        beginSire(i);
        int sireSlot = -1;
        for (int j = 0; j < D && !report.HasError(); ++j) {
            if (PopCancelledAt(handler, nPair++, 1000, text)) {
                report.SetErrorText(text);
                break;
            }
            handler.StepBy(1);
            if (!takes(i, j))
                continue;
            bool bNew;
            if (sireSlot < 0) {
                sireSlot = report.FindOrAddSire(request.m_sires[static_cast<size_t>(i)], bNew);
                if (sireSlot < 0)
                    break;
                slot(true, sireSlot, i, bNew);
            }
            const int damSlot = report.FindOrAddDam(request.m_dams[static_cast<size_t>(j)], bNew);
            if (damSlot < 0)
                break;
            slot(false, damSlot, j, bNew);
            const int row = report.AddPairing(sireSlot, damSlot);
            if (row < 0)
                break;
            fill(row, i, j);
            report.TrimPairings(pop);
        }
    }
    report.EndPairings(pop);
    report.NormaliseRankingValues();
    return true;
}

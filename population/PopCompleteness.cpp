// The proportion q_y(g) of an individual's ancestors in generation g that are known is kept
// in a slice of as many generations as the completeness looks at (K, or fewer where the
// deepest line is shorter). Parents are numbered before their offspring, so the slices of the
// set and of its ancestry are filled in number order, each from its parents' slices, without
// recursion. The equivalent complete generations sum q over every generation: q_y(1) plus
// half of each parent's own sum, so they need no longer slices. Everything kept per
// individual lies in one block.
#include "population/PopCompleteness.h"

#include "population/PopResponsiveness.h"
#include "population/PopText.h"

#include <algorithm>
#include <cmath>

CString CPopPedigreeCompleteness::ComputePedigreeCompleteness(CPopResponsivenessHandler& handler, int& K,
                                                              const CPopAnalysedSet& set,
                                                              const CPopPedigreeSpec& layout,
                                                              const CPopParentPair* pPairs, const int* pMap)
{
    m_bComputed = false;
    const int N = layout.m_nTotal < 0 ? 0 : layout.m_nTotal;
    const size_t n1 = static_cast<size_t>(N) + 1;
    CTrackedArray<CLine> lines;
    if (!lines.Allocate(n1, true))
        return PopInsufficientMemory("PCA-S-1");
    CLine* line = lines.Get();
    for (int k = 1; k <= N; ++k) {
        const int s = pPairs[k].m_sire, d = pPairs[k].m_dam;
        line[k].m_nComplete = s && d ? 1 + std::min(line[s].m_nComplete, line[d].m_nComplete) : 0;
        line[k].m_nMax = s || d ? 1 + std::max(s ? line[s].m_nMax : -1, d ? line[d].m_nMax : -1) : 0;
    }
    // A parent that counts as known in generation 1 and for the index.
    auto known = [&](int p) { return p > 0 && !(pMap && p <= layout.m_nMembers && pMap[p] < 1); };

    // Which slices are needed: the members, their parents and all their ancestors.
    for (int j = 0; j < set.GetCount(); ++j) {
        const int x = set.GetAt(j);
        line[x].m_bNeeded = line[pPairs[x].m_sire].m_bNeeded = line[pPairs[x].m_dam].m_bNeeded = true;
    }
    for (int k = N; k >= 1; --k)
        if (line[k].m_bNeeded)
            line[pPairs[k].m_sire].m_bNeeded = line[pPairs[k].m_dam].m_bNeeded = true;
    // Slices of min(M, K) generations (at least the first).
    const int L = std::max(K, 1);
    auto length = [&](int y) { return y ? std::min(line[y].m_nMax, L) : -1; };
    long long slices = 0;
    for (int k = 0; k <= N; ++k) {
        line[k].m_nStart = slices;
        slices += std::max(length(k), 0);
    }
    CTrackedArray<double> q;
    if (!q.Allocate(static_cast<size_t>(std::max(slices, 1LL))))
        return PopInsufficientMemory("PCA-S-3");

    CString text;
    handler.Begin("Analysing ancestry for completeness...", set.GetCount());
    for (int k = 1; k <= N; ++k) {
        if (k % 1000 == 0) {
            handler.CheckCancel(text);
            if (!text.IsEmpty())
                return text;
        }
        CLine& lk = line[k];
        if (!lk.m_bNeeded || !lk.m_nMax)
            continue;
        const int s = pPairs[k].m_sire, d = pPairs[k].m_dam;
        double* qk = q.Get() + lk.m_nStart;
        const double q1 = 0.5 * ((known(s) ? 1 : 0) + (known(d) ? 1 : 0));
        qk[0] = q1;
        const double* qs = q.Get() + line[s].m_nStart;
        const double* qd = q.Get() + line[d].m_nStart;
        // Generation g takes generation g - 1 of each parent whose line reaches that far.
        const int len = length(k), ls = std::min(length(s), len - 1), ld = std::min(length(d), len - 1);
        const int both = std::min(ls, ld);
        int g = 1;
        for (; g <= both; ++g)
            qk[g] = 0.5 * (qs[g - 1] + qd[g - 1]);
        for (; g <= ls; ++g)
            qk[g] = 0.5 * qs[g - 1];
        for (; g <= ld; ++g)
            qk[g] = 0.5 * qd[g - 1];
        // The sums over the slice in generation order: up to K - 1 and up to K generations.
        double sum = 0;
        for (g = 0; g < len; ++g) {
            if (g == K - 1)
                lk.m_fSumK1 = sum;
            sum += qk[g];
        }
        if (len < K)
            lk.m_fSumK1 = sum;
        lk.m_fSumK = sum;
        lk.m_fECG = q1 + 0.5 * ((s ? line[s].m_fECG : 0) + (d ? line[d].m_fECG : 0));
    }
    handler.SetPos(set.GetCount());

    const double D = K < 2 ? 1 : K;
    for (int k = 0; k <= N; ++k)
        line[k].m_fShownECG = line[k].m_fPC = line[k].m_fPCI = -1;
    handler.Begin("Computing pedigree completeness...", set.GetCount());
    for (int j = 0; j < set.GetCount(); ++j) {
        if (j % 100 == 0) {
            handler.CheckCancel(text);
            if (!text.IsEmpty())
                return text;
        }
        handler.StepBy(1);
        const int x = set.GetAt(j);
        CLine& lx = line[x];
        lx.m_fShownECG = lx.m_fECG;
        lx.m_fPC = (K >= 1 ? lx.m_fSumK : 0) / D;
        const int s = pPairs[x].m_sire, d = pPairs[x].m_dam;
        if (!known(s) || !known(d)) {
            lx.m_fPCI = 0;
        } else {
            // The parent itself is generation 1 of its line.
            const double cs = (1 + (K >= 2 ? line[s].m_fSumK1 : 0)) / D;
            const double cd = (1 + (K >= 2 ? line[d].m_fSumK1 : 0)) / D;
            lx.m_fPCI = std::fabs(cs + cd) <= 1e-12 ? 0 : 2 * cs * cd / (cs + cd);
        }
    }
    handler.CheckCancel(text);
    if (!text.IsEmpty())
        return text;
    m_lines.TakeFrom(lines);
    m_bComputed = true;
    return CString();
}

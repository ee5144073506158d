// The proportion q_y(g) of an individual's ancestors in generation g that are known is kept
// in a slice of as many generations as its deepest line. Parents are numbered before their
// offspring, so the slices of the set and of its ancestry are filled in number order, each
// from its parents' slices, without recursion.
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
    CTrackedArray<int> complete, maxGens;
    if (!complete.Allocate(n1))
        return PopInsufficientMemory("PCA-S-1");
    if (!maxGens.Allocate(n1))
        return PopInsufficientMemory("PCA-S-2");
    complete[0] = maxGens[0] = 0;
    long long total = 0;
    for (int k = 1; k <= N; ++k) {
        const int s = pPairs[k].m_sire, d = pPairs[k].m_dam;
        complete[k] = s && d ? 1 + std::min(complete[s], complete[d]) : 0;
        maxGens[k] = s || d ? 1 + std::max(s ? maxGens[s] : -1, d ? maxGens[d] : -1) : 0;
        total += maxGens[k];
    }
    // A parent that counts as known in generation 1 and for the index.
    auto known = [&](int p) { return p > 0 && !(pMap && p <= layout.m_nMembers && pMap[p] < 1); };

    // Which slices are needed: the members, their parents and all their ancestors.
    CTrackedArray<char> needed;
    CTrackedArray<double> q;
    CTrackedArray<long long> start;
    if (!needed.Allocate(n1, true))
        return PopInsufficientMemory("PCA-S-5");
    for (int j = 0; j < set.GetCount(); ++j) {
        const int x = set.GetAt(j);
        needed[x] = 1;
        needed[pPairs[x].m_sire] = 1;
        needed[pPairs[x].m_dam] = 1;
    }
    for (int k = N; k >= 1; --k)
        if (needed[k]) {
            needed[pPairs[k].m_sire] = 1;
            needed[pPairs[k].m_dam] = 1;
        }
    if (!q.Allocate(static_cast<size_t>(std::max(total, 1LL))))
        return PopInsufficientMemory("PCA-S-3");
    if (!start.Allocate(n1))
        return PopInsufficientMemory("PCA-S-4");
    long long next = 0;
    for (int k = 0; k <= N; ++k) {
        start[k] = next;
        next += maxGens[k];
    }

    CString text;
    handler.Begin("Analysing ancestry for completeness...", set.GetCount());
    for (int k = 1; k <= N; ++k) {
        if (k % 1000 == 0) {
            handler.CheckCancel(text);
            if (!text.IsEmpty())
                return text;
        }
        if (!needed[k] || !maxGens[k])
            continue;
        const int s = pPairs[k].m_sire, d = pPairs[k].m_dam;
        double* qk = q.Get() + start[k];
        qk[0] = 0.5 * ((known(s) ? 1 : 0) + (known(d) ? 1 : 0));
        const double* qs = q.Get() + start[s];
        const double* qd = q.Get() + start[d];
        const int ms = s ? maxGens[s] : -1, md = d ? maxGens[d] : -1;
        for (int g = 2; g <= maxGens[k]; ++g)
            qk[g - 1] = 0.5 * ((ms >= g - 1 ? qs[g - 2] : 0) + (md >= g - 1 ? qd[g - 2] : 0));
    }
    handler.SetPos(set.GetCount());

    if (!m_ecg.Allocate(n1))
        return PopInsufficientMemory("PCA-S-6");
    if (!m_pc.Allocate(n1))
        return PopInsufficientMemory("PCA-S-7");
    if (!m_pci.Allocate(n1))
        return PopInsufficientMemory("PCA-S-8");
    m_ecg.Fill(-1);
    m_pc.Fill(-1);
    m_pci.Fill(-1);
    m_complete.TakeFrom(complete);
    m_max.TakeFrom(maxGens);

    const double D = K < 2 ? 1 : K;
    // Sums of q over generations 1..min(M, limit), in generation order.
    auto sumTo = [&](int y, int limit) {
        double sum = 0;
        const double* qy = q.Get() + start[y];
        for (int g = 1; g <= std::min(m_max[y], limit); ++g)
            sum += qy[g - 1];
        return sum;
    };
    handler.Begin("Computing pedigree completeness...", set.GetCount());
    for (int j = 0; j < set.GetCount(); ++j) {
        if (j % 100 == 0) {
            handler.CheckCancel(text);
            if (!text.IsEmpty())
                return text;
        }
        handler.StepBy(1);
        const int x = set.GetAt(j);
        m_ecg[x] = sumTo(x, m_max[x]);
        m_pc[x] = sumTo(x, K) / D;
        const int s = pPairs[x].m_sire, d = pPairs[x].m_dam;
        if (!known(s) || !known(d)) {
            m_pci[x] = 0;
        } else {
            // The parent itself is generation 1 of its line.
            const double cs = (1 + sumTo(s, K - 1)) / D;
            const double cd = (1 + sumTo(d, K - 1)) / D;
            m_pci[x] = std::fabs(cs + cd) <= 1e-12 ? 0 : 2 * cs * cd / (cs + cd);
        }
    }
    handler.CheckCancel(text);
    if (!text.IsEmpty())
        return text;
    m_bComputed = true;
    return CString();
}

// The proportion q_y(g) of an individual's ancestors in generation g that are known is kept
// in a slice of as many generations as the completeness looks at (K, or fewer where the
// deepest line is shorter). Parents are numbered before their offspring, so the slices of the
// set and of its ancestry are filled in number order, each from its parents' slices, without
// recursion. The equivalent complete generations sum q over every generation: q_y(1) plus
// half of each parent's own sum, so they need no longer slices. What is kept per individual
// lies in one block, an array per field, so that reading a parent's field stays dense; the
// figures are worked out for every individual in the one pass, and those outside the set are
// set to -1 after it.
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
    // The block: four double arrays, the slice starts and two int arrays. Every individual's
    // slice is filled: the set's ancestry is nearly always the whole pedigree.
    CTrackedBuffer block;
    if (!block.Allocate(n1 * (4 * sizeof(double) + sizeof(long long) + 2 * sizeof(int)), true))
        return PopInsufficientMemory("PCA-S-1");
    double* ecg = static_cast<double*>(block.GetData());
    double* pc = ecg + n1;
    double* pci = pc + n1;
    double* sumK1 = pci + n1;  // q summed over K - 1 generations, for the offspring's index
    long long* start = reinterpret_cast<long long*>(sumK1 + n1);
    int* complete = reinterpret_cast<int*>(start + n1);
    int* maxGens = complete + n1;
    // Slices of min(M, K) generations (at least the first); the generation counts and the
    // slice starts in one pass in number order.
    const int L = std::max(K, 1);
    auto length = [&](int y) { return y ? std::min(maxGens[y], L) : -1; };
    long long slices = 0;
    for (int k = 1; k <= N; ++k) {
        const int s = pPairs[k].m_sire, d = pPairs[k].m_dam;
        complete[k] = s && d ? 1 + std::min(complete[s], complete[d]) : 0;
        maxGens[k] = s || d ? 1 + std::max(s ? maxGens[s] : -1, d ? maxGens[d] : -1) : 0;
        start[k] = slices;
        slices += std::min(maxGens[k], L);
    }
    // A parent that counts as known in generation 1 and for the index.
    auto known = [&](int p) { return p > 0 && !(pMap && p <= layout.m_nMembers && pMap[p] < 1); };
    CTrackedArray<double> q;
    if (!q.Allocate(static_cast<size_t>(std::max(slices, 1LL))))
        return PopInsufficientMemory("PCA-S-3");

    // Every individual's figures in the same pass, its parents' being final: the members'
    // are kept, the others' become -1 afterwards.
    const double D = K < 2 ? 1 : K;
    CString text;
    handler.Begin("Analysing ancestry for completeness...", set.GetCount());
    for (int k = 1; k <= N; ++k) {
        if (PopCancelledAt(handler, k, 1000, text))
            return text;
        const int s = pPairs[k].m_sire, d = pPairs[k].m_dam;
        const bool bothKnown = known(s) && known(d);
        if (maxGens[k]) {
            double* qk = q.Get() + start[k];
            const double q1 = 0.5 * ((known(s) ? 1 : 0) + (known(d) ? 1 : 0));
            qk[0] = q1;
            const double* qs = q.Get() + start[s];
            const double* qd = q.Get() + start[d];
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
                    sumK1[k] = sum;
                sum += qk[g];
            }
            if (len < K)
                sumK1[k] = sum;
            pc[k] = (K >= 1 ? sum : 0) / D;
            ecg[k] = q1 + 0.5 * ((s ? ecg[s] : 0) + (d ? ecg[d] : 0));
        }
        if (!bothKnown) {
            pci[k] = 0;
        } else {
            // The parent itself is generation 1 of its line.
            const double cs = (1 + (K >= 2 ? sumK1[s] : 0)) / D;
            const double cd = (1 + (K >= 2 ? sumK1[d] : 0)) / D;
            pci[k] = std::fabs(cs + cd) <= 1e-12 ? 0 : 2 * cs * cd / (cs + cd);
        }
    }
    handler.SetPos(set.GetCount());

    handler.Begin("Computing pedigree completeness...", set.GetCount());
    ecg[0] = pc[0] = pci[0] = -1;
    if (set.GetForm() != CPopAnalysedSet::formFirst || set.GetCount() < N) {
        // The individuals outside the set read -1: marked through the slice starts, which
        // are no longer needed.
        long long* member = start;
        std::fill(member, member + n1, 0);
        for (int j = 0; j < set.GetCount(); ++j)
            member[set.GetAt(j)] = 1;
        for (int k = 1; k <= N; ++k)
            if (!member[k])
                ecg[k] = pc[k] = pci[k] = -1;
    }
    handler.SetPos(set.GetCount());
    handler.CheckCancel(text);
    if (!text.IsEmpty())
        return text;
    m_block = std::move(block);
    m_pECG = ecg;
    m_pPC = pc;
    m_pPCI = pci;
    m_pComplete = complete;
    m_pMax = maxGens;
    m_bComputed = true;
    return CString();
}

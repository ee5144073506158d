// The proportion q_y(g) of an individual's ancestors in generation g that are known is
// n_y(g) / 2^g, n_y(g) the number of them known: n_y(1) counts the known parents, and
// n_y(g) = n_s(g - 1) + n_d(g - 1) over the parents whose lines reach that far. The counts are
// kept as small integers, in a slice of as many generations as the completeness looks at (K,
// or fewer where the deepest line is shorter), and every sum over q comes out exactly as the
// sum of the fractions in generation order. Parents are numbered before their offspring, so
// the slices are filled in number order, each from its parents' slices, without recursion;
// the equivalent complete generations, a sum over every generation, are q_y(1) plus half of
// each parent's own sum, so they need no longer slices. What is kept per individual lies in
// one block, an array per field; the figures are worked out for every individual in the one
// pass, and those outside the set are set to -1 after it.
#include "population/PopCompleteness.h"

#include "population/PopResponsiveness.h"
#include "population/PopText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The arrays of the pass.
struct CCompletenessWork {
    const CPopParentPair* pairs;
    const int* map;
    int nMembers;
    int N, K, L;
    double* ecg;
    double* pc;
    double* pci;
    double* sumK1;     // q summed over K - 1 generations; 0 for number 0
    double lastScale;  // 2^-K, q(K) of one known ancestor
    const long long* start;
    const int* maxGens;
    const unsigned char* member;  // 1 for the set's members; null when every individual is one

    // A parent that counts as known in generation 1 and for the index.
    bool Known(int p) const { return p > 0 && !(map && p <= nMembers && map[p] < 1); }
    int Length(int y) const { return y ? std::min(maxGens[y], L) : -1; }
    bool IsMember(int k) const { return !member || member[k]; }
};

// The pass over every individual with counts of type T, which holds 2^L.
template <typename T> CString FillCompleteness(CPopResponsivenessHandler& handler, const CCompletenessWork& w, T* n)
{
    const double D = w.K < 2 ? 1 : w.K;
    CString text;
    long long nMembers = 0;  // members passed so far
    for (int k = 1; k <= w.N; ++k) {
        const bool isMember = w.IsMember(k);
        // The bar moves one step per member, polled every 20 of them; a long run of ancestors
        // outside the set is polled too, so that Cancel still answers.
        if (isMember ? PopCancelledAt(handler, nMembers, 20, text) : PopCancelledAt(handler, k, 1000, text))
            return text;
        const int s = w.pairs[k].m_sire, d = w.pairs[k].m_dam;
        const int known = (w.Known(s) ? 1 : 0) + (w.Known(d) ? 1 : 0);
        if (w.maxGens[k]) {
            T* nk = n + w.start[k];
            nk[0] = static_cast<T>(known);
            const T* ns = n + w.start[s];
            const T* nd = n + w.start[d];
            // Generation g takes generation g - 1 of each parent whose line reaches that far.
            const int len = w.Length(k), ls = std::min(w.Length(s), len - 1), ld = std::min(w.Length(d), len - 1);
            const int both = std::min(ls, ld);
            int g = 1;
            for (; g <= both; ++g)
                nk[g] = static_cast<T>(ns[g - 1] + nd[g - 1]);
            for (; g <= ls; ++g)
                nk[g] = ns[g - 1];
            for (; g <= ld; ++g)
                nk[g] = nd[g - 1];
            // q summed over K generations: q(1) and half of each parent's sum over K - 1 (a
            // parent's lines end a generation before its offspring's). Every term is a multiple
            // of 2^-K, so the sums are exact, as they would be in generation order.
            const double sum = 0.5 * known + 0.5 * (w.sumK1[s] + w.sumK1[d]);
            w.sumK1[k] = len == w.K ? sum - static_cast<double>(nk[len - 1]) * w.lastScale : sum;
            w.pc[k] = (w.K >= 1 ? sum : 0) / D;
            w.ecg[k] = 0.5 * known + 0.5 * ((s ? w.ecg[s] : 0) + (d ? w.ecg[d] : 0));
        }
        if (known < 2) {
            w.pci[k] = 0;
        } else {
            // The parent itself is generation 1 of its line.
            const double cs = (1 + (w.K >= 2 ? w.sumK1[s] : 0)) / D;
            const double cd = (1 + (w.K >= 2 ? w.sumK1[d] : 0)) / D;
            w.pci[k] = std::fabs(cs + cd) <= 1e-12 ? 0 : 2 * cs * cd / (cs + cd);
        }
        if (isMember) {
            handler.StepBy(1);
            ++nMembers;
        }
    }
    return text;
}

// The counts of L generations in the smallest type that holds 2^L, or the fractions
// themselves beyond 31 generations.
template <typename T> CString RunWith(CPopResponsivenessHandler& handler, const CCompletenessWork& w, long long slices)
{
    CTrackedArray<T> counts;
    if (!counts.Allocate(static_cast<size_t>(std::max(slices, 1LL))))
        return PopInsufficientMemory("PCA-S-3");
    return FillCompleteness(handler, w, counts.Get());
}

}  // namespace

CString CPopPedigreeCompleteness::ComputePedigreeCompleteness(CPopResponsivenessHandler& handler, int& K,
                                                              const CPopAnalysedSet& set,
                                                              const CPopPedigreeSpec& layout,
                                                              const CPopParentPair* pPairs, const int* pMap)
{
    m_bComputed = false;
    const int N = layout.m_nTotal < 0 ? 0 : layout.m_nTotal;
    const size_t n1 = static_cast<size_t>(N) + 1;
    // The block: four double arrays, the slice starts, two int arrays and the members' marks.
    // Every individual's slice is filled: the set's ancestry is nearly always the whole pedigree.
    CTrackedBuffer block;
    if (!block.Allocate(n1 * (4 * sizeof(double) + sizeof(long long) + 2 * sizeof(int) + 1), true))
        return PopInsufficientMemory("PCA-S-1");
    CCompletenessWork w;
    w.pairs = pPairs;
    w.map = pMap;
    w.nMembers = layout.m_nMembers;
    w.N = N;
    w.K = K;
    w.L = std::max(K, 1);  // slices of min(M, K) generations, at least the first
    w.lastScale = std::ldexp(1.0, -w.L);
    w.ecg = static_cast<double*>(block.GetData());
    w.pc = w.ecg + n1;
    w.pci = w.pc + n1;
    w.sumK1 = w.pci + n1;
    long long* start = reinterpret_cast<long long*>(w.sumK1 + n1);
    int* complete = reinterpret_cast<int*>(start + n1);
    int* maxGens = complete + n1;
    w.start = start;
    w.maxGens = maxGens;
    w.member = nullptr;
    if (set.GetForm() != CPopAnalysedSet::formFirst || set.GetCount() < N) {
        unsigned char* member = reinterpret_cast<unsigned char*>(maxGens + n1);
        for (int j = 0; j < set.GetCount(); ++j) {
            const int x = set.GetAt(j);
            if (x >= 1 && x <= N)
                member[x] = 1;
        }
        w.member = member;
    }
    // The generation counts and the slice starts in one pass in number order.
    long long slices = 0;
    for (int k = 1; k <= N; ++k) {
        const int s = pPairs[k].m_sire, d = pPairs[k].m_dam;
        complete[k] = s && d ? 1 + std::min(complete[s], complete[d]) : 0;
        maxGens[k] = s || d ? 1 + std::max(s ? maxGens[s] : -1, d ? maxGens[d] : -1) : 0;
        start[k] = slices;
        slices += std::min(maxGens[k], w.L);
    }

    handler.Begin("Analysing ancestry for completeness...", set.GetCount());
    CString text = w.L <= 15   ? RunWith<uint16_t>(handler, w, slices)
                   : w.L <= 31 ? RunWith<uint32_t>(handler, w, slices)
                               : RunWith<double>(handler, w, slices);
    if (!text.IsEmpty())
        return text;
    handler.SetPos(set.GetCount());

    // The figures were worked out in the pass; this stage leaves them to the set's members
    // (the others read -1), one step per member, polled every 100 of them.
    handler.Begin("Computing pedigree completeness...", set.GetCount());
    w.ecg[0] = w.pc[0] = w.pci[0] = -1;
    long long nMembers = 0;
    for (int k = 1; k <= N; ++k) {
        if (!w.IsMember(k)) {
            w.ecg[k] = w.pc[k] = w.pci[k] = -1;
            continue;
        }
        if (PopCancelledAt(handler, nMembers, 100, text))
            return text;
        handler.StepBy(1);
        ++nMembers;
    }
    handler.SetPos(set.GetCount());
    handler.CheckCancel(text);
    if (!text.IsEmpty())
        return text;
    m_block = std::move(block);
    m_pECG = w.ecg;
    m_pPC = w.pc;
    m_pPCI = w.pci;
    m_pComplete = complete;
    m_pMax = maxGens;
    m_bComputed = true;
    return CString();
}

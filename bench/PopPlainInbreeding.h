// The yardsticks of the inbreeding benchmark: the indirect method written plainly, as its
// steps read (one sire's row at a time over the whole reduced pedigree, a library sort of
// the offspring by sire), and the method of Meuwissen and Luo with its ordered list of
// ancestors. Both in double precision, F[0] = -1.
#pragma once

#include "population/PopPedigree.h"

#include <algorithm>
#include <vector>

inline void PlainInbreeding(const CPopParentPair* ped, int N, double* F)
{
    std::vector<CPopParentPair> reduced(N + 1);
    std::vector<std::pair<int, int>> sorted(N + 1);
    std::vector<int> redNo(N + 1, 0), extent(N + 1, 0);
    std::vector<double> D(N + 1, 0.0), w(N + 1, 0.0);
    F[0] = -1;
    int R = 0;
    for (int i = 1; i <= N; ++i) {
        const int s = ped[i].m_sire, d = ped[i].m_dam;
        sorted[i] = {s, i};
        if (s && !redNo[s]) {
            redNo[s] = ++R;
            reduced[R] = {redNo[ped[s].m_sire], redNo[ped[s].m_dam]};
            extent[R] = R;
        }
        if (d && !redNo[d]) {
            redNo[d] = ++R;
            reduced[R] = {redNo[ped[d].m_sire], redNo[ped[d].m_dam]};
        }
        if (s)
            extent[redNo[s]] = std::max(extent[redNo[s]], redNo[d]);
    }
    std::sort(sorted.begin() + 1, sorted.end());
    int cursor = 1;
    for (int p = 1; p <= N;) {
        const int s = sorted[p].first;
        if (!s) {
            F[sorted[p++].second] = 0;
            continue;
        }
        const int r = redNo[s];
        w[r] = 1;
        for (; cursor <= s; ++cursor)
            if (redNo[cursor])
                D[redNo[cursor]] = 0.5 - 0.25 * (F[ped[cursor].m_sire] + F[ped[cursor].m_dam]);
        for (int k = r; k >= 1; --k)
            if (w[k] != 0) {
                if (reduced[k].m_sire)
                    w[reduced[k].m_sire] += 0.5 * w[k];
                if (reduced[k].m_dam)
                    w[reduced[k].m_dam] += 0.5 * w[k];
                w[k] *= D[k];
            }
        for (int k = 1; k <= extent[r]; ++k)
            w[k] += 0.5 * (w[reduced[k].m_sire] + w[reduced[k].m_dam]);
        for (; p <= N && sorted[p].first == s; ++p) {
            const int c = sorted[p].second;
            F[c] = 0.5 * w[redNo[ped[c].m_dam]];
        }
        std::fill(w.begin() + 1, w.begin() + extent[r] + 1, 0.0);
    }
}

// Meuwissen and Luo (1992): for each individual the path coefficients of its ancestors,
// taken from the youngest ancestor down. The ancestors waiting their turn are kept as a
// heap on their number rather than a sorted linked list, whose insertions walk past every
// ancestor listed between a child and its parent; the order, and so every sum, is the same.
inline void PlainMeuwissenLuo(const CPopParentPair* ped, int N, double* F)
{
    std::vector<double> L(N + 1, 0.0), D(N + 1, 0.0);
    std::vector<int> waiting;
    F[0] = -1;
    for (int i = 1; i <= N; ++i) {
        const int s = ped[i].m_sire, d = ped[i].m_dam;
        D[i] = 0.5 - 0.25 * (F[s] + F[d]);
        if (!s || !d) {
            F[i] = 0;
            continue;
        }
        if (i > 1 && s == ped[i - 1].m_sire && d == ped[i - 1].m_dam) {
            F[i] = F[i - 1];
            continue;
        }
        double fi = -1;
        L[i] = 1;
        waiting.assign(1, i);
        while (!waiting.empty()) {
            std::pop_heap(waiting.begin(), waiting.end());
            const int k = waiting.back();
            waiting.pop_back();
            for (int parent : {ped[k].m_sire, ped[k].m_dam}) {
                if (!parent)
                    continue;
                if (L[parent] == 0) {
                    waiting.push_back(parent);
                    std::push_heap(waiting.begin(), waiting.end());
                }
                L[parent] += 0.5 * L[k];
            }
            fi += L[k] * L[k] * D[k];
            L[k] = 0;
        }
        F[i] = fi;
    }
}

// Yardsticks of the relationship benchmarks, written plainly as the method's steps read:
// - the full lower-triangular matrix with presence bits, filled column by column;
// - the compressed matrix of kept rows for kinship sums: every row of the pedigree computed
//   over all later columns, allocated when touched and freed after its last use (without
//   the compaction, which at this size would copy the held rows hundreds of times);
// - pedigree completeness with its memoised recursion on an explicit stack.
#pragma once

#include "population/PopPedigree.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// Additive relationships and pedigree completeness, computed directly from parent pairs as a
// reference for timing. Individuals are numbered from 1, 0 is an unknown parent, and parents must
// have lower numbers than their children, because every pass reads a parent's results before the
// child's. PlainRelationshipMatrix sizes a CPlainTriangle itself and fills it; PlainKinship uses
// the same recurrence on rows that come and go, then halves relationships into kinships.
// PlainPedigreeCompleteness stands apart and works on known ancestors per generation.
struct CPlainTriangle {
    int n = 0, words = 0;
    std::vector<size_t> rowStart;
    std::vector<float> cells;
    std::vector<uint32_t> bits;

    void Allocate(int dim)
    {
        n = dim;
        words = (n + 31) / 32;
        rowStart.assign(n + 1, 0);
        // Row r starts after the 1 + 2 + ... + (r - 1) cells above it: row 3 starts at 3, so cell
        // (3, 2) is at 3 + 2 - 1 = 4.
        for (int r = 2; r <= n; ++r)
            rowStart[r] = rowStart[r - 1] + (r - 1);
        cells.assign(size_t(n) * (n + 1) / 2 + 1, 0.0f);
        // Unlike the cells, the bits take a full square of n rows, each rounded up to whole words.
        // The cast comes first so that the product is not formed in int.
        bits.assign(size_t(n) * words + 1, 0);
    }
    void SetAllPresent(float v)
    {
        std::fill(cells.begin(), cells.end(), v);
        std::fill(bits.begin(), bits.end() - 1, 0xFFFFFFFFu);
    }
    float Get(int i, int j) const
    {
        // The matrix is symmetric and only i >= j is stored.
        if (i < j)
            std::swap(i, j);
        const bool present = (bits[size_t(i - 1) * words + (j - 1) / 32] >> ((j - 1) % 32)) & 1;
        return present ? cells[rowStart[i] + j - 1] : 0.0f;
    }
    void Set(int i, int j, float v)
    {
        if (i < j)
            std::swap(i, j);
        cells[rowStart[i] + j - 1] = v;
        bits[size_t(i - 1) * words + (j - 1) / 32] |= 1u << ((j - 1) % 32);
    }
};

// Column i can be filled downwards because a parent s < j of row j is either at or below i, in
// this column and already done, or before i, in a finished column. With founders 1 and 2 and their
// child 3, a(3, 1) = 0.5 * (1 + 0) = 0.5. Pairs with j a founder keep the 0 set beforehand.
inline void PlainRelationshipMatrix(const CPopParentPair* ped, int N, CPlainTriangle& a)
{
    a.Allocate(N);
    a.SetAllPresent(0);
    for (int i = 1; i <= N; ++i)
        for (int j = i; j <= N; ++j) {
            const int s = ped[j].m_sire, d = ped[j].m_dam;
            if (j == i)
                a.Set(i, i, s && d ? 1.0f + 0.5f * a.Get(s, d) : 1.0f);
            else if (s || d)
                a.Set(j, i, 0.5f * ((s ? a.Get(i, s) : 0.0f) + (d ? a.Get(i, d) : 0.0f)));
        }
}

// Kinship sums of the set over the pedigree; the peak bytes of rows held.
inline void PlainKinship(const CPopParentPair* ped, int N, const std::vector<int>& set, std::vector<double>& sums,
                         long long& peakBytes)
{
    // The row after which row k may go: the last row that reads it.
    std::vector<int> lastUse(N + 1);
    for (int k = 0; k <= N; ++k)
        lastUse[k] = k + 1;
    // Row s is read by the rows after it up to its highest-numbered child, so that child decides
    // when it may go.
    for (int b = 1; b <= N; ++b) {
        const int s = ped[b].m_sire, d = ped[b].m_dam;
        if (s)
            lastUse[s] = std::max(lastUse[s], b);
        if (d)
            lastUse[d] = std::max(lastUse[d], b);
    }
    // Rows of the set are never released, since the sums at the end read them.
    for (int x : set)
        lastUse[x] = -1;
    std::vector<std::vector<int>> releaseAt(N + 2);
    for (int k = 1; k <= N; ++k)
        if (lastUse[k] > 0)
            releaseAt[std::min(lastUse[k], N + 1)].push_back(k);
    // Row r holds columns r..N.
    std::vector<std::unique_ptr<float[]>> rows(N + 1);
    long long bytes = 0;
    peakBytes = 0;
    // New rows start as zeros, which founders' columns rely on. A row released too early would
    // silently come back as zeros and spoil the results.
    auto ensure = [&](int r) -> float* {
        if (!rows[r]) {
            rows[r].reset(new float[size_t(N - r + 1)]());
            bytes += 4LL * (N - r + 1);
            peakBytes = std::max(peakBytes, bytes);
        }
        return rows[r].get();
    };
    auto get = [&](int r, int c) { return ensure(r)[c - r]; };
    for (int i = 1; i <= N; ++i) {
        float* row = ensure(i);
        for (int b = i; b <= N; ++b) {
            const int s = ped[b].m_sire, d = ped[b].m_dam;
            if (b == i)
                row[0] = s && d ? 1.0f + 0.5f * get(std::min(s, d), std::max(s, d)) : 1.0f;
            else if (s || d)
                row[b - i] = 0.5f * ((s ? get(std::min(i, s), std::max(i, s)) : 0.0f) +
                                     (d ? get(std::min(i, d), std::max(i, d)) : 0.0f));
        }
        for (int k : releaseAt[i])
            if (k < i && rows[k]) {
                rows[k].reset();
                bytes -= 4LL * (N - k + 1);
            }
    }
    // Each sum includes the member itself: for founders 1 and 2, their child 3 and the set {1, 3},
    // the first sum is 0.5 * 1 + 0.5 * 0.5 = 0.75.
    sums.assign(set.size(), 0.0);
    for (size_t x = 0; x < set.size(); ++x)
        for (size_t y = 0; y < set.size(); ++y)
            sums[x] += 0.5 * get(std::min(set[x], set[y]), std::max(set[x], set[y]));
}

struct CPlainCompleteness {
    std::vector<double> ecg, pc, pci;
};

inline void PlainPedigreeCompleteness(const CPopParentPair* ped, int N, int K, const std::vector<int>& set,
                                      CPlainCompleteness& out)
{
    std::vector<int> maxg(N + 1, 0);
    std::vector<size_t> start(N + 2, 0);
    for (int k = 1; k <= N; ++k) {
        const int s = ped[k].m_sire, d = ped[k].m_dam;
        // The number of generations back to the furthest known ancestor; 0 for a founder.
        maxg[k] = s || d ? 1 + std::max(s ? maxg[s] : -1, d ? maxg[d] : -1) : 0;
    }
    for (int k = 0; k <= N; ++k)
        start[k + 1] = start[k] + maxg[k];
    // One slot per individual and generation up to its maxg; -1 marks a value not yet computed, as
    // real ones are never negative.
    std::vector<double> q(std::max<size_t>(start[N + 1], 1), -1.0);
    std::vector<std::pair<int, int>> stack;
    stack.reserve(2 * size_t(N) + 2);
    auto value = [&](int y, int g) -> double& { return q[start[y] + g - 1]; };
    for (int x : set)
        for (int y : {x, ped[x].m_sire, ped[x].m_dam}) {
            if (!y)
                continue;
            for (int g = 1; g <= maxg[y]; ++g) {
                if (value(y, g) >= 0)
                    continue;
                stack.push_back({y, g});
                // An entry stays on the stack until its parents' values for h - 1 exist, then is
                // computed and popped. Generations beyond a parent's maxg have no slot and count
                // as 0.
                while (!stack.empty()) {
                    const auto [z, h] = stack.back();
                    const int s = ped[z].m_sire, d = ped[z].m_dam;
                    if (h == 1) {
                        value(z, 1) = 0.5 * ((s ? 1 : 0) + (d ? 1 : 0));
                        stack.pop_back();
                        continue;
                    }
                    const bool needS = s && maxg[s] >= h - 1 && value(s, h - 1) < 0;
                    const bool needD = d && maxg[d] >= h - 1 && value(d, h - 1) < 0;
                    if (needS)
                        stack.push_back({s, h - 1});
                    if (needD)
                        stack.push_back({d, h - 1});
                    if (needS || needD)
                        continue;
                    value(z, h) = 0.5 * ((s && maxg[s] >= h - 1 ? value(s, h - 1) : 0) +
                                         (d && maxg[d] >= h - 1 ? value(d, h - 1) : 0));
                    stack.pop_back();
                }
            }
        }
    const double D = K < 2 ? 1 : K;
    auto sum = [&](int y, int limit) {
        double t = 0;
        for (int g = 1; g <= std::min(maxg[y], limit); ++g)
            t += value(y, g);
        return t;
    };
    // Results are indexed by individual number; those outside the set keep -1.
    out.ecg.assign(N + 1, -1);
    out.pc.assign(N + 1, -1);
    out.pci.assign(N + 1, -1);
    for (int x : set) {
        out.ecg[x] = sum(x, maxg[x]);
        out.pc[x] = sum(x, K) / D;
        const int s = ped[x].m_sire, d = ped[x].m_dam;
        if (!s || !d) {
            out.pci[x] = 0;
            continue;
        }
        // The parent itself counts as one full generation. With K = 2, a sire with both parents
        // known and a founder dam, cs = 1, cd = 0.5 and the harmonic mean is 2 * 0.5 / 1.5, about
        // 0.67.
        const double cs = (1 + sum(s, K - 1)) / D, cd = (1 + sum(d, K - 1)) / D;
        out.pci[x] = cs + cd <= 1e-12 ? 0 : 2 * cs * cd / (cs + cd);
    }
}

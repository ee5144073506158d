// The yardstick of the gene-drop benchmark: the gene drop written plainly and carefully, one
// drop after another on the working pedigree a founder analysis prepared. The generator's z
// word never reaches the bits, so only w is stepped; an individual's two alleles lie side by
// side and the random bit indexes the parent's pair, so that no branch waits on it; each drop
// is tallied over the reference descendants with the per-drop counts cleared first.
#pragma once

#include "population/PopFounderAnalysis.h"

#include <algorithm>
#include <vector>

struct CPlainGeneDropResult {
    std::vector<double> carrierFraction, allelesRetained, uniqueAlleleRate, genomeUniqueness;
};

inline void PlainGeneDrop(const CPopFounderAnalysis& fa, int nDrops, int threshold, CPlainGeneDropResult& out)
{
    const int W = fa.GetWorkingSize(), D = fa.m_nDescendants, F = fa.m_nFounders;
    std::vector<long long> totalCopies(2 * F, 0), totalCarriers(2 * F, 0);
    std::vector<int> dropsPresent(2 * F, 0), uniqueCount(D, 0), founderUnique(F, 0), copies(2 * F), carriers(2 * F);
    struct CPair {
        int allele[2];  // from the sire, from the dam
    };
    std::vector<CPair> g(W + 1);
    std::vector<CPopParentPair> children;  // (number, its parents' numbers) in number order
    std::vector<int> childNumbers;
    for (int k = 1; k <= W; ++k)
        if (fa.m_parents[k].m_sire) {
            children.push_back(fa.m_parents[k]);
            childNumbers.push_back(k);
        }
    const int nChildren = static_cast<int>(children.size());
    unsigned w = CPopRandomBits().w;
    // A bit of 1 picks the parent's first allele.
    auto pick = [&w] {
        w = 18000 * (w & 0xFFFF) + (w >> 16);
        return 1 - static_cast<int>(w & 1);
    };
    for (int drop = 0; drop < nDrops; ++drop) {
        for (int i = 0; i < F; ++i)
            g[fa.m_founders[i]] = {{2 * i, 2 * i + 1}};
        for (int c = 0; c < nChildren; ++c) {
            CPair& o = g[childNumbers[c]];
            o.allele[0] = g[children[c].m_sire].allele[pick()];
            o.allele[1] = g[children[c].m_dam].allele[pick()];
        }
        std::fill(copies.begin(), copies.end(), 0);
        std::fill(carriers.begin(), carriers.end(), 0);
        for (int j = 0; j < D; ++j) {
            const CPair p = g[fa.m_descendants[j]];
            ++copies[p.allele[0]];
            ++copies[p.allele[1]];
            ++carriers[p.allele[0]];
            carriers[p.allele[1]] += p.allele[1] != p.allele[0];
        }
        for (int x = 0; x < 2 * F; ++x) {
            totalCopies[x] += copies[x];
            dropsPresent[x] += copies[x] > 0;
            totalCarriers[x] += carriers[x];
        }
        for (int j = 0; j < D; ++j) {
            const CPair p = g[fa.m_descendants[j]];
            for (int x : p.allele)
                uniqueCount[j] += carriers[x] >= 1 && carriers[x] <= threshold;
        }
        for (int x = 0; x < 2 * F; ++x)
            founderUnique[x / 2] += carriers[x] >= 1 && carriers[x] <= threshold;
    }
    out.carrierFraction.assign(F, 0);
    out.allelesRetained.assign(F, 0);
    out.uniqueAlleleRate.assign(F, 0);
    out.genomeUniqueness.assign(D, 0);
    for (int i = 0; i < F; ++i) {
        out.carrierFraction[i] = double(totalCarriers[2 * i] + totalCarriers[2 * i + 1]) / (double(nDrops) * D * 2);
        out.allelesRetained[i] = (dropsPresent[2 * i] + dropsPresent[2 * i + 1]) / (2.0 * nDrops);
        const long long c = totalCopies[2 * i] + totalCopies[2 * i + 1];
        out.uniqueAlleleRate[i] = c < 1 ? 0 : double(founderUnique[i]) / c;
    }
    for (int j = 0; j < D; ++j)
        out.genomeUniqueness[j] = uniqueCount[j] / (2.0 * nDrops);
}

// The yardstick of the gene-drop benchmark: the gene drop written plainly and carefully, one
// drop after another on the working pedigree a founder analysis prepared. The generator's z
// word never reaches the bits, so only w is stepped; an individual's two alleles lie side by
// side and the random bit indexes the parent's pair, so that no branch waits on it; a
// reference descendant is counted as soon as its alleles are dropped, with the last carrier
// of each allele, and the counts are cleared as the drop's totals are taken. Only a
// threshold above 1 needs a second pass over the descendants.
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
    std::vector<int> dropsPresent(2 * F, 0), uniqueCount(D, 0), founderUnique(F, 0);
    std::vector<int> copies(2 * F, 0), carriers(2 * F, 0), lastCarrier(2 * F, 0);
    struct CPair {
        int allele[2];  // from the sire, from the dam
    };
    std::vector<CPair> g(W + 1);
    // The individuals with parents in number order, each with its place among the reference
    // descendants (-1 when it is not one).
    struct CChild {
        int number, sire, dam, descendant;
    };
    std::vector<CChild> children;
    for (int k = 1, j = 0; k <= W; ++k)
        if (fa.m_parents[k].m_sire) {
            const bool bDescendant = j < D && fa.m_descendants[j] == k;
            children.push_back({k, fa.m_parents[k].m_sire, fa.m_parents[k].m_dam, bDescendant ? j++ : -1});
        }
    unsigned w = CPopRandomBits().w;
    // A bit of 1 picks the parent's first allele.
    auto pick = [&w] {
        w = 18000 * (w & 0xFFFF) + (w >> 16);
        return 1 - static_cast<int>(w & 1);
    };
    // With a threshold of 1 a unique allele's copies are its one carrier's.
    const bool bByLastCarrier = threshold <= 1;
    for (int drop = 0; drop < nDrops; ++drop) {
        for (int i = 0; i < F; ++i)
            g[fa.m_founders[i]] = {{2 * i, 2 * i + 1}};
        for (const CChild& c : children) {
            CPair& o = g[c.number];
            o.allele[0] = g[c.sire].allele[pick()];
            o.allele[1] = g[c.dam].allele[pick()];
            if (c.descendant < 0)
                continue;
            const int a = o.allele[0], b = o.allele[1];
            ++copies[a];
            ++copies[b];
            ++carriers[a];
            carriers[b] += b != a;
            lastCarrier[a] = lastCarrier[b] = c.descendant;
        }
        for (int x = 0; x < 2 * F; ++x) {
            totalCopies[x] += copies[x];
            dropsPresent[x] += copies[x] > 0;
            totalCarriers[x] += carriers[x];
            const bool bUnique = carriers[x] >= 1 && carriers[x] <= threshold;
            founderUnique[x / 2] += bUnique;
            if (bByLastCarrier) {
                uniqueCount[lastCarrier[x]] += bUnique ? copies[x] : 0;
                copies[x] = carriers[x] = 0;
            }
        }
        if (!bByLastCarrier) {
            for (int j = 0; j < D; ++j)
                for (int x : g[fa.m_descendants[j]].allele)
                    uniqueCount[j] += carriers[x] >= 1 && carriers[x] <= threshold;
            std::fill(copies.begin(), copies.end(), 0);
            std::fill(carriers.begin(), carriers.end(), 0);
        }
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

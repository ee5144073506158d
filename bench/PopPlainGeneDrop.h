// The yardstick of the gene-drop benchmark: the gene drop written plainly as its steps read,
// on the working pedigree a founder analysis prepared: both generator words stepped for every
// bit, and each drop tallied over every allele with the per-drop counts cleared first.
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
    std::vector<int> a(W + 1), b(W + 1);
    CPopRandomBits bits;
    for (int drop = 0; drop < nDrops; ++drop) {
        for (int i = 0; i < F; ++i) {
            a[fa.m_founders[i]] = 2 * i;
            b[fa.m_founders[i]] = 2 * i + 1;
        }
        for (int k = 1; k <= W; ++k)
            if (fa.m_parents[k].m_sire) {
                const int s = fa.m_parents[k].m_sire, d = fa.m_parents[k].m_dam;
                a[k] = NextRandomBit(bits) ? a[s] : b[s];
                b[k] = NextRandomBit(bits) ? a[d] : b[d];
            }
        std::fill(copies.begin(), copies.end(), 0);
        std::fill(carriers.begin(), carriers.end(), 0);
        for (int j = 0; j < D; ++j) {
            const int k = fa.m_descendants[j];
            ++copies[a[k]];
            ++copies[b[k]];
            ++carriers[a[k]];
            if (b[k] != a[k])
                ++carriers[b[k]];
        }
        for (int x = 0; x < 2 * F; ++x) {
            totalCopies[x] += copies[x];
            dropsPresent[x] += copies[x] > 0;
            totalCarriers[x] += carriers[x];
        }
        for (int j = 0; j < D; ++j) {
            const int k = fa.m_descendants[j];
            for (int x : {a[k], b[k]})
                if (carriers[x] >= 1 && carriers[x] <= threshold)
                    ++uniqueCount[j];
        }
        for (int x = 0; x < 2 * F; ++x)
            if (carriers[x] >= 1 && carriers[x] <= threshold)
                ++founderUnique[x / 2];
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

// Random analysis pedigrees of realistic structure for the population benchmark: litters
// born over 25 generations that overlap (parents up to four generations older), 5-10% of
// the males of a generation used as sires, most females as dams, 5-20% of parents unknown
// (more in the early generations) and, as in any closed breeding population, matings of
// relatives. Founders (both parents unknown) come first, then the others in birth order,
// as the population building numbers them.
#pragma once

#include "population/PopPedigree.h"

#include <algorithm>
#include <random>
#include <vector>

struct CBenchPedigree {
    std::vector<CPopParentPair> pairs;  // 0..N
    std::vector<char> male;             // 0..N
    int N = 0;
};

inline CBenchPedigree MakeBenchPedigree(int N, unsigned seed, int nGenerations = 25)
{
    std::mt19937_64 rng(seed);
    auto uniform = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };

    struct CBirth {
        int sire, dam;  // birth numbers, -1 unknown
        bool male;
    };
    std::vector<CBirth> births;
    births.reserve(N);
    std::vector<std::vector<int>> sires(nGenerations), dams(nGenerations);
    std::vector<int> generation;
    generation.reserve(N);
    // The daughters kept for breeding, by sire, for the matings of relatives.
    std::vector<std::vector<int>> breedingDaughters(N);
    const int perGeneration = (N + nGenerations - 1) / nGenerations;
    for (int g = 0; g < nGenerations && static_cast<int>(births.size()) < N; ++g) {
        const int end = std::min(N, static_cast<int>(births.size()) + perGeneration);
        // Unknown parents: 20% in the first generations down to 5%.
        const double unknown = g == 0 ? 1.0 : 0.20 - 0.15 * g / (nGenerations - 1);
        // Parents of the four generations before, the recent ones more often; within a
        // generation some sires are far more popular than others.
        auto pickGeneration = [&](const std::vector<std::vector<int>>& pools, const double* weights) {
            double r = std::uniform_real_distribution<double>(0, 1)(rng);
            for (int back = 1; back <= 4; ++back) {
                r -= weights[back - 1];
                if (r <= 0 || back == 4)
                    return g - back >= 0 ? &pools[g - back] : nullptr;
            }
            return static_cast<const std::vector<int>*>(nullptr);
        };
        static const double sireWeights[] = {0.4, 0.3, 0.2, 0.1}, damWeights[] = {0.35, 0.3, 0.2, 0.15};
        while (static_cast<int>(births.size()) < end) {
            // One litter of 1-4 from one pair.
            int sire = -1, dam = -1;
            const std::vector<int>* sirePool = pickGeneration(sires, sireWeights);
            if (sirePool && !sirePool->empty() && !chance(unknown)) {
                const int a = uniform(static_cast<int>(sirePool->size()));
                const int b = uniform(static_cast<int>(sirePool->size()));
                sire = (*sirePool)[std::min(a, b)];
            }
            const std::vector<int>* damPool = pickGeneration(dams, damWeights);
            if (damPool && !damPool->empty() && !chance(unknown))
                dam = (*damPool)[uniform(static_cast<int>(damPool->size()))];
            // Now and then a sire is put to his daughter or his half-sister.
            if (sire >= 0 && chance(0.08)) {
                const int grandsire = births[sire].sire;
                const std::vector<int>* kin =
                    chance(0.5) || grandsire < 0 ? &breedingDaughters[sire] : &breedingDaughters[grandsire];
                for (int tries = 0; tries < 4 && !kin->empty(); ++tries) {
                    const int c = (*kin)[uniform(static_cast<int>(kin->size()))];
                    if (c != sire && generation[c] < g && generation[c] >= g - 4) {
                        dam = c;
                        break;
                    }
                }
            }
            const int litter = 1 + uniform(4);
            for (int k = 0; k < litter && static_cast<int>(births.size()) < end; ++k) {
                const bool male = chance(0.5);
                const int self = static_cast<int>(births.size());
                births.push_back({sire, dam, male});
                generation.push_back(g);
                if (male ? chance(0.075) : chance(0.6)) {
                    (male ? sires : dams)[g].push_back(self);
                    if (!male && sire >= 0)
                        breedingDaughters[sire].push_back(self);
                }
            }
        }
    }
    // Founders first, then the others in birth order.
    std::vector<int> order, number(births.size());
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < static_cast<int>(births.size()); ++i)
            if ((births[i].sire < 0 && births[i].dam < 0) == (pass == 0))
                order.push_back(i);
    CBenchPedigree ped;
    ped.N = static_cast<int>(births.size());
    ped.pairs.assign(ped.N + 1, CPopParentPair());
    ped.male.assign(ped.N + 1, 0);
    for (int k = 0; k < ped.N; ++k)
        number[order[k]] = k + 1;
    for (int k = 0; k < ped.N; ++k) {
        const CBirth& b = births[order[k]];
        ped.pairs[k + 1] = {b.sire < 0 ? 0 : number[b.sire], b.dam < 0 ? 0 : number[b.dam]};
        ped.male[k + 1] = b.male;
    }
    return ped;
}

// The sum over sires of the extent of their rows in the reduced pedigree (reduced numbers in
// order of first appearance as a parent): what the time of the inbreeding grows with.
inline long long SumOfSireExtents(const CBenchPedigree& ped)
{
    std::vector<int> red(ped.N + 1, 0), extent(ped.N + 1, 0);
    int R = 0;
    for (int i = 1; i <= ped.N; ++i) {
        const int s = ped.pairs[i].m_sire, d = ped.pairs[i].m_dam;
        if (s && !red[s]) {
            red[s] = ++R;
            extent[R] = R;
        }
        if (d && !red[d])
            red[d] = ++R;
        if (s)
            extent[red[s]] = std::max(extent[red[s]], red[d]);
    }
    long long sum = 0;
    for (int i = 1; i <= ped.N; ++i)
        if (red[i] && extent[red[i]])
            sum += extent[red[i]];
    return sum;
}

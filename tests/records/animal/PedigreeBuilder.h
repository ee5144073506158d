// Random pedigrees for the tests of the pedigree engine, and the tabular method as the
// independent computation their coefficients are checked against.
#pragma once

#include "tests/records/animal/AnimalTestDoc.h"

#include <algorithm>
#include <random>
#include <vector>

// Generations of animals; each of a later generation takes a sire and a dam from the
// generations before it (up to three back), one parent in nUnknownIn an unknown one. Entry i
// of the result is the list's index i: parents always come before their offspring.
inline std::vector<SAnimal> RandomPedigree(int nGenerations, int nPerGeneration, unsigned seed, int nBack = 3,
                                           unsigned nUnknownIn = 20)
{
    std::mt19937 rng(seed);
    std::vector<SAnimal> animals;
    std::vector<std::vector<int>> males(static_cast<size_t>(nGenerations)), females(static_cast<size_t>(nGenerations));
    for (int g = 0; g < nGenerations; ++g) {
        for (int i = 0; i < nPerGeneration; ++i) {
            SAnimal a;
            const int n = static_cast<int>(animals.size());
            a.name.Format("G%d-%d", g, i);
            a.sex = i % 2 ? sex_female : sex_male;
            if (g > 0) {
                auto pick = [&](std::vector<std::vector<int>>& pool) {
                    const int from = std::max(0, g - nBack);
                    const int gen = from + int(rng() % unsigned(g - from));
                    const std::vector<int>& list = pool[size_t(gen)];
                    return -(list[rng() % list.size()] + 1);
                };
                if (rng() % nUnknownIn != 0)
                    a.father = pick(males);
                if (rng() % nUnknownIn != 0)
                    a.mother = pick(females);
            }
            (a.sex == sex_male ? males : females)[size_t(g)].push_back(n);
            animals.push_back(a);
        }
    }
    return animals;
}

// Wright's coefficients by the tabular method over the whole pedigree (parents before
// offspring; -1 for an unknown parent), kept as a lower triangle.
inline std::vector<double> TabularCoefficients(const std::vector<int>& sires, const std::vector<int>& dams)
{
    const size_t n = sires.size();
    std::vector<double> a(n * (n + 1) / 2);
    auto at = [&](size_t i, size_t j) -> double& { return i >= j ? a[i * (i + 1) / 2 + j] : a[j * (j + 1) / 2 + i]; };
    std::vector<double> f(n);
    for (size_t i = 0; i < n; ++i) {
        const int s = sires[i], d = dams[i];
        for (size_t j = 0; j < i; ++j)
            at(i, j) = ((s >= 0 ? at(size_t(s), j) : 0) + (d >= 0 ? at(size_t(d), j) : 0)) / 2;
        at(i, i) = 1 + (s >= 0 && d >= 0 ? at(size_t(s), size_t(d)) / 2 : 0);
        f[i] = at(i, i) - 1;
    }
    return f;
}

// The ways a breeder may enter a pedigree: parents first, offspring first (every animal before
// its parents, so that its entry number is the lower) and at random.
enum EEntryOrder { entryParentsFirst, entryOffspringFirst, entryShuffled };

inline std::vector<size_t> EntryOrder(size_t n, EEntryOrder how, unsigned seed)
{
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = how == entryOffspringFirst ? n - 1 - i : i;
    if (how == entryShuffled)
        std::shuffle(order.begin(), order.end(), std::mt19937(seed));
    return order;
}

// Adds the list's animals to the register in the order given (positions in the list), then
// links their parents in a second batch, in the same order. Entry i of the result is the list's
// index i; a parent is written as in AddAnimals, -(index + 1).
inline std::vector<int> AddPedigreeInOrder(CRegDoc& doc, CReg& animals, const std::vector<SAnimal>& list,
                                           const std::vector<size_t>& order)
{
    std::vector<int> entries(list.size(), ENTRY_NONE);
    {
        CRegDocBatch batch(&doc);
        for (size_t i : order) {
            SAnimal bare = list[i];
            bare.father = bare.mother = ENTRY_NONE;
            CEnt* e = animals.NewEnt();
            FillAnimal(*e, bare);
            entries[i] = e->GetEntryNo();
            animals.AddNewEnt(e);
        }
        batch.End(1, 0, 0);
    }
    CRegDocBatch batch(&doc);
    for (size_t i : order) {
        const SAnimal& a = list[i];
        if (a.father == ENTRY_NONE && a.mother == ENTRY_NONE)
            continue;
        CEnt* e = animals.BeginEditEnt(entries[i]);
        if (a.father != ENTRY_NONE)
            e->SetRefFieldVal(a_refanimal_father, a.father < 0 ? entries[size_t(-a.father - 1)] : a.father);
        if (a.mother != ENTRY_NONE)
            e->SetRefFieldVal(a_refanimal_mother, a.mother < 0 ? entries[size_t(-a.mother - 1)] : a.mother);
        animals.StoreEditedEnt(e);
    }
    batch.End(1, 0, 0);
    return entries;
}

// The tabular method's coefficients of a list whose parents are written -(index + 1).
inline std::vector<double> TabularCoefficients(const std::vector<SAnimal>& list)
{
    std::vector<int> sires, dams;
    for (const SAnimal& a : list) {
        sires.push_back(a.father < 0 ? -a.father - 1 : -1);
        dams.push_back(a.mother < 0 ? -a.mother - 1 : -1);
    }
    return TabularCoefficients(sires, dams);
}

// The mating register over 200,000 animals (ten generations of 20,000, each animal's parents
// drawn from the generation before) and 40,000 matings of the last generations: the mating list
// built in its default order beside a std::sort of the same keys; one litter-mates search beside
// a scan of every animal; the inbreeding of every listed mating (pedigree ten deep, calculator
// at ten generations), once and again from the calculator's cache, beside the population
// engine's F of every animal and every mating's offspring in one pass (the same pedigree, which
// is ten generations deep: the figures must agree); and one mating's related-record tests (the
// six subsets and their first records). Each figure is the median of five runs (three for the
// inbreeding, each computed afresh).
#include "platform/base/MessageBox.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "population/PopInbreeding.h"
#include "population/PopResponsiveness.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalPrefs.h"
#include "records/animal/AnimalRegTransientState.h"
#include "records/animal/Inbreeding.h"
#include "records/contact/ContactEnt.h"
#include "records/mating/MatingEnt.h"

#include "bench/BenchFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {
constexpr int kGenerations = 10;
constexpr int kPerGeneration = 20000;
constexpr int kMatings = 40000;
constexpr int kRuns = 5;
constexpr int kInbreedingRuns = 3;
using benchfigures::Clock;
using benchfigures::MedianMs;
using benchfigures::Ms;

class CMatingsBenchDoc : public CRegDoc {
public:
    CMatingsBenchDoc()
    {
        for (CEntConfig* pConfig : {&GetContactEntConfig(), &GetAnimalEntConfig(), &GetMatingEntConfig()}) {
            auto* pReg = new CReg;
            pReg->Init(this, pConfig);
            for (int k = 0; k < CReg::nListManagers; ++k)
                pReg->AddListManager(new CConfigObjectMapMgr);
        }
        NotifyEntKinds();
    }
};

// No other program does this work over these records, so there is no peer: the figure is set
// beside its absolute goal; a plain figure printed after it is the same answer found the plain
// way, for scale.
void Report(const char* what, double ms, double plainMs, double goalMs)
{
    std::printf("%-46s %10.3f ms  goal <= %g ms, no peer  %s", what, ms, goalMs, benchfigures::GoalMark(ms <= goalMs));
    if (plainMs > 0)
        std::printf("   (found the plain way: %.3f ms, for scale)", plainMs);
    std::printf("\n");
}
}  // namespace

int main()
{
    benchfigures::PrintBuild(kRuns);
    benchfigures::PrintLoadAverage("at the start");
    CMessageBoxScript quiet;
    CMatingsBenchDoc doc;
    CReg& animals = *doc.GetReg(breg_animals);
    CReg& matings = *doc.GetReg(breg_matings);
    std::mt19937 random(45);
    std::vector<std::vector<int>> males(kGenerations), females(kGenerations);
    std::vector<std::string> names;
    auto start = Clock::now();
    {
        CRegDocBatch batch(&doc, changes_bulk);
        for (int g = 0; g < kGenerations; ++g) {
            for (int i = 0; i < kPerGeneration; ++i) {
                CEnt* e = animals.NewEnt();
                CString name;
                name.Format("G%02d Animal %05d", g, i);
                const bool bMale = i % 2 == 0;
                e->SetTextFieldVal(a_str_name, name);
                e->SetBOOLFieldVal(a_flag_male, bMale);
                e->SetDateFieldVal(a_date_birth, 2000 + g, 1 + i % 12, 1 + i % 28);
                if (g > 0) {
                    e->SetRefFieldVal(a_refanimal_father, males[g - 1][random() % males[g - 1].size()]);
                    e->SetRefFieldVal(a_refanimal_mother, females[g - 1][random() % females[g - 1].size()]);
                }
                (bMale ? males : females)[g].push_back(e->GetEntryNo());
                animals.AddNewEnt(e);
            }
        }
        batch.End(changes_commit, 0, 0);
    }
    std::vector<int> matingEntries;
    {
        CRegDocBatch batch(&doc, changes_bulk);
        for (int i = 0; i < kMatings; ++i) {
            const int g = kGenerations - 2 + i % 2;
            CEnt* e = matings.NewEnt();
            e->SetRefFieldVal(m_refanimal_father, males[g][random() % males[g].size()]);
            e->SetRefFieldVal(m_refanimal_mother, females[g][random() % females[g].size()]);
            e->SetDateFieldVal(m_date_start, 2020 + i % 5, 1 + i % 12, 1 + i % 28);
            e->SetDateFieldVal(m_date_birth, 2000 + g + 1, 1 + i % 12, 1 + i % 28);
            matingEntries.push_back(e->GetEntryNo());
            matings.AddNewEnt(e);
        }
        batch.End(changes_commit, 0, 0);
    }
    std::printf("database of %d animals and %d matings made in %.0f ms\n", kGenerations * kPerGeneration, kMatings,
                Ms(start));

    // 1. The mating list in its default order (father's name, latest first, mother's name).
    CRegIndex* pList = matings.FindIndex("");
    const double listMs = MedianMs(kRuns, [&](int) {
        const auto t = Clock::now();
        pList->Rebuild();
        return Ms(t);
    });
    std::vector<std::tuple<std::string, int, std::string, int>> keys;
    for (int n : matingEntries) {
        CEnt* e = matings.GetEnt(n);
        int y = 0, m = 0, d = 0;
        e->GetDateFieldVal(m_date_start, y, m, d);
        keys.emplace_back(animals.GetEntName(e->GetRefFieldVal(m_refanimal_father)).GetString(),
                          -(y * 10000 + m * 100 + d),
                          animals.GetEntName(e->GetRefFieldVal(m_refanimal_mother)).GetString(), n);
    }
    const double sortMs = MedianMs(kRuns, [&](int) {
        auto copy = keys;
        const auto t = Clock::now();
        std::sort(copy.begin(), copy.end());
        return Ms(t);
    });
    Report("mating list built (default order)", listMs, sortMs, 2000);
    if (pList->GetCount() != kMatings)
        std::printf("  !! the list holds %d matings\n", pList->GetCount());

    // 2. One litter: the index search beside a scan of every animal, for another mating in each
    // run (a litter once found is kept while the animals are unchanged).
    int litterMisses = 0;
    std::vector<double> scanTimes;
    const double litterMs = MedianMs(kRuns, [&](int run) {
        // The pair and the date are read first: the search may drop the mating from memory.
        auto* pMating = dynamic_cast<CMatingEnt*>(matings.GetEnt(matingEntries[size_t(kMatings / 2 + run)]));
        const int father = pMating->GetRefFieldVal(m_refanimal_father);
        const int mother = pMating->GetRefFieldVal(m_refanimal_mother);
        int by = 0, bm = 0, bd = 0;
        pMating->GetDateFieldVal(m_date_birth, by, bm, bd);
        auto t = Clock::now();
        const std::vector<int> litter = pMating->GetLitterMates(FALSE);
        const double ms = Ms(t);
        t = Clock::now();
        int scanned = 0;
        for (int g = 0; g < kGenerations; ++g)
            for (const auto* list : {&males[g], &females[g]})
                for (int n : *list) {
                    CEnt* e = animals.GetEnt(n);
                    int y = 0, m = 0, d = 0;
                    if (e->IsFieldEmpty(a_date_birth))
                        continue;
                    e->GetDateFieldVal(a_date_birth, y, m, d);
                    if (e->GetRefOrDefault(a_refanimal_father, ENTRY_NONE) == father &&
                        e->GetRefOrDefault(a_refanimal_mother, ENTRY_NONE) == mother && y == by && m == bm && d == bd)
                        ++scanned;
                }
        scanTimes.push_back(Ms(t));
        litterMisses += scanned != static_cast<int>(litter.size());
        return ms;
    });
    Report("litter-mates search", litterMs, benchfigures::Median(scanTimes), 20);
    if (litterMisses)
        std::printf("  !! in %d runs the search and the scan found different litters\n", litterMisses);

    // 3. Every listed F, then again from the calculator's cache, beside the population engine
    // over the animals and the matings' offspring.
    std::vector<CPopParentPair> pedigree(1);
    std::vector<int> popNumber(size_t(animals.m_allocMap.GetHighestEntry()) + 1, 0);
    for (int g = 0; g < kGenerations; ++g)
        for (int i = 0; i < kPerGeneration; ++i) {
            const int n = (i % 2 == 0 ? males : females)[g][size_t(i / 2)];
            CEnt* e = animals.GetEnt(n);
            const int sire = e->GetRefOrDefault(a_refanimal_father, ENTRY_NONE);
            const int dam = e->GetRefOrDefault(a_refanimal_mother, ENTRY_NONE);
            CPopParentPair pair;
            pair.m_sire = sire == ENTRY_NONE ? 0 : popNumber[size_t(sire)];
            pair.m_dam = dam == ENTRY_NONE ? 0 : popNumber[size_t(dam)];
            pedigree.push_back(pair);
            popNumber[size_t(n)] = int(pedigree.size()) - 1;
        }
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < pList->GetCount(); ++i) {
        CEnt* e = matings.GetEnt(pList->GetEntryAt(i));
        pairs.emplace_back(e->GetRefFieldVal(m_refanimal_father), e->GetRefFieldVal(m_refanimal_mother));
        CPopParentPair pair;
        pair.m_sire = popNumber[size_t(pairs.back().first)];
        pair.m_dam = popNumber[size_t(pairs.back().second)];
        pedigree.push_back(pair);
    }
    const int popCount = int(pedigree.size()) - 1;
    std::vector<double> popF(size_t(popCount) + 1);
    CPopQuietHandler quietHandler;
    CString popError;
    const double popMs = MedianMs(kInbreedingRuns, [&](int) {
        const auto t = Clock::now();
        popError = ComputeInbreeding(quietHandler, pedigree.data(), popCount, popF.data());
        return Ms(t);
    });
    if (!popError.IsEmpty())
        std::printf("  !! the population engine stopped: %s\n", popError.GetString());

    CStringArray args;
    args.Add("0");
    args.Add("10");
    auto& animalState = *static_cast<CAnimalRegTransientState*>(animals.GetTransientState());
    size_t chars = 0;
    auto everyListedF = [&]() {
        const auto t = Clock::now();
        chars = 0;
        for (int i = 0; i < pList->GetCount(); ++i) {
            CEnt* e = matings.GetEnt(pList->GetEntryAt(i));
            chars += e->GetAttribute("InbreedingCoefficient", args).GetLength();
        }
        return Ms(t);
    };
    // Each run from an empty cache, then again from what it kept.
    double againMs = 0;
    const double firstMs = MedianMs(kInbreedingRuns, [&](int run) {
        animalState.ClearInbreedingCache();
        const double ms = everyListedF();
        if (run == kInbreedingRuns - 1)
            againMs = MedianMs(kRuns, [&](int) { return everyListedF(); });
        return ms;
    });
    Report("every listed F (10 generations)", firstMs, popMs, 10000);
    Report("every listed F again", againMs, popMs, 1000);
    if (chars == 0)
        std::printf("  !! no coefficient was shown\n");
    std::printf("  (plain: the population engine's F of all %d animals and offspring)\n", popCount);
    int differ = 0;
    double largest = 0;
    for (size_t k = 0; k < pairs.size(); ++k) {
        CICData r;
        GetMatingInbreeding(animals, pairs[k].second, pairs[k].first, 10, animalpref::InbreedingOptimization(), r);
        const double diff = std::fabs(r.m_dCoefficient - popF[size_t(popCount) - pairs.size() + k + 1]);
        largest = std::max(largest, diff);
        differ += diff > 1e-9;
    }
    std::printf("  %d of %zu coefficients differ from the population engine's by more than 1e-9 (largest %.3g)\n",
                differ, pairs.size(), largest);

    // 4. One mating's related-record tests: each subset and its first record, for another mating
    // in each run. (A search may drop records from memory, so the mating is fetched for each.)
    int found = 0;
    const double subsetMs = MedianMs(kRuns, [&](int run) {
        const int entry = matingEntries[size_t(kMatings / 3 + run)];
        const auto t = Clock::now();
        found = 0;
        for (int subset :
             {CMatingEnt::subset_litter, CMatingEnt::subset_samefather, CMatingEnt::subset_samemother,
              CMatingEnt::subset_sameparents, CMatingEnt::subset_trialsamefather, CMatingEnt::subset_trialsamemother}) {
            auto* pMating = dynamic_cast<CMatingEnt*>(matings.GetEnt(entry));
            if (CReg::HasRelatedSubset(*pMating, subset))
                ++found;
        }
        return Ms(t);
    });
    Report("one mating's subset tests", subsetMs, 0, 5);
    std::printf("  %d of 6 subsets hold a record besides the last run's mating\n", found);
    benchfigures::PrintLoadAverage("at the end");
    return 0;
}

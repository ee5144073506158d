// The base population of an analysis dialog over a large register: the whole register's
// records through the default animal input filter (not dead, not neutered), beside a plain
// loop over the individuals with the same tests; and the prospective fathers and mothers drawn
// from it through the default parent restrictions, beside a plain loop likewise. Records come from memory, so the figures are
// the dialog's own work: the scope walk, the lookups and the filter.
#include "platform/base/MessageBox.h"

#include "foundation/ItemVector.h"

#include "database/RegMap.h"
#include "database/SmartEntNoArray.h"
#include "registers/EntIterator.h"

#include "population/Pop.h"
#include "population/PopBasePopulation.h"
#include "population/PopFilters.h"
#include "population/PopPairingsSetup.h"

#include "bench/BenchFigures.h"
#include "bench/PopBenchPedigree.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace {
double ThreadSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Median3(const std::function<void()>& run)
{
    double t[3];
    for (double& x : t) {
        const double start = ThreadSeconds();
        run();
        x = ThreadSeconds() - start;
    }
    std::sort(t, t + 3);
    return t[1];
}

// Animals held in memory: entry k is animal k of the pedigree; every 20th is dead, every 30th
// neutered.
class CBenchSource : public CPopRecordSource {
public:
    explicit CBenchSource(const CBenchPedigree& ped) : m_ped(ped) {}
    void ReadAnimal(int entry, CPopAnimalRecord& out) override
    {
        out = CPopAnimalRecord();
        const int k = entry + 1;
        out.m_nSex = m_ped.male[k] ? 1 : 0;
        out.m_nEntire = k % 30 == 0 ? 0 : 1;
        out.m_birth = CDateYMD(1990 + k * 30 / m_ped.N, 1 + k % 12, 1 + k % 28);
        if (k % 20 == 0)
            out.m_death = CDateYMD(2019, 6, 1);
        out.m_nFather = m_ped.pairs[k].m_sire ? m_ped.pairs[k].m_sire - 1 : ENTRY_NONE;
        out.m_nMother = m_ped.pairs[k].m_dam ? m_ped.pairs[k].m_dam - 1 : ENTRY_NONE;
    }
    BOOL GetAnimalText(int, EField, CString& text) override
    {
        text.Empty();
        return FALSE;
    }
    void ReadPair(EPopKind, int, CPopPairRecord& out) override { out = CPopPairRecord(); }
    BOOL IsTagged(EPopKind, int) override { return FALSE; }
    CString GetDisplayName(EPopKind, int) override { return CString(); }
    CString GetAnimalFieldLabel(EField) override { return CString(); }

private:
    const CBenchPedigree& m_ped;
};
}  // namespace

int main()
{
    const int N = 200000;
    const CBenchPedigree ped = MakeBenchPedigree(N, 51);
    CPop pop(std::make_unique<CBenchSource>(ped));
    CRegMap sets[popKindCount];
    CSmartEntNoArray all;
    for (int entry = 0; entry < ped.N; ++entry) {
        sets[popAnimal].Set(entry);
        all.Add(entry);
    }
    CSignedDWordVector visits;
    CMessageBoxScript quiet;
    const CString built = pop.BuildPopulation(sets[popAnimal], sets[popMating], sets[popTrialMating], visits);
    if (!built.IsEmpty()) {
        printf("building failed: %s\n", static_cast<LPCTSTR>(built));
        return 1;
    }

    CPopFilterSpec spec;
    spec.m_nFlags = CPopFilterSpec::ANIMAL_DEFAULT_FLAGS;
    CPopAnimalFilter filter;
    filter.Build(spec, false);
    const int nReference = CDateYMD(2020, 1, 1).ToDayNumber();
    CPopRecordFetchCounter counter;
    std::vector<int> base, plain;
    const double dialog = Median3([&] {
        CEntIterator scope = CEntIterator::List(nullptr, &all);
        CollectPopBasePopulation(
            pop, popAnimal, scope, [&](int n) { return filter.Matches(counter, pop, n, nReference); }, base);
    });
    const double loop = Median3([&] {
        plain.clear();
        for (int entry = 0; entry < ped.N; ++entry) {
            const int n = pop.FindAnimal(entry);
            const CPop::CIndi* p = pop.GetIndi(n);
            if (!p || (p->m_nDateOfDeath && p->m_nDateOfDeath < nReference) || (p->m_nFlags & CPop::IndiNeutered))
                continue;
            plain.push_back(n);
        }
    });
    printf("Base population of %d animals, default filter (goal 0.100 s)\n", ped.N);
    printf("  dialog %8.4f s %s   plain loop %8.4f s   ratio %.2f   %zu chosen%s\n", dialog,
           benchfigures::GoalMark(dialog <= 0.100), loop, loop > 0 ? dialog / loop : 0.0, base.size(),
           base == plain ? "" : "   DIFFERENT FROM THE LOOP");

    // The prospective parents of that base: both sides not dead and not neutered.
    CPopParentFilter parentFilter;
    parentFilter.Build(CPopParentFilterSpec::Default(), false);
    CPopProspectiveParents parents;
    std::vector<int> fathers, mothers;
    const double select = Median3([&] {
        SelectPopProspectiveParents(counter, pop, base, CPopPairingsFocus(), &parentFilter, nReference, parents);
    });
    const double parentLoop = Median3([&] {
        fathers.clear();
        mothers.clear();
        for (int n : base) {
            const CPop::CIndi* p = pop.GetIndi(n);
            if (!p || (p->m_nDateOfDeath && p->m_nDateOfDeath < nReference) || (p->m_nFlags & CPop::IndiNeutered))
                continue;
            if (p->m_nFlags & CPop::IndiMale)
                fathers.push_back(n);
            else if (p->m_nFlags & CPop::IndiFemale)
                mothers.push_back(n);
        }
        std::sort(fathers.begin(), fathers.end());
        std::sort(mothers.begin(), mothers.end());
    });
    const bool bSame = parents.m_fathers == fathers && parents.m_mothers == mothers;
    printf("Prospective parents of the base population, default restrictions (goal 0.100 s)\n");
    printf("  dialog %8.4f s %s   plain loop %8.4f s   ratio %.2f   %zu fathers, %zu mothers%s\n", select,
           benchfigures::GoalMark(select <= 0.100), parentLoop, parentLoop > 0 ? select / parentLoop : 0.0,
           parents.m_fathers.size(), parents.m_mothers.size(), bSame ? "" : "   DIFFERENT FROM THE LOOP");
    return base == plain && bSame ? 0 : 1;
}

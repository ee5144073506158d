// The pedigree engine on a random pedigree of 100,000 animals over 25 generations: the
// inbreeding coefficient of every animal through the calculator (default preferences: 10
// generations, the relaxed method of maximal coefficient), the consistency checks of the
// animal register, and tagging all descendants of a founder.
#include "platform/base/MessageBox.h"

#include "database/InconsistencyReport.h"
#include "database/RegMap.h"

#include "records/animal/Descendants.h"
#include "records/animal/Inbreeding.h"

#include "tests/records/animal/PedigreeBuilder.h"

#include <chrono>
#include <cstdio>

namespace {
constexpr int kGenerations = 25;
// 25 generations of 4,000 make the 100,000 animals.
constexpr int kPerGeneration = 4000;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}
}  // namespace

int main()
{
    CAnimalTestDoc doc;
    auto start = std::chrono::steady_clock::now();
    // Returns the animals' entry numbers, which the steps below use to reach them in the register.
    // Building is timed apart from the measurements.
    const std::vector<int> e = AddAnimals(doc, RandomPedigree(kGenerations, kPerGeneration, 25));
    std::printf("built %zu animals in %d generations: %.2f s\n", e.size(), kGenerations, Seconds(start));

    CReg& reg = doc.Animals();
    start = std::chrono::steady_clock::now();
    double sum = 0, highest = 0;
    long long unique = 0;
    for (int n : e) {
        // A fresh result for each animal, so nothing carries over from the one before.
        CICData r;
        GetAnimalInbreeding(reg, n, 10, icm_relaxed_max, r);
        sum += r.m_dCoefficient;
        highest = std::max(highest, r.m_dCoefficient);
        unique += r.m_nUniqueAncestors;
    }
    // Read once, before printing, so that the total and the time per animal agree: 2 s over
    // 100,000 animals is 20 us each.
    const double fTime = Seconds(start);
    std::printf("inbreeding of every animal: %.2f s (%.1f us each; mean F %.4f, highest %.4f, %.0f unique "
                "ancestors each)\n",
                fTime, fTime * 1e6 / double(e.size()), sum / double(e.size()), highest,
                double(unique) / double(e.size()));

    start = std::chrono::steady_clock::now();
    CInconsistencyReport report(&doc);
    // The checks are bit flags joined into one mask, so a single call runs all four and the time
    // printed is for them together, including making the report.
    const DWORD checks = CAnimalRegTransientState::check_sex_animals | CAnimalRegTransientState::check_unknown_sex |
                         CAnimalRegTransientState::check_born_before_parent |
                         CAnimalRegTransientState::check_circular32;
    doc.State().DetectInconsistencies(nullptr, checks, &report);
    std::printf("consistency checks (parent sexes, unknown sex, born before a parent, circularity over 32 "
                "generations): %.2f s, %d lines\n",
                Seconds(start), static_cast<int>(report.GetSize()));

    start = std::chrono::steady_clock::now();
    CRegMap tags;
    // The limit of 100 generations lies well above the 25 that exist, so it does not cut the
    // search short. The founder is the first animal in the list, which leaves the later
    // generations to search for its descendants.
    CollectDescendantsIntoMap(reg, e[0], 0, 100, tags);
    std::printf("descendants of a founder (all generations): %.3f s, %d animals\n", Seconds(start), tags.GetCount());
    return 0;
}

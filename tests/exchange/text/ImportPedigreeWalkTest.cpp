// The loop check every import's sire and dam links pass: links set one by one after a pass,
// each refused exactly when it would make an animal its own ancestor with the links of the
// database and those set before it, also when a link takes the place of another; checked against
// a plain walk of small random pedigrees.
#include "exchange/import/ImportPedigreeWalk.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <array>
#include <gtest/gtest.h>
#include <random>

namespace {

TEST(ImportPedigreeWalkTest, LinksSetOneByOneAreRefusedExactlyWhenTheyCloseALoop)
{
    std::mt19937 random(89);
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        const int n = 3 + static_cast<int>(random() % 25);
        // A pedigree without loops: each parent older (a lower number) than its child.
        std::vector<SAnimal> animals;
        std::vector<std::array<int, 2>> parents(static_cast<size_t>(n), {ENTRY_NONE, ENTRY_NONE});
        for (int i = 0; i < n; ++i) {
            SAnimal a{CString("A") + std::to_string(i).c_str()};
            auto& p = parents[static_cast<size_t>(i)];
            for (int slot = 0; slot < 2 && i > 0; ++slot)
                if (random() % 3 == 0)
                    p[static_cast<size_t>(slot)] = static_cast<int>(random() % i);
            // An earlier animal of the list as -(its index + 1).
            a.father = p[0] == ENTRY_NONE ? ENTRY_NONE : -(p[0] + 1);
            a.mother = p[1] == ENTRY_NONE ? ENTRY_NONE : -(p[1] + 1);
            animals.push_back(a);
        }
        CAnimalTestDoc doc;
        const std::vector<int> e = AddAnimals(doc, animals);
        // Links to set, in any direction, some of them in the place of a parent the animal has.
        struct CLink {
            int child, slot, parent;
        };
        std::vector<CLink> links;
        std::vector<std::pair<int, int>> pairs;
        for (int k = 0, m = static_cast<int>(random() % (2 * n)); k < m; ++k) {
            const CLink link{static_cast<int>(random() % n), static_cast<int>(random() % 2),
                             static_cast<int>(random() % n)};
            if (link.child == link.parent)
                continue;
            links.push_back(link);
            pairs.emplace_back(e[static_cast<size_t>(link.child)], e[static_cast<size_t>(link.parent)]);
        }
        CImportPedigreeWalk walk(doc.Animals());
        const std::vector<bool> onCycle = walk.FindLinksOnCycles(pairs);
        auto isAncestorOrSelf = [&](int animal, int from) {
            std::vector<int> todo{from};
            std::vector<bool> seen(static_cast<size_t>(n), false);
            while (!todo.empty()) {
                const int x = todo.back();
                todo.pop_back();
                if (x == animal)
                    return true;
                for (const int p : parents[static_cast<size_t>(x)])
                    if (p != ENTRY_NONE && !seen[static_cast<size_t>(p)]) {
                        seen[static_cast<size_t>(p)] = true;
                        todo.push_back(p);
                    }
            }
            return false;
        };
        for (size_t k = 0; k < links.size(); ++k) {
            const CLink& link = links[k];
            const bool bLoop = isAncestorOrSelf(link.child, link.parent);
            if (bLoop) {
                EXPECT_TRUE(onCycle[k]) << "link " << k;
            }
            const BOOL bRefused = onCycle[k] && walk.ClosesLoop(pairs[k].first, pairs[k].second);
            EXPECT_EQ(bRefused != FALSE, bLoop) << "link " << k << ": A" << link.child << " to A" << link.parent;
            if (bRefused)
                continue;
            int& slot = parents[static_cast<size_t>(link.child)][static_cast<size_t>(link.slot)];
            if (slot != ENTRY_NONE)
                walk.NoteLinkDropped(pairs[k].first, e[static_cast<size_t>(slot)]);
            slot = link.parent;
        }
    }
}

}  // namespace

// A population built from a database with matings gives each mating's planned offspring the
// inbreeding that the animal register's calculator gives the pair.
#include "platform/base/MessageBox.h"

#include "resources/Resources.h"

#include "foundation/ItemVector.h"

#include "breeding/document/AnalysisPopulation.h"
#include "population/Pop.h"
#include "population/PopInbreeding.h"
#include "population/PopResponsiveness.h"
#include "records/animal/Inbreeding.h"

#include "tests/records/mating/MatingTestDoc.h"

#include <gtest/gtest.h>

namespace {

TEST(MatingPopulationTest, EachMatingsOffspringHasTheCalculatorsF)
{
    PedivarRegisterResources();
    CMatingTestDoc doc;
    // Three generations with half-sibling and cousin pairs.
    const int gs = doc.AddAnimal("Grandsire", sex_male);
    const int gd1 = doc.AddAnimal("Granddam One", sex_female);
    const int gd2 = doc.AddAnimal("Granddam Two", sex_female);
    const int s1 = doc.AddAnimal("Son One", sex_male, gs, gd1, 2020, 1, 1);
    const int d1 = doc.AddAnimal("Daughter One", sex_female, gs, gd2, 2020, 2, 1);
    const int d2 = doc.AddAnimal("Daughter Two", sex_female, gs, gd1, 2020, 3, 1);
    const int s2 = doc.AddAnimal("Son Two", sex_male, s1, d1, 2022, 1, 1);
    const int d3 = doc.AddAnimal("Daughter Three", sex_female, s1, d2, 2022, 2, 1);
    // Each pair is sire first, then dam. The first are half-siblings through the grandsire (0.125)
    // and the second full siblings (0.25); the last two mate an animal with its own grandparent.
    const std::vector<std::pair<int, int>> pairs = {{s1, d1}, {s1, d2}, {s2, d3}, {gs, d3}, {s2, gd2}};
    std::vector<int> matings;
    for (auto [sire, dam] : pairs)
        matings.push_back(doc.AddMating(sire, dam, 2024, 1, 1));

    // The null is the place of a trial mating register, so the map of trials below stays empty.
    CPop pop(MakePopRegRecordSource(&doc.Animals(), &doc.Matings(), nullptr));
    CSignedDWordVector visits;
    CRegMap trials;
    {
        CMessageBoxScript script;
        // Success is reported as empty text; otherwise the text appears in the failure message.
        ASSERT_EQ("", pop.BuildPopulation(doc.Animals().m_allocMap, doc.Matings().m_allocMap, trials, visits));
    }
    const int n = pop.GetCount();
    // Members are numbered from 1, so the arrays have one extra element and element 0 belongs to
    // no member.
    std::vector<CPopParentPair> pedigree(static_cast<size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        pedigree[static_cast<size_t>(i)].m_sire = pop.GetSire(i);
        pedigree[static_cast<size_t>(i)].m_dam = pop.GetDam(i);
        // It follows that member 1 can have no known parents, since their numbers would have to be
        // below 1.
        ASSERT_LT(pop.GetSire(i), i);  // parents before offspring, as the engine needs
        ASSERT_LT(pop.GetDam(i), i);
    }
    std::vector<double> F(static_cast<size_t>(n) + 1);
    CPopQuietHandler handler;
    ASSERT_EQ("", ComputeInbreeding(handler, pedigree.data(), n, F.data()));
    for (size_t k = 0; k < pairs.size(); ++k) {
        // The member that stands for the mating's planned offspring; its inbreeding is the figure
        // for the pair.
        const int member = pop.FindMating(matings[k]);
        ASSERT_GT(member, 0) << k;
        CICData calculator;
        // The calculator takes the dam first, the reverse of the order in pairs.
        GetMatingInbreeding(doc.Animals(), pairs[k].second, pairs[k].first, 10, icm_strict_min, calculator);
        EXPECT_NEAR(F[static_cast<size_t>(member)], calculator.m_dCoefficient, 1e-9) << k;
    }
}

}  // namespace

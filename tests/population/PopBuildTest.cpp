#include "platform/base/MessageBox.h"

#include "population/Pop.h"
#include "population/PopResponsiveness.h"
#include "population/PopText.h"

#include "tests/population/PopTestRecords.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Every non-zero parent precedes its offspring and is an animal of the right sex.
void ExpectPopulationInvariants(const CPop& pop)
{
    bool bFoundersDone = false;
    for (int n = 1; n <= pop.GetCount(); ++n) {
        const CPop::CIndi* p = pop.GetIndi(n);
        ASSERT_EQ(n, p->m_nPop);
        const bool founder = !p->m_nSire && !p->m_nDam;
        EXPECT_FALSE(founder && bFoundersDone) << "founder " << n << " after a non-founder";
        bFoundersDone |= !founder;
        if (p->m_nSire) {
            EXPECT_LT(p->m_nSire, n);
            EXPECT_TRUE(pop.GetIndi(p->m_nSire)->IsMale());
        }
        if (p->m_nDam) {
            EXPECT_LT(p->m_nDam, n);
            EXPECT_TRUE(pop.GetIndi(p->m_nDam)->IsFemale());
        }
    }
}

}  // namespace

TEST(PopBuildTest, NoRecords)
{
    CTestRecords r;
    CMessageBoxScript script;
    EXPECT_EQ("", r.Build());
    EXPECT_EQ(0, r.pop->GetCount());
    EXPECT_EQ(nullptr, r.pop->GetIndi(1));
    EXPECT_TRUE(script.GetAsked().empty());
}

TEST(PopBuildTest, NumbersNamesAndLookups)
{
    CTestRecords r;
    // Entry numbers in an order unlike the pedigree's: the children come first.
    r.Animal(1, "Pip", 1, 7, 9, 2021);
    r.Animal(2, "Posy", 0, 7, 9, 2021);
    r.Animal(7, "Rex", 1, ENTRY_NONE, ENTRY_NONE, 2019);
    r.Animal(9, "Bella", 0, ENTRY_NONE, ENTRY_NONE, 2019);
    r.Animal(12, "", 2);  // unnamed, unsexed, nobody's parent
    r.source->tagged[popAnimal][7] = true;
    r.Pair(popMating, 3, 7, 9);
    r.source->pairs[popMating][3].m_birth = CDateYMD(2022, 5, 1);
    r.Pair(popTrialMating, 4, 1, 2);
    ASSERT_EQ("", r.Build());
    const CPop& pop = *r.pop;
    ASSERT_EQ(7, pop.GetCount());
    ExpectPopulationInvariants(pop);
    // Founders first, then the offspring by date, the mating, the trial mating.
    EXPECT_EQ(3, pop.FindAnimal(7) + pop.FindAnimal(9) + pop.FindAnimal(12) - 3);
    EXPECT_EQ(6, pop.FindMating(3));
    EXPECT_EQ(7, pop.FindTrialMating(4));
    EXPECT_EQ(0, pop.FindAnimal(ENTRY_NONE));
    EXPECT_EQ(0, pop.FindAnimal(5));
    EXPECT_STREQ("Rex x Bella", pop.GetName(6));
    EXPECT_STREQ("Pip x Posy [Trial]", pop.GetName(7));
    EXPECT_STREQ("", pop.GetName(pop.FindAnimal(12)));
    EXPECT_STREQ("", pop.GetName(99));
    const CPop::CIndi* rex = pop.GetIndi(pop.FindAnimal(7));
    EXPECT_EQ(CPop::IndiMale | CPop::IndiIsSire | CPop::IndiTagged, rex->m_nFlags);
    EXPECT_EQ(1, pop.GetTaggedCount(popAnimal));
    // Offspring lists hold animals only, ascending.
    ASSERT_EQ(2, rex->m_nOffspring);
    EXPECT_EQ(pop.FindAnimal(1), rex->m_pOffspring[0]);
    EXPECT_EQ(pop.FindAnimal(2), rex->m_pOffspring[1]);
    EXPECT_EQ(0, pop.GetIndi(6)->m_nOffspring);
    EXPECT_EQ(ENTRY_NONE, pop.GetIndi(6)->GetAnimalEnt());
    EXPECT_EQ(CDateYMD(2022, 5, 1).ToDayNumber(), pop.GetIndi(6)->m_nDate);
    EXPECT_EQ("", pop.GetAugKey(-1));
    EXPECT_EQ("", pop.GetAugKey(0));
}

TEST(PopBuildTest, ParentsOutsideTheChosenAnimals)
{
    CTestRecords r;
    r.Animal(1, "Rex", 1);
    r.Animal(2, "Pip", 1, 1, 5);  // its mother 5 is not chosen
    r.source->animals[3] = CPopAnimalRecord();
    r.source->animals[3].m_bInbreedingLock = TRUE;
    r.Animal(4, "Lock", 1, 1);
    r.source->animals[4].m_bInbreedingLock = TRUE;
    ASSERT_EQ("", r.Build());
    const CPop& pop = *r.pop;
    EXPECT_EQ(pop.FindAnimal(1), pop.GetSire(pop.FindAnimal(2)));
    EXPECT_EQ(0, pop.GetDam(pop.FindAnimal(2)));
    EXPECT_EQ(0, pop.GetSire(pop.FindAnimal(4)));  // the lock makes it a founder

    CTestRecords broken;
    broken.Animal(1, "Rex", 1);
    broken.Pair(popMating, 1, 8, 1);  // its father is not among the animals
    CString expected;
    FormatPopInternalError(expected, "Invalid mating sire entry number [P-G-9].");
    EXPECT_EQ(expected, broken.Build());
    EXPECT_EQ(0, broken.pop->GetCount());
}

TEST(PopBuildTest, UnsexedParentsAreDeduced)
{
    CTestRecords r;
    r.Animal(1, "Sam", 2);  // a father and a mother: deduced male
    r.Animal(2, "Kim", 2);  // a mother: deduced female
    r.Animal(3, "Lou", 0, 1, 2);
    r.Animal(5, "Tom", 1);
    r.Animal(4, "Max", 1, 5, 1);  // Sam as mother too
    {
        CMessageBoxScript script{IDYES, IDYES};
        ASSERT_EQ("", r.Build());
        // One question for every unsexed parent; then Max's mother link to Sam, now male, is
        // wrongly sexed and dropped after a question of its own.
        ASSERT_EQ(2u, script.GetAsked().size());
        EXPECT_NE(-1, script.GetAsked()[0].text.Find("The sex is not given for'Sam'"));
        EXPECT_NE(-1, script.GetAsked()[1].text.Find("Mother 'Sam' of 'Max' is not female"));
    }
    const CPop& pop = *r.pop;
    EXPECT_TRUE(pop.GetIndi(pop.FindAnimal(1))->IsMale());
    EXPECT_TRUE(pop.GetIndi(pop.FindAnimal(2))->IsFemale());
    EXPECT_EQ(0, pop.GetDam(pop.FindAnimal(4)));
    CTestRecords declined;
    declined.Animal(1, "Sam", 2);
    declined.Animal(2, "Lou", 0, 1);
    CMessageBoxScript script{IDNO};
    EXPECT_EQ("Operation cancelled.", declined.Build());
    EXPECT_EQ(0, declined.pop->GetCount());
}

TEST(PopBuildTest, WronglySexedParents)
{
    // An animal's wrongly sexed link is dropped after one question; a mating's stops the build.
    CTestRecords r;
    r.Animal(1, "Rex", 1);
    r.Animal(2, "Tess", 0);
    r.Animal(3, "Pip", 1, 2, 1);  // father Tess, mother Rex: both wrong
    {
        CMessageBoxScript script{IDYES};
        ASSERT_EQ("", r.Build());
        ASSERT_EQ(1u, script.GetAsked().size());
        EXPECT_NE(-1, script.GetAsked()[0].text.Find("'Tess' of 'Pip' is not male"));
        EXPECT_EQ(0, r.pop->GetSire(r.pop->FindAnimal(3)));
        EXPECT_EQ(0, r.pop->GetDam(r.pop->FindAnimal(3)));
    }
    r.Pair(popMating, 1, 2, 1);
    CMessageBoxScript script{IDYES};
    EXPECT_EQ("Operation cancelled.", r.Build());
    ASSERT_EQ(2u, script.GetAsked().size());
    EXPECT_NE(-1, script.GetAsked()[1].text.Find("'Tess' of 'Mating Record' is not male"));
    EXPECT_EQ(0, r.pop->GetCount());
}

TEST(PopBuildTest, AncestryLoopsAreBroken)
{
    // A's father is B and B's father is A (A has the lower entry number).
    CTestRecords r;
    r.Animal(1, "A", 1, 2);
    r.Animal(2, "B", 1, 1);
    {
        CMessageBoxScript script{IDYES};
        ASSERT_EQ("", r.Build());
        ASSERT_EQ(1u, script.GetAsked().size());  // one loop: no count afterwards
        EXPECT_NE(-1, script.GetAsked()[0].text.Find("E.g.: A -> B -> A\n"));
    }
    const CPop& pop = *r.pop;
    EXPECT_EQ(1, pop.FindAnimal(2));  // B lost its parents and comes first
    EXPECT_EQ(2, pop.FindAnimal(1));
    EXPECT_EQ(1, pop.GetSire(2));

    // A loop through 15 animals: ten named, four counted; then a second, separate loop.
    CTestRecords big;
    for (int i = 1; i <= 15; ++i)
        big.Animal(i, CString(static_cast<char>('a' + i - 1)), 1, i == 15 ? 1 : i + 1);
    big.Animal(20, "x", 1, 21);
    big.Animal(21, "y", 1, 20);
    {
        CMessageBoxScript script{IDYES};
        ASSERT_EQ("", big.Build());
        ASSERT_EQ(2u, script.GetAsked().size());
        EXPECT_NE(-1, script.GetAsked()[0].text.Find("E.g.: a -> b -> c -> d -> e -> f -> g -> h -> i -> j -> k -> "
                                                     "(4 more) -> a\n"));
        EXPECT_EQ("2 ancestral circularities were found (and excluded).", script.GetAsked()[1].text);
    }
    ExpectPopulationInvariants(*big.pop);

    CTestRecords declined;
    declined.Animal(1, "A", 1, 2);
    declined.Animal(2, "B", 1, 1);
    CMessageBoxScript script{IDNO};
    EXPECT_EQ("Operation cancelled.", declined.Build());
    EXPECT_EQ(0, declined.pop->GetCount());
}

TEST(PopBuildTest, AugmentationTextsAreSharedAndWeightsRead)
{
    CTestRecords r;
    r.pop->GetPreferences().m_nAugStringGroups = 0x2;  // RegNo, Tattoo, BrandMark
    r.pop->GetPreferences().m_nReproductiveWeightField = 2;
    r.pop->GetPreferences().m_nFounderGUField = 3;
    r.Animal(1, "Rex", 1);
    r.Animal(2, "Tess", 0);
    r.source->texts[1][static_cast<EField>(40)] = "GB-17";
    r.source->texts[2][static_cast<EField>(40)] = "GB-17";
    r.source->texts[2][static_cast<EField>(50)] = "T2";
    r.source->texts[1][static_cast<EField>(2)] = "0.75";
    r.source->texts[1][static_cast<EField>(3)] = "140";
    r.source->texts[2][static_cast<EField>(2)] = "much";
    ASSERT_EQ("", r.Build());
    const CPop& pop = *r.pop;
    ASSERT_EQ(3, pop.GetAugCount());
    EXPECT_EQ("AUG40", pop.GetAugKey(0));
    EXPECT_EQ("field 40", pop.GetAugLabelsLower()[0]);
    const CPop::CIndi* rex = pop.GetIndi(pop.FindAnimal(1));
    const CPop::CIndi* tess = pop.GetIndi(pop.FindAnimal(2));
    EXPECT_STREQ("GB-17", rex->m_pAug[0]);
    EXPECT_EQ(rex->m_pAug[0], tess->m_pAug[0]);  // one copy
    EXPECT_EQ(nullptr, rex->m_pAug[1]);
    EXPECT_STREQ("T2", tess->m_pAug[1]);
    EXPECT_EQ(CPop::IndiHasReproductiveWeight | CPop::IndiHasFounderGU,
              rex->m_nFlags & (CPop::IndiHasReproductiveWeight | CPop::IndiHasFounderGU));
    EXPECT_EQ(0.75f, rex->m_fReproductiveWeight);
    EXPECT_EQ(100, rex->m_nFounderGU);
    EXPECT_EQ(0, tess->m_nFlags & CPop::IndiHasReproductiveWeight);
}

// Litter mates share their date of birth, and a parent may share its offspring's: the date
// order keeps every parent before its offspring all the same.
TEST(PopBuildTest, DateOrderKeepsParentsFirst)
{
    for (unsigned seed = 1; seed <= 5; ++seed) {
        std::mt19937 rng(seed);
        CTestRecords r;
        const int n = 600;
        for (int e = 0; e < n; ++e) {
            // Entries in reverse pedigree order, parents among the older animals, dates in a
            // few coarse steps so that many are equal (also a parent's and its offspring's).
            const int age = n - e;
            int father = ENTRY_NONE, mother = ENTRY_NONE;
            if (age > 40) {
                const int f = n - 1 - int(rng() % unsigned(age - 1));
                const int m = n - 1 - int(rng() % unsigned(age - 1));
                if (f > e && f % 2 == 1)
                    father = f;
                if (m > e && m % 2 == 0)
                    mother = m;
            }
            r.Animal(e, "", e % 2, father, mother, 2000 + age / 100);
        }
        ASSERT_EQ("", r.Build());
        ExpectPopulationInvariants(*r.pop);
    }
}

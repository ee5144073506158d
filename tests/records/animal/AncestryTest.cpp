// The ancestor walk over the parent cache: occurrences, halves and path codes, the path rule
// per common ancestor, sex-linked shares, and the lists and analysis forms print.
#include "foundation/Terms.h"

#include "genetics/GeneConfigLoader.h"
#include "records/animal/Ancestry.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <gtest/gtest.h>
#include <map>

namespace {

class AncestryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto [term, text] : {std::pair{"Father", "Sire"},
                                  {"Mother", "Dam"},
                                  {"Side", "side"},
                                  {"closestas", "closest as"},
                                  {"occurrence", "occurrence"},
                                  {"occurrences", "occurrences"},
                                  {"None", "None"}})
            AddTerm(term, text);
    }
    void TearDown() override
    {
        for (const char* term : {"Father", "Mother", "Side", "closestas", "occurrence", "occurrences", "None"})
            RemoveTerm(term);
    }

    // The walk of an animal with its parents cached for the generations.
    CAncestry Walk(CAnimalTestDoc& doc, int subject, int gens)
    {
        CAncestry a;
        a.m_pReg = &doc.Animals();
        a.m_nSubject = subject;
        a.CacheParents(subject, gens);
        return a;
    }
};

// Founders P (male), Q and R; A (P x Q) and B (P x R) mated: S.
const std::vector<SAnimal> kHalfSibs = {{"P", sex_male},         {"Q", sex_female},         {"R", sex_female},
                                        {"A", sex_male, -1, -2}, {"B", sex_female, -1, -3}, {"S", sex_male, -4, -5}};

TEST_F(AncestryTest, HalfSibMatingHasOneCommonAncestorTwiceAtTwelveAndAHalfPercent)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, kHalfSibs);
    CAncestry a = Walk(doc, e[5], 4);
    CAncestorArray common;
    a.ComputePathContributions(4, common);
    ASSERT_EQ(common.GetSize(), 1);
    const CAncestor& p = *common[0];
    EXPECT_EQ(p.m_nEntry, e[0]);
    EXPECT_EQ(p.GetOccurrenceCount(), 2);
    EXPECT_EQ(p.m_nClosestLevel, 1);
    EXPECT_DOUBLE_EQ(p.m_dContribution, 0.125);
    EXPECT_EQ(FormatInbreedingPercent(p.m_dContribution), CString("12.5%"));
    EXPECT_EQ(a.GetCommonAncestorsText(4, as_closest, ""),
              CString("{k+}P{k-}, 2 occurrences, closest as Grandparent\n  Sire side Grandparent\n  Dam side "
                      "Grandparent"));
    const CString analysis = a.GetAncestorsAnalysisText(2, asx_none, asl_none, as_contribution, "");
    EXPECT_NE(analysis.Find("6 ancestorsfound, 5 unique, 1 common, theoreticalmaximum 6\n"), -1) << analysis;
    EXPECT_NE(analysis.Find("2 generationswerefull"), -1);
    // The contribution leads the table, sorted by it: P first, with 2 occurrences and 12.5%.
    const int row = analysis.Find("\n12.5%");
    ASSERT_NE(row, -1) << analysis;
    const CString line = analysis.Mid(row + 1, analysis.Find('\n', row + 1) - row - 1);
    EXPECT_NE(line.Find(" P "), -1) << line;
    EXPECT_NE(line.Find(" 2 "), -1) << line;
    EXPECT_NE(line.Find("D2, S2"), -1) << line;
}

TEST_F(AncestryTest, SireThatIsAlsoTheDamsSireContributesAQuarter)
{
    CAnimalTestDoc doc;
    const auto e =
        AddAnimals(doc, {{"P", sex_male}, {"Q", sex_female}, {"D", sex_female, -1, -2}, {"S", sex_male, -1, -3}});
    CAncestry a = Walk(doc, e[3], 4);
    CAncestorArray common;
    a.ComputePathContributions(4, common);
    ASSERT_EQ(common.GetSize(), 1);
    EXPECT_EQ(common[0]->m_levels[1], std::vector<int>{0});
    EXPECT_EQ(common[0]->m_levels[0], std::vector<int>{1});
    EXPECT_DOUBLE_EQ(common[0]->m_dContribution, 0.25);
}

TEST_F(AncestryTest, ThreePathsInTheSiresHalfAndIgnoredAncestors)
{
    CAnimalTestDoc doc;
    // Z is the sire of X and of Y and Y's dam as well: three places at level 2.
    const auto e = AddAnimals(doc, {{"Z", sex_male},
                                    {"X", sex_male, -1},
                                    {"Y", sex_female, -1, -1},
                                    {"A", sex_male, -2, -3},
                                    {"S", sex_male, -4}});
    CAncestry a = Walk(doc, e[4], 4);
    CAncestorArray all;
    a.CollectAllAncestors(4, asx_none, asl_none, all, as_name);
    const CAncestor* z = nullptr;
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        if (all[i]->m_nEntry == e[0])
            z = all[i];
    ASSERT_TRUE(z);
    EXPECT_EQ(z->m_levels[1].size(), 3u);
    EXPECT_TRUE(z->m_levels[0].empty());
    EXPECT_DOUBLE_EQ(z->m_dBlood, 3.0 / 8);
    const CString analysis = a.GetAncestorsAnalysisText(4, asx_none, asl_none, as_name, "");
    EXPECT_NE(analysis.Find("S3:3"), -1) << analysis;
    // Sorted by name.
    for (INT_PTR i = 1; i < all.GetSize(); ++i)
        EXPECT_LT(all[i - 1]->m_strName, all[i]->m_strName);

    // An ancestor ignored in inbreeding keeps its occurrences and blood, without contribution.
    CAnimalTestDoc half;
    const auto h = AddAnimals(half, kHalfSibs);
    EditAnimal(half, h[0], [](CEnt& ent) { ent.SetBOOLFieldVal(a_flag_inbreedinglock, TRUE); });
    CAncestry b = Walk(half, h[5], 4);
    CAncestorArray common;
    b.ComputePathContributions(4, common);
    ASSERT_EQ(common.GetSize(), 1);
    EXPECT_EQ(common[0]->GetOccurrenceCount(), 2);
    EXPECT_DOUBLE_EQ(common[0]->m_dBlood, 0.5);
    EXPECT_EQ(common[0]->m_dContribution, 0);
}

TEST_F(AncestryTest, SexLinkedShareFollowsTheKind)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, kHalfSibs);
    CAncestry a = Walk(doc, e[5], 4);
    CAncestorArray all;
    // A male inherits the chromosome from his dam only: nothing of his sire's half.
    a.CollectAllAncestors(4, asx_male, asl_from_dam, all, as_name);
    // B is female: she has it from her sire and from her dam.
    const std::map<CString, double> expected = {{"A", 0}, {"Q", 0}, {"B", 0.5}, {"P", 0.25}, {"R", 0.25}};
    ASSERT_EQ(all.GetSize(), 5);
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        EXPECT_DOUBLE_EQ(all[i]->m_dSexLinked, expected.at(all[i]->m_strName)) << all[i]->m_strName;
    a.CollectAllAncestors(4, asx_none, asl_from_dam, all, as_name);
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        EXPECT_EQ(all[i]->m_dSexLinked, 0);
}

TEST_F(AncestryTest, TextsWithoutAncestorsOrGeneticsOrExtras)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, kHalfSibs);
    CAncestry lone = Walk(doc, e[0], 4);
    EXPECT_EQ(lone.GetAllAncestorsText(4, as_closest, ""), CString("None"));
    EXPECT_EQ(lone.GetAllAncestorsText(4, as_sexlinked, ""), GetGeneticsUnavailableText());

    // The would-be offspring of A and B: no date lines, and no column of the extra template.
    EditAnimal(doc, e[5], [](CEnt& ent) { ent.SetDateFieldVal(a_date_birth, 2021, 3, 4); });
    CAncestry offspring;
    offspring.m_pReg = &doc.Animals();
    offspring.m_nSire = e[3];
    offspring.m_nDam = e[4];
    offspring.CacheParents(e[3], 3);
    offspring.CacheParents(e[4], 3);
    const CString text = offspring.GetAncestorsAnalysisText(4, asx_none, asl_none, as_closest, "");
    EXPECT_EQ(text.Find("DateOfBirth"), -1);
    EXPECT_EQ(text.Left(1), CString("6"));
    const CString header = text.Mid(text.Find("\n\n") + 2).SpanExcluding("\n");
    CAncestry withDate = Walk(doc, e[5], 4);
    const CString dated = withDate.GetAncestorsAnalysisText(4, asx_none, asl_none, as_closest, "<Name>!");
    EXPECT_EQ(dated.Find("DateOfBirth: "), 0) << dated;
    const CString datedHeader =
        dated.Mid(dated.Find("\n\n", dated.Find("generationswerefull")) + 2).SpanExcluding("\n");
    EXPECT_GT(datedHeader.GetLength(), header.GetLength());
    EXPECT_NE(withDate.GetAllAncestorsText(4, as_closest, "<Name>!").Find("closest as Parent, A!"), -1);
}

TEST_F(AncestryTest, LoopsAreCutAndTheCacheIsWhatTheWalkSees)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, {{"G", sex_male}, {"F", sex_male, -1}, {"S", sex_male, -2}});
    EditAnimal(doc, e[0], [&](CEnt& ent) { ent.SetRefFieldVal(a_refanimal_father, e[2]); });
    CAncestry a = Walk(doc, e[2], 6);
    std::unordered_map<int, int> counts;
    a.CountAllAncestorOccurrences(6, counts);
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[e[0]], 1);
    // The Ancestors page changes the cache: the walk follows it, not the records.
    a.SetCachedParents(e[1], ENTRY_NONE, ENTRY_NONE);
    a.CountAllAncestorOccurrences(6, counts);
    EXPECT_EQ(counts.size(), 1u);
    a.BuildChildLists(6);
    ASSERT_TRUE(a.GetChildList(e[1]));
    EXPECT_EQ(*a.GetChildList(e[1]), std::vector<int>{e[2]});
    EXPECT_EQ(GetParentGenerationWord(0, FALSE), CString("Parent"));
    EXPECT_EQ(GetParentGenerationWord(2, TRUE), CString("Great Grandparents"));
}

// The Ancestors page's parentage: descendants within it, and the links written back into the
// ancestors' records, skipping a record open for editing together with its own ancestors.
TEST(AncestryWriteBackTest, DescendantsAndWritingTheParentsBack)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, {{"A", sex_male},
                                    {"B", sex_female},
                                    {"C", sex_male},
                                    {"D", sex_female},
                                    {"E", sex_male},
                                    {"F", sex_female},
                                    {"Pup", sex_male}});
    CAncestry page;
    page.m_pReg = &doc.Animals();
    page.m_nSubject = e[6];
    page.SetCachedParents(e[6], e[4], e[5]);  // Pup: E x F
    page.SetCachedParents(e[4], e[2], e[3]);  // E: C x D
    page.SetCachedSire(e[2], e[0]);           // C: A, dam not known
    page.SetCachedParents(e[5], ENTRY_NONE, e[1]);
    page.BuildChildLists(4);
    std::vector<int> below;
    EXPECT_EQ(page.CollectDescendants(e[0], below), 3);  // C, E, Pup
    EXPECT_EQ(page.CollectDescendants(ENTRY_NONE, below), 0);

    // F is open in another window: neither F nor what lies behind it is written.
    CRegDocBatch batch(&doc);
    CEnt* pOpen = doc.Animals().BeginEditEnt(e[5]);
    page.StoreParentLinks(doc.Animals(), e[4], 3);
    page.StoreParentLinks(doc.Animals(), e[5], 3);
    doc.Animals().CancelEditEnt(pOpen);
    batch.End(1, 0, 0);
    EXPECT_EQ(doc.Ent(e[4]).GetRefFieldVal(a_refanimal_father), e[2]);
    EXPECT_EQ(doc.Ent(e[4]).GetRefFieldVal(a_refanimal_mother), e[3]);
    EXPECT_EQ(doc.Ent(e[2]).GetRefFieldVal(a_refanimal_father), e[0]);
    EXPECT_TRUE(doc.Ent(e[2]).IsFieldEmpty(a_refanimal_mother));  // not known on the page: left alone
    EXPECT_TRUE(doc.Ent(e[5]).IsFieldEmpty(a_refanimal_mother));
}

}  // namespace

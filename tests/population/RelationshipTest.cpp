#include "population/PopRelationship.h"
#include "population/PopResponsiveness.h"
#include "population/PopText.h"

#include "tests/population/PopTestPedigree.h"

#include <gtest/gtest.h>

namespace {

CPopQuietHandler g_quiet;

// 1, 2 unrelated founders; 3, 4 full sibs; 5 a founder; 6 = 1 x 5, half sib of 3 and 4;
// 7 = 3 x 4; 8 has only a dam (4).
CTestPedigree SmallFamily()
{
    CTestPedigree p;
    p.Add(0, 0);
    p.Add(0, 0);
    p.Add(1, 2);
    p.Add(1, 2);
    p.Add(0, 0);
    p.Add(1, 5);
    p.Add(3, 4);
    p.Add(0, 4);
    return p;
}

}  // namespace

TEST(RelationshipTest, FullMatrixOfASmallFamily)
{
    const CTestPedigree p = SmallFamily();
    CPopRelationshipMatrix a;
    ASSERT_EQ("", a.ComputeRelationshipMatrix(g_quiet, p.Get(), p.Count()));
    EXPECT_EQ(0.5f, a.Get(1, 3));  // parent and offspring
    EXPECT_EQ(0.0f, a.Get(1, 2));  // unrelated founders
    EXPECT_EQ(1.0f, a.Get(3, 3));
    EXPECT_EQ(0.5f, a.Get(3, 4));   // full sibs
    EXPECT_EQ(0.25f, a.Get(6, 3));  // half sibs
    EXPECT_EQ(1.25f, a.Get(7, 7));  // offspring of full sibs
    EXPECT_EQ(0.25f, a.Get(8, 3));  // half the known parent's relationship
    EXPECT_EQ(a.Get(7, 8), a.Get(8, 7));
    EXPECT_TRUE(a.IsPresent(8, 1));

    CTestPedigree one;
    one.Add(0, 0);
    ASSERT_EQ("", a.ComputeRelationshipMatrix(g_quiet, one.Get(), 1));
    EXPECT_EQ(1.0f, a.Get(1, 1));
}

// The cells are single precision. Where every relationship is exact in single precision
// (ten overlapping generations) the matrix agrees with the tabular method in double
// precision; on deep pedigrees it agrees with the method rounding each stored cell.
TEST(RelationshipTest, FullMatrixAgreesWithTabularMethod)
{
    struct {
        CTestPedigree ped;
        bool bSingle;
    } cases[] = {{GenerationTestPedigree(3000, 11), false},
                 {GenerationTestPedigree(2001, 12), false},
                 {RandomTestPedigree(2000, 13), true}};
    for (const auto& c : cases) {
        const CReferenceMatrix ref(c.ped, c.bSingle);
        CPopRelationshipMatrix a;
        ASSERT_EQ("", a.ComputeRelationshipMatrix(g_quiet, c.ped.Get(), c.ped.Count()));
        double worst = 0;
        for (int i = 1; i <= c.ped.Count(); ++i)
            for (int j = 1; j <= i; ++j)
                worst = std::max(worst, std::fabs(ref(i, j) - a.Get(i, j)));
        EXPECT_LE(worst, 1e-12) << c.ped.Count();
    }
}

TEST(RelationshipTest, RefusedSizes)
{
    CPopTriangularMatrix m;
    EXPECT_TRUE(m.Allocate(31787));
    m.Free();
    EXPECT_FALSE(m.Allocate(31788));
    CPopRelationshipMatrix a;
    std::vector<CPopParentPair> pairs(40001);
    EXPECT_EQ(PopInsufficientMemory("A matrix dimension 40000"),
              a.ComputeRelationshipMatrix(g_quiet, pairs.data(), 40000));
}

// The compressed matrix holds only what its kept rows need, yet every cell between kept rows
// equals the full matrix's; rows go right after their last use and compaction squeezes
// the freed columns out without moving a value.
TEST(RelationshipTest, CompressedAgreesWithFull)
{
    const CTestPedigree p = RandomTestPedigree(1500, 21);
    CPopRelationshipMatrix full;
    ASSERT_EQ("", full.ComputeRelationshipMatrix(g_quiet, p.Get(), p.Count()));
    struct {
        int every;            // keep every k-th individual, 1 = all
        long long threshold;  // compaction threshold
    } cases[] = {{1, CPopCompressedRelationshipMatrix::COMPACTION_THRESHOLD}, {7, 4096}, {3, 1}};
    for (const auto& c : cases) {
        CPopCompressedRelationshipMatrix m;
        ASSERT_TRUE(m.Allocate(p.Count()));
        m.SetCompactionThreshold(c.threshold);
        std::vector<int> kept;
        for (int k = 1; k <= p.Count(); k += c.every) {
            m.Keep(k);
            kept.push_back(k);
        }
        ASSERT_EQ("", m.ComputeCompressedRelationshipMatrix(g_quiet, p.Get(), p.Count()));
        if (c.every == 1)
            EXPECT_EQ(0, m.GetCompactionCount());
        else
            EXPECT_GT(m.GetCompactionCount(), 0);
        for (size_t x = 0; x < kept.size(); ++x)
            for (size_t y = x; y < kept.size(); ++y)
                ASSERT_EQ(full.Get(kept[x], kept[y]), m.Get(kept[x], kept[y])) << kept[x] << ", " << kept[y];
        // At the end only the kept rows are held.
        for (int k = 1; k <= p.Count(); ++k)
            EXPECT_EQ(m.IsKept(k), m.IsRowAllocated(k)) << k;
    }
}

TEST(RelationshipTest, CompressedReleasesARowAfterItsLastUse)
{
    // 3 = 1 x 2 is the last offspring of 1 and 2; 4 is kept and unrelated.
    CTestPedigree p;
    p.Add(0, 0);
    p.Add(0, 0);
    p.Add(1, 2);
    p.Add(0, 0);
    CPopCompressedRelationshipMatrix m;
    ASSERT_TRUE(m.Allocate(4));
    m.Keep(3);
    m.Keep(4);
    ASSERT_EQ("", m.ComputeCompressedRelationshipMatrix(g_quiet, p.Get(), 4));
    EXPECT_TRUE(m.IsReleased(1));
    EXPECT_TRUE(m.IsReleased(2));
    EXPECT_FALSE(m.IsRowAllocated(1));
    EXPECT_EQ(1.0f, m.Get(3, 3));
    EXPECT_EQ(0.0f, m.Get(3, 4));
    EXPECT_GT(m.GetPeakBytes(), m.GetCurrentBytes());
}

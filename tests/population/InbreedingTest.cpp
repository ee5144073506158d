#include "population/PopInbreeding.h"
#include "population/PopResponsiveness.h"
#include "population/PopText.h"

#include "tests/population/PopTestPedigree.h"

#include <gtest/gtest.h>

namespace {

// A handler that cancels at its k-th cancellation check.
class CCancelAt : public CPopQuietHandler {
public:
    explicit CCancelAt(int k) : m_k(k) {}
    void CheckCancel(CString& text) override { text = ++m_n >= m_k ? POP_CANCELLED : ""; }
    int m_k, m_n = 0;
};

struct CRun {
    std::vector<double> F, Fa;
    CString text;
};

CRun RunInbreeding(const CTestPedigree& ped)
{
    CPopQuietHandler h;
    CRun r;
    r.F.assign(ped.Count() + 1, 99);
    r.Fa.assign(ped.Count() + 1, 99);
    r.text = ComputeInbreeding(h, ped.Get(), ped.Count(), r.F.data());
    if (r.text.IsEmpty())
        r.text = ComputeAncestralInbreeding(h, ped.Get(), ped.Count(), r.F.data(), r.Fa.data());
    return r;
}

}  // namespace

TEST(InbreedingTest, SmallPedigrees)
{
    // 1, 2 unrelated founders; 3, 4 their offspring (full sibs); 5 = 3 x 4; 6 = 3 x 5
    // (parent x offspring); 7 has only a dam; 8 only a sire.
    CTestPedigree p;
    p.Add(0, 0);
    p.Add(0, 0);
    p.Add(1, 2);
    p.Add(1, 2);
    const int fullSibs = p.Add(3, 4);
    const int parentChild = p.Add(3, 5);
    const int damOnly = p.Add(0, 5);
    const int sireOnly = p.Add(6, 0);
    const CRun r = RunInbreeding(p);
    ASSERT_EQ("", r.text);
    EXPECT_EQ(-1, r.F[0]);
    EXPECT_EQ(0.25, r.F[fullSibs]);
    // 3 x 5: a(3, 5) = 0.75, so F = 0.375.
    EXPECT_EQ(0.375, r.F[parentChild]);
    EXPECT_EQ(0, r.F[damOnly]);
    EXPECT_EQ(0, r.F[sireOnly]);
    // Parents of 5 are not inbred but it is: Fa(5) = 0; its offspring inherit the
    // inbreeding of 5 as ancestral; one unknown parent halves the known one's share.
    EXPECT_EQ(0, r.Fa[fullSibs]);
    EXPECT_EQ(0.5 * 0.25, r.Fa[parentChild]);
    EXPECT_EQ(0.5 * 0.25, r.Fa[damOnly]);
    const double c6 = r.Fa[parentChild] + (1 - r.Fa[parentChild]) * r.F[parentChild];
    EXPECT_DOUBLE_EQ(0.5 * c6, r.Fa[sireOnly]);
}

TEST(InbreedingTest, FoundersOnlyAndEmpty)
{
    CTestPedigree p;
    for (int i = 0; i < 5; ++i)
        p.Add(0, 0);
    const CRun r = RunInbreeding(p);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(0, r.F[i]);
        EXPECT_EQ(0, r.Fa[i]);
    }
    const CRun empty = RunInbreeding(CTestPedigree());
    EXPECT_EQ("", empty.text);
    EXPECT_EQ(-1, empty.F[0]);
}

// Many sires share each walk of the reduced pedigree; a sire whose own parents are offspring
// of the sires before it must wait for their F. Every F and Fa agrees with the tabular method.
TEST(InbreedingTest, AgreesWithTabularMethod)
{
    // Sires 1, 3, 5 and 7 in a chain of full-sib matings: the row of 7 needs F(5), which
    // the row of 3 gives.
    CTestPedigree chain;
    for (int i = 0; i < 2; ++i)
        chain.Add(0, 0);
    for (int g = 0; g < 4; ++g) {
        chain.Add(chain.Count() - 1, chain.Count());
        chain.Add(chain.Count() - 2, chain.Count() - 1);
    }
    std::vector<CTestPedigree> peds{chain};
    for (unsigned seed : {1u, 2u, 3u})
        peds.push_back(RandomTestPedigree(2500, seed));
    for (size_t seed = 0; seed < peds.size(); ++seed) {
        const CTestPedigree& p = peds[seed];
        const CReferenceMatrix a(p);
        const CRun r = RunInbreeding(p);
        ASSERT_EQ("", r.text);
        std::vector<double> fa(p.Count() + 1, 0);
        for (int i = 1; i <= p.Count(); ++i) {
            ASSERT_NEAR(a.F(i), r.F[i], 1e-12) << "seed " << seed << " individual " << i;
            const int s = p.pairs[i].m_sire, d = p.pairs[i].m_dam;
            fa[i] = 0.5 * ((s ? fa[s] + (1 - fa[s]) * a.F(s) : 0) + (d ? fa[d] + (1 - fa[d]) * a.F(d) : 0));
            ASSERT_NEAR(fa[i], r.Fa[i], 1e-12) << "seed " << seed << " individual " << i;
        }
    }
}

TEST(InbreedingTest, CancelReturnsTheHandlersText)
{
    const CTestPedigree p = RandomTestPedigree(3000, 7);
    std::vector<double> F(p.Count() + 1), Fa(p.Count() + 1);
    for (int k : {1, 4}) {  // the preparing stage, then the computing stage
        CCancelAt h(k);
        EXPECT_EQ(POP_CANCELLED, ComputeInbreeding(h, p.Get(), p.Count(), F.data()));
    }
    CCancelAt h(1);
    EXPECT_EQ(POP_CANCELLED, ComputeAncestralInbreeding(h, p.Get(), p.Count(), F.data(), Fa.data()));
}

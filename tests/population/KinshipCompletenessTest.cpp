#include "population/PopCompleteness.h"
#include "population/PopKinship.h"
#include "population/PopResponsiveness.h"
#include "population/PopText.h"

#include "tests/population/PopTestPedigree.h"

#include "bench/PopPlainMatrix.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

CPopQuietHandler g_quiet;

CPopPedigreeSpec Layout(const CTestPedigree& p)
{
    CPopPedigreeSpec spec;
    spec.Init(p.Count(), 0, 0);
    return spec;
}

}  // namespace

TEST(KinshipTest, SumsOverTheSet)
{
    // 1, 2 founders; 3 = 1 x 2; 4 = 1 x 3 (F = 0.25).
    CTestPedigree p;
    p.Add(0, 0);
    p.Add(0, 0);
    p.Add(1, 2);
    p.Add(1, 3);
    CPopKinship k;
    const int one[] = {4};
    ASSERT_EQ("", k.ComputeKinship(g_quiet, 1, one, Layout(p), p.Get()));
    EXPECT_DOUBLE_EQ(0.5 * 1.25, k.GetSum(0));  // half of 1 + F
    const int founders[] = {2, 1};
    ASSERT_EQ("", k.ComputeKinship(g_quiet, 2, founders, Layout(p), p.Get()));
    EXPECT_DOUBLE_EQ(0.5, k.GetSum(0));
    EXPECT_DOUBLE_EQ(0.5, k.GetSum(1));
    EXPECT_DOUBLE_EQ(1 - (0.5 / 2 + 0.5 / 2) / 2, k.GetGeneDiversity());
    EXPECT_TRUE(k.IsComputed());
    EXPECT_EQ(0, CPopKinship().GetGeneDiversity());
}

TEST(KinshipTest, AgreesWithTabularMethod)
{
    const CTestPedigree p = GenerationTestPedigree(2500, 31);
    const CReferenceMatrix a(p);
    std::vector<int> set;  // the youngest generation and a few older ones, not in order
    for (int i = p.Count(); i > 2200; --i)
        set.push_back(i);
    for (int i = 50; i < 2000; i += 97)
        set.push_back(i);
    std::vector<int> extra{3, 4, 5};
    CPopKinship k;
    ASSERT_EQ("", k.ComputeKinship(g_quiet, int(set.size()), set.data(), Layout(p), p.Get(),
                                   {int(extra.size()), extra.data()}));
    for (size_t x = 0; x < set.size(); ++x) {
        double sum = 0;
        for (int y : set)
            sum += 0.5 * a(set[x], y);
        ASSERT_NEAR(sum, k.GetSum(int(x)), 1e-9) << set[x];
    }
    EXPECT_TRUE(k.GetMatrix().IsKept(4));
}

TEST(PedigreeCompletenessTest, Cases)
{
    // 1, 2 founders; 3 = 1 x 2; 4 has only a sire; 5 = 3 x 4; 6 = 3 x 2.
    CTestPedigree p;
    p.Add(0, 0);
    p.Add(0, 0);
    p.Add(1, 2);
    p.Add(1, 0);
    p.Add(3, 4);
    p.Add(3, 2);
    const int all[] = {1, 3, 4, 5, 6};
    CPopAnalysedSet set;
    set.SelectList(5, all);
    for (int K : {1, 2, 4}) {
        CPopPedigreeCompleteness c;
        ASSERT_EQ("", c.ComputePedigreeCompleteness(g_quiet, K, set, Layout(p), p.Get()));
        const double D = K < 2 ? 1 : K;
        // A founder.
        EXPECT_EQ(0, c.GetCompleteGenerations(1));
        EXPECT_EQ(0, c.GetMaxGenerations(1));
        EXPECT_EQ(0, c.GetEquivalentGenerations(1));
        EXPECT_EQ(0, c.GetCompleteness(1));
        EXPECT_EQ(0, c.GetIndex(1));
        // Both parents known founders.
        EXPECT_EQ(1, c.GetCompleteGenerations(3));
        EXPECT_EQ(1, c.GetMaxGenerations(3));
        EXPECT_EQ(1, c.GetEquivalentGenerations(3));
        EXPECT_DOUBLE_EQ(1 / D, c.GetCompleteness(3));
        EXPECT_DOUBLE_EQ(K == 1 ? 1 : 1 / D, c.GetIndex(3));
        // One known parent.
        EXPECT_EQ(0, c.GetCompleteGenerations(4));
        EXPECT_EQ(0.5, c.GetEquivalentGenerations(4));
        EXPECT_EQ(0, c.GetIndex(4));
        // 5: q(1) = 1, q(2) = (1 + 1/2) / 2; complete 1, maximum 2.
        EXPECT_EQ(1, c.GetCompleteGenerations(5));
        EXPECT_EQ(2, c.GetMaxGenerations(5));
        EXPECT_DOUBLE_EQ(1.75, c.GetEquivalentGenerations(5));
        EXPECT_DOUBLE_EQ((K >= 2 ? 1.75 : 1.0) / D, c.GetCompleteness(5));
        const double cs = (1 + (K >= 2 ? 1.0 : 0.0)) / D, cd = (1 + (K >= 2 ? 0.5 : 0.0)) / D;
        EXPECT_DOUBLE_EQ(2 * cs * cd / (cs + cd), c.GetIndex(5));
        // Not in the set.
        EXPECT_EQ(-1, c.GetIndex(2));
    }
    // With the map, a parent without a population entry counts as unknown in generation 1
    // and for the index.
    const int map[] = {0, 11, 0, 13, 14, 15, 16};
    int K = 3;
    CPopPedigreeCompleteness c;
    ASSERT_EQ("", c.ComputePedigreeCompleteness(g_quiet, K, set, Layout(p), p.Get(), map));
    EXPECT_EQ(0.5, c.GetEquivalentGenerations(3));
    EXPECT_EQ(0, c.GetIndex(6));
}

// On a deep pedigree, for generation counts whose known-ancestor counts take 16 or 32 bits or
// more, every figure equals the plain memoised recursion's.
TEST(PedigreeCompletenessTest, AgreesWithThePlainRecursion)
{
    const CTestPedigree p = RandomTestPedigree(3000, 41);
    std::vector<int> set;
    for (int k = 1; k <= p.Count(); k += 3)
        set.push_back(k);
    CPopAnalysedSet analysed;
    analysed.SelectList(int(set.size()), set.data());
    for (int K : {1, 2, 10, 20, 40}) {
        CPopPedigreeCompleteness c;
        ASSERT_EQ("", c.ComputePedigreeCompleteness(g_quiet, K, analysed, Layout(p), p.Get()));
        CPlainCompleteness plain;
        PlainPedigreeCompleteness(p.Get(), p.Count(), K, set, plain);
        for (int k = 1; k <= p.Count(); ++k) {
            ASSERT_EQ(plain.ecg[k], c.GetEquivalentGenerations(k)) << k << " K " << K;
            ASSERT_EQ(plain.pc[k], c.GetCompleteness(k)) << k << " K " << K;
            ASSERT_EQ(plain.pci[k], c.GetIndex(k)) << k << " K " << K;
        }
    }
}

TEST(PedigreeCompletenessTest, CancelKeepsTheMinusOnes)
{
    const CTestPedigree p = RandomTestPedigree(500, 3);
    CPopAnalysedSet set;
    set.SelectFirst(p.Count());
    class CCancel : public CPopQuietHandler {
    public:
        void CheckCancel(CString& text) override { text = POP_CANCELLED; }
    } cancel;
    int K = 5;
    CPopPedigreeCompleteness c;
    EXPECT_EQ(POP_CANCELLED, c.ComputePedigreeCompleteness(cancel, K, set, Layout(p), p.Get()));
    EXPECT_FALSE(c.IsComputed());
}

namespace {
// Notes each stage: its text and step count, the steps made in it, and the stepped position
// at every poll for Cancel; answers Cancel at the given poll (counted from 1; 0: never).
class CRecordingHandler : public CPopResponsivenessHandler {
public:
    struct Stage {
        CString text;
        long long nSteps = 0;
        long long nStepped = 0;
        std::vector<long long> polls;
    };
    explicit CRecordingHandler(int nCancelAt = 0) : m_nCancelAt(nCancelAt) {}
    void Begin(LPCTSTR text, long long nSteps) override { m_stages.push_back({text, nSteps, 0, {}}); }
    void SetPos(long long) override {}
    void StepBy(long long n) override { Current().nStepped += n; }
    void CheckCancel(CString& text) override
    {
        Current().polls.push_back(Current().nStepped);
        text = ++m_nPolls == m_nCancelAt ? POP_CANCELLED : "";
    }
    const std::vector<Stage>& Stages() const { return m_stages; }

private:
    Stage& Current()
    {
        if (m_stages.empty())
            m_stages.emplace_back();
        return m_stages.back();
    }
    std::vector<Stage> m_stages;
    int m_nCancelAt;
    int m_nPolls = 0;
};

std::vector<long long> Multiples(long long step, long long below)
{
    std::vector<long long> v;
    for (long long i = 0; i < below; i += step)
        v.push_back(i);
    return v;
}
}  // namespace

// Both stages step once per member of the set, whatever its form; the first polls for Cancel
// every 20 members, the second every 100 and once more after the last.
TEST(PedigreeCompletenessTest, StepsOncePerMemberAndPollsForCancel)
{
    const CTestPedigree p = RandomTestPedigree(250, 7);
    std::vector<int> odd;
    for (int k = p.Count(); k >= 1; k -= 2)
        odd.push_back(k);
    struct Case {
        const char* name;
        CPopAnalysedSet set;
    } cases[] = {{"all", {}}, {"first 130", {}}, {"list", {}}, {"block", {}}};
    cases[0].set.SelectFirst(p.Count());
    cases[1].set.SelectFirst(130);
    cases[2].set.SelectList(int(odd.size()), odd.data());
    cases[3].set.SelectBlock(200, 5, 10);
    for (const Case& c : cases) {
        const long long n = c.set.GetCount();
        CRecordingHandler h;
        int K = 4;
        CPopPedigreeCompleteness pc;
        ASSERT_EQ("", pc.ComputePedigreeCompleteness(h, K, c.set, Layout(p), p.Get())) << c.name;
        const auto& stages = h.Stages();
        ASSERT_EQ(2u, stages.size()) << c.name;
        EXPECT_EQ("Analysing ancestry for completeness...", stages[0].text);
        EXPECT_EQ(n, stages[0].nSteps) << c.name;
        EXPECT_EQ(n, stages[0].nStepped) << c.name;
        EXPECT_EQ(Multiples(20, n), stages[0].polls) << c.name;
        EXPECT_EQ("Computing pedigree completeness...", stages[1].text);
        EXPECT_EQ(n, stages[1].nSteps) << c.name;
        EXPECT_EQ(n, stages[1].nStepped) << c.name;
        std::vector<long long> polls = Multiples(100, n);
        polls.push_back(n);
        EXPECT_EQ(polls, stages[1].polls) << c.name;
    }
}

// A Cancel at any poll of either stage ends the computation there, with the cancellation
// text, no further step and no result.
TEST(PedigreeCompletenessTest, CancelAtAnyPollEndsTheComputation)
{
    const CTestPedigree p = RandomTestPedigree(250, 7);
    CPopAnalysedSet set;
    set.SelectFirst(p.Count());
    // 13 polls in the first stage (members 0, 20 .. 240), then 0, 100, 200 and after the last.
    const struct {
        int poll;
        size_t stage;
        long long stepped;
    } cases[] = {{1, 0, 0}, {5, 0, 80}, {13, 0, 240}, {14, 1, 0}, {16, 1, 200}, {17, 1, 250}};
    for (const auto& c : cases) {
        CRecordingHandler h(c.poll);
        int K = 4;
        CPopPedigreeCompleteness pc;
        EXPECT_EQ(POP_CANCELLED, pc.ComputePedigreeCompleteness(h, K, set, Layout(p), p.Get())) << c.poll;
        EXPECT_FALSE(pc.IsComputed()) << c.poll;
        ASSERT_EQ(c.stage + 1, h.Stages().size()) << c.poll;
        EXPECT_EQ(c.stepped, h.Stages().back().nStepped) << c.poll;
        EXPECT_EQ(c.stepped, h.Stages().back().polls.back()) << c.poll;
    }
}

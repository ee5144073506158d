// Filling an index from another index of the register, tagged entries and running balances.
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "database/RegMap.h"
#include "registers/Reg.h"

#include "tests/support/TestKindFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
struct FillFixture : TestKindRegFixture {
    CRegIndex all{nullptr};

    void SetUp() override
    {
        TestKindRegFixture::SetUp();
        all.Init(reg);
        // 0 and 1 have no parent; 2, 3, 4 link to 0; 5 links to 1.
        for (const char* name : {"Root", "Other"})
            all.m_entries.Add(Add(name, ENTRY_NONE));
        for (const char* name : {"Carl", "Anna", "Bert"})
            all.m_entries.Add(Add(name, 0));
        all.m_entries.Add(Add("Dora", 1));
    }
    std::vector<int> Entries(const CRegIndex& index)
    {
        std::vector<int> out;
        for (int i = 0; i < index.GetCount(); ++i)
            out.push_back(index.GetEntryAt(i));
        return out;
    }
};
}  // namespace

TEST_F(FillFixture, SelectsAndSortsFromASource)
{
    CRegIndex children(reg);
    children.m_matchData.AddCondition(new CDynRefFieldMatchData(TK_PARENT, fcond_specific, 0));
    children.m_compareData.AddKey(reg->GetSampleEnt()->GetFieldVal(TK_NAME)->NewCompareData(TK_NAME, reg, 0));
    EXPECT_FALSE(children.Fill(nullptr));
    ASSERT_TRUE(children.Fill(&all));
    EXPECT_EQ(Entries(children), (std::vector<int>{3, 4, 2}));  // Anna, Bert, Carl

    // From a source sorted by the link, the range is narrowed to the matching records.
    CRegIndex byParent(reg);
    byParent.m_matchData.m_nMode = 1;
    byParent.m_compareData.AddKey(new CDynRefFieldCompareData(TK_PARENT));
    ASSERT_TRUE(byParent.Fill(&all));
    EXPECT_EQ(byParent.GetEntryAt(0), 2);
    EXPECT_EQ(byParent.GetEntryAt(5), 1);  // no parent: last
    ASSERT_TRUE(children.Fill(&byParent));
    EXPECT_EQ(Entries(children), (std::vector<int>{3, 4, 2}));

    // No record can match: the index stays empty.
    CRegIndex none(reg);
    none.m_matchData.AddCondition(new CDynRefFieldMatchData(TK_PARENT, fcond_specific, 77));
    ASSERT_TRUE(none.Fill(&byParent));
    EXPECT_EQ(none.GetCount(), 0);

    CRegMap tagged;
    tagged.Set(4);
    tagged.Set(3);
    children.BuildTaggedEntries(tagged);
    EXPECT_TRUE(children.m_bTaggedBuilt);
    EXPECT_EQ(children.m_nTaggedCount, 2);
    EXPECT_EQ(children.m_nFirstTagged, 0);
    EXPECT_EQ(children.m_nLastTagged, 1);
}

namespace {
// A kind that keeps as balance the running sum of its entry numbers, plus one.
class CBalanceEnt : public CEnt {
    DECLARE_DYNCREATE(CBalanceEnt)

public:
    int GetMaxBalanceType() const override { return 0; }
    int GetBalanceValueSize() const override { return 4; }
    void ComputeFirstBalance(int, BYTE* pBalance, CReg*, int nEntry) override
    {
        ++s_nFills;
        *reinterpret_cast<int*>(pBalance) = 1 + nEntry;
    }
    void ComputeNextBalance(int, const BYTE* pPrevious, BYTE* pBalance, CReg*, int nEntry) override
    {
        ++s_nFills;
        *reinterpret_cast<int*>(pBalance) = *reinterpret_cast<const int*>(pPrevious) + nEntry;
    }
    static int s_nFills;
};
int CBalanceEnt::s_nFills = 0;
IMPLEMENT_DYNCREATE(CBalanceEnt, CEnt)
}  // namespace

TEST(RegIndexBalances, ComputedLazilyAndInOrder)
{
    CEntConfig config;
    config.m_pEntClass = RUNTIME_CLASS(CBalanceEnt);
    config.AddTextField(TK_NAME, 0x43E, "Name\nName\nName\nName\n20", nullptr);
    config.BuildIndexes();
    CRegDoc doc;
    CReg* reg = new CReg;
    reg->Init(&doc, &config);
    CRegIndex index(reg);
    EXPECT_EQ(index.m_nBalanceItemSize, 4);
    for (int e : {5, 2, 7, 1})
        index.m_entries.Add(e);

    CBalanceEnt::s_nFills = 0;
    index.ComputeBalancesUpTo(FALSE, 1);
    EXPECT_EQ(CBalanceEnt::s_nFills, 2);
    EXPECT_EQ(*reinterpret_cast<const int*>(index.GetBalance(FALSE, 1)), 8);
    EXPECT_EQ(index.GetBalance(FALSE, 2), nullptr);
    index.ComputeBalancesUpTo(FALSE, 0);  // already computed: nothing to do
    EXPECT_EQ(CBalanceEnt::s_nFills, 2);
    index.ComputeBalancesUpTo(FALSE, 99);  // clamped to the last entry
    EXPECT_EQ(CBalanceEnt::s_nFills, 4);
    EXPECT_EQ(*reinterpret_cast<const int*>(index.GetBalance(FALSE, 3)), 16);

    // Dropped with the entries.
    index.ResetEntries();
    EXPECT_EQ(index.GetBalance(FALSE, 0), nullptr);
}

#include "platform/base/Settings.h"

#include "registers/RegTransientState.h"

#include "tests/registers/EditFixture.h"

#include <gtest/gtest.h>

namespace {
// What the follow-up step of the test's record kind was handed, pass by pass.
struct CFollowUpLog {
    std::vector<std::pair<int, int>> passes;  // (new, changed) counts
    int nCommits = 0;
    int nEnds = 0;
    int nCancels = 0;
};
CFollowUpLog g_log;

// After a commit adds one "Kid" record for every new record that is not a kid itself; in
// mode 1 it does nothing, as the record kinds skip their questions then.
class CFollowUpState : public CRegTransientState {
public:
    void OnCommitEntChanges(int nMode, const CSmartEntNoArray& n, const CSmartEntNoArray& c) override
    {
        CRegTransientState::OnCommitEntChanges(nMode, n, c);
        ++g_log.nCommits;
        if (nMode != 1)
            for (int i = 0; i < n.GetCount(); ++i)
                m_pending.push_back(n.GetAt(i));
    }
    void ApplyFollowUpChanges(int nMode, const CSmartEntNoArray& n, const CSmartEntNoArray& c) override
    {
        g_log.passes.emplace_back(n.GetCount(), c.GetCount());
        for (int i = 0; i < n.GetCount(); ++i)
            m_pending.push_back(n.GetAt(i));
        if (nMode == 1)
            return;
        std::vector<int> todo;
        todo.swap(m_pending);
        for (int e : todo) {
            if (m_pReg->GetEnt(e)->GetTextFieldVal(TK_NAME).Left(3) == "Kid")
                continue;
            CEnt* kid = m_pReg->NewEnt();
            kid->SetTextFieldVal(TK_NAME, "Kid of " + m_pReg->GetEnt(e)->GetTextFieldVal(TK_NAME));
            kid->SetRefFieldVal(TK_PARENT, e);
            m_pReg->AddNewEnt(kid);
        }
    }
    void OnEndEntChanges(int nMode) override
    {
        CRegTransientState::OnEndEntChanges(nMode);
        ++g_log.nEnds;
    }
    void OnCancelEntChanges(const CSmartEntNoArray& n, const CSmartEntNoArray& c) override
    {
        CRegTransientState::OnCancelEntChanges(n, c);
        ++g_log.nCancels;
    }
    std::vector<int> m_pending;
};

class CFollowUpEnt : public CEnt {
    DECLARE_DYNCREATE(CFollowUpEnt)

public:
    CRegTransientState* NewRegTransientState() const override { return new CFollowUpState; }
};
IMPLEMENT_DYNCREATE(CFollowUpEnt, CEnt)

// The test kind with the follow-up step; bCascade makes the parent link delete its records
// together with the parent.
CEntConfig* MakeConfig(BOOL bCascade)
{
    auto* c = new CEntConfig;
    c->m_pEntClass = RUNTIME_CLASS(CFollowUpEnt);
    c->m_strSingularName = "Cavy";
    c->m_strPluralName = "Cavies";
    c->m_wKindAttributes = 0x0001;
    c->AddTextField(TK_NAME, 0x43E, "Name\nName\nName\nName\n20", nullptr);
    c->AddCountField(TK_COUNT, 0x10E, "Count\nCount\nCount\nCount\n6");
    c->AddRefField(TK_PARENT, bCascade ? 0x41E : 0x40E, "Father\nFather\nFather\nFather\n20", 0, ref_a_father, "father",
                   0, 1, 0);
    c->BuildIndexes();
    c->m_primaryField = TK_NAME;
    return c;
}

class CFollowUpDoc : public CRegDoc {
public:
    explicit CFollowUpDoc(CEntConfig* pConfig)
    {
        auto* pReg = new CReg;
        pReg->Init(this, pConfig);
        AddTestIndex(*pReg, "byname", sortkind_deferred, {{TK_NAME, TRUE}});
    }
    CReg& Reg() { return *GetReg(0); }
};
}  // namespace

TEST(FollowUpTest, FollowUpPassesRunUntilNothingIsLeftAndTheirRecordsAreKept)
{
    static CEntConfig* pConfig = MakeConfig(FALSE);
    CFollowUpDoc doc(pConfig);
    CReg& reg = doc.Reg();
    g_log = CFollowUpLog();
    doc.BeginEntChanges(0);
    const int a = AddRecord(reg, "Apricot", 1);
    const int b = AddRecord(reg, "Bramble", 2);
    doc.EndEntChanges(1, 0, 0);
    // The first pass hands two empty lists and adds two kids; the second hands the kids and
    // adds nothing, so it is the last.
    ASSERT_EQ(g_log.passes.size(), 2u);
    EXPECT_EQ(g_log.passes[0], std::make_pair(0, 0));
    EXPECT_EQ(g_log.passes[1], std::make_pair(2, 0));
    EXPECT_EQ(g_log.nCommits, 1);
    EXPECT_EQ(g_log.nEnds, 1);
    EXPECT_EQ(reg.GetEntCount(), 4);
    // The batch totals cover the follow-up records too.
    EXPECT_EQ(reg.GetBatch().totalNew.GetCount(), 4);
    const CRegState state = CaptureState(reg);
    EXPECT_EQ(state.indexes, FreshOrders(reg));
    EXPECT_EQ(state.links.at(a).size(), 1u);
    EXPECT_EQ(state.links.at(b).size(), 1u);

    // Mode 1 asks nothing and adds nothing; a rollback never reaches the follow-up step.
    g_log = CFollowUpLog();
    doc.BeginEntChanges(1);
    AddRecord(reg, "Clover", 3);
    doc.EndEntChanges(1, 0, 0);
    EXPECT_EQ(reg.GetEntCount(), 5);
    doc.BeginEntChanges(0);
    AddRecord(reg, "Dandelion", 4);
    doc.EndEntChanges(0, 0, 0);
    EXPECT_EQ(reg.GetEntCount(), 5);
    EXPECT_EQ(g_log.nCancels, 1);
}

TEST(FollowUpTest, DeletingARecordDeletesTheRecordsThatGoWithIt)
{
    static CEntConfig* pConfig = MakeConfig(TRUE);
    CFollowUpDoc doc(pConfig);
    CReg& reg = doc.Reg();
    doc.BeginEntChanges(1);
    const int sire = AddRecord(reg, "Sire", 1);
    const int kid = AddRecord(reg, "Kid", 2, sire);
    AddRecord(reg, "Grandkid", 3, kid);
    const int other = AddRecord(reg, "Other", 4);
    doc.EndEntChanges(1, 0, 0);
    EXPECT_EQ(reg.BuildCascadeDeleteText(), "\n\nAre you *absolutely* sure you want to do this?");
    ASSERT_TRUE(reg.DeleteEntNo(sire));
    EXPECT_EQ(reg.GetEntCount(), 1);
    EXPECT_TRUE(reg.IsEntAllocated(other));
    EXPECT_EQ(CaptureState(reg).indexes, FreshOrders(reg));
    // A deletion is not part of a batch: a later rollback does not bring it back.
    doc.BeginEntChanges(0);
    doc.EndEntChanges(0, 0, 0);
    EXPECT_EQ(reg.GetEntCount(), 1);
}

TEST(HistoryTest, CommittedChangesAreListedInTheHistoryField)
{
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        c->m_strSingularName = "Cavy";
        c->m_strPluralName = "Cavies";
        c->m_wKindAttributes = 0x0001;
        c->AddTextField(TK_NAME, 0x43E, "Name\nName\nName\nName\n20", nullptr);
        c->AddCountField(TK_COUNT, 0x10E, "Count\nCount\nCount\nCount\n6");
        c->AddStandardFields();
        c->BuildIndexes();
        c->m_primaryField = TK_NAME;
        return c;
    }();
    CRegDoc doc;
    auto* pReg = new CReg;
    pReg->Init(&doc, pConfig);
    CReg& reg = *pReg;

    CProfile::Get().WriteProfileInt("Preferences", "MaintainHistoryField", 0);
    doc.BeginEntChanges(0);
    const int quiet = AddRecord(reg, "Quiet", 1);
    doc.EndEntChanges(1, 0, 0);
    EXPECT_TRUE(reg.GetEnt(quiet)->IsFieldEmpty(g_strmulti_history, 0));

    CProfile::Get().WriteProfileInt("Preferences", "MaintainHistoryField", 1);
    doc.BeginEntChanges(0);
    const int n = AddRecord(reg, "Bramble", 2);
    doc.EndEntChanges(1, 0, 0);
    CString text = reg.GetEnt(n)->GetTextFieldVal(g_strmulti_history);
    EXPECT_EQ(text.Right(16), ": record created");
    EXPECT_EQ(text.Find("\r\n"), -1);

    // Clearing a set field adds a line ending in "deleted", changing one "updated".
    doc.BeginEntChanges(0);
    CEnt* e = reg.BeginEditEnt(n);
    e->ClearFieldVal(TK_COUNT);
    e->SetTextFieldVal(TK_NAME, "Clover");
    reg.StoreEditedEnt(e);
    doc.EndEntChanges(1, 0, 0);
    text = reg.GetEnt(n)->GetTextFieldVal(g_strmulti_history);
    ASSERT_NE(text.Find("\r\n"), -1);
    EXPECT_NE(text.Find(": Name updated"), -1) << text.GetString();
    EXPECT_EQ(text.Right(15), ": Count deleted");
    const CString before = text;

    // Only the stamps changed: nothing is added.
    doc.BeginEntChanges(0);
    e = reg.BeginEditEnt(n);
    e->SetUpdatedStamp();
    reg.StoreEditedEnt(e);
    doc.EndEntChanges(1, 0, 0);
    EXPECT_EQ(reg.GetEnt(n)->GetTextFieldVal(g_strmulti_history), before);
    CProfile::Get().WriteProfileInt("Preferences", "MaintainHistoryField", 0);
}

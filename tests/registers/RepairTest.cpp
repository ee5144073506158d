#include "platform/base/MessageBox.h"

#include "foundation/MsgBox.h"
#include "foundation/ProgressDisplay.h"

#include "tests/registers/EditFixture.h"

#include <gtest/gtest.h>

namespace {
class RepairTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddStandardIndexes(reg);
        doc.BeginEntChanges(0);
        for (int i = 0; i < 12; ++i) {
            CString name;
            name.Format("Cavy %02d", (i * 5) % 12);
            const int n = AddRecord(reg, name, i, i > 0 ? (i - 1) / 2 : ENTRY_NONE);
            reg.GetEnt(n)->SetTextFieldVal(TK_NOTES, "notes");
        }
        doc.EndEntChanges(1, 0, 0);
    }
    std::vector<std::string> Repair()
    {
        CMessageBoxScript script{IDYES};
        doc.m_repairLines.clear();
        EXPECT_TRUE(doc.CheckAndRepair(FALSE));
        if (doc.m_repairLines.empty() && !script.GetAsked().empty())
            last = script.GetAsked().back().text;
        return doc.m_repairLines;
    }
    bool Has(const std::vector<std::string>& lines, const std::string& line) const
    {
        for (const auto& l : lines)
            if (l == line)
                return true;
        return false;
    }
    CEditTestDoc doc;
    CReg& reg = doc.Reg();
    CString last;
};
}  // namespace

TEST_F(RepairTest, ADamagedDocumentIsRestored)
{
    const std::string R = reg.GetTitle().GetString();
    // Entry 40 is allocated but has no cluster.
    reg.m_allocMap.Set(40);
    // Record 8 disappears without its links being released, while record 3 links to it.
    {
        CEnt* e = reg.GetEnt(3);
        e->SetRefFieldVal(TK_PARENT, 8);
        reg.MarkEntChanged(3);
        std::unique_ptr<CEnt> gone(reg.ChangeSlot(CReg::slotRemove, 8, nullptr));
        reg.FreeEntNo(8);
    }
    // Tags: a mask on a free entry, a match bit on a free entry, a tagged record not matched.
    reg.m_tagMasks.SetCount(30);
    reg.m_tagMasks.SetDWordAt(20, 0x4);
    reg.m_tagMatched.Set(21);
    reg.m_tagMasks.SetDWordAt(1, 0x1);
    // Back-links lost, an index shuffled and holding a duplicate.
    reg.GetEnt(0)->m_backRefs.clear();
    reg.GetEnt(0)->m_nBackRefCount = 0;
    reg.MarkEntChanged(0);
    CRegIndex* byName = reg.GetIndex(0);
    const int first = byName->GetEntryAt(0);
    byName->m_entries.SetAt(0, byName->GetEntryAt(1));
    byName->m_entries.SetAt(1, first);
    byName->m_entries.Add(first);
    // Record 6 lost its notes, which the kind requires: it is deleted, and the records that
    // link to it lose their link in the next round.
    GetTestKindConfig().m_required.Add(TK_NOTES);
    reg.GetEnt(6)->ClearFieldVal(TK_NOTES);
    reg.MarkEntChanged(6);

    const std::vector<std::string> lines = Repair();
    GetTestKindConfig().m_required.RemoveAll();

    EXPECT_TRUE(Has(lines, "E" + R + " register: missing cluster for record 40 - removed"));
    EXPECT_TRUE(Has(lines, "E" + R + ": record 3 (Cavy 03) had invalid Father link - cleared"));
    EXPECT_TRUE(Has(lines, "E" + R +
                               ": record 6 (Cavy 06) had missing/empty 'Notes' field which may not be "
                               "missing/empty - record deleted"));
    EXPECT_TRUE(Has(lines, "E" + R + ": 1 invalid tag mask(s) seen; fixed"));
    EXPECT_TRUE(Has(lines, "E" + R + ": 1 invalid tag match(es) seen; fixed"));
    EXPECT_TRUE(Has(lines, "E" + R + ": 1 inconsistent tag bits / match entries seen; fixed"));
    for (const auto& l : lines)
        EXPECT_EQ(l[0], 'E') << l;

    EXPECT_FALSE(reg.IsEntAllocated(40));
    EXPECT_FALSE(reg.IsEntAllocated(6));
    EXPECT_EQ(reg.m_allocMap.GetCount(), 10);
    EXPECT_TRUE(reg.GetEnt(3)->IsFieldEmpty(TK_PARENT, 0));
    // The children of record 6 have no link left to it.
    for (int n = reg.m_allocMap.FindNextEnt(0); n < ENTRY_NONE; n = reg.m_allocMap.FindNextEnt(n + 1))
        EXPECT_NE(reg.GetEnt(n)->GetRefOrDefault(TK_PARENT, ENTRY_NONE), 6) << n;
    const CRegState state = CaptureState(reg);
    EXPECT_EQ(state.links, ExpectedLinks(reg));
    EXPECT_EQ(state.indexes, FreshOrders(reg));
    EXPECT_EQ(state.tagMatched, std::vector<int>{1});

    // A second repair finds nothing more.
    EXPECT_TRUE(Repair().empty());
    EXPECT_EQ(last, "No errors found. Indexes rebuilt.");
}

TEST_F(RepairTest, DeclinedRepairChangesNothing)
{
    reg.m_allocMap.Set(40);
    CMessageBoxScript script{IDNO};
    EXPECT_FALSE(doc.CheckAndRepair(FALSE));
    EXPECT_TRUE(reg.IsEntAllocated(40));
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_NE(script.GetAsked()[0].text.Find("STRONGLY recommended"), -1);
}

TEST_F(RepairTest, DeletingRelinksOrAsksFirst)
{
    // Replacing the links: every child of record 1 now links to record 2.
    ASSERT_TRUE(reg.DeleteEntNo(1, 2));
    for (int n = reg.m_allocMap.FindNextEnt(0); n < ENTRY_NONE; n = reg.m_allocMap.FindNextEnt(n + 1))
        EXPECT_NE(reg.GetEnt(n)->GetRefOrDefault(TK_PARENT, ENTRY_NONE), 1);
    EXPECT_EQ(reg.GetEnt(3)->GetRefFieldVal(TK_PARENT), 2);
    CRegState state = CaptureState(reg);
    EXPECT_EQ(state.links, ExpectedLinks(reg));
    EXPECT_EQ(state.indexes, FreshOrders(reg));

    // Without a replacement the links are cleared.
    ASSERT_TRUE(reg.DeleteEntNo(2));
    state = CaptureState(reg);
    EXPECT_EQ(state.links, ExpectedLinks(reg));
    EXPECT_EQ(state.indexes, FreshOrders(reg));
    EXPECT_TRUE(reg.GetEnt(3)->IsFieldEmpty(TK_PARENT, 0));

    // Asked interactively: sure? yes; replace the links? no; absolutely sure? no.
    {
        CMessageBoxScript script{IDYES, IDNO, IDNO};
        EXPECT_FALSE(reg.DeleteEntInteractive(4));
        ASSERT_EQ(script.GetAsked().size(), 3u);
        EXPECT_NE(script.GetAsked()[2].text.Find("Are you absolutely sure you want to do this?"), -1)
            << script.GetAsked()[2].text.GetString();
        EXPECT_TRUE(reg.IsEntAllocated(4));
    }
    {
        CMessageBoxScript script{IDYES, IDNO, IDYES};
        EXPECT_TRUE(reg.DeleteEntInteractive(4));
        EXPECT_FALSE(reg.IsEntAllocated(4));
    }
    state = CaptureState(reg);
    EXPECT_EQ(state.links, ExpectedLinks(reg));
    EXPECT_EQ(state.indexes, FreshOrders(reg));
}

namespace {
class CRecordingDisplay : public CProgressDisplay {
public:
    void Start(CWnd*, UINT, LPCTSTR, DWORD) override {}
    void SetRange(int nPos, int nMax) override
    {
        m_nPos = nPos;
        m_nMax = nMax;
    }
    void Advance(int nSteps) override { m_nPos += nSteps; }
    void SetMessageId(UINT) override {}
    void SetMessage(LPCTSTR pszText) override { m_messages.push_back(pszText); }
    BOOL PumpMessages() override
    {
        m_nHighest = std::max(m_nHighest, m_nPos);
        return m_bCancel;
    }
    std::vector<std::string> m_messages;
    int m_nPos = 0;
    int m_nMax = 0;
    int m_nHighest = 0;
    BOOL m_bCancel = FALSE;
};
}  // namespace

TEST_F(RepairTest, PhasesShowTheirProgressAndACancelStops)
{
    CRecordingDisplay display;
    {
        CMessageBoxScript script{IDYES};
        ASSERT_TRUE(doc.CheckAndRepair(FALSE, &display));
    }
    const std::vector<std::string> expected{"Checking for damaged records...", "Checking references...", "Relinking...",
                                            "Rebuilding indexes...", "Final adjustments..."};
    EXPECT_EQ(display.m_messages, expected);
    // 12 records in phases 0 to 2, (12 + 1) x 3 indexes in phase 3, 1 in phase 4.
    EXPECT_EQ(display.m_nMax, 12 * 3 + 13 * 3 + 1);
    EXPECT_GT(display.m_nHighest, 12 * 3);

    CRecordingDisplay cancelling;
    cancelling.m_bCancel = TRUE;
    CMessageBoxScript script{IDYES};
    ASSERT_TRUE(doc.CheckAndRepair(FALSE, &cancelling));
    EXPECT_EQ(cancelling.m_messages.size(), 1u);
}

namespace {
class CViewCountingDoc : public CEditTestDoc {
public:
    void UpdateAllViews(LPARAM) override { ++updates; }
    int updates = 0;
};
}  // namespace

// However the repair ends, cancelled in any phase or not, it leaves the indexes rebuilt and the
// views and the history brought up to date.
TEST(RepairEndTest, ACancelInAnyPhaseStillRebuildsTheIndexesAndUpdatesTheViews)
{
    for (int cancelAt = 1; cancelAt <= 6; ++cancelAt) {
        CViewCountingDoc doc;
        CReg& reg = doc.Reg();
        AddStandardIndexes(reg);
        doc.BeginEntChanges(0);
        for (int i = 0; i < 6; ++i)
            AddRecord(reg, "Cavy", i);
        doc.EndEntChanges(1, 0, 0);
        // A stale index: one record missing from it.
        reg.GetIndex(0)->m_entries.SetCount(reg.GetIndex(0)->GetCount() - 1);
        ASSERT_NE(CaptureState(reg).indexes, FreshOrders(reg));

        class CCancelAt : public CRecordingDisplay {
        public:
            BOOL PumpMessages() override { return ++pumps == cancelAt; }
            int pumps = 0, cancelAt = 0;
        } display;
        display.cancelAt = cancelAt;
        CMessageBoxScript script{IDYES};
        ASSERT_TRUE(doc.CheckAndRepair(FALSE, &display));
        EXPECT_EQ(CaptureState(reg).indexes, FreshOrders(reg)) << "cancelled at pump " << cancelAt;
        EXPECT_EQ(doc.updates, 1) << cancelAt;
    }
}

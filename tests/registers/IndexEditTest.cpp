#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/base/TempFile.h"

#include "foundation/MsgBox.h"
#include "foundation/TempFile.h"

#include "database/RegDocBatch.h"
#include "fields/IntFieldVal.h"

#include "tests/registers/EditFixture.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {
// Records added outside a batch go straight into every index.
class IndexEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        byName = AddTestIndex(reg, "byname", sortkind_deferred, {{TK_NAME, TRUE}});
        byCountDown = AddTestIndex(reg, "bycount", sortkind_deferred, {{TK_COUNT, FALSE}});
    }
    int Add(LPCTSTR name, int count)
    {
        CEnt* e = reg.NewEnt();
        if (name)
            e->SetTextFieldVal(TK_NAME, name);
        e->SetIntFieldVal(TK_COUNT, count);
        const int n = e->GetEntryNo();
        reg.AddNewEnt(e);
        return n;
    }
    CEditTestDoc doc;
    CReg& reg = doc.Reg();
    CRegIndex* byName = nullptr;
    CRegIndex* byCountDown = nullptr;
};

int PrivateTempFileCount()
{
    int n = 0;
    if (DIR* d = opendir(GetPrivateTempFolder())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                ++n;
        closedir(d);
    }
    return n;
}
}  // namespace

TEST_F(IndexEditTest, EqualKeysInsertAfterAndUnsetValuesComeLast)
{
    const int b1 = Add("B", 1);
    const int a = Add("A", 2);
    const int none = Add(nullptr, 3);
    const int b2 = Add("B", 4);
    const int b3 = Add("B", 5);
    const int c = Add("C", 6);
    EXPECT_EQ(IndexEntries(*byName), (std::vector<int>{a, b1, b2, b3, c, none}));
    EXPECT_EQ(IndexEntries(*byCountDown), (std::vector<int>{c, b3, b2, none, a, b1}));
    // A record whose key equals three others goes after them.
    const int b4 = Add("B", 7);
    EXPECT_EQ(byName->FindEnt(b4), 4);
    EXPECT_EQ(byName->FindEnt(b2), 2);
    EXPECT_EQ(byName->FindEnt(ENTRY_NONE), -1);
    // The incremental order is the order of a fresh build.
    EXPECT_EQ(CaptureState(reg).indexes, FreshOrders(reg));
    EXPECT_TRUE(byName->RemoveEnt(b2));
    EXPECT_FALSE(byName->RemoveEnt(b2));
    EXPECT_EQ(IndexEntries(*byName), (std::vector<int>{a, b1, b3, b4, c, none}));
}

TEST_F(IndexEditTest, RecordsOutsideTheSearchStayOut)
{
    auto* onlyBig = AddTestIndex(reg, "big", sortkind_deferred, {{TK_COUNT, TRUE}});
    AddCountCondition(*onlyBig, fcmp_greater, 10);
    Add("x", 5);
    const int big = Add("y", 50);
    EXPECT_EQ(IndexEntries(*onlyBig), std::vector<int>{big});
    // An index without conditions and mode 0 gets nothing; with mode 1, everything.
    auto* none = AddTestIndex(reg, "none", sortkind_deferred, {{TK_NAME, TRUE}});
    none->m_matchData.m_nMode = 0;
    none->Rebuild();
    EXPECT_EQ(none->GetCount(), 0);
    none->m_matchData.m_nMode = 1;
    none->Rebuild();
    EXPECT_EQ(none->GetCount(), 2);
}

TEST_F(IndexEditTest, TaggedNavigationKeepsItsCaches)
{
    std::vector<int> e;
    for (int i = 0; i < 10; ++i) {
        CString name;
        name.Format("N%02d", i);
        e.push_back(Add(name, i));
    }
    reg.UpdateEntTagBits(e[2], 1, 0, TRUE);
    reg.UpdateEntTagBits(e[5], 1, 0, TRUE);
    reg.UpdateEntTagBits(e[7], 1, 0, TRUE);
    byName->BuildTaggedVector();
    EXPECT_EQ(byName->FindFirstTagged(), 2);
    EXPECT_EQ(byName->FindLastTagged(), 7);
    EXPECT_EQ(byName->CountTagged(), 3);
    EXPECT_EQ(byName->FindNextTagged(3), 5);
    EXPECT_EQ(byName->FindNextTagged(7), 7);
    EXPECT_EQ(byName->FindNextTagged(8), -1);
    EXPECT_EQ(byName->FindPrevTagged(100), 7);
    EXPECT_EQ(byName->FindPrevTagged(4), 2);
    EXPECT_EQ(byName->FindPrevTagged(1), -1);

    // Removing the first tagged record: the next query scans again.
    byName->RemoveEnt(e[2]);
    EXPECT_EQ(byName->FindFirstTagged(), 4);
    EXPECT_EQ(byName->CountTagged(), 2);
    // A tagged record inserted in front moves the caches and joins the vector in order.
    reg.UpdateEntTagBits(e[0], 1, 0, TRUE);
    byName->RemoveEnt(e[0]);
    byName->InsertEnt(e[0]);
    EXPECT_EQ(byName->FindFirstTagged(), 0);
    EXPECT_EQ(byName->CountTagged(), 3);
    EXPECT_EQ(IndexEntries(*byName).size(), 9u);
    ASSERT_EQ(byName->m_taggedEntries.GetCount(), 3);
    EXPECT_EQ(byName->m_taggedEntries.GetAt(0), e[0]);
    EXPECT_EQ(byName->m_taggedEntries.GetAt(1), e[5]);
    // Untagging through the register takes it out of the vector.
    reg.UpdateEntTagBits(e[5], 1, 1, TRUE);
    EXPECT_EQ(byName->m_taggedEntries.GetCount(), 2);
    EXPECT_EQ(byName->FindNextTagged(1), byName->FindEnt(e[7]));
}

TEST_F(IndexEditTest, LargeIndexesGoThroughPrivateTemporaryFilesAndComeBack)
{
    for (int count : {9999, 10000}) {
        CRegIndex index(&reg);
        for (int i = 0; i < count; ++i)
            index.m_entries.Add(count - i);
        CTempFile file;
        const BOOL saved = index.SaveToTempFile(file);
        EXPECT_EQ(saved, count >= 10000) << count;
        if (!saved)
            continue;
        EXPECT_EQ(index.GetCount(), 0);
        struct stat st {};
        ASSERT_EQ(stat(file.GetFilePath(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(file.GetFilePath().Find(GetPrivateTempFolder()), 0);
        ASSERT_TRUE(index.ReloadFromTempFile(file));
        ASSERT_EQ(index.GetCount(), count);
        EXPECT_EQ(index.GetEntryAt(0), count);
        EXPECT_EQ(index.GetEntryAt(count - 1), 1);
        // A file cut short is refused, not half read.
        file.GetFile().SetLength(100);
        EXPECT_FALSE(index.ReloadFromTempFile(file));
        EXPECT_EQ(index.GetCount(), 0);
    }

    // A build over 12000 records leaves no temporary file behind and sorts like the
    // incremental upkeep did.
    for (int i = 0; i < 12000; ++i) {
        CString name;
        name.Format("R%05d", (i * 7919) % 12000);
        Add(name, i);
    }
    const std::vector<int> incremental = IndexEntries(*byName);
    const int before = PrivateTempFileCount();
    std::vector<CRegIndex*> both{byName, byCountDown};
    reg.BuildIndexesWithTempFiles(both, nullptr, nullptr, FALSE);
    EXPECT_EQ(PrivateTempFileCount(), before);
    EXPECT_EQ(IndexEntries(*byName), incremental);
    EXPECT_EQ(byCountDown->GetEntryAt(0), 11999);
}

TEST_F(IndexEditTest, ADamagedIndexAsksForARebuildAndNeverEndsTheProgram)
{
    for (int i = 0; i < 5; ++i)
        Add("x", i);
    int exits = 0;
    auto oldExit = SetFatalExitHandler([&](int) { ++exits; });
    for (int bad : {ENTRY_NONE, 3000}) {
        for (int answer : {IDNO, IDYES}) {
            byName->m_bCheckDeclined = FALSE;
            byName->m_entries.Add(bad);
            CMessageBoxScript script{answer};
            BOOL bRepair = FALSE;
            int steps = 0;
            while (doc.CheckIndexesIdleStep(bRepair) && ++steps < 100) {}
            ASSERT_EQ(script.GetAsked().size(), 1u) << bad;
            EXPECT_NE(script.GetAsked()[0].text.Find("invalid entry"), -1);
            EXPECT_NE(script.GetAsked()[0].nType & MB_ICONMASK, MB_ICONSTOP);
            EXPECT_EQ(bRepair, answer == IDYES);
            byName->m_entries.RemoveAt(byName->GetCount() - 1);
            // Declined, the same index is not asked about again.
            if (answer == IDNO) {
                byName->m_entries.Add(bad);
                CMessageBoxScript quiet;
                BOOL b = FALSE;
                for (int k = 0; k < 20 && doc.CheckIndexesIdleStep(b); ++k) {}
                EXPECT_TRUE(quiet.GetAsked().empty());
                byName->m_entries.RemoveAt(byName->GetCount() - 1);
            }
        }
    }
    // A duplicate is asked about the same way.
    byName->m_bCheckDeclined = FALSE;
    byName->m_entries.Add(byName->GetEntryAt(0));
    {
        CMessageBoxScript script{IDYES};
        BOOL bRepair = FALSE;
        for (int k = 0; k < 20 && doc.CheckIndexesIdleStep(bRepair); ++k) {}
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_NE(script.GetAsked()[0].text.Find("contains duplicates"), -1);
        EXPECT_TRUE(bRepair);
    }
    // The repair it leads to puts the index right.
    {
        CMessageBoxScript script{IDYES};
        ASSERT_TRUE(doc.CheckAndRepair(FALSE));
    }
    EXPECT_EQ(CaptureState(reg).indexes, FreshOrders(reg));
    EXPECT_EQ(exits, 0);
    SetFatalExitHandler(oldExit);
}

TEST_F(IndexEditTest, ANewSortOrderOrSearchRefillsTheIndex)
{
    for (int i = 0; i < 8; ++i) {
        CString name;
        name.Format("N%d", (i * 3) % 8);
        Add(name, i);
    }
    // Copying the index's own order changes nothing.
    EXPECT_FALSE(byName->SetSortOrder(byName->m_compareData));
    CEntCompareData byCountUp;
    byCountUp.AddKey(reg.NewFieldCompareData(TK_COUNT, 1));
    byName->SetSortAndSearch(&byCountUp, nullptr, nullptr);
    EXPECT_EQ(IndexEntries(*byName), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    CEntMatchData small;
    auto* cond = new CIntFieldMatchData(TK_COUNT);
    cond->m_nCondition = fcond_specific;
    cond->m_nOperator = fcmp_less;
    cond->m_nValue = 3;
    small.AddCondition(cond);
    byName->SetSortAndSearch(nullptr, &small, byCountDown);
    EXPECT_EQ(IndexEntries(*byName), (std::vector<int>{0, 1, 2}));
    // Records that meet the new search arrive at their places.
    const int n = Add("Z", -5);
    EXPECT_EQ(byName->FindEnt(n), 0);
}

// Records stored again with other keys, inside a batch and outside one, are found in each
// index by the keys they were filed by: in an index of 100,000 records a store looks at a few
// entries of it, also for a record the index's search kept out, never at the whole index.
TEST(IndexRestoreTest, RecordsStoredAgainAreFoundByTheirKeysNotByPassingOverTheIndex)
{
    constexpr int kRecords = 100000, kStores = 1000;
    for (const BOOL bInBatch : {TRUE, FALSE}) {
        CEditTestDoc doc;
        CReg& reg = doc.Reg();
        // Kept up to date at once and at the end of a batch; the one by count holds only the
        // records counted (the odd ones here).
        CRegIndex* pCounted = AddTestIndex(reg, "counted", sortkind_immediate, {{TK_COUNT, TRUE}});
        AddCountCondition(*pCounted, fcmp_greater, 0);
        AddTestIndex(reg, "byname", sortkind_deferred, {{TK_NAME, TRUE}});
        {
            CRegDocBatch batch(&doc);
            for (int i = 0; i < kRecords; ++i) {
                CString name;
                name.Format("Cavy %06d", i);
                AddRecord(reg, name, i % 2 ? i : 0);
            }
            batch.Commit();
        }
        ASSERT_EQ(pCounted->GetCount(), kRecords / 2);
        const unsigned long long before = CRegIndex::GetEntriesLookedAt();
        {
            std::unique_ptr<CRegDocBatch> pBatch(bInBatch ? new CRegDocBatch(&doc) : nullptr);
            // Every hundredth record: half of them come into the counted index, half move in it.
            for (int k = 0; k < kStores; ++k) {
                const int n = k * (kRecords / kStores) + k % 2;
                CEnt* e = reg.BeginEditEnt(n);
                CString name;
                name.Format("Renamed %06d", kRecords - n);
                e->SetTextFieldVal(TK_NAME, name);
                e->SetIntFieldVal(TK_COUNT, kRecords + n);
                reg.StoreEditedEnt(e);
            }
            if (pBatch)
                pBatch->Commit();
        }
        const unsigned long long looked = CRegIndex::GetEntriesLookedAt() - before;
        // Each store takes the record out of both indexes and puts it in again, each time by a
        // halving that looks at a dozen entries or so (a scan of the index would look at
        // tens of thousands).
        EXPECT_LT(looked, 100ull * kStores) << (bInBatch ? "in a batch" : "outside a batch");
        EXPECT_EQ(pCounted->GetCount(), kRecords / 2 + kStores / 2);
        // Stored again with a change that no key reads (the notes), a record keeps its place in
        // the index kept at once without a halving; the other is put right at the batch's end.
        const unsigned long long beforeNotes = CRegIndex::GetEntriesLookedAt();
        {
            std::unique_ptr<CRegDocBatch> pBatch(bInBatch ? new CRegDocBatch(&doc) : nullptr);
            for (int k = 0; k < kStores; ++k) {
                CEnt* e = reg.BeginEditEnt(k * (kRecords / kStores) + 1);
                e->SetTextFieldVal(TK_NOTES, "Weighed again");
                reg.StoreEditedEnt(e);
            }
            if (pBatch)
                pBatch->Commit();
        }
        if (bInBatch)
            EXPECT_EQ(CRegIndex::GetEntriesLookedAt() - beforeNotes, 0ull);
        else
            EXPECT_LT(CRegIndex::GetEntriesLookedAt() - beforeNotes, 50ull * kStores);
        EXPECT_EQ(pCounted->GetCount(), kRecords / 2 + kStores / 2);
        std::vector<std::vector<int>> orders;
        for (int i = 0; i < reg.GetIndexCount(); ++i)
            orders.push_back(IndexEntries(*reg.GetIndex(i)));
        EXPECT_EQ(orders, FreshOrders(reg));
    }
}

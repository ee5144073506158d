#include "platform/base/Assert.h"
#include "platform/base/FileImage.h"
#include "platform/base/MessageBox.h"

#include "foundation/MsgBox.h"

#include "database/IndexKeyTable.h"
#include "registers/Cluster.h"
#include "registers/PageFile.h"

#include "tests/registers/EditFixture.h"
#include "tests/registers/RegTestDoc.h"
#include "tests/support/FileSizeLimit.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
CString NameOf(int i)
{
    CString s;
    // Names in an order unlike the entry numbers.
    s.Format("Cavy %03d-%d", (i * 37) % 101, i);
    return s;
}

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddStandardIndexes(reg);
        doc.BeginEntChanges(0);
        for (int i = 0; i < 30; ++i)
            AddRecord(reg, NameOf(i), i * 10, i > 0 ? (i - 1) / 3 : ENTRY_NONE);
        doc.EndEntChanges(1, 0, 0);
        doc.SetModifiedFlag(FALSE);
        reg.SetModified(FALSE);
    }

    // A mix of everything a batch does: new records (one linking to an old one), renamed
    // and relinked records, a record stored twice, tags set.
    void MakeChanges()
    {
        AddRecord(reg, "Aaron", 5, 4);
        AddRecord(reg, "Zebedee", 999);
        for (int n : {3, 7, 12, 20}) {
            CEnt* e = reg.BeginEditEnt(n);
            e->SetTextFieldVal(TK_NAME, NameOf(n) + " renamed");
            e->SetRefFieldVal(TK_PARENT, n == 3 ? 25 : 1);
            e->SetIntFieldVal(TK_COUNT, 1000 + n);
            reg.StoreEditedEnt(e);
        }
        CEnt* again = reg.BeginEditEnt(7);
        again->SetTextFieldVal(TK_NAME, "Twice");
        reg.StoreEditedEnt(again);
        CEnt* cancelled = reg.BeginEditEnt(9);
        cancelled->SetTextFieldVal(TK_NAME, "Never");
        reg.CancelEditEnt(cancelled);
        reg.UpdateEntTagBits(5, 0x3, 0, TRUE);
        reg.UpdateEntTagBits(8, 0x1, 0, TRUE);
    }

    // Records 30 .. nEnd - 1 added after the fixture's, then the records of `deleted` deleted,
    // each in a batch of its own, and the file saved as opened.pdb in a new folder of the name,
    // which it gives.
    CString SaveWithGaps(const char* folderName, int nEnd, const std::vector<int>& deleted)
    {
        const CString folder = TempFolder(folderName);
        doc.BeginEntChanges(0);
        for (int i = 30; i < nEnd; ++i)
            AddRecord(reg, NameOf(i), i * 10, (i - 1) / 3);
        doc.EndEntChanges(1, 0, 0);
        doc.BeginEntChanges(0);
        for (const int n : deleted)
            EXPECT_TRUE(reg.DeleteEntNo(n)) << n;
        doc.EndEntChanges(1, 0, 0);
        EXPECT_TRUE(doc.OnSaveDocument(folder + "/opened.pdb"));
        return folder;
    }

    CEditTestDoc doc;
    CReg& reg = doc.Reg();
};
}  // namespace

TEST_F(BatchTest, CommittedRecordsHaveLinksAndIndexesOfAFreshSort)
{
    EXPECT_EQ(CaptureState(reg).links, ExpectedLinks(reg));
    EXPECT_EQ(CaptureState(reg).indexes, FreshOrders(reg));
    EXPECT_EQ(reg.GetIndex(0)->GetCount(), 30);
}

TEST_F(BatchTest, RollbackLeavesEverythingAsBefore)
{
    const CRegState before = CaptureState(reg);
    const int freeNext = reg.m_allocMap.GetNextSearch();
    doc.BeginEntChanges(0);
    MakeChanges();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.SumRegCounters(), 6);
    doc.EndEntChanges(0, 0, 1);
    EXPECT_TRUE(CaptureState(reg) == before);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(reg.m_allocMap.GetCount(), 30);
    EXPECT_EQ(reg.m_allocMap.GetNextSearch(), freeNext);
    // The indexes' tagged views follow the restored tags.
    EXPECT_EQ(reg.GetIndex(0)->CountTagged(), 0);
}

TEST_F(BatchTest, ABatchScopeLeftByAnExceptionIsUndone)
{
    const CRegState before = CaptureState(reg);
    EXPECT_THROW(
        {
            CRegDocBatch batch(&doc);
            MakeChanges();
            // Half-done work when the exception comes: a new record not yet added, an edit
            // not yet stored.
            reg.NewEnt()->SetTextFieldVal(TK_NAME, "Pending");
            reg.BeginEditEnt(2)->SetTextFieldVal(TK_NAME, "Open");
            AfxThrowUserException();
        },
        CUserException);
    EXPECT_FALSE(doc.IsChangesInProgress());
    EXPECT_FALSE(reg.IsBatchOpen());
    EXPECT_TRUE(CaptureState(reg) == before);
    EXPECT_FALSE(doc.IsModified());

    // Ended, the scope leaves the batch alone; the next batch opens as usual.
    {
        CRegDocBatch batch(&doc);
        AddRecord(reg, "Kept", 1);
        batch.Commit();
        EXPECT_FALSE(batch.IsOpen());
    }
    EXPECT_FALSE(doc.IsChangesInProgress());
    EXPECT_EQ(reg.GetEntCount(), 31);
    {
        CRegDocBatch batch(&doc);
        AddRecord(reg, "Dropped", 2);
    }
    EXPECT_FALSE(doc.IsChangesInProgress());
    EXPECT_EQ(reg.GetEntCount(), 31);
}

// Invariants a caller can break stop the program where asserts are on.
TEST(BatchDeathTest, ASecondBeginOrAnEndWithoutABatchFires)
{
    if (!PV_ASSERTS_ON)
        GTEST_SKIP() << "built without PEDIVAR_ASSERTS";
    CEditTestDoc doc;
    EXPECT_DEATH(doc.EndEntChanges(changes_commit, changes_notrim, changes_notag),
                 "assertion failed: m_batchDoc.bChangesInProgress");
    CRegDocBatch batch(&doc);
    EXPECT_DEATH(doc.BeginEntChanges(changes_interactive), "assertion failed: !m_batchDoc.bChangesInProgress");
    // A register's own batch opens only once the document's is begun.
    EXPECT_DEATH(doc.Reg().BeginEntChanges(changes_interactive), "assertion failed: !m_bBatchOpen");
}

TEST(BatchDeathTest, AnEntryOutsideTheSortTableFires)
{
    if (!PV_ASSERTS_ON)
        GTEST_SKIP() << "built without PEDIVAR_ASSERTS";
    CEditTestDoc doc;
    CEntCompareData order;
    order.AddKey(new CFieldCompareData(TK_NAME));
    CIndexKeyTable table(&doc.Reg(), order, nullptr);
    table.Reserve(10);
    EXPECT_EQ(table.CompareKeys(0, 9), 0);
    EXPECT_DEATH(table.CompareKeys(0, ENTRY_NONE), "assertion failed: a >= 0 && a < m_nEntries");
}

TEST_F(BatchTest, CommitKeepsChangesWithLinksAndIndexesOfAFreshSort)
{
    doc.BeginEntChanges(0);
    MakeChanges();
    doc.EndEntChanges(1, 0, 0);
    const CRegState after = CaptureState(reg);
    EXPECT_EQ(after.links, ExpectedLinks(reg));
    EXPECT_EQ(after.indexes, FreshOrders(reg));
    EXPECT_EQ(reg.GetEnt(7)->GetTextFieldVal(TK_NAME), "Twice");
    EXPECT_EQ(reg.GetEnt(9)->GetTextFieldVal(TK_NAME), NameOf(9));
    EXPECT_EQ(reg.GetEnt(3)->GetRefFieldVal(TK_PARENT), 25);
    EXPECT_EQ(reg.GetEntTagBits(5), 0x3u);
    EXPECT_EQ(reg.GetIndex(0)->CountTagged(), 2);
    EXPECT_EQ(reg.GetBatch().totalNew.GetCount(), 2);
    EXPECT_EQ(reg.GetBatch().totalChanged.GetCount(), 4);
    // Nothing of the batch is left over.
    EXPECT_EQ(reg.GetBatch().beforeImages.GetCount(), 0u);
    EXPECT_EQ(reg.GetBatch().editSources.size(), 0u);
    EXPECT_FALSE(reg.IsNoTrim());
}

TEST_F(BatchTest, LinkedRecordsOfRecordsWhoseLinksStayAreLeftAlone)
{
    // Record 13 links to 4, whose back-link to it is lost (as in a damaged file).
    const DWORD lost = PackLinkRef(13, reg.GetRegNo(), ref_a_father);
    ASSERT_TRUE(reg.GetEnt(4)->RemoveBackRef(lost));
    reg.MarkEntChanged(4);
    const int limit = reg.GetResidentLimit(), target = reg.GetTrimTarget();
    reg.SetResidentLimit(0, 0);
    reg.TrimResidentEnts(TRUE);
    reg.SetResidentLimit(limit, target);
    ASSERT_EQ(reg.GetCluster(0)->GetDirtyMask(), 0u);

    doc.BeginEntChanges(0);
    for (int n : {10, 11, 13}) {
        CEnt* e = reg.BeginEditEnt(n);
        e->SetTextFieldVal(TK_NAME, NameOf(n) + " renamed");
        if (n == 11)
            e->SetRefFieldVal(TK_PARENT, 3);  // the link it had
        reg.StoreEditedEnt(e);
    }
    doc.EndEntChanges(1, 0, 0);

    // 3 keeps the back-links of 10 and 11 as they were; 4 is given the lost one again.
    const DWORD dirty = reg.GetCluster(0)->GetDirtyMask();
    EXPECT_EQ(dirty & (1u << 3), 0u);
    EXPECT_NE(dirty & (1u << 4), 0u);
    EXPECT_EQ(CaptureState(reg).links, ExpectedLinks(reg));
    EXPECT_EQ(reg.GetEnt(3)->GetBackRefCount(), 3);
    EXPECT_EQ(reg.GetEnt(4)->GetBackRefCount(), 3);
    EXPECT_EQ(CaptureState(reg).indexes, FreshOrders(reg));
}

TEST_F(BatchTest, SmallAndLargeBatchesGiveTheOrderOfAFreshSort)
{
    // 3 changes are filed one by one; 40 changes of a register of 70 are rebuilt wholesale.
    for (int changes : {3, 40}) {
        doc.BeginEntChanges(0);
        for (int k = 0; k < changes; ++k)
            AddRecord(reg, NameOf(200 + k), 5000 + k, k % 30);
        for (int n = 0; n < 30 && n < changes; ++n) {
            CEnt* e = reg.BeginEditEnt(n);
            e->SetTextFieldVal(TK_NAME, NameOf(n + 300));
            reg.StoreEditedEnt(e);
        }
        doc.EndEntChanges(1, 0, 0);
        const CRegState after = CaptureState(reg);
        EXPECT_EQ(after.indexes, FreshOrders(reg)) << changes;
        EXPECT_EQ(after.links, ExpectedLinks(reg)) << changes;
    }
}

TEST_F(BatchTest, BeforeImagesBeyondTheBudgetGoToThePageFileAndComeBack)
{
    // No room: every before-image goes to the page file; the room of one record kept unpacked:
    // the first images stay in memory, the others go to the page file.
    for (const int limit : {0, 1}) {
        SCOPED_TRACE(limit);
        reg.SetResidentLimit(limit, limit / 2);
        const CRegState before = CaptureState(reg);
        doc.BeginEntChanges(0);
        for (int n = 0; n < 30; ++n) {
            CEnt* e = reg.BeginEditEnt(n);
            e->SetTextFieldVal(TK_NAME, NameOf(n + 500));
            e->SetRefFieldVal(TK_PARENT, 29);
            reg.StoreEditedEnt(e);
        }
        const CRegBatchState& b = reg.GetBatch();
        EXPECT_EQ(b.beforeImages.GetCount() + b.pagePositions.size(), 30u);
        EXPECT_LE(b.beforeImages.GetBytes(), reg.GetBeforeImageBudget());
        if (limit == 0)
            EXPECT_EQ(b.beforeImages.GetCount(), 0u);
        else
            EXPECT_GT(b.beforeImages.GetCount(), 0u);
        EXPECT_GT(b.pagePositions.size(), 0u);
        ASSERT_TRUE(doc.GetPageFile().IsOpen());
        // The snapshots read the values the batch began with, from memory or the page file.
        for (int n : {0, 29})
            EXPECT_EQ(reg.GetEnt(n)->GetTextFieldVal(TK_NAME, CEnt::modeEditSnapshot), NameOf(n)) << n;
        doc.EndEntChanges(0, 0, 0);
        EXPECT_TRUE(CaptureState(reg) == before);
    }

    // Committed, the images are released and the page file is deleted.
    doc.BeginEntChanges(0);
    for (int n = 0; n < 12; ++n) {
        CEnt* e = reg.BeginEditEnt(n);
        e->SetRefFieldVal(TK_PARENT, 29);
        reg.StoreEditedEnt(e);
    }
    doc.EndEntChanges(1, 0, 0);
    EXPECT_FALSE(doc.GetPageFile().IsOpen());
    EXPECT_EQ(CaptureState(reg).links, ExpectedLinks(reg));
    EXPECT_EQ(CaptureState(reg).indexes, FreshOrders(reg));
}

// The snapshot of a record edited in a batch reads its values as the batch found them, its
// before-image kept in memory or written to the page file, however often it is edited again.
TEST_F(BatchTest, EditSnapshotKeepsTheValuesTheBatchBeganWith)
{
    for (const int limit : {1000, 2}) {
        SCOPED_TRACE(limit);
        reg.SetResidentLimit(limit, limit / 2);
        const CRegState before = CaptureState(reg);
        for (const BOOL bCommit : {FALSE, TRUE}) {
            doc.BeginEntChanges(0);
            for (int n = 10; n < 14; ++n) {
                CEnt* e = reg.BeginEditEnt(n);
                e->SetTextFieldVal(TK_NAME, NameOf(n + 300));
                reg.StoreEditedEnt(e);
            }
            CEnt* e = reg.BeginEditEnt(5);
            EXPECT_EQ(e->GetIntFieldVal(TK_COUNT, CEnt::modeEditSnapshot), 50);
            e->SetTextFieldVal(TK_NAME, "First");
            e->SetIntFieldVal(TK_COUNT, 77);
            reg.StoreEditedEnt(e);
            e = reg.BeginEditEnt(5);
            e->SetTextFieldVal(TK_NAME, NameOf(5));  // set back
            e->SetIntFieldVal(TK_COUNT, 78);         // changed a second time
            reg.StoreEditedEnt(e);
            e = reg.BeginEditEnt(5);
            e->SetIntFieldVal(TK_COUNT, 1);
            reg.CancelEditEnt(e);
            CEnt* now = reg.GetEnt(5);
            EXPECT_EQ(now->GetTextFieldVal(TK_NAME, CEnt::modeEditSnapshot), NameOf(5));
            EXPECT_EQ(now->GetIntFieldVal(TK_COUNT, CEnt::modeEditSnapshot), 50);
            EXPECT_EQ(now->GetIntFieldVal(TK_COUNT), 78);
            EXPECT_EQ(reg.GetEnt(12)->GetTextFieldVal(TK_NAME, CEnt::modeEditSnapshot), NameOf(12));
            doc.EndEntChanges(bCommit, 0, 0);
            if (!bCommit) {
                EXPECT_TRUE(CaptureState(reg) == before);
            }
        }
        EXPECT_EQ(reg.GetEnt(5)->GetIntFieldVal(TK_COUNT), 78);
        EXPECT_EQ(reg.GetEnt(5)->GetTextFieldVal(TK_NAME), NameOf(5));
        EXPECT_EQ(CaptureState(reg).indexes, FreshOrders(reg));
        // The next round starts from the records as they were made.
        doc.BeginEntChanges(0);
        for (int n : {5, 10, 11, 12, 13}) {
            CEnt* e = reg.BeginEditEnt(n);
            e->SetTextFieldVal(TK_NAME, NameOf(n));
            e->SetIntFieldVal(TK_COUNT, n * 10);
            reg.StoreEditedEnt(e);
        }
        doc.EndEntChanges(1, 0, 0);
    }
}

// Save rules 9 and 10 (database/FileFormat.h).
TEST_F(BatchTest, AFullDiskUndoesTheBatchAndKeepsEarlierCommits)
{
    // An earlier committed batch.
    doc.BeginEntChanges(0);
    CEnt* e = reg.BeginEditEnt(2);
    e->SetTextFieldVal(TK_NAME, "Committed before");
    reg.StoreEditedEnt(e);
    doc.EndEntChanges(1, 0, 0);
    const CRegState committed = CaptureState(reg);

    // No room for before-images in memory: they all go to the page file, which fills up.
    reg.SetResidentLimit(0, 0);
    CMessageBoxScript script{IDOK};
    {
        CFileSizeLimit limit(120);
        doc.BeginEntChanges(0);
        for (int n = 0; n < 10; ++n) {
            CEnt* c = reg.BeginEditEnt(n);
            c->SetTextFieldVal(TK_NAME, NameOf(n + 700));
            reg.StoreEditedEnt(c);
        }
        AddRecord(reg, "Lost", 1);
        doc.EndEntChanges(1, 0, 0);
    }
    EXPECT_TRUE(doc.WasLastBatchFailed());
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_NE(script.GetAsked()[0].text.Find("paging error"), -1) << script.GetAsked()[0].text.GetString();
    EXPECT_NE(script.GetAsked()[0].nType & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_TRUE(CaptureState(reg) == committed);
    EXPECT_EQ(reg.GetEnt(2)->GetTextFieldVal(TK_NAME), "Committed before");

    // The program goes on: the next batch works.
    doc.BeginEntChanges(0);
    CEnt* later = reg.BeginEditEnt(4);
    later->SetTextFieldVal(TK_NAME, "Later");
    reg.StoreEditedEnt(later);
    doc.EndEntChanges(1, 0, 0);
    EXPECT_FALSE(doc.WasLastBatchFailed());
    EXPECT_EQ(reg.GetEnt(4)->GetTextFieldVal(TK_NAME), "Later");
}

TEST_F(BatchTest, FlagsAndTagsOfACommit)
{
    // Begin and rollback without changes restore the flags as they were at the beginning.
    doc.SetModifiedFlag(TRUE);
    doc.SetExtensiveChanges(TRUE);
    doc.BeginEntChanges(0);
    doc.SetModifiedFlag(FALSE);
    doc.EndEntChanges(0, 0, 0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.IsExtensiveChanges());
    doc.SetModifiedFlag(FALSE);
    EXPECT_FALSE(doc.IsExtensiveChanges());

    // Tagging as inserted and updated manually, only when asked for and set up.
    doc.m_bTags = TRUE;
    reg.SetSetting("TagInsertedRecords", "1");
    reg.SetSetting("TagUpdatedRecords", "1");
    for (DWORD tag : {0u, 1u}) {
        doc.BeginEntChanges(0);
        const int added = AddRecord(reg, tag ? "Tagged" : "Untagged", 77 + static_cast<int>(tag));
        CEnt* e = reg.BeginEditEnt(static_cast<int>(10 + tag));
        e->SetIntFieldVal(TK_COUNT, 4242 + static_cast<int>(tag));
        reg.StoreEditedEnt(e);
        doc.EndEntChanges(1, 0, tag);
        EXPECT_EQ(reg.GetEntTagBits(added), tag ? REG_TAG_INSERTED_MANUALLY : 0u);
        EXPECT_EQ(reg.GetEntTagBits(static_cast<int>(10 + tag)), tag ? REG_TAG_UPDATED_MANUALLY : 0u);
    }
    // The change counters are well beyond 5: a commit marks extensive changes.
    EXPECT_TRUE(doc.IsExtensiveChanges());
}

TEST_F(BatchTest, DiscardedAndCancelledRecordsGiveEverythingBack)
{
    doc.BeginEntChanges(0);
    CEnt* e = reg.NewEnt();
    const int n = e->GetEntryNo();
    reg.DiscardNewEnt(e);
    CEnt* again = reg.NewEnt();
    EXPECT_EQ(again->GetEntryNo(), n);
    reg.DiscardNewEnt(again);

    CEnt* source = reg.GetEnt(6);
    CEnt* copy = reg.BeginEditEnt(6);
    EXPECT_EQ(reg.GetEnt(6), copy);
    reg.CancelEditEnt(copy);
    EXPECT_EQ(reg.GetEnt(6), source);

    // Storing a record added in the same batch keeps no before-image.
    const int added = AddRecord(reg, "Fresh", 3);
    CEnt* c = reg.BeginEditEnt(added);
    c->SetIntFieldVal(TK_COUNT, 4);
    reg.StoreEditedEnt(c);
    EXPECT_EQ(reg.GetBatch().changed.GetCount(), 0);
    EXPECT_EQ(reg.GetBatch().beforeImages.GetCount(), 0u);
    doc.EndEntChanges(1, 0, 0);
    EXPECT_EQ(CaptureState(reg).indexes, FreshOrders(reg));
}

// Records edited in a batch read their edit snapshot from the records they were copied from.
// Released at a trim, they are kept and filled again for the next records read, which hold no
// snapshot and read as those records.
TEST_F(BatchTest, EditedRecordsReleasedAndFilledAgainHoldNoSnapshot)
{
    doc.BeginEntChanges(0);
    for (int n = 0; n < 30; n += 2) {
        CEnt* e = reg.BeginEditEnt(n);
        e->SetTextFieldVal(TK_NAME, NameOf(n) + " renamed");
        reg.StoreEditedEnt(e);
    }
    doc.EndEntChanges(1, 0, 0);
    // Everything packed and released, then read again two by two.
    reg.SetResidentLimit(4, 2);
    reg.TrimResidentEnts(TRUE);
    for (int round = 0; round < 2; ++round)
        for (int n = 0; n < 30; ++n) {
            CEnt* e = reg.GetEnt(n);
            ASSERT_TRUE(e);
            EXPECT_FALSE(e->HasEditSnapshot()) << n;
            EXPECT_EQ(e->GetTextFieldVal(TK_NAME), n % 2 == 0 ? NameOf(n) + " renamed" : NameOf(n)) << n;
            EXPECT_EQ(e->GetTextFieldVal(TK_NAME, CEnt::modeEditSnapshot), e->GetTextFieldVal(TK_NAME)) << n;
            reg.TrimResidentEnts(FALSE);
        }
}

// Records edited while packed are unpacked once, into the copy, and their stored bytes are the
// before-image: a cancelled edit and a rolled-back batch leave every byte of the clusters as it
// was, and the snapshots read the values the batch found.
TEST_F(BatchTest, PackedRecordsEditedAndUndoneKeepTheirStoredBytes)
{
    const int limit = reg.GetResidentLimit(), target = reg.GetTrimTarget();
    reg.SetResidentLimit(0, 0);
    reg.TrimResidentEnts(TRUE);
    reg.SetResidentLimit(limit, target);
    ASSERT_EQ(reg.GetResidentCount(), 0);
    const std::vector<BYTE> before(reg.GetCluster(0)->GetData().GetData(),
                                   reg.GetCluster(0)->GetData().GetData() + reg.GetCluster(0)->GetData().GetSize());

    doc.BeginEntChanges(0);
    CEnt* cancelled = reg.BeginEditEnt(9);
    cancelled->SetTextFieldVal(TK_NAME, "Never");
    reg.CancelEditEnt(cancelled);
    EXPECT_EQ(reg.GetResidentEnt(9), nullptr);
    for (int n : {2, 4, 6}) {
        CEnt* e = reg.BeginEditEnt(n);
        e->SetTextFieldVal(TK_NAME, "Changed");
        e->SetRefFieldVal(TK_PARENT, 29);
        reg.StoreEditedEnt(e);
        if (n == 4) {
            CEnt* again = reg.BeginEditEnt(n);
            again->SetIntFieldVal(TK_COUNT, 7);
            reg.StoreEditedEnt(again);
        }
    }
    for (int n : {2, 4, 6}) {
        EXPECT_EQ(reg.GetEnt(n)->GetTextFieldVal(TK_NAME, CEnt::modeEditSnapshot), NameOf(n)) << n;
        EXPECT_EQ(reg.GetEnt(n)->GetIntFieldVal(TK_COUNT, CEnt::modeEditSnapshot), n * 10) << n;
    }
    EXPECT_EQ(reg.GetBatch().beforeImages.GetCount(), 3u);
    doc.EndEntChanges(0, 0, 0);

    reg.SetResidentLimit(0, 0);
    reg.TrimResidentEnts(TRUE);
    reg.SetResidentLimit(limit, target);
    const CPooledBytes& after = reg.GetCluster(0)->GetData();
    EXPECT_TRUE(std::vector<BYTE>(after.GetData(), after.GetData() + after.GetSize()) == before);
    EXPECT_EQ(CaptureState(reg).links, ExpectedLinks(reg));
}

namespace {
// Every cluster's stored form as a save writes it (the changed slots packed first): its bytes and
// its flag words; clusters that hold nothing are left out.
std::vector<std::vector<BYTE>> StoredClusters(CReg& reg)
{
    std::vector<std::vector<BYTE>> clusters;
    for (int c = 0; c <= reg.GetHighestCluster(); ++c) {
        CCluster* p = reg.GetCluster(c);
        if (!p)
            continue;
        if (p->GetDirtyMask())
            p->Pack(reg.m_allocMap.GetWord(c));
        std::vector<BYTE> bytes(p->GetData().GetData(), p->GetData().GetData() + p->GetData().GetSize());
        bool bAny = !bytes.empty();
        for (int i = 0; i < CCluster::nSlots; ++i) {
            bytes.push_back(BYTE(p->GetFlagWord(i)));
            bytes.push_back(BYTE(p->GetFlagWord(i) >> 8));
            bAny = bAny || p->GetFlagWord(i) != 0;
        }
        if (bAny)
            clusters.push_back(std::move(bytes));
    }
    return clusters;
}

// Each record's values, flag word and back-links, which do not depend on when it was packed (its bytes do:
// the words of its texts are numbered as they are first packed).
std::map<int, std::string> RecordValues(CReg& reg)
{
    std::map<int, std::string> values;
    for (int n = reg.m_allocMap.FindNextEnt(0); n < ENTRY_NONE; n = reg.m_allocMap.FindNextEnt(n + 1)) {
        CEnt* e = reg.GetEnt(n);
        CString text;
        text.Format("%s|%d|%d|%u|%d", e->GetTextFieldVal(TK_NAME).GetString(), e->GetIntFieldVal(TK_COUNT),
                    e->GetRefOrDefault(TK_PARENT, ENTRY_NONE), static_cast<unsigned>(reg.GetEntFlags(n)),
                    e->GetBackRefCount());
        // The back-link words in their places, a word left 0 by a removed one included.
        for (int i = 0; i < e->GetBackRefSlots(); ++i)
            text.AppendFormat(" %08x", static_cast<unsigned>(e->GetBackRef(i)));
        values[n] = text.GetString();
    }
    return values;
}

// A large batch of the fixture's kind: records linking to records of the batch and to older ones,
// with flag words of their own, old records edited.
void MakeLargeBatch(CReg& reg, int nRecords, int& most)
{
    most = 0;
    for (int k = 0; k < nRecords; ++k) {
        CEnt* e = reg.NewEnt();
        e->SetTextFieldVal(TK_NAME, NameOf(500 + k));
        e->SetIntFieldVal(TK_COUNT, k % 40);
        e->SetRefFieldVal(TK_PARENT, k >= 10 ? e->GetEntryNo() - 10 : k);
        e->m_dwFlags = 0x20 | static_cast<DWORD>(k % 3);
        reg.AddNewEnt(e);
        most = std::max(most, reg.GetResidentCount());
        if (k % 50 == 0) {
            CEnt* old = reg.BeginEditEnt(k / 50 + 1);
            old->SetIntFieldVal(TK_COUNT, 900 + k);
            reg.StoreEditedEnt(old);
        }
    }
}
}  // namespace

// A batch that adds far more records than the register keeps unpacked packs those it added as it
// goes, keeping about the resident limit unpacked; its commit gives every record the values, the
// back-links (in their places) and the index orders that the same batch gives when everything
// stays unpacked.
TEST_F(BatchTest, ALargeBatchKeepsNoMoreThanTheResidentLimitOfItsNewRecordsUnpacked)
{
    CEditTestDoc plainDoc;
    CReg& plain = plainDoc.Reg();
    AddStandardIndexes(plain);
    for (CRegDoc* pDoc : {static_cast<CRegDoc*>(&doc), static_cast<CRegDoc*>(&plainDoc)}) {
        CReg& r = *pDoc->GetReg(0);
        if (&r == &plain) {
            pDoc->BeginEntChanges(0);
            for (int i = 0; i < 30; ++i)
                AddRecord(r, NameOf(i), i * 10, i > 0 ? (i - 1) / 3 : ENTRY_NONE);
            pDoc->EndEntChanges(1, 0, 0);
        }
        // A back-link word left 0 (record 9's, from record 28, linked elsewhere now), and every
        // record packed: the batch's records that link to them give back-links to packed records.
        pDoc->BeginEntChanges(0);
        CEnt* e = r.BeginEditEnt(28);
        e->SetRefFieldVal(TK_PARENT, 2);
        r.StoreEditedEnt(e);
        pDoc->EndEntChanges(1, 0, 0);
        r.SetResidentLimit(0, 0);
        r.TrimResidentEnts(TRUE);
        r.SetResidentLimit(&r == &plain ? 100000 : 64, &r == &plain ? 50000 : 32);
        int most = 0;
        pDoc->BeginEntChanges(0);
        MakeLargeBatch(r, 400, most);
        if (&r == &reg) {
            EXPECT_LE(most, 64 + 1);
        }
        pDoc->EndEntChanges(1, 0, 0);
        EXPECT_EQ(r.GetEntCount(), 430);
        EXPECT_EQ(CaptureState(r).links, ExpectedLinks(r));
        EXPECT_EQ(CaptureState(r).indexes, FreshOrders(r));
    }
    // Record 9 took its new back-link in the word left 0, in its bytes, as a record unpacked takes it.
    for (CReg* r : {&reg, &plain})
        EXPECT_EQ(r->GetEnt(9)->GetBackRefSlots(), r->GetEnt(9)->GetBackRefCount());
    EXPECT_EQ(RecordValues(reg), RecordValues(plain));
    EXPECT_EQ(CaptureState(reg).links, CaptureState(plain).links);
    EXPECT_EQ(CaptureState(reg).indexes, CaptureState(plain).indexes);
}

// What a caller may hold in a batch is never packed under it: a record it asked for, one it is
// making, one it is editing; a trim point lets go of the records handed out before it, as
// outside a batch.
TEST_F(BatchTest, ARecordACallerHoldsIsNotPackedUnderIt)
{
    reg.SetResidentLimit(64, 32);
    doc.BeginEntChanges(0);
    const int asked = AddRecord(reg, "Asked for", 1);
    CEnt* pAsked = reg.GetEnt(asked);
    CEnt* pMaking = reg.NewEnt();
    pMaking->SetTextFieldVal(TK_NAME, "Being made");
    CEnt* pEditing = reg.BeginEditEnt(20);
    pEditing->SetIntFieldVal(TK_COUNT, 2);
    int most = 0;
    MakeLargeBatch(reg, 300, most);
    EXPECT_LE(most, 64 + 3);
    EXPECT_EQ(reg.GetResidentEnt(asked), pAsked);
    EXPECT_EQ(pAsked->GetTextFieldVal(TK_NAME), "Asked for");
    EXPECT_EQ(reg.GetResidentEnt(pMaking->GetEntryNo()), pMaking);
    EXPECT_EQ(reg.GetResidentEnt(20), pEditing);
    reg.StoreEditedEnt(pEditing);
    reg.AddNewEnt(pMaking);

    doc.UpdateRegs(FALSE);
    MakeLargeBatch(reg, 100, most);
    EXPECT_EQ(reg.GetResidentEnt(asked), nullptr);
    doc.EndEntChanges(1, 0, 0);
    EXPECT_EQ(reg.GetEnt(asked)->GetTextFieldVal(TK_NAME), "Asked for");
    EXPECT_EQ(reg.GetEnt(20)->GetIntFieldVal(TK_COUNT), 2);
    EXPECT_EQ(CaptureState(reg).links, ExpectedLinks(reg));
    EXPECT_EQ(CaptureState(reg).indexes, FreshOrders(reg));
}

// A batch rolled back after packing records it added leaves every record, every stored byte and
// every flag word as the batch found them, a free slot's left-over flags included.
TEST_F(BatchTest, RollbackAfterPackingRestoresEveryRecord)
{
    doc.BeginEntChanges(0);
    CEnt* e = reg.BeginEditEnt(29);
    e->m_dwFlags = 0x7;
    reg.StoreEditedEnt(e);
    doc.EndEntChanges(1, 0, 0);
    doc.BeginEntChanges(0);
    reg.DeleteEntNo(29);
    doc.EndEntChanges(1, 0, 0);
    const CRegState before = CaptureState(reg);
    const std::vector<std::vector<BYTE>> stored = StoredClusters(reg);

    reg.SetResidentLimit(64, 32);
    doc.BeginEntChanges(0);
    int most = 0;
    MakeLargeBatch(reg, 300, most);
    EXPECT_LE(most, 64 + 1);
    doc.EndEntChanges(0, 0, 0);
    EXPECT_TRUE(CaptureState(reg) == before);
    EXPECT_TRUE(StoredClusters(reg) == stored);
}

// A large batch's commit packs the records it changed, as a save packs them, once their
// back-links are written and before the indexes read their keys: the records lie in a file read
// into memory, whose pages go back as their clusters are packed. Values, back-links and orders
// are those of the same batch with every record left unpacked until the save, and both files
// saved afterwards hold the same bytes.
TEST_F(BatchTest, ALargeBatchPacksTheRecordsItChangedAtItsCommit)
{
    // A slot emptied in a cluster that the batch changes.
    const CString folder = SaveWithGaps("batch-pack-changed", 200, {199});
    ASSERT_FALSE(HasFailure());
    const CString path = folder + "/opened.pdb";

    CEditTestDoc packed, unpacked;
    ASSERT_TRUE(packed.OnOpenDocument(path));
    ASSERT_TRUE(unpacked.OnOpenDocument(path));
    packed.Reg().SetResidentLimit(100, 20);
    unpacked.Reg().SetResidentLimit(100000, 50000);
    for (CEditTestDoc* pDoc : {&packed, &unpacked}) {
        CReg& r = pDoc->Reg();
        pDoc->BeginEntChanges(0);
        for (int n = 0; n < 199; n += 3) {
            CEnt* e = r.BeginEditEnt(n);
            e->SetTextFieldVal(TK_NAME, NameOf(n + 400));
            e->SetIntFieldVal(TK_COUNT, 7000 - n);
            if (n % 9 == 0)
                e->SetRefFieldVal(TK_PARENT, n == 0 ? 5 : 2);
            r.StoreEditedEnt(e);
        }
        pDoc->EndEntChanges(1, 0, 0);
        if (pDoc == &packed) {
            // Nothing the batch changed is left unpacked or waiting to be packed.
            EXPECT_EQ(r.GetResidentCount(), 0);
            for (int c = 0; c <= r.m_allocMap.GetLastWordIndex(); ++c) {
                if (const CCluster* pCluster = r.GetCluster(c)) {
                    EXPECT_EQ(pCluster->GetDirtyMask(), 0u) << c;
                }
            }
        } else {
            EXPECT_GT(r.GetResidentCount(), 60);
        }
        EXPECT_EQ(CaptureState(r).links, ExpectedLinks(r));
        EXPECT_EQ(CaptureState(r).indexes, FreshOrders(r));
    }
    EXPECT_EQ(RecordValues(packed.Reg()), RecordValues(unpacked.Reg()));
    EXPECT_EQ(CaptureState(packed.Reg()).indexes, CaptureState(unpacked.Reg()).indexes);

    ASSERT_TRUE(packed.OnSaveDocument(folder + "/packed.pdb"));
    ASSERT_TRUE(unpacked.OnSaveDocument(folder + "/unpacked.pdb"));
    EXPECT_EQ(ReadFileBytes(folder + "/packed.pdb"), ReadFileBytes(folder + "/unpacked.pdb"));
    CEditTestDoc back;
    ASSERT_TRUE(back.OnOpenDocument(folder + "/packed.pdb"));
    EXPECT_EQ(RecordValues(back.Reg()), RecordValues(unpacked.Reg()));
}

// The before-images of records edited where they lie in the file read into memory stay there,
// held for the batch, while the batch's new records move their clusters' bytes out of the file
// and the pages nothing else holds go back: undone, the batch leaves every stored byte as it
// found it; committed, it gives every record the values it was given.
TEST_F(BatchTest, BeforeImagesInTheFileOutliveTheirClustersBytes)
{
    // Free slots in every cluster, which the batch's new records take (the last freed first).
    std::vector<int> freed;
    for (int n = 125; n > 0; n -= 8)
        freed.push_back(n);
    const CString folder = SaveWithGaps("batch-images-in-file", 128, freed);
    ASSERT_FALSE(HasFailure());
    const CString path = folder + "/opened.pdb";

    for (const BOOL bCommit : {FALSE, TRUE}) {
        SCOPED_TRACE(bCommit);
        CEditTestDoc opened;
        ASSERT_TRUE(opened.OnOpenDocument(path));
        CReg& r = opened.Reg();
        const CRegState before = CaptureState(r);
        const std::map<int, std::string> values = RecordValues(r);
        r.SetResidentLimit(0, 0);
        r.TrimResidentEnts(TRUE);
        const std::vector<std::vector<BYTE>> stored = StoredClusters(r);
        ASSERT_TRUE(r.GetFileImage());
        ASSERT_TRUE(r.GetCluster(0)->GetData().IsBorrowed());

        r.SetResidentLimit(8, 4);
        opened.BeginEntChanges(0);
        for (int n = 0; n < 128; n += 2) {
            if (!r.IsEntAllocated(n))
                continue;
            CEnt* e = r.BeginEditEnt(n);
            e->SetTextFieldVal(TK_NAME, NameOf(n + 600));
            e->SetIntFieldVal(TK_COUNT, 3000 + n);
            r.StoreEditedEnt(e);
        }
        const CBeforeImages& images = r.GetBatch().beforeImages;
        ASSERT_GT(images.GetCount(), 0u);
        for (size_t i = 0; i < images.GetCount(); ++i)
            EXPECT_TRUE(images.GetAt(i).bInFile) << images.GetAt(i).nEntry;
        int most = 0;
        MakeLargeBatch(r, 16, most);
        opened.UpdateRegs(FALSE);
        for (int c = 0; c < 4; ++c)
            EXPECT_FALSE(r.GetCluster(c)->GetData().IsBorrowed()) << c;
        // Every page that nothing holds goes back now: the images' pages must not be among them.
        r.GetFileImage()->ReleaseUnheld();
        for (int n : {0, 64, 126})
            EXPECT_EQ(r.GetEnt(n)->GetTextFieldVal(TK_NAME, CEnt::modeEditSnapshot), NameOf(n)) << n;
        opened.EndEntChanges(bCommit, 0, 0);

        if (!bCommit) {
            EXPECT_TRUE(StoredClusters(r) == stored);
            EXPECT_TRUE(CaptureState(r) == before);
            EXPECT_EQ(RecordValues(r), values);
            continue;
        }
        for (int n = 0; n < 128; n += 2)
            if (r.IsEntAllocated(n) && n % 8 != 5) {
                EXPECT_EQ(r.GetEnt(n)->GetTextFieldVal(TK_NAME), NameOf(n + 600)) << n;
                EXPECT_EQ(r.GetEnt(n)->GetIntFieldVal(TK_COUNT), 3000 + n) << n;
            }
        EXPECT_EQ(CaptureState(r).links, ExpectedLinks(r));
        EXPECT_EQ(CaptureState(r).indexes, FreshOrders(r));
        ASSERT_TRUE(opened.OnSaveDocument(folder + "/saved.pdb"));
        CEditTestDoc back;
        ASSERT_TRUE(back.OnOpenDocument(folder + "/saved.pdb"));
        EXPECT_EQ(RecordValues(back.Reg()), RecordValues(r));
    }
}

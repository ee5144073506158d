// Indexes kept up to date record by record, merged at the end of large batches and read
// again after their keys were dropped give, after any mix of edits, the order of a fresh
// build: records by their keys, records equal on every key by entry number.
#include "fields/RefFieldVal.h"

#include "tests/registers/EditFixture.h"

#include <gtest/gtest.h>
#include <random>

namespace {
// Few names, dates and counts, so that many records share every key.
const char* const kNames[] = {"Apricot", "bramble", "Br\xc3\xa4mble", "Clover", "clover", "Dandelion"};

CRegIndex* AddIndex(CReg& reg, LPCTSTR name, int nSortKind, std::initializer_list<CFieldCompareData*> keys)
{
    auto* pIndex = new CRegIndex(&reg);
    pIndex->m_strName = name;
    pIndex->m_strTitle = name;
    pIndex->m_nSortKind = nSortKind;
    pIndex->m_matchData.m_nMode = 1;
    pIndex->m_bTagCachesEnabled = nSortKind == sortkind_deferred;
    for (CFieldCompareData* pKey : keys)
        pIndex->m_compareData.AddKey(pKey);
    reg.AddIndex(pIndex);
    return pIndex;
}

CFieldCompareData* Key(CReg& reg, EField field, BOOL bAscending, int nOption = 1)
{
    CFieldCompareData* pKey = reg.NewFieldCompareData(field, nOption);
    pKey->SetAscending(bAscending);
    return pKey;
}

// Each index's order worked out from the records themselves, as the value kinds compare
// them (CEnt::CompareFields), records equal on every key in entry order.
std::vector<std::vector<int>> RecordOrders(CReg& reg)
{
    std::vector<std::vector<int>> orders;
    for (int i = 0; i < reg.GetIndexCount(); ++i) {
        const CRegIndex& index = *reg.GetIndex(i);
        std::vector<int> entries;
        for (int e = reg.m_allocMap.FindNextEnt(0); e < ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
            if (reg.GetEnt(e)->Matches(index.m_matchData))
                entries.push_back(e);
        std::stable_sort(entries.begin(), entries.end(), [&](int a, int b) {
            return reg.GetEnt(a)->CompareFields(*reg.GetEnt(b), index.m_compareData) < 0;
        });
        orders.push_back(entries);
    }
    return orders;
}

class IndexUpkeepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddIndex(reg, "byname", sortkind_deferred, {Key(reg, TK_NAME, TRUE)});
        // By the parent's name (a key through a link), then by date, newest first.
        AddIndex(reg, "byparent", sortkind_deferred, {Key(reg, TK_PARENT, TRUE, 0), Key(reg, TK_DATE, FALSE)});
        AddIndex(reg, "bycount", sortkind_immediate, {Key(reg, TK_COUNT, TRUE)});
        CRegIndex* big =
            AddIndex(reg, "bigdown", sortkind_deferred, {Key(reg, TK_COUNT, FALSE), Key(reg, TK_NAME, FALSE)});
        AddCountCondition(*big, fcmp_greater, 4);
        big->Rebuild();
    }

    int Pick() { return live[rng() % live.size()]; }

    // A random change to a record in hand: a name, parent, count or date, or a cleared one.
    void Change(CEnt& e)
    {
        switch (rng() % 5) {
        case 0:
            e.SetTextFieldVal(TK_NAME, kNames[rng() % 6]);
            break;
        case 1:
            if (rng() % 4 == 0)
                e.ClearFieldVal(TK_PARENT);
            else
                e.SetRefFieldVal(TK_PARENT, Pick());
            break;
        case 2:
            e.SetIntFieldVal(TK_COUNT, static_cast<int>(rng() % 8));
            break;
        case 3:
            e.SetDateFieldVal(TK_DATE, 2020 + static_cast<int>(rng() % 3), 1, 1);
            break;
        default:
            e.ClearFieldVal(rng() % 2 ? TK_NAME : TK_DATE);
            break;
        }
    }

    // n records added in a batch of their own.
    void AddCommitted(int n)
    {
        doc.BeginEntChanges(0);
        for (int i = 0; i < n; ++i)
            live.push_back(AddInBatch());
        doc.EndEntChanges(1, 0, 0);
    }

    int AddInBatch()
    {
        CEnt* e = reg.NewEnt();
        e->SetTextFieldVal(TK_NAME, kNames[rng() % 6]);
        e->SetIntFieldVal(TK_COUNT, static_cast<int>(rng() % 8));
        if (!live.empty())
            e->SetRefFieldVal(TK_PARENT, Pick());
        const int n = e->GetEntryNo();
        reg.AddNewEnt(e);
        return n;
    }

    // A batch of nChanges stored records and a few new ones, kept or undone.
    void Batch(int nChanges, bool bCommit)
    {
        doc.BeginEntChanges(0);
        std::vector<int> added;
        for (int k = 0; k < nChanges; ++k) {
            if (rng() % 6 == 0) {
                added.push_back(AddInBatch());
                continue;
            }
            CEnt* e = reg.BeginEditEnt(Pick());
            Change(*e);
            if (rng() % 3 == 0)
                Change(*e);
            reg.StoreEditedEnt(e);
        }
        doc.EndEntChanges(bCommit ? 1 : 0, 0, 0);
        if (bCommit)
            live.insert(live.end(), added.begin(), added.end());
    }

    void Delete()
    {
        const int n = Pick();
        ASSERT_TRUE(reg.DeleteEntNo(n));
        live.clear();
        for (int e = reg.m_allocMap.FindNextEnt(0); e < ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
            live.push_back(e);
    }

    // Mixed batches, deletions and dropped keys on a register of 160 records, each round
    // checked against a fresh build and an order worked out from the records.
    void RandomEdits(int nRounds)
    {
        doc.BeginEntChanges(0);
        for (int i = 0; i < 160; ++i)
            live.push_back(AddInBatch());
        doc.EndEntChanges(1, 0, 0);
        ASSERT_EQ(CaptureState(reg).indexes, FreshOrders(reg));
        ASSERT_EQ(CaptureState(reg).indexes, RecordOrders(reg));

        for (int round = 0; round < nRounds; ++round) {
            const int kind = static_cast<int>(rng() % 10);
            if (kind < 5)
                Batch(1 + static_cast<int>(rng() % 4), true);  // filed record by record
            else if (kind < 7)
                Batch(25 + static_cast<int>(rng() % 40), true);  // large: the whole register's order
            else if (kind < 8)
                Batch(10, false);
            else if (kind < 9)
                Delete();
            else
                // Keys dropped, as after opening a file: read again from the records.
                for (int i = 0; i < reg.GetIndexCount(); ++i)
                    reg.GetIndex(i)->DropKeys();
            const std::vector<std::vector<int>> orders = CaptureState(reg).indexes;
            ASSERT_EQ(orders, FreshOrders(reg)) << "round " << round << " kind " << kind;
            ASSERT_EQ(orders, RecordOrders(reg)) << "round " << round << " kind " << kind;
            ASSERT_EQ(CaptureState(reg).links, ExpectedLinks(reg)) << "round " << round;
        }
    }

    // Indexes of the orders the fixture's have, with other searches, and of orders that share
    // keys with them: a record's keys are read once for all that make them, and the moved
    // records of one order sorted once.
    void AddIndexesOfTheSameOrders()
    {
        // The first of its order holds fewer records than the later one.
        CRegIndex* fewer = AddIndex(reg, "byname-few", sortkind_deferred, {Key(reg, TK_NAME, TRUE)});
        AddCountCondition(*fewer, fcmp_greater, 5);
        fewer->Rebuild();
        AddIndex(reg, "byname-all", sortkind_deferred, {Key(reg, TK_NAME, TRUE)});
        CRegIndex* parent =
            AddIndex(reg, "byparent-few", sortkind_deferred, {Key(reg, TK_PARENT, TRUE, 0), Key(reg, TK_DATE, FALSE)});
        AddCountCondition(*parent, fcmp_less, 3);
        parent->Rebuild();
        AddIndex(reg, "bigdown-all", sortkind_deferred, {Key(reg, TK_COUNT, FALSE), Key(reg, TK_NAME, FALSE)});
        // Orders of their own whose keys others make too, in other places.
        AddIndex(reg, "bydate-name", sortkind_deferred, {Key(reg, TK_DATE, FALSE), Key(reg, TK_NAME, TRUE)});
        AddIndex(reg, "byparent-only", sortkind_deferred, {Key(reg, TK_PARENT, TRUE, 0)});
    }

    // Rounds of new records as an import adds them: each batch an eighth of the register
    // (merged, not filed record by record), its records' parents among the older records and
    // those added earlier in the same batch, now and then a parent renamed.
    void GrowInBatches(int nRounds)
    {
        AddCommitted(160);
        for (int round = 0; round < nRounds; ++round) {
            doc.BeginEntChanges(0);
            std::vector<int> added;
            const size_t n = live.size() / 8;
            for (size_t k = 0; k < n; ++k) {
                CEnt* e = reg.NewEnt();
                e->SetTextFieldVal(TK_NAME, kNames[rng() % 6]);
                e->SetIntFieldVal(TK_COUNT, static_cast<int>(rng() % 8));
                e->SetDateFieldVal(TK_DATE, 2020 + static_cast<int>(rng() % 3), 1, 1);
                if (!added.empty() && rng() % 3 == 0)
                    e->SetRefFieldVal(TK_PARENT, added[rng() % added.size()]);
                else if (rng() % 8 != 0)
                    e->SetRefFieldVal(TK_PARENT, Pick());
                added.push_back(e->GetEntryNo());
                reg.AddNewEnt(e);
            }
            if (round % 3 == 1) {
                CEnt* e = reg.BeginEditEnt(Pick());
                e->SetTextFieldVal(TK_NAME, kNames[rng() % 6]);
                reg.StoreEditedEnt(e);
            }
            doc.EndEntChanges(1, 0, 0);
            live.insert(live.end(), added.begin(), added.end());
            const std::vector<std::vector<int>> orders = CaptureState(reg).indexes;
            ASSERT_EQ(orders, FreshOrders(reg)) << "round " << round;
            ASSERT_EQ(orders, RecordOrders(reg)) << "round " << round;
        }
    }

    CEditTestDoc doc;
    CReg& reg = doc.Reg();
    std::mt19937 rng{20240511};
    std::vector<int> live;
};
}  // namespace

TEST_F(IndexUpkeepTest, RandomEditsKeepTheOrderOfAFreshBuild)
{
    RandomEdits(50);
}

TEST_F(IndexUpkeepTest, ManyBatchesOfNewRecordsAreMergedInTheOrderOfAFreshBuild)
{
    GrowInBatches(12);
}

TEST_F(IndexUpkeepTest, IndexesOfOneOrderWithOtherSearchesKeepTheOrderOfAFreshBuild)
{
    AddIndexesOfTheSameOrders();
    RandomEdits(50);
}

TEST_F(IndexUpkeepTest, IndexesOfOneOrderGrownInBatchesKeepTheOrderOfAFreshBuild)
{
    AddIndexesOfTheSameOrders();
    GrowInBatches(12);
}

// Where the keys of a large batch's new records for every index would pass the keys' budget,
// the commit merges the indexes a few at a time (indexes of one order apart too) and keeps
// their keys within the budget.
TEST_F(IndexUpkeepTest, IndexesMergedAFewAtATimeKeepTheOrderOfAFreshBuild)
{
    AddIndexesOfTheSameOrders();
    CRegIndex::SetKeysBudget(4096);
    GrowInBatches(12);
    size_t nKept = 0;
    for (int i = 0; i < reg.GetIndexCount(); ++i)
        nKept += reg.GetIndex(i)->GetKeysMemoryBytes();
    CRegIndex::SetKeysBudget(0);
    EXPECT_LE(nKept, 4096u);
}

// A register that keeps few records unpacked packs a large batch's records while its commit
// reads their keys, and reads them again from their packed form where it needs them.
TEST_F(IndexUpkeepTest, RecordsPackedWhileALargeBatchIsMergedKeepTheOrderOfAFreshBuild)
{
    reg.SetResidentLimit(24, 12);
    AddCommitted(400);
    ASSERT_EQ(CaptureState(reg).indexes, FreshOrders(reg));
    // Kept keys, then keys dropped as after opening a file, then kept again.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; round == 1 && i < reg.GetIndexCount(); ++i)
            reg.GetIndex(i)->DropKeys();
        reg.TrimResidentEnts(TRUE);
        Batch(300, true);
        const std::vector<std::vector<int>> orders = CaptureState(reg).indexes;
        ASSERT_EQ(orders, FreshOrders(reg)) << "round " << round;
        ASSERT_EQ(orders, RecordOrders(reg)) << "round " << round;
        ASSERT_EQ(CaptureState(reg).links, ExpectedLinks(reg)) << "round " << round;
    }
}

// A batch that changes nothing, committed on indexes that keep no keys (as after opening a
// file), reads none: reading them would read every record of the register. New records are then
// filed by keys read when they are.
TEST_F(IndexUpkeepTest, ABatchThatTouchedNothingReadsNoKeys)
{
    AddCommitted(40);
    for (int i = 0; i < reg.GetIndexCount(); ++i)
        reg.GetIndex(i)->DropKeys();
    doc.BeginEntChanges(0);
    doc.EndEntChanges(1, 0, 0);
    for (int i = 0; i < reg.GetIndexCount(); ++i)
        EXPECT_TRUE(reg.GetIndex(i)->m_nSortKind != sortkind_deferred || !reg.GetIndex(i)->HasKeys()) << i;
    AddCommitted(3);
    EXPECT_EQ(CaptureState(reg).indexes, FreshOrders(reg));
    EXPECT_EQ(CaptureState(reg).indexes, RecordOrders(reg));
}

TEST_F(IndexUpkeepTest, KeysDroppedForTheBudgetAreReadAgainWhenNeeded)
{
    // Room for no index's keys but the one in hand: they are dropped and read again all the time.
    CRegIndex::SetKeysBudget(1);
    RandomEdits(25);
    CRegIndex::SetKeysBudget(0);
}

TEST_F(IndexUpkeepTest, AnOrderUnlikeTheKeysIsPutRightWhenTheKeysAreRead)
{
    AddCommitted(40);
    CRegIndex* byName = reg.GetIndex(0);
    const std::vector<int> fresh = IndexEntries(*byName);
    // Records equal on the key in another order, as a file written elsewhere may hold them.
    std::vector<int> shuffled = fresh;
    std::reverse(shuffled.begin(), shuffled.end());
    byName->m_entries.Assign(shuffled);
    byName->m_nLowestChanged = 39;
    EXPECT_EQ(byName->FindEnt(fresh[3]), 3);
    EXPECT_EQ(IndexEntries(*byName), fresh);
    EXPECT_EQ(byName->m_nLowestChanged, 0);
    // A record stored behind the index's back is found where the index holds it all the same.
    CEnt* e = reg.GetEnt(fresh[0]);
    e->SetTextFieldVal(TK_NAME, "Zebedee");
    EXPECT_TRUE(byName->RemoveEnt(fresh[0]));
    EXPECT_EQ(byName->InsertEnt(fresh[0]), 39);
}

// The same when the index holds no keys (as after opening a file) and a large batch merges its
// changed records into it: the order is put right, not kept around the moved records.
TEST_F(IndexUpkeepTest, AnOrderUnlikeTheKeysIsPutRightByALargeBatch)
{
    // Byte keys, and number keys in a descending order.
    AddIndex(reg, "bycount-down", sortkind_deferred, {Key(reg, TK_COUNT, FALSE)});
    AddCommitted(40);
    for (CRegIndex* pIndex : {reg.GetIndex(0), reg.GetIndex(4)}) {
        std::vector<int> shuffled = IndexEntries(*pIndex);
        std::reverse(shuffled.begin(), shuffled.end());
        pIndex->m_entries.Assign(shuffled);
        ASSERT_FALSE(pIndex->HasKeys());
    }
    Batch(20, true);
    EXPECT_EQ(CaptureState(reg).indexes, FreshOrders(reg));
    EXPECT_EQ(CaptureState(reg).indexes, RecordOrders(reg));
}

// A large batch merged into indexes that keep no keys walks each index once, reading the keys
// of the records that stay where they lie. Records of the batch equal on every key to records
// that stay go among them by entry number, and an order unlike the keys found partway through
// the walk, after records of the batch have been placed, is put right all the same.
TEST_F(IndexUpkeepTest, ALargeBatchWalksAnIndexWithoutKeysInTheOrderOfAFreshBuild)
{
    enum EFault { none, earlyPair, lateRecord, lastRecord };
    struct CCase {
        const char* what;
        const char* editedName;  // the name every edited record takes
        EFault fault;
    };
    const CCase cases[] = {
        {"every edited record named as many that stay", "Clover", none},
        {"edited records placed between records that stay", "bramble", none},
        {"two records out of order near the start", "Clover", earlyPair},
        {"a record out of order three quarters in", "Clover", lateRecord},
        {"the last record out of order", "Apricot", lastRecord},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.what);
        CEditTestDoc caseDoc;
        CReg& r = caseDoc.Reg();
        AddIndex(r, "byname", sortkind_deferred, {Key(r, TK_NAME, TRUE)});
        AddIndex(r, "bycount-name", sortkind_deferred, {Key(r, TK_COUNT, FALSE), Key(r, TK_NAME, TRUE)});
        AddIndex(r, "bycount", sortkind_deferred, {Key(r, TK_COUNT, FALSE)});
        caseDoc.BeginEntChanges(0);
        for (int i = 0; i < 150; ++i) {
            CEnt* e = r.NewEnt();
            e->SetTextFieldVal(TK_NAME, kNames[i % 6]);
            e->SetIntFieldVal(TK_COUNT, i % 4);
            r.AddNewEnt(e);
        }
        caseDoc.EndEntChanges(1, 0, 0);
        // A third of the records, those whose entry number is a multiple of three, are edited.
        const auto isEdited = [](int e) { return e % 3 == 0; };
        for (int i = 0; i < r.GetIndexCount(); ++i) {
            CRegIndex* pIndex = r.GetIndex(i);
            pIndex->DropKeys();
            std::vector<int> entries = IndexEntries(*pIndex);
            // Records that stay, moved where their keys do not put them.
            const auto nameOf = [&](int e) { return std::string(r.GetEnt(e)->GetTextOrDefault(TK_NAME, "")); };
            const auto firstStayingFrom = [&](size_t from, const std::string& unlike) {
                for (size_t p = from; p < entries.size(); ++p)
                    if (!isEdited(entries[p]) && nameOf(entries[p]) != unlike)
                        return p;
                return entries.size();
            };
            if (c.fault == earlyPair) {
                const size_t a = firstStayingFrom(0, "");
                const size_t b = firstStayingFrom(entries.size() / 2, nameOf(entries[a]));
                std::swap(entries[a], entries[b]);
            } else if (c.fault == lateRecord || c.fault == lastRecord) {
                const size_t from = c.fault == lateRecord ? entries.size() * 3 / 4 : 0;
                std::string last;
                for (size_t p = entries.size(); p-- > 0 && last.empty();)
                    if (!isEdited(entries[p]))
                        last = nameOf(entries[p]);
                const size_t p = firstStayingFrom(from, last);
                const int moved = entries[p];
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(p));
                entries.push_back(moved);
            }
            pIndex->m_entries.Assign(entries);
            ASSERT_FALSE(pIndex->HasKeys());
        }
        caseDoc.BeginEntChanges(0);
        for (int e = r.m_allocMap.FindNextEnt(0); e < ENTRY_NONE; e = r.m_allocMap.FindNextEnt(e + 1)) {
            if (!isEdited(e))
                continue;
            CEnt* pEnt = r.BeginEditEnt(e);
            pEnt->SetIntFieldVal(TK_COUNT, (e / 3) % 4);
            pEnt->SetTextFieldVal(TK_NAME, c.editedName);
            r.StoreEditedEnt(pEnt);
        }
        caseDoc.EndEntChanges(1, 0, 0);
        EXPECT_EQ(CaptureState(r).indexes, FreshOrders(r));
        EXPECT_EQ(CaptureState(r).indexes, RecordOrders(r));
    }
}

TEST_F(IndexUpkeepTest, ADamagedIndexIsKeptUpWithoutReadingPastItsKeys)
{
    AddCommitted(10);
    // Entries the register does not hold, far past its records (the idle check reports them).
    CRegIndex* byName = reg.GetIndex(0);
    byName->m_entries.Add(5000);
    byName->m_entries.InsertAt(0, 70000);
    const int n = AddRecord(reg, "Aaron", 1);  // outside a batch: straight into every index
    EXPECT_EQ(byName->GetCount(), 13);
    EXPECT_GE(byName->FindEnt(n), 0);
    // Without records, they have no keys: after every record, by entry number.
    EXPECT_EQ(byName->GetEntryAt(11), 5000);
    EXPECT_EQ(byName->GetEntryAt(12), 70000);
    EXPECT_TRUE(byName->RemoveEnt(n));
    EXPECT_EQ(byName->GetCount(), 12);
}

// A large batch committed on indexes that keep no keys (as after opening a file) reads no keys
// for an index whose keys none of its records changed: the records stay where they are, those
// deleted leave. Whatever else the batch does to the index's keys puts it in the order of a fresh
// build all the same.
TEST_F(IndexUpkeepTest, ALargeBatchReadsNoKeysForAnIndexWhoseKeysItLeftAlone)
{
    // What the batch does besides giving each record it edits a new date.
    enum EOther { sameNames, oneNameChanged, oneNameCleared, oneRecordAdded, someDeleted, nothingElse };
    // Whether the index by name reads keys (its entries are written anew; the merge keeps none of
    // the keys it reads): a deletion in a batch places the records the batch touched so far at
    // once, which reads them either way.
    enum EKeys { readsNone, readsKeys, either };
    struct CCase {
        const char* what;
        EOther other;
        EKeys keys;
    };
    const CCase cases[] = {
        {"dates only", nothingElse, readsNone},          {"names set to the names they had", sameNames, readsNone},
        {"one name changed", oneNameChanged, readsKeys}, {"one name cleared", oneNameCleared, readsKeys},
        {"one record added", oneRecordAdded, readsKeys}, {"some of the edited records deleted", someDeleted, either},
    };
    AddCommitted(160);
    CRegIndex* byName = reg.GetIndex(0);
    ASSERT_EQ(byName->m_strName, "byname");
    for (const CCase& c : cases) {
        for (int i = 0; i < reg.GetIndexCount(); ++i)
            reg.GetIndex(i)->DropKeys();
        const unsigned nGeneration = byName->m_entries.GetGeneration();
        // Every third record, far more than a batch that places its records one by one.
        std::vector<int> edited;
        for (size_t k = 0; k < live.size(); k += 3)
            edited.push_back(live[k]);
        doc.BeginEntChanges(0);
        for (size_t k = 0; k < edited.size(); ++k) {
            const int n = edited[k];
            CEnt* e = reg.BeginEditEnt(n);
            e->SetDateFieldVal(TK_DATE, 2001 + static_cast<int>(k % 7), 1 + static_cast<int>(k % 12), 1);
            if (c.other == sameNames)
                e->SetTextFieldVal(TK_NAME, e->GetTextOrDefault(TK_NAME, ""));
            else if (c.other == oneNameChanged && k == 17)
                e->SetTextFieldVal(TK_NAME, "Aardvark");
            else if (c.other == oneNameCleared && k == 3)
                e->ClearFieldVal(TK_NAME);
            reg.StoreEditedEnt(e);
            if (c.other == oneRecordAdded && k == 5) {
                AddInBatch();
            } else if (c.other == someDeleted && k % 9 == 4) {
                ASSERT_TRUE(reg.DeleteEntNo(n));
            }
        }
        doc.EndEntChanges(1, 0, 0);
        live.clear();
        for (int e = reg.m_allocMap.FindNextEnt(0); e < ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
            live.push_back(e);
        if (c.keys != either) {
            EXPECT_EQ(byName->m_entries.GetGeneration() != nGeneration, c.keys == readsKeys) << c.what;
            EXPECT_FALSE(byName->HasKeys()) << c.what;
        }
        const std::vector<std::vector<int>> orders = CaptureState(reg).indexes;
        EXPECT_EQ(orders, FreshOrders(reg)) << c.what;
        EXPECT_EQ(orders, RecordOrders(reg)) << c.what;
    }
}

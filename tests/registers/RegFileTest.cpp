// The database file: a full document saved and opened again, the bytes the block puts where,
// damaged and crafted files, old versions and failed saves.
#include "platform/base/Archive.h"
#include "platform/base/FileFault.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"

#include "resources/Resources.h"

#include "foundation/PromptException.h"

#include "database/ArchiveWithProgress.h"
#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "database/SavedSearch.h"
#include "fields/FieldVal.h"
#include "registers/Cluster.h"
#include "registers/RegTransientState.h"

#include "tests/registers/RegTestDoc.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {
// What the message of a refused open adds: for damage, what the words and the number say; for a
// file that does not read at all, what was kept and what to do.
const CString kDamagedAdvice =
    "\n\nThe file is damaged: the words in brackets name the part of it that does not read, and the number after "
    "them the check that found it. It was not opened, and it is left as it was. Open a backup of the database, or a "
    "previous version of it, instead.";
const CString kNotReadAdvice = "\n\nIt was not opened, and it is left as it was. If it is your database, open a "
                               "backup of it, or a previous version of it, instead.";

CString TempPath(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    CString path;
    path.Format("%s/%s", dir ? dir : "/tmp", name);
    return path;
}

class RegFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }

    // 70 records in register 0 (three clusters, the third partly filled, one record deleted
    // from the middle), 5 in register 1 linking to them; an index, tags, saved searches,
    // settings, named strings, autocomplete words and configurable objects.
    static void Fill(CTestRegDoc& doc)
    {
        CReg& r0 = doc.Reg(0);
        for (int i = 0; i < 70; ++i)
            AddTestRecord(r0, i, i > 0 && i % 5 == 0 ? 1 : ENTRY_NONE);
        CReg& r1 = doc.Reg(1);
        for (int i = 0; i < 5; ++i)
            AddTestRecord(r1, 100 + i);
        delete r0.ChangeSlot(CReg::slotRemove, 40, nullptr);
        r0.FreeEntNo(40);

        auto* pIndex = new CRegIndex(&r0);
        pIndex->m_strName = "byname";
        pIndex->m_strTitle = "By ~Name~";
        pIndex->m_strDescription = "all of them";
        for (int n = 69; n >= 0; --n)
            if (n != 40)
                pIndex->m_entries.Add(n);
        std::unique_ptr<CFieldVal> sample(GetTestKindConfig().NewFieldVal(TK_NAME));
        pIndex->m_compareData.AddKey(sample->NewCompareData(TK_NAME, &r0, 0));
        r0.AddIndex(pIndex);

        r0.m_dwActiveTags = 0x5;
        r0.m_tagMasks.SetDWordAt(3, 0x80000001);
        r0.m_tagMatched.Set(3);
        r0.m_tagDefs[1].m_strLabel = "Show stock";
        r0.m_tagPattern.m_dwMask = 0x3;
        r0.m_tagPattern.m_nMode = 0;

        auto* pSearch = new CSavedSearch;
        pSearch->m_strName = "Boars";
        pSearch->m_compareData.AddKey(sample->NewCompareData(TK_NAME, &r0, 0));
        r0.m_savedSearches[1].Add(pSearch);
        r0.m_namedStrings.SetAt("Name", "Call Name\nName\nName\nName\n12");
        r0.m_simpleSearchFields.Add(TK_NAME);
        r0.m_simpleSearchFields.Add(TK_NOTES);
        r0.m_strSimpleSearchQuery = "highfield";
        r0.m_settings.SetAt("txtfldsetting_1", "a,1");

        doc.GetAutocompleteData().Add("Abyssinian");
        doc.GetAutocompleteData().Add("Teddy");
        doc.SetNamedString("Owner", "J. Smith");
        doc.SetDocFlags(0x21);
        doc.GetConfigObjectMapMgr(2)->m_definitions.SetAt("Heading", "a,Arial,14");
        doc.GetConfigObjectMapMgr(2)->m_ids.SetAt("Heading", 7);
        r0.GetListManager(5)->m_definitions.SetAt("Stud card", "a,x");
        r0.GetListManager(5)->m_ids.SetAt("Stud card", 3);
    }

    static void ExpectSameRecords(CReg& a, CReg& b)
    {
        ASSERT_EQ(a.GetEntCount(), b.GetEntCount());
        const EField fields[] = {TK_NAME,   TK_NOTES, TK_FLAG,   TK_DATE,    TK_TIME,
                                 TK_AMOUNT, TK_COUNT, TK_PARENT, TK_CHILDREN};
        for (int n = 0; n <= a.m_allocMap.GetHighestEntry(); ++n) {
            ASSERT_EQ(a.IsEntAllocated(n), b.IsEntAllocated(n)) << n;
            if (!a.IsEntAllocated(n))
                continue;
            for (EField f : fields) {
                const auto va = a.GetEntFieldVal(n, f);
                const auto vb = b.GetEntFieldVal(n, f);
                ASSERT_TRUE(va && vb) << n << " " << f;
                EXPECT_EQ(va->IsNull(), vb->IsNull()) << n << " " << f;
                EXPECT_EQ(va->GetText(&a), vb->GetText(&b)) << n << " " << f;
            }
            EXPECT_EQ(a.GetEntFlags(n), b.GetEntFlags(n));
        }
    }
};

TEST_F(RegFileTest, DocumentSavesAndReopensWithEveryValue)
{
    const CString path = TempPath("full.pdb");
    const CString again = TempPath("full-again.pdb");
    CTestRegDoc doc;
    Fill(doc);
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(doc.GetLastRecordTotal(), 74);

    CTestRegDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path));
    EXPECT_EQ(back.GetLastRecordTotal(), 74);
    EXPECT_EQ(back.GetLastFilePosition(), ReadFileBytes(path).size());
    ExpectSameRecords(doc.Reg(0), back.Reg(0));
    ExpectSameRecords(doc.Reg(1), back.Reg(1));

    CReg& r0 = back.Reg(0);
    // Records linking to record 1 are counted by its back-reference field.
    EXPECT_EQ(r0.GetEnt(1)->GetBackRefCount(), 13);
    ASSERT_EQ(r0.GetIndexCount(), 1);
    CRegIndex* pIndex = r0.FindIndex("BYNAME");
    ASSERT_TRUE(pIndex);
    EXPECT_EQ(pIndex->GetCount(), 69);
    EXPECT_EQ(pIndex->GetEntryAt(0), 69);
    EXPECT_EQ(pIndex->m_strDescription, CString("all of them"));
    EXPECT_EQ(r0.m_dwActiveTags, 0x5u);
    EXPECT_EQ(r0.m_tagMasks.GetDWordAt(3), 0x80000001u);
    EXPECT_TRUE(r0.m_tagMatched.IsSet(3));
    EXPECT_EQ(back.CountTaggedAll(REG_TAG_INSERTED_MANUALLY), 1);
    EXPECT_EQ(back.CountTaggedAll(0x2), 0);
    EXPECT_TRUE(r0.m_tagDefs == doc.Reg(0).m_tagDefs);
    EXPECT_EQ(r0.m_tagPattern.m_dwMask, 0x3u);
    EXPECT_EQ(r0.m_tagPattern.m_nMode, 0);
    ASSERT_EQ(r0.m_savedSearches[1].GetSize(), 1);
    EXPECT_EQ(static_cast<CSavedSearch*>(r0.m_savedSearches[1][0])->m_strName, CString("Boars"));
    EXPECT_EQ(r0.m_simpleSearchFields.GetSize(), 2);
    EXPECT_EQ(r0.m_strSimpleSearchQuery, CString("highfield"));
    CString value;
    EXPECT_TRUE(r0.m_namedStrings.Lookup("Name", value));
    EXPECT_TRUE(r0.m_settings.Lookup("txtfldsetting_1", value));
    EXPECT_EQ(back.GetAutocompleteData().GetSize(), 2);
    EXPECT_EQ(back.GetNamedString("Owner"), CString("J. Smith"));
    EXPECT_EQ(back.GetDocFlags(), 0x21u);
    EXPECT_TRUE(back.GetConfigObjectMapMgr(2)->m_definitions.Lookup("Heading", value));
    EXPECT_EQ(value, CString("a,Arial,14"));
    EXPECT_TRUE(r0.GetListManager(5)->m_definitions.Lookup("Stud card", value));
    EXPECT_EQ(r0.GetTokenStoreFields().GetSize(), 1);
    EXPECT_GT(r0.FindTokenStore(TK_NAME)->GetCount(), 0);

    // Writing what was read gives the same file, byte for byte (save rule 7).
    ASSERT_TRUE(back.OnSaveDocument(again));
    const auto first = ReadFileBytes(path), second = ReadFileBytes(again);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]) << "at byte " << i;
}

// An opened file's records stay where they lie in its bytes, read into memory at once: reading
// them copies no cluster, and a cluster's bytes become its own only when its records are
// written anew, the others still pointing into the file.
TEST_F(RegFileTest, AnOpenedFilesRecordsStayWhereTheyLieInIt)
{
    const CString path = TempPath("in-place.pdb");
    const CString again = TempPath("in-place-again.pdb");
    CTestRegDoc doc;
    Fill(doc);
    ASSERT_TRUE(doc.OnSaveDocument(path));

    CTestRegDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path));
    CReg& r0 = back.Reg(0);
    ASSERT_EQ(r0.GetHighestCluster(), 2);
    const auto borrowed = [&] {
        std::vector<bool> b;
        for (int c = 0; c <= r0.GetHighestCluster(); ++c)
            b.push_back(r0.GetCluster(c)->GetData().IsBorrowed());
        return b;
    };
    EXPECT_EQ(borrowed(), std::vector<bool>({true, true, true}));
    ExpectSameRecords(doc.Reg(0), r0);
    EXPECT_EQ(borrowed(), std::vector<bool>({true, true, true}));

    CEnt* pCopy = r0.BeginEditEnt(35);
    ASSERT_TRUE(pCopy);
    pCopy->SetTextFieldVal(TK_NAME, "Renamed");
    r0.StoreEditedEnt(pCopy);
    ASSERT_TRUE(back.OnSaveDocument(again));
    EXPECT_EQ(borrowed(), std::vector<bool>({true, false, true}));

    CTestRegDoc third;
    ASSERT_TRUE(third.OnOpenDocument(again));
    EXPECT_EQ(third.Reg(0).GetEntFieldVal(35, TK_NAME)->GetText(&third.Reg(0)), CString("Renamed"));
    EXPECT_EQ(third.Reg(0).GetEntFieldVal(34, TK_NAME)->GetText(&third.Reg(0)),
              CString("Cavy 34 of the Highfield line"));
    ExpectSameRecords(r0, third.Reg(0));
}

TEST_F(RegFileTest, BlockStartsAsLaidOut)
{
    const CString path = TempPath("empty.pdb");
    CTestRegDoc doc;
    EXPECT_EQ(doc.GetDocFlags(), 0u);
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const auto bytes = ReadFileBytes(path);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[0], 0x0C);
    EXPECT_EQ(bytes[1], 0xFD);
    EXPECT_EQ(bytes[2], 6);
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(bytes[4], 1);  // the lists follow
    EXPECT_EQ(bytes[5], 4);  // four managers
    EXPECT_EQ(bytes[6], 0);

    // The first register follows four empty lists (8 bytes each) and the reserved block, with
    // its parts at the offsets that the page on the file gives (database/FileFormat.h, 4).
    const size_t reg = 7 + 4 * 8 + 12;
    const auto wordAt = [&](size_t at) { return WORD(bytes[at] | bytes[at + 1] << 8); };
    ASSERT_GT(bytes.size(), reg + 370);
    EXPECT_EQ(wordAt(reg), 0xFD05);
    EXPECT_EQ(bytes[reg + 8], 0x8E);       // allocation map
    EXPECT_EQ(wordAt(reg + 28), 0xFD01);   // tag masks
    EXPECT_EQ(bytes[reg + 68], 1);         // tag match pattern
    EXPECT_EQ(bytes[reg + 74], 0x8E);      // tag-matched set
    EXPECT_EQ(bytes[reg + 94], 0xA7);      // tag definitions
    EXPECT_EQ(wordAt(reg + 364), 0);       // no indexes
    EXPECT_EQ(wordAt(reg + 366), 0);       // no named strings
    EXPECT_EQ(wordAt(reg + 368), 0xFD12);  // search criteria

    // With flag 0x8 the lists are absent: the reserved block follows the byte 0.
    doc.SetDocFlags(0x8);
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const auto noLists = ReadFileBytes(path);
    const std::vector<BYTE> expected = {0x0C, 0xFD, 6, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0x05, 0xFD};
    ASSERT_GT(noLists.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), noLists.begin()));
    CTestRegDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path));
    EXPECT_EQ(back.GetDocFlags(), 0x8u);
}

TEST_F(RegFileTest, ClusterOffsetWidthFollowsDataLength)
{
    const CString path = TempPath("cluster.bin");
    // Notes of growing length push the cluster's data past one and two bytes of offset.
    for (int noteLength : {0, 200, 300, 40000, 70000}) {
        CTestRegDoc doc;
        CReg& reg = doc.Reg(0);
        const int n = AddTestRecord(reg, 1);
        reg.GetEnt(n)->SetTextFieldVal(TK_NOTES, CString('x', noteLength));
        reg.MarkEntChanged(n);
        CCluster* pCluster = reg.GetCluster(0);
        pCluster->Pack(reg.m_allocMap.GetWord(0));
        const size_t length = pCluster->GetData().GetSize();
        {
            CFile f(path, CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&f, CArchive::store);
            pCluster->Serialize(ar);
            ar.Close();
        }
        const auto bytes = ReadFileBytes(path);
        const BYTE width = length <= 0xFF ? 0 : length <= 0xFFFF ? 1 : 2;
        ASSERT_GE(bytes.size(), 5u);
        EXPECT_EQ(bytes[4], width) << length;
        const size_t offsetBytes = 65u * (width == 0 ? 1 : width == 1 ? 2 : 4);
        // Magic, version, width, offsets, flag words, checksum, then the byte buffer.
        EXPECT_EQ(bytes.size(), 5 + offsetBytes + 64 + 2 + 4 + 4 + length + 2) << length;

        CCluster copy(&reg, 0);
        CFile f(path, CFile::modeRead);
        CArchive ar(&f, CArchive::load);
        copy.Serialize(ar);
        EXPECT_TRUE(copy.GetData() == pCluster->GetData());
        for (int i = 0; i < CCluster::nOffsets; ++i)
            EXPECT_EQ(copy.GetOffset(i), pCluster->GetOffset(i));
    }
}

// Save rule 12 (database/FileFormat.h).
TEST_F(RegFileTest, DamagedFilesGiveLoadErrors)
{
    const CString path = TempPath("good.pdb");
    const CString bad = TempPath("bad.pdb");
    CTestRegDoc doc;
    Fill(doc);
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const auto good = ReadFileBytes(path);

    // The reserved block: BYTE kind, BYTE, then two byte buffers (BYTE 1, DWORD length, bytes).
    const BYTE reserved[] = {0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0x05, 0xFD};
    const size_t reservedAt = static_cast<size_t>(
        std::search(good.begin(), good.end(), std::begin(reserved), std::end(reserved)) - good.begin());
    ASSERT_LT(reservedAt, good.size());
    // The first register's head, WORD 0xFD05, WORD 6, DWORD 0, then its allocation map: BYTE 0x8E,
    // BYTE 0, DWORD count of set bits.
    const BYTE regHead[] = {0x05, 0xFD, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x8E, 0x00};
    const size_t mapCountAt =
        static_cast<size_t>(std::search(good.begin(), good.end(), std::begin(regHead), std::end(regHead)) -
                            good.begin()) +
        sizeof(regHead);
    ASSERT_LT(mapCountAt, good.size());
    // Load errors name the file, then say what is wrong with it: the load error with its
    // check's code, or the standard prompt and what the file is.
    struct Case {
        size_t offset;
        BYTE value;
        CString text;
    } cases[] = {
        {0, 0x0D, "Corrupt file (registers document expected) (1)" + kDamagedAdvice},
        {2, 7, "Corrupt file (unsupported registers document format) (2)" + kDamagedAdvice},
        {reservedAt, 3, "Corrupt file (invalid register data encountered) (2)" + kDamagedAdvice},
        // Damage of the allocation map, not a file for another version of the program.
        {mapCountAt + 3, 0x10,
         "Corrupt file (register allocation map holds a record number out of range) (3)" + kDamagedAdvice},
        // A reserved buffer longer than the file, which is whole: the file ends before what it
        // says it holds.
        {reservedAt + 6, 0x40,
         "Unexpected file format. The file ends before all that it says it holds: a count in it is wrong, it was cut "
         "short, or it is not a file of this kind." +
             kNotReadAdvice},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        bytes[c.offset] = c.value;
        WriteFileBytes(bad, bytes);
        CMessageBoxScript script({IDOK});
        CTestRegDoc back;
        back.SetNamedString("Kept", "no");
        EXPECT_FALSE(back.OnOpenDocument(bad));
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_EQ(script.GetAsked()[0].text, "Error loading " + bad + ". " + c.text);
        EXPECT_EQ(back.GetNamedStrings().GetCount(), 0);
    }

    // A disk that fails while the file is read.
    {
        auto failRead = [](EFileOp op, LPCTSTR) { return op == EFileOp::read ? EIO : 0; };
        const FileFaultHook old = SetFileFaultHook(failRead);
        CMessageBoxScript script({IDOK});
        CTestRegDoc back;
        EXPECT_FALSE(back.OnOpenDocument(path));
        SetFileFaultHook(old);
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_EQ(script.GetAsked()[0].text,
                  "Error loading " + path + ". Failed to read from the file (" + std::strerror(EIO) + ")");
    }

    // Every truncation fails cleanly and leaves the document empty.
    for (size_t len = 0; len < good.size(); len += 1 + len / 7) {
        WriteFileBytes(bad, std::vector<BYTE>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(len)));
        CMessageBoxScript script({IDOK});
        CTestRegDoc back;
        EXPECT_FALSE(back.OnOpenDocument(bad)) << len;
        EXPECT_EQ(back.CountAllEnts(), 0) << len;
    }

    // Flipped bytes anywhere either fail with a message or load something readable.
    for (size_t pos = 0; pos < good.size(); pos += 7) {
        auto bytes = good;
        bytes[pos] ^= 0x5A;
        WriteFileBytes(bad, bytes);
        CMessageBoxScript script({IDOK, IDOK, IDOK});
        CTestRegDoc back;
        if (back.OnOpenDocument(bad))
            for (int r = 0; r < back.GetRegCount(); ++r)
                for (int n = 0; n <= back.Reg(r).m_allocMap.GetHighestEntry(); ++n)
                    back.Reg(r).GetEntFlags(n);
        else
            EXPECT_EQ(script.GetAsked().size(), 1u) << pos;
    }
}
}  // namespace

namespace {
// An index is made from the records: one that names a record the file lacks is damaged, and is
// built again from the records, the user told; the records open as they were.
TEST_F(RegFileTest, AnIndexNamingARecordTheFileLacksIsRebuiltFromTheRecords)
{
    // A freed number inside the allocation map's words, one past its last word and the highest
    // entry number.
    for (const int missing : {40, 5000, ENTRY_MAX}) {
        const CString path = TempPath("regfile-index-missing.pdb");
        CTestRegDoc doc;
        Fill(doc);
        doc.Reg(0).GetIndex(0)->m_entries.Add(missing);
        ASSERT_TRUE(doc.OnSaveDocument(path));
        CMessageBoxScript script({IDOK});
        CTestRegDoc back;
        ASSERT_TRUE(back.OnOpenDocument(path)) << missing;
        ASSERT_EQ(script.GetAsked().size(), 1u) << missing;
        const CString& told = script.GetAsked()[0].text;
        EXPECT_NE(told.Find("These indexes have been rebuilt from the records:"), -1) << told.GetString();
        EXPECT_NE(told.Find("'By Name'"), -1) << told.GetString();
        EXPECT_TRUE(back.IsModified());
        EXPECT_EQ(back.Reg(0).GetEntCount(), 69) << missing;
        const CRegIndex* pIndex = back.Reg(0).FindIndex("byname");
        ASSERT_NE(pIndex, nullptr);
        for (int k = 0; k < pIndex->GetCount(); ++k)
            EXPECT_TRUE(back.Reg(0).IsEntAllocated(pIndex->GetEntryAt(k))) << missing;
    }
}

TEST_F(RegFileTest, LoadErrorMessageNamesTheFileAndTheCheck)
{
    CTestRegDoc doc;
    CMessageBoxScript script({IDOK, IDOK, IDOK});
    CPromptException magic(8056, 1);
    doc.ReportSaveLoadException("/d/cavies.pdb", &magic, FALSE, 0);
    CPromptException quiet(8056, -1);
    doc.ReportSaveLoadException("/d/cavies.pdb", &quiet, FALSE, 0);
    CArchiveException eof(CArchiveException::endOfFile);
    doc.ReportSaveLoadException("/d/cavies.pdb", &eof, FALSE, 0xF101);
    ASSERT_EQ(script.GetAsked().size(), 3u);
    EXPECT_EQ(script.GetAsked()[0].text,
              "Error loading /d/cavies.pdb. Corrupt file (registers document expected) (1)" + kDamagedAdvice);
    EXPECT_EQ(script.GetAsked()[1].text,
              CString("Error loading /d/cavies.pdb. Corrupt file (registers document expected)"));
    EXPECT_EQ(script.GetAsked()[2].text,
              "Error loading /d/cavies.pdb. Unexpected file format. The file ends before all that it says it holds: a "
              "count in it is wrong, it was cut short, or it is not a file of this kind." +
                  kNotReadAdvice);
}
}  // namespace

// A column scan reads every record's field through one holder: each record reads as its own,
// set or not, resident or only packed, and the same as the record read whole.
TEST(RegColumnScan, OneHolderReadsEachRecordAsItsOwn)
{
    const CString path = TempPath("column.pdb");
    {
        CTestRegDoc doc;
        CReg& reg = doc.Reg(0);
        CRegDocBatch adding(&doc, changes_bulk);
        for (int i = 0; i < 120; ++i) {
            CEnt* e = reg.NewEnt();
            if (i % 3 != 0)
                e->SetIntFieldVal(TK_COUNT, i * 7);
            if (i % 4 != 1)
                e->SetDateFieldVal(TK_DATE, 1990 + i % 30, 1 + i % 12, 1 + i % 28);
            if (i % 2 == 0)
                e->SetBOOLFieldVal(TK_FLAG, i % 4 == 0);
            if (i % 5 != 2)
                e->SetTimeOfDayFieldVal(TK_TIME, i * 11 % 1440);
            if (i % 6 != 3)
                e->SetCurrencyFieldVal(TK_AMOUNT, DWORD(100 + i), 1);
            if (i > 0 && i % 7 != 0)
                e->SetRefFieldVal(TK_PARENT, i / 2);
            if (i % 3 != 2)
                e->SetTextFieldVal(TK_NAME, i % 2 ? "Clover" : "Apricot of the Highfield line");
            reg.AddNewEnt(e);
        }
        adding.Commit();
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CTestRegDoc scanned, whole;
    ASSERT_TRUE(scanned.OnOpenDocument(path));
    ASSERT_TRUE(whole.OnOpenDocument(path));
    CReg& reg = scanned.Reg(0);
    for (int n = 0; n < 120; n += 5)
        reg.GetEnt(n);  // some records resident: the holder borrows their values
    for (EField f : {TK_COUNT, TK_DATE, TK_FLAG, TK_TIME, TK_AMOUNT, TK_PARENT, TK_NAME}) {
        CEntFieldValPtr holder;
        for (int n = 0; n < 120; ++n) {
            reg.GetEntFieldVal(holder, n, f);
            const CFieldVal* pWhole = whole.Reg(0).GetEnt(n)->PeekFieldVal(f, CEnt::modeCurrent);
            const bool bSet = pWhole && !pWhole->IsNull();
            ASSERT_NE(holder.Get(), nullptr) << n << " " << f;
            EXPECT_EQ(bool(holder.IsSet()), bSet) << n << " " << f;
            if (bSet) {
                EXPECT_EQ(holder->GetText(&reg), pWhole->GetText(&whole.Reg(0))) << n << " " << f;
            }
        }
    }
    CFile::Remove(path);
}

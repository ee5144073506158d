// A record whose packed fields are damaged in a file that passes the load checks: the program
// says so, keeps running, keeps the record out of edits and its bytes as they were, and offers
// the check and repair.
#include "platform/base/MessageBox.h"

#include "resources/Resources.h"

#include "foundation/MsgBox.h"

#include "database/Ent.h"
#include "registers/Cluster.h"

#include "tests/registers/RegTestDoc.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
class DamagedRecordTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
    void SetUp() override
    {
        m_oldExit = SetFatalExitHandler([this](int) { ++m_exits; });
    }
    void TearDown() override { SetFatalExitHandler(m_oldExit); }

    // The file of three records with one bit of record 1's packed fields flipped and the
    // cluster data's checksum put right; bit counts from the field bytes' third byte (after the
    // kind code and layout version). Empty when bit is past the end.
    std::vector<BYTE> SavedWithBitFlipped(size_t bit)
    {
        if (m_good.empty()) {
            const CString path = TempFolder("damaged") + "/good.pdb";
            CTestRegDoc doc;
            for (int i = 0; i < 3; ++i)
                AddTestRecord(doc.Reg(0), i);
            EXPECT_TRUE(doc.OnSaveDocument(path));
            m_good = ReadFileBytes(path);
            const CCluster& cluster = *doc.Reg(0).GetCluster(0);
            const BYTE* p = cluster.GetData().GetData();
            const std::vector<BYTE> data(p, p + cluster.GetData().GetSize());
            // The data buffer: WORD 0xFD04, WORD 0, [DWORD length, the bytes], WORD checksum.
            const auto at = std::search(m_good.begin(), m_good.end(), data.begin(), data.end());
            EXPECT_NE(at, m_good.end());
            m_dataAt = static_cast<size_t>(at - m_good.begin());
            m_dataSize = data.size();
            EXPECT_EQ(ReadLE32At(m_good, m_dataAt - 4), m_dataSize);
            m_first = m_dataAt + cluster.GetOffset(3) + 2;
            m_end = m_dataAt + cluster.GetOffset(4);
        }
        if (m_first + bit / 8 >= m_end)
            return {};
        std::vector<BYTE> bytes = m_good;
        bytes[m_first + bit / 8] ^= BYTE(1u << (bit % 8));
        const WORD crc = FoldBytes(FoldDword(0, static_cast<DWORD>(m_dataSize)), &bytes[m_dataAt], m_dataSize);
        WriteLE16At(bytes, m_dataAt + m_dataSize, crc);
        return bytes;
    }

    std::vector<BYTE> m_good;
    size_t m_dataAt = 0, m_dataSize = 0, m_first = 0, m_end = 0;
    int m_exits = 0;
    std::function<void(int)> m_oldExit;
};

TEST_F(DamagedRecordTest, EveryBitFlippedInARecordIsReadOrReportedAndNeverEndsTheProgram)
{
    const CString path = TempFolder("damaged") + "/flipped.pdb";
    int read = 0, damaged = 0, refused = 0;
    for (size_t bit = 0;; ++bit) {
        const std::vector<BYTE> bytes = SavedWithBitFlipped(bit);
        if (bytes.empty())
            break;
        WriteFileBytes(path, bytes);
        CTestRegDoc doc;
        CMessageBoxScript script;
        if (!doc.OnOpenDocument(path)) {
            ++refused;
            continue;
        }
        CEnt* pEnt = doc.Reg(0).GetEnt(1);
        ASSERT_TRUE(pEnt) << bit;
        ASSERT_EQ(m_exits, 0) << bit;
        if (!pEnt->m_bDamaged) {
            ++read;
            EXPECT_TRUE(script.GetAsked().empty()) << bit;
            continue;
        }
        ++damaged;
        ASSERT_EQ(script.GetAsked().size(), 1u) << bit;
        EXPECT_NE(script.GetAsked()[0].text.Find(" is damaged: a record's stored values cannot be read.\n\n"), -1)
            << bit;
        EXPECT_EQ(script.GetAsked()[0].nType, UINT(MB_YESNO | MB_ICONSTOP));
    }
    EXPECT_GT(damaged, 0);
    EXPECT_GT(read, 0);
    (void)refused;
}

// A register fills the records it released again for the next ones it unpacks: a record read
// into one that held another record reads, and is reported, as one read into a new record.
TEST_F(DamagedRecordTest, ARecordReadIntoAReleasedOneReadsAndIsReportedAsIntoANewOne)
{
    const CString path = TempFolder("damaged") + "/again.pdb";
    int damaged = 0;
    for (size_t bit = 0;; bit += 3) {
        const std::vector<BYTE> bytes = SavedWithBitFlipped(bit);
        if (bytes.empty())
            break;
        WriteFileBytes(path, bytes);
        CTestRegDoc fresh, again;
        CMessageBoxScript freshScript;
        if (!fresh.OnOpenDocument(path))
            continue;
        CEnt* pFresh = fresh.Reg(0).GetEnt(1);
        CMessageBoxScript againScript;
        ASSERT_TRUE(again.OnOpenDocument(path));
        CReg& reg = again.Reg(0);
        // Records 0 and 2 read and released: record 1 is read into what they leave.
        ASSERT_TRUE(reg.GetEnt(0) && reg.GetEnt(2));
        reg.SetResidentLimit(1, 0);
        EXPECT_EQ(reg.TrimResidentEnts(FALSE), 0);
        CEnt* pAgain = reg.GetEnt(1);
        ASSERT_TRUE(pFresh && pAgain) << bit;
        EXPECT_EQ(pAgain->m_bDamaged, pFresh->m_bDamaged) << bit;
        damaged += pFresh->m_bDamaged ? 1 : 0;
        ASSERT_EQ(againScript.GetAsked().size(), freshScript.GetAsked().size()) << bit;
        for (size_t i = 0; i < freshScript.GetAsked().size(); ++i)
            EXPECT_EQ(againScript.GetAsked()[i].text, freshScript.GetAsked()[i].text) << bit;
        const CFieldArray& fields = GetTestKindConfig().m_fields;
        for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
            const CFieldVal* a = pAgain->PeekFieldVal(fields[i]);
            const CFieldVal* f = pFresh->PeekFieldVal(fields[i]);
            ASSERT_EQ(a == nullptr, f == nullptr) << bit << " field " << int(fields[i]);
            if (a != nullptr) {
                EXPECT_TRUE(a->IsEqual(*f)) << bit << " field " << int(fields[i]);
            }
        }
        EXPECT_EQ(pAgain->m_nBackRefCount, pFresh->m_nBackRefCount);
        EXPECT_EQ(pAgain->m_backRefs, pFresh->m_backRefs);
    }
    EXPECT_GT(damaged, 0);
}

TEST_F(DamagedRecordTest, ADamagedRecordIsKeptOutOfEditsKeptAsStoredAndLeadsToTheRepair)
{
    // The first flipped bit that leaves the record unreadable, its name too.
    const CString path = TempFolder("damaged") + "/kept.pdb";
    std::vector<BYTE> bytes;
    for (size_t bit = 0; bytes.empty(); ++bit) {
        bytes = SavedWithBitFlipped(bit);
        ASSERT_FALSE(bytes.empty()) << "no flipped bit damages the record";
        WriteFileBytes(path, bytes);
        CTestRegDoc probe;
        CMessageBoxScript quiet;
        if (!probe.OnOpenDocument(path) || !probe.Reg(0).GetEntFieldVal(1, TK_NAME)->IsNull())
            bytes.clear();
    }

    CTestRegDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    {
        // A field read without unpacking the record reads as not set; the user is told once.
        CMessageBoxScript script({IDNO});
        const auto value = doc.Reg(0).GetEntFieldVal(1, TK_NAME);
        ASSERT_TRUE(value);
        EXPECT_TRUE(value->IsNull());
        EXPECT_EQ(doc.Reg(0).GetEntFieldVal(0, TK_NAME)->GetText(&doc.Reg(0)), CString("Cavy 0 of the Highfield line"));
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_NE(script.GetAsked()[0].text.Find(" is damaged: a stored value of a record cannot be read.\n\n"), -1)
            << script.GetAsked()[0].text.GetString();
        EXPECT_TRUE(doc.Reg(0).GetEnt(1)->m_bDamaged);
        EXPECT_EQ(script.GetAsked().size(), 1u);
    }
    {
        // Editing and deleting it are refused with a word (its window only shows it, here where
        // no window can be shown not even that); the others can still be changed.
        CMessageBoxScript script;
        EXPECT_EQ(doc.Reg(0).BeginEditEnt(1), nullptr);
        EXPECT_FALSE(doc.Reg(0).EditEntViaDlg(1, FALSE, 0, nullptr, nullptr));
        EXPECT_FALSE(doc.Reg(0).DeleteEntInteractive(1));
        EXPECT_EQ(script.GetAsked().size(), 2u);
        EXPECT_TRUE(doc.Reg(0).IsEntAllocated(1));
        CEnt* pCopy = doc.Reg(0).BeginEditEnt(2);
        ASSERT_TRUE(pCopy);
        pCopy->SetTextFieldVal(TK_NAME, "Renamed");
        doc.Reg(0).StoreEditedEnt(pCopy);
        // A change of its own back-links or flags repacks the cluster with the record in it.
        doc.Reg(0).MarkEntChanged(1);
    }
    // Unsaved work can be saved, and the damaged record's field bytes go back as they were.
    const CString saved = TempFolder("damaged") + "/saved.pdb";
    ASSERT_TRUE(doc.OnSaveDocument(saved));
    EXPECT_EQ(m_exits, 0);
    CTestRegDoc back;
    {
        CMessageBoxScript script({IDYES});
        ASSERT_TRUE(back.OnOpenDocument(saved));
        EXPECT_EQ(back.Reg(0).GetEntFieldVal(2, TK_NAME)->GetText(&back.Reg(0)), CString("Renamed"));
        EXPECT_TRUE(back.Reg(0).GetEnt(1)->m_bDamaged);
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_TRUE(back.IsRepairRequested());
    }
    const CCluster& before = *doc.Reg(0).GetCluster(0);
    const CCluster& after = *back.Reg(0).GetCluster(0);
    const std::vector<BYTE> a(before.GetData().GetData() + before.GetOffset(3),
                              before.GetData().GetData() + before.GetOffset(4));
    const std::vector<BYTE> b(after.GetData().GetData() + after.GetOffset(3),
                              after.GetData().GetData() + after.GetOffset(4));
    EXPECT_EQ(a, b);

    // "Yes" asked for the check and repair: the next idle step hands it to the program, and the
    // repair asks about the record, then removes it as answered.
    BOOL bRepair = FALSE;
    EXPECT_FALSE(back.CheckIndexesIdleStep(bRepair));
    EXPECT_TRUE(bRepair);
    CMessageBoxScript script({IDYES, IDYES, IDNO});
    ASSERT_TRUE(back.CheckAndRepair(FALSE));
    ASSERT_EQ(script.GetAsked().size(), 4u);
    EXPECT_EQ(script.GetAsked()[2].text.Find("Record 1"), 0) << script.GetAsked()[2].text.GetString();
    EXPECT_NE(script.GetAsked()[3].text.Find("record 1 () damaged - removed"), -1)
        << script.GetAsked()[3].text.GetString();
    EXPECT_FALSE(back.Reg(0).IsEntAllocated(1));
    EXPECT_EQ(back.Reg(0).GetEntCount(), 2);
    EXPECT_EQ(m_exits, 0);
}

// A cluster whose offsets are out of order damages the records it holds, not the file: the file
// opens with one report, those records are kept out of edits and saved back as they were, and
// the repair keeps every record whose bytes it can still read.
TEST_F(DamagedRecordTest, AClusterWithOffsetsOutOfOrderIsDamageToItsRecordsNotTheFile)
{
    SavedWithBitFlipped(0);
    std::vector<BYTE> bytes = m_good;
    // The cluster's head: WORD 0xFD07, WORD 1, the offsets' width, 65 offsets, 32 flag words,
    // the checksum of width, offsets and flags.
    const BYTE head[] = {0x07, 0xFD, 0x01, 0x00};
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(head), std::end(head));
    ASSERT_NE(at, bytes.end());
    const size_t widthAt = static_cast<size_t>(at - bytes.begin()) + 4;
    ASSERT_LE(bytes[widthAt], 1);  // one- or two-byte offsets, for so few records
    const size_t size = bytes[widthAt] + 1u;
    auto offsetAt = [&](int i) { return widthAt + 1 + size * static_cast<size_t>(i); };
    auto offset = [&](int i) {
        return size == 1 ? bytes[offsetAt(i)] : bytes[offsetAt(i)] | bytes[offsetAt(i) + 1] << 8;
    };
    // Slot 1's field bytes start before its back-links.
    const int a = offset(2);
    ASSERT_GT(a, 0);
    bytes[offsetAt(3)] = static_cast<BYTE>(a - 1);
    if (size == 2)
        bytes[offsetAt(3) + 1] = static_cast<BYTE>((a - 1) >> 8);
    const size_t crcAt = offsetAt(65) + 64;
    WriteLE16At(bytes, crcAt, FoldBytes(0, &bytes[widthAt], crcAt - widthAt));
    const CString path = TempFolder("damaged") + "/order.pdb";
    WriteFileBytes(path, bytes);

    CTestRegDoc doc;
    {
        CMessageBoxScript script({IDNO});
        ASSERT_TRUE(doc.OnOpenDocument(path));
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_EQ(script.GetAsked()[0].text.Find("The database " + path +
                                                 " is damaged: the place where a record's values "
                                                 "are stored is wrong.\n\n"),
                  0)
            << script.GetAsked()[0].text.GetString();
        // Every record of the cluster is named: any of them may be wrong.
        EXPECT_NE(script.GetAsked()[0].text.Find("3 records are damaged"), -1);
        EXPECT_NE(script.GetAsked()[0].text.Find("Cavies: 0 (Cavy 0 of the Highfield line), 1"), -1);
        EXPECT_NE(script.GetAsked()[0].text.Find("2 (Cavy 2 of the Highfield line)"), -1);
        EXPECT_FALSE(doc.IsRepairRequested());
    }
    CReg& reg = doc.Reg(0);
    EXPECT_EQ(reg.GetEntCount(), 3);
    {
        CMessageBoxScript script;
        for (int n = 0; n < 3; ++n)
            EXPECT_TRUE(reg.GetEnt(n)->m_bDamaged) << n;
        // Records that can still be read show their values; none can be changed.
        EXPECT_EQ(reg.GetEnt(0)->GetTextFieldVal(TK_NAME), CString("Cavy 0 of the Highfield line"));
        EXPECT_EQ(reg.BeginEditEnt(0), nullptr);
        EXPECT_TRUE(script.GetAsked().size() == 1u);
    }
    const CString saved = TempFolder("damaged") + "/order-saved.pdb";
    ASSERT_TRUE(doc.OnSaveDocument(saved));
    EXPECT_EQ(ReadFileBytes(saved), bytes);

    // Yes to the repair, No to looking at each: the records that read are kept as they read;
    // the one of which nothing reads is asked about, and deleted as answered.
    CMessageBoxScript script({IDYES, IDNO, IDNO, IDOK});
    ASSERT_TRUE(doc.CheckAndRepair(FALSE));
    ASSERT_EQ(script.GetAsked().size(), 4u);
    EXPECT_EQ(script.GetAsked()[2].text.Find("Record 1 of Cavies lies in a damaged part of the database, and none of "
                                             "its values can be read."),
              0)
        << script.GetAsked()[2].text.GetString();
    EXPECT_TRUE(reg.IsEntAllocated(0));
    EXPECT_FALSE(reg.IsEntAllocated(1));
    EXPECT_TRUE(reg.IsEntAllocated(2));
    EXPECT_FALSE(reg.GetEnt(2)->m_bDamaged);
    EXPECT_EQ(reg.GetEnt(2)->GetTextFieldVal(TK_NAME), CString("Cavy 2 of the Highfield line"));
    EXPECT_EQ(m_exits, 0);
}

// A cluster whose checksum fails (one bit flipped in its records' bytes or in its head, or a
// checksum word changed) is damage to its records, as offsets out of order are: the file opens
// with the other clusters whole, the damage is reported once, the cluster's records are kept out
// of edits and written back byte for byte, and the repair keeps what it can read.
TEST_F(DamagedRecordTest, AClusterWhoseChecksumFailsIsDamageToItsRecordsNotTheFile)
{
    const CString folder = TempFolder("checksum");
    std::vector<BYTE> good;
    size_t headAt = 0, dataAt = 0, dataSize = 0;
    {
        CTestRegDoc doc;
        for (int i = 0; i < 40; ++i)  // two clusters: 0 to 31 and 32 to 39
            AddTestRecord(doc.Reg(0), i);
        ASSERT_TRUE(doc.OnSaveDocument(folder + "/good.pdb"));
        good = ReadFileBytes(folder + "/good.pdb");
        const CCluster& cluster = *doc.Reg(0).GetCluster(0);
        const BYTE* p = cluster.GetData().GetData();
        const std::vector<BYTE> data(p, p + cluster.GetData().GetSize());
        const auto at = std::search(good.begin(), good.end(), data.begin(), data.end());
        ASSERT_NE(at, good.end());
        dataAt = static_cast<size_t>(at - good.begin());
        dataSize = data.size();
        const BYTE head[] = {0x07, 0xFD, 0x01, 0x00};
        const auto h = std::search(good.begin(), good.end(), std::begin(head), std::end(head));
        ASSERT_LT(h, at);
        headAt = static_cast<size_t>(h - good.begin());
    }
    // The head: WORD 0xFD07, WORD 1, BYTE width, 65 offsets, 32 flag words, the checksum.
    const size_t widthAt = headAt + 4, offsetSize = good[widthAt] == 0 ? 1u : good[widthAt] == 1 ? 2u : 4u;
    const size_t flagsAt = widthAt + 1 + 65 * offsetSize;
    const struct {
        const char* what;
        size_t at;
        BYTE bit;
    } cases[] = {
        {"a bit of record 1's name", dataAt + 20 + 32 * 4, 0x04},
        {"a bit of a flag word in the head", flagsAt + 5, 0x10},
        {"the data's checksum", dataAt + dataSize, 0x01},
        {"the head's checksum", flagsAt + 64, 0x80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> bytes = good;
        bytes[c.at] ^= c.bit;
        const CString path = folder + "/damaged.pdb";
        WriteFileBytes(path, bytes);

        CTestRegDoc doc;
        {
            CMessageBoxScript script({IDNO});
            ASSERT_TRUE(doc.OnOpenDocument(path));
            ASSERT_EQ(script.GetAsked().size(), 1u);
            EXPECT_EQ(script.GetAsked()[0].text.Find("The database " + path + " is damaged: "), 0)
                << script.GetAsked()[0].text;
            EXPECT_NE(script.GetAsked()[0].text.Find("32 records are damaged"), -1) << script.GetAsked()[0].text;
        }
        CReg& reg = doc.Reg(0);
        ASSERT_EQ(reg.GetEntCount(), 40);
        {
            CMessageBoxScript script;
            for (int n = 0; n < 40; ++n)
                EXPECT_EQ(reg.GetEnt(n)->m_bDamaged != FALSE, n < 32) << n;
            EXPECT_EQ(reg.GetEnt(35)->GetTextFieldVal(TK_NAME), CString("Cavy 35 of the Highfield line"));
            // Reading them tells nothing more; an edit is refused with its message.
            EXPECT_TRUE(script.GetAsked().empty());
            EXPECT_EQ(reg.BeginEditEnt(3), nullptr);
            EXPECT_EQ(script.GetAsked().size(), 1u);
        }
        const CString saved = folder + "/damaged-saved.pdb";
        ASSERT_TRUE(doc.OnSaveDocument(saved));
        EXPECT_TRUE(ReadFileBytes(saved) == bytes);

        CMessageBoxScript script({IDYES, IDNO, IDOK});
        ASSERT_TRUE(doc.CheckAndRepair(FALSE));
        EXPECT_EQ(reg.GetEntCount(), 40);
        for (int n = 0; n < 40; ++n)
            EXPECT_FALSE(reg.GetEnt(n)->m_bDamaged) << n;
        EXPECT_EQ(reg.GetEnt(2)->GetTextFieldVal(TK_NAME), CString("Cavy 2 of the Highfield line"));
        EXPECT_EQ(m_exits, 0);
    }
}

// The structure around the clusters is still checked: a cluster's broken head refuses the file.
TEST_F(DamagedRecordTest, ABrokenClusterHeadStillRefusesTheFile)
{
    SavedWithBitFlipped(0);
    std::vector<BYTE> bytes = m_good;
    const BYTE head[] = {0x07, 0xFD, 0x01, 0x00};
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(head), std::end(head));
    ASSERT_NE(at, bytes.end());
    bytes[static_cast<size_t>(at - bytes.begin()) + 4] = 3;  // no such width of offsets
    const CString path = TempFolder("damaged") + "/head.pdb";
    WriteFileBytes(path, bytes);
    CTestRegDoc doc;
    CMessageBoxScript script({IDOK});
    EXPECT_FALSE(doc.OnOpenDocument(path));
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_EQ(script.GetAsked()[0].text.Find("Error loading " + path + ". Corrupt file (invalid cluster)"), 0);
}
}  // namespace

// A breeding database file with one bit flipped, on a small file holding every kind of record:
// damage costs only what it touches. An index is made from the records, so a damaged one is
// rebuilt and the user told; the structure the records need still refuses the file, naming
// what is broken.
#include "platform/base/Archive.h"
#include "platform/base/File.h"

#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"

#include "database/RegIndex.h"
#include "registers/Cluster.h"

#include "tests/breeding/document/EveryKindFile.h"
#include "tests/breeding/document/PvDocTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {
// The file's bytes of one stored part.
struct CPart {
    int reg = -1;
    CString what;
    size_t from = 0, end = 0;
};

class DamagedFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PedivarRegisterResources();
        s_folder = new CString(TempFolder("damagedfile"));
        CPvTestHost host;
        CPvDoc doc;
        ASSERT_TRUE(MakeEveryKindFile(doc, host, *s_folder + "/good.cav"));
        s_good = new std::vector<BYTE>(ReadFileBytes(*s_folder + "/good.cav"));
    }
    static void TearDownTestSuite()
    {
        delete s_good;
        delete s_folder;
    }
    void SetUp() override
    {
        m_oldExit = SetFatalExitHandler([this](int) { ++m_exits; });
        m_doc.SetHost(&m_host);
    }
    void TearDown() override { SetFatalExitHandler(m_oldExit); }

    // Opens the bytes as the user's database; what the user was told, but the note on automatic
    // saving that every open shows.
    BOOL Open(CPvDoc& doc, const std::vector<BYTE>& bytes, std::vector<CString>& told)
    {
        const CString path = *s_folder + "/damaged.cav";
        WriteFileBytes(path, bytes);
        CMessageBoxScript script;
        const BOOL bOpened = doc.OnOpenDocument(path);
        told.clear();
        for (const CMessageBoxScript::Asked& asked : script.GetAsked())
            if (asked.text.Find("PLEASE NOTE:") != 0)
                told.push_back(asked.text);
        return bOpened;
    }
    static std::vector<BYTE> Flipped(size_t at, int bit)
    {
        std::vector<BYTE> bytes = *s_good;
        bytes[at] ^= BYTE(1u << bit);
        return bytes;
    }
    // Where each index of each register lies in the good file, in file order: each begins with
    // the head every index is written with (byte 0x8D, byte 4, the entries' marks), and ends where
    // reading it ends. The file as read, before the record kinds bring their indexes up to date,
    // gives each register's count.
    std::vector<CPart> FindIndexes() const
    {
        CPvDoc doc;
        doc.SetImportSource();
        EXPECT_TRUE(doc.OnOpenDocument(*s_folder + "/good.cav"));
        const BYTE head[] = {0x8D, 0x04, 0x09, 0xFD, 0x00, 0x00, 0x01, 0xFD, 0x00, 0x00};
        CFile file(*s_folder + "/good.cav", CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        EXPECT_TRUE(ar.ReadRestIntoImage());
        std::vector<CPart> parts;
        auto at = s_good->begin();
        for (int r = 0; r < doc.GetRegCount(); ++r) {
            CReg& reg = *doc.GetReg(r);
            for (int i = 0; i < reg.GetIndexCount(); ++i) {
                at = std::search(at, s_good->end(), std::begin(head), std::end(head));
                if (at == s_good->end()) {
                    ADD_FAILURE() << "index " << i << " of register " << r << " not found";
                    return parts;
                }
                const size_t from = size_t(at - s_good->begin());
                CRegIndex index(&reg);
                EXPECT_TRUE(ar.SeekInImage(from));
                index.Serialize(ar);
                EXPECT_EQ(index.GetName(), reg.GetIndex(i)->GetName());
                parts.push_back({r, index.GetName(), from, ar.GetImagePosition()});
                at = s_good->begin() + std::ptrdiff_t(ar.GetImagePosition());
            }
        }
        return parts;
    }
    // Each cluster of the good file, opened in doc: its head (WORD 0xFD07, WORD 1, BYTE width,
    // the offsets, the flag words, the checksum) and its data (WORD 0xFD04, WORD 0, DWORD
    // length, the bytes, the checksum). The marks, the width and the length are the structure
    // around the records, which refuses the file (BrokenStructureTheRecordsNeedStillRefusesTheFile).
    struct CStoredCluster {
        int reg, cluster;
        size_t head, data, size;
        // Where the i-th offset starts.
        size_t Offset(int i) const { return head + 5 + size_t(i) * (size <= 0xFF ? 1 : size <= 0xFFFF ? 2 : 4); }
    };
    static std::vector<CStoredCluster> FindClusters(CPvDoc& doc)
    {
        std::vector<CStoredCluster> clusters;
        for (int r = 0; r < doc.GetRegCount(); ++r) {
            CReg& reg = *doc.GetReg(r);
            for (int j = 0; j <= reg.GetHighestCluster(); ++j) {
                if (!reg.GetCluster(j))
                    continue;
                const CPooledBytes& data = reg.GetCluster(j)->GetData();
                const auto at =
                    std::search(s_good->begin(), s_good->end(), data.GetData(), data.GetData() + data.GetSize());
                EXPECT_NE(at, s_good->end());
                const size_t dataAt = size_t(at - s_good->begin());
                const size_t width = data.GetSize() <= 0xFF ? 1 : data.GetSize() <= 0xFFFF ? 2 : 4;
                clusters.push_back({r, j, dataAt - 8 - (5 + 65 * width + 64 + 2), dataAt, data.GetSize()});
            }
        }
        return clusters;
    }
    // Every index of every register: its entries in order, by register and name.
    static std::map<std::pair<int, std::string>, std::vector<int>> EveryIndex(CPvDoc& doc)
    {
        std::map<std::pair<int, std::string>, std::vector<int>> all;
        for (int r = 0; r < doc.GetRegCount(); ++r) {
            CReg& reg = *doc.GetReg(r);
            for (int i = 0; i < reg.GetIndexCount(); ++i) {
                std::vector<int>& entries = all[{r, reg.GetIndex(i)->GetName().GetString()}];
                for (int k = 0; k < reg.GetIndex(i)->GetCount(); ++k)
                    entries.push_back(reg.GetIndex(i)->GetEntryAt(k));
            }
        }
        return all;
    }

    static inline CString* s_folder = nullptr;
    static inline std::vector<BYTE>* s_good = nullptr;
    CPvTestHost m_host;
    CPvDoc m_doc;
    int m_exits = 0;
    std::function<void(int)> m_oldExit;
};

// One bit flipped in any part of any index (its head, its entries' vector, its definition: the
// sort order, the search, the texts, the columns and its checksum), and in the count of a
// register's indexes: the database opens with every record as it was, each index holds what a
// fresh build gives, the user is told which index was rebuilt, and a save writes it whole.
TEST_F(DamagedFileTest, ADamagedIndexIsRebuiltFromTheRecordsAndTheUserIsTold)
{
    CPvDoc good;
    good.SetHost(&m_host);
    std::vector<CString> told;
    ASSERT_TRUE(Open(good, *s_good, told));
    ASSERT_TRUE(told.empty());
    const auto records = DescribeEveryRecord(good);
    const auto indexes = EveryIndex(good);
    const std::vector<CPart> parts = FindIndexes();
    ASSERT_GT(parts.size(), 50u);

    // Bits spread over every index: the head and the entries' geometry, the entries, the
    // definition, changing from index to index.
    struct CFlip {
        size_t at;
        int bit;
        const CPart* pPart;
    };
    std::vector<CFlip> flips;
    for (size_t p = 0; p < parts.size(); ++p) {
        const CPart& part = parts[p];
        const size_t size = part.end - part.from;
        const int count = static_cast<int>(ReadLE32At(*s_good, part.from + 20));
        const size_t definition = 42 + 4 * size_t(count);
        if (p % 2 == 0)
            flips.push_back({part.from + (p * 5) % 42, int(p % 8), &part});
        if (count > 0 && p % 4 == 1)
            flips.push_back({part.from + 40 + (p * 13) % (4 * size_t(count)), int((p + 3) % 8), &part});
        flips.push_back({part.from + definition + (p * 29) % (size - definition), int((p + 5) % 8), &part});
    }
    for (const CFlip& flip : flips) {
        SCOPED_TRACE(testing::Message() << "register " << flip.pPart->reg << " index '" << flip.pPart->what.GetString()
                                        << "' byte " << flip.at - flip.pPart->from << " bit " << flip.bit);
        CPvDoc doc;
        doc.SetHost(&m_host);
        ASSERT_TRUE(Open(doc, Flipped(flip.at, flip.bit), told));
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].Find("rebuilt from the records"), -1) << told[0].GetString();
        EXPECT_NE(told[0].Find(doc.GetReg(flip.pPart->reg)->GetTitle()), -1) << told[0].GetString();
        EXPECT_EQ(told[0].Find("could not be read"), -1) << told[0].GetString();
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(DescribeEveryRecord(doc) == records);
        EXPECT_TRUE(EveryIndex(doc) == indexes);
        EXPECT_EQ(m_exits, 0);
    }

    // The count of a register's indexes one bit wrong, too many or too few: every index is read.
    const auto first = std::find_if(parts.begin(), parts.end(), [](const CPart& p) { return p.reg == breg_animals; });
    ASSERT_NE(first, parts.end());
    for (const auto& [at, bit] : {std::pair<size_t, int>{0, 0}, {0, 1}, {0, 4}, {1, 0}}) {
        SCOPED_TRACE(testing::Message() << "the animals' index count, byte " << at << " bit " << bit);
        CPvDoc doc;
        doc.SetHost(&m_host);
        ASSERT_TRUE(Open(doc, Flipped(first->from - 2 + at, bit), told));
        EXPECT_TRUE(told.empty()) << told[0].GetString();
        EXPECT_TRUE(DescribeEveryRecord(doc) == records);
        EXPECT_TRUE(EveryIndex(doc) == indexes);
    }

    // A rebuilt index is saved whole: the file opens again without a word, as the good one.
    CPvDoc doc;
    doc.SetHost(&m_host);
    ASSERT_TRUE(Open(doc, Flipped(parts[3].from + 45, 2), told));
    ASSERT_TRUE(doc.OnSaveDocument(*s_folder + "/saved.cav"));
    CPvDoc back;
    back.SetHost(&m_host);
    ASSERT_TRUE(Open(back, ReadFileBytes(*s_folder + "/saved.cav"), told));
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(EveryIndex(back) == indexes);
}

// Whether the open's message names the record in its register's line ("Animals: 32 (Name),
// 33 (Name) ..."): its number, with its name as it reads when it has one.
bool NamesRecord(const CString& text, const CString& title, int nEntry)
{
    const int line = text.Find("\n" + title + ": ");
    if (line < 0)
        return false;
    const int end = text.Find('\n', line + 1);
    const std::string items = std::string(text.Mid(line + 1, (end < 0 ? text.GetLength() : end) - line - 1)) + ",";
    const std::string number = std::to_string(nEntry);
    for (const char* before : {": ", ", "})
        for (const char* after : {" (", ","})
            if (items.find(before + number + after) != std::string::npos)
                return true;
    return false;
}

// One bit flipped anywhere in a cluster's head (its offsets, its records' flag words, its
// checksum) or in its records' bytes damages that cluster's records alone: the file opens, the
// message names each of them in its register's line and each is marked as unreliable, and no
// other record is; every value of every record outside the cluster reads as in the undamaged
// file, whether the records are read one by one into a scratch record (as lists, exports and
// index builds read them), field by field where they lie (as list columns read them) or
// unpacked; and a save writes the file as it was opened, so that the records outside the
// cluster are stored as they were and read so again.
TEST_F(DamagedFileTest, ABitFlippedInAClusterIsNamedAndMarkedThereAndChangesNoRecordOutsideIt)
{
    CPvDoc good;
    good.SetHost(&m_host);
    std::vector<CString> told;
    ASSERT_TRUE(Open(good, *s_good, told));
    const CEveryRecord records = DescribeEveryRecord(good);
    const CEveryRecord fields = DescribeEveryRecord(good, EReadBy::fieldByField);
    const std::vector<CStoredCluster> clusters = FindClusters(good);
    // A cluster of each kind, the animals' three and the contacts' two.
    ASSERT_EQ(clusters.size(), size_t(breg_count + 3));
    int nFlip = 0;
    for (const CStoredCluster& c : clusters) {
        // Spread over the head's offsets, flag words and checksum, then over the records' bytes
        // and the data's checksum.
        std::vector<size_t> places;
        const size_t headBytes = c.data - 8 - c.head - 5;
        for (size_t k = 0; k < 6; ++k)
            places.push_back(c.head + 5 + (k * 2 + 1) * headBytes / 12);
        for (size_t k = 0; k < 10; ++k)
            places.push_back(c.data + (k * 2 + 1) * (c.size + 2) / 20);
        CReg& reg = *good.GetReg(c.reg);
        const auto inCluster = [&](int r, int n) { return r == c.reg && n / CCluster::nSlots == c.cluster; };
        const auto outside = [&](const CEveryRecord& read) {
            CEveryRecord kept;
            for (const auto& [key, text] : read)
                if (!inCluster(key.first, key.second))
                    kept[key] = text;
            return kept;
        };
        const CEveryRecord expected = outside(records), expectedFields = outside(fields);
        std::vector<int> damaged;
        for (int n = c.cluster * CCluster::nSlots; n < (c.cluster + 1) * CCluster::nSlots; ++n)
            if (reg.IsEntAllocated(n))
                damaged.push_back(n);
        for (const size_t at : places) {
            const int bit = nFlip++ % 8;
            SCOPED_TRACE(testing::Message() << "register " << c.reg << " cluster " << c.cluster << " byte "
                                            << at - c.head << " bit " << bit);
            CPvDoc doc;
            doc.SetHost(&m_host);
            const std::vector<BYTE> flipped = Flipped(at, bit);
            ASSERT_TRUE(Open(doc, flipped, told));
            ASSERT_EQ(told.size(), 1u);  // the damaged records, reported once
            EXPECT_NE(told[0].Find(IntToStr(int(damaged.size())) + " records are damaged."), -1) << told[0].GetString();
            for (int r = 0; r < doc.GetRegCount(); ++r) {
                CReg& now = *doc.GetReg(r);
                for (int n = 0; n <= now.m_allocMap.GetHighestEntry(); ++n) {
                    if (now.IsEntAllocated(n)) {
                        ASSERT_EQ(now.IsEntUnreliable(n) != FALSE, inCluster(r, n)) << "record " << n << " of " << r;
                    }
                }
            }
            for (const int n : damaged)
                EXPECT_TRUE(NamesRecord(told[0], reg.GetTitle(), n)) << n << " in " << told[0].GetString();
            EXPECT_TRUE(outside(DescribeEveryRecord(doc, EReadBy::peeked)) == expected);
            EXPECT_TRUE(outside(DescribeEveryRecord(doc, EReadBy::fieldByField)) == expectedFields);
            EXPECT_TRUE(outside(DescribeEveryRecord(doc, EReadBy::unpacked)) == expected);
            if (nFlip % 3 == 0) {
                ASSERT_TRUE(doc.OnSaveDocument(*s_folder + "/saved.cav"));
                const std::vector<BYTE> saved = ReadFileBytes(*s_folder + "/saved.cav");
                EXPECT_TRUE(saved == flipped);
                CPvDoc back;
                back.SetHost(&m_host);
                ASSERT_TRUE(Open(back, saved, told));
                EXPECT_TRUE(outside(DescribeEveryRecord(back)) == expected);
            }
            EXPECT_EQ(m_exits, 0);
        }
    }
}

// A damaged cluster repaired with each answer: Cancel; No (keep them all as they read, and keep
// as it is each record of which nothing reads, the one thing asked then); Yes, then Yes to each;
// Yes, then No to each. Whatever the open could show of a record, a little, all of it or
// nothing, the repair asks about it like the others: no record goes that the user did not say
// to delete, Cancel keeps every record as it read and marked, and a cluster is made whole only
// where the user decided for every record in it.
TEST_F(DamagedFileTest, TheRepairAsksAboutEveryRecordOfADamagedClusterAndDeletesOnlyWhatTheUserSaid)
{
    CPvDoc good;
    good.SetHost(&m_host);
    std::vector<CString> told;
    ASSERT_TRUE(Open(good, *s_good, told));
    const std::vector<CStoredCluster> clusters = FindClusters(good);
    const auto first = [&](int r) {
        return *std::find_if(clusters.begin(), clusters.end(), [&](const CStoredCluster& c) { return c.reg == r; });
    };
    const CStoredCluster animals = first(breg_animals), contacts = first(breg_contacts);
    const struct {
        const char* what;
        CStoredCluster cluster;
        size_t at;
        int bit;
    } flips[] = {
        // The offset of the end of record 2's fields, or of the start of record 1's, moved by 4.
        {"the animals' offsets: record 2 reads in part", animals, animals.Offset(6), 2},
        {"the contacts' offsets: nothing of record 1 reads", contacts, contacts.Offset(3), 2},
        {"a mating's bytes", first(breg_matings), first(breg_matings).data + first(breg_matings).size / 2, 2},
        {"a show record's bytes", first(breg_showings), first(breg_showings).data + 40, 5},
        {"a vaccination's bytes", first(breg_vaccinations), first(breg_vaccinations).data + 20, 1},
        {"an accounting record's bytes", first(breg_accts), first(breg_accts).data + 60, 6},
    };
    enum EAnswer { cancelAll, keepAll, yesToEach, noToEach };
    const char* const answerNames[] = {"Cancel", "No", "Yes, then Yes to each", "Yes, then No to each"};
    for (const auto& flip : flips)
        for (const EAnswer answer : {cancelAll, keepAll, yesToEach, noToEach}) {
            SCOPED_TRACE(testing::Message() << flip.what << ", " << answerNames[answer]);
            CPvDoc doc;
            doc.SetHost(&m_host);
            ASSERT_TRUE(Open(doc, Flipped(flip.at, flip.bit), told));
            CReg& reg = *doc.GetReg(flip.cluster.reg);
            std::vector<int> damaged;
            reg.GetUnreliableEnts(damaged);
            ASSERT_FALSE(damaged.empty());
            std::map<int, CString> names;
            for (int n : damaged)
                names[n] = reg.GetEntName(n);
            const CEveryRecord before = DescribeEveryRecord(doc);

            CMessageBoxScript script({IDYES, answer == cancelAll ? IDCANCEL : answer == keepAll ? IDNO : IDYES});
            for (size_t q = 0; q < damaged.size(); ++q)
                script.Answer(answer == noToEach ? IDNO : IDYES);
            ASSERT_TRUE(doc.CheckAndRepair(FALSE));
            // The records asked about one by one, and those of which nothing read.
            std::vector<int> asked, unread;
            for (const CMessageBoxScript::Asked& box : script.GetAsked()) {
                int n = -1;
                if (sscanf(box.text.GetString(), "Record %d ", &n) != 1)
                    continue;
                EXPECT_NE(box.text.Find(" of " + reg.GetTitle() + " lies in a damaged part"), -1) << box.text;
                asked.push_back(n);
                if (box.text.Find("none of its values can be read") != -1)
                    unread.push_back(n);
            }
            std::vector<int> marked;
            reg.GetUnreliableEnts(marked);
            switch (answer) {
            case cancelAll:
                EXPECT_TRUE(asked.empty());
                EXPECT_EQ(marked, damaged);
                break;
            case keepAll:
                // Only those of which nothing reads; kept as they are, they keep the cluster
                // marked.
                EXPECT_EQ(asked, unread);
                EXPECT_EQ(marked, unread.empty() ? std::vector<int>() : damaged);
                break;
            case yesToEach:
                EXPECT_EQ(asked, damaged);
                EXPECT_EQ(marked, unread.empty() ? std::vector<int>() : damaged);
                break;
            case noToEach:
                EXPECT_EQ(asked, damaged);
                EXPECT_TRUE(marked.empty());
                break;
            }
            // Every record stays but those the user said to delete; those that read are kept as
            // they read.
            for (const auto& [key, text] : before) {
                CReg& now = *doc.GetReg(key.first);
                const bool bDamaged = key.first == flip.cluster.reg && names.count(key.second);
                EXPECT_EQ(now.IsEntAllocated(key.second) != FALSE, !bDamaged || answer != noToEach)
                    << key.first << " " << key.second;
                if (bDamaged && answer != noToEach) {
                    EXPECT_EQ(now.GetEntName(key.second), names[key.second]) << key.second;
                }
            }
            if (answer == cancelAll) {
                // Every record of the cluster as it read, its links to others too.
                const CEveryRecord after = DescribeEveryRecord(doc);
                for (int n : damaged) {
                    const std::string& was = before.at({flip.cluster.reg, n});
                    const auto now = after.find({flip.cluster.reg, n});
                    ASSERT_NE(now, after.end()) << n;
                    EXPECT_EQ(now->second.substr(0, was.find(" flags ")), was.substr(0, was.find(" flags "))) << n;
                }
            }
            EXPECT_EQ(m_exits, 0);
        }
}

// One bit flipped in what the records themselves stand on still refuses the file, and the
// message names what is broken; nothing is opened and the program goes on.
TEST_F(DamagedFileTest, BrokenStructureTheRecordsNeedStillRefusesTheFile)
{
    // The registers' heads in file order: WORD 0xFD05, WORD 6, DWORD 0, the allocation map's
    // BYTE 0x8E, BYTE 0.
    const BYTE regHead[] = {0x05, 0xFD, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x8E, 0x00};
    std::vector<size_t> regs;
    for (auto at = s_good->begin();
         (at = std::search(at, s_good->end(), std::begin(regHead), std::end(regHead))) != s_good->end(); ++at)
        regs.push_back(size_t(at - s_good->begin()));
    ASSERT_EQ(regs.size(), size_t(breg_count));
    const BYTE docHead[] = {0x0C, 0xFD, 0x06, 0x00};
    const size_t doc =
        size_t(std::search(s_good->begin(), s_good->end(), std::begin(docHead), std::end(docHead)) - s_good->begin());
    // The animals' second cluster: DWORD 1, then its head WORD 0xFD07, WORD 1.
    const BYTE second[] = {0x01, 0x00, 0x00, 0x00, 0x07, 0xFD, 0x01, 0x00};
    const size_t cluster = size_t(std::search(s_good->begin() + std::ptrdiff_t(regs[breg_animals]), s_good->end(),
                                              std::begin(second), std::end(second)) -
                                  s_good->begin());
    const struct {
        const char* what;
        size_t at;
        int bit;
        const char* message;
    } cases[] = {
        {"the breeding database's head", 0, 3, " document expected) (1)"},
        {"the registers document's head", doc, 0, "(registers document expected) (1)"},
        {"a register's head", regs[breg_contacts], 2, "(register expected)"},
        {"a register's allocation map, its words", regs[breg_animals] + 8 + 2 + 16, 1, "allocation map"},
        {"a register's allocation map, its count", regs[breg_matings] + 8 + 2, 4, "allocation map"},
        {"the number of a cluster", cluster, 1, "(invalid register parameters) (3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CString> told;
        EXPECT_FALSE(Open(m_doc, Flipped(c.at, c.bit), told));
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].Find(c.message), -1) << told[0].GetString();
        EXPECT_EQ(m_doc.CountAllEnts(), 0);
        EXPECT_EQ(m_exits, 0);
    }
}
}  // namespace

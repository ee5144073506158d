// Clusters whose checksum fails in two registers: the checksum covers all of a cluster's
// records, so every one of them is named when the file opens and marked while the database is
// open, through changes and saves, until the repair has the user keep or delete each; the
// repair says what it met, clears the links to the records it deletes instead of deleting the
// records that link to them, and makes a cluster whole again only for what the user accepted.
#include "platform/base/MessageBox.h"

#include "resources/Resources.h"

#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"

#include "database/Ent.h"
#include "database/RegDocBatch.h"
#include "registers/Cluster.h"
#include "registers/UnreliableEnts.h"

#include "tests/registers/RegTestDoc.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {
constexpr int kRecords = 40;  // two clusters a register: 0 to 31 and 32 to 39

CString NameOf(int nReg, int n)
{
    CString name;
    name.Format("Cavy %d of the Highfield line", nReg * 100 + n);
    return name;
}

class DamagedClusterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
    void SetUp() override
    {
        m_oldExit = SetFatalExitHandler([this](int) { ++m_exits; });
        m_folder = TempFolder("clusters");
        // Register 1's records each link to register 0's record of their number.
        CTestRegDoc doc;
        for (int i = 0; i < kRecords; ++i)
            AddTestRecord(doc.Reg(0), i);
        for (int i = 0; i < kRecords; ++i)
            AddTestRecord(doc.Reg(1), 100 + i, i);
        ASSERT_TRUE(doc.OnSaveDocument(m_folder + "/good.pdb"));
        std::vector<BYTE> bytes = ReadFileBytes(m_folder + "/good.pdb");
        // Register 0's first cluster and register 1's second: the stored checksum of each one's
        // records changed, so that every record still reads as it was written.
        for (const auto& [nReg, nCluster] : {std::pair{0, 0}, std::pair{1, 1}}) {
            const CCluster& cluster = *doc.Reg(nReg).GetCluster(nCluster);
            const BYTE* p = cluster.GetData().GetData();
            const std::vector<BYTE> data(p, p + cluster.GetData().GetSize());
            const auto at = std::search(bytes.begin(), bytes.end(), data.begin(), data.end());
            ASSERT_NE(at, bytes.end());
            ASSERT_EQ(std::search(at + 1, bytes.end(), data.begin(), data.end()), bytes.end());
            bytes[static_cast<size_t>(at - bytes.begin()) + data.size()] ^= 0x01;
        }
        WriteFileBytes(Damaged(), bytes);
    }
    void TearDown() override
    {
        GetTestKindConfig().m_required.RemoveAll();
        SetFatalExitHandler(m_oldExit);
        EXPECT_EQ(m_exits, 0);
    }
    CString Damaged() const { return m_folder + "/damaged.pdb"; }
    static bool IsInDamagedCluster(int nReg, int n) { return nReg == 0 ? n < 32 : n >= 32; }
    // The records each register marks, as entries.
    static std::vector<int> Marked(const CTestRegDoc& doc, int nReg)
    {
        std::vector<int> marked;
        doc.Reg(nReg).GetUnreliableEnts(marked);
        return marked;
    }
    static std::vector<int> Range(int from, int to)
    {
        std::vector<int> v;
        for (int n = from; n <= to; ++n)
            v.push_back(n);
        return v;
    }

    CString m_folder;
    int m_exits = 0;
    std::function<void(int)> m_oldExit;
};

TEST_F(DamagedClusterTest, OpeningNamesEveryRecordOfEachDamagedClusterRegisterByRegisterAndMarksThem)
{
    CTestRegDoc doc;
    CMessageBoxScript script({IDNO});
    ASSERT_TRUE(doc.OnOpenDocument(Damaged()));
    ASSERT_EQ(script.GetAsked().size(), 1u);
    const CString text = script.GetAsked()[0].text;
    EXPECT_EQ(text.Find("The database " + Damaged() +
                        " is damaged: a block of its records no longer reads as it was saved.\n\n40 records are "
                        "damaged."),
              0)
        << text.GetString();
    // One line a register, every record by number and name, register 0's first.
    CString first = "Cavies: ", second = "Cavies: ";
    for (int n = 0; n < 32; ++n)
        first += (n ? ", " : "") + IntToStr(n) + " (" + NameOf(0, n) + ")";
    for (int n = 32; n < kRecords; ++n)
        second += (n > 32 ? ", " : "") + IntToStr(n) + " (" + NameOf(1, n) + ")";
    EXPECT_NE(text.Find("\n\n" + first + "\n" + second + "\n\n"), -1) << text.GetString();
    EXPECT_FALSE(doc.IsRepairRequested());

    // Marked, and kept out of edits, exactly the records of the damaged clusters; their values
    // show as they read.
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(Marked(doc, r), r == 0 ? Range(0, 31) : Range(32, 39));
        for (int n = 0; n < kRecords; ++n) {
            CMessageBoxScript quiet;
            EXPECT_EQ(doc.Reg(r).IsEntUnreliable(n) != FALSE, IsInDamagedCluster(r, n)) << r << " " << n;
            EXPECT_EQ(doc.Reg(r).GetEnt(n)->GetTextFieldVal(TK_NAME), NameOf(r, n));
            EXPECT_EQ(doc.Reg(r).BeginEditEnt(n) == nullptr, IsInDamagedCluster(r, n)) << r << " " << n;
        }
    }
}

// A damaged cluster written anew (here a record of it gained a back-link) is still damage: its
// records stay marked, and the file saved marks them again when it is opened.
// The warnings of a print or export name one record in the singular; a long name is cut between
// whole characters (an "ë" or a "€" at the cut is kept whole or left out), its tabs made
// blanks, and the file is named in the open's message.
TEST_F(DamagedClusterTest, DamagedRecordsAreNamedInWholeCharactersAndOneInTheSingular)
{
    CTestRegDoc doc;
    CMessageBoxScript script({IDNO});
    ASSERT_TRUE(doc.OnOpenDocument(Damaged()));
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_EQ(script.GetAsked()[0].text.Find("The database " + Damaged() + " is damaged: "), 0)
        << script.GetAsked()[0].text.GetString();
    CUnreliableEnts one;
    ASSERT_TRUE(one.Note(doc.Reg(0), 5));
    EXPECT_EQ(one.GetPrintedWarning().Find("Warning: 1 damaged record printed; its values were read from a damaged "
                                           "part of the database and may be wrong. Cavies: 5 ("),
              0)
        << one.GetPrintedWarning().GetString();
    CUnreliableEnts two = one;
    ASSERT_TRUE(two.Note(doc.Reg(0), 6));
    EXPECT_EQ(two.GetIncludedWarning().Find("Warning: 2 damaged records included; their values were read"), 0);

    // Names of 60 bytes and more: cut to at most 60 bytes, then "...".
    const CString a58(std::string(58, 'a').c_str());
    const struct {
        CString name, shown;
    } cases[] = {
        {a58 + "\xE2\x82\xAC", a58 + "..."},                      // "€" would end at byte 61
        {a58 + "a\xC3\xAB", a58 + "a..."},                        // "ë" would end at byte 61
        {a58 + "\xC3\xAB", a58 + "\xC3\xAB"},                     // 60 bytes: whole
        {"Zo\xC3\xAB\tof Highfield", "Zo\xC3\xAB of Highfield"},  // a tab shown as a blank
    };
    for (const auto& c : cases) {
        CEnt* pEnt = doc.Reg(0).BeginEditEnt(35);
        ASSERT_NE(pEnt, nullptr);
        pEnt->SetTextFieldVal(TK_NAME, c.name);
        doc.Reg(0).EndEditEnt(pEnt, TRUE);
        const CString named = CUnreliableEnts::NameEnt(doc.Reg(0), 35);
        EXPECT_EQ(named, "35 (" + c.shown + ")") << c.name.GetString();
        EXPECT_TRUE(Utf8IsValid(named, named.GetLength())) << c.name.GetString();
        const CString values = CUnreliableEnts::DescribeValues(doc.Reg(0), 35);
        EXPECT_NE(values.Find(": " + c.shown), -1) << values.GetString();
    }
}

TEST_F(DamagedClusterTest, ADamagedClusterStaysMarkedThroughItsChangesAndTheSave)
{
    const CString saved = m_folder + "/saved.pdb";
    {
        CTestRegDoc doc;
        CMessageBoxScript script({IDNO});
        ASSERT_TRUE(doc.OnOpenDocument(Damaged()));
        {
            CRegDocBatch batch(&doc);
            CEnt* pCopy = doc.Reg(1).BeginEditEnt(5);
            ASSERT_TRUE(pCopy);
            pCopy->SetRefFieldVal(TK_PARENT, 7);
            doc.Reg(1).StoreEditedEnt(pCopy);
            batch.Commit();
        }
        doc.Reg(0).PackChangedClusters();
        doc.Reg(0).SetResidentLimit(0, 0);
        doc.Reg(0).TrimResidentEnts(TRUE);
        EXPECT_EQ(Marked(doc, 0), Range(0, 31));
        EXPECT_EQ(doc.Reg(0).BeginEditEnt(3), nullptr);
        ASSERT_TRUE(doc.OnSaveDocument(saved));
    }
    CTestRegDoc back;
    CMessageBoxScript script({IDNO});
    ASSERT_TRUE(back.OnOpenDocument(saved));
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_NE(script.GetAsked()[0].text.Find("40 records are damaged"), -1);
    EXPECT_EQ(Marked(back, 0), Range(0, 31));
    EXPECT_EQ(Marked(back, 1), Range(32, 39));
    EXPECT_EQ(back.Reg(1).GetEnt(5)->GetRefOrDefault(TK_PARENT, ENTRY_NONE), 7);
    for (int n = 0; n < kRecords; ++n)
        EXPECT_EQ(back.Reg(0).GetEnt(n)->GetTextFieldVal(TK_NAME), NameOf(0, n)) << n;
}

// The repair driven as a user answers: first Yes to the repair, then its question about the
// damaged records (Yes: look at each; No: keep them all; Cancel: leave them all marked), then,
// when looking at each, Yes (keep), No (delete) or Cancel (leave it and the rest) for each in
// turn. The records linking to one deleted lose the link, not their values, though the link may
// not be missing; a cluster is whole again only where every record was kept or deleted, and
// what was left is marked again when the saved file is opened.
TEST_F(DamagedClusterTest, TheRepairKeepsAndDeletesAsAnsweredAndMakesWholeOnlyWhatWasAccepted)
{
    const std::vector<int> none;
    std::vector<int> even;
    for (int n = 0; n < 32; n += 2)
        even.push_back(n);
    std::vector<int> leftIn0 = Range(2, 31);
    leftIn0.insert(leftIn0.begin(), 0);
    const struct {
        const char* what;
        int nOverview;                      // the answer to the question about all damaged records
        std::map<int, int> answers;         // by question, from 0: register 0's 0 to 31, then register 1's 32 to 39
        std::vector<int> deleted;           // register 0's records deleted
        std::vector<int> marked0, marked1;  // marked after the repair, and again after save and open
    } cases[] = {
        {"No: every record kept as it reads", IDNO, {}, none, none, none},
        {"Yes to all: each kept", IDYES, {}, none, none, none},
        {"the even ones deleted", IDYES, {}, even, none, none},
        {"one kept, one deleted, then left",
         IDYES,
         {{0, IDYES}, {1, IDNO}, {2, IDCANCEL}},
         {1},
         leftIn0,
         Range(32, 39)},
        {"all left", IDCANCEL, {}, none, Range(0, 31), Range(32, 39)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::set<int> deleted(c.deleted.begin(), c.deleted.end());
        CTestRegDoc doc;
        {
            CMessageBoxScript script({IDNO});
            ASSERT_TRUE(doc.OnOpenDocument(Damaged()));
        }
        // The link of register 1's records may not be missing.
        GetTestKindConfig().m_required.Add(TK_PARENT);
        CMessageBoxScript script;
        script.Answer(IDYES);
        script.Answer(c.nOverview);
        int asked = 0;
        if (c.nOverview == IDYES)
            for (int q = 0; q < 40; ++q) {
                const auto it = c.answers.find(q);
                const int answer = it != c.answers.end() ? it->second : deleted.count(q) ? IDNO : IDYES;
                script.Answer(answer);
                ++asked;
                if (answer == IDCANCEL)
                    break;
            }
        ASSERT_TRUE(doc.CheckAndRepair(FALSE));
        GetTestKindConfig().m_required.RemoveAll();
        const auto& boxes = script.GetAsked();
        ASSERT_EQ(boxes.size(), size_t(3 + asked));
        // The question about them names every record of both clusters.
        EXPECT_NE(boxes[1].text.Find("\nCavies: 32 (" + NameOf(1, 32) + ")"), -1) << boxes[1].text.GetString();
        if (asked > 0) {
            EXPECT_EQ(boxes[2].text.Find("Record 0 (" + NameOf(0, 0) + ") of Cavies"), 0) << boxes[2].text.GetString();
            EXPECT_NE(boxes[2].text.Find("\nName: " + NameOf(0, 0) + "\n"), -1) << boxes[2].text.GetString();
        }
        // Never "No errors found": the repair names what it met, register by register.
        const CString report = boxes.back().text;
        EXPECT_EQ(report.Find("Database Repairs:\n"), 0) << report.GetString();
        EXPECT_NE(report.Find("Cavies register: the checksum of the cluster of records 0 to 31 failed"), -1);
        EXPECT_NE(report.Find("Cavies register: the checksum of the cluster of records 32 to 63 failed"), -1);
        for (int n : c.deleted) {
            EXPECT_NE(report.Find("record " + IntToStr(n) + " (" + NameOf(0, n) + ") of the damaged cluster deleted"),
                      -1)
                << n;
            EXPECT_NE(report.Find("record " + IntToStr(n) + " (" + NameOf(1, n) +
                                  ") linked as Father to Cavies record " + IntToStr(n) + " (" + NameOf(0, n) +
                                  "), which the repair removed - link cleared, "
                                  "record kept"),
                      -1)
                << n;
        }
        // Register 0's records have no link at all: kept, and said so. Register 1's lost theirs
        // only in this repair, which named them above.
        EXPECT_NE(report.Find("record 33 (" + NameOf(0, 33) +
                              ") has no Father link, which it may not be without - "
                              "record kept"),
                  -1);
        for (int n = 0; n < kRecords; ++n)
            EXPECT_EQ(report.Find("(" + NameOf(1, n) + ") has no Father link"), -1) << n;

        auto check = [&](const CTestRegDoc& d, const char* when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(Marked(d, 0), c.marked0);
            EXPECT_EQ(Marked(d, 1), c.marked1);
            CMessageBoxScript quiet;
            for (int n = 0; n < kRecords; ++n) {
                ASSERT_EQ(d.Reg(0).IsEntAllocated(n) != FALSE, deleted.count(n) == 0) << n;
                ASSERT_TRUE(d.Reg(1).IsEntAllocated(n)) << n;
                if (!deleted.count(n)) {
                    EXPECT_EQ(d.Reg(0).GetEnt(n)->GetTextFieldVal(TK_NAME), NameOf(0, n)) << n;
                }
                EXPECT_EQ(d.Reg(1).GetEnt(n)->GetTextFieldVal(TK_NAME), NameOf(1, n)) << n;
                EXPECT_EQ(d.Reg(1).GetEnt(n)->GetRefOrDefault(TK_PARENT, ENTRY_NONE), deleted.count(n) ? ENTRY_NONE : n)
                    << n;
            }
        };
        check(doc, "repaired");
        const CString saved = m_folder + "/repaired.pdb";
        ASSERT_TRUE(doc.OnSaveDocument(saved));
        CTestRegDoc back;
        CMessageBoxScript reopened({IDNO});
        ASSERT_TRUE(back.OnOpenDocument(saved));
        const bool bLeft = !c.marked0.empty() || !c.marked1.empty();
        ASSERT_EQ(reopened.GetAsked().size(), bLeft ? 1u : 0u);
        if (bLeft) {
            EXPECT_NE(reopened.GetAsked()[0].text.Find(IntToStr(int(c.marked0.size() + c.marked1.size())) +
                                                       " records are damaged"),
                      -1);
        }
        check(back, "saved and opened again");
    }
}
}  // namespace

// User indexes that cannot be read as they stand: an index is made from the records, so each one
// whose definition reads is built again, and every one that cannot be read is named as gone;
// none refuses the file, and a save keeps what the open made.
#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "platform/base/MessageBox.h"

#include "resources/Resources.h"

#include "database/RegIndex.h"
#include "fields/FieldArray.h"
#include "fields/IntFieldVal.h"

#include "tests/registers/RegTestDoc.h"

#include <algorithm>
#include <dirent.h>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {
// The file read into memory a few bytes at a time while it lives, as a large file is read.
class CImageReadStep {
public:
    explicit CImageReadStep(size_t nBytes) : m_nBefore(CArchive::SetImageReadStep(nBytes)) {}
    ~CImageReadStep() { CArchive::SetImageReadStep(m_nBefore); }
    CImageReadStep(const CImageReadStep&) = delete;
    CImageReadStep& operator=(const CImageReadStep&) = delete;

private:
    size_t m_nBefore;
};

// Where an index lies in the file.
struct CStoredIndex {
    CString name;
    size_t from = 0, end = 0;
};

class DamagedIndexTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
    void SetUp() override
    {
        m_folder = TempFolder("damagedindex");
        CTestRegDoc doc;
        CReg& reg = doc.Reg(0);
        for (int i = 0; i < 40; ++i)
            AddTestRecord(reg, i);
        // Four indexes of the user's: by name up and down, by count, and the records of a
        // count below 60.
        const auto add = [&](const char* name, const char* title, EField field, BOOL bAscending, BOOL bYoung) {
            auto* pIndex = new CRegIndex(&reg);
            pIndex->m_strName = name;
            pIndex->m_strTitle = title;
            CFieldCompareData* pKey = reg.NewFieldCompareData(field, 0);
            pKey->SetAscending(bAscending);
            pIndex->m_compareData.AddKey(pKey);
            pIndex->m_columns.Add(CRegIndexColItem(TK_NAME));
            pIndex->m_columns.Add(CRegIndexColItem(TK_COUNT));
            if (bYoung) {
                auto* pCondition = new CIntFieldMatchData(TK_COUNT);
                pCondition->m_nCondition = fcond_specific;
                pCondition->m_nOperator = fcmp_less;
                pCondition->m_nValue = 60;
                pIndex->m_matchData.AddCondition(pCondition);
                pIndex->m_matchData.m_nMode = 0;
            } else {
                pIndex->m_matchData.m_nMode = 1;
            }
            pIndex->Rebuild();
            reg.AddIndex(pIndex);
        };
        add("byname", "By Name", TK_NAME, TRUE, FALSE);
        add("bynamelast", "By Name, Z to A", TK_NAME, FALSE, FALSE);
        add("bycount", "By Count", TK_COUNT, TRUE, FALSE);
        add("young", "Young Ones", TK_COUNT, TRUE, TRUE);
        ASSERT_TRUE(doc.OnSaveDocument(Good()));
        m_good = ReadFileBytes(Good());
        m_entries = Entries(doc.Reg(0));
        ASSERT_EQ(m_entries.size(), 4u);
        ASSERT_EQ(m_entries["young"].size(), 20u);

        // Each index begins with the head every index is written with and ends where reading
        // it ends.
        CFile file(Good(), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        ASSERT_TRUE(ar.ReadRestIntoImage());
        const BYTE head[] = {0x8D, 0x04, 0x09, 0xFD, 0x00, 0x00, 0x01, 0xFD, 0x00, 0x00};
        for (auto at = m_good.begin();
             (at = std::search(at, m_good.end(), std::begin(head), std::end(head))) != m_good.end();) {
            CRegIndex index(&reg);
            const size_t from = size_t(at - m_good.begin());
            ASSERT_TRUE(ar.SeekInImage(from));
            index.Serialize(ar);
            m_stored.push_back({index.GetName(), from, ar.GetImagePosition()});
            at = m_good.begin() + std::ptrdiff_t(ar.GetImagePosition());
        }
        ASSERT_EQ(m_stored.size(), 4u);
    }

    CString Good() const { return m_folder + "/good.pdb"; }
    CString Damaged() const { return m_folder + "/damaged.pdb"; }
    // Each index of register 0 by name: its entries in order.
    static std::map<std::string, std::vector<int>> Entries(CReg& reg)
    {
        std::map<std::string, std::vector<int>> all;
        for (int i = 0; i < reg.GetIndexCount(); ++i) {
            std::vector<int>& entries = all[reg.GetIndex(i)->GetName().GetString()];
            for (int k = 0; k < reg.GetIndex(i)->GetCount(); ++k)
                entries.push_back(reg.GetIndex(i)->GetEntryAt(k));
        }
        return all;
    }
    // The index as an older writer put it: today's head and version, with its columns in the
    // plain list of fields of the old form (no tag caches, no balances).
    std::vector<BYTE> InOldListForm(CRegIndex& index) const
    {
        const CString path = m_folder + "/old-index.bin";
        {
            CFile file(path, CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&file, CArchive::store);
            ar << BYTE(0x8D) << BYTE(4);
            index.m_entries.Serialize(ar);
            ar.BeginCrcBlock();
            ar << WORD(index.m_nSortKind);
            index.m_compareData.Serialize(ar);
            index.m_matchData.Serialize(ar);
            ar << index.m_strName << index.m_strTitle << index.m_strDescription;
            CFieldArray fields;
            for (INT_PTR i = 0; i < index.m_columns.GetSize(); ++i)
                fields.Add(index.m_columns[i].m_field);
            fields.Serialize(ar);
            ar << DWORD(index.m_nPicture1) << DWORD(index.m_nPicture2);
            ar << WORD(0) << WORD(index.GetBalanceType()) << WORD(0) << DWORD(0);
            ar << WORD(index.m_nFlag) << DWORD(index.m_nIndexId);
            const WORD crc = ar.EndCrcBlock();
            ar << crc;
            ar.Close();
        }
        return ReadFileBytes(path);
    }

    CString m_folder;
    std::vector<BYTE> m_good;
    std::map<std::string, std::vector<int>> m_entries;
    std::vector<CStoredIndex> m_stored;
};

// Every index of the register damaged alike: each is rebuilt (or each that cannot be read is
// named), the records all open, and the message names every one of them.
TEST_F(DamagedIndexTest, EveryIndexThatCannotBeReadIsNamedAndEveryOneWhoseDefinitionReadsIsRebuilt)
{
    const auto everyChecksum = [&](std::vector<BYTE>& bytes) {
        // The definition's checksum word, the last of each index: the contents whole.
        for (const CStoredIndex& s : m_stored)
            bytes[s.end - 1] ^= 0x40;
    };
    const auto everyOldList = [&](std::vector<BYTE>& bytes) {
        CTestRegDoc doc;
        CMessageBoxScript quiet;
        ASSERT_TRUE(doc.OnOpenDocument(Good()));
        // From the last, so that the places of those before stay.
        for (auto s = m_stored.rbegin(); s != m_stored.rend(); ++s) {
            const std::vector<BYTE> old = InOldListForm(*doc.Reg(0).FindIndex(s->name));
            bytes.erase(bytes.begin() + std::ptrdiff_t(s->from), bytes.begin() + std::ptrdiff_t(s->end));
            bytes.insert(bytes.begin() + std::ptrdiff_t(s->from), old.begin(), old.end());
        }
    };
    const auto unknownClass = [&](std::vector<BYTE>& bytes) {
        // The young ones' condition: a match data pointer (BYTE 0x8F, BYTE 0, BYTE class) of a
        // class no version knows.
        const CStoredIndex& young = m_stored[3];
        ASSERT_EQ(young.name, CString("young"));
        const BYTE pointer[] = {0x8F, 0x00, 0x08};
        const auto at = std::search(bytes.begin() + std::ptrdiff_t(young.from),
                                    bytes.begin() + std::ptrdiff_t(young.end), std::begin(pointer), std::end(pointer));
        ASSERT_NE(at, bytes.begin() + std::ptrdiff_t(young.end));
        at[2] = 0x2A;
    };
    const struct {
        const char* what;
        std::function<void(std::vector<BYTE>&)> damage;
        std::vector<const char*> rebuilt;
        bool bRemoved;  // the one of the unknown class, whose name follows its search: not named
    } cases[] = {
        {"every index's checksum wrong",
         everyChecksum,
         {"By Name", "By Name, Z to A", "By Count", "Young Ones"},
         false},
        {"every index in the old list form",
         everyOldList,
         {"By Name", "By Name, Z to A", "By Count", "Young Ones"},
         false},
        {"a search of a class no version knows", unknownClass, {}, true},
    };
    // Opened as a plain read opens it, and as the program's document does: read into a document
    // of its own first, whose database then becomes the one shown; and read as a large file is
    // read, its indexes' entries passed over and read again from the file.
    for (const auto& c : cases)
        for (const bool bReadElsewhere : {false, true})
            for (const size_t step : {size_t(0), size_t(64)}) {
                SCOPED_TRACE(c.what);
                SCOPED_TRACE(bReadElsewhere ? "read elsewhere first" : "read in place");
                SCOPED_TRACE(step ? "read a few bytes at a time" : "read as a small file is");
                CImageReadStep stepScope(step);
                std::vector<BYTE> bytes = m_good;
                c.damage(bytes);
                if (HasFatalFailure())
                    return;
                WriteFileBytes(Damaged(), bytes);
                CTestRegDoc doc;
                CMessageBoxScript script({IDOK});
                ASSERT_TRUE(bReadElsewhere ? doc.OpenReadElsewhere(Damaged()) : doc.OnOpenDocument(Damaged()));
                ASSERT_EQ(script.GetAsked().size(), 1u);
                const CString told = script.GetAsked()[0].text;
                EXPECT_EQ(doc.Reg(0).GetEntCount(), 40);
                std::map<std::string, std::vector<int>> expected = m_entries;
                for (const char* title : c.rebuilt)
                    EXPECT_NE(told.Find("\nCavies: '" + CString(title) + "'"), -1) << title << ": " << told.GetString();
                if (c.bRemoved) {
                    EXPECT_NE(
                        told.Find("could not be read and have been removed (they were not among the standard indexes, "
                                  "which are made again):\nCavies: an index that could not be read"),
                        -1)
                        << told.GetString();
                }
                if (!c.bRemoved) {
                    EXPECT_EQ(told.Find("could not be read"), -1) << told.GetString();
                } else {
                    expected.erase("young");
                }
                if (c.rebuilt.empty()) {
                    EXPECT_EQ(told.Find("rebuilt from the records"), -1) << told.GetString();
                }
                EXPECT_TRUE(Entries(doc.Reg(0)) == expected);
                EXPECT_TRUE(doc.IsModified());

                // A save keeps what the open made: the file opens again without a word.
                ASSERT_TRUE(doc.OnSaveDocument(m_folder + "/saved.pdb"));
                CTestRegDoc back;
                CMessageBoxScript quiet;
                ASSERT_TRUE(back.OnOpenDocument(m_folder + "/saved.pdb"));
                EXPECT_TRUE(quiet.GetAsked().empty());
                EXPECT_TRUE(Entries(back.Reg(0)) == expected);
            }
}

// Entries passed over at the open are read again from the file at their first use, a save
// writes them as they were, and where another program has written into the file meanwhile
// they are built again from the records: every index then holds what the records give, edits
// keep it so, and the file saved opens with the same indexes.
TEST_F(DamagedIndexTest, EntriesLeftInTheFileAreReadAgainOrBuiltAgain)
{
    // The files the process has open.
    const auto openFiles = [] {
        int n = 0;
        if (DIR* dir = opendir("/proc/self/fd")) {
            while (readdir(dir))
                ++n;
            closedir(dir);
        }
        return n;
    };
    const int before = openFiles();
    CImageReadStep step(64);
    {
        CTestRegDoc doc;
        CMessageBoxScript quiet;
        ASSERT_TRUE(doc.OnOpenDocument(Good()));
        // The file stays open while entries are left in it, and only so long.
        EXPECT_EQ(openFiles(), before + 1);
        ASSERT_TRUE(doc.OnSaveDocument(m_folder + "/saved.pdb"));
        EXPECT_EQ(openFiles(), before);
        EXPECT_TRUE(Entries(doc.Reg(0)) == m_entries);
        CTestRegDoc back;
        ASSERT_TRUE(back.OnOpenDocument(m_folder + "/saved.pdb"));
        EXPECT_TRUE(Entries(back.Reg(0)) == m_entries);
        EXPECT_EQ(openFiles(), before);
        EXPECT_TRUE(quiet.GetAsked().empty());
    }
    {
        // A file whose indexes the image holds whole is let go at the end of the open.
        CImageReadStep whole(0);
        CTestRegDoc doc;
        CMessageBoxScript quiet;
        ASSERT_TRUE(doc.OnOpenDocument(Good()));
        EXPECT_EQ(openFiles(), before);
    }
    enum { lookFirst, editFirst, addFirst, saveFirst };
    for (const int first : {lookFirst, editFirst, addFirst, saveFirst}) {
        SCOPED_TRACE(first == lookFirst   ? "an index looked at first"
                     : first == editFirst ? "a record edited first"
                     : first == addFirst  ? "a record added first"
                                          : "saved first, as the automatic save does");
        WriteFileBytes(Good(), m_good);
        CTestRegDoc doc;
        CMessageBoxScript quiet;
        ASSERT_TRUE(doc.OnOpenDocument(Good()));
        CReg& reg = doc.Reg(0);
        // Another program writes into the file: an entry of each index no longer what it was.
        {
            std::vector<BYTE> other = m_good;
            for (const CStoredIndex& s : m_stored)
                other[s.from + 40 + 4 * 7] ^= 0x01;  // past the head and the geometry
            CFile over(Good(), CFile::modeWrite | CFile::modeNoTruncate | CFile::shareDenyNone);
            over.Write(other.data(), UINT(other.size()));
        }
        if (first == editFirst) {
            CEnt* e = reg.GetEnt(m_entries["byname"][5]);
            ASSERT_TRUE(e);
            e->SetTextFieldVal(TK_NAME, "Aaron of the Highfield line");
            reg.StoreEditedEnt(e);
        } else if (first == addFirst) {
            AddTestRecord(reg, 5);  // a second "Cavy 5"
        } else if (first == saveFirst) {
            ASSERT_TRUE(doc.OnSaveDocument(m_folder + "/first.pdb"));
        }
        const std::map<std::string, std::vector<int>> kept = Entries(reg);
        if (first == saveFirst) {
            // The save wrote the indexes as the records give them.
            CTestRegDoc saved;
            ASSERT_TRUE(saved.OnOpenDocument(m_folder + "/first.pdb"));
            EXPECT_TRUE(Entries(saved.Reg(0)) == m_entries);
        }
        if (first == lookFirst || first == saveFirst) {
            EXPECT_TRUE(kept == m_entries);
        }
        EXPECT_EQ(kept.at("byname").size(), size_t(reg.GetEntCount()));
        for (int i = 0; i < reg.GetIndexCount(); ++i) {
            EXPECT_EQ(reg.GetIndex(i)->m_entries.GetLostCount(), 1u) << reg.GetIndex(i)->GetName().GetString();
            reg.GetIndex(i)->Rebuild();
        }
        // What the records give.
        EXPECT_TRUE(Entries(reg) == kept);
        EXPECT_TRUE(quiet.GetAsked().empty());
        ASSERT_TRUE(doc.OnSaveDocument(m_folder + "/saved.pdb"));
        CTestRegDoc back;
        ASSERT_TRUE(back.OnOpenDocument(m_folder + "/saved.pdb"));
        EXPECT_TRUE(Entries(back.Reg(0)) == kept);
    }
    WriteFileBytes(Good(), m_good);
}
}  // namespace

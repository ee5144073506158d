// The lookup data file: what a save writes, older headers, the header rules and damaged files.
#include "platform/base/Archive.h"

#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "tests/breeding/LookupTestUtil.h"
#include "tests/support/FailingDisk.h"

#include <random>

namespace {
// A breed database with two entries, a default entry, user lists and a set name, saved.
void MakeBreedFile(const CString& path)
{
    CBreedDoc doc;
    doc.OnNewDocument();
    doc.UpdateAllRegs();
    doc.NotifyEntKinds();
    {
        const LookupFieldText first[] = {
            {a_str_breeddb_full, "Self Black"}, {a_str_breeddb_short, "SB"}, {a_str_breeddb_eyecolour, "Dark"}};
        const LookupFieldText second[] = {{a_str_breeddb_full, "Dutch Red"}, {a_str_breeddb_short, "DR"}};
        doc.AddEntWithTexts(3, first);
        doc.AddEntWithTexts(2, second);
    }
    // The default is stored as an entry number, so the entry must exist before it can be looked up
    // and set.
    doc.SetDefaultEntNo(doc.FindEntByKeyText(a_str_breeddb_full, "Dutch Red"));
    CStringArray colours;
    // Deliberately not in alphabetical order: the reading test expects "Beige" second, which shows
    // that a list set this way keeps its order in the file.
    colours.Add("Lilac");
    colours.Add("Beige");
    doc.SetUserListValues(a_str_breeddb_coatcolour, colours);
    doc.SetStandardSetName("Standard");
    ASSERT_TRUE(doc.OnSaveDocument(path));
}

// The header of a file: magic, version, tag, then what the version holds.
Bytes Header(WORD version, const char* tag = "radu")
{
    // Words are stored low byte first and the tag follows its one-byte length. Header(6) gives 14
    // FD 06 00 04 and the four letters of the tag, nine bytes in all.
    Bytes b = {0x14, 0xFD, BYTE(version), BYTE(version >> 8), BYTE(strlen(tag))};
    for (const char* p = tag; *p; ++p)
        b.push_back(BYTE(*p));
    return b;
}

// Writes the low byte first, as CArchive does: 2 becomes 02 00 00 00.
void AppendDword(Bytes& b, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(BYTE(v >> (8 * i)));
}

// One length byte and then the characters without a closing zero. This form holds for texts of up
// to 254 characters, since CArchive takes a length byte of FF as the sign of a longer length.
void AppendString(Bytes& b, const char* s)
{
    b.push_back(BYTE(strlen(s)));
    for (const char* p = s; *p; ++p)
        b.push_back(BYTE(*p));
}

// The registers document block of a saved file: what follows its header.
Bytes Body(const Bytes& file)
{
    // Looks for the first 0C FD pair and keeps it in the result, because the block begins with it.
    // Writing the bound as i + 1 lets an empty file pass without a size underflow. With no such
    // pair the result is empty, which callers can test for.
    for (size_t i = 0; i + 1 < file.size(); ++i)
        if (file[i] == 0x0C && file[i + 1] == 0xFD)
            return Bytes(file.begin() + static_cast<long>(i), file.end());
    return Bytes();
}

Bytes Cat(const Bytes& a, const Bytes& b)
{
    Bytes out(a);
    out.insert(out.end(), b.begin(), b.end());
    return out;
}
}  // namespace

using LookupFileTest = LookupTest;

TEST_F(LookupFileTest, SavedFileReadsBackWithItsLookupData)
{
    const CString path = DataPath("cavybreeds.dat");
    MakeBreedFile(path);
    const Bytes bytes = ReadFileBytes(path);
    // Header rule 1: version 6, the species tag, then every drop-down field's list.
    const Bytes start = Header(6);
    // The comparison below reads as many bytes as the expected header has, so the file must be at
    // least that long.
    ASSERT_GT(bytes.size(), start.size());
    EXPECT_TRUE(std::equal(start.begin(), start.end(), bytes.begin()));

    CBreedDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(2, doc.GetLookupReg()->GetEntCount());
    EXPECT_EQ(doc.FindEntByKeyText(a_str_breeddb_full, "DUTCH RED"), doc.GetDefaultEntNo());
    ASSERT_EQ(2, doc.GetUserList(a_str_breeddb_coatcolour).GetSize());
    EXPECT_EQ(CString("Beige"), doc.GetUserList(a_str_breeddb_coatcolour)[1]);
    EXPECT_EQ(CString("Standard"), doc.GetStandardSetName());
    // Loading fills lists, default and set name, yet none of this may count as a change by the
    // user.
    EXPECT_FALSE(doc.IsModified());

    // Opened and saved again, the file is the same.
    ASSERT_TRUE(doc.OnSaveDocument(path));
    // Equal bytes mean that the reader loses nothing that the writer stores, and that the writer's
    // order does not vary between saves.
    EXPECT_EQ(bytes, ReadFileBytes(path));
}

TEST_F(LookupFileTest, OlderHeadersReadWithoutWhatTheyLack)
{
    const CString path = DataPath("cavybreeds.dat");
    MakeBreedFile(path);
    // The same block is put behind each older header, so that only the header differs between the
    // cases.
    const Bytes body = Body(ReadFileBytes(path));
    ASSERT_FALSE(body.empty());

    // Version 2: no default entry, user lists or set name.
    WriteFileBytes(path, Cat(Header(2), body));
    CBreedDoc v2;
    ASSERT_TRUE(v2.OnOpenDocument(path));
    EXPECT_EQ(2, v2.GetLookupReg()->GetEntCount());
    // A version 2 header ends with its tag, so the missing default must read as ENTRY_NONE and not
    // as entry 0, which is a valid number.
    EXPECT_EQ(ENTRY_NONE, v2.GetStoredDefaultEntNo());
    EXPECT_EQ(0, v2.GetUserList(a_str_breeddb_coatcolour).GetSize());
    EXPECT_TRUE(v2.GetStandardSetName().IsEmpty());

    // Version 4, header rule 2: a list of a field without a drop-down list is dropped, and the
    // next save writes the document's own lists.
    Bytes v4 = Header(4);
    AppendDword(v4, 0);  // default entry 0
    AppendDword(v4, 2);
    AppendDword(v4, a_str_breeddb_full);  // no drop-down list
    // The count 1 as a word, low byte first. The reader has to consume the text that follows even
    // though it drops the list, or the next field would be read from the wrong place.
    v4.insert(v4.end(), {1, 0});
    AppendString(v4, "Lost");
    AppendDword(v4, a_str_breeddb_eartype);
    v4.insert(v4.end(), {1, 0});
    AppendString(v4, "Rose");
    WriteFileBytes(path, Cat(v4, body));
    CBreedDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(0, doc.GetStoredDefaultEntNo());
    ASSERT_EQ(1, doc.GetUserList(a_str_breeddb_eartype).GetSize());
    EXPECT_EQ(CString("Rose"), doc.GetUserList(a_str_breeddb_eartype)[0]);
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CFile file(path, CFile::modeRead);
    // Reads the raw header in file order, past the document class, to see what was really written.
    CArchive ar(&file, CArchive::load);
    WORD magic, version;
    CString tag;
    DWORD entry, lists;
    ar >> magic >> version >> tag >> entry >> lists;
    EXPECT_EQ(6, version);
    // Two lists came in, but the save writes one for each drop-down field, including the fields
    // whose list is empty.
    EXPECT_EQ(DWORD(doc.GetDropDownFields().GetSize()), lists);
}

TEST_F(LookupFileTest, DefaultNamingADeletedEntryIsKeptButNotAnswered)
{
    const CString path = DataPath("cavybreeds.dat");
    MakeBreedFile(path);
    CBreedDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    const int red = doc.GetDefaultEntNo();
    ASSERT_LT(red, ENTRY_NONE);
    {
        // The inner block ends the batch before the document is saved.
        CRegDocBatch batch(&doc);
        doc.GetLookupReg()->DeleteEntNo(red);
        batch.Commit();
    }
    // GetDefaultEntNo answers only with an entry that still exists, while GetStoredDefaultEntNo
    // gives the plain number. The deletion therefore changes the first answer but not the second,
    // and the number survives the save.
    EXPECT_EQ(ENTRY_NONE, doc.GetDefaultEntNo());
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CBreedDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path));
    EXPECT_EQ(red, again.GetStoredDefaultEntNo());
    EXPECT_EQ(ENTRY_NONE, again.GetDefaultEntNo());
}

TEST_F(LookupFileTest, DamagedHeadersGiveTheirLoadErrors)
{
    const CString path = DataPath("cavybreeds.dat");
    MakeBreedFile(path);
    const Bytes body = Body(ReadFileBytes(path));
    Bytes hugeLists = Header(6);
    AppendDword(hugeLists, ENTRY_NONE);
    // A count of over two thousand million lists with no bytes behind it. The load has to refuse
    // it by comparing it with what the file can hold.
    AppendDword(hugeLists, 0x7FFFFFFF);
    Bytes hugeValues = Header(6);
    AppendDword(hugeValues, ENTRY_NONE);
    AppendDword(hugeValues, 1);
    AppendDword(hugeValues, a_str_breeddb_eartype);
    // FF FF in place of the two-byte count says that a four-byte count follows, here 0x7FFFFFFF.
    // The single list thus claims far more texts than the file has bytes.
    hugeValues.insert(hugeValues.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
    const Bytes header = Header(6);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;
    };
    // The first five cases are refused for what the header says, the last two because the bytes
    // run out. Six bytes end after the first letter of the tag, although its length byte promises
    // four.
    const Case cases[] = {
        {"another file", Cat({0x0C, 0xFD, 6, 0}, body), "Corrupt file (lookup data document expected)"},
        {"a later version", Cat(Header(7), body), "Corrupt file (unsupported lookup data document format)"},
        {"another species", Cat(Header(6, "rodu"), body), "Corrupt file (unsupported lookup data document format)"},
        {"lists beyond the file", hugeLists, "Corrupt file (unsupported lookup data document format)"},
        {"values beyond the file", hugeValues, "Corrupt file (unsupported lookup data document format)"},
        {"cut short", Bytes(header.begin(), header.begin() + 6), "Unexpected file format."},
        {"no body", Header(2), "Unexpected file format."},
    };
    for (const Case& c : cases) {
        WriteFileBytes(path, c.bytes);
        CMessageBoxScript script;
        CBreedDoc doc;
        // A name left from before the load must not survive the failure, or the empty document
        // would seem to come from a known set.
        doc.SetStandardSetName("stale");
        EXPECT_FALSE(doc.OnOpenDocument(path)) << c.name;
        ASSERT_EQ(1u, script.GetAsked().size()) << c.name;
        // The box also holds other text around the reason, so the reason is searched for and not
        // compared as a whole.
        EXPECT_NE(std::string::npos, AskedTexts(script)[0].find(c.message)) << c.name << ": " << AskedTexts(script)[0];
        EXPECT_EQ(CString("Breeds File"), script.GetAsked()[0].strCaption) << c.name;
        EXPECT_EQ(0, doc.GetLookupReg()->GetEntCount()) << c.name;
        EXPECT_TRUE(doc.GetStandardSetName().IsEmpty()) << c.name;
    }
}

// Damage anywhere in a file ends in a message and an empty document, never in a crash.
TEST_F(LookupFileTest, RandomDamageNeverCrashes)
{
    const CString path = DataPath("cavybreeds.dat");
    MakeBreedFile(path);
    const Bytes good = ReadFileBytes(path);
    // The fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 rng(24);
    int failed = 0;
    for (int round = 0; round < 300; ++round) {
        Bytes bad = good;
        // The 300 rounds are shared equally, 100 for each kind of damage.
        switch (round % 3) {
        case 0:  // a few bytes changed
            for (int k = 0; k < 1 + round % 5; ++k)
                bad[rng() % bad.size()] = BYTE(rng());
            break;
        case 1:  // cut short
            // The remainder is smaller than the size, so at least one byte is lost. The result can
            // also be 0, which tries an empty file.
            bad.resize(rng() % bad.size());
            break;
        default:  // a count made huge
            bad[rng() % bad.size()] = 0xFF;
            bad[rng() % bad.size()] = 0xFF;
            break;
        }
        WriteFileBytes(path, bad);
        CMessageBoxScript script;
        CBreedDoc doc;
        // Some damage still gives a readable file, for instance a changed letter in a name. Only a
        // refused load is held to one message and an empty register.
        if (!doc.OnOpenDocument(path)) {
            ++failed;
            EXPECT_EQ(1u, script.GetAsked().size());
            EXPECT_EQ(0, doc.GetLookupReg()->GetEntCount());
        }
    }
    // The 100 shortened files cannot reach this number alone, so changed bytes must also have been
    // refused.
    EXPECT_GT(failed, 100);
}

TEST_F(LookupFileTest, FailedSaveOfAnEditLeavesFileAndInstance)
{
    CMessageBoxScript script;
    EnsureBreedDatabaseOpen();
    const Bytes before = ReadFileBytes(DataPath("cavybreeds.dat"));
    CBreedDoc* pOld = GetBreedDatabase();
    // Each round gives the failing disk a higher number, until the replacement goes through. Every
    // failure before that must leave both the old instance and the file's bytes untouched.
    for (int k = 1;; ++k) {
        // A new copy is needed each time, because the replacement takes over the one it is given.
        auto pCopy = OpenBreedDatabaseCopy();
        const LookupFieldText pairs[] = {{a_str_breeddb_full, "Satin Gold"}, {a_str_breeddb_short, "SG"}};
        ASSERT_TRUE(pCopy->AddEntWithTexts(2, pairs));
        // Set up after the copy has been opened and changed, so that only the replacement runs on
        // the failing disk.
        CFailingDisk disk(CString(m_folder.c_str()), k);
        const BOOL bReplaced = ReplaceBreedDatabase(std::move(pCopy));
        if (bReplaced) {
            EXPECT_NE(pOld, GetBreedDatabase());
            EXPECT_LT(GetBreedDatabase()->FindEntByKeyText(a_str_breeddb_full, "Satin Gold"), ENTRY_NONE);
            break;
        }
        EXPECT_TRUE(disk.Fired());
        EXPECT_EQ(pOld, GetBreedDatabase()) << k;
        EXPECT_EQ(before, ReadFileBytes(DataPath("cavybreeds.dat"))) << k;
        // Keeps the loop from running for ever if the replacement never succeeds.
        ASSERT_LT(k, 20);
    }
    CBreedDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(DataPath("cavybreeds.dat")));
    // The 17 entries that were there before and one "Satin Gold": the failed rounds have left no
    // extra entries behind.
    EXPECT_EQ(18, reread.GetLookupReg()->GetEntCount());
}

// The message names the data file and what is wrong with it.
TEST_F(LookupFileTest, DamagedDataFileAtStartIsReportedAndKept)
{
    // A complete version 6 header followed by a single byte, where the four bytes of the default
    // entry should start. Magic, version and tag all pass, so the load fails only when the file
    // runs out.
    const Bytes junk = {0x14, 0xFD, 6, 0, 4, 'r', 'a', 'd', 'u', 0xFF};
    WriteFileBytes(DataPath("cavybreeds.dat"), junk);
    WriteFileBytes(DataPath("cavytitles.dat"), junk);
    CMessageBoxScript script;
    CScriptedChooser chooser;
    EnsureBreedDatabaseOpen();
    EnsureTitleDatabaseOpen();
    ASSERT_EQ(2u, script.GetAsked().size());
    EXPECT_EQ(0, chooser.m_nSeveralAsked);  // not made again from the standard set
    for (const auto& [index, name] : {std::pair{0, "cavybreeds.dat"}, std::pair{1, "cavytitles.dat"}}) {
        const CString& text = script.GetAsked()[index].text;
        EXPECT_EQ(0, text.Find("Error loading " + DataPath(name) +
                               ". Unexpected file format. The file ends before all that it "
                               "says it holds"))
            << text;
        EXPECT_EQ(junk, ReadFileBytes(DataPath(name)));
    }
    CBreedDoc& doc = *GetBreedDatabase();
    EXPECT_EQ(0, doc.GetLookupReg()->GetEntCount());
    // The empty document still has its indexes, so it can be searched like a loaded one.
    EXPECT_NE(nullptr, doc.GetLookupReg()->FindIndex("d-Type"));
    // An unmodified document gives no reason for a save, which would write over the damaged file.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(0, GetTitleDatabase()->GetLookupReg()->GetEntCount());
    EXPECT_FALSE(GetTitleDatabase()->IsModified());
}

// A program that ends with its breed database still open (it was made before any other record
// database) closes it on the way out without touching what is already gone.
using LookupExitDeathTest = LookupTest;

TEST_F(LookupExitDeathTest, ADatabaseLeftOpenAtTheEndClosesCleanly)
{
    // In this style the child process starts the test program afresh and runs only this test, so
    // the breed database really is opened there before any other.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit runs the destructors of static objects but not the fixture's TearDown, which would
    // have closed the database first. Code 2 tells a database that never opened from a proper end.
    EXPECT_EXIT(
        {
            CMessageBoxScript script;
            CScriptedChooser chooser;
            EnsureBreedDatabaseOpen();
            std::exit(GetBreedDatabase() ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

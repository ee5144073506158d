// The breeding block of the database file (FileFormat.h, section 3a): what a save writes comes
// back, files of other kinds or later versions are refused, files of older versions open as
// old versions, and the custom ancestor highlights keep their ranges in the named strings.
#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "platform/base/FileFault.h"

#include "resources/breeding/ids/BreedingLoadErrors.h"

#include "foundation/PackedArray.h"
#include "foundation/TermTables.h"

#include "database/NamedStringMapForm.h"
#include "database/RegIndex.h"
#include "database/SavedSearch.h"

#include "breeding/document/AncUserHighlight.h"
#include "breeding/document/PvDocSettings.h"

#include "tests/breeding/document/EveryKindFile.h"
#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/foundation/ArchiveFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
class PvDocFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
    void SetUp() override { m_folder = TempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    CString Path(LPCTSTR name) const { return m_folder + "/" + name; }

    // Saves a database of a few animals (and whatever fn adds) and gives its path.
    template <class Fn> CString SaveDatabase(LPCTSTR name, Fn fn)
    {
        CPvDoc doc;
        CPvTestHost host;
        MakeEmptyDatabase(doc, host);
        const int sire = AddTestAnimal(doc, "Oakridge Bramble", 1);
        const int dam = AddTestAnimal(doc, "Oakridge Clover", 0);
        AddTestAnimal(doc, "Oakridge Pippin", 2, sire, dam);
        fn(doc);
        CMessageBoxScript script;
        EXPECT_TRUE(doc.OnSaveDocument(Path(name)));
        return Path(name);
    }

    CString m_folder;
};

CPvRectAncUserHighlightItem* NewItem(LPCTSTR pattern, std::vector<std::pair<int, int>> ranges)
{
    auto* pItem = new CPvRectAncUserHighlightItem;
    auto* pCondition = new CTextFieldMatchData(a_str_name, fcond_specific);
    pCondition->m_strPattern = pattern;
    pItem->m_conditions.AddCondition(pCondition);
    pItem->m_fill = CBackgroundHighlight(0x123456, CBackgroundHighlight::hatchForward, 0x654321);
    for (auto [lo, hi] : ranges) {
        auto* pRange = new CPvRectAncUserHighlightItemAncestryRange;
        pRange->m_nMinGen = lo;
        pRange->m_nMaxGen = hi;
        pRange->m_fill = CBackgroundHighlight(0x00FF00 + lo, CBackgroundHighlight::hatchReverse, 0);
        pItem->AddRange(pRange);
    }
    return pItem;
}

// Two highlights: one comparing a field, one of items of which only the second has ranges.
void AddHighlights(CPvDoc& doc)
{
    COwningObArray list;
    auto* pField = new CPvRectAncUserHighlight;
    pField->m_strName = "Same breeder";
    pField->m_field = a_refcontact_breeder;
    list.Add(pField);
    auto* pItems = new CPvRectAncUserHighlight;
    pItems->m_strName = "Lines";
    pItems->m_nMethod = CPvRectAncUserHighlight::methodConditions;
    pItems->AddItem(NewItem("Oakridge", {}));
    pItems->AddItem(NewItem("Clover", {{1, 2}, {4, 4}}));
    list.Add(pItems);
    doc.SetHighlights(list);
}

WORD Word(const std::vector<BYTE>& b, size_t at)
{
    return static_cast<WORD>(b[at] | b[at + 1] << 8);
}

DWORD Dword(const std::vector<BYTE>& b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<DWORD>(b[at + 3]) << 24;
}

// Offsets in the block as a save writes it.
constexpr size_t kVersionAt = 2, kSpeciesAt = 5, kWriterAt = 9;

// Counts the reads the file layer makes of one file while it lives.
class CReadCounter {
public:
    explicit CReadCounter(const CString& path)
    {
        s_path = path;
        s_nReads = 0;
        m_previous = SetFileFaultHook(&CReadCounter::Hook);
    }
    ~CReadCounter() { SetFileFaultHook(m_previous); }
    CReadCounter(const CReadCounter&) = delete;
    CReadCounter& operator=(const CReadCounter&) = delete;
    int GetReads() const { return s_nReads; }

private:
    static int Hook(EFileOp op, LPCTSTR pszPath)
    {
        if (op == EFileOp::read && s_path == (pszPath ? pszPath : ""))
            ++s_nReads;
        return 0;
    }
    static inline CString s_path;
    static inline int s_nReads = 0;
    FileFaultHook m_previous = nullptr;
};

TEST_F(PvDocFileTest, WhatASaveWritesInTheBreedingBlockComesBack)
{
    const CString path = SaveDatabase("herd.cav", [](CPvDoc& doc) {
        doc.m_acctConfig.m_strVATNumber = "GB 123 4567 89";
        doc.m_acctConfig.m_bVATEnabled = TRUE;
        doc.m_acctConfig.m_dwNextInvoiceNumber = 1042;
        doc.m_nStoredByte1 = 7;
        doc.m_nStoredByte2 = 200;
        doc.m_bDatabaseTerms = TRUE;
        doc.m_databaseTerms.SetAt("Animal", "Cavy");
        AddHighlights(doc);
        // A stale ranges value of a highlight deleted earlier.
        doc.SetNamedString("ancuserhighrng_Gone", "a stale value");
    });

    const std::vector<BYTE> bytes = ReadFileBytes(path);
    ASSERT_GT(bytes.size(), 20u);
    EXPECT_EQ(Word(bytes, 0), 0xFD13);
    EXPECT_EQ(Word(bytes, kVersionAt), 12);
    EXPECT_EQ(bytes[4], 4);
    EXPECT_EQ(CString(reinterpret_cast<const char*>(&bytes[kSpeciesAt]), 4), "radu");
    EXPECT_EQ(Dword(bytes, kWriterAt), 620u);

    CPvDoc back;
    CPvTestHost host;
    back.SetHost(&host);
    CMessageBoxScript script;
    ASSERT_TRUE(back.OnOpenDocument(path));
    EXPECT_FALSE(back.IsModified());
    EXPECT_EQ(back.GetReg(breg_animals)->GetEntCount(), 3);
    EXPECT_EQ(back.m_acctConfig.m_strVATNumber, "GB 123 4567 89");
    EXPECT_TRUE(back.m_acctConfig.m_bVATEnabled);
    EXPECT_EQ(back.m_acctConfig.m_dwNextInvoiceNumber, 1042u);
    EXPECT_EQ(back.m_nStoredByte1, 7);
    EXPECT_EQ(back.m_nStoredByte2, 200);
    EXPECT_TRUE(back.m_bDatabaseTerms);
    // The terms carried are the current terminology's changed terms (none here).
    EXPECT_EQ(back.m_databaseTerms.GetCount(), 0);
    EXPECT_FALSE(back.m_bOldVersion);

    ASSERT_EQ(back.GetHighlightCount(), 2);
    CPvDoc expected;
    AddHighlights(expected);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(back.GetHighlight(i)->IsEqual(*expected.GetHighlight(i))) << i;
    EXPECT_EQ(back.GetHighlight(1)->GetItem(1)->GetRange(1)->m_nMinGen, 4);
    // Only the highlight with ranges has a value, and the stale one is gone.
    EXPECT_EQ(back.GetNamedString("ancuserhighrng_Gone"), "");
    EXPECT_EQ(back.GetNamedString("ancuserhighrng_Same breeder"), "");
    EXPECT_NE(back.GetNamedString("ancuserhighrng_Lines"), "");
    CString vat;
    back.GetGlobalTokenValue(vat, "VATNumber", CStringArray(), 0);
    EXPECT_EQ(vat, "GB 123 4567 89");
}

TEST_F(PvDocFileTest, FilesOfAnotherKindOrALaterVersionAreRefusedAndLeaveTheDatabaseThatWasOpen)
{
    const CString good = SaveDatabase("good.cav", [](CPvDoc& doc) { doc.GetPvSettings().m_nLastReg = 4; });
    const std::vector<BYTE> original = ReadFileBytes(good);
    // After the writer version: the accounts configuration (WORD, BYTE, DWORD, BYTE, then the VAT
    // number as a string), two bytes, the spare text, the terms flag, the highlights' DWORD count.
    const size_t vatAt = kWriterAt + 4 + 2 + 1 + 4 + 1;
    const size_t spareAt = vatAt + 1 + original[vatAt] + 2;
    ASSERT_EQ(original[spareAt], 0);
    ASSERT_EQ(original[spareAt + 1], 0);  // no terms of its own
    const size_t highlightsAt = spareAt + 2;
    struct {
        const char* what;
        size_t at;
        std::vector<BYTE> patch;
        const char* message;
    } cases[] = {
        // A database whose first word alone is damaged: its species still follows.
        {"another magic", 0, {0x0C, 0xFD}, "document expected) (1)"},
        {"block version 13", kVersionAt, {13, 0}, "unsupported"},
        {"species RADU", kSpeciesAt, {'R', 'A', 'D', 'U'}, "unsupported"},
        {"writer 621", kWriterAt, {0x6D, 0x02, 0, 0}, "in order to open this database."},
        // A count far beyond what the file holds is damage, not a format of another version.
        {"a count of highlights beyond the file", highlightsAt + 3, {0x40}, "document data) (4)"},
    };
    for (const auto& c : cases) {
        std::vector<BYTE> bytes = original;
        std::copy(c.patch.begin(), c.patch.end(), bytes.begin() + static_cast<long>(c.at));
        const CString bad = Path("bad.cav");
        WriteFileBytes(bad, bytes);

        CPvDoc doc;
        CPvTestHost host;
        MakeEmptyDatabase(doc, host);
        AddTestAnimal(doc, "Left over");
        doc.GetPvSettings().m_nLastReg = 6;
        CMessageBoxScript script;
        EXPECT_FALSE(doc.OnOpenDocument(bad)) << c.what;
        ASSERT_EQ(script.GetAsked().size(), 1u) << c.what;
        EXPECT_NE(script.GetAsked()[0].text.Find(c.message), -1) << c.what << ": " << script.GetAsked()[0].text;
        // What to do is said in words: no check number follows it.
        EXPECT_EQ(script.GetAsked()[0].text.Find("database. ("), -1) << c.what;
        EXPECT_EQ(doc.GetReg(breg_animals)->GetEntCount(), 1) << c.what;
        EXPECT_EQ(doc.GetPvSettings().m_nLastReg, 6) << c.what;
        EXPECT_EQ(host.m_nInitialUpdates, 1) << c.what;  // the new database's alone
    }
}

// A file that does not open is named in its message, with what is wrong with it (the program's
// name in its terms, as a user sees them), what was kept and what to do. A file of another kind
// named like a database (a picture, a text, random bytes, nothing at all) is not a database; a
// database cut short ends before what it says it holds.
TEST_F(PvDocFileTest, AFileThatDoesNotOpenIsNamedWithWhatIsWrongWithIt)
{
    SetProductIdentityTerms();
    const CString good = SaveDatabase("good.cav", [](CPvDoc&) {});
    const std::vector<BYTE> bytes = ReadFileBytes(good);
    const CString cutShort = " Unexpected file format. The file ends before all that it says it holds: a count in it "
                             "is wrong, it was cut short, or it is not a file of this kind.\n\nIt was not opened, and "
                             "it is left as it was. If it is your database, open a backup of it, or a previous version "
                             "of it, instead.";
    const CString notDatabase = " The file is not a Pedivar database: it does not begin as one, so it is a file of "
                                "another kind (a picture, a text) or of no kind at all, named like a database. It was "
                                "not opened, and it is left as it was.";
    std::vector<BYTE> random(300);
    for (size_t i = 0; i < random.size(); ++i)
        random[i] = BYTE((i * 7919 + 13) % 251);
    struct {
        const char* what;
        std::vector<BYTE> bytes;
        CString message;  // after "Error loading <path>."
    } cases[] = {
        {"empty", {}, notDatabase},
        {"one byte", {0x13}, notDatabase},
        {"a text", {'h', 'e', 'r', 'd', '\n'}, notDatabase},
        {"a picture", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R'}, notDatabase},
        {"random bytes", random, notDatabase},
        {"its first 40 bytes", {bytes.begin(), bytes.begin() + 40}, cutShort},
        {"all but its last byte", {bytes.begin(), bytes.end() - 1}, cutShort},
    };
    for (const auto& c : cases) {
        const CString path = Path("bad.cav");
        WriteFileBytes(path, c.bytes);
        CPvDoc doc;
        CPvTestHost host;
        MakeEmptyDatabase(doc, host);
        CMessageBoxScript script;
        EXPECT_FALSE(doc.OnOpenDocument(path)) << c.what;
        ASSERT_EQ(script.GetAsked().size(), 1u) << c.what;
        EXPECT_EQ(script.GetAsked()[0].text, "Error loading " + path + "." + c.message) << c.what;
        EXPECT_EQ(script.GetAsked()[0].strCaption, CString("Animal Database File")) << c.what;
    }
}

// A file as an older version wrote it: the block's fields up to the version, then the core.
void WriteOldFile(const CString& path, CPvDoc& doc, WORD block, DWORD writer)
{
    CFile f(path, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&f, CArchive::store);
    ar << WORD(0xFD13) << block << CString("radu");
    if (block >= 1)
        ar << writer;
    doc.m_acctConfig.Serialize(ar);
    if (block >= 2)
        ar << BYTE(0) << BYTE(0);
    if (block >= 3)
        ar << CString("ignored");
    if (block >= 4)
        ar << BYTE(0);
    if (block >= 12)
        ar << DWORD(0);
    doc.CRegDoc::Serialize(ar);
    ar.Close();
}

TEST_F(PvDocFileTest, FilesOfOlderVersionsOpenAsOldVersionsAndOfferTheRepair)
{
    struct {
        WORD block;
        DWORD writer;
        const char* version;
        const char* message;
    } cases[] = {
        {12, 520, "5.20", "old version of Pedivar.\n\nIt could take longer"},
        {11, 619, "6.19", "old version of Pedivar.\n\nIt could take longer"},
        {0, 0, "1.0", "indexes will need to be rebuilt"},
    };
    for (const auto& c : cases) {
        CPvDoc source;
        CPvTestHost sourceHost;
        MakeEmptyDatabase(source, sourceHost);
        AddTestAnimal(source, "Elder");
        // Files of block version 0 and 1 hold their lists in an older form: these hold none.
        source.SetDocFlags(CRegDoc::docflagNoConfigLists);
        const CString path = Path("old.cav");
        WriteOldFile(path, source, c.block, c.writer);

        CPvDoc doc;
        CPvTestHost host;
        doc.SetHost(&host);
        // The old-version note, the offer of the repair (declined), the auto-save note.
        CMessageBoxScript script({IDOK, IDNO, IDOK});
        ASSERT_TRUE(doc.OnOpenDocument(path)) << c.block;
        EXPECT_TRUE(doc.m_bOldVersion) << c.block;
        EXPECT_EQ(doc.m_strOldVersion, c.version);
        ASSERT_GE(script.GetAsked().size(), 2u);
        EXPECT_NE(script.GetAsked()[0].text.Find(c.message), -1) << script.GetAsked()[0].text;
        EXPECT_NE(script.GetAsked()[1].text.Find("permanently deleted"), -1) << script.GetAsked()[1].text;
        // Declining the repair removes nothing and still gives working indexes.
        CReg& animals = *doc.GetReg(breg_animals);
        EXPECT_EQ(animals.GetEntCount(), 1);
        ASSERT_NE(animals.FindIndex(""), nullptr);
        EXPECT_EQ(animals.FindIndex("")->GetCount(), 1);
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST(PvRectAncUserHighlightTest, OutOfRangeMethodsAndFieldsAreCorrectedAndLaterVersionsRefused)
{
    using namespace testing_archive;
    auto store = [](WORD version, DWORD method, DWORD field) {
        return Store(
            [&](CArchive& ar) { ar << version << CString("H") << method << field << CString("<Name>") << DWORD(0); });
    };
    struct {
        DWORD method, field;
        int expectMethod, expectField;
    } cases[] = {{7, 0, 2, 72}, {DWORD(-1), 481, 2, 72}, {1, 480, 1, 480}, {0, 1, 0, 1}};
    for (const auto& c : cases) {
        CPvRectAncUserHighlight h;
        Load(store(2, c.method, c.field), [&](CArchive& ar) { h.Serialize(ar); });
        EXPECT_EQ(h.m_nMethod, c.expectMethod) << c.method;
        EXPECT_EQ(static_cast<int>(h.m_field), c.expectField) << c.field;
        EXPECT_EQ(h.m_strOutputText, "<Name>");
    }
    CPvRectAncUserHighlight h;
    h.m_strName = "kept?";
    EXPECT_EQ(PromptError([&] { Load(store(3, 0, 72), [&](CArchive& ar) { h.Serialize(ar); }); }).first,
              UINT(IDS_LOADERR_ANC_HIGHLIGHT_FORMAT));
    EXPECT_EQ(h.m_strName, "");
    const Bytes badItem = Store([](CArchive& ar) { ar << WORD(1); });
    CPvRectAncUserHighlightItem item;
    EXPECT_EQ(PromptError([&] { Load(badItem, [&](CArchive& ar) { item.Serialize(ar); }); }).first,
              UINT(IDS_LOADERR_ANC_HIGHLIGHT_ITEM_FORMAT));
}

TEST(PvRectAncUserHighlightTest, RangesTextsThatDoNotFitAreNotApplied)
{
    CPvRectAncUserHighlight h;
    h.AddItem(NewItem("A", {}));
    h.AddItem(NewItem("B", {{1, 2}}));
    const CString text = h.GetRangesText();
    ASSERT_FALSE(text.IsEmpty());

    // Read back into a highlight of the same items without ranges.
    CPvRectAncUserHighlight same;
    same.AddItem(NewItem("A", {}));
    same.AddItem(NewItem("B", {}));
    same.ApplyRangesText(text);
    EXPECT_TRUE(same.IsEqual(h));

    // Another number of items: nothing applied.
    CPvRectAncUserHighlight fewer;
    fewer.AddItem(NewItem("A", {{3, 3}}));
    fewer.ApplyRangesText(text);
    EXPECT_EQ(fewer.GetItem(0)->GetRangeCount(), 1);
    fewer.ApplyRangesText("not a packed list");
    EXPECT_EQ(fewer.GetItem(0)->GetRangeCount(), 1);

    // A range with its minimum above its maximum drops all ranges of its item.
    CPvRectAncUserHighlightItem item;
    CPvRectAncUserHighlightItemAncestryRange good, bad;
    bad.m_nMinGen = 3;
    bad.m_nMaxGen = 2;
    CStringArray parts;
    parts.Add("a");
    parts.Add("2");
    parts.Add(good.ToText());
    parts.Add(bad.ToText());
    item.ApplyRangesText(PackStringArray(parts));
    EXPECT_EQ(item.GetRangeCount(), 0);
}
// The user's open reads the file once, as a plain read of it does: the database read becomes the
// open one whole (every record reads as it is stored, and a save writes the file as it was), and a
// file that does not read after it leaves that database as it was.
TEST_F(PvDocFileTest, AnOpenReadsTheFileOnceAndAFileThatDoesNotReadKeepsTheDatabase)
{
    const CString path = Path("every.cav");
    {
        CPvDoc maker;
        CPvTestHost makerHost;
        ASSERT_TRUE(MakeEveryKindFile(maker, makerHost, path));
    }
    {
        // What a database holds beside its records and lists, given once and kept by the saves
        // that follow: the accounts configuration, highlights, words to complete, a tag's name
        // and a tagged record, a saved search, a register's own setting and field definition.
        CMessageBoxScript quiet;
        CPvDoc doc;
        CPvTestHost host;
        doc.SetHost(&host);
        ASSERT_TRUE(doc.OnOpenDocument(path));
        doc.m_acctConfig.m_strVATNumber = "GB 123 4567 89";
        AddHighlights(doc);
        doc.GetAutocompleteData().AddWord("Bramblewick");
        CReg& animals = *doc.GetReg(breg_animals);
        animals.m_tagDefs[0].m_strLabel = "Show team";
        animals.UpdateEntTagBits(animals.m_allocMap.FindNextEnt(0), 0x1, tagop_set, TRUE);
        auto* pSearch = new CSavedSearch;
        pSearch->m_strName = "Young sows";
        animals.m_savedSearches[0].Add(pSearch);
        animals.m_settings.SetAt("lastexport", "herd.csv");
        animals.m_namedStrings.SetAt("a_str_name", "Name\nFull name\nName\nname\n30");
        ASSERT_TRUE(doc.OnSaveDocument(path));
        // Once more as an open and a save leave it.
        CPvDoc again;
        again.SetHost(&host);
        ASSERT_TRUE(again.OnOpenDocument(path));
        ASSERT_TRUE(again.OnSaveDocument(path));
    }
    const std::vector<BYTE> bytes = ReadFileBytes(path);

    CMessageBoxScript quiet;
    CPvDoc plain;
    plain.SetImportSource();
    int plainReads = 0;
    {
        CReadCounter reads(path);
        ASSERT_TRUE(plain.OnOpenDocument(path));
        plainReads = reads.GetReads();
    }
    ASSERT_GT(plainReads, 0);

    CPvDoc doc;
    CPvTestHost host;
    MakeEmptyDatabase(doc, host);
    AddTestAnimal(doc, "Before");
    {
        CReadCounter reads(path);
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_EQ(reads.GetReads(), plainReads);
    }
    const CEveryRecord records = DescribeEveryRecord(doc);
    EXPECT_EQ(records, DescribeEveryRecord(plain));
    EXPECT_EQ(doc.GetReg(breg_animals)->m_tagDefs[0].m_strLabel, "Show team");
    const CString copy = Path("copy.cav");
    ASSERT_TRUE(doc.OnSaveDocument(copy));
    EXPECT_EQ(ReadFileBytes(copy), bytes);

    const CString bad = Path("bad.cav");
    WriteFileBytes(bad, std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() * 2 / 3)));
    EXPECT_FALSE(doc.OnOpenDocument(bad));
    EXPECT_EQ(doc.GetPathName(), copy);
    EXPECT_EQ(DescribeEveryRecord(doc), records);
    ASSERT_TRUE(doc.OnSaveDocument(copy));
    EXPECT_EQ(ReadFileBytes(copy), bytes);
}
}  // namespace

// The configuration lists (label sheets, report layouts ...) hold many names; read back, each
// list is written in the same order as before (save rule 7), so that backups and comparisons
// see no change where there is none.
TEST_F(PvDocFileTest, AnUnchangedDatabaseOpenedAndSavedAgainGivesTheSameBytes)
{
    CString previous = SaveDatabase("herd.cav", [](CPvDoc&) {});
    const std::vector<BYTE> first = ReadFileBytes(previous);
    for (LPCTSTR name : {"again.cav", "third.cav"}) {
        CPvDoc back;
        CPvTestHost host;
        back.SetHost(&host);
        CMessageBoxScript script;
        ASSERT_TRUE(back.OnOpenDocument(previous));
        ASSERT_TRUE(back.OnSaveDocument(Path(name)));
        const std::vector<BYTE> saved = ReadFileBytes(Path(name));
        ASSERT_EQ(saved.size(), first.size()) << name;
        const auto diff = std::mismatch(first.begin(), first.end(), saved.begin());
        EXPECT_TRUE(diff.first == first.end()) << name << ": first difference at byte " << (diff.first - first.begin());
        previous = Path(name);
    }
}

// An animal's packed record begins with the kind's code byte, 0x81; files that give the animal
// kind's code "2" as that byte (0x32) are read as well, every value of them.
TEST_F(PvDocFileTest, AnimalRecordsOpenWithEitherFormOfTheKindCode)
{
    CEntConfig& config = GetAnimalEntConfig();
    const BYTE written = config.m_kindCodeByte;
    for (BYTE code : {BYTE(0x81), BYTE('2')}) {
        CString path;
        {
            struct CCodeScope {
                CEntConfig& config;
                BYTE before;
                ~CCodeScope() { config.m_kindCodeByte = before; }
            } scope{config, written};
            config.m_kindCodeByte = code;
            path = SaveDatabase("herd.cav", [](CPvDoc& doc) {
                CRegDocBatch batch(&doc);
                CEnt* e = doc.GetReg(breg_animals)->BeginEditEnt(0);
                e->SetDateFieldVal(a_date_birth, 2024, 5, 17);
                e->SetTextFieldVal(g_strmulti_notes, "Shown twice");
                doc.GetReg(breg_animals)->StoreEditedEnt(e);
                batch.Commit();
            });
        }
        CPvDoc back;
        CPvTestHost host;
        back.SetHost(&host);
        CMessageBoxScript script;
        ASSERT_TRUE(back.OnOpenDocument(path)) << int(code);
        // The auto-save note is the only question.
        for (const auto& asked : script.GetAsked())
            EXPECT_EQ(asked.text.Find("PLEASE NOTE"), 0) << int(code) << ": " << asked.text;
        CReg& animals = *back.GetReg(breg_animals);
        EXPECT_EQ(animals.GetDamageFoundOnLoad(), ENTRY_NONE) << int(code);
        ASSERT_EQ(animals.GetEntCount(), 3) << int(code);
        // A field read where it lies, then the whole record.
        const std::unique_ptr<CFieldVal> pName = animals.GetEntFieldVal(2, a_str_name);
        ASSERT_TRUE(pName) << int(code);
        EXPECT_EQ(pName->GetText(&animals), "Oakridge Pippin") << int(code);
        for (int n = 0; n < 3; ++n)
            EXPECT_FALSE(animals.IsEntDamaged(n)) << int(code) << " record " << n;
        CEnt* first = animals.GetEnt(0);
        int y = 0, m = 0, d = 0;
        first->GetDateFieldVal(a_date_birth, y, m, d);
        EXPECT_EQ(y * 10000 + m * 100 + d, 20240517) << int(code);
        EXPECT_EQ(first->GetTextFieldVal(g_strmulti_notes), "Shown twice") << int(code);
        EXPECT_TRUE(first->GetBOOLFieldVal(a_flag_male)) << int(code);
        EXPECT_EQ(animals.GetEnt(2)->GetRefFieldVal(a_refanimal_father), 0) << int(code);
        EXPECT_EQ(animals.GetEnt(2)->GetRefFieldVal(a_refanimal_mother), 1) << int(code);
    }
}

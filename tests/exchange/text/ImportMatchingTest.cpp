// How an import finds the records its rows and links name: by the unique key as the "d-uniq"
// index has it (case and accents aside), whether the import's own table of keys answers (a small
// or empty register at once, a large one after some searches) or the index does.
#include "foundation/StringUtil.h"

#include "database/EntMatchData.h"
#include "database/RegIndex.h"

#include "tests/exchange/text/TextImportTestSupport.h"
#include "tests/records/contact/ContactTestDoc.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const CString kName = Column(a_str_name);
const CString kNotes = Column(g_strmulti_notes);

// The record the "d-uniq" index finds first for the name, as the program searches it.
int FirstByIndex(CReg& reg, const char* name)
{
    CTextFieldVal value(a_str_name);
    value.SetText(name);
    CEntMatchData search;
    value.AddMatchDataForValue(search.m_conditions, &reg);
    CRegIndex* pIndex = reg.FindIndex("d-uniq");
    const int pos = pIndex->FindMatch(search, 0, ENTRY_NONE);
    return pos < 0 ? ENTRY_NONE : pIndex->GetEntryAt(pos);
}

TEST(ImportMatchingTest, RowsFindTheRecordTheIndexFindsFirst)
{
    // Each row names an existing record in another case or without its accents, or a name that
    // is only the start of one.
    struct Row {
        const char* name;
        const char* expected;  // the record that takes the notes; null: a new record
    };
    const Row rows[] = {
        {"FRED", "Fred"}, {"emile", "Émile"}, {"ZOE", "Zoë"}, {"Freda", nullptr}, {"Apricot 7", "Apricot 7"}};
    // A small register answers from the import's table of keys at once; a larger one from the
    // index for its first searches; the rows come in both orders.
    for (int fillers : {0, 64})
        for (bool bReversed : {false, true}) {
            CAnimalTestDoc doc;
            std::vector<SAnimal> animals = {{"Fred"}, {"Émile"}, {"Zoë"}};
            for (int i = 0; i < fillers; ++i) {
                CString name;
                name.Format("Apricot %d", i);
                animals.push_back({name});
            }
            AddAnimals(doc, animals);
            std::string csv = "Name,Notes\n";
            std::vector<Row> order(std::begin(rows), std::end(rows));
            if (bReversed)
                std::reverse(order.begin(), order.end());
            for (const Row& r : order)
                csv += std::string(r.name) + ",from " + r.name + "\n";
            CImportRun run;
            ASSERT_TRUE(run.Run(doc, CsvLayout({kName, kNotes}), csv)) << run.report.Format().GetString();
            const char* where = bReversed ? " (reversed)" : "";
            for (const Row& r : order) {
                const int n = FindAnimal(doc, r.expected ? r.expected : r.name);
                ASSERT_NE(n, ENTRY_NONE) << r.name << where;
                EXPECT_EQ(doc.Ent(n).GetTextFieldVal(g_strmulti_notes), CString("from ") + r.name)
                    << r.name << " with " << fillers << " more" << where;
            }
            // "Freda" is new, and so is "Apricot 7" when there are no fillers.
            EXPECT_EQ(doc.Animals().GetEntCount(), static_cast<int>(animals.size()) + (fillers ? 1 : 2))
                << fillers << where;
        }
}

// Two records whose names differ only in case, as an older database may hold them: the import
// shows the one the index lists first, before and after its table of keys is read.
TEST(ImportMatchingTest, OfTwoRecordsOfOneNameTheIndexPicks)
{
    for (int fillers : {0, 64}) {
        CAnimalTestDoc doc;
        std::vector<SAnimal> animals = {{"Twin"}, {"TWIN"}};
        for (int i = 0; i < fillers; ++i) {
            CString name;
            name.Format("Apricot %d", i);
            animals.push_back({name});
        }
        AddAnimals(doc, animals);
        const int first = FirstByIndex(doc.Animals(), "twin");
        ASSERT_NE(first, ENTRY_NONE);
        CImportScript script;
        CImportEngine engine(doc, breg_animals, CImportSettings(), script);
        for (int round = 0; round < 8; ++round) {
            for (const char* name : {"twin", "Apricot 3"}) {
                engine.ResetRecord();
                auto pName = std::make_unique<CTextFieldVal>(a_str_name);
                pName->SetText(name);
                engine.AddImportValue(std::move(pName), FIELD_NONE);
                engine.FindMatchForDisplay();
                EXPECT_EQ(engine.GetMatchedEnt(), FirstByIndex(doc.Animals(), name))
                    << name << " round " << round << " with " << fillers << " more";
            }
        }
    }
}

// A breeder that the import made for one row is the breeder of a later row that names it in
// another case, and a row naming a breeder who is already a contact links to that contact.
TEST(ImportMatchingTest, ContactsMadeForEarlierRowsAreFoundByLaterOnes)
{
    CContactTestDoc doc;
    const int hill = AddContact(doc, {"", "Tom", "Hill"});
    const std::string csv = "Name,Breeder\nFred,Smith\nGinger,SMITH\nHazel,hill\n";
    CImportScript script;
    CImportReport report;
    CImportTextFileSettings settings;
    ASSERT_TRUE(RunTextImport(CImportContext(doc, script, report, "animals.csv"), breg_animals, settings,
                              CsvLayout({kName, Column(a_refcontact_breeder, c_str_surname)}),
                              reinterpret_cast<const BYTE*>(csv.data()), csv.size()))
        << report.Format().GetString();
    ASSERT_EQ(doc.Contacts().GetEntCount(), 2);
    auto breederOf = [&](const char* name) {
        for (int e = doc.Animals().m_allocMap.FindNextEnt(0); e != ENTRY_NONE;
             e = doc.Animals().m_allocMap.FindNextEnt(e + 1))
            if (doc.Animals().GetEnt(e)->GetTextFieldVal(a_str_name) == name)
                return doc.Animals().GetEnt(e)->GetRefOrDefault(a_refcontact_breeder, ENTRY_NONE);
        return ENTRY_NONE;
    };
    const int smith = breederOf("Fred");
    ASSERT_NE(smith, ENTRY_NONE);
    EXPECT_EQ(doc.Contact(smith).GetTextFieldVal(c_str_surname), "Smith");
    EXPECT_EQ(breederOf("Ginger"), smith);
    EXPECT_EQ(breederOf("Hazel"), hill);
}

}  // namespace

// The import's table of keys answers as the index does while records are renamed, many times
// over, and deleted: by a record's current name in any case, never by a name it had.
TEST(ImportMatchingTest, TheTableOfKeysFollowsRecordsRenamedAndDeleted)
{
    CAnimalTestDoc doc;
    CReg& reg = doc.Animals();
    // Long names, so that the texts of the names given up soon outweigh those in use.
    const auto nameOf = [](int i, int round) {
        CString name;
        name.Format("%s %d of round %d", std::string(200, 'x').c_str(), i, round);
        return name;
    };
    std::vector<SAnimal> animals;
    for (int i = 0; i < 64; ++i)
        animals.push_back({nameOf(i, 0)});
    const std::vector<int> entries = AddAnimals(doc, animals);
    CImportKeyIndex keys(reg);
    const auto find = [&](const CString& name, int& nEntry) {
        CTextFieldVal value(a_str_name);
        value.SetText(name);
        CEntMatchData search;
        value.AddMatchDataForValue(search.m_conditions, &reg);
        return keys.Find(search, nEntry);
    };
    int nFound = ENTRY_NONE;
    while (!keys.IsBuilt())
        find(nameOf(0, 0), nFound);
    // The even ones are renamed round after round; the odd ones keep their names throughout.
    constexpr int nRounds = 12;
    for (int round = 1; round <= nRounds; ++round)
        for (int i = 0; i < 64; i += 2) {
            EditAnimal(doc, entries[size_t(i)], [&](CEnt& e) { e.SetTextFieldVal(a_str_name, nameOf(i, round)); });
            keys.NoteStored(entries[size_t(i)]);
        }
    {
        CRegDocBatch batch(&doc);
        reg.DeleteEnt(reg.GetEnt(entries[7]));
        batch.End(1, 0, 0);
    }
    keys.NoteDeleted(entries[7]);
    for (int i = 0; i < 64; ++i) {
        SCOPED_TRACE(i);
        const int expected = i == 7 ? ENTRY_NONE : entries[size_t(i)];
        const CString current = nameOf(i, i % 2 ? 0 : nRounds);
        for (const CString& name : {current, ToUpperText(current)}) {
            EXPECT_EQ(find(name, nFound), i == 7 ? CImportKeyIndex::keyNone : CImportKeyIndex::keyOne);
            EXPECT_EQ(nFound, expected);
            EXPECT_EQ(nFound, FirstByIndex(reg, name));
        }
        if (i % 2 == 0) {
            EXPECT_EQ(find(nameOf(i, nRounds - 1), nFound), CImportKeyIndex::keyNone);
        }
    }
}

// What an import into a breeding database completes its animals from: the program's breed and
// animal-title databases, answered for the import engine.
#include "database/FieldIds.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocImportLookups.h"
#include "exchange/ImportReport.h"
#include "exchange/text/TextImport.h"

#include "tests/breeding/LookupTestUtil.h"
#include "tests/breeding/document/PvDocTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using PvDocImportLookupsTest = LookupTest;

// Checks the lookups that supply an import with breeds and titles, first by calling them directly
// and then through whole runs of RunTextImport. Each test opens the breed and title databases and
// adds "Test Breed" before anything is looked up. The two import tests write a lookup table file,
// describe the columns in a layout and pass the CSV as bytes in memory. The table turns a colour
// into a breed name, and the lookups find the breed entry by that name.
TEST_F(PvDocImportLookupsTest, BreedsAndTitlesComeFromTheLookupDatabases)
{
    CScriptedChooser chooser;
    EnsureBreedDatabaseOpen();
    EnsureTitleDatabaseOpen();
    CPvDoc doc;
    CPvDocImportLookups lookups(&doc);

    std::vector<EField> keys;
    lookups.GetBreedKeyFields(keys);
    // Comparing vectors also checks the order: the full name has to come before the short one.
    EXPECT_EQ(keys, (std::vector<EField>{a_str_breeddb_full, a_str_breeddb_short}));
    const LookupFieldText breed[] = {
        {a_str_breeddb_full, "Test Breed"}, {a_str_breeddb_short, "TB"}, {a_str_breeddb_group, "Testers"}};
    // The number is the count of pairs in the array, so it changes with the array.
    ASSERT_TRUE(GetBreedDatabase()->AddEntWithTexts(3, breed));
    std::vector<std::pair<EField, CString>> linked;
    // The entry was stored as "TB", so finding it by "tb" shows that the short name matches
    // regardless of case.
    ASSERT_TRUE(lookups.FindBreed(a_str_breeddb_short, "tb", linked));
    // The "(none)" result tells a field missing from the list apart from one that is listed with
    // an empty text.
    auto textOf = [&](EField field) {
        for (const auto& [f, text] : linked)
            if (f == field)
                return text;
        return CString("(none)");
    };
    EXPECT_EQ(textOf(a_str_breeddb_full), "Test Breed");
    EXPECT_EQ(textOf(a_str_breeddb_group), "Testers");
    EXPECT_EQ(textOf(a_str_breeddb_short), "(none)");  // the key itself is not repeated
    EXPECT_FALSE(lookups.FindBreed(a_str_breeddb_full, "No Such Breed", linked));

    CString shortTitle, full, style;
    // This miss shows that the title is not there beforehand, so the finds below can only come
    // from AddTitle.
    EXPECT_FALSE(lookups.FindTitleByFull("Supreme Test Champion", shortTitle, style));
    lookups.AddTitle("Supreme Test Champion", "STC", "Default");
    ASSERT_TRUE(lookups.FindTitleByShort("stc", full, style));
    EXPECT_EQ(full, "Supreme Test Champion");
    EXPECT_EQ(style, "Default");
    ASSERT_TRUE(lookups.FindTitleByFull("Supreme Test Champion", shortTitle, style));
    EXPECT_EQ(shortTitle, "STC");
}

// An import into the breed database itself completes its entries from the breed entries: a
// colour the lookup table turns into a known breed updates that entry rather than adding one.
TEST_F(PvDocImportLookupsTest, AnImportIntoTheBreedDatabaseCompletesItsEntries)
{
    CScriptedChooser chooser;
    EnsureBreedDatabaseOpen();
    EnsureTitleDatabaseOpen();
    CBreedDoc& breeds = *GetBreedDatabase();
    const LookupFieldText breed[] = {{a_str_breeddb_full, "Test Breed"}, {a_str_breeddb_short, "TB"}};
    ASSERT_TRUE(breeds.AddEntWithTexts(2, breed));
    CReg& reg = *breeds.GetLookupReg();
    // Counted after "Test Breed" was added, so an unchanged count after the import means that its
    // entry was updated.
    const int before = reg.GetEntCount();

    const std::string table = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/colours.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the import reads it.
    std::ofstream(table, std::ios::binary) << "black,Test Breed\n";
    CImportTextFileSettings settings;
    settings.m_strLookupTableFile = table.c_str();
    CImportTextFileLayout layout;
    CString column;
    // The field's number goes in as the second item of the column text. The cast passes %d a plain
    // int.
    column.Format("+;%d;0;1;1;", static_cast<int>(a_str_breeddb_coatcolour));
    layout.m_columns.Add(column);
    const std::string csv = "Colour\nblack\n";
    CImportQuestions questions;
    // Completing breed entries needs no breeding document, so the lookups get null here. Such
    // lookups also report that they cannot add titles, as the last check shows.
    CPvDocImportLookups lookups(nullptr);
    CImportReport report;
    RunTextImport(CImportContext(breeds, questions, report, "breeds.csv", &lookups), 0, settings, layout,
                  reinterpret_cast<const BYTE*>(csv.data()), csv.size());
    EXPECT_EQ(reg.GetEntCount(), before) << report.Format().GetString();
    const int entry = breeds.FindEntByKeyText(a_str_breeddb_full, "Test Breed");
    ASSERT_NE(entry, ENTRY_NONE);
    // The colour keeps the text of the CSV; the table's "Test Breed" served only to find the
    // entry.
    EXPECT_EQ(GetLookupFieldText(*reg.GetEnt(entry), a_str_breeddb_coatcolour), "black");
    EXPECT_FALSE(lookups.CanAddTitles());
}

// An animal's colour that the lookup table file names as a breed of the breed database: the
// import fills the animal's breed from that entry, through the program's own lookups.
TEST_F(PvDocImportLookupsTest, AnAnimalsColourBecomesItsBreedThroughTheLookupTableFile)
{
    CScriptedChooser chooser;
    EnsureBreedDatabaseOpen();
    EnsureTitleDatabaseOpen();
    const LookupFieldText breed[] = {
        {a_str_breeddb_full, "Test Breed"}, {a_str_breeddb_short, "TB"}, {a_str_breeddb_group, "Testers"}};
    ASSERT_TRUE(GetBreedDatabase()->AddEntWithTexts(3, breed));
    CPvDoc doc;
    CPvTestHost host;
    MakeEmptyDatabase(doc, host);
    const std::string table = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/animal-colours.txt";
    // The table starts with a ';' line and ends its lines with CRLF. A '\r' left on the value
    // would make it "Test Breed\r", which is not the name of the entry.
    std::ofstream(table, std::ios::binary) << "; colours to breeds\r\nBlack,Test Breed\r\n";
    CImportTextFileSettings settings;
    settings.m_strLookupTableFile = table.c_str();
    CImportTextFileLayout layout;
    // The columns are added in the order of the CSV: name first, then colour.
    for (EField field : {a_str_name, a_str_breeddb_coatcolour}) {
        CString column;
        column.Format("+;%d;0;1;1;", static_cast<int>(field));
        layout.m_columns.Add(column);
    }
    const std::string csv = "Name,Colour\nRex,Black\nSpot,Blue\n";
    CImportQuestions questions;
    CPvDocImportLookups lookups(&doc);
    CImportReport report;
    ASSERT_TRUE(RunTextImport(CImportContext(doc, questions, report, "animals.csv", &lookups), breg_animals, settings,
                              layout, reinterpret_cast<const BYTE*>(csv.data()), csv.size()))
        << report.Format().GetString();
    CReg& animals = *doc.GetReg(breg_animals);
    // Walks the allocated entries, going on from e + 1 because entry numbers may have gaps. A
    // reference has to be returned even for a missing name, so the failure is recorded and the
    // first entry stands in.
    auto find = [&](const char* name) -> CEnt& {
        for (int e = animals.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = animals.m_allocMap.FindNextEnt(e + 1))
            if (animals.GetEnt(e)->GetTextFieldVal(a_str_name) == name)
                return *animals.GetEnt(e);
        ADD_FAILURE() << name;
        return *animals.GetEnt(animals.m_allocMap.FindNextEnt(0));
    };
    // The CSV gave Rex only a name and a colour, so all three breed texts must come from the breed
    // entry.
    CEnt& rex = find("Rex");
    EXPECT_EQ(rex.GetTextFieldVal(a_str_breeddb_full), "Test Breed");
    EXPECT_EQ(rex.GetTextFieldVal(a_str_breeddb_short), "TB");
    EXPECT_EQ(rex.GetTextFieldVal(a_str_breeddb_group), "Testers");
    EXPECT_EQ(rex.GetTextFieldVal(a_str_breeddb_coatcolour), "Black");
    // A colour the table does not name leaves the breed empty.
    EXPECT_EQ(find("Spot").GetTextFieldVal(a_str_breeddb_full), "");
}

}  // namespace

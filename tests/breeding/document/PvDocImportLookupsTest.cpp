// What an import into a breeding database completes its animals from: the program's breed and
// animal-title databases, answered for the import engine.
#include "database/FieldIds.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocImportLookups.h"
#include "exchange/ImportReport.h"
#include "exchange/text/TextImport.h"

#include "tests/breeding/LookupTestUtil.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using PvDocImportLookupsTest = LookupTest;

TEST_F(PvDocImportLookupsTest, BreedsAndTitlesComeFromTheLookupDatabases)
{
    CScriptedChooser chooser;
    EnsureBreedDatabaseOpen();
    EnsureTitleDatabaseOpen();
    CPvDoc doc;
    CPvDocImportLookups lookups(&doc);

    std::vector<EField> keys;
    lookups.GetBreedKeyFields(keys);
    EXPECT_EQ(keys, (std::vector<EField>{a_str_breeddb_full, a_str_breeddb_short}));
    const LookupFieldText breed[] = {
        {a_str_breeddb_full, "Test Breed"}, {a_str_breeddb_short, "TB"}, {a_str_breeddb_group, "Testers"}};
    ASSERT_TRUE(GetBreedDatabase()->AddEntWithTexts(3, breed));
    std::vector<std::pair<EField, CString>> linked;
    ASSERT_TRUE(lookups.FindBreed(a_str_breeddb_short, "tb", linked));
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
    const int before = reg.GetEntCount();

    const std::string table = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/colours.txt";
    std::ofstream(table, std::ios::binary) << "black,Test Breed\n";
    CImportTextFileSettings settings;
    settings.m_strLookupTableFile = table.c_str();
    CImportTextFileLayout layout;
    CString column;
    column.Format("+;%d;0;1;1;", static_cast<int>(a_str_breeddb_coatcolour));
    layout.m_columns.Add(column);
    const std::string csv = "Colour\nblack\n";
    CImportQuestions questions;
    CPvDocImportLookups lookups(nullptr);
    CImportReport report;
    RunTextImport(CImportContext(breeds, questions, report, "breeds.csv", &lookups), 0, settings, layout,
                  reinterpret_cast<const BYTE*>(csv.data()), csv.size());
    EXPECT_EQ(reg.GetEntCount(), before) << report.Format().GetString();
    const int entry = breeds.FindEntByKeyText(a_str_breeddb_full, "Test Breed");
    ASSERT_NE(entry, ENTRY_NONE);
    EXPECT_EQ(GetLookupFieldText(*reg.GetEnt(entry), a_str_breeddb_coatcolour), "black");
    EXPECT_FALSE(lookups.CanAddTitles());
}

}  // namespace

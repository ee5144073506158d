// What an import into a breeding database completes its animals from: the program's breed and
// animal-title databases, answered for the import engine.
#include "database/FieldIds.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocImportLookups.h"

#include "tests/breeding/LookupTestUtil.h"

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
    CPvDocImportLookups lookups(doc);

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

}  // namespace

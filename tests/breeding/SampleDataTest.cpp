// The texts the breed and title databases give the sample database.
#include "foundation/Terms.h"

#include "registers/Reg.h"

#include "breeding/LookupStandardSet.h"

#include "tests/breeding/LookupTestUtil.h"

#include <map>

namespace {
std::map<std::string, std::string> AsMap(const CStringArray& keys, const CStringArray& values)
{
    std::map<std::string, std::string> m;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        m[keys[i].GetString()] = values[i].GetString();
    return m;
}
}  // namespace

using SampleDataTest = LookupTest;

TEST_F(SampleDataTest, BreedTable)
{
    EnsureBreedDatabaseOpen();
    CStringArray keys, values, added;
    GetBreedDatabase()->GetSampleDataTable(keys, values, added);
    ASSERT_EQ(208, keys.GetSize());
    ASSERT_EQ(208, values.GetSize());
    EXPECT_TRUE(added.IsEmpty());  // the standard breeds are all there
    auto m = AsMap(keys, values);

    // The six sample breeds are the set's breeds of sample groups 1 to 6.
    EXPECT_EQ("Agouti Golden", m["breed1"]);
    EXPECT_EQ("Sheltie", m["breed6"]);
    EXPECT_EQ("11/04/2021", m["animal11dob"]);
    // Animal 6 is born 400 days before animal 11, animal 5 401 days before animal 6.
    EXPECT_EQ("07/03/2020", m["animal6dob"]);
    EXPECT_EQ("31/01/2019", m["animal5dob"]);
    // Animals 1 and 2 share one number.
    EXPECT_EQ("AB 000001", m["animal1regno"]);
    EXPECT_EQ("AB 000001", m["animal2regno"]);
    EXPECT_EQ("DA 000010", m["animal10regno"]);
    for (int n : {3, 8, 16, 17, 19, 20, 21, 24, 26, 29}) {
        const std::string key = "animal" + std::to_string(n);
        EXPECT_EQ("", m[key + "dob"]) << n;
        EXPECT_EQ("", m[key + "regno"]) << n;
    }
    EXPECT_EQ("~breed2~", m["animal1breed"]);
    EXPECT_EQ("~breed5~", m["animal16breed"]);
    EXPECT_EQ("6354759622", m["animal8tattoo"]);
    // The animal and its young in the program's own words; the picture keeps its species tag.
    EXPECT_EQ(std::string(ExpandTerms("~animal~")), m["animal"]);
    EXPECT_EQ(std::string(ExpandTerms("~Children~")), m["Children"]);
    EXPECT_EQ("SamplePictures\\Radu.tgf", m["animal11picture"]);
}

TEST_F(SampleDataTest, MissingSampleBreedsAreAddedAndNamed)
{
    CScriptedChooser chooser;
    GetBreedStandardSet().BuildOptions();
    const int self = FindStringInArray(GetBreedStandardSet().GetOptionNames(), "Self", TRUE);
    chooser.m_options.push_back({self});
    EnsureBreedDatabaseOpen();
    ASSERT_EQ(3, GetBreedDatabase()->GetLookupReg()->GetEntCount());

    CStringArray keys, values, added;
    GetBreedDatabase()->GetSampleDataTable(keys, values, added);
    EXPECT_EQ(9, GetBreedDatabase()->GetLookupReg()->GetEntCount());
    ASSERT_EQ(6, added.GetSize());
    EXPECT_EQ(CString("Breed: 'Agouti Golden'"), added[0]);
    // Saved at once, and the added standard entries are no user's.
    CBreedDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(DataPath("cavybreeds.dat")));
    EXPECT_EQ(9, reread.GetLookupReg()->GetEntCount());
    const int coronet = reread.FindEntByKeyText(a_str_breeddb_full, "Coronet");
    EXPECT_FALSE(reread.GetLookupReg()->GetEnt(coronet)->GetBOOLOrDefault(l_flag_user, FALSE));
}

TEST_F(SampleDataTest, TitlesGoToFourAnimals)
{
    EnsureTitleDatabaseOpen();
    CStringArray keys, values, added;
    GetTitleDatabase()->GetSampleDataTable(keys, values, added);
    ASSERT_EQ(30, keys.GetSize());
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        const int n = static_cast<int>(i) + 1;
        EXPECT_EQ(CString("animal") + CString(std::to_string(n).c_str()) + "title", keys[i]);
        const char* expected = (n == 5 || n == 11) ? "Champion" : (n == 8 || n == 13) ? "Grand Champion" : "";
        EXPECT_EQ(CString(expected), values[i]) << n;
    }
}

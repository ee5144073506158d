// What the breed and title lists give the sample database, taken together.
#include "breeding/LookupStandardSet.h"
#include "breeding/document/PvDocLookups.h"

#include "tests/breeding/LookupTestUtil.h"

#include <set>
#include <string>

namespace {

using SampleLookupValuesTest = LookupTest;

// A breed list that lacks the sample breeds gets them, and the note that says so names each of
// them once, not again with the titles.
TEST_F(SampleLookupValuesTest, EachEntryAddedForTheSampleDataIsNamedOnce)
{
    CScriptedChooser chooser;
    GetBreedStandardSet().BuildOptions();
    const int self = FindStringInArray(GetBreedStandardSet().GetOptionNames(), "Self", TRUE);
    chooser.m_options.push_back({self});
    EnsureBreedDatabaseOpen();
    EnsureTitleDatabaseOpen();
    CStringArray keys, values, added;
    GetPvDocLookupSampleValues(keys, values, added);
    ASSERT_GE(added.GetSize(), 6);
    std::set<std::string> named;
    for (INT_PTR i = 0; i < added.GetSize(); ++i)
        EXPECT_TRUE(named.insert(added[i].GetString()).second) << added[i].GetString();
    EXPECT_EQ(keys.GetSize(), values.GetSize());
}

}  // namespace

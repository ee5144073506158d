// Contact titles: the default set of a new database and what counts as a stored title.
#include "foundation/Terms.h"

#include "breeding/document/ContactTitles.h"
#include "breeding/document/PvDoc.h"

#include <gtest/gtest.h>

namespace {

TEST(ContactTitlesTest, DefaultSetHasTwentyOneTitlesAndIsNotAddedToAFilledList)
{
    CContactTitleMapMgr mgr;
    mgr.CreateDefaults(0);
    EXPECT_EQ(mgr.m_definitions.GetCount(), 21);
    CString stored;
    // The title itself is the key and its saved form the value. ASSERT ends the test here if the
    // key is missing, since the next line compares what Lookup put in stored.
    ASSERT_TRUE(mgr.m_definitions.Lookup("Mr & Mrs", stored));
    EXPECT_EQ(stored, "a1,1,a");
    EXPECT_TRUE(mgr.m_definitions.Lookup("Lady", stored));
    EXPECT_TRUE(mgr.m_definitions.Lookup("Prof.", stored));

    CContactTitleMapMgr kept;
    // One entry is enough to make CreateDefaults leave the list alone; adding the set would bring
    // the count to at least 21.
    kept.m_definitions.SetAt("Revd", CContactTitle().SaveToString());
    kept.CreateDefaults(0);
    EXPECT_EQ(kept.m_definitions.GetCount(), 1);
}

TEST(ContactTitlesTest, OnlyTheVersionEntryIsAStoredTitle)
{
    CContactTitle title;
    EXPECT_TRUE(title.LoadFromString("a1,1,a"));
    EXPECT_FALSE(title.LoadFromString(""));
    EXPECT_FALSE(title.LoadFromString("a2,1,a1,b"));
    // Differs from the accepted text in its last letter alone, so matching the beginning is not
    // enough.
    EXPECT_FALSE(title.LoadFromString("a1,1,b"));
}

TEST(ContactTitlesTest, TheDatabaseKeepsItsTitlesInAContactTitleList)
{
    CPvDoc doc;
    auto* pTitles = dynamic_cast<CContactTitleMapMgr*>(doc.GetPvList(pvlist_contacttitles));
    // The cast gives null for a list of another class, and the checks below dereference the
    // pointer.
    ASSERT_NE(pTitles, nullptr);
    EXPECT_EQ(pTitles->m_pOwner, &doc);
    EXPECT_EQ(pTitles->m_strKindName, ExpandTerms("Contact ~ContactTitle~"));
}

}  // namespace

// The recently used e-mail addresses and web sites of a database: most recent first, each
// contact once, nine at most, kept with the database's settings; their menu texts.
#include "foundation/TextUtil.h"

#include "breeding/document/PvDocSettings.h"
#include "breeding/document/RecentContacts.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <gtest/gtest.h>

namespace {
// The contacts go in through the document and are read back from the list in its settings, where
// index 0 is the newest entry and each item is unpacked into title, names and address before it is
// compared.
TEST(RecentContactsTest, ANewEntryGoesToTheFrontOnceAndTheTenthPushesTheOldestOut)
{
    CPvDoc doc;
    CRecentlyUsedItems& list = doc.GetPvSettings().m_recentEmailAddresses;
    doc.AddRecentEmailAddress("Mrs", "Jane", "Ashworth", "jane@example.com");
    doc.AddRecentEmailAddress("Mr", "Peter", "Lindqvist", "peter@example.com");
    // Adding Jane again moves her to the front instead of making a third entry, so the order is
    // now Jane, Peter.
    doc.AddRecentEmailAddress("Mrs", "Jane", "Ashworth", "jane@example.com");
    ASSERT_EQ(list.GetCount(), 2);
    CString title, forename, surname, address;
    ParseRecentContactItem(list.GetAt(0), title, forename, surname, address);
    EXPECT_EQ(JoinWithSpaces(title, forename, surname), "Mrs Jane Ashworth");
    EXPECT_EQ(address, "jane@example.com");

    for (int i = 0; i < 8; ++i) {
        CString name;
        name.Format("Contact%d", i);
        doc.AddRecentEmailAddress("", "", name, name + "@example.com");
    }
    // Two entries and eight new ones make ten, so Peter, the oldest, has dropped out and Jane is
    // last at index 8.
    ASSERT_EQ(list.GetCount(), 9);
    ParseRecentContactItem(list.GetAt(8), title, forename, surname, address);
    EXPECT_EQ(surname, "Ashworth");
    // The next addition pushes Jane out in turn, which leaves Contact0 at index 8.
    doc.AddRecentEmailAddress("", "", "Tenth", "tenth@example.com");
    ParseRecentContactItem(list.GetAt(8), title, forename, surname, address);
    EXPECT_EQ(surname, "Contact0");
    EXPECT_EQ(doc.GetPvSettings().m_recentWebSites.GetCount(), 0);
}

TEST(RecentContactsTest, MenuTextsShowAmpersandsAndSkipItemsWithoutAnAddress)
{
    struct {
        CString item;
        const char* text;
    } cases[] = {
        {MakeRecentContactItem("", "", "Smith & Sons", "orders@example.com"), "Smith && Sons (orders@example.com)"},
        {MakeRecentContactItem("Dr", "", "Pryce", "www.example.org/p&q"), "Dr Pryce (www.example.org/p&&q)"},
        {MakeRecentContactItem("Mr", "No", "Address", ""), ""},
        {"not a packed item", ""},
    };
    // A menu takes a single ampersand as the mark of an access key, so both name and address must
    // double theirs.
    for (const auto& c : cases)
        EXPECT_EQ(GetRecentContactMenuText(c.item), c.text) << c.text;
}
}  // namespace

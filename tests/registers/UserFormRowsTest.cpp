// The forms organiser's rows: their text, the exact name lookup and the maps collected per kind.
#include "platform/base/MessageBox.h"

#include "registers/UserFormRows.h"

#include <gtest/gtest.h>

namespace {
// Each row gives a name, a kind, a definition and flags. Two rows share a name but differ in kind,
// and the last has an empty name, which is what a lookup with null has to find.
std::vector<CUserFormRow> Rows()
{
    return {{"Show card", ufk_document, "doc-def", 1},
            {"Show card", ufk_text, "text-def", 2},
            {"Web page", ufk_html, "html-def", 0},
            {"", ufk_document, "blank-def", 4}};
}
}  // namespace

TEST(UserFormRows, RowTextAndNameLookup)
{
    const std::vector<CUserFormRow> rows = Rows();
    EXPECT_EQ(FormatUserFormRow(rows[0]), CString("Show card"));
    // A document row shows its bare name; text and html rows have their kind added in brackets,
    // which tells apart two forms of the same name.
    EXPECT_EQ(FormatUserFormRow(rows[1]), CString("Show card [text]"));
    EXPECT_EQ(FormatUserFormRow(rows[2]), CString("Web page [html]"));

    EXPECT_EQ(FindUserFormRowByName(rows, "Show card"), 0);   // the first of two
    EXPECT_EQ(FindUserFormRowByName(rows, "show card"), -1);  // case counts
    EXPECT_EQ(FindUserFormRowByName(rows, nullptr), 3);       // null is the empty name
    EXPECT_EQ(FindUserFormRowByName(rows, "Show"), -1);

    CMessageBoxScript boxes({IDOK});
    // A free name raises no message, so of these two calls only the second adds to the boxes
    // counted below.
    EXPECT_FALSE(RefuseTakenUserFormName(rows, "Litter card"));
    EXPECT_TRUE(RefuseTakenUserFormName(rows, "Web page"));
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("There is already a form named 'Web page'."), -1);
}

TEST(UserFormRows, ChangesCollectedPerKindReplaceWhatTheMapsHeld)
{
    CNamedStringMap definitions[ufk_count];
    CNamedIntMap flags[ufk_count];
    // These entries match none of the rows. They must be gone afterwards, which shows that the
    // maps are emptied before they are filled and a deleted form does not linger.
    definitions[ufk_text].SetAt("Deleted form", "old");
    flags[ufk_text].SetAt("Deleted form", 9);
    CollectUserFormChanges(Rows(), definitions, flags);

    CString text;
    int nFlags = 0;
    EXPECT_FALSE(definitions[ufk_text].Lookup("Deleted form", text));
    ASSERT_TRUE(definitions[ufk_text].Lookup("Show card", text));
    EXPECT_EQ(text, CString("text-def"));
    ASSERT_TRUE(flags[ufk_document].Lookup("Show card", nFlags));
    EXPECT_EQ(nFlags, 1);
    // The two document rows are "Show card" and the one with the empty name, so an empty name is
    // stored like the others. The text row of the same name goes to its own kind's map and does
    // not overwrite the document's definition.
    EXPECT_EQ(definitions[ufk_document].GetCount(), 2);
    EXPECT_EQ(definitions[ufk_html].GetCount(), 1);
    EXPECT_EQ(flags[ufk_text].GetCount(), 1);
}

/*
 * Checks the tables that turn numeric ids of result columns, column groups and sort keys into
 * titles, short codes and lists of columns. The tests for titles and codes build catalogues from
 * the same two extra fields, one with a key and one without, so that ids belonging to extra fields
 * are covered too. The column lists and default flags come from static calls and need no
 * catalogue.
 */
#include "population/PopResultColumns.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// The three arrays run in parallel: index 0 is Colour and index 1 is Ear Tag in each, so a further
// field has to be added to all of them.
struct CFields {
    CStringArray keys, labels, lower;
    CFields()
    {
        keys.Add("AUG3");
        labels.Add("Colour");
        lower.Add("colour");
        keys.Add("");  // a field without a key has no codes
        labels.Add("Ear Tag");
        lower.Add("ear tag");
    }
};

}  // namespace

// The same ids in words and in symbols, in each catalogue's style.
TEST(PopResultColumnsTest, TitlesInBothStyles)
{
    CFields f;
    CPopResultCatalogue words(f.keys, f.labels, f.lower, false, false);
    CPopResultCatalogue symbols(f.keys, f.labels, f.lower, true, false);
    EXPECT_EQ("Inbreeding", words.GetColumnTitle(112));
    EXPECT_EQ("F", symbols.GetColumnTitle(112));
    EXPECT_EQ("Inbreeding", words.GetColumnGroupTitle(60));
    // With symbols on, a column title is the symbol alone, while groups and sort keys keep the
    // words and add the symbol in brackets.
    EXPECT_EQ("Inbreeding (F)", symbols.GetColumnGroupTitle(60));
    EXPECT_EQ("inbreeding, rank", words.GetSortKeyTitle(147));
    EXPECT_EQ("inbreeding (F), rank (R)", symbols.GetSortKeyTitle(147));

    // Terms expanded, extra fields by their labels, plural groups, unknown ids.
    EXPECT_EQ("Name", words.GetColumnTitle(3));
    EXPECT_EQ("Colour", words.GetColumnTitle(5));
    EXPECT_EQ("colour", words.GetSortKeyTitle(4));
    // Tildes enclose a term still to be expanded, so finding none shows that no raw marker is left
    // in the title.
    EXPECT_EQ(-1, words.GetColumnTitle(26).Find('~'));
    EXPECT_NE(-1, words.GetColumnTitle(75).Find("Colour"));
    EXPECT_NE(-1, words.GetSortKeyTitle(60).Find("colour"));
    EXPECT_EQ(-1, words.GetSortKeyTitle(206).Find('~'));
    EXPECT_NE(-1, words.GetColumnGroupTitle(65).Find("Inbreeding"));
    EXPECT_EQ("none", words.GetColumnTitle(0));
    // An id without a title gives a placeholder holding the number, not an empty text; column 0
    // above has a title of its own.
    EXPECT_EQ("?COL(120)", words.GetColumnTitle(120));
    EXPECT_EQ("?COLGROUP(0)", words.GetColumnGroupTitle(0));
    EXPECT_EQ("?COLGROUP(75)", words.GetColumnGroupTitle(75));
    EXPECT_EQ("?SORTORDER(231)", words.GetSortKeyTitle(231));
    EXPECT_EQ("?SORTORDER(0)", words.GetSortKeyTitle(0));
}

// Codes are names per catalogue: each one reads back to its own id; extra fields use the
// engine's key.
TEST(PopResultColumnsTest, CodesReadBack)
{
    CFields f;
    CPopResultCatalogue cat(f.keys, f.labels, f.lower, false, false);
    EXPECT_EQ("A3", cat.GetSortKeyCode(19));
    EXPECT_EQ("B0", cat.GetSortKeyCode(26));
    // Codes do not follow the order of the ids: group 33 is C0 but group 34 is B7, so a code
    // cannot be had by counting on from its neighbour.
    EXPECT_EQ("C0", cat.GetColumnGroupCode(33));
    EXPECT_EQ("B7", cat.GetColumnGroupCode(34));
    EXPECT_EQ("F1", cat.GetSortKeyCode(145));
    EXPECT_EQ("G0", cat.GetSortKeyCode(154));
    EXPECT_EQ("L0", cat.GetSortKeyCode(204));
    EXPECT_EQ("N0", cat.GetSortKeyCode(230));
    EXPECT_EQ("XAUG3", cat.GetSortKeyCode(4));
    EXPECT_EQ("Y2_AUG3", cat.GetSortKeyCode(60));
    EXPECT_EQ("YAUG3", cat.GetColumnGroupCode(41));
    EXPECT_EQ("Y1_AUG3", cat.GetColumnKeyName(75));
    EXPECT_EQ("", cat.GetSortKeyCode(5));      // field without a key
    EXPECT_EQ("", cat.GetColumnGroupCode(8));  // no such field
    EXPECT_EQ("", cat.GetSortKeyCode(231));
    EXPECT_EQ("Pairing_RankingValue", cat.GetColumnKeyName(55));

    std::set<CString> seen;
    for (int id = 1; id <= POP_MAX_SORT_KEY_ID; ++id) {
        CString code = cat.GetSortKeyCode(id);
        if (code.IsEmpty())
            continue;
        // The second member of insert's result is false for a value already in the set, so two ids
        // sharing a code fail here.
        EXPECT_TRUE(seen.insert(code).second) << code;
        EXPECT_EQ(id, cat.ParseSortKeyCode(code)) << code;
    }
    // A code has to be unique only within its own catalogue, so the groups start with an empty
    // set.
    seen.clear();
    for (int id = 1; id <= POP_MAX_COLUMN_GROUP_ID; ++id) {
        CString code = cat.GetColumnGroupCode(id);
        if (code.IsEmpty())
            continue;
        EXPECT_TRUE(seen.insert(code).second) << code;
        EXPECT_EQ(id, cat.ParseColumnGroupCode(code)) << code;
    }
    EXPECT_EQ(0, cat.ParseSortKeyCode("D8"));  // skipped by the catalogue
    EXPECT_EQ(0, cat.ParseColumnGroupCode("C3"));
}

TEST(PopResultColumnsTest, ColumnsOfGroupsAndKeys)
{
    std::vector<int> cols;
    CPopResultCatalogue::GetSortKeyColumns(206, cols);
    EXPECT_EQ((std::vector<int>{57, 66, 2}), cols);
    cols.clear();
    CPopResultCatalogue::GetSortKeyColumns(159, cols);  // third of 157-159: DI, F, rank
    EXPECT_EQ((std::vector<int>{103, 112, 2}), cols);
    cols.clear();
    CPopResultCatalogue::GetSortKeyColumns(63, cols);  // field 0, variant 5
    EXPECT_EQ((std::vector<int>{75, 56, 2}), cols);
    cols.clear();
    CPopResultCatalogue::GetSortKeyColumns(220, cols);
    EXPECT_EQ((std::vector<int>{69, 2}), cols);
    cols.clear();
    CPopResultCatalogue::GetBareSortKeyColumns(26, cols);  // a report's key
    EXPECT_TRUE(cols.empty());

    std::vector<CPopRankedColumn> g;
    CPopResultCatalogue::GetGroupColumns(4, g);
    // The order within the list is part of the result: 25 comes before 24.
    EXPECT_EQ((std::vector<CPopRankedColumn>{{23, 1}, {25, 1}, {24, 1}, {26, 1}}), g);
    g.clear();
    CPopResultCatalogue::GetGroupColumns(42, g);
    EXPECT_EQ((std::vector<CPopRankedColumn>{{76, 1}, {77, 1}}), g);
    g.clear();
    CPopResultCatalogue::GetBareGroupColumns(24, g);
    EXPECT_TRUE(g.empty());

    // The flags are compared as whole numbers: 35 is 32 + 2 + 1, so column 55 has both bits of
    // column 110's 3 and one more.
    EXPECT_EQ(35, CPopResultCatalogue::GetDefaultColumnFlags(55));
    EXPECT_EQ(3, CPopResultCatalogue::GetDefaultColumnFlags(110));
    EXPECT_EQ(0, CPopResultCatalogue::GetDefaultColumnFlags(80));
}

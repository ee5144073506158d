// One column of a text import: its string form, the fields the register lets it receive, where a
// fixed-width column may lie, its name in lists, and the checks of a whole list of columns.
#include "exchange/text/ImportTextItem.h"

#include "tests/exchange/text/TextImportTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A column's string form without the "+" part.
CString Text(EField field, EField sub, int width, int column)
{
    CString s;
    s.Format("%d;%d;%d;%d;", static_cast<int>(field), static_cast<int>(sub), width, column);
    return s;
}

TEST(ImportTextItemTest, TheStringFormAndWhatTheRegisterRefuses)
{
    CAnimalTestDoc doc;
    CReg& reg = doc.Animals();
    // Without the "+" part: an empty tag and parameters, written back with the "+".
    CImportTextItem item;
    ASSERT_TRUE(item.FromString("15;0;10;1;", reg));
    EXPECT_EQ(item.m_strTag, "");
    EXPECT_EQ(item.m_strParams, "");
    EXPECT_EQ(item.m_nWidth, 10);
    EXPECT_EQ(item.m_nColumn, 1);
    EXPECT_EQ(item.ToString(), "+;15;0;10;1;");
    // Parameters run to the end and may hold ';'; a tag comes back as read.
    ASSERT_TRUE(item.FromString("+BIRT|DATE;15;0;3;4;a;b", reg));
    EXPECT_EQ(item.m_strTag, "BIRT|DATE");
    EXPECT_EQ(item.m_strParams, "a;b");
    EXPECT_EQ(item.ToString(), "+BIRT|DATE;15;0;3;4;a;b");

    const struct {
        CString text;
        bool bRead;
    } cases[] = {
        {"", false},
        {"+tag", false},  // a tag without its ';'
        {Text(a_str_name, FIELD_NONE, 1, 1), true},
        {Text(a_refanimal_father, a_str_name, 1, 1), true},
        {Text(a_str_name, a_str_name, 1, 1), false},  // a sub-field of a field that is no link
        {Text(ignore, FIELD_NONE, 1, 1), true},
        {Text(ignore, a_str_name, 1, 1), false},  // an ignore column has no sub-field
        {"481;0;1;1;", false},                    // beyond the field ids
        {"x;0;1;1;", false},
        {"15;0;1;", false},  // the column is missing
    };
    for (const auto& c : cases) {
        CImportTextItem read;
        EXPECT_EQ(read.FromString(c.text, reg) != FALSE, c.bRead) << c.text.GetString();
    }
    auto ignoreColumn = CImportTextItem::Create(Text(ignore, FIELD_NONE, 1, 1), reg);
    ASSERT_TRUE(ignoreColumn);
    EXPECT_EQ(ignoreColumn->Describe(0, reg, FALSE), "Ignore Field");
}

TEST(ImportTextItemTest, AFixedWidthColumnEndsBeforeCharacter2048)
{
    const struct {
        int column, width;
        bool bValid;
    } cases[] = {{2000, 48, true},    {2000, 49, false}, {1, 1024, true}, {1, 1025, false},
                 {1000, 1025, false}, {0, 5, false},     {5, 0, false},   {2047, 1, true}};
    for (const auto& c : cases) {
        CImportTextItem item;
        item.m_nColumn = c.column;
        item.m_nWidth = c.width;
        EXPECT_EQ(item.IsPositionValid() != FALSE, c.bValid) << c.column << "+" << c.width;
    }
}

TEST(ImportTextItemTest, TheListsChecksFindDuplicatesButNotTwoPartsOfOneLink)
{
    CAnimalTestDoc doc;
    CReg& reg = doc.Animals();
    auto list = [&](std::initializer_list<CString> texts) {
        CImportTextItems columns;
        for (const CString& t : texts)
            columns.push_back(CImportTextItem::Create(t, reg));
        return columns;
    };
    EXPECT_EQ(CheckImportColumns(list({}), reg), "No import fields were specified.");
    const CString ign = Text(ignore, FIELD_NONE, 1, 1);
    EXPECT_EQ(CheckImportColumns(list({ign, ign}), reg), "");
    EXPECT_EQ(CheckImportColumns(
                  list({Text(a_refanimal_father, a_str_name, 1, 1), Text(a_refanimal_father, a_str_regno, 1, 1)}), reg),
              "");
    const CString father = reg.GetFieldLongLabel(a_refanimal_father), name = reg.GetFieldLongLabel(a_str_name);
    EXPECT_EQ(
        CheckImportColumns(
            list({Text(a_refanimal_father, a_str_name, 1, 1), ign, Text(a_refanimal_father, a_str_name, 1, 1)}), reg),
        "Duplicate field detected - " + father + ":" + name + ".");
    EXPECT_EQ(CheckImportColumns(list({Text(a_str_name, FIELD_NONE, 1, 1), Text(a_str_name, FIELD_NONE, 1, 1)}), reg),
              "Duplicate field detected - " + name + ".");
}

}  // namespace

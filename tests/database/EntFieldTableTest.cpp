// Field tables: each kind of row lands in its typed list with its description, default, words
// or link, in the table's order; a row whose side entry is missing is refused.
#include "platform/base/Exceptions.h"

#include "database/EntConfig.h"
#include "database/EntFieldTable.h"
#include "fields/FieldValHost.h"

#include <gtest/gtest.h>

namespace {
const SFieldLinkDef kLinks[] = {
    {a_refcontact_breeder, 0, ref_a_breeder, "breeder", 1, 33182},
};
const SFieldWordsDef kWords[] = {
    {a_flag_male, "Buck", "B", "Sow", "S", 0xE00, 0xF00, 0x1000},
};
CString DefaultText(EField field)
{
    return field == a_str_cage ? CString("Pen 1") : CString();
}
const SFieldTableParts kParts = {kLinks, kWords, &DefaultText};

const SFieldDef kRows[] = {
    {a_str_name, "Name", "Name", nullptr, nullptr, fdk_text, 28, fldUniqueName},
    {a_str_cage, "Cage", "Cage", "Cage Number", "Pen", fdk_textdefault, 0, fldPlain},
    {a_str_weight, "Weight", "Weight", nullptr, nullptr, fdk_textdefault, 0, fldPlain},
    {a_strpath_picture1, "Picture1", "Picture", nullptr, nullptr, fdk_picture, 0, fldPicture},
    {a_flag_isactive, "IsActive", "Active", nullptr, nullptr, fdk_yesno, 4, fldYesNo},
    {a_flag_male, "Sex", "Sex", nullptr, nullptr, fdk_words, 4, fldListed},
    {a_date_birth, "DateOfBirth", "Born", nullptr, "DOB", fdk_date, 10, fldDate},
    {g_tod_created, "TimeCreated", "Time", nullptr, nullptr, fdk_time, 8, fldStamp},
    {a_currency_saleprice, "SalePrice", "Price", nullptr, nullptr, fdk_currency, 8, fldListed},
    {a_refcontact_breeder, "Breeder", "Breeder", nullptr, nullptr, fdk_link, 20, fldLink},
    {x_titledanimal, "TitledName", "Titled", nullptr, nullptr, fdk_derived, 0, fldImportComposite},
};
}  // namespace

TEST(EntFieldTable, RowsAreRegisteredByTheirKindInTableOrder)
{
    CEntConfig c;
    RegisterFieldDefs(c, kRows, kParts);
    const EField stored[] = {a_str_name,  a_str_cage,   a_str_weight,  a_strpath_picture1,   a_flag_isactive,
                             a_flag_male, a_date_birth, g_tod_created, a_currency_saleprice, a_refcontact_breeder};
    ASSERT_EQ(c.GetFieldCount(), int(std::size(stored)));
    for (int i = 0; i < int(std::size(stored)); ++i)
        EXPECT_EQ(c.GetFieldPos(stored[i]), i) << i;
    EXPECT_TRUE(c.m_importComposite.Contains(x_titledanimal));

    EXPECT_EQ(c.GetFieldDescription(a_str_name), "Name\nName\nName\nName\n28");
    EXPECT_EQ(c.GetFieldDescription(a_str_cage), "Cage\nCage Number\nPen\nCage\n0");
    EXPECT_EQ(c.GetFieldFlags(a_date_birth), fldDate);

    // Texts: a default from the kind, an empty default that is still one, a picture file name.
    EXPECT_EQ(c.GetDefaultText(a_str_cage), "Pen 1");
    // The kind made that default as a temporary: the schema keeps its own copy.
    EXPECT_STREQ(static_cast<const char*>(c.GetFieldValueA(a_str_cage)), "Pen 1");
    EXPECT_FALSE(c.m_textFieldsNoDefault.Contains(a_str_weight));
    EXPECT_TRUE(c.m_textFieldsWithParam.Contains(a_strpath_picture1));

    struct {
        EField field;
        const CFieldArray& list;
    } typed[] = {
        {a_flag_isactive, c.m_boolFields},
        {a_flag_male, c.m_boolFields},
        {a_date_birth, c.m_dateFields},
        {g_tod_created, c.m_timeFields},
        {a_currency_saleprice, c.m_currencyFields},
        {a_refcontact_breeder, c.m_linkFields},
        {a_str_name, c.m_textFields},
    };
    for (const auto& t : typed)
        EXPECT_TRUE(t.list.Contains(t.field)) << int(t.field);

    // A flag with words of its own shows and accepts them; a yes/no flag says Yes and No.
    int o1 = 0, o2 = 0, o3 = 0;
    c.GetBOOLFieldOptions(a_flag_male, &o1, &o2, &o3);
    EXPECT_EQ(o1, 0xE00);
    EXPECT_EQ(o3, 0x1000);
    EXPECT_STREQ(static_cast<const char*>(c.GetFieldValueA(a_flag_male)), "Buck");
    EXPECT_STREQ(static_cast<const char*>(c.GetFieldValueB(a_flag_isactive)), "No");
    const CFlagFieldTexts& words = GetFieldValHost(nullptr).GetFlagFieldTexts(a_flag_male);
    ASSERT_EQ(words.m_texts.GetSize(), 2);
    EXPECT_EQ(words.m_texts[0], "Sow");
    EXPECT_EQ(words.m_patterns[1], "buck,b,1");

    // A link leads where its side entry says.
    EXPECT_EQ(c.GetFieldRef(a_refcontact_breeder), ref_a_breeder);
    EXPECT_EQ(c.GetFieldCommandId(a_refcontact_breeder), 33182u);
    ResetFieldSchemaTables();
}

TEST(EntFieldTable, ARowWithoutItsSideEntryIsRefused)
{
    const SFieldDef link = {a_refcontact_owner, "Owner", "Owner", nullptr, nullptr, fdk_link, 20, fldLink};
    const SFieldDef words = {a_flag_entire, "Status", "Status", nullptr, nullptr, fdk_words, 4, fldListed};
    for (const SFieldDef& row : {link, words}) {
        CEntConfig c;
        EXPECT_THROW(RegisterFieldDef(c, row, kParts), CInvalidArgException) << row.m_key;
        EXPECT_EQ(c.GetFieldPos(row.m_field), -1);
    }
}

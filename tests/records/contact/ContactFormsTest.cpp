// What the contact's forms are made of: the details layouts and the envelope and label texts.
#include "foundation/Terms.h"

#include "records/contact/ContactForms.h"

#include <gtest/gtest.h>

namespace {

TEST(ContactFormsTest, DetailsLayoutsStartWithTheNamesAndAllDetailsEndsWithTheAdminPart)
{
    for (int type = 0; type < 4; ++type) {
        const auto rows = GetContactDetailsRows(type);
        ASSERT_GE(rows.size(), 4u) << type;
        EXPECT_EQ(rows[0].value, "Title");
        EXPECT_EQ(rows[2].value, "Surname");
    }
    const auto all = GetContactDetailsRows(1);
    EXPECT_EQ(all.back().value, "AppointmentRecordCount");
    int refs = 0;
    for (const auto& row : all)
        refs += row.kind == cdl_ref;
    EXPECT_EQ(refs, 6);
    EXPECT_TRUE(GetContactDetailsRows(4).empty());
}

TEST(ContactFormsTest, EnvelopeAndLabelTextsFollowTheirStyles)
{
    const CString plain = GetContactPrintStyleText(true, 0);
    EXPECT_EQ(plain, "[\r\nj<FullName>\r\n[e*** Address ***\r\n*** Not Given ***,,[m<Address>]]]");
    EXPECT_EQ(GetContactPrintStyleText(false, 0), plain);
    EXPECT_NE(GetContactPrintStyleText(true, 1).Find("\r\n<Country>]"), -1);
    EXPECT_EQ(GetContactPrintStyleText(false, 2), GetContactPrintStyleText(true, 1));
    const CString phone = GetContactPrintStyleText(false, 1);
    EXPECT_NE(phone.Find("[m" + ExpandTerms("~Phone~") + "]: ,[m<Phone>]"), -1);
    EXPECT_EQ(phone.Find('~'), -1);
    EXPECT_TRUE(GetContactPrintStyleText(true, 2).IsEmpty());
    EXPECT_TRUE(GetContactPrintStyleText(false, 3).IsEmpty());
    EXPECT_EQ(GetContactPrintTemplate(true).nFormKind, 44);
    EXPECT_EQ(GetContactPrintTemplate(false).layouts.size(), 1u);
}

}  // namespace

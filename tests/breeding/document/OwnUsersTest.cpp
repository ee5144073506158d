// The database's own users: their names, their contacts marked when a database opens, and the
// owner's details that letters print.
#include "platform/base/Settings.h"

#include "database/RegIndex.h"

#include "breeding/document/OwnUsers.h"
#include "records/contact/ContactEnt.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each test sets the list of own users, adds contacts where it needs them and checks how the two
// are matched. The list is kept in the stored settings and not in the document, so a new database
// does not reset it and TearDown has to empty it.
class OwnUsersTest : public ::testing::Test {
protected:
    void SetUp() override { MakeEmptyDatabase(doc, host); }
    void TearDown() override { SetOwnUsers({}); }

    int AddContact(LPCTSTR title, LPCTSTR forenames, LPCTSTR surname, BOOL bMarked)
    {
        CRegDocBatch batch(&doc, 1);
        CReg& reg = *doc.GetReg(breg_contacts);
        CEnt* e = reg.NewEnt();
        e->SetTextOrNullStr(c_str_title, title);
        e->SetTextOrNullStr(c_str_forename, forenames);
        e->SetTextFieldVal(c_str_surname, surname);
        e->SetTextFieldVal(c_strtel_phone, "01632 960000");
        e->SetTextFieldVal(c_strmulti_addr, "1 Lane\nTown");
        e->SetBOOLFieldVal(c_flag_islicenceduser, bMarked);
        const int n = e->GetEntryNo();
        reg.AddNewEnt(e);
        batch.Commit();
        return n;
    }
    // A flag that is not set counts as not marked, so that is asked before the value is read.
    BOOL Marked(int n)
    {
        CEnt* e = doc.GetReg(breg_contacts)->GetEnt(n);
        return !e->IsFieldEmpty(c_flag_islicenceduser) && e->GetBOOLFieldVal(c_flag_islicenceduser);
    }

    CPvTestHost host;
    CPvDoc doc;
};

TEST_F(OwnUsersTest, FindOwnerNameIgnoresLetterCase)
{
    SetOwnUsers({{"Mrs", "Jane", "Ashworth"}, {"", "", "Ashworth Stud"}});
    EXPECT_EQ(FindOwnerName("mrs", "JANE", "ashworth"), 0);
    EXPECT_EQ(FindOwnerName("", "", "ASHWORTH STUD"), 1);
    // Title, forename and surname must all agree: the missing title is enough for no match, though
    // the other two fit the first user.
    EXPECT_EQ(FindOwnerName("", "Jane", "Ashworth"), -1);
    // A damaged stored list is no list.
    CProfile::Get().WriteProfileString("OwnUsers", "Names", "garbage");
    EXPECT_TRUE(GetOwnUsers().empty());
    EXPECT_EQ(FindOwnerName("", "", ""), -1);
}

TEST_F(OwnUsersTest, OpeningMarksTheOwnUsersContactsOnlyAndChangesNothingElse)
{
    SetOwnUsers({{"Mrs", "Jane", "Ashworth"}});
    // One contact for each direction: the first matches the own user but for letter case and has
    // to gain the mark, the second is marked without being an own user and has to lose it.
    const int owner = AddContact("MRS", "jane", "Ashworth", FALSE);
    const int other = AddContact("", "", "Brown", TRUE);
    const int contacts = doc.GetReg(breg_contacts)->GetEntCount();
    // As a database just read.
    doc.SetModifiedFlag(FALSE);
    // The flags left by adding the contacts are cleared, so that the IsModified check below sees
    // only what the marking does.
    for (int r = 0; r < doc.GetRegCount(); ++r)
        doc.GetReg(r)->SetModified(FALSE);
    EnsureOwnerContactRecords(doc);
    EXPECT_TRUE(Marked(owner));
    EXPECT_FALSE(Marked(other));
    // The count stays the same because the existing contact is used and no second one is made for
    // the owner.
    EXPECT_EQ(doc.GetReg(breg_contacts)->GetEntCount(), contacts);
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(doc.GetReg(breg_contacts)->FindIndex("d-c-aha")->GetCount(), 1);

    CString value;
    ASSERT_TRUE(GetLicencedUserCode(doc, "LicencedUserFullName", value));
    // The name is spelt as in the contact, "MRS jane", and not as in the list of own users, "Mrs
    // Jane".
    EXPECT_EQ(value, "MRS jane Ashworth");
    ASSERT_TRUE(GetLicencedUserCode(doc, "licenceduserphone", value));
    EXPECT_EQ(value, "01632 960000");
    // A known name whose field was never filled succeeds with an empty value, while an unknown
    // name returns FALSE. Letter case in the name does not matter.
    ASSERT_TRUE(GetLicencedUserCode(doc, "LicencedUserEmail", value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(GetLicencedUserCode(doc, "VATNumber", value));
    doc.GetGlobalTokenValue(value, "LicencedUserAddress", CStringArray(), 0);
    EXPECT_EQ(value, "1 Lane\nTown");
}

}  // namespace

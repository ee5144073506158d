// The stud-fee follow-up of a save: the other owner's contact marked, the accounting record
// offered as income or expense with its fields, the questions of a changed mating, and quiet
// batches that ask nothing.
#include "platform/base/MessageBox.h"

#include "foundation/Currency.h"

#include "records/mating/MatingRegTransientState.h"

#include "tests/records/mating/MatingTestDoc.h"

#include <gtest/gtest.h>

namespace {

// Saves matings between animals of an own user and of another breeder, then checks what the
// follow-up did. Two class-wide hooks feed it: the owner name test decides who is an own user, and
// the record maker notes each offered record in made and answers with bConfirm. Message box
// scripts supply the user's answers and must exist before the mating is saved. The outcome is read
// from the flags on the contact and on the mating.
class MatingStudFeeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only Dana Owner gets 0, every other name gets -1. The animals of Dana therefore count as
        // own and those of Sam Breeder as a stranger's.
        CMatingRegTransientState::SetOwnerNameTest(
            [](const CString&, const CString& forenames, const CString& surname) {
                return surname == "Owner" && forenames == "Dana" ? 0 : -1;
            });
        // The record is noted before the answer is given, so made also holds records that were
        // refused through bConfirm.
        CMatingRegTransientState::SetStudFeeRecordMaker([this](CMatingRegTransientState&, const SStudFeeRecord& r) {
            made.push_back(r);
            return bConfirm;
        });
        owner = AddContact("Dana", "Owner");
        other = AddContact("Sam", "Breeder");
        // The owner link is set through the last argument, which runs before the animal is added.
        // The values in between are the defaults, written out only to reach it.
        ownMale = doc.AddAnimal("Own Male", sex_male, ENTRY_NONE, ENTRY_NONE, 0, 0, 0,
                                [&](CEnt& e) { e.SetRefFieldVal(a_refcontact_owner, owner); });
        ownFemale = doc.AddAnimal("Own Female", sex_female, ENTRY_NONE, ENTRY_NONE, 0, 0, 0,
                                  [&](CEnt& e) { e.SetRefFieldVal(a_refcontact_owner, owner); });
        otherMale = doc.AddAnimal("Visiting Male", sex_male, ENTRY_NONE, ENTRY_NONE, 0, 0, 0,
                                  [&](CEnt& e) { e.SetRefFieldVal(a_refcontact_owner, other); });
        otherFemale = doc.AddAnimal("Visiting Female", sex_female, ENTRY_NONE, ENTRY_NONE, 0, 0, 0,
                                    [&](CEnt& e) { e.SetRefFieldVal(a_refcontact_owner, other); });
    }
    void TearDown() override
    {
        // Both hooks belong to the class and not to the document, and the maker holds a pointer to
        // this fixture, so neither may stay behind after the test.
        CMatingRegTransientState::SetOwnerNameTest({});
        CMatingRegTransientState::SetStudFeeRecordMaker({});
    }
    int AddContact(const CString& forenames, const CString& surname)
    {
        // Mode 1 is the quiet kind of batch, the one doc.AddMating uses too, so preparing the
        // contacts raises no questions.
        CRegDocBatch batch(&doc, 1);
        CEnt* e = doc.GetReg(breg_contacts)->NewEnt();
        e->SetTextFieldVal(c_str_forename, forenames);
        e->SetTextFieldVal(c_str_surname, surname);
        const int n = e->GetEntryNo();
        doc.GetReg(breg_contacts)->AddNewEnt(e);
        batch.End(1, 0, 0);
        return n;
    }
    // A mating added as the user adds one (a batch of mode 0).
    int AddUserMating(int father, int mother, int fee, int costs, const CString& tag = {})
    {
        // The mode decides whether the user is asked: the same mating with a fee of 50 stored by
        // doc.AddMating in mode 1 asks nothing.
        CRegDocBatch batch(&doc, 0);
        CEnt* e = doc.Matings().NewEnt();
        e->SetRefFieldVal(m_refanimal_father, father);
        e->SetRefFieldVal(m_refanimal_mother, mother);
        e->SetDateFieldVal(m_date_start, 2027, 3, 1);
        // A zero leaves the currency field empty instead of storing an amount of zero; the same
        // goes for the costs.
        if (fee)
            e->SetCurrencyFieldVal(m_currency_fee, MakeCurrencyAmount(DWORD(fee), 0, false), 1);
        if (costs)
            e->SetCurrencyFieldVal(m_currency_costs, MakeCurrencyAmount(DWORD(costs), 0, false), 1);
        if (!tag.IsEmpty())
            e->SetTextFieldVal(m_str_tag, tag);
        const int n = e->GetEntryNo();
        doc.Matings().AddNewEnt(e);
        batch.End(1, 0, 0);
        return n;
    }
    // The change made by fn has to fall between BeginEditEnt and StoreEditedEnt. Mode 0 makes it a
    // user's change, so the follow-up may ask about it.
    template <class Fn> void EditMating(int n, Fn fn)
    {
        CRegDocBatch batch(&doc, 0);
        CEnt* e = doc.Matings().BeginEditEnt(n);
        fn(*e);
        doc.Matings().StoreEditedEnt(e);
        batch.End(1, 0, 0);
    }
    // An empty flag counts as FALSE. The contact is fetched anew on each call, so the answer
    // reflects what is stored at that moment.
    BOOL ContactFlag(int contact, EField flag) const
    {
        CEnt* e = doc.GetReg(breg_contacts)->GetEnt(contact);
        return !e->IsFieldEmpty(flag) && e->GetBOOLFieldVal(flag);
    }
    // TRUE once the mating carries the flag that its accounting record was added, which happens
    // only after the maker has returned TRUE.
    BOOL Marked(int mating) const
    {
        CEnt& e = doc.Mating(mating);
        return !e.IsFieldEmpty(m_flag_hasaddedstudfeeandcostsacctent) &&
               e.GetBOOLFieldVal(m_flag_hasaddedstudfeeandcostsacctent);
    }

    CMatingTestDoc doc;
    std::vector<SStudFeeRecord> made;
    BOOL bConfirm = TRUE;
    int owner = ENTRY_NONE, other = ENTRY_NONE;
    int ownMale = ENTRY_NONE, ownFemale = ENTRY_NONE, otherMale = ENTRY_NONE, otherFemale = ENTRY_NONE;
};

TEST_F(MatingStudFeeTest, OwnMaleServingAnotherBreedersFemaleIsIncome)
{
    // The answers are used in order: Yes accepts the offered record, No says it is not paid yet,
    // which is why bPaid is FALSE below.
    CMessageBoxScript script({IDYES, IDNO});
    const int n = AddUserMating(ownMale, otherFemale, 50, 10, "spring");
    ASSERT_EQ(script.GetAsked().size(), 2u);
    EXPECT_NE(script.GetAsked()[0].text.Find("stud fee income"), -1);
    EXPECT_EQ(script.GetAsked()[1].text, CString("Have you been paid for this mating?"));
    EXPECT_TRUE(ContactFlag(other, c_flag_usedyourstuds));
    EXPECT_FALSE(ContactFlag(other, c_flag_usedtheirstuds));
    ASSERT_EQ(made.size(), 1u);
    const SStudFeeRecord& r = made[0];
    EXPECT_TRUE(r.bIncome);
    // The total is the fee and the costs together: 50 + 10 = 60.
    EXPECT_EQ(r.dwTotal, MakeCurrencyAmount(60, 0, false));
    EXPECT_EQ(r.strCategory, CString("Stud Fee Income"));
    EXPECT_EQ(r.nAnimal, ownMale);
    EXPECT_EQ(r.nContact, other);
    EXPECT_EQ(r.nLicUser, owner);
    EXPECT_FALSE(r.bPaid);
    // The description names the partner from the other side, then the mating's tag after a
    // semicolon.
    EXPECT_EQ(r.strDescription, CString("Mating with Visiting Female; spring"));
    EXPECT_TRUE(Marked(n));
}

TEST_F(MatingStudFeeTest, OwnFemaleServedIsExpense)
{
    // The second Yes answers the payment question and arrives in the record as bPaid.
    CMessageBoxScript script({IDYES, IDYES});
    AddUserMating(otherMale, ownFemale, 40, 0);
    EXPECT_TRUE(ContactFlag(other, c_flag_usedtheirstuds));
    EXPECT_FALSE(ContactFlag(other, c_flag_usedyourstuds));
    ASSERT_EQ(script.GetAsked().size(), 2u);
    EXPECT_NE(script.GetAsked()[0].text.Find("stud fee expense"), -1);
    EXPECT_EQ(script.GetAsked()[1].text, CString("Have you paid for this mating?"));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(made[0].bIncome);
    EXPECT_EQ(made[0].strCategory, CString("Stud Fee Expense"));
    // In an expense the record's animal is the own female, and the visiting male appears in the
    // description instead.
    EXPECT_EQ(made[0].nAnimal, ownFemale);
    EXPECT_EQ(made[0].nContact, other);
    EXPECT_EQ(made[0].nLicUser, owner);
    // No tag was given, so there is no semicolon part either.
    EXPECT_EQ(made[0].strDescription, CString("Mating with Visiting Male"));
    EXPECT_TRUE(made[0].bPaid);
}

TEST_F(MatingStudFeeTest, NoFeeMarksOnlyAndStrangersNothing)
{
    CMessageBoxScript script;
    AddUserMating(ownMale, otherFemale, 0, 0);
    // Marking the contact does not depend on a fee; only the questions do.
    EXPECT_TRUE(ContactFlag(other, c_flag_usedyourstuds));
    // Neither parent belongs to an own user, so even a fee of 80 brings no question and no mark.
    AddUserMating(otherMale, otherFemale, 80, 0);
    EXPECT_FALSE(ContactFlag(other, c_flag_usedtheirstuds));
    EXPECT_TRUE(script.GetAsked().empty());
    EXPECT_TRUE(made.empty());
}

// A contact marked by an earlier mating of the same owners is left as it is by the next one: it is
// not stored again and gets no new update stamp.
TEST_F(MatingStudFeeTest, AContactMarkedAlreadyIsNotStoredAgain)
{
    CMessageBoxScript script;
    // This first mating sets the flag and so stores the contact once.
    AddUserMating(ownMale, otherFemale, 0, 0);
    ASSERT_TRUE(ContactFlag(other, c_flag_usedyourstuds));
    {
        // The stamp taken away, as a record stored long ago has none of today.
        CRegDocBatch batch(&doc, 1);
        CReg& contacts = *doc.GetReg(breg_contacts);
        CEnt* e = contacts.BeginEditEnt(other);
        // With both stamps emptied, any later storing of the contact would show up as a new stamp.
        // The checks at the end rest on this.
        e->ClearFieldVal(g_date_updated);
        e->ClearFieldVal(g_tod_updated);
        contacts.StoreEditedEnt(e);
        batch.End(1, 0, 0);
    }
    AddUserMating(ownMale, otherFemale, 0, 0, "again");
    CEnt* pContact = doc.GetReg(breg_contacts)->GetEnt(other);
    EXPECT_TRUE(ContactFlag(other, c_flag_usedyourstuds));
    EXPECT_TRUE(pContact->IsFieldEmpty(g_date_updated));
    EXPECT_TRUE(pContact->IsFieldEmpty(g_tod_updated));
}

TEST_F(MatingStudFeeTest, BothParentsOwnIsIncomeAndMarksTheOwner)
{
    CMessageBoxScript script({IDYES, IDNO});
    // The owner is on both sides here, so the same contact gets both flags, yet only one record is
    // offered, and income wins over expense.
    AddUserMating(ownMale, ownFemale, 30, 0);
    EXPECT_TRUE(ContactFlag(owner, c_flag_usedyourstuds));
    EXPECT_TRUE(ContactFlag(owner, c_flag_usedtheirstuds));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0].bIncome);
}

TEST_F(MatingStudFeeTest, ChangedMatingsAskOnlyWhenTheTotalChanged)
{
    int n = ENTRY_NONE;
    {
        // The script lives in its own block, so it is gone before the next one takes over the
        // message boxes.
        CMessageBoxScript script({IDYES, IDYES});
        n = AddUserMating(ownMale, otherFemale, 50, 0);
    }
    ASSERT_TRUE(Marked(n));
    // The record of the first save is dropped, so that made shows only what the edits below add.
    made.clear();
    {
        // Notes only: no question.
        CMessageBoxScript script;
        EditMating(n, [](CEnt& e) { e.SetTextFieldVal(g_strmulti_notes, "quiet"); });
        EXPECT_TRUE(script.GetAsked().empty());
    }
    {
        // The fee: the long question, No the default.
        CMessageBoxScript script;
        // The total goes from 50 to 55 on a mating already marked. No answer is queued, so the box
        // takes its default, No, and no record is made.
        EditMating(n, [](CEnt& e) { e.SetCurrencyFieldVal(m_currency_fee, MakeCurrencyAmount(55, 0, false), 1); });
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_NE(script.GetAsked()[0].text.Find("NOTE: you may not want to do this"), -1);
        EXPECT_EQ(script.GetAsked()[0].nAnswer, IDNO);
    }
    EXPECT_TRUE(made.empty());

    // A duplicate ("New based on") saved as a new mating is offered again.
    CMessageBoxScript script({IDYES, IDNO});
    int copy = ENTRY_NONE;
    {
        CRegDocBatch batch(&doc, 0);
        CEnt* e = doc.Matings().NewEnt(&doc.Mating(n), nullptr, 0, nullptr);
        copy = e->GetEntryNo();
        // The copied mating starts unmarked although its source is marked. If the flag were
        // copied, the new mating would look as if its fee had been recorded.
        EXPECT_FALSE(e->GetBOOLFieldVal(m_flag_hasaddedstudfeeandcostsacctent));
        doc.Matings().AddNewEnt(e);
        batch.End(1, 0, 0);
    }
    EXPECT_EQ(made.size(), 1u);
    EXPECT_TRUE(Marked(copy));
}

TEST_F(MatingStudFeeTest, CancelledRecordLeavesTheMatingUnmarkedAndQuietBatchesAskNothing)
{
    // The maker now answers as if the user had cancelled the record's window. The mating must then
    // stay unmarked.
    bConfirm = FALSE;
    {
        CMessageBoxScript script({IDYES, IDNO});
        const int n = AddUserMating(ownMale, otherFemale, 50, 0);
        EXPECT_FALSE(Marked(n));
    }
    bConfirm = TRUE;
    // The refused record was still noted by the maker, so it has to be removed before the quiet
    // batch is checked.
    made.clear();
    CMessageBoxScript script;
    doc.AddMating(ownMale, otherFemale, 2027, 4, 1,
                  [](CEnt& e) { e.SetCurrencyFieldVal(m_currency_fee, MakeCurrencyAmount(50, 0, false), 1); });
    EXPECT_TRUE(script.GetAsked().empty());
    EXPECT_TRUE(made.empty());
}

TEST_F(MatingStudFeeTest, WithoutTheAccountingKindOnlyTheContactsAreMarked)
{
    // An empty maker stands for a database that cannot take the record. The follow-up then skips
    // its questions even with a fee of 50, but still marks the contact.
    CMatingRegTransientState::SetStudFeeRecordMaker({});
    CMessageBoxScript script;
    const int n = AddUserMating(ownMale, otherFemale, 50, 0);
    EXPECT_TRUE(script.GetAsked().empty());
    EXPECT_TRUE(ContactFlag(other, c_flag_usedyourstuds));
    EXPECT_FALSE(Marked(n));
}

}  // namespace

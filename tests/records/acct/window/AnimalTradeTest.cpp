// The purchase and the sale of an animal recorded as a user does: who may trade, the buyer
// preset to the own user, the dialog's checks in order, the animal and the other party's contact
// changed in one go, the accounting record of a priced purchase, and Cancel changing nothing.
#include "platform/base/MessageBox.h"
#include "platform/window/WinApp.h"

#include "resources/animal/ids/AnimalTradeDialogs.h"

#include "foundation/CurrencyText.h"
#include "foundation/LocaleSettings.h"
#include "foundation/MsgBox.h"

#include "registers/EntIterator.h"
#include "registers/window/EntDlgRunner.h"
#include "registers/window/EntKindWindows.h"

#include "breeding/document/OwnUsers.h"
#include "records/acct/window/AcctKindWindows.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/window/AnimalTradeDlgs.h"

#include "tests/records/acct/AcctTestDoc.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>

namespace {
class AnimalTradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = GetCurrencySettings();
        GetCurrencySettings().m_strPositive[currencyDataEntry] = "X.Y";
        GetCurrencySettings().m_strNegative[currencyDataEntry] = "-X.Y";
        RegisterEntKindWindows(GetAcctKindWindows());
        InstallEntDlgRunner();
        SetOwnUsers({{"Mrs", "Jane", "Ashworth"}});
        jane = AddContact("Mrs", "Jane", "Ashworth", "");
        bob = AddContact("Mr", "Bob", "Smith", "Ruritania");
        ann = AddContact("", "Ann", "Other", "");
        CRegDocBatch batch(&m_t.m_doc);
        CEnt* e = Animals().NewEnt();
        e->SetTextFieldVal(a_str_name, "Biscuit");
        e->SetRefFieldVal(a_refcontact_owner, bob);
        e->SetRefFieldVal(a_refcontact_owner2, ann);
        animal = e->GetEntryNo();
        Animals().AddNewEnt(e);
        batch.Commit();
    }
    void TearDown() override
    {
        SetOwnUsers({});
        GetCurrencySettings() = m_saved;
        ResetMessageBoxSettings();
    }
    int AddContact(LPCTSTR title, LPCTSTR forename, LPCTSTR surname, LPCTSTR country)
    {
        CRegDocBatch batch(&m_t.m_doc);
        CEnt* p = Contacts().NewEnt();
        for (auto [field, text] : {std::pair{c_str_title, title}, std::pair{c_str_forename, forename},
                                   std::pair{c_str_surname, surname}, std::pair{c_str_country, country}})
            if (*text)
                p->SetTextFieldVal(field, text);
        Contacts().AddNewEnt(p);
        batch.Commit();
        return p->GetEntryNo();
    }
    CReg& Animals() { return *m_t.m_doc.GetReg(breg_animals); }
    CReg& Contacts() { return *m_t.m_doc.GetReg(breg_contacts); }
    CAnimalEnt& Animal() { return *static_cast<CAnimalEnt*>(Animals().GetEnt(animal)); }
    int Ref(CEnt& e, EField field) { return e.GetRefOrDefault(field, ENTRY_NONE); }
    bool Flag(int contact, EField field)
    {
        CEnt& c = *Contacts().GetEnt(contact);
        return !c.IsFieldEmpty(field) && c.GetBOOLFieldVal(field);
    }

    CAcctTestDoc m_t;
    CCurrencySettings m_saved;
    int jane = ENTRY_NONE, bob = ENTRY_NONE, ann = ENTRY_NONE, animal = ENTRY_NONE;
};
}  // namespace

TEST_F(AnimalTradeTest, WhoOwnsTheAnimalDecidesWhetherItIsBoughtOrSold)
{
    EXPECT_TRUE(CanRecordTradeOf(Animal(), trade_purchase));
    EXPECT_FALSE(CanRecordTradeOf(Animal(), trade_sale));
    SetOwnUsers({});
    EXPECT_FALSE(CanRecordTradeOf(Animal(), trade_purchase));
    SetOwnUsers({{"mrs", "JANE", "ashworth"}});  // letter case does not matter
    {
        CRegDocBatch batch(&m_t.m_doc);
        CEnt* pCopy = Animals().BeginEditEnt(animal);
        pCopy->SetRefFieldVal(a_refcontact_owner, jane);
        Animals().StoreEditedEnt(pCopy);
        batch.Commit();
    }
    EXPECT_FALSE(CanRecordTradeOf(Animal(), trade_purchase));
    EXPECT_TRUE(CanRecordTradeOf(Animal(), trade_sale));
    {
        CRegDocBatch batch(&m_t.m_doc);
        CEnt* pCopy = Animals().BeginEditEnt(animal);
        pCopy->ClearFieldVal(a_refcontact_owner);
        Animals().StoreEditedEnt(pCopy);
        batch.Commit();
    }
    EXPECT_FALSE(CanRecordTradeOf(Animal(), trade_purchase));
    EXPECT_FALSE(CanRecordTradeOf(Animal(), trade_sale));
}

TEST_F(AnimalTradeTest, APricedPurchaseThenASaleWithoutAPrice)
{
    // Cancel first: nothing changes.
    {
        CDialogSteps steps({[](CWnd& d) { d.SendMessage(WM_COMMAND, IDCANCEL); }});
        EXPECT_FALSE(RecordAnimalTrade(Animal(), trade_purchase, nullptr));
        EXPECT_EQ(Ref(Animal(), a_refcontact_owner), bob);
    }

    // The purchase: the own user preset as buyer, a price, an accounting record, paid.
    int buyer = ENTRY_NONE;
    CDialogSteps purchase({[&](CWnd& d) {
                               buyer = static_cast<CAnimalEntTradeDlg&>(d).OtherParty().m_nEntry;
                               d.SetDlgItemText(IDC_BUY_PRICE, "120.00");
                               d.SendMessage(WM_COMMAND, IDOK);
                           },
                           [](CWnd& d) { d.SendMessage(WM_COMMAND, IDOK); }});
    {
        CMessageBoxScript script({IDYES, IDYES});
        ASSERT_TRUE(RecordAnimalTrade(Animal(), trade_purchase, nullptr));
        EXPECT_EQ(script.GetPendingCount(), 0u);
    }
    EXPECT_EQ(buyer, jane);
    CAnimalEnt& bought = Animal();
    EXPECT_EQ(Ref(bought, a_refcontact_owner), jane);
    EXPECT_EQ(Ref(bought, a_refcontact_owner2), ENTRY_NONE);  // the other owners go
    EXPECT_EQ(Ref(bought, a_refcontact_purchasedfrom), bob);
    EXPECT_EQ(AmountText(bought, a_currency_purchaseprice), "120.00");
    EXPECT_EQ(bought.GetTextFieldVal(a_str_countryimportedfrom), "Ruritania");
    EXPECT_TRUE(Flag(bob, c_flag_boughtanimalsfromthem));
    ASSERT_EQ(m_t.Accts().GetEntCount(), 1);
    CEntIterator it = CEntIterator::All(&m_t.Accts());
    CAcctEnt& acct = m_t.Ent(it.First());
    EXPECT_EQ(AmountText(acct, ac_currency_expensenet), "120.00");
    EXPECT_EQ(Ref(acct, ac_refcontact_link), bob);
    EXPECT_EQ(Ref(acct, ac_refcontact_user), jane);
    EXPECT_EQ(Ref(acct, ac_refanimal_link), animal);
    EXPECT_FALSE(acct.IsFieldEmpty(ac_date_paid));

    // The sale: nobody chosen, then the owner herself, then a buyer without a price.
    CDialogSteps sale({[&](CWnd& d) {
        auto& dlg = static_cast<CAnimalEntTradeDlg&>(d);
        d.SendMessage(WM_COMMAND, IDOK);
        dlg.OtherParty().SetRef(jane);
        d.SendMessage(WM_COMMAND, IDOK);
        dlg.OtherParty().SetRef(bob);
        d.SendMessage(WM_COMMAND, IDOK);
    }});
    CMessageBoxScript script({IDOK, IDOK, IDYES});
    ASSERT_TRUE(RecordAnimalTrade(Animal(), trade_sale, nullptr));
    ASSERT_EQ(script.GetAsked().size(), 3u);
    EXPECT_NE(script.GetAsked()[0].text.Find("You must specify to whom"), -1);
    EXPECT_EQ(script.GetAsked()[1].text, "You may not sell to the existing owner(s)!");
    EXPECT_EQ(script.GetAsked()[2].text, "You have not entered a sale price.\n\nDid you mean to do this?");
    CAnimalEnt& sold = Animal();
    EXPECT_EQ(Ref(sold, a_refcontact_owner), bob);
    EXPECT_EQ(Ref(sold, a_refcontact_soldto), bob);
    EXPECT_TRUE(sold.IsFieldEmpty(a_currency_saleprice));
    EXPECT_EQ(sold.GetTextFieldVal(a_str_countryexportedto), "Ruritania");
    EXPECT_TRUE(Flag(bob, c_flag_boughtanimalsfromyou));
    EXPECT_EQ(m_t.Accts().GetEntCount(), 1);  // no price: no accounting record offered
}

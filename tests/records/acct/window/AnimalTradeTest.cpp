// The purchase and the sale of an animal recorded as a user does: who may trade, the buyer
// preset to the own user, the dialog's checks in order, the animal and the other party's contact
// changed in one go, the accounting record of a priced purchase, Cancel changing nothing, and a
// priced sale from its dialog through the accounting record to the printed invoice.
#include "platform/base/Folders.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/Printing.h"
#include "platform/window/PropertySheet.h"
#include "platform/window/WinApp.h"

#include "resources/acct/ids/AcctDialogs.h"
#include "resources/animal/ids/AnimalCommands.h"
#include "resources/animal/ids/AnimalTradeDialogs.h"
#include "resources/animal/ids/LitterDialogs.h"

#include "foundation/CurrencyText.h"
#include "foundation/LocaleSettings.h"
#include "foundation/MsgBox.h"
#include "foundation/NamedMaps.h"
#include "foundation/TermTables.h"

#include "registers/EntIterator.h"
#include "registers/FormHierarchy.h"
#include "registers/window/EntDlgRunner.h"
#include "registers/window/EntKindWindows.h"

#include "ui/MyDialog.h"
#include "ui/controls/MyToolTipCtrl.h"

#include "breeding/document/OwnUsers.h"
#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "forms/DocFormMapMgr.h"
#include "forms/KindFormTemplates.h"
#include "forms/TextForm.h"
#include "forms/window/FormServices.h"
#include "records/acct/window/AcctEntSheet.h"
#include "records/acct/window/AcctKindWindows.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/window/AnimalLitterMatesDlg.h"
#include "records/animal/window/AnimalTradeDlgs.h"

#include "tests/print/PrintTestSupport.h"
#include "tests/records/acct/AcctTestDoc.h"
#include "tests/support/window/RunWhenUp.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Each test starts from the same state: Biscuit belongs to Bob with Ann as second owner, and Jane
// is the one own user. A purchase is therefore possible at once, while a sale first needs Jane to
// become the owner.
class AnimalTradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The currency settings are shared by the whole program, so they are copied before the two
        // patterns below change them. TearDown puts the copy back.
        m_saved = GetCurrencySettings();
        // The tests type prices such as "120.00" and compare amounts as text, so the data entry
        // pattern must not depend on the machine's locale.
        GetCurrencySettings().m_strPositive[currencyDataEntry] = "X.Y";
        GetCurrencySettings().m_strNegative[currencyDataEntry] = "-X.Y";
        RegisterEntKindWindows(GetAcctKindWindows());
        InstallEntDlgRunner();
        // An own user is given by title, forename and surname, not by entry number. The same three
        // texts in Jane's contact below are what make her one.
        SetOwnUsers({{"Mrs", "Jane", "Ashworth"}});
        jane = AddContact("Mrs", "Jane", "Ashworth", "");
        // Bob is given a country because a trade copies it into the animal: as the country
        // imported from when he sells, as the country exported to when he buys.
        bob = AddContact("Mr", "Bob", "Smith", "Ruritania");
        ann = AddContact("", "Ann", "Other", "");
        // This batch is opened after the three AddContact calls, each of which commits a batch of
        // its own, so the batches do not nest.
        CRegDocBatch batch(&m_t.m_doc);
        CEnt* e = Animals().NewEnt();
        e->SetTextFieldVal(a_str_name, "Biscuit");
        e->SetRefFieldVal(a_refcontact_owner, bob);
        e->SetRefFieldVal(a_refcontact_owner2, ann);
        // The entry number exists as soon as NewEnt has made the record. The tests keep this
        // number rather than the pointer.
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
    // Adds one contact in its own batch and returns its entry number. Pass "" for a part that is
    // not known, never a null pointer: the loop reads the first character of each text, and skips
    // an empty one so that its field stays empty.
    int AddContact(LPCTSTR title, LPCTSTR forename, LPCTSTR surname, LPCTSTR country)
    {
        CRegDocBatch batch(&m_t.m_doc);
        CEnt* p = Contacts().NewEnt();
        for (auto [field, text] : {std::pair{c_str_title, title}, std::pair{c_str_forename, forename},
                                   std::pair{c_str_surname, surname}, std::pair{c_str_country, country}})
            if (*text)
                p->SetTextFieldVal(field, text);
        Contacts().AddNewEnt(p);
        const int n = p->GetEntryNo();  // the batch's follow-ups may replace p
        batch.Commit();
        return n;
    }
    CReg& Animals() { return *m_t.m_doc.GetReg(breg_animals); }
    CReg& Contacts() { return *m_t.m_doc.GetReg(breg_contacts); }
    // Looks the record up by number on every call. A trade stores a changed record, so call this
    // again afterwards instead of keeping a reference from before it.
    CAnimalEnt& Animal() { return *static_cast<CAnimalEnt*>(Animals().GetEnt(animal)); }
    // An empty reference reads as ENTRY_NONE, so a cleared owner can be compared like any other
    // value.
    int Ref(CEnt& e, EField field) { return e.GetRefOrDefault(field, ENTRY_NONE); }
    // The contact must exist, as its record is used without a check. The emptiness test comes
    // before the value is read, so a flag that was never set counts as false.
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
    // Bob is not an own user, so his animal can be bought but not sold.
    EXPECT_TRUE(CanRecordTradeOf(Animal(), trade_purchase));
    EXPECT_FALSE(CanRecordTradeOf(Animal(), trade_sale));
    SetOwnUsers({});
    // Bob still owns the animal, but without own users there is nobody to buy it for, and even the
    // purchase is refused.
    EXPECT_FALSE(CanRecordTradeOf(Animal(), trade_purchase));
    SetOwnUsers({{"mrs", "JANE", "ashworth"}});  // letter case does not matter
    {
        CRegDocBatch batch(&m_t.m_doc);
        // A stored record is changed through a copy: BeginEditEnt hands it out, StoreEditedEnt
        // puts it back, and the commit ends the batch. The inner block closes the batch before the
        // checks below.
        CEnt* pCopy = Animals().BeginEditEnt(animal);
        pCopy->SetRefFieldVal(a_refcontact_owner, jane);
        Animals().StoreEditedEnt(pCopy);
        batch.Commit();
    }
    EXPECT_FALSE(CanRecordTradeOf(Animal(), trade_purchase));
    // Ann is still the second owner here. Jane as first owner is enough to allow the sale.
    EXPECT_TRUE(CanRecordTradeOf(Animal(), trade_sale));
    {
        CRegDocBatch batch(&m_t.m_doc);
        CEnt* pCopy = Animals().BeginEditEnt(animal);
        // This clears the first owner and leaves Ann as second. Neither trade is possible then, so
        // a second owner alone does not count.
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
        // The steps must be in place before the trade starts, because RecordAnimalTrade does not
        // return until its dialogs are closed. Each function gets the next window that comes up.
        CDialogSteps steps({[](CWnd& d) { d.SendMessage(WM_COMMAND, IDCANCEL); }});
        EXPECT_FALSE(RecordAnimalTrade(Animal(), trade_purchase, nullptr));
        EXPECT_EQ(Ref(Animal(), a_refcontact_owner), bob);
    }

    // The purchase: the own user preset as buyer, a price, an accounting record, paid.
    int buyer = ENTRY_NONE;
    CDialogSteps purchase({[&](CWnd& d) {
                               // Read before anything is typed, so it is the dialog's own preset.
                               // OtherParty holds the new owner in both kinds of trade: the buyer
                               // Jane here, the buyer Bob in the sale below.
                               buyer = static_cast<CAnimalEntTradeDlg&>(d).OtherParty().m_nEntry;
                               d.SetDlgItemText(IDC_BUY_PRICE, "120.00");
                               d.SendMessage(WM_COMMAND, IDOK);
                           },
                           [](CWnd& d) { d.SendMessage(WM_COMMAND, IDOK); }});
    {
        // The answers are used up in the order of the questions: Yes to an accounting record, Yes
        // to it being paid. A pending count of 0 afterwards proves that both were asked.
        CMessageBoxScript script({IDYES, IDYES});
        ASSERT_TRUE(RecordAnimalTrade(Animal(), trade_purchase, nullptr));
        EXPECT_EQ(script.GetPendingCount(), 0u);
    }
    EXPECT_EQ(buyer, jane);
    CAnimalEnt& bought = Animal();
    EXPECT_EQ(Ref(bought, a_refcontact_owner), jane);
    EXPECT_EQ(Ref(bought, a_refcontact_owner2), ENTRY_NONE);  // the other owners go
    // Bob, the owner before the trade, moves to this field when Jane takes his place.
    EXPECT_EQ(Ref(bought, a_refcontact_purchasedfrom), bob);
    EXPECT_EQ(AmountText(bought, a_currency_purchaseprice), "120.00");
    EXPECT_EQ(bought.GetTextFieldVal(a_str_countryimportedfrom), "Ruritania");
    EXPECT_TRUE(Flag(bob, c_flag_boughtanimalsfromthem));
    // An ASSERT, because the lines below read the first record and need it to exist.
    ASSERT_EQ(m_t.Accts().GetEntCount(), 1);
    CEntIterator it = CEntIterator::All(&m_t.Accts());
    CAcctEnt& acct = m_t.Ent(it.First());
    EXPECT_EQ(AmountText(acct, ac_currency_expensenet), "120.00");
    EXPECT_EQ(Ref(acct, ac_refcontact_link), bob);
    // The accounting record's user is the own user, whichever side she is on, and its link is the
    // other party: Bob as seller here, as buyer in the invoice test.
    EXPECT_EQ(Ref(acct, ac_refcontact_user), jane);
    EXPECT_EQ(Ref(acct, ac_refanimal_link), animal);
    // The date comes from the second Yes. The fields for the price and the parties would be filled
    // without it.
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
    // The two IDOK close the refusals and IDYES confirms the missing price. The script needs
    // exactly this order, which is also the order of the dialog's checks.
    CMessageBoxScript script({IDOK, IDOK, IDYES});
    ASSERT_TRUE(RecordAnimalTrade(Animal(), trade_sale, nullptr));
    ASSERT_EQ(script.GetAsked().size(), 3u);
    EXPECT_NE(script.GetAsked()[0].text.Find("You must specify to whom"), -1);
    // Jane is the existing owner because of the purchase above, so this part of the test depends
    // on that one having succeeded.
    EXPECT_EQ(script.GetAsked()[1].text, "You may not sell to the existing owner(s)!");
    EXPECT_EQ(script.GetAsked()[2].text, "You have not entered a sale price.\n\nDid you mean to do this?");
    CAnimalEnt& sold = Animal();
    EXPECT_EQ(Ref(sold, a_refcontact_owner), bob);
    EXPECT_EQ(Ref(sold, a_refcontact_soldto), bob);
    // A price left out stays empty and is not stored as zero.
    EXPECT_TRUE(sold.IsFieldEmpty(a_currency_saleprice));
    EXPECT_EQ(sold.GetTextFieldVal(a_str_countryexportedto), "Ruritania");
    EXPECT_TRUE(Flag(bob, c_flag_boughtanimalsfromyou));
    EXPECT_EQ(m_t.Accts().GetEntCount(), 1);  // no price: no accounting record offered
}

namespace {
// The forms a sale's invoice prints with, in place before the database is made, so that it gets
// the kinds' stock forms; the terms are the program's own while the test runs.
class CInvoiceFormsInstalled {
public:
    CInvoiceFormsInstalled()
    {
        // The copy must come before the default terminology is loaded, because the load changes
        // the same table of terms.
        CopyAllTerms(m_savedTerms);
        LoadDefaultTerminology(GetProgramFolder());
        PedivarRegisterResources();
        RegisterDocFormLists();
        InstallTextForms();
        InstallKindFormTemplates();
        InstallFormWindows();
    }
    ~CInvoiceFormsInstalled()
    {
        // The lookup is static and would outlive this object, so it is reset here by hand.
        CFormHierarchy::RegisteredCategoryLookup() = nullptr;
        // GetNextAssoc moves pos on and makes it null after the last term, which ends the loop.
        // With no saved terms the loop does not run.
        for (POSITION pos = m_savedTerms.GetStartPosition(); pos;) {
            CString token, value;
            m_savedTerms.GetNextAssoc(pos, token, value);
            AddTerm(token, value);
        }
    }

private:
    CNamedStringMap m_savedTerms;
};

// The order of the base classes matters. The forms are installed first, so they are in place when
// AnimalTradeTest constructs its document, and they are taken down after that document has gone.
class AnimalSaleInvoiceTest : private CInvoiceFormsInstalled, public AnimalTradeTest {
protected:
    // The database's printers write PDF files; its accounts have VAT, their VAT number and the
    // next invoice number.
    void PrintToPdfWithVAT(LPCTSTR vatNumber, DWORD nextInvoice)
    {
        // Both printer names are redirected, so a form goes to PDF whichever of the two it prints
        // on. Call this before a trade, since printing and numbering happen during it.
        for (const char* printer : {"Default-Portrait", "Default-Landscape"})
            m_t.m_doc.GetPrinterConfigMapMgr()->m_definitions.SetAt(printer, printtest::PdfConfig().SaveToString());
        m_t.Config().m_bVATEnabled = TRUE;
        m_t.Config().m_strVATNumber = vatNumber;
        m_t.Config().m_dwNextInvoiceNumber = nextInvoice;
    }
};
}  // namespace

TEST_F(AnimalSaleInvoiceTest, ASaleFlagsTheBuyerOpensTheFollowUpRecordAndPrintsItsInvoice)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext is not installed";
    PrintToPdfWithVAT("GB 123 4567 89", 4711);
    {
        // Jane, the own user, owns the animal: she may sell it.
        CRegDocBatch batch(&m_t.m_doc);
        CEnt* pCopy = Animals().BeginEditEnt(animal);
        pCopy->SetRefFieldVal(a_refcontact_owner, jane);
        Animals().StoreEditedEnt(pCopy);
        batch.Commit();
    }
    const std::string pdf = printtest::TempPath("AnimalSaleInvoice.pdf");
    // A file left from an earlier run would satisfy the FileExists check below, so it is removed
    // first.
    std::remove(pdf.c_str());
    // The asker is global. The previous one is kept so that it can be put back after the trade.
    const PdfOutputFileAsker previous = printtest::AnswerPdfOutputWith(pdf);

    std::vector<bool> usable;
    bool bIncome = false;
    CString vat;
    // The three steps follow the order of the windows: the trade dialog, the accounting record's
    // sheet and the print dialog.
    CDialogSteps steps({[&](CWnd& d) {
                            static_cast<CAnimalEntTradeDlg&>(d).OtherParty().SetRef(bob);
                            d.SetDlgItemText(IDC_SELL_PRICE, "120.00");
                            d.SendMessage(WM_COMMAND, IDOK);
                        },
                        [&](CWnd& sheet) {
                            // The follow-up record: its animal, payee and side are the sale's.
                            auto& page = dynamic_cast<CAcctEntGeneralPage&>(
                                *static_cast<CPropertySheet&>(sheet).GetActivePage());
                            // The order of these controls is the order of the expected values
                            // below: the first six are locked to the sale, while the user's clear
                            // button and the net amount stay open to change.
                            for (int id : {IDC_ACCT_ANIMAL, IDC_ACCT_ANIMAL_CLEAR, IDC_ACCT_PAYEE, IDC_ACCT_PAYEE_CLEAR,
                                           IDC_ACCT_INCOME, IDC_ACCT_EXPENSE, IDC_ACCT_USER_CLEAR, IDC_ACCT_NET})
                                usable.push_back(page.GetDlgItem(id)->IsWindowEnabled());
                            // The side and the VAT are read before OK is sent, because the page's
                            // controls are gone once the sheet has closed.
                            bIncome = page.IsDlgButtonChecked(IDC_ACCT_INCOME) == BST_CHECKED;
                            page.GetDlgItemText(IDC_ACCT_VAT, vat);
                            sheet.SendMessage(WM_COMMAND, IDOK);
                        },
                        [](CWnd& print) { print.SendMessage(WM_COMMAND, IDOK); }});
    {
        // An accounting record, not paid yet (so no receipt), and the invoice printed now.
        CMessageBoxScript script({IDYES, IDNO, IDYES});
        ASSERT_TRUE(RecordAnimalTrade(Animal(), trade_sale, nullptr));
        EXPECT_EQ(script.GetPendingCount(), 0u);
        // The print dialog is the third step, so this count also shows that printing was reached.
        EXPECT_EQ(steps.GetDone(), 3u);
    }
    SetPdfOutputFileAsker(previous);

    EXPECT_EQ(Ref(Animal(), a_refcontact_owner), bob);
    EXPECT_TRUE(Flag(bob, c_flag_boughtanimalsfromyou));
    EXPECT_EQ(usable, (std::vector<bool>{false, false, false, false, false, false, true, true}));
    EXPECT_TRUE(bIncome);
    // The price typed is the net amount: 120.00 net with 24.00 VAT, which is 20%, gives the gross
    // 144.00 checked below.
    EXPECT_EQ(vat, "24.00");
    ASSERT_EQ(m_t.Accts().GetEntCount(), 1);
    CEntIterator it = CEntIterator::All(&m_t.Accts());
    CAcctEnt& acct = m_t.Ent(it.First());
    EXPECT_EQ(Ref(acct, ac_refcontact_link), bob);
    EXPECT_EQ(Ref(acct, ac_refcontact_user), jane);
    EXPECT_EQ(Ref(acct, ac_refanimal_link), animal);
    EXPECT_EQ(AmountText(acct, ac_currency_incomegross), "144.00");
    const CString number = acct.GetTextFieldVal(ac_str_num);
    EXPECT_EQ(number, "4711");  // numbered when it was stored

    // The page count and the text below need the file, so the test stops here if nothing was
    // printed.
    ASSERT_TRUE(printtest::FileExists(pdf));
    printtest::KeepForViewing(pdf, "AnimalSaleInvoice.pdf");
    EXPECT_EQ(printtest::PdfPageCount(pdf), 1);
    const std::string text = printtest::PdfPageText(pdf, 1);
    for (const char* shown : {number.GetString(), "GB 123 4567 89", "144.00", "Bob Smith", "Biscuit"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}

// The whole road as a breeder takes it: an animal of somebody else's bought through the Tools
// menu's Record Purchase, with its accounting record (an expense with its VAT); then sold from
// its litter's Litter Mates window, whose Sell... is greyed, and says why, until one of the
// own users owns it; the sale's accounting record (income with its VAT), its invoice and
// receipt printed to PDF, and the accounts' running balance over the two.
TEST_F(AnimalSaleInvoiceTest, APurchaseAndASaleFromTheirCommandsReachTheAccountsTheBalanceAndTheInvoice)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext is not installed";
    PrintToPdfWithVAT("GB 987 6543 21", 815);
    // Biscuit and Crumb, one litter of Rex and Rosie; Bob owns both.
    int rex = ENTRY_NONE, rosie = ENTRY_NONE, crumb = ENTRY_NONE;
    // The litter is given by sire, dam and birth date. The same three values go into both animals
    // and into each Litter Mates window, and must agree for the litter mates to be listed.
    const CDateYMD born(2026, 4, 1);
    {
        CRegDocBatch batch(&m_t.m_doc);
        // Adds to the batch that is already open and returns the entry number, taken before the
        // record is handed over. The parents must be added first, as the loop below refers to them
        // by number.
        auto add = [&](LPCTSTR name, BOOL bMale) {
            CEnt* e = Animals().NewEnt();
            e->SetTextFieldVal(a_str_name, name);
            e->SetBOOLFieldVal(a_flag_male, bMale);
            const int n = e->GetEntryNo();
            Animals().AddNewEnt(e);
            return n;
        };
        rex = add("Rex", TRUE);
        rosie = add("Rosie", FALSE);
        crumb = add("Crumb", FALSE);
        for (int n : {animal, crumb}) {
            CEnt* pCopy = Animals().BeginEditEnt(n);
            pCopy->SetRefFieldVal(a_refanimal_father, rex);
            pCopy->SetRefFieldVal(a_refanimal_mother, rosie);
            pCopy->SetDateFieldVal(a_date_birth, born.m_year, born.m_month, born.m_day);
            pCopy->SetRefFieldVal(a_refcontact_owner, bob);
            Animals().StoreEditedEnt(pCopy);
        }
        batch.Commit();
    }
    // Wraps the work on a Litter Mates window into a step. The work is captured by value because
    // the returned function outlives the parameter. The window is then closed unless the work has
    // already ended it; otherwise DoModal would not return.
    auto litterMates = [&](std::function<void(CAnimalEntLitterMatesDlg&)> work) {
        return [work](CWnd& w) {
            auto& dlg = dynamic_cast<CAnimalEntLitterMatesDlg&>(w);
            work(dlg);
            if (dlg.ContinueModal())
                dlg.EndDialog(IDCANCEL);
        };
    };
    auto sellUsable = [](CAnimalEntLitterMatesDlg& dlg) {
        // Selecting an animal does not by itself refresh the button while a step is running, so
        // the update handlers are run by hand. FALSE leaves controls without a handler as they
        // are.
        dlg.UpdateDialogControls(&dlg, FALSE);
        return dlg.GetDlgItem(IDC_LITTER_MATES_SELL)->IsWindowEnabled() != FALSE;
    };

    // Before: Bob's animals cannot be sold from the litter, and the button's tip says why.
    bool bSellBefore = true;
    CString tip;
    {
        CDialogSteps steps({litterMates([&](CAnimalEntLitterMatesDlg& dlg) {
            EXPECT_TRUE(dlg.m_list.SelectEnt(animal));
            bSellBefore = sellUsable(dlg);
            // Without a tool tip control the text stays empty, and the search for "Own Users"
            // below fails.
            if (CMyToolTipCtrl* pTips = GetDialogToolTip(&dlg))
                tip = pTips->GetTipText(dlg.GetDlgItem(IDC_LITTER_MATES_SELL));
        })});
        CAnimalEntLitterMatesDlg dlg(nullptr, &Animals(), rex, rosie, born);
        dlg.DoModal();
        ASSERT_EQ(steps.GetDone(), 1u);
    }
    EXPECT_FALSE(bSellBefore);
    EXPECT_NE(tip.Find("Own Users"), -1) << tip.GetString();
    // So do the Tools menu's commands, on the status bar.
    for (UINT id : {ID_ANIMAL_RECORD_PURCHASE, ID_ANIMAL_RECORD_SALE}) {
        CString prompt;
        // A command's status bar text is the string resource that has the command's own number.
        EXPECT_TRUE(prompt.LoadString(id)) << id;
        EXPECT_NE(prompt.Find("Own Users"), -1) << prompt.GetString();
    }

    // The purchase, from the Tools menu: Jane buys Biscuit from Bob for 100.00, paid.
    CString purchaseVat;
    bool bExpense = false;
    {
        // The buyer is not chosen here: the dialog's preset, Jane, is taken as it is.
        CDialogSteps steps({[](CWnd& d) {
                                d.SetDlgItemText(IDC_BUY_PRICE, "100.00");
                                d.SendMessage(WM_COMMAND, IDOK);
                            },
                            [&](CWnd& sheet) {
                                auto& page = dynamic_cast<CAcctEntGeneralPage&>(
                                    *static_cast<CPropertySheet&>(sheet).GetActivePage());
                                bExpense = page.IsDlgButtonChecked(IDC_ACCT_EXPENSE) == BST_CHECKED;
                                page.GetDlgItemText(IDC_ACCT_VAT, purchaseVat);
                                sheet.SendMessage(WM_COMMAND, IDOK);
                            }});
        CMessageBoxScript script({IDYES, IDYES});
        // The command is run directly with the menu's number. Whether it is enabled is asserted
        // first, as a menu would let the user choose it only then.
        CAnimalEntBuyCmd buy(&Animal(), ID_ANIMAL_RECORD_PURCHASE);
        ASSERT_TRUE(buy.IsEnabled());
        buy.Execute();
        EXPECT_EQ(steps.GetDone(), 2u);
        EXPECT_EQ(script.GetPendingCount(), 0u);
    }
    EXPECT_TRUE(bExpense);
    // 100.00 net with 20.00 VAT makes the expense 120.00 gross, the first of the two amounts in
    // the accounts below.
    EXPECT_EQ(purchaseVat, "20.00");
    EXPECT_EQ(Ref(Animal(), a_refcontact_owner), jane);
    ASSERT_EQ(m_t.Accts().GetEntCount(), 1);

    // The sale, from the litter: Biscuit is Jane's now, Crumb still Bob's.
    const std::string invoice = printtest::TempPath("TradeInvoice.pdf"),
                      receipt = printtest::TempPath("TradeReceipt.pdf");
    std::remove(invoice.c_str());
    std::remove(receipt.c_str());
    int printed = 0;
    // The counter tells the two prints apart: the first goes to the invoice's file, the second to
    // the receipt's. The function refers to local variables, so the previous asker has to be put
    // back before they go.
    const PdfOutputFileAsker previous = SetPdfOutputFileAsker([&](const CString&, CString& path) {
        path = (printed++ == 0 ? invoice : receipt).c_str();
        return TRUE;
    });
    bool bSellCrumb = true, bSellBiscuit = false, bIncome = false;
    CString saleVat;
    {
        CDialogSteps steps({litterMates([&](CAnimalEntLitterMatesDlg& dlg) {
                                // Crumb and Biscuit are tried in the same window, which shows that
                                // the button follows the selection.
                                EXPECT_TRUE(dlg.m_list.SelectEnt(crumb));
                                bSellCrumb = sellUsable(dlg);
                                EXPECT_TRUE(dlg.m_list.SelectEnt(animal));
                                bSellBiscuit = sellUsable(dlg);
                                // This call does not return until the whole sale is done. The
                                // trade dialog, the sheet and both print dialogs open on top of
                                // this window, so the other four steps run inside this first one,
                                // and only then is the window closed.
                                dlg.SendMessage(WM_COMMAND, IDC_LITTER_MATES_SELL);
                            }),
                            [&](CWnd& d) {
                                // Ann was Biscuit's second owner at the start, and a sale to an
                                // existing owner is refused. She can buy now because the purchase
                                // cleared the other owners.
                                static_cast<CAnimalEntTradeDlg&>(d).OtherParty().SetRef(ann);
                                d.SetDlgItemText(IDC_SELL_PRICE, "150.00");
                                d.SendMessage(WM_COMMAND, IDOK);
                            },
                            [&](CWnd& sheet) {
                                auto& page = dynamic_cast<CAcctEntGeneralPage&>(
                                    *static_cast<CPropertySheet&>(sheet).GetActivePage());
                                bIncome = page.IsDlgButtonChecked(IDC_ACCT_INCOME) == BST_CHECKED;
                                page.GetDlgItemText(IDC_ACCT_VAT, saleVat);
                                sheet.SendMessage(WM_COMMAND, IDOK);
                            },
                            [](CWnd& print) { print.SendMessage(WM_COMMAND, IDOK); },
                            [](CWnd& print) { print.SendMessage(WM_COMMAND, IDOK); }});
        // An accounting record, paid, its invoice and its receipt printed now.
        CMessageBoxScript script({IDYES, IDYES, IDYES, IDYES});
        CAnimalEntLitterMatesDlg dlg(nullptr, &Animals(), rex, rosie, born);
        dlg.DoModal();
        EXPECT_EQ(steps.GetDone(), 5u);
        EXPECT_EQ(script.GetPendingCount(), 0u);
    }
    SetPdfOutputFileAsker(previous);
    EXPECT_FALSE(bSellCrumb);
    EXPECT_TRUE(bSellBiscuit);
    EXPECT_TRUE(bIncome);
    // 150.00 net with 30.00 VAT makes the income 180.00 gross.
    EXPECT_EQ(saleVat, "30.00");
    EXPECT_EQ(Ref(Animal(), a_refcontact_owner), ann);
    EXPECT_TRUE(Flag(ann, c_flag_boughtanimalsfromyou));

    // The accounts: the purchase's expense and the sale's income, gross, and their running balance.
    ASSERT_EQ(m_t.Accts().GetEntCount(), 2);
    CRegIndex& list = *m_t.Accts().FindIndex("");
    ASSERT_EQ(list.GetCount(), 2);
    std::vector<CString> gross;
    CString number;
    for (int i = 0; i < 2; ++i) {
        CAcctEnt& acct = m_t.Ent(list.GetEntryAt(i));
        // The loop does not rely on the order of the list: the filled gross field tells which of
        // the two records is the sale, and its number is the one kept.
        const bool bSale = !acct.IsFieldEmpty(ac_currency_incomegross);
        gross.push_back(AmountText(acct, bSale ? ac_currency_incomegross : ac_currency_expensegross));
        if (bSale)
            number = acct.GetTextFieldVal(ac_str_num);
    }
    // Sorting as text gives the order of the amounts here because both have the same number of
    // digits.
    std::sort(gross.begin(), gross.end());
    EXPECT_EQ(gross, (std::vector<CString>{"120.00", "180.00"}));
    EXPECT_EQ(number, "815");
    // The balances are computed up to position 1, the last of the two records, before the one at
    // that position is read.
    list.ComputeBalancesUpTo(FALSE, 1);
    const BYTE* pLast = list.GetBalance(FALSE, 1);
    ASSERT_NE(pLast, nullptr);
    CCurrencyAmount balance;
    // The balance comes as plain bytes, so it is copied into an amount of its own type rather than
    // read through a cast pointer.
    memcpy(&balance, pLast, sizeof balance);
    EXPECT_FALSE(IsNegativeCurrencyAmount(balance.m_dwAmount));
    // Income less expense, both gross: 180.00 - 120.00 = 60.00. Sign, units and hundredths are
    // checked separately because one value holds all three.
    EXPECT_EQ(CurrencyUnits(balance.m_dwAmount), 60u);
    EXPECT_EQ(CurrencyHundredths(balance.m_dwAmount), 0u);

    // The invoice and the receipt, as printed.
    for (const std::string& pdf : {invoice, receipt}) {
        ASSERT_TRUE(printtest::FileExists(pdf)) << pdf;
        EXPECT_EQ(printtest::PdfPageCount(pdf), 1) << pdf;
    }
    printtest::KeepForViewing(invoice, "TradeInvoice.pdf");
    const std::string text = printtest::PdfPageText(invoice, 1);
    // The invoice shows how its total is made up: net 150.00, VAT 30.00 and gross 180.00, next to
    // the number and the VAT number set at the start.
    for (const char* shown : {"815", "GB 987 6543 21", "150.00", "30.00", "180.00", "Ann Other", "Biscuit"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    const std::string paid = printtest::PdfPageText(receipt, 1);
    // For the receipt, the gross amount paid and the buyer's name are checked.
    for (const char* shown : {"180.00", "Ann Other"})
        EXPECT_NE(paid.find(shown), std::string::npos) << shown << "\n" << paid;
}

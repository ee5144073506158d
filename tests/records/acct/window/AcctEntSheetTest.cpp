// The accounting record's sheet driven as a user does: automatic VAT while typing, the VAT code
// choice, the amounts stored on the chosen side, invoice numbers taken on OK for income only,
// the payment date, VAT off, and the locks of a follow-up record.
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/acct/ids/AcctCommands.h"
#include "resources/acct/ids/AcctDialogs.h"
#include "resources/toolkit/ids/ConfigObjectDialogs.h"

#include "foundation/CurrencyText.h"
#include "foundation/MsgBox.h"

#include "database/window/EntMenus.h"
#include "registers/window/EntDlgRunner.h"
#include "registers/window/EntKindWindows.h"

#include "ui/config/ConfigObjectsDlg.h"

#include "records/acct/window/AcctCmdTable.h"
#include "records/acct/window/AcctEntSheet.h"
#include "records/acct/window/AcctKindWindows.h"

#include "tests/records/acct/AcctTestDoc.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>

namespace {
// Drives the record sheet through its real controls and then checks what reached the register.
// CDialogSteps holds one function for each window that opens, in order, and CMessageBoxScript
// holds the answers to the message boxes. Both must exist before CreateViaSheet or EditEntViaDlg
// is called, because that call returns only when the sheet has closed. The steps therefore copy
// control texts into locals, which the expectations read afterwards. The fixture gives each test
// its own database with VAT on and 7 as the next invoice number, and shares one contact as payee.
class AcctEntSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The currency settings are global, so they are copied here and put back in TearDown. The
        // fixed data entry patterns make texts such as "20.00" and "-2.00" the same whatever
        // settings were in force before.
        m_saved = GetCurrencySettings();
        GetCurrencySettings().m_strPositive[currencyDataEntry] = "X.Y";
        GetCurrencySettings().m_strNegative[currencyDataEntry] = "-X.Y";
        RegisterEntKindWindows(GetAcctKindWindows());
        InstallEntDlgRunner();
        m_t.Config().m_bVATEnabled = TRUE;
        m_t.Config().m_dwNextInvoiceNumber = 7;
    }
    void TearDown() override
    {
        GetCurrencySettings() = m_saved;
        ResetMessageBoxSettings();
    }
    // A new record through its sheet in a batch of its own; the entry, ENTRY_NONE on Cancel.
    int CreateViaSheet(DWORD dwSheetFlags = 0)
    {
        // The batch is opened before the sheet, so that what is done while the sheet is up is
        // committed on OK or rolled back on Cancel as one change.
        CRegDocBatch batch(&m_t.m_doc);
        // The lock is handed out by CreateAndEditEnt and lives until this function returns, so it
        // outlasts the Commit or Rollback. Being declared after the batch, it is also destroyed
        // before it.
        std::unique_ptr<CRegDocUpdateLock> lock;
        int n = ENTRY_NONE;
        if (!m_t.Accts().CreateAndEditEnt(nullptr, 0, dwSheetFlags, 0, &lock, &n)) {
            batch.Rollback();
            return ENTRY_NONE;
        }
        batch.Commit();
        return n;
    }

    // A stored record as another creator left it; its payee is the one contact.
    CAcctEnt* NewStored(BOOL bExpense)
    {
        // Payee() may commit a batch of its own on first use, so it runs before the new record is
        // begun. The record returned is not in the register yet: the caller sets its amounts and
        // passes it to Add.
        const int payee = Payee();
        auto* e = static_cast<CAcctEnt*>(m_t.Accts().NewEnt());
        e->SetDateFieldVal(ac_date_acct, 2026, 3, 14);
        e->SetBOOLFieldVal(ac_flag_expense, bExpense);
        e->SetRefFieldVal(ac_refcontact_link, payee);
        return e;
    }
    // The one contact, made on first use.
    int Payee()
    {
        // ENTRY_NONE marks the contact as not made yet; later calls return the same entry without
        // touching the database.
        if (m_payee == ENTRY_NONE) {
            CRegDocBatch batch(&m_t.m_doc);
            CEnt* p = m_t.m_doc.GetReg(breg_contacts)->NewEnt();
            p->SetTextFieldVal(c_str_surname, "Hay");
            m_t.m_doc.GetReg(breg_contacts)->AddNewEnt(p);
            m_payee = p->GetEntryNo();
            batch.Commit();
        }
        return m_payee;
    }

    CCurrencySettings m_saved;
    CAcctTestDoc m_t;
    int m_payee = ENTRY_NONE;
};

// The accounting page must be the active page of the sheet, since the result of the cast is
// dereferenced at once.
CAcctEntGeneralPage& Page(CWnd& sheet)
{
    return *dynamic_cast<CAcctEntGeneralPage*>(static_cast<CPropertySheet&>(sheet).GetActivePage());
}

CString Text(CWnd& page, int nIDC)
{
    CString text;
    page.GetDlgItemText(nIDC, text);
    return text;
}

// Sets the check state by hand and then sends the notification, because CheckDlgButton alone does
// not tell the page anything. Income and expense are set as a pair, so exactly one of them is
// checked; any other button is toggled. SendMessage returns after the page has handled the click,
// so its effects can be read on the next line.
void Click(CWnd& page, int nIDC)
{
    if (auto* pButton = static_cast<CButton*>(page.GetDlgItem(nIDC));
        pButton && (nIDC == IDC_ACCT_INCOME || nIDC == IDC_ACCT_EXPENSE)) {
        page.CheckDlgButton(IDC_ACCT_INCOME, nIDC == IDC_ACCT_INCOME ? BST_CHECKED : BST_UNCHECKED);
        page.CheckDlgButton(IDC_ACCT_EXPENSE, nIDC == IDC_ACCT_EXPENSE ? BST_CHECKED : BST_UNCHECKED);
    } else {
        page.CheckDlgButton(nIDC, page.IsDlgButtonChecked(nIDC) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    }
    page.SendMessage(WM_COMMAND, MAKEWPARAM(nIDC, BN_CLICKED), LPARAM(page.GetDlgItem(nIDC)->GetSafeHwnd()));
}

// SetCurSel does not send CBN_SELCHANGE, so it is sent here to make the page react. The name must
// match a list entry in full, though not in case; an unknown name would leave the box with no
// selection.
void Choose(CWnd& page, int nIDC, LPCTSTR name)
{
    auto* pBox = static_cast<CComboBox*>(page.GetDlgItem(nIDC));
    pBox->SetCurSel(pBox->FindStringExact(-1, name));
    page.SendMessage(WM_COMMAND, MAKEWPARAM(nIDC, CBN_SELCHANGE), LPARAM(pBox->GetSafeHwnd()));
}

// The page may refuse its data, and then the sheet is still open when this returns. The tests of
// the payment date and of the largest amount depend on that.
void Ok(CWnd& sheet)
{
    static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_OK);
}

TEST_F(AcctEntSheetTest, TypedNetAmountShowsItsVATAtOnceAndOkStoresTheIncomeSideNumbered)
{
    // The contact is made before the sheet opens, so that its batch is finished when
    // CreateViaSheet starts another.
    const int payee = Payee();
    CMessageBoxScript boxes({IDYES});  // no user: continue
    CString vat, code, rate, category;
    CDialogSteps steps({[&](CWnd& sheet) {
        CAcctEntGeneralPage& page = Page(sheet);
        // A new record starts as an expense.
        Click(page, IDC_ACCT_INCOME);
        code = Text(page, IDC_ACCT_VATCODE);
        rate = Text(page, IDC_ACCT_VATRATE);
        category = Text(page, IDC_ACCT_INCOME_CATEGORY);
        page.m_payee.SetRef(payee);
        // Setting the text of the edit control notifies the page as typing does, so the VAT of 100
        // at 20%, 20.00, can be read straight away without leaving the field.
        page.GetDlgItem(IDC_ACCT_NET)->SetWindowText("100");
        vat = Text(page, IDC_ACCT_VAT);
        Ok(sheet);
    }});
    const int n = CreateViaSheet();
    ASSERT_NE(n, ENTRY_NONE);
    EXPECT_EQ(code, "S");
    EXPECT_EQ(rate, "20%");
    EXPECT_EQ(category, "Misc Income");
    EXPECT_EQ(vat, "20.00");
    CAcctEnt& e = m_t.Ent(n);
    EXPECT_FALSE(e.IsExpense());
    EXPECT_EQ(AmountText(e, ac_currency_incomenet), "100.00");
    EXPECT_EQ(AmountText(e, ac_currency_incomevat), "20.00");
    EXPECT_EQ(AmountText(e, ac_currency_incomegross), "120.00");
    EXPECT_EQ(AmountText(e, ac_currency_expensegross), "-");
    EXPECT_EQ(e.GetTextFieldVal(ac_str_num), "7");
    EXPECT_EQ(e.GetTextFieldVal(ac_str_category), "Misc Income");
    // The record took 7 and the counter moved on by one.
    EXPECT_EQ(m_t.Config().m_dwNextInvoiceNumber, 8u);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(boxes.GetAsked()[0].text.Find("You have not set up the user field."), 0);
}

TEST_F(AcctEntSheetTest, ChoosingAVATCodeTakesItsLetterAndRateAndWorksTheVATOut)
{
    const int payee = Payee();
    CMessageBoxScript boxes({IDYES});
    CString code, rate, vat, negativeVat;
    CDialogSteps steps({[&](CWnd& sheet) {
        CAcctEntGeneralPage& page = Page(sheet);
        Click(page, IDC_ACCT_INCOME);
        // The VAT keeps the sign of the net: -10 at 20% gives -2.00.
        page.GetDlgItem(IDC_ACCT_NET)->SetWindowText("-10");
        negativeVat = Text(page, IDC_ACCT_VAT);
        page.GetDlgItem(IDC_ACCT_NET)->SetWindowText("2.47");
        page.m_payee.SetRef(payee);
        // The code is chosen after the amount was typed, so the page has to work the VAT out again
        // for a net that has not changed. At 0% the VAT is 0.00 and the gross equals the net of
        // 2.47.
        Choose(page, IDC_ACCT_VATCODE_CHOICE, VATCODE_ZERO_RATED);
        code = Text(page, IDC_ACCT_VATCODE);
        rate = Text(page, IDC_ACCT_VATRATE);
        vat = Text(page, IDC_ACCT_VAT);
        Ok(sheet);
    }});
    const int n = CreateViaSheet();
    ASSERT_NE(n, ENTRY_NONE);
    EXPECT_EQ(negativeVat, "-2.00");
    EXPECT_EQ(code, "Z");
    EXPECT_EQ(rate, "0%");
    EXPECT_EQ(vat, "0.00");
    EXPECT_EQ(m_t.Ent(n).GetTextFieldVal(ac_str_vatcode), "Z");
    EXPECT_EQ(AmountText(m_t.Ent(n), ac_currency_incomevat), "0.00");
    EXPECT_EQ(AmountText(m_t.Ent(n), ac_currency_incomegross), "2.47");
}

TEST_F(AcctEntSheetTest, AnExpenseIsNeverNumberedAndACancelledIncomeUsesNoNumber)
{
    const int payee = Payee();
    CMessageBoxScript boxes({IDYES});
    BOOL bAutoUsable = TRUE;
    // The first function serves the sheet of the first CreateViaSheet call, the second that of the
    // later call. Only the first sheet is confirmed, so one scripted answer is enough.
    CDialogSteps steps({[&](CWnd& sheet) {
                            CAcctEntGeneralPage& page = Page(sheet);
                            page.m_payee.SetRef(payee);
                            Click(page, IDC_ACCT_EXPENSE);
                            bAutoUsable = page.GetDlgItem(IDC_ACCT_NUM_AUTO)->IsWindowEnabled();
                            page.GetDlgItem(IDC_ACCT_NET)->SetWindowText("10");
                            Ok(sheet);
                        },
                        [&](CWnd& sheet) {
                            Page(sheet).m_payee.SetRef(payee);
                            Click(Page(sheet), IDC_ACCT_INCOME);
                            Page(sheet).GetDlgItem(IDC_ACCT_NET)->SetWindowText("50");
                            // left open: Cancel
                        }});
    const int n = CreateViaSheet();
    ASSERT_NE(n, ENTRY_NONE);
    EXPECT_FALSE(bAutoUsable);
    EXPECT_TRUE(m_t.Ent(n).IsExpense());
    EXPECT_TRUE(m_t.Ent(n).GetTextOrDefault(ac_str_num, "").IsEmpty());
    // VAT is added to an expense as well: 10.00 and 2.00 make 12.00.
    EXPECT_EQ(AmountText(m_t.Ent(n), ac_currency_expensegross), "12.00");
    EXPECT_EQ(AmountText(m_t.Ent(n), ac_currency_incomenet), "-");
    EXPECT_EQ(CreateViaSheet(), ENTRY_NONE);
    // Still 7 after a saved expense and a cancelled income, so neither of them used up a number.
    EXPECT_EQ(m_t.Config().m_dwNextInvoiceNumber, 7u);
}

TEST_F(AcctEntSheetTest, WithVATOffTheGrossOpensAsTheNetAndSavesWithASetZeroVAT)
{
    m_t.Config().m_bVATEnabled = FALSE;
    CAcctEnt* e = NewStored(FALSE);
    // Net and gross are made to disagree so that the test can tell which one the sheet trusts.
    // With VAT off the gross of 50.00 replaces the net of 40.00, both on the page and in the
    // stored record.
    e->SetCurrencyFieldVal(ac_currency_incomenet, Money(40.00), 1);
    e->SetCurrencyFieldVal(ac_currency_incomegross, Money(50.00), 1);
    e->SetTextFieldVal(ac_str_num, "A-1");
    const int n = m_t.Add(e);
    CMessageBoxScript boxes({IDYES});
    CString net, vat;
    BOOL bVatUsable = TRUE;
    CDialogSteps steps({[&](CWnd& sheet) {
        CAcctEntGeneralPage& page = Page(sheet);
        net = Text(page, IDC_ACCT_NET);
        vat = Text(page, IDC_ACCT_VAT);
        bVatUsable = page.GetDlgItem(IDC_ACCT_VAT)->IsWindowEnabled();
        Ok(sheet);
    }});
    m_t.Accts().EditEntViaDlg(n, FALSE, 0, nullptr);
    EXPECT_EQ(net, "50.00");
    EXPECT_EQ(vat, "0.00");
    EXPECT_FALSE(bVatUsable);
    EXPECT_EQ(AmountText(m_t.Ent(n), ac_currency_incomenet), "50.00");
    // The VAT is stored as an amount of zero. A field without an amount would read "-" here.
    EXPECT_EQ(AmountText(m_t.Ent(n), ac_currency_incomevat), "0.00");
    EXPECT_EQ(AmountText(m_t.Ent(n), ac_currency_incomegross), "50.00");
    // A typed number stays.
    EXPECT_EQ(m_t.Ent(n).GetTextFieldVal(ac_str_num), "A-1");
}

TEST_F(AcctEntSheetTest, ARecordWithoutGrossShowsNoVATAndThePaymentNeedsItsDate)
{
    CAcctEnt* e = NewStored(TRUE);
    // Only the net is set. Taking the VAT as gross less net would give 0 - 30.00 = -30.00, and the
    // page must show 0.00 instead.
    e->SetCurrencyFieldVal(ac_currency_expensenet, Money(30.00), 1);
    e->SetBOOLFieldVal(ac_flag_paid, TRUE);
    e->SetDateFieldVal(ac_date_paid, 2026, 3, 15);
    const int n = m_t.Add(e);
    // The payment date emptied: the message, the page stays; then unpaid: the date goes.
    CMessageBoxScript boxes({IDOK, IDYES});
    CString vat;
    BOOL bStayed = FALSE;
    CDialogSteps steps({[&](CWnd& sheet) {
        CAcctEntGeneralPage& page = Page(sheet);
        vat = Text(page, IDC_ACCT_VAT);
        page.GetDlgItem(IDC_ACCT_PAIDON)->SetWindowText("");
        Ok(sheet);
        // The window still exists after the first OK, which shows that the missing date stopped
        // the save. Clearing the paid box then removes the need for a date, and the second OK goes
        // through.
        bStayed = ::IsWindow(sheet.GetSafeHwnd());
        Click(page, IDC_ACCT_PAID);
        Ok(sheet);
    }});
    m_t.Accts().EditEntViaDlg(n, FALSE, 0, nullptr);
    EXPECT_EQ(vat, "0.00");
    EXPECT_TRUE(bStayed);
    bool bAskedDate = false;
    // The test does not fix the place of the date message among the boxes, so all of them are
    // searched.
    for (const auto& asked : boxes.GetAsked())
        bAskedDate |= asked.text == "You need to give the date on which payment was made.";
    EXPECT_TRUE(bAskedDate);
    EXPECT_FALSE(m_t.Ent(n).GetBOOLFieldVal(ac_flag_paid));
    EXPECT_TRUE(m_t.Ent(n).IsFieldEmpty(ac_date_paid));
    // No gross: a VAT of 0, never minus the net, so the gross comes back as the net.
    EXPECT_EQ(AmountText(m_t.Ent(n), ac_currency_expensegross), "30.00");
}

TEST_F(AcctEntSheetTest, AFollowUpRecordCannotChangeItsAnimalPayeeOrSide)
{
    std::vector<bool> usable;
    // The step only reads the control states and never presses OK, so the sheet ends as cancelled
    // and CreateViaSheet gives ENTRY_NONE.
    CDialogSteps steps({[&](CWnd& sheet) {
        CAcctEntGeneralPage& page = Page(sheet);
        for (int id : {IDC_ACCT_ANIMAL, IDC_ACCT_PAYEE, IDC_ACCT_INCOME, IDC_ACCT_EXPENSE, IDC_ACCT_INCOME_CATEGORY,
                       IDC_ACCT_INCOME_TYPES, IDC_ACCT_NET, IDC_ACCT_DESCRIPTION})
            usable.push_back(page.GetDlgItem(id)->IsWindowEnabled());
    }});
    EXPECT_EQ(CreateViaSheet(ACCT_SHEET_FOLLOWUP), ENTRY_NONE);
    // The values are in the order of the ids above: the first six controls are locked, while the
    // net and the description stay usable.
    EXPECT_EQ(usable, (std::vector<bool>{false, false, false, false, false, false, true, true}));
}

TEST_F(AcctEntSheetTest, AnUnlistedCodeIsKeptWithAWarningAndSwitchingSidesMovesTheAmounts)
{
    CAcctEnt* e = NewStored(FALSE);
    // The amounts fit the record's own 10% rate: 10.00 and 1.00 make 11.00. At the standard 20%
    // the VAT would be 2.00, so a page that quietly swapped the code for the standard one would be
    // noticed.
    e->SetCurrencyFieldVal(ac_currency_incomenet, Money(10.00), 1);
    e->SetCurrencyFieldVal(ac_currency_incomevat, Money(1.00), 1);
    e->SetCurrencyFieldVal(ac_currency_incomegross, Money(11.00), 1);
    e->SetTextFieldVal(ac_str_vatcode, "Q");
    e->SetTextFieldVal(ac_str_vatrate, "10%");
    e->SetTextFieldVal(ac_str_num, "12");
    const int n = m_t.Add(e);
    // The first answer closes the warning about the unlisted code, which comes up before anything
    // else is asked.
    CMessageBoxScript boxes({IDOK, IDYES});
    CString choice, vat;
    CDialogSteps steps({[&](CWnd& sheet) {
        CAcctEntGeneralPage& page = Page(sheet);
        choice = Text(page, IDC_ACCT_VATCODE_CHOICE);
        vat = Text(page, IDC_ACCT_VAT);
        Click(page, IDC_ACCT_EXPENSE);
        Ok(sheet);
    }});
    m_t.Accts().EditEntViaDlg(n, FALSE, 0, nullptr);
    ASSERT_GE(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(boxes.GetAsked()[0].text,
              ExpandTerms("~VAT~ Code Q is not in the list of standard ~vat~ codes.\n\nYou should probably add it to "
                          "the ~vat~ code list."));
    // The choice box has no entry for Q and falls back to the standard code. That is display only:
    // the code and rate stored with the record must stay Q and 10%.
    EXPECT_EQ(choice, VATCODE_STANDARD);
    EXPECT_EQ(vat, "1.00");
    CAcctEnt& stored = m_t.Ent(n);
    EXPECT_EQ(stored.GetTextFieldVal(ac_str_vatcode), "Q");
    EXPECT_EQ(stored.GetTextFieldVal(ac_str_vatrate), "10%");
    EXPECT_TRUE(stored.IsExpense());
    EXPECT_EQ(AmountText(stored, ac_currency_expensenet), "10.00");
    EXPECT_EQ(AmountText(stored, ac_currency_expensegross), "11.00");
    // The amounts must move and not be copied, so the three income fields have to be empty once
    // the expense side is filled.
    for (EField f : {ac_currency_incomenet, ac_currency_incomevat, ac_currency_incomegross})
        EXPECT_EQ(AmountText(stored, f), "-") << f;
}

TEST_F(AcctEntSheetTest, AStoredUnnumberedIncomeRecordTakesTheNextNumberOnOk)
{
    CAcctEnt* e = NewStored(FALSE);
    // Complete as the page would store it, so that only the number is missing.
    e->SetCurrencyFieldVal(ac_currency_incomenet, Money(8.00), 1);
    // 20% of 8.00 is 1.60, which makes the gross 9.60.
    e->SetCurrencyFieldVal(ac_currency_incomevat, Money(1.60), 1);
    e->SetCurrencyFieldVal(ac_currency_incomegross, Money(9.60), 1);
    e->SetTextFieldVal(ac_str_vatcode, "S");
    e->SetTextFieldVal(ac_str_vatrate, "20%");
    e->SetTextFieldVal(ac_str_category, "Misc Income");
    const int n = m_t.Add(e);
    CMessageBoxScript boxes({IDYES});
    // One function for each opening of the sheet: the first confirms and takes number 7, the
    // second leaves the sheet to be cancelled.
    CDialogSteps steps({[&](CWnd& sheet) { Ok(sheet); }, [&](CWnd&) { /* Cancel */ }});
    m_t.Accts().EditEntViaDlg(n, FALSE, 0, nullptr);
    EXPECT_EQ(m_t.Ent(n).GetTextFieldVal(ac_str_num), "7");
    EXPECT_EQ(m_t.Config().m_dwNextInvoiceNumber, 8u);
    // Opened again: numbered, nothing more taken.
    m_t.Accts().EditEntViaDlg(n, FALSE, 0, nullptr);
    EXPECT_EQ(m_t.Config().m_dwNextInvoiceNumber, 8u);
}

TEST_F(AcctEntSheetTest, ThePopupMenusOfferTheSubsetsAndTheLinkedRecords)
{
    int rex = ENTRY_NONE;
    {
        // The inner block ends this batch before Add opens the next one.
        CRegDocBatch batch(&m_t.m_doc);
        CEnt* p = m_t.m_doc.GetReg(breg_animals)->NewEnt();
        p->SetTextFieldVal(a_str_name, "Rex");
        m_t.m_doc.GetReg(breg_animals)->AddNewEnt(p);
        rex = p->GetEntryNo();
        batch.Commit();
    }
    CAcctEnt* e = NewStored(FALSE);
    // With both an animal and a payee linked, each of the associated menus has two items, one for
    // either link.
    e->SetRefFieldVal(ac_refanimal_link, rex);
    e->SetCurrencyFieldVal(ac_currency_incomenet, Money(5.00), 1);
    const int n = m_t.Add(e);
    CMenu menu;
    menu.CreatePopupMenu();
    NewAcctMenuBuilder()->AddRelationMenus(m_t.Ent(n), menu);
    std::vector<std::pair<CString, int>> items;  // a submenu's title and its item count
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString text;
        menu.GetMenuString(i, text, MF_BYPOSITION);
        // GetSubMenu gives null for plain items and separators, so only real submenus are
        // collected.
        if (CMenu* pSub = menu.GetSubMenu(i))
            items.emplace_back(text, pSub->GetMenuItemCount());
    }
    // The animal, a separator and the payee.
    EXPECT_EQ(items, (std::vector<std::pair<CString, int>>{
                         {"Associated Records", 2}, {"Tag Associated Records", 2}, {"Linked Records", 3}}));
    CMenu* pAssociated = menu.GetSubMenu(0);
    ASSERT_NE(pAssociated, nullptr);
    EXPECT_EQ(pAssociated->GetMenuItemID(0), UINT(ID_ACCT_SEARCH_SAME_ANIMAL));
    EXPECT_EQ(pAssociated->GetMenuItemID(1), UINT(ID_ACCT_SEARCH_SAME_CONTACT));
}
}  // namespace

namespace {
// An amount too large for the field: while it is typed the automatic VAT shows that of the amount
// typed or nothing, never that of an earlier amount; OK says that it is too large and gives the
// largest amount, and keeps the sheet open.
TEST_F(AcctEntSheetTest, AnAmountTooLargeIsToldSoAndShowsNoVATOfAnotherAmount)
{
    const int payee = Payee();
    CMessageBoxScript boxes;
    std::vector<CString> shown;  // the VAT after each amount typed
    BOOL bStayed = FALSE;
    CDialogSteps steps({[&](CWnd& sheet) {
        CAcctEntGeneralPage& page = Page(sheet);
        Click(page, IDC_ACCT_INCOME);
        page.m_payee.SetRef(payee);
        // The first amount is within the range, and 20% of it is 1,999,999.80. The next two exceed
        // the largest amount of 9,999,999.99 and must leave the VAT blank, not showing the
        // previous figure. The final 10 proves that the calculation recovers, with 2.00.
        for (LPCTSTR typed : {"9999999", "99999999", "99999999999999.99", "10"}) {
            page.GetDlgItem(IDC_ACCT_NET)->SetWindowText(typed);
            shown.push_back(Text(page, IDC_ACCT_VAT));
        }
        // The loop ended on 10, which is a valid amount, so a too large one is typed again before
        // OK.
        page.GetDlgItem(IDC_ACCT_NET)->SetWindowText("99999999999999.99");
        Ok(sheet);
        // Both the window and its modal loop must still be alive, since a sheet that is about to
        // close can keep its handle for a while.
        bStayed = sheet.GetSafeHwnd() && sheet.ContinueModal();
        static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_CANCEL);
    }});
    EXPECT_EQ(CreateViaSheet(), ENTRY_NONE);
    EXPECT_EQ(shown, (std::vector<CString>{"1,999,999.80", "", "", "2.00"}));
    EXPECT_TRUE(bStayed);
    ASSERT_FALSE(boxes.GetAsked().empty());
    EXPECT_EQ(boxes.GetAsked()[0].text, "The amount is too large. The largest amount is 9,999,999.99.");
}
}  // namespace

namespace {
// The record page's button beside the VAT code box opens the VAT codes list, where a default code
// is edited like any other; the page then takes the edited code's letter and rate.
TEST_F(AcctEntSheetTest, TheVATCodesButtonEditsADefaultCodeAndThePageTakesIt)
{
    InstallConfigObjectListDialogs();
    CMessageBoxScript boxes;
    // The hook stands in for the edit dialog of a code and sets the rate to 17.5. It is static and
    // would carry over into other tests, so it is cleared after the sheet has closed.
    CVATCode::SetEditHook([](CVATCode& code, CWnd*, const CString&) { return code.m_rate.SetFromText("17.5"); });
    CString rate, vat;
    BOOL bUpdate = FALSE;
    CDialogSteps steps({[&](CWnd& sheet) {
                            CAcctEntGeneralPage& page = Page(sheet);
                            page.GetDlgItem(IDC_ACCT_NET)->SetWindowText("100");
                            // The click opens the codes list, and the second function below runs
                            // before this call returns. The rate and VAT read next are therefore
                            // those after the edit: 17.5% of 100 is 17.50.
                            AfxSimulateClick(page.GetDlgItem(IDC_ACCT_VATCODE_CHOICE_LIST)->GetSafeHwnd());
                            rate = Text(page, IDC_ACCT_VATRATE);
                            vat = Text(page, IDC_ACCT_VAT);
                            static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_CANCEL);
                        },
                        [&](CWnd& list) {
                            auto& dlg = dynamic_cast<CConfigObjectsDlg&>(list);
                            // The code shown on the page is the one selected.
                            EXPECT_EQ(dlg.GetSelectedName(), VATCODE_STANDARD);
                            // The enabled states of the buttons are refreshed by update handlers
                            // that normally run when the message loop is idle, so they are run by
                            // hand before the state is read.
                            list.UpdateDialogControls(&list, FALSE);
                            bUpdate = list.GetDlgItem(IDC_CONFIG_OBJECTS_UPDATE)->IsWindowEnabled();
                            AfxSimulateClick(list.GetDlgItem(IDC_CONFIG_OBJECTS_UPDATE)->GetSafeHwnd());
                            AfxSimulateClick(list.GetDlgItem(IDOK)->GetSafeHwnd());
                        }});
    CreateViaSheet();
    CVATCode::SetEditHook(nullptr);
    EXPECT_TRUE(bUpdate);
    EXPECT_TRUE(boxes.GetAsked().empty());  // no "fixed and may not be edited"
    EXPECT_EQ(rate, "17.5%");
    EXPECT_EQ(vat, "17.50");
    CVATCode standard;
    // The record itself was cancelled, yet the edited rate must remain in the list of codes.
    ASSERT_TRUE(FindVATCode(m_t.VATCodes(), VATCODE_STANDARD, standard));
    EXPECT_EQ(standard.GetSummary(), "S (17.5%)");
}
}  // namespace

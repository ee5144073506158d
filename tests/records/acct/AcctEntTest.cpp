// The accounting record: amounts completed by the creators, the rules of every store, invoice
// numbers, and the stored layouts of older versions.
#include "registers/FieldTokens.h"

#include "records/acct/AcctConfig.h"

#include "tests/records/acct/AcctTestDoc.h"

#include <gtest/gtest.h>

namespace {
// One row of the completion test: the settings and net amount going in, then the texts expected
// back. In `vat`, "-" differs from "0.00": with VAT off the row expects "-", while a record that
// is not registered expects an amount of zero.
struct SCompleteCase {
    const char* name;
    BOOL bVAT;
    const char* standardRate;  // null: the default 20 %; "" removes the code
    double net;
    // Picks the side the net amount goes to, and so which pair of VAT and gross fields the loop
    // checks.
    BOOL bIncome;
    DWORD dwFlags;
    const char* vat;
    const char* gross;
    const char* code;
    const char* rate;
    // How many message boxes completing the record may raise.
    size_t nMessages;
};

// Each row completes a new record from its net amount and compares the derived fields as text. The
// rate applies to the net and the gross is net plus VAT: 10.00 at 17.5 % gives 1.75 and 11.75.
// Rounding is to whole hundredths: 0.43 at 15 % is 0.0645, so 0.06, and the gross is 0.49. A
// negative net keeps its sign throughout, -10.00 giving -2.00 and -12.00.
TEST(AcctEnt, CompleteAmountsDerivesVATGrossCodeAndRate)
{
    const SCompleteCase cases[] = {
        {"standard income", TRUE, nullptr, 100.0, TRUE, 0, "20.00", "120.00", "S", "20%", 0},
        {"negative expense", TRUE, nullptr, -10.0, FALSE, 0, "-2.00", "-12.00", "S", "20%", 0},
        {"edited standard rate", TRUE, "17.5", 10.0, TRUE, 0, "1.75", "11.75", "S", "17.5%", 0},
        {"rounding down below half", TRUE, "15", 0.43, FALSE, 0, "0.06", "0.49", "S", "15%", 0},
        {"prize money, not registered", TRUE, nullptr, 25.0, TRUE, acf_nonumber | acf_notregistered, "0.00", "25.00",
         "N", "0%", 0},
        {"VAT off", FALSE, nullptr, 100.0, TRUE, 0, "-", "100.00", "N", "0%", 0},
        {"VAT off, prize money", FALSE, nullptr, 5.0, TRUE, 3, "-", "5.00", "N", "0%", 0},
        {"default code missing", TRUE, "", 100.0, TRUE, 0, "-", "100.00", "", "", 1},
    };
    for (const SCompleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each row, so a changed rate or a removed code cannot reach the next
        // one. The settings have to be in place before NewCompleted, which completes the amounts
        // with them.
        CAcctTestDoc t;
        t.Config().m_bVATEnabled = c.bVAT;
        // The pointer is tested before it is read, because null is a valid value in the table.
        if (c.standardRate && *c.standardRate) {
            t.SetStandardRate(c.standardRate);
        } else if (c.standardRate) {
            // With its definition gone the standard code cannot be found: the row then expects one
            // message, blank code and rate texts, and a gross equal to the net.
            t.VATCodes().m_definitions.RemoveKey(VATCODE_STANDARD);
        }
        // Has to exist before the record is completed, since the message about a missing code
        // comes up during that call.
        CMessageBoxScript script;
        CAcctEnt* e = t.NewCompleted(c.net, c.bIncome, c.dwFlags);
        const EField vat = c.bIncome ? ac_currency_incomevat : ac_currency_expensevat;
        const EField gross = c.bIncome ? ac_currency_incomegross : ac_currency_expensegross;
        EXPECT_EQ(e->IsExpense(), !c.bIncome);
        EXPECT_STREQ(AmountText(*e, vat), c.vat);
        EXPECT_STREQ(AmountText(*e, gross), c.gross);
        EXPECT_STREQ(e->GetTextFieldVal(ac_str_vatcode), c.code);
        EXPECT_STREQ(e->GetTextFieldVal(ac_str_vatrate), c.rate);
        // The other side stays empty.
        EXPECT_TRUE(e->IsFieldEmpty(c.bIncome ? ac_currency_expensegross : ac_currency_incomegross));
        // An ASSERT, so that a wrong count ends the test before element 0 is read below.
        ASSERT_EQ(script.GetAsked().size(), c.nMessages);
        if (c.nMessages) {
            // Position 0 means the message begins with these words; the rest of its text is left
            // open.
            EXPECT_EQ(script.GetAsked()[0].text.Find("Cannot find default"), 0);
        }
        // The record was completed but not added to the register, so it is given back here.
        t.Accts().DiscardNewEnt(e);
    }
}

// The second constructor argument of 1 marks an amount as set, so each expected value is a zero
// that is set, not an empty amount.
TEST(AcctEnt, ComputeVATAmountIsAlwaysSetAndNeverANegativeZero)
{
    CDecimal zero(CDecimal::PERCENT_PLACES), twenty = CDecimal::Constant(20);
    EXPECT_EQ(CAcctEnt::ComputeVATAmount(CCurrencyAmount(Money(55), 1), zero), CCurrencyAmount(0, 1));
    EXPECT_EQ(CAcctEnt::ComputeVATAmount(CCurrencyAmount(), twenty), CCurrencyAmount(0, 1));  // null net counts as 0
    // -0.02 at 20 % is -0.004, which rounds to nothing. The result has to equal a plain zero; a
    // minus sign kept from the net would make the comparison fail.
    EXPECT_EQ(CAcctEnt::ComputeVATAmount(CCurrencyAmount(Money(-0.02), 1), twenty), CCurrencyAmount(0, 1));
}

// The number is given when the record is stored, not when its amounts are completed. Of the five
// records added here only two draw on the counter: `first` gets 1, the expense and the prize get
// none, the typed number is kept, and `second` gets 2, which leaves 3 as the next.
TEST(AcctEnt, IncomeIsNumberedWhenAddedSoACancelledRecordLeavesNoGap)
{
    CAcctTestDoc t;
    ASSERT_TRUE(t.Config().m_bAutoInvoiceNumbers);
    // Completed but cancelled: no number is used up.
    CAcctEnt* cancelled = t.NewCompleted(30, TRUE);
    // Still blank after completion, which is what lets the record be discarded without using up a
    // number.
    EXPECT_TRUE(cancelled->GetTextFieldVal(ac_str_num).IsEmpty());
    t.Accts().DiscardNewEnt(cancelled);
    EXPECT_EQ(t.Config().m_dwNextInvoiceNumber, 1u);

    const int first = t.AddCompleted(30, TRUE);
    const int expense = t.AddCompleted(12, FALSE);
    const int prize = t.AddCompleted(5, TRUE, acf_nonumber | acf_notregistered);
    CAcctEnt* typed = t.NewCompleted(8, TRUE);
    // Set before the store, which has to leave a number that is already there alone and not move
    // the counter for it.
    typed->SetTextFieldVal(ac_str_num, "INV-77");
    const int own = t.Add(typed);
    const int second = t.AddCompleted(40, TRUE);
    EXPECT_STREQ(t.Ent(first).GetTextFieldVal(ac_str_num), "1");
    EXPECT_TRUE(t.Ent(expense).GetTextFieldVal(ac_str_num).IsEmpty());
    EXPECT_TRUE(t.Ent(prize).GetTextFieldVal(ac_str_num).IsEmpty());
    EXPECT_STREQ(t.Ent(own).GetTextFieldVal(ac_str_num), "INV-77");
    EXPECT_STREQ(t.Ent(second).GetTextFieldVal(ac_str_num), "2");
    EXPECT_EQ(t.Config().m_dwNextInvoiceNumber, 3u);
    EXPECT_TRUE(t.m_doc.IsModified());

    // Numbering off: none.
    t.Config().m_bAutoInvoiceNumbers = FALSE;
    EXPECT_TRUE(t.Ent(t.AddCompleted(9, TRUE)).GetTextFieldVal(ac_str_num).IsEmpty());
}

// The expense and paid flags are results of the store, not inputs: expense follows from the income
// net amount, paid from the payment date. An income of zero counts as no income, so the second row
// becomes an expense although its field is set.
TEST(AcctEnt, EveryStoreDerivesTheSidePaidAndTheEntryStamp)
{
    CAcctTestDoc t;
    const struct {
        const char* name;
        bool bIncomeSet;
        double income;
        bool bPaidDate;
        BOOL bExpense;
        BOOL bPaid;
    } cases[] = {
        {"no amount at all", false, 0, false, TRUE, FALSE},
        {"a net income of zero", true, 0, true, TRUE, TRUE},
        {"a net income", true, 12.5, false, FALSE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEnt* e = t.Accts().NewEnt();
        e->SetBOOLFieldVal(ac_flag_expense, !c.bExpense);  // the opposite of what it must become
        e->SetBOOLFieldVal(ac_flag_paid, !c.bPaid);
        // Emptied so that only the store can have filled the date and time checked below.
        e->ClearFieldVal(ac_date_entered);
        e->ClearFieldVal(ac_tod_entered);
        if (c.bIncomeSet)
            e->SetCurrencyFieldVal(ac_currency_incomenet, Money(c.income), 1);
        if (c.bPaidDate)
            e->SetDateFieldVal(ac_date_paid, 2026, 4, 1);
        // Checked on the record read back by its entry number, after the batch that stored it.
        CAcctEnt& stored = t.Ent(t.Add(e));
        EXPECT_EQ(stored.IsExpense(), c.bExpense);
        EXPECT_EQ(stored.GetBOOLFieldVal(ac_flag_paid), c.bPaid);
        EXPECT_FALSE(stored.IsFieldEmpty(ac_date_entered));
        EXPECT_FALSE(stored.IsFieldEmpty(ac_tod_entered));
    }
    // Clearing the payment date makes the record unpaid on the next store.
    const int n = t.AddCompleted(10, TRUE);
    {
        // The order is batch, BeginEditEnt, changes, StoreEditedEnt, Commit. The block ends the
        // batch before the record is read back and before the next batch begins.
        CRegDocBatch batch(&t.m_doc);
        CEnt* e = t.Accts().BeginEditEnt(n);
        e->SetDateFieldVal(ac_date_paid, 2026, 5, 2);
        t.Accts().StoreEditedEnt(e);
        batch.Commit();
    }
    EXPECT_TRUE(t.Ent(n).GetBOOLFieldVal(ac_flag_paid));
    {
        // A second edit of the same record: the paid flag set by the first has to be taken back,
        // not just left as it was.
        CRegDocBatch batch(&t.m_doc);
        CEnt* e = t.Accts().BeginEditEnt(n);
        e->ClearFieldVal(ac_date_paid);
        t.Accts().StoreEditedEnt(e);
        batch.Commit();
    }
    EXPECT_FALSE(t.Ent(n).GetBOOLFieldVal(ac_flag_paid));
}

// One array serves all the calls, so GetOlderLayoutFields has to replace its contents: the pk_int
// call expects 0 fields right after the currency call left 11.
TEST(AcctEnt, OlderLayoutsListTheFieldsTheyStored)
{
    CAcctTestDoc t;
    // The cast holds because this register's records are accounting records; the sample stands for
    // the kind, so no record need be added.
    CAcctEnt& e = *static_cast<CAcctEnt*>(t.Accts().GetSampleEnt());
    CFieldArray fields;
    e.GetOlderLayoutFields(pk_ref, 0, fields);
    EXPECT_EQ(fields.GetSize(), 2);  // no user link before version 1
    e.GetOlderLayoutFields(pk_ref, 1, fields);
    EXPECT_TRUE(fields.Contains(ac_refcontact_user));
    e.GetOlderLayoutFields(pk_currency, 2, fields);
    EXPECT_EQ(fields.GetSize(), 11);
    e.GetOlderLayoutFields(pk_int, 1, fields);
    EXPECT_EQ(fields.GetSize(), 0);
    e.GetOlderLayoutFields(pk_text, 3, fields);  // the current layout is the schema's order
    EXPECT_EQ(fields.GetSize(), 0);
}

// The two documents share nothing but the file: the first is gone before the second opens it, so
// what is checked can only come from what was saved.
TEST(AcctEnt, RecordsAndConfigurationSurviveSavingAndOpening)
{
    // Declared outside the block because the path has to outlive the document that saved it.
    CString path;
    {
        CAcctTestDoc t;
        // Switched on before the records are added, so that the income of 100 is completed with 20
        // % VAT and reads 120.00 below.
        t.Config().m_bVATEnabled = TRUE;
        t.Config().m_strVATNumber = "GB 123 4567 89";
        t.AddCompleted(100, TRUE);
        t.AddCompleted(-10, FALSE);
        path = TempFolder("acct-save") + "/accounts.cav";
        CMessageBoxScript script;
        ASSERT_TRUE(t.m_doc.OnSaveDocument(path));
    }
    CAcctTestDoc t;
    CMessageBoxScript script;
    ASSERT_TRUE(t.m_doc.OnOpenDocument(path));
    EXPECT_TRUE(t.Config().m_bVATEnabled);
    EXPECT_STREQ(t.Config().m_strVATNumber, "GB 123 4567 89");
    // Only the income took a number, 1; the expense did not move the counter.
    EXPECT_EQ(t.Config().m_dwNextInvoiceNumber, 2u);
    ASSERT_EQ(t.Accts().GetEntCount(), 2);
    CRegIndex* byDate = t.Accts().FindIndex("");
    ASSERT_NE(byDate, nullptr);
    // Row 0 of the main index is expected to be the income record, which was added first.
    CAcctEnt& income = t.Ent(byDate->GetEntryAt(0));
    EXPECT_STREQ(AmountText(income, ac_currency_incomegross), "120.00");
    EXPECT_STREQ(income.GetTextFieldVal(ac_str_num), "1");
}

// A contact of the names and a payment of 25 to it, each added in a batch of its own; the
// payment's entry.
int AddPaymentTo(CAcctTestDoc& t, const char* forenames, const char* surname)
{
    CReg& contacts = *t.m_doc.GetReg(breg_contacts);
    int contact = ENTRY_NONE;
    {
        // The block closes this batch before Add opens the one for the payment.
        CRegDocBatch batch(&t.m_doc);
        CEnt* c = contacts.NewEnt();
        c->SetTextFieldVal(c_str_forename, forenames);
        c->SetTextFieldVal(c_str_surname, surname);
        // A new record already has its entry number, so it is read before the record is handed to
        // AddNewEnt.
        contact = c->GetEntryNo();
        contacts.AddNewEnt(c);
        batch.Commit();
    }
    CAcctEnt* e = t.NewCompleted(25, FALSE);
    // Linked before the record is added, so the link is stored with it and needs no later edit.
    e->SetRefFieldVal(ac_refcontact_link, contact);
    return t.Add(e);
}
}  // namespace

// The record's name shows its contact's full name through the link.
TEST(AcctEnt, TheContactAndUserTextsAreNamedThroughTheirLinks)
{
    // Only the lookup of each token is checked here, not the label it gives.
    for (const char* token : {"ContactFullName", "ContactAddress", "LicUserFullName"}) {
        CString label;
        EXPECT_TRUE(GetAcctEntConfig().LookupToken(token, label)) << token;
    }
    CAcctTestDoc t;
    const int n = AddPaymentTo(t, "Ann", "Hay");
    // Find gives -1 when the text is missing; the name may hold more than the contact.
    EXPECT_NE(t.Accts().GetEntName(n).Find("Ann Hay"), -1) << t.Accts().GetEntName(n).GetString();
}

// A link's key alone is the link field itself, whose text is the linked record's name: the
// accounts' "CustomSample" export layout and their record title write the contact so.
TEST(AcctEnt, TheContactTokenAloneIsTheContactsName)
{
    CAcctTestDoc t;
    const int n = AddPaymentTo(t, "Ann", "Hay");
    // A payment without a contact: its token has to expand to nothing, not to a placeholder or the
    // token itself.
    const int none = t.Add(t.NewCompleted(5, FALSE));
    EXPECT_EQ(ExpandFieldTokens(t.Accts(), n, "<Contact>"), "Ann Hay");
    // Text between tokens, here the comma, is carried over unchanged.
    EXPECT_EQ(ExpandFieldTokens(t.Accts(), n, "<Contact>,<ContactFullName>"), "Ann Hay,Ann Hay");
    EXPECT_EQ(ExpandFieldTokens(t.Accts(), none, "<Contact>"), "");
}

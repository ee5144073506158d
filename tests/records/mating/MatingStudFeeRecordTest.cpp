// The stud-fee accounting record the mating's save offers: filled from the follow-up's values,
// its amounts completed, opened as a new accounting record and added only on OK.
#include "platform/base/MessageBox.h"

#include "foundation/Currency.h"
#include "foundation/DateYMD.h"

#include "records/acct/AcctEnt.h"
#include "records/mating/MatingEnt.h"
#include "records/mating/MatingStudFeeRecord.h"

#include "tests/records/CareSheetScript.h"
#include "tests/records/CareTestDoc.h"

#include <gtest/gtest.h>

namespace {

// Calls AddStudFeeAcctRecord directly with a filled SStudFeeRecord and reads the result back from
// the accounting register. Each call runs inside a CRegDocBatch that is committed before the
// register is checked. The sheet script takes the place of the record's window: it notes each
// opening in opened and takes its result from answers, and with nothing queued the window counts
// as OK.
class MatingStudFeeRecordTest : public ::testing::Test {
protected:
    MatingStudFeeRecordTest() : doc({{breg_matings, &GetMatingEntConfig()}, {breg_accts, &GetAcctEntConfig()}})
    {
        // AddStudFeeAcctRecord is handed no document, so the register set in the state is what
        // ties it to this one. The last test uses this to point it at another document.
        state.SetReg(&doc.Reg(breg_matings));
        owner = doc.AddContact("Dana Owner");
        other = doc.AddContact("Sam Breeder");
        male = doc.AddAnimal("Own Male");
    }
    // Contact, user and animal are the same for income and expense, so one set of link checks
    // serves both directions.
    SStudFeeRecord Record(BOOL bIncome, BOOL bPaid) const
    {
        SStudFeeRecord r;
        r.bIncome = bIncome;
        r.nContact = other;
        r.nLicUser = owner;
        r.nAnimal = male;
        r.strCategory = bIncome ? "Stud Fee Income" : "Stud Fee Expense";
        r.dwTotal = MakeCurrencyAmount(60, 0, false);
        r.strDescription = "Mating with Visiting Female; spring";
        r.bPaid = bPaid;
        return r;
    }
    // Null means none or more than one, so a non-null result proves there is exactly one record.
    // Only entry numbers 0 to 63 are looked at.
    CEnt* OnlyAcct() const
    {
        CEnt* pFound = nullptr;
        int count = 0;
        for (int n = 0; n < 64; ++n)
            if (doc.Reg(breg_accts).IsEntAllocated(n)) {
                pFound = doc.Reg(breg_accts).GetEnt(n);
                ++count;
            }
        return count == 1 ? pFound : nullptr;
    }

    CCareTestDoc doc;
    CMatingRegTransientState state;
    CSheetScript sheets;
    int owner = ENTRY_NONE, other = ENTRY_NONE, male = ENTRY_NONE;
};

// 0xFFFFFFFF stands for an empty field, which keeps "no amount" apart from a stored amount of
// zero.
DWORD Amount(CEnt& e, EField f)
{
    DWORD value = 0, present = 0;
    e.GetCurrencyFieldVal(f, value, present);
    return present && !e.IsFieldEmpty(f) ? value : DWORD(0xFFFFFFFF);
}

TEST_F(MatingStudFeeRecordTest, IncomeAndExpenseAreFilledCompletedAndAddedOnOK)
{
    // The fields net and gross must both hold the 60; other is the opposite direction's net field
    // and must stay empty.
    struct SCase {
        BOOL bIncome, bPaid;
        EField net, gross, other;
    };
    for (const SCase& c :
         {SCase{TRUE, FALSE, ac_currency_incomenet, ac_currency_incomegross, ac_currency_expensenet},
          SCase{FALSE, TRUE, ac_currency_expensenet, ac_currency_expensegross, ac_currency_incomenet}}) {
        SCOPED_TRACE(c.bIncome ? "income" : "expense");
        // The income case leaves its record in the register. Without this clearing, OnlyAcct would
        // count two in the expense case and return null.
        for (int n = 0; n < 64; ++n)
            if (doc.Reg(breg_accts).IsEntAllocated(n)) {
                CRegDocBatch batch(&doc, changes_bulk);
                doc.Reg(breg_accts).DeleteEntNo(n);
                batch.Commit();
            }
        // The list grows with every window, so it is emptied to let the size of 1 below count this
        // case alone.
        sheets.opened.clear();
        CRegDocBatch batch(&doc);
        EXPECT_TRUE(AddStudFeeAcctRecord(state, Record(c.bIncome, c.bPaid)));
        batch.Commit();
        ASSERT_EQ(sheets.opened.size(), 1u);
        EXPECT_EQ(sheets.opened[0].dwFlags, ACCT_SHEET_FOLLOWUP);
        EXPECT_EQ(sheets.opened[0].title, "New Accounting Record");
        CEnt* p = OnlyAcct();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetRefFieldVal(ac_refcontact_link), other);
        EXPECT_EQ(p->GetRefFieldVal(ac_refcontact_user), owner);
        EXPECT_EQ(p->GetRefFieldVal(ac_refanimal_link), male);
        EXPECT_EQ(p->GetTextFieldVal(ac_str_description), "Mating with Visiting Female; spring");
        EXPECT_EQ(p->GetBOOLFieldVal(ac_flag_expense), !c.bIncome);
        EXPECT_EQ(Amount(*p, c.net), MakeCurrencyAmount(60, 0, false));
        // Without VAT the gross amount is the net one.
        EXPECT_EQ(Amount(*p, c.gross), MakeCurrencyAmount(60, 0, false));
        EXPECT_EQ(Amount(*p, c.other), DWORD(0xFFFFFFFF));
        int y = 0, m = 0, d = 0;
        p->GetDateFieldVal(ac_date_acct, y, m, d);
        EXPECT_EQ(CDateYMD(y, m, d), CDateYMD::Today());
        // The unpaid income must have no paid date, the paid expense must have one.
        EXPECT_EQ(p->IsFieldEmpty(ac_date_paid), !c.bPaid);
    }
}

// A stud fee received is invoiced once it is added (a receipt too when paid); a fee paid out is
// not, nor a record the user cancelled.
TEST_F(MatingStudFeeRecordTest, AnAddedIncomeOffersItsInvoiceAndReceipt)
{
    // nQuestions is the number of boxes expected after the window closes: invoice and receipt make
    // 2 for a paid income, 1 remains when it is unpaid, and an expense or a cancelled window gives
    // 0.
    struct SCase {
        BOOL bIncome, bPaid;
        int nSheetAnswer;
        size_t nQuestions;
    };
    // The form printer the program installs, stood in for: the questions come before it.
    CAcctEnt::SetFormPrinter([](CAcctEnt&, const CString&, CString&) { return FALSE; });
    for (const SCase& c : {SCase{TRUE, TRUE, IDOK, 2}, SCase{TRUE, FALSE, IDOK, 1}, SCase{FALSE, TRUE, IDOK, 0},
                           SCase{TRUE, TRUE, IDCANCEL, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.bIncome << c.bPaid << c.nSheetAnswer);
        sheets.answers.push_back(c.nSheetAnswer);
        // Two answers cover the longest case; the cases that ask less leave some unused.
        CMessageBoxScript boxes({IDNO, IDNO});
        CRegDocBatch batch(&doc);
        EXPECT_EQ(AddStudFeeAcctRecord(state, Record(c.bIncome, c.bPaid)), c.nSheetAnswer == IDOK);
        batch.Commit();
        ASSERT_EQ(boxes.GetAsked().size(), c.nQuestions);
        if (c.nQuestions > 0) {
            EXPECT_EQ(boxes.GetAsked()[0].text, "Do you want to print an invoice right now?");
        }
        if (c.nQuestions > 1) {
            EXPECT_EQ(boxes.GetAsked()[1].text, "Do you want to print a receipt right now?");
        }
    }
    // The printer is set for the whole class and would stay in place for later tests.
    CAcctEnt::SetFormPrinter(nullptr);
}

TEST_F(MatingStudFeeRecordTest, CancelAddsNothing)
{
    sheets.answers.push_back(IDCANCEL);
    CRegDocBatch batch(&doc);
    EXPECT_FALSE(AddStudFeeAcctRecord(state, Record(TRUE, FALSE)));
    batch.Commit();
    // One opened window shows that the FALSE came from the user's Cancel and not from an earlier
    // refusal.
    EXPECT_EQ(sheets.opened.size(), 1u);
    EXPECT_EQ(doc.Reg(breg_accts).GetEntCount(), 0);
}

TEST_F(MatingStudFeeRecordTest, ADatabaseWithoutTheAccountingKindOffersNothing)
{
    CCareTestDoc bare({{breg_matings, &GetMatingEntConfig()}});
    CMatingRegTransientState bareState;
    bareState.SetReg(&bare.Reg(breg_matings));
    EXPECT_FALSE(AddStudFeeAcctRecord(bareState, Record(TRUE, FALSE)));
    // Here the refusal comes before any window is opened, unlike a cancel.
    EXPECT_TRUE(sheets.opened.empty());
}
}  // namespace

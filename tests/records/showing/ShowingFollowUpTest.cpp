// The follow-up records offered after show records are saved: the entry-fee expense with the
// organising body asked for, the prize-money income and the diary entry of a show still to come;
// none for the show data entry tool's own changes.
#include "platform/base/Assert.h"
#include "platform/base/MessageBox.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/Currency.h"
#include "foundation/DateYMD.h"
#include "foundation/Decimal.h"
#include "foundation/Terms.h"

#include "fields/CurrencyFieldVal.h"

#include "records/acct/AcctConfig.h"
#include "records/acct/AcctDocParts.h"
#include "records/acct/AcctEnt.h"
#include "records/acct/VATCode.h"
#include "records/appt/ApptEnt.h"
#include "records/showing/ShowingRegTransientState.h"

#include "tests/records/showing/ShowingTestDoc.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// Saves every sheet the follow-ups open and keeps what they held; picks the given body.
struct SFollowUpScript {
    explicit SFollowUpScript(int nBody)
    {
        CReg::SheetRunner() = [this](CEnt* pEnt, BOOL, DWORD dwFlags, const CString&, LPARAM, BOOL, BOOL* pModified) {
            sheets.push_back(dwFlags);
            if (pEnt->GetConfig()->GetFieldPos(ap_date_appt) >= 0) {
                bDiaryDate = !pEnt->IsFieldEmpty(ap_date_appt);
                diaryText = pEnt->GetTextOrDefault(ap_str_description, "");
            } else {
                category = pEnt->GetTextOrDefault(ac_str_category, "");
                DWORD dwPresent = 0;
                pEnt->GetCurrencyOrDefault(ac_currency_expensenet, expense, dwPresent, 0, 0);
                bPaid = !pEnt->IsFieldEmpty(ac_date_paid);
                contact = pEnt->GetRefOrDefault(ac_refcontact_link, ENTRY_NONE);
            }
            *pModified = TRUE;
            return IDOK;
        };
        CShowingRegTransientState::BodyPicker() = [this, nBody](CReg&) {
            ++picks;
            return nBody;
        };
    }
    ~SFollowUpScript()
    {
        CReg::SheetRunner() = nullptr;
        CShowingRegTransientState::BodyPicker() = nullptr;
    }
    std::vector<DWORD> sheets;
    CString category;
    DWORD expense = 0;
    BOOL bPaid = FALSE;
    int contact = ENTRY_NONE;
    BOOL bDiaryDate = FALSE;
    CString diaryText;
    int picks = 0;
};

// Adds a show record as the record window does (the user's batch) with an entry fee and prize
// money in whole pounds.
int AddShowInWindow(CShowingTestDoc& doc, int nAnimal, const CDateYMD& date, DWORD dwFee, int nMode = 0,
                    DWORD dwPrize = 0)
{
    CRegDocBatch batch(&doc, static_cast<DWORD>(nMode));
    CEnt* e = doc.Shows().NewEnt();
    e->SetTextFieldVal(s_str_showname, "County Show");
    e->SetDateFieldVal(s_date_show, date.m_year, date.m_month, date.m_day);
    e->SetTextFieldVal(s_str_classname, "Open");
    e->SetRefFieldVal(s_refanimal_animal, nAnimal);
    e->SetCurrencyFieldVal(s_currency_entryfee, MakeCurrencyAmount(dwFee, 0, false), dwFee ? 1 : 0);
    e->SetCurrencyFieldVal(s_currency_prizemoney, MakeCurrencyAmount(dwPrize, 0, false), 1);
    const int n = e->GetEntryNo();
    doc.Shows().AddNewEnt(e);
    batch.End(1, 0, 0);
    return n;
}

TEST(ShowingFollowUpTest, AFeeOfAPastShowAsksForTheBodyAndOpensAPaidShowFeeExpense)
{
    CShowingTestDoc doc(&GetAcctEntConfig());
    const int a = doc.AddAnimal("Amber", FALSE);
    const int body = doc.AddJudge("County Club");
    SFollowUpScript script(body);
    CMessageBoxScript boxes({IDYES, IDYES});
    const int n = AddShowInWindow(doc, a, CDateYMD(2020, 3, 1), 18);

    ASSERT_EQ(boxes.GetAsked().size(), 2u);  // no prize-money question (0) and no diary (past show)
    EXPECT_EQ(boxes.GetAsked()[0].text, "Do you want to add an accounting record for this entry fee?");
    EXPECT_EQ(boxes.GetAsked()[1].text, "Have you paid this show entry fee?");
    EXPECT_EQ(script.picks, 1);
    ASSERT_EQ(script.sheets, std::vector<DWORD>{11});
    EXPECT_EQ(script.category, ExpandTerms("Show Fee"));
    EXPECT_EQ(script.expense, MakeCurrencyAmount(18, 0, false));
    EXPECT_TRUE(script.bPaid);
    EXPECT_EQ(script.contact, body);
    EXPECT_EQ(doc.Accts().GetEntCount(), 1);
    CShowingEnt& show = doc.Show(n);
    EXPECT_EQ(show.GetRefOrDefault(s_refcontact_organisingbody, ENTRY_NONE), body);
    EXPECT_TRUE(show.GetBOOLOrDefault(s_flag_hasaddedentryfeeacctent, FALSE));
}

TEST(ShowingFollowUpTest, AShowStillToComeAddsADiaryEntryForTheBodyAndNoExpenseWithoutAFee)
{
    CShowingTestDoc doc(&GetAcctEntConfig(), &GetApptEntConfig());
    const int a = doc.AddAnimal("Amber", FALSE);
    const int body = doc.AddJudge("County Club");
    SFollowUpScript script(body);
    CMessageBoxScript boxes({IDYES});
    const CDateYMD next = CDateYMD(CDateYMD::Today().m_year + 1, 6, 2);
    const int n = AddShowInWindow(doc, a, next, 0);

    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("appointments/tasks diary"), -1);
    EXPECT_EQ(script.picks, 1);
    ASSERT_EQ(script.sheets, std::vector<DWORD>{7});
    EXPECT_EQ(doc.Appts().GetEntCount(), 1);
    EXPECT_EQ(doc.Accts().GetEntCount(), 0);
    EXPECT_TRUE(script.bDiaryDate);
    EXPECT_EQ(script.diaryText.Left(17), "Show: County Show");
    EXPECT_TRUE(doc.Show(n).GetBOOLOrDefault(s_flag_hasaddedapptent, FALSE));
    EXPECT_EQ(doc.Show(n).GetRefOrDefault(s_refcontact_organisingbody, ENTRY_NONE), body);
}

TEST(ShowingFollowUpTest, CancellingTheBodyPickerMakesNothingAndAsksNoMore)
{
    CShowingTestDoc doc(&GetAcctEntConfig());
    const int a = doc.AddAnimal("Amber", FALSE);
    SFollowUpScript script(ENTRY_NONE);
    CMessageBoxScript boxes({IDYES, IDYES});
    const CDateYMD next = CDateYMD(CDateYMD::Today().m_year + 1, 1, 1);
    const int n = AddShowInWindow(doc, a, next, 18);
    ASSERT_EQ(boxes.GetAsked().size(), 2u);  // the fee question, then "continue without?": no diary question
    EXPECT_NE(boxes.GetAsked()[1].text.Find("continue without specifying"), -1);
    EXPECT_TRUE(script.sheets.empty());
    EXPECT_EQ(doc.Accts().GetEntCount(), 0);
    EXPECT_TRUE(doc.Show(n).IsFieldEmpty(s_refcontact_organisingbody));
    EXPECT_FALSE(doc.Show(n).GetBOOLOrDefault(s_flag_hasaddedentryfeeacctent, FALSE));
}

TEST(ShowingFollowUpTest, TheProgramsOwnChangesAndRecordsWithoutAnAnimalAskNothing)
{
    CShowingTestDoc doc(&GetAcctEntConfig());
    const int a = doc.AddAnimal("Amber", FALSE);
    SFollowUpScript script(ENTRY_NONE);
    CMessageBoxScript boxes;
    AddShowInWindow(doc, a, CDateYMD(2020, 3, 1), 18, 1);
    AddShowEntry(doc, {"County", 2020, 1, 1, "Open"});
    {
        CRegDocBatch batch(&doc, 0);  // the user's batch, but no animal
        CEnt* e = doc.Shows().NewEnt();
        e->SetTextFieldVal(s_str_showname, "County");
        e->SetDateFieldVal(s_date_show, 2020, 1, 1);
        e->SetCurrencyFieldVal(s_currency_entryfee, 18, 1);
        doc.Shows().AddNewEnt(e);
        batch.End(1, 0, 0);
    }
    EXPECT_TRUE(boxes.GetAsked().empty());
}

// A breeding database always holds the accounting kind in its accounts register; a document
// put together without it is a fault of its maker, caught where the expense would be added.
TEST(ShowingFollowUpTest, AnAccountsRegisterOfAnotherKindIsAFailedInvariant)
{
    if (!PV_ASSERTS_ON)
        GTEST_SKIP() << "asserts are off in this build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            CShowingTestDoc doc;
            const int a = doc.AddAnimal("Amber", FALSE);
            SFollowUpScript script(doc.AddJudge("County Club"));
            CMessageBoxScript boxes({IDYES, IDYES});
            AddShowInWindow(doc, a, CDateYMD(2020, 3, 1), 18);
        },
        "assertion failed: bKept");
}

// The amounts of the accounting records follow the accounting rules: the entry fee is an expense at
// the standard VAT rate; the prize money is income under the code for a breeder not registered for
// VAT, and takes no invoice number.
TEST(ShowingFollowUpTest, TheFeeAndPrizeRecordsTakeTheirVATByTheAccountingRules)
{
    static CAcctConfig acct;
    static CConfigObjectMapMgr codes;
    acct.m_bVATEnabled = TRUE;
    CDecimal standard(CDecimal::PERCENT_PLACES), none(CDecimal::PERCENT_PLACES);
    standard.SetFromText("20");
    none.SetFromText("0");
    codes.m_definitions.SetAt(VATCODE_STANDARD, CVATCode("S", standard).SaveToString());
    codes.m_definitions.SetAt(VATCODE_NOT_REGISTERED, CVATCode("N", none).SaveToString());
    SetAcctDocPartsSource([](CRegDoc&, SAcctDocParts& parts) -> BOOL {
        parts.pConfig = &acct;
        parts.pVATCodes = &codes;
        return TRUE;
    });
    CShowingTestDoc doc(&GetAcctEntConfig());
    const int a = doc.AddAnimal("Amber", FALSE);
    const int body = doc.AddJudge("County Club");
    SFollowUpScript script(body);
    // The fee: add, paid; the prize money: add, not paid yet.
    CMessageBoxScript boxes({IDYES, IDYES, IDYES, IDNO});
    AddShowInWindow(doc, a, CDateYMD(2020, 3, 1), 18, 0, 15);
    SetAcctDocPartsSource(nullptr);
    EXPECT_EQ(boxes.GetAsked().size(), 4u);
    ASSERT_EQ(doc.Accts().GetEntCount(), 2);
    auto amount = [](CEnt& e, EField f) {
        DWORD value = 0, present = 0;
        e.GetCurrencyFieldVal(f, value, present);
        return present ? value : DWORD(0xFFFFFFFF);
    };
    CEnt& fee = *doc.Accts().GetEnt(0);
    CEnt& prize = *doc.Accts().GetEnt(1);
    EXPECT_TRUE(fee.GetBOOLFieldVal(ac_flag_expense));
    EXPECT_EQ(amount(fee, ac_currency_expensevat), MakeCurrencyAmount(3, 60, false));
    EXPECT_EQ(amount(fee, ac_currency_expensegross), MakeCurrencyAmount(21, 60, false));
    EXPECT_EQ(fee.GetTextFieldVal(ac_str_vatcode), "S");
    EXPECT_FALSE(prize.GetBOOLFieldVal(ac_flag_expense));
    EXPECT_EQ(amount(prize, ac_currency_incomegross), MakeCurrencyAmount(15, 0, false));
    EXPECT_EQ(prize.GetTextFieldVal(ac_str_vatcode), "N");
    EXPECT_TRUE(prize.IsFieldEmpty(ac_str_num));
    EXPECT_TRUE(prize.IsFieldEmpty(ac_date_paid));
}
}  // namespace

// The sample accounting records a new database with sample data gets.
#include "foundation/Terms.h"

#include "database/RegIndex.h"

#include "records/acct/AcctConfig.h"

#include "tests/records/acct/AcctTestDoc.h"

#include <gtest/gtest.h>

namespace {

int DateKey(CEnt& e, EField field)
{
    int y = 0, m = 0, d = 0;
    e.GetDateFieldVal(field, y, m, d);
    return y * 10000 + m * 100 + d;
}

TEST(AcctSampleRecords, NewSampleDatabaseHasTheTwentyRecordsLinkedToTheSampleAnimalsAndContacts)
{
    CAcctTestDoc t;
    t.m_doc.AddSampleData();
    CReg& accts = t.Accts();
    ASSERT_EQ(accts.GetEntCount(), 20);
    CReg& animals = *t.m_doc.GetReg(breg_animals);
    ASSERT_EQ(animals.GetEntCount(), 30);

    int incomes = 0, linkedAnimals = 0;
    CString numbers;
    CRegIndex* pAll = accts.FindIndex("");
    ASSERT_NE(pAll, nullptr);
    for (int i = 0; i < pAll->GetCount(); ++i) {
        CEnt& e = *accts.GetEnt(pAll->GetEntryAt(i));
        const CString description = e.GetTextFieldVal(ac_str_description);
        SCOPED_TRACE(description.GetString());
        // Every term resolved, every record paid, on one side only, gross equal to net.
        EXPECT_EQ(description.Find('~'), -1);
        EXPECT_EQ(e.GetTextFieldVal(ac_str_category).Find('~'), -1);
        EXPECT_TRUE(e.GetBOOLFieldVal(ac_flag_paid));
        EXPECT_LT(e.GetRefOrDefault(ac_refcontact_link, ENTRY_NONE), ENTRY_NONE);
        const BOOL bExpense = e.GetBOOLFieldVal(ac_flag_expense);
        const EField net = bExpense ? ac_currency_expensenet : ac_currency_incomenet;
        const EField gross = bExpense ? ac_currency_expensegross : ac_currency_incomegross;
        EXPECT_NE(AmountText(e, net), "-");
        EXPECT_EQ(AmountText(e, gross), AmountText(e, net));
        EXPECT_EQ(AmountText(e, bExpense ? ac_currency_incomenet : ac_currency_expensenet), "-");
        incomes += bExpense ? 0 : 1;
        if (e.GetRefOrDefault(ac_refanimal_link, ENTRY_NONE) < ENTRY_NONE)
            ++linkedAnimals;
        if (!e.IsFieldEmpty(ac_str_num))
            numbers += e.GetTextFieldVal(ac_str_num);
        // The first sale is paid eight days later, every other record on its date.
        if (e.GetTextFieldVal(ac_str_num) == "1") {
            EXPECT_EQ(DateKey(e, ac_date_paid) - DateKey(e, ac_date_acct), 8);
            CEnt& animal = *animals.GetEnt(e.GetRefOrDefault(ac_refanimal_link, ENTRY_NONE));
            EXPECT_GE(description.Find(animal.GetTextFieldVal(a_str_name)), 0);
            EXPECT_EQ(description.Left(8), "Sale of ");
            EXPECT_EQ(description.Find("  "), -1);
            EXPECT_EQ(e.GetTextFieldVal(ac_str_category).Right(5), " Sale");
        } else {
            EXPECT_EQ(DateKey(e, ac_date_paid), DateKey(e, ac_date_acct));
        }
    }
    // Four sales, the stud fee and two prizes are income; the supplies alone name no animal.
    EXPECT_EQ(incomes, 7);
    EXPECT_EQ(linkedAnimals, 18);
    EXPECT_EQ(numbers.GetLength(), 6);
    for (char c : {'1', '2', '3', '4', '5', '6'})
        EXPECT_GE(numbers.Find(c), 0) << c;
    // The user's first invoice does not repeat a sample's number.
    EXPECT_EQ(t.Config().TakeNextInvoiceNumber(), "7");
}

}  // namespace

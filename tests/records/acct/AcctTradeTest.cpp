// The accounting record offered by an animal's purchase or sale.
#include "foundation/Terms.h"

#include "records/acct/AcctEnt.h"
#include "records/acct/AcctTrade.h"

#include "tests/records/acct/AcctTestDoc.h"

#include <gtest/gtest.h>

namespace {

// Fills one new record from an SAcctTrade twice, as a purchase and as a sale, each time in a fresh
// database. The sale flag alone must decide the side, the description, the category and which
// amount fields are filled, while the three links are the same for both.
TEST(AcctTrade, PurchaseIsAnExpenseToTheSellerAndSaleAnIncomeFromTheBuyer)
{
    for (bool bSale : {false, true}) {
        SCOPED_TRACE(bSale ? "sale" : "purchase");
        CAcctTestDoc t;
        // VAT is switched on before the record is filled, as the price of 100.00 is taken as the
        // net: 20.00 of VAT makes 120.00 gross.
        t.Config().m_bVATEnabled = TRUE;
        auto* e = static_cast<CAcctEnt*>(t.Accts().NewEnt());
        SAcctTrade trade;
        trade.bSale = bSale;
        trade.nYear = 2026, trade.nMonth = 12, trade.nDay = 18;
        trade.dwPrice = Money(100.0);
        trade.nContact = 3;
        trade.nUser = 1;
        trade.nAnimal = 7;
        trade.animalName = "Ch. Bramble";
        trade.bPaid = bSale;
        FillAcctTradeRecord(*e, trade);

        EXPECT_EQ(e->IsExpense(), !bSale);
        EXPECT_EQ(e->GetTextFieldVal(ac_str_description),
                  ExpandTerms(bSale ? "~SaleOf~ " : "~PurchaseOf~ ") + "Ch. Bramble");
        EXPECT_EQ(e->GetTextFieldVal(ac_str_category),
                  ExpandTerms(bSale ? "~Child~/~Animal~ Sale" : "~Child~/~Animal~ Purchase"));
        EXPECT_EQ(e->GetRefOrDefault(ac_refcontact_link, ENTRY_NONE), 3);
        EXPECT_EQ(e->GetRefOrDefault(ac_refcontact_user, ENTRY_NONE), 1);
        EXPECT_EQ(e->GetRefOrDefault(ac_refanimal_link, ENTRY_NONE), 7);
        // Amounts and VAT are completed from the price at the standard rate.
        EXPECT_STREQ(AmountText(*e, bSale ? ac_currency_incomevat : ac_currency_expensevat), "20.00");
        EXPECT_STREQ(AmountText(*e, bSale ? ac_currency_incomegross : ac_currency_expensegross), "120.00");
        EXPECT_EQ(bool(e->IsFieldEmpty(ac_date_paid)), !bSale);
        // The record was never added to the register, so it is discarded here.
        t.Accts().DiscardNewEnt(e);
    }
}

}  // namespace

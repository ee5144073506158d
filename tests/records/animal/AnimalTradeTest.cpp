// Purchase and sale of an animal: when the commands are offered, the dialog's checks, and what a
// trade writes into the animal.
#include "foundation/Currency.h"

#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalTrade.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <gtest/gtest.h>

namespace {

// Runs the trade helpers from the outside in. The first three tests call the offer, dialog and
// accounting checks on plain values, with no document involved. The last test stores one animal
// and applies five trades to it in turn, reading the fields back after each. Because the animal is
// never reset, every trade starts from what the one before it left behind.
TEST(AnimalTradeTest, PurchaseAndSaleAreOfferedByWhoOwnsTheAnimal)
{
    struct Row {
        bool hasOwner, anyOwnUser, ownerIsOwnUser, buy, sell;
    } rows[] = {
        {false, true, false, false, false},  // no owner: neither
        {true, false, false, false, false},  // no own user: neither
        {true, true, true, false, true},     // own user's animal: sold, not bought
        {true, true, false, true, false},    // someone else's: bought, not sold
    };
    // Both kinds are asked for every row, so a row also shows that the two commands are never
    // offered together.
    for (const Row& r : rows) {
        EXPECT_EQ(CanRecordAnimalTrade(trade_purchase, r.hasOwner, r.anyOwnUser, r.ownerIsOwnUser), r.buy);
        EXPECT_EQ(CanRecordAnimalTrade(trade_sale, r.hasOwner, r.anyOwnUser, r.ownerIsOwnUser), r.sell);
    }
}

TEST(AnimalTradeTest, DialogChecksComeInOrder)
{
    // Buyer and price are both missing here, and the missing buyer is the one reported.
    EXPECT_EQ(CheckAnimalTrade(trade_sale, ENTRY_NONE, 4, false), trade_no_buyer);
    EXPECT_EQ(CheckAnimalTrade(trade_purchase, ENTRY_NONE, 4, true), trade_no_buyer);
    // Buyer 4 is also owner 4 and there is no price: the clash with the owner comes before the
    // question about the price.
    EXPECT_EQ(CheckAnimalTrade(trade_sale, 4, 4, false), trade_sell_to_owner);
    EXPECT_EQ(CheckAnimalTrade(trade_sale, 5, 4, false), trade_ask_no_price);
    EXPECT_EQ(CheckAnimalTrade(trade_sale, 5, 4, true), trade_ok);
    // Buying from the contact the buyer happens to be is not the sale's check.
    EXPECT_EQ(CheckAnimalTrade(trade_purchase, 4, 4, true), trade_ok);
}

TEST(AnimalTradeTest, OnlyANonZeroEnteredPriceOffersAccounting)
{
    // The second argument says whether a price was entered. An entered 0.00 does not count, nor
    // does 12.00 without the flag, while a single hundredth with it does.
    EXPECT_FALSE(AnimalTradeOffersAccounting(0, 0));
    EXPECT_FALSE(AnimalTradeOffersAccounting(MakeCurrencyAmount(0, 0, false), 1));
    EXPECT_FALSE(AnimalTradeOffersAccounting(MakeCurrencyAmount(12, 0, false), 0));
    EXPECT_TRUE(AnimalTradeOffersAccounting(MakeCurrencyAmount(0, 1, false), 1));
}

TEST(AnimalTradeTest, TradeMakesTheBuyerTheOnlyOwnerAndKeepsForeignCountriesOnly)
{
    CAnimalTestDoc doc;
    const int n = AddAnimal(doc, {"Bramble"});
    // Owners, countries and purchase price are filled beforehand, so a field found empty later was
    // cleared by the trade and not simply never set.
    EditAnimal(doc, n, [](CEnt& e) {
        e.SetRefFieldVal(a_refcontact_owner, 7);
        e.SetRefFieldVal(a_refcontact_owner2, 8);
        e.SetRefFieldVal(a_refcontact_owner3, 9);
        e.SetTextFieldVal(a_str_countryimportedfrom, "France");
        e.SetTextFieldVal(a_str_countryexportedto, "Spain");
        e.SetCurrencyFieldVal(a_currency_purchaseprice, MakeCurrencyAmount(5, 0, false), 1);
    });

    struct Row {
        EAnimalTrade kind;
        const char* country;
        bool pricePresent;
        const char* storedCountry;  // null: none
    } rows[] = {
        {trade_purchase, "Germany", true, "Germany"},
        {trade_purchase, "United Kingdom", false, nullptr},  // the user's own country
        {trade_purchase, "", true, nullptr},
        {trade_sale, "Germany", false, "Germany"},
        {trade_sale, "United Kingdom", true, nullptr},
    };
    // Order matters: the second purchase has to remove the price and the "Germany" that the first
    // one stored, and the last sale has to remove the "Germany" of the sale before it.
    for (const Row& r : rows) {
        SAnimalTrade t;
        t.kind = r.kind;
        t.nYear = 2026, t.nMonth = 12, t.nDay = 18;
        t.dwPrice = MakeCurrencyAmount(120, 50, false);
        // The amount is the same in every row; only this flag decides whether the price field is
        // filled or emptied.
        t.dwPricePresent = r.pricePresent ? 1 : 0;
        t.nSeller = 7;
        t.nBuyer = 11;
        t.otherCountry = r.country;
        EditAnimal(doc, n, [&](CEnt& e) { ApplyAnimalTrade(e, t, "United Kingdom"); });

        CAnimalEnt& e = doc.Ent(n);
        const bool sale = r.kind == trade_sale;
        SCOPED_TRACE(testing::Message() << (sale ? "sale " : "purchase ") << r.country);
        EXPECT_EQ(e.GetRefOrDefault(a_refcontact_owner, ENTRY_NONE), 11);
        EXPECT_TRUE(e.IsFieldEmpty(a_refcontact_owner2));
        EXPECT_TRUE(e.IsFieldEmpty(a_refcontact_owner3));
        // A sale records the buyer, 11, as the contact sold to; a purchase records the seller, 7,
        // as the contact purchased from.
        EXPECT_EQ(e.GetRefOrDefault(sale ? a_refcontact_soldto : a_refcontact_purchasedfrom, ENTRY_NONE),
                  sale ? 11 : 7);
        int y = 0, m = 0, d = 0;
        e.GetDateOrDefault(sale ? a_date_sold : a_date_purchased, y, m, d, 0, 0, 0);
        // Packs the date into one number, 2026 * 10000 + 12 * 100 + 18, so one comparison covers
        // all three parts; a missing date would give 0.
        EXPECT_EQ(y * 10000 + m * 100 + d, 20261218);
        const EField price = sale ? a_currency_saleprice : a_currency_purchaseprice;
        EXPECT_EQ(e.IsFieldEmpty(price), !r.pricePresent);
        if (r.pricePresent) {
            DWORD amount = 0, present = 0;
            e.GetCurrencyOrDefault(price, amount, present, 0, 0);
            // 120.50 is 120 * 100 + 50 hundredths.
            EXPECT_EQ(CurrencyAmountToHundredths(amount), 12050);
        }
        const EField country = sale ? a_str_countryexportedto : a_str_countryimportedfrom;
        EXPECT_EQ(e.IsFieldEmpty(country), r.storedCountry == nullptr);
        if (r.storedCountry) {
            EXPECT_EQ(e.GetTextFieldVal(country), CString(r.storedCountry));
        }
    }
}

}  // namespace

/*
 * Checks decimals held at a fixed number of decimal places, and the VAT amounts worked out from
 * them. Text goes in through SetFromText or LoadFromString and comes back through ToString or
 * SaveToString, so parsing and writing are tested against each other. Arithmetic and comparison
 * are then tried on numbers with different places. The last test feeds a rate parsed from text and
 * a packed amount to ComputeVATOnAmount and compares the packed result.
 */
#include "foundation/Currency.h"
#include "foundation/Decimal.h"
#include "foundation/VatAmount.h"

#include <gtest/gtest.h>

TEST(Decimal, TextForms)
{
    CDecimal d(CDecimal::PERCENT_PLACES);
    ASSERT_TRUE(d.SetFromText("17.5%"));
    EXPECT_STREQ((LPCTSTR)d.ToString(), "17.5");
    // The stored form is whole part, fraction padded to the places, sign flag and places: 17.5 at
    // five places gives 17, 50000, f and 5. The flag t marks a negative number, which keeps the
    // sign of -0.125 although its whole part is 0.
    EXPECT_STREQ((LPCTSTR)d.SaveToString(), "17_50000_f_5");
    ASSERT_TRUE(d.SetFromText("-0.125"));
    EXPECT_STREQ((LPCTSTR)d.ToString(), "-0.125");
    EXPECT_STREQ((LPCTSTR)d.SaveToString(), "0_12500_t_5");
    ASSERT_TRUE(d.SetFromText("20."));
    EXPECT_STREQ((LPCTSTR)d.ToString(), "20");
    ASSERT_TRUE(d.SetFromText("1.234567"));  // rounded to the places
    EXPECT_STREQ((LPCTSTR)d.ToString(), "1.23457");
    ASSERT_TRUE(d.SetFromText("abc"));  // no leading number: zero
    EXPECT_TRUE(d.IsZero());
    ASSERT_TRUE(d.SetFromText("-0.000001"));  // rounds to zero: no sign left
    EXPECT_STREQ((LPCTSTR)d.ToString(), "0");

    // A known value goes in first, so that a refused text can be seen to leave it alone.
    d.SetFromText("3.5");
    for (const char* bad : {"-", ".", "1.2.3", "1-2", "--1"}) {
        EXPECT_FALSE(d.SetFromText(bad)) << bad;
        EXPECT_STREQ((LPCTSTR)d.ToString(), "3.5") << bad;  // unchanged
    }

    CDecimal back;
    // The places come from the stored text, whatever the object was constructed with.
    ASSERT_TRUE(back.LoadFromString("17_50000_t_5"));
    EXPECT_STREQ((LPCTSTR)back.ToString(), "-17.5");
    EXPECT_EQ(back.GetPlaces(), 5);
    // Refused here are missing or empty fields, an unknown sign flag, letters, trailing text, and
    // a fraction too large for its places: 100000 needs six digits where 5 allows up to 99999.
    for (const char* bad : {"", "1_2_f", "1_2_x_5", "1_100000_f_5", "a_0_f_5", "1_0_f_5x", "1__f_5", "1_0_f_"})
        EXPECT_FALSE(back.LoadFromString(bad)) << bad;
    EXPECT_STREQ((LPCTSTR)back.ToString(), "-17.5");
}

TEST(Decimal, ArithmeticAndConstants)
{
    CDecimal a(8);
    a.SetFromDouble(0.1);
    CDecimal b(8);
    b.SetFromDouble(0.2);
    a.Add(b);
    EXPECT_STREQ((LPCTSTR)a.ToString(), "0.3");  // exact, unlike doubles
    CDecimal c(2);
    // At two places -1.006 is rounded to -1.01 on entry, before the addition.
    c.SetFromDouble(-1.006);
    c.Add(CDecimal::Constant(1));
    EXPECT_STREQ((LPCTSTR)c.ToString(), "-0.01");  // -1.01 + 1
    // -0.004 rounds to zero at two places, and a zero must not keep the minus sign.
    c.SetFromDouble(-0.004);
    EXPECT_FALSE(c.IsNegative());

    EXPECT_EQ(CDecimal::Constant(100).Compare(CDecimal::Constant(5)), 1);
    EXPECT_STREQ((LPCTSTR)CDecimal::Constant(500).ToString(), "500");
    EXPECT_EQ(CDecimal::Constant(0).ToDouble(), 0.0);
    CDecimal p(3);
    p.SetFromText("100.000");
    EXPECT_EQ(p.Compare(CDecimal::Constant(100)), 0);  // places do not matter
    p.SetFromText("-100");
    EXPECT_LT(p.Compare(CDecimal::Constant(0)), 0);
    EXPECT_DOUBLE_EQ(p.ToDouble(), -100.0);
}

TEST(VATOnAmount, RoundsTheExactProductHalfUpToTheHundredth)
{
    // Amounts are packed into a DWORD, with the third argument of MakeCurrencyAmount giving a
    // negative one. Rounding must happen once, on the exact product: 0.43 at 15% is 0.0645 and
    // gives 0.06, while rounding first to 0.065 and then again would give 0.07.
    const struct {
        DWORD net;
        const char* rate;
        DWORD vat;
    } cases[] = {
        {MakeCurrencyAmount(10, 0, false), "17.5", MakeCurrencyAmount(1, 75, false)},
        {MakeCurrencyAmount(100, 0, false), "20", MakeCurrencyAmount(20, 0, false)},
        {MakeCurrencyAmount(10, 0, true), "20", MakeCurrencyAmount(2, 0, true)},
        {MakeCurrencyAmount(2, 47, false), "20", MakeCurrencyAmount(0, 49, false)},  // 0.494
        {MakeCurrencyAmount(0, 43, false), "15", MakeCurrencyAmount(0, 6, false)},   // 0.0645, not 0.07
        {MakeCurrencyAmount(1, 25, false), "10", MakeCurrencyAmount(0, 13, false)},  // 0.125 half up
        {MakeCurrencyAmount(0, 2, true), "20", 0u},                                  // -0.004: no -0.00
        {MakeCurrencyAmount(55, 0, false), "0", 0u},
        {MakeCurrencyAmount(3, 33, false), "12.34567", MakeCurrencyAmount(0, 41, false)},         // 0.41111
        {MakeCurrencyAmount(9999999, 99, false), "100", MakeCurrencyAmount(9999999, 99, false)},  // limited
    };
    for (const auto& c : cases) {
        CDecimal rate(CDecimal::PERCENT_PLACES);
        ASSERT_TRUE(rate.SetFromText(c.rate));
        // The packed values are compared whole, so a zero that kept its sign would not equal 0u.
        EXPECT_EQ(ComputeVATOnAmount(c.net, rate), c.vat) << CurrencyAmountToDouble(c.net) << " at " << c.rate;
    }
}

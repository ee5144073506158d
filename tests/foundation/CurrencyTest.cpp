// Packed currency amounts and the TEA block cipher.
#include "foundation/Currency.h"
#include "foundation/TeaCipher.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

DWORD Amount(DWORD units, DWORD hundredths, bool negative = false)
{
    return MakeCurrencyAmount(units, hundredths, negative);
}

}  // namespace

TEST(CurrencyAmount, FromDecimalRoundsToWholeHundredths)
{
    const struct {
        double value;
        DWORD expected;
    } cases[] = {
        {0.005, 0},
        {-0.005, 0},
        {0.0, 0},
        {0.006, Amount(0, 1)},
        {1.999, Amount(2, 0)},  // 100 hundredths carry into the units
        {1.995, Amount(2, 0)},
        {1.994, Amount(1, 99)},
        {12345678.5, Amount(9999999, 50)},
        {-2.5, Amount(2, 50, true)},
        {1.15, Amount(1, 15)},
        {9999999.99, Amount(9999999, 99)},
        {-0.01, Amount(0, 1, true)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrencyAmountFromDouble(c.value), c.expected) << c.value;
    EXPECT_DOUBLE_EQ(CurrencyAmountToDouble(CurrencyAmountFromDouble(1.999)), 2.0);
}

TEST(CurrencyAmount, CheckedConversionRefusesWhatDoesNotFit)
{
    DWORD amount = 123;
    EXPECT_FALSE(CurrencyAmountFromDoubleChecked(10000000.0, amount));
    EXPECT_FALSE(CurrencyAmountFromDoubleChecked(-12345678.5, amount));
    EXPECT_FALSE(CurrencyAmountFromDoubleChecked(9999999.999, amount));  // rounds to 10,000,000
    EXPECT_FALSE(CurrencyAmountFromDoubleChecked(std::numeric_limits<double>::infinity(), amount));
    EXPECT_EQ(amount, 123u);
    EXPECT_TRUE(CurrencyAmountFromDoubleChecked(9999999.99, amount));
    EXPECT_EQ(amount, Amount(9999999, 99));
    EXPECT_TRUE(CurrencyAmountFromDoubleChecked(-1.999, amount));
    EXPECT_EQ(amount, Amount(2, 0, true));
}

TEST(CurrencyAmount, StoredHundredHundredthsCountAsOneMoreUnit)
{
    DWORD old = Amount(1, 100);
    EXPECT_DOUBLE_EQ(CurrencyAmountToDouble(old), 2.0);
    EXPECT_EQ(CompareCurrencyAmounts(old, Amount(2, 0)), 0);
    EXPECT_EQ(CompareCurrencyAmounts(old, Amount(2, 1)), -1);
    EXPECT_EQ(CompareCurrencyAmounts(Amount(1, 99), old), -1);
}

TEST(CurrencyAmount, Comparison)
{
    const DWORD signedZero = CURRENCY_SIGN_BIT;
    const struct {
        DWORD a, b;
        int expected;
    } cases[] = {
        {Amount(1, 50), Amount(2, 0), -1},
        {Amount(2, 0), Amount(1, 50), 1},
        {Amount(2, 0, true), Amount(1, 50, true), -1},
        {Amount(0, 1, true), 0, -1},
        {0, Amount(0, 1, true), 1},
        {Amount(5, 5), Amount(5, 5), 0},
        {Amount(3, 10), Amount(3, 20), -1},
        {signedZero, 0, -1},
        {signedZero, signedZero, 0},
        {signedZero, Amount(0, 1, true), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareCurrencyAmounts(c.a, c.b), c.expected) << std::hex << c.a << " " << c.b;
}

TEST(CurrencyAmount, ArithmeticRoundsEachStep)
{
    EXPECT_EQ(AddCurrencyAmounts(Amount(1, 50), Amount(2, 75)), Amount(4, 25));
    EXPECT_EQ(SubtractCurrencyAmounts(Amount(1, 50), Amount(2, 75)), Amount(1, 25, true));
    EXPECT_EQ(SubtractCurrencyAmounts(Amount(3, 0), Amount(3, 0)), 0u);
    DWORD total = Amount(0, 10);
    for (int i = 0; i < 9; ++i)
        AddToCurrencyAmount(total, Amount(0, 10));
    EXPECT_EQ(total, Amount(1, 0));
}

TEST(TeaCipher, KnownVectorsAndRoundTrip)
{
    // The published TEA result for an all-zero key and block.
    const DWORD zeroKey[4] = {0, 0, 0, 0};
    const DWORD zero[2] = {0, 0};
    DWORD out[2];
    TeaEncipherBlock(zero, out, zeroKey);
    EXPECT_EQ(out[0], 0x41EA3A0Au);
    EXPECT_EQ(out[1], 0x94BAA940u);

    const DWORD key[4] = {0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210};
    const DWORD plain[2] = {0xDEADBEEF, 0x0BADF00D};
    DWORD cipher[2], back[2];
    TeaEncipherBlock(plain, cipher, key);
    EXPECT_FALSE(cipher[0] == plain[0] && cipher[1] == plain[1]);
    TeaDecipherBlock(cipher, back, key);
    EXPECT_EQ(back[0], plain[0]);
    EXPECT_EQ(back[1], plain[1]);
}

TEST(CurrencyAmount, SumsAreFormedInWholeHundredths)
{
    // Sums that a binary fraction gets wrong when added as doubles and rounded once more.
    EXPECT_EQ(AddCurrencyAmounts(Amount(0, 10), Amount(0, 20)), Amount(0, 30));
    EXPECT_EQ(AddCurrencyAmounts(Amount(1, 5), Amount(2, 5, true)), Amount(1, 0, true));
    EXPECT_EQ(SubtractCurrencyAmounts(Amount(4, 0), Amount(4, 0)), 0u);  // never a signed zero
    EXPECT_EQ(SubtractCurrencyAmounts(Amount(0, 1), Amount(0, 2)), Amount(0, 1, true));
    EXPECT_EQ(AddCurrencyAmounts(Amount(1, 100), Amount(0, 1)), Amount(2, 1));               // old 100 hundredths
    EXPECT_EQ(AddCurrencyAmounts(Amount(9999999, 50), Amount(1, 25)), Amount(9999999, 75));  // limited
    // A long run of cents adds up exactly.
    DWORD total = 0;
    for (int i = 0; i < 100000; ++i)
        AddToCurrencyAmount(total, Amount(0, 1));
    EXPECT_EQ(total, Amount(1000, 0));
    EXPECT_EQ(CurrencyAmountToHundredths(Amount(12, 34, true)), -1234);
    EXPECT_EQ(CurrencyAmountFromHundredths(-1234), Amount(12, 34, true));
}

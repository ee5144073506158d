/*
 * Stores a chosen field as a setting and reads it back, under a section and entry name or in a
 * plain int, and checks that a field outside the allowed ones gives way to the caller's default.
 */
#include "fields/FieldSetting.h"

#include <gtest/gtest.h>

namespace {
EField F(int n)
{
    return static_cast<EField>(n);
}
}  // namespace

TEST(FieldSetting, StaysWithinTheAllowedFields)
{
    const CFieldArray allowed(15, 30, 40, 0);
    EField field = F(30);
    // FALSE stores and TRUE reads, so the 99 set in between must be overwritten by 30.
    ExchangeFieldSetting("FieldSettingTest", "Field", field, allowed, F(15), FALSE);
    field = F(99);
    ExchangeFieldSetting("FieldSettingTest", "Field", field, allowed, F(15), TRUE);
    EXPECT_EQ(field, 30);

    // A stored id that is not allowed (any more) reads as the default; so does a missing one.
    field = F(99);
    ExchangeFieldSetting("FieldSettingTest", "Field", field, allowed, F(40), FALSE);
    EXPECT_EQ(field, 40);
    int stored = 77;
    ExchangeFieldSetting(stored, field, allowed, F(15), TRUE);
    EXPECT_EQ(field, 15);
    EField second = F(15);
    field = F(30);
    ExchangeFieldSetting("FieldSettingTest", "Missing", field, allowed, F(40), TRUE, "Second", &second, F(30));
    EXPECT_EQ(field, 40);
    EXPECT_EQ(second, 30);

    field = F(40);
    ExchangeFieldSetting(stored, field, allowed, F(15), FALSE);
    EXPECT_EQ(stored, 40);
}

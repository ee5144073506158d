/*
 * Checks that an enabled PV_ASSERT evaluates its condition once, and that a false one ends the
 * process naming file, line and condition.
 */
#include "platform/base/Assert.h"

#include <gtest/gtest.h>

TEST(AssertDeathTest, AFalseConditionNamesItsPlaceAndStops)
{
    if (!PV_ASSERTS_ON)
        GTEST_SKIP() << "built without PEDIVAR_ASSERTS";
    int calls = 0;
    auto count = [&calls] { return ++calls > 0; };
    PV_ASSERT(count());
    EXPECT_EQ(calls, 1);
    const int limit = 3;
    EXPECT_DEATH(PV_ASSERT(limit < 2), "AssertTest\\.cpp:[0-9]+: assertion failed: limit < 2");
}

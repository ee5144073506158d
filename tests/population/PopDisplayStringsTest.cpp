#include "platform/base/Settings.h"

#include "foundation/ProfileExchange.h"

#include "population/PopDisplayStrings.h"

#include <gtest/gtest.h>

// Only a real change marks the settings; the map goes to the store as one value and comes back.
TEST(PopDisplayStringsTest, ChangesAndStore)
{
    SetSettingsChangedFlag(FALSE);
    SetPopDisplayString("PDD_I_PIDS_LIST", "");  // absent and empty: no change
    EXPECT_FALSE(GetSettingsChangedFlag());
    EXPECT_EQ("fallback", GetPopDisplayString("PDD_I_PIDS_LIST", "fallback"));
    SetPopDisplayString("PDD_I_PIDS_LIST", "2,3,21");
    EXPECT_TRUE(GetSettingsChangedFlag());
    SetSettingsChangedFlag(FALSE);
    SetPopDisplayString("PDD_I_PIDS_LIST", "2,3,21");  // the same value: no change
    EXPECT_FALSE(GetSettingsChangedFlag());
    SetPopDisplayString("PopMatrixValue", "F");
    EXPECT_TRUE(SaveSettingsIfChanged(FALSE));
    EXPECT_FALSE(CProfile::Get().GetProfileString("PopDisplay", "Strings", "").IsEmpty());

    // Written back over a changed value and read again, the stored map returns.
    SetPopDisplayString("PopMatrixValue", "PCI");
    ExchangePopDisplayStrings(TRUE);
    EXPECT_EQ("F", GetPopDisplayString("PopMatrixValue"));
    EXPECT_EQ("2,3,21", GetPopDisplayString("PDD_I_PIDS_LIST"));
    SetSettingsChangedFlag(FALSE);
}

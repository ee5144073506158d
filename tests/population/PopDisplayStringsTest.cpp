#include "platform/base/Settings.h"

#include "foundation/ProfileExchange.h"

#include "population/PopDisplayStrings.h"

#include <gtest/gtest.h>

// Only a real change marks the settings; the map goes to the store as one value and comes back.
TEST(PopDisplayStringsTest, ChangesAndStore)
{
    SetSettingsChangedFlag(FALSE);
    SetPopDisplayState("PDD_I_PIDS_LIST", "");  // absent and empty: no change
    EXPECT_FALSE(GetSettingsChangedFlag());
    EXPECT_EQ("fallback", GetPopDisplayState("PDD_I_PIDS_LIST", "fallback"));
    SetPopDisplayState("PDD_I_PIDS_LIST", "2,3,21");
    EXPECT_TRUE(GetSettingsChangedFlag());
    SetSettingsChangedFlag(FALSE);
    SetPopDisplayState("PDD_I_PIDS_LIST", "2,3,21");  // the same value: no change
    EXPECT_FALSE(GetSettingsChangedFlag());
    SetPopDisplayState("PopMatrixValue", "F");
    EXPECT_TRUE(SaveSettingsIfChanged(FALSE));
    EXPECT_FALSE(CProfile::Get().GetProfileString("PopDisplay", "Strings", "").IsEmpty());

    // Written back over a changed value and read again, the stored map returns.
    SetPopDisplayState("PopMatrixValue", "PCI");
    ExchangePopDisplaySettings(TRUE);
    EXPECT_EQ("F", GetPopDisplayState("PopMatrixValue"));
    EXPECT_EQ("2,3,21", GetPopDisplayState("PDD_I_PIDS_LIST"));
    SetSettingsChangedFlag(FALSE);
}

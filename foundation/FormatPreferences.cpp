#include "foundation/FormatPreferences.h"

#include "platform/base/Settings.h"

#include "foundation/CurrencyText.h"
#include "foundation/TimeOfDay.h"

void ApplyFormatPreferences()
{
    GetCurrencySettings().LoadFromPreferences();
    SetUse24HourClock(CProfile::Get().GetProfileInt("Preferences", "Use24HourClock", 0) != 0);
}

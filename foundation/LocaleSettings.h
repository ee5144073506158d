// The user's regional settings: language, country and money conventions. They are read once
// from the user's locale (LC_ALL, then LC_MESSAGES or LC_MONETARY, then LANG) and kept for the
// rest of the run; they give the defaults of the currency preferences.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

// The regional values the readers answer from. Empty texts and negative numbers mean "not
// set": each reader then gives its own default.
struct CRegionalSettings {
    CString m_strLanguage;  // a three-letter language code such as "ENG" or "ENU"
    int m_nCountry = -1;    // the telephone country code, 44 for the United Kingdom
    CString m_strCurrency;  // currency symbol
    CString m_strDecimal;   // decimal separator of amounts
    CString m_strThousand;  // group separator of amounts
    int m_nCurrency = -1;   // where the symbol goes: 0 "SX.Y", 1 "X.YS", 2 "S X.Y", 3 "X.Y"
    int m_nNegCurr = -1;    // the negative form, 0 to 10
    int m_nDateOrder = -1;  // 0 month first, 1 day first, 2 year first
};

// The settings taken from the environment's locale names (and the locale's money data when
// that locale is installed).
CRegionalSettings ReadRegionalSettingsFromLocale();
// Replaces the settings the readers answer from (tests; a later change of locale).
void SetRegionalSettings(const CRegionalSettings& settings);
// Forgets them, so that the next reader reads the locale again.
void ResetRegionalSettings();

BOOL IsNorthAmericanLanguage();
BOOL IsEnglishOutsideNorthAmerica();
int GetLocaleCountryCode();
BOOL IsNorthAmericanCountrySetting();
BOOL IsUKCountrySetting();
BOOL IsKnownCountrySetting();
// The country's name through the terminology ("~Country_UnitedKingdom~").
CString GetLocaleCountryName();

// The date order of the regional settings (0 month, 1 day, 2 year first); -1 when not set.
int GetLocaleDateOrder();

CString GetLocaleCurrencySymbol();
CString GetLocaleDecimalSymbol();
CString GetLocaleGroupSymbol();
int GetLocaleGroupDigitsCount();
CString GetLocalePositiveCurrencyFormat();
CString GetLocaleNegativeCurrencyFormat();

// "Mem. Usage %dMb (max %dMb) [virt: %dMb (max %dMb)]", or "" when the process's memory
// figures cannot be read.
CString FormatMemoryUsage();

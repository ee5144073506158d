// Currency amounts as text, through small patterns read character by character:
//   S the currency symbol, . the decimal separator, X or x the grouped units,
//   Y the hundredths in two digits, y the hundredths unless 0 (dropping a separator written
//   just before), # ends the pattern (a colour name for lists follows); anything else is itself.
// Also the currency preferences and the stored form of a currency value.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/Currency.h"

class CArchive;

// The uses that have a pattern pair of their own.
enum ECurrencyFormatUse {
    currencyDataEntry,
    currencyList,
    currencyOutput,
    currencyExport,
    currencyImportText,
    currencyFormatUseCount
};

// The currency preferences: "CurrencySymbol", "CurrencyGroupSymbol",
// "CurrencyGroupDigitsCount", "CurrencyFractionalSymbol" and a positive and negative pattern
// per use ("PositiveDataEntryCurrencyFormat" ...). Defaults come from the regional settings.
struct CCurrencySettings {
    CString m_strSymbol;
    CString m_strGroupSymbol;
    int m_nGroupDigits = 3;
    CString m_strDecimalSymbol;
    CString m_strPositive[currencyFormatUseCount];
    CString m_strNegative[currencyFormatUseCount];

    // The regional defaults.
    void SetDefaults();
    // Reads the preferences (section "Preferences"); a missing one takes its regional default.
    void LoadFromPreferences();
    void SaveToPreferences() const;
    // The preference names of a use's patterns.
    static LPCTSTR PositivePreferenceName(ECurrencyFormatUse use);
    static LPCTSTR NegativePreferenceName(ECurrencyFormatUse use);
};

// The program-wide currency settings (filled with the regional defaults on first use).
CCurrencySettings& GetCurrencySettings();

CString FormatCurrencyAmount(const CCurrencyAmount& value, LPCTSTR pszPositive, LPCTSTR pszNegative);
CString FormatCurrencyAmount(const CCurrencyAmount& value, ECurrencyFormatUse use);
// Tries the positive pattern, then the negative one (the regional default for an empty one).
// Empty text gives an empty value. An amount of more units than the packed form holds fails.
BOOL ParseCurrencyAmount(CCurrencyAmount& value, LPCTSTR pszText, LPCTSTR pszPositive, LPCTSTR pszNegative);
// The largest amount the packed form holds: 9,999,999.99.
CCurrencyAmount LargestCurrencyAmount();
// The pattern with S and . replaced by the symbol and the decimal separator, for showing.
CString DisplayCurrencyPattern(LPCTSTR pszPattern);

// The patterns offered for choice, in order: 24 positive and 84 negative ones.
int GetOfferedCurrencyPatterns(BOOL bNegative, const LPCTSTR** ppPatterns);
// A line of the pattern choice lists: the shown pattern, ", e.g. " and 1234567.89 in it.
CString CurrencyPatternChoiceText(LPCTSTR pszPattern);

// Checks an amount typed into an entry box with the data-entry patterns. Flags: 1 an amount
// is required, 2 no checking, 4 positive amounts (zero included) refused, 8 negative amounts
// refused. On a refusal returns FALSE with the message to show (an amount too large for the
// packed form is told so, with the largest amount).
enum { currencyRequired = 1, currencyNoCheck = 2, currencyNoPositive = 4, currencyNoNegative = 8 };
BOOL CheckCurrencyEntry(CCurrencyAmount& value, LPCTSTR pszText, UINT nFlags, CString& strMessage);

// BYTE version 0, BYTE 1 and the DWORD amount when set, else BYTE 0. A damaged value raises
// "Corrupt file (currency expected)".
void SerializeCurrencyAmount(CArchive& ar, CCurrencyAmount& value);

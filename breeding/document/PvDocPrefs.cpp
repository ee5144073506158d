#include "breeding/document/PvDocPrefs.h"

#include "platform/base/Settings.h"

#include "foundation/Preferences.h"

void SetPvPrefInt(LPCTSTR name, int nValue)
{
    CProfile::Get().WriteProfileInt(PREFERENCES_SECTION, name, nValue);
}

void SetPvPrefString(LPCTSTR name, LPCTSTR pszValue)
{
    CProfile::Get().WriteProfileString(PREFERENCES_SECTION, name, pszValue ? pszValue : "");
}

void ApplyPvPrefs()
{
    ExchangePreferencesWithStore(TRUE);
}

int GetAutoSaveMinutes()
{
    const int n = Prefs().m_nAutoSaveMinutes;
    return n < 0 ? 0 : n;
}

int GetBackupCount()
{
    const int n = Prefs().m_nBackupCount;
    return n < 1 ? 1 : (n > 9 ? 9 : n);
}

BOOL GetDontPromptToSave()
{
    return Prefs().m_nDontPromptToSave != 0;
}

BOOL GetTaxIsVAT()
{
    return Prefs().m_nTaxIsVAT != 0;
}

BOOL GetMaskFieldsEnabled()
{
    return Prefs().m_nMaskFieldsEnabled != 0;
}

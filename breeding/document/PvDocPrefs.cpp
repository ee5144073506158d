#include "breeding/document/PvDocPrefs.h"

#include "platform/base/Settings.h"

namespace {
constexpr LPCTSTR kSection = "Preferences";
}  // namespace

int GetPvPrefInt(LPCTSTR name, int nDefault)
{
    return static_cast<int>(CProfile::Get().GetProfileInt(kSection, name, nDefault));
}

CString GetPvPrefString(LPCTSTR name, LPCTSTR pszDefault)
{
    return CProfile::Get().GetProfileString(kSection, name, pszDefault);
}

void SetPvPrefInt(LPCTSTR name, int nValue)
{
    CProfile::Get().WriteProfileInt(kSection, name, nValue);
}

void SetPvPrefString(LPCTSTR name, LPCTSTR pszValue)
{
    CProfile::Get().WriteProfileString(kSection, name, pszValue ? pszValue : "");
}

int GetAutoSaveMinutes()
{
    const int n = GetPvPrefInt("AutoSaveMinutes", 5);
    return n < 0 ? 0 : n;
}

int GetBackupCount()
{
    const int n = GetPvPrefInt("BackupCount", 2);
    return n < 1 ? 1 : (n > 9 ? 9 : n);
}

BOOL GetDontPromptToSave()
{
    return GetPvPrefInt("DontPromptToSave", 0) != 0;
}

BOOL GetTaxIsVAT()
{
    return GetPvPrefInt("TaxIsVAT", 0) != 0;
}

BOOL GetMaskFieldsEnabled()
{
    return GetPvPrefInt("MaskFieldsEnabled", 0) != 0;
}

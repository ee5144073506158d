#include "foundation/ProfileExchange.h"

#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/StringUtil.h"

#include <utility>
#include <vector>

namespace {

BOOL g_settingsChanged = FALSE;
bool g_saveWhenChanged = false;
bool g_saving = false;  // the exchangers mark what they write: no save within the save

std::vector<std::pair<UINT, SettingsExchanger>>& Exchangers()
{
    static std::vector<std::pair<UINT, SettingsExchanger>> list;
    return list;
}

// Writes a text value when it differs from the stored one.
void WriteStringIfChanged(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    CProfile& profile = CProfile::Get();
    const CString stored = profile.GetProfileString(section, entry, "\x01");
    if (stored == "\x01" || stored != (value ? value : "")) {
        profile.WriteProfileString(section, entry, value ? value : "");
        g_settingsChanged = TRUE;
    }
}

// The value of an entry as stored text, FALSE when it is missing.
BOOL ReadStored(LPCTSTR section, LPCTSTR entry, CString& text)
{
    CSettingsKey key;
    if (!key.Open(CProfile::Get().GetSectionKey(section)))
        return FALSE;
    return key.QueryString(entry, text);
}

}  // namespace

BOOL GetSettingsChangedFlag()
{
    return g_settingsChanged;
}
void SetSettingsChangedFlag(BOOL bChanged)
{
    g_settingsChanged = bChanged;
    if (bChanged && g_saveWhenChanged && !g_saving)
        SaveSettingsIfChanged(FALSE);
}

void SaveSettingsWhenChanged(BOOL bOn)
{
    g_saveWhenChanged = bOn;
    if (bOn && g_settingsChanged && !g_saving)
        SaveSettingsIfChanged(FALSE);
}

UINT RegisterSettingsExchanger(SettingsExchanger exchanger)
{
    static UINT s_lastId = 0;
    Exchangers().emplace_back(++s_lastId, std::move(exchanger));
    return s_lastId;
}

void UnregisterSettingsExchanger(UINT nId)
{
    auto& list = Exchangers();
    std::erase_if(list, [nId](const auto& entry) { return entry.first == nId; });
}

BOOL RunSettingsExchangers(BOOL bLoad)
{
    BOOL any = FALSE;
    for (auto& [id, exchanger] : Exchangers())
        if (exchanger(bLoad))
            any = TRUE;
    return any;
}

BOOL SaveSettingsIfChanged(BOOL bAsk)
{
    if (!g_settingsChanged)
        return TRUE;
    if (bAsk) {
        const int answer = YesNoCancelMsg(
            "PromptSaveSettings", "Settings have been changed.\n\nDo you want to save the new settings permanently?");
        if (answer == IDCANCEL)
            return FALSE;
        if (answer == IDNO) {
            // The user declined these changes: a later save without asking keeps to that.
            g_settingsChanged = FALSE;
            return TRUE;
        }
    }
    struct CSaving {
        CSaving() { g_saving = true; }
        ~CSaving() { g_saving = false; }
    } saving;
    RunSettingsExchangers(FALSE);
    // Written whole or not at all, through the store's own safe write.
    CSettingsStore::Get().Flush();
    g_settingsChanged = FALSE;
    return TRUE;
}

void ExchangeProfileInt(LPCTSTR section, LPCTSTR entry, int nDefault, int& value, BOOL bLoad)
{
    CProfile& profile = CProfile::Get();
    if (bLoad) {
        value = (int)profile.GetProfileInt(section, entry, nDefault);
        return;
    }
    CSettingsKey key;
    DWORD stored = 0;
    const bool same = key.Open(profile.GetSectionKey(section)) && key.QueryDword(entry, stored) && (int)stored == value;
    if (!same) {
        profile.WriteProfileInt(section, entry, value);
        g_settingsChanged = TRUE;
    }
}

void ExchangeProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR pszDefault, CString& value, BOOL bLoad)
{
    if (bLoad)
        value = CProfile::Get().GetProfileString(section, entry, pszDefault ? pszDefault : "");
    else
        WriteStringIfChanged(section, entry, value);
}

void ExchangeProfileStringInList(LPCTSTR section, LPCTSTR entry, LPCTSTR pszDefault, CString& value, BOOL bLoad,
                                 const CStringArray& allowed)
{
    ExchangeProfileString(section, entry, pszDefault, value, bLoad);
    if (bLoad && FindStringInArray(allowed, value, TRUE) < 0)
        value = pszDefault ? pszDefault : "";
}

void ExchangeProfileColour(LPCTSTR section, LPCTSTR entry, COLORREF nDefault, COLORREF& value, BOOL bLoad)
{
    if (bLoad) {
        CString text;
        UINT v;
        value = ReadStored(section, entry, text) && ParseUnsignedValue(text, v) ? (COLORREF)v : nDefault;
    } else {
        WriteStringIfChanged(section, entry, NumberToText(value));
    }
}

namespace {

template <class T, class ToText, class FromText>
BOOL ExchangeNamed(BOOL bLoad, LPCTSTR section, LPCTSTR entry, std::map<CString, T>& values, ToText toText,
                   FromText fromText)
{
    if (!bLoad) {
        CStringArray items;
        for (const auto& [name, value] : values) {
            items.Add(name);
            items.Add(toText(value));
        }
        WriteStringIfChanged(section, entry, PackStringArray(items));
        return TRUE;
    }
    CString text;
    CStringArray items;
    if (!ReadStored(section, entry, text) || !UnpackStringArray(text, items) || items.GetSize() % 2 != 0)
        return FALSE;
    std::map<CString, T> read;
    for (INT_PTR i = 0; i < items.GetSize(); i += 2) {
        T value;
        if (!fromText(items[i + 1], value))
            return FALSE;
        read[items[i]] = value;
    }
    for (auto& [name, value] : read)
        values[name] = value;
    return TRUE;
}

}  // namespace

BOOL ExchangeProfileNamedInts(BOOL bLoad, LPCTSTR section, LPCTSTR entry, std::map<CString, int>& values)
{
    return ExchangeNamed<int>(
        bLoad, section, entry, values, [](int v) { return IntToStr(v); },
        [](const CString& t, int& v) { return StrToInt(t, v) != FALSE; });
}

BOOL ExchangeProfileNamedStrings(BOOL bLoad, LPCTSTR section, LPCTSTR entry, std::map<CString, CString>& values)
{
    return ExchangeNamed<CString>(
        bLoad, section, entry, values, [](const CString& v) { return v; },
        [](const CString& t, CString& v) {
            v = t;
            return true;
        });
}

CString GetRegistryBaseKey()
{
    return CProfile::Get().GetRoot() + "\\";
}

BOOL CRegKeyHolder::ReadDword(LPCTSTR name, DWORD& value) const
{
    return m_key.QueryDword(name, value);
}

BOOL CRegKeyHolder::ReadString(LPCTSTR name, CString& value) const
{
    CString text;
    if (!m_key.QueryString(name, text) || text.IsEmpty())
        return FALSE;
    value = text;
    return TRUE;
}

BOOL CRegKeyHolder::WriteString(LPCTSTR name, LPCTSTR value)
{
    return m_key.SetString(name, value ? value : "");
}
BOOL CRegKeyHolder::WriteDword(LPCTSTR name, DWORD value)
{
    return m_key.SetDword(name, value);
}
BOOL CRegKeyHolder::DeleteValue(LPCTSTR name)
{
    return m_key.DeleteValue(name);
}

BOOL OpenAppRegistryKey(CRegKeyHolder& key, LPCTSTR subKey, BOOL bCreate)
{
    const CString path = GetRegistryBaseKey() + (subKey ? subKey : "");
    return bCreate ? key.Create(path) : key.Open(path);
}

void RegExchangeDword(BOOL& bOK, BOOL bSave, CRegKeyHolder& key, LPCTSTR name, DWORD& value, DWORD nDefault)
{
    if (bSave) {
        if (!key.WriteDword(name, value))
            bOK = FALSE;
    } else if (!key.ReadDword(name, value)) {
        value = nDefault;
    }
}

void RegExchangeIntInRange(BOOL& bOK, BOOL bSave, CRegKeyHolder& key, LPCTSTR name, int& value, int nMin, int nMax,
                           int nDefault)
{
    if (bSave) {
        if (!key.WriteDword(name, (DWORD)value))
            bOK = FALSE;
        return;
    }
    DWORD v;
    value = key.ReadDword(name, v) && (int)v >= nMin && (int)v <= nMax ? (int)v : nDefault;
}

void RegExchangeString(BOOL& bOK, BOOL bSave, CRegKeyHolder& key, LPCTSTR name, CString& value, LPCTSTR pszDefault)
{
    if (bSave) {
        if (!key.WriteString(name, value))
            bOK = FALSE;
    } else if (!key.ReadString(name, value)) {
        value = pszDefault ? pszDefault : "";
    }
}

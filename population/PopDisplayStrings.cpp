#include "population/PopDisplayStrings.h"

#include "foundation/ProfileExchange.h"

#include <map>

namespace {

std::map<CString, CString>& Strings()
{
    static std::map<CString, CString> strings;
    static bool registered = false;
    if (!registered) {
        registered = true;
        ExchangeProfileNamedStrings(TRUE, "PopDisplay", "Strings", strings);
        RegisterSettingsExchanger(ExchangePopDisplaySettings);
    }
    return strings;
}

}  // namespace

CString GetPopDisplayState(LPCTSTR key, LPCTSTR pszDefault)
{
    const auto& strings = Strings();
    auto it = strings.find(key);
    return it == strings.end() ? CString(pszDefault ? pszDefault : "") : it->second;
}

void SetPopDisplayState(LPCTSTR key, LPCTSTR value)
{
    auto& strings = Strings();
    const CString text = value ? value : "";
    auto it = strings.find(key);
    if ((it == strings.end() && text.IsEmpty()) || (it != strings.end() && it->second == text))
        return;
    strings[key] = text;
    SetSettingsChangedFlag(TRUE);
}

BOOL ExchangePopDisplaySettings(BOOL bLoad)
{
    return ExchangeProfileNamedStrings(bLoad, "PopDisplay", "Strings", Strings());
}

/*
 * Lookups and changes go through Strings(), which at first use registers the exchanger and loads
 * the map, unless the program has registered it already.
 */
#include "population/PopDisplayStrings.h"

#include "foundation/ProfileExchange.h"

#include <map>

namespace {

std::map<CString, CString>& Map()
{
    static std::map<CString, CString> strings;
    return strings;
}

bool g_bRegistered = false;

std::map<CString, CString>& Strings()
{
    if (!g_bRegistered) {
        RegisterPopDisplayStrings();
        ExchangePopDisplayStrings(TRUE);
    }
    return Map();
}

}  // namespace

void RegisterPopDisplayStrings()
{
    if (g_bRegistered)
        return;
    g_bRegistered = true;
    RegisterSettingsExchanger(ExchangePopDisplayStrings);
}

CString GetPopDisplayString(LPCTSTR key, LPCTSTR pszDefault)
{
    const auto& strings = Strings();
    auto it = strings.find(key);
    return it == strings.end() ? CString(pszDefault ? pszDefault : "") : it->second;
}

void SetPopDisplayString(LPCTSTR key, LPCTSTR value)
{
    auto& strings = Strings();
    const CString text = value ? value : "";
    auto it = strings.find(key);
    // Setting an absent key to empty stores nothing, so a later lookup still yields its caller's
    // default; an existing key keeps an empty entry, which hides that default.
    if ((it == strings.end() && text.IsEmpty()) || (it != strings.end() && it->second == text))
        return;
    strings[key] = text;
    SetSettingsChangedFlag(TRUE);
}

BOOL ExchangePopDisplayStrings(BOOL bLoad)
{
    // Uses Map() rather than Strings(), whose first-use load calls this function.
    return ExchangeProfileNamedStrings(bLoad, "PopDisplay", "Strings", Map());
}

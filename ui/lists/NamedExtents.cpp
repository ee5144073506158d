/*
 * Keeps named sizes in memory and exchanges them with one settings section; Set flags the settings
 * as changed only when a value really differs.
 */
#include "ui/lists/NamedExtents.h"

#include "foundation/ProfileExchange.h"

int CNamedExtents::Get(LPCTSTR lpszName) const
{
    if (!lpszName || !*lpszName)
        return 0;
    auto it = m_extents.find(lpszName);
    return it == m_extents.end() ? 0 : it->second;
}

void CNamedExtents::Set(LPCTSTR lpszName, int nValue)
{
    if (!lpszName || !*lpszName)
        return;
    auto it = m_extents.find(lpszName);
    if (it != m_extents.end() && it->second == nValue)
        return;
    m_extents[lpszName] = nValue;
    SetSettingsChangedFlag(TRUE);
}

BOOL CNamedExtents::Exchange(BOOL bLoad)
{
    // Both exchanges run before their results are combined, so a change in the integers cannot
    // skip the strings.
    const BOOL a = ExchangeProfileNamedInts(bLoad, m_strSection, "Extents", m_extents);
    const BOOL b = ExchangeProfileNamedStrings(bLoad, m_strSection, "Strings", m_strings);
    return a || b;
}

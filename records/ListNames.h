// The names a list of the database holds (the keys of its definitions: breeds' groups, show
// classes, vaccination types, expense types ...), as the kinds' windows offer them: in the order
// the user reads them, by name with case ignored.
#pragma once

#include "foundation/ConfigObjectMapMgr.h"

#include <algorithm>
#include <vector>

inline std::vector<CString> SortedListNames(const CConfigObjectMapMgr& list)
{
    std::vector<CString> names;
    POSITION pos = list.m_definitions.GetStartPosition();
    while (pos) {
        CString key, value;
        list.m_definitions.GetNextAssoc(pos, key, value);
        names.push_back(key);
    }
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    return names;
}

// The same, after the names the array holds already.
inline void AppendSortedListNames(const CConfigObjectMapMgr& list, CStringArray& names)
{
    for (const CString& name : SortedListNames(list))
        names.Add(name);
}

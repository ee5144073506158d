// Sizes the user chose (column widths, row heights, cell sizes), kept by name in one settings
// group: its value "Extents" holds the named integers, "Strings" named texts kept as they are.
#pragma once

#include "platform/base/String.h"

#include <map>

class CNamedExtents {
public:
    explicit CNamedExtents(LPCTSTR lpszSection) : m_strSection(lpszSection) {}

    // 0 for a name not kept.
    int Get(LPCTSTR lpszName) const;
    // Marks the settings as changed when the value differs from the one kept.
    void Set(LPCTSTR lpszName, int nValue);
    // Reads (bLoad) or writes the group; TRUE when a value changed.
    BOOL Exchange(BOOL bLoad);

private:
    CString m_strSection;
    std::map<CString, int> m_extents;
    std::map<CString, CString> m_strings;
};

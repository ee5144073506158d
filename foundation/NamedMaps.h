// Hash maps keyed by a name (exact, case-sensitive keys).
#pragma once

#include "platform/base/Map.h"
#include "platform/base/String.h"

class CNamedStringMap : public CMapStringToString {
public:
    explicit CNamedStringMap(UINT nHashSize = 17) { InitHashTable(nHashSize); }
};

class CNamedIntMap : public CMap<CString, LPCTSTR, int, int> {
public:
    explicit CNamedIntMap(UINT nHashSize = 17) { InitHashTable(nHashSize); }
};

// True when both maps hold the same names with the same values.
template <class MAP, class VALUE> bool NamedMapsEqual(const MAP& a, const MAP& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    POSITION pos = a.GetStartPosition();
    while (pos) {
        CString key;
        VALUE value{}, other{};
        a.GetNextAssoc(pos, key, value);
        if (!b.Lookup(key, other) || !(other == value))
            return false;
    }
    return true;
}

// Makes the target hold exactly the entries of the source.
template <class MAP> void CopyNamedMap(MAP& target, const MAP& source)
{
    target.RemoveAll();
    POSITION pos = source.GetStartPosition();
    while (pos) {
        CString key;
        typename MAP::BASE_VALUE value{};
        source.GetNextAssoc(pos, key, value);
        target.SetAt(key, value);
    }
}

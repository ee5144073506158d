/*
 * Copies a string map to and from an archive: the writer gathers the pairs into a vector and sorts
 * them before the count goes out, and the reader checks the count before it fills the map.
 */
#include "database/NamedStringMapForm.h"

#include "platform/base/Archive.h"

#include "foundation/PromptException.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

void WriteNamedStringMap(CArchive& ar, const CNamedStringMap& map)
{
    std::vector<std::pair<CString, CString>> pairs;
    pairs.reserve(static_cast<size_t>(map.GetCount()));
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString key, value;
        map.GetNextAssoc(pos, key, value);
        pairs.emplace_back(key, value);
    }
    // The order is by byte value, so it takes case into account and does not follow a locale.
    std::sort(pairs.begin(), pairs.end(),
              [](const auto& a, const auto& b) { return std::strcmp(a.first, b.first) < 0; });
    ar.WriteCount(static_cast<DWORD>(pairs.size()));
    for (const auto& p : pairs)
        ar << p.first << p.second;
}

void ReadNamedStringMap(CArchive& ar, CNamedStringMap& map, UINT nDamageId, int nDamageCode)
{
    map.RemoveAll();
    const DWORD pairs = ar.ReadCount();
    // Each pair takes at least its two length bytes.
    if (pairs > ar.GetRemainingBytes() / 2)
        ThrowPromptException(nDamageId, nDamageCode);
    for (DWORD i = 0; i < pairs; ++i) {
        CString key, value;
        ar >> key >> value;
        // A key that comes twice keeps its last value.
        map.SetAt(key, value);
    }
}

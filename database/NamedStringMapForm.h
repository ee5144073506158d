// The stored form of a string map: the archive's count form, then key and value of each pair.
#pragma once

#include "foundation/NamedMaps.h"

class CArchive;

// The pairs are written in the order of their keys, so that the same map always gives the
// same bytes (readers take the pairs in any order).
void WriteNamedStringMap(CArchive& ar, const CNamedStringMap& map);
// Reads the pairs into the map (emptied first); a count larger than what the archive still
// holds is damage: the prompt exception with the message id and code given.
void ReadNamedStringMap(CArchive& ar, CNamedStringMap& map, UINT nDamageId, int nDamageCode);

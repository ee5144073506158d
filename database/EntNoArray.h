// The stored form of an item vector of entry numbers.
#pragma once

class CArchive;
class CItemVector;

// Word 0xFD09, word version 0, then the vector's own block. Loading empties the vector first
// and refuses any element above ENTRY_MAX (or items that are not 32-bit); on any failure the
// vector is left empty.
void SerializeEntNos(CArchive& ar, CItemVector& entries);

// The stored form of an item vector of entry numbers.
#pragma once

#include "platform/base/Types.h"

#include "foundation/ItemVector.h"

class CArchive;

// Word 0xFD09, word version 0, then the vector's own block. Loading empties the vector first
// and refuses any element above ENTRY_MAX (or items that are not 32-bit); on any failure the
// vector is left empty.
void SerializeEntNos(CArchive& ar, CItemVector& entries);
// The same read from a file in memory (CArchive::ReadRestIntoImage), refusing what it
// refuses: the entry numbers left where they lie there, nCount 4-byte items in the machine's
// order (null for none).
// With pPass, passed over instead where the archive can (CItemVector::ReadItemsInPlace), each
// piece checked on the way as well and shown to pPass->see: null then, pPass->bPassed set.
const BYTE* ReadEntNosInPlace(CArchive& ar, int& nCount, CItemVector::CPass* pPass = nullptr);
// Reads and checks the head alone (the word 0xFD09 and version 0), for tables stored in the
// same form whose values are checked otherwise.
void ReadEntNosHead(CArchive& ar);

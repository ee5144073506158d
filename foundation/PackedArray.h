#pragma once
// The packed string-array text form in which lists are stored as one text, and its
// counterpart for arrays of unsigned numbers.
#include "platform/base/Array.h"
#include "platform/base/String.h"

// One text holding every item of the array; any text may be an item, packed lists
// included. Never fails.
CString PackStringArray(const CStringArray& items);
// Empties the array and reads a packed text back into it; FALSE for a malformed text
// (the array is then left empty).
BOOL UnpackStringArray(LPCTSTR text, CStringArray& items);
// The same on a text of known byte length; an item holding a NUL byte makes it malformed.
BOOL UnpackStringArray(LPCTSTR text, int length, CStringArray& items);

// "count,value,value,..." in decimal.
CString PackUIntArray(const CUIntArray& values);
// The reverse; a malformed text empties the array and gives FALSE.
BOOL UnpackUIntArray(LPCTSTR text, CUIntArray& values);

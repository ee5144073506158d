// The rules of entering an animal that need no window: the next automatic name, the unique
// name key of the name-key mode, the registering body named in a registration number, the
// breeder and owner read from cattery names in the animal's name, and the table and layout of
// the thirty ancestor boxes of the Ancestors page.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Guid.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "fields/EntryNo.h"

#include <functional>

class CReg;

// The value after the automatic name: the last letter or digit goes up by one, wrapping into
// the one before it ('9' to '0', 'z' to 'a', 'Z' to 'A'); other characters are skipped. The
// length never changes (A9999 gives B0000, ZZ gives AA).
CString AdvanceAutoName(const CString& name);

// The reflected CRC-32 of polynomial 0xEDB88320 from 0 without final inversion ("abc" gives
// 0xca6598d0): the check value of a name key.
DWORD NameKeyChecksum(const CString& text);
// name + "-" + the GUID as four 8-digit hexadecimal numbers + "-" + the checksum of the text
// before it.
CString MakeAnimalNameKey(const CString& name, const GUID& guid);

// The first of the names that occurs in the registration number, letter case ignored; -1
// when none does or the number is blank.
int FindRegisteringBodyInRegNo(const CString& regNo, const CStringArray& bodyNames);

// The contact register's cattery names: the contact whose cattery list holds the text (case
// ignored), ENTRY_NONE for none; and the largest number of blanks in any cattery name.
// getPrefixes gives a contact's cattery list text ("Smith, Van Dyke (UK)").
struct SCatteryLookup {
    std::function<int(const CString& cattery)> findContact;
    std::function<CString(int nContact)> getPrefixes;
    int nMaxExtraWords = 0;
};
// The contact kind answers for its register; until one is installed nothing is looked up.
using CatteryLookupFactory = std::function<SCatteryLookup(CReg& contacts)>;
void SetCatteryLookupFactory(CatteryLookupFactory factory);
SCatteryLookup GetCatteryLookup(CReg& contacts);
// What the name yields: the breeder from a prefix, the owner from an affix (ENTRY_NONE where
// nothing was found). A one-word name yields nothing.
struct SCatteryMatch {
    int nBreeder = ENTRY_NONE;
    int nOwner = ENTRY_NONE;
};
SCatteryMatch FindCatteriesInName(const CString& name, const SCatteryLookup& lookup);

// One of the thirty ancestor boxes, top to bottom on the page.
struct SAncestorRow {
    LPCTSTR pszLabel;  // S sire, D dam, read from the animal outwards
    int nIDC;
    BOOL bSire;
    int nGeneration;  // 0 parents .. 3
    int nChildRow;    // -1: the animal itself
    int nFatherRow;   // -1: none
    int nMotherRow;
    int nPosition;  // within the generation, 0 at the top
};
constexpr int ANCESTOR_ROWS = 30;
constexpr int ANCESTOR_ROW_SIRE = 7;
constexpr int ANCESTOR_ROW_DAM = 22;
const SAncestorRow& GetAncestorRow(int nRow);

// The rectangles of the thirty boxes: columns of 15, 15, 30 percent and the rest (each at least
// three buttons wide), heights f, 2f + 4, 4f + 12, 8f + 28 for generations 3 .. 0 with
// f = (client bottom - top - 66) / 16, starting 3 pixels below top. nButtonWidth 0 counts as 10.
struct SAncestorLayout {
    int f = 0;
    int nHeights[4] = {};
    CRect rects[ANCESTOR_ROWS];
};
SAncestorLayout ComputeAncestorLayout(const CRect& client, int nTop, int nButtonWidth);

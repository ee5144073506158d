// Field codes that belong to no record: the date, the print date, the time, the currency
// symbol and the default logo, as forms and reports write them ("<Date>"); and the pictures of
// menus and trees, named by icon numbers and drawn with a command's tool-bar picture.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/DateYMD.h"

// "<" name ">".
CString MakeFieldCode(LPCTSTR name);

// The text of a global code (name compared ignoring case); empty for a name that is none of
// them. Options of the dates: "fmt=" the format, "rel=" a reference date and "relfmt=" the
// order it is written in. With bExport the export date format is used and the options are not.
CString GetGlobalFieldCodeValue(LPCTSTR name, const CStringArray& options, BOOL bExport);

// The date chosen for printing in the form print dialog; no date (the default) makes
// "<PrintDate>" give "***".
void SetPrintDate(const CDateYMD& date);
const CDateYMD& GetPrintDate();

// The command whose tool-bar picture shows an icon number; 0 when none.
UINT GetCommandIdForIcon(int nIcon);
// One icon for a group of items: the one they share, 81 for genetics reports, 41 for
// population reports, else 0.
int GetIconForIconSet(const CArray<int, int>& icons);

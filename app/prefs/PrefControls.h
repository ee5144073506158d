// The exchanges the Preferences pages share: numbers with their up-down controls, checks shown
// the other way round, lists of names, currency format lists and colour fields.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/window/Dialog.h"

// An integer of an edit, checked against its range when saved ("Please enter an integer
// between ..."); the up-down control after it (0: none) gets the range.
void DDX_PrefInt(CDataExchange* pDX, int nIDC, int& value, int nMin, int nMax, int nIDSpin = 0);
// A check box ticked while the value is 0.
void DDX_CheckInverse(CDataExchange* pDX, int nIDC, int& value);
// A drop-down list of the comma-separated names (filled when empty): the value is the index
// of the entry plus the first value.
void DDX_ComboListValue(CDataExchange* pDX, int nIDC, int& value, int nFirst, LPCTSTR names);
// A drop-down list of the offered currency formats, each shown with an example amount.
void DDX_CurrencyFormatCombo(CDataExchange* pDX, int nIDC, CString& format, BOOL bNegative);

// Amounts and times of day in dialogs: the exchange with edit boxes (with the program's
// messages on a refusal, which keep the dialog open on that edit) and the combo box that
// offers the currency patterns.
#pragma once

#include "platform/window/Dialog.h"

#include "foundation/Currency.h"
#include "foundation/CurrencyText.h"

// Flags: currencyRequired, currencyNoCheck, currencyNoPositive, currencyNoNegative
// (foundation/CurrencyText.h). After the exchange the edit shows the amount in the
// data-entry pattern.
void DDX_Currency(CDataExchange* pDX, int nIDC, CCurrencyAmount& value, UINT nFlags);

// Fills an empty combo with one line per pattern (the shown pattern, ", e.g. " and
// 1234567.89 in it) and exchanges the chosen pattern: loading selects the pattern's line (the
// first when it is not offered); saving takes the selected line's pattern.
void FillCurrencyFormatCombo(CDataExchange* pDX, int nIDC, CString& pattern, const LPCTSTR* patterns, int count);

// Flags: timeOfDayRequired, timeOfDayNoCheck (foundation/TimeOfDay.h). A time read from the
// edit leaves the text as typed (an empty one empties the edit); loading shows the time in
// the user's clock style.
void DDX_TimeOfDay(CDataExchange* pDX, int nIDC, int& nTime, UINT nFlags);

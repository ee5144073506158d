// Times of day and amounts exchanged with edit boxes, with the program's messages on a refusal
// (which keep the dialog open on that edit).
#pragma once

#include "platform/window/Dialog.h"

#include "foundation/Currency.h"

// Flags as CheckTimeOfDayEntry's (foundation/TimeOfDay.h): a time required, no checks.
void DDX_TimeOfDayValue(CDataExchange* pDX, int nIDC, int& nTime, UINT nFlags);
// Flags as CheckCurrencyEntry's (foundation/CurrencyText.h). The edit shows the amount in the
// data-entry pattern afterwards.
void DDX_CurrencyValue(CDataExchange* pDX, int nIDC, CCurrencyAmount& value, UINT nFlags);

// The program's data exchange of typed edit boxes. On a refusal each shows a warning box
// (through the program's message boxes) and fails the exchange, so that the dialog stays open
// with the focus on that control.
#pragma once

#include "platform/window/Dialog.h"

#include "foundation/DateYMD.h"
#include "foundation/Decimal.h"
#include "foundation/Measurement.h"

// ---- Dates ---------------------------------------------------------------------------------
enum : UINT {
    DDXDATE_PARTIAL = 1,   // a year alone or a year and month will do
    DDXDATE_REQUIRED = 2,  // "A date is required here"
    DDXDATE_NOCHECK = 4,   // no checks: an unreadable text leaves the date as it was
};
// The date entry format of the preferences ("DataEntryDateFormat").
CString GetDataEntryDateFormat();
// Exchanges a date with an edit box in the date entry format; after saving the edit shows
// the date as read.
void DDX_Date(CDataExchange* pDX, int nIDC, CDateYMD& date, UINT nMode);

// ---- Whole numbers -------------------------------------------------------------------------
// Stands for an empty edit box.
constexpr int DDX_INT_NONE = 1000000000;
enum : UINT {
    DDXINT_NOCHECK = 1,   // no validation
    DDXINT_REQUIRED = 2,  // "A number is expected here"
};
void DDX_IntRange(CDataExchange* pDX, int nIDC, int& value, int nMin, int nMax, UINT nFlags);

// ---- Measurements --------------------------------------------------------------------------
enum : UINT {
    DDXMEAS_STRICT = 1,       // "Invalid measurement" for a text that does not read
    DDXMEAS_POSITIVE = 4,     // "A positive measurement is expected here."
    DDXMEAS_NONNEGATIVE = 8,  // "A non-negative measurement is expected here."
};
void DDX_Measurement(CDataExchange* pDX, int nIDC, CDecimal& value, UINT nFlags);
// When saving, "a measurement between %s and %s is expected" for a value outside the limits.
void DDV_MeasurementRange(CDataExchange* pDX, const CDecimal& value, const CDecimal& minimum, const CDecimal& maximum);

// ---- Percentages ---------------------------------------------------------------------------
// A percentage as the controls show it ("100%", "35", " 35 % "); FALSE (the value unchanged)
// when it does not read, an empty text among them.
BOOL ReadPercentText(const CString& text, CDecimal& value);
// Flag 1: an empty text is refused too. A text that is no percentage gives "Invalid
// percentage".
void DDX_Percentage(CDataExchange* pDX, int nIDC, CDecimal& value, UINT nFlags = 0);
// When saving, "a percentage between %s and %s is expected" for a value outside the limits.
void DDV_PercentageRange(CDataExchange* pDX, const CDecimal& value, const CDecimal& minimum, const CDecimal& maximum);

// ---- Texts and flags -----------------------------------------------------------------------
// Exchanges the text trimmed at both ends (or at the right only); when saving a length (in
// characters) outside the limits gives "Please enter between %d and %d characters.".
void DDV_TextLength(CDataExchange* pDX, int nIDC, CString& text, int nMin, int nMax);
void DDV_TextLengthTrimRight(CDataExchange* pDX, int nIDC, CString& text, int nMin, int nMax);
// When saving, "Please enter at least %d character." (n below 2) or "... characters.".
void DDV_MinTextLength(CDataExchange* pDX, const CString& text, int n);
// A check box bound to bits of a flags word: checked when the word shares a bit with them;
// saving sets or clears those bits only.
void DDX_CheckBit(CDataExchange* pDX, int nIDC, DWORD& flags, DWORD bits);
void DDX_CheckBit(CDataExchange* pDX, int nIDC, int& flags, int bits);

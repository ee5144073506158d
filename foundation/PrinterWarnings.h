// The program-wide limit on printer warnings: the start-up check, the printer configuration
// dialogs and the print dialogs share one switch that keeps every printer warning after the
// first one back (off at start: every warning shows) and the mark that one was shown.
#pragma once

#include "platform/base/String.h"

// The switch: TRUE keeps printer warnings after the first one back.
void SetPrinterWarningsFirstOnly(BOOL bFirstOnly);
BOOL GetPrinterWarningsFirstOnly();
// A printer warning was shown (also one shown by its own message box).
void NotePrinterWarningShown();
BOOL WasPrinterWarningShown();
// Both back to their start (a test's or a new session's).
void ResetPrinterWarnings();

// Shows the text as a warning unless the switch keeps it back; TRUE when it was shown.
BOOL PrinterWarningMsg(const CString& text);
// "Error initialising printer '<printer>' - <error>" as a printer warning.
BOOL PrinterInitErrorMsg(const CString& printer, const CString& error);

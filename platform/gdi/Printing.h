// Printers: the installed printers, their paper sizes, bins and resolutions, the settings
// kept per printer configuration (DEVMODE, checked before use), and the default printer.
// A printer device context comes from CDC::CreateDC with the printer's name; the name
// "PDF" is a printer of the program's own that prints into the file StartDoc names.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"

#include <vector>

struct PrinterEntry {
    CString name;    // as CreateDC takes it
    CString driver;  // make and model
    CString port;    // where it prints ("FILE:" for the PDF printer)
    BOOL isDefault = FALSE;
};

// Every printer the print system knows, then the PDF printer.
std::vector<PrinterEntry> EnumPrinterList();
// The system's default printer; FALSE when there is none.
BOOL GetDefaultPrinterEntry(PrinterEntry& entry);
// "name,driver,port" of the default printer, empty when there is none (the classic
// profile entry "device" of section "windows").
CString GetDefaultPrinterProfileString();
// The name of the program's own PDF printer.
inline const char* PdfPrinterName()
{
    return "PDF";
}

BOOL OpenPrinter(LPCTSTR pPrinterName, HANDLE* phPrinter, void* pDefault);
BOOL ClosePrinter(HANDLE hPrinter);

// Checks settings read from outside: size, version, every field in its range, names
// terminated. Anything else is refused and the printer's defaults are used instead.
BOOL ValidateDevMode(const void* data, size_t size);
// The printer's default settings; FALSE for an unknown printer.
BOOL CreateDefaultDevMode(LPCTSTR pDeviceName, DEVMODE* pDevMode);

// DocumentProperties modes.
enum : DWORD {
    DM_UPDATE = 1,
    DM_COPY = 2,
    DM_PROMPT = 4,
    DM_MODIFY = 8,
    DM_OUT_BUFFER = DM_COPY,
    DM_IN_PROMPT = DM_PROMPT,
    DM_IN_BUFFER = DM_MODIFY
};
// With fMode 0 the size of the settings; with DM_OUT_BUFFER the printer's defaults, merged
// with pDevModeInput's fields when DM_IN_BUFFER is given (only valid input is merged);
// DM_IN_PROMPT shows the printer's settings dialog when the window layer has installed one
// and returns IDOK or IDCANCEL. A negative result for an unknown printer.
LONG DocumentProperties(HWND hWnd, HANDLE hPrinter, LPCTSTR pDeviceName, DEVMODE* pDevModeOutput,
                        const DEVMODE* pDevModeInput, DWORD fMode);

// The printer's settings dialog: edits the settings in place, TRUE for OK. The window layer
// may install its own; without one the print system's page set-up dialog is shown when the
// program runs with widgets, and DM_IN_PROMPT answers IDCANCEL when it does not.
typedef BOOL (*PrinterSettingsDialogFn)(HWND parent, LPCTSTR device, DEVMODE* settings);
void SetPrinterSettingsDialog(PrinterSettingsDialogFn fn);

// Capabilities of a printer: DC_PAPERS (WORD ids), DC_PAPERNAMES (64 characters each),
// DC_PAPERSIZE (POINT pairs, tenths of a millimetre), DC_BINS (WORD), DC_BINNAMES (24
// characters each), DC_ENUMRESOLUTIONS (LONG pairs), DC_ORIENTATION, DC_SIZE, DC_EXTRA,
// DC_DRIVER, DC_COPIES, DC_COLORDEVICE, DC_DUPLEX. Returns the number of entries (output
// may be null to ask for it), or -1.
int DeviceCapabilities(LPCTSTR pDevice, LPCTSTR pPort, WORD fwCapability, LPTSTR pOutput, const DEVMODE* pDevMode);

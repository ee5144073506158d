#include "foundation/PrinterWarnings.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

namespace {
struct SPrinterWarnings {
    BOOL bFirstOnly = FALSE;
    BOOL bShown = FALSE;
};

SPrinterWarnings& State()
{
    static SPrinterWarnings state;
    return state;
}
}  // namespace

void SetPrinterWarningsFirstOnly(BOOL bFirstOnly)
{
    State().bFirstOnly = bFirstOnly;
}

BOOL GetPrinterWarningsFirstOnly()
{
    return State().bFirstOnly;
}

void NotePrinterWarningShown()
{
    State().bShown = TRUE;
}

BOOL WasPrinterWarningShown()
{
    return State().bShown;
}

void ResetPrinterWarnings()
{
    State() = SPrinterWarnings();
}

BOOL PrinterWarningMsg(const CString& text)
{
    if (State().bFirstOnly && State().bShown)
        return FALSE;
    State().bShown = TRUE;
    WarningMsg(nullptr, 0, "%s", text);
    return TRUE;
}

BOOL PrinterInitErrorMsg(const CString& printer, const CString& error)
{
    CString text;
    text.Format(ExpandTermsInFormat("Error ~initialising~ printer '%s' - %s"), LPCTSTR(printer), LPCTSTR(error));
    return PrinterWarningMsg(text);
}

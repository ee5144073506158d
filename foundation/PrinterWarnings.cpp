#include "foundation/PrinterWarnings.h"

#include "foundation/MsgBox.h"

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

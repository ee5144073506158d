#include "exchange/window/ImportLegalWarning.h"

#include "foundation/MsgBox.h"

namespace {
BOOL s_bShown = FALSE;
}

void ShowImportLegalWarningOnce()
{
    if (s_bShown)
        return;
    // Set before the message opens, so a call made while it is on screen returns at once instead
    // of showing a second one.
    s_bShown = TRUE;
    InfoMsgRaw("ImportLegalWarning",
               "Please make sure that you have the right to use the data you are about to import. Pedigrees, show "
               "results and other records compiled by other people, clubs or registries may be protected by "
               "copyright or database rights, and their owners may not allow them to be copied.\n\nAn import "
               "that is cancelled or fails leaves the database as it was.");
}

void SetImportLegalWarningShown(BOOL bShown)
{
    s_bShown = bShown;
}

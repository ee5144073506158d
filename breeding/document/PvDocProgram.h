// What the program's start tells the breeding database: the record the command line's goto
// option names (kept until used), the tutorials the program has, and whether a tutorial was
// opened in this run. The options that change opening and idle time are
// CRegDoc::ResetPrintersOption() and CPvDoc::s_bDisableCheck.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

struct CPvDocProgramValues {
    CString m_strPendingGoto;
    CString m_strImportingTutorial;
    CString m_strPopulationTutorial;
    // Once a tutorial was opened, neither is offered again in the run.
    BOOL m_bTutorialOpened = FALSE;
};

CPvDocProgramValues& PvDocProgramValues();

// The program-wide values that start-up sets and the rest of the shell reads.
#pragma once

#include "platform/base/String.h"

// The version the program writes into its files and names in its messages and error log.
constexpr const char* PROGRAM_VERSION_TEXT = "6.20d";
// The main window's class: how a second start recognises the first.
constexpr const char* MAIN_WINDOW_CLASS_NAME = "QuorelPedivarcavy";

struct CAppGlobals {
    CString m_strProgramFolder;  // the executable's folder
    CString m_strExeName;        // the executable's name without folder
    CString m_strDataFolder;     // data files, backups, session copies, the error log
    CString m_strErrorLogPath;   // the data folder, the executable's name and ".err"
    BOOL m_bForceMainWindowSize = FALSE;
    // Set once a tutorial was opened or offered in this run (the first-run set-up reads it).
    BOOL m_bTutorialOffered = FALSE;
    BOOL m_bTipOffered = FALSE;
    // Cleared by the main frame's first activation, the one that reads its placement.
    BOOL m_bFirstFrameActivation = TRUE;
};

CAppGlobals& AppGlobals();

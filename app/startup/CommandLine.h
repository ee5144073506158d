// The command line: the program's own options besides a database to open, and the hand-over
// to a copy of the program that is already running.
//
//   pedivar [database]            open the database
//   "-goto <record>"              show that record once the database is open ("@file" reads
//                                 the description from the file, again at each later start)
//   "-datadir <folder>"           keep the data files there (a folder that can be written)
//   -forcemainwinsize             start with the default main window size
//   -install                      check the set-up after installing, then end
//   -resetprinters                drop the printer configurations of the database opened
//   -disablecheck                 no background check of the records while idle
//   -winver=<1..9>                the system level the program assumes
// An option with a value and its value are one argument (quoted) or two words in a row.
#pragma once

#include "platform/base/String.h"
#include "platform/window/DocView.h"

#include <vector>

class CPvCommandLineInfo : public CCommandLineInfo {
public:
    // One parameter, its "-" already taken off when bFlag is set.
    void ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast) override;

    BOOL m_bInstall = FALSE;
    BOOL m_bResetPrinters = FALSE;
    BOOL m_bDisableCheck = FALSE;
    // The record to show, as the goto description reads it; empty when none.
    CString m_strGoto;
    // Program-wide values the options set: the data folder ("datadir", empty when not given or
    // not usable), the default main window size, the system level (-1 when not given).
    CString m_strDataFolder;
    BOOL m_bForceMainWindowSize = FALSE;
    int m_nWindowsVersionLevel = -1;
};

// The one command line of the program.
CPvCommandLineInfo& CommandLineInfo();

// Parses the arguments (without the program's name) into the object: "-" and "--" start an
// option; everything else is a file. (A path beginning with "/" is a file, not an option.)
void ParsePvCommandLine(const std::vector<CString>& args, CCommandLineInfo& info);

// TRUE when the folder exists and this user may write to it.
BOOL IsWritableFolder(LPCTSTR lpszFolder);

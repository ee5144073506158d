// The application's commands: one small command class each, bound to their ids by one table per
// menu. The application's command routing builds the command of the id from the tables and runs
// it, or lets it set its menu item.
#pragma once

#include "platform/base/Types.h"

#include "ui/Cmd.h"
#include "ui/CmdTable.h"

#include <memory>

class CPvApp;

// The application's command tables, one per menu (and one of the commands it posts itself).
CCmdTables<CPvApp> GetAppCmdTables();
// The command object of one of the application's ids, or null when the id is none of them.
std::unique_ptr<CCmdBase> MakeAppCommand(CPvApp* pApp, UINT nID);

// The tutorial of a command (34300 shows the chooser, 34300 + k opens tutorial k).
void RunTutorialCommand(UINT nID);
// Opens a document with the desktop's program for it; a missing file gives the program's message.
BOOL OpenDocumentWithShell(LPCTSTR lpszPath);

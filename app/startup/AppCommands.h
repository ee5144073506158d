// The application's commands: one small command class each. The message map's handlers build
// the command of the id and run it; the update handler lets the same command set its menu item.
#pragma once

#include "platform/base/Types.h"

#include "ui/Cmd.h"

#include <memory>

class CPvApp;

// The command object of one of the application's ids, or null when the id is none of them.
std::unique_ptr<CCmdBase> MakeAppCommand(CPvApp* pApp, UINT nID);

// The tutorial of a command (34300 shows the chooser, 34300 + k opens tutorial k).
void RunTutorialCommand(UINT nID);
// Opens a document with the desktop's program for it; a missing file gives the program's message.
BOOL OpenDocumentWithShell(LPCTSTR lpszPath);

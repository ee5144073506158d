// The command objects of the breeding database's commands: one class per command (the lists'
// configure commands and the commands of features still to come share a template each), and
// the two classes of the configuration data's import and reset entries.
#pragma once

#include "ui/Cmd.h"

#include <memory>

class CPvDocument;

// The command object of one of the database's command ids; null for an id it does not carry.
std::unique_ptr<CCmdBase> NewPvDocCmd(CPvDocument& doc, UINT nID);

// The ids the database's message map carries outside the configuration data's ranges.
const UINT* GetPvDocCommandIds(int& nCount);

// Commands of the database that libraries built on this one carry (backups, the database
// locator): the factory gives the command object of its ids (null for any other), which the
// message map then carries too. Registering a factory twice adds nothing.
using PvDocCmdFactory = std::unique_ptr<CCmdBase> (*)(CPvDocument& doc, UINT nID);
void RegisterPvDocCmds(PvDocCmdFactory factory, const UINT* ids, int nCount);

// Builds the entries of the "Configuration Data" (bReset FALSE) or "Reset Configuration Data"
// submenu into an empty popup menu.
void BuildConfigDataMenu(HMENU hMenu, BOOL bReset);
// Registers the status-bar prompts and tips of the 256 import and reset commands.
void RegisterConfigDataPrompts();

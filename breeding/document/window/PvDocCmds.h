// The command objects of the breeding database's commands: one class per command (the lists'
// configure commands and the commands of features still to come share a template each), and
// the two classes of the configuration data's import and reset entries.
#pragma once

#include "ui/Cmd.h"
#include "ui/CmdTable.h"

#include <functional>
#include <memory>

class CPvDocument;

// The database's command tables, one per menu, then those registered by libraries built on this
// one (backups, the database locator), in the order the database asks them; the list holds
// until the next registration.
CCmdTables<CPvDocument> GetPvDocCmdTables();
// The command object of one of the database's command ids from its tables; null for an id it
// does not carry.
std::unique_ptr<CCmdBase> NewPvDocCmd(CPvDocument& doc, UINT nID);
// Adds a table of such a library's commands after the database's own; registering a table twice
// adds nothing.
void RegisterPvDocCmds(CCmdTable<CPvDocument> table);

// The exchange's services, installed by the exchange windows at start (the start checks them;
// without them, in a test of this layer alone, their commands do nothing).
// The text import of one register (its index in the database).
std::function<BOOL(CPvDocument& doc, int nReg)>& PvDocTextImportService();
// The same while a new database is set up: the user picks a file and defines its columns.
std::function<BOOL(CPvDocument& doc, int nReg)>& PvDocNewDatabaseTextImportService();
// "Import GEDCOM" into the animals.
std::function<BOOL(CPvDocument& doc)>& PvDocGedcomImportService();
// "Import From Lineovo" and "Export To Lineovo" (the XML exchange file).
std::function<BOOL(CPvDocument& doc)>& PvDocOPSXImportService();
std::function<BOOL(CPvDocument& doc)>& PvDocOPSXExportService();
// "Import Text Pedigree" into the animals.
std::function<BOOL(CPvDocument& doc)>& PvDocTextPedigreeImportService();
// "Export Web Database".
std::function<BOOL(CPvDocument& doc)>& PvDocVelquaExportService();
// "Import ~AppName~ Database" from another database file (the file offered, may be empty).
std::function<BOOL(CPvDocument& doc, LPCTSTR pszFile)>& PvDocPvDatabaseImportService();

// Builds the entries of the "Configuration Data" (bReset FALSE) or "Reset Configuration Data"
// submenu into an empty popup menu.
void BuildConfigDataMenu(HMENU hMenu, BOOL bReset);
// Builds the entries of "Text File (CSV)" of the Import submenu into an empty popup menu: each
// record kind's text import, in the order of the kinds' keys.
void BuildTextImportMenu(HMENU hMenu);
// Builds the entries of the "Go to" menu into an empty popup menu: each record kind's Go to
// command, in the kinds' order of that menu (SRecordKindPlaces::nGotoMenu).
void BuildGotoMenu(HMENU hMenu);
// Gives the database document each record kind's Go to command with the kind's register
// (RegisterRegDocGotoCmd); once is enough.
void RegisterRecordKindGotoCmds();
// Registers the status-bar prompts and tips of the import and reset commands (256 with the nine
// record kinds).
void RegisterConfigDataPrompts();

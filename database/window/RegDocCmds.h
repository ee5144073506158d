// The database document's command objects (owner CRegDoc): saving, properties, the
// document's configure entries, clearing history fields, going back and forward through the
// records shown, the jump to the Find box and the Go to entries of each register, bound to
// their ids by one table per menu. The breeding document's routing asks these tables before
// its own.
#pragma once

#include "resources/registers/ids/RegViewCommands.h"

#include "ui/Cmd.h"
#include "ui/CmdTable.h"

#include <functional>
#include <memory>

class CRegDoc;
class CMyPopupMenu;

// The database document's command tables, one per menu.
CCmdTables<CRegDoc> GetRegDocCmdTables();
// The command object of one of the database document's ids; null for an id it does not carry.
std::unique_ptr<CCmdBase> NewRegDocCmd(CRegDoc& doc, UINT nID);

// A Go to entry: the command that shows the register (checked while it is shown, greyed in a
// database without it), whose picture also stands for the register in the lists of places gone
// to. The breeding database registers one per record kind that has a Go to command; registering
// an id again gives it the new register.
void RegisterRegDocGotoCmd(UINT nID, int nRegNo);

// The Go to entry of the register numbered so (a record kind's number), whose picture stands for
// the register in menus; 0 for a number that has none.
UINT GetGotoCommandForRecordKind(int nRegNo);

// Opens a drop-down menu below the tool-bar button that was pressed: the position of the chosen
// entry, -1 for none. The main window installs it; without one the menu opens at the cursor.
using RegDocDropDownTracker = std::function<int(CMyPopupMenu& menu)>;
RegDocDropDownTracker& RegDocDropDownMenuTracker();
// Opens the tool-bar button's drop-down menu through the installed tracker (at the cursor when
// there is none): the position of the chosen entry, -1 for none.
int TrackRegDocDropDownMenu(CMyPopupMenu& menu);

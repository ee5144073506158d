// The record view's command tables, one per menu (ui/CmdTable.h). Each group's source holds its
// commands and their table; the view asks the tables in the order GetRegViewCmdTables gives.
#pragma once

#include "ui/CmdTable.h"

class CRegView;

// Record menu: adding, duplicating, updating and deleting records, bulk field changes.
CCmdTable<CRegView> GetRegViewEditCmds();
// Record menu: find, find next, searches and saved searches.
CCmdTable<CRegView> GetRegViewFindCmds();
// Tag menu.
CCmdTable<CRegView> GetRegViewTagCmds();
// Index menu.
CCmdTable<CRegView> GetRegViewIndexCmds();
// Configure menu (the view's entries).
CCmdTable<CRegView> GetRegViewConfigureCmds();
// Form menu (the view's entries).
CCmdTable<CRegView> GetRegViewFormCmds();
// Database and Tools menus (the view's entries).
CCmdTable<CRegView> GetRegViewToolsCmds();

// The record view's command groups, one per menu. Each gives the command object of the ids
// it carries and null for any other id; the view asks them in this order.
#pragma once

#include "ui/Cmd.h"

#include <memory>

class CRegView;

// Record menu: adding, duplicating, updating and deleting records, bulk field changes.
std::unique_ptr<CCmdBase> NewRegViewEditCmd(CRegView& view, UINT nID);
// Record menu: find, find next, searches and saved searches, similarity search.
std::unique_ptr<CCmdBase> NewRegViewFindCmd(CRegView& view, UINT nID);
// Tag menu.
std::unique_ptr<CCmdBase> NewRegViewTagCmd(CRegView& view, UINT nID);
// Index menu.
std::unique_ptr<CCmdBase> NewRegViewIndexCmd(CRegView& view, UINT nID);
// Configure menu (the view's entries).
std::unique_ptr<CCmdBase> NewRegViewConfigureCmd(CRegView& view, UINT nID);
// Form menu (the view's entries).
std::unique_ptr<CCmdBase> NewRegViewFormCmd(CRegView& view, UINT nID);
// Database and Tools menus (the view's entries).
std::unique_ptr<CCmdBase> NewRegViewToolsCmd(CRegView& view, UINT nID);

// The record view's command objects: the bases that decide when a view command is enabled,
// and the table that gives each command id of the view its command object. The commands
// themselves are kept by menu (record editing, find and search, tags, indexes, configure,
// forms, database and tools), each group in its own source.
#pragma once

#include "platform/base/Array.h"

#include "resources/registers/ids/RegViewCommands.h"

#include "ui/Cmd.h"
#include "ui/CmdTable.h"

#include <memory>

class CRegView;

// Enabled when the base test passes, the view's list window exists and the view shows an
// index.
class CRegViewRequiresIndexCmd : public CCmd<CRegView> {
public:
    using CCmd<CRegView>::CCmd;
    BOOL IsEnabled() override;
};

// As above, and a record is selected in the list.
class CRegViewRequiresSelectedEntCmd : public CRegViewRequiresIndexCmd {
public:
    using CRegViewRequiresIndexCmd::CRegViewRequiresIndexCmd;
    BOOL IsEnabled() override;
};

// An index is shown and it is not the search results ("subset").
class CRegViewNotSearchResultsIndexCmd : public CRegViewRequiresIndexCmd {
public:
    using CRegViewRequiresIndexCmd::CRegViewRequiresIndexCmd;
    BOOL IsEnabled() override;
};

// A record is selected and the index shown is not the search results.
class CRegViewRequiresSelectedEntButNotSearchResultsIndexCmd : public CRegViewRequiresSelectedEntCmd {
public:
    using CRegViewRequiresSelectedEntCmd::CRegViewRequiresSelectedEntCmd;
    BOOL IsEnabled() override;
};

// One mode of the tags column (0 none, 1 symbols, 2 names, 3 both): enabled when the index
// shown lists at least one record, checked when the register shows its tags column this way.
class CRegViewTagsColumnDisplayCmd : public CRegViewRequiresIndexCmd {
public:
    CRegViewTagsColumnDisplayCmd(CRegView* pOwner, UINT nID, int nMode)
        : CRegViewRequiresIndexCmd(pOwner, nID, uiCheck), m_nMode(nMode)
    {}
    BOOL IsEnabled() override;
    BOOL IsChecked() override;

    int m_nMode;
};

// A command that is a shared command class with its arguments fixed: the menus name one class
// per command, and many of them differ only in such an argument.
template <class Base, auto... Args> class CRegViewCmdWith : public Base {
public:
    CRegViewCmdWith(CRegView* pOwner, UINT nID) : Base(pOwner, nID, Args...) {}
};

// The name of the search results' index.
constexpr LPCTSTR kSearchResultsIndexName = "subset";

// The menus whose update lets the record kind add its own entries: the update step of Print
// Report (Tools), Find Next (Record) and Untag All (Tag) calls AddRecordKindMenuEntries.
enum ERecordKindMenu { kindMenuTools, kindMenuRecord, kindMenuTag };

// When the command UI is a menu's item: the record kind's entries of that menu for the
// selected record (or the register's sample record when none is selected) follow the menu's
// own entries, then a separator and the menu's "Advanced" submenu come last. Run again, it
// takes the entries of the last run away first (another record, another kind). Nothing for a
// tool-bar button.
void AddRecordKindMenuEntries(CRegView& view, CCmdUI* pCmdUI, ERecordKindMenu which);

// The saved searches' entries of the submenu whose item is being updated (Save Last Search,
// Save Last Tag Search): every entry after the submenu's first two goes; with names, a
// separator and one entry per name (at most 30) with ids nFirstId, nFirstId + 1 ... follow.
// Nothing for a tool-bar button.
void RebuildSavedSearchEntries(CCmdUI* pCmdUI, UINT nFirstId, const CStringArray& names);
// As many as the saved searches' command ids leave room for.
constexpr int kMaxSavedSearches = ID_REGVIEW_SEARCH_SAVED_EXECUTE_LAST - ID_REGVIEW_SEARCH_SAVED_EXECUTE_FIRST + 1;
static_assert(ID_REGVIEW_SEARCH_AND_TAG_SAVED_EXECUTE_LAST - ID_REGVIEW_SEARCH_AND_TAG_SAVED_EXECUTE_FIRST + 1 ==
              kMaxSavedSearches);

// The record view's command tables, one per menu, in the order the view asks them.
CCmdTables<CRegView> GetRegViewCmdTables();
// The view's commands of the analyses above the registers (the population analyses), asked
// after the view's own tables; empty until the program installs them.
CCmdTable<CRegView>& RegViewAnalysisCmds();
// The command object of one of the record view's command ids from its tables; null for an id
// the view does not carry.
std::unique_ptr<CCmdBase> NewRegViewCmd(CRegView& view, UINT nID);

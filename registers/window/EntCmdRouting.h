// Routing menu commands to records. A record kind's window share registers the command
// objects of its ids; a command then reaches a record of the register (the view's selected
// record), the register's sample record (commands that need no record), or the record that a
// row of a popup menu's item table names.
#pragma once

#include "platform/base/Array.h"
#include "platform/window/CmdTarget.h"

#include "ui/CmdTable.h"

#include <functional>
#include <memory>
#include <vector>

class CCmdBase;
class CEnt;
struct CEntMenuBinding;
class CMenu;
class CEntConfig;
class CEntMenuBuilder;
class CReg;
class CRegDoc;

// The kind's command object of an id, null for an id the kind does not know.
using EntCmdFactory = std::function<std::unique_ptr<CCmdBase>(CEnt* pEnt, UINT nID)>;
void RegisterEntCmdFactory(const CEntConfig* pConfig, EntCmdFactory factory);
// The kind's commands as its command tables, one per menu (ui/CmdTable.h): the usual way for a
// kind; its records are the owners the tables' commands are built for.
void RegisterEntCmdTables(const CEntConfig* pConfig, CCmdTables<CEnt> tables);
// What every record does with the items of its own popup menu, whatever its kind (Go To,
// Update, Tag of a bound record); a kind's own command of the same id comes first.
CCmdTable<CEnt> GetCommonEntCmds();

// The record handles the command: CN_COMMAND runs it when it is enabled, CN_UPDATE_COMMAND_UI
// (pExtra the CCmdUI) updates its element; with handler info only whether it would. FALSE when
// the kind has no command of the id.
BOOL RouteCmdToEntObject(CEnt& ent, UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
// Record n handles it when it is allocated, no change batch runs in the register and the
// document holds no display lock; otherwise FALSE.
BOOL RouteCmdToEnt(CReg& reg, int nEntry, UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
// The register's sample record handles it when no change batch runs.
BOOL RouteCmdToSampleEnt(CReg& reg, UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

// The rows of a record popup menu whose items act on particular records: each menu item's id
// names its row, the row the record, its register and the kind's command.
class CEntPopupItemTable {
public:
    enum : UINT { FIRST_ID = 33211, EMPTY_FIRST = 55000, EMPTY_LAST = 54999 };

    explicit CEntPopupItemTable(CRegDoc* pDoc = nullptr) : m_pDoc(pDoc) { Empty(); }
    void Empty();
    // Appends a row; the menu item id that stands for it.
    UINT Add(int nEntry, int nRegNo, UINT nCommand);
    int GetCount() const { return m_nCount; }
    // A command of the table's range goes to its row's record; FALSE for other ids, an entry
    // that is none, or a record that cannot take it now.
    BOOL Route(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    // Whether the id is one of the table's rows that names a record.
    BOOL IsRecordRow(UINT nID) const;

    CRegDoc* m_pDoc;
    CDWordArray m_entries;
    CDWordArray m_regNos;
    CUIntArray m_commands;
    int m_nCount = 0;
    UINT m_nFirstId = EMPTY_FIRST;
    UINT m_nLastId = EMPTY_LAST;
};

// Gives each item of the menu (submenus included) that a binding names a row of the table and
// the row's id, so that the item goes to its record; the ids taken are those of no other item
// of the menu, and a row that would clash stays empty.
void BindEntPopupItems(CMenu& menu, const std::vector<CEntMenuBinding>& bindings, CEntPopupItemTable& table);

// The kind's builder of its records' popup menus; a kind that registers none gets the base
// builder, which takes what the record itself appends.
using EntMenuBuilderFactory = std::function<std::unique_ptr<CEntMenuBuilder>()>;
void RegisterEntMenuBuilderFactory(const CEntConfig* pConfig, EntMenuBuilderFactory factory);
std::unique_ptr<CEntMenuBuilder> NewEntMenuBuilder(const CEntConfig* pConfig);

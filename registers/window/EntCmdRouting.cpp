/*
 * Turns a menu command id into a command object for one record, then runs it, updates its menu
 * element or only reports that it would be taken. Registries keyed by a kind's configuration
 * supply the kind's own commands and its menu builders. Routing by record number, to the sample
 * record or by popup row first checks that the register can take a command, and all three then
 * meet in RouteCmdToEntObject. BindEntPopupItems replaces item ids by temporary ones from a
 * CEntPopupItemTable, whose Route later turns such an id back into record and command.
 */
#include "registers/window/EntCmdRouting.h"

#include "platform/base/Exceptions.h"
#include "platform/window/Menu.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "database/window/EntMenus.h"
#include "registers/Reg.h"
#include "registers/window/EntCmds.h"
#include "registers/window/PerKindRegistry.h"

#include "ui/Cmd.h"

#include <set>
#include <utility>

namespace {
CPerKindRegistry<EntCmdFactory>& Factories()
{
    // Built on the first call, so a kind may register from a static initialiser in whatever order
    // the program's files are initialised.
    static CPerKindRegistry<EntCmdFactory> factories;
    return factories;
}

CPerKindRegistry<EntMenuBuilderFactory>& MenuBuilders()
{
    static CPerKindRegistry<EntMenuBuilderFactory> builders;
    return builders;
}
}  // namespace

void RegisterEntCmdFactory(const CEntConfig* pConfig, EntCmdFactory factory)
{
    Factories().Set(pConfig, std::move(factory));
}

void RegisterEntCmdTables(const CEntConfig* pConfig, CCmdTables<CEnt> tables)
{
    // The lambda holds its own copy of the tables object, because the parameter is gone once
    // registration returns.
    RegisterEntCmdFactory(pConfig, [tables](CEnt* pEnt, UINT nID) { return NewCmdFromTables(tables, pEnt, nID); });
}

namespace {
const SCmdRow<CEnt> kCommonEntCmds[] = {
    {ID_ENT_GOTO, &Make<CGotoEntCmd>},
    {ID_ENT_UPDATE_BOUND, &Make<CUpdateEntCmd>},
    {ID_ENT_TAG_BOUND, &Make<CTagEntCmd>},
};
}  // namespace

CCmdTable<CEnt> GetCommonEntCmds()
{
    return kCommonEntCmds;
}

BOOL RouteCmdToEntObject(CEnt& ent, UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The kind's own command first; the common ones where it has none.
    const EntCmdFactory* pFactory = Factories().Find(ent.GetConfig());
    std::unique_ptr<CCmdBase> pCmd = pFactory ? (*pFactory)(&ent, nID) : nullptr;
    if (!pCmd)
        pCmd = NewCmdFromTable(GetCommonEntCmds(), &ent, nID);
    if (!pCmd)
        return FALSE;
    // With handler info the caller only asks whether a handler exists, so this returns before the
    // code is looked at and nothing runs.
    if (pHandlerInfo)
        return TRUE;
    if (UINT(nCode) == CN_UPDATE_COMMAND_UI) {
        if (pExtra)
            pCmd->UpdateCmdUI(static_cast<CCmdUI*>(pExtra));
        return TRUE;
    }
    if (UINT(nCode) == CN_COMMAND) {
        // The command counts as handled even if it turns out to be disabled, so the id is not
        // offered to further targets.
        pCmd->ExecuteIfEnabled();
        return TRUE;
    }
    return FALSE;
}

BOOL RouteCmdToEnt(CReg& reg, int nEntry, UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The number is tested before the register is asked about it, and the record is fetched only
    // after the batch and lock tests.
    if (!IsEntryNo(nEntry) || !reg.IsEntAllocated(nEntry) || reg.IsBatchOpen())
        return FALSE;
    if (reg.GetDoc() && reg.GetDoc()->GetUpdateLockCount() > 0)
        return FALSE;
    CEnt* pEnt = reg.GetEnt(nEntry);
    return pEnt && RouteCmdToEntObject(*pEnt, nID, nCode, pExtra, pHandlerInfo);
}

BOOL RouteCmdToSampleEnt(CReg& reg, UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (reg.IsBatchOpen() || !reg.GetSampleEnt())
        return FALSE;
    return RouteCmdToEntObject(*reg.GetSampleEnt(), nID, nCode, pExtra, pHandlerInfo);
}

void CEntPopupItemTable::Empty()
{
    m_entries.RemoveAll();
    m_regNos.RemoveAll();
    m_commands.RemoveAll();
    m_nCount = 0;
    // The empty range runs backwards, from 55000 to 54999, so no id passes the range tests and
    // they need no separate check for an empty table.
    m_nFirstId = EMPTY_FIRST;
    m_nLastId = EMPTY_LAST;
}

UINT CEntPopupItemTable::Add(int nEntry, int nRegNo, UINT nCommand)
{
    // The three arrays run in parallel: one index gives the record, register and command of a row,
    // so they must grow and be emptied together.
    m_entries.Add(static_cast<DWORD>(nEntry));
    m_regNos.Add(static_cast<DWORD>(nRegNo));
    m_commands.Add(nCommand);
    ++m_nCount;
    m_nFirstId = FIRST_ID;
    // Ids follow the row index without gaps: after the third row the last id is 33211 + 3 - 1 =
    // 33213, and Route turns 33213 back into row 2.
    m_nLastId = FIRST_ID + static_cast<UINT>(m_nCount) - 1;
    return m_nLastId;
}

BOOL CEntPopupItemTable::IsRecordRow(UINT nID) const
{
    // The range test has to come first, since it keeps the array index within the rows.
    return nID >= m_nFirstId && nID <= m_nLastId && IsEntryNo(static_cast<int>(m_entries[nID - m_nFirstId]));
}

BOOL CEntPopupItemTable::Route(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID < m_nFirstId || nID > m_nLastId)
        return FALSE;
    const int row = static_cast<int>(nID - m_nFirstId);
    const int nEntry = static_cast<int>(m_entries[row]);
    if (!IsEntryNo(nEntry))
        return FALSE;
    // A register number outside the document is a program error.
    if (!m_pDoc)
        AfxThrowInvalidArgException();
    CReg* pReg = m_pDoc->GetReg(static_cast<int>(m_regNos[row]));
    if (!pReg || !pReg->IsEntAllocated(nEntry) || pReg->IsBatchOpen())
        return FALSE;
    CEnt* pEnt = pReg->GetEnt(nEntry);
    return pEnt && RouteCmdToEntObject(*pEnt, m_commands[row], nCode, pExtra, pHandlerInfo);
}

namespace {
// The ids of the menu's items, its submenus' included.
void CollectMenuIds(CMenu& menu, std::set<UINT>& ids)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        // A separator reports id 0 and an item that opens a submenu reports -1; neither is an id
        // that could clash.
        if (CMenu* pSub = menu.GetSubMenu(i))
            CollectMenuIds(*pSub, ids);
        else if (const UINT nID = menu.GetMenuItemID(i); nID != 0 && nID != UINT(-1))
            ids.insert(nID);
    }
}
}  // namespace

void BindEntPopupItems(CMenu& menu, const std::vector<CEntMenuBinding>& bindings, CEntPopupItemTable& table)
{
    std::set<UINT> taken;
    CollectMenuIds(menu, taken);
    for (const CEntMenuBinding& binding : bindings) {
        if (!binding.pReg || !IsEntryNo(binding.nEntry) || !::IsMenu(binding.hMenu))
            continue;
        CMenu* pMenu = CMenu::FromHandle(binding.hMenu);
        int pos = -1;
        // Only direct items of the bound menu are searched; an item in a submenu needs a binding
        // with that submenu's handle.
        for (int i = 0; i < pMenu->GetMenuItemCount() && pos < 0; ++i)
            if (!pMenu->GetSubMenu(i) && pMenu->GetMenuItemID(i) == binding.nID)
                pos = i;
        if (pos < 0)
            continue;
        // A temporary id that no other item of the menu has: rows that would clash stay empty
        // and send their id on as it is.
        while (taken.count(CEntPopupItemTable::FIRST_ID + UINT(table.GetCount())))
            table.Add(ENTRY_NONE, binding.pReg->GetRegNo(), 0);
        // If another item already uses 33211, row 0 was filled with ENTRY_NONE above and this item
        // gets row 1 with id 33212.
        const UINT nTemp = table.Add(binding.nEntry, binding.pReg->GetRegNo(), binding.nID);
        taken.insert(nTemp);
        CString text;
        pMenu->GetMenuString(UINT(pos), text, MF_BYPOSITION);
        // ModifyMenu sets text and state anew, so both are read first; otherwise a grayed or
        // checked item would lose its look along with its old id.
        const UINT state = pMenu->GetMenuState(UINT(pos), MF_BYPOSITION) & (MF_GRAYED | MF_CHECKED);
        pMenu->ModifyMenu(UINT(pos), MF_BYPOSITION | MF_STRING | state, nTemp, text);
    }
}

void RegisterEntMenuBuilderFactory(const CEntConfig* pConfig, EntMenuBuilderFactory factory)
{
    MenuBuilders().Set(pConfig, std::move(factory));
}

std::unique_ptr<CEntMenuBuilder> NewEntMenuBuilder(const CEntConfig* pConfig)
{
    if (const EntMenuBuilderFactory* pFactory = MenuBuilders().Find(pConfig))
        if (std::unique_ptr<CEntMenuBuilder> pBuilder = (*pFactory)())
            return pBuilder;
    return std::make_unique<CEntMenuBuilder>();
}

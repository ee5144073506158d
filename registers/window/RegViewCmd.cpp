#include "registers/window/RegViewCmd.h"

#include "platform/window/Menu.h"

#include "resources/registers/ids/RegViewCommands.h"

#include "database/RegIndex.h"
#include "database/window/EntMenus.h"
#include "fields/EntryNo.h"
#include "registers/Reg.h"
#include "registers/window/EntCmdRouting.h"
#include "registers/window/RegView.h"
#include "registers/window/RegViewCmdGroups.h"

#include <algorithm>
#include <iterator>
#include <map>

BOOL CRegViewRequiresIndexCmd::IsEnabled()
{
    return CCmd<CRegView>::IsEnabled() && m_pOwner->HasListWnd() && m_pOwner->GetCurrentIndex();
}

BOOL CRegViewRequiresSelectedEntCmd::IsEnabled()
{
    return CRegViewRequiresIndexCmd::IsEnabled() && IsEntryNo(m_pOwner->GetSelectedEnt());
}

namespace {
BOOL ShowsSearchResults(CRegView& view)
{
    const CRegIndex* pIndex = view.GetCurrentIndex();
    return pIndex && pIndex->GetName() == kSearchResultsIndexName;
}
}  // namespace

BOOL CRegViewNotSearchResultsIndexCmd::IsEnabled()
{
    return CRegViewRequiresIndexCmd::IsEnabled() && !ShowsSearchResults(*m_pOwner);
}

BOOL CRegViewRequiresSelectedEntButNotSearchResultsIndexCmd::IsEnabled()
{
    return CRegViewRequiresSelectedEntCmd::IsEnabled() && !ShowsSearchResults(*m_pOwner);
}

BOOL CRegViewTagsColumnDisplayCmd::IsEnabled()
{
    return CRegViewRequiresIndexCmd::IsEnabled() && m_pOwner->GetCurrentIndex()->GetCount() > 0;
}

BOOL CRegViewTagsColumnDisplayCmd::IsChecked()
{
    return m_pOwner->GetReg() && m_pOwner->GetReg()->GetShowTagColumn() == m_nMode;
}

namespace {
// Where the menu resource has each menu's "Advanced" submenu (the record kinds count from
// there too): Tools 0, Record 3, Tag 2; the Record menu's "More Data Entry Options" is at 2.
constexpr int kAdvancedPos[] = {0, 3, 2};
constexpr int kDataEntryPos = 2;

// A menu as the resource made it: its own entries, its "Advanced" submenu and the submenus
// the kind may add to, with their own entries' counts.
struct SMenuShape {
    HMENU hAdvanced = nullptr;
    int nOwn = 0;
    int nAdvancedOwn = 0;
    HMENU hDataEntry = nullptr;
    int nDataEntryOwn = 0;
};

std::map<HMENU, SMenuShape>& MenuShapes()
{
    static std::map<HMENU, SMenuShape> shapes;
    return shapes;
}

int FindSubMenu(CMenu& menu, HMENU hSub)
{
    for (int i = 0; hSub && i < menu.GetMenuItemCount(); ++i)
        if (CMenu* pSub = menu.GetSubMenu(i); pSub && pSub->m_hMenu == hSub)
            return i;
    return -1;
}

void TrimTo(HMENU hMenu, int nCount)
{
    if (!hMenu || !::IsMenu(hMenu))
        return;
    CMenu* pMenu = CMenu::FromHandle(hMenu);
    for (int i = pMenu->GetMenuItemCount() - 1; i >= nCount; --i)
        pMenu->DeleteMenu(UINT(i), MF_BYPOSITION);
}

int FindItem(CMenu& menu, UINT nID)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        if (menu.GetMenuItemID(i) == nID)
            return i;
    return -1;
}

// After an update step added or took away items of its menu: the menu's update goes on after
// this item wherever it now is (the update counts the change as if it were before the item).
void ContinueMenuUpdateAfterItem(CCmdUI* pCmdUI, int nCountBefore)
{
    CMenu& menu = *pCmdUI->m_pMenu;
    const int nAfter = menu.GetMenuItemCount();
    const int nNow = FindItem(menu, pCmdUI->m_nID);
    if (nNow >= 0)
        pCmdUI->m_nIndex = UINT(nNow - (nAfter - nCountBefore));
    pCmdUI->m_nIndexMax = UINT(nAfter);
}
}  // namespace

void RebuildSavedSearchEntries(CCmdUI* pCmdUI, UINT nFirstId, const CStringArray& names)
{
    if (!pCmdUI || !pCmdUI->m_pMenu)
        return;
    CMenu& menu = *pCmdUI->m_pMenu;
    const int nBefore = menu.GetMenuItemCount();
    TrimTo(menu.m_hMenu, 2);
    const int nCount = std::min(int(names.GetSize()), kMaxSavedSearches);
    if (nCount > 0)
        menu.AppendMenu(MF_SEPARATOR);
    for (int i = 0; i < nCount; ++i)
        menu.AppendMenu(MF_STRING, nFirstId + UINT(i), names[i]);
    ContinueMenuUpdateAfterItem(pCmdUI, nBefore);
}

void AddRecordKindMenuEntries(CRegView& view, CCmdUI* pCmdUI, ERecordKindMenu which)
{
    if (!pCmdUI || !pCmdUI->m_pMenu || !view.GetReg())
        return;
    CMenu& menu = *pCmdUI->m_pMenu;
    const int nBefore = menu.GetMenuItemCount();
    SMenuShape& shape = MenuShapes()[menu.m_hMenu];
    int nAdvanced = FindSubMenu(menu, shape.hAdvanced);
    if (nAdvanced < 0) {
        // First seen (or a menu made again with the same handle): as the resource has it.
        CMenu* pAdvanced = menu.GetSubMenu(kAdvancedPos[which]);
        if (!pAdvanced)
            return;
        shape = SMenuShape{};
        shape.hAdvanced = pAdvanced->m_hMenu;
        shape.nAdvancedOwn = pAdvanced->GetMenuItemCount();
        shape.nOwn = nBefore - 1;
        nAdvanced = kAdvancedPos[which];
        if (which == kindMenuRecord)
            if (CMenu* pDataEntry = menu.GetSubMenu(kDataEntryPos)) {
                shape.hDataEntry = pDataEntry->m_hMenu;
                shape.nDataEntryOwn = pDataEntry->GetMenuItemCount();
            }
    }
    // The last run's entries go; the submenu is kept to be put back at the end.
    menu.RemoveMenu(UINT(nAdvanced), MF_BYPOSITION);
    TrimTo(menu.m_hMenu, shape.nOwn);
    TrimTo(shape.hAdvanced, shape.nAdvancedOwn);
    TrimTo(shape.hDataEntry, shape.nDataEntryOwn);

    CReg& reg = *view.GetReg();
    const int nEntry = view.GetSelectedEnt();
    CEnt* pEnt = IsEntryNo(nEntry) && reg.IsEntAllocated(nEntry) ? reg.GetEnt(nEntry) : reg.GetSampleEnt();
    CMenu* pAdvanced = CMenu::FromHandle(shape.hAdvanced);
    if (pEnt && !reg.IsBatchOpen()) {
        const std::unique_ptr<CEntMenuBuilder> pBuilder = NewEntMenuBuilder(reg.GetConfig());
        switch (which) {
        case kindMenuTools:
            pBuilder->FillToolsMenu(*pEnt, menu, pAdvanced);
            break;
        case kindMenuRecord:
            pBuilder->FillRecordMenu(*pEnt, menu, shape.hDataEntry ? CMenu::FromHandle(shape.hDataEntry) : nullptr,
                                     pAdvanced);
            break;
        case kindMenuTag:
            pBuilder->FillTagMenu(*pEnt, menu, pAdvanced);
            break;
        }
    }
    const int nLast = menu.GetMenuItemCount() - 1;
    if (nLast >= 0 && !(menu.GetMenuState(UINT(nLast), MF_BYPOSITION) & MF_SEPARATOR))
        menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_POPUP, UINT_PTR(shape.hAdvanced), "Advanced");
    // The submenu's item carries a command id of its own (its prompt and picture go by it).
    MENUITEMINFO info;
    info.fMask = MIIM_ID;
    info.wID = ID_REGVIEW_ADVANCED_SUBMENU;
    ::SetMenuItemInfo(menu.m_hMenu, UINT(menu.GetMenuItemCount() - 1), TRUE, &info);
    ContinueMenuUpdateAfterItem(pCmdUI, nBefore);
}

CCmdTable<CRegView>& RegViewAnalysisCmds()
{
    static CCmdTable<CRegView> table;
    return table;
}

CCmdTables<CRegView> GetRegViewCmdTables()
{
    static CCmdTable<CRegView> tables[] = {
        GetRegViewEditCmds(),      GetRegViewFindCmds(), GetRegViewTagCmds(),   GetRegViewIndexCmds(),
        GetRegViewConfigureCmds(), GetRegViewFormCmds(), GetRegViewToolsCmds(), {}};
    // Installed after the first call, perhaps (tests install and remove them).
    tables[std::size(tables) - 1] = RegViewAnalysisCmds();
    return tables;
}

std::unique_ptr<CCmdBase> NewRegViewCmd(CRegView& view, UINT nID)
{
    return NewCmdFromTables(GetRegViewCmdTables(), &view, nID);
}

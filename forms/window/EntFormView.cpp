/*
 * Keeps a view of the form pane in step with a register, the record shown and the form chosen. An
 * update or a new register leads to OnUpdate, which chooses the form name and hands it to the
 * derived view's ShowForm; a new record alone by default only renews the status text. For a
 * context menu, AppendRecordMenu runs before TrackContextMenu: it fills the table of rows that
 * OnCmdMsg consults, and tracking acts on the chosen row and empties the table.
 */
#include "forms/window/EntFormView.h"

#include "platform/window/Frame.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/Ent.h"
#include "database/window/EntMenus.h"
#include "database/window/RegDocCmds.h"
#include "registers/CurrentForm.h"
#include "registers/Reg.h"
#include "registers/window/EntViewManager.h"

#include "ui/controls/MyMenu.h"

#include <algorithm>
#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CEntFormView, CStatusBarView)

CEntFormView::CEntFormView()
{
    m_bWantStatusBar = TRUE;
    AddPaneKey(kDocumentPaneId);
}

void CEntFormView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CEntFormView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    m_bFirstTime = FALSE;
    if (m_pReg) {
        if (!(lHint & 1))
            m_pReg->ResetFormHierarchy();
        // The name is stored before ShowForm and the caption refresh run, so both find the new
        // name in GetDisplayedFormName.
        m_strDisplayedForm = ChooseCurrentFormName(*m_pReg, GetFormType());
        ShowForm(m_strDisplayedForm);
        if (GetSafeHwnd())
            if (auto* pManager = dynamic_cast<CEntViewManager*>(GetParent()))
                pManager->RefreshCaption();
    }
    if (GetSafeHwnd())
        CStatusBarView::OnUpdate(pSender, lHint, pHint);
}

void CEntFormView::SetRecord(CReg* pReg, const void* pSource, int nEntry)
{
    // The form pane's views serve every register in turn: another register's record brings
    // that register's forms.
    if (pReg && pReg != m_pReg) {
        m_pReg = pReg;
        // The old number would name some other record in the new register, so it is cleared before
        // the hook runs. Going from record 12 of one register to record 5 of another, m_nEntry
        // passes 12, ENTRY_NONE, 5, and HasDisplayedRecord is false in between.
        m_nEntry = ENTRY_NONE;
        OnRegisterAttached();
    }
    m_pSource = pSource;
    m_nEntry = nEntry;
    OnRecordChanged();
}

void CEntFormView::OnRegisterAttached()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CEntFormView::OnRecordChanged()
{
    UpdateStatusText();
}

BOOL CEntFormView::HasDisplayedRecord() const
{
    // The range is tested before the register is asked, so a number such as 1048576, one past
    // 0xFFFFF, does not reach IsEntAllocated. The source is only tested for null.
    return m_pReg && m_pSource && m_nEntry != ENTRY_NONE && m_nEntry >= 0 && m_nEntry <= 0xFFFFF &&
           m_pReg->IsEntAllocated(m_nEntry);
}

CString CEntFormView::GetRecordText() const
{
    return HasDisplayedRecord() ? m_pReg->GetEntText(m_nEntry) : CString();
}

void CEntFormView::UpdateStatusText()
{
    if (GetSafeHwnd())
        SetStatusText(GetRecordText());
}

// ---- The context menu ------------------------------------------------------------------------

namespace {
// Binds every entry of the menu that no binding names yet to the record.
void BindRemainingItems(CMenu& menu, CReg& reg, int nEntry, std::vector<CEntMenuBinding>& bindings)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        if (CMenu* pSub = menu.GetSubMenu(i)) {
            BindRemainingItems(*pSub, reg, nEntry, bindings);
            continue;
        }
        const UINT nID = menu.GetMenuItemID(i);
        if (nID == 0 || nID == UINT(-1))
            continue;
        // Menu handle and id together identify an entry: the same id in two submenus needs two
        // bindings.
        const BOOL bound = std::any_of(bindings.begin(), bindings.end(), [&](const CEntMenuBinding& b) {
            return b.hMenu == menu.GetSafeHmenu() && b.nID == nID;
        });
        if (!bound)
            bindings.push_back({menu.GetSafeHmenu(), nID, &reg, nEntry});
    }
}

// The states of the context menu's entries: the view's routing first (the record's entries
// among it), then the main window's (the form pane's commands).
class CContextMenuRoute : public CCmdTarget {
public:
    explicit CContextMenuRoute(CEntFormView& view) : m_view(view) {}
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (m_view.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        CWnd* pMain = AfxGetMainWnd();
        CWnd* pNext = pMain && pMain->GetSafeHwnd() && pMain != &m_view ? pMain : m_view.GetParent();
        return pNext && pNext->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

private:
    CEntFormView& m_view;
};
}  // namespace

void CEntFormView::AppendRecordMenu(CMenu& menu, CReg* pReg, int nEntry)
{
    // Emptied before the early returns, so that no rows of a former record stay behind when this
    // one has no menu.
    m_popupTable.Empty();
    if (!pReg || !IsEntryNo(nEntry) || !pReg->IsEntAllocated(nEntry))
        return;
    CEnt* pEnt = pReg->GetEnt(nEntry);
    CMenu sub;
    if (!pEnt || !sub.CreatePopupMenu())
        return;
    const std::unique_ptr<CEntMenuBuilder> pBuilder = NewEntMenuBuilder(pReg->GetConfig());
    pBuilder->BuildPopupMenu(*pEnt, sub);
    std::vector<CEntMenuBinding> bindings = pBuilder->GetBindings();
    // The register pane would send the record's own entries to its selected record.
    BindRemainingItems(sub, *pReg, nEntry, bindings);
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    CString title = pReg->GetEntName(nEntry);
    title.Replace("&", "&&");
    // The count is read before Detach, which leaves sub without a handle. Detach hands the popup
    // over to the parent menu; otherwise sub's destructor would destroy it on return, and the
    // handles in bindings would be dead.
    const UINT flags = sub.GetMenuItemCount() > 0 ? MF_POPUP : (MF_POPUP | MF_GRAYED | MF_DISABLED);
    menu.AppendMenu(flags, reinterpret_cast<UINT_PTR>(sub.Detach()), title);
    if (HBITMAP picture = GetCommandMenuPicture(ID_ENT_GOTO)) {
        MENUITEMINFO info;
        info.fMask = MIIM_BITMAP;
        info.hbmpItem = picture;
        ::SetMenuItemInfo(menu.GetSafeHmenu(), UINT(menu.GetMenuItemCount() - 1), TRUE, &info);
    }
    m_popupTable.m_pDoc = pReg->GetDoc();
    BindEntPopupItems(menu, bindings, m_popupTable);
}

UINT CEntFormView::TrackContextMenu(CMenu& menu, CPoint ptScreen)
{
    SetMenuPictures(&menu);
    // TrackPopupMenu returns only when the menu has closed, and WM_INITMENUPOPUP arrives
    // meanwhile; the flag tells WindowProc that the popup belongs to this menu. TPM_RETURNCMD
    // makes the chosen id the return value, 0 for none, in place of a WM_COMMAND message.
    m_bTrackingMenu = TRUE;
    const UINT chosen =
        UINT(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, ptScreen.x, ptScreen.y, this));
    m_bTrackingMenu = FALSE;
    // A record's entry is never sent on: its id means something else to everyone else.
    const BOOL bRecordEntry = chosen != 0 && m_popupTable.IsRecordRow(chosen);
    if (bRecordEntry)
        m_popupTable.Route(chosen, CN_COMMAND, nullptr, nullptr);
    // Emptied only after Route has used the rows, and before the caller sends on another command,
    // which OnCmdMsg would otherwise offer to the old rows first.
    m_popupTable.Empty();
    return bRecordEntry ? 0 : chosen;
}

CString CEntFormView::ChooseRecentForm(const CStringArray& names) const
{
    CConfigObjectMapMgr* pForms = m_pReg ? m_pReg->GetUserFormMapMgr(GetFormType()) : nullptr;
    CMyPopupMenu menu;
    // Ids from 56000 upward, in the list's order.
    constexpr UINT kFirstId = 56000;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        int nId = -1;
        const UINT picture = pForms && pForms->m_ids.Lookup(names[i], nId) ? GetGotoCommandForRecordKind(nId) : 0;
        menu.AppendItem(MF_STRING, kFirstId + UINT(i), 0, names[i], -1, picture ? int(picture) : -1);
    }
    const int chosen = TrackRegDocDropDownMenu(menu);
    // The result is used as a position in names: the third name has the id 56002 and is picked by
    // the result 2. Anything outside the list gives an empty string.
    return chosen >= 0 && chosen < names.GetSize() ? names[chosen] : CString();
}

BOOL CEntFormView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if ((UINT(nCode) == CN_COMMAND || UINT(nCode) == CN_UPDATE_COMMAND_UI) &&
        m_popupTable.Route(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CStatusBarView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CEntFormView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITMENUPOPUP && m_bTrackingMenu) {
        if (CMenu* pMenu = CMenu::FromHandle(reinterpret_cast<HMENU>(wParam))) {
            CContextMenuRoute route(*this);
            AfxUpdateMenuPopup(&route, pMenu, TRUE);
            SetMenuPictures(pMenu);
        }
        // Returning here keeps the base class from handling the same popup again. Each submenu
        // gets its own message as it opens, so states and pictures are set one level at a time.
        return 0;
    }
    return CStatusBarView::WindowProc(message, wParam, lParam);
}

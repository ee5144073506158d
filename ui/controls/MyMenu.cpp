// Building the program's menus: items and submenus, loading from resources, commands with
// their state, popup menus, and menu characters. Measuring and drawing are in MyMenuDraw.cpp.
#include "ui/controls/MyMenu.h"

#include "platform/gdi/ImageList.h"
#include "platform/window/ResourceData.h"
#include "platform/window/Wnd.h"

#include "foundation/CharTables.h"
#include "foundation/Terms.h"

#include "ui/controls/MenuCommandTables.h"

#include <cstdint>

// ---- CMyMenu: items ----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMyMenu, CMenu)

CMyMenu::CMyMenu() = default;

CMyMenu::~CMyMenu()
{
    DestroyItems();
}

CMyMenuItem* CMyMenu::GetItem(int nPosition) const
{
    if (nPosition < 0 || nPosition >= m_items.GetSize())
        return nullptr;
    return static_cast<CMyMenuItem*>(m_items[nPosition]);
}

CMyMenu* CMyMenu::GetRootMenu()
{
    CMyMenu* menu = this;
    while (menu->m_pParent)
        menu = menu->m_pParent;
    return menu;
}

CMyMenu* CMyMenu::FromHandle(HMENU hMenu)
{
    return dynamic_cast<CMyMenu*>(CMenu::FromHandle(hMenu));
}

int CMyMenu::FindItemPosition(UINT_PTR nID) const
{
    for (int i = 0; i < m_items.GetSize(); ++i)
        if (GetItem(i)->m_nID == nID)
            return i;
    return -1;
}

int CMyMenu::ResolvePosition(UINT nPosition, UINT nFlags) const
{
    if (nFlags & MF_BYPOSITION)
        return int(nPosition) >= 0 && int(nPosition) < m_items.GetSize() ? int(nPosition) : -1;
    return FindItemPosition(nPosition);
}

void CMyMenu::AdoptSubMenu(CMyMenu* pSubMenu)
{
    if (!pSubMenu)
        return;
    for (int i = 0; i < m_submenus.GetSize(); ++i)
        if (m_submenus[i] == pSubMenu)
            return;
    m_submenus.Add(pSubMenu);
    pSubMenu->m_pParent = this;
}

void CMyMenu::ReleaseSubMenu(HMENU hSubMenu, BOOL bDelete)
{
    for (int i = 0; i < m_submenus.GetSize(); ++i) {
        auto* sub = static_cast<CMyMenu*>(m_submenus[i]);
        if (sub->m_hMenu != hSubMenu)
            continue;
        m_submenus.RemoveAt(i);
        sub->m_pParent = nullptr;
        if (bDelete)
            delete sub;
        return;
    }
}

BOOL CMyMenu::InsertItem(UINT nPosition, UINT nFlags, UINT_PTR nID, LPCTSTR text, int nImageSource, int nImageCommand)
{
    if (!(nFlags & MF_BYPOSITION)) {
        const int at = FindItemPosition(nPosition);
        if (at < 0)
            return FALSE;
        return InsertItem(UINT(at), nFlags | MF_BYPOSITION, nID, text, nImageSource, nImageCommand);
    }
    if (nID == 0)
        nFlags |= MF_BYPOSITION | MF_SEPARATOR;
    if (nFlags & MF_POPUP)
        AdoptSubMenu(FromHandle(reinterpret_cast<HMENU>(nID)));
    auto* item = new CMyMenuItem;
    item->m_nFlags = nFlags | MF_OWNERDRAW;
    item->m_nID = nID;
    item->m_strText = ExpandTerms(text ? text : "");
    item->m_nImageSource = nImageSource;
    item->m_nImageCommand = nImageCommand;
    item->m_pMenu = this;
    const int count = int(m_items.GetSize());
    const int at = int(nPosition) < 0 || int(nPosition) > count ? count : int(nPosition);
    m_items.InsertAt(at, item);
    const BOOL ok = InsertMenu(UINT(at), (nFlags | MF_OWNERDRAW | MF_BYPOSITION) & ~UINT(MF_STRING), nID,
                               reinterpret_cast<LPCTSTR>(item));
    if (!ok) {
        m_items.RemoveAt(at);
        delete item;
    }
    return ok;
}

BOOL CMyMenu::AppendItem(UINT nFlags, UINT_PTR nID, UINT nTextCommand, LPCTSTR text, int nImageSource,
                         int nImageCommand)
{
    CString label = text ? text : "";
    const UINT textCommand = nTextCommand ? nTextCommand : UINT(nID);
    if (label.IsEmpty() && !(nFlags & MF_POPUP))
        LookupMenuCommandText(textCommand, label);
    // A submenu's handle is no command: its picture comes from an alias or nothing.
    if (nImageCommand == -1 && !(nFlags & MF_POPUP))
        nImageCommand = int(textCommand);
    return InsertItem(UINT(-1), nFlags | MF_BYPOSITION, nID, label, nImageSource, nImageCommand);
}

BOOL CMyMenu::AppendSeparator()
{
    return InsertItem(UINT(-1), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr, -1, -1);
}

BOOL CMyMenu::InsertSeparator(UINT nPosition, UINT nFlags)
{
    return InsertItem(nPosition, nFlags | MF_SEPARATOR, 0, nullptr, -1, -1);
}

BOOL CMyMenu::AppendPopup(UINT nFlags, CMyMenu* pSubMenu, LPCTSTR text, int nImageSource, int nImageCommand)
{
    if (!pSubMenu || !pSubMenu->m_hMenu)
        return FALSE;
    if (pSubMenu->GetItemCount() == 0)
        nFlags |= MF_GRAYED | MF_DISABLED;
    return InsertItem(UINT(-1), nFlags | MF_POPUP | MF_BYPOSITION, reinterpret_cast<UINT_PTR>(pSubMenu->m_hMenu), text,
                      nImageSource, nImageCommand);
}

BOOL CMyMenu::AppendPopupOfCommands(UINT nFlags, CMyMenu* pSubMenu, LPCTSTR text, int nImageSource, int nImageCommand,
                                    std::initializer_list<int> commands)
{
    if (!pSubMenu)
        return FALSE;
    for (int id : commands) {
        if (id == -1)
            break;
        pSubMenu->AppendItem(nFlags, UINT_PTR(id), 0, nullptr, -1, -1);
    }
    return AppendPopup(nFlags, pSubMenu, text, nImageSource, nImageCommand);
}

BOOL CMyMenu::ModifyItem(UINT nPosition, UINT nFlags, UINT_PTR nID, LPCTSTR text, int nImageSource, int nImageCommand)
{
    const int at = ResolvePosition(nPosition, nFlags);
    CMyMenuItem* item = GetItem(at);
    if (!item)
        return FALSE;
    if (item->IsPopup() && (!(nFlags & MF_POPUP) || item->m_nID != nID))
        ReleaseSubMenu(reinterpret_cast<HMENU>(item->m_nID), FALSE);
    if (nID == 0)
        nFlags |= MF_SEPARATOR;
    if (nFlags & MF_POPUP)
        AdoptSubMenu(FromHandle(reinterpret_cast<HMENU>(nID)));
    item->m_nFlags = (nFlags & ~UINT(MF_BYPOSITION)) | MF_OWNERDRAW;
    item->m_nID = nID;
    item->m_strText = ExpandTerms(text ? text : "");
    item->m_nImageSource = nImageSource;
    item->m_nImageCommand = nImageCommand;
    item->m_bImageResolved = 0;
    return ModifyMenu(UINT(at), (nFlags | MF_OWNERDRAW | MF_BYPOSITION), nID, reinterpret_cast<LPCTSTR>(item));
}

BOOL CMyMenu::RemoveItem(UINT nPosition, UINT nFlags, BOOL bDeleteSubMenu)
{
    const int at = ResolvePosition(nPosition, nFlags);
    CMyMenuItem* item = GetItem(at);
    if (!item)
        return FALSE;
    const BOOL wasPopup = item->IsPopup();
    const HMENU sub = reinterpret_cast<HMENU>(item->m_nID);
    m_items.RemoveAt(at);
    delete item;
    const BOOL ok = RemoveMenu(UINT(at), MF_BYPOSITION);
    if (wasPopup)
        ReleaseSubMenu(sub, bDeleteSubMenu);
    return ok;
}

int CMyMenu::GetItemText(UINT nPosition, CString& text, UINT nFlags) const
{
    const CMyMenuItem* item = GetItem(ResolvePosition(nPosition, nFlags));
    text = item ? item->m_strText : CString();
    return text.GetLength();
}

BOOL CMyMenu::SetItemImageCommand(UINT nPosition, UINT nFlags, int nImageCommand)
{
    CMyMenuItem* item = GetItem(ResolvePosition(nPosition, nFlags));
    if (!item)
        return FALSE;
    item->m_nImageCommand = nImageCommand;
    return TRUE;
}

CMyMenu* CMyMenu::NewSubMenu()
{
    auto* sub = new CMyMenu;
    sub->CreateMenu();
    return sub;
}

void CMyMenu::DestroyItems()
{
    for (int i = 0; i < m_submenus.GetSize(); ++i)
        static_cast<CMyMenu*>(m_submenus[i])->m_pParent = nullptr;
    m_submenus.RemoveAndDeleteAll();
    m_items.RemoveAndDeleteAll();
    if (m_bOwnsCheckImages) {
        delete m_pCheckImages;
    }
    m_pCheckImages = nullptr;
    m_imageSources.RemoveAll();
    m_imageIds.clear();
    m_imageLists.clear();
    if (m_hMenu)
        DestroyMenu();
}

BOOL CMyMenu::LoadMenu(UINT nIDResource)
{
    const AFX_MENU_RES* res = AfxFindMenuResource(nIDResource);
    if (!res)
        return FALSE;
    if (m_hMenu)
        DestroyItems();
    if (!CreateMenu())
        return FALSE;
    // The stack of open submenus and, per level, the item that opened it.
    std::vector<CMyMenu*> stack{this};
    std::vector<CMyMenuItem*> openers{nullptr};
    for (int i = 0; i < res->count; ++i) {
        const AFX_MENUITEM_RES& r = res->items[i];
        while (stack.size() > size_t(r.depth) + 1) {
            stack.pop_back();
            openers.pop_back();
        }
        CMyMenu* level = stack.back();
        if (r.flags & MF_POPUP) {
            auto* sub = new CMyMenu;
            sub->CreatePopupMenu();
            // Submenus show the root's check pictures without owning them.
            sub->m_pCheckImages = m_pCheckImages;
            sub->m_bOwnsCheckImages = 0;
            sub->m_bCheckImageWhenHighlighted = m_bCheckImageWhenHighlighted;
            sub->m_bCheckImageAlways = m_bCheckImageAlways;
            level->AppendItem(r.flags, reinterpret_cast<UINT_PTR>(sub->m_hMenu), 0, r.text, -1, -1);
            stack.push_back(sub);
            openers.push_back(level->GetItem(level->GetItemCount() - 1));
            continue;
        }
        level->AppendItem(r.flags, r.id, 0, r.text, -1, -1);
        UINT alias = 0;
        if (stack.size() >= 3 && openers.back() && openers.back()->m_nImageCommand == -1 &&
            menutables::LookupSubmenuImageAlias(r.id, alias))
            openers.back()->m_nImageCommand = int(alias);
    }
    return TRUE;
}

// ---- Commands with their state -------------------------------------------------------------------

BOOL CMyMenu::AppendCommand(CMyMenu* pMenu, UINT nID, int nImageSource, int nImageCommand, CWnd* pTarget, LPCTSTR text)
{
    if (!pMenu)
        return FALSE;
    CPopupMenuCmdUI ui(nID);
    ui.DoUpdate(pTarget, FALSE);
    const CString label = !ui.m_strText.IsEmpty() ? ui.m_strText : CString(text ? text : "");
    if (label.IsEmpty())
        return FALSE;
    if (!pMenu->InsertItem(UINT(-1), MF_BYPOSITION, nID, label, nImageSource, nImageCommand))
        return FALSE;
    if (!ui.m_bEnabled)
        pMenu->EnableMenuItem(nID, MF_BYCOMMAND | MF_GRAYED);
    if (ui.m_nCheck) {
        if (ui.m_bRadio)
            pMenu->CheckMenuRadioItem(nID, nID, nID, MF_BYCOMMAND);
        else
            pMenu->CheckMenuItem(nID, MF_BYCOMMAND | MF_CHECKED);
    }
    return TRUE;
}

void CMyMenu::UpdateMenuItems(CMyMenu* pMenu, CWnd* pTarget)
{
    if (!pMenu)
        return;
    for (int i = 0; i < pMenu->GetItemCount(); ++i) {
        CMyMenuItem* item = pMenu->GetItem(i);
        if (item->IsSeparator())
            continue;
        if (item->IsPopup()) {
            UpdateMenuItems(FromHandle(reinterpret_cast<HMENU>(item->m_nID)), pTarget);
            continue;
        }
        CPopupMenuCmdUI ui(UINT(item->m_nID));
        ui.DoUpdate(pTarget, FALSE);
        if (!ui.m_strText.IsEmpty())
            pMenu->ModifyItem(UINT(i), MF_BYPOSITION | (item->m_nFlags & ~UINT(MF_OWNERDRAW)), item->m_nID,
                              ui.m_strText, -1, -1);
        pMenu->EnableMenuItem(UINT(i), MF_BYPOSITION | (ui.m_bEnabled ? MF_ENABLED : MF_GRAYED));
    }
}

// ---- Popup menus -------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMyPopupMenu, CMyMenu)

CMyPopupMenu::CMyPopupMenu() : m_pRoot(this)
{
    CreatePopupMenu();
}

void CMyPopupMenu::SetPosition(CWnd* pWnd, int x, int y, UINT nFlags)
{
    if (!m_pOwner)
        m_pOwner = pWnd;
    m_nPositionFlags = nFlags & 0xC;
    m_x = x;
    m_y = y;
    if (m_bRelativePosition && pWnd && pWnd->GetSafeHwnd()) {
        CRect r;
        pWnd->GetWindowRect(&r);
        m_x += r.left;
        m_y += r.top;
    }
}

UINT CMyPopupMenu::Track(UINT nFlags)
{
    if (GetItemCount() == 0)
        return 0;
    return UINT(TrackPopupMenu(nFlags | TPM_RETURNCMD, m_x, m_y, m_pOwner));
}

UINT CMyPopupMenu::TrackEx(UINT nFlags, LPTPMPARAMS lpParams)
{
    if (GetItemCount() == 0)
        return 0;
    return UINT(TrackPopupMenuEx(nFlags | TPM_RETURNCMD, m_x, m_y, m_pOwner, lpParams));
}

CMyMenu* CMyPopupMenu::NewSubMenu()
{
    auto* sub = new CMyPopupMenu;
    sub->m_pOwner = m_pOwner;
    sub->m_bRelativePosition = m_bRelativePosition;
    sub->m_nPositionFlags = m_nPositionFlags;
    sub->m_pRoot = m_pRoot;
    return sub;
}

BOOL CMyPopupMenu::InsertItem(UINT nPosition, UINT nFlags, UINT_PTR nID, LPCTSTR text, int nImageSource,
                              int nImageCommand)
{
    return CMyMenu::InsertItem(nPosition, nFlags, nID, text, nImageSource, nImageCommand);
}

BOOL CMyPopupMenu::AppendItem(UINT nFlags, UINT_PTR nID, UINT nTextCommand, LPCTSTR text, int nImageSource,
                              int nImageCommand)
{
    return CMyMenu::AppendItem(nFlags, nID, nTextCommand, text, nImageSource, nImageCommand);
}

// ---- Menu characters ------------------------------------------------------------------------------

LRESULT MenuCharToCommand(UINT nChar, CMenu* pMenu)
{
    auto* menu = dynamic_cast<CMyMenu*>(pMenu);
    if (!menu)
        return 0;
    CString pattern("&");
    std::string one;
    Utf8::Append(one, nChar);
    pattern += CString(one.c_str());
    pattern.MakeUpper();
    for (int i = 0; i < menu->GetItemCount(); ++i) {
        CString text = menu->GetItem(i)->m_strText;
        text.MakeUpper();
        if (text.Find(pattern) >= 0)
            return MAKELRESULT(WORD(i), MNC_EXECUTE);
    }
    return 0;
}

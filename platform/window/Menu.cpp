// Menus and command UI.
#include "platform/window/Menu.h"

#include "platform/window/ResourceData.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowInternal.h"

#include "platform/gdi/DCInternal.h"

#include <QAction>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidgetAction>
#include <QActionGroup>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace pvwin {
namespace {

struct MenuItem {
    UINT flags = 0;
    UINT_PTR id = 0;
    CString text;
    HMENU sub = nullptr;
    ULONG_PTR data = 0;
};

struct MenuData {
    std::vector<MenuItem> items;
    bool popup = false;
    CMenu* owner = nullptr;                // the CMenu that made owner-drawn items
    std::unique_ptr<CMenu> standIn;        // FromHandle when nobody attached one
    UINT defaultItem = UINT(-1);
};

struct MenuTable {
    std::unordered_map<HMENU, std::unique_ptr<MenuData>> menus;
    std::unordered_map<HMENU, CMenu*> attached;
    UINT_PTR next = 0x20000;
    AfxPopupMenuHook hook;
};

MenuTable& menus()
{
    static MenuTable t;
    return t;
}

MenuData* menuData(HMENU h)
{
    auto& m = menus().menus;
    auto it = m.find(h);
    return it == m.end() ? nullptr : it->second.get();
}

HMENU newMenu(bool popup)
{
    MenuTable& t = menus();
    HMENU h = reinterpret_cast<HMENU>(t.next);
    t.next += 4;
    auto d = std::make_unique<MenuData>();
    d->popup = popup;
    t.menus.emplace(h, std::move(d));
    return h;
}

void destroyMenu(HMENU h)
{
    MenuData* d = menuData(h);
    if (!d)
        return;
    std::vector<HMENU> subs;
    for (auto& it : d->items)
        if (it.sub)
            subs.push_back(it.sub);
    menus().menus.erase(h);
    menus().attached.erase(h);
    for (HMENU s : subs)
        destroyMenu(s);
}

// The item addressed by position or command id; for ids, searches sub-menus too.
MenuItem* findItem(HMENU h, UINT nItem, UINT flags, HMENU* pOwner = nullptr, int* pPos = nullptr)
{
    MenuData* d = menuData(h);
    if (!d)
        return nullptr;
    if (flags & MF_BYPOSITION) {
        if (nItem >= d->items.size())
            return nullptr;
        if (pOwner)
            *pOwner = h;
        if (pPos)
            *pPos = int(nItem);
        return &d->items[nItem];
    }
    for (size_t i = 0; i < d->items.size(); ++i) {
        MenuItem& it = d->items[i];
        if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == nItem) {
            if (pOwner)
                *pOwner = h;
            if (pPos)
                *pPos = int(i);
            return &it;
        }
        if (it.sub)
            if (MenuItem* found = findItem(it.sub, nItem, flags, pOwner, pPos))
                return found;
    }
    return nullptr;
}

MenuItem makeItem(UINT nFlags, UINT_PTR nID, LPCTSTR text)
{
    MenuItem it;
    // (The old MF_APPEND/MF_CHANGE/MF_DELETE/MF_REMOVE share their bits with item flags such
    // as MF_OWNERDRAW and are not removed.)
    it.flags = nFlags & ~MF_BYPOSITION;
    if (nFlags & MF_POPUP) {
        it.sub = reinterpret_cast<HMENU>(nID);
        it.id = UINT_PTR(-1);
        if (MenuData* sd = menuData(it.sub))
            sd->popup = true;
    } else {
        it.id = nID;
    }
    if (nFlags & MF_OWNERDRAW)
        it.data = reinterpret_cast<ULONG_PTR>(text);
    else if (!(nFlags & MF_SEPARATOR) && !(nFlags & MF_BITMAP))
        it.text = text ? text : "";
    return it;
}

QString menuText(const CString& s)
{
    // The desktop's "\t" separates the shortcut text; "&" marks the mnemonic in both.
    return QString::fromUtf8(s.GetString());
}

void fillQMenu(QMenu* qm, HMENU h, HWND owner, bool returnCmd, UINT* chosen);

// The menu whose owner-drawn item is being measured (WM_MEASUREITEM carries no menu).
HMENU g_measuring = nullptr;

// An owner-drawn item: the owner window measures it (WM_MEASUREITEM) and draws it
// (WM_DRAWITEM with ODT_MENU and the menu handle in hwndItem).
class OwnerDrawnItem : public QWidget {
public:
    OwnerDrawnItem(QWidget* parent, HMENU menu, HWND owner, const MenuItem& item, QAction* action)
        : QWidget(parent), m_menu(menu), m_owner(owner), m_id(UINT(item.id)), m_data(item.data),
          m_flags(item.flags), m_action(action)
    {
        setMouseTracking(true);
        MEASUREITEMSTRUCT mis{ODT_MENU, 0, m_id, 0, 0, m_data};
        HMENU before = g_measuring;
        g_measuring = m_menu;
        if (IsWindow(m_owner))
            SendMessage(m_owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        g_measuring = before;
        m_size = QSize(std::max<int>(int(mis.itemWidth), 16), std::max<int>(int(mis.itemHeight), 8));
    }
    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        UINT state = (m_hover ? ODS_SELECTED : 0) | ((m_flags & MF_GRAYED) ? ODS_GRAYED : 0) |
                     ((m_flags & (MF_GRAYED | MF_DISABLED)) ? ODS_DISABLED : 0) | ((m_flags & MF_CHECKED) ? ODS_CHECKED : 0);
        HDC dc = pedivar::gdi::CreatePainterDC(&p, width(), height());
        DRAWITEMSTRUCT dis{ODT_MENU, 0, m_id, ODA_DRAWENTIRE, state, reinterpret_cast<HWND>(m_menu), dc,
                           RECT{0, 0, width(), height()}, m_data};
        if (IsWindow(m_owner))
            SendMessage(m_owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        pedivar::gdi::ReleasePainterDC(dc);
    }
    void enterEvent(QEnterEvent*) override
    {
        m_hover = true;
        update();
    }
    void leaveEvent(QEvent*) override
    {
        m_hover = false;
        update();
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (m_flags & (MF_GRAYED | MF_DISABLED))
            return;
        QAction* a = m_action;
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        if (a)
            a->trigger();
    }

private:
    HMENU m_menu;
    HWND m_owner;
    UINT m_id;
    ULONG_PTR m_data;
    UINT m_flags;
    QAction* m_action;
    QSize m_size;
    bool m_hover = false;
};

QAction* addItemAction(QMenu* qm, HMENU menu, MenuItem& it, HWND owner, bool returnCmd, UINT* chosen)
{
    if (it.flags & MF_SEPARATOR)
        return qm->addSeparator();
    if ((it.flags & MF_OWNERDRAW) && !it.sub) {
        auto* wa = new QWidgetAction(qm);
        wa->setDefaultWidget(new OwnerDrawnItem(qm, menu, owner, it, wa));
        wa->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
        UINT id = UINT(it.id);
        QObject::connect(wa, &QAction::triggered, wa, [owner, id, returnCmd, chosen] {
            if (returnCmd) {
                if (chosen)
                    *chosen = id;
            } else if (owner) {
                PostMessage(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
            }
        });
        qm->addAction(wa);
        return wa;
    }
    QString text = menuText(it.text);
    if ((it.flags & MF_OWNERDRAW) && text.isEmpty())
        text = QStringLiteral(" ");
    if (it.sub) {
        QMenu* sub = qm->addMenu(text);
        HMENU subH = it.sub;
        sub->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
        QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, subH, owner, returnCmd, chosen] {
            if (owner)
                AfxInitMenuPopup(owner, subH, 0);
            sub->clear();
            fillQMenu(sub, subH, owner, returnCmd, chosen);
        });
        // Filled once up front so that keyboard navigation and tests see the items.
        fillQMenu(sub, subH, owner, returnCmd, chosen);
        return sub->menuAction();
    }
    QAction* a = qm->addAction(text);
    a->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
    if (it.flags & MF_CHECKED) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    UINT id = UINT(it.id);
    QObject::connect(a, &QAction::triggered, a, [owner, id, returnCmd, chosen] {
        if (returnCmd) {
            if (chosen)
                *chosen = id;
        } else if (owner) {
            PostMessage(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        }
    });
    return a;
}

void fillQMenu(QMenu* qm, HMENU h, HWND owner, bool returnCmd, UINT* chosen)
{
    MenuData* d = menuData(h);
    if (!d)
        return;
    for (MenuItem& it : d->items)
        addItemAction(qm, h, it, owner, returnCmd, chosen);
}

}  // namespace

void attachMenuBar(HWND hWnd, HMENU hMenu)
{
    QWidget* w = widgetOf(hWnd);
    auto* mw = qobject_cast<QMainWindow*>(w);
    if (!mw)
        return;
    QMenuBar* bar = mw->menuBar();
    bar->clear();
    MenuData* d = menuData(hMenu);
    if (!d) {
        bar->hide();
        return;
    }
    bar->show();
    for (size_t i = 0; i < d->items.size(); ++i) {
        MenuItem& it = d->items[i];
        if (it.sub) {
            QMenu* qm = bar->addMenu(menuText(it.text));
            HMENU sub = it.sub;
            UINT index = UINT(i);
            qm->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
            QObject::connect(qm, &QMenu::aboutToShow, qm, [qm, sub, hWnd, index] {
                AfxInitMenuPopup(hWnd, sub, index);
                qm->clear();
                fillQMenu(qm, sub, hWnd, false, nullptr);
            });
            fillQMenu(qm, sub, hWnd, false, nullptr);
        } else if (!(it.flags & MF_SEPARATOR)) {
            QAction* a = bar->addAction(menuText(it.text));
            UINT id = UINT(it.id);
            QObject::connect(a, &QAction::triggered, a, [hWnd, id] {
                PostMessage(hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
            });
        }
    }
}

}  // namespace pvwin

using namespace pvwin;

// ==== CMenu ====================================================================================

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::CMenu() = default;

CMenu::~CMenu()
{
    if (m_hMenu) {
        if (menus().attached.count(m_hMenu) && menus().attached[m_hMenu] == this)
            menus().attached.erase(m_hMenu);
        if (m_bOwnsHandle)
            destroyMenu(m_hMenu);
    }
}

HMENU CMenu::GetSafeHmenu() const
{
    const CMenu* self = this;
    return self ? m_hMenu : nullptr;
}

BOOL CMenu::CreateMenu()
{
    return Attach(newMenu(false)) ? (m_bOwnsHandle = true, TRUE) : FALSE;
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(newMenu(true)) ? (m_bOwnsHandle = true, TRUE) : FALSE;
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    HMENU h = ::LoadMenu(nullptr, nIDResource);
    if (!h)
        return FALSE;
    if (!Attach(h)) {
        destroyMenu(h);
        return FALSE;
    }
    m_bOwnsHandle = true;
    return TRUE;
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    if (IS_INTRESOURCE(lpszResourceName))
        return LoadMenu(UINT(reinterpret_cast<UINT_PTR>(lpszResourceName)));
    return FALSE;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    HMENU h = Detach();
    destroyMenu(h);
    return TRUE;
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (m_hMenu || !menuData(hMenu))
        return FALSE;
    m_hMenu = hMenu;
    menus().attached[hMenu] = this;
    menuData(hMenu)->owner = this;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    if (h) {
        auto& att = menus().attached;
        if (att.count(h) && att[h] == this)
            att.erase(h);
        if (MenuData* d = menuData(h); d && d->owner == this)
            d->owner = nullptr;
    }
    m_hMenu = nullptr;
    m_bOwnsHandle = false;
    return h;
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    MenuData* d = menuData(hMenu);
    if (!d)
        return nullptr;
    auto& att = menus().attached;
    auto it = att.find(hMenu);
    if (it != att.end())
        return it->second;
    if (!d->standIn) {
        d->standIn = std::make_unique<CMenu>();
        d->standIn->m_hMenu = hMenu;
    }
    return d->standIn.get();
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    MenuData* d = menuData(m_hMenu);
    if (!d)
        return FALSE;
    MenuItem it = makeItem(nFlags, nIDNewItem, lpszNewItem);
    if (nFlags & MF_BYPOSITION) {
        size_t pos = nPosition == UINT(-1) ? d->items.size() : std::min<size_t>(nPosition, d->items.size());
        d->items.insert(d->items.begin() + long(pos), it);
        return TRUE;
    }
    HMENU owner = nullptr;
    int pos = -1;
    if (!findItem(m_hMenu, nPosition, MF_BYCOMMAND, &owner, &pos)) {
        d->items.push_back(it);
        return TRUE;
    }
    MenuData* od = menuData(owner);
    od->items.insert(od->items.begin() + pos, it);
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    MenuItem* it = findItem(m_hMenu, nPosition, nFlags);
    if (!it)
        return FALSE;
    HMENU oldSub = it->sub;
    MenuItem now = makeItem(nFlags, nIDNewItem, lpszNewItem);
    if (oldSub && oldSub != now.sub)
        destroyMenu(oldSub);
    *it = now;
    return TRUE;
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    HMENU owner = nullptr;
    int pos = -1;
    if (!findItem(m_hMenu, nPosition, nFlags, &owner, &pos))
        return FALSE;
    MenuData* d = menuData(owner);
    d->items.erase(d->items.begin() + pos);
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    HMENU owner = nullptr;
    int pos = -1;
    MenuItem* it = findItem(m_hMenu, nPosition, nFlags, &owner, &pos);
    if (!it)
        return FALSE;
    HMENU sub = it->sub;
    MenuData* d = menuData(owner);
    d->items.erase(d->items.begin() + pos);
    if (sub)
        destroyMenu(sub);
    return TRUE;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    MenuItem* it = findItem(m_hMenu, nIDEnableItem, nEnable);
    if (!it)
        return UINT(-1);
    UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return old;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    MenuItem* it = findItem(m_hMenu, nIDCheckItem, nCheck);
    if (!it)
        return UINT(-1);
    UINT old = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~(MF_CHECKED | MF_RADIOCHECK)) | (nCheck & MF_CHECKED);
    return old;
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    MenuData* d = menuData(m_hMenu);
    if (!d)
        return FALSE;
    bool found = false;
    if (nFlags & MF_BYPOSITION) {
        for (UINT i = nIDFirst; i <= nIDLast && i < d->items.size(); ++i) {
            MenuItem& it = d->items[i];
            it.flags &= ~(MF_CHECKED | MF_RADIOCHECK);
            if (i == nIDItem) {
                it.flags |= MF_CHECKED | MF_RADIOCHECK;
                found = true;
            }
        }
        return found;
    }
    for (UINT id = nIDFirst; id <= nIDLast; ++id) {
        MenuItem* it = findItem(m_hMenu, id, MF_BYCOMMAND);
        if (!it)
            continue;
        it->flags &= ~(MF_CHECKED | MF_RADIOCHECK);
        if (id == nIDItem) {
            it->flags |= MF_CHECKED | MF_RADIOCHECK;
            found = true;
        }
    }
    return found;
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos)
{
    MenuData* d = menuData(m_hMenu);
    if (!d)
        return FALSE;
    for (auto& it : d->items)
        it.flags &= ~MF_DEFAULT;
    if (uItem == UINT(-1))
        return TRUE;
    MenuItem* it = findItem(m_hMenu, uItem, fByPos ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!it)
        return FALSE;
    it->flags |= MF_DEFAULT;
    return TRUE;
}

UINT CMenu::GetDefaultItem(UINT, BOOL fByPos)
{
    MenuData* d = menuData(m_hMenu);
    if (!d)
        return UINT(-1);
    for (size_t i = 0; i < d->items.size(); ++i)
        if (d->items[i].flags & MF_DEFAULT)
            return fByPos ? UINT(i) : UINT(d->items[i].id);
    return UINT(-1);
}

int CMenu::GetMenuItemCount() const
{
    return ::GetMenuItemCount(m_hMenu);
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::GetMenuItemID(m_hMenu, nPos);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    MenuItem* it = findItem(m_hMenu, nID, nFlags);
    if (!it)
        return UINT(-1);
    UINT state = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP |
                              MF_OWNERDRAW | MF_DEFAULT | MF_RADIOCHECK | MF_MENUBARBREAK | MF_MENUBREAK);
    if (it->sub)
        state = (state & 0xFF) | (UINT(::GetMenuItemCount(it->sub)) << 8);
    return state;
}

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    MenuItem* it = findItem(m_hMenu, nIDItem, nFlags);
    if (!it) {
        if (lpString && nMaxCount > 0)
            *lpString = 0;
        return 0;
    }
    if (!lpString || nMaxCount <= 0)
        return it->text.GetLength();
    int n = std::min(it->text.GetLength(), nMaxCount - 1);
    while (n > 0 && n < it->text.GetLength() && Utf8IsContinuation(it->text.GetString()[n]))
        --n;
    std::memcpy(lpString, it->text.GetString(), size_t(n));
    lpString[n] = 0;
    return n;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    MenuItem* it = findItem(m_hMenu, nIDItem, nFlags);
    rString = it ? it->text : CString();
    return rString.GetLength();
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

ULONG_PTR CMenu::GetMenuItemData(UINT nItem, BOOL fByPos) const
{
    MenuItem* it = findItem(m_hMenu, nItem, fByPos ? MF_BYPOSITION : MF_BYCOMMAND);
    return it ? it->data : 0;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT)
{
    MenuData* d = menuData(m_hMenu);
    if (!d)
        return FALSE;
    HWND owner = pWnd ? pWnd->m_hWnd : nullptr;
    if (owner && !(nFlags & TPM_NONOTIFY))
        AfxInitMenuPopup(owner, m_hMenu, 0);
    UINT chosen = 0;
    MenuTable& t = menus();
    if (t.hook) {
        chosen = t.hook(this);
    } else if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QMenu qm;
        fillQMenu(&qm, m_hMenu, owner, true, &chosen);
        qm.exec(QPoint(x, y));
    }
    if (nFlags & TPM_RETURNCMD)
        return BOOL(chosen);
    if (chosen && owner)
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return TRUE;
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

// ==== Handles ==================================================================================

HMENU CreateMenu()
{
    return newMenu(false);
}

HMENU CreatePopupMenu()
{
    return newMenu(true);
}

BOOL DestroyMenu(HMENU hMenu)
{
    if (!menuData(hMenu))
        return FALSE;
    destroyMenu(hMenu);
    return TRUE;
}

BOOL IsMenu(HMENU hMenu)
{
    return menuData(hMenu) != nullptr;
}

int GetMenuItemCount(HMENU hMenu)
{
    MenuData* d = menuData(hMenu);
    return d ? int(d->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos)
{
    MenuData* d = menuData(hMenu);
    if (!d || nPos < 0 || size_t(nPos) >= d->items.size())
        return UINT(-1);
    const MenuItem& it = d->items[size_t(nPos)];
    if (it.sub)
        return UINT(-1);
    if (it.flags & MF_SEPARATOR)
        return 0;
    return UINT(it.id);
}

HMENU GetSubMenu(HMENU hMenu, int nPos)
{
    MenuData* d = menuData(hMenu);
    if (!d || nPos < 0 || size_t(nPos) >= d->items.size())
        return nullptr;
    return d->items[size_t(nPos)].sub;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem)
{
    MenuData* d = menuData(hMenu);
    if (!d)
        return FALSE;
    if ((uFlags & MF_POPUP) && !menuData(reinterpret_cast<HMENU>(uIDNewItem)))
        return FALSE;
    d->items.push_back(makeItem(uFlags, uIDNewItem, lpNewItem));
    return TRUE;
}

HMENU LoadMenu(HINSTANCE, UINT nIDResource)
{
    const AFX_MENU_RES* res = AfxFindMenuResource(nIDResource);
    if (!res)
        return nullptr;
    HMENU root = newMenu(false);
    std::vector<HMENU> stack{root};
    for (int i = 0; i < res->count; ++i) {
        const AFX_MENUITEM_RES& r = res->items[i];
        size_t depth = r.depth;
        if (depth + 1 > stack.size())
            depth = stack.size() - 1;  // a damaged table cannot go deeper than its popups
        stack.resize(depth + 1);
        HMENU into = stack.back();
        if (r.flags & MF_POPUP) {
            HMENU sub = newMenu(true);
            AppendMenu(into, r.flags, reinterpret_cast<UINT_PTR>(sub), r.text);
            stack.push_back(sub);
        } else {
            AppendMenu(into, r.flags, r.id, r.text);
        }
    }
    return root;
}

HACCEL LoadAccelerators(HINSTANCE, UINT nIDResource)
{
    const AFX_ACCEL_RES* res = AfxFindAcceleratorResource(nIDResource);
    if (!res)
        return nullptr;
    return CreateAcceleratorTable(res->entries, res->count);
}

HBITMAP AfxRenderPopupMenu(HMENU hMenu, HWND hOwner)
{
    if (!menuData(hMenu) || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    QMenu qm;
    fillQMenu(&qm, hMenu, hOwner, true, nullptr);
    qm.ensurePolished();
    qm.adjustSize();
    QImage img = qm.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return pedivar::gdi::BitmapFromImage(img);
}

CMenu* pvwin::menuBeingMeasured()
{
    return CMenu::FromHandle(g_measuring);
}

CMenu* pvwin::menuOfDrawItem(const DRAWITEMSTRUCT* dis)
{
    return dis ? CMenu::FromHandle(reinterpret_cast<HMENU>(dis->hwndItem)) : nullptr;
}

AfxPopupMenuHook AfxSetPopupMenuHook(AfxPopupMenuHook hook)
{
    AfxPopupMenuHook old = std::move(menus().hook);
    menus().hook = std::move(hook);
    return old;
}

void AfxInitMenuPopup(HWND hOwner, HMENU hPopup, UINT nIndex)
{
    if (IsWindow(hOwner) && IsMenu(hPopup))
        SendMessage(hOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), MAKELPARAM(nIndex, 0));
}

BOOL AfxChooseMenuCommand(HWND hWnd, UINT nID)
{
    CWnd* w = CWnd::FromHandle(hWnd);
    CMenu* bar = w ? w->GetMenu() : nullptr;
    if (!bar)
        return FALSE;
    HMENU owner = nullptr;
    if (!findItem(bar->m_hMenu, nID, MF_BYCOMMAND, &owner))
        return FALSE;
    if (owner != bar->m_hMenu)
        AfxInitMenuPopup(hWnd, owner, 0);
    MenuItem* it = findItem(bar->m_hMenu, nID, MF_BYCOMMAND);
    if (!it || (it->flags & (MF_GRAYED | MF_DISABLED)))
        return FALSE;
    SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(nID, 0), 0);
    return TRUE;
}

// ==== CCmdUI ===================================================================================

CCmdUI::CCmdUI() = default;

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther) {
        // A control that loses the focus by being disabled hands it on, as dialogs expect.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd)
            if (CWnd* parent = m_pOther->GetParent())
                if (CWnd* next = parent->GetNextDlgTabItem(m_pOther))
                    next->SetFocus();
        m_pOther->EnableWindow(bOn);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther) {
        // Only buttons take a check.
        if (m_pOther->GetClassName().CompareNoCase("BUTTON") == 0)
            m_pOther->SendMessage(BM_SETCHECK, WPARAM(nCheck));
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    if (m_pMenu) {
        if (!m_pSubMenu) {
            MenuItem* it = findItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION);
            if (it) {
                it->flags &= ~(MF_CHECKED | MF_RADIOCHECK);
                if (bOn)
                    it->flags |= MF_CHECKED | MF_RADIOCHECK;
            }
        }
    } else {
        SetCheck(bOn ? 1 : 0);
    }
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu) {
        if (!m_pSubMenu) {
            MenuItem* it = findItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION);
            if (it && !(it->flags & MF_OWNERDRAW))
                it->text = lpszText ? lpszText : "";
        }
    } else if (m_pOther) {
        m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (!pTarget)
        return FALSE;
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, int(CN_UPDATE_COMMAND_UI), this, nullptr);
    if (!bResult && bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{nullptr};
        BOOL bHandler = pTarget->OnCmdMsg(m_nID, int(CN_COMMAND), this, &info);
        Enable(bHandler);
    }
    m_bContinueRouting = FALSE;
    return bResult;
}

void CCmdUIState::Enable(BOOL bOn)
{
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
}

void CCmdUIState::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
}

void CCmdUIState::SetRadio(BOOL bOn)
{
    m_bRadio = bOn;
    m_nCheck = bOn ? 1 : 0;
}

void CCmdUIState::SetText(LPCTSTR lpszText)
{
    m_bTextSet = TRUE;
    m_strText = lpszText ? lpszText : "";
}

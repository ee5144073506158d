// Menus and command UI.
#include "platform/window/Menu.h"

#include "platform/gdi/DCInternal.h"
#include "platform/window/ResourceData.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowInternal.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QToolButton>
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
    HBITMAP checkBitmap = nullptr;  // SetMenuItemBitmaps (a radio item's dot)
    HBITMAP uncheckBitmap = nullptr;
    HBITMAP picture = nullptr;  // MIIM_BITMAP, not owned
    bool measured = false;      // owner-drawn size asked (WM_MEASUREITEM)
    int cx = 0, cy = 0;
};

struct MenuData {
    std::vector<MenuItem> items;
    bool popup = false;
    CMenu* owner = nullptr;          // the CMenu that made owner-drawn items
    std::unique_ptr<CMenu> standIn;  // FromHandle when nobody attached one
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

void forgetMenuBars(HMENU h);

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
    forgetMenuBars(h);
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

MenuItem* itemAt(HMENU h, int pos)
{
    MenuData* d = menuData(h);
    if (!d || pos < 0 || size_t(pos) >= d->items.size())
        return nullptr;
    return &d->items[size_t(pos)];
}

// The id an owner-drawn item reports: its command, or the handle of its submenu.
UINT itemIdOf(const MenuItem& it)
{
    return it.sub ? UINT(reinterpret_cast<UINT_PTR>(it.sub)) : UINT(it.id);
}

// Actions of owner-drawn items remember where their item lives; the item itself is read again
// whenever it is measured or drawn, so a changed or removed item never shows stale data.
void markOwnerDrawn(QAction* a, HMENU menu, int pos, HWND owner)
{
    a->setProperty("pvMenu", QVariant::fromValue(qulonglong(reinterpret_cast<UINT_PTR>(menu))));
    a->setProperty("pvPos", pos);
    a->setProperty("pvOwner", QVariant::fromValue(qulonglong(reinterpret_cast<UINT_PTR>(owner))));
}

struct OwnerDrawnRef {
    HMENU menu = nullptr;
    int pos = -1;
    HWND owner = nullptr;
    MenuItem* item = nullptr;
};

bool ownerDrawnRef(const QObject* o, OwnerDrawnRef& ref)
{
    if (!o)
        return false;
    QVariant m = o->property("pvMenu");
    if (!m.isValid())
        return false;
    ref.menu = reinterpret_cast<HMENU>(UINT_PTR(m.toULongLong()));
    ref.pos = o->property("pvPos").toInt();
    ref.owner = reinterpret_cast<HWND>(UINT_PTR(o->property("pvOwner").toULongLong()));
    ref.item = itemAt(ref.menu, ref.pos);
    return ref.item && (ref.item->flags & MF_OWNERDRAW);
}

// The menu whose owner-drawn item is being measured (WM_MEASUREITEM carries no menu).
HMENU g_measuring = nullptr;

// Asks the owner for the item's size once, as the desktop does; a changed item asks again.
QSize measureOwnerDrawn(const OwnerDrawnRef& ref)
{
    MenuItem* it = ref.item;
    if (!it->measured) {
        MEASUREITEMSTRUCT mis{ODT_MENU, 0, itemIdOf(*it), 0, 0, it->data};
        HMENU before = g_measuring;
        g_measuring = ref.menu;
        if (IsWindow(ref.owner))
            SendMessage(ref.owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        g_measuring = before;
        it = itemAt(ref.menu, ref.pos);  // the owner may have changed the menu meanwhile
        if (!it)
            return QSize(0, 0);
        it->measured = true;
        it->cx = int(std::min<UINT>(mis.itemWidth, 4096));
        it->cy = int(std::min<UINT>(mis.itemHeight, 1024));
    }
    return QSize(it->cx, it->cy);
}

// Sends WM_DRAWITEM for the item with a device context over the painter.
void drawOwnerDrawn(const OwnerDrawnRef& ref, QPainter* p, const QWidget* w, const QRect& r, UINT state)
{
    const MenuItem& it = *ref.item;
    if (it.flags & MF_GRAYED)
        state |= ODS_GRAYED | ODS_DISABLED;
    if (it.flags & MF_DISABLED)
        state |= ODS_DISABLED;
    if (it.flags & MF_CHECKED)
        state |= ODS_CHECKED;
    if (it.flags & MF_DEFAULT)
        state |= ODS_DEFAULT;
    if (!IsWindow(ref.owner))
        return;
    p->save();
    p->setClipRect(r);
    HDC dc = pvgdi::CreatePainterDC(p, w ? w->width() : r.right() + 1, w ? w->height() : r.bottom() + 1);
    DRAWITEMSTRUCT dis{ODT_MENU,     0,
                       itemIdOf(it), ODA_DRAWENTIRE,
                       state,        reinterpret_cast<HWND>(ref.menu),
                       dc,           RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                       it.data};
    SendMessage(ref.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
    pvgdi::ReleasePainterDC(dc);
    p->restore();
}

// Owner-drawn items of menus and menu bars are sized and painted through the owner window
// (WM_MEASUREITEM, WM_DRAWITEM); every other item keeps the toolkit's own look.
class MenuStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* opt, QPainter* p, const QWidget* w) const override
    {
        OwnerDrawnRef ref;
        if ((element == CE_MenuItem || element == CE_MenuBarItem) && ownerDrawnRef(opt->styleObject, ref)) {
            UINT state = 0;
            if (opt->state & State_Selected)
                state |= ODS_SELECTED;
            if (element == CE_MenuBarItem) {
                // A hot item that is not open is only lit; mnemonics show while the keyboard
                // works the bar.
                if ((opt->state & State_Selected) && !(opt->state & State_Sunken))
                    state |= ODS_HOTLIGHT;
                if (w && !w->hasFocus())
                    state |= ODS_NOACCEL;
            }
            drawOwnerDrawn(ref, p, w, opt->rect, state);
            if (element == CE_MenuItem && ref.item && ref.item->sub) {
                // The submenu arrow is the menu's, as on the desktop.
                QStyleOption arrow = *opt;
                int side = std::min(opt->rect.height(), 12);
                arrow.rect =
                    QRect(opt->rect.right() - side - 2, opt->rect.top() + (opt->rect.height() - side) / 2, side, side);
                QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, p, w);
            }
            return;
        }
        QProxyStyle::drawControl(element, opt, p, w);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* opt, const QSize& size,
                           const QWidget* w) const override
    {
        OwnerDrawnRef ref;
        if ((type == CT_MenuItem || type == CT_MenuBarItem) && opt && ownerDrawnRef(opt->styleObject, ref))
            return measureOwnerDrawn(ref);
        return QProxyStyle::sizeFromContents(type, opt, size, w);
    }

    int styleHint(StyleHint hint, const QStyleOption* opt, const QWidget* w, QStyleHintReturn* ret) const override
    {
        // Alt alone takes the keyboard to the menu bar, as on the desktop.
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, opt, w, ret);
    }
};

void useMenuStyle(QWidget* w)
{
    // One style serves every menu; it lives as long as the program.
    static MenuStyle* style = new MenuStyle;
    w->setStyle(style);
}

// The position of an item with "&" + the character in its text (case ignored), or -1.
int textMnemonic(HMENU h, QChar c)
{
    MenuData* d = menuData(h);
    if (!d)
        return -1;
    QChar up = c.toUpper();
    for (size_t i = 0; i < d->items.size(); ++i) {
        const MenuItem& it = d->items[i];
        if (it.flags & (MF_SEPARATOR | MF_OWNERDRAW))
            continue;
        QString t = menuText(it.text);
        for (qsizetype k = 0; k + 1 < t.size(); ++k) {
            if (t[k] != QChar('&'))
                continue;
            if (t[k + 1] == QChar('&')) {
                ++k;
                continue;
            }
            if (t[k + 1].toUpper() == up)
                return int(i);
            break;
        }
    }
    return -1;
}

// A typed character that can be a menu's mnemonic.
bool isMenuChar(const QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    QString t = e->text();
    return t.size() == 1 && t[0].isPrint() && !t[0].isSpace();
}

// Sends WM_MENUSELECT for a highlighted item (or the end of the menu when menu is null).
void sendMenuSelect(HWND owner, HMENU menu, int pos)
{
    if (!IsWindow(owner))
        return;
    if (!menu) {
        SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        return;
    }
    MenuItem* it = itemAt(menu, pos);
    if (!it)
        return;
    UINT flags = MF_HILITE | (it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_OWNERDRAW | MF_SEPARATOR));
    UINT id = UINT(it->id);
    if (it->sub) {
        flags |= MF_POPUP;
        id = UINT(pos);
    }
    SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(menu));
}

// The window whose menu is open: WM_INITMENU starts its menu, and the end is told once, with
// WM_MENUSELECT (0xFFFF, no menu).
HWND g_menuLoopOwner = nullptr;

void beginMenuLoop(HWND owner, HMENU menu)
{
    if (g_menuLoopOwner == owner || !IsWindow(owner))
        return;
    g_menuLoopOwner = owner;
    SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
}

void endMenuLoop(HWND owner)
{
    if (g_menuLoopOwner != owner)
        return;
    g_menuLoopOwner = nullptr;
    sendMenuSelect(owner, nullptr, 0);
}

// The menu has closed when no popup of the toolkit is left open (moving from one popup of a
// bar to the next closes one before the other opens).
void noteMenuClosed(HWND owner)
{
    QTimer::singleShot(0, [owner] {
        if (!QApplication::activePopupWidget())
            endMenuLoop(owner);
    });
}

void fillQMenu(QMenu* qm, HMENU h, HWND owner, bool returnCmd, UINT* chosen);

// A popup menu of the layer: its items are the menu's items in order (one action each), it
// asks the owner about characters that match no item text (WM_MENUCHAR) and tells it which
// item is highlighted (WM_MENUSELECT).
class PvMenu : public QMenu {
public:
    PvMenu(QWidget* parent, HMENU menu, HWND owner) : QMenu(parent), m_menu(menu), m_owner(owner)
    {
        useMenuStyle(this);
        setSeparatorsCollapsible(false);
        QObject::connect(this, &QMenu::hovered, this, [this](QAction* a) {
            if (!m_quiet)
                sendMenuSelect(m_owner, m_menu, int(actions().indexOf(a)));
        });
        QObject::connect(this, &QMenu::aboutToHide, this, [this] {
            if (!m_quiet)
                noteMenuClosed(m_owner);
        });
    }
    // TPM_NONOTIFY: the owner only measures and draws.
    void setQuiet(bool quiet) { m_quiet = quiet; }
    HMENU hmenu() const { return m_menu; }
    HWND owner() const { return m_owner; }

    // Fills the menu again (WM_INITMENUPOPUP may have changed its items).
    void refill(bool returnCmd, UINT* chosen)
    {
        for (QMenu* sub : findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
            sub->deleteLater();
        clear();
        fillQMenu(this, m_menu, m_owner, returnCmd, chosen);
    }

    // Carries out a WM_MENUCHAR answer; false when the answer leaves the key alone.
    bool menuCharAnswer(LRESULT answer)
    {
        int pos = int(LOWORD(answer));
        QList<QAction*> list = actions();
        QAction* a = pos < list.size() ? list[pos] : nullptr;
        switch (HIWORD(answer)) {
        case MNC_CLOSE:
            close();
            return true;
        case MNC_EXECUTE:
            if (a && a->isEnabled() && !a->isSeparator()) {
                setActiveAction(a);
                // Return carries out the highlighted item the toolkit's way: it opens a
                // submenu, or chooses a command and closes the menus.
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QMenu::keyPressEvent(&enter);
            }
            return true;
        case MNC_SELECT:
            if (a && !a->isSeparator())
                setActiveAction(a);
            return true;
        default:
            return false;
        }
    }

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override
    {
        QMenu::initStyleOption(option, action);
        if (action && action->property("pvMenu").isValid())
            option->styleObject = const_cast<QAction*>(action);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        if (!m_quiet && isMenuChar(e) && textMnemonic(m_menu, e->text()[0]) < 0 && IsWindow(m_owner)) {
            LRESULT answer = SendMessage(m_owner, WM_MENUCHAR, MAKEWPARAM(e->text()[0].unicode(), MF_POPUP),
                                         reinterpret_cast<LPARAM>(m_menu));
            menuCharAnswer(answer);
            // An unknown character only beeps on the desktop; it never moves to the bar.
            e->accept();
            return;
        }
        QMenu::keyPressEvent(e);
    }

private:
    HMENU m_menu;
    HWND m_owner;
    bool m_quiet = false;
};

void connectCommand(QAction* a, UINT id, HWND owner, bool returnCmd, UINT* chosen)
{
    QObject::connect(a, &QAction::triggered, a, [owner, id, returnCmd, chosen] {
        if (returnCmd) {
            if (chosen)
                *chosen = id;
        } else if (owner) {
            PostMessage(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        }
    });
}

// One action per item, so that positions of items and actions agree. Each action is complete
// (marked as owner-drawn, enabled or not) before the menu gets it: a visible menu sizes its
// items as soon as an action arrives.
QAction* addItemAction(QMenu* qm, HMENU menu, int pos, MenuItem& it, HWND owner, bool returnCmd, UINT* chosen)
{
    const bool ownerDrawn = (it.flags & MF_OWNERDRAW) != 0;
    QAction* a = nullptr;
    if (it.flags & MF_SEPARATOR) {
        a = new QAction(qm);
        a->setSeparator(true);
    } else if (it.sub) {
        HMENU subH = it.sub;
        auto* sub = new PvMenu(qm, subH, owner);
        sub->setTitle(ownerDrawn ? QString() : menuText(it.text));
        QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, subH, owner, returnCmd, chosen, pos] {
            if (owner)
                AfxInitMenuPopup(owner, subH, UINT(pos));
            sub->refill(returnCmd, chosen);
        });
        // Filled once up front so that keyboard navigation and tests see the items.
        fillQMenu(sub, subH, owner, returnCmd, chosen);
        a = sub->menuAction();
    } else {
        a = new QAction(ownerDrawn ? QString() : menuText(it.text), qm);
        if (it.flags & MF_CHECKED) {
            a->setCheckable(true);
            a->setChecked(true);
            if ((it.flags & MF_RADIOCHECK) || it.checkBitmap) {
                // A radio mark: the toolkit draws one for an exclusive group.
                auto* group = new QActionGroup(a);
                group->addAction(a);
            }
        }
        connectCommand(a, UINT(it.id), owner, returnCmd, chosen);
    }
    if (!(it.flags & MF_SEPARATOR))
        a->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
    if (ownerDrawn)
        markOwnerDrawn(a, menu, pos, owner);
    else if (it.picture && !(it.flags & MF_SEPARATOR))
        if (const QImage* picture = pvgdi::BitmapImage(it.picture))
            a->setIcon(QIcon(QPixmap::fromImage(*picture)));
    qm->addAction(a);
    return a;
}

void fillQMenu(QMenu* qm, HMENU h, HWND owner, bool returnCmd, UINT* chosen)
{
    MenuData* d = menuData(h);
    if (!d)
        return;
    // Items are added by position; the list is read again each time since filling a submenu
    // may run code that changes menus.
    for (size_t i = 0; i < menuData(h)->items.size(); ++i) {
        MenuItem copy = menuData(h)->items[i];
        addItemAction(qm, h, int(i), copy, owner, returnCmd, chosen);
        if (!menuData(h))
            return;
    }
}

// The menu bar of a frame: the frame's menu, owner-drawn items included.
class PvMenuBar : public QMenuBar {
public:
    explicit PvMenuBar(QWidget* parent, HWND hwnd) : QMenuBar(parent), m_hwnd(hwnd)
    {
        useMenuStyle(this);
        // Items that do not fit go to the bar's overflow button, whose menu must draw
        // owner-drawn items too. It only lists the bar's own actions, so it stays quiet.
        if (auto* more = findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"))) {
            auto* overflow = new PvMenu(more, nullptr, hwnd);
            overflow->setQuiet(true);
            more->setMenu(overflow);
        }
        bars().push_back(this);
        // Only inside the menu: a mouse merely passing over the bar starts nothing, and so
        // leaves no status-bar help behind.
        QObject::connect(this, &QMenuBar::hovered, this, [this](QAction* a) {
            if (m_menu && g_menuLoopOwner == m_hwnd)
                sendMenuSelect(m_hwnd, m_menu, int(actions().indexOf(a)));
        });
    }
    ~PvMenuBar() override
    {
        std::erase(bars(), this);
        if (g_menuLoopOwner == m_hwnd)
            g_menuLoopOwner = nullptr;
    }

    static std::vector<PvMenuBar*>& bars()
    {
        static std::vector<PvMenuBar*> all;
        return all;
    }

    HMENU hmenu() const { return m_menu; }
    HWND hwnd() const { return m_hwnd; }

    // Shows the menu's items again (SetMenu, DrawMenuBar).
    void build(HMENU hMenu)
    {
        m_menu = hMenu;
        for (QMenu* sub : findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
            sub->deleteLater();
        clear();
        MenuData* d = menuData(hMenu);
        if (!d) {
            m_menu = nullptr;
            hide();
            return;
        }
        HWND hWnd = m_hwnd;
        for (size_t i = 0; i < d->items.size(); ++i) {
            MenuItem it = menuData(hMenu)->items[i];
            const bool ownerDrawn = (it.flags & MF_OWNERDRAW) != 0;
            const bool enabled = !(it.flags & (MF_GRAYED | MF_DISABLED));
            QString text = ownerDrawn ? QString() : menuText(it.text);
            QAction* a = nullptr;
            if (it.sub) {
                HMENU sub = it.sub;
                UINT index = UINT(i);
                auto* qm = new PvMenu(this, sub, hWnd);
                qm->setTitle(text);
                QObject::connect(qm, &QMenu::aboutToShow, qm, [this, qm, sub, hWnd, index] {
                    enterMenu();
                    AfxInitMenuPopup(hWnd, sub, index);
                    qm->refill(false, nullptr);
                });
                fillQMenu(qm, sub, hWnd, false, nullptr);
                a = qm->menuAction();
            } else if (!(it.flags & MF_SEPARATOR)) {
                a = new QAction(text, this);
                connectCommand(a, UINT(it.id), hWnd, false, nullptr);
            } else {
                // Bars have no separators; an empty, inert item keeps the positions.
                a = new QAction(this);
                a->setVisible(false);
            }
            a->setEnabled(enabled);
            if (ownerDrawn)
                markOwnerDrawn(a, hMenu, int(i), hWnd);
            addAction(a);
            if (!menuData(hMenu))
                break;
        }
        show();
        // The frame makes room for the bar now, so that it is laid out before it paints.
        updateGeometry();
        if (QWidget* frame = parentWidget(); frame && frame->layout())
            frame->layout()->activate();
        update();
    }

    // The menu was destroyed: its items (and their owner's data) are gone from the bar.
    void forget()
    {
        m_menu = nullptr;
        clear();
        hide();
    }

    // Carries out a WM_MENUCHAR answer for the bar.
    bool menuCharAnswer(LRESULT answer)
    {
        int pos = int(LOWORD(answer));
        QList<QAction*> list = actions();
        QAction* a = pos < list.size() ? list[pos] : nullptr;
        switch (HIWORD(answer)) {
        case MNC_CLOSE:
            leaveKeyboard();
            return true;
        case MNC_EXECUTE:
        case MNC_SELECT:
            if (!a || !a->isEnabled() || !a->isVisible())
                return true;
            if (a->menu()) {
                setActiveAction(a);  // opens the popup
            } else if (HIWORD(answer) == MNC_EXECUTE) {
                leaveKeyboard();
                a->trigger();
            }
            return true;
        default:
            return false;
        }
    }

    // Alt with a character (WM_SYSCHAR): the item with that mnemonic, else the owner's answer.
    bool sysChar(QChar c)
    {
        if (!m_menu || !isVisible())
            return false;
        int pos = textMnemonic(m_menu, c);
        if (pos >= 0)
            return menuCharAnswer(MAKELRESULT(pos, MNC_EXECUTE));
        LRESULT answer = SendMessage(m_hwnd, WM_MENUCHAR, MAKEWPARAM(c.unicode(), 0), reinterpret_cast<LPARAM>(m_menu));
        return menuCharAnswer(answer);
    }

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override
    {
        QMenuBar::initStyleOption(option, action);
        if (action && action->property("pvMenu").isValid())
            option->styleObject = const_cast<QAction*>(action);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        // The bar has the keyboard (after Alt): characters the item texts do not know go to
        // the owner.
        if (m_menu && isMenuChar(e) && textMnemonic(m_menu, e->text()[0]) < 0 && IsWindow(m_hwnd)) {
            LRESULT answer = SendMessage(m_hwnd, WM_MENUCHAR, MAKEWPARAM(e->text()[0].unicode(), 0),
                                         reinterpret_cast<LPARAM>(m_menu));
            menuCharAnswer(answer);
            e->accept();
            return;
        }
        QMenuBar::keyPressEvent(e);
    }

private:
    void enterMenu()
    {
        // The first popup of the bar starts the menu: WM_INITMENU with the bar's menu.
        if (m_menu)
            beginMenuLoop(m_hwnd, m_menu);
    }
    void leaveKeyboard()
    {
        if (hasFocus()) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QMenuBar::keyPressEvent(&esc);
        }
    }

    HWND m_hwnd;
    HMENU m_menu = nullptr;
};

void forgetMenuBars(HMENU h)
{
    for (PvMenuBar* bar : PvMenuBar::bars())
        if (bar->hmenu() == h)
            bar->forget();
}

PvMenuBar* menuBarOf(HWND hWnd)
{
    auto* mw = qobject_cast<QMainWindow*>(widgetOf(hWnd));
    return mw ? dynamic_cast<PvMenuBar*>(mw->menuWidget()) : nullptr;
}

}  // namespace

void attachMenuBar(HWND hWnd, HMENU hMenu)
{
    auto* mw = qobject_cast<QMainWindow*>(widgetOf(hWnd));
    if (!mw)
        return;
    PvMenuBar* bar = menuBarOf(hWnd);
    if (!bar) {
        if (!menuData(hMenu))
            return;
        bar = new PvMenuBar(mw, hWnd);
        mw->setMenuBar(bar);
    }
    bar->build(hMenu);
}

bool menuBarSysChar(HWND hWnd, UINT ch)
{
    // The bar of the window's own top-level window only: a dialog's keys never open the menu
    // of the frame that owns it.
    HWND h = hWnd;
    while (h && (GetWindowLong(h, GWL_STYLE) & WS_CHILD) && GetParent(h))
        h = GetParent(h);
    PvMenuBar* bar = menuBarOf(h);
    return bar && bar->sysChar(QChar(char16_t(ch)));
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
    UINT state = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_OWNERDRAW |
                              MF_DEFAULT | MF_RADIOCHECK | MF_MENUBARBREAK | MF_MENUBREAK);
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
    return ::TrackPopupMenuEx(m_hMenu, nFlags, x, y, pWnd ? pWnd->m_hWnd : nullptr, nullptr);
}

BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm)
{
    return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, pWnd ? pWnd->m_hWnd : nullptr, lptpm);
}

BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return ::GetMenuItemInfo(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

BOOL CMenu::SetMenuItemBitmaps(UINT nPosition, UINT nFlags, HBITMAP hBmpUnchecked, HBITMAP hBmpChecked)
{
    return ::SetMenuItemBitmaps(m_hMenu, nPosition, nFlags, hBmpUnchecked, hBmpChecked);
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

BOOL GetMenuItemInfo(HMENU hMenu, UINT uItem, BOOL fByPosition, LPMENUITEMINFO lpmii)
{
    if (!lpmii)
        return FALSE;
    MenuItem* it = findItem(hMenu, uItem, fByPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!it)
        return FALSE;
    const UINT mask = lpmii->fMask;
    if (mask & (MIIM_FTYPE | MIIM_TYPE))
        lpmii->fType = it->flags & (MFT_BITMAP | MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_OWNERDRAW | MFT_RADIOCHECK |
                                    MFT_SEPARATOR | MFT_RIGHTJUSTIFY);
    if (mask & MIIM_STATE)
        lpmii->fState = it->flags & (MFS_GRAYED | MFS_CHECKED | MFS_DEFAULT);
    if (mask & MIIM_ID)
        lpmii->wID = it->sub && it->id == UINT_PTR(-1) ? UINT(reinterpret_cast<UINT_PTR>(it->sub)) : UINT(it->id);
    if (mask & MIIM_BITMAP)
        lpmii->hbmpItem = it->picture;
    if (mask & MIIM_SUBMENU)
        lpmii->hSubMenu = it->sub;
    if (mask & MIIM_CHECKMARKS) {
        lpmii->hbmpChecked = it->checkBitmap;
        lpmii->hbmpUnchecked = it->uncheckBitmap;
    }
    if (mask & MIIM_DATA)
        lpmii->dwItemData = it->data;
    if ((mask & (MIIM_STRING | MIIM_TYPE)) && !(it->flags & (MF_OWNERDRAW | MF_SEPARATOR | MF_BITMAP))) {
        const int len = it->text.GetLength();
        if (lpmii->dwTypeData && lpmii->cch > 0) {
            int n = std::min(len, int(lpmii->cch) - 1);
            while (n > 0 && n < len && Utf8IsContinuation(it->text.GetString()[n]))
                --n;
            std::memcpy(lpmii->dwTypeData, it->text.GetString(), size_t(n));
            lpmii->dwTypeData[n] = 0;
            lpmii->cch = UINT(n);
        } else {
            lpmii->cch = UINT(len);
        }
    }
    return TRUE;
}

BOOL SetMenuItemInfo(HMENU hMenu, UINT uItem, BOOL fByPosition, LPCMENUITEMINFO lpmii)
{
    MenuItem* it = lpmii ? findItem(hMenu, uItem, fByPosition ? MF_BYPOSITION : MF_BYCOMMAND) : nullptr;
    if (!it)
        return FALSE;
    if (lpmii->fMask & MIIM_ID)
        it->id = lpmii->wID;
    if (lpmii->fMask & MIIM_BITMAP)
        it->picture = lpmii->hbmpItem;
    return TRUE;
}

BOOL SetMenuItemBitmaps(HMENU hMenu, UINT uPosition, UINT uFlags, HBITMAP hBitmapUnchecked, HBITMAP hBitmapChecked)
{
    MenuItem* it = findItem(hMenu, uPosition, uFlags);
    if (!it)
        return FALSE;
    it->uncheckBitmap = hBitmapUnchecked;
    it->checkBitmap = hBitmapChecked;
    return TRUE;
}

namespace {

QRect g_lastPopupRect;
bool g_hasLastPopupRect = false;

// Where a popup of the size goes for TrackPopupMenuEx: aligned at the point as the flags
// ask, kept on the screen, and moved off the excluded rectangle (above or below it with
// TPM_VERTICAL, else to its right or left), as the desktop places it.
QRect placePopup(QSize size, int x, int y, UINT flags, const RECT* exclude)
{
    const int w = size.width(), h = size.height();
    if (flags & TPM_RIGHTALIGN)
        x -= w;
    else if (flags & TPM_CENTERALIGN)
        x -= w / 2;
    if (flags & TPM_BOTTOMALIGN)
        y -= h;
    else if (flags & TPM_VCENTERALIGN)
        y -= h / 2;
    QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    auto clampX = [&](int v) { return std::max(area.left(), std::min(v, area.right() + 1 - w)); };
    auto clampY = [&](int v) { return std::max(area.top(), std::min(v, area.bottom() + 1 - h)); };
    x = clampX(x);
    y = clampY(y);
    if (exclude && exclude->right > exclude->left && exclude->bottom > exclude->top) {
        const QRect ex(QPoint(exclude->left, exclude->top), QPoint(exclude->right - 1, exclude->bottom - 1));
        if (QRect(x, y, w, h).intersects(ex)) {
            auto vertical = [&]() -> bool {
                if (ex.bottom() + 1 + h <= area.bottom() + 1) {
                    y = ex.bottom() + 1;
                    return true;
                }
                if (ex.top() - h >= area.top()) {
                    y = ex.top() - h;
                    return true;
                }
                return false;
            };
            auto horizontal = [&]() -> bool {
                if (ex.right() + 1 + w <= area.right() + 1) {
                    x = ex.right() + 1;
                    return true;
                }
                if (ex.left() - w >= area.left()) {
                    x = ex.left() - w;
                    return true;
                }
                return false;
            };
            if (flags & TPM_VERTICAL) {
                if (!vertical())
                    horizontal();
            } else if (!horizontal()) {
                vertical();
            }
        }
    }
    return QRect(x, y, w, h);
}

}  // namespace

BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm)
{
    MenuData* d = menuData(hMenu);
    if (!d)
        return FALSE;
    HWND owner = IsWindow(hWnd) ? hWnd : nullptr;
    if (owner && !(uFlags & TPM_NONOTIFY)) {
        beginMenuLoop(owner, hMenu);
        AfxInitMenuPopup(owner, hMenu, 0);
    }
    CMenu* pMenu = CMenu::FromHandle(hMenu);
    UINT chosen = 0;
    MenuTable& t = menus();
    const bool gui = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui && menuData(hMenu)) {
        PvMenu qm(nullptr, hMenu, owner);
        qm.setQuiet((uFlags & TPM_NONOTIFY) != 0);
        fillQMenu(&qm, hMenu, owner, true, &chosen);
        qm.ensurePolished();
        QRect place = placePopup(qm.sizeHint(), x, y, uFlags, lptpm ? &lptpm->rcExclude : nullptr);
        g_lastPopupRect = place;
        g_hasLastPopupRect = true;
        if (t.hook) {
            chosen = t.hook(pMenu);
        } else {
            qm.exec(place.topLeft());
            if (qm.geometry().isValid())
                g_lastPopupRect = qm.geometry();
        }
    } else if (t.hook) {
        chosen = t.hook(pMenu);
    }
    if (owner && !(uFlags & TPM_NONOTIFY))
        endMenuLoop(owner);
    if (uFlags & TPM_RETURNCMD)
        return BOOL(chosen);
    if (chosen && owner)
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return TRUE;
}

HMENU GetMenu(HWND hWnd)
{
    CWnd* w = CWnd::FromHandle(hWnd);
    CMenu* m = w ? w->GetMenu() : nullptr;
    return m ? m->m_hMenu : nullptr;
}

BOOL SetMenu(HWND hWnd, HMENU hMenu)
{
    CWnd* w = CWnd::FromHandle(hWnd);
    if (!w || (hMenu && !menuData(hMenu)))
        return FALSE;
    return w->SetMenu(CMenu::FromHandle(hMenu));
}

BOOL DrawMenuBar(HWND hWnd)
{
    CWnd* w = CWnd::FromHandle(hWnd);
    if (!w)
        return FALSE;
    w->DrawMenuBar();
    return TRUE;
}

BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem)
{
    if (!lprcItem)
        return FALSE;
    QAction* action = nullptr;
    if (PvMenuBar* bar = menuBarOf(hWnd); bar && bar->hmenu() == hMenu && hMenu) {
        QList<QAction*> list = bar->actions();
        if (uItem < UINT(list.size())) {
            QRect r = bar->actionGeometry(list[int(uItem)]);
            if (r.isValid()) {
                QPoint tl = bar->mapToGlobal(r.topLeft());
                *lprcItem = RECT{tl.x(), tl.y(), tl.x() + r.width(), tl.y() + r.height()};
                return TRUE;
            }
        }
        return FALSE;
    }
    // An open popup of the menu (popups are windows of their own).
    PvMenu* pm = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* m = dynamic_cast<PvMenu*>(w);
        if (m && m->isVisible() && m->hmenu() == hMenu && uItem < UINT(m->actions().size())) {
            pm = m;
            action = m->actions()[int(uItem)];
            break;
        }
    }
    if (!pm || !action)
        return FALSE;
    QRect r = pm->actionGeometry(action);
    QPoint tl = pm->mapToGlobal(r.topLeft());
    *lprcItem = RECT{tl.x(), tl.y(), tl.x() + r.width(), tl.y() + r.height()};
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
    PvMenu qm(nullptr, hMenu, hOwner);
    fillQMenu(&qm, hMenu, hOwner, true, nullptr);
    qm.ensurePolished();
    qm.adjustSize();
    QImage img = qm.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return pvgdi::BitmapFromImage(img);
}

HBITMAP AfxRenderMenuBar(HWND hWnd)
{
    PvMenuBar* bar = menuBarOf(hWnd);
    if (!bar || !bar->hmenu() || !bar->isVisible())
        return nullptr;
    QImage img = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return pvgdi::BitmapFromImage(img);
}

BOOL AfxGetLastPopupMenuRect(LPRECT lpRect)
{
    if (!lpRect || !g_hasLastPopupRect)
        return FALSE;
    const QRect& r = g_lastPopupRect;
    *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

namespace pvwin {

CMenu* menuBeingMeasured()
{
    return CMenu::FromHandle(g_measuring);
}

CMenu* menuOfDrawItem(const DRAWITEMSTRUCT* dis)
{
    return dis ? CMenu::FromHandle(reinterpret_cast<HMENU>(dis->hwndItem)) : nullptr;
}

}  // namespace pvwin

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

namespace {

// The dot a radio item shows when checked; made once and kept for the run.
HBITMAP radioDotBitmap()
{
    static HBITMAP dot = [] {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(1, 1, 6, 6));
        p.end();
        return pvgdi::BitmapFromImage(img);
    }();
    return dot;
}

}  // namespace

void CCmdUI::SetRadio(BOOL bOn)
{
    if (m_pMenu) {
        if (!m_pSubMenu) {
            MenuItem* it = findItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION);
            if (it) {
                it->flags &= ~(MF_CHECKED | MF_RADIOCHECK);
                if (bOn)
                    it->flags |= MF_CHECKED | MF_RADIOCHECK;
                // Like the class library: a radio item's checked mark is the dot bitmap.
                it->checkBitmap = radioDotBitmap();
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

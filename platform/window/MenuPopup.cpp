// Menus shown as the toolkit's popups: owner-drawn items sized and painted by their owner,
// the menus' style, mnemonics and WM_MENUCHAR, WM_INITMENU/WM_MENUSELECT around an open menu,
// the popup of a menu (PvMenu) and its actions, and TrackPopupMenuEx with the popup's place.
// The menu table is in Menu.cpp, the menu bar in MenuBar.cpp.
#include "platform/gdi/DCInternal.h"
#include "platform/window/MenuPrivate.h"
#include "platform/window/WinApp.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <algorithm>

namespace pvwin {

QString menuText(const CString& s)
{
    // The desktop's "\t" separates the shortcut text; "&" marks the mnemonic in both.
    return QString::fromUtf8(s.GetString());
}

namespace {

// The id an owner-drawn item reports: its command, or the handle of its submenu.
UINT itemIdOf(const MenuItem& it)
{
    return it.sub ? UINT(reinterpret_cast<UINT_PTR>(it.sub)) : UINT(it.id);
}

}  // namespace

// Actions of owner-drawn items remember where their item lives; the item itself is read again
// whenever it is measured or drawn, so a changed or removed item never shows stale data.
void markOwnerDrawn(QAction* a, HMENU menu, int pos, HWND owner)
{
    a->setProperty("pvMenu", QVariant::fromValue(qulonglong(reinterpret_cast<UINT_PTR>(menu))));
    a->setProperty("pvPos", pos);
    a->setProperty("pvOwner", QVariant::fromValue(qulonglong(reinterpret_cast<UINT_PTR>(owner))));
}

namespace {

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
        // A greyed item is lit too, so that its prompt (often why it is greyed) reaches the
        // status bar; it still cannot be chosen.
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, opt, w, ret);
    }
};

}  // namespace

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

namespace {

// The menu has closed when no popup of the toolkit is left open (moving from one popup of a
// bar to the next closes one before the other opens).
void noteMenuClosed(HWND owner)
{
    QTimer::singleShot(0, [owner] {
        if (!QApplication::activePopupWidget())
            endMenuLoop(owner);
    });
}

}  // namespace

PvMenu::PvMenu(QWidget* parent, HMENU menu, HWND owner) : QMenu(parent), m_menu(menu), m_owner(owner)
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

void PvMenu::refill(bool returnCmd, UINT* chosen)
{
    for (QMenu* sub : findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        sub->deleteLater();
    clear();
    fillQMenu(this, m_menu, m_owner, returnCmd, chosen);
}

bool PvMenu::menuCharAnswer(LRESULT answer)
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

void PvMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    if (action && action->property("pvMenu").isValid())
        option->styleObject = const_cast<QAction*>(action);
}

void PvMenu::keyPressEvent(QKeyEvent* e)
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

namespace {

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

}  // namespace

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

CMenu* menuBeingMeasured()
{
    return CMenu::FromHandle(g_measuring);
}

CMenu* menuOfDrawItem(const DRAWITEMSTRUCT* dis)
{
    return dis ? CMenu::FromHandle(reinterpret_cast<HMENU>(dis->hwndItem)) : nullptr;
}

}  // namespace pvwin

using namespace pvwin;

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

BOOL AfxGetLastPopupMenuRect(LPRECT lpRect)
{
    if (!lpRect || !g_hasLastPopupRect)
        return FALSE;
    const QRect& r = g_lastPopupRect;
    *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

void AfxInitMenuPopup(HWND hOwner, HMENU hPopup, UINT nIndex)
{
    if (IsWindow(hOwner) && IsMenu(hPopup))
        SendMessage(hOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), MAKELPARAM(nIndex, 0));
}

// The menu bar of a frame: its items, owner-drawn ones included, the keyboard on the bar
// (Alt, mnemonics, WM_MENUCHAR), and the functions on a window's menu. Popups that open from
// the bar are MenuPopup.cpp's.
#include "platform/gdi/DCInternal.h"
#include "platform/window/MenuPrivate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleOptionMenuItem>
#include <QToolButton>
#include <algorithm>
#include <vector>

namespace pvwin {
namespace {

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

PvMenuBar* menuBarOf(HWND hWnd)
{
    auto* mw = qobject_cast<QMainWindow*>(widgetOf(hWnd));
    return mw ? dynamic_cast<PvMenuBar*>(mw->menuWidget()) : nullptr;
}

}  // namespace

void forgetMenuBars(HMENU h)
{
    for (PvMenuBar* bar : PvMenuBar::bars())
        if (bar->hmenu() == h)
            bar->forget();
}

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

HBITMAP AfxRenderMenuBar(HWND hWnd)
{
    PvMenuBar* bar = menuBarOf(hWnd);
    if (!bar || !bar->hmenu() || !bar->isVisible())
        return nullptr;
    QImage img = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return pvgdi::BitmapFromImage(img);
}

// The tool-bar control (a QToolBar answering the TB_* messages), its customisation dialog,
// saved layouts, and CToolBar with its resources.
#include "platform/window/ToolBar.h"

#include "platform/base/ResourceBytes.h"
#include "platform/base/Settings.h"
#include "platform/base/StringTable.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Picture.h"
#include "platform/window/DialogDriverInternal.h"
#include "platform/window/Frame.h"
#include "platform/window/ResourceData.h"
#include "platform/window/WindowInternal.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <map>

namespace pvwin {
namespace {

// A bar holds at most this many buttons; larger requests and stored layouts are refused.
constexpr size_t kMaxButtons = 4096;

class PvToolBar : public QToolBar, public WidgetHost {
public:
    using QToolBar::QToolBar;
    PVWIN_WIDGET_HOOK(QToolBar)

protected:
    // Presses on a drop-down button's arrow (see rebuild).
    bool eventFilter(QObject* o, QEvent* e) override;
};

struct ToolButton {
    UINT id = 0;
    BYTE style = 0;
    BYTE state = TBSTATE_ENABLED;
    int image = -1;
    DWORD_PTR data = 0;
    CString text;
    QAction* action = nullptr;

    bool separator() const { return (style & BTNS_SEP) != 0; }
};

ToolButton buttonFrom(const TBBUTTON& tb)
{
    ToolButton b;
    b.id = UINT(tb.idCommand);
    b.style = tb.fsStyle;
    b.state = tb.fsState;
    b.image = tb.iBitmap;
    b.data = tb.dwData;
    // A caption given as a text pointer (string-pool numbers are not kept).
    if (tb.iString > 0xFFFF)
        b.text = reinterpret_cast<LPCTSTR>(tb.iString);
    return b;
}

TBBUTTON tbButtonOf(const ToolButton& b)
{
    TBBUTTON tb{};
    tb.iBitmap = b.image;
    tb.idCommand = int(b.id);
    tb.fsState = b.state;
    tb.fsStyle = b.style;
    tb.dwData = b.data;
    tb.iString = b.text.IsEmpty() ? -1 : reinterpret_cast<INT_PTR>(static_cast<LPCTSTR>(b.text));
    return tb;
}

void copyText(const CString& text, LPTSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    // Cut on a character boundary so that a long caption stays valid UTF-8.
    int n = std::min(text.GetLength(), size - 1);
    while (n > 0 && n < text.GetLength() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, static_cast<LPCTSTR>(text), size_t(n));
    buffer[n] = 0;
}

class CustomizeDialog;

class ToolBarKind : public WindowKind {
public:
    std::vector<ToolButton> buttons;
    QImage strip;
    QSize imageSize{16, 15};
    QSize buttonSize{23, 22};
    DWORD exStyle = 0;
    bool customizing = false;

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* t = new PvToolBar(parent);
        rec.host = t;
        t->setMovable(false);
        t->setFloatable(false);
        t->setIconSize(imageSize);
        return t;
    }
    void adjustRect(WndRecord&, RECT&) override {}

    QIcon iconOf(int image) const
    {
        if (image < 0 || strip.isNull())
            return QIcon();
        int perRow = std::max(1, strip.width() / std::max(1, imageSize.width()));
        QRect cell((image % perRow) * imageSize.width(), (image / perRow) * imageSize.height(), imageSize.width(),
                   imageSize.height());
        if (cell.right() >= strip.width() || cell.bottom() >= strip.height())
            return QIcon();
        QImage img = strip.copy(cell).convertToFormat(QImage::Format_ARGB32);
        // Magenta is the strip's transparent colour.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == 0xFF00FF)
                    img.setPixel(x, y, 0);
        return QIcon(QPixmap::fromImage(img));
    }

    static void applyState(ToolButton& b)
    {
        if (!b.action)
            return;
        b.action->setEnabled((b.state & TBSTATE_ENABLED) != 0);
        b.action->setVisible(!(b.state & TBSTATE_HIDDEN));
        bool checked = (b.state & TBSTATE_CHECKED) != 0;
        if (checked && !b.action->isCheckable())
            b.action->setCheckable(true);
        b.action->setChecked(checked);
    }

    void rebuild(WndRecord& rec)
    {
        auto* t = qobject_cast<QToolBar*>(rec.widget);
        if (!t)
            return;
        // The bar is laid out once, at the end: laying out after every button costs a lot with
        // many buttons.
        if (t->layout())
            t->layout()->setEnabled(false);
        // The old actions may be running (a button whose command changes the bar): they go later.
        for (QAction* a : t->actions()) {
            t->removeAction(a);
            if (a->parent() == t)
                a->deleteLater();
        }
        t->setIconSize(imageSize);
        HWND h = rec.hwnd;
        // A control bar shows tool tips when its style asks for them; a bare control always does.
        auto* cb = dynamic_cast<CControlBar*>(rec.pWnd);
        const bool tips = !cb || (cb->GetBarStyle() & CBRS_TOOLTIPS);
        for (ToolButton& b : buttons) {
            if (b.separator()) {
                b.action = t->addSeparator();
                b.action->setVisible(!(b.state & TBSTATE_HIDDEN));
                continue;
            }
            QIcon icon = iconOf(b.image);
            QString text = toQ(b.text);
            QAction* a =
                icon.isNull() && text.isEmpty() ? t->addAction(QString::number(b.id)) : t->addAction(icon, text);
            a->setCheckable((b.style & BTNS_CHECK) != 0);
            CString tip;
            if (AfxLoadString(b.id, tip)) {
                // The string's part after "\n" is the tool tip, the part before the prompt.
                int nl = tip.Find('\n');
                if (tips)
                    a->setToolTip(toQ(nl >= 0 ? tip.Mid(nl + 1) : tip));
                a->setStatusTip(toQ(nl >= 0 ? tip.Left(nl) : tip));
            }
            UINT id = b.id;
            QObject::connect(a, &QAction::triggered, a, [h, id, a] { pressed(h, id, a); });
            b.action = a;
            applyState(b);
            auto* tb = qobject_cast<QToolButton*>(t->widgetForAction(a));
            if (!tb)
                continue;
            tb->setMinimumSize(buttonSize);
            if ((b.style & BTNS_DROPDOWN) && (exStyle & TBSTYLE_EX_DRAWDDARROWS)) {
                // The arrow is a part of its own: it asks the owner for the menu. The button's
                // own menu only draws the arrow; a press on the arrow is taken before the menu
                // could open (the owner shows its own), and a menu opened from the keyboard
                // closes at once and asks the owner the same way.
                tb->setPopupMode(QToolButton::MenuButtonPopup);
                tb->setProperty("pvCommand", id);
                tb->installEventFilter(t);
                auto* m = new QMenu(tb);
                QObject::connect(m, &QMenu::aboutToShow, m, [h, id, m] {
                    QTimer::singleShot(0, m, [h, id, m] {
                        m->close();
                        dropDown(h, id);
                    });
                });
                tb->setMenu(m);
            }
        }
        if (t->layout()) {
            t->layout()->setEnabled(true);
            t->layout()->invalidate();
        }
    }

    static ToolBarKind* of(HWND h)
    {
        WndRecord* r = record(h);
        return r ? dynamic_cast<ToolBarKind*>(r->kind.get()) : nullptr;
    }

    static void pressed(HWND h, UINT id, QAction* a)
    {
        ToolBarKind* k = of(h);
        WndRecord* r = record(h);
        if (!k || !r)
            return;
        int i = k->indexOf(id);
        if (i < 0)
            return;
        ToolButton& b = k->buttons[size_t(i)];
        if (b.style & BTNS_CHECK) {
            if (a->isChecked())
                b.state |= TBSTATE_CHECKED;
            else
                b.state &= BYTE(~TBSTATE_CHECKED);
        }
        // A drop-down button without its own arrow is all arrow.
        if ((b.style & BTNS_DROPDOWN) && !(k->exStyle & TBSTYLE_EX_DRAWDDARROWS)) {
            dropDown(h, id);
            return;
        }
        // Commands go to the bar's owner (the frame), as menu commands do.
        HWND target = r->owner ? r->owner : r->parent;
        SendMessage(target, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(h));
    }

    static LRESULT notify(HWND h, UINT code, NMTOOLBAR& nm)
    {
        nm.hdr.code = code;
        return notifyParent(h, nm.hdr);
    }

    static void dropDown(HWND h, UINT id)
    {
        ToolBarKind* k = of(h);
        if (!k)
            return;
        NMTOOLBAR nm{};
        nm.iItem = int(id);
        int i = k->indexOf(id);
        if (i >= 0) {
            nm.tbButton = tbButtonOf(k->buttons[size_t(i)]);
            k->itemRect(*record(h), i, &nm.rcButton);
        }
        notify(h, TBN_DROPDOWN, nm);
    }

    int indexOf(UINT id) const
    {
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].id == id && !buttons[i].separator())
                return int(i);
        return -1;
    }

    bool valid(WPARAM index) const { return index < buttons.size(); }

    bool itemRect(WndRecord& rec, int i, RECT* r)
    {
        auto* t = qobject_cast<QToolBar*>(rec.widget);
        *r = RECT{0, 0, 0, 0};
        if (!t || i < 0 || size_t(i) >= buttons.size() || !buttons[size_t(i)].action)
            return false;
        // A bar changed since the last event loop pass is laid out first.
        if (t->layout())
            t->layout()->activate();
        QRect g = t->actionGeometry(buttons[size_t(i)].action);
        *r = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
        return true;
    }

    // State bits of the button with the command, by TB_CHECKBUTTON and its kind.
    bool setStateBit(WndRecord& rec, WPARAM id, BYTE bit, bool on)
    {
        int i = indexOf(UINT(id));
        if (i < 0)
            return false;
        ToolButton& b = buttons[size_t(i)];
        b.state = on ? BYTE(b.state | bit) : BYTE(b.state & ~bit);
        applyState(b);
        if (bit == TBSTATE_PRESSED)
            if (auto* tb = qobject_cast<QToolButton*>(qobject_cast<QToolBar*>(rec.widget)->widgetForAction(b.action)))
                tb->setDown(on);
        return true;
    }
    LRESULT stateBit(WPARAM id, BYTE bit) const
    {
        int i = indexOf(UINT(id));
        return i >= 0 && (buttons[size_t(i)].state & bit) ? TRUE : FALSE;
    }

    bool insert(WndRecord& rec, size_t at, const TBBUTTON* tb, size_t count)
    {
        if (!tb || count > kMaxButtons || buttons.size() + count > kMaxButtons)
            return false;
        at = std::min(at, buttons.size());
        std::vector<ToolButton> add;
        for (size_t i = 0; i < count; ++i)
            add.push_back(buttonFrom(tb[i]));
        buttons.insert(buttons.begin() + std::ptrdiff_t(at), add.begin(), add.end());
        rebuild(rec);
        return true;
    }

    LRESULT getButtonInfo(WndRecord& rec, WPARAM wParam, TBBUTTONINFO* bi)
    {
        if (!bi)
            return -1;
        int i = (bi->dwMask & TBIF_BYINDEX) ? (valid(wParam) ? int(wParam) : -1) : indexOf(UINT(wParam));
        if (i < 0)
            return -1;
        const ToolButton& b = buttons[size_t(i)];
        if (bi->dwMask & TBIF_COMMAND)
            bi->idCommand = int(b.id);
        if (bi->dwMask & TBIF_IMAGE)
            bi->iImage = b.image;
        if (bi->dwMask & TBIF_STATE)
            bi->fsState = b.state;
        if (bi->dwMask & TBIF_STYLE)
            bi->fsStyle = b.style;
        if (bi->dwMask & TBIF_LPARAM)
            bi->lParam = b.data;
        if (bi->dwMask & TBIF_TEXT)
            copyText(b.text, bi->pszText, bi->cchText);
        if (bi->dwMask & TBIF_SIZE) {
            RECT r;
            itemRect(rec, i, &r);
            bi->cx = WORD(r.right - r.left);
        }
        return i;
    }

    LRESULT setButtonInfo(WndRecord& rec, WPARAM wParam, const TBBUTTONINFO* bi)
    {
        if (!bi)
            return FALSE;
        int i = (bi->dwMask & TBIF_BYINDEX) ? (valid(wParam) ? int(wParam) : -1) : indexOf(UINT(wParam));
        if (i < 0)
            return FALSE;
        ToolButton& b = buttons[size_t(i)];
        bool rebuildNeeded = false;
        if (bi->dwMask & TBIF_COMMAND) {
            rebuildNeeded |= b.id != UINT(bi->idCommand);
            b.id = UINT(bi->idCommand);
        }
        if (bi->dwMask & TBIF_IMAGE) {
            rebuildNeeded |= b.image != bi->iImage;
            b.image = bi->iImage;
        }
        if (bi->dwMask & TBIF_STYLE) {
            rebuildNeeded |= b.style != bi->fsStyle;
            b.style = bi->fsStyle;
        }
        if (bi->dwMask & TBIF_LPARAM)
            b.data = bi->lParam;
        if (bi->dwMask & TBIF_TEXT) {
            b.text = bi->pszText ? bi->pszText : "";
            rebuildNeeded = true;
        }
        if (bi->dwMask & TBIF_STATE)
            b.state = bi->fsState;
        if (rebuildNeeded)
            rebuild(rec);
        else
            applyState(b);
        return TRUE;
    }

    // The layout in the store: "PVTB", a count, then the command of every button (0 for a
    // separator), each four bytes, least significant first.
    static std::string encodeLayout(const std::vector<ToolButton>& list)
    {
        std::string out = "PVTB";
        auto dword = [&out](DWORD v) {
            for (int k = 0; k < 4; ++k)
                out += char((v >> (8 * k)) & 0xFF);
        };
        dword(DWORD(list.size()));
        for (const ToolButton& b : list)
            dword(b.separator() ? 0 : b.id);
        return out;
    }

    static bool decodeLayout(const std::string& data, std::vector<UINT>& ids)
    {
        auto dword = [&data](size_t at) {
            DWORD v = 0;
            for (int k = 0; k < 4; ++k)
                v |= DWORD(static_cast<unsigned char>(data[at + size_t(k)])) << (8 * k);
            return v;
        };
        if (data.size() < 8 || data.compare(0, 4, "PVTB") != 0)
            return false;
        DWORD count = dword(4);
        // The count must match what the value really holds before anything is made of it.
        if (count > kMaxButtons || data.size() != 8 + size_t(count) * 4)
            return false;
        ids.clear();
        for (DWORD i = 0; i < count; ++i) {
            DWORD id = dword(8 + size_t(i) * 4);
            if (id > 0xFFFF)
                return false;
            ids.push_back(UINT(id));
        }
        return true;
    }

    // The owner's full set of buttons, asked one index at a time until it answers FALSE.
    struct Offered {
        TBBUTTON button;
        CString caption;
    };
    static std::vector<Offered> askFullSet(HWND h)
    {
        std::vector<Offered> all;
        for (int i = 0; size_t(i) < kMaxButtons; ++i) {
            char text[256] = {0};
            NMTOOLBAR nm{};
            nm.iItem = i;
            nm.pszText = text;
            nm.cchText = int(sizeof text);
            if (!notify(h, TBN_GETBUTTONINFO, nm))
                break;
            text[sizeof text - 1] = 0;
            all.push_back(Offered{nm.tbButton, CString(text)});
        }
        return all;
    }

    LRESULT saveRestore(WndRecord& rec, BOOL save, const TBSAVEPARAMS* sp)
    {
        // The settings store holds the user's keys; other roots have no place in it.
        if (!sp || !sp->pszSubKey || !*sp->pszSubKey || (sp->hkr && sp->hkr != HKEY_CURRENT_USER))
            return FALSE;
        CSettingsStore& store = CSettingsStore::Get();
        LPCTSTR name = sp->pszValueName ? sp->pszValueName : "";
        if (save) {
            std::string bytes = encodeLayout(buttons);
            return store.SetValue(sp->pszSubKey, name, REG_BINARY, bytes.data(), bytes.size());
        }
        DWORD type = REG_NONE;
        std::string data;
        std::vector<UINT> ids;
        if (!store.QueryValue(sp->pszSubKey, name, &type, &data) || type != REG_BINARY || !decodeLayout(data, ids))
            return FALSE;
        // Each command comes back with what the bar knows of it, else with what the owner
        // offers; commands nobody knows are left out, and none comes twice.
        std::map<UINT, ToolButton> known;
        for (const ToolButton& b : buttons)
            if (!b.separator())
                known.emplace(b.id, b);
        bool asked = false;
        std::vector<ToolButton> now;
        for (UINT id : ids) {
            if (id == 0) {
                ToolButton sep;
                sep.style = BTNS_SEP;
                sep.image = 0;
                now.push_back(sep);
                continue;
            }
            if (!known.count(id) && !asked) {
                asked = true;
                for (const Offered& o : askFullSet(rec.hwnd))
                    if (!(o.button.fsStyle & BTNS_SEP))
                        known.emplace(UINT(o.button.idCommand), buttonFrom(o.button));
            }
            auto it = known.find(id);
            if (it == known.end())
                continue;
            now.push_back(it->second);
            known.erase(it);
        }
        for (ToolButton& b : now)
            b.action = nullptr;
        buttons = std::move(now);
        rebuild(rec);
        return TRUE;
    }

    void customize(WndRecord& rec);

    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (msg) {
        case TB_ENABLEBUTTON:
            result = setStateBit(rec, wParam, TBSTATE_ENABLED, LOWORD(lParam) != 0);
            return true;
        case TB_CHECKBUTTON:
            result = setStateBit(rec, wParam, TBSTATE_CHECKED, LOWORD(lParam) != 0);
            return true;
        case TB_PRESSBUTTON:
            result = setStateBit(rec, wParam, TBSTATE_PRESSED, LOWORD(lParam) != 0);
            return true;
        case TB_HIDEBUTTON:
            result = setStateBit(rec, wParam, TBSTATE_HIDDEN, LOWORD(lParam) != 0);
            return true;
        case TB_INDETERMINATE:
            result = setStateBit(rec, wParam, TBSTATE_INDETERMINATE, LOWORD(lParam) != 0);
            return true;
        case TB_ISBUTTONENABLED:
            result = stateBit(wParam, TBSTATE_ENABLED);
            return true;
        case TB_ISBUTTONCHECKED:
            result = stateBit(wParam, TBSTATE_CHECKED);
            return true;
        case TB_ISBUTTONPRESSED:
            result = stateBit(wParam, TBSTATE_PRESSED);
            return true;
        case TB_ISBUTTONHIDDEN:
            result = stateBit(wParam, TBSTATE_HIDDEN);
            return true;
        case TB_ISBUTTONINDETERMINATE:
            result = stateBit(wParam, TBSTATE_INDETERMINATE);
            return true;
        case TB_SETSTATE: {
            int i = indexOf(UINT(wParam));
            result = i >= 0;
            if (i >= 0) {
                buttons[size_t(i)].state = BYTE(LOWORD(lParam));
                applyState(buttons[size_t(i)]);
            }
            return true;
        }
        case TB_GETSTATE: {
            int i = indexOf(UINT(wParam));
            result = i >= 0 ? LRESULT(buttons[size_t(i)].state) : -1;
            return true;
        }
        case TB_ADDBUTTONS:
            result = insert(rec, buttons.size(), reinterpret_cast<const TBBUTTON*>(lParam), size_t(wParam));
            return true;
        case TB_INSERTBUTTON: {
            // An index past the end (or -1) appends.
            size_t at = int(wParam) < 0 ? buttons.size() : size_t(wParam);
            result = insert(rec, at, reinterpret_cast<const TBBUTTON*>(lParam), 1);
            return true;
        }
        case TB_DELETEBUTTON:
            result = valid(wParam);
            if (result) {
                buttons.erase(buttons.begin() + std::ptrdiff_t(wParam));
                rebuild(rec);
            }
            return true;
        case TB_MOVEBUTTON:
            result = valid(wParam) && valid(WPARAM(lParam));
            if (result && wParam != WPARAM(lParam)) {
                ToolButton b = buttons[wParam];
                buttons.erase(buttons.begin() + std::ptrdiff_t(wParam));
                buttons.insert(buttons.begin() + std::ptrdiff_t(lParam), b);
                rebuild(rec);
            }
            return true;
        case TB_GETBUTTON:
            result = valid(wParam) && lParam;
            if (result)
                *reinterpret_cast<TBBUTTON*>(lParam) = tbButtonOf(buttons[wParam]);
            return true;
        case TB_BUTTONCOUNT:
            result = LRESULT(buttons.size());
            return true;
        case TB_COMMANDTOINDEX:
            result = indexOf(UINT(wParam));
            return true;
        case TB_SETCMDID:
            result = valid(wParam);
            if (result) {
                buttons[wParam].id = UINT(lParam);
                rebuild(rec);
            }
            return true;
        case TB_GETBUTTONTEXT: {
            int i = indexOf(UINT(wParam));
            result = i >= 0 ? buttons[size_t(i)].text.GetLength() : -1;
            if (i >= 0 && lParam)
                std::memcpy(reinterpret_cast<char*>(lParam), static_cast<LPCTSTR>(buttons[size_t(i)].text),
                            size_t(result) + 1);
            return true;
        }
        case TB_GETITEMRECT:
            result = lParam && itemRect(rec, int(wParam), reinterpret_cast<RECT*>(lParam));
            return true;
        case TB_GETRECT:
            result = lParam && itemRect(rec, indexOf(UINT(wParam)), reinterpret_cast<RECT*>(lParam));
            return true;
        case TB_GETBUTTONINFO:
            result = getButtonInfo(rec, wParam, reinterpret_cast<TBBUTTONINFO*>(lParam));
            return true;
        case TB_SETBUTTONINFO:
            result = setButtonInfo(rec, wParam, reinterpret_cast<const TBBUTTONINFO*>(lParam));
            return true;
        case TB_BUTTONSTRUCTSIZE:
            result = 0;
            return true;
        case TB_SETBUTTONSIZE:
        case TB_SETBITMAPSIZE: {
            QSize s(std::max(1, int(LOWORD(lParam))), std::max(1, int(HIWORD(lParam))));
            (msg == TB_SETBUTTONSIZE ? buttonSize : imageSize) = s;
            rebuild(rec);
            result = TRUE;
            return true;
        }
        case TB_GETBUTTONSIZE:
            result = MAKELONG(buttonSize.width(), buttonSize.height());
            return true;
        case TB_AUTOSIZE:
            if (rec.widget)
                rec.widget->adjustSize();
            result = 0;
            return true;
        case TB_SETEXTENDEDSTYLE:
            result = LRESULT(exStyle);
            if (exStyle != DWORD(lParam)) {
                exStyle = DWORD(lParam);
                rebuild(rec);
            }
            return true;
        case TB_GETEXTENDEDSTYLE:
            result = LRESULT(exStyle);
            return true;
        case TB_SAVERESTORE:
            result = saveRestore(rec, BOOL(wParam), reinterpret_cast<const TBSAVEPARAMS*>(lParam));
            return true;
        case TB_CUSTOMIZE:
            customize(rec);
            result = 0;
            return true;
        default:
            return false;
        }
    }
};

bool PvToolBar::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick)
        return false;
    auto* tb = qobject_cast<QToolButton*>(o);
    auto* me = static_cast<QMouseEvent*>(e);
    if (!tb || tb->popupMode() != QToolButton::MenuButtonPopup || me->button() != Qt::LeftButton)
        return false;
    QStyleOptionToolButton opt;
    opt.initFrom(tb);
    opt.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    opt.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
    QRect arrow = tb->style()->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButtonMenu, tb);
    if (!arrow.contains(me->position().toPoint()))
        return false;
    if (tb->isEnabled())
        ToolBarKind::dropDown(hwnd, tb->property("pvCommand").toUInt());
    return true;
}

// ---- The customisation dialog ------------------------------------------------------------------

class CustomizeDialog : public QDialog {
public:
    CustomizeDialog(HWND bar, QWidget* owner, std::vector<ToolBarKind::Offered> offered)
        : QDialog(owner), m_bar(bar), m_offered(std::move(offered))
    {
        setWindowTitle(QStringLiteral("Customise Toolbar"));
        m_available = new QListWidget(this);
        m_current = new QListWidget(this);
        for (QListWidget* l : {m_available, m_current}) {
            l->setIconSize(iconSize());
            l->setMinimumSize(200, 240);
        }
        auto* availableLabel = new QLabel(QStringLiteral("A&vailable toolbar buttons:"), this);
        availableLabel->setBuddy(m_available);
        auto* currentLabel = new QLabel(QStringLiteral("&Current toolbar buttons:"), this);
        currentLabel->setBuddy(m_current);
        auto button = [this](const char* text, int id) {
            auto* b = new QPushButton(QString::fromUtf8(text), this);
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, id] { click(id); });
            m_buttons[id] = b;
            return b;
        };
        auto* left = new QVBoxLayout;
        left->addWidget(availableLabel);
        left->addWidget(m_available);
        auto* middle = new QVBoxLayout;
        middle->addStretch();
        middle->addWidget(button("&Add ->", AFX_ID_CUSTOMIZE_ADD));
        middle->addWidget(button("<- &Remove", AFX_ID_CUSTOMIZE_REMOVE));
        middle->addStretch();
        auto* right = new QVBoxLayout;
        right->addWidget(currentLabel);
        right->addWidget(m_current);
        auto* side = new QVBoxLayout;
        side->addSpacing(availableLabel->sizeHint().height());
        QPushButton* close = button("C&lose", IDCLOSE);
        close->setDefault(true);
        side->addWidget(close);
        side->addWidget(button("R&eset", AFX_ID_CUSTOMIZE_RESET));
        side->addSpacing(12);
        side->addWidget(button("Move &Up", AFX_ID_CUSTOMIZE_MOVEUP));
        side->addWidget(button("Move &Down", AFX_ID_CUSTOMIZE_MOVEDOWN));
        side->addStretch();
        auto* all = new QHBoxLayout(this);
        all->addLayout(left, 1);
        all->addLayout(middle);
        all->addLayout(right, 1);
        all->addLayout(side);
        connect(m_available, &QListWidget::itemDoubleClicked, this, [this] { click(AFX_ID_CUSTOMIZE_ADD); });
        connect(m_current, &QListWidget::itemDoubleClicked, this, [this] { click(AFX_ID_CUSTOMIZE_REMOVE); });
        connect(m_available, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
        connect(m_current, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
        for (const ToolBarKind::Offered& o : m_offered)
            if (!(o.button.fsStyle & BTNS_SEP))
                m_captions.emplace(UINT(o.button.idCommand), o.caption);
        m_start = currentButtons();
        refresh();
    }

    bool click(int id)
    {
        if (id == IDCLOSE || id == IDOK || id == IDCANCEL) {
            accept();
            return true;
        }
        if (!ToolBarKind::of(m_bar))
            return false;
        switch (id) {
        case AFX_ID_CUSTOMIZE_ADD:
            return add();
        case AFX_ID_CUSTOMIZE_REMOVE:
            return remove();
        case AFX_ID_CUSTOMIZE_MOVEUP:
            return move(-1);
        case AFX_ID_CUSTOMIZE_MOVEDOWN:
            return move(1);
        case AFX_ID_CUSTOMIZE_RESET:
            reset();
            return true;
        default:
            return false;
        }
    }

    std::vector<CString> texts(const QListWidget* l) const
    {
        std::vector<CString> out;
        for (int i = 0; i < l->count(); ++i)
            out.push_back(fromQ(l->item(i)->text()));
        return out;
    }
    QListWidget* available() const { return m_available; }
    QListWidget* current() const { return m_current; }

private:
    QSize iconSize() const
    {
        ToolBarKind* k = ToolBarKind::of(m_bar);
        return k ? k->imageSize.boundedTo(QSize(48, 48)) : QSize(16, 15);
    }

    std::vector<TBBUTTON> currentButtons() const
    {
        std::vector<TBBUTTON> out;
        int n = int(SendMessage(m_bar, TB_BUTTONCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            TBBUTTON b{};
            if (SendMessage(m_bar, TB_GETBUTTON, WPARAM(i), reinterpret_cast<LPARAM>(&b)))
                out.push_back(b);
        }
        return out;
    }

    QString captionOf(const TBBUTTON& b) const
    {
        if (b.fsStyle & BTNS_SEP)
            return QStringLiteral("Separator");
        auto it = m_captions.find(UINT(b.idCommand));
        if (it != m_captions.end() && !it->second.IsEmpty())
            return toQ(it->second);
        if (b.iString > 0xFFFF)
            return toQ(reinterpret_cast<LPCTSTR>(b.iString));
        CString tip;
        if (AfxLoadString(UINT(b.idCommand), tip) && tip.Find('\n') >= 0)
            return toQ(tip.Mid(tip.Find('\n') + 1));
        return QStringLiteral("Button %1").arg(b.idCommand);
    }

    QIcon iconOf(const TBBUTTON& b) const
    {
        ToolBarKind* k = ToolBarKind::of(m_bar);
        QIcon icon = k && !(b.fsStyle & BTNS_SEP) ? k->iconOf(b.iBitmap) : QIcon();
        if (icon.isNull()) {
            // An empty picture keeps the captions in one column.
            QPixmap blank(iconSize());
            blank.fill(Qt::transparent);
            icon = QIcon(blank);
        }
        return icon;
    }

    void refresh()
    {
        int availableRow = m_available->currentRow();
        int currentRow = m_current->currentRow();
        m_available->clear();
        m_current->clear();
        m_availableButtons.clear();
        // A separator can always be added; the owner's buttons while they are not on the bar.
        TBBUTTON sep{};
        sep.fsStyle = BTNS_SEP;
        m_availableButtons.push_back(sep);
        for (const ToolBarKind::Offered& o : m_offered)
            if (!(o.button.fsStyle & BTNS_SEP) &&
                SendMessage(m_bar, TB_COMMANDTOINDEX, WPARAM(o.button.idCommand), 0) < 0)
                m_availableButtons.push_back(o.button);
        for (const TBBUTTON& b : m_availableButtons)
            new QListWidgetItem(iconOf(b), captionOf(b), m_available);
        for (const TBBUTTON& b : currentButtons())
            new QListWidgetItem(iconOf(b), captionOf(b), m_current);
        m_available->setCurrentRow(std::min(availableRow, m_available->count() - 1));
        m_current->setCurrentRow(std::min(currentRow, m_current->count() - 1));
        updateButtons();
    }

    void updateButtons()
    {
        int row = m_current->currentRow();
        m_buttons[AFX_ID_CUSTOMIZE_ADD]->setEnabled(m_available->currentRow() >= 0);
        m_buttons[AFX_ID_CUSTOMIZE_REMOVE]->setEnabled(row >= 0);
        m_buttons[AFX_ID_CUSTOMIZE_MOVEUP]->setEnabled(row > 0);
        m_buttons[AFX_ID_CUSTOMIZE_MOVEDOWN]->setEnabled(row >= 0 && row + 1 < m_current->count());
    }

    bool query(UINT code, int index, const TBBUTTON& b)
    {
        NMTOOLBAR nm{};
        nm.iItem = index;
        nm.tbButton = b;
        return ToolBarKind::notify(m_bar, code, nm) != 0;
    }

    void changed()
    {
        NMTOOLBAR nm{};
        ToolBarKind::notify(m_bar, TBN_TOOLBARCHANGE, nm);
        refresh();
    }

    bool add()
    {
        int row = m_available->currentRow();
        if (row < 0 || size_t(row) >= m_availableButtons.size())
            return false;
        // In front of the chosen current button, else at the end.
        int count = int(SendMessage(m_bar, TB_BUTTONCOUNT, 0, 0));
        int at = m_current->currentRow() >= 0 ? m_current->currentRow() : count;
        TBBUTTON b = m_availableButtons[size_t(row)];
        if (!query(TBN_QUERYINSERT, at, b))
            return false;
        if (!SendMessage(m_bar, TB_INSERTBUTTON, WPARAM(at), reinterpret_cast<LPARAM>(&b)))
            return false;
        if (m_current->currentRow() >= 0)
            m_current->setCurrentRow(at + 1);
        changed();
        return true;
    }

    bool remove()
    {
        int row = m_current->currentRow();
        TBBUTTON b{};
        if (row < 0 || !SendMessage(m_bar, TB_GETBUTTON, WPARAM(row), reinterpret_cast<LPARAM>(&b)))
            return false;
        if (!query(TBN_QUERYDELETE, row, b))
            return false;
        SendMessage(m_bar, TB_DELETEBUTTON, WPARAM(row), 0);
        changed();
        return true;
    }

    bool move(int by)
    {
        int row = m_current->currentRow();
        int to = row + by;
        if (row < 0 || to < 0 || to >= m_current->count())
            return false;
        if (!SendMessage(m_bar, TB_MOVEBUTTON, WPARAM(row), LPARAM(to)))
            return false;
        m_current->setCurrentRow(to);
        changed();
        return true;
    }

    void reset()
    {
        // Back to the buttons the dialog started with; then the owner may set its own.
        int n = int(SendMessage(m_bar, TB_BUTTONCOUNT, 0, 0));
        for (int i = 0; i < n; ++i)
            SendMessage(m_bar, TB_DELETEBUTTON, 0, 0);
        if (!m_start.empty())
            SendMessage(m_bar, TB_ADDBUTTONS, WPARAM(m_start.size()), reinterpret_cast<LPARAM>(m_start.data()));
        NMTOOLBAR nm{};
        ToolBarKind::notify(m_bar, TBN_RESET, nm);
        changed();
    }

    HWND m_bar;
    std::vector<ToolBarKind::Offered> m_offered;
    std::map<UINT, CString> m_captions;
    std::vector<TBBUTTON> m_start;
    std::vector<TBBUTTON> m_availableButtons;
    QListWidget* m_available = nullptr;
    QListWidget* m_current = nullptr;
    std::map<int, QPushButton*> m_buttons;
};

class CustomizeDriver : public CDialogDriver {
public:
    explicit CustomizeDriver(CustomizeDialog& d) : m_d(d) {}
    Kind GetKind() const override { return ToolBarCustomize; }
    CString GetTitle() const override { return fromQ(m_d.windowTitle()); }
    BOOL Click(int nID) override { return m_d.click(nID); }
    std::vector<CString> GetAvailableButtons() const override { return m_d.texts(m_d.available()); }
    std::vector<CString> GetCurrentButtons() const override { return m_d.texts(m_d.current()); }
    BOOL SelectAvailable(int i) override { return select(m_d.available(), i); }
    BOOL SelectCurrent(int i) override { return select(m_d.current(), i); }
    BOOL RenderToPng(LPCTSTR path) const override { return path && m_d.grab().save(QString::fromUtf8(path), "PNG"); }

private:
    static BOOL select(QListWidget* l, int i)
    {
        if (i < -1 || i >= l->count())
            return FALSE;
        l->setCurrentRow(i);
        return TRUE;
    }
    CustomizeDialog& m_d;
};

void ToolBarKind::customize(WndRecord& rec)
{
    // One dialog at a time; a bar inside its own dialog is not customised again.
    if (customizing)
        return;
    customizing = true;
    HWND h = rec.hwnd;
    HWND owner = rec.parent;
    NMTOOLBAR nm{};
    notify(h, TBN_BEGINADJUST, nm);
    nm = NMTOOLBAR{};
    LRESULT init = notify(h, TBN_INITCUSTOMIZE, nm);
    if (!(init & TBNRF_ENDCUSTOMIZE) && record(h)) {
        DialogHolder<CustomizeDialog> dialog(new CustomizeDialog(h, dialogOwner(owner), askFullSet(h)));
        CustomizeDriver driver(*dialog);
        execDialog(&*dialog, driver);
    }
    if (ToolBarKind* k = of(h)) {
        k->customizing = false;
        nm = NMTOOLBAR{};
        notify(h, TBN_ENDADJUST, nm);
    }
}

}  // namespace

void registerToolBarKind()
{
    registerKind("ToolbarWindow32", [](DWORD) { return std::make_unique<ToolBarKind>(); });
}

}  // namespace pvwin

using namespace pvwin;

// ==== CToolBarCtrl =============================================================================

IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)

BOOL CToolBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::CreateEx(0, "ToolbarWindow32", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

namespace {
LRESULT send(const CWnd* w, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendMessage(w->GetSafeHwnd(), msg, wParam, lParam);
}
}  // namespace

BOOL CToolBarCtrl::EnableButton(int nID, BOOL bEnable)
{
    return BOOL(send(this, TB_ENABLEBUTTON, WPARAM(nID), MAKELPARAM(bEnable, 0)));
}
BOOL CToolBarCtrl::CheckButton(int nID, BOOL bCheck)
{
    return BOOL(send(this, TB_CHECKBUTTON, WPARAM(nID), MAKELPARAM(bCheck, 0)));
}
BOOL CToolBarCtrl::PressButton(int nID, BOOL bPress)
{
    return BOOL(send(this, TB_PRESSBUTTON, WPARAM(nID), MAKELPARAM(bPress, 0)));
}
BOOL CToolBarCtrl::HideButton(int nID, BOOL bHide)
{
    return BOOL(send(this, TB_HIDEBUTTON, WPARAM(nID), MAKELPARAM(bHide, 0)));
}
BOOL CToolBarCtrl::Indeterminate(int nID, BOOL bIndeterminate)
{
    return BOOL(send(this, TB_INDETERMINATE, WPARAM(nID), MAKELPARAM(bIndeterminate, 0)));
}
BOOL CToolBarCtrl::IsButtonEnabled(int nID) const
{
    return BOOL(send(this, TB_ISBUTTONENABLED, WPARAM(nID)));
}
BOOL CToolBarCtrl::IsButtonChecked(int nID) const
{
    return BOOL(send(this, TB_ISBUTTONCHECKED, WPARAM(nID)));
}
BOOL CToolBarCtrl::IsButtonPressed(int nID) const
{
    return BOOL(send(this, TB_ISBUTTONPRESSED, WPARAM(nID)));
}
BOOL CToolBarCtrl::IsButtonHidden(int nID) const
{
    return BOOL(send(this, TB_ISBUTTONHIDDEN, WPARAM(nID)));
}
BOOL CToolBarCtrl::IsButtonIndeterminate(int nID) const
{
    return BOOL(send(this, TB_ISBUTTONINDETERMINATE, WPARAM(nID)));
}
BOOL CToolBarCtrl::SetState(int nID, UINT nState)
{
    return BOOL(send(this, TB_SETSTATE, WPARAM(nID), MAKELPARAM(nState, 0)));
}
int CToolBarCtrl::GetState(int nID) const
{
    return int(send(this, TB_GETSTATE, WPARAM(nID)));
}
BOOL CToolBarCtrl::AddButtons(int nNumButtons, LPCTBBUTTON lpButtons)
{
    return nNumButtons >= 0 &&
           BOOL(send(this, TB_ADDBUTTONS, WPARAM(nNumButtons), reinterpret_cast<LPARAM>(lpButtons)));
}
BOOL CToolBarCtrl::InsertButton(int nIndex, LPCTBBUTTON lpButton)
{
    return BOOL(send(this, TB_INSERTBUTTON, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpButton)));
}
BOOL CToolBarCtrl::DeleteButton(int nIndex)
{
    return BOOL(send(this, TB_DELETEBUTTON, WPARAM(nIndex)));
}
BOOL CToolBarCtrl::MoveButton(UINT nOldPos, UINT nNewPos)
{
    return BOOL(send(this, TB_MOVEBUTTON, nOldPos, LPARAM(nNewPos)));
}
BOOL CToolBarCtrl::GetButton(int nIndex, LPTBBUTTON lpButton) const
{
    return BOOL(send(this, TB_GETBUTTON, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpButton)));
}
int CToolBarCtrl::GetButtonCount() const
{
    return int(send(this, TB_BUTTONCOUNT));
}
UINT CToolBarCtrl::CommandToIndex(UINT nID) const
{
    return UINT(send(this, TB_COMMANDTOINDEX, nID));
}
int CToolBarCtrl::GetButtonInfo(int nID, TBBUTTONINFO* ptbbi) const
{
    return int(send(this, TB_GETBUTTONINFO, WPARAM(nID), reinterpret_cast<LPARAM>(ptbbi)));
}
BOOL CToolBarCtrl::SetButtonInfo(int nID, TBBUTTONINFO* ptbbi)
{
    return BOOL(send(this, TB_SETBUTTONINFO, WPARAM(nID), reinterpret_cast<LPARAM>(ptbbi)));
}
BOOL CToolBarCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return BOOL(send(this, TB_GETITEMRECT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}
BOOL CToolBarCtrl::GetRect(int nID, LPRECT lpRect) const
{
    return BOOL(send(this, TB_GETRECT, WPARAM(nID), reinterpret_cast<LPARAM>(lpRect)));
}
void CToolBarCtrl::AutoSize()
{
    send(this, TB_AUTOSIZE);
}
BOOL CToolBarCtrl::SetButtonSize(CSize size)
{
    return BOOL(send(this, TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy)));
}
BOOL CToolBarCtrl::SetBitmapSize(CSize size)
{
    return BOOL(send(this, TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy)));
}
DWORD CToolBarCtrl::GetButtonSize() const
{
    return DWORD(send(this, TB_GETBUTTONSIZE));
}
DWORD CToolBarCtrl::SetExtendedStyle(DWORD dwExStyle)
{
    return DWORD(send(this, TB_SETEXTENDEDSTYLE, 0, LPARAM(dwExStyle)));
}
DWORD CToolBarCtrl::GetExtendedStyle() const
{
    return DWORD(send(this, TB_GETEXTENDEDSTYLE));
}
void CToolBarCtrl::SetButtonStructSize(int nSize)
{
    send(this, TB_BUTTONSTRUCTSIZE, WPARAM(nSize));
}
void CToolBarCtrl::Customize()
{
    send(this, TB_CUSTOMIZE);
}
BOOL CToolBarCtrl::SaveRestore(BOOL bSave, HKEY hKeyRoot, LPCTSTR lpszSubKey, LPCTSTR lpszValueName)
{
    TBSAVEPARAMS sp{hKeyRoot, lpszSubKey, lpszValueName};
    return BOOL(send(this, TB_SAVERESTORE, WPARAM(bSave), reinterpret_cast<LPARAM>(&sp)));
}

// ==== CToolBar =================================================================================

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {
ToolBarKind* kindOf(HWND h)
{
    return ToolBarKind::of(h);
}
}  // namespace

CToolBar::~CToolBar()
{
    // The control object only borrows the bar's window.
    m_ctrl.m_hWnd = nullptr;
}

CToolBarCtrl& CToolBar::GetToolBarCtrl() const
{
    m_ctrl.m_hWnd = m_hWnd;
    return m_ctrl;
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID)
{
    m_dwStyle = dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC |
                           CBRS_SIZE_FIXED | CBRS_FLOAT_MULTI | CBRS_GRIPPER);
    // Only window styles reach the window (the bar's own styles share bits with them).
    return CWnd::CreateEx(0, "ToolbarWindow32", nullptr, (dwStyle & (WS_VISIBLE | WS_DISABLED)) | WS_CHILD,
                          CRect(0, 0, 0, 0), pParentWnd, nID);
}

namespace {

// A TOOLBAR resource read and checked: picture size and the buttons' commands.
bool readToolBarResource(UINT id, SIZE& image, std::vector<UINT>& commands)
{
    DWORD size = 0;
    const BYTE* p = AfxFindResourceData(id, RT_TOOLBAR, &size);
    auto word = [p](DWORD at) { return WORD(p[at] | (p[at + 1] << 8)); };
    if (!p || size < 8 || word(0) != 1)
        return false;
    WORD count = word(6);
    if (word(2) == 0 || word(4) == 0 || size < 8 + DWORD(count) * 2 || count > kMaxButtons)
        return false;
    image = SIZE{word(2), word(4)};
    commands.clear();
    for (DWORD i = 0; i < count; ++i)
        commands.push_back(word(8 + i * 2));
    return true;
}

// The pictures of a BITMAP resource as a bitmap handle (to be deleted), or null.
HBITMAP loadBitmapResource(UINT id)
{
    DWORD size = 0;
    const BYTE* p = AfxFindResourceData(id, RT_BITMAP, &size);
    CDib dib;
    if (!p || !LoadPictureData(p, size, dib, nullptr))
        return nullptr;
    return dib.CreateBitmap();
}

}  // namespace

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    SIZE image{};
    std::vector<UINT> commands;
    if (!kindOf(m_hWnd) || !readToolBarResource(nIDResource, image, commands))
        return FALSE;
    HBITMAP pictures = loadBitmapResource(nIDResource);
    const QImage* strip = pvgdi::BitmapImage(pictures);
    if (!strip) {
        DeleteObject(pictures);
        return FALSE;
    }
    // Buttons, sizes and pictures change together: the bar is built once.
    ToolBarKind* k = kindOf(m_hWnd);
    k->buttons.clear();
    int next = 0;
    for (UINT id : commands) {
        ToolButton b;
        b.id = id;
        if (id == ID_SEPARATOR) {
            b.style = BTNS_SEP;
            b.image = 0;
        } else {
            b.image = next++;
        }
        k->buttons.push_back(b);
    }
    k->imageSize = QSize(image.cx, image.cy);
    k->buttonSize = QSize(image.cx + 7, image.cy + 7);
    k->strip = *strip;
    DeleteObject(pictures);
    k->rebuild(*record(m_hWnd));
    return TRUE;
}

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    return IS_INTRESOURCE(lpszResourceName) && LoadToolBar(UINT(reinterpret_cast<UINT_PTR>(lpszResourceName)));
}

BOOL CToolBar::LoadBitmap(UINT nIDResource)
{
    HBITMAP pictures = loadBitmapResource(nIDResource);
    if (!pictures)
        return FALSE;
    BOOL ok = SetBitmap(pictures);
    DeleteObject(pictures);
    return ok;
}

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName)
{
    return IS_INTRESOURCE(lpszResourceName) && LoadBitmap(UINT(reinterpret_cast<UINT_PTR>(lpszResourceName)));
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    auto* k = kindOf(m_hWnd);
    if (!k || nIDCount < 0 || size_t(nIDCount) > kMaxButtons)
        return FALSE;
    k->buttons.clear();
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        ToolButton b;
        b.id = lpIDArray ? lpIDArray[i] : 0;
        if (b.id == ID_SEPARATOR) {
            b.style = BTNS_SEP;
            b.image = 0;
        } else {
            b.image = image++;
        }
        k->buttons.push_back(b);
    }
    k->rebuild(*record(m_hWnd));
    return TRUE;
}

BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell)
{
    auto* k = kindOf(m_hWnd);
    const QImage* img = pvgdi::BitmapImage(hbmImageWell);
    if (!k || !img)
        return FALSE;
    k->strip = *img;
    k->rebuild(*record(m_hWnd));
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    auto* k = kindOf(m_hWnd);
    if (!k)
        return;
    k->buttonSize = QSize(sizeButton.cx, sizeButton.cy);
    k->imageSize = QSize(std::max<LONG>(1, sizeImage.cx), std::max<LONG>(1, sizeImage.cy));
    k->rebuild(*record(m_hWnd));
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    auto* k = kindOf(m_hWnd);
    return k ? k->indexOf(nIDFind) : -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    auto* k = kindOf(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size())
        return 0;
    const ToolButton& b = k->buttons[size_t(nIndex)];
    return b.separator() ? ID_SEPARATOR : b.id;
}

int CToolBar::GetCount() const
{
    auto* k = kindOf(m_hWnd);
    return k ? int(k->buttons.size()) : 0;
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    auto* k = kindOf(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size())
        return 0;
    const ToolButton& b = k->buttons[size_t(nIndex)];
    return b.style | ((b.state & TBSTATE_ENABLED) ? 0 : TBBS_DISABLED) |
           ((b.state & TBSTATE_CHECKED) ? TBBS_CHECKED : 0) | ((b.state & TBSTATE_PRESSED) ? TBBS_PRESSED : 0) |
           ((b.state & TBSTATE_INDETERMINATE) ? TBBS_INDETERMINATE : 0) |
           ((b.state & TBSTATE_HIDDEN) ? TBBS_HIDDEN : 0);
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    auto* k = kindOf(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size())
        return;
    ToolButton& b = k->buttons[size_t(nIndex)];
    bool rebuild = b.style != BYTE(nStyle & 0xFF);
    b.style = BYTE(nStyle & 0xFF);
    BYTE state = (nStyle & TBBS_DISABLED) ? 0 : TBSTATE_ENABLED;
    if (nStyle & TBBS_CHECKED)
        state |= TBSTATE_CHECKED;
    if (nStyle & TBBS_PRESSED)
        state |= TBSTATE_PRESSED;
    if (nStyle & TBBS_INDETERMINATE)
        state |= TBSTATE_INDETERMINATE;
    if (nStyle & TBBS_HIDDEN)
        state |= TBSTATE_HIDDEN;
    b.state = state;
    if (rebuild)
        k->rebuild(*record(m_hWnd));
    else
        ToolBarKind::applyState(b);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    auto* k = kindOf(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size()) {
        nID = nStyle = 0;
        iImage = -1;
        return;
    }
    nID = GetItemID(nIndex);
    nStyle = GetButtonStyle(nIndex);
    iImage = k->buttons[size_t(nIndex)].image;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    auto* k = kindOf(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size())
        return;
    ToolButton& b = k->buttons[size_t(nIndex)];
    b.id = nID;
    b.image = iImage;
    SetButtonStyle(nIndex, nStyle);
    k->rebuild(*record(m_hWnd));
}

BOOL CToolBar::SetButtonText(int nIndex, LPCTSTR lpszText)
{
    auto* k = kindOf(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size())
        return FALSE;
    k->buttons[size_t(nIndex)].text = lpszText ? lpszText : "";
    if (QAction* a = k->buttons[size_t(nIndex)].action)
        a->setText(toQ(lpszText));
    return TRUE;
}

CString CToolBar::GetButtonText(int nIndex) const
{
    auto* k = kindOf(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size())
        return CString();
    return k->buttons[size_t(nIndex)].text;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    auto* k = kindOf(m_hWnd);
    if (k && lpRect)
        k->itemRect(*record(m_hWnd), nIndex, lpRect);
}

void CToolBar::SetDropDown(UINT nID, BOOL bDropDown)
{
    int i = CommandToIndex(nID);
    if (i < 0)
        return;
    // The bar draws the arrows apart, so the button itself still gives its command.
    if (bDropDown)
        GetToolBarCtrl().SetExtendedStyle(GetToolBarCtrl().GetExtendedStyle() | TBSTYLE_EX_DRAWDDARROWS);
    UINT style = GetButtonStyle(i);
    SetButtonStyle(i, bDropDown ? (style | TBBS_DROPDOWN) : (style & ~TBBS_DROPDOWN));
}

void CToolBar::SaveState(LPCTSTR lpszSection, LPCTSTR lpszEntry) const
{
    GetToolBarCtrl().SaveState(HKEY_CURRENT_USER, CProfile::Get().GetSectionKey(lpszSection), lpszEntry);
}

BOOL CToolBar::RestoreState(LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    return GetToolBarCtrl().SaveRestore(FALSE, HKEY_CURRENT_USER, CProfile::Get().GetSectionKey(lpszSection),
                                        lpszEntry);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    auto* k = kindOf(m_hWnd);
    if (!k || !pTarget)
        return;
    for (size_t i = 0; i < k->buttons.size(); ++i) {
        if (k->buttons[i].separator())
            continue;
        UINT id = k->buttons[i].id;
        CCmdUIState state;
        state.m_nID = id;
        state.m_nIndex = UINT(i);
        state.m_pOther = this;
        state.m_bEnabled = TRUE;
        // A button nobody updates keeps its check mark.
        BYTE before = k->buttons[i].state;
        state.m_nCheck = (before & TBSTATE_CHECKED) ? 1 : (before & TBSTATE_INDETERMINATE) ? 2 : 0;
        // What the handlers decide goes onto the button, not through the window.
        BOOL handled = pTarget->OnCmdMsg(id, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
        if (!handled && bDisableIfNoHndler && !state.m_bEnableChanged) {
            AFX_CMDHANDLERINFO info{nullptr};
            state.m_bEnabled = pTarget->OnCmdMsg(id, int(CN_COMMAND), &state, &info);
        }
        // A handler may have changed the bar meanwhile.
        if (i >= k->buttons.size() || k->buttons[i].id != id)
            break;
        ToolButton& b = k->buttons[i];
        BYTE s = BYTE(b.state & ~(TBSTATE_ENABLED | TBSTATE_CHECKED | TBSTATE_INDETERMINATE));
        if (state.m_bEnabled)
            s |= TBSTATE_ENABLED;
        if (state.m_nCheck == 1)
            s |= TBSTATE_CHECKED;
        else if (state.m_nCheck == 2)
            s |= TBSTATE_INDETERMINATE;
        if (s != b.state) {
            b.state = s;
            ToolBarKind::applyState(b);
        }
    }
}

BOOL CToolBar::PressButton(UINT nID)
{
    auto* k = kindOf(m_hWnd);
    int i = CommandToIndex(nID);
    if (!k || i < 0 || !(k->buttons[size_t(i)].state & TBSTATE_ENABLED))
        return FALSE;
    if (QAction* a = k->buttons[size_t(i)].action)
        a->trigger();
    return TRUE;
}

BOOL CToolBar::PressDropDown(UINT nID)
{
    auto* k = kindOf(m_hWnd);
    int i = CommandToIndex(nID);
    if (!k || i < 0 || !(k->buttons[size_t(i)].state & TBSTATE_ENABLED) ||
        !(k->buttons[size_t(i)].style & BTNS_DROPDOWN))
        return FALSE;
    ToolBarKind::dropDown(m_hWnd, nID);
    return TRUE;
}

// The tool-bar control: a QToolBar answering the TB_* messages, its buttons with their
// pictures, states and tool tips, drop-down arrows and the commands its buttons send. Saved
// layouts are in ToolBarLayout.cpp, the customisation dialog in ToolBarCustomize.cpp,
// CToolBarCtrl and CToolBar in ToolBar.cpp; ToolBarPrivate.h is what they share.
#include "platform/base/StringTable.h"
#include "platform/window/ToolBarPrivate.h"

#include <QAction>
#include <QIcon>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstring>

namespace pvwin {

// Keeps each button as a ToolButton record and shows the records as QActions on a Qt tool bar.
// TB_* messages arrive in defProc, which changes the records; a change of state alone goes to the
// existing action through applyState, while a change of picture, caption, command or order goes
// through rebuild, which makes the actions anew. Presses travel the other way: pressed and
// dropDown start from the window handle and command, find the record again and tell the owner or
// parent. The two converters here translate between TBBUTTON and the records.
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

// The returned iString points into b's own text, so it holds only while that button stays in place
// with its caption unchanged. An empty caption gives -1, which buttonFrom reads back as no caption
// because it is not above 0xFFFF.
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

namespace {

void copyText(const CString& text, LPTSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    // Cut on a character boundary so that a long caption stays valid UTF-8.
    Utf8CopyCut(buffer, size_t(size), text.GetString(), size_t(text.GetLength()));
}

}  // namespace

QWidget* ToolBarKind::createWidget(WndRecord& rec, QWidget* parent)
{
    auto* t = new PvToolBar(parent);
    rec.host = t;
    t->setMovable(false);
    t->setFloatable(false);
    t->setIconSize(imageSize);
    return t;
}

// Pictures are numbered along the rows of the strip. With a strip 160 wide and pictures of 16 by
// 15 there are 10 to a row, so image 12 is column 2 of row 1, at (32, 15). An empty icon is
// returned for a negative number, a missing strip or a cell that is not wholly inside it.
QIcon ToolBarKind::iconOf(int image) const
{
    if (image < 0 || strip.isNull())
        return QIcon();
    // Both lower bounds of 1 keep the divisions here and below from dividing by zero, also when
    // the strip is narrower than one picture.
    int perRow = std::max(1, strip.width() / std::max(1, imageSize.width()));
    QRect cell((image % perRow) * imageSize.width(), (image / perRow) * imageSize.height(), imageSize.width(),
               imageSize.height());
    // QRect::right() and bottom() are the last pixel inside the cell, so reaching the strip's
    // width or height already means one pixel too far.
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

// Carries the enabled, hidden and checked bits to the action; the pressed bit is drawn by
// setStateBit, since a QAction has no such state. A record that has not been through rebuild has
// no action, and its bits are picked up there.
void ToolBarKind::applyState(ToolButton& b)
{
    if (!b.action)
        return;
    b.action->setEnabled((b.state & TBSTATE_ENABLED) != 0);
    b.action->setVisible(!(b.state & TBSTATE_HIDDEN));
    bool checked = (b.state & TBSTATE_CHECKED) != 0;
    // Qt ignores setChecked on an action that is not checkable, so a plain button is made
    // checkable the first time it is to look checked.
    if (checked && !b.action->isCheckable())
        b.action->setCheckable(true);
    // This emits toggled but not triggered, so a state set by message does not send a command.
    b.action->setChecked(checked);
}

// Throws away the actions on the bar and makes one for each record, in order, storing it in the
// record. It walks the bar's own actions and not the records, so the action of a button already
// erased from the list is removed as well.
void ToolBarKind::rebuild(WndRecord& rec)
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
    // This only decides the tool tip; the status prompt below is set either way.
    const bool tips = !cb || (cb->GetBarStyle() & CBRS_TOOLTIPS);
    for (ToolButton& b : buttons) {
        if (b.separator()) {
            b.action = t->addSeparator();
            b.action->setVisible(!(b.state & TBSTATE_HIDDEN));
            continue;
        }
        QIcon icon = iconOf(b.image);
        QString text = toQ(b.text);
        // A button with neither picture nor caption shows its command number, so that it can still
        // be seen and told apart.
        QAction* a = icon.isNull() && text.isEmpty() ? t->addAction(QString::number(b.id)) : t->addAction(icon, text);
        a->setCheckable((b.style & BTNS_CHECK) != 0);
        CString tip;
        // A string "Open a file\nOpen" gives the prompt "Open a file" and the tip "Open"; one
        // without a line break serves as both.
        if (AfxLoadString(b.id, tip)) {
            // The string's part after "\n" is the tool tip, the part before the prompt.
            int nl = tip.Find('\n');
            if (tips)
                a->setToolTip(toQ(nl >= 0 ? tip.Mid(nl + 1) : tip));
            a->setStatusTip(toQ(nl >= 0 ? tip.Left(nl) : tip));
        }
        UINT id = b.id;
        // The handler keeps the handle and command, not the record, because records move when the
        // list changes. Having the action as context ends the connection with it.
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
            // Read back by PvToolBar::eventFilter, which sees only the tool button and needs its
            // command.
            tb->setProperty("pvCommand", id);
            tb->installEventFilter(t);
            auto* m = new QMenu(tb);
            QObject::connect(m, &QMenu::aboutToShow, m, [h, id, m] {
                // The signal comes before the menu is on screen, so closing waits for the next
                // pass of the event loop. With the menu as context the call is dropped if the
                // button has gone by then.
                QTimer::singleShot(0, m, [h, id, m] {
                    m->close();
                    dropDown(h, id);
                });
            });
            tb->setMenu(m);
        }
    }
    if (t->layout()) {
        // Switching the layout on does not measure the new buttons by itself; invalidate makes the
        // next pass do so, or itemRect if it is asked sooner.
        t->layout()->setEnabled(true);
        t->layout()->invalidate();
    }
}

// Null both for a handle without a record and for a window of another kind, so callers need just
// one test.
ToolBarKind* ToolBarKind::of(HWND h)
{
    WndRecord* r = record(h);
    return r ? dynamic_cast<ToolBarKind*>(r->kind.get()) : nullptr;
}

void ToolBarKind::pressed(HWND h, UINT id, QAction* a)
{
    ToolBarKind* k = of(h);
    WndRecord* r = record(h);
    if (!k || !r)
        return;
    // An action waiting for its deletion can still fire after its button has left the bar; such a
    // press is dropped.
    int i = k->indexOf(id);
    if (i < 0)
        return;
    ToolButton& b = k->buttons[size_t(i)];
    if (b.style & BTNS_CHECK) {
        // Qt flips a checkable action before it emits triggered, so isChecked() is already the new
        // state and is only copied into the record.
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

// nm is taken by reference so that what the handler writes into it reaches the caller; askFullSet
// reads its buttons that way.
LRESULT ToolBarKind::notify(HWND h, UINT code, NMTOOLBAR& nm)
{
    nm.hdr.code = code;
    return notifyParent(h, nm.hdr);
}

// The rectangle is in the bar's own coordinates. If the command is no longer on the bar the owner
// is still told, with an empty button and rectangle.
void ToolBarKind::dropDown(HWND h, UINT id)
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

// Separators are passed over, so their number cannot hide a real command. With duplicates the
// first button wins, and the messages that name a command reach only that one.
int ToolBarKind::indexOf(UINT id) const
{
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].id == id && !buttons[i].separator())
            return int(i);
    return -1;
}

// r must not be null: it is zeroed before anything is checked, so a failed call leaves an empty
// rectangle. An index of -1, as indexOf gives for an unknown command, is refused here.
bool ToolBarKind::itemRect(WndRecord& rec, int i, RECT* r)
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
bool ToolBarKind::setStateBit(WndRecord& rec, WPARAM id, BYTE bit, bool on)
{
    int i = indexOf(UINT(id));
    if (i < 0)
        return false;
    ToolButton& b = buttons[size_t(i)];
    // With enabled as 0x04 and checked as 0x01, switching checked on turns 0x04 into 0x05, and off
    // turns it back; the other bits stay.
    b.state = on ? BYTE(b.state | bit) : BYTE(b.state & ~bit);
    applyState(b);
    if (bit == TBSTATE_PRESSED)
        if (auto* tb = qobject_cast<QToolButton*>(qobject_cast<QToolBar*>(rec.widget)->widgetForAction(b.action)))
            tb->setDown(on);
    return true;
}

// An unknown command answers FALSE just like a clear bit; TB_GETSTATE tells the two apart with -1.
LRESULT ToolBarKind::stateBit(WPARAM id, BYTE bit) const
{
    int i = indexOf(UINT(id));
    return i >= 0 && (buttons[size_t(i)].state & bit) ? TRUE : FALSE;
}

bool ToolBarKind::insert(WndRecord& rec, size_t at, const TBBUTTON* tb, size_t count)
{
    // count is tested alone first, so that a huge value cannot wrap the sum around and pass the
    // second test.
    if (!tb || count > kMaxButtons || buttons.size() + count > kMaxButtons)
        return false;
    at = std::min(at, buttons.size());
    // The records are made before the list is touched, because a caption in tb may point into the
    // text of a button already on the bar.
    std::vector<ToolButton> add;
    for (size_t i = 0; i < count; ++i)
        add.push_back(buttonFrom(tb[i]));
    buttons.insert(buttons.begin() + std::ptrdiff_t(at), add.begin(), add.end());
    rebuild(rec);
    return true;
}

// wParam is a position when TBIF_BYINDEX is set, else a command. The answer is the position in
// both cases, or -1, and only the fields named in dwMask are written.
LRESULT ToolBarKind::getButtonInfo(WndRecord& rec, WPARAM wParam, TBBUTTONINFO* bi)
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
        // A button that cannot be measured leaves r zeroed, so the width comes back as 0.
        itemRect(rec, i, &r);
        bi->cx = WORD(r.right - r.left);
    }
    return i;
}

LRESULT ToolBarKind::setButtonInfo(WndRecord& rec, WPARAM wParam, const TBBUTTONINFO* bi)
{
    if (!bi)
        return FALSE;
    int i = (bi->dwMask & TBIF_BYINDEX) ? (valid(wParam) ? int(wParam) : -1) : indexOf(UINT(wParam));
    if (i < 0)
        return FALSE;
    // The button is held by position, so changing its command just below does not lose it.
    ToolButton& b = buttons[size_t(i)];
    // Picture, caption, style and command are built into the action, so changing them takes a
    // rebuild. State does not, and data is not shown at all.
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
        // A null text with TBIF_TEXT set clears the caption.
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

// Returns true when the message was handled, with the answer in result; false leaves the message
// to the caller.
bool ToolBarKind::defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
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
            // Replaces the whole state byte, unlike the messages above, which change one bit: a
            // value without TBSTATE_ENABLED disables the button.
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
        // The target is the position the button has afterwards. With A B C D, moving 0 to 2 first
        // leaves B C D and then gives B C A D; the last position is still valid after the erase
        // because it is then the end.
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
            // The action's handler holds the old command, so a new action is needed for presses to
            // send the new one.
            rebuild(rec);
        }
        return true;
    case TB_GETBUTTONTEXT: {
        int i = indexOf(UINT(wParam));
        // The length leaves out the closing zero. A caller can pass a null lParam to learn it, and
        // must then bring a buffer of that length plus one.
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
        // Takes a command where TB_GETITEMRECT takes a position; an unknown one becomes -1 and
        // fails in itemRect.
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
        // Width is in the low word and height in the high word; a zero is raised to 1.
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
        // The answer is the style before the change. The rebuild is needed because the separate
        // arrows are fitted there, and is spared when nothing changes.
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

// Watches the tool buttons on which rebuild installed it. False lets the button handle the event
// as usual; true swallows it.
bool PvToolBar::eventFilter(QObject* o, QEvent* e)
{
    // The second press of a quick pair arrives as a double click instead of a press, so both are
    // looked at.
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick)
        return false;
    auto* tb = qobject_cast<QToolButton*>(o);
    auto* me = static_cast<QMouseEvent*>(e);
    if (!tb || tb->popupMode() != QToolButton::MenuButtonPopup || me->button() != Qt::LeftButton)
        return false;
    QStyleOptionToolButton opt;
    opt.initFrom(tb);
    opt.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    // The style gives the arrow a rectangle of its own only for a button described as having a
    // menu with a separate arrow part.
    opt.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
    QRect arrow = tb->style()->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButtonMenu, tb);
    if (!arrow.contains(me->position().toPoint()))
        return false;
    // A press on a disabled button's arrow is swallowed without telling the owner. tb is not used
    // after the call, as the owner's handler may replace the buttons.
    if (tb->isEnabled())
        ToolBarKind::dropDown(hwnd, tb->property("pvCommand").toUInt());
    return true;
}

void registerToolBarKind()
{
    // Each window gets a kind of its own, since the buttons, sizes and extended style are kept per
    // bar.
    registerKind("ToolbarWindow32", [](DWORD) { return std::make_unique<ToolBarKind>(); });
}

}  // namespace pvwin

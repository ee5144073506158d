// The customisation dialog of a tool bar (TB_CUSTOMIZE): the owner's buttons that are not on
// the bar and the bar's own, with adding, removing, moving and resetting as the owner allows
// (TBN_QUERYINSERT, TBN_QUERYDELETE), and its driver for tests.
#include "platform/base/StringTable.h"
#include "platform/window/DialogDriverInternal.h"
#include "platform/window/ToolBarPrivate.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace pvwin {
namespace {

// Edits the bar live: every change is sent to it as a TB_* message at once, and the two lists are
// then filled again from what the bar holds. Push buttons, double clicks and the test driver all
// enter through click, which picks add, remove, move or reset. Adding and removing ask the owner
// first, and each successful change ends in changed, which tells the owner and refreshes the
// lists. Because nothing is held back, closing has nothing to apply or undo. customize, at the
// end, runs the dialog between the begin and end notifications.
class CustomizeDialog : public QDialog {
public:
    // The order matters: the push buttons must be in m_buttons before the first refresh, because
    // updateButtons uses them without a check, and the captions must be gathered by then because
    // the lists show them.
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
            // Otherwise a push button with the focus would become the default and Enter would
            // press it; this way Enter stays with Close.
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
        // Moves the side buttons down by the height of a label, so that they start level with the
        // lists.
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

    // Returns whether something was done, which the driver passes on to the test.
    bool click(int id)
    {
        if (id == IDCLOSE || id == IDOK || id == IDCANCEL) {
            accept();
            return true;
        }
        // The bar can be destroyed while the dialog is open; then only closing still works.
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
    // Each side is limited by itself: pictures of 64 by 32 are shown in 48 by 32. The fixed size
    // serves when the bar has gone.
    QSize iconSize() const
    {
        ToolBarKind* k = ToolBarKind::of(m_bar);
        return k ? k->imageSize.boundedTo(QSize(48, 48)) : QSize(16, 15);
    }

    // The result is in bar order, so a row of the current list is also the button's position in
    // the messages sent to the bar.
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

    // Tries the owner's caption, then the button's own text, then the tool tip in the string
    // table, and last the number, as in "Button 105". A string without a line break has no tip
    // part and is passed over.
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
        // Clearing the lists loses their current rows, so these are read first and put back at the
        // end.
        int availableRow = m_available->currentRow();
        int currentRow = m_current->currentRow();
        m_available->clear();
        m_current->clear();
        m_availableButtons.clear();
        // A separator can always be added; the owner's buttons while they are not on the bar.
        TBBUTTON sep{};
        sep.fsStyle = BTNS_SEP;
        // The rows of the available list and this vector are filled in the same order, separator
        // first; add relies on a row being an index here.
        m_availableButtons.push_back(sep);
        for (const ToolBarKind::Offered& o : m_offered)
            if (!(o.button.fsStyle & BTNS_SEP) &&
                SendMessage(m_bar, TB_COMMANDTOINDEX, WPARAM(o.button.idCommand), 0) < 0)
                m_availableButtons.push_back(o.button);
        for (const TBBUTTON& b : m_availableButtons)
            new QListWidgetItem(iconOf(b), captionOf(b), m_available);
        for (const TBBUTTON& b : currentButtons())
            new QListWidgetItem(iconOf(b), captionOf(b), m_current);
        // After the last of five rows is removed, row 4 becomes row 3. An empty list gives -1,
        // which is no selection.
        m_available->setCurrentRow(std::min(availableRow, m_available->count() - 1));
        m_current->setCurrentRow(std::min(currentRow, m_current->count() - 1));
        // Called directly because setting a row that is already current emits no signal, although
        // the number of rows may have changed.
        updateButtons();
    }

    void updateButtons()
    {
        int row = m_current->currentRow();
        m_buttons[AFX_ID_CUSTOMIZE_ADD]->setEnabled(m_available->currentRow() >= 0);
        m_buttons[AFX_ID_CUSTOMIZE_REMOVE]->setEnabled(row >= 0);
        m_buttons[AFX_ID_CUSTOMIZE_MOVEUP]->setEnabled(row > 0);
        // With three rows, row 0 can only go down and row 2 only up; without a selection all three
        // buttons of the current list are off.
        m_buttons[AFX_ID_CUSTOMIZE_MOVEDOWN]->setEnabled(row >= 0 && row + 1 < m_current->count());
    }

    // Any answer but zero allows the change, so an owner that answers zero refuses it.
    bool query(UINT code, int index, const TBBUTTON& b)
    {
        NMTOOLBAR nm{};
        nm.iItem = index;
        nm.tbButton = b;
        return ToolBarKind::notify(m_bar, code, nm) != 0;
    }

    // The owner hears of the change before the lists are filled, so what its handler does to the
    // bar shows in them too.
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
        // Copied because refresh clears the vector, while the button is still needed for the
        // question and the insert.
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
        // The button is read from the bar before it is deleted, so that the owner can see which
        // one it is asked about.
        if (row < 0 || !SendMessage(m_bar, TB_GETBUTTON, WPARAM(row), reinterpret_cast<LPARAM>(&b)))
            return false;
        if (!query(TBN_QUERYDELETE, row, b))
            return false;
        SendMessage(m_bar, TB_DELETEBUTTON, WPARAM(row), 0);
        changed();
        return true;
    }

    // by is -1 for up and 1 for down. The owner is not asked beforehand, but changed tells it
    // afterwards.
    bool move(int by)
    {
        int row = m_current->currentRow();
        int to = row + by;
        if (row < 0 || to < 0 || to >= m_current->count())
            return false;
        if (!SendMessage(m_bar, TB_MOVEBUTTON, WPARAM(row), LPARAM(to)))
            return false;
        // Set before changed, because refresh keeps the row number: the selection then follows the
        // moved button and it can be moved again.
        m_current->setCurrentRow(to);
        changed();
        return true;
    }

    void reset()
    {
        // Back to the buttons the dialog started with; then the owner may set its own.
        int n = int(SendMessage(m_bar, TB_BUTTONCOUNT, 0, 0));
        // Deleting position 0 each time empties the bar, since the rest move down by one.
        for (int i = 0; i < n; ++i)
            SendMessage(m_bar, TB_DELETEBUTTON, 0, 0);
        if (!m_start.empty())
            SendMessage(m_bar, TB_ADDBUTTONS, WPARAM(m_start.size()), reinterpret_cast<LPARAM>(m_start.data()));
        NMTOOLBAR nm{};
        ToolBarKind::notify(m_bar, TBN_RESET, nm);
        changed();
    }

    // A handle and not a pointer to the kind, so that each use can find out whether the bar still
    // exists.
    HWND m_bar;
    std::vector<ToolBarKind::Offered> m_offered;
    // Captions by command, for buttons on either list; a button already on the bar is thus named
    // as the owner names it.
    std::map<UINT, CString> m_captions;
    std::vector<TBBUTTON> m_start;
    std::vector<TBBUTTON> m_availableButtons;
    QListWidget* m_available = nullptr;
    QListWidget* m_current = nullptr;
    std::map<int, QPushButton*> m_buttons;
};

// Works the dialog as a user would, through the same lists and click. It holds a reference, so the
// dialog must outlive it.
class CustomizeDriver : public CDialogDriver {
public:
    explicit CustomizeDriver(CustomizeDialog& d) : m_d(d) {}
    Kind GetKind() const override { return ToolBarCustomize; }
    CString GetTitle() const override { return fromQ(m_d.windowTitle()); }
    // The push button's enabled state is not looked at; add, remove and move check the rows
    // themselves and answer false when there is nothing to do.
    BOOL Click(int nID) override { return m_d.click(nID); }
    std::vector<CString> GetAvailableButtons() const override { return m_d.texts(m_d.available()); }
    std::vector<CString> GetCurrentButtons() const override { return m_d.texts(m_d.current()); }
    BOOL SelectAvailable(int i) override { return select(m_d.available(), i); }
    BOOL SelectCurrent(int i) override { return select(m_d.current(), i); }
    BOOL RenderToPng(LPCTSTR path) const override { return path && m_d.grab().save(QString::fromUtf8(path), "PNG"); }

private:
    static BOOL select(QListWidget* l, int i)
    {
        // -1 is accepted and clears the selection, after which add appends at the end.
        if (i < -1 || i >= l->count())
            return FALSE;
        l->setCurrentRow(i);
        return TRUE;
    }
    CustomizeDialog& m_d;
};

}  // namespace

void ToolBarKind::customize(WndRecord& rec)
{
    // One dialog at a time; a bar inside its own dialog is not customised again.
    if (customizing)
        return;
    // Set before the first notification, since the owner's handler could itself send TB_CUSTOMIZE.
    customizing = true;
    // Taken out of rec now, because the handlers and the dialog run foreign code that may destroy
    // the window; rec is not used after this.
    HWND h = rec.hwnd;
    HWND owner = rec.parent;
    NMTOOLBAR nm{};
    notify(h, TBN_BEGINADJUST, nm);
    // Cleared so that nothing a handler wrote goes into the next notification.
    nm = NMTOOLBAR{};
    LRESULT init = notify(h, TBN_INITCUSTOMIZE, nm);
    // The owner can decline the dialog with TBNRF_ENDCUSTOMIZE, and the window may have gone
    // during the two notifications.
    if (!(init & TBNRF_ENDCUSTOMIZE) && record(h)) {
        DialogHolder<CustomizeDialog> dialog(new CustomizeDialog(h, dialogOwner(owner), askFullSet(h)));
        // Declared after the dialog's holder and so destroyed before it, which keeps its reference
        // valid.
        CustomizeDriver driver(*dialog);
        execDialog(&*dialog, driver);
    }
    // Looked up again because the bar may not have survived the dialog. The flag is cleared before
    // the last notification, so its handler may start a new customisation; the notification is
    // also sent when the owner declined the dialog.
    if (ToolBarKind* k = of(h)) {
        k->customizing = false;
        nm = NMTOOLBAR{};
        notify(h, TBN_ENDADJUST, nm);
    }
}

}  // namespace pvwin

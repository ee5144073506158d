// Private to the tool-bar sources: the tool-bar control's kind and what its parts share.
// ToolBarControl.cpp answers the TB_* messages with a QToolBar; ToolBarLayout.cpp saves and
// restores the buttons (TB_SAVERESTORE); ToolBarCustomize.cpp is the customisation dialog
// (TB_CUSTOMIZE); ToolBar.cpp holds CToolBarCtrl and CToolBar with their resources.
#pragma once

#include "platform/window/ToolBar.h"
#include "platform/window/WindowInternal.h"

#include <QImage>
#include <QSize>
#include <QToolBar>
#include <string>
#include <vector>

class QAction;
class QIcon;

namespace pvwin {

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

ToolButton buttonFrom(const TBBUTTON& tb);
TBBUTTON tbButtonOf(const ToolButton& b);

class ToolBarKind : public WindowKind {
public:
    std::vector<ToolButton> buttons;
    QImage strip;
    QSize imageSize{16, 15};
    QSize buttonSize{23, 22};
    DWORD exStyle = 0;
    bool customizing = false;

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override;
    void adjustRect(WndRecord&, RECT&) override {}
    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    QIcon iconOf(int image) const;
    static void applyState(ToolButton& b);
    void rebuild(WndRecord& rec);
    static ToolBarKind* of(HWND h);
    static void pressed(HWND h, UINT id, QAction* a);
    static LRESULT notify(HWND h, UINT code, NMTOOLBAR& nm);
    static void dropDown(HWND h, UINT id);
    int indexOf(UINT id) const;
    bool valid(WPARAM index) const { return index < buttons.size(); }
    bool itemRect(WndRecord& rec, int i, RECT* r);
    bool setStateBit(WndRecord& rec, WPARAM id, BYTE bit, bool on);
    LRESULT stateBit(WPARAM id, BYTE bit) const;
    bool insert(WndRecord& rec, size_t at, const TBBUTTON* tb, size_t count);
    LRESULT getButtonInfo(WndRecord& rec, WPARAM wParam, TBBUTTONINFO* bi);
    LRESULT setButtonInfo(WndRecord& rec, WPARAM wParam, const TBBUTTONINFO* bi);

    // Saved layouts (ToolBarLayout.cpp).
    static std::string encodeLayout(const std::vector<ToolButton>& list);
    static bool decodeLayout(const std::string& data, std::vector<UINT>& ids);
    // The owner's full set of buttons, asked one index at a time until it answers FALSE.
    struct Offered {
        TBBUTTON button;
        CString caption;
    };
    static std::vector<Offered> askFullSet(HWND h);
    LRESULT saveRestore(WndRecord& rec, BOOL save, const TBSAVEPARAMS* sp);

    // The customisation dialog (ToolBarCustomize.cpp).
    void customize(WndRecord& rec);
};

}  // namespace pvwin

// Private to the standard controls (Button.cpp, Edit.cpp, Static.cpp, ListBox.cpp,
// ComboBox.cpp, ScrollBar.cpp, SpinButtonCtrl.cpp, ProgressCtrl.cpp, StatusBarCtrl.cpp, TabCtrl.cpp,
// ToolTipCtrl.cpp): the base of their kinds and what several of them share. Controls.cpp
// defines the shared helpers and registers the kinds.
#pragma once

#include "platform/window/Controls.h"
#include "platform/window/WindowInternal.h"

#include <QObject>
#include <QPainter>
#include <QStyledItemDelegate>

namespace pvwin {

// Positions the program uses are byte offsets into the UTF-8 text it sees.
int byteOffset(const QString& programText, int qtIndex);
int qtIndexOf(const QString& programText, int offset);

LRESULT copyOut(const CString& s, LPARAM lParam);

// Case-insensitive comparisons by character, as list boxes sort and search.
int compareNoCase(const QString& a, const QString& b);

// Owner-drawn controls: the parent draws the item through WM_DRAWITEM with a device context
// over the widget's painter (the message reaches the control itself by reflection).
void sendDrawItem(HWND h, QPainter& painter, int width, int height, UINT ctlType, UINT itemID, UINT state,
                  const QRect& r, ULONG_PTR data);

// Items of owner-drawn list and combo boxes.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(QObject* parent, HWND h, UINT type) : QStyledItemDelegate(parent), hwnd(h), ctlType(type) {}
    HWND hwnd;
    UINT ctlType;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        UINT state = 0;
        if (option.state & QStyle::State_Selected)
            state |= ODS_SELECTED;
        if (option.state & QStyle::State_HasFocus)
            state |= ODS_FOCUS;
        if (!(option.state & QStyle::State_Enabled))
            state |= ODS_DISABLED;
        QPaintDevice* dev = p->device();
        ULONG_PTR data = ULONG_PTR(index.data(Qt::UserRole + 1).toULongLong());
        sendDrawItem(hwnd, *p, dev ? dev->width() : option.rect.width(), dev ? dev->height() : option.rect.height(),
                     ctlType, UINT(index.row()), state, option.rect, data);
    }
};

// Asks the parent for an item's height (WM_MEASUREITEM); 0 when it does not answer.
int measureItem(WndRecord& rec, UINT ctlType, UINT itemID, ULONG_PTR data);

constexpr int kDataRole = Qt::UserRole + 1;

// What list and combo boxes share: sorted insertion, searching, item data and deletion
// notifications for owner-drawn boxes.
struct ItemListHelper {
    static bool ownerData(DWORD style, bool combo)
    {
        bool ownerDraw = combo ? (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0
                               : (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
        bool hasStrings = combo ? (style & CBS_HASSTRINGS) != 0 : (style & LBS_HASSTRINGS) != 0;
        return ownerDraw && !hasStrings;
    }
    static bool ownerDraw(DWORD style, bool combo)
    {
        return combo ? (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0
                     : (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
    }
};

// Base of the controls: the handle and the notifications.
class ControlKind : public WindowKind {
public:
    // The context of the widget's connections that use the kind: they end with the kind, so
    // a late signal from a widget that outlives its window (deleted later) reaches nothing.
    QObject life;
    HWND hwnd(WndRecord& rec) const { return rec.hwnd; }
    void notify(WndRecord& rec, UINT code) { notifyParent(rec.hwnd, code); }
};

// The kinds of the control classes, for registerStandardKinds.
std::unique_ptr<WindowKind> makeButtonKind(DWORD style);
std::unique_ptr<WindowKind> makeEditKind(DWORD style);
std::unique_ptr<WindowKind> makeStaticKind(DWORD style);
std::unique_ptr<WindowKind> makeListBoxKind(DWORD style);
std::unique_ptr<WindowKind> makeComboBoxKind(DWORD style);
std::unique_ptr<WindowKind> makeScrollBarKind(DWORD style);
std::unique_ptr<WindowKind> makeUpDownKind(DWORD style);
std::unique_ptr<WindowKind> makeProgressKind(DWORD style);
std::unique_ptr<WindowKind> makeStatusBarCtrlKind(DWORD style);
std::unique_ptr<WindowKind> makeTabKind(DWORD style);
std::unique_ptr<WindowKind> makeToolTipKind(DWORD style);

}  // namespace pvwin

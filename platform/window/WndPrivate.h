// Private to the window core (Wnd*.cpp): the table of window handles and what its sources
// share. WndHandles.cpp keeps the table and the kinds; WndCreate.cpp makes and ends windows;
// WndEvents.cpp turns toolkit events into messages; WndScroll.cpp keeps a window's own bars.
#pragma once

#include "platform/window/WindowInternal.h"

#include <QEvent>
#include <QPointer>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace pvwin {

struct Table {
    // Windows still open when the program ends go with the table.
    ~Table();
    std::unordered_map<HWND, std::unique_ptr<WndRecord>> records;
    std::unordered_map<const QObject*, HWND> byWidget;
    std::map<std::string, KindFactory> kinds;  // lower-case class names
    UINT_PTR nextHandle = 0x10000;
    HWND capture = nullptr;
    QPointer<QWidget> lastFocus;
};

Table& table();
// Class names compare without case; the table keeps them in lower case.
std::string lower(const char* s);

// The messages with which the layer's own posted events travel.
class PostedMessageEvent : public QEvent {
public:
    PostedMessageEvent(UINT m, WPARAM w, LPARAM l)
        : QEvent(QEvent::Type(postedEventType())), msg(m), wParam(w), lParam(l)
    {}
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Plain windows: classes that the program registers, and windows made without a class.
class PlainKind : public WindowKind {
public:
    QWidget* createWidget(WndRecord& rec, QWidget* parent) override;
    // WM_ERASEBKGND: the class brush fills what the paint may draw.
    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    HBRUSH eraseBrush = nullptr;
};

// The record's stand-in object, made once, of the class its kind asks for.
CWnd* standInOf(WndRecord& r);

// A window's own scroll bars (WndScroll.cpp).
void showCreatedBars(HWND h, DWORD style);
DWORD barStyles(HWND h, DWORD style);
void destroyWindowBars(HWND h);

}  // namespace pvwin

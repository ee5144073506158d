// Private to platform/window: the window table and the hooks between widgets and messages.
// Qt types are only named here, never defined; the sources include Qt themselves.
// The layer's private names live in namespace pvwin (the drawing layer's in pvgdi): a source
// defines them inside `namespace pvwin { }` and uses them after one `using namespace pvwin;`;
// what only one source uses stays in an anonymous namespace there.
#pragma once

#include "platform/window/Wnd.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWidget;
class QEvent;
class QObject;
class QString;
class QSize;
class QRect;
class QPaintEvent;
class QFont;

namespace pvwin {

struct WndRecord;

// The behaviour of one kind of window (a control class, a dialog, a plain window): it makes
// the widget and answers the class's own messages in DefWindowProc.
class WindowKind {
public:
    virtual ~WindowKind() = default;
    // Makes the widget for the record (parent widget may be null for top-level windows).
    virtual QWidget* createWidget(WndRecord& rec, QWidget* parent) = 0;
    // The class's own messages (LB_ADDSTRING, WM_GETTEXT ...). Returns true when handled.
    virtual bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
    {
        (void)rec, (void)msg, (void)wParam, (void)lParam, (void)result;
        return false;
    }
    // The colour message the window asks before painting (CTLCOLOR_EDIT ...), or -1.
    virtual int ctlColorType(WndRecord& rec)
    {
        (void)rec;
        return -1;
    }
    // Runs after Qt's own handling of an event message (focus notifications and the like).
    virtual void afterDefault(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        (void)rec, (void)msg, (void)wParam, (void)lParam;
    }
    // Lets a control change the rectangle it is given (combo boxes keep their edit height).
    virtual void adjustRect(WndRecord& rec, RECT& rect) { (void)rec, (void)rect; }
    // The widget that is the client area (children live in it; client coordinates are its).
    virtual QWidget* clientWidget(WndRecord& rec);
    // A child window was made inside this one (frames place their bars, splitters panes).
    virtual void childCreated(WndRecord& rec, WndRecord& child) { (void)rec, (void)child; }
    // Called after the style changed through SetWindowLong/ModifyStyle.
    virtual void styleChanged(WndRecord& rec) { (void)rec; }
    // The dialog code (WM_GETDLGCODE default).
    virtual UINT dlgCode(WndRecord& rec)
    {
        (void)rec;
        return 0;
    }
    // Window text kept by the widget (buttons, edits, statics, captions).
    virtual CString getText(WndRecord& rec);
    virtual void setText(WndRecord& rec, const CString& text);
    // The object FromHandle gives when the program made none: of the control's own class,
    // so that a pointer from GetDlgItem really is the control the program takes it for.
    virtual std::unique_ptr<CWnd> makeStandIn();
};

using KindFactory = std::function<std::unique_ptr<WindowKind>(DWORD style)>;
// Makes sure the standard controls, dialogs and frames are registered.
void registerStandardKinds();
// The kinds of the other sources (dialogs, trees, list views, frames, bars).
void registerMoreKinds();
void registerCommonControlKinds();
void registerFrameKinds();
// Watches the desktop for colour, font and session changes (once, after the application).
void installDesktopWatcher();
// Whether windows of the class get double clicks (a class the program registered without
// CS_DBLCLKS gets a second button press instead); the built-in classes do.
bool classWantsDoubleClicks(const char* className);
// Pictures on buttons and statics come from the drawing layer.
void applyButtonImage(HWND hWnd, HBITMAP hBitmap, HICON hIcon);
void applyStaticImage(HWND hWnd, HICON hIcon, HBITMAP hBitmap);
// The scroll bar a window shows for SB_HORZ or SB_VERT (made hidden, outside its children).
HWND createWindowScrollBar(HWND owner, int bar);
// Places a window's own scroll bars at its edges; the client area leaves them out.
void layoutWindowScrollBars(HWND hWnd);
QSize clientSizeOf(HWND hWnd);
// UTF-8 text to and from the toolkit's strings (sources that include Qt only).
QString toQ(const char* s);
CString fromQ(const QString& s);
// A tip's text broken into lines no wider than maxWidth pixels in the tooltip font (at
// blanks; a longer word keeps its own line); unchanged when maxWidth is not positive.
QString wrapToolTipText(const QString& text, int maxWidth, const QFont& font);
// Registers the maker of a window class (class names compare without case).
void registerKind(const char* className, KindFactory factory);

// Widget subclasses of the layer derive from this as well as from their Qt class; their
// event() passes every event to hookEvent first, and baseEvent() runs Qt's own handling.
class WidgetHost {
public:
    virtual ~WidgetHost();
    virtual bool baseEvent(QEvent* e) = 0;
    HWND hwnd = nullptr;
};

// Translates a widget event into messages for the window; returns the value event() must
// return. Calls host.baseEvent when the message map leaves the message to the default.
bool hookEvent(QWidget* widget, WidgetHost& host, QEvent* e);

// Declares the hooks in a widget subclass.
#define PVWIN_WIDGET_HOOK(Base)                                                                                        \
    bool event(QEvent* e) override                                                                                     \
    {                                                                                                                  \
        return ::pvwin::hookEvent(this, *this, e);                                                                     \
    }                                                                                                                  \
    bool baseEvent(QEvent* e) override                                                                                 \
    {                                                                                                                  \
        return Base::event(e);                                                                                         \
    }

struct WndRecord {
    HWND hwnd = nullptr;
    QWidget* widget = nullptr;  // owned by Qt's parent chain or by the record (top level)
    WidgetHost* host = nullptr;
    CWnd* pWnd = nullptr;           // the object that receives messages
    std::unique_ptr<CWnd> standIn;  // a plain CWnd made when the program made none
    std::unique_ptr<WindowKind> kind;
    CString className;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT id = 0;
    HWND parent = nullptr;       // child windows
    HWND owner = nullptr;        // popups and dialogs
    std::vector<HWND> children;  // z-order: first is the top
    HFONT font = nullptr;
    HMENU menu = nullptr;
    LONG_PTR userData = 0;
    bool redraw = true;
    bool destroying = false;
    bool created = false;            // WM_CREATE answered
    bool adopted = false;            // the widget belongs to another window's widget
    std::map<UINT_PTR, int> timers;  // our id -> Qt timer id
    HCURSOR cursor = nullptr;
    void* extra = nullptr;  // per-kind data pointer (owned by kind)
};

WndRecord* record(HWND hWnd);
// The record of a widget that the layer made (or null).
WndRecord* recordOfWidget(const QObject* widget);
QWidget* widgetOf(HWND hWnd);
// The client-area widget of a window (the widget itself for most windows).
QWidget* clientOf(HWND hWnd);
HWND hwndOfWidget(const QObject* widget);
// Set while a simulated press is handled whose release is still queued, so that a window
// following the mouse in a loop of its own knows the button is down.
bool& SimulatedLeftButtonHeld();

// Creates a window of a class: makes the record and the widget, sends WM_NCCREATE/WM_CREATE.
// pWnd may be null (a stand-in is made). Returns null on failure.
HWND createWindow(CWnd* pWnd, DWORD exStyle, const char* className, const char* text, DWORD style, const RECT& rect,
                  HWND parent, UINT id, void* param);
void destroyWindow(HWND hWnd);
// Gives an existing inner widget (the edit of a combo box) a window of its own, a child of
// the given window; it answers messages through the kind and goes with its parent.
HWND adoptWidget(QWidget* widget, HWND parent, UINT id, const char* className, std::unique_ptr<WindowKind> kind);

// The message being handled, with the Qt event that caused it (for DefWindowProc).
struct CurrentMessage {
    MSG msg{};
    QEvent* event = nullptr;
    WidgetHost* host = nullptr;
    bool defaultRan = false;
    // WM_PAINT: a device context opened on the window erased it (WM_ERASEBKGND was sent).
    bool erased = false;
    CurrentMessage* prev = nullptr;
};
CurrentMessage* currentMessage();

// Delivers a message to a window: WindowProc of its CWnd, with the current message set.
LRESULT deliver(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, QEvent* e = nullptr, WidgetHost* host = nullptr);

// Notifies the parent of a control: WM_COMMAND with the code, after reflection.
void notifyParent(HWND hCtrl, UINT code);
LRESULT notifyParent(HWND hCtrl, NMHDR& hdr);

// Fonts: the drawing layer's font objects behind WM_SETFONT/WM_GETFONT.
HFONT fontHandleOf(CFont* pFont);
CFont* fontFromHandle(HFONT hFont);
void applyFont(HWND hWnd, HFONT hFont);

// Owner-drawn menu items reach the CMenu that holds them.
CMenu* menuBeingMeasured();
CMenu* menuOfDrawItem(const DRAWITEMSTRUCT* dis);

// Menus, icons, message boxes and the thread queue, implemented beside their classes.
void attachMenuBar(HWND hWnd, HMENU hMenu);
// Alt with a character typed in the window or its children: the menu bar of the first
// window up the chain that has one takes it as a mnemonic. False when none did.
bool menuBarSysChar(HWND hWnd, UINT ch);
void setWindowIcon(HWND hWnd, HICON hIcon);
int showMessageBox(HWND hOwner, LPCTSTR text, LPCTSTR caption, UINT type);
void postThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);
void runModalStep();
void wakeModalLoop();

// Windows drawn on through a client context outside painting keep an image of their pixels
// (WindowDC.cpp). A paint of such a window runs paintMessage (WM_PAINT) only for what was
// invalidated since and shows the rest from the image; false when the window has no image.
bool paintFromBacking(HWND hWnd, QWidget* widget, QPaintEvent* e, const std::function<void()>& paintMessage);
// The image no longer holds the window's pixels in the rectangle (null: anywhere).
void invalidateBacking(HWND hWnd, const RECT* lpRect);
// The client area's pixels in the area moved by (dx, dy).
void scrollBacking(HWND hWnd, int dx, int dy, const QRect& area);
void dropBacking(HWND hWnd);
bool hasBacking(HWND hWnd);
// Plain windows and dialogs: their looks change only through WM_PAINT.
bool paintedByMessagesOnly(HWND hWnd);
// The class brush a plain window is erased with (WM_ERASEBKGND's default), or null: such a
// window is erased by the first device context its paint opens, or after a paint that
// opened none.
HBRUSH eraseBrushOf(HWND hWnd);

// Posted messages travel as this Qt event type.
int postedEventType();

// Runs the application's pre-translation for a message (dialog keys, accelerators ...).
bool preTranslate(MSG& msg);

// Tells whether a window object's window was made and went again while the watch is up (its
// PostNcDestroy ran and may have deleted the object): a caller whose Create failed deletes
// the object itself only when it was not.
class DestroyWatch {
public:
    explicit DestroyWatch(const CWnd* pWnd);
    ~DestroyWatch();
    DestroyWatch(const DestroyWatch&) = delete;
    DestroyWatch& operator=(const DestroyWatch&) = delete;
    bool windowWent() const { return m_went; }

private:
    friend void noteObjectGoing(const CWnd* pWnd);
    const CWnd* m_pWnd;
    bool m_went = false;
};
void noteObjectGoing(const CWnd* pWnd);

// Modal state kept by the application loop.
int modalDepth();
void enterModal();
void leaveModal();
void noteInputForIdle();
void noteMessage(const MSG& msg);
// The virtual key of a Qt key code (0 when it has none).
// Keypad keys (qtModifiers has Qt::KeypadModifier) have codes of their own (VK_ADD,
// VK_NUMPAD0 ...), as on the desktop whose accelerators the program names.
UINT vkFromKey(int qtKey, int qtModifiers = 0);

// The window a popup made with this parent belongs to: the nearest window up from it that is
// no child (a dialog's control gives the dialog, a dialog opened from a dialog belongs to that
// dialog, not to the main window behind both).
HWND popupOwnerOf(HWND hParent);

// The owner of a modal dialog or sheet: the window given, else the main window when it shows.
// While the modal window runs its owner is disabled, and so is the top of the owner's chain
// (the main window) when it was not already; Restore enables again what was disabled here and
// activates the owner, so that the window the user came from is in front and takes input again.
struct ModalOwner {
    CWnd* parent = nullptr;
    HWND owner = nullptr, top = nullptr;
    bool ownerDisabled = false, topDisabled = false;
    explicit ModalOwner(CWnd* given);
    void Restore();
};

// Shows a modal window that is still to continue and runs its loop until it ends.
void RunModalWindow(CWnd* wnd);

// A key press and release given to the widget as the user types it (Simulate.cpp); false when
// there is no widget or the key has no toolkit key.
bool simulateKeyOn(QWidget* target, UINT nVirtKey, BOOL bShift, BOOL bCtrl, BOOL bAlt);

}  // namespace pvwin

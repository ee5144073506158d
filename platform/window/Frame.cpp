// Frames, the status bar and splitters (tool bars and docking: ToolBar.cpp, Docking.cpp).
#include "platform/window/Frame.h"

#include "platform/base/Settings.h"
#include "platform/base/StringTable.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiObject.h"
#include "platform/window/DocView.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowInternal.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QSplitter>
#include <QStatusBar>
#include <algorithm>

namespace pvwin {

// Tool bars: their kind and their docks (ToolBar.cpp, Docking.cpp).
void registerToolBarKind();
bool placeControlBar(QMainWindow* frame, WndRecord& child);

namespace {

// ---- Frame: a main window whose central widget is the client area -----------------------------

class PvMainWindow : public QMainWindow, public WidgetHost {
public:
    explicit PvMainWindow(QWidget* parent) : QMainWindow(parent)
    {
        // The central widget stands for the client area. m_watch filters its events from here on,
        // and the filter does nothing until owner is set.
        auto* c = new QWidget(this);
        setCentralWidget(c);
        c->installEventFilter(&m_watch);
        m_watch.owner = this;
    }
    PVWIN_WIDGET_HOOK(QMainWindow)

    // The client area's size changes are the frame's WM_SIZE (its own size includes bars).
    struct Watch : QObject {
        PvMainWindow* owner = nullptr;
        // Turns a resize of the central widget into a WM_SIZE carrying that widget's width and
        // height, which brings CFrameWnd::OnSize and with it RecalcLayout. The handle is tested
        // because Qt can deliver a resize while the frame has no live window. Returning false lets
        // the event go on to the widget itself.
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Resize && owner && owner->hwnd && IsWindow(owner->hwnd)) {
                QWidget* c = owner->centralWidget();
                SendMessage(owner->hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c->width(), c->height()));
            }
            return false;
        }
    } m_watch;
};

class FrameKind : public WindowKind {
public:
    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* w = new PvMainWindow(parent);
        rec.host = w;
        return w;
    }
    // Gives the central widget rather than the main window, so that positions in the client area
    // do not count the bars around it. Without a central widget the frame's own widget serves.
    QWidget* clientWidget(WndRecord& rec) override
    {
        auto* mw = qobject_cast<QMainWindow*>(rec.widget);
        return mw && mw->centralWidget() ? mw->centralWidget() : rec.widget;
    }
    // Sorts a new child into its place: placeControlBar gets the first chance, a status bar it did
    // not take goes into the main window's status bar slot, and other children stay where they
    // were created.
    void childCreated(WndRecord& rec, WndRecord& child) override
    {
        auto* mw = qobject_cast<QMainWindow*>(rec.widget);
        if (!mw || !child.widget)
            return;
        if (placeControlBar(mw, child))
            return;
        if (auto* sb = qobject_cast<QStatusBar*>(child.widget))
            mw->setStatusBar(sb);
    }
};

// ---- Status bar -------------------------------------------------------------------------------

class PvStatusBar : public QStatusBar, public WidgetHost {
public:
    using QStatusBar::QStatusBar;
    PVWIN_WIDGET_HOOK(QStatusBar)
};

// One status bar pane as CStatusBar sees it. The label is the Qt widget showing it, null until
// rebuild has run; text is kept apart from the label because a disabled pane can show nothing and
// still have a text to return.
struct Pane {
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    CString text;
    QLabel* label = nullptr;
};

class StatusBarKind : public WindowKind {
public:
    std::vector<Pane> panes;
    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* s = new PvStatusBar(parent);
        rec.host = s;
        s->setSizeGripEnabled(true);
        return s;
    }
    // Drops the labels the panes hold and makes new ones in the order of the vector, so that pane
    // index and position on the bar agree. Width, stretch and border are applied to a label here
    // and nowhere else, so a change to them needs a rebuild; show() refreshes just the text.
    void rebuild(WndRecord& rec)
    {
        auto* s = qobject_cast<QStatusBar*>(rec.widget);
        if (!s)
            return;
        for (Pane& p : panes) {
            if (p.label)
                s->removeWidget(p.label);
            delete p.label;
            p.label = nullptr;
        }
        for (Pane& p : panes) {
            p.label = new QLabel(s);
            p.label->setText(toQ(p.text));
            // A stretching pane shares the free space and ignores its width; the others get their
            // width as a minimum, so a longer text can still widen them.
            bool stretch = (p.style & SBPS_STRETCH) || p.id == ID_SEPARATOR;
            if (!stretch && p.width > 0)
                p.label->setMinimumWidth(p.width);
            p.label->setFrameStyle((p.style & SBPS_NOBORDERS) ? QFrame::NoFrame : (QFrame::Panel | QFrame::Sunken));
            s->addWidget(p.label, stretch ? 1 : 0);
        }
    }
    // Blanks the label of a disabled pane but leaves p.text alone, so the text comes back when the
    // pane is enabled again.
    void show(Pane& p)
    {
        if (p.label)
            p.label->setText((p.style & SBPS_DISABLED) ? QString() : toQ(p.text));
    }
};

// ---- Splitter ----------------------------------------------------------------------------------

// A plain window: the splitter places its panes itself; its own background shows as the bars.
class PvSplitter : public QWidget, public WidgetHost {
public:
    explicit PvSplitter(QWidget* parent) : QWidget(parent)
    {
        setAutoFillBackground(true);
        setMouseTracking(true);
    }
    PVWIN_WIDGET_HOOK(QWidget)
};

class SplitterKind : public WindowKind {
public:
    // The tracking lines shown now (at most two: a crossing moves both bars).
    std::vector<QWidget*> trackers;

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* s = new PvSplitter(parent);
        rec.host = s;
        return s;
    }

    // Works as a toggle, like drawing an inverted rectangle: a call with the rectangle of a
    // visible line hides that line, and a call with another rectangle shows a line there. Callers
    // must therefore pass exactly the same rectangle twice to show and then remove a line.
    void invert(QWidget* owner, const QRect& r)
    {
        for (QWidget* t : trackers)
            if (t->isVisible() && t->geometry() == r) {
                t->hide();
                return;
            }
        // A hidden line is used again before a new one is made, so a long drag does not pile up
        // widgets. The lines are children of the splitter's widget, which deletes them.
        QWidget* line = nullptr;
        for (QWidget* t : trackers)
            if (!t->isVisible())
                line = t;
        if (!line) {
            line = new QWidget(owner);
            line->setAutoFillBackground(true);
            QPalette pal = line->palette();
            pal.setColor(QPalette::Window, QColor(64, 64, 64, 160));
            line->setPalette(pal);
            // The line lies under the mouse during a drag; without this it would take the mouse
            // events meant for the splitter.
            line->setAttribute(Qt::WA_TransparentForMouseEvents);
            trackers.push_back(line);
        }
        line->setGeometry(r);
        line->raise();
        line->show();
    }
};

// Finds the kind object behind a window handle, or null when the handle has no record or its
// window is of another kind. The CStatusBar methods rely on that null to do nothing before the bar
// is created.
template <class K> K* kindOf(HWND h)
{
    WndRecord* r = record(h);
    return r ? dynamic_cast<K*>(r->kind.get()) : nullptr;
}

}  // namespace

// The names registered here are the class names that CFrameWnd::Create, CStatusBar::CreateEx and
// CSplitterWnd::CreateStatic ask for, so both sides must change together. Each window gets a kind
// object of its own, which is why panes and trackers can live in it.
void registerFrameKinds()
{
    registerKind("AfxFrameOrView", [](DWORD) { return std::make_unique<FrameKind>(); });
    registerToolBarKind();
    registerKind("msctls_statusbar32", [](DWORD) { return std::make_unique<StatusBarKind>(); });
    registerKind("AfxSplitter", [](DWORD) { return std::make_unique<SplitterKind>(); });
}

}  // namespace pvwin

using namespace pvwin;

// ==== Menu popups through the command route ===================================================

void AfxUpdateMenuPopup(CCmdTarget* pTarget, CMenu* pPopupMenu, BOOL bDisableIfNoHandler)
{
    if (!pTarget || !pPopupMenu)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = UINT(pPopupMenu->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        // The ID is read afresh on each turn because an earlier handler may have changed the menu.
        state.m_nID = pPopupMenu->GetMenuItemID(int(state.m_nIndex));
        if (state.m_nID == 0)
            continue;  // separators
        if (state.m_nID == UINT(-1)) {
            // A sub-menu: nothing to update on the item itself.
            continue;
        }
        state.m_pSubMenu = nullptr;
        int before = pPopupMenu->GetMenuItemCount();
        // Items with IDs from 0xF000 up are not disabled for lack of a handler, whatever the
        // caller asked for.
        state.DoUpdate(pTarget, bDisableIfNoHandler && state.m_nID < 0xF000);
        // An update handler may add or remove items (the recent-file list does).
        int after = pPopupMenu->GetMenuItemCount();
        if (after != before) {
            // Moves the index along with the items so that none is visited twice or skipped. With
            // five items and the handler at index 3 adding two, the count goes from 5 to 7 and the
            // index to 5; the loop then goes on at 6, the item that was at 4.
            state.m_nIndex = UINT(int(state.m_nIndex) + after - before);
            state.m_nIndexMax = UINT(after);
        }
    }
}

// ==== CFrameWnd ================================================================================

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_DROPFILES()
    ON_WM_ACTIVATE()
    ON_WM_QUERYENDSESSION()
    ON_WM_ENDSESSION()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

// The frame owns the accelerator table that LoadFrame loaded.
CFrameWnd::~CFrameWnd()
{
    if (m_hAccelTable)
        DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = "AfxFrameOrView";
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    // The title is stored before the window exists because OnUpdateFrameTitle builds on
    // m_strTitle. The menu is loaded only when it is given as a resource number.
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    if (lpszMenuName && IS_INTRESOURCE(lpszMenuName))
        m_menu.LoadMenu(UINT(reinterpret_cast<UINT_PTR>(lpszMenuName)));
    CRect r = rect;
    if (r.IsRectNull()) {
        // The default place: most of the desktop's work area.
        CRect work;
        GetWorkArea(&work);
        // Leaves a tenth of the work area free on each side: for an area from 0,0 to 1000,800 the
        // frame runs from 100,80 to 900,720.
        r.SetRect(work.left + work.Width() / 10, work.top + work.Height() / 10, work.left + work.Width() * 9 / 10,
                  work.top + work.Height() * 9 / 10);
    }
    // The FWS_ bits are taken out so that they are not read as window styles. WM_CREATE is handled
    // inside this call, so OnCreate and the view it makes come before the menu is attached below.
    if (!CWnd::CreateEx(dwExStyle, lpszClassName ? lpszClassName : "AfxFrameOrView", m_strTitle,
                        dwStyle & ~(FWS_ADDTOTITLE | FWS_PREFIXTITLE | FWS_SNAPTOBARS), r, pParentWnd, 0, pContext))
        return FALSE;
    if (m_menu.m_hMenu) {
        SetMenu(&m_menu);
        m_hMenuDefault = m_menu.m_hMenu;
    }
    return TRUE;
}

// Takes title, accelerators, menu and help ID from the same resource number. The title is the
// string up to its first line break, so "Editor\nDoc" gives "Editor". The empty rectangle makes
// Create choose the default place.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString title;
    if (AfxLoadString(nIDResource, title)) {
        int nl = title.Find('\n');
        if (nl >= 0)
            title = title.Left(nl);
    }
    m_hAccelTable = LoadAccelerators(nullptr, nIDResource);
    return Create(nullptr, title, dwDefaultStyle, CRect(0, 0, 0, 0), pParentWnd, MAKEINTRESOURCE(nIDResource), 0,
                  pContext);
}

// Returning -1 makes the window creation fail, so a frame whose client area could not be built
// does not come into being.
int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (!OnCreateClient(lpcs, context))
        return -1;
    return 0;
}

// Without a view class in the context there is nothing to build, and that counts as success; a
// derived frame can put a splitter here instead.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

// Makes the view from its runtime class and places it over the client area. The result is null
// when the class does not produce a CWnd or the window is refused; an object without a window is
// deleted here, since no window message will ever do it.
CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    CObject* obj = pContext->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(obj);
    if (!view) {
        delete obj;
        return nullptr;
    }
    CRect client;
    GetClientRect(&client);
    // Has to be set up before Create, because afterwards the view pointer may already be dangling
    // and could not be asked whether its window went.
    DestroyWatch watch(view);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, nID, pContext)) {
        // A view refused in WM_CREATE went with its window (views delete themselves).
        if (!watch.windowWent())
            delete view;
        return nullptr;
    }
    // The first view becomes the active one without any notification; views made later leave that
    // choice alone.
    if (auto* v = dynamic_cast<CView*>(view); v && !m_pViewActive)
        m_pViewActive = v;
    return view;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 leaves the choice to the frame: a minimized one is restored, another one is simply shown.
    if (nCmdShow == -1)
        nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    BringWindowToTop();
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // Views get their first update; then the frame shows itself.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    // Falls back on the child in the first pane's place if no view has been made active. If that
    // child is not a CView, such as a splitter, the active view stays null.
    if (!m_pViewActive)
        if (CWnd* pane = GetDlgItem(int(AFX_IDW_PANE_FIRST)))
            m_pViewActive = dynamic_cast<CView*>(pane);
    OnUpdateFrameTitle(TRUE);
    (void)pDoc;
    if (bMakeVisible) {
        CWinApp* app = AfxGetApp();
        // The main window opens in the way the program was started with; other frames use the
        // default of ActivateFrame.
        ActivateFrame(app && app->m_pMainWnd == this ? app->m_nCmdShow : -1);
        RecalcLayout();
    }
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // The window's own bars sit around the client area; the children in it (the program's
    // own bars, view managers) hear WM_SIZEPARENT, then the view or splitter fills the rest.
    if (m_bInRecalcLayout)
        return;
    // Moving the children can lead back here through WM_SIZE; the flag cuts such a nested call
    // short.
    m_bInRecalcLayout = TRUE;
    // The range 0 to 0xFFFF takes in the ordinary child IDs. The pane ID lies in it too, but
    // RepositionBars tests for the left-over window first, so the view gets the remaining space
    // and no WM_SIZEPARENT.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
    m_bInRecalcLayout = FALSE;
}

// Passes one shared params block from child to child by WM_SIZEPARENT. Each bar can take its strip
// from params.rect, so the order of the children decides who gets the outer edge, and what is left
// at the end goes to the window nIDLeftOver. With reposQuery the result is reported instead and
// that window is not moved.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch)
{
    if (!m_hWnd)
        return;
    AFX_SIZEPARENTPARAMS params;
    params.bStretch = bStretch;
    if (lpRectClient)
        params.rect = *lpRectClient;
    else
        GetClientRect(&params.rect);
    // Here lpRectParam holds margins, not a rectangle: its four members are taken off the four
    // sides before the bars are asked. The no-left-over bit is masked out because it may be
    // combined with any of the modes.
    if ((nFlags & ~UINT(reposNoPosLeftOver)) == reposExtra && lpRectParam) {
        params.rect.left += lpRectParam->left;
        params.rect.top += lpRectParam->top;
        params.rect.right -= lpRectParam->right;
        params.rect.bottom -= lpRectParam->bottom;
    }
    // A child may create or destroy windows while it lays itself out: take the list first.
    std::vector<HWND> children;
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        children.push_back(h);
    HWND leftOver = nullptr;
    for (HWND h : children) {
        // A child may have been destroyed by the handler of one before it in the list.
        if (!::IsWindow(h))
            continue;
        // As an unsigned number an ID of -1 becomes the largest value, so it falls outside a range
        // that ends at 0xFFFF and that child is not asked.
        UINT id = UINT(::GetDlgCtrlID(h));
        if (id == nIDLeftOver)
            leftOver = h;
        else if (id >= nIDFirst && id <= nIDLast)
            ::SendMessage(h, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&params));
    }
    if ((nFlags & ~UINT(reposNoPosLeftOver)) == reposQuery) {
        if (lpRectParam) {
            if (bStretch)
                *lpRectParam = params.rect;
            else
                *lpRectParam = RECT{0, 0, params.sizeTotal.cx, params.sizeTotal.cy};
        }
        return;
    }
    if (leftOver && !(nFlags & reposNoPosLeftOver) && ::IsWindow(leftOver)) {
        // Bars can take more than there is. With top 50 and bottom 40 the bottom is raised to 50,
        // so the window gets height 0 and not -10.
        CRect r = params.rect;
        if (r.right < r.left)
            r.right = r.left;
        if (r.bottom < r.top)
            r.bottom = r.top;
        ::MoveWindow(leftOver, r.left, r.top, r.Width(), r.Height(), TRUE);
    }
}

void CFrameWnd::OnHelp()
{
    // The window with the focus answers first, then each parent up to the frame; a focus
    // outside the frame (or none) leaves the question to the frame alone.
    HWND focus = ::GetFocus();
    bool inFrame = false;
    for (HWND h = focus; h; h = ::GetParent(h))
        if (h == m_hWnd) {
            inFrame = true;
            break;
        }
    // Stops at the first window that answers with a nonzero result. The frame is the last one
    // asked, and the walk also ends when a handler has destroyed the frame.
    for (HWND h = inFrame ? focus : m_hWnd; h; h = ::GetParent(h)) {
        if (::SendMessage(h, WM_COMMANDHELP, 0, 0))
            return;
        if (h == m_hWnd || !::IsWindow(m_hWnd))
            break;
    }
    // When no window answered, the frame's resource number gives the help topic; with m_nIDHelp at
    // 0 the help finder opens instead.
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(m_nIDHelp ? HID_BASE_RESOURCE + m_nIDHelp : 0, m_nIDHelp ? HELP_CONTEXT : HELP_FINDER);
}

void CFrameWnd::OnHelpFinder()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(0, HELP_FINDER);
}

void CFrameWnd::OnHelpIndex()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(0, HELP_INDEX);
}

void CFrameWnd::OnDefaultHelp()
{
    OnHelpFinder();
}

// The filled-in handler info asks the route whether ID_HELP has a handler; the command itself is
// then sent as WM_COMMAND. Without a handler the message gets its default treatment.
BOOL CFrameWnd::OnHelpInfo(HELPINFO* pHelpInfo)
{
    AFX_CMDHANDLERINFO info{nullptr};
    if (OnCmdMsg(ID_HELP, int(CN_COMMAND), nullptr, &info)) {
        SendMessage(WM_COMMAND, ID_HELP, 0);
        return TRUE;
    }
    (void)pHelpInfo;
    return BOOL(Default());
}

// Shows "Plan - Editor" for a document "Plan" in a frame titled "Editor". The combined text goes
// to the widget and not into m_strTitle, so repeated calls do not add the document's name again.
void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CString title = m_strTitle;
    CDocument* doc = GetActiveDocument();
    if (bAddToTitle && doc && !doc->GetTitle().IsEmpty())
        title = doc->GetTitle() + " - " + m_strTitle;
    if (QWidget* w = widgetOf(m_hWnd))
        w->setWindowTitle(toQ(title));
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* old = m_pViewActive;
    if (old == pViewNew)
        return;
    // The member changes before the notifications, so a handler that asks the frame for its active
    // view already gets the new one.
    m_pViewActive = pViewNew;
    if (bNotify) {
        // The old view hears of the change only while it still has a window; the new one is told
        // second. Without bNotify the switch is silent.
        if (old && old->IsWindow())
            old->OnActivateView(FALSE, pViewNew, old);
        if (pViewNew)
            pViewNew->OnActivateView(TRUE, pViewNew, old);
    }
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDlgItem(int(AFX_IDW_STATUS_BAR));
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, WPARAM(nID), 0);
}

// A text in lParam wins over a string ID in wParam, and both at zero mean the idle message. Of a
// resource string only the part before the line break is the prompt: "Opens a file\nOpen" shows
// "Opens a file". The text goes to pane 0, so the first indicator should be the one meant for
// messages.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    auto* bar = dynamic_cast<CStatusBar*>(GetMessageBar());
    if (!bar)
        return 0;
    CString text;
    if (lParam)
        text = reinterpret_cast<LPCTSTR>(lParam);
    else if (wParam) {
        AfxLoadString(UINT(wParam), text);
        int nl = text.Find('\n');
        if (nl >= 0)
            text = text.Left(nl);
    } else if (!AfxLoadString(AFX_IDS_IDLEMESSAGE, text)) {
        text = "Ready";
    }
    bar->SetPaneText(0, text);
    return 0;
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    return dynamic_cast<CControlBar*>(GetDlgItem(int(nID)));
}

// The command ID doubles as the bar's child ID, which is how the bar is found. FALSE says the
// command was not handled here, so it can go on along the route.
BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* bar = GetControlBar(nID);
    if (!bar)
        return FALSE;
    ShowControlBar(bar, !bar->IsVisible(), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* bar = GetControlBar(pCmdUI->m_nID);
    if (!bar) {
        // Without such a bar in this frame another target may still know the command.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(bar->IsVisible() ? 1 : 0);
}

// The list holds plain pointers and does not own them: a target must be taken out with
// RemoveFromCommandRoute before it is destroyed. Adding one a second time changes nothing.
void CFrameWnd::AddToCommandRoute(CCmdTarget* pTarget)
{
    if (pTarget && std::find(m_route.begin(), m_route.end(), pTarget) == m_route.end())
        m_route.push_back(pTarget);
}

void CFrameWnd::RemoveFromCommandRoute(CCmdTarget* pTarget)
{
    m_route.erase(std::remove(m_route.begin(), m_route.end(), pTarget), m_route.end());
}

// Menu items, status bar panes and commands are resolved through this one route, so the first
// target that answers hides the handlers behind it.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view (which asks its document) first, then what the program added, then
    // the frame, then the application.
    if (m_pViewActive && m_pViewActive->IsWindow() && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // A handler may add or remove targets while it runs; the copy keeps the loop's iterators
    // valid.
    std::vector<CCmdTarget*> route = m_route;
    for (CCmdTarget* t : route)
        if (t->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Key messages are offered to the accelerator table before normal dispatch; TRUE means the key has
// become a command and must not be dispatched as well.
BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_hAccelTable && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg) != 0;
    return FALSE;
}

// The window closes only when the end of the method is reached, so each early return keeps the
// frame open or finds it already gone. The main window asks about the documents of the whole
// program, another frame only about its own.
void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // The documents are asked first; a Cancel keeps everything open.
        if (!app->SaveAllModified())
            return;
        // Closing the document may close and delete this frame: only the handle is asked.
        HWND hWnd = m_hWnd;
        app->CloseAllDocuments(FALSE);
        if (!::IsWindow(hWnd))
            return;
    } else if (CDocument* doc = GetActiveDocument(); doc && !doc->CanCloseFrame(this)) {
        return;
    }
    DestroyWindow();
}

BOOL CFrameWnd::DestroyWindow()
{
    return CWnd::DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // The view's window goes down with the frame. With the pointer cleared, a command or title
    // update that still comes in finds no active view instead of a dead one.
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

// Because of this delete a frame must be made with new, and the object must not be touched after
// DestroyWindow has succeeded.
void CFrameWnd::PostNcDestroy()
{
    // Frames belong to themselves once made by a template.
    delete this;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

// Brings the items up to date just before the popup is seen. The system menu is left out, as its
// items are not the program's commands.
void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu)
        return;
    AfxUpdateMenuPopup(this, pPopupMenu, m_bAutoMenuEnable);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // The status bar shows the highlighted command's prompt, and the idle text again when
    // the menu closes or a submenu or separator is highlighted.
    if ((nFlags == 0xFFFF && !hSysMenu) || (nFlags & (MF_POPUP | MF_SEPARATOR)) || nItemID == 0)
        SendMessage(WM_SETMESSAGESTRING, 0, 0);
    else
        SetMessageText(nItemID);
}

// Hidden bars are skipped, so their state is brought up to date on the first idle pass after they
// are shown. The title is set again here too, which picks up a changed document name without a
// message for it.
LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    for (CControlBar* bar : GetControlBars())
        if (bar->IsWindowVisible())
            bar->OnUpdateCmdUI(this, BOOL(wParam));
    OnUpdateFrameTitle(TRUE);
    return 0;
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    if (CView* view = GetActiveView())
        view->OnActivateFrame(nState, this);
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    // Dropped files are opened as with File Open (the first one, in a single-document program).
    UINT n = DragQueryFile(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    CWinApp* app = AfxGetApp();
    for (UINT i = 0; i < n && i < 1 && app; ++i) {
        UINT len = DragQueryFile(hDropInfo, i, nullptr, 0);
        CString name;
        // The length from DragQueryFile does not count the closing null, hence one more character
        // for both the buffer and the size passed in.
        DragQueryFile(hDropInfo, i, name.GetBuffer(int(len) + 1), len + 1);
        name.ReleaseBuffer();
        app->OpenDocumentFile(name);
    }
    // Frees the drop handle even when no file was opened.
    DragFinish(hDropInfo);
}

// Only the main window speaks for the documents; a Cancel while saving gives FALSE and so objects
// to the end of the session. Other frames agree at once.
BOOL CFrameWnd::OnQueryEndSession()
{
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd == this ? app->SaveAllModified() : TRUE;
}

// bEnding is false when the session goes on after all, and then nothing may be closed. Otherwise
// the cleanup is done here, because Windows may end the process once this message has been
// answered, before the normal way out is reached.
void CFrameWnd::OnEndSession(BOOL bEnding)
{
    if (!bEnding)
        return;
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        app->CloseAllDocuments(TRUE);
        app->ExitInstance();
    }
}

// ==== CStatusBar ==============================================================================

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

// Splits dwStyle in two: the alignment and border bits stay in m_dwStyle, and only the visible and
// disabled bits go to the window. The empty rectangle is enough, since the frame puts the bar in
// its place when it hears of the new child.
BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, UINT nID)
{
    m_dwStyle = dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY);
    return CWnd::CreateEx(0, "msctls_statusbar32", nullptr, (dwStyle & (WS_VISIBLE | WS_DISABLED)) | WS_CHILD,
                          CRect(0, 0, 0, 0), pParentWnd, nID);
}

// Builds one pane per ID, in order. A separator becomes a borderless pane that stretches; the
// others show the string with their ID. A null array gives panes with ID 0, to be set up
// afterwards with SetPaneInfo.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    auto* k = kindOf<StatusBarKind>(m_hWnd);
    if (!k || nIDCount < 0)
        return FALSE;
    k->panes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        Pane p;
        p.id = lpIDArray ? lpIDArray[i] : 0;
        if (p.id != ID_SEPARATOR) {
            AfxLoadString(p.id, p.text);
            QFontMetrics fm(widgetOf(m_hWnd)->font());
            // The resource string doubles as the measure for the pane: one that is 30 pixels wide
            // gives a minimum width of 38. It should be as long as the texts set later if the bar
            // is not to shift.
            p.width = fm.horizontalAdvance(toQ(p.text)) + 8;
        } else {
            p.style = SBPS_STRETCH | SBPS_NOBORDERS;
        }
        k->panes.push_back(p);
    }
    k->rebuild(*record(m_hWnd));
    return TRUE;
}

// Changes the stored text even while the pane is disabled; show() decides whether it can be seen.
// A null text counts as empty, and an index out of range gives FALSE.
BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL)
{
    auto* k = kindOf<StatusBarKind>(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->panes.size())
        return FALSE;
    Pane& p = k->panes[size_t(nIndex)];
    p.text = lpszNewText ? lpszNewText : "";
    k->show(p);
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    auto* k = kindOf<StatusBarKind>(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->panes.size())
        return CString();
    return k->panes[size_t(nIndex)].text;
}

// Width, stretch and borders belong to the label's construction, so the labels are made anew here.
void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    auto* k = kindOf<StatusBarKind>(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->panes.size())
        return;
    Pane& p = k->panes[size_t(nIndex)];
    p.id = nID;
    p.style = nStyle;
    p.width = cxWidth;
    k->rebuild(*record(m_hWnd));
}

// Fills the three results in any case, with zeros for a bad index. GetPaneStyle and GetItemID
// depend on this, as they pass in variables without a value.
void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    auto* k = kindOf<StatusBarKind>(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->panes.size()) {
        nID = nStyle = 0;
        cxWidth = 0;
        return;
    }
    const Pane& p = k->panes[size_t(nIndex)];
    nID = p.id;
    nStyle = p.style;
    cxWidth = p.width;
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    UINT id, style;
    int w;
    GetPaneInfo(nIndex, id, style, w);
    return style;
}

// Refreshes just the text, which is what the disabled bit affects. A new border or stretch bit is
// stored, but shows after the next rebuild, for example through SetPaneInfo.
void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    auto* k = kindOf<StatusBarKind>(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->panes.size())
        return;
    k->panes[size_t(nIndex)].style = nStyle;
    k->show(k->panes[size_t(nIndex)]);
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    auto* k = kindOf<StatusBarKind>(m_hWnd);
    if (!k)
        return -1;
    for (size_t i = 0; i < k->panes.size(); ++i)
        if (k->panes[i].id == nIDFind)
            return int(i);
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    UINT id, style;
    int w;
    GetPaneInfo(nIndex, id, style, w);
    return id;
}

int CStatusBar::GetCount() const
{
    auto* k = kindOf<StatusBarKind>(m_hWnd);
    return k ? int(k->panes.size()) : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    auto* k = kindOf<StatusBarKind>(m_hWnd);
    if (!lpRect)
        return;
    *lpRect = RECT{0, 0, 0, 0};
    if (!k || nIndex < 0 || size_t(nIndex) >= k->panes.size() || !k->panes[size_t(nIndex)].label)
        return;
    // The right and bottom edges are computed from the size because a RECT excludes them, while
    // QRect::right() is the last pixel inside: left 10 and width 40 give 50 here, not 49.
    QRect g = k->panes[size_t(nIndex)].label->geometry();
    *lpRect = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

// Called from the frame's idle update. Each pane's ID is sent along the command route as an update
// request, and what the handler wrote into the state object is then copied to the pane.
void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    auto* k = kindOf<StatusBarKind>(m_hWnd);
    if (!k)
        return;
    for (size_t i = 0; i < k->panes.size(); ++i) {
        Pane& p = k->panes[i];
        if (p.id == ID_SEPARATOR)
            continue;
        CCmdUIState state;
        state.m_nID = p.id;
        state.m_nIndex = UINT(i);
        state.m_pOther = this;
        BOOL handled = pTarget->OnCmdMsg(p.id, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
        if (!handled && !bDisableIfNoHndler)
            continue;
        // Text and enabled state are taken over only if the handler set them; otherwise the pane
        // keeps what it had.
        if (state.m_bTextSet)
            p.text = state.m_strText;
        if (state.m_bEnableChanged) {
            if (state.m_bEnabled)
                p.style &= ~SBPS_DISABLED;
            else
                p.style |= SBPS_DISABLED;
        }
        k->show(p);
    }
}

// ==== CSplitterWnd =============================================================================

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CSplitterWnd::CSplitterWnd() = default;
CSplitterWnd::~CSplitterWnd() = default;

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // Hit codes leave room for 15 bars each way.
    if (nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16)
        return FALSE;
    m_nRows = nRows;
    m_nCols = nCols;
    // The size tables must be in place before the window is created: a WM_SIZE during creation
    // runs RecalcLayout, which reads them up to m_nRows and m_nCols.
    m_pRowInfo.assign(size_t(nRows), CRowColInfo());
    m_pColInfo.assign(size_t(nCols), CRowColInfo());
    CRect r;
    if (pParentWnd)
        pParentWnd->GetClientRect(&r);
    if (!CWnd::CreateEx(0, "AfxSplitter", nullptr, dwStyle | WS_CHILD, r, pParentWnd, nID))
        return FALSE;
    if (QWidget* w = widgetOf(m_hWnd))
        w->setCursor(nRows > 1 && nCols == 1 ? Qt::SplitVCursor : Qt::SplitHCursor);
    return TRUE;
}

// Fills one empty cell; a cell that already has a pane is refused. A column has one width and a
// row one height, so the pane made last in a row or column decides its ideal size.
BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    if (row < 0 || col < 0 || row >= m_nRows || col >= m_nCols || !pViewClass || !m_hWnd || GetPane(row, col))
        return FALSE;
    CObject* obj = pViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(obj);
    if (!view) {
        delete obj;
        return FALSE;
    }
    // The sizes the pane asks for become its row's and column's ideal sizes.
    m_pRowInfo[size_t(row)].nIdealSize = sizeInit.cy;
    m_pColInfo[size_t(col)].nIdealSize = sizeInit.cx;
    CRect r(0, 0, sizeInit.cx, sizeInit.cy);
    DestroyWatch watch(view);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, r, this, UINT(IdFromRowCol(row, col)), pContext)) {
        // A pane refused in WM_CREATE is its own PostNcDestroy's to clean up.
        if (!watch.windowWent())
            delete view;
        return FALSE;
    }
    RecalcLayout();
    // In a frame, the first view made becomes its active view; a splitter in a dialog has none.
    if (pContext && pContext->m_pCurrentFrame && !pContext->m_pCurrentFrame->GetActiveView())
        if (auto* v = dynamic_cast<CView*>(view))
            pContext->m_pCurrentFrame->SetActiveView(v, FALSE);
    return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (row < 0 || col < 0 || row >= m_nRows || col >= m_nCols)
        return nullptr;
    return GetDlgItem(IdFromRowCol(row, col));
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const
{
    if (!pWnd || !pWnd->IsWindow() || ::GetParent(pWnd->m_hWnd) != m_hWnd)
        return FALSE;
    // Undoes IdFromRowCol with 16 IDs to a row: an offset of 18 is row 1, column 2. The test for a
    // negative ID is needed because -1 / 16 is 0 in C++ and would pass as row 0.
    int id = pWnd->GetDlgCtrlID() - int(AFX_IDW_PANE_FIRST);
    int row = id / 16, col = id % 16;
    if (id < 0 || row >= m_nRows || col >= m_nCols)
        return FALSE;
    if (pRow)
        *pRow = row;
    if (pCol)
        *pCol = col;
    return TRUE;
}

// Stores the wish only; the panes move at the next RecalcLayout. The same holds for SetRowInfo.
void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (col < 0 || col >= m_nCols)
        return;
    m_pColInfo[size_t(col)].nIdealSize = cxIdeal;
    m_pColInfo[size_t(col)].nMinSize = std::max(cxMin, 0);
}

// Reports the size from the last layout, which can differ from the ideal size given to
// SetColumnInfo.
void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = cxMin = 0;
    if (col < 0 || col >= m_nCols)
        return;
    cxCur = m_pColInfo[size_t(col)].nCurSize;
    cxMin = m_pColInfo[size_t(col)].nMinSize;
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    if (row < 0 || row >= m_nRows)
        return;
    m_pRowInfo[size_t(row)].nIdealSize = cyIdeal;
    m_pRowInfo[size_t(row)].nMinSize = std::max(cyMin, 0);
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = cyMin = 0;
    if (row < 0 || row >= m_nRows)
        return;
    cyCur = m_pRowInfo[size_t(row)].nCurSize;
    cyMin = m_pRowInfo[size_t(row)].nMinSize;
}

namespace {

// Sizes along one direction: each but the last gets its ideal size (at least its minimum,
// while the space lasts); the last takes the rest.
void layOut(std::vector<CSplitterWnd::CRowColInfo>& info, int total, int bar)
{
    if (total <= 0) {
        // Not placed yet: the sizes asked for stand, so that they can be read and kept.
        for (size_t i = 0; i < info.size(); ++i)
            info[i].nCurSize = i + 1 < info.size() ? std::max(info[i].nIdealSize, info[i].nMinSize) : 0;
        return;
    }
    // The bars come off first. With a total of 305 and one bar of 5, 300 remain: an ideal size of
    // 200 leaves 100 for the last pane.
    int left = total - bar * (int(info.size()) - 1);
    for (size_t i = 0; i < info.size(); ++i) {
        int want = i + 1 < info.size() ? std::max(info[i].nIdealSize, info[i].nMinSize) : left;
        // Keep what the later ones need at their minimum when there is room for it.
        int later = 0;
        for (size_t j = i + 1; j < info.size(); ++j)
            later += info[j].nMinSize;
        // With those 300 and a last pane that needs at least 50, an ideal size of 280 is cut to
        // 250. If both minimums do not fit, the earlier pane keeps its own: with 60 left and
        // minimums of 40 and 50 it gets 40 and the last one 20.
        if (i + 1 < info.size() && want > left - later)
            want = std::max(left - later, info[i].nMinSize);
        // When the bars alone exceed the total, left is negative; the size then becomes 0, since
        // windows cannot have a negative one.
        want = std::clamp(want, 0, std::max(left, 0));
        info[i].nCurSize = want;
        left -= want;
    }
}

}  // namespace

void CSplitterWnd::GetInsideRect(CRect& rect) const
{
    GetClientRect(&rect);
}

// Adds up the current sizes and the bars before the row, so the answer is right only after layOut
// has filled nCurSize. ColumnLeft works the same way for columns.
int CSplitterWnd::RowTop(int row) const
{
    CRect inside;
    GetInsideRect(inside);
    int y = inside.top;
    for (int i = 0; i < row && i < m_nRows; ++i)
        y += m_pRowInfo[size_t(i)].nCurSize + m_cySplitter;
    return y;
}

int CSplitterWnd::ColumnLeft(int col) const
{
    CRect inside;
    GetInsideRect(inside);
    int x = inside.left;
    for (int i = 0; i < col && i < m_nCols; ++i)
        x += m_pColInfo[size_t(i)].nCurSize + m_cxSplitter;
    return x;
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd || m_nRows < 1 || m_nCols < 1)
        return;
    CRect inside;
    GetInsideRect(inside);
    // Both directions are computed before a pane is moved, because each pane's position and size
    // draw on the two tables.
    layOut(m_pRowInfo, inside.Height(), m_cySplitter);
    layOut(m_pColInfo, inside.Width(), m_cxSplitter);
    for (int row = 0; row < m_nRows; ++row)
        for (int col = 0; col < m_nCols; ++col)
            if (CWnd* pane = GetPane(row, col)) {
                int x = ColumnLeft(col), y = RowTop(row);
                pane->MoveWindow(x, y, m_pColInfo[size_t(col)].nCurSize, m_pRowInfo[size_t(row)].nCurSize);
            }
}

CWnd* CSplitterWnd::GetContainingFrame() const
{
    // GetParentFrame also follows owners; a splitter in a dialog owned by the main window
    // is not in that frame.
    CWnd* frame = GetParentFrame();
    return frame && frame->IsChild(this) ? frame : nullptr;
}

// Asks the frame's active view first, but accepts it only if it is a direct pane of this splitter;
// a view in a nested splitter is not, and then the focus decides. The row and column are written
// only when a pane is found.
CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    CWnd* pane = nullptr;
    if (auto* frame = dynamic_cast<CFrameWnd*>(GetContainingFrame()))
        pane = frame->GetActiveView();
    if (!IsChildPane(pane, nullptr, nullptr)) {
        // Without a frame the focus tells: the pane holding it (the pane or a control in it).
        pane = nullptr;
        for (HWND h = ::GetFocus(); h && h != m_hWnd; h = ::GetParent(h))
            if (::GetParent(h) == m_hWnd) {
                pane = FromHandle(h);
                break;
            }
        if (!IsChildPane(pane, nullptr, nullptr))
            pane = nullptr;
    }
    if (pane)
        IsChildPane(pane, pRow, pCol);
    return pane;
}

// A given pWnd takes precedence over row and column. The frame learns of the new view before the
// focus moves, so focus handlers already find it active.
void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    CWnd* pane = pWnd ? pWnd : GetPane(row, col);
    if (!pane)
        return;
    auto* frame = dynamic_cast<CFrameWnd*>(GetContainingFrame());
    auto* view = dynamic_cast<CView*>(pane);
    if (frame && view)
        frame->SetActiveView(view);
    pane->SetFocus();
}

// Turns a point into a code for a bar, a crossing or noHit. The v codes stand for the bars between
// rows, which move up and down, and the h codes for those between columns.
int CSplitterWnd::HitTest(CPoint pt) const
{
    CRect inside;
    GetInsideRect(inside);
    if (!inside.PtInRect(pt))
        return noHit;
    int rowBar = -1, colBar = -1;
    for (int row = 0; row + 1 < m_nRows; ++row) {
        int top = RowTop(row) + m_pRowInfo[size_t(row)].nCurSize;
        // The far edge is excluded: a bar of 7 pixels starting at 100 covers 100 to 106.
        if (pt.y >= top && pt.y < top + m_cySplitter)
            rowBar = row;
    }
    for (int col = 0; col + 1 < m_nCols; ++col) {
        int left = ColumnLeft(col) + m_pColInfo[size_t(col)].nCurSize;
        if (pt.x >= left && pt.x < left + m_cxSplitter)
            colBar = col;
    }
    // Packs two bar numbers into one code, 15 to a row: row bar 1 and column bar 2 give an offset
    // of 17. StartTracking and StopTracking undo it with 17 / 15 = 1 and 17 % 15 = 2.
    if (rowBar >= 0 && colBar >= 0)
        return splitterIntersection1 + rowBar * 15 + colBar;
    if (rowBar >= 0)
        return vSplitterBar1 + rowBar;
    if (colBar >= 0)
        return hSplitterBar1 + colBar;
    return noHit;
}

// Does more than return the bar's rectangle: it also narrows m_rectLimit and makes m_ptTrackOffset
// relative to the bar. So m_ptTrackOffset must hold the press point beforehand, and a second call
// for the same bar would subtract its position twice. For a bar that does not exist the rectangle
// is empty and both members stay as they are.
void CSplitterWnd::GetHitRect(int ht, CRect& rectHit)
{
    CRect inside;
    GetInsideRect(inside);
    rectHit.SetRectEmpty();
    if (ht >= vSplitterBar1 && ht <= vSplitterBar15 && ht - vSplitterBar1 + 1 < m_nRows) {
        int row = ht - vSplitterBar1;
        int top = RowTop(row);
        int y = top + m_pRowInfo[size_t(row)].nCurSize;
        rectHit.SetRect(inside.left, y, inside.right, y + m_cySplitter);
        // Between the row's minimum and the next row's.
        int nextBottom = RowTop(row + 1) + m_pRowInfo[size_t(row + 1)].nCurSize;
        // Limits for the bar's top edge. With a row from 0 to 100 and minimum 10, a bar of 7 and a
        // next row of 80 with minimum 20, the next row ends at 187 and the bar may go from 10 to
        // 160.
        m_rectLimit.top = top + m_pRowInfo[size_t(row)].nMinSize;
        m_rectLimit.bottom =
            std::max(LONG(nextBottom - m_cySplitter - m_pRowInfo[size_t(row + 1)].nMinSize), m_rectLimit.top);
        // A press at 103 on a bar at 100 leaves 3, the grip within the bar. OnMouseMove takes it
        // off again, so the bar does not jump to the pointer.
        m_ptTrackOffset.y -= y;
    } else if (ht >= hSplitterBar1 && ht <= hSplitterBar15 && ht - hSplitterBar1 + 1 < m_nCols) {
        int col = ht - hSplitterBar1;
        int left = ColumnLeft(col);
        int x = left + m_pColInfo[size_t(col)].nCurSize;
        rectHit.SetRect(x, inside.top, x + m_cxSplitter, inside.bottom);
        int nextRight = ColumnLeft(col + 1) + m_pColInfo[size_t(col + 1)].nCurSize;
        m_rectLimit.left = left + m_pColInfo[size_t(col)].nMinSize;
        m_rectLimit.right =
            std::max(LONG(nextRight - m_cxSplitter - m_pColInfo[size_t(col + 1)].nMinSize), m_rectLimit.left);
        m_ptTrackOffset.x -= x;
    }
}

// Prepares a drag: the rectangles, the limits and the grip come from GetHitRect, then the mouse is
// captured and the line is shown. Calls during a drag are ignored, and nothing starts if the bar
// does not exist.
void CSplitterWnd::StartTracking(int ht)
{
    if (ht == noHit || m_bTracking || !m_hWnd)
        return;
    GetInsideRect(m_rectLimit);
    m_bTracking2 = FALSE;
    m_rectTracker.SetRectEmpty();
    m_rectTracker2.SetRectEmpty();
    if ((ht >= splitterIntersection1 && ht <= splitterIntersection225) || ht == bothSplitterBox) {
        // A crossing drags its row bar and its column bar together; 3 takes the first crossing
        // with the mouse in the middle of both bars. Where one of the bars does not exist,
        // only the other moves.
        const int row = ht == bothSplitterBox ? 0 : (ht - splitterIntersection1) / 15;
        const int col = ht == bothSplitterBox ? 0 : (ht - splitterIntersection1) % 15;
        // Kept because the two calls below change the offset, and one of them may have to be
        // repeated.
        const CPoint press = m_ptTrackOffset;
        // The row call touches just the vertical limits and offset, the column call just the
        // horizontal ones, so together they give the full range for the crossing.
        GetHitRect(vSplitterBar1 + row, m_rectTracker);
        GetHitRect(hSplitterBar1 + col, m_rectTracker2);
        if (ht == bothSplitterBox && !m_rectTracker.IsRectEmpty() && !m_rectTracker2.IsRectEmpty())
            m_ptTrackOffset = CPoint(m_cxSplitter / 2, m_cySplitter / 2);
        if (m_rectTracker.IsRectEmpty() && m_rectTracker2.IsRectEmpty()) {
            return;
        } else if (m_rectTracker.IsRectEmpty()) {
            // Only the column bar exists. The press point is put back so that its position is not
            // subtracted twice, and the bar moves into m_rectTracker, where a single bar is
            // expected. The changed code makes the rest of the drag treat it as one.
            m_ptTrackOffset = press;
            GetHitRect(hSplitterBar1 + col, m_rectTracker);
            m_rectTracker2.SetRectEmpty();
            ht = hSplitterBar1 + col;
        } else if (m_rectTracker2.IsRectEmpty()) {
            ht = vSplitterBar1 + row;
        } else {
            m_bTracking2 = TRUE;
        }
    } else {
        GetHitRect(ht, m_rectTracker);
    }
    if (m_rectTracker.IsRectEmpty())
        return;
    m_htTrack = ht;
    m_bTracking = TRUE;
    SetCapture();
    // Brings the keyboard here, so that Escape and Return reach OnKeyDown during the drag.
    SetFocus();
    RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
    OnInvertTracker(m_rectTracker);
    if (m_bTracking2)
        OnInvertTracker(m_rectTracker2);
}

// Ends a drag in one place for the mouse, the keyboard and lost capture. Accepting turns the
// line's last position into ideal sizes and lays the panes out; giving up leaves the sizes as they
// were.
void CSplitterWnd::StopTracking(BOOL bAccept)
{
    if (!m_bTracking)
        return;
    const BOOL both = m_bTracking2;
    // Cleared before the capture is released: ReleaseCapture leads to OnCaptureChanged, which
    // would otherwise take this for a lost drag and call in here again.
    m_bTracking = m_bTracking2 = FALSE;
    OnInvertTracker(m_rectTracker);
    if (both)
        OnInvertTracker(m_rectTracker2);
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    if (!bAccept)
        return;
    const int ht = m_htTrack;
    if (both) {
        const int row = ht == bothSplitterBox ? 0 : (ht - splitterIntersection1) / 15;
        const int col = ht == bothSplitterBox ? 0 : (ht - splitterIntersection1) % 15;
        TrackRowSize(m_rectTracker.top, row);
        TrackColumnSize(m_rectTracker2.left, col);
    } else if (ht >= vSplitterBar1 && ht <= vSplitterBar15) {
        TrackRowSize(m_rectTracker.top, ht - vSplitterBar1);
    } else if (ht >= hSplitterBar1 && ht <= hSplitterBar15) {
        TrackColumnSize(m_rectTracker.left, ht - hSplitterBar1);
    }
    RecalcLayout();
}

// Changes just the row before the bar: a bar dropped at 150 below a row starting at 0 makes its
// ideal height 150, but not less than its minimum. RecalcLayout then fits in the rows after it,
// with the last one taking up the difference.
void CSplitterWnd::TrackRowSize(int y, int row)
{
    if (row < 0 || row >= m_nRows)
        return;
    CRowColInfo& info = m_pRowInfo[size_t(row)];
    info.nIdealSize = std::max(y - RowTop(row), info.nMinSize);
}

void CSplitterWnd::TrackColumnSize(int x, int col)
{
    if (col < 0 || col >= m_nCols)
        return;
    CRowColInfo& info = m_pColInfo[size_t(col)];
    info.nIdealSize = std::max(x - ColumnLeft(col), info.nMinSize);
}

// Called in pairs: the first call with a rectangle shows the line, the second removes it.
void CSplitterWnd::OnInvertTracker(const CRect& rect)
{
    auto* k = kindOf<SplitterKind>(m_hWnd);
    if (k && !rect.IsRectEmpty())
        k->invert(widgetOf(m_hWnd), QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

// Commands from controls in the panes go to the splitter as their parent, but are meant for the
// frame or dialog around it. OnNotify does the same for notifications and passes the answer back.
BOOL CSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    CWnd* target = GetContainingFrame();
    if (!target)
        target = GetParent();
    return target && target->IsWindow() ? BOOL(target->SendMessage(WM_COMMAND, wParam, lParam)) : FALSE;
}

BOOL CSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    CWnd* target = GetContainingFrame();
    if (!target)
        target = GetParent();
    if (!target || !target->IsWindow())
        return FALSE;
    LRESULT r = target->SendMessage(WM_NOTIFY, wParam, lParam);
    if (pResult)
        *pResult = r;
    return TRUE;
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The limits and the line were computed for the old size, so the drag is given up.
    if (m_bTracking)
        StopTracking(FALSE);
    RecalcLayout();
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point)
{
    if (m_bTracking)
        return;
    int ht = HitTest(point);
    if (ht == noHit)
        return;
    m_ptTrackOffset = point;
    StartTracking(ht);
}

// The second press of a quick pair arrives as a double click; without this it would not start a
// drag.
void CSplitterWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    OnLButtonDown(nFlags, point);
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point)
{
    if (!m_bTracking) {
        // Over a crossing both ways; elsewhere the splitter's own cursor (set at creation).
        if (m_nRows > 1 && m_nCols > 1)
            if (QWidget* w = widgetOf(m_hWnd)) {
                int ht = HitTest(point);
                // Tests from the highest codes down, so it depends on crossings being numbered
                // above column bars and those above row bars.
                w->setCursor(ht >= splitterIntersection1 ? Qt::SizeAllCursor
                             : ht >= hSplitterBar1       ? Qt::SplitHCursor
                             : ht >= vSplitterBar1       ? Qt::SplitVCursor
                                                         : Qt::ArrowCursor);
            }
        return;
    }
    CPoint pt(point.x - m_ptTrackOffset.x, point.y - m_ptTrackOffset.y);
    // std::clamp needs an upper bound not below the lower one, which the max ensures when the
    // limits leave no room.
    pt.x = std::clamp(pt.x, m_rectLimit.left, std::max(m_rectLimit.left, m_rectLimit.right));
    pt.y = std::clamp(pt.y, m_rectLimit.top, std::max(m_rectLimit.top, m_rectLimit.bottom));
    auto moveTo = [&](CRect& tracker, bool rowBar) {
        CRect moved = tracker;
        if (rowBar)
            moved.OffsetRect(0, pt.y - moved.top);
        else
            moved.OffsetRect(pt.x - moved.left, 0);
        // An unmoved bar is left alone, which spares a needless hide and show of the line.
        if (moved == tracker)
            return;
        OnInvertTracker(tracker);
        tracker = moved;
        OnInvertTracker(tracker);
    };
    const int ht = m_htTrack;
    if (ht >= vSplitterBar1 && ht <= vSplitterBar15) {
        moveTo(m_rectTracker, true);
    } else if (ht >= hSplitterBar1 && ht <= hSplitterBar15) {
        moveTo(m_rectTracker, false);
    } else if (m_bTracking2) {
        // A crossing: the first line is the row bar, the second the column bar.
        moveTo(m_rectTracker, true);
        moveTo(m_rectTracker2, false);
    }
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint)
{
    StopTracking(TRUE);
}

// During a drag Escape gives it up and Return accepts it, and neither key goes further. At other
// times the keys get their usual treatment.
void CSplitterWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_bTracking && nChar == VK_ESCAPE) {
        StopTracking(FALSE);
        return;
    }
    if (m_bTracking && nChar == VK_RETURN) {
        StopTracking(TRUE);
        return;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CSplitterWnd::OnCancelMode()
{
    // Does nothing unless a drag is under way.
    StopTracking(FALSE);
    CWnd::OnCancelMode();
}

void CSplitterWnd::OnCaptureChanged(CWnd* pWnd)
{
    // Another window took the mouse: the drag is given up.
    if (m_bTracking && (!pWnd || pWnd->m_hWnd != m_hWnd))
        StopTracking(FALSE);
    CWnd::OnCaptureChanged(pWnd);
}

// ==== Window placement =========================================================================

BOOL AfxSaveWindowPlacement(CWnd* pWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    if (!pWnd || !pWnd->GetWindowPlacement(&wp))
        return FALSE;
    CString s;
    // rcNormalPosition is the place of the restored window, so a maximized window also saves the
    // size it will go back to. The result reads like "100,80,900,720,1".
    s.Format("%d,%d,%d,%d,%u", int(wp.rcNormalPosition.left), int(wp.rcNormalPosition.top),
             int(wp.rcNormalPosition.right), int(wp.rcNormalPosition.bottom), wp.showCmd);
    return CProfile::Get().WriteProfileString(lpszSection, lpszEntry, s);
}

BOOL AfxRestoreWindowPlacement(CWnd* pWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry, int nCmdShow)
{
    if (!pWnd)
        return FALSE;
    CString s = CProfile::Get().GetProfileString(lpszSection, lpszEntry);
    int l = 0, t = 0, r = 0, b = 0;
    unsigned show = 0;
    // Five numbers are required, so a missing or shortened entry is refused and the caller's
    // window stays where it is.
    if (std::sscanf(s, "%d,%d,%d,%d,%u", &l, &t, &r, &b, &show) != 5)
        return FALSE;
    // Damaged or foreign values are refused; a window that lies off the desktop is brought
    // back onto it.
    if (r - l < 50 || b - t < 50 || r - l > 20000 || b - t > 20000)
        return FALSE;
    CRect work;
    GetWorkArea(&work);
    CRect rc(l, t, r, b);
    // Size first, then position, since a window wider than the work area could not be moved into
    // it. With an area from 0 to 1000, a saved 100 to 1500 becomes 100 to 1100 and then moves to 0
    // to 1000.
    if (rc.Width() > work.Width())
        rc.right = rc.left + work.Width();
    if (rc.Height() > work.Height())
        rc.bottom = rc.top + work.Height();
    if (rc.right > work.right)
        rc.OffsetRect(work.right - rc.right, 0);
    if (rc.bottom > work.bottom)
        rc.OffsetRect(0, work.bottom - rc.bottom);
    // Left and top come last, so that the upper left corner with the title bar ends up inside.
    if (rc.left < work.left)
        rc.OffsetRect(work.left - rc.left, 0);
    if (rc.top < work.top)
        rc.OffsetRect(0, work.top - rc.top);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    wp.rcNormalPosition = rc;
    // Of the saved state only "maximized" is taken over; a window saved while minimized opens as
    // nCmdShow says.
    wp.showCmd = show == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : UINT(nCmdShow);
    return pWnd->SetWindowPlacement(&wp);
}

// Frames, tool bars, the status bar and splitters.
#include "platform/window/Frame.h"

#include "platform/base/Settings.h"
#include "platform/base/StringTable.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiObject.h"
#include "platform/window/DocView.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowInternal.h"

#include <QAction>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace pvwin {
namespace {

// ---- Frame: a main window whose central widget is the client area -----------------------------

class PvMainWindow : public QMainWindow, public WidgetHost {
public:
    explicit PvMainWindow(QWidget* parent) : QMainWindow(parent)
    {
        auto* c = new QWidget(this);
        setCentralWidget(c);
        c->installEventFilter(&m_watch);
        m_watch.owner = this;
    }
    PVWIN_WIDGET_HOOK(QMainWindow)

    // The client area's size changes are the frame's WM_SIZE (its own size includes bars).
    struct Watch : QObject {
        PvMainWindow* owner = nullptr;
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
    QWidget* clientWidget(WndRecord& rec) override
    {
        auto* mw = qobject_cast<QMainWindow*>(rec.widget);
        return mw && mw->centralWidget() ? mw->centralWidget() : rec.widget;
    }
    void childCreated(WndRecord& rec, WndRecord& child) override
    {
        auto* mw = qobject_cast<QMainWindow*>(rec.widget);
        if (!mw || !child.widget)
            return;
        if (auto* tb = qobject_cast<QToolBar*>(child.widget)) {
            mw->addToolBar(tb);
        } else if (auto* sb = qobject_cast<QStatusBar*>(child.widget)) {
            mw->setStatusBar(sb);
        }
    }
};

// ---- Tool bar ----------------------------------------------------------------------------------

class PvToolBar : public QToolBar, public WidgetHost {
public:
    using QToolBar::QToolBar;
    PVWIN_WIDGET_HOOK(QToolBar)
};

struct ToolButton {
    UINT id = 0;
    UINT style = 0;
    int image = -1;
    CString text;
    QAction* action = nullptr;
    bool enabled = true;
    int check = 0;
};

class ToolBarKind : public WindowKind {
public:
    std::vector<ToolButton> buttons;
    QImage strip;
    QSize imageSize{16, 15};
    QSize buttonSize{23, 22};
    HWND self = nullptr;

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* t = new PvToolBar(parent);
        rec.host = t;
        self = rec.hwnd;
        t->setMovable(false);
        t->setFloatable(false);
        t->setIconSize(imageSize);
        return t;
    }
    void adjustRect(WndRecord&, RECT&) override {}

    QIcon iconOf(int image)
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

    void rebuild(WndRecord& rec)
    {
        auto* t = qobject_cast<QToolBar*>(rec.widget);
        if (!t)
            return;
        t->clear();
        t->setIconSize(imageSize);
        HWND h = rec.hwnd;
        for (size_t i = 0; i < buttons.size(); ++i) {
            ToolButton& b = buttons[i];
            if (b.style & TBBS_SEPARATOR) {
                b.action = t->addSeparator();
                continue;
            }
            QIcon icon = iconOf(b.image);
            QString text = toQ(b.text);
            QAction* a = icon.isNull() && text.isEmpty() ? t->addAction(QString::number(b.id)) : t->addAction(icon, text);
            a->setCheckable((b.style & TBBS_CHECKBOX) != 0);
            a->setChecked(b.check != 0);
            a->setEnabled(b.enabled);
            CString tip;
            if (AfxLoadString(b.id, tip)) {
                // The string's part after "\n" is the tool tip, the part before the prompt.
                int nl = tip.Find('\n');
                a->setToolTip(toQ(nl >= 0 ? tip.Mid(nl + 1) : tip));
                a->setStatusTip(toQ(nl >= 0 ? tip.Left(nl) : tip));
            }
            UINT id = b.id;
            QObject::connect(a, &QAction::triggered, a, [h, id] { pressed(h, id); });
            if (b.style & TBBS_DROPDOWN) {
                if (auto* tb = qobject_cast<QToolButton*>(t->widgetForAction(a))) {
                    tb->setPopupMode(QToolButton::MenuButtonPopup);
                    auto* m = new QMenu(tb);
                    QObject::connect(m, &QMenu::aboutToShow, m, [h, id, m] {
                        m->hide();
                        dropDown(h, id);
                    });
                    tb->setMenu(m);
                }
            }
            b.action = a;
        }
    }

    static void pressed(HWND h, UINT id)
    {
        WndRecord* r = record(h);
        if (!r)
            return;
        // Commands go to the bar's owner (the frame), as menu commands do.
        HWND target = r->owner ? r->owner : r->parent;
        SendMessage(target, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(h));
    }

    static void dropDown(HWND h, UINT id)
    {
        WndRecord* r = record(h);
        if (!r)
            return;
        auto* k = static_cast<ToolBarKind*>(r->kind.get());
        NMTOOLBAR nm{};
        nm.hdr = NMHDR{h, r->id, TBN_DROPDOWN};
        nm.iItem = int(id);
        int idx = k->indexOf(id);
        if (idx >= 0)
            k->itemRect(*r, idx, &nm.rcButton);
        SendMessage(r->parent, WM_NOTIFY, r->id, reinterpret_cast<LPARAM>(&nm));
    }

    int indexOf(UINT id) const
    {
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].id == id && !(buttons[i].style & TBBS_SEPARATOR))
                return int(i);
        return -1;
    }

    void itemRect(WndRecord& rec, int i, RECT* r)
    {
        auto* t = qobject_cast<QToolBar*>(rec.widget);
        *r = RECT{0, 0, 0, 0};
        if (!t || i < 0 || size_t(i) >= buttons.size() || !buttons[size_t(i)].action)
            return;
        QRect g = t->actionGeometry(buttons[size_t(i)].action);
        *r = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    }
};

// ---- Status bar -------------------------------------------------------------------------------

class PvStatusBar : public QStatusBar, public WidgetHost {
public:
    using QStatusBar::QStatusBar;
    PVWIN_WIDGET_HOOK(QStatusBar)
};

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
            bool stretch = (p.style & SBPS_STRETCH) || p.id == ID_SEPARATOR;
            if (!stretch && p.width > 0)
                p.label->setMinimumWidth(p.width);
            p.label->setFrameStyle((p.style & SBPS_NOBORDERS) ? QFrame::NoFrame : (QFrame::Panel | QFrame::Sunken));
            s->addWidget(p.label, stretch ? 1 : 0);
        }
    }
    void show(Pane& p)
    {
        if (p.label)
            p.label->setText((p.style & SBPS_DISABLED) ? QString() : toQ(p.text));
    }
};

// ---- Splitter ----------------------------------------------------------------------------------

class PvSplitter : public QSplitter, public WidgetHost {
public:
    using QSplitter::QSplitter;
    PVWIN_WIDGET_HOOK(QSplitter)
};

class SplitterKind : public WindowKind {
public:
    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* s = new PvSplitter(Qt::Horizontal, parent);
        rec.host = s;
        s->setChildrenCollapsible(false);
        return s;
    }
    void childCreated(WndRecord& rec, WndRecord& child) override
    {
        auto* s = qobject_cast<QSplitter*>(rec.widget);
        if (s && child.widget)
            s->addWidget(child.widget);
    }
};

template <class K>
K* kindOf(HWND h)
{
    WndRecord* r = record(h);
    return r ? dynamic_cast<K*>(r->kind.get()) : nullptr;
}

}  // namespace

void registerFrameKinds()
{
    registerKind("AfxFrameOrView", [](DWORD) { return std::make_unique<FrameKind>(); });
    registerKind("ToolbarWindow32", [](DWORD) { return std::make_unique<ToolBarKind>(); });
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
        state.m_nID = pPopupMenu->GetMenuItemID(int(state.m_nIndex));
        if (state.m_nID == 0)
            continue;  // separators
        if (state.m_nID == UINT(-1)) {
            // A sub-menu: nothing to update on the item itself.
            continue;
        }
        state.m_pSubMenu = nullptr;
        int before = pPopupMenu->GetMenuItemCount();
        state.DoUpdate(pTarget, bDisableIfNoHandler && state.m_nID < 0xF000);
        // An update handler may add or remove items (the recent-file list does).
        int after = pPopupMenu->GetMenuItemCount();
        if (after != before) {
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
    ON_WM_QUERYENDSESSION()
    ON_WM_ENDSESSION()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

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

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    if (lpszMenuName && IS_INTRESOURCE(lpszMenuName))
        m_menu.LoadMenu(UINT(reinterpret_cast<UINT_PTR>(lpszMenuName)));
    CRect r = rect;
    if (r.IsRectNull()) {
        // The default place: most of the desktop's work area.
        CRect work;
        GetWorkArea(&work);
        r.SetRect(work.left + work.Width() / 10, work.top + work.Height() / 10, work.left + work.Width() * 9 / 10,
                  work.top + work.Height() * 9 / 10);
    }
    if (!CWnd::CreateEx(dwExStyle, lpszClassName ? lpszClassName : "AfxFrameOrView", m_strTitle,
                        dwStyle & ~(FWS_ADDTOTITLE | FWS_PREFIXTITLE | FWS_SNAPTOBARS), r, pParentWnd, 0, pContext))
        return FALSE;
    if (m_menu.m_hMenu) {
        SetMenu(&m_menu);
        m_hMenuDefault = m_menu.m_hMenu;
    }
    return TRUE;
}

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

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (!OnCreateClient(lpcs, context))
        return -1;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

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
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, nID, pContext)) {
        delete view;
        return nullptr;
    }
    if (auto* v = dynamic_cast<CView*>(view); v && !m_pViewActive)
        m_pViewActive = v;
    return view;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1)
        nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    BringWindowToTop();
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // Views get their first update; then the frame shows itself.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (!m_pViewActive)
        if (CWnd* pane = GetDlgItem(int(AFX_IDW_PANE_FIRST)))
            m_pViewActive = dynamic_cast<CView*>(pane);
    OnUpdateFrameTitle(TRUE);
    (void)pDoc;
    if (bMakeVisible) {
        CWinApp* app = AfxGetApp();
        ActivateFrame(app && app->m_pMainWnd == this ? app->m_nCmdShow : -1);
        RecalcLayout();
    }
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // The view (or splitter) fills the client area; bars are placed by the main window.
    CRect client;
    GetClientRect(&client);
    if (CWnd* pane = GetDlgItem(int(AFX_IDW_PANE_FIRST)))
        pane->MoveWindow(client);
}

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
    m_pViewActive = pViewNew;
    if (bNotify) {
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

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL)
{
    if (!pBar)
        return;
    pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    RecalcLayout();
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* bar = GetControlBar(nID);
    if (!bar)
        return FALSE;
    ShowControlBar(bar, !bar->IsWindowVisible(), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* bar = GetControlBar(pCmdUI->m_nID);
    if (!bar) {
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(bar->IsWindowVisible() ? 1 : 0);
}

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const
{
    CProfile& p = CProfile::Get();
    for (UINT id : {AFX_IDW_TOOLBAR, AFX_IDW_STATUS_BAR}) {
        CWnd* bar = GetDlgItem(int(id));
        if (!bar)
            continue;
        CString entry;
        entry.Format("Bar%u", id);
        p.WriteProfileInt(lpszProfileName, entry, bar->IsWindowVisible() ? 1 : 0);
    }
}

void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    CProfile& p = CProfile::Get();
    for (UINT id : {AFX_IDW_TOOLBAR, AFX_IDW_STATUS_BAR}) {
        CControlBar* bar = GetControlBar(id);
        if (!bar)
            continue;
        CString entry;
        entry.Format("Bar%u", id);
        UINT shown = p.GetProfileInt(lpszProfileName, entry, 2);
        if (shown != 2)
            ShowControlBar(bar, shown != 0, FALSE);
    }
}

void CFrameWnd::AddToCommandRoute(CCmdTarget* pTarget)
{
    if (pTarget && std::find(m_route.begin(), m_route.end(), pTarget) == m_route.end())
        m_route.push_back(pTarget);
}

void CFrameWnd::RemoveFromCommandRoute(CCmdTarget* pTarget)
{
    m_route.erase(std::remove(m_route.begin(), m_route.end(), pTarget), m_route.end());
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view (which asks its document) first, then what the program added, then
    // the frame, then the application.
    if (m_pViewActive && m_pViewActive->IsWindow() && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    std::vector<CCmdTarget*> route = m_route;
    for (CCmdTarget* t : route)
        if (t->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_hAccelTable && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg) != 0;
    return FALSE;
}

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
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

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

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    for (UINT id : {AFX_IDW_TOOLBAR, AFX_IDW_STATUS_BAR})
        if (CControlBar* bar = GetControlBar(id); bar && bar->IsWindowVisible())
            bar->OnUpdateCmdUI(this, BOOL(wParam));
    OnUpdateFrameTitle(TRUE);
    return 0;
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    // Dropped files are opened as with File Open (the first one, in a single-document program).
    UINT n = DragQueryFile(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    CWinApp* app = AfxGetApp();
    for (UINT i = 0; i < n && i < 1 && app; ++i) {
        UINT len = DragQueryFile(hDropInfo, i, nullptr, 0);
        CString name;
        DragQueryFile(hDropInfo, i, name.GetBuffer(int(len) + 1), len + 1);
        name.ReleaseBuffer();
        app->OpenDocumentFile(name);
    }
    DragFinish(hDropInfo);
}

BOOL CFrameWnd::OnQueryEndSession()
{
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd == this ? app->SaveAllModified() : TRUE;
}

void CFrameWnd::OnEndSession(BOOL bEnding)
{
    if (!bEnding)
        return;
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        app->CloseAllDocuments(TRUE);
        app->ExitInstance();
    }
}

// ==== Control bars =============================================================================

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    auto* frame = dynamic_cast<CFrameWnd*>(GetParent());
    if (frame && IsWindowVisible())
        OnUpdateCmdUI(frame, BOOL(wParam));
    return 0;
}

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID)
{
    m_dwStyle = dwStyle & CBRS_ALIGN_ANY;
    return CWnd::CreateEx(0, "ToolbarWindow32", nullptr, (dwStyle & 0xFFFF0000) | WS_CHILD, CRect(0, 0, 0, 0),
                          pParentWnd, nID);
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    auto* k = kindOf<ToolBarKind>(m_hWnd);
    if (!k || nIDCount < 0)
        return FALSE;
    k->buttons.clear();
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        ToolButton b;
        b.id = lpIDArray ? lpIDArray[i] : 0;
        if (b.id == ID_SEPARATOR) {
            b.style = TBBS_SEPARATOR;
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
    auto* k = kindOf<ToolBarKind>(m_hWnd);
    const QImage* img = pedivar::gdi::BitmapImage(hbmImageWell);
    if (!k || !img)
        return FALSE;
    k->strip = *img;
    k->rebuild(*record(m_hWnd));
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    auto* k = kindOf<ToolBarKind>(m_hWnd);
    if (!k)
        return;
    k->buttonSize = QSize(sizeButton.cx, sizeButton.cy);
    k->imageSize = QSize(std::max<LONG>(1, sizeImage.cx), std::max<LONG>(1, sizeImage.cy));
    k->rebuild(*record(m_hWnd));
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    auto* k = kindOf<ToolBarKind>(m_hWnd);
    return k ? k->indexOf(nIDFind) : -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    auto* k = kindOf<ToolBarKind>(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size())
        return 0;
    return k->buttons[size_t(nIndex)].id;
}

int CToolBar::GetCount() const
{
    auto* k = kindOf<ToolBarKind>(m_hWnd);
    return k ? int(k->buttons.size()) : 0;
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    auto* k = kindOf<ToolBarKind>(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size())
        return 0;
    const ToolButton& b = k->buttons[size_t(nIndex)];
    return b.style | (b.enabled ? 0 : TBBS_DISABLED) | (b.check == 1 ? TBBS_CHECKED : 0) |
           (b.check == 2 ? TBBS_INDETERMINATE : 0);
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    auto* k = kindOf<ToolBarKind>(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size())
        return;
    ToolButton& b = k->buttons[size_t(nIndex)];
    bool rebuild = (b.style & 0xFF) != (nStyle & 0xFF);
    b.style = nStyle & 0xFF;
    b.enabled = !(nStyle & TBBS_DISABLED);
    b.check = (nStyle & TBBS_CHECKED) ? 1 : (nStyle & TBBS_INDETERMINATE) ? 2 : 0;
    if (rebuild)
        k->rebuild(*record(m_hWnd));
    else if (b.action) {
        b.action->setEnabled(b.enabled);
        b.action->setChecked(b.check != 0);
    }
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    auto* k = kindOf<ToolBarKind>(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size()) {
        nID = nStyle = 0;
        iImage = -1;
        return;
    }
    nID = k->buttons[size_t(nIndex)].id;
    nStyle = GetButtonStyle(nIndex);
    iImage = k->buttons[size_t(nIndex)].image;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    auto* k = kindOf<ToolBarKind>(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size())
        return;
    ToolButton& b = k->buttons[size_t(nIndex)];
    b.id = nID;
    b.style = nStyle & 0xFF;
    b.image = iImage;
    k->rebuild(*record(m_hWnd));
}

BOOL CToolBar::SetButtonText(int nIndex, LPCTSTR lpszText)
{
    auto* k = kindOf<ToolBarKind>(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size())
        return FALSE;
    k->buttons[size_t(nIndex)].text = lpszText ? lpszText : "";
    if (QAction* a = k->buttons[size_t(nIndex)].action)
        a->setText(toQ(lpszText));
    return TRUE;
}

CString CToolBar::GetButtonText(int nIndex) const
{
    auto* k = kindOf<ToolBarKind>(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size())
        return CString();
    return k->buttons[size_t(nIndex)].text;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    auto* k = kindOf<ToolBarKind>(m_hWnd);
    if (k && lpRect)
        k->itemRect(*record(m_hWnd), nIndex, lpRect);
}

void CToolBar::SetDropDown(UINT nID, BOOL bDropDown)
{
    int i = CommandToIndex(nID);
    if (i < 0)
        return;
    UINT style = GetButtonStyle(i);
    SetButtonStyle(i, bDropDown ? (style | TBBS_DROPDOWN) : (style & ~TBBS_DROPDOWN));
}

void CToolBar::SaveState(LPCTSTR lpszSection, LPCTSTR lpszEntry) const
{
    CString ids;
    for (int i = 0; i < GetCount(); ++i) {
        CString one;
        one.Format(i ? ",%u" : "%u", GetItemID(i));
        ids += one;
    }
    CProfile::Get().WriteProfileString(lpszSection, lpszEntry, ids);
}

BOOL CToolBar::RestoreState(LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    auto* k = kindOf<ToolBarKind>(m_hWnd);
    if (!k)
        return FALSE;
    CString ids = CProfile::Get().GetProfileString(lpszSection, lpszEntry);
    if (ids.IsEmpty())
        return FALSE;
    // Only buttons the bar knows come back, each with its own picture; damage is ignored.
    std::vector<ToolButton> known = k->buttons, now;
    int start = 0;
    while (start >= 0 && start <= ids.GetLength()) {
        CString tok = ids.Tokenize(",", start);
        if (tok.IsEmpty() && start < 0)
            break;
        char* end = nullptr;
        unsigned long id = std::strtoul(tok, &end, 10);
        if (!end || *end)
            continue;
        if (id == ID_SEPARATOR) {
            ToolButton sep;
            sep.style = TBBS_SEPARATOR;
            now.push_back(sep);
            continue;
        }
        for (const ToolButton& b : known)
            if (b.id == id && !(b.style & TBBS_SEPARATOR)) {
                now.push_back(b);
                break;
            }
        if (now.size() > 1000)
            break;
    }
    if (now.empty())
        return FALSE;
    k->buttons = now;
    k->rebuild(*record(m_hWnd));
    return TRUE;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    auto* k = kindOf<ToolBarKind>(m_hWnd);
    if (!k)
        return;
    for (size_t i = 0; i < k->buttons.size(); ++i) {
        ToolButton& b = k->buttons[i];
        if (b.style & TBBS_SEPARATOR)
            continue;
        CCmdUIState state;
        state.m_nID = b.id;
        state.m_nIndex = UINT(i);
        state.m_pOther = this;
        state.m_bEnabled = TRUE;
        state.m_nCheck = b.check;  // a button nobody updates keeps its check mark
        // What the handlers decide goes onto the button, not through the window.
        BOOL handled = pTarget->OnCmdMsg(b.id, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
        if (!handled && bDisableIfNoHndler && !state.m_bEnableChanged) {
            AFX_CMDHANDLERINFO info{nullptr};
            state.m_bEnabled = pTarget->OnCmdMsg(b.id, int(CN_COMMAND), &state, &info);
        }
        b.enabled = state.m_bEnabled != FALSE;
        b.check = state.m_nCheck;
        if (b.action) {
            b.action->setEnabled(b.enabled);
            if (b.check && !b.action->isCheckable())
                b.action->setCheckable(true);
            b.action->setChecked(b.check != 0);
        }
    }
}

BOOL CToolBar::PressButton(UINT nID)
{
    auto* k = kindOf<ToolBarKind>(m_hWnd);
    int i = CommandToIndex(nID);
    if (!k || i < 0 || !k->buttons[size_t(i)].enabled)
        return FALSE;
    if (QAction* a = k->buttons[size_t(i)].action)
        a->trigger();
    return TRUE;
}

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, UINT nID)
{
    m_dwStyle = dwStyle & CBRS_ALIGN_ANY;
    return CWnd::CreateEx(0, "msctls_statusbar32", nullptr, (dwStyle & 0xFFFF0000) | WS_CHILD, CRect(0, 0, 0, 0),
                          pParentWnd, nID);
}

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
            p.width = fm.horizontalAdvance(toQ(p.text)) + 8;
        } else {
            p.style = SBPS_STRETCH | SBPS_NOBORDERS;
        }
        k->panes.push_back(p);
    }
    k->rebuild(*record(m_hWnd));
    return TRUE;
}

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
    QRect g = k->panes[size_t(nIndex)].label->geometry();
    *lpRect = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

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

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // The layer's splitter has one row and several columns, or one column and several rows.
    if (nRows < 1 || nCols < 1 || (nRows > 1 && nCols > 1) || nRows * nCols > 16)
        return FALSE;
    m_nRows = nRows;
    m_nCols = nCols;
    m_ideal.assign(size_t(nRows * nCols), 0);
    m_min.assign(size_t(nRows * nCols), 0);
    CRect r;
    if (pParentWnd)
        pParentWnd->GetClientRect(&r);
    if (!CWnd::CreateEx(0, "AfxSplitter", nullptr, dwStyle | WS_CHILD, r, pParentWnd, nID))
        return FALSE;
    if (auto* s = qobject_cast<QSplitter*>(widgetOf(m_hWnd)))
        s->setOrientation(nRows > 1 ? Qt::Vertical : Qt::Horizontal);
    return TRUE;
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    if (row < 0 || col < 0 || row >= m_nRows || col >= m_nCols || !pViewClass)
        return FALSE;
    CObject* obj = pViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(obj);
    if (!view) {
        delete obj;
        return FALSE;
    }
    CRect r(0, 0, sizeInit.cx, sizeInit.cy);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, r, this, UINT(IdFromRowCol(row, col)), pContext)) {
        delete view;
        return FALSE;
    }
    size_t i = size_t(m_nRows > 1 ? row : col);
    m_ideal[i] = m_nRows > 1 ? sizeInit.cy : sizeInit.cx;
    RecalcLayout();
    if (pContext && pContext->m_pCurrentFrame && !pContext->m_pCurrentFrame->GetActiveView())
        if (auto* v = dynamic_cast<CView*>(view))
            pContext->m_pCurrentFrame->SetActiveView(v, FALSE);
    return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    return GetDlgItem(IdFromRowCol(row, col));
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (col < 0 || col >= m_nCols || m_nRows > 1)
        return;
    m_ideal[size_t(col)] = cxIdeal;
    m_min[size_t(col)] = cxMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = cxMin = 0;
    if (col < 0 || col >= m_nCols)
        return;
    auto* s = qobject_cast<QSplitter*>(widgetOf(m_hWnd));
    QList<int> sizes = s ? s->sizes() : QList<int>();
    cxCur = col < sizes.size() && m_nRows == 1 ? sizes[col] : m_ideal[size_t(col)];
    cxMin = m_min[size_t(col)];
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    if (row < 0 || row >= m_nRows || m_nCols > 1)
        return;
    m_ideal[size_t(row)] = cyIdeal;
    m_min[size_t(row)] = cyMin;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = cyMin = 0;
    if (row < 0 || row >= m_nRows)
        return;
    auto* s = qobject_cast<QSplitter*>(widgetOf(m_hWnd));
    QList<int> sizes = s ? s->sizes() : QList<int>();
    cyCur = row < sizes.size() && m_nCols == 1 ? sizes[row] : m_ideal[size_t(row)];
    cyMin = m_min[size_t(row)];
}

void CSplitterWnd::RecalcLayout()
{
    auto* s = qobject_cast<QSplitter*>(widgetOf(m_hWnd));
    if (!s)
        return;
    QList<int> sizes;
    int total = s->orientation() == Qt::Horizontal ? s->width() : s->height();
    int fixed = 0;
    int n = std::max(m_nRows, m_nCols);
    for (int i = 0; i < n && i < s->count(); ++i) {
        int ideal = std::max(m_ideal[size_t(i)], m_min[size_t(i)]);
        sizes.push_back(ideal);
        if (i < n - 1)
            fixed += ideal;
    }
    // The last pane takes what is left.
    if (!sizes.isEmpty())
        sizes.back() = std::max(total - fixed, 1);
    s->setSizes(sizes);
    for (int i = 0; i < n && i < s->count(); ++i)
        if (QWidget* w = s->widget(i))
            w->setMinimumSize(s->orientation() == Qt::Horizontal ? QSize(m_min[size_t(i)], 0)
                                                                 : QSize(0, m_min[size_t(i)]));
}

// ==== Window placement =========================================================================

BOOL AfxSaveWindowPlacement(CWnd* pWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    if (!pWnd || !pWnd->GetWindowPlacement(&wp))
        return FALSE;
    CString s;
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
    if (std::sscanf(s, "%d,%d,%d,%d,%u", &l, &t, &r, &b, &show) != 5)
        return FALSE;
    // Damaged or foreign values are refused; a window that lies off the desktop is brought
    // back onto it.
    if (r - l < 50 || b - t < 50 || r - l > 20000 || b - t > 20000)
        return FALSE;
    CRect work;
    GetWorkArea(&work);
    CRect rc(l, t, r, b);
    if (rc.Width() > work.Width())
        rc.right = rc.left + work.Width();
    if (rc.Height() > work.Height())
        rc.bottom = rc.top + work.Height();
    if (rc.right > work.right)
        rc.OffsetRect(work.right - rc.right, 0);
    if (rc.bottom > work.bottom)
        rc.OffsetRect(0, work.bottom - rc.bottom);
    if (rc.left < work.left)
        rc.OffsetRect(work.left - rc.left, 0);
    if (rc.top < work.top)
        rc.OffsetRect(0, work.top - rc.top);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    wp.rcNormalPosition = rc;
    wp.showCmd = show == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : UINT(nCmdShow);
    return pWnd->SetWindowPlacement(&wp);
}

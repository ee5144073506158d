#include "ui/views/NoScrollFormView.h"

#include "platform/window/Dialog.h"

#include "ui/views/PlaceholderViews.h"

// ---- The form view --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CNoScrollFormView, CView)

BEGIN_MESSAGE_MAP(CNoScrollFormView, CView)
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_INITDIALOG, &CNoScrollFormView::OnInitDialogMessage)
END_MESSAGE_MAP()

CNoScrollFormView::CNoScrollFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

CNoScrollFormView::~CNoScrollFormView() = default;

BOOL CNoScrollFormView::SetOccDialogInfo(struct _AFX_OCC_DIALOG_INFO* pOccDialogInfo)
{
    m_pOccDialogInfo = pOccDialogInfo;
    return TRUE;
}

BOOL CNoScrollFormView::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                               void* pContext)
{
    m_pCreateContext = static_cast<CCreateContext*>(pContext);
    const AFX_DIALOG_RES* t = AfxFindDialogResource(m_nIDTemplate);
    if (!t) {
        m_pCreateContext = nullptr;
        return FALSE;
    }
    const DWORD requested = dwStyle ? dwStyle : (WS_CHILD | WS_VISIBLE | WS_BORDER);
    CREATESTRUCT cs{};
    cs.style = requested;
    cs.hwndParent = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    if (!PreCreateWindow(cs)) {
        m_pCreateContext = nullptr;
        return FALSE;
    }
    // The template made as a child of the parent, without the frame of a dialog.
    AFX_DIALOG_RES child = *t;
    child.style = (t->style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_VISIBLE | WS_BORDER |
                                WS_DLGFRAME | WS_CLIPSIBLINGS)) |
                  WS_CHILD | (cs.style & (WS_BORDER | WS_DLGFRAME | WS_CLIPSIBLINGS));
    child.exStyle = (t->exStyle & ~WS_EX_CLIENTEDGE) | (cs.dwExStyle & WS_EX_CLIENTEDGE);
    if (!AfxCreateDialogWindow(this, &child, pParentWnd, TRUE)) {
        m_pCreateContext = nullptr;
        return FALSE;
    }
    if (m_pCreateContext && m_pCreateContext->m_pCurrentDoc && !m_pDocument)
        m_pCreateContext->m_pCurrentDoc->AddView(this);
    m_pCreateContext = nullptr;
    m_toolTip.m_pParent = this;
    SetDlgCtrlID(int(nID));
    if (!ExecuteDlgInit(MAKEINTRESOURCE(m_nIDTemplate)))
        return FALSE;
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (dwStyle == 0 || (dwStyle & WS_VISIBLE))
        ShowWindow(SW_SHOW);
    return TRUE;
}

LRESULT CNoScrollFormView::OnInitDialogMessage(WPARAM, LPARAM)
{
    // The view sets no focus of its own.
    return FALSE;
}

BOOL CNoScrollFormView::SaveFocusControl()
{
    HWND focus = ::GetFocus();
    if (focus && focus != m_hWnd && IsChild(CWnd::FromHandle(focus))) {
        m_hWndFocus = focus;
        return TRUE;
    }
    return FALSE;
}

void CNoScrollFormView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (SaveFocusControl())
        return;
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CNoScrollFormView::OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd)
{
    if (nState == WA_INACTIVE)
        SaveFocusControl();
    CView::OnActivateFrame(nState, pFrameWnd);
}

void CNoScrollFormView::OnSetFocus(CWnd* pOldWnd)
{
    if (m_hWndFocus && ::IsWindow(m_hWndFocus) && IsChild(CWnd::FromHandle(m_hWndFocus))) {
        ::SetFocus(m_hWndFocus);
        return;
    }
    m_hWndFocus = nullptr;
    CView::OnSetFocus(pOldWnd);
}

void CNoScrollFormView::OnInitialUpdate()
{
    if (m_bFirstUpdate) {
        UpdateData(FALSE);
        m_bFirstUpdate = FALSE;
    }
    OnUpdate(nullptr, 0, nullptr);
}

void CNoScrollFormView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (m_bFirstUpdate) {
        UpdateData(FALSE);
        m_bFirstUpdate = FALSE;
    }
    CView::OnUpdate(pSender, lHint, pHint);
}

BOOL CNoScrollFormView::PreTranslateMessage(MSG* pMsg)
{
    m_toolTip.RelayEvent(pMsg);
    if (CView::PreTranslateMessage(pMsg))
        return TRUE;
    // The parents first (a frame's accelerators), then the dialog keys among the controls.
    for (CWnd* parent = GetParent(); parent; parent = parent->GetParent())
        if (parent->PreTranslateMessage(pMsg))
            return TRUE;
    if (!GetWindow(GW_CHILD))
        return FALSE;
    return PreTranslateInput(pMsg);
}

// ---- The manager of an empty pane -------------------------------------------------------------

IMPLEMENT_DYNCREATE(CNoUIViewManager, CViewManager)

void CNoUIViewManager::CreateViews(CCreateContext* pContext)
{
    AddView(-1, "", RUNTIME_CLASS(CEmptyView), pContext);
}

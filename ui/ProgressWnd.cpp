#include "ui/ProgressWnd.h"

#include "platform/base/Exceptions.h"
#include "platform/base/StringTable.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowDC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CProgressWnd, CMyWnd)

BEGIN_MESSAGE_MAP(CProgressWnd, CMyWnd)
    ON_WM_KEYDOWN()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_COMMAND(IDCANCEL, &CProgressWnd::OnCancelCommand)
END_MESSAGE_MAP()

namespace {

constexpr int kWidth = 380;
constexpr int kMargin = 12;
constexpr int kLine = 18;

}  // namespace

CProgressWnd::CProgressWnd() : CBackgroundImageMixin(this) {}

CProgressWnd::~CProgressWnd()
{
    if (GetSafeHwnd())
        DestroyWindow();
    Finish();
}

BOOL CProgressWnd::Start(CWnd* pParent, UINT nID, LPCTSTR lpszMessage, LPCTSTR lpszTitle, DWORD dwStyle)
{
    if (GetSafeHwnd())
        return FALSE;
    m_nID = nID;
    m_dwStyle = dwStyle;
    m_bCancelled = FALSE;
    m_strHeading = lpszMessage ? lpszMessage : "";

    CWnd* pOwner = pParent ? pParent->GetTopLevelParent() : AfxGetMainWnd();
    if (pOwner && !pOwner->GetSafeHwnd())
        pOwner = nullptr;

    const bool bar = (dwStyle & PWS_PROGRESSBAR) && !(dwStyle & PWS_NOPROGRESS);
    const bool messageLine = (dwStyle & PWS_MESSAGELINE) != 0;
    const bool cancel = (dwStyle & PWS_CANCEL) != 0;
    int height = kMargin + kLine + (messageLine ? kLine + 4 : 0) + (bar ? 20 + 8 : 0) + (cancel ? 26 + 8 : 0) + kMargin;

    RECT work{};
    GetWorkArea(&work);
    CRect rect(0, 0, kWidth, height);
    rect.OffsetRect((work.left + work.right - kWidth) / 2, (work.top + work.bottom - height) / 2);
    DWORD style = WS_POPUP | WS_CAPTION | WS_BORDER;
    // The owner is disabled first, as a modal dialog's is: the window made after it stays
    // usable, while one made before would be disabled with its owner.
    if (pOwner && pOwner->IsWindowEnabled()) {
        pOwner->EnableWindow(FALSE);
        m_hDisabledOwner = pOwner->GetSafeHwnd();
    }
    if (!CreateEx(WS_EX_DLGMODALFRAME, AfxRegisterWndClass(0), lpszTitle ? lpszTitle : "", style, rect, pOwner, 0)) {
        Finish();
        return FALSE;
    }

    CFont* font = GetToolkitFont();
    auto child = [&](LPCTSTR cls, LPCTSTR text, DWORD s, int y, int h, UINT id) {
        CWnd* w = new CWnd;
        if (!w->CreateEx(0, cls, text, WS_CHILD | WS_VISIBLE | s, CRect(kMargin, y, kWidth - kMargin, y + h), this,
                         id)) {
            delete w;
            return;
        }
        w->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), FALSE);
        // The layer keeps the handle; the stand-in object goes when the window does.
        HWND hw = w->Detach();
        delete w;
        (void)hw;
    };
    int y = kMargin;
    child("STATIC", m_strHeading, SS_LEFT | SS_NOPREFIX, y, kLine, IDC_PROGRESS_HEADING);
    y += kLine;
    if (messageLine) {
        child("STATIC", "", SS_LEFT | SS_NOPREFIX, y + 4, kLine, IDC_PROGRESS_MESSAGE);
        y += kLine + 4;
    }
    if (bar) {
        child("msctls_progress32", "", PBS_SMOOTH, y + 8, 20, IDC_PROGRESS_BAR);
        y += 28;
        SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, m_nMax);
    }
    if (cancel) {
        CWnd* w = new CWnd;
        int bx = (kWidth - 90) / 2;
        if (w->CreateEx(0, "BUTTON", "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                        CRect(bx, y + 8, bx + 90, y + 34), this, IDCANCEL)) {
            w->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), FALSE);
            w->Detach();
        }
        delete w;
    }

    if (!(dwStyle & PWS_NOWAITCURSOR)) {
        BeginWaitCursor();
        m_bWaitCursor = TRUE;
    }
    ShowWindow(SW_SHOW);
    UpdateWindow();
    return TRUE;
}

void CProgressWnd::SetRangeMax(int nPos, int nMax)
{
    m_nMax = std::max(0, nMax);
    if (GetSafeHwnd())
        SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, m_nMax);
    SetPos(nPos);
}

void CProgressWnd::SetPos(int nPos)
{
    m_nPos = std::clamp(nPos, 0, m_nMax);
    if (GetSafeHwnd())
        SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_SETPOS, WPARAM(m_nPos), 0);
    PumpMessages();
}

void CProgressWnd::SetHeading(LPCTSTR lpszText)
{
    m_strHeading = lpszText ? lpszText : "";
    if (GetSafeHwnd())
        SetDlgItemText(IDC_PROGRESS_HEADING, m_strHeading);
}

void CProgressWnd::SetMessage(LPCTSTR lpszText)
{
    m_strMessage = lpszText ? lpszText : "";
    if (GetSafeHwnd())
        SetDlgItemText(IDC_PROGRESS_MESSAGE, m_strMessage);
}

void CProgressWnd::SetMessageId(UINT nIDString)
{
    CString s;
    AfxLoadString(nIDString, s);
    SetMessage(s);
}

BOOL CProgressWnd::PumpMessages()
{
    if (!AfxPumpMessages())
        m_bCancelled = TRUE;  // the program is quitting
    // Raised here, outside any message handler, so that it unwinds only the operation.
    if (m_bCancelled && m_bRaiseOnCancel)
        AfxThrowUserException();
    return !m_bCancelled;
}

void CProgressWnd::Cancel()
{
    m_bCancelled = TRUE;
}

BOOL CProgressWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && (m_dwStyle & (PWS_ESCCANCELS | PWS_CANCEL))) {
        for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
            if (h == m_hWnd) {
                Cancel();
                return TRUE;
            }
        }
    }
    return CMyWnd::PreTranslateMessage(pMsg);
}

void CProgressWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE && (m_dwStyle & (PWS_ESCCANCELS | PWS_CANCEL)))
        Cancel();
    else
        CMyWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CProgressWnd::OnCancelCommand()
{
    Cancel();
}

void CProgressWnd::OnClose()
{
    // The title bar's close button is a cancel; the window goes when the operation ends.
    if (m_dwStyle & PWS_CANCEL)
        Cancel();
}

BOOL CProgressWnd::OnEraseBkgnd(CDC* pDC)
{
    return pDC ? EraseBackground(pDC) : FALSE;
}

void CProgressWnd::OnPaint()
{
    // Painting erases first, which draws the background pictures.
    CPaintDC dc(this);
}

void CProgressWnd::OnDestroy()
{
    Finish();
    CMyWnd::OnDestroy();
}

BOOL CProgressWnd::DestroyWindow()
{
    Finish();
    return GetSafeHwnd() ? CMyWnd::DestroyWindow() : FALSE;
}

void CProgressWnd::Finish()
{
    // The owner comes back before the window goes, so that it can take the activation.
    if (m_hDisabledOwner) {
        if (::IsWindow(m_hDisabledOwner))
            ::EnableWindow(m_hDisabledOwner, TRUE);
        m_hDisabledOwner = nullptr;
    }
    if (m_bWaitCursor) {
        m_bWaitCursor = FALSE;
        EndWaitCursor();
    }
}

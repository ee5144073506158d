/*
 * Keeps one tip text per window handle and shows it in two ways: as a tooltip with a closing hint,
 * and in a popup with an "OK" button when help is asked for. The Add and Append methods end in
 * AddHwndTip, which creates the tooltip window on first need, stores the expanded text in m_texts
 * and registers the window as a tool. ShowHelpFor reads the same map, so the popup shows the text
 * without the hint. Live controls are also listed in one program-wide array, which their
 * constructor and destructor maintain.
 */
#include "ui/controls/MyToolTipCtrl.h"

#include "platform/gdi/DC.h"
#include "platform/window/WindowDC.h"

#include "foundation/Terms.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/controls/RadioGroups.h"
#include "ui/layout/ControlMetrics.h"

#include <algorithm>

namespace {

const char* const kTipSentence =
    "\r\n\r\nTIP: to turn off hints like this, select 'Preferences' from the Configure menu, move to the 'User "
    "Interface' tab and uncheck 'Enable popup help'.";

// CMyToolTipCtrl does not consult this flag itself: tips already added stay registered when it
// changes, so callers have to check it.
BOOL g_bPopupHelp = TRUE;

// A local static is built on first use, so a tooltip control that is itself a global object can
// register during start-up. The array is then finished before that control's constructor is, and
// so outlives it at exit.
CPtrArray& AllToolTips()
{
    static CPtrArray all;
    return all;
}

}  // namespace

BOOL IsPopupHelpEnabled()
{
    return g_bPopupHelp;
}

void SetPopupHelpEnabled(BOOL bEnabled)
{
    g_bPopupHelp = bEnabled;
}

// ---- CMyToolTipCtrl -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMyToolTipCtrl, CToolTipCtrl)

CMyToolTipCtrl::CMyToolTipCtrl()
{
    AllToolTips().Add(this);
}

CMyToolTipCtrl::~CMyToolTipCtrl()
{
    // The array holds plain pointers and owns nothing; without this removal GetAll would hand out
    // a dead control.
    CPtrArray& all = AllToolTips();
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        if (all[i] == this) {
            all.RemoveAt(i);
            break;
        }
    if (GetSafeHwnd())
        DestroyWindow();
}

// This is the live array, not a copy: creating or destroying a tooltip control while looping over
// it shifts the entries.
const CPtrArray& CMyToolTipCtrl::GetAll()
{
    return AllToolTips();
}

BOOL CMyToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    if (!CToolTipCtrl::Create(pParentWnd, dwStyle))
        return FALSE;
    if (CFont* font = GetToolkitFont())
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject), FALSE);
    return TRUE;
}

BOOL CMyToolTipCtrl::EnsureCreated()
{
    if (GetSafeHwnd())
        return TRUE;
    // m_pParent has to be set before the first tip is added, as the window is made for it here.
    // TTS_NOPREFIX keeps an "&" in the text visible.
    if (!Create(m_pParent, TTS_NOPREFIX))
        return FALSE;
    RECT work{};
    ::GetWorkArea(&work);
    // Setting a maximum width also makes the control break lines, which the "\r\n" in the tips
    // depends on. A work area 1920 wide gives 640.
    SetMaxTipWidth((work.right - work.left) / 3);
    SetDelayTime(TTDT_AUTOPOP, 30000);
    return GetSafeHwnd() != nullptr;
}

CString CMyToolTipCtrl::MakeShortTip(const CString& text)
{
    // The whole text: the window's "?" button, through which the rest would be read, is one that
    // most desktops do not show.
    return text + kTipSentence;
}

// Null or empty text leaves an earlier tip as it is; RemoveTip is the way to take one off.
// EnsureCreated is tested last so that a call with nothing to add makes no window.
void CMyToolTipCtrl::AddHwndTip(HWND hWnd, LPCTSTR text)
{
    if (!text || !*text || !hWnd || !EnsureCreated())
        return;
    CWnd* wnd = CWnd::FromHandle(hWnd);
    if (text == LPSTR_TEXTCALLBACK) {
        AddTool(wnd, LPSTR_TEXTCALLBACK);
        return;
    }
    const CString full = ExpandTerms(text);
    // Asked before the assignment, which creates the entry. A window already known gets its text
    // updated instead of being registered a second time.
    const BOOL had = m_texts.count(hWnd) != 0;
    m_texts[hWnd] = full;
    if (had)
        UpdateTipText(MakeShortTip(full), wnd);
    else
        AddTool(wnd, MakeShortTip(full));
}

void CMyToolTipCtrl::AddWindowTip(CWnd* pWnd, LPCTSTR text)
{
    AddHwndTip(pWnd ? pWnd->GetSafeHwnd() : nullptr, text);
}

void CMyToolTipCtrl::AddControlTip(CWnd* pDialog, int nID, LPCTSTR text)
{
    AddHwndTip(pDialog ? ::GetDlgItem(pDialog->GetSafeHwnd(), nID) : nullptr, text);
}

// "Name" followed by "Required" gives "Name\r\n\r\nRequired". The joined copy goes back through
// AddHwndTip, so the map and the tooltip change together.
void CMyToolTipCtrl::AppendHwndTip(HWND hWnd, LPCTSTR text)
{
    auto it = m_texts.find(hWnd);
    if (it == m_texts.end() || !::IsWindow(hWnd)) {
        AddHwndTip(hWnd, text);
        return;
    }
    CString joined = it->second;
    if (!joined.IsEmpty())
        joined += "\r\n\r\n";
    joined += text ? text : "";
    AddHwndTip(hWnd, joined);
}

void CMyToolTipCtrl::AppendTip(CWnd* pWnd, LPCTSTR text)
{
    AppendHwndTip(pWnd ? pWnd->GetSafeHwnd() : nullptr, text);
}

void CMyToolTipCtrl::AppendControlTip(CWnd* pDialog, int nID, LPCTSTR text)
{
    AppendHwndTip(pDialog ? ::GetDlgItem(pDialog->GetSafeHwnd(), nID) : nullptr, text);
}

CString CMyToolTipCtrl::GetTipText(HWND hWnd) const
{
    // Entries are not dropped when their window is destroyed, so a handle that is no longer a
    // window is answered with an empty text here.
    if (!hWnd || !::IsWindow(hWnd))
        return CString();
    auto it = m_texts.find(hWnd);
    return it == m_texts.end() ? CString() : it->second;
}

void CMyToolTipCtrl::RemoveTip(CWnd* pWnd, UINT_PTR nIDTool)
{
    if (!pWnd)
        return;
    // Map entry and tool go together: AddHwndTip takes an entry in the map as proof that the tool
    // is registered. The text is dropped even if the tooltip window was never made.
    m_texts.erase(pWnd->GetSafeHwnd());
    if (GetSafeHwnd())
        DelTool(pWnd, nIDTool);
}

// nID should name the first button of the group, as the walk only goes forward through the
// siblings. The next control with WS_GROUP begins another group and ends the walk; controls in
// between that are not radio buttons are passed over.
void CMyToolTipCtrl::CopyTipToRadioGroup(CWnd* pDialog, int nID)
{
    HWND first = pDialog ? ::GetDlgItem(pDialog->GetSafeHwnd(), nID) : nullptr;
    const CString text = GetTipText(first);
    if (!first || text.IsEmpty())
        return;
    for (HWND h = ::GetWindow(first, GW_HWNDNEXT); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (::GetWindowLong(h, GWL_STYLE) & WS_GROUP)
            break;
        if (::SendMessage(h, WM_GETDLGCODE) & DLGC_RADIOBUTTON)
            AddHwndTip(h, text);
    }
}

void CMyToolTipCtrl::Deactivate()
{
    m_bActive = FALSE;
    if (GetSafeHwnd())
        Activate(FALSE);
}

void CMyToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    // The range takes in moves and the presses and releases of three buttons. The left and right
    // double clicks lie inside it and are excluded by name; the middle one lies just above it.
    if (!lpMsg || lpMsg->message < WM_MOUSEMOVE || lpMsg->message > WM_MBUTTONUP ||
        lpMsg->message == WM_LBUTTONDBLCLK || lpMsg->message == WM_RBUTTONDBLCLK || !GetSafeHwnd())
        return;
    Deactivate();
    POINT pt = lpMsg->pt;
    HWND under = reinterpret_cast<HWND>(SendMessage(TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&pt)));
    if (!under)
        return;
    // A copy is changed, so the caller's message stays intact. The position is worked out again
    // for the window found: screen point (110, 220) over a client area starting at (100, 200)
    // becomes (10, 20).
    MSG relayed = *lpMsg;
    relayed.hwnd = under;
    ::ScreenToClient(under, &pt);
    relayed.lParam = MAKELPARAM(WORD(short(pt.x)), WORD(short(pt.y)));
    CToolTipCtrl::RelayEvent(&relayed);
}

void CMyToolTipCtrl::ShowHelpFor(const HELPINFO* pHelpInfo)
{
    // Only for this context type is hItemHandle a window handle; for a menu it is a menu handle.
    if (!pHelpInfo || pHelpInfo->iContextType != HELPINFO_WINDOW)
        return;
    const CString text = GetTipText(pHelpInfo->hItemHandle);
    if (text.IsEmpty()) {
        ::MessageBeep(0);
        return;
    }
    auto* popup = new CHelpPopupWnd;
    if (!popup->Create(this, text, pHelpInfo->MousePos))
        delete popup;
}

// ---- CHelpPopupWnd --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CHelpPopupWnd, CPopupWnd)

BEGIN_MESSAGE_MAP(CHelpPopupWnd, CPopupWnd)
    ON_WM_PAINT()
    ON_WM_CLOSE()
    ON_COMMAND(IDC_HELP_OK, &CHelpPopupWnd::OnOk)
END_MESSAGE_MAP()

BOOL CHelpPopupWnd::Create(CWnd* pOwner, LPCTSTR text, POINT ptCentre)
{
    m_strText = text ? text : "";
    m_cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    m_cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    CFont* font = GetToolkitFont();

    CClientDC dc(nullptr);
    CFont* old = dc.SelectObject(font);
    // 30% of the screen width but at least 390: a screen of 1920 gives 576, one of 1024 would give
    // 307 and gets 390.
    const int width = std::max(::GetSystemMetrics(SM_CXSCREEN) * 30 / 100, 390);
    CRect measured(0, 0, width, 0);
    // Font and wrapping flags have to match those in OnPaint, or the text would break differently
    // from the height measured here.
    dc.DrawText(m_strText, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    const CSize okText = dc.GetTextExtent("OK");
    dc.SelectObject(old);
    const CSize caption = GetButtonTextSize();
    const CSize button(okText.cx + caption.cx, okText.cy + caption.cy);

    // With edges of 2, a text of 300 by 60 and a button of 40 by 24, the text ends at (302, 62),
    // the button spans (262, 64) to (302, 88) and the size is 304 by 90.
    m_rectText = CRect(CPoint(m_cxEdge, m_cyEdge), measured.Size());
    const int buttonTop = m_rectText.bottom + m_cyEdge;
    const int clientWidth = std::max(int(m_rectText.right), int(button.cx + m_cxEdge)) + m_cxEdge;
    const int clientHeight = buttonTop + button.cy + m_cyEdge;
    const CRect okRect(m_rectText.right - button.cx, buttonTop, m_rectText.right, buttonTop + button.cy);

    RECT work{};
    ::GetWorkArea(&work);
    CRect place(CPoint(ptCentre.x - clientWidth / 2, ptCentre.y - clientHeight / 2), CSize(clientWidth, clientHeight));
    // First pushed right and down into the work area, then left and up. A width of 304 centred on
    // x 1900 spans 1748 to 2052 and, in a work area ending at 1920, moves back by 132. If the
    // popup is larger than the work area, the second shift wins and the left or top sticks out.
    place.OffsetRect(std::max(0, int(work.left - place.left)), std::max(0, int(work.top - place.top)));
    place.OffsetRect(std::min(0, int(work.right - place.right)), std::min(0, int(work.bottom - place.bottom)));

    m_hOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    if (!CreateEx(WS_EX_TOOLWINDOW, GetPopupClassName(), "", WS_POPUP | WS_VISIBLE | WS_BORDER, place, pOwner, 0))
        return FALSE;
    Register();
    m_ok.m_pPopup = this;
    if (m_ok.Create("OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, okRect, this, IDC_HELP_OK) && font)
        m_ok.SetFont(font, FALSE);
    ShowWindow(SW_SHOW);
    m_ok.SetFocus();
    return TRUE;
}

void CHelpPopupWnd::OnPaint()
{
    CPaintDC dc(this);
    CFont* old = dc.SelectObject(GetToolkitFont());
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetToolkitSysColor(COLOR_INFOBK));
    dc.SetTextColor(GetToolkitSysColor(COLOR_INFOTEXT));
    dc.SetBkMode(TRANSPARENT);
    CRect text(m_rectText);
    dc.DrawText(m_strText, &text, DT_WORDBREAK | DT_NOPREFIX);
    dc.SelectObject(old);
}

void CHelpPopupWnd::OnOk()
{
    // Posted, so the button's click is fully handled before OnClose runs.
    PostMessage(WM_CLOSE);
}

void CHelpPopupWnd::OnClose()
{
    OnPopupAccept();
}

void CHelpPopupWnd::OnPopupAccept()
{
    // The owner is told before the popup closes, and OnPopupCancel sends it the same values: a
    // help text has no answer to tell apart.
    NotifyOwnerAccepted(0, 0);
    Accept();
}

void CHelpPopupWnd::OnPopupCancel()
{
    NotifyOwnerAccepted(0, 0);
    Cancel();
}

// CWnd's window procedure: WindowProc and the message map (with the helpers its entries use),
// commands and notifications with their reflection to the control that sent them,
// pre-translation, DefWindowProc with the defaults of the common messages, and the default
// handlers of the map entries. Messages reach WindowProc from WndEvents.cpp (toolkit events)
// and WndApi.cpp (SendMessage, PostMessage).
#include "platform/gdi/DC.h"
#include "platform/window/Menu.h"
#include "platform/window/WindowInternal.h"
#include "platform/window/Wnd.h"

#include <QWidget>
#include <algorithm>
#include <cstring>

using namespace pvwin;

namespace afx_detail {
CWnd* wndFromHandle(HWND hWnd)
{
    return CWnd::FromHandle(hWnd);
}
// The halves are taken as signed 16-bit numbers, since a point can lie left of or above the
// origin. With lParam 0x0005FFFE this gives (-2, 5); a plain LOWORD would make x 65534.
CPoint pointFromLParam(LPARAM l)
{
    return CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l));
}
CDC* dcFromHandle(WPARAM hDC)
{
    return hDC ? CDC::FromHandle(reinterpret_cast<HDC>(hDC)) : nullptr;
}
}  // namespace afx_detail

// A derived class's map is searched before this one, so these entries run when no class below
// names the message. Most of them exist for reflection: the handler offers the message back to the
// control it concerns. A handler further down without an entry here is reached through a derived
// map, or by a direct call from an override.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_COMPAREITEM()
    ON_WM_DELETEITEM()
    ON_WM_VKEYTOITEM()
    ON_WM_CHARTOITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

// Walks the tree depth first: a child gets the message before its own children do.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    WndRecord* r = record(m_hWnd);
    if (!r)
        return;
    // A copy, because a handler may make or end windows and so change the list, or free the record
    // itself. The loop does not touch r again.
    std::vector<HWND> kids = r->children;
    for (HWND k : kids) {
        // An earlier handler may have ended this sibling.
        if (!record(k))
            continue;
        // bOnlyPerm limits who gets the message, not the descent: a window without an object of
        // the program is passed over, yet its children are still visited.
        if (!bOnlyPerm || FromHandlePermanent(k))
            ::SendMessage(k, message, wParam, lParam);
        if (bDeep)
            if (CWnd* c = FromHandle(k))
                c->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

// The message map comes first, the default second. What counts is whether a handler took the
// message, not its result: a handled message with result 0 does not reach DefWindowProc.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

// Returns TRUE when the message was taken. On FALSE *pResult is left as it was, and the caller
// goes on to the default.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            if (pResult)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        // A null header or a code of 0 goes straight to the default, so OnNotify can use the
        // header without testing it.
        if (hdr && hdr->code != 0 && OnNotify(wParam, lParam, &lResult)) {
            if (pResult)
                *pResult = lResult;
            return TRUE;
        }
        return FALSE;
    }
    UINT lookFor = message;
    UINT ctlColor = 0;
    // The seven colour messages share one map entry. The distance from the first is the kind of
    // control: WM_CTLCOLORMSGBOX gives 0, WM_CTLCOLOREDIT 1, WM_CTLCOLORSTATIC 6.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        lookFor = WM_CTLCOLOR;
        ctlColor = message - WM_CTLCOLORMSGBOX;
    }
    // Goes from the object's own class towards its bases. The first map with a matching entry
    // decides: if that entry declines, the base maps are not tried and the default follows.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(map->lpEntries, lookFor, 0, 0);
        if (!e)
            continue;
        // The call carries the message as it was sent, not the folded number that was looked up.
        AFX_MSGCALL call{message, wParam, lParam, 0, ctlColor, nullptr, 0};
        if (e->pfn(this, call)) {
            if (pResult)
                *pResult = call.lResult;
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // With wParam 0x030003E9 and a control in lParam, the id is 1001 and the code 0x0300.
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl) {
        // The control gets the first look at its own notification.
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;
        // Notifications carry the code in the high word; keep negative codes 16-bit.
    } else {
        // Menus and accelerators: a command that is disabled is not run.
        CCmdUIState state;
        state.m_nID = nID;
        // The update handler is asked at this moment, so an accelerator obeys it even if no menu
        // was ever opened. Without an update handler OnCmdMsg returns FALSE and the command goes
        // ahead. TRUE for a disabled command means it is dealt with, which keeps the default from
        // running.
        if (nID != 0 && OnCmdMsg(nID, int(CN_UPDATE_COMMAND_UI), &state, nullptr) && !state.m_bEnabled)
            return TRUE;
        // The high word is 0 from a menu and 1 from an accelerator; with one code for both, the
        // same map entry answers either.
        nCode = CN_COMMAND;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = hdr->hwndFrom;
    // The map matches the sender's own control id, as the class library does: a tooltip
    // asking for a control's text names the control's handle in idFrom, but is itself id 0.
    UINT nID = hWndCtrl && ::IsWindow(hWndCtrl) ? UINT(::GetDlgCtrlID(hWndCtrl)) : UINT(hdr->idFrom);
    // If the control takes its notification, the parent's map is not searched.
    if (hWndCtrl && ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    // The handler writes its result through notify; the return value says merely whether one was
    // found.
    AFX_NOTIFY notify{pResult, hdr};
    return OnCmdMsg(nID, CN_NOTIFY_CODE(hdr->code), &notify, nullptr);
}

// Passes on the message being dispatched now, not one given by the caller. It therefore has to be
// called while the control's message is still the current one; with no current message it returns
// FALSE.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    // Only objects the program made hear their own notifications; stand-ins leave them to
    // the parent's default.
    CWnd* child = FromHandlePermanent(hWndChild);
    const MSG* m = GetCurrentMessage();
    if (!child || !m)
        return FALSE;
    return child->OnChildNotify(m->message, m->wParam, m->lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Looks in the control's own map under the message number raised by WM_REFLECT_BASE, so that a
// reflected message is not mistaken for one sent to the control itself. TRUE stops the parent's
// handling, FALSE lets it go on.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND: {
        // Reflected commands run through the control's own map; only the reflect entries
        // match because they use the reflected message number.
        for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
            for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e)
                if (e->nMessage == WM_COMMAND + WM_REFLECT_BASE && LOWORD(e->nCode) == HIWORD(wParam)) {
                    AFX_MSGCALL call{message, wParam, lParam, LOWORD(wParam), HIWORD(wParam), nullptr, 0};
                    // The entry's answer is final for the control: FALSE hands the command to the
                    // parent, without trying further entries.
                    return e->pfn(this, call);
                }
        return FALSE;
    }
    // Codes are compared by their low 16 bits, because many are negative: NM_CLICK is -2, or
    // 0xFFFFFFFE, and matches as 0xFFFE however the entry has stored it.
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
            for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e)
                if (e->nMessage == WM_NOTIFY + WM_REFLECT_BASE && LOWORD(e->nCode) == LOWORD(hdr->code)) {
                    // The result starts from the caller's value, so a handler that sets none
                    // leaves it unchanged.
                    AFX_MSGCALL call{
                        message, wParam, lParam, UINT(hdr->idFrom), hdr->code, hdr, pResult ? *pResult : 0};
                    BOOL r = e->pfn(this, call);
                    if (pResult)
                        *pResult = call.lResult;
                    return r;
                }
        return FALSE;
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL: {
        LRESULT r = 0;
        // The raised number is no longer WM_COMMAND, WM_NOTIFY or a colour message, so OnWndMsg
        // goes directly to its map search.
        if (!OnWndMsg(message + WM_REFLECT_BASE, wParam, lParam, &r))
            return FALSE;
        if (pResult)
            *pResult = r;
        return TRUE;
    }
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            // Reflected colours: wParam the device context, lParam the kind.
            LRESULT r = 0;
            // The kind has to travel in lParam, since the single reflected number no longer tells
            // it: WM_CTLCOLORBTN arrives as 3.
            if (!OnWndMsg(WM_CTLCOLOR + WM_REFLECT_BASE, wParam, LPARAM(message - WM_CTLCOLORMSGBOX), &r))
                return FALSE;
            if (pResult)
                *pResult = r;
            // A null brush counts as no answer, and the parent then chooses the colours.
            return r != 0;
        }
        return FALSE;
    }
}

BOOL CWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// Offers the message to the target window and then to its parents, up to and including hWndStop.
// Windows without an object of the program are skipped, and the first TRUE ends the walk. If
// hWndStop is not among the parents, the walk goes on to the top.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
        if (CWnd* w = FromHandlePermanent(h))
            if (w->PreTranslateMessage(pMsg))
                return TRUE;
        if (h == hWndStop)
            break;
    }
    return FALSE;
}

const MSG* CWnd::GetCurrentMessage()
{
    CurrentMessage* cm = currentMessage();
    return cm ? &cm->msg : nullptr;
}

// Repeats the current message with its original parameters. A handler that changes its arguments
// before calling this does not change what the default sees; for that it must call DefWindowProc
// itself. Outside a message the answer is 0.
LRESULT CWnd::Default()
{
    const MSG* m = GetCurrentMessage();
    if (!m)
        return 0;
    return DefWindowProc(m->message, m->wParam, m->lParam);
}

// Tries three defaults in order: Qt's handling of the event behind the message, the window kind's
// own default, then the common ones in the switch.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    WndRecord* r = record(m_hWnd);
    if (!r)
        return 0;
    // The Qt event behind this message runs Qt's own handling once.
    CurrentMessage* cm = currentMessage();
    // Window and message must both match, so a different message sent from inside a handler does
    // not set off the outer event's Qt handling.
    if (cm && cm->event && cm->host && !cm->defaultRan && cm->msg.hwnd == m_hWnd && cm->msg.message == message) {
        // Set before the call, because Qt's handling can lead back here with the same message.
        cm->defaultRan = true;
        cm->host->baseEvent(cm->event);
        // Qt's handling may have ended the window and freed r, so the record is looked up afresh
        // and r is not used again on this path.
        if (WndRecord* rr = record(m_hWnd); rr && rr->kind)
            rr->kind->afterDefault(*rr, message, wParam, lParam);
        // F1 asks for help on the window that has the keyboard (WM_HELP goes up to a handler).
        if (message == WM_KEYDOWN && wParam == VK_F1 && record(m_hWnd)) {
            // The structure lives on the stack, which works because WM_HELP is sent, not posted:
            // the handlers are done before it goes.
            HELPINFO hi{sizeof(HELPINFO), HELPINFO_WINDOW, int(GetDlgCtrlID()), m_hWnd, 0, {0, 0}};
            GetCursorPos(&hi.MousePos);
            ::SendMessage(m_hWnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
        }
        return 0;
    }
    LRESULT result = 0;
    // A kind that returns true has set the result. PlainKind, for example, fills the background
    // for WM_ERASEBKGND and answers TRUE; without a class brush it declines.
    if (r->kind && r->kind->defProc(*r, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_SETTEXT:
        // A null lParam clears the text.
        r->kind->setText(*r, lParam ? CString(reinterpret_cast<LPCTSTR>(lParam)) : CString());
        return TRUE;
    case WM_GETTEXT: {
        if (wParam == 0 || !lParam)
            return 0;
        const CString s = r->kind->getText(*r);
        return Utf8CopyCut(reinterpret_cast<char*>(lParam), size_t(wParam), s.GetString(), size_t(s.GetLength()));
    }
    case WM_GETTEXTLENGTH:
        // Counts bytes, not characters: in UTF-8 an "é" counts as 2.
        return r->kind->getText(*r).GetLength();
    case WM_SETFONT:
        r->font = reinterpret_cast<HFONT>(wParam);
        applyFont(m_hWnd, r->font);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(r->font);
    case WM_SETREDRAW:
        r->redraw = wParam != 0;
        // Qt schedules a repaint by itself when updates are enabled again.
        if (r->widget)
            r->widget->setUpdatesEnabled(r->redraw);
        return 0;
    case WM_CLOSE:
        // The record may be gone after this, so nothing here uses r afterwards.
        DestroyWindow();
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_CANCELMODE:
        // Whatever the window was tracking ends: it lets the mouse go.
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return 0;
    case WM_GETDLGCODE:
        return r->kind->dlgCode(*r);
    // The parent's default comes to the same case, so the message climbs with unchanged parameters
    // until a handler takes it or a window without a parent answers 0.
    case WM_CONTEXTMENU:
        // Children pass an unhandled context menu to their parent.
        if (r->parent)
            return ::SendMessage(r->parent, message, wParam, lParam);
        return 0;
    case WM_MOUSEWHEEL:
    case WM_HELP:
        // Unhandled, these go to the parent.
        if (r->parent)
            return ::SendMessage(r->parent, message, wParam, lParam);
        return 0;
    case WM_DROPFILES:
        DragFinish(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_SYSCHAR:
        // Alt with a character opens the menu bar's item of that mnemonic.
        menuBarSysChar(m_hWnd, UINT(wParam));
        return 0;
    case WM_SETCURSOR:
        // TRUE from above means that an ancestor has set the cursor and this window must leave it
        // alone.
        if (r->parent && ::SendMessage(r->parent, message, wParam, lParam))
            return TRUE;
        return FALSE;
    case WM_SETICON:
        return 0;
    default:
        break;
    }
    return 0;
}

// ---- Default handlers ---------------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT)
{
    // The default handlers leave their parameters unnamed because Default takes everything from
    // the current message. Here a result of 0 lets the creation go on, while -1 would refuse the
    // window.
    return int(Default());
}
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::OnNcDestroy()
{
    Default();
}
void CWnd::OnMove(int, int)
{
    Default();
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL)
{
    Default();
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
void CWnd::OnEnable(BOOL)
{
    Default();
}
void CWnd::OnPaint()
{
    Default();
}
void CWnd::OnClose()
{
    // Default leads to DestroyWindow. An override that returns without calling this keeps the
    // window open.
    Default();
}
BOOL CWnd::OnQueryEndSession()
{
    return BOOL(Default());
}
void CWnd::OnEndSession(BOOL)
{
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return BOOL(Default());
}
void CWnd::OnSysColorChange()
{
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}
void CWnd::OnSettingChange(UINT, LPCTSTR)
{
    Default();
}
void CWnd::OnCancelMode()
{
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return BOOL(Default());
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*)
{
    Default();
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Menu items draw through their menu object; controls draw themselves when they want to.
    if (lpDrawItemStruct && lpDrawItemStruct->CtlType == ODT_MENU) {
        // An item whose menu is not found goes on to Default.
        if (CMenu* menu = menuOfDrawItem(lpDrawItemStruct)) {
            menu->DrawItem(lpDrawItemStruct);
            return;
        }
    } else if (lpDrawItemStruct && ReflectLastMsg(lpDrawItemStruct->hwndItem)) {
        return;
    }
    Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct && lpMeasureItemStruct->CtlType == ODT_MENU) {
        if (CMenu* menu = menuBeingMeasured()) {
            menu->MeasureItem(lpMeasureItemStruct);
            return;
        }
    } else if (lpMeasureItemStruct) {
        // Unlike the drawing structure, the measuring one names no window, so the control has to
        // be found by its id, and a menu through menuBeingMeasured.
        if (HWND h = ::GetDlgItem(m_hWnd, nIDCtl); h && ReflectLastMsg(h))
            return;
    }
    Default();
}

int CWnd::OnVKeyToItem(UINT, CListBox* pListBox, UINT)
{
    LRESULT r = 0;
    // The cast relies on CWnd lying at the very start of the list box object; a base class placed
    // before it would break this.
    if (pListBox && ReflectLastMsg(reinterpret_cast<CWnd*>(pListBox)->m_hWnd, &r))
        return int(r);
    // -1 tells the list box to do its own default action for the key.
    return -1;
}

int CWnd::OnCharToItem(UINT, CListBox* pListBox, UINT)
{
    LRESULT r = 0;
    if (pListBox && ReflectLastMsg(reinterpret_cast<CWnd*>(pListBox)->m_hWnd, &r))
        return int(r);
    return -1;
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    LRESULT r = 0;
    if (lpCompareItemStruct && ReflectLastMsg(lpCompareItemStruct->hwndItem, &r))
        return int(r);
    return int(Default());
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    if (lpDeleteItemStruct && ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        return;
    Default();
}

BOOL CWnd::OnHelpInfo(HELPINFO*)
{
    return BOOL(Default());
}
void CWnd::OnContextMenu(CWnd*, CPoint)
{
    Default();
}
void CWnd::OnStyleChanged(int, void*)
{
    Default();
}
UINT CWnd::OnGetDlgCode()
{
    return UINT(Default());
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    // For a key event from Qt this runs the widget's own key handling and, on F1, sends WM_HELP.
    // An override that does not call it loses both.
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL)
{
    Default();
}
LRESULT CWnd::OnMenuChar(UINT, UINT, CMenu*)
{
    return Default();
}
void CWnd::OnInitMenu(CMenu*)
{
    Default();
}
void CWnd::OnMenuSelect(UINT, UINT, HMENU)
{
    Default();
}
void CWnd::OnTimer(UINT_PTR)
{
    Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // There is no scroll bar object when the window's own bars are moved, and then no control to
    // ask.
    if (pScrollBar && ReflectLastMsg(reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd))
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar && ReflectLastMsg(reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd))
        return;
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT r = 0;
    // ReflectLastMsg reports a null brush as unanswered, so a control that returns none gets the
    // default colours.
    if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &r))
        return reinterpret_cast<HBRUSH>(r);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonUp(UINT, CPoint)
{
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return BOOL(Default());
}
void CWnd::OnMouseLeave()
{
    Default();
}
void CWnd::OnCaptureChanged(CWnd*)
{
    Default();
}
void CWnd::OnDropFiles(HDROP)
{
    // Default frees the drop handle with DragFinish, so an override that has finished the drop
    // itself must not call this as well.
    Default();
}
void CWnd::OnNcLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcMButtonDown(UINT, CPoint)
{
    Default();
}
BOOL CWnd::OnQueryNewPalette()
{
    return BOOL(Default());
}
void CWnd::OnPaletteChanged(CWnd*)
{
    Default();
}

// Windows: CWnd and the functions on window handles.
//
// A window handle (HWND) names one entry of the window table; the entry holds the Qt widget
// that shows the window and the CWnd object that receives its messages (if the program made
// one; otherwise a plain CWnd stands in). Messages reach CWnd::WindowProc, which offers them
// to the message map and leaves the rest to DefWindowProc, where the widget's own behaviour
// runs.
#pragma once

#include "platform/window/CmdTarget.h"

class CFont;
class CMenu;
class CScrollBar;
class CListBox;
class CDataExchange;

// Dropped files travel in WM_DROPFILES as this handle (DragQueryFile reads it).
struct HDROP__;
using HDROP = HDROP__*;

// What a frame's layout passes with WM_SIZEPARENT: each child takes its share off rect (a
// bar at an edge) or only lays itself out again; sizeTotal adds up the bars' sizes.
struct AFX_SIZEPARENTPARAMS {
    void* hDWP = nullptr;
    RECT rect{0, 0, 0, 0};
    SIZE sizeTotal{0, 0};
    BOOL bStretch = TRUE;
};

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const;

    // ---- Creation and destruction -----------------------------------------------------------
    // Class names choose the widget: "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX",
    // "SCROLLBAR", "msctls_updown32", "msctls_progress32", "SysTabControl32",
    // "SysTreeView32", "SysListView32", "tooltips_class32", "#32770" (dialog) and classes
    // registered with AfxRegisterWndClass/RegisterClass (plain windows).
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    virtual void PostNcDestroy();

    // Makes this window from a dialog template (a child when the template says WS_CHILD),
    // its controls included, and sends it WM_INITDIALOG.
    BOOL CreateDlg(LPCTSTR lpszTemplateName, CWnd* pParentWnd);
    // Runs a template's initialisation data; the program's templates carry none, so TRUE.
    BOOL ExecuteDlgInit(LPCTSTR lpszResourceName);
    // Dialogs with embedded controls of the component kind hand their site data here; the
    // layer hosts none, so nobody is given any and the default refuses.
    virtual BOOL SetOccDialogInfo(struct _AFX_OCC_DIALOG_INFO* pOccDialogInfo);
    // Keyboard navigation among the controls of a window made from a template, as a dialog
    // has it (Tab, arrows within a group of buttons, Enter on a push button). TRUE when used.
    BOOL PreTranslateInput(LPMSG lpMsg);

    BOOL Attach(HWND hWndNew);
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);

    // ---- Messages --------------------------------------------------------------------------
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                  BOOL bOnlyPerm = FALSE);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers the message to this window and its parents up to pStop, innermost first.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    LRESULT Default();
    // The message being handled right now (for handlers that want the raw parameters).
    static const MSG* GetCurrentMessage();
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // ---- Timers ---------------------------------------------------------------------------
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // ---- State ----------------------------------------------------------------------------
    BOOL IsWindowVisible() const;
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    static CWnd* GetActiveWindow();
    CWnd* SetActiveWindow();
    BOOL SetForegroundWindow();
    static CWnd* GetForegroundWindow();
    void BringWindowToTop();
    void SetRedraw(BOOL bRedraw = TRUE);
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    LONG_PTR GetWindowLongPtr(int nIndex) const;
    LONG_PTR SetWindowLongPtr(int nIndex, LONG_PTR dwNewLong);

    // ---- Relatives ------------------------------------------------------------------------
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd);
    CWnd* GetTopLevelParent() const;
    CWnd* GetParentFrame() const;
    CWnd* GetParentOwner() const;
    // The window that a message box or a dialog without a parent belongs to: the top-level
    // window of pParent, else the window the user works in (the main window, or a dialog it
    // owns that is active). With pWndTop, the outermost owner is disabled and returned there
    // when it was enabled and is not the owner itself (the caller enables it again); else null.
    static CWnd* GetSafeOwner(CWnd* pParent = nullptr, HWND* pWndTop = nullptr);
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
    CWnd* GetTopWindow() const;
    CWnd* GetDlgItem(int nID) const;
    void GetDlgItem(int nID, HWND* phWnd) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    BOOL IsChild(const CWnd* pWnd) const;
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* ChildWindowFromPoint(POINT point) const;
    static CWnd* WindowFromPoint(POINT point);
    CString GetClassName() const;

    // ---- Text and font --------------------------------------------------------------------
    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // ---- Geometry -------------------------------------------------------------------------
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0);
    // Lays out the children with ids nIDFirst..nIDLast: each gets WM_SIZEPARENT with the
    // part of the client rectangle (or *lpRectClient) the earlier ones left, then the child
    // nIDLeftOver fills what remains. reposQuery only measures (into *lpRectParam);
    // reposExtra keeps the borders of *lpRectParam free.
    enum RepositionFlags { reposDefault = 0, reposQuery = 1, reposExtra = 2, reposNoPosLeftOver = 0x8000 };
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);

    // ---- Painting -------------------------------------------------------------------------
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, void* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE);
    // Paints this window into a memory image of its size (tests and the dialog tool);
    // returns FALSE when it has no widget. The image is written as PNG to the path.
    BOOL RenderToPng(LPCTSTR lpszPath);
    // The same picture as a bitmap (delete it with DeleteObject); null without a widget.
    HBITMAP RenderToBitmap();
    // The window's picture as the screen shows it now, without painting it again (tests: what
    // was painted last is what a user sees); null without a widget or where the screen cannot
    // be read.
    HBITMAP CaptureAsShown();

    // ---- Mouse and keyboard ----------------------------------------------------------------
    CWnd* SetCapture();
    static CWnd* GetCapture();

    // ---- Scrolling ------------------------------------------------------------------------
    int GetScrollPos(int nBar) const;
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    int GetScrollLimit(int nBar);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    // Moves the client area's pixels (and, without a rectangle, the child windows) and
    // invalidates what comes into view; the window's own scroll bars stay where they are.
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr);
    // SW_SCROLLCHILDREN moves the children too; SW_INVALIDATE (and SW_ERASE) repaint what
    // comes into view. The uncovered rectangle is given back in lpRectUpdate.
    int ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, void* prgnUpdate, LPRECT lpRectUpdate,
                       UINT flags);
    virtual CScrollBar* GetScrollBarCtrl(int nBar) const;

    // ---- Menus ----------------------------------------------------------------------------
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();
    CMenu* GetSystemMenu(BOOL bRevert) const;

    // ---- Modal loops ----------------------------------------------------------------------
    int RunModalLoop(DWORD dwFlags = 0);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);

    // ---- Dialog data ----------------------------------------------------------------------
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // ---- Misc -----------------------------------------------------------------------------
    BOOL IsWindow() const;
    void DragAcceptFiles(BOOL bAccept = TRUE);
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = 0);
    BOOL FlashWindow(BOOL bInvert);
    void SetIcon(HICON hIcon, BOOL bBigIcon);
    virtual void OnFinalRelease();
    // Idle update of command UI for child windows (tool bars, status bars, dialog bars).
    void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    // ---- Default message handlers (each runs the default processing) ---------------------
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnNcDestroy();
    void OnMove(int x, int y);
    void OnSize(UINT nType, int cx, int cy);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnEnable(BOOL bEnable);
    void OnPaint();
    void OnClose();
    BOOL OnQueryEndSession();
    void OnEndSession(BOOL bEnding);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSysColorChange();
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    void OnCancelMode();
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    int OnCompareItem(int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    void OnDeleteItem(int nIDCtl, LPDELETEITEMSTRUCT lpDeleteItemStruct);
    // A list box with LBS_WANTKEYBOARDINPUT asks about a key (and, with data-only items, a
    // typed character): offered to the box itself first; -1 when nobody answers.
    int OnVKeyToItem(UINT nKey, CListBox* pListBox, UINT nIndex);
    int OnCharToItem(UINT nChar, CListBox* pListBox, UINT nIndex);
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    void OnStyleChanged(int nStyleType, void* lpStyleStruct);
    UINT OnGetDlgCode();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    void OnInitMenu(CMenu* pMenu);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    void OnTimer(UINT_PTR nIDEvent);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDblClk(UINT nFlags, CPoint point);
    void OnMButtonDown(UINT nFlags, CPoint point);
    void OnMButtonUp(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnMouseLeave();
    void OnCaptureChanged(CWnd* pWnd);
    void OnDropFiles(HDROP hDropInfo);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnNcRButtonDown(UINT nHitTest, CPoint point);
    void OnNcMButtonDown(UINT nHitTest, CPoint point);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* pFocusWnd);

    // Flags of m_nFlags.
    enum : UINT { WF_CONTINUEMODAL = 0x0080, WF_MODALLOOP = 0x0040, WF_DELETEONDESTROY = 0x1000 };
    UINT m_nFlags = 0;
    int m_nModalResult = 0;

protected:
    DECLARE_MESSAGE_MAP()

    friend struct WndAccess;
};

// ---- Free functions on handles -------------------------------------------------------------
BOOL IsWindow(HWND hWnd);
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
HWND GetParent(HWND hWnd);
HWND GetWindow(HWND hWnd, UINT uCmd);
HWND GetDlgItem(HWND hDlg, int nID);
int GetDlgCtrlID(HWND hWnd);
HWND GetFocus();
HWND SetFocus(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsWindowEnabled(HWND hWnd);
BOOL IsWindowVisible(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL DestroyWindow(HWND hWnd);
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
// The window rectangle that gives a window of these styles the client rectangle asked for.
// Borders and captions belong to the desktop's frame outside the window here, so the
// rectangle stays as it is; a menu bar is not counted either (frames lay their bars out
// inside and leave the rest as client area).
BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);
BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu);
int GetClassName(HWND hWnd, LPTSTR lpClassName, int nMaxCount);
LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex);
LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
inline LONG GetWindowLong(HWND hWnd, int nIndex)
{
    return LONG(GetWindowLongPtr(hWnd, nIndex));
}
inline LONG SetWindowLong(HWND hWnd, int nIndex, LONG v)
{
    return LONG(SetWindowLongPtr(hWnd, nIndex, v));
}
int GetWindowText(HWND hWnd, LPTSTR lpString, int nMaxCount);
BOOL SetWindowText(HWND hWnd, LPCTSTR lpString);
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL UpdateWindow(HWND hWnd);
BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint);
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, void* lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
HWND GetCapture();
HWND GetActiveWindow();
HWND GetDesktopWindow();

// Keyboard and mouse state.
SHORT GetKeyState(int nVirtKey);
SHORT GetAsyncKeyState(int vKey);
BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int x, int y);
BOOL MessageBeep(UINT uType);
int GetSystemMetrics(int nIndex);
DWORD GetTickCount();
DWORD GetMessagePos();
LONG GetMessageTime();
UINT GetDoubleClickTime();
// The desktop's work area (the screen without panels).
BOOL GetWorkArea(LPRECT lpRect);
BOOL GetMonitorWorkAreaFromRect(const RECT& rect, LPRECT lpWorkArea);

// Cursors: the standard shapes (IDC_ARROW, IDC_WAIT, IDC_SIZEWE ...), and the program's own
// made from a picture file or resource.
HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName);
HCURSOR AfxGetStandardCursor(LPCTSTR lpCursorName);
HCURSOR CreateCursorFromImage(LPCTSTR lpszPngPath, int xHotSpot, int yHotSpot);
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();

// Icons: the system's (IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION,
// IDI_ASTERISK), made from a bitmap (its magenta transparent) or from a picture file.
#define IDI_APPLICATION ((LPCTSTR)(UINT_PTR)32512)
#define IDI_HAND ((LPCTSTR)(UINT_PTR)32513)
#define IDI_QUESTION ((LPCTSTR)(UINT_PTR)32514)
#define IDI_EXCLAMATION ((LPCTSTR)(UINT_PTR)32515)
#define IDI_ASTERISK ((LPCTSTR)(UINT_PTR)32516)
#define IDI_ERROR IDI_HAND
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_INFORMATION IDI_ASTERISK
HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName);
HICON AfxCreateIconFromBitmap(HBITMAP hBitmap, BOOL bMagentaTransparent = TRUE);
HICON AfxLoadIconFile(LPCTSTR lpszPath);
BOOL DestroyIcon(HICON hIcon);
// The icon's picture at the size as a bitmap (delete with DeleteObject); null for no icon.
HBITMAP AfxIconToBitmap(HICON hIcon, int cx = 32, int cy = 32);

// Window classes the program registers; creating a window of such a class gives a plain
// window that paints through its message map.
using WNDPROC = LRESULT (*)(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
struct WNDCLASS {
    UINT style;
    // A class's own procedure receives the messages of its windows until the program
    // attaches an object (SubclassWindow or Attach, typically at the first message);
    // what it does not handle goes to ::DefWindowProc. Null: plain windows.
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCTSTR lpszMenuName;
    LPCTSTR lpszClassName;
};
constexpr UINT CS_VREDRAW = 0x1, CS_HREDRAW = 0x2, CS_DBLCLKS = 0x8, CS_OWNDC = 0x20, CS_CLASSDC = 0x40,
               CS_PARENTDC = 0x80, CS_NOCLOSE = 0x200, CS_SAVEBITS = 0x800;
BOOL AfxRegisterClass(WNDCLASS* lpWndClass);
// Forgets a registered class (windows already made keep working); FALSE when unknown.
BOOL UnregisterClass(LPCTSTR lpClassName, HINSTANCE hInstance);
// The default handling of a message for a window whose class procedure does not handle it.
LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL GetClassInfo(HINSTANCE hInstance, LPCTSTR lpClassName, WNDCLASS* lpWndClass);
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);

// Dropped files.
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPTSTR lpszFile, UINT cch);
void DragFinish(HDROP hDrop);

// Frame windows with their bars: the main window, tool bars, the status bar and splitters.
#pragma once

#include "platform/window/Menu.h"
#include "platform/window/ToolBar.h"
#include "platform/window/Wnd.h"

#include <vector>

class CDocument;
class CView;
class CDocTemplate;
class CStatusBar;

struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

constexpr DWORD FWS_ADDTOTITLE = 0x00008000, FWS_PREFIXTITLE = 0x00004000, FWS_SNAPTOBARS = 0x00002000;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Makes the frame with the title (string nIDResource, up to its first "\n"), the menu and
    // the accelerators of that id.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = CRect(0, 0, 0, 0), CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    virtual void ActivateFrame(int nCmdShow = -1);
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
    CString GetTitle() const { return m_strTitle; }

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    CFrameWnd* GetActiveFrame() { return this; }

    // The status bar's first pane shows messages (and the idle message when empty).
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    CWnd* GetMessageBar();
    CControlBar* GetControlBar(UINT nID);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // The sides bars may dock on (CBRS_ALIGN_*); a bar docks where both it and the frame allow.
    void EnableDocking(DWORD dwDockStyle);
    // Docks the bar on a side (AFX_IDW_DOCKBAR_TOP ...; 0 for the first side allowed), after
    // the bars already there. lpRect is not used: bars line up on their side.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    // Floats the bar in a small window of its own at the screen point.
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
    // The bars' visibility, side and floating place, kept in the profile sections
    // "<name>-Summary" and "<name>-Bar<n>". LoadBarState gives FALSE when nothing usable is
    // stored (the first run), leaving the bars as they are.
    void SaveBarState(LPCTSTR lpszProfileName) const;
    BOOL LoadBarState(LPCTSTR lpszProfileName);
    // The frame's bars in the order they were made (docked and floating alike).
    std::vector<CControlBar*> GetControlBars() const;

    // Extra command targets asked after the active view and document, before the frame.
    void AddToCommandRoute(CCmdTarget* pTarget);
    void RemoveFromCommandRoute(CCmdTarget* pTarget);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    BOOL DestroyWindow() override;

    // Handlers of the frame.
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnClose();
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    void OnDropFiles(HDROP hDropInfo);
    // Tells the active view that the frame is activated or deactivated.
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    BOOL OnQueryEndSession();
    void OnEndSession(BOOL bEnding);
    BOOL OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    // Help (the program maps ID_HELP, ID_HELP_FINDER ... to these). OnHelp asks the window
    // with the focus, then its parents up to the frame, with WM_COMMANDHELP; when none
    // answers TRUE, the application shows the frame's topic (or the help's contents).
    void OnHelp();
    void OnHelpFinder();
    void OnHelpIndex();
    void OnDefaultHelp();
    // F1 in a child that nobody answered: ID_HELP, when the frame's route handles it.
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);

    BOOL m_bAutoMenuEnable = TRUE;
    // The menu the frame shows by default (the one it was made with, or set later).
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDHelp = 0;
    BOOL m_bInRecalcLayout = FALSE;
    CString m_strTitle;
    CView* m_pViewActive = nullptr;
    UINT m_nIdleFlags = 0;
    DWORD m_dwDockStyle = 0;

protected:
    DECLARE_MESSAGE_MAP()
    CMenu m_menu;
    std::vector<CCmdTarget*> m_route;
};

// Updates the items of a popup menu through the target's command route (enable, check,
// radio, text), as opening the popup does.
void AfxUpdateMenuPopup(CCmdTarget* pTarget, CMenu* pPopupMenu, BOOL bDisableIfNoHandler);

// ---- Status bar ------------------------------------------------------------------------------
constexpr UINT SBPS_NORMAL = 0x0, SBPS_NOBORDERS = 0x0100, SBPS_POPOUT = 0x0200, SBPS_OWNERDRAW = 0x1000,
               SBPS_DISABLED = 0x04000000, SBPS_STRETCH = 0x08000000;

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                  UINT nID = AFX_IDW_STATUS_BAR);
    // Panes by id: ID_SEPARATOR is the stretching message pane; other ids take their text
    // from the string table.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& s) const { s = GetPaneText(nIndex); }
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    int GetCount() const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
};

// ---- Splitters -------------------------------------------------------------------------------
// A static splitter: rows x columns of panes separated by bars the user drags. A pane is any
// child window whose id is IdFromRowCol(row, col), made by CreateView or by the program. The
// splitter lays the panes out itself and runs the drag through its own mouse messages, so it
// works in a dialog as well as in a frame; a derived class can change each step through the
// virtual hooks (HitTest, StartTracking, StopTracking, TrackRowSize, TrackColumnSize,
// OnInvertTracker).
class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);
    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const { return int(AFX_IDW_PANE_FIRST) + row * 16 + col; }
    // Whether the window is one of the panes (and where).
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const;
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    // Ideal and minimum sizes; the last row and column take what the others leave.
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    virtual void RecalcLayout();

    // The active pane: the frame's active view when the splitter lies in a frame and that view
    // is a pane, else the pane that has the keyboard focus (null when none).
    virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    // Makes the pane active: the frame's active view when it is a view in a frame, and it
    // gets the keyboard focus.
    virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);

    // Hit codes of the bars: 101 + row for the bar below a row, 201 + col for the bar right of
    // a column, 301 + row * 15 + col where the two cross; 3 asks to drag both bars of the
    // first crossing.
    enum HitTestValue {
        noHit = 0,
        vSplitterBox = 1,
        hSplitterBox = 2,
        bothSplitterBox = 3,
        vSplitterBar1 = 101,
        vSplitterBar15 = 115,
        hSplitterBar1 = 201,
        hSplitterBar15 = 215,
        splitterIntersection1 = 301,
        splitterIntersection225 = 525
    };
    virtual int HitTest(CPoint pt) const;
    // Starts dragging what the hit code names: captures the mouse, takes the focus and shows
    // the tracking line. No frame window is needed.
    virtual void StartTracking(int ht);
    // Ends the drag; with bAccept the tracked bars set the sizes and the panes move.
    virtual void StopTracking(BOOL bAccept);
    // A bar let go at y (x), in client coordinates, sets the row's (column's) ideal size.
    virtual void TrackRowSize(int y, int row);
    virtual void TrackColumnSize(int x, int col);
    // Shows the tracking line over the rectangle, or hides it when it shows there already.
    virtual void OnInvertTracker(const CRect& rect);
    // The bar's rectangle for a hit code; also sets m_rectLimit to where it may move and makes
    // m_ptTrackOffset (the press point, set before) relative to the bar.
    virtual void GetHitRect(int ht, CRect& rectHit);
    virtual void GetInsideRect(CRect& rect) const;
    BOOL IsTracking() const { return m_bTracking; }

    // Commands and notifications the splitter leaves go on to the frame the splitter lies in,
    // or to its parent window when there is no such frame.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnCancelMode();
    void OnCaptureChanged(CWnd* pWnd);

    struct CRowColInfo {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0;
    };

protected:
    DECLARE_MESSAGE_MAP()
    // The frame whose child the splitter is (not one that only owns its dialog), or null.
    CWnd* GetContainingFrame() const;
    // Where a row or column starts inside the splitter, from the current sizes.
    int RowTop(int row) const;
    int ColumnLeft(int col) const;

    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<CRowColInfo> m_pRowInfo;
    std::vector<CRowColInfo> m_pColInfo;
    int m_cxSplitter = 6;  // width of a column bar
    int m_cySplitter = 6;  // height of a row bar
    BOOL m_bTracking = FALSE;
    BOOL m_bTracking2 = FALSE;  // the second bar of a crossing moves too
    int m_htTrack = noHit;
    CPoint m_ptTrackOffset;
    CRect m_rectLimit;
    CRect m_rectTracker;
    CRect m_rectTracker2;
};

// Window placement kept in the settings (section, entry), restored onto the desktop.
BOOL AfxSaveWindowPlacement(CWnd* pWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry);
BOOL AfxRestoreWindowPlacement(CWnd* pWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry, int nCmdShow = SW_SHOWNORMAL);

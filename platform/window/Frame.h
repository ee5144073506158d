// Frame windows with their bars: the main window, tool bars, the status bar and splitters.
#pragma once

#include "platform/window/Menu.h"
#include "platform/window/Wnd.h"

#include <vector>

class CDocument;
class CView;
class CDocTemplate;
class CControlBar;
class CToolBar;
class CStatusBar;
class CFrameWnd;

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
    void EnableDocking(DWORD) {}
    void DockControlBar(CControlBar*, UINT = 0, LPCRECT = nullptr) {}
    // Bar visibility is kept in the settings under the profile section.
    void SaveBarState(LPCTSTR lpszProfileName) const;
    void LoadBarState(LPCTSTR lpszProfileName);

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
    std::vector<CControlBar*> m_listControlBars;

protected:
    DECLARE_MESSAGE_MAP()
    CMenu m_menu;
    std::vector<CCmdTarget*> m_route;
};

// Updates the items of a popup menu through the target's command route (enable, check,
// radio, text), as opening the popup does.
void AfxUpdateMenuPopup(CCmdTarget* pTarget, CMenu* pPopupMenu, BOOL bDisableIfNoHandler);

// ---- Control bars ----------------------------------------------------------------------------
constexpr DWORD CBRS_ALIGN_TOP = 0x1000, CBRS_ALIGN_BOTTOM = 0x4000, CBRS_ALIGN_ANY = 0xF000,
                CBRS_TOP = CBRS_ALIGN_TOP, CBRS_BOTTOM = CBRS_ALIGN_BOTTOM, CBRS_TOOLTIPS = 0x0010,
                CBRS_FLYBY = 0x0020, CBRS_GRIPPER = 0x00400000, CBRS_SIZE_DYNAMIC = 0x0040;
constexpr DWORD TBSTYLE_BUTTON = 0x0, TBSTYLE_SEP = 0x1, TBSTYLE_CHECK = 0x2, TBSTYLE_GROUP = 0x4,
                TBSTYLE_CHECKGROUP = TBSTYLE_GROUP | TBSTYLE_CHECK, TBSTYLE_DROPDOWN = 0x8,
                TBSTYLE_AUTOSIZE = 0x10, TBSTYLE_FLAT = 0x800, TBSTYLE_TOOLTIPS = 0x100,
                TBSTYLE_LIST = 0x1000, TBSTYLE_WRAPABLE = 0x200, TBSTYLE_EX_DRAWDDARROWS = 0x1;
constexpr UINT TBBS_BUTTON = 0x0, TBBS_SEPARATOR = 0x1, TBBS_CHECKBOX = 0x2, TBBS_GROUP = 0x4,
               TBBS_CHECKGROUP = TBBS_GROUP | TBBS_CHECKBOX, TBBS_DROPDOWN = 0x8, TBBS_CHECKED = 0x0100,
               TBBS_INDETERMINATE = 0x0800, TBBS_DISABLED = 0x0400, TBBS_PRESSED = 0x0200;
constexpr UINT SBPS_NORMAL = 0x0, SBPS_NOBORDERS = 0x0100, SBPS_POPOUT = 0x0200,
               SBPS_OWNERDRAW = 0x1000, SBPS_DISABLED = 0x04000000, SBPS_STRETCH = 0x08000000;
constexpr DWORD TBSTATE_CHECKED = 0x1, TBSTATE_PRESSED = 0x2, TBSTATE_ENABLED = 0x4,
                TBSTATE_HIDDEN = 0x8, TBSTATE_INDETERMINATE = 0x10;
constexpr UINT TBDDRET_DEFAULT = 0, TBDDRET_NODEFAULT = 1;

struct NMTOOLBAR {
    NMHDR hdr;
    int iItem;
    struct {
        int iBitmap;
        int idCommand;
        BYTE fsState;
        BYTE fsStyle;
        DWORD_PTR dwData;
        INT_PTR iString;
    } tbButton;
    int cchText;
    LPTSTR pszText;
    RECT rcButton;
};

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    // Updates the bar's buttons or panes through the target's command route.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    BOOL IsVisible() const { return IsWindowVisible(); }
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

protected:
    DECLARE_MESSAGE_MAP()
    DWORD m_dwStyle = 0;
};

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                  CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);
    // Buttons by command id; ID_SEPARATOR makes a separator. Picture i goes to the i-th
    // button that is not a separator.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    // The pictures: one strip of cells of the image size (16 x 15 small, larger for big
    // buttons); the magenta of the strip is transparent.
    BOOL SetBitmap(HBITMAP hbmImageWell);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    int GetCount() const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    BOOL SetButtonText(int nIndex, LPCTSTR lpszText);
    CString GetButtonText(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    // Clicking the button's arrow sends TBN_DROPDOWN to the owner; the owner shows a menu.
    void SetDropDown(UINT nID, BOOL bDropDown = TRUE);
    // State saved under the settings key (visible buttons in order).
    void SaveState(LPCTSTR lpszSection, LPCTSTR lpszEntry) const;
    BOOL RestoreState(LPCTSTR lpszSection, LPCTSTR lpszEntry);
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // Presses a button as a click does (tests and keyboard code).
    BOOL PressButton(UINT nID);
};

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

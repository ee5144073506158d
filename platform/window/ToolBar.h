// Control bars that dock on a frame's sides or float in windows of their own, and tool bars:
// the tool-bar control with its messages (TB_*), its customisation dialog and saved layouts,
// and CToolBar, which loads its buttons and pictures from the resources.
#pragma once

#include "platform/window/Wnd.h"

class CFrameWnd;

// ---- Control-bar styles and the frame's docking sides ------------------------------------------
constexpr DWORD CBRS_FLOATING = 0x0001, CBRS_SIZE_FIXED = 0x0002, CBRS_SIZE_DYNAMIC = 0x0004,
                CBRS_HIDE_INPLACE = 0x0008, CBRS_TOOLTIPS = 0x0010, CBRS_FLYBY = 0x0020, CBRS_FLOAT_MULTI = 0x0040,
                CBRS_BORDER_3D = 0x0080, CBRS_BORDER_LEFT = 0x0100, CBRS_BORDER_TOP = 0x0200,
                CBRS_BORDER_RIGHT = 0x0400, CBRS_BORDER_BOTTOM = 0x0800, CBRS_BORDER_ANY = 0x0F00,
                CBRS_ALIGN_LEFT = 0x1000, CBRS_ALIGN_TOP = 0x2000, CBRS_ALIGN_RIGHT = 0x4000,
                CBRS_ALIGN_BOTTOM = 0x8000, CBRS_ALIGN_ANY = 0xF000, CBRS_GRIPPER = 0x00400000, CBRS_NOALIGN = 0,
                CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT, CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM,
                CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT, CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
// The frame's sides as DockControlBar names them, and floating.
constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B, AFX_IDW_DOCKBAR_LEFT = 0xE81C, AFX_IDW_DOCKBAR_RIGHT = 0xE81D,
               AFX_IDW_DOCKBAR_BOTTOM = 0xE81E, AFX_IDW_DOCKBAR_FLOAT = 0xE81F;

// ---- Tool-bar buttons ------------------------------------------------------------------------------
constexpr DWORD TBSTYLE_BUTTON = 0x0, TBSTYLE_SEP = 0x1, TBSTYLE_CHECK = 0x2, TBSTYLE_GROUP = 0x4,
                TBSTYLE_CHECKGROUP = TBSTYLE_GROUP | TBSTYLE_CHECK, TBSTYLE_DROPDOWN = 0x8, TBSTYLE_AUTOSIZE = 0x10,
                TBSTYLE_NOPREFIX = 0x20, TBSTYLE_TOOLTIPS = 0x100, TBSTYLE_WRAPABLE = 0x200, TBSTYLE_ALTDRAG = 0x400,
                TBSTYLE_FLAT = 0x800, TBSTYLE_LIST = 0x1000, TBSTYLE_CUSTOMERASE = 0x2000,
                TBSTYLE_EX_DRAWDDARROWS = 0x1;
constexpr BYTE BTNS_BUTTON = 0x0, BTNS_SEP = 0x1, BTNS_CHECK = 0x2, BTNS_GROUP = 0x4, BTNS_DROPDOWN = 0x8,
               BTNS_AUTOSIZE = 0x10, BTNS_NOPREFIX = 0x20, BTNS_SHOWTEXT = 0x40, BTNS_WHOLEDROPDOWN = 0x80;
// CToolBar's button styles: the button's style in the low byte, its state shifted above it.
constexpr UINT TBBS_BUTTON = 0x0, TBBS_SEPARATOR = 0x1, TBBS_CHECKBOX = 0x2, TBBS_GROUP = 0x4,
               TBBS_CHECKGROUP = TBBS_GROUP | TBBS_CHECKBOX, TBBS_DROPDOWN = 0x8, TBBS_AUTOSIZE = 0x10,
               TBBS_CHECKED = 0x0100, TBBS_PRESSED = 0x0200, TBBS_DISABLED = 0x0400, TBBS_INDETERMINATE = 0x0800,
               TBBS_HIDDEN = 0x1000;
constexpr BYTE TBSTATE_CHECKED = 0x1, TBSTATE_PRESSED = 0x2, TBSTATE_ENABLED = 0x4, TBSTATE_HIDDEN = 0x8,
               TBSTATE_INDETERMINATE = 0x10, TBSTATE_WRAP = 0x20;
// What the owner answers to TBN_DROPDOWN.
constexpr UINT TBDDRET_DEFAULT = 0, TBDDRET_NODEFAULT = 1, TBDDRET_TREATPRESSED = 2;
// What the owner answers to TBN_INITCUSTOMIZE.
constexpr LRESULT TBNRF_HIDEHELP = 1, TBNRF_ENDCUSTOMIZE = 2;
constexpr UINT TBN_INITCUSTOMIZE = TBN_FIRST - 23;

// ---- Tool-bar messages -------------------------------------------------------------------------------
constexpr UINT TB_ENABLEBUTTON = WM_USER + 1, TB_CHECKBUTTON = WM_USER + 2, TB_PRESSBUTTON = WM_USER + 3,
               TB_HIDEBUTTON = WM_USER + 4, TB_INDETERMINATE = WM_USER + 5, TB_ISBUTTONENABLED = WM_USER + 9,
               TB_ISBUTTONCHECKED = WM_USER + 10, TB_ISBUTTONPRESSED = WM_USER + 11, TB_ISBUTTONHIDDEN = WM_USER + 12,
               TB_ISBUTTONINDETERMINATE = WM_USER + 13, TB_SETSTATE = WM_USER + 17, TB_GETSTATE = WM_USER + 18,
               TB_ADDBUTTONS = WM_USER + 20, TB_INSERTBUTTON = WM_USER + 21, TB_DELETEBUTTON = WM_USER + 22,
               TB_GETBUTTON = WM_USER + 23, TB_BUTTONCOUNT = WM_USER + 24, TB_COMMANDTOINDEX = WM_USER + 25,
               TB_SAVERESTORE = WM_USER + 26, TB_CUSTOMIZE = WM_USER + 27, TB_GETITEMRECT = WM_USER + 29,
               TB_BUTTONSTRUCTSIZE = WM_USER + 30, TB_SETBUTTONSIZE = WM_USER + 31, TB_SETBITMAPSIZE = WM_USER + 32,
               TB_AUTOSIZE = WM_USER + 33, TB_SETCMDID = WM_USER + 42, TB_GETBUTTONTEXT = WM_USER + 45,
               TB_GETRECT = WM_USER + 51, TB_GETBUTTONSIZE = WM_USER + 58, TB_GETBUTTONINFO = WM_USER + 65,
               TB_SETBUTTONINFO = WM_USER + 66, TB_MOVEBUTTON = WM_USER + 82, TB_SETEXTENDEDSTYLE = WM_USER + 84,
               TB_GETEXTENDEDSTYLE = WM_USER + 85;
// TBBUTTONINFO's mask.
constexpr DWORD TBIF_IMAGE = 0x1, TBIF_TEXT = 0x2, TBIF_STATE = 0x4, TBIF_STYLE = 0x8, TBIF_LPARAM = 0x10,
                TBIF_COMMAND = 0x20, TBIF_SIZE = 0x40, TBIF_BYINDEX = 0x80000000;

struct TBBUTTON {
    int iBitmap;    // picture number, counted over the picture strip
    int idCommand;  // 0 for a separator
    BYTE fsState;   // TBSTATE_*
    BYTE fsStyle;   // BTNS_* (TBSTYLE_*)
    BYTE bReserved[6];
    DWORD_PTR dwData;  // the program's value for the button
    INT_PTR iString;   // a caption (a text pointer above 0xFFFF), else -1
};
using LPTBBUTTON = TBBUTTON*;
using LPCTBBUTTON = const TBBUTTON*;

struct TBBUTTONINFO {
    UINT cbSize;
    DWORD dwMask;
    int idCommand;
    int iImage;
    BYTE fsState;
    BYTE fsStyle;
    WORD cx;
    DWORD_PTR lParam;
    LPTSTR pszText;
    int cchText;
};
using LPTBBUTTONINFO = TBBUTTONINFO*;

// Where TB_SAVERESTORE keeps a layout: a key of the settings store below the root.
struct TBSAVEPARAMS {
    HKEY hkr;
    LPCTSTR pszSubKey;
    LPCTSTR pszValueName;
};

// The tool bar's notifications (TBN_*) carry this.
struct NMTOOLBAR {
    NMHDR hdr;
    int iItem;  // button index, or the command of TBN_DROPDOWN
    TBBUTTON tbButton;
    int cchText;  // TBN_GETBUTTONINFO: size of the buffer at pszText
    LPTSTR pszText;
    RECT rcButton;  // TBN_DROPDOWN: the button, in the tool bar's client coordinates
};
using LPNMTOOLBAR = NMTOOLBAR*;

// ---- Control bars ----------------------------------------------------------------------------------
class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    // Updates the bar's buttons or panes through the target's command route.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    // Whether the bar is shown on its own account (a bar on a hidden frame still counts).
    BOOL IsVisible() const;
    // The sides the bar may dock on (CBRS_ALIGN_*); 0 keeps it where it is.
    void EnableDocking(DWORD dwDockStyle);
    BOOL IsFloating() const;
    // AFX_IDW_DOCKBAR_TOP ... _BOTTOM for a docked bar, AFX_IDW_DOCKBAR_FLOAT for a floating one.
    UINT GetDockSide() const;
    CFrameWnd* GetDockingFrame() const;
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DWORD m_dwDockStyle = 0;

protected:
    DECLARE_MESSAGE_MAP()
    DWORD m_dwStyle = 0;
};

// The tool-bar control: every member is one message to the window.
class CToolBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolBarCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL EnableButton(int nID, BOOL bEnable = TRUE);
    BOOL CheckButton(int nID, BOOL bCheck = TRUE);
    BOOL PressButton(int nID, BOOL bPress = TRUE);
    BOOL HideButton(int nID, BOOL bHide = TRUE);
    BOOL Indeterminate(int nID, BOOL bIndeterminate = TRUE);
    BOOL IsButtonEnabled(int nID) const;
    BOOL IsButtonChecked(int nID) const;
    BOOL IsButtonPressed(int nID) const;
    BOOL IsButtonHidden(int nID) const;
    BOOL IsButtonIndeterminate(int nID) const;
    BOOL SetState(int nID, UINT nState);
    int GetState(int nID) const;
    BOOL AddButtons(int nNumButtons, LPCTBBUTTON lpButtons);
    BOOL InsertButton(int nIndex, LPCTBBUTTON lpButton);
    BOOL DeleteButton(int nIndex);
    BOOL MoveButton(UINT nOldPos, UINT nNewPos);
    BOOL GetButton(int nIndex, LPTBBUTTON lpButton) const;
    int GetButtonCount() const;
    UINT CommandToIndex(UINT nID) const;
    // The index of the button found, or -1.
    int GetButtonInfo(int nID, TBBUTTONINFO* ptbbi) const;
    BOOL SetButtonInfo(int nID, TBBUTTONINFO* ptbbi);
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    BOOL GetRect(int nID, LPRECT lpRect) const;
    void AutoSize();
    BOOL SetButtonSize(CSize size);
    BOOL SetBitmapSize(CSize size);
    DWORD GetButtonSize() const;
    DWORD SetExtendedStyle(DWORD dwExStyle);
    DWORD GetExtendedStyle() const;
    void SetButtonStructSize(int nSize);
    // The user's customisation dialog; returns when it is closed.
    void Customize();
    // Saves the buttons' order at the settings key, or restores it (FALSE when nothing usable
    // is stored there).
    BOOL SaveRestore(BOOL bSave, HKEY hKeyRoot, LPCTSTR lpszSubKey, LPCTSTR lpszValueName);
    void SaveState(HKEY hKeyRoot, LPCTSTR lpszSubKey, LPCTSTR lpszValueName)
    {
        SaveRestore(TRUE, hKeyRoot, lpszSubKey, lpszValueName);
    }
    void RestoreState(HKEY hKeyRoot, LPCTSTR lpszSubKey, LPCTSTR lpszValueName)
    {
        SaveRestore(FALSE, hKeyRoot, lpszSubKey, lpszValueName);
    }
};

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    ~CToolBar() override;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                  CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);
    // The buttons of TOOLBAR resource nIDResource and the pictures of its BITMAP resource: the
    // pictures are cells of the resource's width and height, the buttons 7 pixels larger.
    // FALSE (and the bar unchanged) when either is missing or damaged.
    BOOL LoadToolBar(UINT nIDResource);
    BOOL LoadToolBar(LPCTSTR lpszResourceName);
    // The pictures alone, from a BITMAP resource.
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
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
    // The layout saved in the profile section (the buttons in order).
    void SaveState(LPCTSTR lpszSection, LPCTSTR lpszEntry) const;
    BOOL RestoreState(LPCTSTR lpszSection, LPCTSTR lpszEntry);
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // The control under the bar (the same window).
    CToolBarCtrl& GetToolBarCtrl() const;
    // Presses a button as a click does (tests and keyboard code); FALSE when it is disabled.
    BOOL PressButton(UINT nID);
    // Presses a drop-down button's arrow as a click does.
    BOOL PressDropDown(UINT nID);

private:
    mutable CToolBarCtrl m_ctrl;
};

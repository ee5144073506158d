// The main frame: the program's main window with its menu bar, tool bar, status bar (with a
// clock) and the splitter of two panes. It carries the main window class that a second start
// looks for, keeps its placement and the splitter width of each record kind in the settings
// store, and shows messages that other code queued for a moment when a box may be shown.
#pragma once

#include "platform/base/Collections.h"
#include "platform/window/Frame.h"
#include "platform/window/ToolBar.h"

#include "ui/CmdTable.h"
#include "ui/controls/MyToolBar.h"
#include "ui/views/RecordKindFrame.h"

class CMyPopupMenu;

class CMainFrame : public CFrameWnd, public CRecordKindFrame {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void ActivateFrame(int nCmdShow = -1) override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnClose();
    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);
    // The Debug menu's command: a place to try things out in a debugging session.
    void RunDebugTest();
    void OnSysColorChange();
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    BOOL OnQueryEndSession();
    void OnEndSession(BOOL bEnding);

    // The menu and title again, with the terms as they are now.
    void RefreshTermTexts();

    // Loads (and applies) or saves the window placement; the show command that loading chose
    // comes back through pShowCmd. FALSE when the settings key cannot be opened.
    BOOL ExchangeFrameState(BOOL bSave, int* pShowCmd = nullptr);

    // A message for later: shown by the frame, one after the other, each once the previous
    // one was dismissed. Code that must not block (a shutdown, a long operation) uses it.
    void QueueDeferredMessage(LPCTSTR key, LPCTSTR text);
    int GetDeferredMessageCount() const { return int(m_deferredTexts.GetSize()); }
    // Shows the first message queued (the frame's posted command).
    void ShowNextDeferredMessage();

    // Customising the large or the small tool bar, where it is docked and shown.
    BOOL CanCustomiseToolBar(BOOL bLarge);
    void CustomiseToolBar(BOOL bLarge);

    // The left pane's width for a record kind: the stored one, else the kind's default share.
    void RestoreSplitterPosition(int nRegKind) override;
    void SaveSplitterPosition(int nRegKind) override;
    // The left pane (the record-kind view manager's place).
    CWnd* GetRegViewManager() const;
    // The record kind the left pane shows (0 before it shows one).
    int CurrentRegKind() const;
    CSplitterWnd& GetSplitter() { return m_wndSplitter; }

    // The two halves of a tool-bar drop-down: the menu is told to open at the button whose
    // arrow was pressed, then tracked; while it is open its items are enabled. The result is
    // the chosen item's index, -1 for none (or an empty menu).
    void InitDropDownMenu(CMyPopupMenu& menu);
    int TrackDropDownMenu(CMyPopupMenu& menu);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CSplitterWnd m_wndSplitter;
    CMyToolBar m_wndToolBar;   // the large bar
    CMyToolBar m_wndToolBar2;  // the small bar
    CStatusBar m_wndStatusBar;

protected:
    void OnUpdateClock(CCmdUI* pCmdUI);
    void OnToolBarDropDown(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CStringArray m_deferredKeys;
    CStringArray m_deferredTexts;
    BOOL m_bRestorePlacement = TRUE;
    UINT_PTR m_nTimer = 0;
    CRect m_rcDropDownButton;                        // screen coordinates, kept when a drop-down arrow is pressed
    UINT m_nDropDownFirst = 1, m_nDropDownLast = 0;  // the open drop-down's ids; empty when none
};

// Where the frame keeps its placement and splitter widths (below the program's key).
#define MAIN_FRAME_STATE_SECTION "FrameState_6.20"

// The clock pane's text for minutes since midnight: "12:05am" style, or "00:05" with the
// 24-hour clock.
CString FormatClockText(int nMinutes, BOOL b24Hour);

// The left pane's width from a stored value (0 or less: none), the client width and the
// record kind's default share in percent.
int ResolveSplitterWidth(int nStored, int nClientWidth, int nDefaultSharePercent);

// The main window's own command tables: customising the tool bars, the Debug menu and the
// commands the frame posts to itself.
CCmdTables<CMainFrame> GetMainFrameCmdTables();

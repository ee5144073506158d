// A view with a status bar of its own along its bottom edge: panes sized by prototype strings,
// or one simple pane when it has none. Derived views lay their controls out in what is left
// (AdjustClientRect, ApplyLayout); a size that cannot be laid out yet waits for the next one or
// for the deferred-layout message the bar's creation posts.
#pragma once

#include "platform/window/Controls.h"
#include "platform/window/DocView.h"

#include <vector>

class CStatusBarView : public CView {
    DECLARE_DYNAMIC(CStatusBarView)
public:
    CStatusBarView();
    ~CStatusBarView() override;

    static constexpr UINT kStatusBarID = 1;
    static constexpr UINT WM_DEFERRED_LAYOUT = WM_USER + 0x21;
    static constexpr int kMaxPaneKeys = 5;

    CStatusBarCtrl& GetStatusBar() { return m_statusBar; }
    BOOL WantsStatusBar() const { return m_bWantStatusBar; }

    // Writes the pane registered under the key and returns its number; 0 without a bar, the
    // number of key panes when the key is not registered (nothing is written then).
    int SetPaneText(UINT nKey, LPCTSTR lpszText);
    // The free pane after the key panes (the simple pane when there are no keys).
    void SetStatusText(LPCTSTR lpszText);
    CString GetStatusText() const;

    // Lays the view out again for its present size.
    void RecalcLayout();

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnDeferredLayout(WPARAM, LPARAM);
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);

protected:
    DECLARE_MESSAGE_MAP()

    // Before the window is made: a view that wants a bar sets m_bWantStatusBar and may add
    // up to five keys, each the id of a string whose text gives the pane's width.
    void AddPaneKey(UINT nKey);

    // Places the bar at the bottom of the rectangle and takes its height off; FALSE while the
    // view wants a bar it has not made yet.
    virtual BOOL AdjustClientRect(CRect& rect);
    virtual BOOL ApplyLayout(int left, int top, int right, int bottom);

    BOOL m_bWantStatusBar = FALSE;

private:
    // Makes the bar once, when the view wants one, and posts the deferred layout.
    void CreateStatusBar();
    // Lays out the pending size when it is positive; TRUE (and the size cleared) when both
    // steps succeeded.
    BOOL RunPendingLayout();

    CStatusBarCtrl m_statusBar;
    std::vector<UINT> m_paneKeys;
    int m_cxPending = 0;
    int m_cyPending = 0;
};

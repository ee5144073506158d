// A pane that owns several views and shows one of them at a time: the main window's two panes
// are view managers. A switch asks the manager first; the shown view becomes the frame's
// active view. Derived managers add their views in CreateViews and may put controls of their
// own above them (CComboViewManager switches with a combo box).
#pragma once

#include "platform/base/String.h"
#include "platform/window/Frame.h"
#include "platform/window/Wnd.h"

#include "ui/controls/MyToolTipCtrl.h"

#include <memory>
#include <vector>

// One view of a manager.
class CViewManagerItem {
public:
    CViewManagerItem(CWnd* pView, LPCTSTR lpszLabel, int nValue);
    ~CViewManagerItem();
    CViewManagerItem(const CViewManagerItem&) = delete;
    CViewManagerItem& operator=(const CViewManagerItem&) = delete;

    CWnd* m_pView;  // owned by its window, except a splitter, which the item deletes
    CString m_strLabel;
    int m_nValue;  // bits 8 to 15: the icon shown beside the label
    CString m_strText2;
};

// The icon number a view's value carries.
inline int ViewManagerIcon(int nValue)
{
    return (nValue >> 8) & 0xFF;
}

class CViewManager : public CWnd {
    DECLARE_DYNCREATE(CViewManager)
public:
    CViewManager();
    ~CViewManager() override;

    // The window, then CreateChildControls, RecalcLayout and CreateViews. The border style
    // is left out: the views carry their own.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, void* pContext = nullptr) override;

    // Makes a view of the class in the view rectangle; the first becomes current and active,
    // later ones start hidden and disabled. Null when the view cannot be made.
    virtual CViewManagerItem* AddView(int nValue, LPCTSTR lpszLabel, CRuntimeClass* pViewClass,
                                      CCreateContext* pContext);
    // The item's index, or the number of items when the window is none of the views.
    int FindView(const CWnd* pWnd) const;
    int GetCount() const { return int(m_items.size()); }
    CViewManagerItem* GetItem(int nIndex) const;
    CWnd* GetViewWnd(int nIndex) const;
    CWnd* GetCurrentViewWnd() const { return GetViewWnd(m_nCurrent); }
    int GetCurrentIndex() const { return m_nCurrent; }
    // Shows the view at the index (once CanSwitchView allows a change), gives it the focus and
    // makes the innermost view the frame's active view. FALSE for no such view or a refusal.
    BOOL SelectView(int nIndex);

    virtual void GetViewRect(LPRECT lpRect) const;
    virtual BOOL CreateChildControls();
    virtual void RecalcLayout();
    virtual void CreateViews(CCreateContext* pContext);
    virtual BOOL CanSwitchView(int nOld, int nNew);
    virtual void OnViewSelected(int nOld, int nNew);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The mouse's messages go to the tooltip control too.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;

    // The tips of the manager's own controls (made on the first tip added).
    CMyToolTipCtrl& GetToolTip() { return m_toolTip; }

    void OnDestroy();
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);

    // After its window is destroyed the manager deletes itself (as views do); clear it for a
    // manager that lives elsewhere.
    BOOL m_bDeleteOnDestroy = TRUE;

protected:
    DECLARE_MESSAGE_MAP()

    std::vector<std::unique_ptr<CViewManagerItem>> m_items;
    int m_nCurrent = -1;
    BOOL m_bLayoutBusy = FALSE;
    CMyToolTipCtrl m_toolTip;
};

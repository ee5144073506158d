// A view whose window is a dialog template, as a form view, that never scrolls: the status
// bar views, the record form views and the main record list derive from it. It gives the
// keyboard navigation of a dialog among its controls and puts the focus back on the control
// that had it when the view is active again. Also the view manager of a pane that shows
// nothing.
#pragma once

#include "platform/window/DocView.h"

#include "ui/controls/MyToolTipCtrl.h"
#include "ui/views/ViewManager.h"

class CNoScrollFormView : public CView {
    DECLARE_DYNAMIC(CNoScrollFormView)
public:
    explicit CNoScrollFormView(UINT nIDTemplate);
    ~CNoScrollFormView() override;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, void* pContext = nullptr) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL SetOccDialogInfo(struct _AFX_OCC_DIALOG_INFO* pOccDialogInfo) override;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC*) override {}

    // Keeps the child that has the focus, when one has; TRUE then.
    BOOL SaveFocusControl();
    HWND GetFocusControl() const { return m_hWndFocus; }
    UINT GetTemplateID() const { return m_nIDTemplate; }
    // The tips of the view's controls; mouse messages reach it before anything else.
    CMyToolTipCtrl& GetToolTip() { return m_toolTip; }

    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnInitDialogMessage(WPARAM, LPARAM);

protected:
    DECLARE_MESSAGE_MAP()

    struct _AFX_OCC_DIALOG_INFO* m_pOccDialogInfo = nullptr;
    UINT m_nIDTemplate;
    CCreateContext* m_pCreateContext = nullptr;
    HWND m_hWndFocus = nullptr;
    BOOL m_bFirstUpdate = TRUE;
    CMyToolTipCtrl m_toolTip;
};

// The view manager of a pane that shows nothing: one empty view.
class CNoUIViewManager : public CViewManager {
    DECLARE_DYNCREATE(CNoUIViewManager)
public:
    void CreateViews(CCreateContext* pContext) override;
};

// The program's property sheet and page bases: the sheet closes the floating windows before
// it runs, refuses to run while the program closes all dialogs, can map the wizard's Finish
// to OK, and can grow its page area to a minimum size; the page carries the tooltip control,
// background pictures and the helpers it owns.
#pragma once

#include "platform/window/PropertySheet.h"

#include "foundation/OwningArray.h"

#include "ui/Image.h"
#include "ui/layout/ResizableControls.h"

#include <memory>

class CMyToolTipCtrl;
class CMyPropertySheet;

class CMyPropertyPage : public CPropertyPage, public CBackgroundImageMixin, public CResizableControlsMixin {
    DECLARE_DYNAMIC(CMyPropertyPage)
public:
    explicit CMyPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    // A page from a template built in code.
    explicit CMyPropertyPage(const AFX_DIALOG_RES* pTemplate, LPCTSTR lpszCaption = nullptr);
    ~CMyPropertyPage() override;

    CMyPropertySheet* GetMySheet() const { return m_pMySheet; }

    HICON m_hIcon = nullptr;   // the page's icon holder, empty at first
    COwningObArray m_helpers;  // helper objects the page owns
    CMyToolTipCtrl* m_pToolTip = nullptr;
    CString m_strText;

    BOOL OnInitDialog() override;
    BOOL OnEraseBkgnd(CDC* pDC);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    void OnSize(UINT nType, int cx, int cy);

protected:
    friend class CMyPropertySheet;
    CMyPropertySheet* m_pMySheet = nullptr;
    std::unique_ptr<CMyToolTipCtrl> m_ownToolTip;
    DECLARE_MESSAGE_MAP()
};

class CMyPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(CMyPropertySheet)
public:
    // pOwner: the object the sheet works for (a document, a record), kept for the pages.
    CMyPropertySheet(void* pOwner, LPCTSTR lpszCaption, CWnd* pParent = nullptr);
    ~CMyPropertySheet() override;

    // Adds the page; a CMyPropertyPage learns its sheet.
    void AddPage(CPropertyPage* pPage);

    // Cancel at once while the program closes all dialogs; else the sheet's result, with
    // the wizard's Finish given as OK when m_bFinishIsOK is set.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    // An optional minimum size of the page area, in pixels.
    void SetMinPageSize(int cx, int cy)
    {
        m_bMinPageSize = TRUE;
        m_sizeMinPage = CSize(cx, cy);
    }
    BOOL m_bMinPageSize = FALSE;
    CSize m_sizeMinPage{0, 0};
    BOOL m_bFinishIsOK = FALSE;
    void* m_pOwner;

    // The page area in the sheet's client coordinates (after it is made).
    CRect GetPageRect() const { return m_pageRect; }
    LRESULT OnInitialised(WPARAM, LPARAM);

protected:
    DECLARE_MESSAGE_MAP()
};

// Property sheets with their pages, as tabbed dialogs and as wizards.
#pragma once

#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

#include <vector>

class CPropertySheet;

constexpr UINT AFX_IDC_TAB_CONTROL = 0x3020, ID_APPLY_NOW = 0x3021, ID_WIZBACK = 0x3023, ID_WIZNEXT = 0x3024,
               ID_WIZFINISH = 0x3025;
constexpr DWORD PSH_DEFAULT = 0x0, PSH_NOAPPLYNOW = 0x80, PSH_HASHELP = 0x200, PSH_WIZARD = 0x20,
                PSH_WIZARD97 = 0x1000000, PSH_WIZARDHASFINISH = 0x10;
constexpr DWORD PSP_DEFAULT = 0x0, PSP_USETITLE = 0x8, PSP_HASHELP = 0x20, PSP_HIDEHEADER = 0x800;
constexpr int PSBTN_BACK = 0, PSBTN_NEXT = 1, PSBTN_FINISH = 2, PSBTN_OK = 3, PSBTN_APPLYNOW = 4, PSBTN_CANCEL = 5,
              PSBTN_HELP = 6;

struct PROPSHEETPAGE {
    DWORD dwSize;
    DWORD dwFlags;
    LPCTSTR pszTitle;
};

struct PROPSHEETHEADER {
    DWORD dwSize;
    DWORD dwFlags;
    LPCTSTR pszCaption;
    UINT nStartPage;
};

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0, DWORD dwSize = 0);
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0, DWORD dwSize = 0);
    // A page from a template built in code.
    explicit CPropertyPage(const AFX_DIALOG_RES* pTemplate, LPCTSTR lpszCaption = nullptr);
    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);

    // Entering the page: the first time the exchange already ran in OnInitDialog; later
    // times load the controls again.
    virtual BOOL OnSetActive();
    // Leaving it: stores and checks the controls; FALSE keeps the page.
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    void OnOK() override;
    void OnCancel() override;
    virtual BOOL OnQueryCancel();
    // Wizard steps: 0 goes on to the next (previous) page, -1 stays, any other value is the
    // template id of the page to go to.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    virtual BOOL OnWizardFinish();

    // Enter and Esc belong to the sheet's buttons, not to the page.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void SetModified(BOOL bChanged = TRUE);
    void CancelToClose();
    CPropertySheet* GetParentSheet() const { return m_pSheet; }
    CString GetCaption() const;
    UINT GetTemplateId() const;

    PROPSHEETPAGE m_psp{sizeof(PROPSHEETPAGE), PSP_DEFAULT, nullptr};
    CString m_strCaption;
    BOOL m_bFirstSetActive = TRUE;
    BOOL m_bModified = FALSE;
    CPropertySheet* m_pSheet = nullptr;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;
    void Construct(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_nActive; }
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    CString GetTitle() const { return m_strCaption; }
    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    BOOL IsWizard() const { return (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97)) != 0; }
    void SetWizardButtons(DWORD dwFlags);
    void SetFinishText(LPCTSTR lpszText);
    CTabCtrl* GetTabControl() const;
    BOOL PressButton(int nButton);
    void EndDialog(int nEndID);

    virtual INT_PTR DoModal();
    // Modeless: a popup (dwStyle -1, the standard one) or, with WS_CHILD, a child window of
    // the parent at its top left. A modeless sheet has no OK, Cancel and Apply buttons (a
    // wizard keeps its own).
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = DWORD(-1), DWORD dwExStyle = 0);
    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    PROPSHEETHEADER m_psh{sizeof(PROPSHEETHEADER), PSH_DEFAULT, nullptr, 0};
    CWnd* m_pParentWnd = nullptr;
    CString m_strCaption;

    void OnClose();
    LRESULT OnSetModified(WPARAM, LPARAM);
    LRESULT OnGetTabControl(WPARAM, LPARAM);
    LRESULT OnGetCurrentPage(WPARAM, LPARAM);

protected:
    DECLARE_MESSAGE_MAP()
    // dwStyle: DWORD(-1) for the standard popup; WS_CHILD makes the sheet a child of pParent.
    BOOL BuildSheet(CWnd* pParent, BOOL bModal, DWORD dwStyle = DWORD(-1));
    BOOL ActivatePage(int nPage);
    BOOL LeaveActivePage();
    BOOL ApplyAll();
    void UpdateApply();
    void OnOKButton();
    void OnCancelButton();
    void OnApplyButton();
    void OnBackButton();
    void OnNextButton();
    void OnFinishButton();
    void GoTo(LRESULT answer, int step);

    std::vector<CPropertyPage*> m_pages;
    int m_nActive = -1;
    CSize m_pageSize;
    CRect m_pageRect;
    BOOL m_bModal = FALSE;
    DWORD m_dwWizButtons = PSWIZB_NEXT;
    CString m_strFinishText;
};

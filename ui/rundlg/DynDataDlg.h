// The windows that host run-time items: a dialog (made from the prototype dialog 438), a
// property page (one of the page templates 428 to 437) and a sheet of such pages, which first
// lays every page out in a hidden measuring dialog so that all pages get the size of the
// largest.
#pragma once

#include "ui/Cmd.h"
#include "ui/MyDialog.h"
#include "ui/MyPropertySheet.h"
#include "ui/rundlg/DynDataMixin.h"

#include <memory>
#include <vector>

class CDynDataSheet;

class CDynDataDlg : public CMyDialog, public CDynDataDlgOrPageMixin {
    DECLARE_DYNAMIC(CDynDataDlg)
public:
    explicit CDynDataDlg(CWnd* pParent = nullptr);

    // Told after an item's control changed (once per change, after the control's own
    // notification).
    virtual void OnItemChanged(int nIndex);
    void OnMixinItemChanged(int nIndex) override { OnItemChanged(nIndex); }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void UpdateControlStates() override;
    void OnPaint();
    void OnMenuCommand(UINT nID);
    void OnUpdateMenuCommand(CCmdUI* pCmdUI);

    BOOL m_bInitialised = FALSE;
    // The sheet whose pages this dialog measures (null for an ordinary dialog).
    CDynDataSheet* m_pMeasuredSheet = nullptr;

protected:
    DECLARE_MESSAGE_MAP()
};

class CDynDataPage : public CMyPropertyPage, public CDynDataDlgOrPageMixin {
    DECLARE_DYNAMIC(CDynDataPage)
public:
    CDynDataPage(UINT nIDTemplate, UINT nIDCaption = 0);

    // The text of the page's tab.
    CString m_strTabCaption;
    BOOL m_bInitialised = FALSE;

    virtual void OnItemChanged(int nIndex);
    void OnMixinItemChanged(int nIndex) override { OnItemChanged(nIndex); }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void OnMenuCommand(UINT nID);
    void OnUpdateMenuCommand(CCmdUI* pCmdUI);

protected:
    DECLARE_MESSAGE_MAP()
};

class CDynDataSheet : public CMyPropertySheet {
    DECLARE_DYNAMIC(CDynDataSheet)
public:
    CDynDataSheet(void* pOwner, LPCTSTR lpszCaption, CWnd* pParent = nullptr);
    ~CDynDataSheet() override;

    // A new page on the next page template; null once the ten templates are taken.
    CDynDataPage* AddPage();
    virtual CDynDataPage* CreatePage(UINT nIDTemplate, UINT nIDCaption);
    int GetDynPageCount() const { return int(m_dynPages.size()); }
    CDynDataPage* GetDynPage(int i) const { return m_dynPages[size_t(i)].get(); }

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

private:
    std::vector<std::unique_ptr<CDynDataPage>> m_dynPages;
};

// Menu commands that reach a run-time dialog or page: their states come from the command-UI
// managers; running them does nothing here.
class CDynDataDlgPushButtonMenuCmd : public CCmd<CDynDataDlg> {
public:
    CDynDataDlgPushButtonMenuCmd(CDynDataDlg* pDlg, UINT nID) : CCmd<CDynDataDlg>(pDlg, nID) {}
    void Execute() override {}
};

class CDynDataPagePushButtonMenuCmd : public CCmd<CDynDataPage> {
public:
    CDynDataPagePushButtonMenuCmd(CDynDataPage* pPage, UINT nID) : CCmd<CDynDataPage>(pPage, nID) {}
    void Execute() override {}
};

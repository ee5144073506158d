// A register's record view in the main window's register pane: the register's records in the
// order of its current index, in a list with columns. It answers the database's requests to
// show an index, a record or a search result.
#pragma once

#include "platform/window/DocView.h"

#include "database/window/RegDocViewManager.h"
#include "registers/window/RegIndexColumnListWnd.h"

class CReg;

class CRegView : public CView, public CRegDocView {
    DECLARE_DYNCREATE(CRegView)
public:
    CRegView();
    ~CRegView() override;

    static constexpr UINT kListID = 40043;

    void AttachRegister(CReg* pReg, CViewManager* pManager, int nItem) override;
    CReg* GetReg() const { return m_pReg; }
    CRegIndexColumnListWnd& GetList() { return m_list; }

    // Shows the named index (unknown names: the main index) and binds the list to it.
    void SetCurrentIndex(const CString& name);
    const CString& GetCurrentIndexName() const { return m_strCurIndex; }

    // Deletes the selected record once the user confirms (the register asks about its linked
    // records too); then nothing is selected. FALSE when nothing was deleted.
    BOOL DeleteSelectedRecord();

    BOOL GetCurIndexName(CString& name) const override;
    void SetCurIndex(const CString& name) override;
    BOOL IsActiveTab() const override;
    void ActivateTab() override;
    void Refresh() override;
    void ClearSelection() override;

    void OnDraw(CDC* pDC) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);

    static constexpr LPCTSTR kSettingsName = "regview";

protected:
    DECLARE_MESSAGE_MAP()

private:
    CRegIndexColumnListWnd m_list;
    CString m_strCurIndex;
    CReg* m_pReg = nullptr;
    CViewManager* m_pManager = nullptr;
    int m_nItem = -1;
    BOOL m_bRefreshNeeded = TRUE;
};

// The register pane makes record views of this class from now on.
void InstallRecordViews();

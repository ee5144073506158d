// A register's record view in the main window's register pane: the register's records in the
// order of its current index, in a list with columns. It answers the database's requests to
// show an index, a record or a search result.
#pragma once

#include "platform/window/Controls.h"
#include "platform/window/DocView.h"

#include "database/window/RegDocViewManager.h"
#include "registers/window/RegIndexColumnListWnd.h"

class CReg;
class CRegDoc;
class CRegIndex;

class CRegView : public CView, public CRegDocView {
    DECLARE_DYNCREATE(CRegView)
public:
    CRegView();
    ~CRegView() override;

    static constexpr UINT kListID = 40043;
    static constexpr UINT kFindBoxID = 40042;
    // Posted by the Find box so that the search runs after the keystroke is taken.
    static constexpr UINT kFindMessage = WM_USER + 26;

    void AttachRegister(CReg* pReg, CViewManager* pManager, int nItem) override;
    CReg* GetReg() const { return m_pReg; }
    CRegDoc* GetRegDoc() const;
    // The index the list shows; null when none (or before the list exists).
    CRegIndex* GetCurrentIndex() const { return m_list.GetIndex(); }
    // The record selected in the list, or 0x100000 for none.
    int GetSelectedEnt() const { return m_list.GetSelectedEnt(); }
    BOOL HasListWnd() const { return m_list.GetSafeHwnd() != nullptr; }
    CRegIndexColumnListWnd& GetList() { return m_list; }
    CEdit& GetFindBox() { return m_findBox; }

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

    // The view's own commands come from the command table (RegViewCmd.h).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // A new selection in the list is a place of the database's history.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void OnDraw(CDC* pDC) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnFindChange();
    LRESULT OnFind(WPARAM, LPARAM);

    static constexpr LPCTSTR kSettingsName = "regview";

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Empties the Find box without starting a search.
    void ClearFindBox();
    void Layout(int cx, int cy);

    CRegIndexColumnListWnd m_list;
    CStatic m_findLabel;
    CEdit m_findBox;
    CString m_strFindText;      // the text last taken from the Find box
    int m_nFillingFindBox = 0;  // above 0 while the view writes the Find box itself
    CString m_strCurIndex;
    CReg* m_pReg = nullptr;
    CViewManager* m_pManager = nullptr;
    int m_nItem = -1;
    BOOL m_bRefreshNeeded = TRUE;

public:
    // ---- State kept for the record editing commands ----

    // ---- State kept for the find and search commands ----

    // ---- State kept for the tag commands ----

    // ---- State kept for the index and configure commands ----

    // ---- State kept for the form, database and tools commands ----
    // F10: the Find box emptied and given the keyboard focus (RegViewToolsCmds.cpp).
    BOOL JumpToFindBox() override;
};

// The register pane makes record views of this class from now on.
void InstallRecordViews();

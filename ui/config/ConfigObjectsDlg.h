// The list-management dialog of configurable objects: every object of one kind by name, with
// New, Duplicate, Update, Rename and Delete, each a command object. It works on copies of the
// manager's maps, which the manager takes back only after OK. Kinds derive their own list
// dialogs from it or take it as it is (the stock template, configured from the manager).
#pragma once

#include "foundation/ConfigObject.h"
#include "foundation/ConfigObjectListDlg.h"
#include "foundation/ConfigObjectMapMgr.h"

#include "ui/MyDialog.h"
#include "ui/controls/MyEdit.h"
#include "ui/controls/MyListBox.h"

#include <memory>

class CConfigObjectsDlg : public CMyDialog, public CConfigObjectListDlg {
    DECLARE_DYNAMIC(CConfigObjectsDlg)
public:
    CConfigObjectsDlg(void* pOwner, UINT nIDTemplate, CWnd* pParent, LPARAM lUser = 0);
    ~CConfigObjectsDlg() override;

    // Takes the kind's names, default-definition function and list options from the manager.
    void ConfigureFrom(const CConfigObjectMapMgr& mgr);

    BOOL RunListDialog() override { return DoModal() == IDOK; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // ---- What the commands use -----------------------------------------------------------
    // The selected row's name without its "*"; empty when no row is selected.
    CString GetSelectedName();
    // The name of the row: its text without the "*" that marks it.
    CString GetRowName(int row);
    // The working definition, else the default-definition function's text.
    CString GetDefinition(const CString& name) const;
    int GetId(const CString& name) const;
    // Letter case ignored.
    BOOL NameExists(const CString& name) const;
    void SetDefinition(const CString& name, const CString& definition) { m_workingDefinitions.SetAt(name, definition); }
    void SetId(const CString& name, int nId) { m_workingIds.SetAt(name, nId); }
    void RemoveName(const CString& name);
    // Adds the row of the name (with "*" where it may not be deleted); its index.
    int AddRow(const CString& name, const CString& definition, int nId);
    void RefreshCount();
    void RefreshSummary();
    // The selection-dependent buttons, the count and the summary, after a change of rows.
    void RefreshAfterChange();
    BOOL IsUndeletable(const CString& name) const;
    BOOL IsFixed(const CString& name) const;
    int GetRowCount() { return m_list.GetSafeHwnd() ? m_list.GetCount() : 0; }
    // When a plain new object or any listed one has a summary.
    BOOL KindGivesSummaries();
    // The allowed characters of a new name.
    LPCTSTR GetNameChars() const;

    // Hooks of derived dialogs, each empty here.
    virtual void OnEditObjectCreated() {}
    virtual void OnNameDeleted(const CString& name) { (void)name; }
    virtual void OnNameDuplicated(const CString& oldName, const CString& newName)
    {
        (void)oldName;
        (void)newName;
    }
    virtual void OnObjectEdited(const CString& name) { (void)name; }
    virtual void OnNameChanged(const CString& oldName, const CString& newName)
    {
        (void)oldName;
        (void)newName;
    }
    virtual void OnObjectAdded(const CString& name) { (void)name; }
    virtual void OnBeforeLoadEditObject(const CString& name) { (void)name; }

    // ---- Members, set by the creator before the dialog runs --------------------------------
    void* m_pOwnerContext;
    LPARAM m_lUser;
    CRuntimeClass* m_pObjectClass = nullptr;
    ConfigObjectDefaultDefinitionFn m_pfnDefaultDefinition = nullptr;
    CString m_strKindName;
    CString m_strPluralName;
    CString m_strThirdName;  // for derived dialogs
    CString m_strButtonNoun;
    BOOL m_bEditingDisabled = FALSE;
    BOOL m_bListFixed = FALSE;
    BOOL m_bWideCharSet = FALSE;
    BOOL m_bPlainList = FALSE;
    CString m_strCaptionFormat;
    CString m_strSummaryHeading;  // the summaries in a column of the list, headed so
    int m_nMaxCount = -1;

    CMyListBox m_list;
    CMyStatic m_summary;
    CMapStringToString m_summaries;
    std::unique_ptr<CConfigObject> m_pEditObject;
    BOOL m_bSummariesShown = FALSE;
    CWnd m_summaryHeading;  // made when the summaries have a column

    // The column of summaries beside the names, with its heading over the list.
    void ShowSummaryColumn();

    void OnCommandRange(UINT nID);
    void OnUpdateCommandRange(CCmdUI* pCmdUI);
    void OnListDblClk();
    void OnListSelChange();

protected:
    DECLARE_MESSAGE_MAP()
};

// Makes the stock list dialog (template 409) the one every manager without a list dialog of
// its own shows.
void InstallConfigObjectListDialogs();

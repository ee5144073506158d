// The window in which the user maintains a lookup database ("Configure ~Breeds~"): the entries
// sorted by a chosen index, the details of the selected entry, and buttons and pop-up menus to
// add, duplicate, update, find and delete entries, to add more standard entries, to edit the
// drop-down fields' lists, to choose the default entry and to configure the selector list.
//
// It always works on a fresh copy of the database that its owner opened; when it ends with OK
// and the copy is modified, the owner saves the copy and makes it the program-wide instance.
// Every button and menu item is a command object (LookupDocEntsDlgCmds.cpp).
#pragma once

#include "ui/MyDialog.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyListBox.h"

#include "breeding/window/LookupEntList.h"

#include <memory>

class CLookupDoc;
class CReg;
class CRegDoc;
class CRegIndex;
class CCmdBase;

class CLookupDocEntsDlg : public CMyDialog {
public:
    // The help context passed on to the record dialogs, the template (928 breeds, 997 titles).
    CLookupDocEntsDlg(UINT nHelpId, UINT nIDTemplate, CWnd* pParent);
    ~CLookupDocEntsDlg() override;

    // Set by the owner before the window runs.
    CLookupDoc* m_pDoc = nullptr;
    CReg* m_pReg = nullptr;
    CRegDoc* m_pBreedingDoc = nullptr;  // whose lists the record dialogs offer (may be null)
    BOOL m_bFieldListsAllowed = FALSE;
    BOOL m_bDefaultAllowed = FALSE;
    UINT m_nEntHelpId;
    // The explanation shown (under its prompt key, captioned with the window's title) once the
    // window is open; none when the key is empty.
    void SetExplanationPrompt(LPCTSTR pszKey, LPCTSTR pszText);
    const CString& GetExplanationKey() const { return m_strExplanationKey; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // ---- For the commands ----------------------------------------------------------------
    CLookupDocIndexColumnListWnd& GetList() { return m_list; }
    int GetSelectedEnt() const;
    // The index chosen in the Sort combo box (null when none).
    CRegIndex* GetChosenIndex() const;
    // After a change: the document marked modified when anything changed, the entry selected
    // (ENTRY_NONE: none), the rows refreshed and the details refilled.
    void AfterChange(BOOL bChanged, int nEntry);
    // The list shown again with the chosen index, the entry that was selected selected again.
    void ReloadList();
    // The details box: "label: value" lines of the kind's detail fields of the selected entry.
    void RefillDetails();
    CString GetDetailsText() const;
    // The entry's display name (its primary field).
    CString GetEntName(int nEntry) const;
    BOOL m_bLastFindOK = FALSE;
    BOOL m_bInitialising = TRUE;
    CMyComboBox m_indexCombo;
    CMyButton m_addButton;
    CMyButton m_advancedButton;
    CMyButton m_fieldListsButton;

    // ---- Message handlers ------------------------------------------------------------------
    void OnIndexChanged();
    void OnListSelChange();
    void OnListDblClk();
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnEntsCommand(UINT nID);
    void OnUpdateEntsCommand(CCmdUI* pCmdUI);
    LRESULT OnShowExplanation(WPARAM, LPARAM);

private:
    void FillIndexCombo();
    void AnchorControls();
    CLookupDocIndexColumnListWnd m_list;
    CString m_strExplanationKey;
    CString m_strExplanationText;

    DECLARE_MESSAGE_MAP()
};

// The command object of a button or menu item of the window; null for an id it does not know.
std::unique_ptr<CCmdBase> CreateLookupDocEntsDlgCmd(CLookupDocEntsDlg* pDlg, UINT nID);

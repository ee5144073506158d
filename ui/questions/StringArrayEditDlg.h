// Edits a list of text entries: add, update, delete, delete all and, where the template has
// the buttons, move an entry up or down. The caller names the entries with a singular and a
// plural noun, which the captions, prompts and messages use.
//
// Update, Delete and the move buttons are bound to the list: they follow its selection and
// run their handler on the selected entry.
#pragma once

#include "platform/base/Array.h"
#include "platform/window/Controls.h"

#include "ui/Cmd.h"
#include "ui/MyDialog.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyListBox.h"

class CStringArrayEditDlg : public CMyDialog {
    DECLARE_DYNAMIC(CStringArrayEditDlg)
public:
    // nIDTemplate: IDD_STRING_ARRAY_EDIT (sorted) or IDD_STRING_ARRAY_EDIT_ORDERED (with the
    // move buttons), or a template of the caller's with the same controls.
    explicit CStringArrayEditDlg(UINT nIDTemplate, CWnd* pParent = nullptr);

    CStringArray m_entries;
    CString m_strSingular;
    CString m_strPlural;
    // Characters an entry must not hold.
    CString m_strForbiddenChars;
    // Duplicates are found without regard to letter case (the default), or exactly.
    BOOL m_bCaseBlindDuplicates = TRUE;
    CFont* m_pFont = nullptr;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnAdd();
    // Runs the modify step for the entry at the index.
    void Modify(int nIndex);
    void OnDeleteAll();
    void OnUpdateDeleteAll(CCmdUI* pCmdUI);
    // Selects the entry (none for -1) and brings the buttons up to date.
    void SelectEntry(int nIndex);

    int GetListCount() const;
    BOOL HasMoveButtons() const { return m_bHasMoveButtons; }
    CMyListBox& GetList() { return m_list; }

    // Delete: the entry goes and the one at its place (or the new last) is selected.
    class CDeleteHandler : public CListBoxOrComboBoxHandler {
    public:
        UINT HandleItem(int, const CString&, int, DWORD_PTR) override { return LISTACTION_DELETE_SELECT_NEXT; }
    };
    // Update and a double click: the modify step.
    class CModifyHandler : public CListBoxOrComboBoxHandler {
    public:
        explicit CModifyHandler(CStringArrayEditDlg* pDlg) : m_pDlg(pDlg) {}
        UINT HandleItem(int nIndex, const CString&, int, DWORD_PTR) override;

    private:
        CStringArrayEditDlg* m_pDlg;
    };

protected:
    DECLARE_MESSAGE_MAP()

private:
    BOOL IsSortedList() const;
    // The text-entry dialog for an entry; FALSE when cancelled.
    BOOL AskForText(LPCTSTR lpszCaption, LPCTSTR lpszPrompt, LPCTSTR lpszInitial, LPCTSTR lpszOKCaption, CString& text);
    // The index of the entry that the text duplicates (-1 for none), by the dialog's rule
    // (equal but for letter case, or exactly equal); nSkip is left out of the search.
    int FindDuplicate(const CString& text, int nSkip) const;
    void RefuseDuplicate(const CString& text) const;

    CMyListBox m_list;
    CMyButton m_update, m_delete, m_up, m_down;
    CDeleteHandler m_deleteHandler;
    CModifyHandler m_modifyHandler{this};
    CMoveUpHandler m_upHandler;
    CMoveDownHandler m_downHandler;
    BOOL m_bHasMoveButtons = FALSE;
    CString m_strSingularLower, m_strSingularTitle, m_strPluralLower, m_strPluralTitle;
};

// Delete All: enabled while the list holds an entry.
class CStringArrayEditDlgDeleteAllCmd : public CCmd<CStringArrayEditDlg> {
public:
    explicit CStringArrayEditDlgDeleteAllCmd(CStringArrayEditDlg* pDlg);
    BOOL IsEnabled() override;
    void Execute() override;
};

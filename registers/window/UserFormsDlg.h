// Organising the user's forms of a register: the document, text and HTML forms listed by
// name, with New, Duplicate, Properties, Delete, Rename and a preview of the forms menu. The
// dialog works on its own copies in the maps: CopyFromReg fills them, TakeIntoReg gives them
// back after OK. Each button is a command object with its own rule for being enabled.
#pragma once

#include "foundation/NamedMaps.h"

#include "registers/FormHierarchy.h"

#include "ui/MyDialog.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyListBox.h"

#include <functional>
#include <memory>
#include <vector>

class CReg;
struct CRuntimeClass;

// What the forms themselves do for the organising dialog, the Form menu and the form pane; the
// program installs the forms' services at start (without them, in a test of this layer alone,
// new forms are not made, no properties are shown and the form pane stays empty of forms).
struct CUserFormServices {
    // The form's properties dialog on its definition; TRUE after OK with the new definition
    // and id. FALSE for a definition that does not load.
    std::function<BOOL(CWnd* pParent, CReg& reg, int nKind, CString& definition, int& nId)> editProperties;
    // The New Form sheet (and the template's wizard): TRUE with the kind, name, definition and
    // id of the new form.
    std::function<BOOL(CWnd* pParent, CReg& reg, CNamedStringMap* definitions, CNamedIntMap* ids, int& nKind,
                       CString& name, CString& definition, int& nId)>
        newForm;
    // The view of the form pane that shows forms of the kind (document, text, HTML).
    std::function<CRuntimeClass*(int nKind)> formViewClass;
    // The view shows the named form of the kind for the record (ENTRY_NONE: no record).
    std::function<void(CWnd* pView, CReg& reg, int nKind, const CString& name, int nEntry)> showForm;
    // "Displayed Form...": the current form of the kind written as a database of its own.
    std::function<void(CWnd* pParent, CReg& reg, int nKind)> exportForm;
};

class CUserFormsDlg : public CMyDialog {
    DECLARE_DYNAMIC(CUserFormsDlg)
public:
    enum EKind { kindDocument = 0, kindText = 1, kindHtml = 2, nKinds = 3 };
    struct CElt {
        CString m_strName;
        int m_nKind = kindDocument;
        CString m_strDefinition;
        int m_nId = -1;
    };

    CUserFormsDlg(CReg* pReg, CWnd* pParent = nullptr);
    ~CUserFormsDlg() override;

    static CUserFormServices& Services();

    // Per kind, filled by the caller; after OK they hold the listed forms.
    CNamedStringMap m_definitions[nKinds];
    CNamedIntMap m_ids[nKinds];
    // The form selected when the dialog ended with OK (kind -1: none).
    CString m_strSelectedName;
    int m_nSelectedKind = -1;
    // The form selected when the dialog opens (else the first).
    CString m_strPreselectName;
    int m_nPreselectKind = -1;

    // The register's six maps into the dialog's.
    void CopyFromReg();
    // The dialog's maps into the register, as they are (New Form) or with the built-in forms
    // whose definition is still the built-in one stored empty, so that they stay linked to it
    // (Organise Forms). The document is marked changed and the forms menu rebuilt when the
    // register took anything; TRUE then.
    BOOL TakeIntoReg(BOOL bLinkBuiltIns);
    // The forms' new-form wizard over the dialog's maps; TRUE with the kind and name of the form
    // made (already in the maps). FALSE without the forms.
    BOOL RunNewFormWizard(CWnd* pParent, int& nKind, CString& name);
    // The message that tells how to customise a form made from the Form menu (bFromDialog
    // FALSE) or in the dialog; nothing for an HTML form.
    static void ShowCustomiseHint(int nKind, BOOL bFromDialog);

    void AddElt(const CElt& elt);
    void DeleteSelected();
    void Duplicate();
    void EditProperties();
    void Rename();
    void NewForm();
    void PreviewMenu();

    // The listed forms in list order.
    int GetEltCount();
    const CElt* GetElt(int nIndex);
    const CElt* GetSelectedElt();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The buttons' command objects; the preview menu's entries are enabled as its tree says.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Above 0 while the dialog fills itself or runs an operation: the commands do nothing then.
    BOOL IsBusy() const { return m_nBusy > 0; }

    CMyListBox m_list;

protected:
    void OnListDblClk();
    void OnListSelChange();
    DECLARE_MESSAGE_MAP()

private:
    // The maps from the listed forms.
    void UpdateMaps();
    // The list's line of a form: its name, marked " [text]" or " [html]" by its kind.
    static CString LineText(const CElt& elt);
    BOOL NameTakenByOther(const CString& name, const CElt* pExcept);
    // Asks for a name until it is free or the user cancels.
    BOOL AskName(LPCTSTR caption, const CString& prompt, CString& name, const CElt* pExcept);

    CReg* m_pReg;
    CMyButton m_previewButton;
    std::vector<std::unique_ptr<CElt>> m_elts;
    int m_nBusy = 0;
    CFormHierarchy m_previewTree;
};

// Organising the user's forms of a register: the document, text and HTML forms listed by
// name, with New, Duplicate, Properties, Delete, Rename and a preview of the forms menu. The
// dialog works on its own copies in the maps; the caller fills them and reads them back
// after OK.
#pragma once

#include "foundation/NamedMaps.h"

#include "ui/MyDialog.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyListBox.h"

#include <functional>
#include <memory>
#include <vector>

class CReg;

// What the forms themselves do for the dialog; the forms install it. Without it new forms
// cannot be made and the properties of a form cannot be shown.
struct CUserFormServices {
    // The form's properties dialog on its definition; TRUE after OK with the new definition
    // and id. FALSE for a definition that does not load.
    std::function<BOOL(CWnd* pParent, CReg& reg, int nKind, CString& definition, int& nId)> editProperties;
    // The New Form sheet (and the template's wizard): TRUE with the kind, name, definition and
    // id of the new form.
    std::function<BOOL(CWnd* pParent, CReg& reg, CNamedStringMap* definitions, CNamedIntMap* ids, int& nKind,
                       CString& name, CString& definition, int& nId)>
        newForm;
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

    CMyListBox m_list;

protected:
    void OnListDblClk();
    DECLARE_MESSAGE_MAP()

private:
    // The maps from the listed forms.
    void UpdateMaps();
    BOOL NameTakenByOther(const CString& name, const CElt* pExcept);
    // Asks for a name until it is free or the user cancels.
    BOOL AskName(LPCTSTR caption, const CString& prompt, CString& name, const CElt* pExcept);

    CReg* m_pReg;
    CMyButton m_previewButton;
    std::vector<std::unique_ptr<CElt>> m_elts;
    BOOL m_bBusy = FALSE;
};

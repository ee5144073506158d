// The New Form wizard: the first page takes the form's type and name, the second whether a
// form template makes the form (its wizard follows) or a user template is copied. The caller
// (the forms organiser) gives its working copies of the register's forms maps, which the name
// is checked against, and makes the form from the results (forms/NewUserForm.h).
#pragma once

#include "platform/window/CommonControls.h"
#include "platform/window/Controls.h"

#include "registers/FormHierarchy.h"

#include "ui/MyPropertySheet.h"

#include "forms/NewUserForm.h"

class CReg;
class CNewUserFormSheet;

class CNewUserFormBasePage : public CMyPropertyPage {
public:
    CNewUserFormBasePage(CNewUserFormSheet& sheet, UINT nIDTemplate) : CMyPropertyPage(nIDTemplate), m_sheet(sheet) {}

protected:
    CNewUserFormSheet& m_sheet;
};

class CNewUserFormTypeAndNamePage : public CNewUserFormBasePage {
public:
    explicit CNewUserFormTypeAndNamePage(CNewUserFormSheet& sheet);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnSetActive() override;
};

class CNewUserFormContentPage : public CNewUserFormBasePage {
public:
    explicit CNewUserFormContentPage(CNewUserFormSheet& sheet);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Fills both lists for the sheet's form type when it changed since.
    void FillLists();
    // Enables the list or the tree as the radios say, and names the Finish button.
    void UpdateEnabling();

    int m_nFilledType = -1;
    BOOL m_bInitialised = FALSE;
    CFormHierarchy m_hierarchy;
    CListBox m_list;
    CTreeCtrl m_tree;
};

class CNewUserFormSheet : public CMyPropertySheet {
public:
    explicit CNewUserFormSheet(CWnd* pParent = nullptr);

    // Starts on a form type the record kind has templates of.
    INT_PTR DoModal() override;
    BOOL HasTemplates(int nFormType) const;

    CReg* m_pReg = nullptr;
    CUserFormMaps m_maps;
    CString m_strFormName;
    int m_nFormType = FORMTYPE_DOCUMENT;
    BOOL m_bCreateNew = TRUE;
    CString m_strTemplateName;
    CString m_strUserTemplateName;
    CNewUserFormTypeAndNamePage m_typeAndNamePage;
    CNewUserFormContentPage m_contentPage;
};

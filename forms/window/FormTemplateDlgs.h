// The dialogs every form template shares: the choice of a template ("Select Form Type"), the
// block of layout and style controls a template's wizard embeds, and the plain wizard dialog
// of a template (dialog 518, "Configure Form"). A wizard only fills the template's choice; the
// template makes the form from it.
#pragma once

#include "platform/base/Array.h"
#include "platform/window/CommonControls.h"
#include "platform/window/Controls.h"

#include "database/FormTemplate.h"
#include "registers/FormHierarchy.h"

#include "ui/MyDialog.h"

#include <memory>

class CReg;

class CChooseFormTemplateDlg : public CMyDialog {
public:
    // The record kind's templates of the form type, in registration order.
    CChooseFormTemplateDlg(CReg& reg, int nFormType, BOOL bForForm, CWnd* pParent = nullptr);

    // With one template only, the dialog ends at once with OK and that template.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CStringArray m_names;
    CArray<int, int> m_numbers;
    BOOL m_bForForm;
    CString m_strChosen;
    CListBox m_list;
};

// The layout and style controls of a template's wizard, and the choice they edit.
class CFormTemplateCtrls {
public:
    CFormTemplateCtrls(CReg* pReg, CFormTemplate& tmpl, const CString& layout, int nStyle, BOOL bForForm);

    void Attach(CWnd* pOwner);
    void DoDataExchange(CDataExchange* pDX);
    // Enables the controls that offer a choice and sets the note of a template.
    void InitControls(CWnd* pOwner);
    CString GetChosenLayout() const;
    int GetChosenStyle() const;

    CWnd* m_pOwner = nullptr;
    CFormTemplate& m_template;
    // Builds the layout tree, made on first use.
    std::unique_ptr<CFormHierarchy> m_pHierarchy;
    CReg* m_pReg;
    BOOL m_bForForm;
    std::unique_ptr<CFormTemplateData> m_pData;
    CArray<int, int> m_styleNumbers;
    CStringArray m_styleNames;
    BOOL m_bInitialising = FALSE;

private:
    CWnd* Control(int nIDC) const;
    // The layout name of the tree's selected item; empty for none or a group.
    CString TreeSelection() const;
};

// The plain wizard of a template: a layout and a style.
class CFormTemplateDlg : public CMyDialog {
public:
    CFormTemplateDlg(CReg* pReg, CFormTemplate& tmpl, const CString& layout, int nStyle, BOOL bForForm,
                     CWnd* pParent = nullptr, UINT nIDTemplate = 0);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    BOOL m_bForForm;
    CFormTemplateCtrls m_ctrls;
};

// Runs the template's wizard over the choice: TRUE after OK with the choice filled.
bool RunFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                           std::unique_ptr<CFormTemplateData>& choice);

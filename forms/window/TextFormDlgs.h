// The text forms' dialogs: the properties of a text form (its printed title, its text and its
// maximum line length) and the wizard of a text form template ("Configure Form": the layout,
// the printed title and the maximum line length of the new form).
#pragma once

#include "platform/gdi/GdiObject.h"

#include "resources/forms/ids/TextFormDialogs.h"

#include "ui/MyPropertySheet.h"
#include "ui/controls/MyEdit.h"

#include "forms/TextForm.h"
#include "forms/TextFormTemplate.h"
#include "forms/window/FormDialogs.h"
#include "forms/window/FormTemplateDlgs.h"

class CTextFormPropertiesDlg : public CFormPropertiesDlg {
public:
    // Edits a copy of the form; the caller takes m_form back after OK.
    CTextFormPropertiesDlg(CWnd* pParent, const CString& caption, CReg* pReg, BOOL bForForm, const CTextForm& form);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CTextForm m_form;
    CString m_strCaption;
    CMyEdit m_textEdit;
    CFont m_fixedFont;
};

class CTextFormTemplateDlg : public CFormTemplateDlg {
public:
    // A dialog script of its own (0: "Configure Form") may add controls; the style is the
    // template's default for -1.
    CTextFormTemplateDlg(CReg* pReg, CFormTemplate& tmpl, const CString& layout, BOOL bForForm, CWnd* pParent = nullptr,
                         UINT nIDTemplate = 0, int nStyle = -1);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The text form part of the choice (the wizard's controls block).
    CTextFormData& FormData();

private:
    CTextFormData m_fallback;
};

// The wizard's controls as the first page of a sheet (dialog 544), for text templates whose
// wizard asks more on pages of their own.
class CTextFormTemplatePage : public CMyPropertyPage {
public:
    CTextFormTemplatePage(CReg* pReg, CFormTemplate& tmpl, const CString& layout, BOOL bForForm,
                          UINT nIDTemplate = IDD_TEXT_FORM_TEMPLATE_PAGE);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    CTextFormData& FormData();

    BOOL m_bForForm;
    CFormTemplateCtrls m_ctrls;

private:
    CTextFormData m_fallback;
};

// A text template's wizard sheet: its template page holds the choice the form is made from;
// the template's own pages follow it.
class CTextFormTemplateSheet : public CMyPropertySheet {
public:
    CTextFormTemplateSheet(CFormTemplate& tmpl, BOOL bForForm, CWnd* pParent = nullptr)
        : CMyPropertySheet(nullptr, tmpl.GetWizardTitle(bForForm), pParent)
    {}
    void AddTemplatePage(CTextFormTemplatePage* pPage)
    {
        m_pTemplatePage = pPage;
        AddPage(pPage);
    }
    CTextFormTemplatePage* GetTemplatePage() const { return m_pTemplatePage; }
    // After OK: the choice of the template page (null without one).
    std::unique_ptr<CFormTemplateData> TakeChoice();

private:
    CTextFormTemplatePage* m_pTemplatePage = nullptr;
};

// The properties dialog of text forms and the wizard of text form templates, for the form
// framework.
void InstallTextFormDialogs();

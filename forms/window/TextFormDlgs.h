// The text forms' dialogs: the properties of a text form (its printed title, its text and its
// maximum line length) and the wizard of a text form template ("Configure Form": the layout,
// the printed title and the maximum line length of the new form).
#pragma once

#include "platform/gdi/GdiObject.h"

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

// The properties dialog of text forms and the wizard of text form templates, for the form
// framework.
void InstallTextFormDialogs();

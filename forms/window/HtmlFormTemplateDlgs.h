// The wizards of HTML form templates: the plain one ("Configure Form", dialog 562: the style),
// and the HTML pedigree wizard (dialog 907): the generations' widths and details styles, the
// colours and fonts of the heading, the main details and the ancestors, pictures and the URL
// prefix of their files. The wizard works on its own copy of the template's settings, which
// the choice carries into the page the template writes.
#pragma once

#include "ui/controls/ColourButton.h"
#include "ui/controls/EllipsisTextButton.h"

#include "forms/AncHtmlFormTemplate.h"
#include "forms/window/FormTemplateDlgs.h"
#include "forms/window/GenSizesAndStylesCtrls.h"

class CHtmlFormTemplateDlg : public CFormTemplateDlg {
public:
    CHtmlFormTemplateDlg(CReg* pReg, CFormTemplate& tmpl, const CString& layout, int nStyle, BOOL bForForm,
                         CWnd* pParent = nullptr, UINT nIDTemplate = 0);
};

class CAncHtmlFormTemplateDlg : public CHtmlFormTemplateDlg {
public:
    CAncHtmlFormTemplateDlg(CReg* pReg, CAncHtmlFormTemplate& tmpl, const CString& layout, int nStyle, BOOL bForForm,
                            CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The dialog's copy of the settings (the choice's).
    CAncHtmlFormTemplateData& Settings();
    // The overall style the style box shows.
    int GetOverallStyle() const;
    // Both reset commands need a generation count of 1 to 6 in the edit.
    BOOL CanReset() const;
    // The overall style's styles for every generation and the heading; the widths stay.
    void ResetStyles();
    void ResetWidths();

    CGenSizesAndStylesCtrls m_gss;

private:
    void ShowHeading();
    void UpdateControls();

    CAncHtmlFormTemplate& m_ancTemplate;
    CAncHtmlFormTemplateData m_fallback;
    CEllipsisTextButton m_heading;
    CColourButton m_headingText, m_headingBack, m_mainText, m_mainBack, m_ancText;
};

bool RunAncHtmlFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                  std::unique_ptr<CFormTemplateData>& choice);

// The wizards of the HTML templates for the form framework.
void InstallHtmlFormTemplateWizards();

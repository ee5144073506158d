/*
 * Turns stored layout texts into new document forms in two stages. CreateChoice first settles the
 * layout and style and reads that layout's page settings into a choice, which can be changed
 * before use. CreateFormForView then makes the real form from the layout and lays the choice's
 * settings over whatever the layout brought. Layout texts are in the form's own saved format, so
 * AddSimpleTextLayout can make one by building a form and saving it.
 */
#include "forms/DocFormTemplate.h"

#include "foundation/Terms.h"

#include "forms/TextBoxes.h"

IMPLEMENT_DYNAMIC(CDocFormTemplate, CFormTemplate)

const char* const kLabelsFormHelp =
    "This form is designed for printing onto labels - i.e. sheets of paper that typically contain many labels "
    "arranged in a grid.\n\nIf you have not already done so, you should configure the type/size of labels you "
    "want to use.\n\nTo do this:\n1. Select 'Printer/Paper Properties' from the Form menu.\n2. Click the Labels "
    "option and select a Label type.\n3. If you have a printer with a manual feed tray, you may want to set things up "
    "so that when printing to labels the paper is automatically taken from the manual tray. To do this, click "
    "Specific Printer, ensure that the printer you want to use is selected in the list below, and then click the "
    "Setup button. At this point you will see the printer's own setup window where you should be able to select the "
    "manual feed tray. Then close the printer setup window.\n4. Click the Use Smallest Margins button.\n5. Click the "
    "Calibrate Printer button and follow the instructions given to ensure accurate printing onto the Labels.\n\n"
    "PLEASE NOTE: Labels will almost certainly not be displayed correctly within ~AppName~ until you have configured "
    "the printer in this way.";

const char* const kEnvelopeFormHelp =
    "This form is designed for printing onto envelopes.\n\nIf you have not already done so, you should configure the "
    "type of envelope you want to use.\n\nTo do this:\n1. Select 'Printer/Paper Properties' from the Form menu.\n2. "
    "Click Specific Printer, ensure that the printer you want to use is selected in the list below, and then click "
    "the Setup button. At this point you will see the printer's own setup window where you should be able to (a) "
    "select the envelope size, and optionally (b) select the manual feed tray (if your printer has one). Then close "
    "the printer setup window.\n3. Click the Use Smallest Margins button.\n4. Click the Calibrate Printer button and "
    "follow the instructions given to ensure accurate printing onto the envelopes.\n\nPLEASE NOTE: Envelopes will "
    "almost certainly not be displayed correctly within ~AppName~ until you have configured the printer in this way.";

void CDocFormTemplate::InitWizard()
{
    m_nWizardDialog = DOC_FORM_TEMPLATE_WIZARD_DIALOG;
    m_strWizardTitlePattern = "%sWizard";
    m_reserved = 0;
}

CDocFormData CDocFormTemplate::GetLayoutFormData(const CString& layoutName)
{
    // Has to come before GetLayoutText, because a layout is set up on first use and might have no
    // text until then.
    CallSetUpForLayout(layoutName);
    CDocForm form;
    // A failed load leaves the form half read; the reset defaults stand in for it.
    if (!form.LoadFromString(GetLayoutText(layoutName)))
        form.ResetContents();
    return form.m_data;
}

// Reads the layout as GetLayoutFormData does but keeps the whole form, boxes included, and changes
// just the configuration name. The work is done on a local form, so the stored layout stays as it
// was.
CString CDocFormTemplate::BuildSampleDefinition(const CString& layoutName, const CString& printerConfig)
{
    CallSetUpForLayout(layoutName);
    CDocForm form;
    if (!form.LoadFromString(GetLayoutText(layoutName)))
        form.ResetContents();
    form.m_data.SetPrinterConfigName(printerConfig);
    return form.SaveToString();
}

// An empty layout or a negative style means the template's current one. The choice's
// m_templateData is left null, which CreateFormForView later reads as the template's own settings.
std::unique_ptr<CFormTemplateData> CDocFormTemplate::CreateChoice(const CString& layout, int nStyle) const
{
    auto choice = std::make_unique<CDocFormTemplateChoice>();
    choice->m_strLayout = layout.IsEmpty() ? m_data.m_strLayout : layout;
    choice->m_nStyle = nStyle >= 0 ? nStyle : m_data.m_nStyle;
    // Layouts are set up on first use, which changes the template but not what it offers.
    auto* self = const_cast<CDocFormTemplate*>(this);
    self->CallSetUpForLayout(choice->m_strLayout);
    // A name that was empty before the setup is read again after it, in case the setup gave the
    // template a layout. This must be settled before the form data is fetched by that name.
    if (choice->m_strLayout.IsEmpty())
        choice->m_strLayout = m_data.m_strLayout;
    choice->m_formData = self->GetLayoutFormData(choice->m_strLayout);
    return choice;
}

void CDocFormTemplate::CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                                         const CString& param)
{
    auto* pDocForm = dynamic_cast<CDocForm*>(&form);
    auto* pDocChoice = dynamic_cast<const CDocFormTemplateChoice*>(&choice);
    // Both casts must succeed. With a plain choice there are no page settings to apply, so the
    // fallback leaves the form with what its layout gives and does not add the label or envelope
    // help or copy m_reserved.
    if (pDocForm && pDocChoice) {
        const CDocFormTemplateData& templateData =
            pDocChoice->m_templateData ? *pDocChoice->m_templateData : m_templateData;
        CreateForm(dwFlags, pReg, *pDocForm, choice, templateData, pDocChoice->m_formData, param);
        return;
    }
    CreateFormFromLayout(dwFlags, pReg, form, choice, param);
}

void CDocFormTemplate::CreateForm(DWORD dwFlags, CReg* pReg, CDocForm& form, const CFormTemplateData& layoutChoice,
                                  const CDocFormTemplateData&, const CDocFormData& formData, const CString& param)
{
    // The layout goes in first because the settings below replace the form's whole m_data; in the
    // other order the layout's own settings would win.
    CreateFormFromLayout(dwFlags, pReg, form, layoutChoice, param);
    // When just the number is wanted, the form data and the reserved value stay as the call above
    // left them.
    if (dwFlags & FORM_MAKE_NUMBER_ONLY)
        return;
    // The layout's load is not tested: the wizard's settings are the form's in every case.
    CDocFormData data(formData);
    // The match is on the exact configuration name. Under any other name the form keeps the help
    // text and key that came with the choice. The help is written to the local copy, so the
    // caller's choice is not changed and can be used again.
    if (data.m_printerConfig == "Default-Labels") {
        data.SetHelpText(ExpandTerms(kLabelsFormHelp));
        data.SetHelpKey("DisplayFormDesignedForLabels");
    } else if (data.m_printerConfig == "Default-Envelope") {
        data.SetHelpText(ExpandTerms(kEnvelopeFormHelp));
        data.SetHelpKey("DisplayFormDesignedForEnvelopes");
    }
    form.m_data.CopyFrom(data);
    form.m_reserved = m_reserved;
}

void CDocFormTemplate::AddSimpleTextLayout(LPCTSTR pszLayoutName, LPCTSTR pszMarkup, LPCTSTR pszStyle, int nNumber,
                                           LPCTSTR pszPrinterConfig)
{
    // The form is a scratch object: its saved text is what gets registered, so this layout is
    // later loaded the same way as any other.
    CDocForm form;
    form.m_data.SetPrinterConfigName(pszPrinterConfig);
    auto box = std::make_unique<CSimpleTextBox>("Text");
    // Filling the page, spanning and stretching belong together: the text starts with a full page
    // and can run on to further pages as it grows. Without the span flag, CheckDocFormPlacement
    // would report a box that crosses a page's bottom.
    box->m_data.SetFillPrintablePage();
    box->m_data.m_allowPageSpan = 1;
    box->m_data.m_stretchToFit = 1;
    box->m_simpleData.m_nPosition = 6;  // north-west: the text starts at the top left
    box->m_simpleData.m_strStyle = pszStyle ? pszStyle : "";
    box->m_simpleData.m_strText = ExpandTerms(pszMarkup ? pszMarkup : "");
    // The move empties the pointer, so every setting of the box has to be made above this line.
    form.AddBox(std::move(box));
    AddLayout(pszLayoutName, form.SaveToString(), nNumber, 1, 1);
}

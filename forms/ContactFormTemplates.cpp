#include "forms/ContactFormTemplates.h"

#include "database/EntConfig.h"

#include "forms/FieldCodeListings.h"
#include "forms/LogoBox.h"
#include "forms/MiscFormTemplates.h"
#include "forms/TextBoxes.h"
#include "records/contact/ContactForms.h"

#include <memory>

IMPLEMENT_DYNAMIC(CContactAddressDocFormTemplate, CDocFormTemplate)
IMPLEMENT_DYNAMIC(CContactEnvelopeDocFormTemplate, CContactAddressDocFormTemplate)
IMPLEMENT_DYNAMIC(CContactLabelDocFormTemplate, CContactAddressDocFormTemplate)

namespace {
// The compass position of the address: the centre of the envelope or label.
constexpr int kAddressPosition = 0;

CBoxPosition FromPageStart()
{
    CBoxPosition pos;
    pos.m_kind = CBoxPosition::posPageStart;
    pos.m_spacing = CBoxAmount::Fixed(0);
    return pos;
}
}  // namespace

CContactAddressDocFormTemplate::CContactAddressDocFormTemplate(bool bEnvelope)
    : CDocFormTemplate(GetContactPrintTemplate(bEnvelope).nFormKind, GetContactPrintTemplate(bEnvelope).name),
      m_bEnvelope(bEnvelope)
{
    m_nWizardDialog = GetContactPrintTemplate(bEnvelope).nWizardTemplate;
    // Envelopes and labels open ready for printing, not in design.
    m_reserved = 1;
}

void CContactAddressDocFormTemplate::AddAddressLayout(LPCTSTR pszName, bool bWithLogo)
{
    CDocForm form;
    form.m_data.SetPrinterConfigName(GetContactPrintTemplate(m_bEnvelope).printerName);
    auto address = std::make_unique<CSimpleTextBox>(kAddressBox);
    address->m_data.SetFillPrintablePage();
    if (bWithLogo) {
        auto logo = std::make_unique<CLogoBox>();
        logo->m_data.m_horz = FromPageStart();
        logo->m_data.m_vert = FromPageStart();
        logo->m_data.m_width = CBoxAmount::Percent(40);
        logo->m_data.m_height = CBoxAmount::Percent(15);
        const int logoId = form.AddBox(std::move(logo));
        address->m_data.m_vert.m_kind = CBoxPosition::posAfter;
        address->m_data.m_vert.m_refId = logoId;
        address->m_data.m_height = CBoxAmount::Percent(85);
    }
    form.AddBox(std::move(address));
    AddLayout(pszName, form.SaveToString(), -1, 1, 1);
}

void CContactAddressDocFormTemplate::AdjustNewForm(CReg*, CForm& form, int nStyle, const CString&)
{
    auto* pDocForm = dynamic_cast<CDocForm*>(&form);
    auto* pBox = pDocForm ? dynamic_cast<CSimpleTextBox*>(pDocForm->FindBox(kAddressBox)) : nullptr;
    if (!pBox)
        return;
    pBox->m_simpleData.m_nPosition = kAddressPosition;
    pBox->m_simpleData.m_strStyle = GetContactPrintTemplate(m_bEnvelope).textStyle;
    pBox->m_simpleData.m_strText = GetContactPrintStyleText(m_bEnvelope, nStyle);
}

CContactEnvelopeDocFormTemplate::CContactEnvelopeDocFormTemplate() : CContactAddressDocFormTemplate(true)
{
    const auto& layouts = GetContactPrintTemplate(true).layouts;
    AddAddressLayout(layouts[0], false);
    AddAddressLayout(layouts[1], true);
}

CContactLabelDocFormTemplate::CContactLabelDocFormTemplate() : CContactAddressDocFormTemplate(false)
{
    AddAddressLayout(GetContactPrintTemplate(false).layouts[0], false);
}

// ---- Registration ----------------------------------------------------------------------------

void RegisterContactLabelTemplate(CEntConfig& config)
{
    auto* pLabel = new CContactLabelDocFormTemplate;
    config.AddFormTemplate(pLabel);
    const auto& styles = GetContactPrintTemplate(false).styles;
    for (int i = 0; i < int(styles.size()); ++i)
        config.AddSampleForms(pLabel, i, styles[size_t(i)], nullptr);
    config.SetSampleFormTitle(pLabel, "Label - Name & Address", "Sample Label", FALSE);
}

void RegisterContactEnvelopeTemplate(CEntConfig& config)
{
    auto* pEnvelope = new CContactEnvelopeDocFormTemplate;
    config.AddFormTemplate(pEnvelope);
    // Both styles' samples carry the logo: their names are the style's with " & Logo".
    const CString spec = FormatSampleFormSpec("Name & Address & Logo", " & Logo", "", 0, "", "");
    const auto& styles = GetContactPrintTemplate(true).styles;
    for (int i = 0; i < int(styles.size()); ++i)
        config.AddSampleForms(pEnvelope, i, styles[size_t(i)], spec);
    config.SetSampleFormTitle(pEnvelope, "Envelope - Name & Address & Logo", "Sample Envelope", FALSE);
}

void RegisterContactFormTemplates(CEntConfig& c)
{
    // [Record Details] the document template with sample forms 0 "Admin", 1 "All Details",
    // 2 "Notes", 3 "User Defined Fields", their markup from the kind's details rows.

    RegisterContactLabelTemplate(c);
    RegisterContactEnvelopeTemplate(c);

    // [Letters] "Letter" in the category "Letters" with the database owner's letterhead; sample
    // forms 2 "Change of Address", 1 "Sample", 0 "Blank" (CContactEnt::GetSampleFormText).

    // [Other document] "Custom Form" (code 103) with the Logo, Text and Multipart Text palette
    // and sample 0 "FixedStyle".

    auto* pMerge = new CGizmoDocFormTemplate("Merge");
    c.AddFormTemplate(pMerge);
    AddPageCountChoices(*pMerge, CGizmoDocFormTemplate::kPageBoxes, 0, c);

    // [Record Details] the text template with the same four sample forms.

    c.AddFormTemplate(new CBlankTextFormTemplate("<FullName>"));

    // The document and text templates of the contact's associated animals.
    RegisterContactListingFormTemplates(c);

    // [Titles] "All Details" (the default), "Admin" and "Notes" of both Record Details
    // templates; "Change of Address" and "Sample Letter" of the letter.
}

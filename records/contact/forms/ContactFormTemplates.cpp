/*
 * Builds the contact's form templates and adds them to its configuration, with
 * RegisterContactFormTemplates as the way in. Envelopes and labels share a base class that takes
 * its settings from GetContactPrintTemplate, selected by one flag. Their layouts are composed
 * once, in the constructors, and saved as strings; AdjustNewForm later finds the address box in a
 * new form by its id and gives it text and style. The record details, the letter and the custom
 * form have no class here: their names, styles and boxes are filled into structures and passed to
 * shared registration functions.
 */
#include "records/contact/forms/ContactFormTemplates.h"

#include "database/EntConfig.h"

#include "forms/FieldCodeListings.h"
#include "forms/LetterTemplates.h"
#include "forms/LogoBox.h"
#include "forms/MiscFormTemplates.h"
#include "forms/OtherDocTemplate.h"
#include "forms/RecordDetailsTemplates.h"
#include "forms/TextBoxes.h"
#include "records/contact/ContactForms.h"

#include <memory>

// Gives the classes runtime type information. The second argument must name the direct base, as
// the chain of types is followed through it.
IMPLEMENT_DYNAMIC(CContactAddressDocFormTemplate, CDocFormTemplate)
IMPLEMENT_DYNAMIC(CContactEnvelopeDocFormTemplate, CContactAddressDocFormTemplate)
IMPLEMENT_DYNAMIC(CContactLabelDocFormTemplate, CContactAddressDocFormTemplate)

namespace {
// The compass position of the address: the centre of the envelope or label.
constexpr int kAddressPosition = 0;

// A position at the very start of the page with no spacing, used for both directions of the logo.
CBoxPosition FromPageStart()
{
    CBoxPosition pos;
    pos.m_kind = CBoxPosition::posPageStart;
    pos.m_spacing = CBoxAmount::Fixed(0);
    return pos;
}
}  // namespace

// The base class is constructed before m_bEnvelope is set, so its arguments are taken from the
// parameter. The member keeps the choice for the methods that run later.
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
    // AdjustNewForm looks the box up by this id; with another one the new form would keep an
    // address box without text.
    auto address = std::make_unique<CSimpleTextBox>(kAddressBox);
    address->m_data.SetFillPrintablePage();
    if (bWithLogo) {
        auto logo = std::make_unique<CLogoBox>();
        logo->m_data.m_horz = FromPageStart();
        logo->m_data.m_vert = FromPageStart();
        logo->m_data.m_width = CBoxAmount::Percent(40);
        logo->m_data.m_height = CBoxAmount::Percent(15);
        // The logo has to be added before the address is placed, because AddBox returns the id
        // that the address refers to.
        const int logoId = form.AddBox(std::move(logo));
        address->m_data.m_vert.m_kind = CBoxPosition::posAfter;
        address->m_data.m_vert.m_refId = logoId;
        // With the logo's 15 percent this makes up the full height, so the two boxes share the
        // page without overlapping.
        address->m_data.m_height = CBoxAmount::Percent(85);
    }
    // The box is handed over here and the local pointer is empty afterwards, so all its settings
    // must be made above.
    form.AddBox(std::move(address));
    // The layout is kept as text; the form itself was only needed to produce it.
    AddLayout(pszName, form.SaveToString(), -1, 1, 1);
}

void CContactAddressDocFormTemplate::AdjustNewForm(CReg*, CForm& form, int nStyle, const CString&)
{
    auto* pDocForm = dynamic_cast<CDocForm*>(&form);
    auto* pBox = pDocForm ? dynamic_cast<CSimpleTextBox*>(pDocForm->FindBox(kAddressBox)) : nullptr;
    // A form of another type, or one without the address box, is left unchanged.
    if (!pBox)
        return;
    pBox->m_simpleData.m_nPosition = kAddressPosition;
    pBox->m_simpleData.m_strStyle = GetContactPrintTemplate(m_bEnvelope).textStyle;
    // The text depends on the style and is put in only now, so one saved layout serves all styles.
    pBox->m_simpleData.m_strText = GetContactPrintStyleText(m_bEnvelope, nStyle);
}

CContactEnvelopeDocFormTemplate::CContactEnvelopeDocFormTemplate() : CContactAddressDocFormTemplate(true)
{
    const auto& layouts = GetContactPrintTemplate(true).layouts;
    // The first layout name stands for the address alone, the second for the address below a logo.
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
    // The pointer is used again after the template has been added, to say which template the
    // samples and the title belong to.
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

namespace {
void RegisterContactRecordDetails(CEntConfig& config)
{
    CRecordDetailsForms forms;
    for (const char* name : {"Admin", "All Details", "Notes", "User Defined Fields"})
        forms.m_styleNames.Add(name);
    // A selection in an order of its own: "User Defined Fields" is a style but is not among the
    // shown titles.
    for (const char* title : {"All Details", "Admin", "Notes"})
        forms.m_shownTitles.Add(title);
    forms.m_strDefaultTitle = "All Details";
    forms.m_strTextRecordTitle = "<FullName>";
    RegisterRecordDetailsFormTemplates(config, forms);
}

void RegisterContactLetter(CEntConfig& config)
{
    CLetterTemplateForms letter = MakeLetterForms(1, "$LicencedUser", CLetterDocFormTemplateBase::pictureNone);
    // The numbers are those that CContactEnt::GetSampleFormText takes; 0 yields an empty body.
    // Only the other two styles are given a title below.
    letter.m_styles = {{2, "Change of Address"}, {1, "Sample"}, {0, "Blank"}};
    letter.m_titles = {{"Change of Address", "Change of Address"}, {"Sample", "Sample Letter"}};
    RegisterLetterFormTemplate(config, letter);
}

void FillContactCustomFormPalette(COtherDocFormTemplate& t)
{
    CStringArray defs;
    // The order of the definitions fixes the bits used below: the logo is bit 0, the text bit 1
    // and the multipart text bit 2. A definition put in ahead of these would shift all the masks.
    defs.Add(MakeLogoBoxDef("Logo", "Logo", TRUE, 1, 1));
    defs.Add(MakeTextBoxDef("Text", "Text", TRUE, 1, 1, "Normal", 6, ""));
    defs.Add(MakeMultipartTextBoxDef("Multipart Text", "Multipart Text", TRUE, 1, 1, "Normal"));
    t.SetBoxDefs(defs);
    // The logo heads the form once and never stands in its body; the texts go anywhere.
    constexpr unsigned kLogo = 1u << 0;
    t.m_uniqueInHeader = kLogo;
    t.m_uniqueInBody = kLogo;
    t.m_notInBoth = kLogo;
    t.m_neverInBody = kLogo;
    t.m_neverInHeader = 0;
    // 0x7 is 1 + 2 + 4, all three boxes; 0x6 is 2 + 4, the two texts without the logo.
    t.m_headerPositions[0] = 0x7;                                                    // any of the three first
    t.m_headerPositions[1] = t.m_headerPositions[2] = t.m_headerPositions[3] = 0x6;  // then texts
}
}  // namespace

void RegisterContactFormTemplates(CEntConfig& c)
{
    // "Record Details", document and text (headed "<FullName>"), with the samples 0 "Admin",
    // 1 "All Details", 2 "Notes", 3 "User Defined Fields"; the text template comes first of the
    // text templates as both are added together.
    RegisterContactRecordDetails(c);

    RegisterContactLabelTemplate(c);
    RegisterContactEnvelopeTemplate(c);

    // "Letter" with the database owner's letterhead; its bodies are the kind's sample letters.
    RegisterContactLetter(c);
    // Passes the function itself and not a filled palette, so the registration decides when it is
    // called and for which template.
    RegisterCustomFormTemplate(c, &FillContactCustomFormPalette);

    RegisterMergeFormTemplate(c);

    c.AddFormTemplate(new CBlankTextFormTemplate(nullptr, "<FullName>"));

    // The document and text templates of the contact's associated animals.
    RegisterContactListingFormTemplates(c);
}

/*
 * Makes pedigree and certificate forms from a layout, an overall style and a short layout code,
 * and registers their named variants. CreateChoice hands out a copy of the template's chart
 * settings, which the wizard may change. CreateFormForView passes such a choice to MakeForm, which
 * builds the form, applies the code to a further copy and stores the result in the form's boxes.
 * CreateStandardForms writes the same codes that ApplyLayoutCode reads, so the grid letters must
 * agree between the two.
 */
#include "forms/RectAncDocFormTemplate.h"

#include "foundation/NumberText.h"

#include "database/EntConfig.h"

#include "forms/DetailsBox.h"
#include "forms/RectAncBox.h"
#include "typeset/StyleConfig.h"

IMPLEMENT_DYNAMIC(CRectAncDocFormTemplate, CDocFormTemplate)

namespace {

// The letter goes into layout codes and the word into variant names. Stock forms are found by
// comparing whole names, so a changed word would no longer match their lists.
struct SGrid {
    char letter;
    const char* word;
};
// The order in which the variants of a layout are listed.
constexpr SGrid kVariantGrids[] = {{'t', "Table"}, {'x', "Boxed"}, {'k', "Bracketed"}, {'v', "Variable Table"}};

}  // namespace

// The default alignment is saved around Clear because it depends on the kind of form and must
// outlive the reset. The widths come last, since they depend on the generation count set here.
void CRectAncDocFormTemplateData::ResetForTemplate()
{
    m_settings.m_nGenerations = 3;
    const int align = m_mainDetails.m_nDefaultAlign;
    m_mainDetails.Clear();
    m_mainDetails.m_nDefaultAlign = align;
    m_settings.ResetWidths();
}

CRectAncDocFormTemplate::CRectAncDocFormTemplate(int nType, int nFormKindNumber, LPCTSTR pszName)
    : CDocFormTemplate(nFormKindNumber, pszName), m_nType(nType)
{
    m_ancData.ResetForTemplate();
    m_ancData.ResetForTemplate();
    // The text put in for %s has to bring its own trailing space: an empty one gives "Pedigree
    // Wizard". Other types keep the pattern the base constructor left.
    switch (nType) {
    case ratt_pedigree1:
    case ratt_pedigree:
        m_strWizardTitlePattern = "Pedigree %sWizard";
        break;
    case ratt_mating_certificate:
        m_strWizardTitlePattern = "Mating Certificate %sWizard";
        break;
    case ratt_litter_certificate:
        m_strWizardTitlePattern = "Litter Certificate %sWizard";
        break;
    case ratt_litter_pedigree:
        m_strWizardTitlePattern = "Litter Pedigree %sWizard";
        break;
    case ratt_trial_mating_pedigree:
        m_strWizardTitlePattern = "Trial Mating Pedigree %sWizard";
        break;
    default:
        break;
    }
    // Certificates centre their main details; pedigrees start them at the bottom left.
    m_ancData.m_mainDetails.m_nDefaultAlign =
        (nType == ratt_mating_certificate || nType == ratt_litter_certificate) ? 0 : 8;
}

// The base makes a choice of its own class, so its parts are copied into the derived one. A field
// added to the base choice has to be copied here too, or it stays at its default.
std::unique_ptr<CFormTemplateData> CRectAncDocFormTemplate::CreateChoice(const CString& layout, int nStyle) const
{
    auto base = CDocFormTemplate::CreateChoice(layout, nStyle);
    auto choice = std::make_unique<CRectAncDocFormTemplateChoice>();
    // The cast is unchecked and relies on the base creating a CDocFormTemplateChoice.
    auto* pBase = static_cast<CDocFormTemplateChoice*>(base.get());
    choice->m_strLayout = pBase->m_strLayout;
    choice->m_nStyle = pBase->m_nStyle;
    choice->m_formData = pBase->m_formData;
    choice->m_details = m_ancData;
    // As the wizard's Details page starts: the styles of the overall style chosen. A sample form
    // made without the wizard would otherwise show the name alone in its "Details" box.
    ResetStyles(choice->m_details,
                choice->m_nStyle >= 0 ? choice->m_nStyle : CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE);
    return choice;
}

void CRectAncDocFormTemplate::CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                                                const CString& param)
{
    // Both the form and the choice must have the expected class; with either one different the
    // base makes the form and the chart settings are not applied.
    auto* pDocForm = dynamic_cast<CDocForm*>(&form);
    auto* pChoice = dynamic_cast<const CRectAncDocFormTemplateChoice*>(&choice);
    if (pDocForm && pChoice) {
        MakeForm(dwFlags, pReg, *pDocForm, *pChoice, pChoice->m_details, param);
        return;
    }
    CDocFormTemplate::CreateFormForView(dwFlags, pReg, form, choice, param);
}

// The letter and the count are judged separately: "k9" switches to brackets but keeps the count,
// "t" alone changes just the grid, and an unknown letter followed by 5 still sets five
// generations.
void CRectAncDocFormTemplate::ApplyLayoutCode(CRectAncBoxData& settings, const CString& layoutCode, int nOverallStyle)
{
    if (layoutCode.IsEmpty())
        return;
    switch (layoutCode[0]) {
    case 'x':
        settings.m_nGridStyle = rag_boxes;
        break;
    case 't':
        settings.m_nGridStyle = rag_table;
        break;
    case 'v':
        settings.m_nGridStyle = rag_variable_table;
        break;
    case 'k':
        settings.m_nGridStyle = rag_bracketed;
        break;
    default:
        break;
    }
    int n = 0;
    if (layoutCode.GetLength() > 1 && ParseIntValue(layoutCode.Mid(1), n) && n >= RECTANC_MIN_GENERATIONS &&
        n <= RECTANC_MAX_GENERATIONS) {
        // The count is set before the widths and styles are reset for it. Both resets happen even
        // when the count is unchanged, so widths chosen earlier are replaced.
        settings.m_nGenerations = n;
        settings.ResetWidths();
        settings.ApplyToAll(nOverallStyle);
    }
}

void CRectAncDocFormTemplate::ResetStyles(CRectAncDocFormTemplateData& data, int nOverallStyle) const
{
    data.m_settings.ApplyToAll(nOverallStyle);
    InitStyleConfigForKind(m_nType, nOverallStyle, data.m_mainDetails);
}

void CRectAncDocFormTemplate::MakeForm(DWORD dwFlags, CReg* pReg, CDocForm& form, const CDocFormTemplateChoice& choice,
                                       const CRectAncDocFormTemplateData& details, const CString& layoutCode)
{
    CreateForm(dwFlags, pReg, form, choice, details, choice.m_formData, layoutCode);
    if (dwFlags & FORM_MAKE_NUMBER_ONLY)
        return;
    // A copy, so that the layout code does not change the caller's details, which can then serve
    // for another code.
    CRectAncBoxData settings = details.m_settings;
    const int overall = choice.m_nStyle >= 0 ? choice.m_nStyle : CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE;
    ApplyLayoutCode(settings, layoutCode, overall);
    // The boxes are looked up by name and class; a form without a matching one is left as it is.
    if (auto* pChart = dynamic_cast<CRectAncBox*>(form.FindBox("Ancestors")))
        pChart->m_settings = settings;
    if (auto* pDetails = dynamic_cast<CDetailsBox*>(form.FindBox("Details"))) {
        pDetails->m_details.m_nUseCustomStyle = 0;
        pDetails->m_details.m_style = details.m_mainDetails;
    }
}

// The stock arrays run in parallel. m_stockStyleSets is read without a length check and must be as
// long as m_stockNames, while names, default marks, titles and flags may be shorter and then count
// as empty or FALSE.
void CRectAncDocFormTemplate::CreateStandardForms(CEntConfig& config, const CRectAncStandardForms& forms)
{
    config.AddFormTemplate(this);
    CStringArray layouts;
    CArray<int, int> kinds;
    GetLayouts(layouts, kinds);
    for (INT_PTR i = 0; i < forms.m_styleSets.GetSize(); ++i) {
        const int set = forms.m_styleSets[i];
        const BOOL isDefault = i < forms.m_styleIsDefault.GetSize() && forms.m_styleIsDefault[i];
        CStringArray specs;
        for (INT_PTR f = 0; f < layouts.GetSize(); ++f)
            for (const SGrid& grid : kVariantGrids)
                for (INT_PTR g = 0; g < forms.m_generations.GetSize(); ++g) {
                    // Counts should lie within 3 to 8: ApplyLayoutCode ignores others, and the
                    // form would then not have the number of generations its name gives.
                    const int count = forms.m_generations[g];
                    CString name;
                    name.Format("%s, %s - %d G", grid.word, layouts[f].GetString(), count);
                    // The default set contributes its Table variant with the default count, for
                    // layouts whose kind is not 0. Any other variant needs a stock entry with the
                    // same style set and the same name.
                    BOOL wanted =
                        isDefault && count == forms.m_nDefaultGenerations && kinds[f] != 0 && grid.letter == 't';
                    for (INT_PTR k = 0; !wanted && k < forms.m_stockNames.GetSize(); ++k)
                        wanted = forms.m_stockStyleSets[k] == set && forms.m_stockNames[k] == name;
                    if (!wanted)
                        continue;
                    CString code;
                    // Gives codes such as "t3" or "k5".
                    code.Format("%c%d", grid.letter, count);
                    specs.Add(FormatSampleFormSpec(layouts[f], " - " + name, forms.m_strPrinterConfig, 0, code, ""));
                }
        if (specs.GetSize())
            config.AddSampleForms(this, set, i < forms.m_styleNames.GetSize() ? forms.m_styleNames[i] : CString(),
                                  JoinWithSemicolons(specs));
    }
    for (INT_PTR k = 0; k < forms.m_stockNames.GetSize(); ++k) {
        // The last part has to equal the variant name built in the loop above, as the title is set
        // by this composed name.
        const CString display =
            GetName() + " - " + DescribeStyleOptions(forms.m_stockStyleSets[k]) + " - " + forms.m_stockNames[k];
        config.SetSampleFormTitle(this, display, k < forms.m_stockTitles.GetSize() ? forms.m_stockTitles[k] : CString(),
                                  k < forms.m_stockFlags.GetSize() ? BOOL(forms.m_stockFlags[k]) : FALSE);
    }
}

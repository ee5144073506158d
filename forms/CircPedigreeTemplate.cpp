/*
 * Makes circular pedigree forms from a template's choices and registers that template with its
 * layouts and sample forms. CreateChoice copies the template's chart settings into a choice;
 * MakeForm builds the form from it and then writes the settings into the boxes named "Ancestors"
 * and "Details". A sample form carries its generation count as a text parameter, which MakeForm
 * reads back to replace the choice's count. Registration adds the layouts to the template before
 * it makes the samples, because the sample specs are built from the layout list.
 */
#include "forms/CircPedigreeTemplate.h"

#include "foundation/NumberText.h"

#include "database/EntConfig.h"

#include "forms/CircAncBox.h"
#include "forms/DetailsBox.h"
#include "typeset/StyleConfig.h"

IMPLEMENT_DYNAMIC(CCircAncDocFormTemplate, CDocFormTemplate)

CCircAncDocFormTemplateData::CCircAncDocFormTemplateData()
{
    // ResetSizes works from the count, so the count is set first.
    m_settings.m_nGenerations = 3;
    m_settings.ResetSizes();
    m_heading.Clear();
}

// " 5 " gives 5. Empty text, text that isn't a number, and counts such as 2 or 9 return FALSE and
// leave n as it was.
BOOL ReadCircAncGenerations(const CString& text, int& n)
{
    CString t = text;
    t.Trim();
    int value = 0;
    if (t.IsEmpty() || !ParseIntValue(t, value) || value < CIRCANC_MIN_GENERATIONS || value > CIRCANC_MAX_GENERATIONS)
        return FALSE;
    n = value;
    return TRUE;
}

CCircAncDocFormTemplate::CCircAncDocFormTemplate(int nStyleKind, int nFormKindNumber, LPCTSTR pszName)
    : CDocFormTemplate(nFormKindNumber, pszName), m_nStyleKind(nStyleKind)
{
    if (nStyleKind == 1 || nStyleKind == 2)
        m_strWizardTitlePattern = "Circular Pedigree %sWizard";
}

// A count outside the range, such as 0, keeps the one already in data; the sizes are reset either
// way.
void CCircAncDocFormTemplate::ResetSizes(CCircAncDocFormTemplateData& data, int nGenerations)
{
    if (nGenerations >= CIRCANC_MIN_GENERATIONS && nGenerations <= CIRCANC_MAX_GENERATIONS)
        data.m_settings.m_nGenerations = nGenerations;
    data.m_settings.ResetSizes();
}

// Sets both the chart's styles and the heading's, so that they come from the same overall style. A
// count of 0 means the one already in data.
void CCircAncDocFormTemplate::ResetStyles(CCircAncDocFormTemplateData& data, int nGenerations, int nOverallStyle) const
{
    if (nGenerations >= CIRCANC_MIN_GENERATIONS && nGenerations <= CIRCANC_MAX_GENERATIONS)
        data.m_settings.m_nGenerations = nGenerations;
    data.m_settings.ApplyDefaultStyles(nOverallStyle);
    InitStyleConfigForKind(m_nStyleKind, nOverallStyle, data.m_heading);
}

std::unique_ptr<CFormTemplateData> CCircAncDocFormTemplate::CreateChoice(const CString& layout, int nStyle) const
{
    auto base = CDocFormTemplate::CreateChoice(layout, nStyle);
    auto choice = std::make_unique<CCircAncDocFormTemplateChoice>();
    // Assigns just the base part of the choice, so the circular details have to be set separately
    // below.
    static_cast<CDocFormTemplateChoice&>(*choice) = static_cast<const CDocFormTemplateChoice&>(*base);
    choice->m_details = m_circData;
    // A negative style means that none was chosen, and the default overall style stands in for it.
    ResetStyles(choice->m_details, 0,
                choice->m_nStyle >= 0 ? choice->m_nStyle : CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE);
    return choice;
}

// A form or choice of another type is handed to the base class, which makes the form without the
// circular settings.
void CCircAncDocFormTemplate::CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                                                const CString& param)
{
    auto* pDocForm = dynamic_cast<CDocForm*>(&form);
    auto* pChoice = dynamic_cast<const CCircAncDocFormTemplateChoice*>(&choice);
    if (pDocForm && pChoice) {
        MakeForm(dwFlags, pReg, *pDocForm, *pChoice, pChoice->m_details, param);
        return;
    }
    CDocFormTemplate::CreateFormForView(dwFlags, pReg, form, choice, param);
}

void CCircAncDocFormTemplate::MakeForm(DWORD dwFlags, CReg* pReg, CDocForm& form, const CDocFormTemplateChoice& choice,
                                       const CCircAncDocFormTemplateData& details, const CString& param)
{
    CreateForm(dwFlags, pReg, form, choice, details, choice.m_formData, param);
    // A call for the number alone ends here, before any box is looked up or changed.
    if (dwFlags & FORM_MAKE_NUMBER_ONLY)
        return;
    // Works on a copy, so a count from param applies to this form and leaves the choice as it was.
    CCircAncDocFormTemplateData data = details;
    int n = 0;
    if (!param.IsEmpty() && ReadCircAncGenerations(param, n)) {
        // A valid count such as "4" replaces the sizes and styles of the choice with the defaults
        // for four generations. With an empty or invalid param the choice's own settings go
        // through unchanged.
        ResetSizes(data, n);
        ResetStyles(data, n, choice.m_nStyle >= 0 ? choice.m_nStyle : CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE);
    }
    // Every layout of the template has the chart; a form without one keeps its boxes.
    if (auto* pChart = dynamic_cast<CCircAncBox*>(form.FindBox("Ancestors")))
        pChart->m_settings = data.m_settings;
    if (auto* pDetails = dynamic_cast<CDetailsBox*>(form.FindBox("Details"))) {
        pDetails->m_details.m_nUseCustomStyle = 0;
        pDetails->m_details.m_style = data.m_heading;
    }
}

// For each option set, gathers the samples to offer as layout and generation count pairs, then
// assigns the titles. The parallel arrays may differ in length: a missing mark counts as not
// basic, a missing name or title as empty, and a missing flag as FALSE.
void CCircAncDocFormTemplate::RegisterGenerationSampleForms(
    CEntConfig& config, const CArray<int, int>& generations, int nDefaultGenerations, LPCTSTR pszPrinterConfig,
    const CArray<int, int>& optionSets, const CStringArray& optionNames, const CArray<int, int>& basicMarks,
    const CArray<int, int>& sampleOptionSets, const CStringArray& sampleNames, const CStringArray& sampleTitles,
    const CArray<int, int>& sampleTitleFlags)
{
    config.AddFormTemplate(this);
    CStringArray layouts;
    CArray<int, int> values;
    GetLayouts(layouts, values);
    for (INT_PTR i = 0; i < optionSets.GetSize(); ++i) {
        const int set = optionSets[i];
        const bool basic = i < basicMarks.GetSize() && basicMarks[i] != 0;
        CStringArray specs;
        for (INT_PTR l = 0; l < layouts.GetSize(); ++l)
            for (INT_PTR g = 0; g < generations.GetSize(); ++g) {
                const int n = generations[g];
                CString name, count;
                name.Format("%s - %d G", layouts[l].GetString(), n);
                // A basic option set gets the default count for layouts whose value isn't 0. Other
                // pairs get in when a listed sample has both this option set and exactly this
                // name, such as "No header boxes - 5 G".
                bool wanted = basic && n == nDefaultGenerations && values[l] != 0;
                for (INT_PTR k = 0; !wanted && k < sampleOptionSets.GetSize() && k < sampleNames.GetSize(); ++k)
                    wanted = sampleOptionSets[k] == set && sampleNames[k] == name;
                if (!wanted)
                    continue;
                count.Format("%d", n);
                // The count travels as the sample's parameter text, the form in which MakeForm
                // reads it.
                specs.Add(FormatSampleFormSpec(layouts[l], " - " + name, pszPrinterConfig, 0, count, ""));
            }
        config.AddSampleForms(this, set, i < optionNames.GetSize() ? optionNames[i] : CString(),
                              JoinWithSemicolons(specs));
    }
    // Runs after the samples are added. The display name puts the template name, the described
    // options and the sample name together.
    for (INT_PTR k = 0; k < sampleOptionSets.GetSize() && k < sampleNames.GetSize(); ++k) {
        const CString display = GetName() + " - " + DescribeStyleOptions(sampleOptionSets[k]) + " - " + sampleNames[k];
        config.SetSampleFormTitle(this, display, k < sampleTitles.GetSize() ? sampleTitles[k] : CString(),
                                  k < sampleTitleFlags.GetSize() ? BOOL(sampleTitleFlags[k]) : FALSE);
    }
}

// The template is allocated here and not deleted: the registration at the end passes it to config,
// which keeps working with the pointer.
void RegisterCircPedigreeFormTemplates(CEntConfig& config, const PedigreeLayoutBuilder& buildLayouts)
{
    auto* pTemplate = new CCircAncDocFormTemplate(2);
    pTemplate->SetDescription("Pedigree - Circular Pedigree");
    pTemplate->m_strSingularCategory = "Pedigree Layout";
    pTemplate->m_strPluralCategory = "Pedigree Layouts";

    CCircAncBox model;
    if (buildLayouts) {
        buildLayouts(*pTemplate, model);
    } else {
        // Without the header layouts the chart fills the page on its own.
        CDocForm form;
        form.m_data.SetPrinterConfigName("Default-Portrait");
        auto chart = std::make_unique<CCircAncBox>(model);
        chart->m_data.SetFillPrintablePage();
        form.AddBox(std::move(chart));
        // The layout is stored as text, so the local form can go out of scope afterwards.
        pTemplate->AddLayout("No header boxes", form.SaveToString(), -1, 1, 1);
    }

    CArray<int, int> generations;
    for (int n : {3, 4, 5})
        generations.Add(n);
    CArray<int, int> sets, basic;
    CStringArray names;
    ListStyleConfigOptions(sets, names, basic, 0);
    CArray<int, int> sampleSets, titleFlags;
    CStringArray sampleNames, titles;
    const int defaultSet = DefaultStyleCode();
    // A sample name must be a layout's name followed by " - ", a count from the list above and "
    // G", or it matches nothing. "Details+Picture" therefore depends on buildLayouts adding a
    // layout of that name. The inbreeding flag puts this sample under a different option set from
    // the next one.
    sampleSets.Add(defaultSet | STYLECODE_INBREEDING), sampleNames.Add("Details+Picture - 4 G"),
        titles.Add("4 G Picture, Inbreeding"), titleFlags.Add(0);
    sampleSets.Add(defaultSet), sampleNames.Add("No header boxes - 5 G"), titles.Add("5 G No Header"),
        titleFlags.Add(0);
    pTemplate->RegisterGenerationSampleForms(config, generations, 3, "Default-Portrait", sets, names, basic, sampleSets,
                                             sampleNames, titles, titleFlags);
}

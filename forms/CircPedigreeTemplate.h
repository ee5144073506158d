#pragma once
// The circular pedigree template: document forms whose main box is a circular ancestor chart
// named "Ancestors", usually under a "Details" heading box and other header boxes. The wizard's
// settings (the chart's generations, ring sizes, styles, colours and lines, and the heading's
// details style) go into those boxes of the form it makes; a sample form's parameter, a count
// of 3 to 8, gives the chart its generations.
#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "foundation/StyleSpec.h"

#include "forms/CircAncBoxData.h"
#include "forms/DocFormTemplate.h"

#include <functional>

class CBox;
class CEntConfig;

class CCircAncDocFormTemplateData : public CDocFormTemplateData {
public:
    // Three generations with their sizes, the heading cleared.
    CCircAncDocFormTemplateData();

    CCircAncBoxData m_settings;
    CStyleSpec m_heading;
};

// The choice of the template's wizard: the base's with the chart and heading settings.
class CCircAncDocFormTemplateChoice : public CDocFormTemplateChoice {
public:
    CCircAncDocFormTemplateData m_details;
};

// Reads a whole number of generations a circular chart can show (3 to 8).
BOOL ReadCircAncGenerations(const CString& text, int& n);

class CCircAncDocFormTemplate : public CDocFormTemplate {
    DECLARE_DYNAMIC(CCircAncDocFormTemplate)
public:
    static constexpr int kFormKindNumber = 40;
    static constexpr int kMainPageDialog = 701;     // IDD_CIRC_ANC_TEMPLATE_LAYOUT
    static constexpr int kDetailsPageDialog = 933;  // IDD_CIRC_ANC_TEMPLATE_DETAILS

    // The style kind of the "Details" box: 2 when the animal kind registers it. Builds no
    // layouts itself.
    explicit CCircAncDocFormTemplate(int nStyleKind, int nFormKindNumber = kFormKindNumber,
                                     LPCTSTR pszName = "Circular Pedigree");

    int GetStyleKind() const { return m_nStyleKind; }
    // The choice carries the template's chart settings with the chosen overall style's styles.
    std::unique_ptr<CFormTemplateData> CreateChoice(const CString& layout, int nStyle) const override;
    // A circular pedigree choice makes the form (MakeForm); any other as the base does.
    void CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                           const CString& param) override;

    // The base's form from the layout; then, unless only the number is asked, the chart
    // settings (with the parameter's generation count, when it reads as 3 to 8) in the box
    // "Ancestors" and the heading's style in the box "Details", where the form has them.
    void MakeForm(DWORD dwFlags, CReg* pReg, CDocForm& form, const CDocFormTemplateChoice& choice,
                  const CCircAncDocFormTemplateData& details, const CString& param);

    // Reset Sizes: the count (when valid) and its default ring and centre sizes.
    static void ResetSizes(CCircAncDocFormTemplateData& data, int nGenerations);
    // Reset Styles: the count (when valid), every ring's and the chart's own details style for
    // the overall style, and the heading's for the template's style kind.
    void ResetStyles(CCircAncDocFormTemplateData& data, int nGenerations, int nOverallStyle) const;

    // Adds the template to the record kind (which owns it from then on) with one style per
    // option set: for every offered layout and generation count a sample "<layout> - <n> G"
    // when the set is basic and n the default count (on a layout with a listing value), or a
    // sample entry names it; then the entries' titles.
    void RegisterGenerationSampleForms(CEntConfig& config, const CArray<int, int>& generations, int nDefaultGenerations,
                                       LPCTSTR pszPrinterConfig, const CArray<int, int>& optionSets,
                                       const CStringArray& optionNames, const CArray<int, int>& basicMarks,
                                       const CArray<int, int>& sampleOptionSets, const CStringArray& sampleNames,
                                       const CStringArray& sampleTitles, const CArray<int, int>& sampleTitleFlags);

    CCircAncDocFormTemplateData m_circData;

private:
    int m_nStyleKind;
};

// What adds the named page layouts around a model ancestor box to a pedigree template.
using PedigreeLayoutBuilder = std::function<void(CFormTemplate& tmpl, const CBox& modelAncestorBox)>;

// The animal kind's circular pedigree: "Circular Pedigree", form kind 40, its layouts made by
// the builder around a circular ancestor box (without one, a single "No header boxes" layout of
// the chart alone), 3, 4 and 5 generations on "Default-Portrait" and two titled samples.
void RegisterCircPedigreeFormTemplates(CEntConfig& config, const PedigreeLayoutBuilder& buildLayouts);

#pragma once
// The text pedigree template: text forms that draw a pedigree as a sideways tree of "+", "-"
// and "|" (the father's ancestry above, the subject in the middle, the mother's below), spaced
// (a connector line under every entry) or compact (one line per animal). An importable layout
// has fixed contents that the text-pedigree import reads back through its decoding format (a
// text field mask), which BuildDecodingMask makes with the same geometry; RenderDecodedPedigree
// draws a decoded pedigree that way for the import's preview.
#include "platform/base/Array.h"
#include "platform/base/Map.h"
#include "platform/base/String.h"

#include "foundation/StyleSpec.h"

#include "forms/GenSizesAndStyles.h"
#include "forms/TextFormTemplate.h"

class CEntConfig;

// Generation counts a text pedigree accepts.
constexpr int TEXTPED_MIN_GENERATIONS = 1;
constexpr int TEXTPED_MAX_GENERATIONS = 16;

// The template's settings: the per-generation styles of the base (generation 0 the parents;
// widths unused), the layout and the style of the subject's heading.
class CAncTextFormTemplateData : public CAncFormCmnData {
public:
    CAncTextFormTemplateData();
    CAncTextFormTemplateData(const CAncTextFormTemplateData&) = default;
    CAncTextFormTemplateData& operator=(const CAncTextFormTemplateData&) = default;

    // Every generation's style from the overall style, then the heading's for the style kind.
    void ResetStyles(int nOverallStyle, int nStyleKind);
    // Reads a layout specification such as "s3", "c10" or "ci4": letters "c" compact, "s"
    // spaced, "i" importable (and compact), others skipped; then a count of 1 to 16, which
    // resets the styles for the overall style. A bad count changes nothing more.
    void ApplyLayoutSpec(const CString& spec, int nOverallStyle, int nStyleKind);

    int m_nCompact = 0;  // BOOL
    CStyleSpec m_headingStyle;
    int m_nImportable = 0;  // BOOL: compact, with the fixed contents the import reads
};

// The choice of the template's wizard: the text form's title and line length, and the
// pedigree's settings.
class CAncTextFormTemplateChoice : public CTextFormTemplateData {
public:
    CAncTextFormTemplateData m_anc;
};

class CAncTextFormTemplate : public CTextFormTemplate {
    DECLARE_DYNAMIC(CAncTextFormTemplate)
public:
    static constexpr int kWizardDialog = 908;  // IDD_ANC_TEXT_FORM_TEMPLATE_WIZARD
    static constexpr const char* kDefaultFormName = "Pedigree - Text Pedigree";

    // The style kind: 2 an animal's pedigree, 10 a litter's (a mating), 12 a trial mating's.
    CAncTextFormTemplate(int nNumber, LPCTSTR pszName, int nStyleKind);

    int GetStyleKind() const { return m_nStyleKind; }
    // Only the animal pedigree can be read back by the import.
    BOOL CanBeImportable() const { return m_nStyleKind == 1 || m_nStyleKind == 2; }
    // The choice carries the template's settings with the styles of the chosen overall style.
    std::unique_ptr<CFormTemplateData> CreateChoice(const CString& layout, int nStyle) const override;
    // Only a text pedigree choice makes a form (CreateForm); the parameter is the layout
    // specification of a sample form.
    void CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                           const CString& param) override;
    // The base's text form; then, unless only the number is asked, the pedigree text for the
    // choice's settings changed by the layout specification.
    void CreateForm(DWORD dwFlags, CReg* pReg, CForm& form, const CAncTextFormTemplateChoice& choice,
                    const CString& layoutSpec);
    // The form's text for the settings, terms expanded.
    CString BuildPedigreeText(const CAncTextFormTemplateData& data) const;

    CAncTextFormTemplateData m_ancData;

private:
    int m_nStyleKind;
};

// The decoding format's mask for the settings' generations and styles.
CString BuildDecodingMask(const CAncTextFormTemplateData& data);
// A decoded pedigree drawn as the tree: the values' keys are path letters ("S" father, "D"
// mother, none for the subject), "_" and a field name.
CString RenderDecodedPedigree(const CAncTextFormTemplateData& data, const CMapStringToString& values);

// What a record kind registers: the overall styles its wizard offers and its titled samples.
struct CTextPedigreeSamples {
    CArray<int, int> m_generations;
    int m_nDefaultGenerations = 3;
    CArray<int, int> m_styleCodes;
    CStringArray m_styleNames;
    CArray<int, int> m_styleIsDefault;
    CArray<int, int> m_sampleStyles;
    CStringArray m_sampleLayouts;
    CStringArray m_sampleTitles;
    CArray<int, int> m_sampleDefaults;
};

// Adds the template to the record kind (which owns it from then on) with a sample form for
// every default style's default count and every listed sample.
void RegisterTextPedigreeLayouts(CAncTextFormTemplate* pTemplate, CEntConfig& config,
                                 const CTextPedigreeSamples& samples);

// The text pedigree template of the record kind with its samples: "Text Pedigree" (style
// kind 2, animals), "Text Litter Pedigree" (10, matings), "Text Trial Mating Pedigree" (12).
void RegisterTextPedigreeFormTemplates(CEntConfig& config, int nStyleKind);

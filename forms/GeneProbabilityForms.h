#pragma once
// The gene probabilities forms of the animal, mating and trial mating kinds: a document and a
// text template ("Gene Probabilities", number 101) with 42 sample families (7 gene categories x
// 6 views) of 7 forms each (2 to 8 generations). A form's text names the father and mother with
// their genotypes and ends in the "GeneInheritanceProbabilities" token, which the record kind
// expands when the form is printed (genetics/GeneProbabilitiesToken.h).
#include "platform/base/String.h"

#include "forms/MiscFormTemplates.h"

class CEntConfig;

// What the record kind passes when it registers the templates: the expression that names the
// record in the first line ("<FullTitledName>" for animals, "~Mating~" for matings).
struct CGeneProbabilitiesContext {
    CString m_strTitleExpression;
};

constexpr int GENE_PROBABILITIES_TEMPLATE = 101;
constexpr int GENE_PROBABILITIES_SAMPLES = 42;

// The text of a sample form (index 0-41; another index writes no category and asks for every
// gene, both kinds, alleles present); generations from the text, empty: the "InbreedingGens"
// preference. Terms expanded; the form kind does not change the text.
CString MakeGeneProbabilitiesFormText(const CString& titleExpression, int nFormKind, int nSampleIndex,
                                      const CString& generations);

class CGeneProbabilitiesDocFormTemplate : public CMiscDocFormTemplate {
    DECLARE_DYNAMIC(CGeneProbabilitiesDocFormTemplate)
public:
    explicit CGeneProbabilitiesDocFormTemplate(const CGeneProbabilitiesContext& context);
    // The sample's text into the form's text box (style: the sample index; param: generations).
    void AdjustNewForm(CReg* pReg, CForm& form, int nStyle, const CString& param) override;

    CGeneProbabilitiesContext m_context;
};

class CGeneProbabilitiesTextFormTemplate : public CMiscTextFormTemplate {
    DECLARE_DYNAMIC(CGeneProbabilitiesTextFormTemplate)
public:
    explicit CGeneProbabilitiesTextFormTemplate(const CGeneProbabilitiesContext& context);
    // The sample's text as the form's text.
    void AdjustNewForm(CReg* pReg, CForm& form, int nStyle, const CString& param) override;

    CGeneProbabilitiesContext m_context;
};

// Both templates with their 42 x 7 sample forms and the four titled ones.
void RegisterGeneProbabilitiesFormTemplates(CEntConfig& config, const CGeneProbabilitiesContext& context);

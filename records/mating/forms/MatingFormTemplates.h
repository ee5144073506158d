#pragma once
// The form templates of matings, and what they share with those of trial matings: the mating
// and litter certificate templates with their layouts, the generated page layouts of the litter
// and trial-mating pedigrees, the pairs' Record Details, custom forms and merge template, the
// custom-form box combinations the two kinds refuse, and the registration of every template of
// the mating kind (records/trialmating/forms/TrialMatingFormTemplates.h has the trial mating's).
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "forms/RectAncDocFormTemplate.h"

#include <span>

class CEntConfig;
class CFormTemplate;

// The form kind numbers of the two kinds' templates.
enum : int {
    MATING_AGREEMENT_FORM_KIND = 38,
    LITTER_PEDIGREE_FORM_KIND = 41,
    MATING_CERTIFICATE_FORM_KIND = 47,
    TRIAL_MATING_PEDIGREE_FORM_KIND = 48,
    INBREEDING_ANALYSIS_FORM_KIND = 81,
    LITTER_CERTIFICATE_FORM_KIND = 87,
};

// The certificate the stud owner issues for a mating: the sire's chart between the owners'
// names and addresses, the dates and the fees.
class CMatingCertificateAncDocFormTemplate : public CRectAncDocFormTemplate {
    DECLARE_DYNAMIC(CMatingCertificateAncDocFormTemplate)
public:
    CMatingCertificateAncDocFormTemplate();
};

// The certificate of a litter: the breeder, the litter mates and the litter's chart.
class CLitterCertificateAncDocFormTemplate : public CRectAncDocFormTemplate {
    DECLARE_DYNAMIC(CLitterCertificateAncDocFormTemplate)
public:
    CLitterCertificateAncDocFormTemplate();
};

// The nine header styles of the mating certificate, Logo+Name & Address first (the default).
constexpr int MATING_CERTIFICATE_LAYOUTS = 9;
void BuildMatingCertificateLayouts(CFormTemplate& tmpl);
// The one "Standard" layout of the litter certificate.
void BuildLitterCertificateLayouts(CFormTemplate& tmpl);

// The pedigree of a pairing (the litter pedigree, ratt_litter_pedigree, and the trial-mating
// pedigree, ratt_trial_mating_pedigree): twenty header styles, each with and without a
// signature, at a normal (25 %) and a deep (32 %) header; Logo+Details+Signature first.
constexpr int PAIR_PEDIGREE_HEADER_STYLES = 20;
constexpr int PAIR_PEDIGREE_LAYOUTS = 80;
void BuildPairPedigreeLayouts(CFormTemplate& tmpl, int nTemplateType);

// The custom-form boxes of a mating or trial mating (bit n: box n of the palette) that may not
// be offered together: a parent's rectangular and circular ancestors, or the pairing's own
// chart with a parent's.
BOOL IsMatingCustomFormBoxConflict(DWORD boxes);

// The record title of a mating in the text pedigree and the analyses (terms not yet expanded).
extern const char* const kMatingRecordTitle;

// ---- What the two pairing kinds' registrations share ----------------------------------------

// A stock-listed variant of a pedigree template: name, title, style set and whether it is made
// the default.
struct SPairVariant {
    const char* name;
    const char* title;
    int set;
    int makeDefault;
};
// "Pedigree" of a pairing (nTemplateType ratt_litter_pedigree or ratt_trial_mating_pedigree): the
// template with its 80 page layouts and its named variants of 3 to 5 generations, landscape.
void RegisterPairPedigreeTemplate(CEntConfig& config, int nTemplateType, int nFormKind, LPCTSTR pszName,
                                  std::span<const SPairVariant> variants);
// "Record Details", document and text, with the four layouts of the kind's GetDetailsFormSpec;
// the three shown by their name alone, the default one (when given) marked.
void RegisterPairRecordDetails(CEntConfig& config, LPCTSTR defaultTitle);
// "Custom Form" on the pairing's palette: the kind's own details box (nDetailsKind) and chart,
// the parents' boxes, the combinations the kind refuses.
void RegisterPairCustomFormTemplate(CEntConfig& config, LPCTSTR pszKindName, int nDetailsKind,
                                    BOOL (*pfnConflict)(DWORD));

// Every template of the mating kind, in the kind's order, then its stock forms.
void RegisterMatingFormTemplates(CEntConfig& config);

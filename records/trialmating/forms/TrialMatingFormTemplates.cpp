// The trial mating kind's form templates, in the order the kind registers them, over what the
// two pairing kinds share (records/mating/forms/MatingFormTemplates.h).
#include "records/trialmating/forms/TrialMatingFormTemplates.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"

#include "forms/AncHtmlFormTemplate.h"
#include "forms/AncestorsAnalysisTemplates.h"
#include "forms/BreedingsTemplates.h"
#include "forms/CoverSheetTemplate.h"
#include "forms/DescendantsTemplates.h"
#include "forms/GeneProbabilityForms.h"
#include "forms/LetterTemplates.h"
#include "forms/MatingPredictionTemplates.h"
#include "forms/MiscFormTemplates.h"
#include "forms/PolygenicTemplates.h"
#include "forms/TextPedigreeTemplate.h"
#include "records/mating/forms/MatingFormTemplates.h"
#include "records/mating/forms/MatingStockForms.h"

namespace {
// The details kind of the trial mating's own details box in its custom form.
constexpr int kTrialMatingCustomFormDetails = 11;

void RegisterTrialMatingPedigree(CEntConfig& c)
{
    static const SPairVariant kVariants[] = {
        {"Bracketed, Details - 4 G", "4 G Bracketed, Predicted Phenotypes", 0x12, 0},
        {"Table, Logo+Details - 5 G", "5 G Grid, Inbreeding", 0x42, 1},
        {"Boxed, Details+Sire Picture - 3 G", "3 G Boxed, Sire Picture, Inbreeding", 0x42, 0},
        {"Variable Table, Details+Sire Picture+Dam Picture - 3 G",
         "3 G Variable Table, Sire & Dam Pictures, Inbreeding", 0x42, 0},
    };
    RegisterPairPedigreeTemplate(c, ratt_trial_mating_pedigree, TRIAL_MATING_PEDIGREE_FORM_KIND,
                                 "Trial Mating Pedigree", kVariants);
}

// The trial mating's one "Letter", under the database owner's letterhead.
void RegisterTrialMatingLetter(CEntConfig& c)
{
    CLetterTemplateForms letter = MakeLetterForms(1, "$LicencedUser", CLetterDocFormTemplateBase::pictureParents);
    letter.m_styles = {{1, "Sample"}, {0, "Blank"}};
    letter.m_titles = {{"Sample", "Sample Letter"}};
    RegisterLetterFormTemplate(c, letter);
}

}  // namespace

BOOL IsTrialMatingCustomFormBoxConflict(DWORD boxes)
{
    // The trial mating's palette has the same thirteen boxes in the same places.
    return IsMatingCustomFormBoxConflict(boxes);
}

void RegisterTrialMatingFormTemplates(CEntConfig& c)
{
    RegisterTrialMatingPedigree(c);
    RegisterCoverSheetFormTemplate(c, 12);
    RegisterTextPedigreeFormTemplates(c, 12);
    RegisterPairRecordDetails(c, nullptr);
    RegisterTrialMatingLetter(c);
    RegisterPairCustomFormTemplate(c, "Trial Mating", kTrialMatingCustomFormDetails,
                                   &IsTrialMatingCustomFormBoxConflict);
    RegisterMergeFormTemplate(c);
    c.AddFormTemplate(new CBlankTextFormTemplate);
    RegisterHtmlPedigreeFormTemplates(c, 12);
    // The pair's analyses.
    RegisterAncestorsFormTemplates(c, 12);
    RegisterTrialMatingDescendantsFormTemplates(c);
    RegisterTrialMatingBreedingsFormTemplates(c);
    RegisterMatingPredictionsTemplates(c);
    RegisterGeneProbabilitiesFormTemplates(c, {ExpandTerms("~TrialMating~")});
    RegisterTrialMatingPolygenicFormTemplates(c);

    RegisterTrialMatingStockForms(c);
}

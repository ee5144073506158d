#pragma once
// The trial mating kind's form templates and sample forms, in the kind's order: the trial-mating
// pedigree, the cover sheet and text pedigree, Record Details, the letter, the custom form, the
// merge and blank text templates, the HTML pedigree and the pair's analyses, then its stock forms
// (records/mating/forms/MatingStockForms.h keeps the two pairing kinds' tables).
#include "platform/base/Types.h"

class CEntConfig;

void RegisterTrialMatingFormTemplates(CEntConfig& config);

// The boxes of the trial mating's custom-form palette that may not be offered together (the same
// as the mating's).
BOOL IsTrialMatingCustomFormBoxConflict(DWORD boxes);

#pragma once
// The form templates the care kinds (appointments/tasks, vaccination and vet records) and the
// show records register, in their order: "Record Details" (document and text forms), "Letter"
// under the database owner's letterhead ("Sample" and "Blank"), the "Custom Form" of the standard
// box catalogue starting from the logo over the ~animal~'s circular pedigree, "Merge" with its
// page counts, and the blank text form. The care kinds' Record Details have the layouts "Admin",
// "All Details", "Notes" and "User Defined Fields" ("All Details" the default); a show record's
// its own (records/CareFormTexts.h, records/showing/). The sample letter comes from the kind.
#include "platform/base/String.h"

class CEntConfig;
struct CRecordDetailsForms;

// The Custom Form the care kinds start from: the logo above the ~animal~'s circular pedigree.
constexpr const char* CARE_CUSTOM_FORM_LAYOUT = "Header-Logo - Body-1 Box - ~Animal~'s Ancestors (Circular)";

// The care kinds' Record Details, each record's text form headed by pszRecordTitle.
CRecordDetailsForms CareRecordDetailsForms(LPCTSTR pszRecordTitle);

// pszRecordTitle heads each record in the text forms ("<Date> <Time>"); details are the kind's
// Record Details (null: the care kinds').
void RegisterCareFormTemplates(CEntConfig& config, LPCTSTR pszRecordTitle,
                               const CRecordDetailsForms* pDetails = nullptr);

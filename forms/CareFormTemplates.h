#pragma once
// The form templates the care kinds (appointments/tasks, vaccination and vet records) register,
// in their order: "Record Details" (document and text forms, layouts "Admin", "All Details",
// "Notes" and "User Defined Fields", "All Details" the default), "Letter" under the database
// owner's letterhead ("Sample" and "Blank"), the "Custom Form" of the standard box catalogue
// starting from the logo over the ~animal~'s circular pedigree, "Merge" with its page counts, and
// the blank text form. The details layouts and the sample letter come from the kind
// (records/CareFormTexts.h).
#include "platform/base/String.h"

class CEntConfig;

// The Custom Form the care kinds start from: the logo above the ~animal~'s circular pedigree.
constexpr const char* CARE_CUSTOM_FORM_LAYOUT = "Header-Logo - Body-1 Box - ~Animal~'s Ancestors (Circular)";

// pszRecordTitle heads each record in the text forms ("<Date> <Time>").
void RegisterCareFormTemplates(CEntConfig& config, LPCTSTR pszRecordTitle);

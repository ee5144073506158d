#pragma once
// The show record kind's form templates and sample forms, in the kind's order: "Record Details"
// (five layouts from the kind), the "Letter" under the program user's own letterhead, the
// "Custom Form" on the standard box catalogue, "Merge", and the blank text form. Text forms print
// each record under its date, show and animal.
class CEntConfig;

void RegisterShowingFormTemplates(CEntConfig& config);

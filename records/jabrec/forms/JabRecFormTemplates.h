#pragma once
// The vaccination record kind's form templates and sample forms, in the kind's order: those of
// every care kind (forms/CareFormTemplates.h), each record headed by its date, ~animal~ and
// first vaccination type in the text forms.
class CEntConfig;

void RegisterJabRecFormTemplates(CEntConfig& config);

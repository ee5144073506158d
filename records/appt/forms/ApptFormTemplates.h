#pragma once
// The appointment/task kind's form templates and sample forms, in the kind's order: those of
// every care kind (forms/CareFormTemplates.h), each record headed by its date and time in the
// text forms.
class CEntConfig;

void RegisterApptFormTemplates(CEntConfig& config);

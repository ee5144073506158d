#pragma once
// The vet record kind's form templates and sample forms, in the kind's order: those of every
// care kind (forms/CareFormTemplates.h), each record headed by its visit date and ~animal~ in the
// text forms.
class CEntConfig;

void RegisterVetRecFormTemplates(CEntConfig& config);

#pragma once
// The animal kind's form templates and sample forms, in the order the kind registers them
// (the pedigrees, the hutch card, Record Details, the letters, the custom form and the
// analyses), then its stock forms (AnimalStockForms.h).
#include "platform/base/String.h"

class CEntConfig;

void RegisterAnimalFormTemplates(CEntConfig& config);

// One "Record Details" layout of the animal (records/animal/AnimalDetailsLayouts.h) as document
// (0) or text (1) markup; the animal's details hook (AnimalDetailsSpecHook) once the kind's forms
// are installed.
CString BuildAnimalDetailsFormSpec(const CEntConfig* pConfig, int nFormType, int nLayout);

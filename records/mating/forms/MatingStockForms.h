#pragma once
// The built-in document forms of matings (16: a mating agreement, mating certificates, litter
// pedigrees and inbreeding analyses) and of trial matings (12: trial pedigrees and inbreeding
// analyses). As with the animal's, a database lists them by name and takes their definitions
// from the kind's stock table until the user changes a form.
#include "platform/base/String.h"

#include "forms/StockForms.h"

class CEntConfig;

constexpr int MATING_STOCK_FORM_COUNT = 16;
constexpr int TRIAL_MATING_STOCK_FORM_COUNT = 12;

// The n-th stock form of the kind in table order (the lookup name is the second name the form
// is found by: "Agreements - ..." for the agreement, "Pedigree - ..." for the pedigrees).
const CStockFormEntry& GetMatingStockFormEntry(int n);
const CStockFormEntry& GetTrialMatingStockFormEntry(int n);

// The stored definitions, with picture files named relative to the program's folder.
CString BuildMatingStockFormDefinition(int n);
CString BuildTrialMatingStockFormDefinition(int n);

// Hand the kind's table (resolved against the program's folder, made once and kept for the
// run) to its configuration.
void RegisterMatingStockForms(CEntConfig& config);
void RegisterTrialMatingStockForms(CEntConfig& config);

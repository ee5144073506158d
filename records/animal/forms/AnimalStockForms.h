#pragma once
// The animal kind's 42 built-in document forms: stud cards, a sale agreement, pedigree
// certificates and inbreeding analyses (forms/StockForms.h says how a kind's stock forms are
// kept).
#include "platform/base/String.h"

#include "forms/StockForms.h"

class CEntConfig;

constexpr int STOCK_FORM_COUNT = 42;

// The kinds of template a stock form belongs to.
enum EStockFormTemplateKind : int {
    stockkind_agreement = 38,
    stockkind_pedigree = 41,
    stockkind_inbreeding = 81,
    stockkind_stud_card = 119,
};

// The n-th stock form, 0 to 41, in table order.
const CStockFormEntry& GetStockFormEntry(int n);

// The stored definition of the n-th stock form: a document form's definition string as the
// program carries it, with its picture files named relative to the program's folder.
CString BuildStockFormDefinition(int n);

// Hands the stock table (resolved against the program's folder, made once and kept for the
// run) to the animal kind's configuration, and adds the "Stud Card" family of forms.
void RegisterAnimalStockForms(CEntConfig& config);

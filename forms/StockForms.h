#pragma once
// The animal kind's 42 built-in document forms: stud cards, a sale agreement, pedigree
// certificates and inbreeding analyses. They live in the program, not in a database: a new
// database lists them by name with an empty definition, and the definition is taken from the
// kind's stock table (CEntConfig) whenever the form is needed, until the user changes the form
// and so stores a definition of its own.
#include "platform/base/String.h"
#include "platform/base/Types.h"

class CEntConfig;

constexpr int STOCK_FORM_COUNT = 42;

// The kinds of template a stock form belongs to.
enum EStockFormTemplateKind : int {
    stockkind_agreement = 38,
    stockkind_pedigree = 41,
    stockkind_inbreeding = 81,
    stockkind_stud_card = 119,
};

struct CStockFormEntry {
    const char* m_pszName;  // "group - variant - style", as the forms menu splits it
    // The name the document form manager's default-definition path finds it by: the name
    // itself except for the sale agreement, whose lookup name says "Agreements".
    const char* m_pszLookupName;
    int m_nTemplateKind;
    DWORD m_dwFlags;  // availability (CEntConfig::EFormEntryFlag)
};

// The n-th stock form, 0 to 41, in table order.
const CStockFormEntry& GetStockFormEntry(int n);

// The stored definition of the n-th stock form: a document form's definition string as the
// program carries it, with its picture files named relative to the program's folder.
CString BuildStockFormDefinition(int n);

// A stock definition brought to the current stored form: read into a document form, its
// relative watermark file and the boxes' relative picture files put into the folder, written
// again. A definition that does not read comes back unchanged.
CString ResolveStockFormDefinition(const CString& definition, LPCTSTR folder);

// Hands a kind's stock table to its configuration: count entries and their definitions, resolved
// against the program's folder once a run and kept (the configuration holds pointers into it).
using StockFormEntryFn = const CStockFormEntry& (*)(int);
using StockFormDefinitionFn = CString (*)(int);
void SetKindStockForms(CEntConfig& config, int count, StockFormEntryFn entry, StockFormDefinitionFn definition);

// Hands the stock table (resolved against the program's folder, made once and kept for the
// run) to the animal kind's configuration, and adds the "Stud Card" family of forms.
void RegisterAnimalStockForms(CEntConfig& config);

#pragma once
// A kind's built-in document forms (stock forms). They live in the program, not in a database:
// a new database lists them by name with an empty definition, and the definition is taken from
// the kind's stock table (CEntConfig) whenever the form is needed, until the user changes the
// form and so stores a definition of its own. Each kind keeps its table with its forms share
// (records/animal/forms/AnimalStockForms.h, records/mating/forms/MatingStockForms.h).
#include "platform/base/String.h"
#include "platform/base/Types.h"

class CEntConfig;

struct CStockFormEntry {
    const char* m_pszName;  // "group - variant - style", as the forms menu splits it
    // The name the document form manager's default-definition path finds it by: the name
    // itself except for the sale agreement, whose lookup name says "Agreements".
    const char* m_pszLookupName;
    int m_nTemplateKind;
    DWORD m_dwFlags;  // availability (CEntConfig::EFormEntryFlag)
};

// A stock definition brought to the current stored form: read into a document form, its
// relative watermark file and the boxes' relative picture files put into the folder, written
// again. A definition that does not read comes back unchanged.
CString ResolveStockFormDefinition(const CString& definition, LPCTSTR folder);

// Hands a kind's stock table to its configuration: count entries and their definitions, resolved
// against the program's folder once a run and kept (the configuration holds pointers into it).
using StockFormEntryFn = const CStockFormEntry& (*)(int);
using StockFormDefinitionFn = CString (*)(int);
void SetKindStockForms(CEntConfig& config, int count, StockFormEntryFn entry, StockFormDefinitionFn definition);

// The result lines of the stock inbreeding analyses, which the animals' and the pairs' forms
// print below their own heading: "Max generations" and each result of the calculation to that
// many generations, then the common ancestors' list.
CString InbreedingResultLines(int generations);
// The same results side by side for 8, 16, 24 and 32 generations, below the form's own line of
// column headings.
CString InbreedingResultColumns();

// What the terminology layer holds: the product's own names, the British or American
// spellings and the tax words, the built-in default terms of the species, the list of terms
// the user may redefine (with the label, comment and case note the Terminology dialog shows),
// a snapshot of the defaults, and where redefined terms are kept: the settings store's
// "Terminology" key and, for a database that asks for it, the database itself.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "foundation/NamedMaps.h"

// ---- Product identity ------------------------------------------------------------------------
// The product's name, title and folder name: "Pedivar", "Pedivar for Cavies" and the title with
// the major version. The settings key and the data folder are named after PRODUCT_FOLDER_NAME.
constexpr const char* PRODUCT_NAME = "Pedivar";
constexpr const char* PRODUCT_TITLE = "Pedivar for Cavies";
constexpr const char* PRODUCT_FOLDER_NAME = "Pedivar for Cavies 6";
constexpr const char* COMPANY_NAME = "Quorel Technologies Ltd";

// "~AppName~", "~FullAppName~", "~AppDir~", the fixed species words and the maker's domain.
void SetProductIdentityTerms();

// ---- Spelling and tax ------------------------------------------------------------------------
// Each British word ("~Colour~", "~organisation~") as itself or in its American spelling, with
// case variants; "Licenced" and "Licencing" always read as American. "~VAT~" and "~vat~" give
// "VAT" with bTaxIsVAT, else "Tax" and "tax".
void RegisterSpellingTerms(BOOL bAmericanEnglish, BOOL bTaxIsVAT);

// ---- The editable terms ----------------------------------------------------------------------
// Five parallel lists, always of equal length, in the Terminology dialog's order.
struct CEditableTerms {
    CStringArray keys;      // tokens, without tildes
    CStringArray values;    // the text each term has now
    CStringArray labels;    // the name the dialog shows
    CStringArray comments;  // explanation for the dialog, often empty
    CUIntArray flags;       // TERMFLAG_CASEVARIANTS

    int GetCount() const { return int(keys.GetSize()); }
    int Find(LPCTSTR key) const;  // exact; -1 when absent
    void RemoveAll();
};
// Bit 0: the term is registered with case variants and should be written in Title Case.
constexpr UINT TERMFLAG_CASEVARIANTS = 1;

CEditableTerms& EditableTerms();
// Every term as the built-in tables left it, before any redefinition: the default of a term.
CNamedStringMap& DefaultTerms();
// The default of a key; FALSE when it has none.
BOOL LookupDefaultTerm(LPCTSTR key, CString& text);

// Builds the term map from the built-in tables, the editable list and the defaults, then
// applies the redefinitions kept in the settings store. lpszProgramFolder becomes "~InstDir~".
void LoadDefaultTerminology(LPCTSTR lpszProgramFolder);
// Appends a row: its value is the key's current expansion; an empty label becomes the value.
void RegisterEditableTerm(LPCTSTR key, LPCTSTR label, LPCTSTR comment, UINT flags);
// Registers every row's value as its term; "GestationPeriodDescription" follows
// "GestationPeriod".
void ApplyEditableTerms();

// The "Terminology" key below the program's key: one text value per redefined term. Loading
// replaces the values of the rows named there; saving deletes every value equal to its
// default and writes the others. Nothing happens when the key cannot be opened.
void LoadTerminology();
void SaveTerminology();

// The rows whose value differs from the default (or that have none), for storing in a
// database.
void CollectChangedTerms(CMapStringToString& changed);
// Offers the terms a database carries: asks once before the first change ("No" changes
// nothing), then applies and saves them and says that a restart completes the change.
// TRUE when anything changed.
BOOL ApplyDatabaseTerminology(const CMapStringToString& stored);

// Forgets the editable list and the defaults (tests start afresh with it).
void ResetTerminologyTables();

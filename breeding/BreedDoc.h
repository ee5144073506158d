// The breed database: the lookup database of standard breeds ("cavybreeds.dat"), the one
// program-wide instance, and the operations that change its data file (each works on a fresh
// copy that replaces the program-wide instance only once it is saved).
#pragma once

#include "breeding/LookupDoc.h"

class CBreedDoc : public CLookupDoc {
public:
    static constexpr const char* FILE_NAME = "cavybreeds.dat";

    CBreedDoc();
    ~CBreedDoc() override;

    // The genotype fields of the linked-field table (flag lff_genetics), in table order.
    const CFieldArray& GetFlaggedFields();

    // The sample database's texts: 208 (key, value) pairs - the six sample breeds (added to
    // the data file when missing, each named in the added names), species words, sample
    // faults and vaccinations, and per sample animal its name, breed, tattoo, registration
    // number, registering body and date of birth.
    void GetSampleDataTable(CStringArray& keys, CStringArray& values, CStringArray& addedNames);

private:
    CFieldArray m_genotypeFields;
};

// The breed database's linked-field table (17 rows and the end row).
const LinkedFieldDef* GetBreedLinkedFields();
// The standard breeds.
CLookupStandardSet& GetBreedStandardSet();

// ---- The program-wide breed database ----------------------------------------------------------
// The open instance, or null.
CBreedDoc* GetBreedDatabase();
// Makes and opens (or initialises) the instance when there is none.
void EnsureBreedDatabaseOpen();
// Deletes the instance (exit, and before a backup is restored).
void DeleteBreedDatabase();
// A fresh copy of the data file, opened or initialised, for an edit that may replace it.
std::unique_ptr<CBreedDoc> OpenBreedDatabaseCopy();
// Saves the copy to the data file (a new file beside the old, put in its place) and makes it
// the program-wide instance; FALSE when the save failed (which was reported): the instance
// and the file stay as they were.
BOOL ReplaceBreedDatabase(std::unique_ptr<CBreedDoc> pCopy);

// The entry with the full and short breed and the items' texts (at most 19 items; only their
// field and text are used); "Failed to update ~breed~ data file" when it cannot be added.
BOOL AddBreedDataFileEntry(LPCTSTR pszFullBreed, LPCTSTR pszShortBreed, int n, const LinkedFieldItem* pItems);
// The entry of the full breed gets the items' values; the same warning when there is none.
BOOL UpdateBreedDataFileEntry(LPCTSTR pszFullBreed, int n, const LinkedFieldItem* pItems);
// The items' texts join their drop-down fields' user lists; the same warning when an item's
// field has no list.
BOOL AddBreedDataFileListValues(int n, const LinkedFieldItem* pItems);

// The animal title database: the lookup database of standard titles ("cavytitles.dat"), each
// with a full title, a short title and the highlight style a titled animal is printed with;
// its record kind, its program-wide instance and the additions that imports make.
#pragma once

#include "breeding/LookupDoc.h"
#include "breeding/LookupEnt.h"

class CTitleEnt : public CLookupEnt {
    DECLARE_DYNCREATE(CTitleEnt)

public:
    void CreateStandardIndexes(CReg* pReg) override;
    // Appends the full title, short title and highlight style columns.
    void AddStandardColumns(CRegIndexColItemArray& columns) override;
};

// The title schema, filled once.
CEntConfig& GetTitleEntConfig();
void InitTitleEntFields();

class CTitleDoc : public CLookupDoc {
public:
    static constexpr const char* FILE_NAME = "cavytitles.dat";

    CTitleDoc();
    ~CTitleDoc() override;

    // A new title starts with the highlight style "Default".
    void InitNewEnt(CEnt* pEnt) override;

    // The sample database's titles: 30 pairs "animal1title" ... "animal30title", the first
    // sample title for animals 5 and 11, the second for animals 8 and 13 (added to the data
    // file when missing, each named in the added names).
    void GetSampleDataTable(CStringArray& keys, CStringArray& values, CStringArray& addedNames);
};

const LinkedFieldDef* GetTitleLinkedFields();
CLookupStandardSet& GetTitleStandardSet();

// ---- The program-wide title database -------------------------------------------------------------
CTitleDoc* GetTitleDatabase();
void EnsureTitleDatabaseOpen();
void DeleteTitleDatabase();
std::unique_ptr<CTitleDoc> OpenTitleDatabaseCopy();
// As ReplaceBreedDatabase.
BOOL ReplaceTitleDatabase(std::unique_ptr<CTitleDoc> pCopy);
// The entry with the full and short title and the items' texts (at most 19; only their field
// and text are used); "Failed to update ~animaltitle~ database" when it cannot be added.
BOOL AddTitleDataFileEntry(LPCTSTR pszFullTitle, LPCTSTR pszShortTitle, int n, const LinkedFieldItem* pItems);

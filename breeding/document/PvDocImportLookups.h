// What an import into a breeding database completes its animals from: the program's animal-title
// and breed databases and the database's own registering bodies (the import engine's
// CImportLookups). New titles go to the title database only for records the import kept. An
// import into a lookup database itself completes its entries from the same databases, without
// registering bodies and without adding titles.
#pragma once

#include "exchange/import/ImportQuestions.h"

class CPvDoc;

class CPvDocImportLookups : public CImportLookups {
public:
    // pDoc: the breeding database, or null for an import into a lookup database.
    explicit CPvDocImportLookups(CPvDoc* pDoc) : m_pDoc(pDoc) {}

    BOOL FindTitleByFull(const CString& full, CString& shortTitle, CString& style) override;
    BOOL FindTitleByShort(const CString& shortTitle, CString& full, CString& style) override;
    void AddTitle(const CString& full, const CString& shortTitle, const CString& style) override;
    BOOL CanAddTitles() const override { return m_pDoc != nullptr; }
    void GetRegisteringBodyNames(CStringArray& names) override;
    void GetBreedKeyFields(std::vector<EField>& fields) override;
    BOOL FindBreed(EField keyField, const CString& text, std::vector<std::pair<EField, CString>>& linked) override;

private:
    CPvDoc* m_pDoc;
};

// What an import into a breeding database completes its animals from: the program's animal-title
// and breed databases and the database's own registering bodies (the import engine's
// CImportLookups). New titles go to the title database only for records the import kept.
#pragma once

#include "exchange/import/ImportQuestions.h"

class CPvDoc;

class CPvDocImportLookups : public CImportLookups {
public:
    explicit CPvDocImportLookups(CPvDoc& doc) : m_doc(doc) {}

    BOOL FindTitleByFull(const CString& full, CString& shortTitle, CString& style) override;
    BOOL FindTitleByShort(const CString& shortTitle, CString& full, CString& style) override;
    void AddTitle(const CString& full, const CString& shortTitle, const CString& style) override;
    BOOL CanAddTitles() const override { return TRUE; }
    void GetRegisteringBodyNames(CStringArray& names) override;
    void GetBreedKeyFields(std::vector<EField>& fields) override;
    BOOL FindBreed(EField keyField, const CString& text, std::vector<std::pair<EField, CString>>& linked) override;

private:
    CPvDoc& m_doc;
};

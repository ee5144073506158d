// The sheet in which the user renames the user-defined fields of a record kind: one page per
// value kind, each row a field with its name (its label on the "User Fields" tab) and its
// column label (its heading in the record list). The names are kept in the register's named
// strings, stored with the database, where they override the schema's definitions.
#pragma once

#include "foundation/NamedMaps.h"

#include "database/FieldIds.h"
#include "fields/FieldArray.h"

#include "ui/MyPropertySheet.h"

#include <functional>
#include <memory>
#include <vector>

class CReg;

class CUserDefinedFieldNamesPage : public CMyPropertyPage {
    DECLARE_DYNAMIC(CUserDefinedFieldNamesPage)
public:
    enum { ROWS = 5 };

    CUserDefinedFieldNamesPage(UINT nIDCaption, CReg* pReg, CNamedStringMap* pDefaults, CNamedStringMap* pNames);

    // The definitions' lines 0 to 3, the long and short labels from the user's names when
    // there are any.
    void LoadNames();
    // Writes each field's definition (label, long label, short label, internal name, width 0).
    void StoreNames();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CFieldArray m_fields;
    CStringArray m_labels;
    CStringArray m_longLabels;
    CStringArray m_shortLabels;
    CStringArray m_internalNames;

private:
    CReg* m_pReg;
    CNamedStringMap* m_pDefaults;
    CNamedStringMap* m_pNames;
};

class CUserDefinedFieldNamesSheet : public CMyPropertySheet {
    DECLARE_DYNAMIC(CUserDefinedFieldNamesSheet)
public:
    explicit CUserDefinedFieldNamesSheet(CReg* pReg, CWnd* pParent = nullptr);
    ~CUserDefinedFieldNamesSheet() override;

    // Sorts the fields into the pages, loads them, runs the sheet and on OK rewrites the names
    // map from the pages.
    INT_PTR DoModal() override;

    CFieldArray m_fields;
    CNamedStringMap m_defaults;
    CNamedStringMap m_names;
    CReg* m_pReg;
    std::vector<std::unique_ptr<CUserDefinedFieldNamesPage>> m_pages;
};

// Both callers' run of the sheet for a register: when it ends with OK and the names differ
// from the register's, the register takes them, the document is marked modified and the
// record kind's form style field lists are rebuilt. TRUE when the names changed.
BOOL RenameUserDefinedFields(CReg* pReg, CWnd* pParent);

// Rebuilds the form style field lists of a record kind after its field names changed (the
// typesetter installs it; without it there is nothing to rebuild).
std::function<void(CReg*)>& StyleConfigMapsReset();

// The managers of a register's text export and import layouts: their names and description,
// the record kind's default export layouts, which of those may not be edited or deleted, and
// the stock list dialog. The layouts' own dialogs are the window layer's (SetExportLayoutEditor,
// SetImportLayoutEditor).
#pragma once

#include "registers/RegConfigObjectMapMgr.h"

// A layout is edited for the register that owns the manager, whoever opened the list (the
// record view passes the register, the database's configuration lists the document): every
// name operation passes the register on as the owner.
class CTextLayoutMapMgr : public CRegConfigObjectMapMgr {
public:
    CTextLayoutMapMgr() : CRegConfigObjectMapMgr(nullptr, 103) {}

    BOOL ShowListDialog(void* pOwner, CString* pSelectedName, const CString& preselect) override;
    BOOL AddNew(const CString& name, CWnd* pParent, void* pOwner, LPARAM lUser) override;
    BOOL EditByName(const CString& name, CWnd* pParent, void* pOwner, LPARAM lUser) override;
    BOOL CheckNameOrAdd(const CString& name, CWnd* pParent, void* pOwner, LPARAM lUser) override;
    BOOL ValidateName(CString& name, CDataExchange* pDX, int nIDC, void* pOwner, LPARAM lUser) override;
};

class CExportTextFileLayoutMapMgr : public CTextLayoutMapMgr {
public:
    CExportTextFileLayoutMapMgr();

    // Adds the record kind's default layouts whose names are not held yet; a layout the user
    // changed is kept as it is.
    void CreateDefaults(DWORD dwKindArg) override;
    // The defaults the record kind registered as not editable.
    void GetFixedNames(CStringArray& names) const override;
    // The fixed names and the defaults registered as not deletable.
    void GetUndeletableNames(CStringArray& names) const override;

    static const CString& GetKindName();
};

// No record kind has default import layouts: a register starts without any.
class CImportTextFileLayoutMapMgr : public CTextLayoutMapMgr {
public:
    CImportTextFileLayoutMapMgr();

    static const CString& GetKindName();
};

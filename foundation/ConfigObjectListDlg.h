// What a manager of configurable objects needs of the dialog that lists its objects: the
// names the user may not edit, delete or rename, working copies of both maps, the name to
// select at first and the one selected on OK. The toolkit's list dialog implements it; the
// manager shows it and takes the maps back only after OK.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "foundation/NamedMaps.h"

class CConfigObjectMapMgr;
struct CRuntimeClass;

class CConfigObjectListDlg {
public:
    virtual ~CConfigObjectListDlg() = default;

    // Shows the dialog modally; TRUE on OK.
    virtual BOOL RunListDialog() = 0;

    CStringArray m_fixedNames;        // may not be edited
    CStringArray m_undeletableNames;  // may not be deleted or given a new name
    CNamedStringMap m_workingDefinitions;
    CNamedIntMap m_workingIds;
    CString m_strPreselect;
    CString m_strSelected;  // set on OK
};

// Makes the list dialog of a manager's kind; the window layer installs it. Null when none is
// installed.
using ConfigObjectListDlgFactory = CConfigObjectListDlg* (*)(CConfigObjectMapMgr& mgr, void* pOwner);
ConfigObjectListDlgFactory SetConfigObjectListDlgFactory(ConfigObjectListDlgFactory factory);
ConfigObjectListDlgFactory GetConfigObjectListDlgFactory();
// A kind whose list dialog is its own (found by the kind's object class, the manager's list
// options) takes it in place of the stock one; null removes it.
void SetKindListDlgFactory(const CRuntimeClass* pObjectClass, ConfigObjectListDlgFactory factory);
ConfigObjectListDlgFactory GetKindListDlgFactory(const CRuntimeClass* pObjectClass);

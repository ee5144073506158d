// The list dialog of the breeding database's own lists of configurable objects, which knows its
// breeding database, and the list windows built on it (the registering bodies).
#pragma once

#include "ui/config/RegDocConfigObjectDlgs.h"

class CPvDoc;

class CPvDocConfigObjectsDlg : public CRegDocConfigObjectsDlg {
    DECLARE_DYNAMIC(CPvDocConfigObjectsDlg)
public:
    // The database is also the owner the objects are edited for; lUser goes to the list
    // dialog unchanged.
    CPvDocConfigObjectsDlg(CPvDoc* pDoc, UINT nIDTemplate, CWnd* pParent, LPARAM lUser = 0);
    CPvDoc* m_pPvDoc;
};

class CRegisteringBodiesDlg : public CPvDocConfigObjectsDlg {
    DECLARE_DYNAMIC(CRegisteringBodiesDlg)
public:
    CRegisteringBodiesDlg(CPvDoc* pDoc, CWnd* pParent);
};

// Makes the breeding database's list dialog the one of its own lists (the stock dialog, which
// must be installed first, stays the one of other lists), the registering bodies' window the
// list of its kind, and the custom ancestor highlights run through the list dialog.
void InstallPvDocListWindows();

// The dialogs of configurable objects that belong to a whole database: the properties dialog
// and the list dialog bound to their document, and the selector of such objects.
#pragma once

#include "ui/config/ConfigObjectDlgs.h"
#include "ui/config/ConfigObjectRefCtrls.h"
#include "ui/config/ConfigObjectsDlg.h"

class CRegDoc;

class CRegDocConfigObjectDlg : public CConfigObjectDlg {
    DECLARE_DYNAMIC(CRegDocConfigObjectDlg)
public:
    CRegDocConfigObjectDlg(CRegDoc* pDoc, UINT nIDTemplate, CConfigObject* pObject, CWnd* pParent = nullptr)
        : CConfigObjectDlg(pObject, nIDTemplate, pParent), m_pDoc(pDoc)
    {}
    CRegDoc* m_pDoc;
};

class CRegDocConfigObjectsDlg : public CConfigObjectsDlg {
    DECLARE_DYNAMIC(CRegDocConfigObjectsDlg)
public:
    // pDoc: the database the list belongs to; pOwner: the owner context the kind's objects
    // are edited for.
    CRegDocConfigObjectsDlg(int nObjectKind, CRegDoc* pDoc, void* pOwner, UINT nIDTemplate, CWnd* pParent,
                            LPARAM lUser = 0)
        : CConfigObjectsDlg(pOwner, nIDTemplate, pParent, lUser), m_nObjectKind(nObjectKind), m_pDoc(pDoc)
    {}
    int m_nObjectKind;
    CRegDoc* m_pDoc;
};

// A change made through its edit button marks the database as changed.
class CRegDocConfigObjectRefCtrls : public CConfigObjectRefCtrls {
    DECLARE_DYNAMIC(CRegDocConfigObjectRefCtrls)
public:
    explicit CRegDocConfigObjectRefCtrls(CRegDoc* pDoc = nullptr) : m_pDoc(pDoc) {}
    void OnChanged() override;
    CRegDoc* m_pDoc;
};

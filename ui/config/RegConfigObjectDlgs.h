// The dialogs of configurable objects that belong to one register (forms, report layouts,
// text-file layouts): the properties dialog, page and sheet, the list dialog and the selector,
// each knowing the register whose fields and sample records the kinds' dialogs reach. A
// change made through the selector's edit button marks the database as changed.
#pragma once

#include "ui/config/ConfigObjectDlgs.h"
#include "ui/config/ConfigObjectRefCtrls.h"
#include "ui/config/ConfigObjectsDlg.h"

class CReg;

class CRegConfigObjectDlg : public CConfigObjectDlg {
    DECLARE_DYNAMIC(CRegConfigObjectDlg)
public:
    CRegConfigObjectDlg(CReg* pReg, CConfigObject* pObject, UINT nIDTemplate, CWnd* pParent)
        : CConfigObjectDlg(pObject, nIDTemplate, pParent), m_pReg(pReg)
    {}
    CReg* m_pReg;
};

class CRegConfigObjectPage : public CConfigObjectPage {
    DECLARE_DYNAMIC(CRegConfigObjectPage)
public:
    CRegConfigObjectPage(CReg* pReg, CConfigObject* pObject, UINT nIDTemplate)
        : CConfigObjectPage(pObject, nIDTemplate), m_pReg(pReg)
    {}
    CReg* m_pReg;
};

class CRegConfigObjectSheet : public CConfigObjectSheet {
    DECLARE_DYNAMIC(CRegConfigObjectSheet)
public:
    CRegConfigObjectSheet(CReg* pReg, CConfigObject* pObject, LPCTSTR lpszCaption, CWnd* pParent, UINT nFirstPage = 0)
        : CConfigObjectSheet(pObject, lpszCaption, pParent, nFirstPage), m_pReg(pReg)
    {}
    CReg* m_pReg;
};

class CRegConfigObjectsDlg : public CConfigObjectsDlg {
    DECLARE_DYNAMIC(CRegConfigObjectsDlg)
public:
    CRegConfigObjectsDlg(CReg* pReg, void* pOwner, UINT nIDTemplate, CWnd* pParent, LPARAM lUser = 0)
        : CConfigObjectsDlg(pOwner, nIDTemplate, pParent, lUser), m_pReg(pReg)
    {}
    CReg* m_pReg;
};

class CRegConfigObjectRefCtrls : public CConfigObjectRefCtrls {
    DECLARE_DYNAMIC(CRegConfigObjectRefCtrls)
public:
    explicit CRegConfigObjectRefCtrls(CReg* pReg = nullptr) : m_pReg(pReg) {}
    void OnChanged() override;
    CReg* m_pReg;  // whose database a change marks
};

// The bases of a configurable kind's properties dialog, page and sheet (the windows its
// EditProperties shows): the program's dialog, page and sheet with the object being edited,
// which stays owned by the caller.
#pragma once

#include "foundation/ConfigObject.h"

#include "ui/MyDialog.h"
#include "ui/MyPropertySheet.h"

class CConfigObjectDlg : public CMyDialog {
    DECLARE_DYNAMIC(CConfigObjectDlg)
public:
    CConfigObjectDlg(CConfigObject* pObject, UINT nIDTemplate, CWnd* pParent)
        : CMyDialog(nIDTemplate, pParent), m_pObject(pObject)
    {}
    CConfigObject* m_pObject;
};

class CConfigObjectPage : public CMyPropertyPage {
    DECLARE_DYNAMIC(CConfigObjectPage)
public:
    CConfigObjectPage(CConfigObject* pObject, UINT nIDTemplate) : CMyPropertyPage(nIDTemplate), m_pObject(pObject) {}
    CConfigObject* m_pObject;
};

class CConfigObjectSheet : public CMyPropertySheet {
    DECLARE_DYNAMIC(CConfigObjectSheet)
public:
    // nFirstPage: the page shown first.
    CConfigObjectSheet(CConfigObject* pObject, LPCTSTR lpszCaption, CWnd* pParent, UINT nFirstPage = 0)
        : CMyPropertySheet(pObject, lpszCaption, pParent), m_pObject(pObject)
    {
        m_psh.nStartPage = nFirstPage;
    }
    CConfigObject* m_pObject;
};

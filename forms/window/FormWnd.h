// The window inside a form view that draws a form for one record: a named form of the
// register's forms (or templates), or a definition given as it is (design mode, previews).
// It lays the form out again only when something it shows changed: another register or
// record, a change in the register since it last drew, another form, or a size change.
#pragma once

#include "platform/base/String.h"

#include "database/RegViewSite.h"
#include "fields/EntryNo.h"

#include "ui/lists/ScrollWnd.h"

class CReg;
class CRegDoc;

class CFormWnd : public CScrollWnd, public CRegDocRepaintClient {
    DECLARE_DYNAMIC(CFormWnd)
public:
    // The window class of the form windows (registered once): redrawn whole when sized, double
    // clicks, one context for the class, the arrow and the window colour behind.
    static LPCTSTR GetWndClass();

    // bUserForms: names are the register's forms; FALSE: its templates.
    explicit CFormWnd(BOOL bUserForms = TRUE) : m_bUserForms(bUserForms) {}
    ~CFormWnd() override;

    // The form types' windows throw their computed layout away.
    virtual void ResetLayout() = 0;

    void SetFormName(const CString& name, BOOL bRedraw);
    void SetFormDefinition(const CString& definition, BOOL bRedraw);
    // Redraws only when the register, the record or the register's contents changed (or a
    // refresh was asked for); no record gives an empty surface.
    void SetRecord(CReg* pReg, int nEntry);
    void Refresh();
    // TRUE while the register's database holds its display lock: nothing of the record is laid
    // out then. The next SetRecord lays it out, and the window is drawn again once the lock is
    // released.
    BOOL WaitsForUnlock();
    void RepaintAfterUnlock() override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    // The form types paint every pixel of their window (desk and pages): the class colour is
    // not filled in first.
    BOOL OnEraseBkgnd(CDC* pDC);

    CString m_strFormName;
    CString m_strFormDefinition;
    BOOL m_bByName = TRUE;
    CReg* m_pReg = nullptr;
    int m_nEntry = ENTRY_NONE;
    int m_nChangeCountSeen = -1;
    BOOL m_bInSizeHandler = FALSE;
    BOOL m_bSuspendRelayout = FALSE;
    BOOL m_bForceRefresh = FALSE;
    BOOL m_bNameChanged = FALSE;
    BOOL m_bUserForms;

protected:
    DECLARE_MESSAGE_MAP()
};

/*
 * Decides when a form window must be laid out again and leaves the layout itself to the derived
 * types' ResetLayout. Setting a form name, a definition or a record stores the new state, and
 * Refresh then discards the layout and invalidates the window. Size changes do the same behind a
 * guard of their own.
 */
#include "forms/window/FormWnd.h"

#include "platform/gdi/GdiObject.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

IMPLEMENT_DYNAMIC(CFormWnd, CScrollWnd)

BEGIN_MESSAGE_MAP(CFormWnd, CScrollWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

LPCTSTR CFormWnd::GetWndClass()
{
    // Static, so the returned pointer stays valid after the call.
    static const CString name =
        AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_CLASSDC, LoadCursor(nullptr, IDC_ARROW),
                            GetSysColorBrush(COLOR_WINDOW), nullptr);
    static_assert((CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_CLASSDC) == 0x4B);
    return name;
}

CFormWnd::~CFormWnd() = default;

BOOL CFormWnd::WaitsForUnlock()
{
    CRegDoc* pDoc = m_pReg ? m_pReg->GetDoc() : nullptr;
    if (!pDoc || pDoc->GetUpdateLockCount() <= 0)
        return FALSE;
    // Makes the next SetRecord refresh even if register, entry and change count are the same as
    // before.
    m_bForceRefresh = TRUE;
    pDoc->RepaintAfterUnlock(this);
    return TRUE;
}

void CFormWnd::RepaintAfterUnlock()
{
    Refresh();
}

int CFormWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CScrollWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

BOOL CFormWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CFormWnd::OnSize(UINT nType, int cx, int cy)
{
    CScrollWnd::OnSize(nType, cx, cy);
    // If ResetLayout changes the scroll bars, Windows can send another WM_SIZE inside this one;
    // the flag stops the nesting.
    if (m_bInSizeHandler || m_bSuspendRelayout)
        return;
    m_bInSizeHandler = TRUE;
    ResetLayout();
    Invalidate(TRUE);
    m_bInSizeHandler = FALSE;
}

void CFormWnd::Refresh()
{
    if (!GetSafeHwnd())
        return;
    ResetLayout();
    Invalidate(TRUE);
}

void CFormWnd::SetFormName(const CString& name, BOOL bRedraw)
{
    // Compared before the old name is overwritten. An empty name does not count as a change.
    m_bNameChanged = !name.IsEmpty() && name != m_strFormName;
    m_strFormName = name;
    m_bByName = TRUE;
    if (bRedraw)
        Refresh();
}

void CFormWnd::SetFormDefinition(const CString& definition, BOOL bRedraw)
{
    m_strFormDefinition = definition;
    m_bByName = FALSE;
    if (bRedraw)
        Refresh();
}

void CFormWnd::SetRecord(CReg* pReg, int nEntry)
{
    // The same register and entry still refresh once the counter has moved, say from 7 to 8.
    // Without a register the count is -1.
    const int changes = pReg ? pReg->GetChangeCounter() : -1;
    const BOOL bChanged =
        pReg != m_pReg || nEntry != m_nEntry || m_bForceRefresh || (pReg && changes != m_nChangeCountSeen);
    m_pReg = pReg;
    m_nEntry = nEntry;
    m_nChangeCountSeen = changes;
    if (!bChanged)
        return;
    m_bForceRefresh = FALSE;
    if (nEntry == ENTRY_NONE)
        SetScrollSizes(0, 0);
    Refresh();
}

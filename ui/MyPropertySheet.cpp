/*
 * Connects property pages and their sheet to the toolkit's tooltips, term expansion, backgrounds
 * and resizing. DoModal closes other windows and may decline before any sheet window exists;
 * otherwise the base class runs the sheet and OnInitDialog adjusts it. There the sheet expands its
 * terms, posts a message for the init hook and, if a minimum page size was set, enlarges itself
 * and shifts its controls. That size must therefore be set before the sheet is created.
 */
#include "ui/MyPropertySheet.h"

#include "foundation/window/DestroyOnDlgOrMsgBox.h"

#include "ui/MyDialog.h"
#include "ui/controls/DialogSupport.h"
#include "ui/controls/MyToolTipCtrl.h"

#include <algorithm>

// ---- CMyPropertyPage ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMyPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CMyPropertyPage, CPropertyPage)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_HELPINFO()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CMyPropertyPage::CMyPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, nIDCaption), CBackgroundImageMixin(this), CResizableControlsMixin(this)
{}

CMyPropertyPage::CMyPropertyPage(const AFX_DIALOG_RES* pTemplate, LPCTSTR lpszCaption)
    : CPropertyPage(pTemplate, lpszCaption), CBackgroundImageMixin(this), CResizableControlsMixin(this)
{}

CMyPropertyPage::~CMyPropertyPage() = default;

BOOL CMyPropertyPage::OnInitDialog()
{
    // The tips exist before the first data exchange, which adds them.
    PrepareToolkitDialog(this, m_pToolTip, m_ownToolTip);
    RecordDesignSize();
    BOOL r = CPropertyPage::OnInitDialog();
    // Texts of the template are written with terms.
    ExpandWindowTerms(this);
    return r;
}

HBRUSH CMyPropertyPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // A brush from the helper wins; null means the control gets the base class's colours.
    if (HBRUSH brush = GreyEditColour(this, pDC, pWnd, nCtlColor))
        return brush;
    return CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CMyPropertyPage::OnHelpInfo(HELPINFO* pHelpInfo)
{
    ShowDialogHelp(m_pToolTip, pHelpInfo);
    // TRUE ends the help request here; default handling would pass it on to the parent window.
    return TRUE;
}

void CMyPropertyPage::OnSize(UINT nType, int cx, int cy)
{
    CPropertyPage::OnSize(nType, cx, cy);
    RepositionControls();
}

BOOL CMyPropertyPage::OnEraseBkgnd(CDC* pDC)
{
    return pDC ? EraseBackground(pDC) : CPropertyPage::OnEraseBkgnd(pDC);
}

// ---- CMyPropertySheet --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMyPropertySheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CMyPropertySheet, CPropertySheet)
    ON_MESSAGE(WM_MYDIALOG_INITIALISED, &CMyPropertySheet::OnInitialised)
END_MESSAGE_MAP()

LRESULT CMyPropertySheet::OnInitialised(WPARAM, LPARAM)
{
    // Reached by a posted message, so the hook runs after OnInitDialog has returned and the
    // message loop is turning.
    RunMyDialogInitHook(*this);
    return 0;
}

CMyPropertySheet::CMyPropertySheet(void* pOwner, LPCTSTR lpszCaption, CWnd* pParent)
    : CPropertySheet(lpszCaption, GetNonFloatingWindow(pParent)), m_pOwner(pOwner)
{}

CMyPropertySheet::~CMyPropertySheet() = default;

void CMyPropertySheet::AddPage(CPropertyPage* pPage)
{
    CPropertySheet::AddPage(pPage);
    // Other page classes are added as well, but get no pointer back to the sheet.
    if (auto* my = dynamic_cast<CMyPropertyPage*>(pPage))
        my->m_pMySheet = this;
}

INT_PTR CMyPropertySheet::DoModal()
{
    CloseWindowsForDialog();
    // Tested after the windows are closed. Callers see the same result as for a cancelled sheet,
    // so they need no special case.
    if (ClosingAllDialogsFlag)
        return IDCANCEL;
    INT_PTR result = CPropertySheet::DoModal();
    // Lets callers test for IDOK alone, whether the sheet ran as tabs or as a wizard.
    if (m_bFinishIsOK && result == INT_PTR(ID_WIZFINISH))
        result = IDOK;
    return result;
}

BOOL CMyPropertySheet::OnInitDialog()
{
    BOOL r = CPropertySheet::OnInitDialog();
    ExpandWindowTerms(this);
    if (HasMyDialogInitHook() && GetSafeHwnd())
        PostMessage(WM_MYDIALOG_INITIALISED);
    if (!m_bMinPageSize || !GetSafeHwnd())
        return r;
    // Only a shortfall counts, so the page area never shrinks: a minimum of 400 x 300 against a
    // page area of 350 x 320 gives dx 50 and dy 0.
    const int dx = std::max(0, int(m_sizeMinPage.cx - m_pageRect.Width()));
    const int dy = std::max(0, int(m_sizeMinPage.cy - m_pageRect.Height()));
    if (dx == 0 && dy == 0)
        return r;
    // The tab control (or the wizard's page area) grows, the buttons below and to the right
    // move with its bottom-right corner, and the window grows by as much.
    CRect area = m_pageRect;
    if (CWnd* tab = GetDlgItem(int(AFX_IDC_TAB_CONTROL))) {
        CRect t;
        tab->GetWindowRect(&t);
        ScreenToClient(&t);
        // The tab control is larger than the page area inside it, so its own rectangle is the edge
        // the other controls are compared with. It is taken before the resize, because the
        // comparisons below need the old positions.
        area = t;
        tab->MoveWindow(t.left, t.top, t.Width() + dx, t.Height() + dy);
    }
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        if (child->GetDlgCtrlID() == int(AFX_IDC_TAB_CONTROL))
            continue;
        CRect c;
        child->GetWindowRect(&c);
        ScreenToClient(&c);
        int moveX = c.left >= area.right ? dx : 0;
        int moveY = c.top >= area.bottom ? dy : 0;
        // A control below the area that spans its full width is stretched by dx and keeps its left
        // edge, instead of moving sideways.
        int grow = c.top >= area.bottom && c.left <= area.left && c.right >= area.right ? dx : 0;  // the wizard's line
        if (moveX || moveY || grow)
            child->MoveWindow(c.left + (grow ? 0 : moveX), c.top + moveY, c.Width() + grow, c.Height());
    }
    // Buttons sit right-aligned: all of them move right when the window widens.
    for (UINT id : {UINT(IDOK), UINT(IDCANCEL), ID_APPLY_NOW, UINT(IDHELP), ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH}) {
        CWnd* b = GetDlgItem(int(id));
        if (!b)
            continue;
        CRect c;
        b->GetWindowRect(&c);
        ScreenToClient(&c);
        // Buttons starting at or beyond the old right edge were already moved by the loop above
        // and must not move twice. With the edge at 360 and dx 50, a button at 280 goes to 330,
        // while one at 370 already stands at 420.
        if (c.left < area.right)
            b->MoveWindow(c.left + dx, c.top, c.Width(), c.Height());
    }
    // Keeps GetPageRect in agreement with the enlarged area.
    m_pageRect.right += dx;
    m_pageRect.bottom += dy;
    CRect w;
    GetWindowRect(&w);
    // The top-left corner stays put; the window grows to the right and downwards.
    MoveWindow(w.left, w.top, w.Width() + dx, w.Height() + dy);
    return r;
}

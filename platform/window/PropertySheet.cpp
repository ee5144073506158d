// Property sheets: a tab control (or the wizard's buttons) over pages made from templates.
#include "platform/window/PropertySheet.h"

#include "platform/base/StringTable.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowInternal.h"

#include <QWidget>
#include <algorithm>

using namespace pvwin;

// ==== CPropertyPage ============================================================================

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() = default;

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption, DWORD)
{
    Construct(nIDTemplate, nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD)
{
    m_lpszTemplateName = lpszTemplateName;
    if (nIDCaption)
        AfxLoadString(nIDCaption, m_strCaption);
}

CPropertyPage::CPropertyPage(const AFX_DIALOG_RES* pTemplate, LPCTSTR lpszCaption)
{
    m_lpDialogTemplate = pTemplate;
    m_strCaption = lpszCaption ? lpszCaption : "";
}

// The id is stored in the pointer by MAKEINTRESOURCE, and GetTemplateId() turns it back after
// checking IS_INTRESOURCE. A caption id of 0 loads nothing, so GetCaption() can fall through to
// its other sources.
void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
    m_nIDHelp = nIDTemplate;
    if (nIDCaption)
        AfxLoadString(nIDCaption, m_strCaption);
}

// The first source that has something wins: the page's own caption, then the title in m_psp if
// PSP_USETITLE is set, then the template's caption. With none of them the result is an empty
// string.
CString CPropertyPage::GetCaption() const
{
    if (!m_strCaption.IsEmpty())
        return m_strCaption;
    if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle)
        return m_psp.pszTitle;
    const AFX_DIALOG_RES* t = GetTemplate();
    return t && t->caption ? AfxExpandResourceText(t->caption) : CString();
}

// CPropertySheet::GoTo() compares this id with the answers of the wizard handlers. A page without
// an id or template gives 0, which GoTo() never searches for because an answer of 0 means the
// neighbouring page.
UINT CPropertyPage::GetTemplateId() const
{
    if (m_lpszTemplateName && IS_INTRESOURCE(m_lpszTemplateName))
        return UINT(reinterpret_cast<UINT_PTR>(m_lpszTemplateName));
    const AFX_DIALOG_RES* t = GetTemplate();
    return t ? t->id : 0;
}

// The first activation follows directly on the page's WM_INITDIALOG, so only later visits copy the
// members into the controls again.
BOOL CPropertyPage::OnSetActive()
{
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

// UpdateData(TRUE) moves the controls' contents into the members. A FALSE result is a veto: it
// blocks a tab change, Next, Finish, OK and Apply, but not Back, which doesn't call this.
BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

// Goes through OnOK(), so a page that overrides just OnOK() stores its data on both OK and Apply.
// An override that doesn't call this version has to clear m_bModified itself, or the Apply button
// stays enabled.
BOOL CPropertyPage::OnApply()
{
    OnOK();
    m_bModified = FALSE;
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}

BOOL CPropertyPage::PreTranslateMessage(MSG*)
{
    return FALSE;
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    // The flag must be set before the message goes out, because the sheet ignores the message's
    // parameters and reads the flags of its pages again. Before the sheet has a window, just the
    // flag is kept.
    m_bModified = bChanged;
    if (m_pSheet && m_pSheet->m_hWnd)
        m_pSheet->SendMessage(PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), bChanged);
}

void CPropertyPage::CancelToClose()
{
    if (m_pSheet && m_pSheet->m_hWnd) {
        m_pSheet->SetDlgItemText(IDOK, "Close");
        // Disabling Cancel also turns off Escape, since PressButton() refuses a disabled button.
        if (CWnd* cancel = m_pSheet->GetDlgItem(IDCANCEL))
            cancel->EnableWindow(FALSE);
    }
}

// ==== CPropertySheet ===========================================================================

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_WM_CLOSE()
    ON_MESSAGE(PSM_CHANGED, &CPropertySheet::OnSetModified)
    ON_MESSAGE(PSM_GETTABCONTROL, &CPropertySheet::OnGetTabControl)
    ON_MESSAGE(PSM_GETCURRENTPAGEHWND, &CPropertySheet::OnGetCurrentPage)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() = default;

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CString caption;
    AfxLoadString(nIDCaption, caption);
    Construct(caption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet()
{
    if (m_hWnd)
        DestroyWindow();
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_strCaption = pszCaption ? pszCaption : "";
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
}

// The sheet keeps the bare pointer and doesn't own the page. In a live sheet the page joins
// m_pages first, so its tab index is the count minus one: a third page gets index 2. The page's
// window is made later by ActivatePage(), and the page area isn't measured again for a page added
// after BuildSheet().
void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage)
        return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
    if (m_hWnd && !IsWizard()) {
        CString caption = pPage->GetCaption();
        GetTabControl()->InsertItem(GetPageCount() - 1, caption);
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    // An unknown page has index -1, which the range check in the other overload ignores.
    RemovePage(GetPageIndex(pPage));
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* page = m_pages[size_t(nPage)];
    if (page->m_hWnd)
        page->DestroyWindow();
    page->m_pSheet = nullptr;
    // Tab items and m_pages share their indices, so both must lose the same position.
    m_pages.erase(m_pages.begin() + nPage);
    if (m_hWnd && !IsWizard())
        GetTabControl()->DeleteItem(nPage);
    // Removing the active page activates the one that moved into its place, or the new last one:
    // of three pages, removing active page 2 activates page 1. Removing a page before the active
    // one just shifts the index, from 2 to 1 for example.
    if (m_nActive == nPage) {
        m_nActive = -1;
        if (m_hWnd && GetPageCount() > 0)
            ActivatePage(std::min(nPage, GetPageCount() - 1));
    } else if (m_nActive > nPage) {
        --m_nActive;
    }
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[size_t(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : int(it - m_pages.begin());
}

// Until a page has been activated m_nActive is -1 and the start page stands in. That page may have
// no window yet, so callers test m_hWnd before using it.
CPropertyPage* CPropertySheet::GetActivePage() const
{
    if (m_nActive >= 0)
        return GetPage(m_nActive);
    return GetPage(int(m_psh.nStartPage));
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    return static_cast<CTabCtrl*>(GetDlgItem(int(AFX_IDC_TAB_CONTROL)));
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT)
{
    m_strCaption = lpszText ? lpszText : "";
    if (m_hWnd)
        SetWindowText(m_strCaption);
}

void CPropertySheet::SetFinishText(LPCTSTR lpszText)
{
    // The text is kept even without a window, because BuildSheet() uses it as the button's label.
    // In a live wizard, Finish takes the place of Next at once.
    m_strFinishText = lpszText ? lpszText : "";
    if (CWnd* finish = GetDlgItem(int(ID_WIZFINISH))) {
        finish->SetWindowText(m_strFinishText);
        finish->ShowWindow(SW_SHOW);
        if (CWnd* next = GetDlgItem(int(ID_WIZNEXT)))
            next->ShowWindow(SW_HIDE);
    }
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    // Stored even when there is no window yet; ActivatePage() applies the stored flags again
    // whenever it shows a wizard page.
    m_dwWizButtons = dwFlags;
    if (!m_hWnd)
        return;
    CWnd* back = GetDlgItem(int(ID_WIZBACK));
    CWnd* next = GetDlgItem(int(ID_WIZNEXT));
    CWnd* finish = GetDlgItem(int(ID_WIZFINISH));
    if (back)
        back->EnableWindow((dwFlags & PSWIZB_BACK) != 0);
    // Without PSH_WIZARDHASFINISH, Next and Finish share one place and only one of them may show:
    // PSWIZB_BACK | PSWIZB_FINISH hides Next and shows Finish. With it both are visible, and
    // Finish is enabled unless PSWIZB_DISABLEDFINISH comes without PSWIZB_FINISH.
    bool showFinish = (dwFlags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) || (m_psh.dwFlags & PSH_WIZARDHASFINISH);
    if (next) {
        next->EnableWindow((dwFlags & PSWIZB_NEXT) != 0);
        next->ShowWindow(showFinish && !(m_psh.dwFlags & PSH_WIZARDHASFINISH) ? SW_HIDE : SW_SHOW);
    }
    if (finish) {
        finish->ShowWindow(showFinish ? SW_SHOW : SW_HIDE);
        finish->EnableWindow((dwFlags & PSWIZB_FINISH) ||
                             ((m_psh.dwFlags & PSH_WIZARDHASFINISH) && !(dwFlags & PSWIZB_DISABLEDFINISH)));
    }
}

// Measures the pages, creates the frame at a dummy size, adds the tab control and buttons, and
// then sets the final size and activates the start page. A failure after the frame exists destroys
// it again, so FALSE leaves no sheet window behind. The frame is created without WS_VISIBLE, so
// the unfinished layout doesn't show.
BOOL CPropertySheet::BuildSheet(CWnd* pParent, BOOL bModal, DWORD dwStyle)
{
    m_bModal = bModal;
    // DWORD(-1) asks for the default style. It has all bits set, WS_CHILD included, so it must be
    // ruled out before that bit is tested.
    const bool child = !bModal && dwStyle != DWORD(-1) && (dwStyle & WS_CHILD) && pParent && pParent->IsWindow();
    if (m_pages.empty())
        return FALSE;
    // The pages' area: the largest page.
    m_pageSize = CSize(0, 0);
    for (CPropertyPage* p : m_pages) {
        const AFX_DIALOG_RES* t = p->GetTemplate();
        if (!t)
            return FALSE;
        CSize u = AfxGetTemplateBaseUnits(t);
        // Template sizes are in dialog units, quarters of the base width and eighths of the base
        // height. With base units of 6 by 13, a 200 by 100 template needs 300 by 162 pixels.
        m_pageSize.cx = std::max<LONG>(m_pageSize.cx, t->cx * u.cx / 4);
        m_pageSize.cy = std::max<LONG>(m_pageSize.cy, t->cy * u.cy / 8);
    }
    const int margin = 7, buttonW = 75, buttonH = 23, gap = 6;
    bool wizard = IsWizard();
    // The buttons, right-aligned; the sheet is at least as wide as their row.
    struct ButtonDef {
        UINT id;
        const char* text;
        bool shown;
        bool overlay = false;  // takes the place of the button before it (Finish in place of Next)
    };
    std::vector<ButtonDef> defs;
    if (!bModal && !wizard) {
        // A modeless sheet leaves its buttons to the program.
    } else if (wizard) {
        // Finish starts hidden and overlays Next unless PSH_WIZARDHASFINISH gives it a place of
        // its own. The label may point into m_strFinishText, which therefore must not change
        // before the buttons are created.
        defs = {{ID_WIZBACK, "< &Back", true},
                {ID_WIZNEXT, "&Next >", true},
                {ID_WIZFINISH, m_strFinishText.IsEmpty() ? "&Finish" : m_strFinishText.GetString(), false,
                 !(m_psh.dwFlags & PSH_WIZARDHASFINISH)},
                {UINT(IDCANCEL), "Cancel", true}};
    } else {
        defs = {{UINT(IDOK), "OK", true}, {UINT(IDCANCEL), "Cancel", true}};
        if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
            defs.push_back({ID_APPLY_NOW, "&Apply", true});
        if (m_psh.dwFlags & PSH_HASHELP)
            defs.push_back({UINT(IDHELP), "Help", true});
    }
    const int places = int(std::count_if(defs.begin(), defs.end(), [](const ButtonDef& d) { return !d.overlay; }));
    // An overlay takes no room of its own. OK, Cancel and Apply fill 3 places, 3 * (75 + 6) - 6 =
    // 237 pixels, and so do the four buttons of a wizard whose Finish overlays Next.
    const int buttonsWidth = places > 0 ? places * (buttonW + gap) - gap : 0;
    const int minInner = buttonsWidth;  // the tab (or the wizard's page area) spans at least the buttons
    CRect tabRect(margin, margin, margin + m_pageSize.cx + 8, margin + m_pageSize.cy + 8);
    int width = 0, height = 0;
    CWnd* top = pParent && pParent->IsWindow() ? CWnd::FromHandle(popupOwnerOf(pParent->m_hWnd)) : AfxGetMainWnd();
    if (top && !top->IsWindow())
        top = nullptr;
    CRect area;
    // The sheet is centred over its owner if that is visible, otherwise in the work area. A child
    // sheet doesn't use this area.
    if (top && top->IsWindowVisible())
        top->GetWindowRect(&area);
    else
        GetWorkArea(&area);
    // Made first, then sized (the tab's bar height is known once it exists).
    if (child) {
        if (!CWnd::CreateEx(WS_EX_CONTROLPARENT, "#32770", m_strCaption, (dwStyle & ~WS_VISIBLE) | WS_CHILD,
                            CRect(0, 0, 100, 100), pParent, 0))
            return FALSE;
    } else {
        // A modal sheet ignores the caller's style. A modeless one that asked for WS_CHILD without
        // a usable parent also arrives here and becomes a popup.
        DWORD style = dwStyle == DWORD(-1) || bModal ? DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)
                                                     : (dwStyle & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
        if (!CWnd::CreateEx(WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME, "#32770", m_strCaption, style,
                            CRect(0, 0, 100, 100), top, 0))
            return FALSE;
    }
    if (QWidget* w = widgetOf(m_hWnd))
        w->setWindowTitle(toQ(m_strCaption));
    if (!wizard) {
        HWND tabH = createWindow(nullptr, 0, "SysTabControl32", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, tabRect, m_hWnd,
                                 AFX_IDC_TAB_CONTROL, nullptr);
        if (!tabH) {
            DestroyWindow();
            return FALSE;
        }
        auto* tab = static_cast<CTabCtrl*>(CWnd::FromHandle(tabH));
        for (CPropertyPage* p : m_pages)
            tab->InsertItem(tab->GetItemCount(), p->GetCaption());
        // Grow the tab so that its display area holds the page, and its width the buttons.
        CRect display(0, 0, m_pageSize.cx, m_pageSize.cy);
        // AdjustRect(TRUE) turns the area wanted for the page into the size of the whole tab
        // control; AdjustRect(FALSE) below goes the other way to find where the page lies. The
        // offset is needed because pages are children of the sheet, not of the tab control, so
        // m_pageRect must be in the sheet's coordinates.
        tab->AdjustRect(TRUE, &display);
        tabRect = CRect(margin, margin, margin + std::max(display.Width(), minInner), margin + display.Height());
        tab->MoveWindow(&tabRect);
        m_pageRect = CRect(0, 0, tabRect.Width(), tabRect.Height());
        tab->AdjustRect(FALSE, &m_pageRect);
        m_pageRect.OffsetRect(tabRect.left, tabRect.top);
    } else {
        tabRect = CRect(margin, margin, margin + std::max<int>(m_pageSize.cx, minInner), margin + m_pageSize.cy);
        m_pageRect = tabRect;
        createWindow(nullptr, 0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ,
                     CRect(margin, tabRect.bottom + gap, tabRect.right, tabRect.bottom + gap + 2), m_hWnd, 0xFFFF,
                     nullptr);
    }
    width = tabRect.right + margin;
    // The 8 extra pixels make room for the wizard's etched separator, which starts one gap below
    // the page area.
    int y = tabRect.bottom + gap + (wizard ? 8 : 0);
    height = defs.empty() ? tabRect.bottom + margin : y + buttonH + margin;
    // The row ends level with the tab's right edge: with that edge at 307 the width is 314, and
    // 237 pixels of buttons start at 70 and end at 307.
    int x = width - margin - buttonsWidth;
    for (const ButtonDef& d : defs) {
        // Steps back onto the previous button. With Back at 70 and Next at 151, x has reached 232;
        // Finish goes back to 151, and Cancel then follows at 232.
        if (d.overlay)
            x -= buttonW + gap;
        DWORD style = WS_CHILD | WS_TABSTOP | (d.shown ? WS_VISIBLE : 0) |
                      ((d.id == IDOK || d.id == ID_WIZNEXT) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        if (!createWindow(nullptr, 0, "BUTTON", d.text, style, CRect(x, y, x + buttonW, y + buttonH), m_hWnd, d.id,
                          nullptr)) {
            DestroyWindow();
            return FALSE;
        }
        x += buttonW + gap;
    }
    // Nothing is modified yet. UpdateApply() enables the button once a page sets its flag.
    if (CWnd* apply = GetDlgItem(int(ID_APPLY_NOW)))
        apply->EnableWindow(FALSE);
    if (child) {
        MoveWindow(0, 0, width, height);
    } else {
        int left = area.left + (area.Width() - width) / 2, topY = area.top + (area.Height() - height) / 2;
        MoveWindow(left, topY, width, height);
    }
    if (wizard && (m_psh.dwFlags & PSH_WIZARDHASFINISH))
        SetWizardButtons(m_dwWizButtons);
    OnInitDialog();
    // Read after OnInitDialog(), so an override can still change the start page. An index past the
    // end is pulled back: 5 with three pages becomes 2.
    int start = std::clamp(int(m_psh.nStartPage), 0, GetPageCount() - 1);
    if (!ActivatePage(start)) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CPropertySheet::OnInitDialog()
{
    return TRUE;
}

// Creates a page's window on the first visit and keeps it for later ones, so pages never visited
// have no window; that is why loops over m_pages test m_hWnd. The page being left isn't asked
// here: callers that must respect its veto call LeaveActivePage() first.
BOOL CPropertySheet::ActivatePage(int nPage)
{
    CPropertyPage* page = GetPage(nPage);
    if (!page)
        return FALSE;
    if (!page->m_hWnd) {
        const AFX_DIALOG_RES* t = page->GetTemplate();
        if (!t)
            return FALSE;
        page->m_pSheet = this;
        if (!AfxCreateDialogWindow(page, t, this, TRUE))
            return FALSE;
        // Page templates are made disabled; in the sheet the page takes input.
        if (page->GetStyle() & WS_DISABLED)
            page->EnableWindow(TRUE);
        // Placed before WM_INITDIALOG, so the page's initialisation already sees its final size.
        page->MoveWindow(&m_pageRect);
        page->SendMessage(WM_INITDIALOG, 0, 0);
        // The page may destroy itself while it initialises. Since m_nActive hasn't changed yet,
        // the previous page then stays active and visible.
        if (!page->m_hWnd)
            return FALSE;
    }
    // Null when the same page is activated again, so that it isn't treated as the page to hide.
    CPropertyPage* old = m_nActive >= 0 && m_nActive != nPage ? GetPage(m_nActive) : nullptr;
    m_nActive = nPage;
    if (old && old->m_hWnd)
        old->ShowWindow(SW_HIDE);
    if (!IsWizard())
        if (CTabCtrl* tab = GetTabControl(); tab && tab->GetCurSel() != nPage)
            tab->SetCurSel(nPage);
    page->ShowWindow(SW_SHOW);
    // Must come before OnSetActive(), where a page may set its own buttons; in the reverse order
    // the stored flags would be applied after the page's handler.
    if (IsWizard())
        SetWizardButtons(m_dwWizButtons);
    page->OnSetActive();
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    // Without a window the call just records the start page for BuildSheet().
    if (!m_hWnd) {
        m_psh.nStartPage = UINT(nPage);
        return TRUE;
    }
    // Selecting the active page again succeeds without OnKillActive(), so its data isn't
    // transferred.
    if (nPage == m_nActive)
        return TRUE;
    if (!LeaveActivePage())
        return FALSE;
    return ActivatePage(nPage);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    return SetActivePage(GetPageIndex(pPage));
}

// Only asks; it neither hides the page nor changes m_nActive. No active page, or one without a
// window, counts as permission.
BOOL CPropertySheet::LeaveActivePage()
{
    CPropertyPage* page = m_nActive >= 0 ? GetPage(m_nActive) : nullptr;
    return !page || !page->m_hWnd || page->OnKillActive();
}

// The active page is validated first, then the pages that have a window are applied in index
// order. The first refusal brings its page to the front and stops the run; pages before it have
// already been applied by then.
BOOL CPropertySheet::ApplyAll()
{
    if (!LeaveActivePage())
        return FALSE;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* p = m_pages[size_t(i)];
        if (p->m_hWnd && !p->OnApply()) {
            ActivatePage(i);
            return FALSE;
        }
    }
    UpdateApply();
    return TRUE;
}

// Worked out from all pages each time, because one page clearing its flag must not disable Apply
// while another is still modified.
void CPropertySheet::UpdateApply()
{
    bool any = false;
    for (CPropertyPage* p : m_pages)
        any = any || p->m_bModified;
    if (CWnd* apply = GetDlgItem(int(ID_APPLY_NOW)))
        apply->EnableWindow(any);
}

LRESULT CPropertySheet::OnSetModified(WPARAM, LPARAM)
{
    UpdateApply();
    return 0;
}

LRESULT CPropertySheet::OnGetTabControl(WPARAM, LPARAM)
{
    CTabCtrl* tab = GetTabControl();
    return reinterpret_cast<LRESULT>(tab ? tab->m_hWnd : nullptr);
}

LRESULT CPropertySheet::OnGetCurrentPage(WPARAM, LPARAM)
{
    CPropertyPage* p = GetActivePage();
    return reinterpret_cast<LRESULT>(p ? p->m_hWnd : nullptr);
}

void CPropertySheet::EndDialog(int nEndID)
{
    m_nModalResult = nEndID;
    // DoModal() sets WF_CONTINUEMODAL before building the sheet, so a call during initialisation
    // is also treated as modal. In the modal case the windows are left for DoModal() to destroy.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nEndID);
    else if (m_hWnd && !m_bModal)
        DestroyWindow();
}

void CPropertySheet::OnOKButton()
{
    if (ApplyAll())
        EndDialog(IDOK);
}

// Also reached through the close box and Escape. Only the active page can refuse, but every page
// with a window gets OnReset().
void CPropertySheet::OnCancelButton()
{
    CPropertyPage* page = GetActivePage();
    if (page && page->m_hWnd && !page->OnQueryCancel())
        return;
    for (CPropertyPage* p : m_pages)
        if (p->m_hWnd)
            p->OnReset();
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnApplyButton()
{
    ApplyAll();
}

// An answer of -1 stays on the page, 0 goes to the neighbour, and another value names a page by
// template id. From page 1, Next with answer 0 leads to page 2. An unknown id leaves target at -1
// and a step past either end is out of range, so both do nothing. If two pages share an id, the
// later one is taken.
void CPropertySheet::GoTo(LRESULT answer, int step)
{
    if (answer == -1)
        return;
    int target = m_nActive + step;
    if (answer != 0) {
        target = -1;
        for (int i = 0; i < GetPageCount(); ++i)
            if (m_pages[size_t(i)]->GetTemplateId() == UINT(answer))
                target = i;
    }
    if (target >= 0 && target < GetPageCount())
        ActivatePage(target);
}

void CPropertySheet::OnBackButton()
{
    CPropertyPage* page = GetActivePage();
    if (!page)
        return;
    // OnKillActive() isn't called, so the user can go back from a page whose input wouldn't pass
    // validation.
    GoTo(page->OnWizardBack(), -1);
}

void CPropertySheet::OnNextButton()
{
    CPropertyPage* page = GetActivePage();
    // Runs before OnWizardNext(), so that handler can rely on members already updated from the
    // controls.
    if (!page || !page->OnKillActive())
        return;
    GoTo(page->OnWizardNext(), +1);
}

void CPropertySheet::OnFinishButton()
{
    CPropertyPage* page = GetActivePage();
    // The order matters: the data is transferred before OnWizardFinish() looks at it, and either
    // call can keep the wizard open. After that the pages get OnOK() directly, not OnApply(), so
    // m_bModified isn't touched.
    if (!page || !page->OnKillActive() || !page->OnWizardFinish())
        return;
    for (CPropertyPage* p : m_pages)
        if (p->m_hWnd)
            p->OnOK();
    EndDialog(ID_WIZFINISH);
}

BOOL CPropertySheet::PressButton(int nButton)
{
    UINT id = 0;
    switch (nButton) {
    case PSBTN_BACK:
        id = ID_WIZBACK;
        break;
    case PSBTN_NEXT:
        id = ID_WIZNEXT;
        break;
    case PSBTN_FINISH:
        id = ID_WIZFINISH;
        break;
    case PSBTN_OK:
        id = IDOK;
        break;
    case PSBTN_APPLYNOW:
        id = ID_APPLY_NOW;
        break;
    case PSBTN_CANCEL:
        id = IDCANCEL;
        break;
    case PSBTN_HELP:
        id = IDHELP;
        break;
    default:
        return FALSE;
    }
    CWnd* b = GetDlgItem(int(id));
    if (!b || !b->IsWindowEnabled())
        return FALSE;
    // Sent as a command, so it takes the same path through OnCommand() as a real click, including
    // overrides in derived sheets.
    SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(b->m_hWnd));
    return TRUE;
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    HWND from = reinterpret_cast<HWND>(lParam);
    // The sheet's own buttons (not the pages' controls with the same ids).
    bool ownButton = from && ::GetParent(from) == m_hWnd;
    // A command without a control handle counts as the sheet's own, so a program may send IDOK
    // with lParam 0. Help has no case below and goes on to the base class.
    if ((ownButton || !from) && code == BN_CLICKED) {
        switch (id) {
        case IDOK:
            OnOKButton();
            return TRUE;
        case IDCANCEL:
            OnCancelButton();
            return TRUE;
        case ID_APPLY_NOW:
            OnApplyButton();
            return TRUE;
        case ID_WIZBACK:
            OnBackButton();
            return TRUE;
        case ID_WIZNEXT:
            OnNextButton();
            return TRUE;
        case ID_WIZFINISH:
            OnFinishButton();
            return TRUE;
        default:
            break;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && hdr->idFrom == AFX_IDC_TAB_CONTROL) {
        if (hdr->code == TCN_SELCHANGING) {
            // A page that refuses to be left keeps its tab.
            *pResult = LeaveActivePage() ? FALSE : TRUE;
            return TRUE;
        }
        if (hdr->code == TCN_SELCHANGE) {
            // The old page already agreed during TCN_SELCHANGING. SetActivePage() would call its
            // OnKillActive() a second time.
            ActivatePage(GetTabControl()->GetCurSel());
            *pResult = 0;
            return TRUE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

void CPropertySheet::OnClose()
{
    OnCancelButton();
}

// Does the sheet's keyboard handling for Return, Escape and Tab. TRUE means the key has been used
// up; other messages, and keys pressed outside the sheet, are passed on with FALSE.
BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || !m_hWnd)
        return FALSE;
    bool inside = false;
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h))
        if (h == m_hWnd) {
            inside = true;
            break;
        }
    if (!inside)
        return FALSE;
    // The control with the focus is asked first which keys it wants, so that one that needs Return
    // or Tab itself keeps them.
    UINT code = UINT(::SendMessage(pMsg->hwnd, WM_GETDLGCODE, pMsg->wParam, 0));
    switch (pMsg->wParam) {
    case VK_RETURN:
        if (code & DLGC_WANTALLKEYS)
            return FALSE;
        // A focused button is clicked itself, in place of the sheet's default button.
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            ::SendMessage(pMsg->hwnd, BM_CLICK, 0, 0);
            return TRUE;
        }
        // A wizard presses whichever of Finish and Next applies, Finish being preferred when
        // visible. PressButton() does nothing for a disabled button, but the key is used up all
        // the same.
        PressButton(IsWizard() ? (GetDlgItem(int(ID_WIZFINISH)) && GetDlgItem(int(ID_WIZFINISH))->IsWindowVisible()
                                      ? PSBTN_FINISH
                                      : PSBTN_NEXT)
                               : PSBTN_OK);
        return TRUE;
    case VK_ESCAPE:
        PressButton(PSBTN_CANCEL);
        return TRUE;
    case VK_TAB: {
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))
            return FALSE;
        CPropertyPage* page = GetActivePage();
        CWnd* focus = CWnd::FromHandle(pMsg->hwnd);
        // With the focus inside the active page Tab moves among that page's controls, otherwise
        // among the sheet's. If the container itself has the focus, the search starts without a
        // current control.
        CWnd* container = page && page->m_hWnd && page->IsChild(focus) ? static_cast<CWnd*>(page) : this;
        if (CWnd* next =
                container->GetNextDlgTabItem(focus == container ? nullptr : focus, GetKeyState(VK_SHIFT) < 0)) {
            next->SetFocus();
            // A text field reached with Tab gets its whole text selected, so typing replaces it.
            if (next->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL)
                next->SendMessage(EM_SETSEL, 0, -1);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

INT_PTR CPropertySheet::DoModal()
{
    ModalOwner owner(m_pParentWnd);
    // Remains the result when the sheet can't be built, so -1 tells the caller of a failure.
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    if (BuildSheet(owner.parent, TRUE))
        RunModalWindow(this);
    else
        m_nFlags &= ~WF_CONTINUEMODAL;
    if (m_hWnd)
        ShowWindow(SW_HIDE);
    owner.Restore();
    // The pages' windows go with the sheet; the page objects stay the caller's.
    for (CPropertyPage* p : m_pages)
        if (p->m_hWnd)
            p->DestroyWindow();
    if (m_hWnd)
        DestroyWindow();
    // The page windows are gone, so no index may count as active; a second DoModal() creates them
    // anew from the start page.
    m_nActive = -1;
    return m_nModalResult;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD)
{
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    if (!BuildSheet(m_pParentWnd, FALSE, dwStyle))
        return FALSE;
    // BuildSheet() removed WS_VISIBLE from the style, so showing happens here. A sheet created
    // without that flag stays hidden until the program shows it.
    if (dwStyle == DWORD(-1) || (dwStyle & WS_VISIBLE))
        ShowWindow(SW_SHOW);
    return TRUE;
}

/*
 * Runs the windows around run-time items and decides when the items' controls are created, laid
 * out and destroyed. Dialog and page follow the same path: OnInitDialog creates the controls, lets
 * the base class initialise and lays the items out, while WindowProc passes WM_COMMAND to
 * CheckForChange and answers WM_DYN_ITEM_CHANGED with OnItemsChanged. The sheet's DoModal first
 * runs a CDynDataDlg that only measures the pages, then sets the page size and opens the sheet
 * itself. m_pOwnerWnd of a page has to name the window that holds its controls at that moment, so
 * it changes between the two passes.
 */
#include "ui/rundlg/DynDataDlg.h"

#include "platform/window/WindowDC.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/window/ToolkitGlobals.h"

#include "ui/controls/DialogSupport.h"

#include <algorithm>

// ---- The dialog ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDynDataDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CDynDataDlg, CMyDialog)
    ON_WM_PAINT()
    ON_COMMAND_RANGE(ID_DYN_MENU_FIRST, ID_DYN_MENU_LAST, &CDynDataDlg::OnMenuCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_DYN_MENU_FIRST, ID_DYN_MENU_LAST, &CDynDataDlg::OnUpdateMenuCommand)
END_MESSAGE_MAP()

CDynDataDlg::CDynDataDlg(CWnd* pParent) : CMyDialog(IDD_DYN_DATA, pParent), CDynDataDlgOrPageMixin(FALSE) {}

// Empty, for derived dialogs to override; OnMixinItemChanged leads here.
void CDynDataDlg::OnItemChanged(int) {}

BOOL CDynDataDlg::OnInitDialog()
{
    // The tips of the items go to the dialog's own tooltip control.
    PrepareToolkitDialog(this, CMyDialog::m_pToolTip, m_ownToolTip);
    // Both base classes have a member of this name, so each use must be qualified; the items see
    // only the mixin's pointer.
    CDynDataDlgOrPageMixin::m_pToolTip = CMyDialog::m_pToolTip;
    if (m_pMeasuredSheet) {
        // Every page laid out here, in this dialog, to learn its size.
        for (int i = 0; i < m_pMeasuredSheet->GetDynPageCount(); ++i) {
            CDynDataPage* page = m_pMeasuredSheet->GetDynPage(i);
            // The page has no window of its own yet, so its controls are made in this dialog.
            page->m_pOwnerWnd = this;
            if (page->CreateItemControls())
                page->LayoutItems();
            // Also runs after a failed creation, to remove the controls made before the failure.
            page->DestroyItemControls();
        }
        EndDialog(3);
        return FALSE;
    }
    m_pOwnerWnd = this;
    // The controls must exist before the base class initialises, since an exchange run from there
    // looks them up by id.
    if (!CreateItemControls()) {
        EndDialog(3);
        return FALSE;
    }
    CMyDialog::OnInitDialog();
    LayoutItems();
    // Each direction only grows: an extent of 200 x 80 with a minimum of 150 x 100 becomes 200 x
    // 100. The buttons are then placed for the final size.
    if (m_bMinClientSize && (m_sizeExtent.cx < m_sizeMinClient.cx || m_sizeExtent.cy < m_sizeMinClient.cy)) {
        m_sizeExtent.cx = std::max(m_sizeExtent.cx, m_sizeMinClient.cx);
        m_sizeExtent.cy = std::max(m_sizeExtent.cy, m_sizeMinClient.cy);
        PlaceButtons();
    }
    // The desktop's frame lies outside the window: the client area is the window's size.
    SetWindowPos(nullptr, 0, 0, m_sizeExtent.cx, m_sizeExtent.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    CenterWindow();
    // The resize above was told not to redraw, so the whole client area is marked for painting
    // here.
    Invalidate();
    m_bInitialised = TRUE;
    return FALSE;
}

void CDynDataDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // A measuring dialog has no items of its own to exchange.
    if (!m_pMeasuredSheet)
        DoItemDataExchange(pDX);
}

LRESULT CDynDataDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        CheckForChange(wParam, lParam);
    else if (message == WM_DYN_ITEM_CHANGED) {
        OnItemsChanged();
        return 0;
    }
    // Commands go on to the base class after the change check; only the item message ends above.
    return CMyDialog::WindowProc(message, wParam, lParam);
}

void CDynDataDlg::UpdateControlStates()
{
    CMyDialog::UpdateControlStates();
    UpdateLinkButtonStates();
}

void CDynDataDlg::OnPaint()
{
    // The paint DC is needed even with no separators to draw: it validates the window, and without
    // it WM_PAINT would keep coming.
    CPaintDC dc(this);
    PaintSeparators(&dc);
}

void CDynDataDlg::OnMenuCommand(UINT nID)
{
    CDynDataDlgPushButtonMenuCmd(this, nID).ExecuteIfEnabled();
}

void CDynDataDlg::OnUpdateMenuCommand(CCmdUI* pCmdUI)
{
    CDynDataDlgPushButtonMenuCmd(this, pCmdUI->m_nID).UpdateCmdUI(pCmdUI);
}

// ---- The page -----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDynDataPage, CMyPropertyPage)

BEGIN_MESSAGE_MAP(CDynDataPage, CMyPropertyPage)
    ON_WM_PAINT()
    ON_COMMAND_RANGE(ID_DYN_MENU_FIRST, ID_DYN_MENU_LAST, &CDynDataPage::OnMenuCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_DYN_MENU_FIRST, ID_DYN_MENU_LAST, &CDynDataPage::OnUpdateMenuCommand)
END_MESSAGE_MAP()

CDynDataPage::CDynDataPage(UINT nIDTemplate, UINT nIDCaption)
    : CMyPropertyPage(nIDTemplate, nIDCaption), CDynDataDlgOrPageMixin(TRUE)
{}

void CDynDataPage::OnItemChanged(int) {}

// Unlike the dialog, a page stays open when its controls fail and does not size itself. Controls
// from the measuring pass are gone by now, so they are created a second time here.
BOOL CDynDataPage::OnInitDialog()
{
    PrepareToolkitDialog(this, CMyPropertyPage::m_pToolTip, m_ownToolTip);
    CDynDataDlgOrPageMixin::m_pToolTip = CMyPropertyPage::m_pToolTip;
    m_pOwnerWnd = this;
    // A page without items (or whose controls cannot all be made) stays empty.
    const BOOL made = CreateItemControls();
    CMyPropertyPage::OnInitDialog();
    if (made)
        LayoutItems();
    m_bInitialised = TRUE;
    return FALSE;
}

void CDynDataPage::DoDataExchange(CDataExchange* pDX)
{
    DoItemDataExchange(pDX);
}

LRESULT CDynDataPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        CheckForChange(wParam, lParam);
    else if (message == WM_DYN_ITEM_CHANGED) {
        OnItemsChanged();
        return 0;
    }
    return CMyPropertyPage::WindowProc(message, wParam, lParam);
}

void CDynDataPage::OnPaint()
{
    CPaintDC dc(this);
    PaintSeparators(&dc);
}

void CDynDataPage::OnMenuCommand(UINT nID)
{
    CDynDataPagePushButtonMenuCmd(this, nID).ExecuteIfEnabled();
}

void CDynDataPage::OnUpdateMenuCommand(CCmdUI* pCmdUI)
{
    CDynDataPagePushButtonMenuCmd(this, pCmdUI->m_nID).UpdateCmdUI(pCmdUI);
}

// ---- The sheet ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDynDataSheet, CMyPropertySheet)

CDynDataSheet::CDynDataSheet(void* pOwner, LPCTSTR lpszCaption, CWnd* pParent)
    : CMyPropertySheet(pOwner, lpszCaption, pParent)
{}

CDynDataSheet::~CDynDataSheet()
{
    // The pages go last first.
    while (!m_dynPages.empty())
        m_dynPages.pop_back();
}

// The caller owns the returned page. An override may return null, and AddPage then adds nothing.
CDynDataPage* CDynDataSheet::CreatePage(UINT nIDTemplate, UINT nIDCaption)
{
    return new CDynDataPage(nIDTemplate, nIDCaption);
}

CDynDataPage* CDynDataSheet::AddPage()
{
    // The template follows from the page's position: with 428 as the first template, the third
    // page (two present) gets 430.
    const UINT id = IDD_DYN_DATA_PAGE_FIRST + UINT(m_dynPages.size());
    // Ten page templates: an eleventh page is refused.
    if (id > IDD_DYN_DATA_PAGE_LAST)
        return nullptr;
    std::unique_ptr<CDynDataPage> page(CreatePage(id, 0));
    if (!page)
        return nullptr;
    // The base class gets a plain pointer while m_dynPages owns the page. Growing the vector moves
    // only the owners, so that pointer stays valid.
    CMyPropertySheet::AddPage(page.get());
    m_dynPages.push_back(std::move(page));
    return m_dynPages.back().get();
}

INT_PTR CDynDataSheet::DoModal()
{
    CWnd* parent = m_pParentWnd;
    // A parent that was already disabled is left alone, so that it is not enabled by mistake
    // afterwards.
    const BOOL disabledParent = parent && parent->GetSafeHwnd() && parent->IsWindowEnabled();
    if (disabledParent)
        parent->EnableWindow(FALSE);
    {
        CDynDataDlg measure(nullptr);
        measure.m_pMeasuredSheet = this;
        for (auto& page : m_dynPages)
            page->m_pOwnerWnd = &measure;
        measure.DoModal();
    }
    CSize largest(0, 0);
    for (auto& page : m_dynPages) {
        // The measuring dialog is gone at the end of its block, so the page becomes its own owner
        // again.
        page->m_pOwnerWnd = page.get();
        // Width and height are taken separately: pages of 200 x 80 and 120 x 150 give 200 x 150.
        largest.cx = std::max(largest.cx, page->GetExtent().cx);
        largest.cy = std::max(largest.cy, page->GetExtent().cy);
    }
    SetMinPageSize(largest.cx, largest.cy);
    if (disabledParent) {
        parent->EnableWindow(TRUE);
        parent->SetActiveWindow();
    }
    return CMyPropertySheet::DoModal();
}

BOOL CDynDataSheet::OnInitDialog()
{
    const BOOL r = CMyPropertySheet::OnInitDialog();
    if (CTabCtrl* tab = GetTabControl()) {
        tab->SetFont(GetToolkitFont());
        // Both counts limit the loop, so a missing tab or page is skipped. The mask makes SetItem
        // change the text alone.
        for (int i = 0; i < GetDynPageCount() && i < tab->GetItemCount(); ++i) {
            TCITEM item{};
            item.mask = TCIF_TEXT;
            CString caption = m_dynPages[size_t(i)]->m_strTabCaption;
            item.pszText = caption.GetBuffer(caption.GetLength());
            tab->SetItem(i, &item);
            caption.ReleaseBuffer();
        }
    }
    return r;
}

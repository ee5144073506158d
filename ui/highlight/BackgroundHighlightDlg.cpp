/*
 * Paints highlights as stacked bands in a preview window and keeps that preview in step with a
 * dialog's two colour buttons and hatch list. A picked colour or a changed hatch leads to
 * UpdatePreview, which reads the controls afresh and hands the result to the preview. Data
 * exchange moves values between the controls and m_highlight, so a change stays in the controls
 * until the dialog saves.
 */
#include "ui/highlight/BackgroundHighlightDlg.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/HatchLines.h"
#include "platform/window/WindowDC.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/window/ToolkitGlobals.h"
#include "foundation/window/WindowUtil.h"

#include <algorithm>

namespace {

// The preview's hatch: lines 2 pixels wide, 14 apart.
constexpr int kPreviewLineWidth = 2;
constexpr int kPreviewGap = 14;

}  // namespace

// ---- The preview --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBackgroundHighlightWnd, CMyWnd)

BEGIN_MESSAGE_MAP(CBackgroundHighlightWnd, CMyWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CBackgroundHighlightWnd::CreateOverControl(CWnd* pDialog, UINT nIDPlaceholder, LPCTSTR lpszName)
{
    CWnd* placeholder = pDialog ? pDialog->GetDlgItem(int(nIDPlaceholder)) : nullptr;
    if (!placeholder)
        return FALSE;
    const CRect r = GetWindowRectInParent(placeholder);
    placeholder->ShowWindow(SW_HIDE);
    CBrush* face = GetToolkitBrush(COLOR_3DFACE);
    LPCTSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), face ? HBRUSH(face->m_hObject) : nullptr);
    // The shifted id keeps the preview distinct from the placeholder, which is hidden but still
    // exists under its own id. WS_DISABLED keeps mouse and keyboard input away, and without
    // WS_VISIBLE the window stays hidden until SetHighlights shows it.
    if (!CreateEx(0, cls, lpszName, WS_CHILD | WS_DISABLED, r, pDialog, nIDPlaceholder + 0x1000))
        return FALSE;
    // Puts the preview directly behind the placeholder in the window order; place and size stay as
    // created.
    SetWindowPos(placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_nShowState = SW_HIDE;
    return TRUE;
}

void CBackgroundHighlightWnd::SetHighlights(const CBackgroundHighlight* pHighlights, int nCount)
{
    // The highlights are copied, so the caller's array need not outlive the call. A negative count
    // is taken as none.
    m_highlights.assign(pHighlights, pHighlights + std::max(0, nCount));
    if (!GetSafeHwnd())
        return;
    if (m_nShowState == SW_HIDE) {
        m_nShowState = SW_SHOW;
        ShowWindow(SW_SHOW);
    }
    // The background is erased too, because OnPaint draws nothing for an empty list and old bands
    // would otherwise remain.
    Invalidate(TRUE);
}

void CBackgroundHighlightWnd::Hide()
{
    m_nShowState = SW_HIDE;
    if (GetSafeHwnd())
        ShowWindow(SW_HIDE);
}

CRect CBackgroundHighlightWnd::GetBandRect(int i) const
{
    CRect client;
    if (GetSafeHwnd())
        GetClientRect(&client);
    const int n = GetCount();
    // This test also keeps the division below from dividing by zero.
    if (n <= 0 || i < 0 || i >= n)
        return CRect();
    const int band = client.Height() / n;
    // The last band takes the remainder: a height of 100 with 3 highlights gives 0 to 33, 33 to 66
    // and 66 to 100.
    return CRect(0, i * band, client.right, i == n - 1 ? client.bottom : (i + 1) * band);
}

void CBackgroundHighlightWnd::OnPaint()
{
    // Must be constructed even when nothing is drawn: it validates the window, and without that
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (dc.m_ps.rcPaint.right <= dc.m_ps.rcPaint.left || m_highlights.empty())
        return;
    for (int i = 0; i < GetCount(); ++i) {
        const CBackgroundHighlight& h = m_highlights[size_t(i)];
        const CRect band = GetBandRect(i);
        dc.FillSolidRect(&band, h.m_crFill);
        if (h.m_nHatch != CBackgroundHighlight::hatchNone)
            DrawHatchLines(&dc, h.m_crLine, band, kPreviewLineWidth, kPreviewGap,
                           h.m_nHatch == CBackgroundHighlight::hatchForward);
    }
}

// ---- The colour buttons ---------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBackgroundHighlightDlgColourButton, CColourButton)

void CBackgroundHighlightDlgColourButton::OnPopupAccepted(WPARAM wParam, LPARAM lParam)
{
    // The base class goes first, so its handling is finished before the dialog reads the button's
    // colour.
    CColourButton::OnPopupAccepted(wParam, lParam);
    if (m_pDialog)
        m_pDialog->OnColourPicked();
}

// ---- The dialog -----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBackgroundHighlightDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CBackgroundHighlightDlg, CMyDialog)
    ON_CBN_SELCHANGE(IDC_HIGHLIGHT_HATCH, &CBackgroundHighlightDlg::OnHatchChanged)
END_MESSAGE_MAP()

CBackgroundHighlightDlg::CBackgroundHighlightDlg(UINT nIDTemplate, CWnd* pParent) : CMyDialog(nIDTemplate, pParent) {}

void CBackgroundHighlightDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_ColourButton(pDX, IDC_HIGHLIGHT_FILL_COLOUR, m_fill, "This is the background (fill) ~colour~.", nullptr);
    DDX_ColourButton(pDX, IDC_HIGHLIGHT_LINE_COLOUR, m_line, "Optional line ~colour~.", nullptr);
    // Data exchange runs again on saving, so the list is attached and filled only the first time;
    // otherwise its entries would double.
    if (!m_hatch.GetSafeHwnd()) {
        DDX_Control(pDX, IDC_HIGHLIGHT_HATCH, m_hatch);
        for (const char* text : {"None", "Forward Diagonal", "Reverse Diagonal"}) {
            const int at = m_hatch.AddItem(text);
            // Stores the order of insertion, 0 to 2, which ComboHatch reads back as the hatch.
            m_hatch.SetItemData(at, DWORD_PTR(m_hatch.GetCount() - 1));
        }
    }
    if (pDX->m_bSaveAndValidate) {
        m_highlight = ReadControls();
    } else {
        m_fill.SetColour(m_highlight.m_crFill);
        m_line.SetColour(m_highlight.m_crLine);
        // The hatch serves as list index; a value outside the range selects the nearest entry, so
        // 5 selects index 2.
        m_hatch.SetCurSel(std::clamp(m_highlight.m_nHatch, 0, 2));
    }
}

BOOL CBackgroundHighlightDlg::OnInitDialog()
{
    m_preview.CreateOverControl(this, IDC_HIGHLIGHT_PREVIEW);
    m_fill.m_pDialog = this;
    m_line.m_pDialog = this;
    const BOOL r = CMyDialog::OnInitDialog();
    // Until here OnHatchChanged returns at once, so loading the controls causes no updates. The
    // call below then sets the line colour's state and the preview once.
    m_bInitialising = FALSE;
    OnHatchChanged();
    return r;
}

int CBackgroundHighlightDlg::ComboHatch()
{
    const int sel = m_hatch.GetSafeHwnd() ? m_hatch.GetCurSel() : -1;
    // No selection, or a list not yet attached, counts as hatch 0, none.
    const int hatch = sel >= 0 ? int(m_hatch.GetItemData(sel)) : 0;
    return std::clamp(hatch, 0, 2);
}

void CBackgroundHighlightDlg::OnHatchChanged()
{
    if (m_bInitialising)
        return;
    EnableLineColour(ComboHatch() > 0);
    UpdatePreview();
}

void CBackgroundHighlightDlg::EnableLineColour(BOOL bEnable)
{
    m_line.EnableWithBuddies(bEnable);
}

void CBackgroundHighlightDlg::OnColourPicked()
{
    UpdatePreview();
}

void CBackgroundHighlightDlg::UpdatePreview()
{
    if (m_preview.GetSafeHwnd())
        m_preview.SetHighlight(ReadControls());
}

void CBackgroundHighlightDlg::LoadControls(const CBackgroundHighlight& highlight)
{
    ++m_nLoading;
    m_fill.SetColour(highlight.m_crFill);
    m_line.SetColour(highlight.m_crLine);
    if (m_hatch.GetSafeHwnd())
        m_hatch.SetCurSel(std::clamp(highlight.m_nHatch, 0, 2));
    --m_nLoading;
    // Setting the selection in code sends no CBN_SELCHANGE, so the line colour's state and the
    // preview are updated here.
    EnableLineColour(highlight.m_nHatch > 0);
    UpdatePreview();
}

CBackgroundHighlight CBackgroundHighlightDlg::ReadControls()
{
    return CBackgroundHighlight(m_fill.GetColour(), ComboHatch(), m_line.GetColour());
}

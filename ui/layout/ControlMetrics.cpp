/*
 * Finds the sizes and spacings of standard controls by running a dialog that measures its own
 * controls while it initialises and then closes at once. The getters go through measured(), which
 * runs that dialog on first use and afterwards returns the stored values. ResetControlMetrics
 * clears the store, so the next getter measures anew.
 */
#include "ui/layout/ControlMetrics.h"

#include "platform/gdi/DC.h"
#include "platform/window/Controls.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/window/ToolkitGlobals.h"
#include "foundation/window/WindowUtil.h"

namespace {

struct ControlMetrics {
    BOOL measured = FALSE;
    CSize checkBox;
    int checkBoxSpacing = 0;
    CRect groupInsets;  // left, top, right, bottom
    CSize groupInsetsTogether;
    int editHeight = 0;
    int labelToEdit = 0;
    CRect tabBorders;  // left, top, right, bottom
    CSize tabBorderSize;
    CSize buttonText;
    int comboHeight = 0;
    int dropListHeight = 0;
};

ControlMetrics& metrics()
{
    static ControlMetrics m;
    return m;
}

// For the getters only. The measuring dialog writes through metrics(), because calling this before
// the flag is set would open another dialog.
const ControlMetrics& measured()
{
    EnsureControlMetrics();
    return metrics();
}

// Screen coordinates let the controls be compared directly. A missing control gives an empty
// rectangle.
CRect ScreenRectOf(CWnd* pDlg, int nID)
{
    CRect r;
    if (CWnd* w = pDlg->GetDlgItem(nID))
        w->GetWindowRect(&r);
    return r;
}

}  // namespace

void EnsureControlMetrics()
{
    if (metrics().measured)
        return;
    CDiscoverControlMetricsDlg dlg;
    dlg.DoModal();
    // Without its template nothing is measured; the zeros stand, and nobody asks again.
    metrics().measured = TRUE;
}

void ResetControlMetrics()
{
    // Clears the flag along with the values, which is what makes the next getter measure again.
    metrics() = ControlMetrics();
}

CSize GetCheckBoxSize()
{
    return measured().checkBox;
}
int GetCheckBoxSpacing()
{
    return measured().checkBoxSpacing;
}
int GetGroupBoxLeftInset()
{
    return measured().groupInsets.left;
}
int GetGroupBoxTopInset()
{
    return measured().groupInsets.top;
}
int GetGroupBoxRightInset()
{
    return measured().groupInsets.right;
}
int GetGroupBoxBottomInset()
{
    return measured().groupInsets.bottom;
}
int GetEditHeight()
{
    return measured().editHeight;
}
int GetLabelToEditOffset()
{
    return measured().labelToEdit;
}
int GetTabControlLeftBorder()
{
    return measured().tabBorders.left;
}
int GetTabControlTopBorder()
{
    return measured().tabBorders.top;
}
CSize GetTabControlBorderSize()
{
    return measured().tabBorderSize;
}
CSize GetButtonTextSize()
{
    return measured().buttonText;
}

// ---- The measuring dialog ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDiscoverControlMetricsDlg, CMyDialog)

CDiscoverControlMetricsDlg::CDiscoverControlMetricsDlg(CWnd* pParent) : CMyDialog(IDD_DISCOVER_CONTROL_METRICS, pParent)
{
    m_bNoHelp = TRUE;
}

BOOL CDiscoverControlMetricsDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    ControlMetrics& m = metrics();

    const CRect check1 = ScreenRectOf(this, IDC_METRICS_CHECK1);
    const CRect check2 = ScreenRectOf(this, IDC_METRICS_CHECK2);
    // The control's width includes its caption, so the height serves for both sides of the box.
    m.checkBox = CSize(check1.Height(), check1.Height());
    m.checkBoxSpacing = check2.top - check1.bottom;

    const CRect group = ScreenRectOf(this, IDC_METRICS_GROUP);
    const CRect label = ScreenRectOf(this, IDC_METRICS_LABEL);
    const CRect edit = ScreenRectOf(this, IDC_METRICS_EDIT);
    CRect content;
    // Label and edit together stand for the group's content. With the group's left edge at 10 and
    // the content's at 17, the left inset is 7.
    content.UnionRect(&label, &edit);
    m.groupInsets = CRect(content.left - group.left, content.top - group.top, group.right - content.right,
                          group.bottom - content.bottom);
    m.groupInsetsTogether = CSize(m.groupInsets.left + m.groupInsets.right, m.groupInsets.top + m.groupInsets.bottom);
    m.editHeight = edit.Height();
    // Positive when the label starts lower than the edit: tops at 103 and 100 give 3.
    m.labelToEdit = label.top - edit.top;

    if (auto* tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_METRICS_TAB))) {
        tab->SetFont(GetToolkitFont());
        // The font and a tab must be in place before AdjustRect, as the height of the tab row
        // depends on them.
        tab->InsertItem(0, "Hi");
        CRect r(100, 100, 500, 500);
        // TRUE turns a display area into the window rectangle around it. If left comes back as 96
        // and right as 504, both borders are 4.
        tab->AdjustRect(TRUE, &r);
        m.tabBorders = CRect(100 - r.left, 100 - r.top, r.right - 500, r.bottom - 500);
        m.tabBorderSize = CSize(m.tabBorders.left + m.tabBorders.right, m.tabBorders.top + m.tabBorders.bottom);
    }

    if (CWnd* ok = GetDlgItem(IDOK)) {
        CString caption;
        ok->GetWindowText(caption);
        CDC dc;
        if (dc.CreateCompatibleDC(nullptr)) {
            // A new memory DC holds the system font, so the button's own font is selected for
            // measuring and the old one put back before the DC goes.
            CFont* old = dc.SelectObject(ok->GetFont() ? ok->GetFont() : GetToolkitFont());
            m.buttonText = dc.GetTextExtent(caption);
            dc.SelectObject(old);
        }
    }

    m.comboHeight = ScreenRectOf(this, IDC_METRICS_COMBO).Height();
    m.dropListHeight = ScreenRectOf(this, IDC_METRICS_DROPLIST).Height();
    m.measured = TRUE;
    // Ending the dialog during initialisation closes it before it is shown. EnsureControlMetrics
    // ignores the result.
    EndDialog(3);
    return TRUE;
}

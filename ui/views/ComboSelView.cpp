/*
 * Keeps a label and a drop-down list in a band at the top of the view. Creation uses placeholder
 * sizes; AdjustClientRect, run on each layout, sets the real places and hands on the rectangle
 * less that band.
 */
#include "ui/views/ComboSelView.h"

#include "platform/window/WindowDC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CComboSelView, CStatusBarView)

BEGIN_MESSAGE_MAP(CComboSelView, CStatusBarView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {
// Lines the open list shows.
constexpr int kDropLines = 12;
}  // namespace

CComboSelView::CComboSelView() = default;
CComboSelView::~CComboSelView() = default;

int CComboSelView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CStatusBarView::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_selLabel.Create(m_strSelLabel, WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, 0, 10), this, kSelLabelID) ||
        !m_selCombo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200),
                           this, kSelComboID))
        return -1;
    // AdjustClientRect measures the caption in the label's font, so this must be the font it is
    // drawn in.
    m_selLabel.SetFont(m_selCombo.GetFont());
    return 0;
}

BOOL CComboSelView::AdjustClientRect(CRect& rect)
{
    // The handles are tested first, so before creation the base step does not run either.
    if (!m_selCombo.GetSafeHwnd() || !m_selLabel.GetSafeHwnd() || !CStatusBarView::AdjustClientRect(rect))
        return FALSE;
    CClientDC dc(this);
    CFont* old = dc.SelectObject(m_selLabel.GetFont());
    const CSize text = dc.GetTextExtent(m_strSelLabel);
    dc.SelectObject(old);
    CRect shown;
    m_selCombo.GetWindowRect(&shown);
    // The window's height is the closed box's; the open list adds its lines below.
    CRect combo(rect.left + text.cx + 2, rect.top, rect.right, rect.top + shown.Height());
    FitComboToRect(rect, combo);
    // A drop-down's height includes its open list: closed height 24 and lines of 16 give 24 + 12 *
    // 16 = 216.
    m_selCombo.MoveWindow(combo.left, combo.top, std::max(0, combo.Width()),
                          combo.Height() + kDropLines * std::max(1, m_selCombo.GetItemHeight(0)), TRUE);
    const int labelTop = combo.top + (combo.Height() - text.cy) / 2;
    m_selLabel.MoveWindow(rect.left, labelTop, std::max(0, combo.left - 1 - int(rect.left)), text.cy, TRUE);
    // Uses the bottom FitComboToRect left, so an override that changes it moves the remaining area
    // too.
    rect.top = combo.bottom + 2;
    return TRUE;
}

void CComboSelView::FitComboToRect(const CRect& client, CRect& combo)
{
    combo.right = client.right;
}

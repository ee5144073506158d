// The layout of a run-time dialog or page: items in lines, columns and bands, framed groups,
// labels aligned in a column, separator lines, OK and Cancel at the bottom right.
#include "platform/window/Dialog.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "ui/layout/ControlMetrics.h"
#include "ui/rundlg/ControlLayout.h"
#include "ui/rundlg/DynDataMixin.h"

#include <algorithm>

namespace {

BOOL Flag(const CDynDataDlgOrPageMixinItem& item, DWORD flag)
{
    return (item.m_dwFlags & flag) != 0;
}

CPoint PlaceItem(CControlLayout& layout, CDynDataDlgOrPageMixinItem& item, const CDynDataDlgOrPageMixinItem& flags)
{
    CRect r;
    item.GetRect(r);
    return layout.Place(r.right, r.bottom, Flag(flags, DYN_NEW_LINE), Flag(flags, DYN_NEW_COLUMN),
                        Flag(flags, DYN_SEPARATOR));
}

}  // namespace

void CDynDataDlgOrPageMixin::AlignLabels(int nStart, int nAvailable)
{
    const int n = GetItemCount();
    if (nStart < 0 || nStart >= n || nAvailable < 1)
        return;
    int last = nStart;
    while (last - nStart + 1 < nAvailable && last + 1 < n && !Flag(*m_items[size_t(last)], DYN_GROUP_END) &&
           !(m_items[size_t(last + 1)]->m_dwFlags & (DYN_NEW_COLUMN | DYN_NEW_LINE | DYN_GROUP_START)))
        ++last;
    int labelColumn = 0, controlsWidth = 0;
    for (int i = nStart; i <= last; ++i) {
        CDynDataDlgOrPageMixinItem& item = *m_items[size_t(i)];
        CRect r;
        item.GetRect(r);
        labelColumn = std::max(labelColumn, item.m_nLabelWidth);
        controlsWidth = std::max(controlsWidth, int(r.right) - item.m_nLabelWidth);
    }
    for (int i = nStart; i <= last; ++i)
        m_items[size_t(i)]->Align(labelColumn, controlsWidth);
}

void CDynDataDlgOrPageMixin::LayoutItems()
{
    const int n = GetItemCount();
    if (n == 0)
        return;
    m_nBaseUnit = LOWORD(GetDialogBaseUnits());
    m_nHalfBaseUnit = m_nBaseUnit / 2;
    CControlLayout outer;
    outer.SetMargins(m_nBaseUnit, m_nHalfBaseUnit, m_nBaseUnit, m_nHalfBaseUnit);
    outer.SetGaps(m_nBaseUnit, m_nHalfBaseUnit);
    outer.SetDirection(Flag(*m_items[0], DYN_FLOW_ACROSS) ? CControlLayout::across : CControlLayout::down);
    const CRect insets(GetGroupBoxLeftInset(), GetGroupBoxTopInset(), GetGroupBoxRightInset(),
                       GetGroupBoxBottomInset());

    for (int i = 0; i < n;) {
        CDynDataDlgOrPageMixinItem& first = *m_items[size_t(i)];
        if (!Flag(first, DYN_GROUP_START)) {
            if (outer.GetDirection() == CControlLayout::down &&
                (i == 0 || Flag(first, DYN_NEW_LINE) || Flag(first, DYN_NEW_COLUMN)))
                AlignLabels(i, n - i);
            const CPoint at = PlaceItem(outer, first, first);
            first.MoveBy(at.x, at.y);
            ++i;
            continue;
        }
        int last = i;
        while (last + 1 < n && !Flag(*m_items[size_t(last)], DYN_GROUP_END) &&
               !Flag(*m_items[size_t(last + 1)], DYN_GROUP_START))
            ++last;
        CControlLayout inner;
        inner.SetMargins(insets.left, insets.top, insets.right, insets.bottom);
        inner.SetGaps(m_nBaseUnit, m_nHalfBaseUnit);
        inner.SetDirection(Flag(first, DYN_GROUP_ACROSS) ? CControlLayout::across : CControlLayout::down);
        std::vector<CPoint> places;
        for (int k = i; k <= last; ++k) {
            CDynDataDlgOrPageMixinItem& item = *m_items[size_t(k)];
            if (inner.GetDirection() == CControlLayout::down &&
                (k == i || Flag(item, DYN_NEW_LINE) || Flag(item, DYN_NEW_COLUMN)))
                AlignLabels(k, last - k + 1);
            places.push_back(PlaceItem(inner, item, item));
        }
        const CSize size = inner.GetExtent();
        const CPoint at = outer.Place(size.cx, size.cy, Flag(first, DYN_NEW_LINE), Flag(first, DYN_NEW_COLUMN),
                                      Flag(first, DYN_SEPARATOR));
        HWND after = nullptr;
        for (int k = i; k <= last; ++k) {
            CDynDataDlgOrPageMixinItem& item = *m_items[size_t(k)];
            item.MoveBy(at.x + places[size_t(k - i)].x, at.y + places[size_t(k - i)].y);
            if (item.m_windows.GetSize() > 0)
                after = item.m_windows[item.m_windows.GetSize() - 1];
        }
        // The frame; without one the layout goes on.
        if (HWND box = CreateFromPrototype(IDC_DYN_GROUP, 0, first.m_strGroupCaption, CRect(at, size), after))
            m_groupBoxes.Add(box);
        for (int x : inner.GetVertSeparators()) {
            m_vertSepOrigins.emplace_back(at.x + x, at.y + insets.top);
            m_vertSepLengths.push_back(size.cy - insets.top - insets.bottom);
        }
        for (int y : inner.GetHorzSeparators()) {
            m_horzSepOrigins.emplace_back(at.x + insets.left, at.y + y);
            m_horzSepLengths.push_back(size.cx - insets.left - insets.right);
        }
        i = last + 1;
    }

    // Stretched items reach the right edge of the widest item.
    int right = 0;
    for (auto& item : m_items) {
        CRect r;
        item->GetRect(r);
        right = std::max(right, int(r.right));
    }
    for (auto& item : m_items)
        if (Flag(*item, DYN_STRETCH))
            for (int w = 0; w < item->m_windows.GetSize(); ++w) {
                CRect r = GetWindowRectInParent(item->m_windows[w]);
                ::MoveWindow(item->m_windows[w], r.left, r.top, std::max(1, right - int(r.left)), r.Height(), TRUE);
            }

    CSize extent = outer.GetExtent();
    for (int x : outer.GetVertSeparators()) {
        m_vertSepOrigins.emplace_back(x, m_nHalfBaseUnit);
        m_vertSepLengths.push_back(extent.cy - 2 * m_nHalfBaseUnit);
    }
    for (int y : outer.GetHorzSeparators()) {
        m_horzSepOrigins.emplace_back(m_nHalfBaseUnit, y);
        m_horzSepLengths.push_back(extent.cx - 2 * m_nBaseUnit);
    }

    CWnd* ok = m_pOwnerWnd ? m_pOwnerWnd->GetDlgItem(IDOK) : nullptr;
    CWnd* cancel = m_pOwnerWnd ? m_pOwnerWnd->GetDlgItem(IDCANCEL) : nullptr;
    if (m_bIsPage) {
        // A page has the sheet's buttons.
        const HWND hOk = ok ? ok->GetSafeHwnd() : nullptr, hCancel = cancel ? cancel->GetSafeHwnd() : nullptr;
        if (m_okButton.GetSafeHwnd())
            m_okButton.UnsubclassWindow();
        if (m_cancelButton.GetSafeHwnd())
            m_cancelButton.UnsubclassWindow();
        for (HWND h : {hOk, hCancel})
            if (h)
                ::DestroyWindow(h);
        m_sizeExtent = extent;
    } else {
        m_sizeButton = ok ? GetWindowRectInParent(ok).Size() : CSize(0, 0);
        const int bw = m_sizeButton.cx, bh = m_sizeButton.cy;
        extent.cx = std::max(int(extent.cx), 2 * (bw + m_nBaseUnit));
        if (cancel)
            cancel->MoveWindow(extent.cx - bw, extent.cy + m_nHalfBaseUnit, bw, bh);
        if (ok)
            ok->MoveWindow(extent.cx - 2 * bw - m_nBaseUnit, extent.cy + m_nHalfBaseUnit, bw, bh);
        m_sizeExtent = CSize(extent.cx, extent.cy + m_nHalfBaseUnit + bh);
    }
    m_sizeExtent.cx += m_nBaseUnit;
    m_sizeExtent.cy += m_nHalfBaseUnit;

    for (auto& item : m_items)
        item->AfterLayout(m_pToolTip, this);
    bool focused = false;
    for (auto& item : m_items) {
        if (Flag(*item, DYN_DISABLED)) {
            item->Enable(FALSE);
        } else if (!focused) {
            item->SetFocus();
            focused = true;
        }
    }
    m_bLaidOut = TRUE;
}

void CDynDataDlgOrPageMixin::PlaceButtons()
{
    if (m_bIsPage || !m_pOwnerWnd)
        return;
    CWnd* ok = m_pOwnerWnd->GetDlgItem(IDOK);
    CWnd* cancel = m_pOwnerWnd->GetDlgItem(IDCANCEL);
    if (!ok || !cancel)
        return;
    const int bw = m_sizeButton.cx, bh = m_sizeButton.cy;
    const int x = m_sizeExtent.cx - m_nBaseUnit - bw;
    const int y = m_sizeExtent.cy - m_nHalfBaseUnit - bh;
    cancel->MoveWindow(x, y, bw, bh);
    ok->MoveWindow(x - bw - m_nBaseUnit, y, bw, bh);
}

#include "ui/DragDropHelper.h"

#include "platform/window/Clipboard.h"
#include "platform/window/Wnd.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

std::vector<CDragDropHelper*>& Targets()
{
    static std::vector<CDragDropHelper*> targets;
    return targets;
}

// The clipboard form: a marker line with the kind, then the text.
const char kClipboardMarker[] = "\x01PedivarData:";

}  // namespace

CDragDropHelper::~CDragDropHelper()
{
    auto& t = Targets();
    t.erase(std::remove(t.begin(), t.end(), this), t.end());
}

BOOL CDragDropHelper::RegisterDropTarget(CWnd* pWnd)
{
    if (m_pTargetWnd)
        return TRUE;
    if (!pWnd || !pWnd->GetSafeHwnd())
        return FALSE;
    m_pTargetWnd = pWnd;
    Targets().push_back(this);
    return TRUE;
}

CDragDropHelper* CDragDropHelper::FindTarget(HWND hWnd)
{
    for (HWND h = hWnd; h; h = ::GetParent(h))
        for (CDragDropHelper* p : Targets())
            if (p->m_pTargetWnd && p->m_pTargetWnd->GetSafeHwnd() == h)
                return p;
    return nullptr;
}

void CDragDropHelper::EndDrag(DWORD dwEffect)
{
    if (dwEffect & DROPEFFECT_MOVE)
        DeleteMovedData();
}

void CDragDropHelper::OnDragButtonDown(CPoint point)
{
    m_bButtonDown = TRUE;
    m_bDragging = FALSE;
    m_ptDown = point;
}

BOOL CDragDropHelper::OnDragMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bButtonDown || !(nFlags & MK_LBUTTON)) {
        m_bButtonDown = FALSE;
        return FALSE;
    }
    if (m_bDragging)
        return TRUE;
    if (std::abs(point.x - m_ptDown.x) <= DRAG_THRESHOLD && std::abs(point.y - m_ptDown.y) <= DRAG_THRESHOLD)
        return FALSE;
    return StartDrag();
}

BOOL CDragDropHelper::StartDrag()
{
    m_data = CDragData();
    if (!HasData() || !PutData(m_data)) {
        m_bButtonDown = FALSE;
        return FALSE;
    }
    m_bDragging = TRUE;
    if (m_pTargetWnd && m_pTargetWnd->GetSafeHwnd())
        m_pTargetWnd->SetCapture();
    return TRUE;
}

void CDragDropHelper::CancelDrag()
{
    if (m_bDragging)
        ::ReleaseCapture();
    m_bButtonDown = m_bDragging = FALSE;
}

DWORD CDragDropHelper::OnDragButtonUp(CPoint screenPoint, BOOL bCopyKey)
{
    if (!m_bDragging) {
        m_bButtonDown = FALSE;
        return DROPEFFECT_NONE;
    }
    ::ReleaseCapture();
    CWnd* under = CWnd::WindowFromPoint(screenPoint);
    HWND h = under ? under->GetSafeHwnd() : nullptr;
    CPoint client = screenPoint;
    if (h)
        ::ScreenToClient(h, &client);
    return DropOnWindow(h, client, bCopyKey);
}

DWORD CDragDropHelper::DropOnWindow(HWND hTarget, CPoint clientPoint, BOOL bCopyKey)
{
    DWORD effect = DROPEFFECT_NONE;
    if (!m_bDragging) {
        m_data = CDragData();
        if (!HasData() || !PutData(m_data))
            return effect;
    }
    m_bButtonDown = m_bDragging = FALSE;
    CDragDropHelper* target = FindTarget(hTarget);
    if (target && target->AcceptsDrops() && target->CanAccept(m_data)) {
        DWORD allowed = GetAllowedEffects();
        // Ctrl copies; a drop on the source itself or without moving allowed copies too.
        effect = (!bCopyKey && (allowed & DROPEFFECT_MOVE)) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
        if (!(allowed & effect))
            effect = DROPEFFECT_NONE;
        if (effect != DROPEFFECT_NONE && !target->Insert(m_data, clientPoint, effect))
            effect = DROPEFFECT_NONE;
    }
    EndDrag(effect);
    return effect;
}

BOOL CDragDropHelper::CopyToClipboard()
{
    CDragData data;
    if (!HasData() || !PutData(data))
        return FALSE;
    CString text = kClipboardMarker + data.m_strKind + "\n" + data.m_strText;
    return AfxSetClipboardText(text);
}

namespace {

BOOL ReadClipboardData(CDragData& data)
{
    CString text;
    if (!AfxGetClipboardText(text))
        return FALSE;
    CString marker(kClipboardMarker);
    if (text.Left(marker.GetLength()) != marker) {
        // Plain text from elsewhere.
        data.m_strKind.Empty();
        data.m_strText = text;
        return TRUE;
    }
    int eol = text.Find('\n');
    if (eol < 0)
        return FALSE;
    data.m_strKind = text.Mid(marker.GetLength(), eol - marker.GetLength());
    data.m_strText = text.Mid(eol + 1);
    return TRUE;
}

}  // namespace

BOOL CDragDropHelper::CanPaste()
{
    CDragData data;
    return AcceptsDrops() && ReadClipboardData(data) && CanAccept(data);
}

BOOL CDragDropHelper::PasteFromClipboard(CPoint point)
{
    CDragData data;
    if (!AcceptsDrops() || !ReadClipboardData(data) || !CanAccept(data))
        return FALSE;
    return Insert(data, point, DROPEFFECT_COPY);
}

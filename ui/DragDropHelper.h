// Dragging items between the program's windows, and copying and pasting them through the
// clipboard. A window carries the helper, registers itself as a drop target and passes its
// mouse messages on; the helper starts a drag once the mouse has moved more than 10 pixels
// with the button down, and on release hands the data to the helper of the window below.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

class CWnd;

// What is dragged: a kind name (the receiving helper checks it) and the items as text.
struct CDragData {
    CString m_strKind;
    CString m_strText;
};

enum : DWORD { DROPEFFECT_NONE = 0, DROPEFFECT_COPY = 1, DROPEFFECT_MOVE = 2 };

class CDragDropHelper {
public:
    CDragDropHelper() = default;
    virtual ~CDragDropHelper();
    CDragDropHelper(const CDragDropHelper&) = delete;
    CDragDropHelper& operator=(const CDragDropHelper&) = delete;

    // Makes the window a drop target, once; FALSE without a window.
    BOOL RegisterDropTarget(CWnd* pWnd);
    BOOL IsRegistered() const { return m_pTargetWnd != nullptr; }
    CWnd* GetTargetWnd() const { return m_pTargetWnd; }

    // ---- What derived helpers supply ----
    virtual BOOL AcceptsDrops() { return TRUE; }
    // Whether there is something to drag or copy (a selection).
    virtual BOOL HasData() { return FALSE; }
    virtual BOOL PutData(CDragData& data)
    {
        (void)data;
        return FALSE;
    }
    virtual BOOL CanAccept(const CDragData& data)
    {
        (void)data;
        return FALSE;
    }
    // Inserts the data at the client point of the target window; TRUE when it did.
    virtual BOOL Insert(const CDragData& data, CPoint point, DWORD dwEffect)
    {
        (void)data, (void)point, (void)dwEffect;
        return FALSE;
    }
    // Move or copy when moving is enabled, else copy.
    virtual DWORD GetAllowedEffects() { return m_bMoveEnabled ? (DROPEFFECT_MOVE | DROPEFFECT_COPY) : DROPEFFECT_COPY; }
    // After a drop: a move deletes the moved data.
    virtual void EndDrag(DWORD dwEffect);
    virtual void DeleteMovedData() {}
    BOOL m_bMoveEnabled = TRUE;

    // ---- Mouse messages of the source window (client coordinates) ----
    void OnDragButtonDown(CPoint point);
    // TRUE once a drag is running (the move passed the threshold).
    BOOL OnDragMouseMove(UINT nFlags, CPoint point);
    // Starts a drag at once (the caller judged the move); FALSE when there is nothing to drag.
    BOOL StartDrag();
    // Ends a running drag over the window under the screen point; the effect that happened.
    DWORD OnDragButtonUp(CPoint screenPoint, BOOL bCopyKey = FALSE);
    void CancelDrag();
    BOOL IsDragging() const { return m_bDragging; }

    // Drops the current drag's data on a window (the target's client point); the effect.
    DWORD DropOnWindow(HWND hTarget, CPoint clientPoint, BOOL bCopyKey = FALSE);

    // ---- Clipboard ----
    // Puts the data on the clipboard as text with its kind; FALSE when there is nothing.
    BOOL CopyToClipboard();
    // Whether the clipboard holds data of a kind this helper accepts.
    BOOL CanPaste();
    BOOL PasteFromClipboard(CPoint point);

    static constexpr int DRAG_THRESHOLD = 10;

private:
    static CDragDropHelper* FindTarget(HWND hWnd);
    CWnd* m_pTargetWnd = nullptr;
    BOOL m_bButtonDown = FALSE;
    BOOL m_bDragging = FALSE;
    CPoint m_ptDown;
    CDragData m_data;
};

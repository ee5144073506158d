// Resizable dialogs: a dialog registers its controls with anchoring flags when it starts;
// whenever its size changes each registered control is placed again from where it stood at
// registration. An edge can stay, move with the window's growth, scale with the window, keep
// its distance to an edge of another control, or follow the opposite edge of its own control.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/Types.h"

#include <memory>
#include <vector>

class CWnd;

class CResizableControlsMixin {
public:
    // Anchoring flags: per edge one rule, and each edge without a rule stays where it was.
    enum : DWORD {
        RC_LEFT_MOVE = 0x0001,  // by the change of the window's width
        RC_RIGHT_MOVE = 0x0002,
        RC_TOP_MOVE = 0x0004,  // by the change of the window's height
        RC_BOTTOM_MOVE = 0x0008,
        RC_LEFT_SCALE = 0x0010,  // registered value x window size / design size
        RC_RIGHT_SCALE = 0x0020,
        RC_TOP_SCALE = 0x0040,
        RC_BOTTOM_SCALE = 0x0080,
        RC_LEFT_REF = 0x0100,  // the reference control's same edge plus the distance at registration
        RC_RIGHT_REF = 0x0200,
        RC_TOP_REF = 0x0400,
        RC_BOTTOM_REF = 0x0800,
        RC_LEFT_FOLLOWS_RIGHT = 0x1000,  // keeps the control's width (height)
        RC_RIGHT_FOLLOWS_LEFT = 0x2000,
        RC_TOP_FOLLOWS_BOTTOM = 0x4000,
        RC_BOTTOM_FOLLOWS_TOP = 0x8000,
        // Keeps its size and moves with the window's bottom-right corner (a Help button).
        RC_MOVE_WITH_CORNER = RC_LEFT_MOVE | RC_RIGHT_MOVE | RC_TOP_MOVE | RC_BOTTOM_MOVE,
    };

    class CResizableCtrl : public CObject {
    public:
        CRect m_rect;  // at registration, in the window's client coordinates
        UINT m_nID = 0;
        DWORD m_dwFlags = 0;
        UINT m_nRef[4] = {0, 0, 0, 0};  // left, top, right, bottom references (0: none)
        int m_nOffset[4] = {0, 0, 0, 0};
        // While placing: which edges are placed, and where.
        BOOL m_bPlaced[4] = {FALSE, FALSE, FALSE, FALSE};
        int m_nNew[4] = {0, 0, 0, 0};
        BOOL m_bMoved = FALSE;
    };

    explicit CResizableControlsMixin(CWnd* pWnd) : m_pResizeWnd(pWnd) {}
    virtual ~CResizableControlsMixin();

    // FALSE when the window has no such control. A reference that does not exist (or 0)
    // clears its edge's reference flag.
    BOOL AddControl(UINT nID, DWORD dwFlags, UINT nLeftRef = 0, UINT nTopRef = 0, UINT nRightRef = 0,
                    UINT nBottomRef = 0);
    // The window's outer size now is the size the registered places belong to.
    void RecordDesignSize();
    // Places the registered controls for the window's size now.
    void RepositionControls();

    BOOL IsResizeActive() const { return m_bResizeActive; }
    CSize GetDesignSize() const { return m_sizeDesign; }

private:
    CResizableCtrl* FindControl(UINT nID) const;
    // Places one edge of the record; FALSE when it must wait for another edge.
    BOOL PlaceEdge(CResizableCtrl& c, int edge, CSize change, CSize size);

    CWnd* m_pResizeWnd;
    std::vector<std::unique_ptr<CResizableCtrl>> m_controls;
    BOOL m_bResizeActive = FALSE;
    BOOL m_bResizeBusy = FALSE;
    CSize m_sizeDesign{0, 0};
};

/*
 * Works out where registered controls go from the rectangles they had at registration, not from
 * where they stand now, so rounding does not add up over many resizes. AddControl stores the
 * rectangle, flags and distances to reference controls, and RecordDesignSize stores the window
 * size those rectangles belong to. RepositionControls compares that size with the present one and
 * calls PlaceEdge in repeated passes, because an edge may depend on one that is not placed yet. A
 * control is moved once its four edges are known.
 */
#include "ui/layout/ResizableControls.h"

#include "platform/window/Wnd.h"

#include "foundation/window/WindowUtil.h"

namespace {

// The order matters: Opposite() relies on left/right and top/bottom being two apart, and kRules,
// the refs array in AddControl and the arrays in a control's record are indexed by these values.
enum { LEFT = 0, TOP = 1, RIGHT = 2, BOTTOM = 3 };

// The rules of each edge: move, scale, reference, follow the opposite edge.
struct EdgeRules {
    DWORD move, scale, ref, follow;
};
constexpr EdgeRules kRules[4] = {
    {CResizableControlsMixin::RC_LEFT_MOVE, CResizableControlsMixin::RC_LEFT_SCALE,
     CResizableControlsMixin::RC_LEFT_REF, CResizableControlsMixin::RC_LEFT_FOLLOWS_RIGHT},
    {CResizableControlsMixin::RC_TOP_MOVE, CResizableControlsMixin::RC_TOP_SCALE, CResizableControlsMixin::RC_TOP_REF,
     CResizableControlsMixin::RC_TOP_FOLLOWS_BOTTOM},
    {CResizableControlsMixin::RC_RIGHT_MOVE, CResizableControlsMixin::RC_RIGHT_SCALE,
     CResizableControlsMixin::RC_RIGHT_REF, CResizableControlsMixin::RC_RIGHT_FOLLOWS_LEFT},
    {CResizableControlsMixin::RC_BOTTOM_MOVE, CResizableControlsMixin::RC_BOTTOM_SCALE,
     CResizableControlsMixin::RC_BOTTOM_REF, CResizableControlsMixin::RC_BOTTOM_FOLLOWS_TOP},
};

int EdgeOf(const RECT& r, int edge)
{
    return edge == LEFT ? r.left : edge == TOP ? r.top : edge == RIGHT ? r.right : r.bottom;
}

int Opposite(int edge)
{
    // LEFT (0) gives 2, RIGHT; BOTTOM (3) gives 5 % 4 = 1, TOP.
    return (edge + 2) % 4;
}

bool IsHorizontal(int edge)
{
    return edge == LEFT || edge == RIGHT;
}

}  // namespace

CResizableControlsMixin::~CResizableControlsMixin() = default;

// When an ID was registered twice, the first record is the one found. PlaceEdge takes nullptr to
// mean that a reference is not placed by this class.
CResizableControlsMixin::CResizableCtrl* CResizableControlsMixin::FindControl(UINT nID) const
{
    for (const auto& c : m_controls)
        if (c->m_nID == nID)
            return c.get();
    return nullptr;
}

BOOL CResizableControlsMixin::AddControl(UINT nID, DWORD dwFlags, UINT nLeftRef, UINT nTopRef, UINT nRightRef,
                                         UINT nBottomRef)
{
    if (!m_pResizeWnd || !m_pResizeWnd->GetSafeHwnd())
        return FALSE;
    CWnd* pCtrl = m_pResizeWnd->GetDlgItem(int(nID));
    if (!pCtrl)
        return FALSE;
    auto c = std::make_unique<CResizableCtrl>();
    c->m_rect = GetWindowRectInParent(pCtrl);
    c->m_nID = nID;
    c->m_dwFlags = dwFlags;
    const UINT refs[4] = {nLeftRef, nTopRef, nRightRef, nBottomRef};
    for (int edge = 0; edge < 4; ++edge) {
        CWnd* pRef = refs[edge] ? m_pResizeWnd->GetDlgItem(int(refs[edge])) : nullptr;
        if (!pRef) {
            // Without the flag PlaceEdge treats the edge as one without a reference, instead of
            // waiting for a control that is not there.
            c->m_dwFlags &= ~kRules[edge].ref;
            continue;
        }
        c->m_nRef[edge] = refs[edge];
        // With this edge at 120 and the reference's edge at 100 the offset is 20; when the
        // reference later lands at 150, this edge goes to 170.
        c->m_nOffset[edge] = EdgeOf(c->m_rect, edge) - EdgeOf(GetWindowRectInParent(pRef), edge);
    }
    m_controls.push_back(std::move(c));
    m_bResizeActive = TRUE;
    return TRUE;
}

void CResizableControlsMixin::RecordDesignSize()
{
    if (!m_pResizeWnd || !m_pResizeWnd->GetSafeHwnd())
        return;
    CRect r;
    m_pResizeWnd->GetWindowRect(&r);
    m_sizeDesign = r.Size();
}

BOOL CResizableControlsMixin::PlaceEdge(CResizableCtrl& c, int edge, CSize change, CSize size)
{
    const EdgeRules& rules = kRules[edge];
    const bool horz = IsHorizontal(edge);
    const int registered = EdgeOf(c.m_rect, edge);
    int value = registered;
    // When an edge carries several rules, move wins over scale, and scale over reference.
    if (c.m_dwFlags & rules.move) {
        value = registered + (horz ? change.cx : change.cy);
    } else if (c.m_dwFlags & rules.scale) {
        const int design = horz ? m_sizeDesign.cx : m_sizeDesign.cy;
        // An edge registered at 100 in a design width of 400 goes to 150 when the window is 600
        // wide. The product is formed in 64 bits so that it cannot overflow, and a design size of
        // 0 leaves the edge where it was.
        value = design > 0 ? int(static_cast<long long>(registered) * (horz ? size.cx : size.cy) / design) : registered;
    } else if (c.m_dwFlags & rules.ref) {
        int refEdge = 0;
        if (CResizableCtrl* ref = FindControl(c.m_nRef[edge])) {
            // The reference is registered too but has no new place yet; its old one would be
            // wrong, so a later pass tries again.
            if (!ref->m_bPlaced[edge])
                return FALSE;
            refEdge = ref->m_nNew[edge];
        } else {
            // A reference that is not registered is read from its window as it stands now.
            CWnd* pRef = m_pResizeWnd->GetDlgItem(int(c.m_nRef[edge]));
            if (!pRef)
                return FALSE;
            refEdge = EdgeOf(GetWindowRectInParent(pRef), edge);
        }
        value = refEdge + c.m_nOffset[edge];
    } else {
        // No rule of its own: the edge stays, unless it follows the other edge, which moves.
        const EdgeRules& other = kRules[Opposite(edge)];
        if ((c.m_dwFlags & rules.follow) && (c.m_dwFlags & (other.move | other.scale | other.ref)))
            return FALSE;
    }
    c.m_nNew[edge] = value;
    c.m_bPlaced[edge] = TRUE;
    // The opposite edge that follows this one comes along.
    const int opp = Opposite(edge);
    // A left edge moved from 10 to 60 on a control 80 wide puts a following right edge at 140.
    // This is also what ends the wait of an edge refused above.
    if (!c.m_bPlaced[opp] && (c.m_dwFlags & kRules[opp].follow)) {
        const int extent = horz ? c.m_rect.Width() : c.m_rect.Height();
        c.m_nNew[opp] = (edge == LEFT || edge == TOP) ? value + extent : value - extent;
        c.m_bPlaced[opp] = TRUE;
    }
    return TRUE;
}

void CResizableControlsMixin::RepositionControls()
{
    // UpdateWindow and MoveWindow below send messages at once, so a handler could call back in
    // here; the busy flag turns such a call away.
    if (!m_pResizeWnd || !m_pResizeWnd->GetSafeHwnd() || !m_bResizeActive || m_bResizeBusy)
        return;
    m_bResizeBusy = TRUE;
    CRect window;
    m_pResizeWnd->GetWindowRect(&window);
    const CSize size = window.Size();
    // Relies on RecordDesignSize having run: against a design size of 0 x 0 the change would be
    // the whole window size.
    const CSize change(size.cx - m_sizeDesign.cx, size.cy - m_sizeDesign.cy);
    m_pResizeWnd->Invalidate();
    m_pResizeWnd->UpdateWindow();

    for (auto& c : m_controls) {
        for (int edge = 0; edge < 4; ++edge) {
            c->m_bPlaced[edge] = FALSE;
            c->m_nNew[edge] = EdgeOf(c->m_rect, edge);
        }
        c->m_bMoved = FALSE;
    }
    // Passes until everything is placed or a pass places nothing (references in a circle
    // leave their controls where they were).
    for (;;) {
        // The order of registration does not matter: a control that refers to one registered later
        // waits in the first pass and is placed in the second. Each further pass needs at least
        // one newly placed edge, so the loop ends.
        BOOL placedAny = FALSE;
        BOOL allDone = TRUE;
        for (auto& c : m_controls) {
            if (c->m_bMoved)
                continue;
            for (int edge = 0; edge < 4; ++edge)
                if (!c->m_bPlaced[edge] && PlaceEdge(*c, edge, change, size))
                    placedAny = TRUE;
            if (c->m_bPlaced[LEFT] && c->m_bPlaced[TOP] && c->m_bPlaced[RIGHT] && c->m_bPlaced[BOTTOM]) {
                // Marks the record as finished even if its control no longer exists, so that it
                // cannot hold up allDone.
                c->m_bMoved = TRUE;
                if (CWnd* pCtrl = m_pResizeWnd->GetDlgItem(int(c->m_nID))) {
                    pCtrl->MoveWindow(c->m_nNew[LEFT], c->m_nNew[TOP], c->m_nNew[RIGHT] - c->m_nNew[LEFT],
                                      c->m_nNew[BOTTOM] - c->m_nNew[TOP], TRUE);
                    pCtrl->Invalidate();
                }
            } else {
                allDone = FALSE;
            }
        }
        if (allDone || !placedAny)
            break;
    }
    m_bResizeBusy = FALSE;
}

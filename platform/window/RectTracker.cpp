/*
 * Turns a rectangle plus style bits into drawing, hit areas and mouse drags. Draw and HitTest both
 * take the handles from GetHandleMask and GetHandleRect, so what is painted and what can be
 * grabbed agree. Track and TrackRubberBand each hand FollowMouse a small function that maps a
 * mouse position to a new m_rect. FollowMouse then blocks in a nested event loop, with an
 * application-wide filter feeding that function and an overlay widget showing the result. When the
 * drag is cancelled, both put back the rectangle they started with.
 */
#include "platform/window/RectTracker.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/window/WindowInternal.h"
#include "platform/window/Wnd.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>

// The source rectangle is read at once, so the pointer must not be null. The handle size stays at
// its default of 4 until it is set separately.
CRectTracker::CRectTracker(LPCRECT lpSrcRect, UINT nStyle) : m_rect(*lpSrcRect), m_nStyle(nStyle) {}

int CRectTracker::GetStandardHandleSize(int nScreenPPI)
{
    // Integer division: 96 pixels per inch gives 5, and anything below 90 gives the floor of 4.
    return std::max(4, nScreenPPI / 18);
}

UINT CRectTracker::GetHandleMask() const
{
    UINT mask = 0x0F;  // the corners
    const int h = m_nHandleSize;
    // Inside handles use up room within the rectangle, outside ones do not. With handles of 4, the
    // top and bottom handles need a width above 16 inside, but only above 8 outside.
    const int room = (m_nStyle & resizeOutside) ? 0 : 2 * h;
    if (m_rect.Width() - room > 2 * h)
        mask |= 0x50;  // top and bottom
    if (m_rect.Height() - room > 2 * h)
        mask |= 0xA0;  // right and left
    return mask;
}

void CRectTracker::GetHandleRect(int nHandle, RECT* pHandleRect) const
{
    CRect r = m_rect;
    r.NormalizeRect();
    const int h = m_nHandleSize;
    // Outside handles sit just beyond the rectangle; inside ones just within it.
    const int off = (m_nStyle & resizeOutside) ? h : 0;
    // The right and bottom positions are those of the handle's own left and top edge, hence the "-
    // h". For a rectangle from 10 to 50 and handles of 4, the columns start at 10 and 46 inside,
    // at 6 and 50 outside.
    const int left = r.left - off, right = r.right + off - h;
    const int top = r.top - off, bottom = r.bottom + off - h;
    const int midX = r.left + (r.Width() - h) / 2, midY = r.top + (r.Height() - h) / 2;
    // Column and row of each handle, 0 for left or top, 1 for the middle, 2 for right or bottom.
    // The order must match TrackerHit: entry 5 is (2, 1), the right side.
    static const int xs[8] = {0, 2, 2, 0, 1, 2, 1, 0};
    static const int ys[8] = {0, 0, 2, 2, 0, 1, 2, 1};
    const int x = xs[nHandle & 7] == 0 ? left : xs[nHandle & 7] == 1 ? midX : right;
    const int y = ys[nHandle & 7] == 0 ? top : ys[nHandle & 7] == 1 ? midY : bottom;
    *pHandleRect = RECT{x, y, x + h, y + h};
}

void CRectTracker::GetTrueRect(LPRECT lpTrueRect) const
{
    CRect r = m_rect;
    r.NormalizeRect();
    // The margins overlap rather than add up: the one-pixel outline lies within the hatched
    // border, so the larger one counts.
    int grow = 0;
    if (m_nStyle & (hatchedBorder | resizeOutside))
        grow = m_nHandleSize;
    if (m_nStyle & (solidLine | dottedLine))
        grow = std::max(grow, 1);
    r.InflateRect(grow, grow);
    *lpTrueRect = r;
}

void CRectTracker::Draw(CDC* pDC) const
{
    if (!pDC)
        return;
    CRect r = m_rect;
    r.NormalizeRect();
    // Saving the DC lets the blocks below change the background mode, colours and brush without
    // undoing each change.
    const int saved = pDC->SaveDC();
    if (m_nStyle & hatchedBorder) {
        CBrush hatch;
        hatch.CreateHatchBrush(HS_BDIAGONAL, m_crHatch);
        pDC->SetBkMode(OPAQUE);
        pDC->SetBkColor(m_crHatchBack);
        const int h = m_nHandleSize;
        // The top and bottom strips take in the corners and the side strips stop short of them, so
        // no pixel is hatched twice.
        const RECT strips[4] = {{r.left - h, r.top - h, r.right + h, r.top},
                                {r.left - h, r.bottom, r.right + h, r.bottom + h},
                                {r.left - h, r.top, r.left, r.bottom},
                                {r.right, r.top, r.right + h, r.bottom}};
        for (const RECT& s : strips)
            pDC->FillRect(&s, &hatch);
    }
    if (m_nStyle & hatchInside) {
        CBrush hatch;
        hatch.CreateHatchBrush(HS_BDIAGONAL, m_crHatch);
        // Transparent mode leaves the contents visible between the hatch lines, whereas the border
        // above fills its gaps with m_crHatchBack.
        pDC->SetBkMode(TRANSPARENT);
        pDC->FillRect(&r, &hatch);
    }
    if (m_nStyle & (solidLine | dottedLine)) {
        CPen pen;
        pen.CreatePen((m_nStyle & dottedLine) ? PS_DOT : PS_SOLID, 0, m_crOutline);
        CPen* oldPen = pDC->SelectObject(&pen);
        pDC->SelectStockObject(NULL_BRUSH);
        // The right and bottom edges are exclusive, so the line runs just outside the rectangle:
        // for 10 to 50 it lies in columns 9 and 50.
        pDC->Rectangle(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
        // The pen must be out of the DC before it is destroyed at the end of this block.
        pDC->SelectObject(oldPen);
    }
    if (m_nStyle & (resizeInside | resizeOutside)) {
        const UINT mask = GetHandleMask();
        for (int k = 0; k < 8; ++k) {
            if (!(mask & (1u << k)))
                continue;
            RECT hr;
            GetHandleRect(k, &hr);
            pDC->FillSolidRect(&hr, m_crHandleEdge);
            // Painting the inset over the edge colour leaves a one-pixel frame; a handle of 2
            // pixels or less is all edge.
            const RECT inner{hr.left + 1, hr.top + 1, hr.right - 1, hr.bottom - 1};
            if (inner.right > inner.left && inner.bottom > inner.top)
                pDC->FillSolidRect(&inner, m_crHandle);
        }
    }
    pDC->RestoreDC(saved);
}

// Handles are tried before the body, since inside handles lie within it, and k is itself the
// TrackerHit value. Handles missing from the mask cannot be hit. The hatched border counts as the
// middle, so dragging it moves the rectangle.
int CRectTracker::HitTest(POINT point) const
{
    if (m_nStyle & (resizeInside | resizeOutside)) {
        const UINT mask = GetHandleMask();
        for (int k = 0; k < 8; ++k) {
            if (!(mask & (1u << k)))
                continue;
            RECT hr;
            GetHandleRect(k, &hr);
            if (point.x >= hr.left && point.x < hr.right && point.y >= hr.top && point.y < hr.bottom)
                return k;
        }
    }
    RECT whole;
    GetTrueRect(&whole);
    if (point.x >= whole.left && point.x < whole.right && point.y >= whole.top && point.y < whole.bottom)
        return hitMiddle;
    return hitNothing;
}

// ---- Tracking ------------------------------------------------------------------------------

namespace {

// Takes every mouse and key event of the application while a rectangle follows the mouse: the
// moves and the release reach the tracker wherever the pointer is, and nothing else sees them.
class CTrackFilter : public QObject {
public:
    CTrackFilter(QWidget* widget, QEventLoop& loop, std::function<void(QPoint)> move)
        : m_widget(widget), m_loop(loop), m_move(std::move(move))
    {}
    // Tells a release from Escape once the loop has ended, as both simply quit it.
    bool m_released = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            // The event may have been meant for another widget, so its global position is mapped
            // to the tracked one. The release passes through here too, which makes its position
            // the final one.
            if (m_widget)
                m_move(m_widget->mapFromGlobal(me->globalPosition()).toPoint());
            if (e->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton) {
                m_released = true;
                pvwin::SimulatedLeftButtonHeld() = false;
                m_loop.quit();
            }
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
                m_loop.quit();
            return true;
        // Painting, timers and the like go on, so the outline can repaint during the drag.
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> m_widget;
    QEventLoop& m_loop;
    std::function<void(QPoint)> m_move;
};

// The rectangle's outline while it follows the mouse: a dotted line, black on white so that it
// shows on any page, over the window's own drawing and gone with the tracking.
class CTrackOutline : public QWidget {
public:
    CTrackOutline(QWidget* parent, const CRect& rect) : QWidget(parent), m_rect(rect)
    {
        // The overlay covers the whole parent, so it has to let the mouse through and leave its
        // background unpainted for the window below to show.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(parent->rect());
        raise();
        show();
    }
    void SetRect(const CRect& rect)
    {
        if (rect == m_rect)
            return;
        m_rect = rect;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        CRect r = m_rect;
        r.NormalizeRect();
        if (r.Width() < 1 || r.Height() < 1)
            return;
        QPainter painter(this);
        // A one-pixel pen draws one pixel beyond the given width, so 10 to 50 is passed as width
        // 39 and ends in column 49.
        const QRect outline(r.left, r.top, r.Width() - 1, r.Height() - 1);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(outline);
        QPen dots(Qt::black, 1);
        dots.setDashPattern({1, 1});  // every other pixel
        painter.setPen(dots);
        painter.drawRect(outline);
    }

private:
    CRect m_rect;
};

// Runs the loop until release or Escape; TRUE on release. The outline shows the rectangle
// that the mouse moves make of it.
BOOL FollowMouse(CWnd* pWnd, const CRect& rect, const std::function<CRect(QPoint)>& move)
{
    QWidget* widget = pWnd ? pvwin::clientOf(pWnd->GetSafeHwnd()) : nullptr;
    if (!widget)
        return FALSE;
    // A press that was already released (a click handed on after the fact) tracks nothing.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton) && !pvwin::SimulatedLeftButtonHeld())
        return FALSE;
    QEventLoop loop;
    // The outline is a child of the widget and dies with it if the window is destroyed during the
    // loop; the QPointer then turns null and the delete below does nothing.
    QPointer<CTrackOutline> outline(new CTrackOutline(widget, rect));
    CTrackFilter filter(widget, loop, [&](QPoint p) {
        const CRect now = move(p);
        if (outline)
            outline->SetRect(now);
    });
    // Installed on the application object, the filter sees events before their receivers do. It
    // lives on this stack frame and so must be removed before returning.
    QCoreApplication::instance()->installEventFilter(&filter);
    const HWND before = ::GetCapture();
    ::SetCapture(pWnd->GetSafeHwnd());
    QPointer<QWidget> alive(widget);
    loop.exec();
    QCoreApplication::instance()->removeEventFilter(&filter);
    // The widget is checked first, so that pWnd is not touched if the window went away during the
    // loop.
    if (alive && ::GetCapture() == pWnd->GetSafeHwnd())
        ::ReleaseCapture();
    delete outline.data();
    (void)before;
    return filter.m_released && alive;
}

}  // namespace

void CRectTracker::OnChangedRect(const CRect&) {}

BOOL CRectTracker::Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd* pWndClipTo)
{
    (void)pWndClipTo;
    const int hit = HitTest(point);
    if (hit == hitNothing)
        return FALSE;
    // Each move is worked out from this copy and the total mouse distance, not from the last
    // result, so clamping to the minimum size never accumulates. Each FALSE return leaves m_rect
    // equal to it.
    const CRect start = m_rect;
    auto move = [&](QPoint p) {
        const int dx = p.x() - point.x, dy = p.y() - point.y;
        const CRect old = m_rect;
        CRect r = start;
        switch (hit) {
        case hitMiddle:
            r.OffsetRect(dx, dy);
            break;
        case hitTopLeft:
            r.left += dx;
            r.top += dy;
            break;
        case hitTopRight:
            r.right += dx;
            r.top += dy;
            break;
        case hitBottomRight:
            r.right += dx;
            r.bottom += dy;
            break;
        case hitBottomLeft:
            r.left += dx;
            r.bottom += dy;
            break;
        case hitTop:
            r.top += dy;
            break;
        case hitRight:
            r.right += dx;
            break;
        case hitBottom:
            r.bottom += dy;
            break;
        case hitLeft:
            r.left += dx;
            break;
        default:
            break;
        }
        // Sizing keeps at least the minimum size, from the edge that does not move.
        if (hit != hitMiddle) {
            // With a minimum of 20, dragging the left edge of 10 to 50 by 30 gives 40, a width of
            // 10, so left becomes 30. Dragging by 70 gives a width of -30, which is large enough
            // and stays inverted. The default minimum of 0 never clamps.
            if (std::abs(r.Width()) < m_sizeMin.cx) {
                if (r.left != start.left)
                    r.left = r.right - m_sizeMin.cx;
                else
                    r.right = r.left + m_sizeMin.cx;
            }
            if (std::abs(r.Height()) < m_sizeMin.cy) {
                if (r.top != start.top)
                    r.top = r.bottom - m_sizeMin.cy;
                else
                    r.bottom = r.top + m_sizeMin.cy;
            }
        }
        if (r != old) {
            // Stored before the call, so an override finds the new rectangle in m_rect and the
            // previous one in its argument.
            m_rect = r;
            OnChangedRect(old);
        }
        return m_rect;
    };
    if (!FollowMouse(pWnd, m_rect, move)) {
        m_rect = start;
        return FALSE;
    }
    if (!bAllowInvert)
        m_rect.NormalizeRect();
    return m_rect != start;
}

BOOL CRectTracker::TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert)
{
    const CRect start = m_rect;
    m_rect = CRect(point.x, point.y, point.x, point.y);
    auto move = [&](QPoint p) {
        const CRect old = m_rect;
        // Left and top stay at the press point, so dragging up or left gives an inverted
        // rectangle.
        m_rect.right = p.x();
        m_rect.bottom = p.y();
        if (m_rect != old)
            OnChangedRect(old);
        return m_rect;
    };
    if (!FollowMouse(pWnd, m_rect, move)) {
        m_rect = start;
        return FALSE;
    }
    if (!bAllowInvert)
        m_rect.NormalizeRect();
    // An inverted rectangle counts as empty, so the test uses a normalised copy. A drag from (50,
    // 50) to (20, 30) is 30 by 20 and gives TRUE; a plain click or a purely horizontal drag gives
    // FALSE.
    CRect normal = m_rect;
    normal.NormalizeRect();
    return !normal.IsRectEmpty();
}

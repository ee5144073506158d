#include "platform/window/WindowDC.h"

#include "platform/gdi/DCInternal.h"
#include "platform/window/WindowInternal.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>

using namespace pvwin;

// Drawing on a window outside its paint (rubber bands, inverted guide lines, focus frames
// during drags) must reach the screen and stay there until the window repaints, and inverting
// the same pixels twice must give back what was there. A window that is drawn on that way
// keeps an image of its own pixels: the client context draws into it, the widget is then shown
// from it, and later paints only run WM_PAINT for what was invalidated since. Windows that are
// never drawn on outside painting (or only measured with) never get an image.

namespace {

struct Backing {
    QImage image;
    QImage reference;  // the image as last shown, to find what a context changed
    QRegion valid;     // where the image holds the window's current pixels
    QRegion shown;     // drawn on outside painting and not yet shown
    int openDCs = 0;   // client contexts drawing into the image now
    // Windows that only change their looks through WM_PAINT can be shown from the image
    // whenever it is valid; controls repaint for reasons of their own, so for them only the
    // drawing outside painting comes from the image.
    bool trusted = false;
};

std::unordered_map<HWND, std::unique_ptr<Backing>>& backings()
{
    static std::unordered_map<HWND, std::unique_ptr<Backing>> m;
    return m;
}

Backing* backingOf(HWND h)
{
    auto it = backings().find(h);
    return it == backings().end() ? nullptr : it->second.get();
}

// The window whose pixels are being rendered into its image: it paints as usual.
HWND g_rendering = nullptr;

// The part of a paint that WM_PAINT must redraw (the rest comes from the image).
HWND g_clipWindow = nullptr;
const QRegion* g_clipRegion = nullptr;

struct PaintState {
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<QImage> scratch;
    HWND backed = nullptr;   // drawing into this window's image
    bool used = false;       // drawn on or read from
    HWND repaint = nullptr;  // drew into a scratch image: the window paints itself again
    bool eraseDue = false;   // the context sends WM_ERASEBKGND once it is set up
};

// Brings the parts of the image that are out of date up to date (a paint of the window into a
// second image) and remembers the pixels so that the changed area can be shown afterwards.
void prepareBacking(HWND h, PaintState& st, QPainter* p)
{
    Backing* b = backingOf(h);
    QWidget* w = clientOf(h);
    if (!b || !w)
        return;
    QRegion missing = QRegion(b->image.rect()).subtracted(b->valid);
    if (!missing.isEmpty()) {
        QImage fresh(b->image.size(), QImage::Format_RGB32);
        fresh.fill(w->palette().color(w->backgroundRole()));
        HWND was = g_rendering;
        g_rendering = h;
        w->render(&fresh, QPoint(), missing, QWidget::DrawWindowBackground);
        g_rendering = was;
        p->save();
        p->resetTransform();
        p->setClipRegion(missing);
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->drawImage(0, 0, fresh);
        p->restore();
        b->valid = QRegion(b->image.rect());
        b->reference = QImage();
    }
    // The pixels before this context draws, kept from one drawing to the next.
    if (b->reference.size() != b->image.size())
        b->reference = b->image.copy();
    st.used = true;
}

// The rectangle where two images of one size differ (empty when they are the same).
QRect changedArea(const QImage& a, const QImage& b)
{
    int top = -1, bottom = -1, left = a.width(), right = -1;
    const qsizetype rowBytes = qsizetype(a.width()) * 4;
    for (int y = 0; y < a.height(); ++y) {
        auto* ra = reinterpret_cast<const quint32*>(a.constScanLine(y));
        auto* rb = reinterpret_cast<const quint32*>(b.constScanLine(y));
        if (std::memcmp(ra, rb, size_t(rowBytes)) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        // Only a difference beyond the columns found so far widens the area.
        if (left > 0 && std::memcmp(ra, rb, size_t(left) * 4) != 0) {
            int x0 = 0;
            while (x0 < left && ra[x0] == rb[x0])
                ++x0;
            left = x0;
        }
        int from = std::max(right + 1, left);
        if (from < a.width() && std::memcmp(ra + from, rb + from, size_t(a.width() - from) * 4) != 0) {
            int x1 = a.width() - 1;
            while (x1 >= from && ra[x1] == rb[x1])
                --x1;
            right = x1;
        }
    }
    if (top < 0 || right < left)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// A painter for the window: on the widget during its paint event, else on the window's image
// (or a scratch image when the window cannot show one).
HDC openDC(HWND hWnd, PaintState& st, RECT* paintRect, bool backable)
{
    QWidget* w = clientOf(hWnd);
    CurrentMessage* cm = currentMessage();
    bool inPaint = w && cm && cm->event && cm->event->type() == QEvent::Paint && cm->msg.hwnd == hWnd;
    if (paintRect)
        *paintRect = RECT{0, 0, w ? w->width() : 0, w ? w->height() : 0};
    // A paint context erases first, once in a paint: a later one would wipe what the first
    // drew. A window erased with its class brush is erased by whichever context its paint
    // opens first (it may draw with a client context).
    const bool paintContext = !backable;
    st.eraseDue = paintContext;
    if (inPaint) {
        st.eraseDue = !cm->erased && (paintContext || eraseBrushOf(hWnd));
        cm->erased = cm->erased || st.eraseDue;
        auto* pe = static_cast<QPaintEvent*>(cm->event);
        QRect r = pe->rect();
        bool clipped = g_clipWindow == hWnd && g_clipRegion;
        if (clipped)
            r = g_clipRegion->boundingRect();
        if (paintRect)
            *paintRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        // The default handling must not paint over what the program drew.
        cm->defaultRan = true;
        st.painter = std::make_unique<QPainter>(w);
        if (clipped)
            st.painter->setClipRegion(*g_clipRegion);
        return pvgdi::CreatePainterDC(st.painter.get(), w->width(), w->height());
    }
    if (backable && w && w == widgetOf(hWnd) && w->width() > 0 && w->height() > 0 && g_rendering != hWnd) {
        auto& slot = backings()[hWnd];
        if (!slot) {
            slot = std::make_unique<Backing>();
            slot->trusted = paintedByMessagesOnly(hWnd);
        }
        Backing& b = *slot;
        if (b.image.size() != w->size() && b.openDCs == 0) {
            b.image = QImage(w->size(), QImage::Format_RGB32);
            b.valid = QRegion();
        }
        if (HDC h = pvgdi::CreateImageDC(&b.image)) {
            ++b.openDCs;
            st.backed = hWnd;
            PaintState* state = &st;
            pvgdi::SetFirstUseHook(h, [hWnd, state](QPainter* p) { prepareBacking(hWnd, *state, p); });
            return h;
        }
    }
    int width = w ? std::max(1, w->width()) : 1, height = w ? std::max(1, w->height()) : 1;
    st.scratch = std::make_unique<QImage>(width, height, QImage::Format_ARGB32_Premultiplied);
    st.scratch->fill(Qt::white);
    HDC h = pvgdi::CreateImageDC(st.scratch.get());
    // What is drawn here cannot be shown; the window is asked to paint itself instead.
    if (h && backable && w) {
        PaintState* state = &st;
        pvgdi::SetFirstUseHook(h, [hWnd, state](QPainter*) { state->repaint = hWnd; });
    }
    return h;
}

void closeDC(HDC h, PaintState& st)
{
    pvgdi::ReleasePainterDC(h);
    if (st.painter)
        st.painter->end();
    st.painter.reset();
    st.scratch.reset();
    if (st.repaint) {
        ::InvalidateRect(st.repaint, nullptr, FALSE);
        st.repaint = nullptr;
    }
    if (!st.backed)
        return;
    HWND hWnd = st.backed;
    st.backed = nullptr;
    Backing* b = backingOf(hWnd);
    if (!b)
        return;
    --b->openDCs;
    if (!::IsWindow(hWnd)) {
        if (b->openDCs == 0)
            backings().erase(hWnd);
        return;
    }
    if (!st.used) {
        // Only measured with: a window whose image holds nothing yet keeps none.
        if (b->openDCs == 0 && b->valid.isEmpty())
            backings().erase(hWnd);
        return;
    }
    st.used = false;
    // Only the area that changed is shown again, so that children elsewhere keep still.
    QRect changed = b->reference.size() == b->image.size() ? changedArea(b->reference, b->image) : b->image.rect();
    if (b->openDCs > 0 || b->reference.size() != b->image.size()) {
        b->reference = QImage();
    } else if (!changed.isEmpty()) {
        QPainter p(&b->reference);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(changed.topLeft(), b->image, changed);
    }
    if (QWidget* w = clientOf(hWnd); w && !changed.isEmpty()) {
        b->shown = b->shown.united(changed);
        w->update(changed);
    }
}

// Sends WM_ERASEBKGND when the context is to erase; TRUE when the window left its background
// as it was (the paint covers it then).
BOOL eraseIfDue(HWND hWnd, HDC h, PaintState& st)
{
    if (!st.eraseDue || !hWnd || !h)
        return FALSE;
    st.eraseDue = false;
    return !::SendMessage(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(h), 0);
}

std::map<HDC, std::unique_ptr<PaintState>>& looseDCs()
{
    static std::map<HDC, std::unique_ptr<PaintState>> m;
    return m;
}

}  // namespace

namespace pvwin {

bool paintFromBacking(HWND hWnd, QWidget* widget, QPaintEvent* e, const std::function<void()>& paintMessage)
{
    Backing* b = backingOf(hWnd);
    if (!b || g_rendering == hWnd || clientOf(hWnd) != widget)
        return false;
    if (b->image.size() != widget->size()) {
        if (b->openDCs == 0)
            backings().erase(hWnd);
        return false;
    }
    const QRegion& region = e->region();
    QRegion need = region.subtracted(b->trusted ? b->valid : b->valid.intersected(b->shown));
    b->shown = b->shown.subtracted(region);
    if (!need.isEmpty()) {
        HWND wasWindow = g_clipWindow;
        const QRegion* wasRegion = g_clipRegion;
        g_clipWindow = hWnd;
        g_clipRegion = &need;
        paintMessage();
        g_clipWindow = wasWindow;
        g_clipRegion = wasRegion;
        // The message may have destroyed the window and its image.
        b = backingOf(hWnd);
        if (!b)
            return true;
    }
    QRegion shown = region.subtracted(need);
    if (!shown.isEmpty()) {
        QPainter p(widget);
        p.setClipRegion(shown);
        QRect r = shown.boundingRect();
        p.drawImage(r.topLeft(), b->image, r);
    }
    e->accept();
    return true;
}

void invalidateBacking(HWND hWnd, const RECT* lpRect)
{
    Backing* b = backingOf(hWnd);
    if (!b)
        return;
    if (lpRect)
        b->valid = b->valid.subtracted(
            QRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top));
    else
        b->valid = QRegion();
}

void scrollBacking(HWND hWnd, int dx, int dy, const QRect& area)
{
    Backing* b = backingOf(hWnd);
    if (!b)
        return;
    if (b->openDCs > 0) {
        b->valid = QRegion();
        return;
    }
    QRegion moved = b->valid.intersected(area).translated(dx, dy).intersected(area);
    QImage part = b->image.copy(area);
    {
        QPainter p(&b->image);
        p.setClipRect(area);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(area.topLeft() + QPoint(dx, dy), part);
    }
    b->valid = b->valid.subtracted(QRegion(area)).united(moved);
    b->reference = QImage();
}

bool hasBacking(HWND hWnd)
{
    return backingOf(hWnd) != nullptr;
}

void dropBacking(HWND hWnd)
{
    auto it = backings().find(hWnd);
    if (it != backings().end() && it->second->openDCs == 0)
        backings().erase(it);
    else if (it != backings().end())
        it->second->valid = QRegion();
}

}  // namespace pvwin

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    auto* st = new PaintState;
    m_pState = st;
    HDC h = openDC(m_hWnd, *st, &m_ps.rcPaint, false);
    m_ps.hdc = h;
    Attach(h);
    if (HFONT f = reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)))
        ::SelectObject(h, f);
    // Erasing comes first, as with BeginPaint; fErase: the window is still to be erased.
    m_ps.fErase = eraseIfDue(m_hWnd, h, *st);
}

CPaintDC::~CPaintDC()
{
    auto* st = static_cast<PaintState*>(m_pState);
    closeDC(Detach(), *st);
    delete st;
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    auto* st = new PaintState;
    m_pState = st;
    HDC h = openDC(m_hWnd, *st, nullptr, true);
    Attach(h);
    if (HFONT f = reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)))
        ::SelectObject(h, f);
    eraseIfDue(m_hWnd, h, *st);
}

CClientDC::~CClientDC()
{
    auto* st = static_cast<PaintState*>(m_pState);
    closeDC(Detach(), *st);
    delete st;
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint)
{
    auto st = std::make_unique<PaintState>();
    RECT r{};
    HDC h = openDC(hWnd, *st, &r, false);
    const BOOL unerased = eraseIfDue(hWnd, h, *st);
    if (lpPaint) {
        *lpPaint = PAINTSTRUCT{};
        lpPaint->hdc = h;
        lpPaint->fErase = unerased;
        lpPaint->rcPaint = r;
    }
    looseDCs()[h] = std::move(st);
    return h;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* lpPaint)
{
    if (!lpPaint)
        return FALSE;
    auto it = looseDCs().find(lpPaint->hdc);
    if (it == looseDCs().end())
        return FALSE;
    closeDC(lpPaint->hdc, *it->second);
    looseDCs().erase(it);
    return TRUE;
}

HDC GetDC(HWND hWnd)
{
    auto st = std::make_unique<PaintState>();
    HDC h = openDC(hWnd, *st, nullptr, true);
    eraseIfDue(hWnd, h, *st);
    looseDCs()[h] = std::move(st);
    return h;
}

int ReleaseDC(HWND, HDC hDC)
{
    auto it = looseDCs().find(hDC);
    if (it == looseDCs().end())
        return 0;
    closeDC(hDC, *it->second);
    looseDCs().erase(it);
    return 1;
}

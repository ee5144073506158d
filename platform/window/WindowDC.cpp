#include "platform/window/WindowDC.h"

#include "platform/gdi/DCInternal.h"
#include "platform/window/WindowInternal.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <map>
#include <memory>

using namespace pvwin;

namespace {

struct PaintState {
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<QImage> scratch;
};

// A painter for the window: on the widget during its paint event, else on a scratch image.
HDC openDC(HWND hWnd, PaintState& st, RECT* paintRect)
{
    QWidget* w = clientOf(hWnd);
    CurrentMessage* cm = currentMessage();
    bool inPaint = w && cm && cm->event && cm->event->type() == QEvent::Paint && cm->msg.hwnd == hWnd;
    if (paintRect)
        *paintRect = RECT{0, 0, w ? w->width() : 0, w ? w->height() : 0};
    if (inPaint) {
        auto* pe = static_cast<QPaintEvent*>(cm->event);
        QRect r = pe->rect();
        if (paintRect)
            *paintRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        // The default handling must not paint over what the program drew.
        cm->defaultRan = true;
        st.painter = std::make_unique<QPainter>(w);
        return pedivar::gdi::CreatePainterDC(st.painter.get(), w->width(), w->height());
    }
    int width = w ? std::max(1, w->width()) : 1, height = w ? std::max(1, w->height()) : 1;
    st.scratch = std::make_unique<QImage>(width, height, QImage::Format_ARGB32_Premultiplied);
    st.scratch->fill(Qt::white);
    return pedivar::gdi::CreateImageDC(st.scratch.get());
}

void closeDC(HDC h, PaintState& st)
{
    pedivar::gdi::ReleasePainterDC(h);
    if (st.painter)
        st.painter->end();
    st.painter.reset();
    st.scratch.reset();
}

std::map<HDC, std::unique_ptr<PaintState>>& looseDCs()
{
    static std::map<HDC, std::unique_ptr<PaintState>> m;
    return m;
}

}  // namespace

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    auto* st = new PaintState;
    m_pState = st;
    HDC h = openDC(m_hWnd, *st, &m_ps.rcPaint);
    m_ps.hdc = h;
    m_ps.fErase = TRUE;
    Attach(h);
    if (HFONT f = reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)))
        ::SelectObject(h, f);
    // Erasing comes first, as with BeginPaint.
    if (m_hWnd && !::SendMessage(m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(h), 0))
        m_ps.fErase = TRUE;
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
    HDC h = openDC(m_hWnd, *st, nullptr);
    Attach(h);
    if (HFONT f = reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)))
        ::SelectObject(h, f);
}

CClientDC::~CClientDC()
{
    auto* st = static_cast<PaintState*>(m_pState);
    bool scratch = st->scratch != nullptr;
    closeDC(Detach(), *st);
    delete st;
    if (scratch)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint)
{
    auto st = std::make_unique<PaintState>();
    RECT r{};
    HDC h = openDC(hWnd, *st, &r);
    if (lpPaint) {
        *lpPaint = PAINTSTRUCT{};
        lpPaint->hdc = h;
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
    HDC h = openDC(hWnd, *st, nullptr);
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

// Cursors: the standard shapes, cursors made from pictures, and the cursor shown over the
// window under the mouse (or the window that has the capture).
#include "platform/window/WindowInternal.h"
#include "platform/window/Wnd.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

using namespace pvwin;

namespace {

// A handle is the address of a QCursor held here. The unique_ptr keeps that address fixed while
// the vector grows, and entries are never removed, so handles stay valid until the table is
// destroyed at exit.
struct CursorTable {
    std::map<UINT_PTR, std::unique_ptr<QCursor>> standard;
    std::vector<std::unique_ptr<QCursor>> own;
    HCURSOR current = nullptr;
};

CursorTable& cursors()
{
    static CursorTable c;
    return c;
}

// The cast is unchecked, so h must be a handle made by the functions below.
QCursor* cursorOf(HCURSOR h)
{
    return reinterpret_cast<QCursor*>(h);
}

}  // namespace

// The name is a number carried in a pointer and is never read as text. An id without a case gives
// null, before any slot is made for it.
HCURSOR AfxGetStandardCursor(LPCTSTR lpCursorName)
{
    UINT_PTR id = reinterpret_cast<UINT_PTR>(lpCursorName);
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (id) {
    case 32512:
        shape = Qt::ArrowCursor;
        break;
    case 32513:
        shape = Qt::IBeamCursor;
        break;
    case 32514:
        shape = Qt::WaitCursor;
        break;
    case 32515:
        shape = Qt::CrossCursor;
        break;
    case 32642:
        shape = Qt::SizeFDiagCursor;
        break;
    case 32643:
        shape = Qt::SizeBDiagCursor;
        break;
    case 32644:
        shape = Qt::SizeHorCursor;
        break;
    case 32645:
        shape = Qt::SizeVerCursor;
        break;
    case 32646:
        shape = Qt::SizeAllCursor;
        break;
    case 32648:
        shape = Qt::ForbiddenCursor;
        break;
    case 32649:
        shape = Qt::PointingHandCursor;
        break;
    case 32650:
        shape = Qt::BusyCursor;
        break;
    case 32651:
        shape = Qt::WhatsThisCursor;
        break;
    case 32760:
        shape = Qt::OpenHandCursor;
        break;
    case 32761:
        shape = Qt::ClosedHandCursor;
        break;
    case 32762:
        shape = Qt::SplitHCursor;
        break;
    case 32763:
        shape = Qt::SplitVCursor;
        break;
    default:
        return nullptr;
    }
    // Each shape is created on first request and reused, so the same id gives the same handle
    // every time.
    auto& slot = cursors().standard[id];
    if (!slot)
        slot = std::make_unique<QCursor>(shape);
    return reinterpret_cast<HCURSOR>(slot.get());
}

HCURSOR LoadCursor(HINSTANCE, LPCTSTR lpCursorName)
{
    if (IS_INTRESOURCE(lpCursorName))
        return AfxGetStandardCursor(lpCursorName);
    return nullptr;
}

HCURSOR CreateCursorFromImage(LPCTSTR lpszPngPath, int xHotSpot, int yHotSpot)
{
    if (!lpszPngPath)
        return nullptr;
    QPixmap pm;
    if (!pm.load(QString::fromUtf8(lpszPngPath)))
        return nullptr;
    // Each call adds another cursor, even for the same path; load a picture once and keep its
    // handle.
    cursors().own.push_back(std::make_unique<QCursor>(pm, xHotSpot, yHotSpot));
    return reinterpret_cast<HCURSOR>(cursors().own.back().get());
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    CursorTable& c = cursors();
    HCURSOR old = c.current;
    // Recorded even when no widget is found below, so GetCursor and the returned old handle stay
    // right.
    c.current = hCursor;
    // The cursor shows over the window under the mouse (or the capture).
    QWidget* w = widgetOf(GetCapture());
    if (!w)
        w = QApplication::widgetAt(QCursor::pos());
    if (w) {
        // A null handle hides the cursor over this widget; it does not bring back the default
        // shape.
        if (hCursor)
            w->setCursor(*cursorOf(hCursor));
        else
            w->setCursor(Qt::BlankCursor);
    }
    return old;
}

HCURSOR GetCursor()
{
    return cursors().current;
}

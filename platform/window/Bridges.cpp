// What the window layer needs from the drawing layer, in one place.
#include "platform/base/HandleSet.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiObject.h"
#include "platform/window/ResourceData.h"
#include "platform/window/WindowInternal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QWidget>
#include <map>
#include <memory>
#include <set>

namespace pvwin {

HFONT fontHandleOf(CFont* pFont)
{
    return pFont ? static_cast<HFONT>(*pFont) : nullptr;
}

CFont* fontFromHandle(HFONT hFont)
{
    return hFont ? CFont::FromHandle(hFont) : nullptr;
}

// A null or unknown handle, or a window without a widget, leaves the font as it was; setFont runs
// after the conversion has succeeded.
void applyFont(HWND hWnd, HFONT hFont)
{
    QWidget* w = widgetOf(hWnd);
    QFont f;
    if (w && hFont && pvgdi::FontToQFont(hFont, &f))
        w->setFont(f);
}

namespace {

// Icon handles point at icons kept here; the system's are made once and never destroyed (their
// table keeps them for the program's life). Neither table is ever destroyed, so that icons held
// by static objects are still recognised at exit.
CHandleSet<QIcon>& icons()
{
    static auto* s = new CHandleSet<QIcon>;
    return *s;
}
std::set<QIcon*>& systemIcons()
{
    static auto* s = new std::set<QIcon*>;
    return *s;
}

// The handle is looked up as a plain pointer value before anything reads through it, so a handle
// that was destroyed or never made by keep() gives null instead of a bad access.
QIcon* iconOf(HICON h)
{
    auto* i = reinterpret_cast<QIcon*>(h);
    return icons().count(i) ? i : nullptr;
}

// The handle is the address of a heap QIcon. A system icon goes into both tables: icons() so that
// iconOf() finds it, systemIcons() so that DestroyIcon() leaves it alone.
HICON keep(QIcon icon, bool system)
{
    auto* i = new QIcon(std::move(icon));
    icons().insert(i);
    if (system)
        systemIcons().insert(i);
    return reinterpret_cast<HICON>(i);
}

// Works on its own copy, so the caller's image is unchanged. The mask drops alpha before
// comparing: 0xFFFF00FF becomes 0xFF00FF and is cleared to 0, while 0xFFFE00FF, one step off,
// stays.
QImage magentaTransparent(QImage img)
{
    img = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == 0xFF00FF)
                img.setPixel(x, y, 0);
    return img;
}

}  // namespace

void setWindowIcon(HWND hWnd, HICON hIcon)
{
    QWidget* w = widgetOf(hWnd);
    if (QIcon* i = iconOf(hIcon); w && i)
        w->window()->setWindowIcon(*i);
}

// The bitmap wins if both handles are usable, and with neither the button loses its picture. The
// button holds its own QIcon, so destroying the handle later does not blank it.
void applyButtonImage(HWND hWnd, HBITMAP hBitmap, HICON hIcon)
{
    auto* b = qobject_cast<QAbstractButton*>(widgetOf(hWnd));
    if (!b)
        return;
    if (const QImage* img = hBitmap ? pvgdi::BitmapImage(hBitmap) : nullptr) {
        b->setIcon(QIcon(QPixmap::fromImage(magentaTransparent(*img))));
        // Without this Qt would shrink a large bitmap to the style's default icon size. The icon
        // branch keeps whatever size is set.
        b->setIconSize(img->size());
    } else if (QIcon* i = iconOf(hIcon)) {
        b->setIcon(*i);
    } else {
        b->setIcon(QIcon());
    }
}

// Same order of choice as applyButtonImage(), but magenta in a bitmap is drawn as it is here.
void applyStaticImage(HWND hWnd, HICON hIcon, HBITMAP hBitmap)
{
    auto* l = qobject_cast<QLabel*>(widgetOf(hWnd));
    if (!l)
        return;
    if (const QImage* img = hBitmap ? pvgdi::BitmapImage(hBitmap) : nullptr) {
        l->setPixmap(QPixmap::fromImage(*img));
    } else if (QIcon* i = iconOf(hIcon)) {
        // The icon is square and fits the shorter side, but is asked for at no less than 16: a 40
        // by 24 label gives 24, a 40 by 10 one gives 16.
        int side = std::max(16, std::min(l->width(), l->height()));
        l->setPixmap(i->pixmap(side, side));
    } else {
        l->clear();
    }
}

}  // namespace pvwin

using namespace pvwin;

HICON LoadIcon(HINSTANCE, LPCTSTR lpIconName)
{
    // Pixmaps and styles need a QApplication, so a program with just a QCoreApplication gets null,
    // as does a name given as a string.
    if (!IS_INTRESOURCE(lpIconName) || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    // One handle per number, so repeated calls return the same icon. Failures are not entered and
    // are tried again next time.
    static std::map<UINT_PTR, HICON> made;
    UINT_PTR id = reinterpret_cast<UINT_PTR>(lpIconName);
    auto it = made.find(id);
    if (it != made.end())
        return it->second;
    QStyle::StandardPixmap sp;
    switch (id) {
    case 32512:
        sp = QStyle::SP_ComputerIcon;
        break;
    case 32513:
        sp = QStyle::SP_MessageBoxCritical;
        break;
    case 32514:
        sp = QStyle::SP_MessageBoxQuestion;
        break;
    case 32515:
        sp = QStyle::SP_MessageBoxWarning;
        break;
    case 32516:
        sp = QStyle::SP_MessageBoxInformation;
        break;
    default: {
        // The program's own icon: the picture of its number among the program's bitmaps (PNG
        // with transparency, or magenta where transparent), shared as the system's are.
        DWORD size = 0;
        const BYTE* data = AfxFindResourceData(UINT(id), RT_BITMAP, &size);
        QImage img;
        // loadFromData() takes an int, hence the upper limit on the size.
        if (!data || size == 0 || size > 0x7FFFFFFF || !img.loadFromData(data, int(size)) || img.isNull())
            return nullptr;
        // A picture with its own alpha channel keeps its real magenta pixels.
        if (!img.hasAlphaChannel())
            img = magentaTransparent(img);
        HICON own = keep(QIcon(QPixmap::fromImage(img)), true);
        made[id] = own;
        return own;
    }
    }
    HICON h = keep(QApplication::style()->standardIcon(sp), true);
    made[id] = h;
    return h;
}

HICON AfxCreateIconFromBitmap(HBITMAP hBitmap, BOOL bMagentaTransparent)
{
    const QImage* img = pvgdi::BitmapImage(hBitmap);
    if (!img || img->isNull())
        return nullptr;
    return keep(QIcon(QPixmap::fromImage(bMagentaTransparent ? magentaTransparent(*img) : *img)), false);
}

HICON AfxLoadIconFile(LPCTSTR lpszPath)
{
    if (!lpszPath)
        return nullptr;
    QPixmap pm;
    if (!pm.load(toQ(lpszPath)))
        return nullptr;
    return keep(QIcon(pm), false);
}

// Shared icons report success although they stay, so callers need not know which kind they hold. A
// second call for the same icon finds it gone from icons() and returns FALSE.
BOOL DestroyIcon(HICON hIcon)
{
    QIcon* i = iconOf(hIcon);
    if (!i)
        return FALSE;
    if (systemIcons().count(i))
        return TRUE;  // shared: stays
    icons().erase(i);
    delete i;
    return TRUE;
}

HBITMAP AfxIconToBitmap(HICON hIcon, int cx, int cy)
{
    QIcon* i = iconOf(hIcon);
    if (!i || cx <= 0 || cy <= 0)
        return nullptr;
    QImage img(cx, cy, QImage::Format_ARGB32);
    // A new QImage has undefined contents, and the pixmap may be smaller than asked because QIcon
    // does not scale up: a 16 by 16 icon in a 32 by 32 bitmap fills the top left quarter and the
    // rest stays transparent.
    img.fill(Qt::transparent);
    QPixmap pm = i->pixmap(cx, cy);
    QPainter p(&img);
    p.drawPixmap(0, 0, pm);
    // Painting must be finished before the image is handed on.
    p.end();
    return pvgdi::BitmapFromImage(img);
}

// Meeting point of the drawing layer and the window layer. Only platform/gdi and
// platform/window .cpp files include this header; the Qt classes are only named here, the
// including file brings their definitions.
#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"

#include <cmath>
#include <functional>

class QPainter;
class QImage;
class QFont;
class QColor;

namespace pvgdi {

// Coordinates are kept within the device range, +-2^27, whatever a recorded picture asks for:
// beyond it nothing can be seen, and arithmetic on 32-bit coordinates must never overflow.
constexpr long long kDeviceLimit = 1LL << 27;
inline LONG ClampToDevice(long long v)
{
    return LONG(v < -kDeviceLimit ? -kDeviceLimit : v > kDeviceLimit ? kDeviceLimit : v);
}
inline double InDeviceRange(double v)
{
    if (!(v == v))  // NaN
        return 0;
    return v < -double(kDeviceLimit) ? -double(kDeviceLimit) : v > double(kDeviceLimit) ? double(kDeviceLimit) : v;
}
inline LONG RoundToDevice(double v)
{
    return LONG(std::lround(InDeviceRange(v)));
}
// The pixel that holds a coordinate: as RoundToDevice, rounded down.
inline LONG FloorToDevice(double v)
{
    return LONG(std::floor(InDeviceRange(v)));
}

// A screen device context that draws with a painter the caller owns and keeps active until
// ReleasePainterDC. width and height give the drawable area in pixels.
HDC CreatePainterDC(QPainter* painter, int width, int height);
// A screen device context over an image that the caller owns (a backing store).
HDC CreateImageDC(QImage* image);
// Runs the hook once, just before the context is first drawn on or its pixels are read, with
// the painter that will draw. A window's client context brings its image up to date then, so
// that contexts only used for measuring cost nothing.
void SetFirstUseHook(HDC hdc, std::function<void(QPainter*)> hook);
// Ends a context made by CreatePainterDC or CreateImageDC; the painter or image is left to
// its owner. Any other handle is deleted as DeleteDC does.
void ReleasePainterDC(HDC hdc);

// The Qt font of a font handle (sized in pixels). False for a handle that is no font.
bool FontToQFont(HFONT hFont, QFont* out);
// Colour of a solid brush (system colour brushes included); false for other brushes.
bool BrushColor(HBRUSH hBrush, COLORREF* out);
// The image of a bitmap handle (shared, not copied), or null.
const QImage* BitmapImage(HBITMAP hBitmap);
// A bitmap handle holding a copy of the image; delete it with DeleteObject.
HBITMAP BitmapFromImage(const QImage& image);

// Pixels per inch of the screen (96 when no screen is known).
int ScreenPPI();

// Settings of Qt's text drawing that must be made before the application object draws
// anything; both layers call it before they make the application object.
void PrepareTextRendering();
// What both layers do once they have made the application object: it set the C library's
// locale from the environment, and numbers in stored texts, markup and files are read and
// written with "." in every locale, so the numeric part goes back to the C locale.
void ApplicationObjectMade();

// Makes sure a GUI application object exists (fonts need one); creates a QApplication
// (offscreen when there is no display) when the program or test has not made its own yet.
// The window layer takes over an existing QApplication, so either may come first.
void EnsureGuiApplication();

}  // namespace pvgdi

// Mapping modes: logical units to device pixels through the window and viewport origins and
// extents, the fixed metric and English modes, isotropic scaling, conversions between logical,
// device and HIMETRIC units, the resolution that layout uses, and MulDiv. The one-line
// mappings that every drawing call uses are inline in DCPrivate.h.
#include "platform/gdi/DCPrivate.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace pvgdi {

namespace {

// In the metric, English and twips modes the window extent holds the logical units of one inch and
// the viewport extent the pixels of one inch, so ScaleX and ScaleY give pixels per unit.
// MM_LOMETRIC at 96 ppi maps 254 units to 96 pixels. The viewport height is negative because y
// grows upwards in these modes. The isotropic and anisotropic modes match no case and keep their
// extents.
void FixedModeExtents(Dc* dc)
{
    int unitsPerInch = 0;
    switch (dc->st.mapMode) {
    case MM_LOMETRIC:
        unitsPerInch = 254;
        break;
    case MM_HIMETRIC:
        unitsPerInch = 2540;
        break;
    case MM_LOENGLISH:
        unitsPerInch = 100;
        break;
    case MM_HIENGLISH:
        unitsPerInch = 1000;
        break;
    case MM_TWIPS:
        unitsPerInch = 1440;
        break;
    default:
        break;
    }
    if (dc->st.mapMode == MM_TEXT) {
        dc->st.wExt = SIZE{1, 1};
        dc->st.vExt = SIZE{1, 1};
    } else if (unitsPerInch) {
        dc->st.wExt = SIZE{unitsPerInch, unitsPerInch};
        dc->st.vExt = SIZE{dc->ppiX, -dc->ppiY};
    }
}

// Makes both axes equally large per logical unit by changing the viewport extent only. With a
// window of 100 x 100 and a viewport of 200 x 100 the scales are 2 and 1, so the viewport width
// becomes 200 * 1 / 2 = 100.
void FixIsotropic(Dc* dc)
{
    if (dc->st.mapMode != MM_ISOTROPIC)
        return;
    double sx = std::abs(ScaleX(dc)), sy = std::abs(ScaleY(dc));
    if (sx == sy || sx == 0 || sy == 0)
        return;
    // The larger scale shrinks to the smaller one, keeping the signs.
    if (sx > sy)
        dc->st.vExt.cx = LONG(std::lround(dc->st.vExt.cx * sy / sx));
    else
        dc->st.vExt.cy = LONG(std::lround(dc->st.vExt.cy * sx / sy));
    // Rounding can reach zero: a width of 1 at scale 1 that must shrink to scale 0.25 rounds to 0.
    // A zero extent would make ToLog and the size conversion of DPtoLP divide by zero.
    if (dc->st.vExt.cx == 0)
        dc->st.vExt.cx = 1;
    if (dc->st.vExt.cy == 0)
        dc->st.vExt.cy = 1;
}

// The viewport and window extents change alike, and only in the isotropic and anisotropic
// modes and to non-zero sizes: the old extent is given back.
CSize ExchangeExtent(Dc* dc, SIZE DcState::*extent, int cx, int cy)
{
    if (!dc)
        return CSize(0, 0);
    // Read before the change and returned even when the change is refused, so the result does not
    // tell a caller whether the new extent was taken.
    CSize old((dc->st.*extent).cx, (dc->st.*extent).cy);
    if ((dc->st.mapMode == MM_ISOTROPIC || dc->st.mapMode == MM_ANISOTROPIC) && cx != 0 && cy != 0) {
        dc->st.*extent = SIZE{cx, cy};
        // A new window extent can also shrink the viewport here, so in isotropic mode the order of
        // calls matters. From extents of 1 x 1, window 200 x 100 and then viewport 200 x 100 keeps
        // 200 x 100; the reverse order ends with a viewport of 100 x 50.
        FixIsotropic(dc);
    }
    return old;
}

}  // namespace

// Rounds the edges, not the size, so rectangles that share a logical edge also meet in pixels. At
// scale 1.5 the spans 0..1 and 1..2 become 0..2 and 2..3, without gap or overlap.
QRect DevRectI(const Dc* dc, double l, double t, double r, double b)
{
    QRectF f = DevRect(dc, l, t, r, b);
    int x1 = RoundToDevice(f.left()), y1 = RoundToDevice(f.top());
    int x2 = RoundToDevice(f.right()), y2 = RoundToDevice(f.bottom());
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

// The viewport, window and brush origins change alike: the old origin is given back.
CPoint ExchangeOrigin(Dc* dc, POINT DcState::*origin, int x, int y)
{
    if (!dc)
        return CPoint(0, 0);
    CPoint old((dc->st.*origin).x, (dc->st.*origin).y);
    dc->st.*origin = POINT{x, y};
    return old;
}

}  // namespace pvgdi

using namespace pvgdi;

int CDC::GetMapMode() const
{
    Dc* dc = D(m_hDC);
    return dc ? dc->st.mapMode : 0;
}
int CDC::SetMapMode(int nMapMode)
{
    Dc* dc = D(m_hDC);
    // The range test relies on the mode constants being consecutive. Zero is no mapping mode, so
    // it can stand for failure here and in GetMapMode.
    if (!dc || nMapMode < MM_TEXT || nMapMode > MM_ANISOTROPIC)
        return 0;
    int old = dc->st.mapMode;
    // Stored before the two helpers run, as both read the mode from the state.
    dc->st.mapMode = nMapMode;
    // Switching to an isotropic or anisotropic mode keeps the extents of the previous mode.
    if (nMapMode != MM_ISOTROPIC && nMapMode != MM_ANISOTROPIC)
        FixedModeExtents(dc);
    FixIsotropic(dc);
    return old;
}
CPoint CDC::GetViewportOrg() const
{
    Dc* dc = D(m_hDC);
    return dc ? CPoint(dc->st.vOrg.x, dc->st.vOrg.y) : CPoint(0, 0);
}
CPoint CDC::SetViewportOrg(int x, int y)
{
    return ExchangeOrigin(D(m_hDC), &DcState::vOrg, x, y);
}
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    CPoint old = GetViewportOrg();
    // The sum is made in 64 bits and then cut to the device range: 134217000 + 1000 becomes
    // 134217728 and not 134218000.
    SetViewportOrg(ClampToDevice(LONGLONG(old.x) + nWidth), ClampToDevice(LONGLONG(old.y) + nHeight));
    return old;
}
CSize CDC::GetViewportExt() const
{
    Dc* dc = D(m_hDC);
    return dc ? CSize(dc->st.vExt.cx, dc->st.vExt.cy) : CSize(0, 0);
}
CSize CDC::SetViewportExt(int cx, int cy)
{
    return ExchangeExtent(D(m_hDC), &DcState::vExt, cx, cy);
}
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    CSize old = GetViewportExt();
    // A zero denominator leaves both extents alone. A product that rounds to zero on either axis
    // is refused by ExchangeExtent for both.
    if (xDenom && yDenom)
        SetViewportExt(MulDiv(old.cx, xNum, xDenom), MulDiv(old.cy, yNum, yDenom));
    return old;
}
CPoint CDC::GetWindowOrg() const
{
    Dc* dc = D(m_hDC);
    return dc ? CPoint(dc->st.wOrg.x, dc->st.wOrg.y) : CPoint(0, 0);
}
CPoint CDC::SetWindowOrg(int x, int y)
{
    return ExchangeOrigin(D(m_hDC), &DcState::wOrg, x, y);
}
CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    CPoint old = GetWindowOrg();
    SetWindowOrg(ClampToDevice(LONGLONG(old.x) + nWidth), ClampToDevice(LONGLONG(old.y) + nHeight));
    return old;
}
CSize CDC::GetWindowExt() const
{
    Dc* dc = D(m_hDC);
    return dc ? CSize(dc->st.wExt.cx, dc->st.wExt.cy) : CSize(0, 0);
}
CSize CDC::SetWindowExt(int cx, int cy)
{
    return ExchangeExtent(D(m_hDC), &DcState::wExt, cx, cy);
}
CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    CSize old = GetWindowExt();
    if (xDenom && yDenom)
        SetWindowExt(MulDiv(old.cx, xNum, xDenom), MulDiv(old.cy, yNum, yDenom));
    return old;
}

// Each point is converted in place. With window origin 10, scale 2 and viewport origin 5, x = 20
// becomes (20 - 10) * 2 + 5 = 25.
void CDC::LPtoDP(POINT* lpPoints, int nCount) const
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpPoints)
        return;
    for (int i = 0; i < nCount; ++i) {
        QPointF p = ToDev(dc, lpPoints[i].x, lpPoints[i].y);
        lpPoints[i] = POINT{RoundToDevice(p.x()), RoundToDevice(p.y())};
    }
}
void CDC::LPtoDP(RECT* lpRect) const
{
    // The rectangle is read as two points, left-top and right-bottom. They are not put in order
    // afterwards, so in a mode whose y axis points up the bottom can come out smaller than the
    // top.
    LPtoDP(reinterpret_cast<POINT*>(lpRect), 2);
}
void CDC::LPtoDP(SIZE* lpSize) const
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpSize)
        return;
    // A size has no position, so the origins play no part, and the absolute scale keeps a height
    // positive where the y axis is flipped.
    lpSize->cx = RoundToDevice(lpSize->cx * std::abs(ScaleX(dc)));
    lpSize->cy = RoundToDevice(lpSize->cy * std::abs(ScaleY(dc)));
}
void CDC::DPtoLP(POINT* lpPoints, int nCount) const
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpPoints)
        return;
    for (int i = 0; i < nCount; ++i) {
        QPointF p = ToLog(dc, lpPoints[i].x, lpPoints[i].y);
        lpPoints[i] = POINT{RoundToDevice(p.x()), RoundToDevice(p.y())};
    }
}
void CDC::DPtoLP(RECT* lpRect) const
{
    DPtoLP(reinterpret_cast<POINT*>(lpRect), 2);
}
void CDC::DPtoLP(SIZE* lpSize) const
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpSize)
        return;
    lpSize->cx = RoundToDevice(lpSize->cx / std::abs(ScaleX(dc)));
    lpSize->cy = RoundToDevice(lpSize->cy / std::abs(ScaleY(dc)));
}
void CDC::DPtoHIMETRIC(SIZE* lpSize) const
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpSize)
        return;
    // Uses the resolution and not the mapping mode: 2540 HIMETRIC units make an inch, so 96 pixels
    // at 96 ppi give 2540.
    lpSize->cx = MulDiv(lpSize->cx, 2540, dc->ppiX);
    lpSize->cy = MulDiv(lpSize->cy, 2540, dc->ppiY);
}
void CDC::HIMETRICtoDP(SIZE* lpSize) const
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpSize)
        return;
    lpSize->cx = MulDiv(lpSize->cx, dc->ppiX, 2540);
    lpSize->cy = MulDiv(lpSize->cy, dc->ppiY, 2540);
}
void CDC::LPtoHIMETRIC(SIZE* lpSize) const
{
    // Goes through whole pixels, so the result is no finer than a pixel: in MM_HIMETRIC at 96 ppi
    // a width of 10 is 0.38 pixels, which rounds to 0 and stays 0.
    LPtoDP(lpSize);
    DPtoHIMETRIC(lpSize);
}
void CDC::HIMETRICtoLP(SIZE* lpSize) const
{
    HIMETRICtoDP(lpSize);
    DPtoLP(lpSize);
}

int GetLayoutPPIX(const CDC* pDC)
{
    if (!pDC)
        return ScreenPPI();
    // An override carries its own resolution, which goes before that of the device, so layout can
    // be made for another resolution than the one drawn on.
    if (auto* o = dynamic_cast<const CDCWithPPIOverride*>(pDC))
        return o->m_nPPIX;
    return pDC->GetDeviceCaps(LOGPIXELSX);
}

int GetLayoutPPIY(const CDC* pDC)
{
    if (!pDC)
        return ScreenPPI();
    if (auto* o = dynamic_cast<const CDCWithPPIOverride*>(pDC))
        return o->m_nPPIY;
    return pDC->GetDeviceCaps(LOGPIXELSY);
}

int MulDiv(int nNumber, int nNumerator, int nDenominator)
{
    if (nDenominator == 0)
        return -1;
    // The product of two 32-bit numbers fits in 64 bits, with room left for adding half the
    // divisor.
    long long v = static_cast<long long>(nNumber) * nNumerator;
    // Rounded half away from zero, as the classic call does.
    long long half = std::llabs(static_cast<long long>(nDenominator)) / 2;
    // Division truncates towards zero, so half the divisor is first added in the direction of the
    // product's sign. 5 * 1 / 2 becomes (5 + 1) / 2 = 3, and -5 * 1 / 2 becomes (-5 - 1) / 2 = -3.
    long long r = ((v < 0) != (nDenominator < 0)) ? (v - (v < 0 ? half : -half)) / nDenominator
                                                  : (v + (v < 0 ? -half : half)) / nDenominator;
    // A result outside int gives -1, as a zero divisor does; a true quotient of -1 looks the same
    // to the caller.
    if (r > INT_MAX || r < INT_MIN)
        return -1;
    return int(r);
}

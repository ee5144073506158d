#include "platform/gdi/Image.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/gdi/Metafile.h"

#include <algorithm>
#include <cmath>

// ---- CImage --------------------------------------------------------------------------------

CImage::~CImage()
{
    Clear();
}

CImage::CImage(const CImage& other)
{
    *this = other;
}

CImage& CImage::operator=(const CImage& other)
{
    if (this == &other)
        return *this;
    Clear();
    m_dib = other.m_dib;
    m_hMetafile = other.m_hMetafile ? CopyEnhMetaFile(other.m_hMetafile, nullptr) : nullptr;
    m_widthMM = other.m_widthMM;
    m_heightMM = other.m_heightMM;
    return *this;
}

void CImage::Clear()
{
    m_dib.Clear();
    if (m_hMetafile)
        DeleteEnhMetaFile(m_hMetafile);
    m_hMetafile = nullptr;
    m_widthMM = m_heightMM = 0;
}

void CImage::SetBitmap(const CDib& dib)
{
    Clear();
    m_dib = dib;
    // A bitmap that gives no resolution counts at the screen's.
    double ppiX = dib.m_dpiX > 0 ? dib.m_dpiX : GetLayoutPPIX(nullptr);
    double ppiY = dib.m_dpiY > 0 ? dib.m_dpiY : GetLayoutPPIY(nullptr);
    m_widthMM = dib.GetWidth() * 25.4 / ppiX;
    m_heightMM = dib.GetHeight() * 25.4 / ppiY;
}

BOOL CImage::LoadFromFile(LPCTSTR path, CString* pError)
{
    Clear();
    CDib dib;
    CString error;
    if (LoadPictureFile(path, dib, &error)) {
        SetBitmap(dib);
        return TRUE;
    }
    CString metaError;
    HENHMETAFILE h = LoadMetafileFile(path, &metaError);
    if (!h) {
        if (pError)
            *pError = error;
        return FALSE;
    }
    m_hMetafile = h;
    RECT frame{};
    if (GetEnhMetaFileFrame(h, &frame)) {
        m_widthMM = (frame.right - frame.left) / 100.0;
        m_heightMM = (frame.bottom - frame.top) / 100.0;
    }
    return TRUE;
}

BOOL CImage::LoadBuiltInPicture(int cx, int cy, double scale)
{
    Clear();
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(IDB_BUILTIN_PICTURE))
        return FALSE;
    CDib dib;
    if (!dib.FromBitmap(bitmap))
        return FALSE;
    SetBitmap(dib);
    if (scale > 0 && cx > 0 && cy > 0) {
        m_widthMM = cx * scale * 25.4 / GetLayoutPPIX(nullptr);
        m_heightMM = cy * scale * 25.4 / GetLayoutPPIY(nullptr);
    }
    return TRUE;
}

CSize CImage::GetPixelSize(int ppiX, int ppiY) const
{
    if (IsEmpty())
        return CSize(1, 1);
    return CSize(int(std::lround(GetWidthMM() * ppiX / 25.4)), int(std::lround(GetHeightMM() * ppiY / 25.4)));
}

void CImage::Draw(CDC* pDC, const RECT& rect, const RECT* pClip, POINT origin) const
{
    if (!pDC || IsEmpty())
        return;
    int saved = pDC->SaveDC();
    if (pClip)
        pDC->IntersectClipRect(pClip);
    RECT r{rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y};
    if (!m_dib.IsNull())
        m_dib.Draw(pDC, r);
    else
        pDC->PlayMetaFile(m_hMetafile, &r);
    pDC->RestoreDC(saved);
}

void CImage::DrawPlaced(CDC* pDC, const RECT& target, const RECT* pClip, CSize size, int nPosition, int nTiling,
                        BOOL bFit, POINT offset) const
{
    const int tw = target.right - target.left, th = target.bottom - target.top;
    if (bFit) {
        if (IsEmpty()) {
            size = CSize(tw, th);
        } else if (size.cx > 0 && size.cy > 0) {
            // Keep the picture's physical proportions on this device.
            int ppiX = pDC ? GetLayoutPPIX(pDC) : GetLayoutPPIX(nullptr);
            int ppiY = pDC ? GetLayoutPPIY(pDC) : GetLayoutPPIY(nullptr);
            double pw = GetWidthMM() * ppiX, ph = GetHeightMM() * ppiY;
            double scale = std::min(tw / pw, th / ph);
            size = CSize(int(pw * scale), int(ph * scale));
        }
    }
    if (size.cx <= 0 || size.cy <= 0)
        return;
    CRect first(PositionRectInRect(size.cx, size.cy, target, 0, 0, nPosition));
    CRect bounds(target);
    auto draw = [&](CRect r) {
        r.OffsetRect(offset.x, offset.y);
        Draw(pDC, r, pClip);
    };
    if (nTiling != 1 && nTiling != 2) {
        CRect meet;
        if (meet.IntersectRect(&first, &bounds))
            draw(first);
        return;
    }
    const int w = first.Width(), h = first.Height();
    if (w <= 0 || h <= 0)
        return;
    // Steps of the size from the first copy, out to every side until the target is covered.
    int x0 = first.left, y0 = first.top;
    while (x0 > bounds.left)
        x0 -= w;
    while (y0 > bounds.top)
        y0 -= h;
    for (int y = y0; y < bounds.bottom; y += h) {
        for (int x = x0; x < bounds.right; x += w) {
            CRect copy(x, y, x + w, y + h);
            bool inside = copy.left >= bounds.left && copy.top >= bounds.top && copy.right <= bounds.right &&
                          copy.bottom <= bounds.bottom;
            CRect meet;
            if (nTiling == 1 ? inside : meet.IntersectRect(&copy, &bounds) != FALSE)
                draw(copy);
        }
    }
}

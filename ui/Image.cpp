#include "ui/Image.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Metafile.h"
#include "platform/window/Wnd.h"

#include "foundation/window/ToolkitGlobals.h"

#include <algorithm>
#include <cmath>

RECT PositionRectInRect(int width, int height, int left, int top, int right, int bottom, int marginX, int marginY,
                        int nPosition)
{
    int availW = right - left - marginX;
    int availH = bottom - top - marginY;
    width = std::min(width, availW);
    height = std::min(height, availH);
    int freeW = std::max(0, availW - width);
    int freeH = std::max(0, availH - height);
    int x, y;
    switch (nPosition) {
    case 4:
    case 6:
    case 8:
        x = left + marginX;
        break;
    case 3:
    case 5:
    case 7:
        x = right - marginX - width;
        break;
    default:
        x = left + marginX + freeW / 2;
        break;
    }
    switch (nPosition) {
    case 1:
    case 5:
    case 6:
        y = top + marginY;
        break;
    case 2:
    case 7:
    case 8:
        y = bottom - marginY - height;
        break;
    default:
        y = top + marginY + freeH / 2;
        break;
    }
    return RECT{x, y, x + width, y + height};
}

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
    double ppiX = dib.m_dpiX > 0 ? dib.m_dpiX : g_nScreenPPIX;
    double ppiY = dib.m_dpiY > 0 ? dib.m_dpiY : g_nScreenPPIY;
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
        m_widthMM = cx * scale * 25.4 / g_nScreenPPIX;
        m_heightMM = cy * scale * 25.4 / g_nScreenPPIY;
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
            int ppiX = pDC ? GetLayoutPPIX(pDC) : g_nScreenPPIX;
            int ppiY = pDC ? GetLayoutPPIY(pDC) : g_nScreenPPIY;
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

// ---- CBackgroundImageMixin -------------------------------------------------------------------

BOOL CBackgroundImageMixin::AddImage(const CImage* pImage, int nPosition, int nTiling, int nFit, int nMarginX,
                                     int nMarginY, double dScale)
{
    if (m_nImages >= MAX_IMAGES || !pImage)
        return FALSE;
    m_images[m_nImages++] = Entry{pImage, nPosition, nTiling, nFit, nMarginX, nMarginY, dScale};
    if (m_pBackgroundOwner && m_pBackgroundOwner->GetSafeHwnd()) {
        m_pBackgroundOwner->Invalidate(TRUE);
        m_pBackgroundOwner->UpdateWindow();
    }
    return TRUE;
}

BOOL CBackgroundImageMixin::EraseBackground(CDC* pDC)
{
    if (!pDC)
        return TRUE;
    CRect clip;
    pDC->GetClipBox(&clip);
    CBrush* old = pDC->SelectObject(GetToolkitBrush(COLOR_BTNFACE));
    pDC->PatBlt(clip.left, clip.top, clip.Width(), clip.Height(), PATCOPY);
    pDC->SelectObject(old);
    if (m_nImages == 0)
        return TRUE;
    CRect client(clip);
    if (m_pBackgroundOwner && m_pBackgroundOwner->GetSafeHwnd())
        m_pBackgroundOwner->GetClientRect(&client);
    for (int i = 0; i < m_nImages; ++i) {
        const Entry& e = m_images[i];
        int w = int(e.dScale * client.Width() + 0.5);
        int h = int(e.dScale * client.Height() + 0.5);
        RECT placed = PositionRectInRect(w, h, client, e.nMarginX, e.nMarginY, e.nPosition);
        CSize size = e.pImage->GetPixelSize(g_nScreenPPIX, g_nScreenPPIY);
        e.pImage->DrawPlaced(pDC, placed, &clip, size, e.nPosition, e.nTiling, e.nFit, POINT{0, 0});
    }
    return TRUE;
}

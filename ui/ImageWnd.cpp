#include "ui/ImageWnd.h"

#include "platform/gdi/DC.h"
#include "platform/window/WindowDC.h"

#include "foundation/window/ToolkitGlobals.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CImageWnd, CMyWnd)

BEGIN_MESSAGE_MAP(CImageWnd, CMyWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CImageWnd::SetPicture(LPCTSTR path, COLORREF colour, double scale, UINT nFlags)
{
    // Stored names may come from another system with backslash separators; only an ordinary
    // file is opened (never a pipe or device, which could block the window: the picture
    // readers open nothing else).
    m_strPath = path ? path : "";
    m_strPath.Replace('\\', '/');
    m_colour = colour;
    m_scale = scale > 0 ? scale : 1.0;
    m_nFlags = nFlags;
    m_strError.Empty();
    BOOL ok = TRUE;
    if (m_strPath.IsEmpty())
        m_image.Clear();
    else
        ok = m_image.LoadFromFile(m_strPath, &m_strError);
    if (GetSafeHwnd())
        Invalidate(TRUE);
    return ok;
}

void CImageWnd::DrawPicture(CDC* pDC, const RECT& client)
{
    COLORREF back = (m_colour == CLR_NONE || m_colour == 0xFF000000u) ? GetToolkitSysColor(COLOR_BTNFACE) : m_colour;
    pDC->FillSolidRect(&client, back);
    const CImage& image = GetShownImage();
    if (image.IsEmpty())
        return;
    CRect area(client);
    int w = int(area.Width() * m_scale + 0.5), h = int(area.Height() * m_scale + 0.5);
    RECT box = PositionRectInRect(w, h, area, 0, 0, 0);
    CSize natural = image.GetPixelSize(GetLayoutPPIX(pDC), GetLayoutPPIY(pDC));
    BOOL fit = TRUE;
    if ((m_nFlags & 1) && natural.cx <= box.right - box.left && natural.cy <= box.bottom - box.top)
        fit = FALSE;
    image.DrawPlaced(pDC, box, &client, natural, 0, 0, fit, POINT{0, 0});
}

BOOL CImageWnd::OnEraseBkgnd(CDC* pDC)
{
    if (!pDC)
        return FALSE;
    CRect client;
    GetClientRect(&client);
    DrawPicture(pDC, client);
    return TRUE;
}

void CImageWnd::OnPaint()
{
    CPaintDC dc(this);
}

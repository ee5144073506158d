#include "ui/Image.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Metafile.h"
#include "platform/window/Wnd.h"

#include "foundation/window/ToolkitGlobals.h"

#include <algorithm>
#include <cmath>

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

/*
 * Paints the whole button from the draw-item state, back to front: background, edge, picture, then
 * focus frame.
 */
#include "ui/PictureButtonFace.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/ImageList.h"

#include "foundation/window/ToolkitGlobals.h"

void DrawPictureButtonFace(const DRAWITEMSTRUCT& item, int nPicture)
{
    CDC* pDC = CDC::FromHandle(item.hDC);
    if (!pDC)
        return;
    CRect r = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    pDC->FillSolidRect(&r, GetToolkitSysColor(COLOR_3DFACE));
    pDC->DrawEdge(&r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    CImageList& pictures = disabled ? GetToolkitDisabledImageList() : GetToolkitImageList();
    // Centres the picture in the button; while pressed it shifts one pixel right and down, so that
    // it seems to sink with the edge.
    CPoint at(r.left + (r.Width() - TOOLKIT_PICTURE_CX) / 2, r.top + (r.Height() - TOOLKIT_PICTURE_CY) / 2);
    if (pressed)
        at.Offset(1, 1);
    pictures.Draw(pDC, nPicture, at, ILD_TRANSPARENT);
    if (item.itemState & ODS_FOCUS) {
        CRect f = r;
        // Three pixels inwards keeps the focus frame clear of the raised or sunken edge.
        f.DeflateRect(3, 3);
        pDC->DrawFocusRect(&f);
    }
}

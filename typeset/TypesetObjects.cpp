// The inline objects of typeset text: tab stops, left margins, pictures and symbol rows.
#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/gdi/GdiObject.h"

#include "typeset/Typesetter.h"

#include <algorithm>

// Gives the inline objects their comparison, copying and drawing. Drawing has two modes: with no
// path list an object paints on the device context, and with one a symbol row appends its outlines
// to the list while a picture adds nothing. Each Clone copy-constructs its own concrete type, so a
// copy made through a base pointer keeps its derived fields.
int CTypesetSpecialObject::RealizePalette(CWnd*, BOOL) const
{
    return -1;
}

BOOL CTypesetSpecialObject::IsEqual(const CCloneableObject& other) const
{
    const auto* o = dynamic_cast<const CTypesetSpecialObject*>(&other);
    // The typeid test keeps a tab stop from equalling a margin of the same size; beyond type, only
    // width and height count here.
    return o && typeid(*o) == typeid(*this) && o->m_nWidth == m_nWidth && o->m_nHeight == m_nHeight;
}

CCloneableObject* CTypesetTabStop::Clone() const
{
    return new CTypesetTabStop(*this);
}

CCloneableObject* CTypesetLeftMargin::Clone() const
{
    return new CTypesetLeftMargin(*this);
}

CCloneableObject* CTypesetPicture::Clone() const
{
    return new CTypesetPicture(*this);
}

void CTypesetPicture::Draw(CDC* pDC, const RECT& rect, const RECT& clip, CPathBracketList* pPaths, const CTypesetter&,
                           UINT) const
{
    if (pPaths)
        return;  // outlines hold text and shapes only
    // Without an image, the box is filled red and names the file instead.
    if (const CImage* image = m_picture.GetImage()) {
        const SIZE fit = FitSizeToBox(pDC, rect.right - rect.left, rect.bottom - rect.top, image->GetWidthMM(),
                                      image->GetHeightMM());
        const RECT placed = PositionRectInRect(fit.cx, fit.cy, rect, 0, 0, m_nAlignment);
        image->Draw(pDC, placed, &clip);
        return;
    }
    CString message;
    message.Format("** error: unable to display %s", m_strFile.GetString());
    // The saved state confines the clip, colours and font set below to this message.
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&clip);
    pDC->FillSolidRect(&rect, RGB(255, 0, 0));
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(RGB(255, 0, 0));
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SelectStockObject(DEFAULT_GUI_FONT);
    RECT text = rect;
    // DT_NOPREFIX shows an ampersand in the file name as it is.
    pDC->DrawText(message, &text, DT_WORDBREAK | DT_NOPREFIX);
    pDC->RestoreDC(saved);
}

int CTypesetPicture::RealizePalette(CWnd*, BOOL) const
{
    // Pictures are drawn in true colour: no palette to realise.
    return -1;
}

CCloneableObject* CTypesetSymbol::Clone() const
{
    return new CTypesetSymbol(*this);
}

void CTypesetSymbol::Draw(CDC* pDC, const RECT& rect, const RECT&, CPathBracketList* pPaths, const CTypesetter&,
                          UINT) const
{
    // Also guards the division by m_nCount below.
    if (m_nCount <= 0)
        return;
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // Each symbol gets a square cell of side d, nine tenths of it drawn: three symbols in a 100 by
    // 20 box give d = min(33, 20) = 20 and side 18, leaving a gap of 2 before each shape.
    const int d = std::min(w / m_nCount, h);
    const int side = d * 9 / 10;
    // A cell of one unit already rounds down to side 0.
    if (side <= 0)
        return;
    const RECT block = PositionRectInRect(m_nCount * side, side, rect, 0, 0, 0);
    for (int i = 0; i < m_nCount; ++i) {
        const int right = block.left + (i + 1) * d;
        const RECT shape{right - side, block.top, right, block.top + side};
        if (pPaths) {
            pPaths->push_back(std::make_unique<CPathBracket>(m_colours[i]));
            pDC->BeginPath();
            DrawMarkerShape(pDC, shape, m_shapes[i], m_colours[i]);
            pDC->EndPath();
            CPathBracket& bracket = *pPaths->back();
            // With a size of 0, GetPath only returns the number of points, which sizes both arrays
            // for the second call.
            const int count = pDC->GetPath(nullptr, nullptr, 0);
            if (count > 0) {
                bracket.m_points.resize(size_t(count));
                bracket.m_types.resize(size_t(count));
                if (pDC->GetPath(bracket.m_points.data(), bracket.m_types.data(), count) != count) {
                    // Both arrays are emptied together, so points and types keep equal lengths;
                    // the bracket itself stays in the list.
                    bracket.m_points.clear();
                    bracket.m_types.clear();
                }
            }
        } else {
            DrawMarkerShape(pDC, shape, m_shapes[i], m_colours[i]);
        }
    }
}

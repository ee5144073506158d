// A picture from the toolkit's picture strip and a caption laid out together in a rectangle:
// the face of the toolkit's buttons, the entries of its list and combo boxes, the pictures of
// flag fields.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

class CDC;

// Compass codes of picture and caption positions: where a block lies in its zone, and (for
// the arrangement) on which side of the caption the picture lies.
enum ECompass : int {
    COMPASS_CENTRE = 0,
    COMPASS_NORTH = 1,
    COMPASS_SOUTH = 2,
    COMPASS_EAST = 3,
    COMPASS_WEST = 4,
    COMPASS_NORTHEAST = 5,
    COMPASS_NORTHWEST = 6,
    COMPASS_SOUTHEAST = 7,
    COMPASS_SOUTHWEST = 8,
};

// An image code holds the picture number of the strip times 256.
constexpr int ToolkitImageCode(int nPicture)
{
    return nPicture * 256;
}
constexpr int IMAGECODE_NONE = -1;

class CImageTextContent {
public:
    enum : UINT {
        DRAW_DISABLED = 0x1,   // the disabled picture and an embossed caption
        DRAW_PLAINTEXT = 0x2,  // no "&" prefix processing
    };

    CImageTextContent() { Reset(); }
    void Reset();

    // Only whether the resource is non-zero and the cell size are used when drawing; the mask
    // colour is the strip's own (magenta).
    void SetImage(int nResource, COLORREF crMask, int cx, int cy, int nNormalCode, int nDisabledCode);
    void ClearImage() { m_nImageResource = 0; }
    BOOL HasImage() const { return m_nImageResource != 0; }

    // Fills the area (moved by the offsets) with the background and draws picture and caption.
    // An image background other than automatic and the background fills the picture's side.
    void Draw(CDC* pDC, const RECT& area, int offsetX, int offsetY, UINT flags, LPCTSTR text, COLORREF crText,
              COLORREF crBackground, COLORREF crReserved, COLORREF crImageBackground) const;

    int m_nImagePosition;
    int m_nTextPosition;
    int m_nArrangement;
    int m_nImageMarginX;
    int m_nImageMarginY;
    int m_nTextPaddingX;
    int m_nTextPaddingY;
    int m_nImageResource;
    int m_nNormalCode;
    int m_nDisabledCode;
    int m_nCellWidth;
    int m_nCellHeight;
};

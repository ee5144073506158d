/*
 * Lays out a picture and a caption in a rectangle and paints them. Draw measures both, lets
 * SplitAxis divide the width and the height independently into a picture zone and a caption zone,
 * and then places each block in its zone by its compass position. Painting goes from back to
 * front: background, the picture's side, picture, caption. Draw changes no member, so one object
 * can serve many areas; the picture comes from the toolkit's shared image lists.
 */
#include "ui/controls/ImageTextContent.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/ImageList.h"

#include "foundation/ColourText.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/Image.h"

#include <algorithm>
#include <cstring>

namespace {

// One axis of the layout: the two zones' start and end, given the area's extent, the sizes of
// picture and caption, and on which side (if any) of the caption the picture lies.
struct Span {
    int pictureFrom, pictureTo, captionFrom, captionTo;
};

// Works the same for width and height. captionSize is both input and output: it is cut to the room
// the picture leaves.
Span SplitAxis(int from, int to, int pictureSize, int& captionSize, bool pictureBefore, bool pictureAfter, bool centred)
{
    // With one block missing, or no side chosen on this axis, both zones cover the full extent. A
    // picture to the west thus splits the width, but both blocks keep the whole height.
    Span s{from, to, from, to};
    if (pictureSize <= 0 || captionSize <= 0 || !(pictureBefore || pictureAfter))
        return s;
    if (pictureBefore) {
        // The clamp keeps zones from turning inside out: a picture of 20 in an extent of 10 takes
        // all 10 and leaves an empty caption zone.
        s.pictureTo = std::min(to, from + pictureSize);
        s.captionFrom = s.pictureTo;
    } else {
        s.pictureFrom = std::max(from, to - pictureSize);
        s.captionTo = s.pictureFrom;
    }
    const int room = std::max(0, s.captionTo - s.captionFrom);
    captionSize = std::min(captionSize, room);
    // Picture and caption as one group in the middle of the area.
    if (centred && captionSize < room) {
        // Example: extent 0 to 100, picture 20 in front, caption 40. The room is 80 and the shift
        // 20, so the caption zone becomes 40 to 80 and the picture zone 20 to 40, a group with 20
        // free on both sides. An odd spare pixel stays in the caption zone.
        const int shift = (room - captionSize) / 2;
        s.captionFrom += shift;
        s.captionTo -= shift;
        if (pictureBefore) {
            s.pictureFrom += shift;
            s.pictureTo += shift;
        } else {
            s.pictureFrom -= shift;
            s.pictureTo -= shift;
        }
    }
    return s;
}

bool OneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

// The constructor relies on this to initialise the members, which have no default values of their
// own, so a new member must be set here too.
void CImageTextContent::Reset()
{
    m_nImagePosition = COMPASS_CENTRE;
    m_nTextPosition = COMPASS_CENTRE;
    m_nArrangement = COMPASS_WEST;
    m_nImageMarginX = 0;
    m_nImageMarginY = 0;
    m_nTextPaddingX = 8;
    m_nTextPaddingY = 0;
    // Zero here is what makes HasImage false; the codes below do not decide it.
    m_nImageResource = 0;
    m_nNormalCode = 0;
    m_nDisabledCode = 0;
    m_nCellWidth = 0;
    m_nCellHeight = 0;
}

void CImageTextContent::SetImage(int nResource, COLORREF, int cx, int cy, int nNormalCode, int nDisabledCode)
{
    m_nImageResource = nResource;
    m_nCellWidth = cx;
    m_nCellHeight = cy;
    m_nNormalCode = nNormalCode;
    m_nDisabledCode = nDisabledCode;
}

void CImageTextContent::Draw(CDC* pDC, const RECT& areaIn, int offsetX, int offsetY, UINT flags, LPCTSTR text,
                             COLORREF crText, COLORREF crBackground, COLORREF, COLORREF crImageBackground) const
{
    if (!pDC)
        return;
    const bool disabled = flags & DRAW_DISABLED;
    // The DC belongs to the caller, so its colours are kept and put back at the end. An early
    // return added below would have to restore them.
    const COLORREF oldText = pDC->SetTextColor(crText);
    const COLORREF oldBack = pDC->SetBkColor(crBackground);
    CRect area(areaIn);
    area.OffsetRect(offsetX, offsetY);
    {
        CBrush back;
        if (back.CreateSolidBrush(crBackground))
            pDC->FillRect(&area, &back);
    }

    const bool hasImage = HasImage();
    // The margin is counted once per axis, not on both sides: a 16 pixel cell with a margin of 4
    // takes 20. The caption's padding is added the same way.
    const CSize picture =
        hasImage ? CSize(m_nImageMarginX + m_nCellWidth, m_nImageMarginY + m_nCellHeight) : CSize(0, 0);
    const CString caption = text ? text : "";
    CSize extent(0, 0), captionSize(0, 0);
    if (!caption.IsEmpty()) {
        extent = pDC->GetTextExtent(caption);
        captionSize = CSize(extent.cx + m_nTextPaddingX, extent.cy + m_nTextPaddingY);
    }

    // A centred arrangement names no side, which would lay picture and caption over each other, so
    // it is treated as west.
    const int arrangement = m_nArrangement == COMPASS_CENTRE ? COMPASS_WEST : m_nArrangement;
    // Diagonal codes set a flag on both axes: north-west is left and above, and splits the width
    // as well as the height.
    const bool left = OneOf(arrangement, {COMPASS_WEST, COMPASS_NORTHWEST, COMPASS_SOUTHWEST});
    const bool right = OneOf(arrangement, {COMPASS_EAST, COMPASS_NORTHEAST, COMPASS_SOUTHEAST});
    const bool above = OneOf(arrangement, {COMPASS_NORTH, COMPASS_NORTHEAST, COMPASS_NORTHWEST});
    const bool below = OneOf(arrangement, {COMPASS_SOUTH, COMPASS_SOUTHEAST, COMPASS_SOUTHWEST});
    // The two blocks move to the middle as a group only if both are centred on this axis.
    // Otherwise the zones stay at the edges and each block is placed within its own.
    const bool centredAcross = OneOf(m_nImagePosition, {COMPASS_CENTRE, COMPASS_NORTH, COMPASS_SOUTH}) &&
                               OneOf(m_nTextPosition, {COMPASS_CENTRE, COMPASS_NORTH, COMPASS_SOUTH});
    const bool centredDown = OneOf(m_nImagePosition, {COMPASS_CENTRE, COMPASS_EAST, COMPASS_WEST}) &&
                             OneOf(m_nTextPosition, {COMPASS_CENTRE, COMPASS_EAST, COMPASS_WEST});
    int captionWidth = captionSize.cx, captionHeight = captionSize.cy;
    const Span x = SplitAxis(area.left, area.right, picture.cx, captionWidth, left, right, centredAcross);
    const Span y = SplitAxis(area.top, area.bottom, picture.cy, captionHeight, above, below, centredDown);
    const CRect pictureZone(x.pictureFrom, y.pictureFrom, x.pictureTo, y.pictureTo);
    const CRect captionZone(x.captionFrom, y.captionFrom, x.captionTo, y.captionTo);

    // Painted before picture and caption, so both end up on top of it. With the picture on the
    // left and a padding of 8, the fill reaches 4 pixels into the caption zone.
    if (hasImage && crImageBackground != CLR_AUTOMATIC && crImageBackground != crBackground) {
        CBrush imageBack;
        if (imageBack.CreateSolidBrush(crImageBackground)) {
            CRect side(area);
            if (left)
                side.right = captionZone.left + m_nTextPaddingX / 2;
            else if (right)
                side.left = captionZone.right + m_nTextPaddingX / 2;
            if (above)
                side.bottom = captionZone.top + m_nTextPaddingY / 2;
            else if (below)
                side.top = captionZone.bottom + m_nTextPaddingY / 2;
            if (left || right || above || below)
                pDC->FillRect(&side, &imageBack);
        }
    }

    if (hasImage) {
        const int code = disabled ? m_nDisabledCode : m_nNormalCode;
        // A negative code such as IMAGECODE_NONE draws no picture, but its space stays reserved,
        // so the caption does not move between states.
        if (code >= 0) {
            const RECT at = PositionRectInRect(m_nCellWidth, m_nCellHeight, pictureZone, m_nImageMarginX,
                                               m_nImageMarginY, m_nImagePosition);
            CImageList& list = disabled ? GetToolkitDisabledImageList() : GetToolkitImageList();
            // Undoes ToolkitImageCode: picture 5 is stored as 1280, and 1280 >> 8 is 5. The mask
            // limits picture numbers to 0 to 255.
            ImageList_Draw(list.m_hImageList, (code >> 8) & 0xFF, pDC->GetSafeHdc(), at.left, at.top, ILD_NORMAL);
        }
    }

    if (!caption.IsEmpty()) {
        const RECT at =
            PositionRectInRect(extent.cx, extent.cy, captionZone, m_nTextPaddingX, m_nTextPaddingY, m_nTextPosition);
        // Goes into both the state flags and the prefix argument of DrawState, which have to
        // agree. The length of 0 makes DrawState measure the string itself.
        const BOOL prefix = !(flags & DRAW_PLAINTEXT);
        const UINT state = (prefix ? DST_PREFIXTEXT : DST_TEXT) | (disabled ? DSS_DISABLED : DSS_NORMAL);
        pDC->DrawState(CPoint(at.left, at.top), CSize(at.right - at.left, at.bottom - at.top), caption, state, prefix,
                       0, static_cast<HBRUSH>(nullptr));
    }
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBack);
}

// A picture for drawing: a bitmap (BMP, PNG, JPEG) or a recorded picture (WMF, EMF) with its
// physical size, measured and drawn at any resolution, placed in rectangles by compass codes,
// once or tiled. Used by windows (backgrounds, picture controls) and by headless drawing
// (typeset pictures, form boxes).
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Picture.h"

class CDC;

// The program's own picture, held as a bitmap resource (drawn and registered by InitToolkitGlobals).
constexpr UINT IDB_BUILTIN_PICTURE = 1349;

class CImage {
public:
    CImage() = default;
    virtual ~CImage();
    CImage(const CImage& other);
    CImage& operator=(const CImage& other);

    // Reads a picture file (bitmap kinds, WMF and EMF); FALSE with the reason on failure,
    // leaving the image empty.
    BOOL LoadFromFile(LPCTSTR path, CString* pError = nullptr);
    void SetBitmap(const CDib& dib);
    // The program's own picture at the size (pixels at the screen's resolution) and scale;
    // FALSE when the program carries none.
    BOOL LoadBuiltInPicture(int cx = 300, int cy = 300, double scale = 1.0);
    void Clear();

    BOOL IsEmpty() const { return m_dib.IsNull() && !m_hMetafile; }
    BOOL IsBitmap() const { return !m_dib.IsNull(); }
    BOOL IsBitmapOrMetafile() const { return !IsEmpty(); }
    // The bitmap's pixels; null for a recorded picture or none.
    const CDib* GetBitmap() const { return IsBitmap() ? &m_dib : nullptr; }
    // Physical size; 1.0 when the picture gives none.
    double GetWidthMM() const { return m_widthMM > 0 ? m_widthMM : 1.0; }
    double GetHeightMM() const { return m_heightMM > 0 ? m_heightMM : 1.0; }
    // The size in pixels at the resolution, rounded; 1 x 1 without a picture.
    CSize GetPixelSize(int ppiX, int ppiY) const;

    // Draws the picture stretched into the rectangle, within the clip rectangle (none: the
    // whole rectangle), shifted by the origin.
    virtual void Draw(CDC* pDC, const RECT& rect, const RECT* pClip = nullptr, POINT origin = POINT{0, 0}) const;
    // Places the picture of the size in the target by the position code and draws it once
    // or tiled (1: only copies wholly inside, 2: every copy that meets the target); with bFit
    // the size is first made the largest that fits keeping the picture's proportions.
    void DrawPlaced(CDC* pDC, const RECT& target, const RECT* pClip, CSize size, int nPosition, int nTiling, BOOL bFit,
                    POINT offset) const;
    // The same in the form's terms: tiles of the size from the anchor (a compass code) over
    // the rectangle, moved by the origin and the extra offset together.
    void DrawTiled(CDC* pDC, const RECT& rect, const RECT& clip, POINT origin, CSize tileSize, int nAnchor, int nTiling,
                   BOOL bStretch, POINT extraOffset) const
    {
        DrawPlaced(pDC, rect, &clip, tileSize, nAnchor, nTiling, bStretch,
                   POINT{origin.x + extraOffset.x, origin.y + extraOffset.y});
    }

protected:
    CDib m_dib;
    HENHMETAFILE m_hMetafile = nullptr;
    double m_widthMM = 0;
    double m_heightMM = 0;
};

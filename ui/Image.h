// Pictures shown in windows: a bitmap (BMP, PNG, JPEG) or a recorded picture (WMF, EMF) with
// its physical size, measured and drawn at any resolution; placed in rectangles by compass
// codes, once or tiled; and windows that show pictures as their background.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Picture.h"

class CDC;
class CWnd;

// Compass codes: 0 centre, 1 north, 2 south, 3 east, 4 west, 5 north-east, 6 north-west,
// 7 south-east, 8 south-west; any other value centres.
RECT PositionRectInRect(int width, int height, int left, int top, int right, int bottom, int marginX, int marginY,
                        int nPosition);
inline RECT PositionRectInRect(int width, int height, const RECT& bounds, int marginX, int marginY, int nPosition)
{
    return PositionRectInRect(width, height, bounds.left, bounds.top, bounds.right, bounds.bottom, marginX, marginY,
                              nPosition);
}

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

protected:
    CDib m_dib;
    HENHMETAFILE m_hMetafile = nullptr;
    double m_widthMM = 0;
    double m_heightMM = 0;
};

// Up to four pictures painted as a window's background; the window's erase handler calls
// EraseBackground and reports the background as erased.
class CBackgroundImageMixin {
public:
    enum { MAX_IMAGES = 4 };

    explicit CBackgroundImageMixin(CWnd* pOwner = nullptr) : m_pBackgroundOwner(pOwner) {}
    virtual ~CBackgroundImageMixin() = default;

    // Keeps a pointer to the picture (the caller keeps it alive) with where and how it is
    // drawn: position code, tiling mode, fit flag, margins and its share of the client size.
    // FALSE when four pictures are registered already.
    BOOL AddImage(const CImage* pImage, int nPosition, int nTiling = 0, int nFit = 1, int nMarginX = 0,
                  int nMarginY = 0, double dScale = 1.0);
    int GetImageCount() const { return m_nImages; }
    // Fills the clip box with the button face and draws the pictures. TRUE.
    BOOL EraseBackground(CDC* pDC);

    CWnd* m_pBackgroundOwner;

private:
    struct Entry {
        const CImage* pImage;
        int nPosition;
        int nTiling;
        int nFit;
        int nMarginX;
        int nMarginY;
        double dScale;
    };
    Entry m_images[MAX_IMAGES] = {};
    int m_nImages = 0;
};

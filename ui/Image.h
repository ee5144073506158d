// Windows that show pictures as their background. The pictures themselves (CImage) and their
// placement by compass codes are drawing helpers of platform/gdi, shared with headless code.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/Picture.h"

class CDC;
class CWnd;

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

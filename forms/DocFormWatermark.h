// The watermark picture of a document form as a page shows it, on screen and on paper: read
// through the picture cache, recoloured and faded as the form's settings say (the tinted copy is
// kept until the file or the settings change), sized by its inches (a bitmap's by the form's
// DPI) and magnification at the page's resolution, and placed in the paper (bleed) or in the
// printable area inside the page border, once or tiled.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Image.h"

#include "typeset/PictureCache.h"

class CDC;
class CDocForm;

class CDocFormWatermark {
public:
    // Draws the form's watermark (the file its record gave, CDocForm::m_watermarkFile) for one
    // page, within the clip; nothing when there is none or it does not load. ppiX and ppiY:
    // device pixels per inch of the page as drawn.
    void Draw(CDC* pDC, const CDocForm& form, const RECT& paper, const RECT& printable, const RECT& clip, double ppiX,
              double ppiY);
    // The picture drawn, tinted; null when there is none.
    const CImage* Get(const CDocForm& form);

private:
    CString m_strFile;
    CPictureCacheRef m_picture;
    CImage m_tinted;
    BOOL m_bTinted = FALSE;
    COLORREF m_colour = 0;
    int m_nTransparent = 0;
    double m_fade = 0;
};

// The watermark picture of a document form as a page shows it, on screen and on paper: read
// through the picture cache, brought to the colour depth the form's settings choose for the
// device, recoloured and faded as they say (the copy is kept until the file, the depth or the
// settings change), sized by its inches (a bitmap's by the form's
// DPI) and magnification at the page's resolution, and placed in the paper (bleed) or in the
// printable area inside the page border, once or tiled.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Image.h"

#include "typeset/PictureCache.h"

class CDC;
class CDib;
class CDocForm;
class CDocFormData;

// Brings a bitmap to a colour depth, keeping its transparency: 24 bits or more keep every
// colour, 8 to 23 bits take the nearest of 216 colours (six levels a channel), 4 to 7 bits the
// nearest of the 16 standard colours, fewer bits black or white by brightness.
void ReducePictureColours(CDib& dib, int bits);

// The bits per pixel the watermark is drawn with on a printer or a screen of that depth, by the
// form's print or screen colour depth and option at the watermark's DPI (as the memory check of
// its settings counts it).
int ChooseWatermarkBits(const CDocFormData& data, BOOL bPrinter, int deviceBits);

class CDocFormWatermark {
public:
    // Draws the form's watermark (the file its record gave, CDocForm::m_watermarkFile) for one
    // page, within the clip; nothing when there is none or it does not load. ppiX and ppiY:
    // device pixels per inch of the page as drawn; bits: the colour depth it is drawn with
    // (ChooseWatermarkBits).
    void Draw(CDC* pDC, const CDocForm& form, const RECT& paper, const RECT& printable, const RECT& clip, double ppiX,
              double ppiY, int bits = 24);
    // The picture drawn, at the depth and tinted; null when there is none.
    const CImage* Get(const CDocForm& form, int bits = 24);

private:
    CString m_strFile;
    CPictureCacheRef m_picture;
    CImage m_tinted;
    BOOL m_bTinted = FALSE;
    COLORREF m_colour = 0;
    int m_nTransparent = 0;
    double m_fade = 0;
    int m_nBits = 24;
};

/*
 * Prepares and places the watermark picture of a document form. Draw asks Get for the image, works
 * out its size in device pixels and the rectangle it belongs to, and hands both to the image's own
 * placing. Get keeps one recoloured copy together with the file name and settings it was made for,
 * so drawing page after page does not repeat the pixel work. Alternating between two depths or two
 * forms with one object rebuilds that copy each time.
 */
#include "forms/DocFormWatermark.h"

#include "platform/gdi/Picture.h"

#include "foundation/Machine.h"

#include "forms/DocForm.h"
#include "forms/FramePictures.h"
#include "forms/WatermarkMemory.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

constexpr COLORREF kStandardColours[] = {
    RGB(0, 0, 0),     RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128), RGB(128, 0, 128),
    RGB(0, 128, 128), RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0), RGB(255, 255, 0),
    RGB(0, 0, 255),   RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};

// Compares squared distances, which order the same as true distances without a square root. On a
// tie the earlier table entry wins: (64, 64, 64) is equally far from black and from (128, 128,
// 128), and gives black. The start value -1 means nothing has been found yet.
COLORREF NearestStandardColour(int r, int g, int b)
{
    COLORREF best = kStandardColours[0];
    long bestDistance = -1;
    for (const COLORREF c : kStandardColours) {
        const long dr = r - GetRValue(c), dg = g - GetGValue(c), db = b - GetBValue(c);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance)
            best = c, bestDistance = d;
    }
    return best;
}

}  // namespace

void ReducePictureColours(CDib& dib, int bits)
{
    if (bits >= 24)
        return;
    for (int y = 0; y < dib.GetHeight(); ++y) {
        uint32_t* row = dib.GetRow(y);
        for (int x = 0; x < dib.GetWidth(); ++x) {
            const uint32_t c = row[x];
            int r = int((c >> 16) & 0xff), g = int((c >> 8) & 0xff), b = int(c & 0xff);
            if (bits >= 8) {
                // Rounds to the nearest multiple of 51, which gives 0, 51, 102, 153, 204 and 255.
                // For example 100 becomes 125 / 51 = 2, so 102, while 25 becomes 0 and 26 becomes
                // 51.
                auto level = [](int v) { return (v + 25) / 51 * 51; };
                r = level(r), g = level(g), b = level(b);
            } else if (bits >= 4) {
                const COLORREF n = NearestStandardColour(r, g, b);
                r = GetRValue(n), g = GetGValue(n), b = GetBValue(n);
            } else {
                // The weights add up to 1000, so the brightness stays within 0 to 255. Pure green
                // gives 149 and turns white; pure red gives 76 and turns black.
                const int v = (299 * r + 587 * g + 114 * b) / 1000 >= 128 ? 255 : 0;
                r = g = b = v;
            }
            // The top byte is carried over unchanged. Red sits in the high colour byte here,
            // whereas a COLORREF has it in the low one, so the channels are packed by hand.
            row[x] = (c & 0xff000000u) | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
        }
    }
}

int ChooseWatermarkBits(const CDocFormData& data, BOOL bPrinter, int deviceBits)
{
    const int dpi = data.m_wmDPI;
    return bPrinter ? ChooseColourDepth(TRUE, dpi, data.m_printDepth, data.m_printColourOption != 0, deviceBits,
                                        GetPhysicalMemoryMB())
                    : ChooseColourDepth(FALSE, dpi, data.m_screenDepth, data.m_screenColourOption != 0, deviceBits,
                                        GetPhysicalMemoryMB());
}

// The result points into this object or its cached picture, so use it before the next call, which
// may rebuild or replace it.
const CImage* CDocFormWatermark::Get(const CDocForm& form, int bits)
{
    // Depths above 24 count as 24, so going from 24 to 32 does not throw the copy away.
    bits = bits >= 24 ? 24 : bits;
    const CDocFormData& data = form.m_data;
    const CString& file = form.m_watermarkFile;
    if (file.IsEmpty())
        return nullptr;
    const double fade = std::clamp(data.m_wmFade.ToDouble() / 100.0, 0.0, 1.0);
    const BOOL settingsChanged =
        data.m_wmColour != m_colour || data.m_wmTransparent != m_nTransparent || fade != m_fade || bits != m_nBits;
    // A new file name reloads the picture, while changed settings just drop the copy. The name is
    // noted before loading, so Load is not called again for the same name even if it failed.
    if (file != m_strFile) {
        m_strFile = file;
        m_picture.Load(file);
        m_tinted.Clear();
        m_bTinted = FALSE;
    } else if (settingsChanged) {
        m_tinted.Clear();
        m_bTinted = FALSE;
    }
    m_colour = data.m_wmColour;
    m_nTransparent = data.m_wmTransparent;
    m_fade = fade;
    m_nBits = bits;
    const CImage* image = m_picture.GetImage();
    if (!image || image->IsEmpty())
        return nullptr;
    const CDib* dib = image->GetBitmap();
    // Only a two-colour picture takes the colour or drops its white; any bitmap fades, and one
    // of more colours than the depth has is brought down to it first.
    const BOOL reduce = dib && bits < 24 && (dib->m_sourceBits <= 0 || dib->m_sourceBits > bits);
    // A picture without a bitmap is returned as it is. A one-bit bitmap always goes through the
    // copy, because the colour and transparency settings apply to it even with no fade.
    if (!dib || (dib->m_sourceBits != 1 && fade <= 0 && !reduce))
        return image;
    if (!m_bTinted) {
        // Works on a copy so that the loaded picture keeps its colours for the next change of
        // settings.
        CDib copy = *dib;
        if (reduce)
            ReducePictureColours(copy, bits);
        TintPictureBitmap(copy, data.m_wmColour, data.m_wmTransparent, fade);
        m_tinted.SetBitmap(copy);
        m_bTinted = TRUE;
    }
    return &m_tinted;
}

void CDocFormWatermark::Draw(CDC* pDC, const CDocForm& form, const RECT& paper, const RECT& printable, const RECT& clip,
                             double ppiX, double ppiY, int bits)
{
    const CImage* image = Get(form, bits);
    if (!image || !pDC || ppiX <= 0 || ppiY <= 0)
        return;
    const CDocFormData& data = form.m_data;
    // The picture's own size in inches, magnified, at the page's resolution.
    const double mag = data.m_wmMagnification.ToDouble() / 100.0;
    double inchesX = image->GetWidthMM() / 25.4, inchesY = image->GetHeightMM() / 25.4;
    // A bitmap's size comes from its pixels and the form's DPI: 144 pixels at 72 DPI are 2 inches,
    // which at 50% magnification and 300 pixels per inch become 300 device pixels. Other pictures,
    // or a DPI of zero, use the millimetre size.
    if (image->IsBitmap() && data.m_wmDPI > 0) {
        const CSize pixels = image->GetPixelSize(96, 96);
        inchesX = double(pixels.cx) / data.m_wmDPI;
        inchesY = double(pixels.cy) / data.m_wmDPI;
    }
    const CSize size(std::max(1, int(inchesX * mag * ppiX + 0.5)), std::max(1, int(inchesY * mag * ppiY + 0.5)));
    RECT target = printable;
    if (data.m_wmBleed) {
        target = paper;
    } else {
        // The border insets are asked for at the page's resolution in whole pixels, at least 1, so
        // they shrink and grow with the zoom.
        const RECT in = data.m_pageBorder.GetInsets(std::max(1, int(ppiX + 0.5)), std::max(1, int(ppiY + 0.5)));
        target = RECT{printable.left + in.left, printable.top + in.top, printable.right - in.right,
                      printable.bottom - in.bottom};
    }
    // The shifts are in inches and are cut towards zero: 0.5 at 300 pixels per inch moves the
    // picture 150 pixels.
    const POINT shift{int(data.m_wmShiftX.ToDouble() * ppiX), int(data.m_wmShiftY.ToDouble() * ppiY)};
    image->DrawPlaced(pDC, target, &clip, size, data.m_wmAlign, data.m_wmTiling, data.m_wmStretch != 0, shift);
}

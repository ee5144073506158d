#include "forms/DocFormWatermark.h"

#include "platform/gdi/Picture.h"

#include "forms/DocForm.h"
#include "forms/FramePictures.h"

#include <algorithm>

const CImage* CDocFormWatermark::Get(const CDocForm& form)
{
    const CDocFormData& data = form.m_data;
    const CString& file = form.m_watermarkFile;
    if (file.IsEmpty())
        return nullptr;
    const double fade = std::clamp(data.m_wmFade.ToDouble() / 100.0, 0.0, 1.0);
    const BOOL settingsChanged =
        data.m_wmColour != m_colour || data.m_wmTransparent != m_nTransparent || fade != m_fade;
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
    const CImage* image = m_picture.GetImage();
    if (!image || image->IsEmpty())
        return nullptr;
    const CDib* dib = image->GetBitmap();
    // Only a two-colour picture takes the colour or drops its white; any bitmap fades.
    if (!dib || (dib->m_sourceBits != 1 && fade <= 0))
        return image;
    if (!m_bTinted) {
        CDib copy = *dib;
        TintPictureBitmap(copy, data.m_wmColour, data.m_wmTransparent, fade);
        m_tinted.SetBitmap(copy);
        m_bTinted = TRUE;
    }
    return &m_tinted;
}

void CDocFormWatermark::Draw(CDC* pDC, const CDocForm& form, const RECT& paper, const RECT& printable, const RECT& clip,
                             double ppiX, double ppiY)
{
    const CImage* image = Get(form);
    if (!image || !pDC || ppiX <= 0 || ppiY <= 0)
        return;
    const CDocFormData& data = form.m_data;
    // The picture's own size in inches, magnified, at the page's resolution.
    const double mag = data.m_wmMagnification.ToDouble() / 100.0;
    double inchesX = image->GetWidthMM() / 25.4, inchesY = image->GetHeightMM() / 25.4;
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
        const RECT in = data.m_pageBorder.GetInsets(std::max(1, int(ppiX + 0.5)), std::max(1, int(ppiY + 0.5)));
        target = RECT{printable.left + in.left, printable.top + in.top, printable.right - in.right,
                      printable.bottom - in.bottom};
    }
    const POINT shift{int(data.m_wmShiftX.ToDouble() * ppiX), int(data.m_wmShiftY.ToDouble() * ppiY)};
    image->DrawPlaced(pDC, target, &clip, size, data.m_wmAlign, data.m_wmTiling, data.m_wmStretch != 0, shift);
}

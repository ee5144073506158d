// Pictures to read pixels from in the tests of the controls: a blank memory canvas to draw on,
// and the picture of a window as it shows.
#pragma once

#include "platform/gdi/DC.h"
#include "platform/window/Wnd.h"

class CPixelReader {
public:
    CPixelReader() { m_dc.CreateCompatibleDC(nullptr); }
    COLORREF Pixel(int x, int y) const { return m_dc.GetPixel(x, y); }
    // Pixels of the colour in the rectangle, and those of any other colour.
    int Count(const RECT& r, COLORREF c) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += m_dc.GetPixel(x, y) == c;
        return n;
    }
    int CountOther(const RECT& r, COLORREF c) const { return (r.right - r.left) * (r.bottom - r.top) - Count(r, c); }

protected:
    CDC m_dc;
};

class CCanvas : public CPixelReader {
public:
    CCanvas(int cx, int cy, COLORREF background = RGB(255, 255, 255))
    {
        m_bitmap.CreateBitmap(cx, cy, 1, 32, nullptr);
        m_old = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, cx, cy, background);
    }
    ~CCanvas() { m_dc.SelectObject(m_old); }
    CDC* DC() { return &m_dc; }

private:
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

// The window's picture, taken once: painted afresh, or as the screen shows it now (what was
// painted last).
class CShot : public CPixelReader {
public:
    enum EHow { painted, asShown };
    explicit CShot(CWnd& wnd, EHow how = painted)
        : m_hBitmap(how == asShown ? wnd.CaptureAsShown() : wnd.RenderToBitmap())
    {
        if (m_hBitmap)
            m_old = SelectObject(m_dc.m_hDC, m_hBitmap);
    }
    ~CShot()
    {
        if (m_hBitmap) {
            SelectObject(m_dc.m_hDC, m_old);
            DeleteObject(m_hBitmap);
        }
    }
    bool IsValid() const { return m_hBitmap != nullptr; }

private:
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

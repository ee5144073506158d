// A memory bitmap to typeset on and draw into, and a small style map.
#pragma once

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

#include "typeset/Typesetter.h"

// Gives tests a white in-memory bitmap to typeset and draw on, a shared style map, and a way to
// read the laid-out lines back as text. Drawing is checked by counting pixels that are no longer
// pure white, so the constructor's white fill is the baseline for Ink and CountInk.
struct CTypesetCanvas {
    CDCWithPPIOverride dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    int w, h;
    explicit CTypesetCanvas(int width = 400, int height = 200, int ppi = 96) : w(width), h(height)
    {
        dc.CreateCompatibleDC(nullptr);
        dc.SetPPI(ppi, ppi);
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    }
    // Members are destroyed in reverse order, bitmap before dc, so the old bitmap must go back
    // first: GDI does not delete a bitmap that is still selected.
    ~CTypesetCanvas() { dc.SelectObject(old); }
    bool Ink(int x, int y) const { return dc.GetPixel(x, y) != RGB(255, 255, 255); }
    int CountInk(const RECT& r) const
    {
        int n = 0;
        // Right and bottom are excluded: {0, 0, 2, 2} covers four pixels, and an empty rectangle
        // gives 0.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += Ink(x, y);
        return n;
    }
    // Pixels whose colour passes the test.
    template <typename F> int Count(const RECT& r, F test) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += test(dc.GetPixel(x, y)) ? 1 : 0;
        return n;
    }
};

inline CMapStringToString& TestStyles()
{
    static CMapStringToString styles;
    // Filled on the first call only; callers share one modifiable map, so a changed entry persists
    // into later tests.
    if (styles.IsEmpty()) {
        styles.SetAt("Default", "Times New Roman,10");
        styles.SetAt("Bold", "Arial,12,Bold");
        styles.SetAt("Six", "Arial,6");
        styles.SetAt("Four", "Arial,4");
        styles.SetAt("Red", "Arial,10,#ff0000");
    }
    return styles;
}

// The plain text of every line, segments joined.
inline std::vector<std::u32string> LineTexts(const CTypesetter& ts)
{
    std::vector<std::u32string> out;
    for (const CTypesetLine& line : ts.GetLines()) {
        std::u32string text;
        for (const CTypesetLineSeg& seg : line.m_segs)
            text += seg.m_text;
        out.push_back(text);
    }
    return out;
}

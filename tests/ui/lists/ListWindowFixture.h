// A frame for list-window tests, and reading a window's pixels as it paints them.
#pragma once

#include "platform/gdi/DC.h"
#include "platform/window/WinApp.h"
#include "platform/window/Wnd.h"

#include <vector>

// The colour of one pixel of the window as it paints itself now.
inline COLORREF WindowPixel(CWnd& wnd, int x, int y)
{
    HBITMAP picture = wnd.RenderToBitmap();
    if (!picture)
        return CLR_INVALID;
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, picture);
    const COLORREF c = CDC::FromHandle(mem)->GetPixel(x, y);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(picture);
    return c;
}

// Records what a list window tells its parent.
class CNotifyRecorder : public CWnd {
public:
    struct Heard {
        UINT code;
        int row;
        UINT keyFlags;
        int x;
        int y;
    };
    std::vector<Heard> heard;
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override;
    int Count(UINT code) const
    {
        int n = 0;
        for (const Heard& h : heard)
            n += h.code == code;
        return n;
    }
};

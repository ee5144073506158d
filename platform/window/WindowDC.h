// Device contexts on windows: painting in WM_PAINT, and drawing or measuring outside it.
#pragma once

#include "platform/gdi/DC.h"
#include "platform/window/Wnd.h"

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

// Paints the window inside its WM_PAINT: draws on the window itself. Made outside a paint it
// draws into a scratch image (nothing reaches the screen).
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd;
    void* m_pState = nullptr;
};

// A context on the window's client area for drawing and measuring outside WM_PAINT. What is
// drawn shows at once and stays until that part of the window is invalidated and repainted
// (the window keeps an image of its pixels from its first such drawing on); drawing with
// R2_NOT, PATINVERT or DrawFocusRect twice gives back the pixels that were there. Measuring
// costs nothing. Windows whose client area is not their own widget (frames) repaint instead.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
    void* m_pState = nullptr;
};

class CWindowDC : public CClientDC {
public:
    explicit CWindowDC(CWnd* pWnd) : CClientDC(pWnd) {}
};

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);

// What the window layer needs from the drawing layer and the desktop, in one place.
#include "platform/window/WindowInternal.h"

#include <QApplication>
#include <QWidget>

namespace pvwin {

HFONT fontHandleOf(CFont* pFont)
{
    return reinterpret_cast<HFONT>(pFont);
}

CFont* fontFromHandle(HFONT hFont)
{
    return reinterpret_cast<CFont*>(hFont);
}

void applyFont(HWND, HFONT) {}

void setWindowIcon(HWND, HICON) {}

void applyButtonImage(HWND, HBITMAP, HICON) {}
void applyStaticImage(HWND, HICON, HBITMAP) {}
void registerCommonControlKinds() {}
void registerFrameKinds() {}

int showMessageBox(HWND, LPCTSTR text, LPCTSTR, UINT type)
{
    return AfxMessageBox(text, type);
}

}  // namespace pvwin

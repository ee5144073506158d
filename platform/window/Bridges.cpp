// What the window layer needs from the drawing layer, in one place.
#include "platform/window/WindowInternal.h"

#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiObject.h"

#include <QFont>
#include <QWidget>

namespace pvwin {

HFONT fontHandleOf(CFont* pFont)
{
    return pFont ? static_cast<HFONT>(*pFont) : nullptr;
}

CFont* fontFromHandle(HFONT hFont)
{
    return hFont ? CFont::FromHandle(hFont) : nullptr;
}

void applyFont(HWND hWnd, HFONT hFont)
{
    QWidget* w = widgetOf(hWnd);
    QFont f;
    if (w && hFont && pedivar::gdi::FontToQFont(hFont, &f))
        w->setFont(f);
}

void setWindowIcon(HWND, HICON) {}

// CWnd::MessageBox goes through AfxMessageBox, so that scripted answers reach it too.
int showMessageBox(HWND, LPCTSTR text, LPCTSTR, UINT type)
{
    return AfxMessageBox(text, type);
}

void applyButtonImage(HWND, HBITMAP, HICON) {}
void applyStaticImage(HWND, HICON, HBITMAP) {}

}  // namespace pvwin

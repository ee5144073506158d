#include "platform/window/SystemParameters.h"

#include "platform/gdi/GdiObject.h"
#include "platform/window/Messages.h"
#include "platform/window/Wnd.h"

#include <cstddef>
#include <cstring>

namespace {

// The one description of the window parts' text: the default GUI font, which the menus,
// the status bar and message texts share (the toolkit's menu font is made from it too).
LOGFONT guiLogFont()
{
    LOGFONT lf{};
    GetObject(GetStockObject(DEFAULT_GUI_FONT), int(sizeof(lf)), &lf);
    return lf;
}

}  // namespace

BOOL SystemParametersInfo(UINT uiAction, UINT, void* pvParam, UINT)
{
    if (!pvParam)
        return FALSE;
    switch (uiAction) {
    case SPI_GETWORKAREA:
        return GetWorkArea(static_cast<RECT*>(pvParam));
    case SPI_GETFLATMENU:
        *static_cast<BOOL*>(pvParam) = TRUE;
        return TRUE;
    case SPI_GETNONCLIENTMETRICS: {
        auto* ncm = static_cast<NONCLIENTMETRICS*>(pvParam);
        // Callers built for the older, shorter structure (without the padded border) are
        // served too; anything smaller is refused.
        const UINT shortSize = UINT(offsetof(NONCLIENTMETRICS, iPaddedBorderWidth));
        if (ncm->cbSize != sizeof(NONCLIENTMETRICS) && ncm->cbSize != shortSize)
            return FALSE;
        NONCLIENTMETRICS m;
        m.cbSize = ncm->cbSize;
        m.iBorderWidth = 1;
        m.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
        m.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
        m.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
        m.iCaptionHeight = GetSystemMetrics(SM_CYCAPTION);
        m.lfCaptionFont = guiLogFont();
        m.lfCaptionFont.lfWeight = FW_BOLD;
        m.iSmCaptionWidth = GetSystemMetrics(SM_CXSIZE);
        m.iSmCaptionHeight = GetSystemMetrics(SM_CYCAPTION);
        m.lfSmCaptionFont = guiLogFont();
        m.iMenuWidth = GetSystemMetrics(SM_CYMENU);
        m.iMenuHeight = GetSystemMetrics(SM_CYMENU);
        m.lfMenuFont = guiLogFont();
        m.lfStatusFont = guiLogFont();
        m.lfMessageFont = guiLogFont();
        std::memcpy(ncm, &m, ncm->cbSize);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

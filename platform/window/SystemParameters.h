// Desktop-wide settings the program asks for: the work area, the fonts and sizes of window
// parts (menus, captions, status bars) and whether menus are drawn flat.
#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"

constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029, SPI_GETWORKAREA = 0x0030, SPI_GETFLATMENU = 0x1022;

struct NONCLIENTMETRICS {
    UINT cbSize = sizeof(NONCLIENTMETRICS);
    int iBorderWidth = 0;
    int iScrollWidth = 0;
    int iScrollHeight = 0;
    int iCaptionWidth = 0;
    int iCaptionHeight = 0;
    LOGFONT lfCaptionFont{};
    int iSmCaptionWidth = 0;
    int iSmCaptionHeight = 0;
    LOGFONT lfSmCaptionFont{};
    int iMenuWidth = 0;
    int iMenuHeight = 0;
    LOGFONT lfMenuFont{};
    LOGFONT lfStatusFont{};
    LOGFONT lfMessageFont{};
    int iPaddedBorderWidth = 0;
};

// SPI_GETWORKAREA: pvParam is a RECT*; SPI_GETNONCLIENTMETRICS: a NONCLIENTMETRICS* whose
// cbSize is set (uiParam its size too); SPI_GETFLATMENU: a BOOL* (menus here are flat).
// FALSE for other actions or a missing buffer. Settings are read only; fWinIni is ignored.
BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);

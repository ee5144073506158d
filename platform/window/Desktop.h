// The desktop's settings as the program reads them, and the messages that tell top-level
// windows when the desktop changes: colours (WM_SYSCOLORCHANGE), fonts and metrics
// (WM_SETTINGCHANGE) and the end of the user's session (WM_QUERYENDSESSION, WM_ENDSESSION).
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/window/Messages.h"

constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029, SPI_SETNONCLIENTMETRICS = 0x002A, SPI_GETWORKAREA = 0x0030,
               SPI_GETFLATMENU = 0x1022;
constexpr UINT SPIF_UPDATEINIFILE = 0x1, SPIF_SENDCHANGE = 0x2;
// lParam of WM_ENDSESSION.
constexpr LPARAM ENDSESSION_CLOSEAPP = 0x1, ENDSESSION_LOGOFF = LPARAM(0x80000000u);

struct NONCLIENTMETRICS {
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONT lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONT lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONT lfMenuFont;
    LOGFONT lfStatusFont;
    LOGFONT lfMessageFont;
    int iPaddedBorderWidth;
};

// Reads a setting: SPI_GETWORKAREA (RECT), SPI_GETFLATMENU (BOOL), SPI_GETNONCLIENTMETRICS
// (NONCLIENTMETRICS with cbSize set, as uiParam too). FALSE for anything else.
BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);

// Asks every top-level window whether the session may end (WM_QUERYENDSESSION), then tells
// them the outcome (WM_ENDSESSION, TRUE when nobody refused); returns that outcome. The
// desktop's session manager runs it when the user logs off; tests call it directly.
BOOL AfxQueryEndSession();
// The session ends without asking (the desktop allows no questions): every top-level window
// gets WM_ENDSESSION with TRUE.
void AfxEndSession();
// Changes the desktop's colours (bColours) or fonts and changes them back, as a theme switch
// does, so that the windows hear of it; for tests.
void AfxSimulateDesktopChange(BOOL bColours);

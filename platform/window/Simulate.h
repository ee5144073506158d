// Input as a user gives it, for tests and the dialog tool: the events go through the toolkit
// exactly as real ones, so they reach message maps through the usual translation.
#pragma once

#include "platform/base/Types.h"

// A click (press and release) of the left (or right) button at a point of the window's
// client area; bDouble makes it a double click.
void AfxSimulateClick(HWND hWnd, POINT pt, BOOL bRight = FALSE, BOOL bDouble = FALSE);
// A click in the middle of the window.
void AfxSimulateClick(HWND hWnd);
// A key press and release (virtual key, with Shift/Ctrl/Alt as asked) sent to the window.
void AfxSimulateKey(HWND hWnd, UINT nVirtKey, BOOL bShift = FALSE, BOOL bCtrl = FALSE, BOOL bAlt = FALSE);
// A key pressed and released on the keyboard, as the window system hands it to the program: to
// the window that has the keyboard (an open popup first), through the toolkit's shortcut step
// before the key itself, as a desktop's keys arrive (AfxSimulateKey gives the key to the window).
void AfxSimulateSystemKey(UINT nVirtKey, BOOL bShift = FALSE, BOOL bCtrl = FALSE, BOOL bAlt = FALSE);
// Types the UTF-8 text into the window, one character at a time.
void AfxSimulateTyping(HWND hWnd, LPCTSTR lpszText);
// The mouse moved, no button held, to a point of the screen: over an open menu when one is open,
// else over the window there.
void AfxSimulateHover(POINT ptScreen);
// Asks the window to close, as its title bar's close button does.
void AfxSimulateClose(HWND hWnd);
// Drops local files on the window; TRUE when the window took the drop.
BOOL AfxSimulateDropFiles(HWND hWnd, const char* const* paths, int count);
// Drops addresses (a local file as "file:///...", web links ...) on the window, as a browser
// or file manager would; TRUE when the window took the drop.
BOOL AfxSimulateDropUrls(HWND hWnd, const char* const* urls, int count);
// A drag with the left button: press at ptFrom, nSteps moves along the way, release at ptTo
// (client coordinates of the window). The moves and the release go where the toolkit sends
// them while the button is held: to the window pressed, or to the one that took the mouse.
void AfxSimulateDrag(HWND hWnd, POINT ptFrom, POINT ptTo, int nSteps = 4);
// A drag as AfxSimulateDrag, with Shift or Ctrl held. The moves and the release wait in the
// queue while the press is handled, as they do for a real mouse, so a window that follows the
// mouse in a loop of its own (CRectTracker::Track) gets them there.
void AfxSimulateQueuedDrag(HWND hWnd, POINT ptFrom, POINT ptTo, BOOL bShift = FALSE, BOOL bCtrl = FALSE,
                           int nSteps = 4);

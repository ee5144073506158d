// A simulated drag that lets a test look at the window while the button is still held (see
// AfxSimulateQueuedDrag in Simulate.h).
#pragma once

#include "platform/base/Types.h"

#include <functional>

// A queued drag that calls back after the window has taken each move (step 1 to nSteps), while
// the button is still held: to look at the window half-way through.
void AfxSimulateWatchedDrag(HWND hWnd, POINT ptFrom, POINT ptTo, int nSteps, std::function<void(int nStep)> afterMove,
                            BOOL bShift = FALSE, BOOL bCtrl = FALSE);

// The toolkit's own cursors, by their resource numbers: the hands that pan a surface and the
// arrows that size a column or a row. They are drawn by the desktop in its matching shapes.
#pragma once

#include "platform/base/Types.h"

constexpr UINT IDC_TOOLKIT_CLOSED_HAND = 1200;  // while dragging a surface
constexpr UINT IDC_TOOLKIT_OPEN_HAND = 1201;    // where a drag can start
constexpr UINT IDC_TOOLKIT_LINK_HAND = 1202;    // over an item that leads somewhere else
constexpr UINT IDC_TOOLKIT_SIZE_COLUMN = 1203;  // two arrows left and right
constexpr UINT IDC_TOOLKIT_SIZE_ROW = 1207;     // two arrows up and down

// Null for a number that is not one of them.
HCURSOR LoadToolkitCursor(UINT nID);

/*
 * Turns the toolkit's cursor numbers into stock desktop cursors, loaded with a null instance
 * instead of from the program's resources; these are shared, so callers must not destroy them.
 */
#include "ui/lists/ToolkitCursors.h"

#include "platform/window/Wnd.h"

HCURSOR LoadToolkitCursor(UINT nID)
{
    switch (nID) {
    case IDC_TOOLKIT_CLOSED_HAND:
        return LoadCursor(nullptr, IDC_PV_CLOSEDHAND);
    case IDC_TOOLKIT_OPEN_HAND:
        return LoadCursor(nullptr, IDC_PV_OPENHAND);
    case IDC_TOOLKIT_LINK_HAND:
        return LoadCursor(nullptr, IDC_HAND);
    case IDC_TOOLKIT_SIZE_COLUMN:
        return LoadCursor(nullptr, IDC_PV_SPLITH);
    case IDC_TOOLKIT_SIZE_ROW:
        return LoadCursor(nullptr, IDC_PV_SPLITV);
    default:
        return nullptr;
    }
}

// Whether an icon theme is installed: tests of menu and tool bar pictures skip without one.
#pragma once

#include "platform/gdi/Picture.h"

#include "foundation/window/ToolkitGlobals.h"

inline bool HaveIconTheme()
{
    CDib probe;
    return LoadThemePicture("actions/edit-find", 16, probe);
}

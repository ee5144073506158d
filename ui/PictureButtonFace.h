// The face of a small owner-drawn button that shows one picture of the toolkit's strip (the
// calendar, the calculator): raised, sunken while pressed, the disabled picture when
// disabled, and the focus frame.
#pragma once

#include "platform/window/Messages.h"

void DrawPictureButtonFace(const DRAWITEMSTRUCT& item, int nPicture);

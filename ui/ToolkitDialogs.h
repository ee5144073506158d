// The toolkit's own dialogs live in resources/toolkit/ToolkitDialogs.rc: the text-entry dialogs 451
// (one line) and 449 (several lines, used by the string-array editor), the date dialog 427
// and the multi-line text editor.
#pragma once

#include "resources/toolkit/ids/ToolkitDialogs.h"

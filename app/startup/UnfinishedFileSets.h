// Sets of files replaced whole (the web database export's) whose replacement a kill cut short:
// noted in the data folder while they are replaced, and finished or put back at the next start.
#pragma once

#include "platform/base/Types.h"

// Names the data folder's place for the notes of the replacements that run, then finishes or
// puts back every set that a killed run left. A set that cannot be put back is named in a
// warning and left for the next start (or the next export there).
void RecoverUnfinishedFileSets(LPCTSTR pszDataFolder);

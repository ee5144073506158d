// The reminder shown once per run of the program before its first import dialog: imported
// data belongs to whoever compiled it, and the user answers for having the right to use it.
// The user may switch it off under the prompt key "ImportLegalWarning".
#pragma once

#include "platform/base/Types.h"

// Shows the reminder unless it was shown in this run or switched off.
void ShowImportLegalWarningOnce();
// Whether it counts as shown in this run (tests set it, to start from either state).
void SetImportLegalWarningShown(BOOL bShown);

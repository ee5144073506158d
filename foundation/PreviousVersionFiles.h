// Data files of the previous major version: a file missing here is copied from the previous
// version's folder ("... 5" beside "... 6", or the previous program folder) when one is there.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

// Nothing when the file exists. Otherwise, when its folder's name ends in " 6", the file of the
// same name in the " 5" folder; else, when the program's folder ends in " 6", the file beside
// the " 5" program, then the " 4" one. TRUE when a file was copied.
BOOL ImportFileFromPreviousVersion(LPCTSTR lpszPath, LPCTSTR lpszProgramFolder);

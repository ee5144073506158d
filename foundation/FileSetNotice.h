// What a replacement of a set of files (CSaveFileSet) found at its journal's name and could not
// use, in the user's words: which file it is, what became of it, and what the folder holds as far
// as can be told.
#pragma once

#include "platform/base/FileSet.h"
#include "platform/base/String.h"

CString DescribeFileSetNotice(const CFileSetNotice& notice);

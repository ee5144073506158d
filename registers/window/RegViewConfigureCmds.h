// The record view's Configure entries whose layouts other parts of the program define: the
// register keeps their lists, the report and text-file parts install their kinds.
#pragma once

#include "platform/base/Types.h"

enum class ERegLayoutList {
    reports,     // report layouts
    textExport,  // text file export layouts
    textImport,  // text file import layouts
};

// Whether the kind of the list's layouts is installed: the part that defines the layouts sets
// it when the program starts (before that the Configure entry does nothing).
BOOL& RegLayoutListInstalled(ERegLayoutList list);

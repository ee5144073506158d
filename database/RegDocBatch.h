// What the database document keeps for its change batches: whether one is open and in which
// mode, its modified flags as they were when it began, the page file of before-images, the
// deletion nesting depth and the idle index check's position.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "registers/PageFile.h"

struct CRegDocBatchState
{
    BOOL bChangesInProgress = FALSE;
    DWORD dwMode = 0;
    BOOL bSavedModified = FALSE;
    BOOL bSavedExtensive = FALSE;
    BOOL bExtensiveChanges = FALSE;
    CPageFile pageFile;
    int nDeletionDepth = 0;
    int nCheckReg = -1;          // register of the idle index check; -1 starts again
    BOOL bFailed = FALSE;        // a before-image could not be kept: the batch is undone
    CString strFailure;
    BOOL bLastFailed = FALSE;
};

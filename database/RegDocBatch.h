// What the database document keeps for its change batches: whether one is open and in which
// mode, its modified flags as they were when it began, the page file of before-images, the
// deletion nesting depth and the idle index check's position.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "registers/PageFile.h"

class CRegDoc;

// The arguments of CRegDoc::BeginEntChanges and EndEntChanges.
enum EEntChangesArg : DWORD {
    // Mode: changes the user makes one by one, or changes the program makes by itself or in
    // bulk (the record kinds ask no follow-up questions).
    changes_interactive = 0,
    changes_bulk = 1,
    // Whether the batch is kept.
    changes_rollback = 0,
    changes_commit = 1,
    // Whether registers trim their resident records even where trimming is held off.
    changes_notrim = 0,
    changes_forcetrim = 1,
    // Whether a committed batch tags its records as inserted or updated manually (where the
    // document kind tags at all).
    changes_notag = 0,
    changes_tagmanual = 1,
};

struct CRegDocBatchState {
    BOOL bChangesInProgress = FALSE;
    DWORD dwMode = 0;
    BOOL bSavedModified = FALSE;
    BOOL bSavedExtensive = FALSE;
    BOOL bExtensiveChanges = FALSE;
    CPageFile pageFile;
    int nDeletionDepth = 0;
    int nCheckReg = -1;    // register of the idle index check; -1 starts again
    BOOL bFailed = FALSE;  // a before-image could not be kept: the batch is undone
    CString strFailure;
    BOOL bLastFailed = FALSE;
};

// A change batch of a document as a scope: begun by the constructor and rolled back by the
// destructor unless End has been called, so that an exception or an early return between the
// two never leaves a batch open. Without a document it does nothing.
class CRegDocBatch {
public:
    explicit CRegDocBatch(CRegDoc* pDoc, DWORD dwMode = changes_interactive);
    ~CRegDocBatch();
    CRegDocBatch(const CRegDocBatch&) = delete;
    CRegDocBatch& operator=(const CRegDocBatch&) = delete;

    // Ends the batch once: kept (changes_commit) or undone, as EndEntChanges does.
    void End(DWORD dwCommit, DWORD dwForce = changes_notrim, DWORD dwTag = changes_notag);
    void Commit(DWORD dwTag = changes_notag) { End(changes_commit, changes_notrim, dwTag); }
    void Rollback() { End(changes_rollback); }
    BOOL IsOpen() const { return m_pDoc != nullptr; }

private:
    CRegDoc* m_pDoc;  // null once ended
};

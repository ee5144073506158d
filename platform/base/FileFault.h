// The file layer's fault seam: a test can make a read, write, fsync, close or rename fail as a
// failing disk would, to check what a save leaves behind (the save rules of
// database/FileFormat.h) and what an open reports.
//
// When a hook is set, the file layer asks it before each of these calls: CFile::Read (read),
// CFile::Write and CStdioFile::Write (write), CFile::Flush and SyncFolder (fsync), CFile::Close
// and CStdioFile::Close (close), CFile::Rename, the commits of CSaveTempFile and the steps of
// CSaveFileSet (rename), and the making of CSaveTempFile's new file beside its target (create,
// asked with the target: EACCES or EROFS stand for a folder that cannot be written, which a test
// run by the system's administrator cannot make otherwise). A nonzero answer is an errno value
// (ENOSPC, EIO ...): the call then fails with it, having done nothing, exactly as when the system
// reports it; only a close still closes the descriptor, as a close that reports lost writes does.
// With no hook set (always, outside tests) each of these calls costs one test of a null pointer.
#pragma once

#include "platform/base/FileOp.h"
#include "platform/base/Types.h"

// pszPath: the file written, synced or closed, the folder synced, the file renamed (its old
// name), or the target a new file is made beside.
// Returns 0 to let the call go ahead, or the errno value it fails with.
using FileFaultHook = int (*)(EFileOp op, LPCTSTR pszPath);

// Sets the hook (nullptr: none) and returns the one set before.
FileFaultHook SetFileFaultHook(FileFaultHook hook);

// For the file layer itself.
extern FileFaultHook g_pfnFileFault;
inline int FileFault(EFileOp op, LPCTSTR pszPath)
{
    return g_pfnFileFault ? g_pfnFileFault(op, pszPath) : 0;
}

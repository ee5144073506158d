// For tests of saving on a failing disk: while it lives, the k-th write, fsync or rename that
// the file layer makes in one folder (the folder's own sync included) fails as the system
// would report it: a write with ENOSPC, an fsync or a rename with EIO, or with the error given.
// Calls elsewhere go ahead, and so do all calls once the k-th has failed. Reads and the making
// of new files are not counted: they always go ahead; closes only withCloses.
#pragma once

#include "platform/base/FileFault.h"
#include "platform/base/String.h"

#include <cerrno>

class CFailingDisk {
public:
    enum ECloses { closesGoAhead, withCloses };

    // nError: the errno every failing call gives, or 0 for each call's usual one.
    CFailingDisk(const CString& folder, int nFailAt, int nError = 0, ECloses closes = closesGoAhead)
    {
        s_folder = folder;
        s_nFailAt = nFailAt;
        s_nError = nError;
        s_bCloses = closes == withCloses;
        s_nSeen = 0;
        s_bFired = false;
        s_failedPath.Empty();
        m_previous = SetFileFaultHook(&CFailingDisk::Hook);
    }
    ~CFailingDisk() { SetFileFaultHook(m_previous); }
    CFailingDisk(const CFailingDisk&) = delete;
    CFailingDisk& operator=(const CFailingDisk&) = delete;

    static int ErrorFor(EFileOp op) { return op == EFileOp::write ? ENOSPC : EIO; }

    bool Fired() const { return s_bFired; }
    EFileOp FailedOp() const { return s_failedOp; }
    const CString& FailedPath() const { return s_failedPath; }

private:
    static int Hook(EFileOp op, LPCTSTR pszPath)
    {
        const CString path(pszPath ? pszPath : "");
        if (op == EFileOp::read || op == EFileOp::create || (op == EFileOp::close && !s_bCloses))
            return 0;
        if (path != s_folder && path.Find(s_folder + "/") != 0)
            return 0;
        if (++s_nSeen != s_nFailAt)
            return 0;
        s_bFired = true;
        s_failedOp = op;
        s_failedPath = path;
        return s_nError ? s_nError : ErrorFor(op);
    }

    static inline CString s_folder;
    static inline int s_nFailAt = 0;
    static inline int s_nSeen = 0;
    static inline int s_nError = 0;
    static inline bool s_bCloses = false;
    static inline bool s_bFired = false;
    static inline EFileOp s_failedOp = EFileOp::write;
    static inline CString s_failedPath;
    FileFaultHook m_previous = nullptr;
};

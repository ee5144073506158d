// The operations on a file that can fail: the fault seam fails them (FileFault.h), and a file
// error names the one that failed (CFileException::m_op), so that its message can say which
// step went wrong.
#pragma once

enum class EFileOp {
    write,
    fsync,
    rename,
    read,
    create,  // a new file made (for a save: beside its target)
    close,
    none,  // not known, or not one of these
};

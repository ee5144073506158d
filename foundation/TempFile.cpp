/*
 * Builds a process-id prefix and leaves creating the file to CSecureTempFile.
 */
#include "foundation/TempFile.h"

#include <unistd.h>

CTempFile::CTempFile(LPCTSTR extension)
{
    CString prefix;
    prefix.Format("_pv%d_", (int)getpid());
    m_file.Create(prefix, extension && *extension ? extension : "tmp");
}

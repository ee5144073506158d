/*
 * Saves a modified database as a session copy when the desktop session ends, for the recovery at
 * the next start. QueryEndSession answers whether the session may end at once and, if not, sets a
 * reason that holds up the shutdown; SaveSession then does the saving and clears that reason. The
 * copy is written first and its descriptor second, so a descriptor appears only beside a complete
 * copy. The database's own file is not written.
 */
#include "breeding/sessions/SessionSave.h"

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TempFile.h"

#include "foundation/CopyFiles.h"
#include "foundation/MsgBox.h"
#include "foundation/ProfileExchange.h"
#include "foundation/StringUtil.h"

#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

BOOL CSessionEndHost::IsSettingsChanged()
{
    return GetSettingsChangedFlag();
}

void CSessionEndHost::SaveSettingsIfChanged()
{
    ::SaveSettingsIfChanged(FALSE);
}

// Null means the system clock; a function set here supplies the time used in the session file
// names instead.
LONGLONG (*CPvDocSessionSave::s_pfnNow)() = nullptr;

CPvDocSessionSave::CPvDocSessionSave(CPvDoc& doc, CSessionEndHost& host, LPCTSTR pszDataFolder)
    : m_doc(doc), m_host(host), m_strDataFolder(pszDataFolder ? pszDataFolder : "")
{}

// TRUE when neither the database nor the settings need saving. After FALSE the shutdown reason
// stays set until SaveSession is called, whether or not the session really ends.
BOOL CPvDocSessionSave::QueryEndSession()
{
    if (!m_doc.IsModified() && !m_host.IsSettingsChanged())
        return TRUE;
    m_host.SetShutdownBlockReason("The database and/or settings need to be saved.");
    m_bShutdownBlockReasonSet = TRUE;
    return FALSE;
}

// Uses local time: 5 March 2024, 14:07:09 with n = 1 gives the prefix, then "20240305140709-1" and
// the extension. tm_year counts from 1900 and tm_mon from 0, hence the additions.
CString CPvDocSessionSave::MakeSessionFileName(LONGLONG nTime, int n)
{
    const std::time_t t = static_cast<std::time_t>(nTime);
    std::tm local{};
    localtime_r(&t, &local);
    CString name;
    name.Format("%s%04d%02d%02d%02d%02d%02d-%d.%s", SESSION_FILE_PREFIX, local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, n, SESSION_FILE_EXTENSION);
    return name;
}

// Sums entries and changes over all registers. The keys must match those ParseSessionDescriptor
// looks for; a database without a path name gives a bare "path=", read there as never saved.
void CPvDocSessionSave::GetDescriptorLines(CPvDoc& doc, CStringArray& lines)
{
    int nRecords = 0, nChanges = 0;
    for (int i = 0; i < doc.GetRegCount(); ++i) {
        nRecords += doc.GetReg(i)->GetEntCount();
        nChanges += doc.GetReg(i)->GetChangeCounter();
    }
    lines.RemoveAll();
    lines.Add("path=" + doc.GetPathName());
    CString line;
    line.Format("records=%d", nRecords);
    lines.Add(line);
    line.Format("changes=%d", nChanges);
    lines.Add(line);
}

int CPvDocSessionSave::WriteCopy(const CString& path)
{
    // Made only when no file has the name: an earlier copy is never written over.
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? copyNameTaken : copyFailed;
    CFile file(fd);
    file.SetFilePath(path);
    try {
        CArchive ar(&file, CArchive::store, 4096);
        m_doc.SerializeFile(ar);
        // Closing the archive passes its buffered data on to the file, so it has to come before
        // the flush and close of the file.
        ar.Close();
        file.Flush();
        file.Close();
        return copyWritten;
    } catch (...) {
        file.Abort();
        // The exclusive open proved that this call made the file, so deleting the partial copy
        // cannot remove an earlier one.
        DeleteFile(path);
        return copyFailed;
    }
}

// Returns the copy's path only when copy and descriptor were both written, otherwise an empty
// string. With bEnding FALSE it saves nothing and only clears the shutdown reason.
CString CPvDocSessionSave::SaveSession(BOOL bEnding)
{
    CString written;
    if (bEnding) {
        m_host.SaveSettingsIfChanged();
        if (m_doc.IsModified()) {
            // The copy holds the database as it was before the unfinished operation.
            if (m_doc.IsChangesInProgress())
                m_doc.EndEntChanges(changes_rollback, changes_notrim, changes_notag);
            if (!m_bShutdownBlockReasonSet) {
                m_host.SetShutdownBlockReason("The database is being saved.");
                m_bShutdownBlockReasonSet = TRUE;
            }
            // One reading of the clock names every candidate.
            const LONGLONG now = s_pfnNow ? s_pfnNow() : static_cast<LONGLONG>(std::time(nullptr));
            CStringArray lines;
            // Taken after the rollback above, so that the counts describe the same state as the
            // copy.
            GetDescriptorLines(m_doc, lines);
            for (int n = 1; n < 10000; ++n) {
                const CString path = AppendPath(m_strDataFolder, MakeSessionFileName(now, n));
                if (PathExists(path))
                    continue;
                const int result = WriteCopy(path);
                if (result == copyNameTaken)
                    continue;  // taken between the test and the creation
                // Another number would not help against a failed write, so only a taken name leads
                // to a further try.
                if (result == copyFailed)
                    break;
                // The descriptor appears whole or not at all.
                const CString desc = path + SESSION_DESC_SUFFIX;
                try {
                    CSaveTempFile out;
                    out.Create(desc);
                    CString text;
                    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
                        text += lines[i] + "\r\n";
                    out.GetFile().Write(text.GetString(), static_cast<UINT>(text.GetLength()));
                    out.CommitNew(desc);
                    written = path;
                } catch (CFileException& e) {
                    WarningMsg(nullptr, 0, "%s",
                               FormatFileError(EFileErrorOp::write, desc, e.m_lOsError > 0 ? int(e.m_lOsError) : EIO));
                }
                break;
            }
        }
    }
    // Reached on every path above, so a reason set here or by QueryEndSession does not go on
    // blocking the shutdown after a failed save.
    if (m_bShutdownBlockReasonSet) {
        m_host.ClearShutdownBlockReason();
        m_bShutdownBlockReasonSet = FALSE;
    }
    return written;
}

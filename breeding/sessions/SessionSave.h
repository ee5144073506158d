// The copy of a changed database written when the desktop session ends, and its descriptor.
//
// When the session ends with unsaved changes the database file is not written over: a
// complete copy goes to a new session file in the data folder,
// "savedsession-YYYYMMDDhhmmss-N.vdb", and beside it the descriptor (the same name with
// "-desc") of three lines, each ending in CR LF:
//   path=<the database's path; empty for a database that was never saved>
//   records=<records in all registers>
//   changes=<records added, stored or deleted since the database was opened>
// The next start offers each such pair (SessionRecovery.h). The session file is a database
// file; its descriptor is written only once the copy is whole, so a pair is never half made.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

class CPvDoc;

constexpr LPCTSTR SESSION_FILE_PREFIX = "savedsession-";
constexpr LPCTSTR SESSION_FILE_EXTENSION = "vdb";
constexpr LPCTSTR SESSION_DESC_SUFFIX = "-desc";

// What the session save needs of the windows: the reason the desktop shows while the program
// holds the session's end, and the program's settings.
class CSessionEndHost {
public:
    virtual ~CSessionEndHost() = default;
    virtual void SetShutdownBlockReason(LPCTSTR pszReason) { (void)pszReason; }
    virtual void ClearShutdownBlockReason() {}
    virtual BOOL IsSettingsChanged();
    // Saves the settings without asking when they changed.
    virtual void SaveSettingsIfChanged();
};

class CPvDocSessionSave {
public:
    CPvDocSessionSave(CPvDoc& doc, CSessionEndHost& host, LPCTSTR pszDataFolder);

    // The desktop asks whether the session may end: TRUE when nothing is unsaved; otherwise
    // the block reason "The database and/or settings need to be saved." is set and FALSE.
    BOOL QueryEndSession();
    // The session ends (bEnding) or goes on: the settings saved and a changed database copied
    // to a new session file; the block reason is removed in every case. The database's own
    // file and its modified state are left as they are. Returns the session file written, or
    // an empty text.
    CString SaveSession(BOOL bEnding);

    // The session file's name for a moment: "savedsession-20260317091502-<n>.vdb".
    static CString MakeSessionFileName(LONGLONG nTime, int n);
    // The three lines of the descriptor.
    static void GetDescriptorLines(CPvDoc& doc, CStringArray& lines);

    BOOL IsShutdownBlockReasonSet() const { return m_bShutdownBlockReasonSet; }

    // The clock the session file's name takes its time from (seconds since 1970); tests set it.
    static LONGLONG (*s_pfnNow)();

private:
    enum { copyWritten, copyNameTaken, copyFailed };
    int WriteCopy(const CString& path);

    CPvDoc& m_doc;
    CSessionEndHost& m_host;
    CString m_strDataFolder;
    BOOL m_bShutdownBlockReasonSet = FALSE;
};

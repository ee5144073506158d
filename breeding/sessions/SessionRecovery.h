// The recovery at start-up of the session copies (SessionSave.h): each pair of a session file
// and its descriptor in the data folder is offered, oldest first, and the user restores it
// over the database, saves it elsewhere, discards it or leaves the program to decide later.
// Only files named as session copies are offered, so a database of the user's own kept in the
// data folder is never touched. Everything here is plain file work: no database is opened.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

// What a session copy's descriptor says.
struct CSessionDescriptor {
    CString m_strDatabasePath;  // empty: a database that was never saved
    CString m_strBasePath;      // the path without its extension
    int m_nRecords = 0;
    int m_nChanges = 0;
    BOOL m_bValid = FALSE;
};

// The choices of the Restore Session question, in the order of its options (Restore is
// offered only when the database's file exists).
enum ESessionChoice { sessionRestore, sessionSaveElsewhere, sessionDiscard, sessionExit };

// What the recovery asks of the windows.
class CSessionRecoveryHost {
public:
    virtual ~CSessionRecoveryHost() = default;
    // The Restore Session question with the note; the choice, or -1 when it was not answered
    // with OK.
    virtual int AskRestoreSession(BOOL bDatabaseExists, const CString& note) = 0;
    // The file to save the recovered copy as; FALSE when cancelled.
    virtual BOOL ChooseSavePath(CString& path) = 0;
    // The desktop is ending the session: every dialog is cancelled and the recovery stops.
    virtual BOOL IsClosingAllDialogs() { return FALSE; }
};

// The session files of the data folder that have a descriptor, oldest first.
void FindSessionCopies(LPCTSTR pszDataFolder, CStringArray& candidates);
// Reads the lines of a descriptor (keys in any case, blanks around them ignored).
void ParseSessionDescriptor(const CStringArray& lines, CSessionDescriptor& desc);
// The note shown with the question.
CString BuildSessionNote(const CSessionDescriptor& desc, BOOL bDatabaseExists);
// The free name the database takes while the copy is restored over it: "<base>-Previous.vdb",
// else "<base>-Previous-<n>.vdb" from 2 on.
CString GetPreviousDatabaseName(const CString& basePath);

// Offers every session copy; FALSE when the user chose to leave the program.
BOOL RecoverPreviousSession(LPCTSTR pszDataFolder, CSessionRecoveryHost& host);

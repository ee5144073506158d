/*
 * Works through the session copies in the data folder and carries out what the user chooses for
 * each. RecoverPreviousSession drives it: FindSessionCopies lists the pairs, the descriptor is
 * read and parsed, BuildSessionNote words the question, and the answer goes to Restore,
 * SaveElsewhere or Discard. Their EOutcome tells the loop whether to ask again, go on to the next
 * copy or stop. A session pair is deleted only after its copy succeeded or the discard was
 * confirmed, so a failure or a cancelled dialog leaves it on disk.
 */
#include "breeding/sessions/SessionRecovery.h"

#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"

#include "foundation/CopyFiles.h"
#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"

#include "breeding/sessions/SessionSave.h"

#include <cstring>

namespace {
// A descriptor line longer than this is cut, as the line reader cuts it.
constexpr int kMaxDescriptorLine = 2048;

const char kCopyFailed[] = "Either you cancelled the file copy, or it was not possible to copy the file.";
// Goes with outcomeAskAgain: text that ends with this promise has to be followed by the question
// being put again.
const char kAskAgain[] = "\n\nWhen you dismiss this message you will again have the option to save the recovered "
                         "database.";

// Appends the descriptor's lines to the array; FALSE, after a warning, when the file cannot be
// opened or read. An error that carries no system number is reported as EIO, so that the message
// still has one to show. An empty file succeeds with no lines, which the caller has to test for.
BOOL ReadDescriptor(const CString& path, CStringArray& lines)
{
    CStdioFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::typeText, &error)) {
        WarningMsg(nullptr, 0, "%s",
                   FormatFileError(EFileErrorOp::openRead, path, error.m_lOsError > 0 ? int(error.m_lOsError) : EIO));
        return FALSE;
    }
    CString line;
    try {
        // A descriptor has three lines: a file of many lines is no descriptor of ours.
        while (lines.GetSize() < 100 && file.ReadString(line))
            lines.Add(CutToWholeChars(line, kMaxDescriptorLine));
    } catch (CFileException& e) {
        WarningMsg(nullptr, 0, "%s",
                   FormatFileError(EFileErrorOp::read, path, e.m_lOsError > 0 ? int(e.m_lOsError) : EIO));
        return FALSE;
    }
    return TRUE;
}

// "records=12" and the like: the value when the line starts with the key (ignoring case).
BOOL TakeValue(const CString& line, LPCTSTR key, CString& value)
{
    const int n = static_cast<int>(strlen(key));
    // For "Records=12" and the key "records=", n is 8: the first 8 characters match whatever their
    // case, and Mid(8) gives "12". A line that is just the key counts as found, with an empty
    // value.
    if (line.GetLength() < n || CompareNoCase(line.Left(n), key) != 0)
        return FALSE;
    value = line.Mid(n);
    TrimString(value);
    return TRUE;
}

// Text that is no number, or a negative one, leaves the count as it was: 0 in a fresh descriptor,
// which keeps the counts out of the note.
void TakeCount(const CString& value, int& count)
{
    int n = 0;
    if (ParseIntValue(value, n) && n >= 0)
        count = n;
}

// FindSessionCopies wants both files, so the copy is no longer offered once either is gone.
void DeletePair(const CString& session)
{
    DeleteFile(session);
    DeleteFile(session + SESSION_DESC_SUFFIX);
}

BOOL CopySession(const CString& session, const CString& target)
{
    // The copy must never land on the session pair itself, which is deleted afterwards.
    if (IsSameFile(session, target) || IsSameFile(session + SESSION_DESC_SUFFIX, target)) {
        WarningMsg(nullptr, 0, "Source and destination file paths are the same.");
        return FALSE;
    }
    CCopyFiles copy;
    copy.m_bAskOverwrite = TRUE;
    // A copy that breaks off must not leave its partial file at the target: Restore moves the old
    // database back only when nothing stands under its name.
    copy.m_bRemoveCopiesOnFailure = TRUE;
    copy.AddFile(session, target);
    return copy.CopyAll(nullptr, nullptr, 0);
}

// What RecoverPreviousSession does next: outcomeAskAgain repeats the question for the same copy,
// outcomeNext goes on to the next candidate, and outcomeStop ends the whole recovery while
// start-up still continues.
enum EOutcome { outcomeAskAgain, outcomeNext, outcomeStop, outcomeExit };

// Renames the database to a free "-Previous" name, copies the session file to the database's path
// and then deletes the session pair. It relies on the database's file existing, which the caller
// ensures by offering Restore only then, and on a valid descriptor, whose base path forms the new
// name. When the copy fails it tries to undo the rename, and the message tells which name the
// database ended up with.
EOutcome Restore(const CString& session, const CSessionDescriptor& desc, CSessionRecoveryHost& host)
{
    const CString& database = desc.m_strDatabasePath;
    const CString previous = GetPreviousDatabaseName(desc.m_strBasePath);
    int nError = 0;
    try {
        CFile::Rename(database, previous);
    } catch (CFileException& e) {
        nError = e.m_lOsError > 0 ? int(e.m_lOsError) : EIO;
    }
    // The disk is checked as well as the exception: the rename counts as done only when the new
    // name is there and the old one is gone. Otherwise the copy below would meet the original
    // database at its target.
    if (nError == 0 && !(PathExists(previous) && !PathExists(database)))
        nError = EIO;
    if (nError != 0) {
        WarningMsg(nullptr, 0, "%s", FormatFileError(EFileErrorOp::rename, database, nError));
        return host.IsClosingAllDialogs() ? outcomeStop : outcomeAskAgain;
    }
    const BOOL bCopied = CopySession(session, database);
    if (host.IsClosingAllDialogs())
        return outcomeStop;
    if (bCopied) {
        // Only the session pair goes; the replaced database stays under its "-Previous" name.
        DeletePair(session);
        return outcomeNext;
    }
    // The database goes back under its own name, so that it is found and a later Restore works.
    CString text = kCopyFailed;
    BOOL bBack = FALSE;
    // Nothing is renamed over a file that now has the database's name; the user is then told where
    // the previous database is.
    if (!PathExists(database)) {
        try {
            CFile::Rename(previous, database);
            bBack = TRUE;
        } catch (CFileException&) {}
    }
    if (bBack) {
        text += "\n\nYour database has been left as it was.";
    } else {
        CString folder, name, line;
        if (SplitPath(previous, &folder, &name) && !folder.IsEmpty())
            line.Format("\n\nYour previous database has been saved as '%s' (within the folder '%s').", name.GetString(),
                        folder.GetString());
        else
            line.Format("\n\nYour previous database has been saved as '%s'.", previous.GetString());
        text += line;
        text += "\n\nIf you need to re-open the previous version of your database, you will need to manually open the "
                "above file (use the Open option on the Database menu).";
    }
    text += kAskAgain;
    WarningMsg(nullptr, 0, "%s", text);
    return host.IsClosingAllDialogs() ? outcomeStop : outcomeAskAgain;
}

// Cancelling the file choice or failing to copy returns to the question, with the session pair
// still in place.
EOutcome SaveElsewhere(const CString& session, CSessionRecoveryHost& host)
{
    CString target;
    const BOOL bChosen = host.ChooseSavePath(target);
    if (host.IsClosingAllDialogs())
        return outcomeStop;
    if (!bChosen)
        return outcomeAskAgain;
    const BOOL bCopied = CopySession(session, target);
    // Tested before DeletePair, so a recovery stopped here keeps the pair even if the copy was
    // finished, and it can be offered at the next start.
    if (host.IsClosingAllDialogs())
        return outcomeStop;
    if (!bCopied) {
        WarningMsg(nullptr, 0, "%s%s", kCopyFailed, kAskAgain);
        return host.IsClosingAllDialogs() ? outcomeStop : outcomeAskAgain;
    }
    DeletePair(session);
    InfoMsg(nullptr,
            "The database has been saved as the file you chose (%s).\n\nTo open the newly saved database, use the Open "
            "option on the Database menu.",
            target);
    return host.IsClosingAllDialogs() ? outcomeStop : outcomeNext;
}

EOutcome Discard(const CString& session, CSessionRecoveryHost& host)
{
    const BOOL bYes =
        YesNoWarningMsgCaptionDefaultNo(nullptr, "Are you quite sure you want to delete the temporary recovered "
                                                 "copy of this database?\n\nThe data and changes made will be "
                                                 "permanently lost if you do this.");
    // Comes before the answer is looked at: while the dialogs are being closed, nothing is
    // deleted.
    if (host.IsClosingAllDialogs())
        return outcomeStop;
    if (!bYes)
        return outcomeAskAgain;
    DeletePair(session);
    return outcomeNext;
}
}  // namespace

void FindSessionCopies(LPCTSTR pszDataFolder, CStringArray& candidates)
{
    candidates.RemoveAll();
    CFileFind find;
    const CString pattern = AppendPath(pszDataFolder, CString("*.") + SESSION_FILE_EXTENSION);
    for (BOOL more = find.FindFile(pattern); more;) {
        // Moves to the entry examined below and tells whether another follows, so it has to run
        // before any of the continues.
        more = find.FindNextFile();
        if (find.IsDots() || find.IsDirectory())
            continue;
        const CString name = find.GetFileName();
        CString base, ext;
        // Only the program's own session copies: never a database the user keeps here.
        if (name.Find(SESSION_FILE_PREFIX) != 0 || !SplitExtension(name, &base, &ext) ||
            CompareNoCase(ext, SESSION_FILE_EXTENSION) != 0)
            continue;
        const CString path = find.GetFilePath();
        // A session file without its descriptor is passed over, since nothing would tell which
        // database it came from.
        if (FileExists(path) && FileExists(path + SESSION_DESC_SUFFIX))
            candidates.Add(path);
    }
    // The names carry their time as zero-padded year, month, day, hour, minute and second, so text
    // order puts earlier times first.
    SortStringArray(candidates, FALSE);
}

// Starts from an empty descriptor, so without a "path=" line it stays invalid. Unknown lines are
// ignored, and the last of several "path=" lines wins. An empty path is valid and means a database
// that was never saved.
void ParseSessionDescriptor(const CStringArray& lines, CSessionDescriptor& desc)
{
    desc = CSessionDescriptor();
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i], value;
        TrimString(line);
        if (TakeValue(line, "path=", value)) {
            desc.m_strDatabasePath = value;
            desc.m_strBasePath.Empty();
            desc.m_bValid = TRUE;
            if (!value.IsEmpty()) {
                // The extension is the name's: a '.' in a folder's name does not count.
                CString folder, name, base, ext;
                SplitPath(value, &folder, &name);
                desc.m_bValid = SplitExtension(name, &base, &ext) && !base.IsEmpty();
                // Cuts the extension and its dot: "/data/Herd.vdb" has 14 characters, less 3 and 1
                // leaves 10, "/data/Herd".
                if (desc.m_bValid)
                    desc.m_strBasePath = value.Left(value.GetLength() - ext.GetLength() - 1);
            }
        } else if (TakeValue(line, "records=", value)) {
            TakeCount(value, desc.m_nRecords);
        } else if (TakeValue(line, "changes=", value)) {
            TakeCount(value, desc.m_nChanges);
        }
    }
}

CString BuildSessionNote(const CSessionDescriptor& desc, BOOL bDatabaseExists)
{
    CString note = "NOTE: ";
    const bool bNew = desc.m_strDatabasePath.IsEmpty();
    if (bNew) {
        note += "You were previously using a new database that you had not saved when the application was shutdown.";
    } else {
        CString folder, name;
        if (SplitPath(desc.m_strDatabasePath, &folder, &name) && !folder.IsEmpty()) {
            CString line;
            if (bDatabaseExists)
                line.Format("You were previously using the database '%s' in the folder '%s' when the application was "
                            "shutdown.",
                            name.GetString(), folder.GetString());
            else
                line.Format("You were previously using the database '%s' in the folder '%s' when the application was "
                            "shutdown, however that file cannot be accessed. Perhaps it was on a removable drive or "
                            "has since been deleted.",
                            name.GetString(), folder.GetString());
            note += line;
        }
    }
    // Both counts must be above zero for either to be shown, even for a new database, whose
    // sentence gives only the records.
    if (desc.m_nRecords > 0 && desc.m_nChanges > 0) {
        CString line;
        if (bNew)
            line.Format(" The temporary recovered copy of this database contains %d record(s).", desc.m_nRecords);
        else
            line.Format(" The temporary recovered copy of this database contains %d record(s), and there had been %d "
                        "record changes/additions/deletions since the last save.",
                        desc.m_nRecords, desc.m_nChanges);
        note += line;
    }
    return note;
}

// With "Herd-Previous.vdb" and "Herd-Previous-2.vdb" both present, the loop ends at
// "Herd-Previous-3.vdb". The name is only found free, not reserved, so it should be used at once.
CString GetPreviousDatabaseName(const CString& basePath)
{
    CString name = basePath + "-Previous." + SESSION_FILE_EXTENSION;
    for (int n = 2; PathExists(name); ++n)
        name.Format("%s-Previous-%d.%s", basePath.GetString(), n, SESSION_FILE_EXTENSION);
    return name;
}

BOOL RecoverPreviousSession(LPCTSTR pszDataFolder, CSessionRecoveryHost& host)
{
    CStringArray candidates;
    FindSessionCopies(pszDataFolder, candidates);
    for (INT_PTR c = 0; c < candidates.GetSize(); ++c) {
        const CString& session = candidates[c];
        CStringArray lines;
        // One unreadable or empty descriptor does not end the recovery: its pair stays and the
        // next copy is tried.
        if (!ReadDescriptor(session + SESSION_DESC_SUFFIX, lines) || lines.GetSize() == 0)
            continue;
        CSessionDescriptor desc;
        ParseSessionDescriptor(lines, desc);
        if (!desc.m_bValid)
            continue;  // not ours to judge: both files stay
        const BOOL bExists = !desc.m_strDatabasePath.IsEmpty() && FileExists(desc.m_strDatabasePath);
        const CString note = BuildSessionNote(desc, bExists);
        for (EOutcome outcome = outcomeAskAgain; outcome == outcomeAskAgain;) {
            int choice = host.AskRestoreSession(bExists, note);
            // Has to come before the test for no answer: cancelled dialogs answer -1, and the loop
            // would ask for ever.
            if (host.IsClosingAllDialogs())
                return TRUE;
            // Also has to come before the shift below, which would turn -1 into sessionRestore
            // with no database to restore over.
            if (choice < 0)
                continue;  // the question cannot be left but by one of its choices
            // Without Restore the first option comes back as 0 and becomes sessionSaveElsewhere
            // (1), and the third, 2, becomes sessionExit (3).
            if (!bExists)
                ++choice;  // the three options start at Save elsewhere
            switch (choice) {
            case sessionRestore:
                outcome = Restore(session, desc, host);
                break;
            case sessionSaveElsewhere:
                outcome = SaveElsewhere(session, host);
                break;
            case sessionDiscard:
                outcome = Discard(session, host);
                break;
            default:
                // The pair is left alone, so leaving the program only puts the decision off.
                InfoMsg(nullptr, "~AppName~ will now close");
                return FALSE;
            }
            if (outcome == outcomeStop)
                return TRUE;
        }
    }
    return TRUE;
}

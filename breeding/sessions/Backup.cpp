/*
 * Copies the database and the two lookup data files to a backup folder, brings them back, and
 * tests a backup by reading it through. The commands get their dialogs and choices from a
 * CBackupHost and move files with CCopyFiles. Restoring and testing first scan the folder; the
 * backups share one extension, so a database is told from lookup data by its title alone. A
 * restore that replaces a file hands the copier CommitKeepingVersions, which turns the old file
 * into the newest numbered version. Lookup data is restored before the database, which is opened
 * as the last step.
 */
#include "breeding/sessions/Backup.h"

#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/FileSet.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/base/TempFile.h"

#include "foundation/CopyFiles.h"
#include "foundation/DateYMD.h"
#include "foundation/FileKinds.h"
#include "foundation/FileSetNotice.h"
#include "foundation/MsgBox.h"
#include "foundation/Preferences.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/ArchiveWithProgress.h"
#include "registers/Reg.h"

#include "breeding/BreedDoc.h"
#include "breeding/LookupDatabase.h"
#include "breeding/TitleDoc.h"
#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocPrefs.h"
#include "breeding/document/PvDocSettings.h"

#include <cstdarg>
#include <memory>

namespace {
// The two titles are reserved in a backup folder: the scan takes "cavybreeds.bak", in any mix of
// case, for lookup data and does not offer it as a database.
constexpr LPCTSTR kBreedsTitle = "cavybreeds";
constexpr LPCTSTR kTitlesTitle = "cavytitles";
constexpr LPCTSTR kBackupExtension = "bak";
// Icons of the progress windows.
constexpr UINT kBackupIcon = 1501, kRestoreIcon = 1508, kTestIcon = 1511;

int OkCancelMsg(LPCTSTR format, ...)
{
    va_list args;
    va_start(args, format);
    const int answer = MsgBoxV(nullptr, 0, format, args, MB_OKCANCEL | MB_ICONINFORMATION);
    va_end(args);
    return answer;
}

CString BackupPath(LPCTSTR folder, LPCTSTR title)
{
    // Only the title survives, so a database titled "herd" is backed up as "herd.bak" whatever its
    // folder, and databases with the same title share one backup file. RestoreBackup has to supply
    // the database extension again.
    return AppendPath(folder, CString(title) + "." + kBackupExtension);
}

// The file with the last character of its name replaced by 1: the newest numbered version.
CString FirstNumberedName(const CString& path)
{
    // "cavybreeds.dat" becomes "cavybreeds.da1": one character is dropped and "1" added, so the
    // path must not be empty.
    return path.Left(path.GetLength() - 1) + "1";
}

// Lets LoadWithProgress, which is given an object to serialize, read into a document by way of
// SerializeFile. It holds only a reference, so the document must outlive it.
class CFileReader : public CObject {
public:
    explicit CFileReader(CRegDoc& doc) : m_doc(doc) {}
    void Serialize(CArchive& ar) override { m_doc.SerializeFile(ar); }

private:
    CRegDoc& m_doc;
};

// The copier's commit of a restored file that replaces one: the file there becomes the newest
// of its numbered previous versions and each of them moves one number on, only as the whole copy
// takes its place (all of it or nothing, CSaveFileSet).
BOOL CommitKeepingVersions(CSaveTempFile& copy, const CString& target)
{
    CSaveFileSet set;
    set.Add(target, copy);
    for (const CFileSetNotice& notice : set.GetNotices())
        WarningMsg(nullptr, 0, "%s", DescribeFileSetNotice(notice));
    // The link is resolved so that the versions are numbered beside the real file and not beside a
    // link to it. A FALSE here leaves before Commit, so the file in place is not replaced.
    if (!CPvDoc::AddNumberedVersions(set, ResolveLinkTarget(target), GetBackupCount()))
        return FALSE;
    try {
        set.Commit();
    } catch (CFileException& e) {
        // An exception from a set that was not left unfinished goes on to the caller. Only when
        // the files could not all be put back is the failure reported here, with FALSE as the
        // result.
        if (!set.IsLeftUnfinished())
            throw;
        WarningMsg(nullptr, 0,
                   "%s. The file was not restored, and the previous versions of %s could not all be put back as they "
                   "were: ~AppName~ tries again at its next start.",
                   FormatFileError(EFileErrorOp::rename, e.m_strFileName, e.m_lOsError), GetPathName(target));
        return FALSE;
    }
    return TRUE;
}

// One lookup data file back from the backup. FALSE when the command must end.
BOOL RestoreLookupFile(LPCTSTR pszTitle, LPCTSTR pszTerm, LPCTSTR pszTermCap, const CString& backupFolder,
                       CBackupHost& host, BOOL& bRestored)
{
    // The flag and the result together tell three outcomes apart: TRUE with the flag clear when
    // the user declines, and the caller goes on; TRUE with it set when the file was restored;
    // FALSE on a failure, which ends the whole restore.
    bRestored = FALSE;
    const CString source = BackupPath(backupFolder, pszTitle);
    const CString dataFolder = host.GetDataFolder();
    const CString target = AppendPath(dataFolder, CString(pszTitle) + ".dat");
    CTime modified;
    // The question below shows the backup's date, so without a file time the user is not asked and
    // the restore ends.
    if (!GetFileTimes(source, nullptr, nullptr, &modified)) {
        WarningMsg(nullptr, 0, "Unable to determine file time of %s", source);
        return FALSE;
    }
    if (!YesNoMsgDefaultNo(nullptr, 0,
                           "There is a backup of the %s data file in %s, dated %s.\n\nDo you want to restore it?",
                           ExpandTerms(pszTerm), backupFolder, FormatFileTime(modified.GetTime())))
        return TRUE;
    // Must be read before the copy, after which the target exists either way. It decides whether
    // versions are kept and which messages appear.
    const BOOL bExisted = FileExists(target);
    CCopyFiles copy;
    copy.m_bAskOverwrite = FALSE;
    copy.m_bRemoveCopiesOnFailure = TRUE;
    if (bExisted)
        copy.m_commit = &CommitKeepingVersions;
    copy.AddFile(source, target);
    CString heading;
    heading.Format("Restore %s Data File", ExpandTerms(pszTermCap).GetString());
    if (!copy.CopyAll(host.GetProgressOwner(), heading, kRestoreIcon)) {
        // The copier never replaces a file it did not copy whole, and the previous versions move
        // on only with it: the old file and its versions are all still there.
        if (bExisted)
            InfoMsg(nullptr, "Existing %s data file restored", ExpandTerms(pszTerm));
        return FALSE;
    }
    if (bExisted)
        InfoMsg(nullptr,
                "The existing %s data file, %s.dat, has been saved as %s.%s should you need to recover it.\n\n(in the "
                "Pedivar application data folder, %s)",
                ExpandTerms(pszTerm), pszTitle, pszTitle, "da1", dataFolder);
    InfoMsg(nullptr, "%s data file has been restored from backup", ExpandTerms(pszTermCap));
    bRestored = TRUE;
    return TRUE;
}

// An absolute path of an existing folder; otherwise a warning naming the folder's role.
BOOL CheckFolder(const CString& folder, LPCTSTR pszRole)
{
    // A relative path would depend on the program's working folder, so it is turned down just like
    // an empty one.
    if (folder.IsEmpty() || IsRelativePath(folder)) {
        WarningMsg(nullptr, 0, "Please choose the %s folder.", pszRole);
        return FALSE;
    }
    if (!FolderExists(folder)) {
        WarningMsg(nullptr, 0, "The %s folder %s cannot be found.", pszRole, folder);
        return FALSE;
    }
    return TRUE;
}

// The shared instance still holds what was read from the replaced file, so it is dropped before
// the lookup database is opened again.
template <class DOC> void ReopenLookupDatabase()
{
    LookupDatabaseInstance<DOC>().reset();
    EnsureLookupDatabaseOpen<DOC>();
}
}  // namespace

// The document ends up holding the file's contents, so callers pass a scratch document, not one in
// use. It is handed over twice: directly, and through the reader that fills it.
BOOL ReadWholeFile(CRegDoc& doc, LPCTSTR pszPath)
{
    CFileReader reader(doc);
    return LoadWithProgress(pszPath, &doc, &reader, "Testing %s", kTestIcon);
}

CString CBackupHost::GetDataFolder()
{
    return ::GetDataFolder();
}

CString CBackupHost::GetDocumentTitle(const CPvDoc& doc)
{
    CString name;
    if (doc.GetPathName().IsEmpty() || !SplitPath(doc.GetPathName(), nullptr, &name) || name.IsEmpty())
        return "untitled";
    return name;
}

BOOL CanBackupDatabase(const CPvDoc& doc)
{
    // A document without a path has no file on disk that could be copied.
    return !doc.GetPathName().IsEmpty();
}

BOOL BackupDatabase(CPvDoc& doc, CBackupHost& host)
{
    if (!host.ShowBackupDlg())
        return FALSE;
    const CString path = doc.GetPathName();
    CString folder, name, title, extension;
    if (!SplitPath(path, &folder, &name) || !SplitExtension(name, &title, &extension) || title.IsEmpty()) {
        WarningMsg(nullptr, 0, "File name %s not in expected format", path);
        return FALSE;
    }
    // The copy is made from the file on disk, not from the document in memory, so unsaved changes
    // would be missing from the backup. Declining, or a save that fails, ends the command before a
    // file is copied.
    if (doc.IsModified()) {
        if (!YesNoMsg(nullptr, 0, "You need to save the database first.\n\nDo you want to continue?"))
            return FALSE;
        if (!doc.DoFileSave())
            return FALSE;
    }
    const CPreferences& prefs = Prefs();
    const CString backupFolder = prefs.m_strBackupDeviceDir;
    // A backup goes only to a folder that is there: never to the program's working folder.
    if (!CheckFolder(backupFolder, "backup device"))
        return FALSE;
    if (OkCancelMsg("Click OK when you are ready to start backing up to %s", backupFolder.GetString()) != IDOK)
        return FALSE;
    CCopyFiles copy;
    copy.m_bAskOverwrite = prefs.m_nWarnWhenOverwritingBackups != 0;
    // Unlike a restore, this asks the copier to keep what it has already copied when a later file
    // fails.
    copy.m_bRemoveCopiesOnFailure = FALSE;
    copy.AddFile(doc.GetPathName(), BackupPath(backupFolder, title));
    if (prefs.m_nBackupBreedsAndTitles) {
        const CString dataFolder = host.GetDataFolder();
        copy.AddFile(AppendPath(dataFolder, CBreedDoc::FILE_NAME), BackupPath(backupFolder, kBreedsTitle));
        copy.AddFile(AppendPath(dataFolder, CTitleDoc::FILE_NAME), BackupPath(backupFolder, kTitlesTitle));
    }
    if (!copy.CopyAll(host.GetProgressOwner(), "Backup Database", kBackupIcon))
        return FALSE;
    InfoMsg(nullptr, "Backup completed");
    // Set only after every file was copied. The database file was copied before this, so the
    // backup itself does not carry the new date.
    doc.GetPvSettings().SetDateLastBackup(CDateYMD::Today());
    return TRUE;
}

BOOL ScanBackupFolder(LPCTSTR pszFolder, CBackupHost& host, CBackupScan& scan)
{
    // Cleared first, so a scan object used before keeps no flags or title from an earlier folder.
    scan = CBackupScan();
    CFileFind find;
    if (!FolderExists(pszFolder) || !find.FindFile(AppendPath(pszFolder, "*.*"))) {
        WarningMsg(nullptr, 0, "Could not find any files in %s", pszFolder);
        return FALSE;
    }
    CStringArray titles;
    for (BOOL more = TRUE; more;) {
        // FindNextFile loads the next entry and says whether another follows, so the last entry
        // comes with FALSE and must still be handled. Leaving the loop at once on FALSE would lose
        // it.
        more = find.FindNextFile();
        if (find.IsDots() || find.IsDirectory() || find.IsHidden() || !FileExists(find.GetFilePath()))
            continue;
        CString title, extension;
        if (!SplitExtension(find.GetFileName(), &title, &extension) || CompareNoCase(extension, kBackupExtension) != 0)
            continue;
        if (CompareNoCase(title, kBreedsTitle) == 0)
            scan.m_bBreeds = TRUE;
        else if (CompareNoCase(title, kTitlesTitle) == 0)
            scan.m_bTitles = TRUE;
        else if (!title.IsEmpty())
            titles.Add(title);
    }
    // The lookup files set flags but add no title, so a folder that holds only those counts as
    // having no backups.
    if (titles.GetSize() == 0) {
        WarningMsg(nullptr, 0, "No backups were found in %s", pszFolder);
        return FALSE;
    }
    // A single database is taken without asking. With more, the titles are sorted and the host
    // makes the choice; its FALSE ends the command that asked for the scan.
    if (titles.GetSize() == 1) {
        scan.m_strTitle = titles[0];
        return TRUE;
    }
    SortStringArray(titles, FALSE);
    return host.SelectBackup(titles, scan.m_strTitle);
}

// The steps run from the folders and the scan through unsaved changes and lookup data to the
// database. Each lookup file is in its place once its own step is done, so answering No to
// overwriting the database leaves restored lookup data as it is.
BOOL RestoreBackup(CPvDoc& doc, CBackupHost& host)
{
    CString backupFolder = Prefs().m_strBackupDeviceDir, restoreFolder = Prefs().m_strRestoreDir;
    // The open database is restored where it lives, unless the user chooses another folder:
    // a copy restored elsewhere would leave the database the user works on behind.
    CString ownFolder;
    if (!doc.GetPathName().IsEmpty() && SplitPath(doc.GetPathName(), &ownFolder, nullptr) && !ownFolder.IsEmpty())
        restoreFolder = ownFolder;
    if (!host.AskBackupFolders("Restore Database", TRUE, backupFolder, restoreFolder))
        return FALSE;
    // Checked before anything is restored, so that nothing is restored by halves.
    if (!CheckFolder(restoreFolder, "restore"))
        return FALSE;
    CBackupScan scan;
    if (!ScanBackupFolder(backupFolder, host, scan))
        return FALSE;
    if (doc.IsModified()) {
        const int answer = YesNoCancelMsg(nullptr,
                                          "Changes have been made to the currently open database, %s.\n\nDo you want "
                                          "to save those changes before restoring the database?\n\n(if you say No, all "
                                          "such changes will be lost)",
                                          host.GetDocumentTitle(doc));
        if (answer == IDCANCEL)
            return FALSE;
        // A save that fails ends the restore instead of losing the changes. If the target is the
        // open database's own file, changes saved here are in the version that is kept when the
        // file is replaced.
        if (answer == IDYES && !doc.DoFileSave())
            return FALSE;
    }
    BOOL bRestored = FALSE;
    if (scan.m_bBreeds) {
        if (!RestoreLookupFile(kBreedsTitle, "~breed~", "~Breed~", backupFolder, host, bRestored))
            return FALSE;
        // Skipped when the user declined the file, as the data in memory is then still current.
        if (bRestored)
            ReopenLookupDatabase<CBreedDoc>();
    }
    if (scan.m_bTitles) {
        if (!RestoreLookupFile(kTitlesTitle, "~animaltitle~", "~AnimalTitle~", backupFolder, host, bRestored))
            return FALSE;
        if (bRestored)
            ReopenLookupDatabase<CTitleDoc>();
    }

    const CString source = BackupPath(backupFolder, scan.m_strTitle);
    // The backup's name holds the title alone, so "herd.bak" comes back as "herd" with the
    // program's database extension.
    const CString name = scan.m_strTitle + "." + GetDatabaseExtension();
    const CString target = AppendPath(restoreFolder, name);
    const BOOL bExisted = PathExists(target);
    if (bExisted &&
        !YesNoMsgDefaultNo(nullptr, 0,
                           "There is already a database file %s in the folder %s.\n\nAre you sure you want to "
                           "overwrite it?",
                           name, restoreFolder))
        return FALSE;
    CCopyFiles copy;
    copy.m_bAskOverwrite = FALSE;  // asked above
    copy.m_bRemoveCopiesOnFailure = TRUE;
    // Without a file in the way there is nothing to number, and the copier finishes in its own
    // manner.
    if (bExisted)
        copy.m_commit = &CommitKeepingVersions;
    copy.AddFile(source, target);
    if (!copy.CopyAll(host.GetProgressOwner(), "Restore Database", kRestoreIcon)) {
        // The database the restore would have replaced is still in its place, with its versions.
        if (FileExists(target))
            InfoMsg(nullptr, "Existing database restored");
        return FALSE;
    }
    if (bExisted)
        InfoMsg(nullptr, "The existing database, %s, has been saved as %s should you need to recover it.", target,
                FirstNumberedName(target));
    // The changes were saved or given up above: opening the restored database asks nothing more.
    doc.m_bAutoSaved = FALSE;
    // Reached only after the copy succeeded, so a failed restore leaves the document marked as
    // changed. The registers carry flags of their own and are cleared one by one; one left set
    // could still count as an unsaved change.
    doc.SetModifiedFlag(FALSE);
    for (int r = 0; r < doc.GetRegCount(); ++r)
        doc.GetReg(r)->SetModified(FALSE);
    // FALSE from here means that the database was not opened; the file has been restored by then.
    return host.OpenDatabase(target);
}

BOOL TestBackup(CBackupHost& host)
{
    // The restore folder only fills the parameter and is not read afterwards.
    CString backupFolder = Prefs().m_strBackupDeviceDir, restoreFolder;
    if (!host.AskBackupFolders("Test Backup Database", FALSE, backupFolder, restoreFolder))
        return FALSE;
    CBackupScan scan;
    if (!ScanBackupFolder(backupFolder, host, scan))
        return FALSE;
    BOOL bErrors = FALSE;
    // TRUE means "go on", not "the file is good". If a lookup file cannot be read and the user
    // chooses to continue, bErrors is set and TRUE returned, so the test goes on but reports
    // errors at the end.
    auto testLookup = [&](CRegDoc& lookup, LPCTSTR title) {
        if (ReadWholeFile(lookup, BackupPath(backupFolder, title)))
            return TRUE;
        if (!YesNoMsgDefaultNo(nullptr, 0, "Do you want to continue testing the backup?"))
            return FALSE;
        bErrors = TRUE;
        return TRUE;
    };
    if (scan.m_bBreeds) {
        // A local document takes the data, so the lookup database in use is left alone.
        CBreedDoc breeds;
        if (!testLookup(breeds, kBreedsTitle))
            return FALSE;
    }
    if (scan.m_bTitles) {
        CTitleDoc titles;
        if (!testLookup(titles, kTitlesTitle))
            return FALSE;
    }
    BOOL bLoaded = FALSE;
    {
        CPvDoc test;
        test.SetImportSource();  // a scratch document: the steps after loading ask nothing
        bLoaded = ReadWholeFile(test, BackupPath(backupFolder, scan.m_strTitle));
        // Run only on a file that was read whole. It gives no result to the test, which goes by
        // the reading alone.
        if (bLoaded)
            test.OnFileLoaded();
    }
    // An error noted for a lookup file fails the test even when the database itself was read.
    if (!bLoaded || bErrors) {
        WarningMsg(nullptr, 0, "One or more errors occurred");
        return FALSE;
    }
    InfoMsg(nullptr,
            "The backup appears to be OK.\n\nNOTE: an exhaustive test of the database has not been performed, but the "
            "file(s) can be read successfully.");
    return TRUE;
}

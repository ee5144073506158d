// Saving the breeding database. The whole database goes to a new file beside the database
// (made exclusively, with a unique name); only when it is complete and synced do the previous
// versions move on and the new file take the database's name, all as one set of files
// (CSaveFileSet): a failure at any step puts every file back as it was, and a kill is finished or
// put back at the next open, save or start. Where the file system keeps hard links, at no moment
// is the database's name without a whole file: the newest previous version is a second name of
// the old file (FileFormat.h, save rules 1 to 8 and the breeding rules 14 to 18).
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/FileSet.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TempFile.h"

#include "foundation/DateYMD.h"
#include "foundation/FileSetNotice.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/ArchiveWithProgress.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocHost.h"
#include "breeding/document/PvDocPrefs.h"
#include "breeding/document/PvDocSettings.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace {
// The breeding database as the object the save's archive writes.
class CPvDocFileObject : public CObject {
public:
    explicit CPvDocFileObject(CPvDoc& doc) : m_doc(doc) {}
    void Serialize(CArchive& ar) override { m_doc.SerializeFile(ar); }
    void CountSerializedBytes(CArchive& ar) override { m_doc.CountSerializedBytes(ar); }

private:
    CPvDoc& m_doc;
};

// The lookup databases' file names: a database may not take them.
constexpr LPCTSTR kBreedFileTitle = "cavybreeds";
constexpr LPCTSTR kTitleFileTitle = "cavytitles";
// Copies beyond this many rename attempts are not looked for.
constexpr int kMaxOfdNames = 99;
// The extension of a backup (Backup.cpp), which is written the way a database is saved.
constexpr LPCTSTR kBackupExtension = "bak";

// "Failed to delete file herd.ca2 (reason)" and the like, in a warning box.
void ReportFileError(LPCTSTR pszVerb, LPCTSTR pszPath, int nError)
{
    CString text;
    text.Format("Failed to %s file %s ", pszVerb, pszPath);
    if (nError > 0)
        text.AppendFormat("(%s)", SystemErrorText(nError).GetString());
    WarningMsg(nullptr, 0, "%s", text);
}

int ErrorOf(CFileException& e)
{
    return e.m_lOsError > 0 ? static_cast<int>(e.m_lOsError) : EIO;
}

// The path with its last character replaced by the digit.
CString NumberedName(const CString& path, int nDigit)
{
    return path.Left(path.GetLength() - 1) + CString(static_cast<char>('0' + nDigit));
}

// The name of the copy of a file of an older version: the last three characters replaced by
// "ofd", or, when that name is taken, "-2.ofd", "-3.ofd" ... in place of the extension.
CString OfdName(const CString& path, int n)
{
    const CString stem = path.Left(path.GetLength() - 3);
    if (n == 1)
        return stem + "ofd";
    CString numbered;
    if (!stem.IsEmpty() && stem[stem.GetLength() - 1] == '.')
        numbered.Format("%s-%d.ofd", stem.Left(stem.GetLength() - 1).GetString(), n);
    else
        numbered.Format("%sofd-%d", stem.GetString(), n);
    return numbered;
}

// The first name "<title> (<what>).<extension>" (then "<title> (<what> 2)" ...) that no file has.
CString FreeRecoveryName(const CString& path, LPCTSTR pszWhat)
{
    const CString folder = GetPathFolder(path);
    const CString title = GetPathTitle(path);
    const CString ext = GetPathExtension(path);
    for (int n = 1;; ++n) {
        CString name;
        if (n == 1)
            name.Format("%s (%s)", title.GetString(), pszWhat);
        else
            name.Format("%s (%s %d)", title.GetString(), pszWhat, n);
        if (!ext.IsEmpty())
            name += "." + ext;
        const CString candidate = JoinPath(folder, name);
        if (!PathExists(candidate) || n > kMaxOfdNames)
            return candidate;
    }
}

// Whether the two files hold the same bytes.
BOOL SameBytes(LPCTSTR pszA, LPCTSTR pszB)
{
    CFileStatus a, b;
    if (!CFile::GetStatus(pszA, a) || !CFile::GetStatus(pszB, b) || a.m_size != b.m_size)
        return FALSE;
    try {
        CFile fileA(pszA, CFile::modeRead), fileB(pszB, CFile::modeRead);
        std::vector<BYTE> bytesA(1 << 16), bytesB(1 << 16);
        for (;;) {
            const UINT n = fileA.Read(bytesA.data(), UINT(bytesA.size()));
            if (fileB.Read(bytesB.data(), UINT(bytesB.size())) != n || std::memcmp(bytesA.data(), bytesB.data(), n))
                return FALSE;
            if (n == 0)
                return TRUE;
        }
    } catch (CException&) {
        return FALSE;
    }
}

// A database read only to see whether it opens: a file of an old version is declined, not asked
// about.
class CLeftFileProbe : public CPvDoc {
public:
    CLeftFileProbe() { SetImportSource(); }
    BOOL ConfirmOldVersion(LPCTSTR) override { return FALSE; }
};

// Whether the file opens whole, read as an open reads it: every part to its end with nothing
// after it, and no record damaged (a checksum that fails, offsets out of order).
BOOL OpensWhole(LPCTSTR pszPath)
{
    CLeftFileProbe probe;
    try {
        CFile file;
        if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite))
            return FALSE;
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete, 4096);
        if (!ar.ReadRestIntoImage())
            return FALSE;
        probe.SerializeFile(ar);
        if (ar.GetRemainingBytes() != 0)
            return FALSE;
    } catch (CException&) {
        return FALSE;
    }
    for (int r = 0; r < probe.GetRegCount(); ++r)
        if (probe.GetReg(r)->GetDamageFoundOnLoad() != ENTRY_NONE)
            return FALSE;
    return TRUE;
}

// A save that failed after its new file was written: the step that failed, with its file and the
// system's reason, and what that leaves of the database and its previous versions.
void ReportCommitFailure(const CString& path, CFileException& e, bool bUnfinished)
{
    const CString real = ResolveLinkTarget(path);
    const CString failed = e.m_strFileName;
    // Besides the database's own file and the program's hidden files, the set renames only the
    // previous versions.
    const bool bVersion = e.m_op == EFileOp::rename && !failed.IsEmpty() && failed != real && failed != path &&
                          GetPathFolder(failed) == GetPathFolder(real) && ::GetPathName(failed)[0] != '.';
    CString text;
    if (bVersion)
        text.Format("Error saving %s. Failed to move the previous versions of %s on: %s could not be renamed (%s).",
                    path.GetString(), ::GetPathName(path).GetString(), failed.GetString(),
                    SystemErrorText(ErrorOf(e)).GetString());
    else
        text = GetSaveLoadErrorText(path, &e, TRUE, 0);
    if (!text.IsEmpty() && text[text.GetLength() - 1] != '.')
        text += ".";
    if (bUnfinished)
        text += ExpandTerms(" The database was not saved, and its previous versions could not all be put back as they "
                            "were. ~AppName~ tries again when the database is next opened or saved, and at its next "
                            "start.");
    else
        text += " The database was not saved: " + ::GetPathName(path) + " and its previous versions are as they were.";
    WarningMsg(nullptr, 0, "%s", text);
}
}  // namespace

// ---- What killed saves left -----------------------------------------------------------------

void CPvDoc::HandleStaleSaveFiles(LPCTSTR pszPath)
{
    // A database read only for an import is not this database: its files are left alone.
    if (IsImportSource())
        return;
    // A save cut short while the previous versions moved on is finished or put back first, so
    // that what it left is looked at with the files as they stand.
    std::vector<CFileSetNotice> notices;
    if (!CSaveFileSet::Recover(pszPath, &notices))
        WarningMsg(nullptr, 0,
                   "A save of %s that did not finish left its previous versions moved on, and they could not all be "
                   "put back as they were. ~AppName~ tries again when the database is next opened or saved, and at "
                   "its next start.",
                   ::GetPathName(pszPath));
    for (const CFileSetNotice& notice : notices)
        WarningMsg(nullptr, 0, "%s", DescribeFileSetNotice(notice));
    // A backup is written by the same way as a save, and its leftover is called what it is.
    const BOOL bBackup = GetPathExtension(pszPath).CompareNoCase(kBackupExtension) == 0;
    CStringArray stale;
    CSaveTempFile::FindStale(pszPath, stale);
    // They lie beside the file itself when the database is opened through a link, and are
    // kept there.
    const CString real = ResolveLinkTarget(pszPath);
    CString cut;
    for (INT_PTR i = 0; i < stale.GetSize(); ++i) {
        CFileStatus status;
        // An empty file holds nothing to lose, and nor does a whole copy of the database (a
        // copy killed before it took its name).
        if ((CFile::GetStatus(stale[i], status) && status.m_size == 0) || SameBytes(stale[i], pszPath)) {
            DeleteFile(stale[i]);
            continue;
        }
        // A file cut short by the kill holds no database that can be opened: it goes, and the
        // user is told once.
        if (!OpensWhole(stale[i])) {
            DeleteFile(stale[i]);
            cut += "\n" + ::GetPathName(stale[i]);
            continue;
        }
        const CString keep = FreeRecoveryName(real.IsEmpty() ? CString(pszPath) : real,
                                              bBackup ? "unfinished backup" : "unsaved changes");
        CString text;
        text.Format(bBackup ? "A backup that was being written to %s did not finish and left the file %s behind. It "
                              "may hold a newer backup than %s itself."
                            : "A save of %s that did not finish left the file %s behind. It may hold changes that are "
                              "not in the database.",
                    ::GetPathName(pszPath).GetString(), ::GetPathName(stale[i]).GetString(),
                    ::GetPathName(pszPath).GetString());
        text.AppendFormat("\n\nDo you want to keep it as %s, so that you can open it and check it?\n\nClick 'No' to "
                          "delete it.",
                          ::GetPathName(keep).GetString());
        if (YesNoMsg(nullptr, 0, "%s", text)) {
            try {
                CFile::Rename(stale[i], keep);
            } catch (CFileException& e) {
                ReportFileError("rename", stale[i], ErrorOf(e));
            }
        } else
            DeleteFile(stale[i]);
    }
    if (cut.IsEmpty())
        return;
    if (bBackup)
        InfoMsg(nullptr,
                "A backup that was being written to %s did not finish and left what it had written behind, cut "
                "short, so that it does not open. It held nothing that can be used and has been deleted:\n%s",
                ::GetPathName(pszPath).GetString(), cut.GetString());
    else
        InfoMsg(nullptr,
                "A save of %s that did not finish left what it had written behind, cut short, so that it does "
                "not open. It held no changes that can be used and has been deleted:\n%s",
                ::GetPathName(pszPath).GetString(), cut.GetString());
}

// ---- Previous versions ----------------------------------------------------------------------

BOOL CPvDoc::AddNumberedVersions(CSaveFileSet& set, LPCTSTR pszPath, int nCount)
{
    const CString path(pszPath ? pszPath : "");
    if (path.IsEmpty())
        return FALSE;
    nCount = nCount < 1 ? 1 : (nCount > 9 ? 9 : nCount);
    // A file that is itself a numbered version keeps its own previous versions above its own
    // number, so that no step renames onto the file being saved.
    const char last = path[path.GetLength() - 1];
    const int own = last >= '1' && last <= '9' ? last - '0' : 0;
    const int first = own + 1;
    const int lastDigit = own + nCount > 9 ? 9 : own + nCount;
    if (first > 9) {
        WarningMsg(nullptr, 0,
                   "No previous version of %s can be kept: its name already ends in the highest number.\n\nUse "
                   "'Save As' to save the database under another name.",
                   ::GetPathName(path));
        return FALSE;
    }
    // Each version one number on, the newest a second name of the file itself; the oldest goes.
    // A version that has none before it has none once the set stands.
    for (int i = first; i <= lastDigit; ++i)
        set.AddSecondName(NumberedName(path, i), i == first ? path : NumberedName(path, i - 1));
    return TRUE;
}

BOOL CPvDoc::AddPreviousVersions(CSaveFileSet& set, LPCTSTR pszPath, BOOL* pbOfd)
{
    const CString path(pszPath ? pszPath : "");
    if (pbOfd)
        *pbOfd = FALSE;
    if (m_bOldVersion && path.GetLength() > 3) {
        // The file as the older version wrote it is kept once, under a name no file has.
        for (int n = 1; n <= kMaxOfdNames; ++n) {
            const CString ofd = OfdName(path, n);
            if (PathExists(ofd))
                continue;
            set.AddSecondName(ofd, path);
            if (pbOfd)
                *pbOfd = TRUE;
            return TRUE;
        }
        WarningMsg(nullptr, 0, "%s",
                   CString("No free name was found to keep the older version's copy of ") + ::GetPathName(path) + ".");
        return FALSE;
    }
    return AddNumberedVersions(set, path, GetBackupCount());
}

// ---- Saving ---------------------------------------------------------------------------------

BOOL CPvDoc::OnSaveDocument(LPCTSTR pszPath)
{
    const CString path(pszPath ? pszPath : "");
    if (path.IsEmpty())
        return FALSE;
    const CString fileName = ::GetPathName(path);
    const int dot = fileName.ReverseFind('.');
    if (dot < 0) {
        WarningMsg(nullptr, 0, "%s", "File name must have an extension");
        return FALSE;
    }
    const CString title = fileName.Left(dot);
    for (auto [pszLookup, pszTerm] :
         {std::pair{kBreedFileTitle, "~breed~"}, std::pair{kTitleFileTitle, "~animaltitle~"}})
        if (title.CompareNoCase(pszLookup) == 0) {
            WarningMsg(nullptr, 0, "File name may not be %s as this clashes with the %s database", fileName,
                       ExpandTerms(pszTerm));
            return FALSE;
        }
    if (FileExists(path) && !IsFileWritable(path))
        return CRegDoc::OnSaveDocument(path);  // refused there, with the offer of Save As

    HandleStaleSaveFiles(path);
    // The new file, the previous versions and the old file's move among them as one set: every
    // file as it was unless the new one takes the database's name.
    CSaveFileSet set;
    set.LeaveNewFilesIfPutBack();  // a save that a kill cuts short leaves its changes to be offered
    CSaveTempFile* pTemp = nullptr;
    try {
        pTemp = &set.Add(path, FALSE);  // what killed saves left was offered to the user just now
    } catch (CFileException& e) {
        if (set.IsLeftUnfinished())
            ReportCommitFailure(path, e, true);  // a killed save's versions could not be put back
        else
            ReportSaveLoadError(path, &e, TRUE, 0);
        return FALSE;
    }
    CPvDocFileObject file(*this);
    if (!SaveWithProgress(path, this, &file, &pTemp->GetFile())) {
        set.Discard();
        return FALSE;
    }
    // After an automatic save has replaced the file, the file holds nothing a previous
    // version needs to keep. A database kept behind a link keeps its versions beside the file
    // itself, as names of the old file, never as further links to the one about to change.
    BOOL bOfd = FALSE;
    if (FileExists(path) && !m_bAutoSaved && !AddPreviousVersions(set, ResolveLinkTarget(path), &bOfd)) {
        set.Discard();
        return FALSE;
    }
    try {
        set.Commit();
    } catch (CFileException& e) {
        ReportCommitFailure(path, e, set.IsLeftUnfinished());
        return FALSE;
    }
    if (bOfd)
        m_bOldVersion = FALSE;

    SetPathName(path);
    SetModifiedFlag(FALSE);
    for (int r = 0; r < GetRegCount(); ++r)
        GetReg(r)->SetModified(FALSE);
    m_bAutoSaveArmed = FALSE;
    if (m_bAutoSaving)
        m_bAutoSaved = TRUE;

    // The backup reminder: the first save starts its clock; after more than a week without a
    // backup it shows, then about every second day until a backup is made.
    CPvDocSettings& settings = GetPvSettings();
    CDateYMD last = settings.GetDateLastBackup();
    const CDateYMD today = CDateYMD::Today();
    if (last.IsEmpty())
        settings.SetDateLastBackup(today);
    else {
        CDateYMD due = last;
        due.AddDays(8);
        if (due < today) {
            InfoMsg("BackupReminder", "%s",
                    ExpandTerms("This database has not been backed up using the inbuilt backup feature of ~AppName~ "
                                "for at least a week.\n\nIt is important to take regular backups to avoid loss of "
                                "data e.g. as a result of hard drive failure or computer loss.\n\nOne way to make a "
                                "backup is to select 'Backup' from the Database menu and then save the database to "
                                "an external device such as a USB stick.\n\nAlternatively you can copy your database "
                                "file(s) outside of the software e.g by using Windows Explorer to copy them to a USB "
                                "stick."));
            last.AddDays(2);
            settings.SetDateLastBackup(last);
        }
    }
    return TRUE;
}

BOOL CPvDoc::DoFileSave()
{
    const CString& path = GetPathName();
    if (path.IsEmpty() || !FileExists(path) || !IsFileWritable(path))
        return DoSaveAs();
    return OnSaveDocument(path);
}

BOOL CPvDoc::DoSaveAs()
{
    return GetHost().DoSaveAs();
}

void CPvDoc::RunAutoSave()
{
    // A database of an older version is saved by the user first (which keeps the old file).
    if (m_bOldVersion)
        return;
    m_bAutoSaving = TRUE;
    try {
        DoFileSave();
    } catch (...) {
        m_bAutoSaving = FALSE;
        throw;
    }
    m_bAutoSaving = FALSE;
}

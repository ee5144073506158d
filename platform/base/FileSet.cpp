#include "platform/base/FileSet.h"

#include "platform/base/Assert.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/FileFault.h"
#include "platform/base/FileSystem.h"

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The journal, beside the set's first target:
//   Pedivar file set 1\n
//   R\n                                the phase: R while the set is replaced, D once it stands
//   <members>\n
//   per member: <old file there 0/1> <old device> <old inode> <new device> <new inode>\n
//               <length> <target's path>\n
//               <length> <the new file's name>\n      beside the target
//               <length> <the old file's second name>\n
//   check <FNV-1a of the lines from <members> on, 8 hexadecimal digits>\n
constexpr char kJournalMarker[] = ".pv-set";
constexpr char kKeptMarker[] = ".pv-kept~";
constexpr char kMagic[] = "Pedivar file set 1\n";
constexpr size_t kPhaseAt = sizeof kMagic - 1;
constexpr char kReplacing = 'R', kReplaced = 'D';
constexpr size_t kMaxJournalBytes = size_t(64) << 10;
constexpr size_t kMaxMembers = 64;
constexpr size_t kMaxPath = 4096;

struct SFileId {
    unsigned long long dev = 0, ino = 0;
};

struct SMember {
    CString target;  // the file the set's reader opens (a link's target)
    CString fresh;   // the new file, beside it
    CString kept;    // the old file's second name while the set is replaced
    bool existed = false;
    SFileId old, made;
};

bool IsFile(const CString& path, const SFileId& id)
{
    struct stat st;
    return lstat(path, &st) == 0 && st.st_dev == id.dev && st.st_ino == id.ino;
}

[[noreturn]] void ThrowFor(int err, const CString& path)
{
    AfxThrowFileException(CFileException::OsErrorToException(err), err, path);
}

CString JournalPath(const CString& firstTarget)
{
    return JoinPath(GetPathFolder(firstTarget), "." + GetPathName(firstTarget) + kJournalMarker);
}

uint32_t Check(const std::string& text)
{
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

std::string Counted(const CString& text)
{
    return std::to_string(text.GetLength()) + " " + text.GetString() + "\n";
}

std::string JournalText(const std::vector<SMember>& members)
{
    std::string body = std::to_string(members.size()) + "\n";
    for (const SMember& m : members) {
        char ids[128];
        std::snprintf(ids, sizeof ids, "%d %llu %llu %llu %llu\n", m.existed ? 1 : 0, m.old.dev, m.old.ino, m.made.dev,
                      m.made.ino);
        body += ids + Counted(m.target) + Counted(GetPathName(m.fresh)) + Counted(GetPathName(m.kept));
    }
    char check[32];
    std::snprintf(check, sizeof check, "check %08" PRIx32 "\n", Check(body));
    return std::string(kMagic) + kReplacing + "\n" + body + check;
}

enum class EJournal { ours, notOurs, damaged };

// Reads a journal's members, checking every count, length and name before it is believed.
class CJournalReader {
public:
    explicit CJournalReader(const std::string& text) : m_text(text) {}

    EJournal Read(char& phase, std::vector<SMember>& members)
    {
        if (m_text.compare(0, kPhaseAt, kMagic) != 0)
            return EJournal::notOurs;
        if (m_text.size() < kPhaseAt + 2 || m_text[kPhaseAt + 1] != '\n')
            return EJournal::damaged;
        phase = m_text[kPhaseAt];
        const size_t bodyAt = kPhaseAt + 2;
        const size_t checkAt = m_text.rfind("check ");
        if (checkAt == std::string::npos || checkAt < bodyAt || m_text.size() != checkAt + 6 + 8 + 1 ||
            m_text.back() != '\n')
            return EJournal::damaged;
        char written[16];
        std::snprintf(written, sizeof written, "%08" PRIx32, Check(m_text.substr(bodyAt, checkAt - bodyAt)));
        if (m_text.compare(checkAt + 6, 8, written) != 0 || (phase != kReplacing && phase != kReplaced))
            return EJournal::damaged;
        m_at = bodyAt;
        unsigned long long count = 0;
        if (!Number(count, '\n') || count == 0 || count > kMaxMembers)
            return EJournal::damaged;
        members.clear();
        for (unsigned long long i = 0; i < count; ++i) {
            SMember m;
            unsigned long long existed = 0;
            std::string target, fresh, kept;
            if (!Number(existed, ' ') || existed > 1 || !Number(m.old.dev, ' ') || !Number(m.old.ino, ' ') ||
                !Number(m.made.dev, ' ') || !Number(m.made.ino, '\n') || !Text(target) || !Text(fresh) || !Text(kept))
                return EJournal::damaged;
            m.existed = existed == 1;
            m.target = target.c_str();
            const CString name = GetPathName(m.target);
            // Only the program's own names beside an absolute target.
            if (target[0] != '/' || name.IsEmpty() || OwnFileTargetName(fresh.c_str(), kSaveFileMarker) != name ||
                OwnFileTargetName(kept.c_str(), kKeptMarker) != name)
                return EJournal::damaged;
            m.fresh = JoinPath(GetPathFolder(m.target), fresh.c_str());
            m.kept = JoinPath(GetPathFolder(m.target), kept.c_str());
            members.push_back(m);
        }
        return m_at == checkAt ? EJournal::ours : EJournal::damaged;
    }

private:
    bool Number(unsigned long long& value, char end)
    {
        value = 0;
        size_t digits = 0;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9' && digits < 20) {
            value = value * 10 + unsigned(m_text[m_at++] - '0');
            ++digits;
        }
        if (digits == 0 || m_at >= m_text.size() || m_text[m_at] != end)
            return false;
        ++m_at;
        return true;
    }
    bool Text(std::string& text)
    {
        unsigned long long length = 0;
        if (!Number(length, ' ') || length == 0 || length > kMaxPath || length >= m_text.size() - m_at ||
            m_text[m_at + length] != '\n')
            return false;
        text = m_text.substr(m_at, length);
        m_at += length + 1;
        return text.find('\0') == std::string::npos;
    }

    const std::string& m_text;
    size_t m_at = 0;
};

void SyncFolders(const std::vector<SMember>& members)
{
    std::set<std::string> folders;
    for (const SMember& m : members)
        folders.insert(GetPathFolder(m.target).GetString());
    for (const std::string& folder : folders)
        if (!SyncFolder(folder.c_str()))
            ThrowFor(errno, folder.c_str());
}

// The old file under its second name too (a hard link); where the file system keeps no links, it
// is moved to that name, and its own name stays empty until the new file takes it.
void KeepOld(const SMember& m)
{
    if (int fault = FileFault(EFileOp::rename, m.target))
        ThrowFor(fault, m.target);
    if (link(m.target, m.kept) == 0)
        return;
    int err = errno;
    if (err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EMLINK) {
        if (renameat2(AT_FDCWD, m.target, AT_FDCWD, m.kept, RENAME_NOREPLACE) == 0)
            return;
        err = errno;
    }
    ThrowFor(err, m.target);
}

// Each old file in its place again, a target that had none without the new one, and the new
// files gone. Each step is taken only where it is still to be done, so that the work can be
// taken up again after a kill. Throws CFileException.
void PutBack(const std::vector<SMember>& members)
{
    for (const SMember& m : members) {
        if (m.existed && IsFile(m.kept, m.old)) {
            int err = FileFault(EFileOp::rename, m.kept);
            if (err == 0 && rename(m.kept, m.target) != 0)
                err = errno;
            if (err)
                ThrowFor(err, m.target);
            // Two names of one file: the rename left both, and the second goes.
            if (IsFile(m.kept, m.old) && IsFile(m.target, m.old))
                unlink(m.kept);
        } else if (!m.existed && IsFile(m.target, m.made) && unlink(m.target) != 0) {
            ThrowFor(errno, m.target);
        }
        if (IsFile(m.fresh, m.made))
            unlink(m.fresh);
    }
    SyncFolders(members);
}

// The old files' second names gone, once the new set stands. FALSE when one stays.
BOOL DropKept(const std::vector<SMember>& members)
{
    BOOL bAll = TRUE;
    for (const SMember& m : members) {
        if (m.existed && IsFile(m.kept, m.old) && unlink(m.kept) != 0)
            bAll = FALSE;
        if (IsFile(m.fresh, m.made))
            unlink(m.fresh);
    }
    return bAll;
}

void SetPhase(CFile& journal, char phase)
{
    journal.Seek(static_cast<LONGLONG>(kPhaseAt), CFile::begin);
    journal.Write(&phase, 1);
    journal.Flush();
}

void RemoveJournal(const CString& path, CFile& journal)
{
    unlink(path);
    SyncFolder(GetPathFolder(path));
    journal.Abort();
}

enum class ERecovered { none, done, busy };

// Finishes or puts back the set whose journal this is, and removes the journal. Throws
// CFileException when the journal is not the program's, is damaged, or a step fails; the
// journal then stays.
ERecovered RecoverJournal(const CString& path)
{
    const int fd = open(path, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return ERecovered::none;
        ThrowFor(errno == ELOOP ? EEXIST : errno, path);  // a link of that name is no journal
    }
    CFile journal(fd);
    journal.SetFilePath(path);
    struct stat held, named;
    if (fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || held.st_uid != geteuid() ||
        held.st_size > off_t(kMaxJournalBytes))
        ThrowFor(EEXIST, path);  // a file of that name that is not one of this user's journals
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
        return ERecovered::busy;
    if (lstat(path, &named) != 0 || named.st_dev != held.st_dev || named.st_ino != held.st_ino)
        return ERecovered::none;  // finished meanwhile by the replacement that wrote it
    std::string text(static_cast<size_t>(held.st_size), '\0');
    ssize_t got;
    do
        got = pread(fd, text.data(), text.size(), 0);
    while (got < 0 && errno == EINTR);
    if (got != ssize_t(text.size()))
        ThrowFor(got < 0 ? errno : EIO, path);
    char phase = 0;
    std::vector<SMember> members;
    switch (CJournalReader(text).Read(phase, members)) {
    case EJournal::notOurs:
        ThrowFor(EEXIST, path);
    case EJournal::damaged:
        AfxThrowFileException(CFileException::invalidFile, EINVAL, path);
    case EJournal::ours:
        break;
    }
    if (phase == kReplaced)
        DropKept(members);
    else
        PutBack(members);
    RemoveJournal(path, journal);
    return ERecovered::done;
}

std::mutex g_noteMutex;
CString g_noteFolder;

CString NoteFolder()
{
    std::lock_guard<std::mutex> hold(g_noteMutex);
    return g_noteFolder;
}

// A note of the journal's place for the next start: a symbolic link to it. Empty when there is
// no folder for notes or none could be made; the next replacement of the set still finds it.
CString WriteNote(const CString& journal)
{
    const CString folder = NoteFolder();
    if (folder.IsEmpty() || !CreateFolder(folder, 0700))
        return CString();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const CString note = JoinPath(folder, MakeOwnFileName("set", "~"));
        if (symlink(journal, note) == 0) {
            SyncFolder(folder);
            return note;
        }
        if (errno != EEXIST)
            break;
    }
    return CString();
}

void RemoveNote(const CString& note)
{
    if (!note.IsEmpty())
        unlink(note);
}

}  // namespace

CSaveFileSet::~CSaveFileSet()
{
    Discard();
}

CSaveTempFile& CSaveFileSet::Add(LPCTSTR pszTarget)
{
    if (m_files.empty()) {
        const CString first = ResolveLinkTarget(pszTarget ? pszTarget : "");
        if (!first.IsEmpty()) {
            m_journal = JournalPath(first);
            try {
                if (RecoverJournal(m_journal) == ERecovered::busy)
                    AfxThrowFileException(CFileException::sharingViolation, EBUSY, m_journal);
            } catch (CFileException& e) {
                m_bUnfinished = e.m_lOsError != EEXIST;  // else a person's file has the journal's name
                throw;
            }
        }
    }
    auto file = std::make_unique<CSaveTempFile>();
    file->Create(pszTarget);
    m_targets.push_back(MakeAbsolutePath(pszTarget ? pszTarget : ""));
    m_files.push_back(std::move(file));
    return *m_files.back();
}

void CSaveFileSet::Discard()
{
    for (auto& file : m_files)
        file->Discard();
}

void CSaveFileSet::Commit()
{
    PV_ASSERT(!m_files.empty() && !m_journal.IsEmpty());
    std::vector<SMember> members;
    CString note;
    std::unique_ptr<CFile> journal;
    // Every new file whole and synced, and the journal on disk, before any target changes.
    try {
        for (size_t i = 0; i < m_files.size(); ++i) {
            m_files[i]->FinishFor(m_targets[i]);
            SMember m;
            m.target = ResolveLinkTarget(m_targets[i]);
            m.fresh = m_files[i]->GetFilePath();
            struct stat st;
            if (m.target.IsEmpty() || stat(m.fresh, &st) != 0)
                ThrowFor(m.target.IsEmpty() ? errno : EIO, m_targets[i]);
            m.made = {st.st_dev, st.st_ino};
            if (lstat(m.target, &st) == 0) {
                m.existed = true;
                m.old = {st.st_dev, st.st_ino};
            }
            m.kept = JoinPath(GetPathFolder(m.target), MakeOwnFileName(GetPathName(m.target), kKeptMarker));
            members.push_back(m);
        }
        note = WriteNote(m_journal);
        const std::string text = JournalText(members);
        CSaveTempFile written;
        written.SetMode(0600);
        written.Create(m_journal);
        written.GetFile().Write(text.data(), static_cast<UINT>(text.size()));
        int fd = -1;
        written.CommitNew(m_journal, &fd);  // EEXIST: another replacement of the set runs now
        journal = std::make_unique<CFile>(fd);
        journal->SetFilePath(m_journal);
    } catch (CException&) {
        Discard();
        RemoveNote(note);
        throw;
    }
    // The old files keep second names, the new files take the targets' names; until the journal
    // says done, a failure puts the old set back.
    try {
        for (const SMember& m : members)
            if (m.existed)
                KeepOld(m);
        SyncFolders(members);
        for (size_t i = 0; i < m_files.size(); ++i) {
            m_files[i]->SetSync(false);  // the folders are synced once, below
            m_files[i]->CommitReplace(members[i].target);
        }
        SyncFolders(members);
        SetPhase(*journal, kReplaced);
    } catch (CException&) {
        try {
            // A mark that may have reached the disk is taken back first.
            SetPhase(*journal, kReplacing);
        } catch (CException&) {}
        try {
            PutBack(members);
            Discard();
            RemoveJournal(m_journal, *journal);
            RemoveNote(note);
        } catch (CException&) {
            Discard();
            m_bUnfinished = true;  // the journal and the note stay
        }
        throw;
    }
    // The new set stands.
    if (DropKept(members)) {
        RemoveJournal(m_journal, *journal);
        RemoveNote(note);
    }
    m_files.clear();
    m_targets.clear();
}

void CSaveFileSet::SetNoteFolder(LPCTSTR pszFolder)
{
    std::lock_guard<std::mutex> hold(g_noteMutex);
    g_noteFolder = pszFolder ? pszFolder : "";
}

int CSaveFileSet::RecoverNoted(CStringArray* pUnfinished)
{
    if (pUnfinished)
        pUnfinished->RemoveAll();
    const CString folder = NoteFolder();
    DIR* dir = folder.IsEmpty() ? nullptr : opendir(folder);
    if (!dir)
        return 0;
    std::vector<CString> notes;
    while (dirent* e = readdir(dir))
        if (!OwnFileTargetName(e->d_name, "~").IsEmpty())
            notes.push_back(JoinPath(folder, e->d_name));
    closedir(dir);
    int unfinished = 0;
    for (const CString& note : notes) {
        struct stat st;
        char journal[kMaxPath + 1];
        const ssize_t n = readlink(note, journal, kMaxPath);
        if (lstat(note, &st) != 0 || !S_ISLNK(st.st_mode) || st.st_uid != geteuid() || n <= 0)
            continue;
        journal[n] = '\0';
        const CString path = journal;
        // Only journals: a note that names anything else is not followed.
        if (path[0] != '/' || GetPathName(path).Right(int(sizeof kJournalMarker - 1)) != kJournalMarker) {
            unlink(note);
            continue;
        }
        try {
            if (RecoverJournal(path) != ERecovered::busy)
                unlink(note);
        } catch (CFileException& e) {
            if (e.m_lOsError == EEXIST) {
                unlink(note);  // not a journal of the program's: left alone
                continue;
            }
            ++unfinished;
            if (pUnfinished)
                pUnfinished->Add(path);
        }
    }
    return unfinished;
}

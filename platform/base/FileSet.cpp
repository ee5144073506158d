#include "platform/base/FileSet.h"

#include "platform/base/Assert.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/FileFault.h"
#include "platform/base/FileSystem.h"

#include <algorithm>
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
//   per member: <flags> <old device> <old inode> <new device> <new inode>\n
//               <length> <target's path>\n
//               <length> <the new file's name>\n      beside the target
//               <length> <the old file's second name>\n
//   check <FNV-1a of the lines from <members> on, 8 hexadecimal digits>\n
// The flags: 1 an old file was there, 2 the target has no new file (it has none once the set
// stands; its new file's name is never made), 4 a put back leaves the new file where it is.
constexpr char kJournalMarker[] = ".pv-set";
constexpr char kKeptMarker[] = ".pv-kept~";
constexpr char kSecondNameMarker[] = ".pv-link~";
constexpr char kMagic[] = "Pedivar file set 1\n";
constexpr size_t kPhaseAt = sizeof kMagic - 1;
constexpr char kReplacing = 'R', kReplaced = 'D';
constexpr size_t kMaxJournalBytes = size_t(64) << 10;
constexpr size_t kMaxMembers = 64;
constexpr size_t kMaxPath = 4096;
constexpr int kJournalNames = 9;  // ".<name>.pv-set", then "-2" ... "-9"
constexpr int kMaxAsideNames = 99;
constexpr unsigned flagExisted = 1, flagNoNew = 2, flagLeftIfPutBack = 4, kAllFlags = 7;

struct SFileId {
    unsigned long long dev = 0, ino = 0;
};

struct SMember {
    CString target;  // the file the set's reader opens (a link's target)
    CString fresh;   // the new file, beside it
    CString kept;    // the old file's second name while the set is replaced
    bool existed = false;
    bool noNew = false;          // no new file: the target has none once the set stands
    bool leftIfPutBack = false;  // a put back after a kill leaves the new file for an open to offer
    SFileId old, made;
};

bool IsFile(const CString& path, const SFileId& id)
{
    struct stat st;
    return lstat(path, &st) == 0 && st.st_dev == id.dev && st.st_ino == id.ino;
}

[[noreturn]] void ThrowFor(int err, const CString& path, EFileOp op = EFileOp::none)
{
    AfxThrowFileException(CFileException::OsErrorToException(err), err, path, op);
}

CString JournalPath(const CString& firstTarget, int n)
{
    CString name = "." + GetPathName(firstTarget) + kJournalMarker;
    if (n > 1)
        name.AppendFormat("-%d", n);
    return JoinPath(GetPathFolder(firstTarget), name);
}

// Whether the name is one a journal takes: ".<name>.pv-set" or ".<name>.pv-set-2" ... "-9".
bool IsJournalName(const CString& name)
{
    std::string text = name.GetString();
    if (text.size() > 2 && text[text.size() - 2] == '-' && text.back() >= '2' && text.back() <= '0' + kJournalNames)
        text.resize(text.size() - 2);
    const std::string marker = kJournalMarker;
    return text.size() > marker.size() && text.compare(text.size() - marker.size(), marker.size(), marker) == 0;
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
        const unsigned flags =
            (m.existed ? flagExisted : 0) | (m.noNew ? flagNoNew : 0) | (m.leftIfPutBack ? flagLeftIfPutBack : 0);
        char ids[128];
        std::snprintf(ids, sizeof ids, "%u %llu %llu %llu %llu\n", flags, m.old.dev, m.old.ino, m.made.dev, m.made.ino);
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
            unsigned long long flags = 0;
            std::string target, fresh, kept;
            if (!Number(flags, ' ') || flags > kAllFlags || !Number(m.old.dev, ' ') || !Number(m.old.ino, ' ') ||
                !Number(m.made.dev, ' ') || !Number(m.made.ino, '\n') || !Text(target) || !Text(fresh) || !Text(kept))
                return EJournal::damaged;
            m.existed = (flags & flagExisted) != 0;
            m.noNew = (flags & flagNoNew) != 0;
            m.leftIfPutBack = (flags & flagLeftIfPutBack) != 0;
            m.target = target.c_str();
            const CString name = GetPathName(m.target);
            // Only the program's own names beside an absolute target.
            if (target[0] != '/' || name.IsEmpty() ||
                (OwnFileTargetName(fresh.c_str(), kSaveFileMarker) != name &&
                 OwnFileTargetName(fresh.c_str(), kSecondNameMarker) != name) ||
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
            ThrowFor(errno, folder.c_str(), EFileOp::fsync);
}

// The old file under its second name too (a hard link); where the file system keeps no links, it
// is moved to that name, and its own name stays empty until the new file takes it.
void KeepOld(const SMember& m)
{
    if (int fault = FileFault(EFileOp::rename, m.target))
        ThrowFor(fault, m.target, EFileOp::rename);
    if (link(m.target, m.kept) == 0)
        return;
    int err = errno;
    if (err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EMLINK) {
        if (renameat2(AT_FDCWD, m.target, AT_FDCWD, m.kept, RENAME_NOREPLACE) == 0)
            return;
        err = errno;
    }
    ThrowFor(err, m.target, EFileOp::rename);
}

// The new file of a target that is an existing file under a second name beside the target: a hard
// link, or where the file system keeps none, a whole copy (synced, as CopyFile writes). Gives a
// descriptor that holds a shared lock on it while the set is replaced, so that a sweep of what
// killed replacements left (RemoveUnheldOwnFiles) leaves it alone.
int MakeSecondName(const CString& existing, SMember& m)
{
    if (int fault = FileFault(EFileOp::rename, existing))
        ThrowFor(fault, m.target, EFileOp::rename);
    const CString folder = GetPathFolder(m.target), name = GetPathName(m.target);
    int err = EEXIST;
    for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
        m.fresh = JoinPath(folder, MakeOwnFileName(name, kSecondNameMarker));
        err = link(existing, m.fresh) == 0 ? 0 : errno;
        if (err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == EXDEV || err == EMLINK || err == ENOSYS)
            err = CopyFile(existing, m.fresh, TRUE) ? 0 : errno;
    }
    if (err)
        ThrowFor(err, m.target, EFileOp::rename);
    const int fd = open(m.fresh, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
        err = errno;
        if (fd >= 0)
            close(fd);
        unlink(m.fresh);
        ThrowFor(err, m.target, EFileOp::rename);
    }
    flock(fd, LOCK_SH | LOCK_NB);  // one that another holds is safe from the sweep as it is
    m.made = {st.st_dev, st.st_ino};
    return fd;
}

// A target that has no file once the set stands: its old file keeps only its second name.
void RemoveTarget(const SMember& m)
{
    int err = FileFault(EFileOp::rename, m.target);
    if (err == 0 && unlink(m.target) != 0 && errno != ENOENT)  // moved already where links are not kept
        err = errno;
    if (err)
        ThrowFor(err, m.target, EFileOp::rename);
}

void PlaceSecondName(const SMember& m)
{
    int err = FileFault(EFileOp::rename, m.fresh);
    if (err == 0 && rename(m.fresh, m.target) != 0)
        err = errno;
    if (err)
        ThrowFor(err, m.target, EFileOp::rename);
}

// Each old file in its place again, a target that had none without the new one, and the new
// files gone (after a kill, those that are to be left stay, beside their targets). Each step is
// taken only where it is still to be done, so that the work can be taken up again after a kill.
// Throws CFileException.
void PutBack(const std::vector<SMember>& members, bool bAfterKill)
{
    for (const SMember& m : members) {
        const bool bLeave = bAfterKill && m.leftIfPutBack;
        // A new file to be left that already took its target's name keeps a name of its own.
        if (bLeave && !m.noNew && IsFile(m.target, m.made) && !IsFile(m.fresh, m.made))
            link(m.target, m.fresh);
        if (m.existed && IsFile(m.kept, m.old)) {
            int err = FileFault(EFileOp::rename, m.kept);
            if (err == 0 && rename(m.kept, m.target) != 0)
                err = errno;
            if (err)
                ThrowFor(err, m.target, EFileOp::rename);
            // Two names of one file: the rename left both, and the second goes.
            if (IsFile(m.kept, m.old) && IsFile(m.target, m.old))
                unlink(m.kept);
        } else if (!m.existed && !m.noNew && IsFile(m.target, m.made) && unlink(m.target) != 0) {
            ThrowFor(errno, m.target, EFileOp::rename);
        }
        if (!bLeave && !m.noNew && IsFile(m.fresh, m.made))
            unlink(m.fresh);
    }
    SyncFolders(members);
}

// Whether every target already holds its new file (or, for one that has none, no file): the new
// set stands, though the journal was not yet marked done.
bool AllInPlace(const std::vector<SMember>& members)
{
    struct stat st;
    for (const SMember& m : members)
        if (m.noNew ? lstat(m.target, &st) == 0 : !IsFile(m.target, m.made))
            return false;
    return true;
}

// The old files' second names gone, once the new set stands. FALSE when one stays.
BOOL DropKept(const std::vector<SMember>& members)
{
    BOOL bAll = TRUE;
    for (const SMember& m : members) {
        if (m.existed && IsFile(m.kept, m.old) && unlink(m.kept) != 0)
            bAll = FALSE;
        if (!m.noNew && IsFile(m.fresh, m.made))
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

// The earlier files that replacements which did not finish kept in the folder, with the name of
// the target each was kept for.
std::vector<std::pair<CString, CString>> KeptIn(const CString& folder)
{
    std::vector<std::pair<CString, CString>> kept;
    if (DIR* dir = opendir(folder.IsEmpty() ? "." : folder.GetString())) {
        while (dirent* e = readdir(dir)) {
            const CString target = OwnFileTargetName(e->d_name, kKeptMarker);
            if (!target.IsEmpty())
                kept.emplace_back(JoinPath(folder, e->d_name), target);
        }
        closedir(dir);
    }
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first.Compare(b.first) < 0; });
    return kept;
}

// A damaged journal under the first free name of "<journal>.damaged", "-2" ...: kept for whoever
// wants to look at it, and out of the way of the next replacement.
CString MoveAside(const CString& path)
{
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        CString aside = path + ".damaged";
        if (n > 1)
            aside.AppendFormat("-%d", n);
        int err = FileFault(EFileOp::rename, path);
        if (err == 0 && renameat2(AT_FDCWD, path, AT_FDCWD, aside, RENAME_NOREPLACE) != 0)
            err = errno;
        if (err == 0) {
            SyncFolder(GetPathFolder(path));
            return aside;
        }
        if (err != EEXIST)
            ThrowFor(err, path, EFileOp::rename);
    }
    ThrowFor(EEXIST, path, EFileOp::rename);
}

enum class ERecovered { none, done, busy, notOurs, damaged };

CFileSetNotice MakeNotice(CFileSetNotice::EKind kind, const CString& path)
{
    CFileSetNotice notice;
    notice.kind = kind;
    notice.journal = path;
    notice.kept = KeptIn(GetPathFolder(path));
    return notice;
}

// Finishes or puts back the set whose journal this is, and removes the journal. A file of that
// name that is not one of this user's journals is left alone (notOurs), a damaged journal moved
// aside (damaged); either is described in the notice. Throws CFileException when a step fails;
// the journal then stays.
ERecovered RecoverJournal(const CString& path, CFileSetNotice& notice)
{
    struct stat held, named;
    const int fd = open(path, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT)
            return ERecovered::none;
        // A link, a folder, another user's file: whatever is there, no journal of this user's.
        if (lstat(path, &named) != 0)
            ThrowFor(err, path);
        notice = MakeNotice(CFileSetNotice::notOurs, path);
        return ERecovered::notOurs;
    }
    CFile journal(fd);
    journal.SetFilePath(path);
    if (fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || held.st_uid != geteuid() ||
        held.st_size > off_t(kMaxJournalBytes)) {
        notice = MakeNotice(CFileSetNotice::notOurs, path);
        return ERecovered::notOurs;
    }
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
        ThrowFor(got < 0 ? errno : EIO, path, EFileOp::read);
    char phase = 0;
    std::vector<SMember> members;
    switch (CJournalReader(text).Read(phase, members)) {
    case EJournal::notOurs:
        notice = MakeNotice(CFileSetNotice::notOurs, path);
        return ERecovered::notOurs;
    case EJournal::damaged: {
        // Moved aside, the name is free again; where it cannot be, it is passed over as a file
        // that is not a journal.
        CString aside;
        try {
            aside = MoveAside(path);
        } catch (CFileException&) {}
        journal.Abort();
        notice = MakeNotice(CFileSetNotice::damaged, path);
        notice.movedTo = aside;
        return ERecovered::damaged;
    }
    case EJournal::ours:
        break;
    }
    if (phase == kReplaced || AllInPlace(members))
        DropKept(members);
    else
        PutBack(members, true);
    RemoveJournal(path, journal);
    return ERecovered::done;
}

// Recovers each journal name of the set whose first target this is (see RecoverJournal), adding
// what could not be used to the notices; pFree receives the first name a journal can take, empty
// when none is free. Throws CFileException: when a step failed, and EBUSY when another copy of the
// program replaces the set now.
void RecoverSet(const CString& first, std::vector<CFileSetNotice>& notices, CString* pFree)
{
    CString free;
    CStringArray journals;
    const size_t firstNotice = notices.size();
    for (int n = 1; n <= kJournalNames; ++n) {
        const CString path = JournalPath(first, n);
        journals.Add(GetPathName(path));
        CFileSetNotice notice;
        switch (RecoverJournal(path, notice)) {
        case ERecovered::busy:
            ThrowFor(EBUSY, path);
        case ERecovered::notOurs:
            notices.push_back(notice);
            break;
        case ERecovered::damaged:
            notices.push_back(notice);
            if (notice.movedTo.IsEmpty())
                break;
            [[fallthrough]];
        case ERecovered::none:
        case ERecovered::done:
            if (free.IsEmpty())
                free = path;
            break;
        }
    }
    for (size_t i = firstNotice; i < notices.size(); ++i)
        if (notices[i].kind == CFileSetNotice::notOurs || notices[i].movedTo.IsEmpty())
            notices[i].usedInstead = free;
    // Second names and journals that killed replacements had begun to write.
    CSaveTempFile::RemoveUnheldOwnFiles(GetPathFolder(first), kSecondNameMarker, journals);
    if (pFree)
        *pFree = free;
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

void CSaveFileSet::Begin(LPCTSTR pszTarget)
{
    if (!m_pending.empty())
        return;
    const CString first = ResolveLinkTarget(pszTarget ? pszTarget : "");
    if (first.IsEmpty())
        return;  // refused when the file is made or committed, naming the link
    try {
        RecoverSet(first, m_notices, &m_journal);
    } catch (CFileException& e) {
        m_bUnfinished = e.m_lOsError != EBUSY;
        throw;
    }
    if (m_journal.IsEmpty())
        ThrowFor(EEXIST, JournalPath(first, 1), EFileOp::create);  // every name taken by others' files
}

CSaveTempFile& CSaveFileSet::Add(LPCTSTR pszTarget, BOOL bRemoveStale)
{
    Begin(pszTarget);
    auto file = std::make_unique<CSaveTempFile>();
    file->Create(pszTarget, bRemoveStale);
    m_pending.push_back({MakeAbsolutePath(pszTarget ? pszTarget : ""), file.get(), CString()});
    m_owned.push_back(std::move(file));
    return *m_owned.back();
}

void CSaveFileSet::Add(LPCTSTR pszTarget, CSaveTempFile& file)
{
    Begin(pszTarget);
    m_pending.push_back({MakeAbsolutePath(pszTarget ? pszTarget : ""), &file, CString()});
}

void CSaveFileSet::AddSecondName(LPCTSTR pszTarget, LPCTSTR pszExisting)
{
    PV_ASSERT(!m_pending.empty());  // the first target names the set
    m_pending.push_back(
        {MakeAbsolutePath(pszTarget ? pszTarget : ""), nullptr, MakeAbsolutePath(pszExisting ? pszExisting : "")});
}

void CSaveFileSet::Discard()
{
    for (const SPending& p : m_pending)
        if (p.file)
            p.file->Discard();
}

void CSaveFileSet::Commit()
{
    PV_ASSERT(!m_pending.empty() && !m_journal.IsEmpty());
    std::vector<SMember> members;
    std::vector<CSaveTempFile*> files;  // each member's written file, or null
    std::vector<int> holds;             // the locks of the second names
    const auto release = [&holds] {
        for (int fd : holds)
            close(fd);
        holds.clear();
    };
    CString note;
    std::unique_ptr<CFile> journal;
    // Every new file whole and synced, and the journal on disk, before any target changes.
    try {
        for (const SPending& p : m_pending) {
            SMember m;
            m.target = CSaveTempFile::ResolveTarget(p.target);
            struct stat st;
            if (lstat(m.target, &st) == 0) {
                m.existed = true;
                m.old = {st.st_dev, st.st_ino};
            }
            if (p.file) {
                p.file->FinishFor(p.target);
                m.fresh = p.file->GetFilePath();
                if (stat(m.fresh, &st) != 0)
                    ThrowFor(EIO, p.target);
                m.made = {st.st_dev, st.st_ino};
                m.leftIfPutBack = m_bLeaveNew;
            } else if (lstat(p.existing, &st) == 0) {
                holds.push_back(MakeSecondName(p.existing, m));
            } else if (m.existed) {
                m.noNew = true;
                m.fresh = JoinPath(GetPathFolder(m.target), MakeOwnFileName(GetPathName(m.target), kSecondNameMarker));
            } else {
                continue;  // no file there, and none to come
            }
            m.kept = JoinPath(GetPathFolder(m.target), MakeOwnFileName(GetPathName(m.target), kKeptMarker));
            members.push_back(m);
            files.push_back(p.file);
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
        for (size_t i = 0; i < members.size(); ++i)
            if (!files[i] && !members[i].noNew && IsFile(members[i].fresh, members[i].made))
                unlink(members[i].fresh);
        release();
        RemoveNote(note);
        throw;
    }
    // The old files keep second names, the new files take the targets' names: the existing files'
    // second names and the targets that lose their files first, the written files last, so that
    // the first target (a database among its previous versions) holds its new file only when every
    // other target holds its own. Until the journal says done, a failure puts the old set back.
    try {
        for (const SMember& m : members)
            if (m.existed)
                KeepOld(m);
        SyncFolders(members);
        for (size_t i = 0; i < members.size(); ++i)
            if (!files[i])
                members[i].noNew ? RemoveTarget(members[i]) : PlaceSecondName(members[i]);
        for (size_t i = 0; i < members.size(); ++i)
            if (files[i]) {
                files[i]->SetSync(false);  // the folders are synced once, below
                files[i]->CommitReplace(members[i].target);
            }
        SyncFolders(members);
        SetPhase(*journal, kReplaced);
    } catch (CException&) {
        try {
            // A mark that may have reached the disk is taken back first.
            SetPhase(*journal, kReplacing);
        } catch (CException&) {}
        try {
            PutBack(members, false);
            Discard();
            RemoveJournal(m_journal, *journal);
            RemoveNote(note);
        } catch (CException&) {
            Discard();
            m_bUnfinished = true;  // the journal and the note stay
        }
        release();
        throw;
    }
    release();
    // The new set stands.
    if (DropKept(members)) {
        RemoveJournal(m_journal, *journal);
        RemoveNote(note);
    }
    m_pending.clear();
    m_owned.clear();
}

BOOL CSaveFileSet::Recover(LPCTSTR pszFirstTarget, std::vector<CFileSetNotice>* pNotices)
{
    const CString first = ResolveLinkTarget(pszFirstTarget ? pszFirstTarget : "");
    if (first.IsEmpty())
        return TRUE;
    std::vector<CFileSetNotice> notices;
    BOOL bDone = TRUE;
    try {
        RecoverSet(first, notices, nullptr);
    } catch (CFileException& e) {
        bDone = e.m_lOsError == EBUSY;
    }
    if (pNotices)
        pNotices->insert(pNotices->end(), notices.begin(), notices.end());
    return bDone;
}

void CSaveFileSet::SetNoteFolder(LPCTSTR pszFolder)
{
    std::lock_guard<std::mutex> hold(g_noteMutex);
    g_noteFolder = pszFolder ? pszFolder : "";
}

int CSaveFileSet::RecoverNoted(CStringArray* pUnfinished, std::vector<CFileSetNotice>* pNotices)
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
        if (path[0] != '/' || !IsJournalName(GetPathName(path))) {
            unlink(note);
            continue;
        }
        try {
            CFileSetNotice notice;
            switch (RecoverJournal(path, notice)) {
            case ERecovered::busy:
                continue;
            case ERecovered::damaged:
                if (pNotices)
                    pNotices->push_back(notice);
                break;
            case ERecovered::notOurs:  // not a journal of the program's: left alone
            case ERecovered::none:
            case ERecovered::done:
                break;
            }
            unlink(note);
        } catch (CFileException&) {
            ++unfinished;
            if (pUnfinished)
                pUnfinished->Add(path);
        }
    }
    return unfinished;
}

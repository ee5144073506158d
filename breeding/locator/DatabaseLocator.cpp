/*
 * Finds breeding databases on disk and describes each for a sorted list. GetLocatorPlaces collects
 * the places to search, BuildLocatorList turns them into list items with a code, and
 * GetLocatorRoots turns a chosen code back into root folders. Search first gathers the folders,
 * then checks their candidate files one by one: CheckFile locks and opens a file, ReadHeader loads
 * only its header, and Insert adds the result in order. The places given to GetLocatorRoots must
 * be the ones the list was built from, since a code from 0 up is an index into them.
 */
#include "breeding/locator/DatabaseLocator.h"

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"

#include "foundation/CopyFiles.h"
#include "foundation/FileKinds.h"
#include "foundation/NumberText.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "records/RegisterNumbers.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

// ---- The element ---------------------------------------------------------------------------

bool CLocatedDatabase::IsLess(const CLocatedDatabase& other) const
{
    // Newest first; the later keys count only between equal times: fewer animals, then the name
    // without regard to case, then the first cell.
    if (m_modified != other.m_modified)
        return static_cast<ULONGLONG>(m_modified) > static_cast<ULONGLONG>(other.m_modified);
    if (m_nAnimals != other.m_nAnimals)
        return m_nAnimals < other.m_nAnimals;
    const int byName = CompareNoCase(m_strFile, other.m_strFile);
    if (byName != 0)
        return byName < 0;
    const CString a = m_cells.GetSize() ? m_cells[0] : CString();
    const CString b = other.m_cells.GetSize() ? other.m_cells[0] : CString();
    return a.Compare(b) < 0;
}

bool CLocatedDatabase::IsEqual(const CLocatedDatabase& other) const
{
    // Stricter than the order above: "Herd" and "herd" with equal times and counts can tie in
    // IsLess, yet are not equal here.
    return m_strFile == other.m_strFile && m_strFolder == other.m_strFolder && m_strRoot == other.m_strRoot &&
           m_nType == other.m_nType && m_modified == other.m_modified && m_nFileSize == other.m_nFileSize &&
           m_nContacts == other.m_nContacts && m_nAnimals == other.m_nAnimals && m_strSummary == other.m_strSummary &&
           m_bReadOnly == other.m_bReadOnly &&
           (m_cells.GetSize() ? m_cells[0] : CString()) == (other.m_cells.GetSize() ? other.m_cells[0] : CString());
}

CString CLocatedDatabase::GetPath() const
{
    // Without a file name there is no path, not even the folder's.
    return m_strFile.IsEmpty() ? CString() : AppendPath(m_strFolder, m_strFile);
}

CString FormatLocatorSize(ULONGLONG nBytes)
{
    constexpr ULONGLONG kMb = 0x100000;
    CString text;
    if (nBytes < kMb) {
        // Rounded up, so 1 byte shows as 1Kb and 1025 bytes as 2Kb; only 0 bytes gives 0Kb.
        text.Format("%luKb", static_cast<unsigned long>((nBytes + 1023) / 1024));
    } else {
        // Tenths are rounded up too, but held at 9 so that they stay one digit: 1572864 bytes give
        // 1.5Mb, one byte over 1Mb gives 1.1Mb, and one byte under 2Mb would come to 10 tenths and
        // shows as 1.9Mb.
        const ULONGLONG tenths = std::min<ULONGLONG>(((nBytes % kMb) * 10 + kMb - 1) / kMb, 9);
        text.Format("%lu.%luMb", static_cast<unsigned long>(nBytes / kMb), static_cast<unsigned long>(tenths));
    }
    return text;
}

CString GetLocatedTypeText(int nType)
{
    switch (nType) {
    case CLocatedDatabase::typeDatabase:
        return "Database";
    case CLocatedDatabase::typeOldDatabase:
        return "Old Database";
    case CLocatedDatabase::typeBackup:
        return "Backup";
    default:
        return "Unknown";
    }
}

void CLocatedDatabase::BuildCells()
{
    // Rebuilt from the fields, so those must be set first. The time has to stay in cell 0, which
    // IsLess and IsEqual read.
    m_cells.RemoveAll();
    m_cells.Add(FormatFileTime(m_modified));
    m_cells.Add(m_strFile);
    m_cells.Add(FormatLocatorSize(m_nFileSize));
    CString animals;
    animals.Format("%d", m_nAnimals);
    m_cells.Add(animals);
    m_cells.Add(GetLocatedTypeText(m_nType));
    // The searched place stands where a drive letter would; the folder is shown below it.
    m_cells.Add(m_strRoot);
    CString folder = m_strFolder;
    // Root "/home/u" and folder "/home/u/dogs" leave "/dogs"; the root folder itself leaves
    // nothing and is shown as "/".
    if (!m_strRoot.IsEmpty() && folder.Find(m_strRoot) == 0)
        folder = folder.Mid(m_strRoot.GetLength());
    m_cells.Add(folder.IsEmpty() ? CString("/") : folder);
}

// ---- Places ----------------------------------------------------------------------------------

namespace {
// "/media/u/MY\040STICK" in the mount table is "/media/u/MY STICK".
CString UnescapeMountField(const char* field)
{
    CString out;
    for (const char* p = field; *p; ++p) {
        // The tests run left to right and stop at the terminating null, so a backslash near the
        // end reads nothing beyond it. A first digit of at most 3 keeps the value within one byte.
        if (p[0] == '\\' && p[1] >= '0' && p[1] <= '3' && p[2] >= '0' && p[2] <= '7' && p[3] >= '0' && p[3] <= '7') {
            // For \040 this is 0 * 64 + 4 * 8 + 0 = 32, a space. Moving on by 3 reaches the last
            // digit, and the loop's own step passes it.
            out += static_cast<char>((p[1] - '0') * 64 + (p[2] - '0') * 8 + (p[3] - '0'));
            p += 3;
        } else {
            out += *p;
        }
    }
    return out;
}

bool IsRemovableMountPoint(const CString& mountPoint)
{
    // The mount point must have a name below the prefix: "/mnt/disk" counts, "/mnt/" alone does
    // not.
    for (LPCTSTR prefix : {"/media/", "/run/media/", "/mnt/"})
        if (mountPoint.Find(prefix) == 0 && mountPoint.GetLength() > static_cast<int>(strlen(prefix)))
            return true;
    return false;
}

bool IsNetworkFileSystem(const CString& type)
{
    for (LPCTSTR t : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "davfs", "fuse.davfs2", "9p"})
        if (type == t)
            return true;
    return false;
}

CString DescribePlace(LPCTSTR pszKind, LPCTSTR pszLabel, LPCTSTR pszRoot)
{
    CString text = pszKind;
    if (pszLabel && *pszLabel) {
        CString label;
        label.Format("Volume '%s'", pszLabel);
        text += ", " + label;
    }
    struct statvfs sv;
    if (statvfs(pszRoot, &sv) == 0) {
        const ULONGLONG total = static_cast<ULONGLONG>(sv.f_blocks) * sv.f_frsize;
        // f_bavail counts what an ordinary user may still write, so blocks reserved for the system
        // show up as used.
        const ULONGLONG free = static_cast<ULONGLONG>(sv.f_bavail) * sv.f_frsize;
        const ULONGLONG used = total > free ? total - free : 0;
        CString figures;
        // Shifting by 20 gives whole Mb, and dividing by 1024 gives Gb: 1610612736 bytes are
        // 1536Mb, shown as 1.5Gb.
        figures.Format(", %.1fGb used, %.1fGb free", static_cast<double>(used >> 20) / 1024.0,
                       static_cast<double>(free >> 20) / 1024.0);
        text += figures;
    }
    return text;
}

LPCTSTR KindName(int nKind)
{
    return nKind == CLocatorPlace::kindRemovable ? "Removable"
           : nKind == CLocatorPlace::kindNetwork ? "Network"
                                                 : "Fixed";
}
}  // namespace

void GetLocatorPlaces(std::vector<CLocatorPlace>& places, LPCTSTR pszHome, LPCTSTR pszMountTable)
{
    places.clear();
    if (pszHome && *pszHome && FolderExists(pszHome)) {
        CLocatorPlace home;
        home.m_strName = "Home folder";
        home.m_strRoot = NormalizePath(pszHome);
        home.m_strDescription = DescribePlace(KindName(home.m_nKind), nullptr, home.m_strRoot);
        places.push_back(home);
    }
    // A null argument means the mount table of this process. If the table cannot be opened, the
    // list keeps what was found so far.
    FILE* table = fopen(pszMountTable ? pszMountTable : "/proc/self/mounts", "re");
    if (!table)
        return;
    char line[4096];
    while (fgets(line, sizeof(line), table)) {
        // Each width in the format below is one less than its buffer, which leaves room for the
        // terminating null; the two must change together.
        char device[1024], mountPoint[1024], type[256];
        if (sscanf(line, "%1023s %1023s %255s", device, mountPoint, type) != 3)
            continue;
        CLocatorPlace place;
        place.m_strRoot = UnescapeMountField(mountPoint);
        // Tested after unescaping, on the path as it is really spelled. System mounts such as "/"
        // or "/proc" drop out here.
        if (!IsRemovableMountPoint(place.m_strRoot))
            continue;
        const CString fsType(type);
        place.m_nKind = IsNetworkFileSystem(fsType) ? CLocatorPlace::kindNetwork : CLocatorPlace::kindRemovable;
        place.m_strName = place.m_strRoot;
        place.m_strDescription = DescribePlace(KindName(place.m_nKind), GetPathName(place.m_strRoot), place.m_strRoot);
        places.push_back(place);
    }
    fclose(table);
}

void BuildLocatorList(const std::vector<CLocatorPlace>& places, int nRecentCount, std::vector<CLocatorListItem>& items)
{
    items.clear();
    CString names[3];
    int counts[3] = {};
    CString allNames;
    for (size_t i = 0; i < places.size(); ++i) {
        const CLocatorPlace& place = places[i];
        items.push_back({place.m_strName + "\t" + place.m_strDescription, static_cast<int>(i)});
        AppendWithSpace(names[place.m_nKind], place.m_strName);
        ++counts[place.m_nKind];
        AppendWithSpace(allNames, place.m_strName);
    }
    const int total = static_cast<int>(places.size());
    // An aggregate is offered only when it is more than one place and fewer than all.
    const struct {
        int kind;
        LPCTSTR text;
        int code;
    } aggregates[] = {
        {CLocatorPlace::kindFixed, "All Fixed Drives", CLocatorListItem::codeAllFixed},
        {CLocatorPlace::kindNetwork, "All Network Drives", CLocatorListItem::codeAllNetwork},
        {CLocatorPlace::kindRemovable, "All Removable Drives", CLocatorListItem::codeAllRemovable},
    };
    // With the home folder and two sticks, removable has 2 of 3 places and is offered; with the
    // two sticks alone it would equal "All Drives" and is left out.
    for (const auto& a : aggregates)
        if (counts[a.kind] > 1 && counts[a.kind] < total)
            items.push_back({CString(a.text) + "\t" + names[a.kind], a.code});
    if (total > 1)
        items.push_back({"All Drives\t" + allNames, CLocatorListItem::codeAll});
    if (nRecentCount > 0)
        items.push_back({"Recently saved database folders", CLocatorListItem::codeRecentFolders});
}

void GetLocatorRoots(const std::vector<CLocatorPlace>& places, int nCode, const CStringArray& recentFiles,
                     CStringArray& roots, BOOL& bSubfolders)
{
    roots.RemoveAll();
    bSubfolders = nCode != CLocatorListItem::codeRecentFolders;
    if (nCode >= 0) {
        // An index beyond the places gives no roots. The aggregate codes have to be negative to
        // get past this branch.
        if (static_cast<size_t>(nCode) < places.size())
            roots.Add(places[static_cast<size_t>(nCode)].m_strRoot);
        return;
    }
    if (nCode == CLocatorListItem::codeRecentFolders) {
        for (INT_PTR i = 0; i < recentFiles.GetSize(); ++i) {
            CString folder, name;
            CString path = recentFiles[i];
            TrimString(path);
            // Folder names differ by case on this system: "/a/B" and "/a/b" are two folders.
            if (SplitPath(path, &folder, &name) && !folder.IsEmpty() && FindStringInArray(roots, folder, TRUE) < 0)
                roots.Add(folder);
        }
        return;
    }
    for (const CLocatorPlace& place : places) {
        const bool take =
            nCode == CLocatorListItem::codeAll ||
            (nCode == CLocatorListItem::codeAllFixed && place.m_nKind == CLocatorPlace::kindFixed) ||
            (nCode == CLocatorListItem::codeAllRemovable && place.m_nKind == CLocatorPlace::kindRemovable) ||
            (nCode == CLocatorListItem::codeAllNetwork && place.m_nKind == CLocatorPlace::kindNetwork);
        if (take)
            roots.Add(place.m_strRoot);
    }
}

// ---- The search ------------------------------------------------------------------------------

CDatabaseLocator::CDatabaseLocator() = default;
CDatabaseLocator::~CDatabaseLocator() = default;

// The two arrays run in parallel: types[i] belongs to extensions[i], which ListFolder relies on.
void CDatabaseLocator::GetExtensions(CStringArray& extensions, CArray<int, int>& types)
{
    extensions.RemoveAll();
    types.RemoveAll();
    const CString ext = GetDatabaseExtension();
    extensions.Add(ext);
    types.Add(CLocatedDatabase::typeDatabase);
    // The digit replaces the extension's last character: an extension "xyz" would give "xy1" to
    // "xy9".
    for (char digit = '1'; digit <= '9'; ++digit) {
        extensions.Add(ext.Left(ext.GetLength() - 1) + digit);
        types.Add(CLocatedDatabase::typeOldDatabase);
    }
    extensions.Add("bak");
    types.Add(CLocatedDatabase::typeBackup);
}

// Fills the counts and the summary from the header alone, leaving name, folder, time and size to
// the caller. found is changed only after the whole header was read, so a failed read leaves it as
// it was.
BOOL CDatabaseLocator::ReadHeader(CFile& file, CPvDoc& doc, CLocatedDatabase& found)
{
    try {
        CArchive ar(&file, CArchive::load, 4096);
        try {
            doc.ReadBreedingBlock(ar);
            // The block read just before tells its version, and that decides the format in which
            // the header is read; the three steps cannot change places.
            ar.SetFormatFlag(doc.m_wLoadedBlockVersion >= 2);
            doc.ReadHeader(ar);
        } catch (...) {
            // The archive is aborted before the exception leaves, so that its destructor does not
            // try to finish work on the file.
            ar.Abort();
            throw;
        }
        ar.Abort();  // only the header was wanted: nothing to flush
    } catch (...) {
        return FALSE;
    }
    found.m_nContacts = doc.GetReg(breg_contacts)->GetEntCount();
    found.m_nAnimals = doc.GetReg(breg_animals)->GetEntCount();
    found.m_strSummary.Empty();
    for (int i = 0; i < doc.GetRegCount(); ++i) {
        CReg* pReg = doc.GetReg(i);
        const CEntConfig* pConfig = pReg->GetConfig();
        if (!pConfig || pConfig->m_strPluralName.IsEmpty())
            continue;  // a register kept for a record kind this program does not have
        AppendWithComma(found.m_strSummary,
                        FormatQuantity(pReg->GetEntCount(), pConfig->m_strSingularName, pConfig->m_strPluralName));
    }
    return TRUE;
}

namespace {
// Opens an ordinary file without following a link and without waiting on a pipe, and takes
// the lock: shared (others may not write) or exclusive (nobody else has it open through the
// program's file layer). -1 when any step fails.
int OpenCandidate(LPCTSTR pszPath, bool bExclusive, struct stat& st)
{
    const int fd = open(pszPath, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // The type and the size come from the open descriptor, so they belong to the very file that is
    // read, even if its name is given to another meanwhile. LOCK_NB makes a locked file fail at
    // once instead of holding up the search.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flock(fd, (bExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}
}  // namespace

BOOL CDatabaseLocator::CheckDatabaseHeader(LPCTSTR pszPath, CLocatedDatabase& found)
{
    struct stat st;
    const int fd = OpenCandidate(pszPath, false, st);
    if (fd < 0)
        return FALSE;
    CFile file(fd);
    CPvDoc doc;
    return ReadHeader(file, doc, found);
}

void CDatabaseLocator::Insert(CLocatedDatabase& found)
{
    // The cells come first because IsLess may compare them while the position is looked up.
    found.BuildCells();
    // After every equal element, so that equal elements keep the order they were found in.
    auto pos = std::upper_bound(m_found.begin(), m_found.end(), found,
                                [](const CLocatedDatabase& a, const CLocatedDatabase& b) { return a.IsLess(b); });
    m_found.insert(pos, found);
}

void CDatabaseLocator::CheckFile(const CString& folder, const CString& name, int nType, const CString& root)
{
    const CString path = AppendPath(folder, name);
    struct stat st;
    // A database that another holder has locked is left out of the results without a message.
    const int fd = OpenCandidate(path, true, st);
    if (fd < 0)
        return;
    CFile file(fd);
    // Made at the first candidate and used again for each later file; Search drops it at the end.
    if (!m_pDoc)
        m_pDoc = std::make_unique<CPvDoc>();
    CLocatedDatabase found;
    if (!ReadHeader(file, *m_pDoc, found))
        return;
    found.m_strFile = name;
    found.m_strFolder = folder;
    found.m_strRoot = root;
    found.m_nType = nType;
    found.m_modified = st.st_mtime;
    found.m_nFileSize = static_cast<ULONGLONG>(st.st_size);
    found.m_bReadOnly = (st.st_mode & S_IWUSR) == 0 ? 1 : 0;
    Insert(found);
}

namespace {
// names[i] goes with types[i]. The names are bare, while the subfolders are full paths.
struct CFolderListing {
    CStringArray subfolders;
    CStringArray names;  // candidate files, with their types
    CArray<int, int> types;
};

// Lists a folder without following links: its subfolders and the files whose extension is
// one of those looked for. Anything else (links, devices, pipes, sockets) is passed over.
void ListFolder(const CString& folder, const CStringArray& extensions, const CArray<int, int>& types, BOOL bSubfolders,
                CFolderListing& out)
{
    // A folder that cannot be opened counts as empty, and the search goes on.
    DIR* dir = opendir(folder);
    if (!dir)
        return;
    std::vector<CString> names;
    while (const dirent* e = readdir(dir)) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0)
            continue;
        names.emplace_back(e->d_name);
    }
    // readdir gives no fixed order; sorting makes the order of the search, and with it that of
    // equal results, the same each time.
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    // The descriptor belongs to dir, so closedir has to wait until the last fstatat.
    const int dfd = dirfd(dir);
    for (const CString& name : names) {
        CString base, ext;
        const bool maybeCandidate = SplitExtension(name, &base, &ext) && !base.IsEmpty();
        int nMatch = -1;
        if (maybeCandidate)
            for (INT_PTR i = 0; i < extensions.GetSize() && nMatch < 0; ++i)
                if (CompareNoCase(ext, extensions[i]) == 0)
                    nMatch = static_cast<int>(i);
        if (nMatch < 0 && !bSubfolders)
            continue;  // nothing to learn about this entry
        struct stat st;
        // A link is described as itself, so it passes neither test below; an entry deleted since
        // the listing is skipped.
        if (fstatat(dfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // The kind of entry is tested before the name match, so a folder called "old.bak" is still
        // searched as a folder.
        if (S_ISDIR(st.st_mode)) {
            if (bSubfolders)
                out.subfolders.Add(AppendPath(folder, name));
        } else if (S_ISREG(st.st_mode) && nMatch >= 0) {
            out.names.Add(name);
            out.types.Add(types[nMatch]);
        }
    }
    closedir(dir);
}
}  // namespace

BOOL CDatabaseLocator::Search(const CStringArray& roots, BOOL bSubfolders, CProgressDisplay* pProgress)
{
    m_found.clear();
    m_nFolders = 0;
    CStringArray extensions;
    CArray<int, int> types;
    GetExtensions(extensions, types);

    // listing is filled in the first pass when subfolders are wanted, and otherwise just before
    // the files are checked; listed tells which.
    struct Folder {
        CString path;
        CString root;
        CFolderListing listing;
        bool listed = false;
    };
    std::vector<Folder> folders;
    BOOL bCancelled = FALSE;
    int nCounted = 0;
    // Every tenth folder the display may handle its messages; a cancel stays.
    auto countAndCheck = [&]() {
        if (pProgress && !bCancelled && ++nCounted % 10 == 0 && pProgress->PumpMessages())
            bCancelled = TRUE;
        return !bCancelled;
    };

    if (bSubfolders) {
        // Depth first, each folder's subfolders in name order; each folder is listed once.
        std::vector<std::pair<CString, CString>> stack;
        // Pushed last to first, so the first root is on top and is searched first.
        for (INT_PTR i = roots.GetSize(); i-- > 0;)
            stack.emplace_back(NormalizePath(roots[i]), NormalizePath(roots[i]));
        while (!stack.empty()) {
            if (pProgress) {
                CString message;
                message.Format("Scanning for folders (%d found)...", static_cast<int>(folders.size()));
                pProgress->SetMessage(message);
            }
            if (!countAndCheck())
                break;
            // Copies, not references: pop_back destroys the element they come from.
            auto [path, root] = stack.back();
            stack.pop_back();
            Folder f;
            f.path = path;
            f.root = root;
            ListFolder(path, extensions, types, TRUE, f.listing);
            f.listed = true;
            // Reversed for the same reason: a, b, c are pushed as c, b, a, so a and all below it
            // come before b.
            for (INT_PTR i = f.listing.subfolders.GetSize(); i-- > 0;)
                stack.emplace_back(f.listing.subfolders[i], root);
            folders.push_back(std::move(f));
        }
    } else {
        for (INT_PTR i = 0; i < roots.GetSize(); ++i) {
            Folder f;
            f.path = NormalizePath(roots[i]);
            f.root = f.path;
            folders.push_back(std::move(f));
        }
    }

    // The second pass counts from the start. Its total is known only now, and a cancel in the
    // first pass skips it altogether, leaving m_nFolders at 0.
    nCounted = 0;
    const int nTotal = static_cast<int>(folders.size());
    for (int i = 0; i < nTotal && !bCancelled; ++i) {
        Folder& f = folders[static_cast<size_t>(i)];
        if (pProgress) {
            CString message;
            message.Format("Scanning %s", f.path.GetString());
            pProgress->SetMessage(message);
            pProgress->SetRange(i, nTotal);
        }
        if (!countAndCheck())
            break;
        if (!f.listed)
            ListFolder(f.path, extensions, types, FALSE, f.listing);
        ++m_nFolders;
        for (INT_PTR j = 0; j < f.listing.names.GetSize(); ++j)
            CheckFile(f.path, f.listing.names[j], f.listing.types[j], f.root);
    }
    // The results found so far stay in m_found even after a cancel; only the return value tells
    // that they are incomplete.
    m_pDoc.reset();
    return !bCancelled;
}

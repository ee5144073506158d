// The database locator's search: the places a user's databases may be (the home folder and
// the mounted volumes), a walk of the chosen place that lists every file with the extension
// of a database, of a numbered older copy or of a backup, and a cursory check of each that
// reads only the file's header. Files that pass are kept newest first.
//
// The walk follows no symbolic link (of a folder or a file), so it never leaves the tree it
// searches and never visits a folder twice; it skips devices, pipes and sockets, and opens a
// candidate only after it has been seen to be an ordinary file.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <memory>
#include <vector>

class CFile;
class CProgressDisplay;
class CPvDoc;

// A database found.
class CLocatedDatabase {
public:
    enum EType { typeDatabase, typeOldDatabase, typeBackup };
    enum EColumn { colDate, colFile, colSize, colAnimals, colType, colDrive, colFolder, colCount };

    // Later modification first, then fewer animals, then the file name ignoring case, then
    // the first cell; equal elements keep the order in which they were added.
    bool IsLess(const CLocatedDatabase& other) const;
    bool IsEqual(const CLocatedDatabase& other) const;
    // The cell texts of the found list, from the fields.
    void BuildCells();
    CString GetPath() const;

    CString m_strFile;    // name with extension
    CString m_strFolder;  // without a trailing "/"
    CString m_strRoot;    // the searched place the file was found in ("" when none)
    int m_nType = typeDatabase;
    LONGLONG m_modified = 0;  // seconds since 1970
    ULONGLONG m_nFileSize = 0;
    int m_nContacts = 0;
    int m_nAnimals = 0;
    CString m_strSummary;  // the record count of every register
    int m_bReadOnly = 0;
    CStringArray m_cells;
};

// "2.5Mb", "12Kb": kilobytes rounded up below a megabyte, else megabytes with one decimal.
CString FormatLocatorSize(ULONGLONG nBytes);
// "Database", "Old Database", "Backup", else "Unknown".
CString GetLocatedTypeText(int nType);

// A place to search.
struct CLocatorPlace {
    enum EKind { kindFixed, kindRemovable, kindNetwork };
    CString m_strName;         // shown in the list: "Home folder", the volume's mount point
    CString m_strRoot;         // the folder searched
    CString m_strDescription;  // "Removable, Volume 'STICK', 1.2Gb used, 3.4Gb free"
    int m_nKind = kindFixed;
};

// One line of the location list: its text and code (0 or more: a place; the aggregates below).
struct CLocatorListItem {
    enum { codeAll = -1, codeAllFixed = -2, codeAllRemovable = -3, codeAllNetwork = -4, codeRecentFolders = -5 };
    CString m_strText;
    int m_nCode = 0;
};

// The places of this computer: the home folder, then the volumes mounted under /media,
// /run/media and /mnt (network file systems as network places). The mount table may be given
// (tests); null reads the system's.
void GetLocatorPlaces(std::vector<CLocatorPlace>& places, LPCTSTR pszHome, LPCTSTR pszMountTable = nullptr);
// The location list: one line per place, then the aggregates that add something.
void BuildLocatorList(const std::vector<CLocatorPlace>& places, int nRecentCount, std::vector<CLocatorListItem>& items);
// The folders a location code searches, and whether their subfolders are searched too. The
// recent-folders code takes the folders of the recently used files, each once.
void GetLocatorRoots(const std::vector<CLocatorPlace>& places, int nCode, const CStringArray& recentFiles,
                     CStringArray& roots, BOOL& bSubfolders);

class CDatabaseLocator {
public:
    CDatabaseLocator();
    ~CDatabaseLocator();
    CDatabaseLocator(const CDatabaseLocator&) = delete;
    CDatabaseLocator& operator=(const CDatabaseLocator&) = delete;

    // The cursory check: the file opens for reading (others may not write) and its header reads
    // as a breeding database's; fills the counts and summary. FALSE, without a message,
    // otherwise.
    static BOOL CheckDatabaseHeader(LPCTSTR pszPath, CLocatedDatabase& found);

    // Walks the roots (with their subfolders when asked) and keeps every database found, in
    // order. With a display, shows the folders and lets the user cancel (checked every tenth
    // folder); what was found before a cancel stays. TRUE when the walk ran to its end.
    BOOL Search(const CStringArray& roots, BOOL bSubfolders, CProgressDisplay* pProgress);

    const std::vector<CLocatedDatabase>& GetFound() const { return m_found; }
    void Clear() { m_found.clear(); }
    // How many folders the last search listed (for the benchmark).
    int GetFolderCount() const { return m_nFolders; }

    // The extensions looked for with their types: the database's, its nine numbered older
    // copies, then "bak".
    static void GetExtensions(CStringArray& extensions, CArray<int, int>& types);

private:
    void Insert(CLocatedDatabase& found);
    void CheckFile(const CString& folder, const CString& name, int nType, const CString& root);
    static BOOL ReadHeader(CFile& file, CPvDoc& doc, CLocatedDatabase& found);

    std::vector<CLocatedDatabase> m_found;
    std::unique_ptr<CPvDoc> m_pDoc;  // one scratch document for every header read
    int m_nFolders = 0;
};

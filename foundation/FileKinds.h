#pragma once
// The kinds of file the program reads and writes, their extensions, and folder listings.
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Time.h"

// File kinds, numbered as the program stores them (1 to 23). Kinds 21 and 22 are groups.
enum EFileExtension : int {
    FILEKIND_NONE = 0,
    FILEKIND_DATABASE = 1,  // breeding database
    FILEKIND_LOOKUP = 2,    // lookup data file
    FILEKIND_EMF = 3,       // enhanced metafile
    FILEKIND_WMF = 4,       // metafile
    FILEKIND_JPEG = 5,
    FILEKIND_PNG = 6,
    FILEKIND_TGF = 7,  // protected picture
    FILEKIND_BMP = 8,
    FILEKIND_HTML = 9,
    FILEKIND_CSV = 10,
    FILEKIND_GEDCOM = 11,
    FILEKIND_XML = 12,  // exchange file
    FILEKIND_ICON = 13,
    FILEKIND_GENETICS = 14,  // enciphered gene configuration
    FILEKIND_TEXT = 15,
    FILEKIND_ERRORLOG = 16,
    FILEKIND_PDF = 17,
    FILEKIND_HELP = 18,
    FILEKIND_WEBDB = 19,  // web database file set
    FILEKIND_BACKUP = 20,
    FILEKIND_PICTURES = 21,    // group: every picture the program reads
    FILEKIND_SAVEBITMAP = 22,  // group: the pictures a page can be saved as
    FILEKIND_ALL = 23,         // any file
};

// Empties the array and fills it with the single kinds of a group kind: pictures (21) give
// JPEG, bitmap, enhanced metafile, metafile and protected pictures, in that order; the
// saved-page group (22) bitmap, PNG and JPEG. Any other kind leaves the array empty.
void GetFileKindExtensions(int kind, CArray<EFileExtension, EFileExtension>& kinds);
// The kind's extensions without dots, separated by "," ("jpg,jpe,jpeg"); with bFirstOnly
// the first of them. "???" for a kind outside 1 to 23.
CString GetFileExtensionText(int kind, BOOL bFirstOnly = FALSE);
// The single kind (1 to 23, groups excluded) whose extensions hold the path's extension,
// compared without regard to case; 0 when there is none.
int GetFileKindFromExtension(LPCTSTR path);

// The extension of a database file: the term "~ext~" (the user may rename it), else the
// default table's term "vdb".
CString GetDatabaseExtension();

// One entry of a folder listing.
struct CDirListEntry {
    CString strFileName;
    DWORD dwAttributes = 0;
    ULONGLONG nSize = 0;
    CTime timeModified;
    BOOL IsDirectory() const;
};

class CDirListArray : public CArray<CDirListEntry, const CDirListEntry&> {
public:
    // Lists the entries matching a wildcard path ("/pics/*.jpg") in the order the file
    // system gives them, skipping names that begin with "." and hidden or system entries;
    // FALSE when nothing matches.
    BOOL Fill(LPCTSTR wildcardPath);
};

// Replaces the array's content by the names (without folder) of the folder's picture files:
// every JPEG first, then bitmaps, enhanced metafiles, metafiles and protected pictures, each
// name once per extension pattern it matches.
void ListPictureFiles(LPCTSTR folder, CStringArray& names);

// The short code a file kind is stored as ("t" for plain text), and back; an empty text for a
// kind without one, FALSE for a code that names none.
CString FileKindToCode(int kind);
BOOL FileKindFromCode(LPCTSTR code, int& kind);

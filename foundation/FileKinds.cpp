#include "foundation/FileKinds.h"

#include "platform/base/FileSystem.h"

#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include <cstring>
#include <strings.h>

namespace {

const char* const kExtensions[24] = {
    "",    "",    "dat", "emf", "wmf", "jpg,jpe,jpeg", "png", "tgf", "bmp", "htm,html", "csv", "ged",
    "xml", "ico", "gen", "txt", "err", "pdf",          "chm", "dbw", "bak", "",         "",    "*",
};

}  // namespace

void GetFileKindExtensions(int kind, CArray<EFileExtension, EFileExtension>& kinds)
{
    kinds.RemoveAll();
    if (kind == FILEKIND_PICTURES) {
        for (EFileExtension k : {FILEKIND_JPEG, FILEKIND_BMP, FILEKIND_EMF, FILEKIND_WMF, FILEKIND_TGF})
            kinds.Add(k);
    } else if (kind == FILEKIND_SAVEBITMAP) {
        for (EFileExtension k : {FILEKIND_BMP, FILEKIND_PNG, FILEKIND_JPEG})
            kinds.Add(k);
    }
}

CString GetDatabaseExtension()
{
    CString ext;
    if (!LookupTerm("ext", ext) || ext.IsEmpty())
        ext = "vdb";  // the default table's term, before the program has set its terms
    return ext;
}

CString GetFileExtensionText(int kind, BOOL bFirstOnly)
{
    if (kind < 1 || kind > 23)
        return CString("???");
    CString text;
    if (kind == FILEKIND_PICTURES || kind == FILEKIND_SAVEBITMAP) {
        CArray<EFileExtension, EFileExtension> kinds;
        GetFileKindExtensions(kind, kinds);
        for (INT_PTR i = 0; i < kinds.GetSize(); ++i) {
            if (i)
                text += ",";
            text += kExtensions[kinds[i]];
        }
    } else if (kind == FILEKIND_DATABASE) {
        text = GetDatabaseExtension();
    } else {
        text = kExtensions[kind];
    }
    if (bFirstOnly) {
        const int comma = text.Find(',');
        if (comma >= 0)
            text = text.Left(comma);
    }
    return text;
}

int GetFileKindFromExtension(LPCTSTR path)
{
    const CString ext = GetPathExtension(path ? path : "");
    if (ext.IsEmpty())
        return 0;
    if (ext.CompareNoCase(GetDatabaseExtension()) == 0)
        return FILEKIND_DATABASE;
    for (int kind = 1; kind <= 20; ++kind) {
        const char* p = kExtensions[kind];
        while (*p) {
            const char* end = strchr(p, ',');
            const size_t n = end ? (size_t)(end - p) : strlen(p);
            if (n == (size_t)ext.GetLength() && strncasecmp(p, ext, n) == 0)
                return kind;
            p += n + (end ? 1 : 0);
        }
    }
    return 0;
}

BOOL CDirListEntry::IsDirectory() const
{
    return (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

BOOL CDirListArray::Fill(LPCTSTR wildcardPath)
{
    RemoveAll();
    CFileFind find;
    BOOL more = find.FindFile(wildcardPath);
    while (more) {
        more = find.FindNextFile();
        const CString name = find.GetFileName();
        if (name.IsEmpty() || name[0] == '.' || find.MatchesMask(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
            continue;
        CDirListEntry entry;
        entry.strFileName = name;
        entry.dwAttributes = find.GetAttributes();
        entry.nSize = find.GetLength();
        find.GetLastWriteTime(entry.timeModified);
        Add(entry);
    }
    return GetSize() > 0;
}

void ListPictureFiles(LPCTSTR folder, CStringArray& names)
{
    names.RemoveAll();
    CArray<EFileExtension, EFileExtension> kinds;
    GetFileKindExtensions(FILEKIND_PICTURES, kinds);
    for (int k = 0; k < kinds.GetSize(); ++k) {
        CStringArray extensions;
        SplitString(GetFileExtensionText(kinds[k]), extensions, ',');
        for (int e = 0; e < extensions.GetSize(); ++e) {
            CDirListArray files;
            files.Fill(AppendPath(folder, "*." + extensions[e]));
            for (int i = 0; i < files.GetSize(); ++i)
                names.Add(files[i].strFileName);
        }
    }
}

namespace {
// Indexed by kind; "" for kinds that are never stored.
const char* const kFileKindCodes[] = {"",   "W",  "L",  "em", "wm", "jp", "pn", "tg", "b", "h", "d",  "ch",
                                      "dl", "ex", "ge", "t",  "t3", "db", "",   "V",  "G", "p", "wb", "t2"};
static_assert(sizeof kFileKindCodes / sizeof kFileKindCodes[0] == FILEKIND_ALL + 1, "one code per file kind");
}  // namespace

CString FileKindToCode(int kind)
{
    return kind > 0 && kind <= FILEKIND_ALL ? CString(kFileKindCodes[kind]) : CString();
}

BOOL FileKindFromCode(LPCTSTR code, int& kind)
{
    const CString text = code ? code : "";
    if (text.IsEmpty())
        return FALSE;
    for (int k = 1; k <= FILEKIND_ALL; ++k)
        if (text == kFileKindCodes[k]) {
            kind = k;
            return TRUE;
        }
    // Kind 17 was once written "xm".
    if (text == "xm") {
        kind = 17;
        return TRUE;
    }
    return FALSE;
}

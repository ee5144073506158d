// The database locator over a folder tree of 10,000 files in 500 folders, of which 20 are
// databases and 200 only carry a database's or a backup's extension: the time of a whole
// search (folder walk, header checks, ordering) and what it found.
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/base/TempFile.h"

#include "resources/Resources.h"

#include "breeding/document/PvDoc.h"
#include "breeding/locator/DatabaseLocator.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {
constexpr int kFolders = 500;
constexpr int kFilesPerFolder = 20;
// This and kLookalikes should divide the 10,000 files evenly, because main spaces both kinds by
// integer division: every 500th file is a database and every 50th a lookalike.
constexpr int kDatabases = 20;
constexpr int kLookalikes = 200;

void WriteText(const CString& path, LPCTSTR text)
{
    CFile f(path, CFile::modeCreate | CFile::modeWrite);
    f.Write(text, UINT(strlen(text)));
}
}  // namespace

int main()
{
    PedivarRegisterResources();
    CMessageBoxScript script;  // no box is shown
    const CString root = JoinPath(GetPrivateTempFolder(), "locator-tree");
    CreateFolder(root);
    // Saved beside the tree, not inside it, so the search under root can find the copies but not
    // this source.
    const CString database = JoinPath(GetPrivateTempFolder(), "source.vdb");
    {
        // The block ends the document's life before its file is copied below.
        CPvDoc doc;
        doc.OnNewDocument();
        if (!doc.OnSaveDocument(database)) {
            std::fprintf(stderr, "could not save the source database\n");
            return 1;
        }
    }
    // Folders three deep: 10 x 10 x 5.
    int nFile = 0, nDb = 0, nLook = 0;
    for (int f = 0; f < kFolders; ++f) {
        CString folder;
        // Folder 137 becomes d2/e7/f2. The divisors fit 500 folders exactly, giving each its own
        // path.
        folder.Format("%s/d%d/e%d/f%d", root.GetString(), f / 50, (f / 5) % 10, f % 5);
        CreateFolder(folder);
        for (int i = 0; i < kFilesPerFolder; ++i, ++nFile) {
            CString name;
            // nFile runs on across folders, so databases fall on files 0, 500, up to 9500, the
            // first file of every 25th folder.
            if (nFile % (kFolders * kFilesPerFolder / kDatabases) == 0 && nDb < kDatabases) {
                name.Format("%s/db%d.%s", folder.GetString(), nDb, nDb % 2 ? "bak" : "vdb");
                ++nDb;
                // FALSE lets the copy replace a file already there.
                CopyFile(database, name, FALSE);
            } else if (nFile % (kFolders * kFilesPerFolder / kLookalikes) == 1 && nLook < kLookalikes) {
                // Remainder 1 keeps lookalikes (files 1, 51, 101) clear of the databases, whose
                // numbers are multiples of 50. Extensions alternate as for the databases, so the
                // name alone cannot tell the two apart.
                name.Format("%s/look%d.%s", folder.GetString(), nLook, nLook % 2 ? "bak" : "vdb");
                ++nLook;
                WriteText(name, "only the name of a database");
            } else {
                name.Format("%s/photo%d.jpg", folder.GetString(), i);
                WriteText(name, "a picture");
            }
        }
    }
    CStringArray roots;
    roots.Add(root);
    for (int run = 1; run <= 3; ++run) {
        // A new locator for each run, built before the clock starts, so results do not carry over
        // in the object.
        CDatabaseLocator locator;
        const auto start = std::chrono::steady_clock::now();
        locator.Search(roots, TRUE, nullptr);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A count other than the expected one shows only in this line; the exit code stays 0.
        std::printf("locator run %d: %d files in %d folders searched in %.3f s, %d databases found (%d expected)\n",
                    run, nFile, locator.GetFolderCount(), s, int(locator.GetFound().size()), kDatabases);
    }
    return 0;
}

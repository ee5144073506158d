/*
 * Finishes at start-up what an interrupted replacement of files left behind, and tells the user
 * the outcome.
 */
#include "app/startup/UnfinishedFileSets.h"

#include "platform/base/Array.h"
#include "platform/base/FileSet.h"
#include "platform/base/FileSystem.h"

#include "foundation/FileSetNotice.h"
#include "foundation/MsgBox.h"

#include <vector>

void RecoverUnfinishedFileSets(LPCTSTR pszDataFolder)
{
    // Must come before RecoverNoted, which is given only the two result lists and no folder.
    CSaveFileSet::SetNoteFolder(JoinPath(pszDataFolder, ".file-sets"));
    CStringArray unfinished;
    std::vector<CFileSetNotice> notices;
    CSaveFileSet::RecoverNoted(&unfinished, &notices);
    for (const CFileSetNotice& notice : notices)
        WarningMsg(nullptr, 0, "%s", DescribeFileSetNotice(notice));
    // Each entry is a path, of which the warning shows only the folder; several entries give
    // several warnings.
    for (INT_PTR i = 0; i < unfinished.GetSize(); ++i)
        WarningMsg(nullptr, 0,
                   "The files in %s do not all come from one save or export: one did not finish, and the earlier "
                   "files could not be put back as they were. ~AppName~ tries again at its next start, and so does "
                   "the next save or export of those files.",
                   GetPathFolder(unfinished[i]).GetString());
}

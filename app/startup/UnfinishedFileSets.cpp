#include "app/startup/UnfinishedFileSets.h"

#include "platform/base/Array.h"
#include "platform/base/FileSet.h"
#include "platform/base/FileSystem.h"

#include "foundation/MsgBox.h"

void RecoverUnfinishedFileSets(LPCTSTR pszDataFolder)
{
    CSaveFileSet::SetNoteFolder(JoinPath(pszDataFolder, ".file-sets"));
    CStringArray unfinished;
    CSaveFileSet::RecoverNoted(&unfinished);
    for (INT_PTR i = 0; i < unfinished.GetSize(); ++i)
        WarningMsg(nullptr, 0,
                   "The files in %s are not all of one export: an export that did not finish could not be put back "
                   "as it was. ~AppName~ tries again at its next start, and so does the next export there.",
                   GetPathFolder(unfinished[i]).GetString());
}

#include "foundation/FileSetNotice.h"

#include "platform/base/FileSystem.h"

#include "foundation/Terms.h"

CString DescribeFileSetNotice(const CFileSetNotice& notice)
{
    const CString name = GetPathName(notice.journal), folder = GetPathFolder(notice.journal);
    CString text;
    if (notice.kind == CFileSetNotice::damaged)
        text.Format(ExpandTerms("The journal %s in %s, which ~AppName~ keeps while it replaces files that belong "
                                "together, is damaged, so it cannot tell whether a replacement there was cut short."),
                    name.GetString(), folder.GetString());
    else
        text.Format(ExpandTerms("The file %s in %s has the name of the journal that ~AppName~ keeps while it replaces "
                                "files that belong together, but it is not one of ~AppName~'s journals."),
                    name.GetString(), folder.GetString());
    if (!notice.movedTo.IsEmpty())
        text.AppendFormat(" It has been moved aside as %s.", GetPathName(notice.movedTo).GetString());
    else if (!notice.usedInstead.IsEmpty())
        text.AppendFormat(ExpandTerms(" It has been left as it is, and ~AppName~ keeps its journal as %s instead."),
                          GetPathName(notice.usedInstead).GetString());
    else
        text += " It has been left as it is.";
    if (notice.kept.empty()) {
        text += " No earlier files are kept there, so as far as can be told no file there was left half replaced.";
        return text;
    }
    text += " A replacement that did not finish kept earlier files there under these names:";
    for (const auto& [kept, target] : notice.kept)
        text.AppendFormat("\n   %s (the earlier %s)", GetPathName(kept).GetString(), target.GetString());
    text += "\nTo go back to one of those earlier files, rename it to the name in brackets.";
    return text;
}

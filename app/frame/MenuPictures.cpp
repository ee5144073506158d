#include "app/frame/MenuPictures.h"

#include "platform/gdi/ImageList.h"
#include "platform/window/Messages.h"

#include "resources/app/ids/AppCommands.h"
#include "resources/app/ids/MainFrame.h"
#include "resources/registers/ids/RegViewCommands.h"

#include "foundation/Terms.h"

#include "ui/controls/MyMenu.h"

#include "records/RecordKinds.h"

#include "app/frame/MainToolBars.h"

namespace {

// Where the two bars' menu pictures are registered (no resource of that id is read).
constexpr UINT kLargeBarPictures = 103;
constexpr UINT kSmallBarPictures = 104;

struct SAlias {
    UINT nCommand;
    UINT nImageCommand;
};

// Commands without a picture of their own that show another command's: the quick and the
// advanced forms of a record command, the index-wide forms of the tag commands, the guide.
const SAlias kCommandAliases[] = {
    {ID_REGVIEW_EDIT_COMPACT_ADD_RECORD, ID_REGVIEW_EDIT_ADD_RECORD},
    {ID_REGVIEW_EDIT_ADVANCED_ADD_RECORD, ID_REGVIEW_EDIT_ADD_RECORD},
    {ID_REGVIEW_EDIT_COMPACT_CLONE_RECORD, ID_REGVIEW_EDIT_CLONE_RECORD},
    {ID_REGVIEW_EDIT_ADVANCED_CLONE_RECORD, ID_REGVIEW_EDIT_CLONE_RECORD},
    {ID_REGVIEW_EDIT_COMPACT_UPDATE_RECORD, ID_REGVIEW_EDIT_UPDATE_RECORD},
    {ID_REGVIEW_EDIT_ADVANCED_UPDATE_RECORD, ID_REGVIEW_EDIT_UPDATE_RECORD},
    {ID_REGVIEW_TAG_ALL_INDEX, ID_REGVIEW_TAG_CMD_ALL},
    {ID_REGVIEW_UNTAG_ALL_INDEX, ID_REGVIEW_UNTAG_ALL},
    {ID_HELP_USER_GUIDE, ID_HELP_FINDER},
};

// A submenu that holds the command shows the other command's picture on its item.
const SAlias kSubmenuAliases[] = {
    {ID_CUSTOMISE_LARGE_TOOLBAR, ID_CUSTOMISE_SMALL_TOOLBAR},
    {ID_REGVIEW_SEARCH_SAVED_ORGANISE, ID_REGVIEW_SEARCH},
    {ID_REGVIEW_SEARCH_AND_TAG_SAVED_ORGANISE, ID_REGVIEW_SEARCH_AND_TAG},
    {ID_HELP_REF_PREFERENCES, ID_HELP_FINDER},  // Help/Reference
};

}  // namespace

void RegisterMainMenuPictures()
{
    RegisterCommandMenuReader(kSmallBarPictures, [](CUIntArray& ids, std::unique_ptr<CImageList>& list) {
        return ReadToolBarMenuPictures(GetSmallToolBar(), ids, list);
    });
    RegisterCommandMenuReader(kLargeBarPictures, [](CUIntArray& ids, std::unique_ptr<CImageList>& list) {
        return ReadToolBarMenuPictures(GetLargeToolBar(), ids, list);
    });
    RegisterCommandMenu(kSmallBarPictures);
    RegisterCommandMenu(kLargeBarPictures);
    LoadMenuCommandTexts(IDR_MAINFRAME);
    // The Go to entries, which the main menu gets from the record kinds.
    for (const SRecordKind* pKind : GetRecordKinds())
        if (pKind->goTo.nCommand)
            RegisterMenuCommandText(pKind->goTo.nCommand, ExpandTerms(pKind->goTo.pszMenuText));
    for (const SAlias& a : kCommandAliases)
        RegisterCommandImageAlias(a.nCommand, a.nImageCommand);
    // The saved searches' entries look like the commands that run a search.
    for (UINT nID = ID_REGVIEW_SEARCH_SAVED_EXECUTE_FIRST; nID <= ID_REGVIEW_SEARCH_SAVED_EXECUTE_LAST; ++nID)
        RegisterCommandImageAlias(nID, ID_REGVIEW_SEARCH);
    for (UINT nID = ID_REGVIEW_SEARCH_AND_TAG_SAVED_EXECUTE_FIRST; nID <= ID_REGVIEW_SEARCH_AND_TAG_SAVED_EXECUTE_LAST;
         ++nID)
        RegisterCommandImageAlias(nID, ID_REGVIEW_SEARCH_AND_TAG);
    for (const SAlias& a : kSubmenuAliases)
        RegisterSubmenuImageAlias(a.nCommand, a.nImageCommand);
}

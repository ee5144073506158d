/*
 * Connects the show record kind to the program's windows through one constant table of functions,
 * handed out by GetShowingKindWindows. The table leads to the sheet's registration, the commands,
 * the menu builder and Install. Install in turn sets up the hooks that the sheet's combo boxes and
 * list buttons call, and registers the data entry tool as a database command.
 */
#include "records/showing/window/ShowingKindWindows.h"

#include "resources/showing/ids/ShowingDatabaseCommands.h"
#include "resources/showing/ids/ShowingDialogs.h"

#include "foundation/MsgBox.h"

#include "ui/Cmd.h"
#include "ui/CmdTable.h"
#include "ui/controls/KindCommandMenus.h"

#include "breeding/document/window/PvDocCmds.h"
#include "breeding/document/window/PvDocument.h"
#include "records/RegisterNumbers.h"
#include "records/showing/ShowingEnt.h"
#include "records/showing/ShowingRegTransientState.h"
#include "records/showing/window/ShowWizardDlg.h"
#include "records/showing/window/ShowingCmds.h"
#include "records/showing/window/ShowingEntMenus.h"
#include "records/showing/window/ShowingEntSheet.h"
#include "records/showing/window/ShowingLists.h"

namespace {
// The show records data entry tool, a command of the database: the main window shows the show
// records while it runs, and every view is brought up to date after it.
class CShowingDataEntryToolCmd : public CCmd<CPvDocument> {
public:
    using CCmd::CCmd;
    void Execute() override
    {
        CPvDoc& doc = GetOwner()->GetPvDoc();
        // The breeding database always has its show records.
        if (breg_showings >= doc.GetRegCount())
            return;
        doc.ActivateRegView(breg_showings);
        // The dialog takes the show register by reference, so the range check above must come
        // before this dereference.
        CShowWizardDlg dlg(nullptr, *doc.GetReg(breg_showings), doc.GetReg(breg_contacts));
        dlg.DoModal();
        // The dialog's result is not looked at, so the views are refreshed after Cancel too.
        doc.UpdateAllViews();
    }
};

const SCmdRow<CPvDocument> kDatabaseCmds[] = {
    {ID_PVDOC_SHOW_WIZARD, &Make<CShowingDataEntryToolCmd>},
};

BOOL ReadCommandPictures(CUIntArray& ids, std::unique_ptr<CImageList>& list)
{
    return ReadThemeToolBarPictures(IDR_SHOWING_COMMANDS, ids, list);
}

std::unique_ptr<CEntMenuBuilder> NewMenuBuilder()
{
    return std::make_unique<CShowingEntMenuBuilder>();
}

void Install()
{
    CShowingRegTransientState::BodyPicker() = &PickShowOrganisingBody;
    // Until this has run, the sheet's list buttons do nothing and its list combo boxes offer only
    // the record's own text.
    InstallShowingListHooks();
    RegisterKindCommandMenu(IDR_SHOWING_COMMANDS, &ReadCommandPictures);
    RegisterPvDocCmds(kDatabaseCmds);
}

const SEntKindWindows kShowingKindWindows = {
    &GetShowingEntConfig, &RegisterShowingEntDlgs, &GetShowingEntCmds,
    &NewMenuBuilder,      &AddShowingCheckOptions, &Install,
};
}  // namespace

const SEntKindWindows& GetShowingKindWindows()
{
    return kShowingKindWindows;
}

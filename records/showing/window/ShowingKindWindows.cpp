#include "records/showing/window/ShowingKindWindows.h"

#include "resources/showing/ids/ShowingDialogs.h"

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
    InstallShowingListHooks();
    RegisterKindCommandMenu(IDR_SHOWING_COMMANDS, &ReadCommandPictures);
    PvDocShowWizardService() = [](CPvDocument& doc) {
        CPvDoc& pv = doc.GetPvDoc();
        CShowWizardDlg dlg(nullptr, *pv.GetReg(breg_showings), pv.GetReg(breg_contacts));
        dlg.DoModal();
    };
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

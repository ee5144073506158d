#include "records/showing/window/ShowingKindWindows.h"

#include "records/showing/ShowingEnt.h"
#include "records/showing/ShowingRegTransientState.h"
#include "records/showing/window/ShowingCmds.h"
#include "records/showing/window/ShowingEntMenus.h"
#include "records/showing/window/ShowingEntSheet.h"
#include "records/showing/window/ShowingLists.h"

namespace {
std::unique_ptr<CEntMenuBuilder> NewMenuBuilder()
{
    return std::make_unique<CShowingEntMenuBuilder>();
}

void Install()
{
    CShowingRegTransientState::BodyPicker() = &PickShowOrganisingBody;
    InstallShowingListHooks();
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

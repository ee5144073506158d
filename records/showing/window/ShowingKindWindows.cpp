#include "records/showing/window/ShowingKindWindows.h"

#include "records/showing/ShowingEnt.h"
#include "records/showing/ShowingRegTransientState.h"
#include "records/showing/window/ShowingCmds.h"
#include "records/showing/window/ShowingEntSheet.h"

namespace {
void Install()
{
    CShowingRegTransientState::BodyPicker() = &PickShowOrganisingBody;
}

// The record popup menus are the base builder's until the kind's own join.
const SEntKindWindows kShowingKindWindows = {
    &GetShowingEntConfig, &RegisterShowingEntDlgs, &GetShowingEntCmds, nullptr, &AddShowingCheckOptions, &Install,
};
}  // namespace

const SEntKindWindows& GetShowingKindWindows()
{
    return kShowingKindWindows;
}

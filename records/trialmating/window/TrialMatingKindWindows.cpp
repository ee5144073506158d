#include "records/trialmating/window/TrialMatingKindWindows.h"

#include "records/trialmating/TrialMatingEnt.h"
#include "records/trialmating/window/TrialMatingCmds.h"
#include "records/trialmating/window/TrialMatingEntSheet.h"

namespace {
// The trial mating's menus follow; until then its commands are reached by their ids.
const SEntKindWindows kTrialMatingKindWindows = {
    &GetTrialMatingEntConfig, &RegisterTrialMatingEntDlgs, &GetTrialMatingEntCmds, nullptr, nullptr, nullptr,
};
}  // namespace

const SEntKindWindows& GetTrialMatingKindWindows()
{
    return kTrialMatingKindWindows;
}

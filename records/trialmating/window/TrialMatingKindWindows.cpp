#include "records/trialmating/window/TrialMatingKindWindows.h"

#include "records/trialmating/TrialMatingEnt.h"
#include "records/trialmating/window/TrialMatingCmds.h"
#include "records/trialmating/window/TrialMatingEntMenus.h"
#include "records/trialmating/window/TrialMatingEntSheet.h"

namespace {
std::unique_ptr<CEntMenuBuilder> NewMenuBuilder()
{
    return std::make_unique<CTrialMatingEntMenuBuilder>();
}

const SEntKindWindows kTrialMatingKindWindows = {
    &GetTrialMatingEntConfig, &RegisterTrialMatingEntDlgs, &GetTrialMatingEntCmds, &NewMenuBuilder, nullptr, nullptr,
};
}  // namespace

const SEntKindWindows& GetTrialMatingKindWindows()
{
    return kTrialMatingKindWindows;
}

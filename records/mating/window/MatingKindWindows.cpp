#include "records/mating/window/MatingKindWindows.h"

#include "breeding/document/OwnUsers.h"
#include "breeding/document/window/PvDocCmds.h"
#include "records/mating/MatingEnt.h"
#include "records/mating/MatingRegTransientState.h"
#include "records/mating/window/MatingCmds.h"
#include "records/mating/window/MatingEntMenus.h"
#include "records/mating/window/MatingEntSheet.h"

namespace {
// The stud-fee follow-up knows the database owner by the own users' names. Its accounting
// record waits for the accounting kind, which installs the maker; until then only the
// contacts are marked.
void Install()
{
    CMatingRegTransientState::SetOwnerNameTest(&FindOwnerName);
    // The database's Add Litter opens the litter mates window the matings use.
    RegisterPvDocCmds(GetAddLitterCmds());
}

std::unique_ptr<CEntMenuBuilder> NewMenuBuilder()
{
    return std::make_unique<CMatingEntMenuBuilder>();
}

const SEntKindWindows kMatingKindWindows = {
    &GetMatingEntConfig, &RegisterMatingEntDlgs, &GetMatingEntCmds, &NewMenuBuilder, nullptr, &Install,
};
}  // namespace

const SEntKindWindows& GetMatingKindWindows()
{
    return kMatingKindWindows;
}

#include "records/mating/window/MatingKindWindows.h"

#include "breeding/document/OwnUsers.h"
#include "records/mating/MatingEnt.h"
#include "records/mating/MatingRegTransientState.h"
#include "records/mating/window/MatingEntSheet.h"

namespace {
// The stud-fee follow-up knows the database owner by the own users' names. Its accounting
// record waits for the accounting kind, which installs the maker; until then only the
// contacts are marked.
void Install()
{
    CMatingRegTransientState::SetOwnerNameTest(&FindOwnerName);
}

// The commands and menus of a mating follow; until then the register offers the base ones.
const SEntKindWindows kMatingKindWindows = {
    &GetMatingEntConfig, &RegisterMatingEntDlgs, nullptr, nullptr, nullptr, &Install,
};
}  // namespace

const SEntKindWindows& GetMatingKindWindows()
{
    return kMatingKindWindows;
}

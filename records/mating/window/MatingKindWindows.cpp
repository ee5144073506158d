#include "records/mating/window/MatingKindWindows.h"

#include "records/mating/MatingEnt.h"

namespace {
// The record window, commands and menus of a mating follow; until then the register lists its
// records with the base commands.
const SEntKindWindows kMatingKindWindows = {
    &GetMatingEntConfig, nullptr, nullptr, nullptr, nullptr, nullptr,
};
}  // namespace

const SEntKindWindows& GetMatingKindWindows()
{
    return kMatingKindWindows;
}

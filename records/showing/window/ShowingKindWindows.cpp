#include "records/showing/window/ShowingKindWindows.h"

#include "records/showing/ShowingEnt.h"

namespace {
// The record window, commands and menus join here as they are built.
const SEntKindWindows kShowingKindWindows = {
    &GetShowingEntConfig, nullptr, nullptr, nullptr, nullptr, nullptr,
};
}  // namespace

const SEntKindWindows& GetShowingKindWindows()
{
    return kShowingKindWindows;
}

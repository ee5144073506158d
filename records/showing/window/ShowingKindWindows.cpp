#include "records/showing/window/ShowingKindWindows.h"

#include "records/showing/ShowingEnt.h"
#include "records/showing/window/ShowingEntSheet.h"

namespace {
// The record window, commands and menus join here as they are built.
const SEntKindWindows kShowingKindWindows = {
    &GetShowingEntConfig, &RegisterShowingEntDlgs, nullptr, nullptr, nullptr, nullptr,
};
}  // namespace

const SEntKindWindows& GetShowingKindWindows()
{
    return kShowingKindWindows;
}

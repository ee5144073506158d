/*
 * Gathers the window side of the trial mating kind in one constant table of functions: schema,
 * dialogs, commands, menu builder and set-up. Nothing runs until the holder of the table calls an
 * entry.
 */
#include "records/trialmating/window/TrialMatingKindWindows.h"

#include "resources/trialmating/ids/TrialMatingDialogs.h"

#include "ui/controls/KindCommandMenus.h"

#include "records/trialmating/TrialMatingEnt.h"
#include "records/trialmating/window/TrialMatingCmds.h"
#include "records/trialmating/window/TrialMatingEntMenus.h"
#include "records/trialmating/window/TrialMatingEntSheet.h"

namespace {
BOOL ReadCommandPictures(CUIntArray& ids, std::unique_ptr<CImageList>& list)
{
    return ReadThemeToolBarPictures(IDR_TRIALMATING_COMMANDS, ids, list);
}

// The command texts and pictures of the kind's commands.
void Install()
{
    RegisterKindCommandMenu(IDR_TRIALMATING_COMMANDS, &ReadCommandPictures);
}

// Every call makes a new builder, which belongs to the caller.
std::unique_ptr<CEntMenuBuilder> NewMenuBuilder()
{
    return std::make_unique<CTrialMatingEntMenuBuilder>();
}

// The entries are matched by position, so the nullptr keeps its slot and Install stays last.
const SEntKindWindows kTrialMatingKindWindows = {
    &GetTrialMatingEntConfig, &RegisterTrialMatingEntDlgs, &GetTrialMatingEntCmds, &NewMenuBuilder, nullptr, &Install,
};
}  // namespace

const SEntKindWindows& GetTrialMatingKindWindows()
{
    return kTrialMatingKindWindows;
}

#include "records/mating/window/MatingKindWindows.h"

#include "resources/mating/ids/MatingDialogs.h"

#include "ui/controls/KindCommandMenus.h"

#include "breeding/document/OwnUsers.h"
#include "breeding/document/window/PvDocCmds.h"
#include "records/mating/MatingEnt.h"
#include "records/mating/MatingRegTransientState.h"
#include "records/mating/MatingStudFeeRecord.h"
#include "records/mating/window/MatingCmds.h"
#include "records/mating/window/MatingEntMenus.h"
#include "records/mating/window/MatingEntSheet.h"

namespace {
BOOL ReadCommandPictures(CUIntArray& ids, std::unique_ptr<CImageList>& list)
{
    return ReadThemeToolBarPictures(IDR_MATING_COMMANDS, ids, list);
}

// The stud-fee follow-up knows the database owner by the own users' names and offers its
// accounting record in the accounting kind's dialog.
void Install()
{
    CMatingRegTransientState::SetOwnerNameTest(&FindOwnerName);
    CMatingRegTransientState::SetStudFeeRecordMaker(&AddStudFeeAcctRecord);
    // The database's Add Litter opens the litter mates window the matings use.
    RegisterPvDocCmds(GetAddLitterCmds());
    RegisterKindCommandMenu(IDR_MATING_COMMANDS, &ReadCommandPictures);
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

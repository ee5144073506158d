/*
 * Bundles the appointment kind's window functions into one constant table, handed out by
 * GetApptKindWindows.
 */
#include "records/appt/window/ApptKindWindows.h"

#include "resources/appt/ids/ApptDialogs.h"

#include "ui/controls/KindCommandMenus.h"

#include "records/appt/ApptEnt.h"
#include "records/appt/window/ApptCmds.h"
#include "records/appt/window/ApptEntSheet.h"

#include <memory>

namespace {
BOOL ReadCommandPictures(CUIntArray& ids, std::unique_ptr<CImageList>& list)
{
    return ReadThemeToolBarPictures(IDR_APPT_COMMANDS, ids, list);
}

// The kind's commands have their texts and pictures.
void Install()
{
    RegisterKindCommandMenu(IDR_APPT_COMMANDS, &ReadCommandPictures);
}

// Holds only function addresses, so nothing is registered or built until a caller runs the
// entries. Their order must match the members of SEntKindWindows.
const SEntKindWindows kApptKindWindows = {
    &GetApptEntConfig, &RegisterApptEntDlgs, &GetApptEntCmds, &NewApptMenuBuilder, nullptr, &Install,
};
}  // namespace

const SEntKindWindows& GetApptKindWindows()
{
    return kApptKindWindows;
}

#include "records/appt/window/ApptKindWindows.h"

#include "records/appt/ApptEnt.h"
#include "records/appt/window/ApptCmds.h"
#include "records/appt/window/ApptEntSheet.h"

namespace {
const SEntKindWindows kApptKindWindows = {
    &GetApptEntConfig, &RegisterApptEntDlgs, &GetApptEntCmds, &NewApptMenuBuilder, nullptr, nullptr,
};
}  // namespace

const SEntKindWindows& GetApptKindWindows()
{
    return kApptKindWindows;
}

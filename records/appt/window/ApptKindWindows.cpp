#include "records/appt/window/ApptKindWindows.h"

#include "records/appt/ApptEnt.h"

namespace {
const SEntKindWindows kApptKindWindows = {
    &GetApptEntConfig, nullptr, nullptr, nullptr, nullptr, nullptr,
};
}  // namespace

const SEntKindWindows& GetApptKindWindows()
{
    return kApptKindWindows;
}

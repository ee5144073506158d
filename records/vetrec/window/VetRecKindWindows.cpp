#include "records/vetrec/window/VetRecKindWindows.h"

#include "records/vetrec/VetRecEnt.h"

namespace {
const SEntKindWindows kVetRecKindWindows = {
    &GetVetRecEntConfig, nullptr, nullptr, nullptr, nullptr, nullptr,
};
}  // namespace

const SEntKindWindows& GetVetRecKindWindows()
{
    return kVetRecKindWindows;
}

#include "records/vetrec/window/VetRecKindWindows.h"

#include "records/vetrec/VetRecEnt.h"
#include "records/vetrec/window/VetRecEntSheet.h"

namespace {
const SEntKindWindows kVetRecKindWindows = {
    &GetVetRecEntConfig, &RegisterVetRecEntDlgs, &GetVetRecEntCmds, &NewVetRecMenuBuilder, nullptr, nullptr,
};
}  // namespace

const SEntKindWindows& GetVetRecKindWindows()
{
    return kVetRecKindWindows;
}

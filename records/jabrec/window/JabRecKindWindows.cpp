#include "records/jabrec/window/JabRecKindWindows.h"

#include "records/jabrec/JabRecEnt.h"
#include "records/jabrec/window/JabRecEntSheet.h"

namespace {
const SEntKindWindows kJabRecKindWindows = {
    &GetJabRecEntConfig, &RegisterJabRecEntDlgs, &GetJabRecEntCmds, &NewJabRecMenuBuilder, nullptr, nullptr,
};
}  // namespace

const SEntKindWindows& GetJabRecKindWindows()
{
    return kJabRecKindWindows;
}

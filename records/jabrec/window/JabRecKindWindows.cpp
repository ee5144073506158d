#include "records/jabrec/window/JabRecKindWindows.h"

#include "records/jabrec/JabRecEnt.h"

namespace {
const SEntKindWindows kJabRecKindWindows = {
    &GetJabRecEntConfig, nullptr, nullptr, nullptr, nullptr, nullptr,
};
}  // namespace

const SEntKindWindows& GetJabRecKindWindows()
{
    return kJabRecKindWindows;
}

#include "records/acct/window/AcctKindWindows.h"

#include "records/acct/AcctEnt.h"

namespace {
// The record sheet and the record commands come with the kind's pages; until then the kind
// opens in the program's generic record window.
const SEntKindWindows kAcctKindWindows = {&GetAcctEntConfig, nullptr, nullptr, nullptr, nullptr, nullptr};
}  // namespace

const SEntKindWindows& GetAcctKindWindows()
{
    return kAcctKindWindows;
}

#include "records/acct/window/AcctKindWindows.h"

#include "records/acct/AcctEnt.h"
#include "records/acct/window/AcctCmdTable.h"

namespace {
// The record sheet comes with the kind's pages; until then the kind opens in the program's
// generic record window.
const SEntKindWindows kAcctKindWindows = {&GetAcctEntConfig, nullptr, &GetAcctEntCmds, nullptr, nullptr, nullptr};
}  // namespace

const SEntKindWindows& GetAcctKindWindows()
{
    return kAcctKindWindows;
}

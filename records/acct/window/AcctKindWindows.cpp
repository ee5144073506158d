#include "records/acct/window/AcctKindWindows.h"

#include "records/acct/AcctEnt.h"
#include "records/acct/window/AcctCmdTable.h"
#include "records/acct/window/AcctEntSheet.h"

namespace {
const SEntKindWindows kAcctKindWindows = {
    &GetAcctEntConfig, &RegisterAcctEntDlgs, &GetAcctEntCmds, &NewAcctMenuBuilder, nullptr, nullptr,
};
}  // namespace

const SEntKindWindows& GetAcctKindWindows()
{
    return kAcctKindWindows;
}

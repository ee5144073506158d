#include "records/vetrec/window/VetRecKindWindows.h"

#include "records/acct/AcctEnt.h"
#include "records/vetrec/VetRecEnt.h"
#include "records/vetrec/VetRecRegTransientState.h"
#include "records/vetrec/window/VetRecEntSheet.h"

namespace {
// The fee's accounting record follows the accounting kind's amount rules (VAT, gross, paid)
// like every other record of that kind.
void Install()
{
    CVetRecRegTransientState::CompleteAcctAmounts() = [](CEnt& acct) {
        if (auto* pAcct = dynamic_cast<CAcctEnt*>(&acct))
            pAcct->CompleteAmounts(0);
    };
}

const SEntKindWindows kVetRecKindWindows = {
    &GetVetRecEntConfig, &RegisterVetRecEntDlgs, &GetVetRecEntCmds, &NewVetRecMenuBuilder, nullptr, &Install,
};
}  // namespace

const SEntKindWindows& GetVetRecKindWindows()
{
    return kVetRecKindWindows;
}

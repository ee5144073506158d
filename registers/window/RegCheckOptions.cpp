/*
 * Keeps one callback per record kind and runs the matching one on the dialog.
 */
#include "registers/window/RegCheckOptions.h"

#include "registers/Reg.h"
#include "registers/window/PerKindRegistry.h"

#include <utility>

namespace {
CPerKindRegistry<RegCheckOptionsFiller>& Fillers()
{
    // Built on first use, so registering works even during static initialisation.
    static CPerKindRegistry<RegCheckOptionsFiller> fillers;
    return fillers;
}
}  // namespace

void RegisterRegCheckOptions(const CEntConfig* pConfig, RegCheckOptionsFiller filler)
{
    Fillers().Set(pConfig, std::move(filler));
}

void AddRegCheckOptions(CReg& reg, CCheckSelDlg& dlg)
{
    if (const RegCheckOptionsFiller* pFiller = Fillers().Find(reg.GetConfig()))
        (*pFiller)(dlg);
}

/*
 * Spreads one kind's descriptor over the registries of dialogs, commands, popup menus and check
 * options, all under the schema pfnConfig returns, and runs the kind's own set-up last.
 */
#include "registers/window/EntKindWindows.h"

#include "platform/base/Assert.h"

#include "database/window/EntMenus.h"
#include "registers/window/EntCmdRouting.h"
#include "registers/window/EntDlgRunner.h"
#include "registers/window/RegCheckOptions.h"

#include "ui/Cmd.h"

void RegisterEntKindWindows(const SEntKindWindows& kind)
{
    PV_ASSERT(kind.pfnConfig);
    const CEntConfig* pConfig = &kind.pfnConfig();
    // The kind's function makes its own registration; only the null case is handled here, by
    // storing an empty factory.
    if (kind.pfnRegisterDialogs)
        kind.pfnRegisterDialogs();
    else
        RegisterEntDlgFactory(pConfig, nullptr);
    if (kind.pfnCmdTables)
        RegisterEntCmdTables(pConfig, kind.pfnCmdTables());
    else
        RegisterEntCmdFactory(pConfig, nullptr);
    RegisterEntMenuBuilderFactory(pConfig,
                                  kind.pfnNewMenuBuilder ? EntMenuBuilderFactory(kind.pfnNewMenuBuilder) : nullptr);
    RegisterRegCheckOptions(pConfig,
                            kind.pfnAddCheckOptions ? RegCheckOptionsFiller(kind.pfnAddCheckOptions) : nullptr);
    if (kind.pfnInstall)
        kind.pfnInstall();
}

// What a record kind's window share gives the program, in one descriptor registered by one
// call: its record window, its record commands, its record popup menus and its rows of the
// check options, found by the kind's schema. Each kind defines one (records/<kind>/window/)
// and the program's start-up registers every kind of records/RecordKinds.h.
#pragma once

#include "platform/base/Types.h"

#include "ui/CmdTable.h"

#include <memory>

class CCheckSelDlg;
class CCmdBase;
class CEnt;
class CEntConfig;
class CEntMenuBuilder;

struct SEntKindWindows {
    // The kind's schema, by which the registries find the kind (filled on first use).
    CEntConfig& (*pfnConfig)();
    // Registers the kind's record window (RegisterEntDlgFactory).
    void (*pfnRegisterDialogs)();
    // The kind's record commands: its command tables, one per menu (ui/CmdTable.h).
    CCmdTables<CEnt> (*pfnCmdTables)();
    // The builder of the kind's record popup menus; null: the base builder.
    std::unique_ptr<CEntMenuBuilder> (*pfnNewMenuBuilder)();
    // The kind's rows of the check options of "Detect Database Inconsistencies"; null: none.
    void (*pfnAddCheckOptions)(CCheckSelDlg& dlg);
    // What else the share sets up at start-up (hooks of the kind's headless commands); null:
    // nothing.
    void (*pfnInstall)();
};

// Registers every part of the descriptor under the kind's schema; a null slot leaves the kind
// without that part (a kind registered again drops what it no longer has).
void RegisterEntKindWindows(const SEntKindWindows& kind);

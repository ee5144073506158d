// The mating's commands that are built: "~Litter~ Mates..." (the litter's date of birth asked
// when missing, then the litter mates window) and the database's Add Litter command (the new
// litter's parents and date, then its litter mates window); their command tables.
#pragma once

#include "resources/mating/ids/MatingCommands.h"

#include "ui/Cmd.h"
#include "ui/CmdTable.h"

class CEnt;
class CMatingEnt;
class CPvDocument;

// The related-record subset a search or tag command of a mating shows; -1 for another id.
int GetMatingSubsetOfCmd(UINT nID);

class CMatingEntEditLitterMatesCmd : public CCmd<CMatingEnt> {
public:
    CMatingEntEditLitterMatesCmd(CMatingEnt* pEnt, UINT nID);
    // A real record (not the register's prototype).
    BOOL IsEnabled() override;
    void Execute() override;
};

// The mating kind's command tables (ui/CmdTable.h).
CCmdTables<CEnt> GetMatingEntCmds();
// The database's Add Litter row, which the mating kind's window share registers.
CCmdTable<CPvDocument> GetAddLitterCmds();

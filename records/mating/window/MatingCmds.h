// The mating's commands that are built: "~Litter~ Mates..." (the litter's date of birth asked
// when missing, then the litter mates window) and the database's Add Litter command (the new
// litter's parents and date, then its litter mates window); their command tables.
#pragma once

#include "ui/Cmd.h"
#include "ui/CmdTable.h"

class CEnt;
class CMatingEnt;
class CPvDocument;

enum EMatingCmd : UINT {
    ID_MATING_LITTER_MATES = 35234,
};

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

// The trial mating's commands that are built: "Add Mating With Same Parents..." and the searches
// and tags of the related records; their command tables.
#pragma once

#include "resources/trialmating/ids/TrialMatingCommands.h"

#include "ui/Cmd.h"
#include "ui/CmdTable.h"

class CEnt;
class CTrialMatingEnt;

// The mating register's new-record window with the trial mating's parents preset; the trial
// mating itself is not changed.
class CTrialMatingEntCreateMatingCmd : public CCmd<CTrialMatingEnt> {
public:
    CTrialMatingEntCreateMatingCmd(CTrialMatingEnt* pEnt, UINT nID);
    BOOL IsEnabled() override;
    void Execute() override;
};

CCmdTables<CEnt> GetTrialMatingEntCmds();

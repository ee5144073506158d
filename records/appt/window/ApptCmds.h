// The appointment kind's record commands: "Mark Appointment/Task As Complete" and the
// searches and tags of the appointments concerning the same animal or contact, bound to their
// ids by the kind's command tables; and its record menus.
#pragma once

#include "ui/Cmd.h"
#include "ui/CmdTable.h"

#include <memory>

class CEnt;
class CEntMenuBuilder;

class CApptEntMarkAsDoneCmd : public CCmd<CEnt> {
public:
    CApptEntMarkAsDoneCmd(CEnt* pEnt, UINT nID);
    // A real appointment (not the register's sample) that is not complete yet.
    BOOL IsEnabled() override;
    void Execute() override;
};

CCmdTables<CEnt> GetApptEntCmds();
std::unique_ptr<CEntMenuBuilder> NewApptMenuBuilder();

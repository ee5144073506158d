// The animal kind's record commands bound to their ids: one table per menu that carries them.
// The kind registers the tables for its records; a command routed to an animal (the selected one,
// the register's sample, a popup row's record) is built from them.
#pragma once

#include "ui/CmdTable.h"

#include <memory>

class CAnimalEnt;
class CEnt;

// The Record menu's and the Tag menu's tables.
CCmdTables<CEnt> GetAnimalEntCmds();

// The command object of the animal's command with that id, from the tables; null for another id.
std::unique_ptr<CCmdBase> NewAnimalEntCmd(CAnimalEnt* pEnt, UINT nID);

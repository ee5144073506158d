// The accounting records' commands bound to their ids: the searches and tags of the records
// concerning the same animal or the same contact.
#pragma once

#include "ui/CmdTable.h"

class CEnt;

CCmdTables<CEnt> GetAcctEntCmds();

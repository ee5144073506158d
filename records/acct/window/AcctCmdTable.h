// The accounting records' commands bound to their ids: the searches and tags of the records
// concerning the same animal or the same contact.
#pragma once

#include "ui/CmdTable.h"

#include <memory>

class CEnt;
class CEntMenuBuilder;

CCmdTables<CEnt> GetAcctEntCmds();
// The record's popup menus: "Associated Records" and "Tag Associated Records" with the two
// subsets, and the linked records (the animal with its breeders and owners, then the payee).
std::unique_ptr<CEntMenuBuilder> NewAcctMenuBuilder();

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
    // Search for the related records (subsets of CMatingEnt), then tag them.
    ID_MATING_SEARCH_CHILDREN = 35235,
    ID_MATING_SEARCH_SAME_FATHER = 35236,
    ID_MATING_SEARCH_SAME_MOTHER = 35237,
    ID_MATING_SEARCH_SAME_PARENTS = 35238,
    ID_MATING_SEARCH_TRIALS_SAME_FATHER = 35239,
    ID_MATING_SEARCH_TRIALS_SAME_MOTHER = 35240,
    ID_MATING_TAG_CHILDREN = 35241,
    ID_MATING_TAG_SAME_FATHER = 35242,
    ID_MATING_TAG_SAME_MOTHER = 35243,
    ID_MATING_TAG_SAME_PARENTS = 35244,
    ID_MATING_TAG_TRIALS_SAME_FATHER = 35245,
    ID_MATING_TAG_TRIALS_SAME_MOTHER = 35246,
    // The parents' shortcuts (F2 and F3, with Ctrl for details and Shift for go to).
    ID_MATING_FATHER_SET = 35318,
    ID_MATING_FATHER_DETAILS = 35319,
    ID_MATING_FATHER_GOTO = 35320,
    ID_MATING_MOTHER_SET = 35321,
    ID_MATING_MOTHER_DETAILS = 35322,
    ID_MATING_MOTHER_GOTO = 35323,
};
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

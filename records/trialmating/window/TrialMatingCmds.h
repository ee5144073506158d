// The trial mating's commands that are built: "Add Mating With Same Parents..." and the searches
// and tags of the related records; their command tables.
#pragma once

#include "ui/Cmd.h"
#include "ui/CmdTable.h"

class CEnt;
class CTrialMatingEnt;

enum ETrialMatingCmd : UINT {
    ID_TRIALMATING_NEW_MATING = 35303,
    ID_TRIALMATING_SEARCH_FIRST = 35304,  // subsets 0 to 4
    ID_TRIALMATING_SEARCH_LAST = 35308,
    ID_TRIALMATING_TAG_FIRST = 35309,  // subsets 0 to 4
    ID_TRIALMATING_TAG_LAST = 35313,
    // The parents' shortcuts (F2 and F3, with Ctrl for details and Shift for go to).
    ID_TRIALMATING_FATHER_SET = 35318,
    ID_TRIALMATING_FATHER_GOTO = 35320,
    ID_TRIALMATING_MOTHER_SET = 35321,
    ID_TRIALMATING_MOTHER_GOTO = 35323,
};

// The mating register's new-record window with the trial mating's parents preset; the trial
// mating itself is not changed.
class CTrialMatingEntCreateMatingCmd : public CCmd<CTrialMatingEnt> {
public:
    CTrialMatingEntCreateMatingCmd(CTrialMatingEnt* pEnt, UINT nID);
    BOOL IsEnabled() override;
    void Execute() override;
};

CCmdTables<CEnt> GetTrialMatingEntCmds();

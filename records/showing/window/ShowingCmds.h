// The show kind's record commands (the searches and tags of the related-record subsets), its
// row of "Detect Database Inconsistencies" and the organising-body picker the follow-ups use.
#pragma once

#include "ui/CmdTable.h"

class CCheckSelDlg;
class CEnt;
class CReg;

CCmdTables<CEnt> GetShowingEntCmds();
void AddShowingCheckOptions(CCheckSelDlg& dlg);
// The "Select ~organising~ body" window on the contacts; ENTRY_NONE when cancelled.
int PickShowOrganisingBody(CReg& contacts);

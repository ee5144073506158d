// The contact's record commands: adding an animal, appointment or accounting record already
// linked to the contact, searching for and tagging the records that concern it, sending it an
// e-mail and visiting its web site; their command tables, and the check option of the contact
// register.
#pragma once

#include "resources/contact/ids/ContactCommands.h"

#include "ui/Cmd.h"
#include "ui/CmdTable.h"

class CCheckSelDlg;
class CContactEnt;
class CEnt;

// A record that is not the register's prototype.
BOOL IsRealContact(const CContactEnt* pEnt);

// "~Animal~ Bred By...", "~Animal~ Owned By...", "Appointment/Task Concerning..." and
// "Accounting Record Concerning...": the target kind's new-record window with the link to the
// contact preset; a kind this program does not have yet is said so.
class CContactEntCreateRecordCmd : public CCmd<CContactEnt> {
public:
    CContactEntCreateRecordCmd(CContactEnt* pEnt, UINT nID);
    BOOL IsEnabled() override;
    void Execute() override;
};

// "Send Email...": the mail program on a new message to the contact's address.
class CContactEntSendEmailCmd : public CCmd<CContactEnt> {
public:
    CContactEntSendEmailCmd(CContactEnt* pEnt, UINT nID);
    BOOL IsEnabled() override;
    // Only a plain address is opened and kept in the recent addresses; any other is refused.
    void Execute() override;
};

// "Visit Website...": the contact's web site in the browser.
class CContactEntVisitWebSiteCmd : public CCmd<CContactEnt> {
public:
    CContactEntVisitWebSiteCmd(CContactEnt* pEnt, UINT nID);
    BOOL IsEnabled() override;
    // Only an http or https address (or a bare host, which gets "http://") is opened and kept in
    // the recent web sites; any other is refused.
    void Execute() override;
};

// The search and tag commands of the related-record subsets.
class CContactSubsetCmd : public CCmd<CContactEnt> {
public:
    CContactSubsetCmd(CContactEnt* pEnt, UINT nID);
    BOOL IsEnabled() override;
    void Execute() override;

private:
    int m_nSubset = -1;
    BOOL m_bTag = FALSE;
};

CCmdTables<CEnt> GetContactEntCmds();
// The contact register's row of "Detect Database Inconsistencies".
void AddContactCheckOptions(CCheckSelDlg& dlg);

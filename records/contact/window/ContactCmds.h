// The contact's record commands: adding an animal, appointment or accounting record already
// linked to the contact, searching for and tagging the records that concern it, sending it an
// e-mail and visiting its web site; their command tables, and the check option of the contact
// register.
#pragma once

#include "ui/Cmd.h"
#include "ui/CmdTable.h"

class CCheckSelDlg;
class CContactEnt;
class CEnt;

enum EContactCmd : UINT {
    ID_CONTACT_NEW_ANIMAL_OWNED = 33128,
    ID_CONTACT_NEW_APPT = 33129,
    ID_CONTACT_SEARCH_OWNED = 33130,
    ID_CONTACT_SEARCH_APPTS = 33131,
    ID_CONTACT_SEND_EMAIL = 33132,
    ID_CONTACT_TAG_OWNED = 33133,
    ID_CONTACT_TAG_APPTS = 33134,
    ID_CONTACT_VISIT_WEBSITE = 33135,
    ID_CONTACT_NEW_ACCT = 35203,
    ID_CONTACT_NEW_ANIMAL_BRED = 35204,
    ID_CONTACT_SEARCH_ACCTS = 35205,
    ID_CONTACT_SEARCH_BRED = 35206,
    ID_CONTACT_SEARCH_PURCHASED = 35207,
    ID_CONTACT_SEARCH_SOLD = 35208,
    ID_CONTACT_SEARCH_VACCINATIONS = 35209,
    ID_CONTACT_SEARCH_SHOWINGS = 35211,
    ID_CONTACT_SEARCH_VETRECS = 35212,
    ID_CONTACT_TAG_ACCTS = 35213,
    ID_CONTACT_TAG_BRED = 35214,
    ID_CONTACT_TAG_PURCHASED = 35215,
    ID_CONTACT_TAG_SOLD = 35216,
    ID_CONTACT_TAG_VACCINATIONS = 35217,
    ID_CONTACT_TAG_SHOWINGS = 35219,
    ID_CONTACT_TAG_VETRECS = 35220,
};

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

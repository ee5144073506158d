// The database's own users: the people it is kept for, each a title, forenames and surname. A
// contact with the same three names (letter case ignored) belongs to an own user; the first own
// user is the database owner, whose name, address and numbers the "<$LicencedUser...>" codes of
// letters print. The names are kept in the settings store.
#pragma once

#include "platform/base/String.h"

#include <vector>

class CPvDoc;

struct SOwnUser {
    CString title;
    CString forenames;
    CString surname;
};

std::vector<SOwnUser> GetOwnUsers();
void SetOwnUsers(const std::vector<SOwnUser>& users);
// The own user with these names (case ignored, a missing name counting as empty); -1 for none.
int FindOwnerName(const CString& title, const CString& forenames, const CString& surname);

// On opening a database: Hidden1 is set on the contacts of the own users and cleared on every
// other contact, without marking the database changed. No contact is made.
void EnsureOwnerContactRecords(CPvDoc& doc);
// The text of "<$LicencedUser...>" (name without the "$": "LicencedUserFullName",
// "LicencedUserAddress", "LicencedUserPhone", "LicencedUserFax", "LicencedUserEmail",
// "LicencedUserWebsite") from the database owner's contact; FALSE for another name. Empty when
// the owner has no contact.
BOOL GetLicencedUserCode(CPvDoc& doc, const CString& name, CString& value);

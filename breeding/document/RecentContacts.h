// The recently used e-mail addresses and web sites of a database: each item names the contact
// it was used for (title, forenames, surname) and the address, most recent first, at most nine,
// kept in the database's settings.
#pragma once

#include "platform/base/String.h"

class CPvDoc;

// The packed list "a", title, forenames, surname, address.
CString MakeRecentContactItem(const CString& title, const CString& forename, const CString& surname,
                              const CString& address);
// An item that is not that form gives four empty texts.
void ParseRecentContactItem(const CString& item, CString& title, CString& forename, CString& surname, CString& address);
// "Title Forenames Surname (address)" with every "&" doubled, so that a menu shows it as it
// is; empty for an item without an address.
CString GetRecentContactMenuText(const CString& item);
// The contact of that name (an empty part must be unset in the contact), found through the
// contacts' uniqueness index; ENTRY_NONE when there is none.
int FindContactByName(CPvDoc& doc, const CString& title, const CString& forename, const CString& surname);

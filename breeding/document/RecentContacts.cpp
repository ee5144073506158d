/*
 * Turns a contact's name and address into one packed text for the recently used lists, and back
 * again for menus. Packing and parsing must agree on the marker and the order of the five parts. A
 * contact is looked up again by its name, since the items hold no entry number.
 */
#include "breeding/document/RecentContacts.h"

#include "foundation/CharTables.h"
#include "foundation/PackedArray.h"
#include "foundation/TextUtil.h"

#include "database/FieldIds.h"
#include "database/RegIndex.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocSettings.h"
#include "records/RegisterNumbers.h"
#include "records/contact/ContactEnt.h"

CString MakeRecentContactItem(const CString& title, const CString& forename, const CString& surname,
                              const CString& address)
{
    CStringArray items;
    // The first part marks the form of the item; ParseRecentContactItem refuses an item that
    // starts with anything else.
    items.Add("a");
    items.Add(title);
    items.Add(forename);
    items.Add(surname);
    items.Add(address);
    return PackStringArray(items);
}

void ParseRecentContactItem(const CString& item, CString& title, CString& forename, CString& surname, CString& address)
{
    CStringArray items;
    // The size is checked before the parts are read. On any mismatch all four results are emptied,
    // so the caller never keeps values from an earlier item.
    if (UnpackStringArray(item, items) && items.GetSize() == 5 && items[0] == "a") {
        title = items[1];
        forename = items[2];
        surname = items[3];
        address = items[4];
        return;
    }
    title.Empty();
    forename.Empty();
    surname.Empty();
    address.Empty();
}

CString GetRecentContactMenuText(const CString& item)
{
    CString title, forename, surname, address;
    ParseRecentContactItem(item, title, forename, surname, address);
    // This catches an item that could not be parsed as well as one stored without an address.
    if (address.IsEmpty())
        return CString();
    CString text;
    text.Format("%s (%s)", JoinWithSpaces(title, forename, surname).GetString(), address.GetString());
    // Done on the finished text, so an "&" in the name is doubled as well as one in the address:
    // "A & B" becomes "A && B".
    text.Replace("&", "&&");
    return text;
}

int FindContactByName(CPvDoc& doc, const CString& title, const CString& forename, const CString& surname)
{
    CReg& contacts = *doc.GetReg(breg_contacts);
    CRegIndex* pIndex = contacts.FindIndex("d-uniq");
    if (!pIndex)
        pIndex = contacts.FindIndex("s-c-unique");
    // With neither index there is no slower search through the entries; the contact counts as not
    // found.
    if (!pIndex)
        return ENTRY_NONE;
    CEntMatchData search;
    MakeContactNameMatchData(search, title, forename, surname);
    const int pos = pIndex->FindMatch(search, 0, ENTRY_NONE);
    // FindMatch gives a position in the index, which GetEntryAt turns into the entry number
    // callers need.
    return pos < 0 ? ENTRY_NONE : pIndex->GetEntryAt(pos);
}

void CPvDoc::AddRecentEmailAddress(const CString& title, const CString& forename, const CString& surname,
                                   const CString& address)
{
    // The item joins the list in the database's settings; CPvDocSettings::Persist is what writes
    // that list to the store.
    GetPvSettings().m_recentEmailAddresses.Add(MakeRecentContactItem(title, forename, surname, address));
}

void CPvDoc::AddRecentWebSite(const CString& title, const CString& forename, const CString& surname,
                              const CString& address)
{
    GetPvSettings().m_recentWebSites.Add(MakeRecentContactItem(title, forename, surname, address));
}

/*
 * Builds the contact's menu entries, both for popups and for the main window's Record, Tag and
 * Tools menus. Fixed item tables give IDs and texts in menu order, Entries turns them into menu
 * entries with the user's terms filled in, and the builder's methods hang them into the menu they
 * are given. Items for web site and e-mail are also bound to the contact's register and entry
 * number. The IDs are the ones the command tables in ContactCmds.cpp serve, so a new item needs a
 * row there too.
 */
#include "records/contact/window/ContactEntMenus.h"

#include "platform/base/Settings.h"

#include "resources/registers/ids/RegViewCommands.h"

#include "foundation/Terms.h"

#include "database/Ent.h"

#include "records/contact/window/ContactCmds.h"

namespace {
// A row of a menu table. The text is null for a separator, and terms between ~ signs are replaced
// when the entries are built, not here.
struct SItem {
    UINT nID;  // 0: a separator
    const char* text;
};
// The separator parts the four animal subsets from the records of other kinds.
const SItem kAssociated[] = {
    {ID_CONTACT_SEARCH_OWNED, "~Animals~ Owned By"},
    {ID_CONTACT_SEARCH_BRED, "~Animals~ Bred By"},
    {ID_CONTACT_SEARCH_PURCHASED, "~Animals~ Purchased From"},
    {ID_CONTACT_SEARCH_SOLD, "~Animals~ Sold To"},
    {0, nullptr},
    {ID_CONTACT_SEARCH_VACCINATIONS, "Vaccination Records Where This Contact Is The Vet"},
    {ID_CONTACT_SEARCH_VETRECS, "Vet Records Where This Contact Is The Vet"},
    {ID_CONTACT_SEARCH_APPTS, "Appointments/Tasks Concerning"},
    {ID_CONTACT_SEARCH_ACCTS, "Accounting Records Concerning"},
    {ID_CONTACT_SEARCH_SHOWINGS, "Show Records Where This Contact Is The Class Judge"},
};
// The same texts in the same order as kAssociated, but with the tag IDs. A subset added to one
// table belongs in the other as well, and in kSubsets of ContactCmds.cpp.
const SItem kTag[] = {
    {ID_CONTACT_TAG_OWNED, "~Animals~ Owned By"},
    {ID_CONTACT_TAG_BRED, "~Animals~ Bred By"},
    {ID_CONTACT_TAG_PURCHASED, "~Animals~ Purchased From"},
    {ID_CONTACT_TAG_SOLD, "~Animals~ Sold To"},
    {0, nullptr},
    {ID_CONTACT_TAG_VACCINATIONS, "Vaccination Records Where This Contact Is The Vet"},
    {ID_CONTACT_TAG_VETRECS, "Vet Records Where This Contact Is The Vet"},
    {ID_CONTACT_TAG_APPTS, "Appointments/Tasks Concerning"},
    {ID_CONTACT_TAG_ACCTS, "Accounting Records Concerning"},
    {ID_CONTACT_TAG_SHOWINGS, "Show Records Where This Contact Is The Class Judge"},
};
const SItem kCreate[] = {
    {ID_CONTACT_NEW_APPT, "Appointment/Task Concerning..."},
    {ID_CONTACT_NEW_ACCT, "Accounting Record Concerning..."},
    {ID_CONTACT_NEW_ANIMAL_BRED, "~Animal~ Bred By..."},
    {ID_CONTACT_NEW_ANIMAL_OWNED, "~Animal~ Owned By..."},
};

// Builds a new list on each call, so the texts follow the terms in force at that moment. A
// separator row becomes an entry with ID 0 and an empty text; its null text must not reach
// ExpandTerms.
std::vector<CEntMenuEntry> Entries(const SItem* pItems, size_t n)
{
    std::vector<CEntMenuEntry> entries;
    for (size_t i = 0; i < n; ++i)
        entries.push_back({pItems[i].nID, pItems[i].text ? ExpandTerms(pItems[i].text) : CString()});
    return entries;
}
}  // namespace

std::vector<CEntMenuEntry> GetContactSubsetMenuEntries(BOOL bTag)
{
    return bTag ? Entries(kTag, std::size(kTag)) : Entries(kAssociated, std::size(kAssociated));
}

std::vector<CEntMenuEntry> GetContactCreateMenuEntries()
{
    return Entries(kCreate, std::size(kCreate));
}

// Adds to a menu that may already hold another record's items, so the separator is put in only
// when something stands before it.
void CContactEntMenuBuilder::AddKindPopupItems(CEnt& ent, CMenu& menu)
{
    // A contact's own popup, and the popup of a link that shows it: its web site and e-mail.
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    AppendItem(menu, ID_CONTACT_VISIT_WEBSITE, "Visit Website...");
    // The popup may belong to a record that merely links to this contact, so the item is bound to
    // the contact's own register and entry number.
    Bind(menu.m_hMenu, ID_CONTACT_VISIT_WEBSITE, ent.GetReg(), ent.GetEntryNo());
    AppendItem(menu, ID_CONTACT_SEND_EMAIL, "Send Email...");
    Bind(menu.m_hMenu, ID_CONTACT_SEND_EMAIL, ent.GetReg(), ent.GetEntryNo());
}

// Puts all three submenus into the one popup. In the main window they are split between the Record
// menu and the Tag menu.
void CContactEntMenuBuilder::AddRelationMenus(CEnt& ent, CMenu& menu)
{
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    AddAssociatedRecordsMenuItem(ent, menu, GetContactSubsetMenuEntries(FALSE));
    AddAddAssociatedRecordMenuItem(ent, menu, GetContactCreateMenuEntries());
    AddTagAssociatedRecordsMenuItem(ent, menu, GetContactSubsetMenuEntries(TRUE));
}

// The advanced items appear only when there is a data entry submenu and the simplified window is
// in use. A setting never stored counts as 1, the same default as in ChooseContactWindowLayout;
// the two must agree or the menu would not match the window that opens.
void CContactEntMenuBuilder::FillRecordMenu(CEnt& ent, CMenu& menu, CMenu* pDataEntry, CMenu*)
{
    // The full window stays at hand while the standard one is the default.
    if (pDataEntry && CProfile::Get().GetProfileInt("Preferences", "UseSimplifiedContactEntSheet", 1)) {
        pDataEntry->AppendMenu(MF_SEPARATOR);
        pDataEntry->AppendMenu(MF_STRING, ID_REGVIEW_EDIT_ADVANCED_ADD_RECORD, "Advanced Data Entry: Add Record...");
        pDataEntry->AppendMenu(MF_STRING, ID_REGVIEW_EDIT_ADVANCED_CLONE_RECORD,
                               "Advanced Data Entry: Duplicate Record...");
        pDataEntry->AppendMenu(MF_STRING, ID_REGVIEW_EDIT_ADVANCED_UPDATE_RECORD,
                               "Advanced Data Entry: Update Record...");
    }
    AddAssociatedRecordsMenuItem(ent, menu, GetContactSubsetMenuEntries(FALSE));
    AddAddAssociatedRecordMenuItem(ent, menu, GetContactCreateMenuEntries());
    // The fill methods end with a separator, to part the contact's items from what is appended
    // after them, whereas the popup methods above begin with one.
    menu.AppendMenu(MF_SEPARATOR);
}

void CContactEntMenuBuilder::FillTagMenu(CEnt& ent, CMenu& menu, CMenu*)
{
    AddTagAssociatedRecordsMenuItem(ent, menu, GetContactSubsetMenuEntries(TRUE));
    menu.AppendMenu(MF_SEPARATOR);
}

// The same two commands as in the popup, in the opposite order and bound in the same way.
void CContactEntMenuBuilder::FillToolsMenu(CEnt& ent, CMenu& menu, CMenu*)
{
    AppendItem(menu, ID_CONTACT_SEND_EMAIL, "Send Email...");
    Bind(menu.m_hMenu, ID_CONTACT_SEND_EMAIL, ent.GetReg(), ent.GetEntryNo());
    AppendItem(menu, ID_CONTACT_VISIT_WEBSITE, "Visit Website...");
    Bind(menu.m_hMenu, ID_CONTACT_VISIT_WEBSITE, ent.GetReg(), ent.GetEntryNo());
    menu.AppendMenu(MF_SEPARATOR);
}

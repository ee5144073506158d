/*
 * Keeps the own users as one packed list in the settings store and links them to contact records
 * by name. The names are read from the store at each call, so a change made by SetOwnUsers counts
 * from the next look-up on. EnsureOwnerContactRecords brings the mark on the contacts into line
 * with that list when a database is opened. GetLicencedUserCode takes the first user of the list,
 * so the order of the names matters.
 */
#include "breeding/document/OwnUsers.h"

#include "platform/base/Settings.h"

#include "foundation/PackedArray.h"

#include "database/EntMatchData.h"
#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/RecentContacts.h"
#include "records/RegisterNumbers.h"
#include "records/contact/ContactEnt.h"

namespace {
constexpr char kSection[] = "OwnUsers";
constexpr char kKey[] = "Names";

CString TextOf(CEnt& ent, EField field)
{
    return ent.IsFieldEmpty(field) ? CString() : ent.GetTextFieldVal(field);
}
}  // namespace

std::vector<SOwnUser> GetOwnUsers()
{
    std::vector<SOwnUser> users;
    CStringArray items;
    // A stored list that does not unpack, or whose length is no whole number of names, is none.
    if (!UnpackStringArray(CProfile::Get().GetProfileString(kSection, kKey, ""), items) || items.GetSize() % 3 != 0)
        return users;
    // Six items make two users; seven were refused above, as no one could tell which name is
    // lacking.
    for (INT_PTR i = 0; i + 2 < items.GetSize(); i += 3)
        users.push_back({items[i], items[i + 1], items[i + 2]});
    return users;
}

void SetOwnUsers(const std::vector<SOwnUser>& users)
{
    CStringArray items;
    for (const SOwnUser& u : users) {
        items.Add(u.title);
        items.Add(u.forenames);
        items.Add(u.surname);
    }
    // The whole list is replaced, so an empty vector removes every own user.
    CProfile::Get().WriteProfileString(kSection, kKey, PackStringArray(items));
}

int FindOwnerName(const CString& title, const CString& forenames, const CString& surname)
{
    // All three names must match, and the first match wins. The result is a position in the stored
    // list, valid only until the list is next written.
    const std::vector<SOwnUser> users = GetOwnUsers();
    for (size_t i = 0; i < users.size(); ++i)
        if (users[i].title.CompareNoCase(title) == 0 && users[i].forenames.CompareNoCase(forenames) == 0 &&
            users[i].surname.CompareNoCase(surname) == 0)
            return static_cast<int>(i);
    return -1;
}

void EnsureOwnerContactRecords(CPvDoc& doc)
{
    if (doc.GetRegCount() <= breg_contacts)
        return;
    CReg& contacts = *doc.GetReg(breg_contacts);
    if (!contacts.GetConfig() || !contacts.GetConfig()->m_fields.Contains(c_flag_islicenceduser))
        return;
    // The own users' contacts, found as the look-ups by name find them.
    CDWordArray owners;
    for (const SOwnUser& u : GetOwnUsers()) {
        // A user without a contact adds nothing to the owners; no record is made for him.
        const int n = FindContactByName(doc, u.title, u.forenames, u.surname);
        if (n != ENTRY_NONE)
            owners.Add(DWORD(n));
    }
    auto isOwner = [&](int n) {
        for (INT_PTR i = 0; i < owners.GetSize(); ++i)
            if (int(owners[i]) == n)
                return true;
        return false;
    };
    // The differences are collected first and written after the walk, so no record is edited while
    // the iterator runs. When nothing differs, no batch is opened at all.
    std::vector<std::pair<int, BOOL>> changes;
    CEntIterator it = CEntIterator::All(&contacts);
    for (int n = it.First(); n != ENTRY_NONE; n = it.Next()) {
        // A damaged record cannot be changed (the user is told of it once): its mark waits for
        // the repair.
        CEnt* pEnt = contacts.GetEnt(n);
        if (!pEnt || pEnt->m_bDamaged)
            continue;
        // An empty field counts as not set, so a contact that never had the mark and needs none is
        // not touched.
        const BOOL bHas = !pEnt->IsFieldEmpty(c_flag_islicenceduser) && pEnt->GetBOOLFieldVal(c_flag_islicenceduser);
        const BOOL bWant = isOwner(n);
        if (bHas != bWant)
            changes.emplace_back(n, bWant);
    }
    if (changes.empty())
        return;
    // A mark kept for the program's lists, not a change of the user's.
    const BOOL bModified = doc.IsModified();
    // Both states are read before the batch and put back after its commit; a database that already
    // had unsaved changes therefore stays modified.
    const BOOL bRegModified = contacts.IsModified();
    {
        CRegDocBatch batch(&doc, changes_bulk);
        for (auto [n, bWant] : changes) {
            // The change is made on an editing copy and takes effect when that is stored; a record
            // that gives no copy is passed over.
            CEnt* pCopy = contacts.BeginEditEnt(n);
            if (!pCopy)
                continue;
            pCopy->GetFieldValForEdit(c_flag_islicenceduser);
            pCopy->SetBOOLFieldVal(c_flag_islicenceduser, bWant);
            contacts.StoreEditedEnt(pCopy);
        }
        batch.Commit();
    }
    contacts.SetModified(bRegModified);
    doc.SetModifiedFlag(bModified);
}

BOOL GetLicencedUserCode(CPvDoc& doc, const CString& name, CString& value)
{
    static const std::pair<const char*, EField> kCodes[] = {
        {"LicencedUserFullName", x_fullcontactname}, {"LicencedUserAddress", c_strmulti_addr},
        {"LicencedUserPhone", c_strtel_phone},       {"LicencedUserFax", c_strtel_fax},
        {"LicencedUserEmail", c_stremail_email},     {"LicencedUserWebsite", c_strwebsite_website},
    };
    EField field = FIELD_NONE;
    for (const auto& [code, f] : kCodes)
        if (name.CompareNoCase(code) == 0)
            field = f;
    // FALSE means only that the name is none of these codes, and CPvDoc::GetGlobalTokenValue then
    // asks its base class. A known code returns TRUE even when the owner or the contact is
    // missing, and prints as empty text.
    if (field == FIELD_NONE)
        return FALSE;
    value.Empty();
    const std::vector<SOwnUser> users = GetOwnUsers();
    if (users.empty() || doc.GetRegCount() <= breg_contacts)
        return TRUE;
    const int n = FindContactByName(doc, users[0].title, users[0].forenames, users[0].surname);
    auto* pOwner = n != ENTRY_NONE ? dynamic_cast<CContactEnt*>(doc.GetReg(breg_contacts)->GetEnt(n)) : nullptr;
    if (!pOwner)
        return TRUE;
    // The full name is put together by the contact, while the other codes read a single field,
    // where an empty one gives an empty text.
    value = field == x_fullcontactname ? pOwner->GetFullName() : TextOf(*pOwner, field);
    return TRUE;
}

/*
 * Builds the record, popup and tag menus of a care kind from the commands, subsets and link fields
 * in m_data. The popup methods put a separator before their items if the menu already has some,
 * while the Fill methods end with one. The linked records go one step beyond the animal link, to
 * the contacts named in the animal's own record.
 */
#include "records/appt/window/CareKindMenus.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "records/animal/AnimalPrefs.h"

void CCareKindMenus::AddKindPopupItems(CEnt& ent, CMenu& menu)
{
    (void)ent;
    // A kind without its own command adds no separator either.
    if (!m_data.nKindCommand)
        return;
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, m_data.nKindCommand, m_data.pszKindCommand);
}

void CCareKindMenus::AddRelationMenus(CEnt& ent, CMenu& menu)
{
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    AddAssociatedRecordsMenuItem(ent, menu, m_data.subsets);
    AddTagAssociatedRecordsMenuItem(ent, menu, m_data.tags);
    AddCareLinkedRecordsMenu(ent, menu);
}

void CCareKindMenus::FillRecordMenu(CEnt& ent, CMenu& menu, CMenu*, CMenu*)
{
    if (m_data.nKindCommand) {
        menu.AppendMenu(MF_STRING, m_data.nKindCommand, m_data.pszKindCommand);
        menu.AppendMenu(MF_SEPARATOR);
    }
    AddAssociatedRecordsMenuItem(ent, menu, m_data.subsets);
    AddCareLinkedRecordsMenu(ent, menu);
    menu.AppendMenu(MF_SEPARATOR);
}

void CCareKindMenus::FillTagMenu(CEnt& ent, CMenu& menu, CMenu*)
{
    AddTagAssociatedRecordsMenuItem(ent, menu, m_data.tags);
    menu.AppendMenu(MF_SEPARATOR);
}

void CCareKindMenus::AddCareLinkedRecordsMenu(CEnt& ent, CMenu& menu)
{
    // Without a stored preference the simplified sheet is assumed, which leaves out breeders and
    // owners 2 and 3.
    const BOOL bSimplified = animalpref::GetInt("UseSimplifiedAnimalEntSheet", 1) != 0;
    const EField a = m_data.animalLink;
    std::vector<CEntLinkMenuEntry> all;
    all.push_back({a});
    all.push_back({a, a_refcontact_breeder});
    if (!bSimplified) {
        all.push_back({a, a_refcontact_breeder2});
        all.push_back({a, a_refcontact_breeder3});
    }
    all.push_back({a, a_refcontact_owner});
    if (!bSimplified) {
        all.push_back({a, a_refcontact_owner2});
        all.push_back({a, a_refcontact_owner3});
    }
    all.push_back({});
    all.push_back({m_data.contactLink});

    // Only the links that are set; the separator only between two groups that kept some.
    CReg* pReg = ent.GetReg();
    CRegDoc* pDoc = pReg ? pReg->GetDoc() : nullptr;
    auto isSet = [&](const CEntLinkMenuEntry& e) {
        if (ent.IsFieldEmpty(e.field))
            return false;
        if (!e.secondField)
            return true;
        // Register 1 holds the animals. If the linked animal is not allocated, its breeder and
        // owner entries are dropped, while the animal link itself still counts as set.
        CReg* pAnimals = pDoc && pDoc->GetRegCount() > 1 ? pDoc->GetReg(1) : nullptr;
        const int linked = ent.GetRefFieldVal(e.field);
        CEnt* pLinked = pAnimals && pAnimals->IsEntAllocated(linked) ? pAnimals->GetEnt(linked) : nullptr;
        return pLinked && pLinked->HasField(e.secondField) && !pLinked->IsFieldEmpty(e.secondField);
    };
    std::vector<CEntLinkMenuEntry> shown;
    bool bPendingSeparator = false;
    for (const CEntLinkMenuEntry& e : all) {
        // An entry without a field is the separator. It is held back until a later entry is shown,
        // so a menu with only the contact does not start with a line, and one with only the animal
        // does not end with one.
        if (!e.field) {
            bPendingSeparator = !shown.empty();
            continue;
        }
        if (!isSet(e))
            continue;
        if (bPendingSeparator)
            shown.push_back({});
        bPendingSeparator = false;
        shown.push_back(e);
    }
    CMenu linked;
    linked.CreatePopupMenu();
    AppendLinkedRecordMenus(ent, linked, int(shown.size()), shown.data());
    // Detach gives up the menu handle, so the local CMenu does not destroy it on return.
    AddLinkedRecordsMenu(menu, linked.Detach());
}

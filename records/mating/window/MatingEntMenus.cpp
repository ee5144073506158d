#include "records/mating/window/MatingEntMenus.h"

#include "platform/base/Settings.h"

#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"
#include "records/mating/window/MatingCmds.h"
#include "records/mating/window/MatingPopCmds.h"

namespace {
struct SItem {
    UINT nID;  // 0: a separator
    const char* text;
};
const SItem kAssociated[] = {
    {ID_MATING_SEARCH_CHILDREN, "~Children~"},
    {0, nullptr},
    {ID_MATING_SEARCH_SAME_FATHER, "Matings With The Same ~Father~"},
    {ID_MATING_SEARCH_SAME_MOTHER, "Matings With The Same ~Mother~"},
    {ID_MATING_SEARCH_SAME_PARENTS, "Matings With The Same Parents"},
    {0, nullptr},
    {ID_MATING_SEARCH_TRIALS_SAME_FATHER, "Trial Matings With The Same ~Father~"},
    {ID_MATING_SEARCH_TRIALS_SAME_MOTHER, "Trial Matings With The Same ~Mother~"},
};
const SItem kTag[] = {
    {ID_MATING_TAG_CHILDREN, "~Children~"},
    {0, nullptr},
    {ID_MATING_TAG_SAME_FATHER, "Matings With The Same ~Father~"},
    {ID_MATING_TAG_SAME_MOTHER, "Matings With The Same ~Mother~"},
    {ID_MATING_TAG_SAME_PARENTS, "Matings With The Same Parents"},
    {0, nullptr},
    {ID_MATING_TAG_TRIALS_SAME_FATHER, "Trial Matings With The Same ~Father~"},
    {ID_MATING_TAG_TRIALS_SAME_MOTHER, "Trial Matings With The Same ~Mother~"},
};

// The parents, then the contacts each parent links to; the short list while the animal window
// is the simplified one.
const CEntLinkMenuEntry kFullLinks[] = {
    {m_refanimal_father},
    {m_refanimal_father, a_refcontact_breeder},
    {m_refanimal_father, a_refcontact_breeder2},
    {m_refanimal_father, a_refcontact_breeder3},
    {m_refanimal_father, a_refcontact_owner},
    {m_refanimal_father, a_refcontact_owner2},
    {m_refanimal_father, a_refcontact_owner3},
    {},
    {m_refanimal_mother},
    {m_refanimal_mother, a_refcontact_breeder},
    {m_refanimal_mother, a_refcontact_breeder2},
    {m_refanimal_mother, a_refcontact_breeder3},
    {m_refanimal_mother, a_refcontact_owner},
    {m_refanimal_mother, a_refcontact_owner2},
    {m_refanimal_mother, a_refcontact_owner3},
};
const CEntLinkMenuEntry kSimplifiedLinks[] = {
    {m_refanimal_father}, {m_refanimal_father, a_refcontact_breeder}, {m_refanimal_father, a_refcontact_owner}, {},
    {m_refanimal_mother}, {m_refanimal_mother, a_refcontact_breeder}, {m_refanimal_mother, a_refcontact_owner},
};

std::vector<CEntMenuEntry> Entries(const SItem* pItems, size_t n)
{
    std::vector<CEntMenuEntry> entries;
    for (size_t i = 0; i < n; ++i)
        entries.push_back({pItems[i].nID, pItems[i].text ? ExpandTerms(pItems[i].text) : CString()});
    return entries;
}

// A parent's link, and the parent's own link when one is named, both set.
bool IsLinkSet(CEnt& ent, const CEntLinkMenuEntry& link)
{
    const int nParent = ent.GetRefOrDefault(link.field, ENTRY_NONE);
    if (nParent == ENTRY_NONE)
        return false;
    if (!link.secondField)
        return true;
    CRegDoc* pDoc = ent.GetReg() ? ent.GetReg()->GetDoc() : nullptr;
    CReg* pAnimals = pDoc && breg_animals < pDoc->GetRegCount() ? pDoc->GetReg(breg_animals) : nullptr;
    CEnt* pParent = pAnimals && pAnimals->IsEntAllocated(nParent) ? pAnimals->GetEnt(nParent) : nullptr;
    return pParent && pParent->GetRefOrDefault(link.secondField, ENTRY_NONE) != ENTRY_NONE;
}

// Only the set links, with a separator between the parents when both have some.
std::vector<CEntLinkMenuEntry> SetLinks(CEnt& ent, const CEntLinkMenuEntry* pEntries, size_t n)
{
    std::vector<CEntLinkMenuEntry> kept;
    bool bSeparator = false;
    for (size_t i = 0; i < n; ++i) {
        if (!pEntries[i].field) {
            bSeparator = !kept.empty();
            continue;
        }
        if (!IsLinkSet(ent, pEntries[i]))
            continue;
        if (bSeparator)
            kept.push_back({});
        bSeparator = false;
        kept.push_back(pEntries[i]);
    }
    return kept;
}
}  // namespace

std::vector<CEntMenuEntry> GetMatingSubsetMenuEntries(BOOL bTag)
{
    return bTag ? Entries(kTag, std::size(kTag)) : Entries(kAssociated, std::size(kAssociated));
}

void CMatingEntMenuBuilder::AppendParentMenus(CEnt& ent, CMenu& menu)
{
    // Set/change, details and go to; the keys are those of the main window's accelerators.
    static const struct {
        const char* title;
        UINT nFirst;
        const char* texts[3];
    } kParents[] = {
        {"~Father~", ID_MATING_FATHER_SET, {"Set/Change...\tF2", "Details...\tCtrl+F2", "Go To...\tShift+F2"}},
        {"~Mother~", ID_MATING_MOTHER_SET, {"Set/Change...\tF3", "Details...\tCtrl+F3", "Go To...\tShift+F3"}},
    };
    for (const auto& parent : kParents) {
        CMenu sub;
        sub.CreatePopupMenu();
        for (UINT i = 0; i < 3; ++i) {
            AppendItem(sub, parent.nFirst + i, parent.texts[i]);
            Bind(sub.m_hMenu, parent.nFirst + i, ent.GetReg(), ent.GetEntryNo());
        }
        AppendPopup(menu, sub.Detach(), parent.title);
    }
}

void CMatingEntMenuBuilder::AppendParentLinkedRecords(CEnt& ent, CMenu& menu)
{
    const bool bSimplified = CProfile::Get().GetProfileInt("Preferences", "UseSimplifiedAnimalEntSheet", 1) != 0;
    const std::vector<CEntLinkMenuEntry> links = bSimplified
                                                     ? SetLinks(ent, kSimplifiedLinks, std::size(kSimplifiedLinks))
                                                     : SetLinks(ent, kFullLinks, std::size(kFullLinks));
    CMenu linked;
    linked.CreatePopupMenu();
    AppendLinkedRecordMenus(ent, linked, static_cast<int>(links.size()), links.data());
    AddLinkedRecordsMenu(menu, linked.Detach());
}

void CMatingEntMenuBuilder::AppendPopulationMenu(CEnt& ent, CMenu& menu)
{
    CMenu sub;
    sub.CreatePopupMenu();
    AppendItem(sub, ID_MATING_POP_FOUNDER_METRICS, "Founder Metrics For This ~Mating~...");
    AppendItem(sub, ID_MATING_POP_RELATIONSHIP_MATRIX, "Relationship/Kinship Matrix For This ~Mating~...");
    for (UINT nID : {ID_MATING_POP_FOUNDER_METRICS, ID_MATING_POP_RELATIONSHIP_MATRIX})
        Bind(sub.m_hMenu, nID, ent.GetReg(), ent.GetEntryNo());
    AppendPopup(menu, sub.Detach(), "Population Analysis");
}

void CMatingEntMenuBuilder::AddKindPopupItems(CEnt& ent, CMenu& menu)
{
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    AppendItem(menu, ID_MATING_LITTER_MATES, "~Litter~ Mates...");
    Bind(menu.m_hMenu, ID_MATING_LITTER_MATES, ent.GetReg(), ent.GetEntryNo());
    AppendPopulationMenu(ent, menu);
}

void CMatingEntMenuBuilder::AddRelationMenus(CEnt& ent, CMenu& menu)
{
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    AppendParentMenus(ent, menu);
    AddAssociatedRecordsMenuItem(ent, menu, GetMatingSubsetMenuEntries(FALSE));
    AddTagAssociatedRecordsMenuItem(ent, menu, GetMatingSubsetMenuEntries(TRUE));
    AppendParentLinkedRecords(ent, menu);
}

void CMatingEntMenuBuilder::FillRecordMenu(CEnt& ent, CMenu& menu, CMenu*, CMenu*)
{
    AppendItem(menu, ID_MATING_LITTER_MATES, "~Litter~ Mates...");
    Bind(menu.m_hMenu, ID_MATING_LITTER_MATES, ent.GetReg(), ent.GetEntryNo());
    AppendPopulationMenu(ent, menu);
    menu.AppendMenu(MF_SEPARATOR);
    AppendParentMenus(ent, menu);
    AddAssociatedRecordsMenuItem(ent, menu, GetMatingSubsetMenuEntries(FALSE));
    AppendParentLinkedRecords(ent, menu);
    menu.AppendMenu(MF_SEPARATOR);
}

void CMatingEntMenuBuilder::FillTagMenu(CEnt& ent, CMenu& menu, CMenu*)
{
    AddTagAssociatedRecordsMenuItem(ent, menu, GetMatingSubsetMenuEntries(TRUE));
    menu.AppendMenu(MF_SEPARATOR);
}

#include "records/trialmating/window/TrialMatingEntMenus.h"

#include "platform/base/Settings.h"

#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"
#include "records/mating/window/MatingPopCmds.h"
#include "records/trialmating/window/TrialMatingCmds.h"

namespace {
struct SItem {
    UINT nID;  // 0: a separator
    const char* text;
};
const char* const kSubsetTexts[] = {
    "Matings With The Same Parents",        "Matings With The Same ~Father~",       "Matings With The Same ~Mother~",
    "Trial Matings With The Same ~Father~", "Trial Matings With The Same ~Mother~",
};
static_assert(std::size(kSubsetTexts) == ID_TRIALMATING_SEARCH_LAST - ID_TRIALMATING_SEARCH_FIRST + 1);

// The parents, then the contacts each parent links to; the short list while the animal window
// is the simplified one.
const CEntLinkMenuEntry kFullLinks[] = {
    {tm_refanimal_father},
    {tm_refanimal_father, a_refcontact_breeder},
    {tm_refanimal_father, a_refcontact_breeder2},
    {tm_refanimal_father, a_refcontact_breeder3},
    {tm_refanimal_father, a_refcontact_owner},
    {tm_refanimal_father, a_refcontact_owner2},
    {tm_refanimal_father, a_refcontact_owner3},
    {},
    {tm_refanimal_mother},
    {tm_refanimal_mother, a_refcontact_breeder},
    {tm_refanimal_mother, a_refcontact_breeder2},
    {tm_refanimal_mother, a_refcontact_breeder3},
    {tm_refanimal_mother, a_refcontact_owner},
    {tm_refanimal_mother, a_refcontact_owner2},
    {tm_refanimal_mother, a_refcontact_owner3},
};
const CEntLinkMenuEntry kSimplifiedLinks[] = {
    {tm_refanimal_father}, {tm_refanimal_father, a_refcontact_breeder}, {tm_refanimal_father, a_refcontact_owner}, {},
    {tm_refanimal_mother}, {tm_refanimal_mother, a_refcontact_breeder}, {tm_refanimal_mother, a_refcontact_owner},
};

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

std::vector<CEntMenuEntry> GetTrialMatingSubsetMenuEntries(BOOL bTag)
{
    // The matings, a separator, then the trial matings.
    const UINT nFirst = bTag ? ID_TRIALMATING_TAG_FIRST : ID_TRIALMATING_SEARCH_FIRST;
    std::vector<CEntMenuEntry> entries;
    for (UINT i = 0; i < std::size(kSubsetTexts); ++i) {
        if (i == 3)
            entries.push_back({});
        entries.push_back({nFirst + i, ExpandTerms(kSubsetTexts[i])});
    }
    return entries;
}

void CTrialMatingEntMenuBuilder::AppendParentMenus(CEnt& ent, CMenu& menu)
{
    // Set/change, details and go to; the keys are those of the main window's accelerators.
    static const struct {
        const char* title;
        UINT nFirst;
        const char* texts[3];
    } kParents[] = {
        {"~Father~", ID_TRIALMATING_FATHER_SET, {"Set/Change...\tF2", "Details...\tCtrl+F2", "Go To...\tShift+F2"}},
        {"~Mother~", ID_TRIALMATING_MOTHER_SET, {"Set/Change...\tF3", "Details...\tCtrl+F3", "Go To...\tShift+F3"}},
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

void CTrialMatingEntMenuBuilder::AppendParentLinkedRecords(CEnt& ent, CMenu& menu)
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

void CTrialMatingEntMenuBuilder::AppendPopulationMenu(CEnt& ent, CMenu& menu)
{
    CMenu sub;
    sub.CreatePopupMenu();
    AppendItem(sub, ID_TRIALMATING_POP_FOUNDER_METRICS, "Founder Metrics For This ~Trial Mating~...");
    AppendItem(sub, ID_TRIALMATING_POP_RELATIONSHIP_MATRIX, "Relationship/Kinship Matrix For This ~Trial Mating~...");
    for (UINT nID : {ID_TRIALMATING_POP_FOUNDER_METRICS, ID_TRIALMATING_POP_RELATIONSHIP_MATRIX})
        Bind(sub.m_hMenu, nID, ent.GetReg(), ent.GetEntryNo());
    AppendPopup(menu, sub.Detach(), "Population Analysis");
}

void CTrialMatingEntMenuBuilder::AddKindPopupItems(CEnt& ent, CMenu& menu)
{
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    AppendItem(menu, ID_TRIALMATING_NEW_MATING, "Add Mating With Same Parents...");
    Bind(menu.m_hMenu, ID_TRIALMATING_NEW_MATING, ent.GetReg(), ent.GetEntryNo());
    AppendPopulationMenu(ent, menu);
}

void CTrialMatingEntMenuBuilder::AddRelationMenus(CEnt& ent, CMenu& menu)
{
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    AppendParentMenus(ent, menu);
    AddAssociatedRecordsMenuItem(ent, menu, GetTrialMatingSubsetMenuEntries(FALSE));
    AddTagAssociatedRecordsMenuItem(ent, menu, GetTrialMatingSubsetMenuEntries(TRUE));
    AppendParentLinkedRecords(ent, menu);
}

void CTrialMatingEntMenuBuilder::FillRecordMenu(CEnt& ent, CMenu& menu, CMenu*, CMenu*)
{
    AppendItem(menu, ID_TRIALMATING_NEW_MATING, "Add Mating With Same Parents...");
    Bind(menu.m_hMenu, ID_TRIALMATING_NEW_MATING, ent.GetReg(), ent.GetEntryNo());
    AppendPopulationMenu(ent, menu);
    menu.AppendMenu(MF_SEPARATOR);
    AppendParentMenus(ent, menu);
    AddAssociatedRecordsMenuItem(ent, menu, GetTrialMatingSubsetMenuEntries(FALSE));
    AppendParentLinkedRecords(ent, menu);
    menu.AppendMenu(MF_SEPARATOR);
}

void CTrialMatingEntMenuBuilder::FillTagMenu(CEnt& ent, CMenu& menu, CMenu*)
{
    AddTagAssociatedRecordsMenuItem(ent, menu, GetTrialMatingSubsetMenuEntries(TRUE));
    menu.AppendMenu(MF_SEPARATOR);
}

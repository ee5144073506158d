/*
 * Creates records linked to an animal and builds the menus that lead to its related records. One
 * table describes the create commands, and its rows are found by command id, so menu entries,
 * status texts, enabling and execution all follow from the same row. Execute turns a row into
 * preset field values and has the target register open a new record with them. The menu functions
 * read a preference to choose between full and simplified contents, and list only those links that
 * the animal has set.
 */
#include "records/animal/window/AnimalRelatedRecords.h"

#include "platform/base/Assert.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"

#include "resources/animal/ids/AnimalCommands.h"
#include "resources/registers/ids/RegViewCommands.h"
#include "resources/storage/ids/RecordDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "fields/RefFieldVal.h"
#include "registers/Reg.h"
#include "registers/window/EntDlgRunner.h"

#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalPrefs.h"
#include "records/animal/window/AnimalCheckOptions.h"
#include "records/animal/window/AnimalCmdTable.h"
#include "records/animal/window/AnimalEntCmds.h"

#include <memory>

namespace {

// One create command. A dwInitValue of 0 marks a row that depends on sex: it needs a known sex,
// and the sex picks both link and value. In rows with another value motherLink is not used, and it
// repeats fatherLink.
struct SCreateCommand {
    UINT nID;
    const char* pszMenu;
    const char* pszStatus;
    int nRegister;
    EField fatherLink;  // matings: the link for a male; others: the animal link
    EField motherLink;  // matings: the link for a female
    EField vetLink;     // FIELD_NONE: no vet
    DWORD dwInitValue;  // 0: 1 for a male, 2 for a female
};

// In menu order.
const SCreateCommand kCommands[] = {
    {ID_ANIMAL_NEW_MATING, "Mating...", "Add a mating record for this ~animal~", breg_matings, m_refanimal_father,
     m_refanimal_mother, FIELD_NONE, 0},
    {ID_ANIMAL_NEW_TRIAL_MATING, "Trial Mating...", "Add a trial mating record for this ~animal~", breg_trialmatings,
     tm_refanimal_father, tm_refanimal_mother, FIELD_NONE, 0},
    {ID_ANIMAL_NEW_VACCINATION, "Vaccination Record...", "Add a vaccination record for this ~animal~",
     breg_vaccinations, j_refanimal_animal, j_refanimal_animal, j_refcontact_vet, 1},
    {ID_ANIMAL_NEW_VETREC, "Vet Record...", "Add a vet record for this ~animal~", breg_vetrecs, v_refanimal_animal,
     v_refanimal_animal, v_refcontact_vet, 1},
    {ID_ANIMAL_NEW_APPT, "Appointment/Task...", "Add an appointment/task relating to this ~animal~", breg_appts,
     ap_refanimal_link, ap_refanimal_link, FIELD_NONE, 1},
    {ID_ANIMAL_NEW_ACCT, "Accounting Record...", "Add an accounting record relating to this ~animal~", breg_accts,
     ac_refanimal_link, ac_refanimal_link, FIELD_NONE, 1},
    {ID_ANIMAL_NEW_SHOWING, "Show Record...", "Add a show record for this ~animal~", breg_showings, s_refanimal_animal,
     s_refanimal_animal, FIELD_NONE, DWORD(ENTRY_NONE)},
};

// Returns a pointer into the constant table, valid for the whole run, or null for an unknown id.
// Ids must be unique, since the first match wins.
const SCreateCommand* FindCreateCommand(UINT nID)
{
    for (const SCreateCommand& c : kCommands)
        if (c.nID == nID)
            return &c;
    return nullptr;
}

// The value is allocated here and handed to the array, with no delete on this side.
void AddLinkPreset(CFieldValArray& presets, EField field, int nEntry)
{
    auto* pLink = new CRefFieldVal(field);
    pLink->SetEntryNo(nEntry);
    presets.Add(pLink);
}

}  // namespace

CAnimalEntCreateRecordCmd::CAnimalEntCreateRecordCmd(CAnimalEnt* pEnt, UINT nID) : CCmd<CAnimalEnt>(pEnt, nID)
{
    // An unknown id leaves the text as the base class set it; IsEnabled then refuses the command.
    if (const SCreateCommand* c = FindCreateCommand(nID))
        m_strText = c->pszMenu;
}

// Asks the same table as the command itself, so a new row is recognised without a change here.
BOOL CAnimalEntCreateRecordCmd::IsCreateCommand(UINT nID)
{
    return FindCreateCommand(nID) != nullptr;
}

CString CAnimalEntCreateRecordCmd::GetStatusText() const
{
    const SCreateCommand* c = FindCreateCommand(m_nID);
    return c ? ExpandTerms(c->pszStatus) : CString();
}

// The tests run in order, so the owner and its register are known to exist before the sample
// record is compared. The sample record cannot be given linked records.
BOOL CAnimalEntCreateRecordCmd::IsEnabled()
{
    const SCreateCommand* c = FindCreateCommand(m_nID);
    if (!c || !m_pOwner || !CCmdBase::IsEnabled() || !m_pOwner->GetReg() ||
        m_pOwner == m_pOwner->GetReg()->GetSampleEnt())
        return FALSE;
    // Execute treats any sex other than male as female, so an animal of unknown sex must be
    // stopped here, or it would be entered as the mother.
    if (c->dwInitValue == 0)
        return m_pOwner->GetSex() != sex_unknown;
    return TRUE;
}

// Relies on IsEnabled having passed: the table row, the owner and its register are used without a
// test.
void CAnimalEntCreateRecordCmd::Execute()
{
    const SCreateCommand* c = FindCreateCommand(m_nID);
    CReg* pAnimals = m_pOwner->GetReg();
    CRegDoc* pDoc = pAnimals->GetDoc();
    // The register number is checked against the count, so a document without that register ends
    // the command quietly.
    CReg* pTarget = pDoc && c->nRegister < pDoc->GetRegCount() ? pDoc->GetReg(c->nRegister) : nullptr;
    // Every kind's record window is installed at start (the start-up checks it).
    if (!pTarget || !HasEntDlgFactory(pTarget->GetConfig()))
        return;
    const BOOL bMale = m_pOwner->GetSex() == sex_male;
    // For a female with entry 40, a mating presets m_refanimal_mother to 40 with the value 2, and
    // a male would give m_refanimal_father and 1. A vaccination has the value 1 in its row, so
    // either sex gives j_refanimal_animal and 1.
    const EField link = bMale || c->dwInitValue ? c->fatherLink : c->motherLink;
    const DWORD dwValue = c->dwInitValue ? c->dwInitValue : (bMale ? 1u : 2u);
    CFieldValArray presets;
    AddLinkPreset(presets, link, m_pOwner->GetEntryNo());
    // The usual vet as the stored record names it.
    if (c->vetLink != FIELD_NONE) {
        // Read from the register by entry number rather than from m_pOwner. An animal without a
        // usual vet gets no vet preset, and the field is left alone.
        CEnt* pStored = pAnimals->GetEnt(m_pOwner->GetEntryNo());
        if (pStored && !pStored->IsFieldEmpty(a_refcontact_usualvet))
            AddLinkPreset(presets, c->vetLink, pStored->GetRefFieldVal(a_refcontact_usualvet));
    }
    // Declared here so that a lock set by the call is held until Execute ends; being declared
    // after the presets, it is also released before they are destroyed.
    std::unique_ptr<CRegDocUpdateLock> lock;
    pTarget->NewEntBasedOn(nullptr, &presets, dwValue, 0, 0, &lock, nullptr);
}

// Keeps the table's order, and expands the terms on each call, so the texts follow the current
// wording.
std::vector<CEntMenuEntry> GetCreateMenuEntries()
{
    std::vector<CEntMenuEntry> entries;
    for (const SCreateCommand& c : kCommands)
        entries.push_back({c.nID, ExpandTerms(c.pszMenu)});
    return entries;
}

// ---- Menus --------------------------------------------------------------------------------------------

namespace {

// The linked records: (field, field of the linked record); FIELD_NONE first: a separator.
const CEntLinkMenuEntry kFullLinks[] = {
    {a_refcontact_breeder},
    {a_refcontact_breeder2},
    {a_refcontact_breeder3},
    {a_refcontact_owner},
    {a_refcontact_owner2},
    {a_refcontact_owner3},
    {a_refcontact_usualvet},
    {},
    {a_refanimal_father},
    {a_refanimal_father, a_refcontact_breeder},
    {a_refanimal_father, a_refcontact_breeder2},
    {a_refanimal_father, a_refcontact_breeder3},
    {a_refanimal_father, a_refcontact_owner},
    {a_refanimal_father, a_refcontact_owner2},
    {a_refanimal_father, a_refcontact_owner3},
    {},
    {a_refanimal_mother},
    {a_refanimal_mother, a_refcontact_breeder},
    {a_refanimal_mother, a_refcontact_breeder2},
    {a_refanimal_mother, a_refcontact_breeder3},
    {a_refanimal_mother, a_refcontact_owner},
    {a_refanimal_mother, a_refcontact_owner2},
    {a_refanimal_mother, a_refcontact_owner3},
};
// The same order and separators as the full list, without the second and third breeders and
// owners.
const CEntLinkMenuEntry kSimplifiedLinks[] = {
    {a_refcontact_breeder},
    {a_refcontact_owner},
    {a_refcontact_usualvet},
    {},
    {a_refanimal_father},
    {a_refanimal_father, a_refcontact_breeder},
    {a_refanimal_father, a_refcontact_owner},
    {},
    {a_refanimal_mother},
    {a_refanimal_mother, a_refcontact_breeder},
    {a_refanimal_mother, a_refcontact_owner},
};

// Tells whether a menu entry has a record to lead to. An entry with one field needs only that
// field; one with two also needs the linked record to exist and to have the second field set. With
// father 17, the entry for the father's owner needs record 17 to be allocated and to name an
// owner.
BOOL IsLinkSet(CAnimalEnt& ent, const CEntLinkMenuEntry& e)
{
    if (ent.IsFieldEmpty(e.field))
        return FALSE;
    if (!e.secondField)
        return TRUE;
    // The linked number is looked up in the animal's own register, so the first field of a
    // two-field entry must link to an animal. A contact link there would fetch an unrelated animal
    // with the same number.
    CReg* pReg = ent.GetReg();
    const int linked = ent.GetRefFieldVal(e.field);
    CEnt* pLinked = pReg && pReg->IsEntAllocated(linked) ? pReg->GetEnt(linked) : nullptr;
    return pLinked && !pLinked->IsFieldEmpty(e.secondField);
}

// Supplies the test only; the filtering, including what becomes of separator rows, is done by
// KeepSetLinks.
std::vector<CEntLinkMenuEntry> SetLinks(CAnimalEnt& ent, const CEntLinkMenuEntry* pEntries, int nCount)
{
    return KeepSetLinks(pEntries, static_cast<size_t>(nCount),
                        [&](const CEntLinkMenuEntry& e) { return IsLinkSet(ent, e) != FALSE; });
}

void AppendSubmenu(CMenu& menu, LPCTSTR title, const std::vector<std::pair<UINT, const char*>>& items)
{
    CMenu sub;
    sub.CreatePopupMenu();
    for (const auto& [id, text] : items)
        sub.AppendMenu(MF_STRING, id, ExpandTerms(text));
    // Counted before Detach, which leaves sub without a handle. A submenu with no items is still
    // shown, but greyed.
    const BOOL bEmpty = sub.GetMenuItemCount() == 0;
    menu.AppendMenu(MF_POPUP | (bEmpty ? MF_GRAYED : 0), reinterpret_cast<UINT_PTR>(sub.Detach()), ExpandTerms(title));
}

}  // namespace

// Without a data entry menu only the record menu is filled. The last menu parameter is unnamed and
// plays no part.
void CAnimalEntRecordMenus::FillRecordMenu(CEnt& ent, CMenu& recordMenu, CMenu* pDataEntry, CMenu*)
{
    const BOOL bSimplified = animalpref::GetInt("UseSimplifiedAnimalEntSheet", 1) != 0;
    if (pDataEntry) {
        pDataEntry->AppendMenu(MF_SEPARATOR);
        pDataEntry->AppendMenu(MF_STRING, ID_REGVIEW_EDIT_COMPACT_ADD_RECORD, "Quick Data Entry: Add Record...");
        pDataEntry->AppendMenu(MF_STRING, ID_REGVIEW_EDIT_COMPACT_CLONE_RECORD,
                               "Quick Data Entry: Duplicate Record...");
        pDataEntry->AppendMenu(MF_STRING, ID_REGVIEW_EDIT_COMPACT_UPDATE_RECORD, "Quick Data Entry: Update Record...");
        // A missing preference reads as 1, so the advanced entries are offered unless the
        // simplified sheet has been switched off.
        if (bSimplified) {
            pDataEntry->AppendMenu(MF_SEPARATOR);
            pDataEntry->AppendMenu(MF_STRING, ID_REGVIEW_EDIT_ADVANCED_ADD_RECORD,
                                   "Advanced Data Entry: Add Record...");
            pDataEntry->AppendMenu(MF_STRING, ID_REGVIEW_EDIT_ADVANCED_CLONE_RECORD,
                                   "Advanced Data Entry: Duplicate Record...");
            pDataEntry->AppendMenu(MF_STRING, ID_REGVIEW_EDIT_ADVANCED_UPDATE_RECORD,
                                   "Advanced Data Entry: Update Record...");
        }
    }
    recordMenu.AppendMenu(MF_SEPARATOR);
    // Each of the four submenus takes three consecutive ids in the order set, view, go to: 35318
    // to 35320 for the father, and so on up to 35327 to 35329 for the owner. They must match the
    // ids the command handlers expect, so renumber both sides together.
    AppendSubmenu(recordMenu, "~Father~",
                  {{35318, "Set/Change ~Father~..."}, {35319, "View ~Father~..."}, {35320, "Go To ~Father~..."}});
    AppendSubmenu(recordMenu, "~Mother~",
                  {{35321, "Set/Change ~Mother~..."}, {35322, "View ~Mother~..."}, {35323, "Go To ~Mother~..."}});
    AppendSubmenu(recordMenu, "Breeder",
                  {{35324, "Set/Change Breeder..."}, {35325, "View Breeder..."}, {35326, "Go To Breeder..."}});
    AppendSubmenu(recordMenu, "Owner",
                  {{35327, "Set/Change Owner..."}, {35328, "View Owner..."}, {35329, "Go To Owner..."}});
    AddAssociatedRecordsMenuItem(ent, recordMenu, GetSubsetMenuEntries(FALSE));
    // These entries come from the create table, so a row added there appears in this menu too.
    AddAddAssociatedRecordMenuItem(ent, recordMenu, GetCreateMenuEntries());
    AddAnimalLinkedRecordsMenu(ent, recordMenu);
    recordMenu.AppendMenu(MF_SEPARATOR);
}

void CAnimalEntMenuBuilder::AddAnimalLinkedRecordsMenu(CEnt& ent, CMenu& menu)
{
    // The static_cast below checks nothing at run time, so the record's kind is asserted first.
    PV_ASSERT(ent.GetConfig() == &GetAnimalEntConfig());
    CAnimalEnt& animal = static_cast<CAnimalEnt&>(ent);
    const BOOL bSimplified = animalpref::GetInt("UseSimplifiedAnimalEntSheet", 1) != 0;
    // The counts come from the arrays themselves, so rows can be added or removed without touching
    // this call.
    const std::vector<CEntLinkMenuEntry> links =
        bSimplified ? SetLinks(animal, kSimplifiedLinks, int(std::size(kSimplifiedLinks)))
                    : SetLinks(animal, kFullLinks, int(std::size(kFullLinks)));
    CMenu linked;
    linked.CreatePopupMenu();
    AppendLinkedRecordMenus(ent, linked, int(links.size()), links.data());
    // Detach gives up the handle, so the local CMenu does not destroy the submenu on return.
    AddLinkedRecordsMenu(menu, linked.Detach());
}

// Asks for the subset entries with TRUE where the record menu passes FALSE. With no submenu, the
// ancestor and descendant commands are left out and the rest is still added.
void CAnimalEntRecordMenus::FillTagMenu(CEnt& ent, CMenu& tagMenu, CMenu* pSubmenu)
{
    AddTagAssociatedRecordsMenuItem(ent, tagMenu, GetSubsetMenuEntries(TRUE));
    tagMenu.AppendMenu(MF_SEPARATOR);
    if (!pSubmenu)
        return;
    pSubmenu->AppendMenu(MF_SEPARATOR);
    pSubmenu->AppendMenu(MF_STRING, ID_ANIMAL_TAG_ANCESTORS, "Tag Ancestors...");
    pSubmenu->AppendMenu(MF_STRING, ID_ANIMAL_TAG_DESCENDANTS_GENS, "Tag Descendants...");
}

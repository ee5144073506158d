/*
 * Answers what a command on an animal means by looking its id up in one of two static tables, and
 * leaves the work on records to the register. The subset table turns a search or tag id into a
 * subset number, with which HasRelatedRecords asks CReg whether there is anything to show. The
 * shortcut table turns an id into the register, filter, index and field of a link;
 * IsRefShortcutEnabled reads that field from the animal. Storing a link and checking the list pass
 * straight on to the register.
 */
#include "records/animal/AnimalCommands.h"

#include "resources/animal/ids/AnimalCommands.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"

// ---- Related-record subsets -------------------------------------------------------------------

namespace {
// The subset number is the index into these rows, so their order has to follow
// CAnimalEnt::ESubset. If nSubsets grew without a new row, the last entry would be zero-filled and
// id 0 would match it.
const SSubsetCommand s_subsetCommands[CAnimalEnt::nSubsets] = {
    {ID_ANIMAL_SEARCH_DESCENDANTS, ID_ANIMAL_TAG_DESCENDANTS, "Direct Descendants"},
    {ID_ANIMAL_SEARCH_FATHERSIBS, ID_ANIMAL_TAG_FATHERSIBS, "~Father~ Side Siblings"},
    {ID_ANIMAL_SEARCH_MOTHERSIBS, ID_ANIMAL_TAG_MOTHERSIBS, "~Mother~ Side Siblings"},
    {ID_ANIMAL_SEARCH_FULLSIBS, ID_ANIMAL_TAG_FULLSIBS, "Full Siblings"},
    {ID_ANIMAL_SEARCH_LITTERSIBS, ID_ANIMAL_TAG_LITTERSIBS, "~Litter~ Siblings"},
    {ID_ANIMAL_SEARCH_SHOWINGS, ID_ANIMAL_TAG_SHOWINGS, "Show Records"},
    {ID_ANIMAL_SEARCH_VACCINATIONS, ID_ANIMAL_TAG_VACCINATIONS, "Vaccination Records"},
    {ID_ANIMAL_SEARCH_VETRECS, ID_ANIMAL_TAG_VETRECS, "Vet Records"},
    {ID_ANIMAL_SEARCH_MATINGS, ID_ANIMAL_TAG_MATINGS, "Matings"},
    {ID_ANIMAL_SEARCH_TRIALMATINGS, ID_ANIMAL_TAG_TRIALMATINGS, "Trial Matings"},
    {ID_ANIMAL_SEARCH_APPTS, ID_ANIMAL_TAG_APPTS, "Appointments/Tasks"},
    {ID_ANIMAL_SEARCH_ACCTS, ID_ANIMAL_TAG_ACCTS, "Accounting Records"},
};
}  // namespace

const SSubsetCommand& GetSubsetCommand(int nSubset)
{
    if (nSubset < 0 || nSubset >= CAnimalEnt::nSubsets)
        AfxThrowInvalidArgException();
    return s_subsetCommands[nSubset];
}

int FindSubsetCommand(UINT nID, BOOL* pbTag)
{
    for (int n = 0; n < CAnimalEnt::nSubsets; ++n) {
        if (s_subsetCommands[n].nSearchId == nID || s_subsetCommands[n].nTagId == nID) {
            // Written only on a match; after a result of -1 the caller's variable keeps its old
            // value.
            if (pbTag)
                *pbTag = s_subsetCommands[n].nTagId == nID;
            return n;
        }
    }
    return -1;
}

BOOL HasRelatedRecords(CAnimalEnt& ent, int nSubset)
{
    return CReg::HasRelatedSubset(ent, nSubset);
}

// ---- The shortcuts --------------------------------------------------------------------------------

namespace {
// The three rows of a link differ only in id and mode, so a change to its filter, index or field
// has to be made in all three.
const SRefShortcut s_shortcuts[] = {
    {ID_ANIMAL_FATHER_SET, rsm_set, breg_animals, "~father~", "~Father~", 1, 2, "d-a-male-byname", "",
     a_refanimal_father},
    {ID_ANIMAL_FATHER_DETAILS, rsm_details, breg_animals, "~father~", "~Father~", 1, 2, "d-a-male-byname", "",
     a_refanimal_father},
    {ID_ANIMAL_FATHER_GOTO, rsm_goto, breg_animals, "~father~", "~Father~", 1, 2, "d-a-male-byname", "",
     a_refanimal_father},
    {ID_ANIMAL_MOTHER_SET, rsm_set, breg_animals, "~mother~", "~Mother~", 2, 2, "d-a-female-byname", "",
     a_refanimal_mother},
    {ID_ANIMAL_MOTHER_DETAILS, rsm_details, breg_animals, "~mother~", "~Mother~", 2, 2, "d-a-female-byname", "",
     a_refanimal_mother},
    {ID_ANIMAL_MOTHER_GOTO, rsm_goto, breg_animals, "~mother~", "~Mother~", 2, 2, "d-a-female-byname", "",
     a_refanimal_mother},
    {ID_ANIMAL_BREEDER_SET, rsm_set, breg_contacts, "breeder", "Breeder", 1, 0, "d-uniq", "d-c-breeders",
     a_refcontact_breeder},
    {ID_ANIMAL_BREEDER_DETAILS, rsm_details, breg_contacts, "breeder", "Breeder", 1, 0, "d-uniq", "d-c-breeders",
     a_refcontact_breeder},
    {ID_ANIMAL_BREEDER_GOTO, rsm_goto, breg_contacts, "breeder", "Breeder", 1, 0, "d-uniq", "d-c-breeders",
     a_refcontact_breeder},
    {ID_ANIMAL_OWNER_SET, rsm_set, breg_contacts, "owner", "Owner", 0, 0, "d-uniq", "", a_refcontact_owner},
    {ID_ANIMAL_OWNER_DETAILS, rsm_details, breg_contacts, "owner", "Owner", 0, 0, "d-uniq", "", a_refcontact_owner},
    {ID_ANIMAL_OWNER_GOTO, rsm_goto, breg_contacts, "owner", "Owner", 0, 0, "d-uniq", "", a_refcontact_owner},
};
}  // namespace

const SRefShortcut* FindRefShortcut(UINT nID)
{
    for (const SRefShortcut& s : s_shortcuts)
        if (s.nID == nID)
            return &s;
    return nullptr;
}

BOOL IsRefShortcutEnabled(CAnimalEnt& ent, const SRefShortcut& shortcut)
{
    CReg* pReg = ent.GetReg();
    // The null test has to come first, as the register is then asked for its sample record and its
    // entries.
    if (!pReg || pReg->GetSampleEnt() == &ent || !pReg->IsEntAllocated(ent.GetEntryNo()))
        return FALSE;
    // Set works on an empty link, since it is the way to fill one; details and go to would have no
    // target then.
    if (shortcut.nMode == rsm_set)
        return TRUE;
    return ent.GetRefOrDefault(shortcut.field, ENTRY_NONE) != ENTRY_NONE;
}

void StoreAnimalLink(CReg& animals, int nEntry, EField field, int nTarget)
{
    animals.StoreEntLink(nEntry, field, nTarget);
}

BOOL CheckChangedRecordShown(CReg& animals, int nEntry)
{
    return animals.CheckChangedEntShown(nEntry);
}

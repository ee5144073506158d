#include "records/animal/AnimalCommands.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "records/animal/AnimalEnt.h"
#include "records/animal/RegisterNumbers.h"

// ---- Related-record subsets -------------------------------------------------------------------

namespace {
const SSubsetCommand s_subsetCommands[CAnimalEnt::nSubsets] = {
    {35012, 35024, "Direct Descendants"},
    {35014, 35026, "~Father~ Side Siblings"},
    {35018, 35030, "~Mother~ Side Siblings"},
    {35013, 35025, "Full Siblings"},
    {35016, 35028, "~Litter~ Siblings"},
    {35019, 35031, "Show Records"},
    {35015, 35027, "Vaccination Records"},
    {35021, 35033, "Vet Records"},
    {35017, 35029, "Matings"},
    {35020, 35032, "Trial Matings"},
    {33001, 33002, "Appointments/Tasks"},
    {35011, 35023, "Accounting Records"},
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
            if (pbTag)
                *pbTag = s_subsetCommands[n].nTagId == nID;
            return n;
        }
    }
    return -1;
}

BOOL HasRelatedRecords(CAnimalEnt& ent, int nSubset)
{
    CEntMatchData search;
    CRegIndex* pIndex = nullptr;
    if (!ent.GetRelatedSubset(nSubset, search, pIndex, nullptr) || !pIndex)
        return FALSE;
    // The animal itself may be among its own siblings: another record must match.
    const BOOL bOwnRegister = pIndex->m_pReg == ent.GetReg();
    return pIndex->FindMatch(search, 0, bOwnRegister ? ent.GetEntryNo() : ENTRY_NONE) >= 0;
}

// ---- The shortcuts --------------------------------------------------------------------------------

namespace {
const SRefShortcut s_shortcuts[] = {
    {35318, rsm_set, breg_animals, "~father~", "~Father~", 1, 2, "d-a-male-byname", "", a_refanimal_father},
    {35319, rsm_details, breg_animals, "~father~", "~Father~", 1, 2, "d-a-male-byname", "", a_refanimal_father},
    {35320, rsm_goto, breg_animals, "~father~", "~Father~", 1, 2, "d-a-male-byname", "", a_refanimal_father},
    {35321, rsm_set, breg_animals, "~mother~", "~Mother~", 2, 2, "d-a-female-byname", "", a_refanimal_mother},
    {35322, rsm_details, breg_animals, "~mother~", "~Mother~", 2, 2, "d-a-female-byname", "", a_refanimal_mother},
    {35323, rsm_goto, breg_animals, "~mother~", "~Mother~", 2, 2, "d-a-female-byname", "", a_refanimal_mother},
    {35324, rsm_set, breg_contacts, "breeder", "Breeder", 1, 0, "d-uniq", "d-c-breeders", a_refcontact_breeder},
    {35325, rsm_details, breg_contacts, "breeder", "Breeder", 1, 0, "d-uniq", "d-c-breeders", a_refcontact_breeder},
    {35326, rsm_goto, breg_contacts, "breeder", "Breeder", 1, 0, "d-uniq", "d-c-breeders", a_refcontact_breeder},
    {35327, rsm_set, breg_contacts, "owner", "Owner", 0, 0, "d-uniq", "", a_refcontact_owner},
    {35328, rsm_details, breg_contacts, "owner", "Owner", 0, 0, "d-uniq", "", a_refcontact_owner},
    {35329, rsm_goto, breg_contacts, "owner", "Owner", 0, 0, "d-uniq", "", a_refcontact_owner},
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
    if (!pReg || pReg->GetSampleEnt() == &ent || !pReg->IsEntAllocated(ent.GetEntryNo()))
        return FALSE;
    if (shortcut.nMode == rsm_set)
        return TRUE;
    return ent.GetRefOrDefault(shortcut.field, ENTRY_NONE) != ENTRY_NONE;
}

void StoreAnimalLink(CReg& animals, int nEntry, EField field, int nTarget)
{
    CRegDocUpdateLock lock(animals.GetDoc());
    CEnt* pEnt = animals.BeginEditEnt(nEntry);
    pEnt->SetRefOrNull(field, IsEntryNo(nTarget) ? nTarget : ENTRY_NONE);
    pEnt->SetUpdatedStamp();
    animals.StoreEditedEnt(pEnt);
}

BOOL CheckChangedRecordShown(CReg& animals, int nEntry)
{
    CRegDoc* pDoc = animals.GetDoc();
    if (!pDoc)
        return TRUE;
    BOOL bShown = TRUE;
    CString indexName;
    int selected = ENTRY_NONE;
    if (pDoc->GetActiveRegNo() == animals.GetRegNo() && pDoc->GetActiveViewPosition(indexName, selected)) {
        const CRegIndex* pIndex = animals.FindIndex(indexName);
        if (pIndex && pIndex->FindEnt(nEntry) < 0) {
            bShown = FALSE;
            const CString noun = ExpandTerms(animals.GetConfig()->m_strSingularName);
            InfoMsgRaw("AddOrUpdateRecordNotInIndex",
                       "Following the changes you have made, this %s no longer meets the match conditions for the "
                       "current index('%s').\n\nTo see this %s listed in the main window you will need to switch to "
                       "a different index (use the View box).",
                       noun.GetString(), pIndex->GetTitle().GetString(), noun.GetString());
        }
    }
    pDoc->UpdateAllViewsAndHistory();
    return bShown;
}

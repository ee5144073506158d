// The steps shared by the follow-ups of the care and show kinds' saves (vaccination, vet and show
// records): the question about the animal's usual vet, preset values for the record a follow-up
// opens and the mark a follow-up leaves on the record it was made for. The accounting record a
// follow-up opens is the accounting kind's (records/acct/AcctTrade.h).
#pragma once

#include "platform/base/Assert.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "fields/DateFieldVal.h"
#include "fields/RefFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"

#include <initializer_list>

namespace carefollowup {

inline CReg* DocReg(CReg* pOwn, int nRegister)
{
    CRegDoc* pDoc = pOwn ? pOwn->GetDoc() : nullptr;
    return pDoc && nRegister >= 0 && nRegister < pDoc->GetRegCount() ? pDoc->GetReg(nRegister) : nullptr;
}

// Whether the register's kind keeps every field.
inline BOOL KeepsFields(const CReg* pReg, std::initializer_list<EField> fields)
{
    const CEntConfig* pConfig = pReg ? pReg->GetConfig() : nullptr;
    if (!pConfig)
        return FALSE;
    for (EField f : fields)
        if (pConfig->GetFieldPos(f) < 0)
            return FALSE;
    return TRUE;
}

// The register a follow-up adds its record to, which keeps the fields the follow-up presets. A
// breeding database holds every register at its place, each of its own kind, and the kinds'
// schemas are the program's own (no file or setting takes a field away), so a register without
// them is a document put together wrongly: nullptr, after the assert.
inline CReg* FollowUpReg(CReg* pOwn, int nRegister, std::initializer_list<EField> fields)
{
    CReg* pReg = DocReg(pOwn, nRegister);
    const BOOL bKept = KeepsFields(pReg, fields);
    PV_ASSERT(bKept);
    return bKept ? pReg : nullptr;
}

// The usual vet of the animal, ENTRY_NONE when it has none (or the entry is no animal).
inline int UsualVetOf(CReg* pOwn, int nAnimal)
{
    CReg* pAnimals = DocReg(pOwn, breg_animals);
    CEnt* pAnimal =
        pAnimals && IsEntryNo(nAnimal) && pAnimals->IsEntAllocated(nAnimal) ? pAnimals->GetEnt(nAnimal) : nullptr;
    return pAnimal && !pAnimal->IsFieldEmpty(a_refcontact_usualvet) ? pAnimal->GetRefFieldVal(a_refcontact_usualvet)
                                                                    : ENTRY_NONE;
}

// When the animal has no usual vet, offers to make this vet its usual vet; Yes stores it.
inline void OfferUsualVet(CReg* pOwn, int nAnimal, int nVet)
{
    CReg* pAnimals = DocReg(pOwn, breg_animals);
    CReg* pContacts = DocReg(pOwn, breg_contacts);
    if (!pAnimals || !pContacts || !pAnimals->IsEntAllocated(nAnimal))
        return;
    CEnt* pAnimal = pAnimals->GetEnt(nAnimal);
    if (!pAnimal || !pAnimal->IsFieldEmpty(a_refcontact_usualvet))
        return;
    const CString animalName = pAnimals->GetEntName(nAnimal);
    const CString vetName = pContacts->IsEntAllocated(nVet) ? pContacts->GetEntName(nVet) : CString();
    if (!YesNoMsg(nullptr, 0,
                  "%s does not have its usual vet field set up.\n\nIf %s is the usual vet for this ~animal~, you "
                  "should set its usual vet field so that when you add future vet or vaccination records the vet "
                  "field will be set automatically.\n\nDo you want ~AppName~ to do this for you now?",
                  animalName, vetName))
        return;
    // A record the register will not hand out for editing has been reported by it.
    if (CEnt* pCopy = pAnimals->BeginEditEnt(nAnimal)) {
        pCopy->SetRefFieldVal(a_refcontact_usualvet, nVet);
        pCopy->SetUpdatedStamp();
        pAnimals->StoreEditedEnt(pCopy);
    }
}

// Sets the flag that says a follow-up record was made for record n and stores it. The mark is a
// change of the stored record like any other: it carries the record's update stamp.
inline void SetFollowUpMark(CReg& reg, int nEntry, EField mark)
{
    if (!reg.IsEntAllocated(nEntry))
        return;
    if (CEnt* pCopy = reg.BeginEditEnt(nEntry)) {
        pCopy->SetBOOLFieldVal(mark, TRUE);
        pCopy->SetUpdatedStamp();
        reg.StoreEditedEnt(pCopy);
    }
}

inline void AddLinkPreset(CFieldValArray& presets, EField field, int nEntry)
{
    auto* p = new CRefFieldVal(field);
    p->SetEntryNo(nEntry);
    presets.Add(p);
}

inline void AddTextPreset(CFieldValArray& presets, EField field, const CString& text)
{
    auto* p = new CTextFieldVal(field);
    p->SetText(text);
    presets.Add(p);
}

inline void AddDatePreset(CFieldValArray& presets, EField field, int y, int m, int d)
{
    auto* p = new CDateFieldVal(field);
    p->SetValue(CDateYMD(y, m, d));
    presets.Add(p);
}

// Record n's link, ENTRY_NONE when not set.
inline int LinkOf(CEnt& ent, EField field)
{
    return ent.IsFieldEmpty(field) ? ENTRY_NONE : ent.GetRefFieldVal(field);
}

}  // namespace carefollowup

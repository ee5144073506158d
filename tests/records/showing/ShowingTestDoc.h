// A breeding database for the tests of the show kind: every register at its place, the contacts
// in register 0, the animals in 1, the show records in 8 and empty kinds between them.
#pragma once

#include "foundation/ConfigObjectMapMgr.h"

#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/contact/ContactEnt.h"
#include "records/showing/ShowingEnt.h"

#include "tests/records/EmptyKindConfig.h"
#include "tests/records/TestAnimals.h"

#include <vector>

// Builds a document with a register at each number from 0 to breg_showings, and offers short ways
// to fill and read it. The constructor makes the registers in number order and calls
// NotifyEntKinds once they are all there; the accessors then look them up by number. AddAnimal and
// AddJudge return entry numbers, which callers put into an SShowEntry for AddShowEntry to turn
// into a show record. Add animals and judges first, since the entry holds only their numbers.
class CShowingTestDoc : public CRegDoc {
public:
    // The accounts' and appointments' registers hold the kinds given, else the empty kind.
    explicit CShowingTestDoc(CEntConfig* pAccts = nullptr, CEntConfig* pAppts = nullptr)
    {
        for (int r = 0; r <= breg_showings; ++r) {
            // The default for each number; the checks below replace it, so a null pAccts or pAppts
            // leaves the empty kind in place.
            CEntConfig* pConfig = &GetEmptyKindConfig();
            if (r == breg_accts && pAccts)
                pConfig = pAccts;
            if (r == breg_appts && pAppts)
                pConfig = pAppts;
            if (r == breg_contacts)
                pConfig = &GetContactEntConfig();
            else if (r == breg_animals)
                pConfig = &GetAnimalEntConfig();
            else if (r == breg_showings)
                pConfig = &GetShowingEntConfig();
            auto* pReg = new CReg;
            pReg->Init(this, pConfig);
            for (int k = 0; k < CReg::nListManagers; ++k)
                pReg->AddListManager(new CConfigObjectMapMgr);
        }
        NotifyEntKinds();
    }
    CReg& Contacts() const { return *GetReg(breg_contacts); }
    CReg& Animals() const { return *GetReg(breg_animals); }
    CReg& Shows() const { return *GetReg(breg_showings); }
    CReg& Accts() const { return *GetReg(breg_accts); }
    CReg& Appts() const { return *GetReg(breg_appts); }
    CShowingEnt& Show(int n) const { return *static_cast<CShowingEnt*>(Shows().GetEnt(n)); }

    int AddAnimal(const CString& name, BOOL bMale) { return AddSexedAnimal(*this, Animals(), name, bMale); }
    int AddJudge(const CString& surname)
    {
        CRegDocBatch batch(this, 1);
        CEnt* e = Contacts().NewEnt(nullptr, nullptr, crole_judge, nullptr);
        e->SetTextFieldVal(c_str_surname, surname);
        // The number is read before e is handed to AddNewEnt, so nothing here touches the entry
        // afterwards.
        const int n = e->GetEntryNo();
        Contacts().AddNewEnt(e);
        batch.End(1, 0, 0);
        return n;
    }
};

// One show record to add; a sex of 2 leaves the class open to either.
struct SShowEntry {
    // Callers fill this by position, as in {"County Show", 2026, 5, 2, "Open", a, 2}, so the order
    // of the fields must not change.
    CString show;
    int year = 2026, month = 1, day = 1;
    CString className;
    int animal = ENTRY_NONE;
    int sex = 2;
    int judge = ENTRY_NONE;
    CString type = {};
};

inline int AddShowEntry(CShowingTestDoc& doc, const SShowEntry& s)
{
    CRegDocBatch batch(&doc, 1);
    CEnt* e = doc.Shows().NewEnt();
    e->SetTextFieldVal(s_str_showname, s.show);
    e->SetDateFieldVal(s_date_show, s.year, s.month, s.day);
    e->SetTextFieldVal(s_str_classname, s.className);
    if (s.animal != ENTRY_NONE)
        e->SetRefFieldVal(s_refanimal_animal, s.animal);
    // Only 0 or 1 is meant to be written; with 2 the field stays empty, which is how a class for
    // both sexes is stored.
    if (s.sex != 2)
        e->SetBOOLFieldVal(s_flag_male, s.sex);
    if (s.judge != ENTRY_NONE)
        e->SetRefFieldVal(s_refcontact_judge, s.judge);
    if (!s.type.IsEmpty())
        e->SetTextFieldVal(s_str_type, s.type);
    const int n = e->GetEntryNo();
    doc.Shows().AddNewEnt(e);
    batch.End(1, 0, 0);
    return n;
}

// A breeding database for the tests of the contact kind: register 0 holds the contacts, register 1
// the animals, each with its standard indexes. Records are added in change batches of the user's
// mode (0), as the record windows add them, unless a test asks for the program's own mode (1).
#pragma once

#include "foundation/ConfigObjectMapMgr.h"

#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/contact/ContactEnt.h"
#include "records/contact/ContactRegTransientState.h"

#include <vector>

class CContactTestDoc : public CRegDoc {
public:
    CContactTestDoc()
    {
        for (CEntConfig* pConfig : {&GetContactEntConfig(), &GetAnimalEntConfig()}) {
            auto* pReg = new CReg;
            pReg->Init(this, pConfig);
            for (int k = 0; k < CReg::nListManagers; ++k)
                pReg->AddListManager(new CConfigObjectMapMgr);
        }
        NotifyEntKinds();
    }
    CReg& Contacts() const { return *GetReg(breg_contacts); }
    CReg& Animals() const { return *GetReg(breg_animals); }
    CContactRegTransientState& State() const
    {
        return *static_cast<CContactRegTransientState*>(Contacts().GetTransientState());
    }
    CContactEnt& Contact(int n) const { return *static_cast<CContactEnt*>(Contacts().GetEnt(n)); }
};

// One contact to add: its names, cattery names and roles.
struct SContact {
    CString title = {};
    CString forenames = {};
    CString surname = {};
    CString prefixes = {};
    DWORD roles = 0;
};

inline int AddContact(CContactTestDoc& doc, const SContact& c, int nMode = 0)
{
    CRegDocBatch batch(&doc, static_cast<DWORD>(nMode));
    CEnt* e = doc.Contacts().NewEnt(nullptr, nullptr, c.roles, nullptr);
    e->SetTextOrNullStr(c_str_title, c.title);
    e->SetTextOrNullStr(c_str_forename, c.forenames);
    e->SetTextOrNullStr(c_str_surname, c.surname);
    e->SetTextOrNullStr(c_str_prefixes, c.prefixes);
    const int n = e->GetEntryNo();
    doc.Contacts().AddNewEnt(e);
    batch.End(1, 0, 0);
    return n;
}

// Changes one record in a batch of its own.
template <class Fn> void EditEnt(CContactTestDoc& doc, CReg& reg, int n, Fn fn, int nMode = 0)
{
    CRegDocBatch batch(&doc, static_cast<DWORD>(nMode));
    CEnt* e = reg.BeginEditEnt(n);
    fn(*e);
    reg.StoreEditedEnt(e);
    batch.End(1, 0, 0);
}

// Adds animals by name in one batch of the program's mode; a breeder, an owner and a sex may be
// given.
struct SNamedAnimal {
    CString name = {};
    int breeder = ENTRY_NONE;
    int owner = ENTRY_NONE;
    int sex = sex_unknown;
};
inline std::vector<int> AddAnimals(CContactTestDoc& doc, const std::vector<SNamedAnimal>& animals)
{
    std::vector<int> entries;
    CRegDocBatch batch(&doc, 1);
    for (const SNamedAnimal& a : animals) {
        CEnt* e = doc.Animals().NewEnt();
        e->SetTextFieldVal(a_str_name, a.name);
        if (a.breeder != ENTRY_NONE)
            e->SetRefFieldVal(a_refcontact_breeder, a.breeder);
        if (a.owner != ENTRY_NONE)
            e->SetRefFieldVal(a_refcontact_owner, a.owner);
        if (a.sex != sex_unknown)
            e->SetBOOLFieldVal(a_flag_male, a.sex == sex_male);
        entries.push_back(e->GetEntryNo());
        doc.Animals().AddNewEnt(e);
    }
    batch.End(1, 0, 0);
    return entries;
}

// The first animal of that name, or ENTRY_NONE.
inline int FindNamedAnimal(CContactTestDoc& doc, const CString& name)
{
    CReg& reg = doc.Animals();
    for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
        if (reg.GetEnt(e)->GetTextFieldVal(a_str_name) == name)
            return e;
    return ENTRY_NONE;
}

// A breeding database for the tests of the mating kind: register 0 the contacts, 1 the animals,
// 2 the matings, each with its standard indexes. Records are added in change batches.
#pragma once

#include "foundation/ConfigObjectMapMgr.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/contact/ContactEnt.h"
#include "records/mating/MatingEnt.h"

#include <functional>
#include <vector>

class CMatingTestDoc : public CRegDoc {
public:
    CMatingTestDoc()
    {
        for (CEntConfig* pConfig : {&GetContactEntConfig(), &GetAnimalEntConfig(), &GetMatingEntConfig()}) {
            auto* pReg = new CReg;
            pReg->Init(this, pConfig);
            for (int k = 0; k < CReg::nListManagers; ++k)
                pReg->AddListManager(new CConfigObjectMapMgr);
        }
        NotifyEntKinds();
    }
    CReg& Animals() const { return *GetReg(breg_animals); }
    CReg& Matings() const { return *GetReg(breg_matings); }
    CMatingEnt& Mating(int n) const { return *static_cast<CMatingEnt*>(Matings().GetEnt(n)); }

    // One animal: name, sex (sex_male, sex_female, sex_unknown), parents, date of birth.
    int AddAnimal(const CString& name, int sex, int father = ENTRY_NONE, int mother = ENTRY_NONE, int y = 0, int m = 0,
                  int d = 0, std::function<void(CEnt&)> more = {})
    {
        CRegDocBatch batch(this);
        CEnt* e = Animals().NewEnt();
        e->SetTextFieldVal(a_str_name, name);
        if (sex != sex_unknown)
            e->SetBOOLFieldVal(a_flag_male, sex == sex_male);
        if (father != ENTRY_NONE)
            e->SetRefFieldVal(a_refanimal_father, father);
        if (mother != ENTRY_NONE)
            e->SetRefFieldVal(a_refanimal_mother, mother);
        if (y)
            e->SetDateFieldVal(a_date_birth, y, m, d);
        if (more)
            more(*e);
        const int n = e->GetEntryNo();
        Animals().AddNewEnt(e);
        batch.End(1, 0, 0);
        return n;
    }
    // One mating of the parents started on the date; the rest set by the caller.
    int AddMating(int father, int mother, int y, int m, int d, std::function<void(CEnt&)> more = {})
    {
        CRegDocBatch batch(this, 1);
        CEnt* e = Matings().NewEnt();
        if (father != ENTRY_NONE)
            e->SetRefFieldVal(m_refanimal_father, father);
        if (mother != ENTRY_NONE)
            e->SetRefFieldVal(m_refanimal_mother, mother);
        if (y)
            e->SetDateFieldVal(m_date_start, y, m, d);
        if (more)
            more(*e);
        const int n = e->GetEntryNo();
        Matings().AddNewEnt(e);
        batch.End(1, 0, 0);
        return n;
    }
    // A token as forms write it, "<Key>".
    CString Token(int mating, CString token) const
    {
        token.Trim("<>");
        CString value;
        Matings().GetConfig()->GetTokenValue(value, &Matings(), mating, token, 0);
        return value;
    }
};

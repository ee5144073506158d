// Adding an animal of a name and sex to a test database, in a batch of its own.
#pragma once

#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "registers/Reg.h"

inline int AddSexedAnimal(CRegDoc& doc, CReg& animals, const CString& name, BOOL bMale)
{
    CRegDocBatch batch(&doc, 1);
    CEnt* e = animals.NewEnt();
    e->SetTextFieldVal(a_str_name, name);
    e->SetBOOLFieldVal(a_flag_male, bMale);
    const int n = e->GetEntryNo();
    animals.AddNewEnt(e);
    batch.End(1, 0, 0);
    return n;
}

// A breeding database for the exchange benchmarks: the tests' contacts stand-in and the animal
// kind, with plain lists.
#pragma once

#include "foundation/ConfigObjectMapMgr.h"

#include "database/EntCompareData.h"
#include "database/EntMatchData.h"
#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"

#include "tests/support/TestKind.h"

// A breeding database of the tests' contacts stand-in and the animals; bAllIndexes: every
// standard index of the animals, else only those the comparison keeps.
class CBenchAnimalDoc : public CRegDoc {
public:
    explicit CBenchAnimalDoc(bool bAllIndexes = true)
    {
        for (CEntConfig* pConfig : {&GetTestKindConfig(), &GetAnimalEntConfig()}) {
            auto* pReg = new CReg;
            pReg->Init(this, pConfig);
            for (int k = 0; k < CReg::nListManagers; ++k)
                pReg->AddListManager(new CConfigObjectMapMgr);
        }
        if (bAllIndexes) {
            NotifyEntKinds();
            return;
        }
        CReg& reg = *GetReg(breg_animals);
        reg.BuildUniqueIndex(CRegIndexColItemArray());
        AddParentIndex(reg, "s-a-all-byfather", a_refanimal_father, a_refanimal_mother);
        AddParentIndex(reg, "s-a-all-bymother", a_refanimal_mother, a_refanimal_father);
    }

private:
    static void AddParentIndex(CReg& reg, const char* name, EField first, EField second)
    {
        CEntCompareData order;
        for (EField f : {first, second})
            if (CFieldCompareData* pKey = reg.NewFieldCompareData(f, 0))
                order.AddKey(pKey);
        CEntMatchData every;
        every.m_nMode = 1;
        CRegIndexDef d;
        d.m_strName = name;
        d.m_nSortKind = sortkind_deferred;
        d.m_pCompareData = &order;
        d.m_pMatchData = &every;
        CRegIndexColItemArray none;
        d.m_pColumns = &none;
        reg.AddIndex(new CRegIndex(&reg, d));
    }
};

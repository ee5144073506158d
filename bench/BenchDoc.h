// A database document of one register of the tests' record kind with its lists of
// configurable objects, as the benchmarks that save and open files need it.
#pragma once

#include "foundation/ConfigObjectMapMgr.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "tests/support/TestKind.h"

class CBenchDoc : public CRegDoc {
public:
    CBenchDoc()
    {
        auto* pReg = new CReg;
        pReg->Init(this, &GetTestKindConfig());
        for (int k = 0; k < CReg::nListManagers; ++k)
            pReg->AddListManager(new CConfigObjectMapMgr);
    }
    CReg& Reg() const { return *GetReg(0); }
};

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

// The benchmarks' animal-like names: twelve given names in turn, four lines and a number, so
// that names repeat their words as a breeder's do ("Apricot of Highfield 0").
inline const char* BenchGivenName(int i)
{
    static const char* const names[] = {"Apricot", "Bramble", "Clover", "Dandelion", "Elderflower", "Fudge",
                                        "Ginger",  "Hazel",   "Inky",   "Jasper",    "Kiwi",        "Lupin"};
    return names[i % 12];
}
inline CString BenchRecordName(int i)
{
    static const char* const lines[] = {"Highfield", "Meadowbank", "Oakridge", "Willowmere"};
    CString name;
    name.Format("%s of %s %d", BenchGivenName(i), lines[(i / 12) % 4], i / 48);
    return name;
}

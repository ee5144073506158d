/*
 * Passes a change in a register's configurable objects on to the modified flags of the register
 * and its document, and builds the register's list managers from a table of installed makers.
 */
#include "registers/RegConfigObjectMapMgr.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

void MarkRegConfigChanged(CReg* pReg)
{
    if (!pReg)
        return;
    pReg->SetModified(TRUE);
    if (CRegDoc* pDoc = pReg->GetDoc())
        pDoc->SetModifiedFlag(TRUE);
}

void CRegConfigObjectMapMgr::OnChanged(void* pOwner)
{
    CConfigObjectMapMgr::OnChanged(pOwner);
    MarkRegConfigChanged(m_pReg);
}

RegListManagerMaker& RegListManagerFactory(int nList)
{
    static RegListManagerMaker makers[CReg::nListManagers] = {};
    static RegListManagerMaker none = nullptr;
    if (nList < 0 || nList >= CReg::nListManagers) {
        // Each call with a number out of range empties this shared slot again, so a maker assigned
        // to it is not kept.
        none = nullptr;
        return none;
    }
    return makers[nList];
}

CConfigObjectMapMgr* NewRegListManager(int nList)
{
    const RegListManagerMaker make = RegListManagerFactory(nList);
    return make ? make() : new CConfigObjectMapMgr;
}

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

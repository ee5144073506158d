#include "database/RegDocConfigObjectMapMgr.h"

#include "database/RegDoc.h"

void CRegDocConfigObjectMapMgr::OnChanged(void* pOwner)
{
    CConfigObjectMapMgr::OnChanged(pOwner);
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
}

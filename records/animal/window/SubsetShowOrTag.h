// What the subset commands of animals and contacts do with a related-record subset: search, the
// target register's "subset" index takes it and its view shows it; tag, its records get the
// current tag.
#pragma once

#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

inline void ShowOrTagRelatedSubset(CEnt& ent, int nSubset, BOOL bTag)
{
    if (!bTag) {
        CReg::ShowRelatedSubset(ent, nSubset);
        return;
    }
    CEntMatchData search;
    CRegIndex* pIndex = nullptr;
    if (!ent.GetRelatedSubset(nSubset, search, pIndex, nullptr) || !pIndex || !pIndex->m_pReg)
        return;
    if (CRegDoc* pDoc = pIndex->m_pReg->GetDoc())
        pDoc->TagMatchingEnts(pIndex->m_pReg, search, pIndex);
}

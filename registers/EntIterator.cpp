#include "registers/EntIterator.h"

#include "database/RegIndex.h"
#include "database/RegMap.h"
#include "database/SmartEntNoArray.h"
#include "registers/Reg.h"

CEntIterator CEntIterator::One(CReg* pReg, int nEntry)
{
    CEntIterator it;
    it.m_pReg = pReg;
    it.m_nEntry = nEntry;
    it.m_nMode = modeOne;
    return it;
}

CEntIterator CEntIterator::Index(CRegIndex* pIndex, BOOL bTaggedOnly)
{
    CEntIterator it;
    it.m_pIndex = pIndex;
    it.m_pReg = pIndex ? pIndex->m_pReg : nullptr;
    it.m_nMode = bTaggedOnly ? modeIndexTagged : modeIndex;
    return it;
}

CEntIterator CEntIterator::Tagged(CReg* pReg, CRegIndex* pIndex)
{
    CEntIterator it;
    it.m_pReg = pReg;
    it.m_pIndex = pIndex;
    it.m_nMode = modeTagged;
    return it;
}

CEntIterator CEntIterator::All(CReg* pReg)
{
    CEntIterator it;
    it.m_pReg = pReg;
    it.m_nMode = modeAll;
    return it;
}

CEntIterator CEntIterator::Map(CReg* pReg, const CRegMap* pMap)
{
    CEntIterator it;
    it.m_pReg = pReg;
    it.m_pMap = pMap;
    it.m_nMode = modeMap;
    return it;
}

CEntIterator CEntIterator::List(CReg* pReg, const CSmartEntNoArray* pList)
{
    CEntIterator it;
    it.m_pReg = pReg;
    it.m_pList = pList;
    it.m_nMode = modeList;
    return it;
}

int CEntIterator::GetCount() const
{
    switch (m_nMode) {
    case modeOne:
        return 1;
    case modeIndexTagged:
        return m_pIndex && m_pIndex->m_bTagCachesEnabled ? m_pIndex->CountTagged() : 0;
    case modeIndex:
        return m_pIndex ? m_pIndex->GetCount() : 0;
    case modeTagged:
        return m_pReg && m_pIndex && m_pIndex->m_bTagCachesEnabled
                   ? const_cast<CRegMap&>(m_pReg->m_tagMatched).GetCount()
                   : 0;
    case modeAll:
        return m_pReg ? m_pReg->GetEntCount() : 0;
    case modeMap:
        return m_pMap ? const_cast<CRegMap*>(m_pMap)->GetCount() : 0;
    case modeList:
        return m_pList ? m_pList->GetCount() : 0;
    default:
        return 0;
    }
}

int CEntIterator::First(BOOL bReverse)
{
    m_bReverse = bReverse;
    m_nPos = -1;
    switch (m_nMode) {
    case modeOne:
        m_nPos = 1;
        return m_nEntry;
    case modeIndexTagged:
        if (!m_pIndex || !m_pIndex->m_bTagCachesEnabled)
            return ENTRY_NONE;
        m_nPos = bReverse ? m_pIndex->FindLastTagged() : m_pIndex->FindFirstTagged();
        break;
    case modeIndex:
        if (!m_pIndex || m_pIndex->GetCount() == 0)
            return ENTRY_NONE;
        m_nPos = bReverse ? m_pIndex->GetCount() - 1 : 0;
        break;
    case modeTagged:
        if (!m_pReg || !m_pIndex || !m_pIndex->m_bTagCachesEnabled)
            return ENTRY_NONE;
        m_nPos = m_pReg->m_tagMatched.FindNextEnt(0);
        return m_nPos;
    case modeAll:
        if (!m_pReg)
            return ENTRY_NONE;
        m_nPos = m_pReg->m_allocMap.FindNextEnt(0);
        return m_nPos;
    case modeMap:
        if (!m_pMap)
            return ENTRY_NONE;
        m_nPos = m_pMap->FindNextEnt(0);
        return m_nPos;
    case modeList:
        if (!m_pList || m_pList->GetCount() == 0)
            return ENTRY_NONE;
        m_nPos = 0;
        return m_pList->GetAt(0);
    default:
        return ENTRY_NONE;
    }
    return m_nPos >= 0 ? m_pIndex->GetEntryAt(m_nPos) : ENTRY_NONE;
}

int CEntIterator::Next()
{
    switch (m_nMode) {
    case modeIndexTagged:
        if (m_nPos < 0)
            return ENTRY_NONE;
        m_nPos = m_bReverse ? (m_nPos > 0 ? m_pIndex->FindPrevTagged(m_nPos - 1) : -1)
                            : m_pIndex->FindNextTagged(m_nPos + 1);
        if (!m_bReverse && m_nPos >= 0 && m_nPos >= m_pIndex->GetCount())
            m_nPos = -1;
        return m_nPos >= 0 ? m_pIndex->GetEntryAt(m_nPos) : ENTRY_NONE;
    case modeIndex:
        if (m_nPos < 0)
            return ENTRY_NONE;
        m_nPos += m_bReverse ? -1 : 1;
        if (m_nPos < 0 || m_nPos >= m_pIndex->GetCount()) {
            m_nPos = -1;
            return ENTRY_NONE;
        }
        return m_pIndex->GetEntryAt(m_nPos);
    case modeTagged:
        if (m_nPos >= ENTRY_NONE)
            return ENTRY_NONE;
        m_nPos = m_pReg->m_tagMatched.FindNextEnt(m_nPos + 1);
        return m_nPos;
    case modeAll:
        if (m_nPos >= ENTRY_NONE)
            return ENTRY_NONE;
        m_nPos = m_pReg->m_allocMap.FindNextEnt(m_nPos + 1);
        return m_nPos;
    case modeMap:
        if (m_nPos >= ENTRY_NONE)
            return ENTRY_NONE;
        m_nPos = m_pMap->FindNextEnt(m_nPos + 1);
        return m_nPos;
    case modeList:
        if (m_nPos < 0 || ++m_nPos >= m_pList->GetCount()) {
            m_nPos = -1;
            return ENTRY_NONE;
        }
        return m_pList->GetAt(m_nPos);
    default:
        return ENTRY_NONE;
    }
}

/*
 * Fills the pedigree layout and the set of analysed individuals; each selection resets the whole
 * object first.
 */
#include "population/PopPedigree.h"

void CPopPedigreeSpec::Init(int nMembers, int nSires, int nDams, int bStrict)
{
    m_nMembers = nMembers;
    m_nSires = nSires;
    m_nDams = nDams;
    m_bStrict = bStrict;
    // Widened before multiplying: 50000 sires by 50000 dams give 2500000000, above 0x7FFFFFFF, so
    // the total becomes -1.
    const long long total = static_cast<long long>(nMembers) + static_cast<long long>(nSires) * nDams;
    m_nTotal = total > 0x7FFFFFFF ? -1 : static_cast<int>(total);
}

void CPopAnalysedSet::SelectFirst(int nCount)
{
    *this = CPopAnalysedSet();
    m_form = formFirst;
    m_nCount = nCount;
}

void CPopAnalysedSet::SelectList(int nCount, const int* pList)
{
    *this = CPopAnalysedSet();
    m_form = formList;
    m_nCount = nCount;
    // Only the pointer is kept, so the list must outlive the set.
    m_pList = pList;
}

void CPopAnalysedSet::SelectBlock(int nBase, int nRows, int nColumns)
{
    *this = CPopAnalysedSet();
    m_form = formBlock;
    m_nBase = nBase;
    m_nRows = nRows;
    m_nColumns = nColumns;
    m_nCount = nRows * nColumns;
}

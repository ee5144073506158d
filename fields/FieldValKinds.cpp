/*
 * Copies CRefFieldVal values and orders them by m_nEntryNo alone; both methods cast unchecked, so
 * the other value must be of the same kind.
 */
#include "fields/FieldValKinds.h"

namespace
{
template <class T>
int Cmp(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
}

void CRefFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    const auto& o = static_cast<const CRefFieldVal&>(other);
    CopyBase(o);
    m_nEntryNo = o.m_nEntryNo;
}

int CRefFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
{
    return Cmp(m_nEntryNo, static_cast<const CRefFieldVal&>(other).m_nEntryNo);
}

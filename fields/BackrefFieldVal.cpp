/*
 * Carries a link count that is there to be shown: comparing, sorting, matching and importing give
 * fixed neutral answers, and only copying and GetText read the count.
 */
#include "fields/BackrefFieldVal.h"

#include "foundation/NumberText.h"

void CBackrefFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    // A value of another kind still hands over its base part; the count then stays as it was.
    CopyBase(other);
    if (const auto* p = dynamic_cast<const CBackrefFieldVal*>(&other))
        m_nCount = p->m_nCount;
}

BOOL CBackrefFieldVal::IsEqual(const CCloneableObject&) const
{
    // FALSE even when a value is compared with itself.
    return FALSE;
}

int CBackrefFieldVal::CompareValues(const CFieldVal&, CReg*, const CFieldCompareData&, void*) const
{
    return 0;
}

int CBackrefFieldVal::MakeSortKey(const CFieldCompareData&, long long& nKey, std::string&) const
{
    nKey = 0;  // counts order nothing
    return skf_number;
}

int CBackrefFieldVal::Compare(const CFieldVal&, CReg*, const CFieldCompareData&, void*) const
{
    return 0;
}

BOOL CBackrefFieldVal::Matches(CReg*, const CFieldMatchData&, void*) const
{
    return FALSE;
}

CString CBackrefFieldVal::GetText(CReg*) const
{
    if (IsNull() || m_nCount == 0)
        return CString();
    return FormatCountText(FCT_GROUPED, m_nCount);
}

int CBackrefFieldVal::ImportFromText(void*, const CString&, const CString&, CFieldValArray& values) const
{
    values.DeleteAll();
    return 0;
}

#include "fields/FieldVal.h"

#include "foundation/Currency.h"

#include <typeinfo>

namespace
{
template <class T>
int Cmp(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
}

BOOL CFieldVal::IsEqual(const CCloneableObject& otherObject) const
{
    const auto* pOther = dynamic_cast<const CFieldVal*>(&otherObject);
    if (!pOther)
        return FALSE;
    const CFieldVal& other = *pOther;
    if (IsNull() || other.IsNull())
        return IsNull() && other.IsNull();
    return typeid(*this) == typeid(other) && CompareSetValues(other) == 0;
}

int CFieldVal::CompareValues(const CFieldVal& other, CReg*, const CFieldCompareData& order, void*) const
{
    if (IsNull())
        return other.IsNull() ? 0 : 1;
    if (other.IsNull())
        return -1;
    const int r = CompareSetValues(other);
    return order.IsAscending() ? r : -r;
}

CString CFieldVal::GetText(CReg*) const
{
    return CString();
}

void CBOOLFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    const auto& o = static_cast<const CBOOLFieldVal&>(other);
    CopyBase(o);
    m_bValue = o.m_bValue;
}

CString CBOOLFieldVal::GetText(CReg*) const
{
    return IsNull() ? CString() : CString(m_bValue ? "Yes" : "No");
}

int CBOOLFieldVal::CompareSetValues(const CFieldVal& other) const
{
    return Cmp(m_bValue != 0, static_cast<const CBOOLFieldVal&>(other).m_bValue != 0);
}

void CIntFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    const auto& o = static_cast<const CIntFieldVal&>(other);
    CopyBase(o);
    m_nValue = o.m_nValue;
}

CString CIntFieldVal::GetText(CReg*) const
{
    if (IsNull())
        return CString();
    CString s;
    s.Format("%d", m_nValue);
    return s;
}

int CIntFieldVal::CompareSetValues(const CFieldVal& other) const
{
    return Cmp(m_nValue, static_cast<const CIntFieldVal&>(other).m_nValue);
}

void CTextFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    const auto& o = static_cast<const CTextFieldVal&>(other);
    CopyBase(o);
    m_strText = o.m_strText;
}

CString CTextFieldVal::GetText(CReg*) const
{
    return IsNull() ? CString() : m_strText;
}

int CTextFieldVal::CompareSetValues(const CFieldVal& other) const
{
    const int r = m_strText.CollateNoCase(static_cast<const CTextFieldVal&>(other).m_strText);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

void CCurrencyFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    const auto& o = static_cast<const CCurrencyFieldVal&>(other);
    CopyBase(o);
    m_dwAmount = o.m_dwAmount;
    m_dwPresent = o.m_dwPresent;
}

int CCurrencyFieldVal::CompareSetValues(const CFieldVal& other) const
{
    return CompareCurrencyAmounts(m_dwAmount, static_cast<const CCurrencyFieldVal&>(other).m_dwAmount);
}

void CDateFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    const auto& o = static_cast<const CDateFieldVal&>(other);
    CopyBase(o);
    m_nYear = o.m_nYear;
    m_nMonth = o.m_nMonth;
    m_nDay = o.m_nDay;
}

int CDateFieldVal::CompareSetValues(const CFieldVal& other) const
{
    const auto& o = static_cast<const CDateFieldVal&>(other);
    if (int r = Cmp(m_nYear, o.m_nYear))
        return r;
    if (int r = Cmp(m_nMonth, o.m_nMonth))
        return r;
    return Cmp(m_nDay, o.m_nDay);
}

void CTimeOfDayFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    const auto& o = static_cast<const CTimeOfDayFieldVal&>(other);
    CopyBase(o);
    m_nMinutes = o.m_nMinutes;
}

int CTimeOfDayFieldVal::CompareSetValues(const CFieldVal& other) const
{
    return Cmp(m_nMinutes, static_cast<const CTimeOfDayFieldVal&>(other).m_nMinutes);
}

void CRefFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    const auto& o = static_cast<const CRefFieldVal&>(other);
    CopyBase(o);
    m_nEntryNo = o.m_nEntryNo;
}

int CRefFieldVal::CompareSetValues(const CFieldVal& other) const
{
    return Cmp(m_nEntryNo, static_cast<const CRefFieldVal&>(other).m_nEntryNo);
}

void CFieldValArray::DeleteAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
}

void CFieldValArray::CloneFrom(const CFieldValArray& other)
{
    if (&other == this)
        return;
    DeleteAll();
    SetSize(other.GetSize());
    for (INT_PTR i = 0; i < other.GetSize(); ++i)
        SetAt(i, other.GetAt(i) ? other.GetAt(i)->Clone() : nullptr);
}

CFieldVal* CFieldValArray::FindField(EField field, int& pos) const
{
    for (INT_PTR i = pos < 0 ? 0 : pos; i < GetSize(); ++i)
    {
        CFieldVal* v = GetAt(i);
        if (v && v->GetField() == field)
        {
            pos = static_cast<int>(i);
            return v;
        }
    }
    pos = -1;
    return nullptr;
}

int CFieldValArray::FindFieldPos(EField field) const
{
    int pos = 0;
    return FindField(field, pos) ? pos : -1;
}

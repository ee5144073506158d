#include "fields/FieldValKinds.h"

#include "foundation/Currency.h"

namespace
{
template <class T>
int Cmp(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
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

int CBOOLFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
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

int CIntFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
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

int CTextFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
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

int CCurrencyFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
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

int CDateFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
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

int CTimeOfDayFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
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

int CRefFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
{
    return Cmp(m_nEntryNo, static_cast<const CRefFieldVal&>(other).m_nEntryNo);
}

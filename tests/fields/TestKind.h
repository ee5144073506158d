// A small value kind for the tests of the shared field machinery: a whole number with an
// operator condition, in the shape the real kinds have.
#pragma once

#include "fields/FieldCriteria.h"
#include "fields/FieldVal.h"

// Gives the field machinery a complete kind to run on: an int that may be null, with the order,
// match and replace data that belong to it. A value makes its own match and replace data, and
// matching or replacing later casts the base reference straight back to this kind's class, so
// criteria of another kind must not be passed in. The condition can also turn itself into an order
// with bounds, built from the same value class that does the comparing.
class CTestNumCompareData : public CFieldCompareData {
public:
    explicit CTestNumCompareData(EField field = FIELD_NONE, BOOL bAscending = TRUE)
        : CFieldCompareData(field, bAscending)
    {}
    CTestNumCompareData* Clone() const override { return new CTestNumCompareData(*this); }
};

class CTestNumMatchData : public CFieldMatchData {
public:
    explicit CTestNumMatchData(EField field = FIELD_NONE) : CFieldMatchData(field) {}
    CTestNumMatchData* Clone() const override { return new CTestNumMatchData(*this); }
    void SetFromValue(const CFieldVal& value) override;
    BOOL GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const override;
    BOOL IsAnyValue() const override
    {
        // A specific condition counts as any value unless it tests for equality: "equal to 5"
        // names one number, while "greater than 5" leaves many.
        return m_nCondition == fcond_specific ? m_nOperator != fcmp_equal : CFieldMatchData::IsAnyValue();
    }

    int m_nOperator = fcmp_equal;
    int m_nValue = 0;
};

class CTestNumReplaceData : public CFieldReplaceData {
public:
    explicit CTestNumReplaceData(EField field = FIELD_NONE) : CFieldReplaceData(field) {}
    CTestNumReplaceData* Clone() const override { return new CTestNumReplaceData(*this); }
    int m_nFind = 0;
    int m_nReplacement = 0;
};

class CTestNumVal : public CFieldVal {
public:
    explicit CTestNumVal(EField field = FIELD_NONE) : CFieldVal(field) {}
    static CTestNumVal Set(int field, int value)
    {
        CTestNumVal v(static_cast<EField>(field));
        v.m_nValue = value;
        v.m_bNull = 0;
        return v;
    }

    CTestNumVal* Clone() const override { return new CTestNumVal(*this); }
    void CopyFrom(const CFieldVal& other) override
    {
        if (&other == this)
            return;
        CopyBase(other);
        m_nValue = static_cast<const CTestNumVal&>(other).m_nValue;
    }
    CFieldMatchData* NewMatchData(EField field, CReg*, void*) const override
    {
        auto* p = new CTestNumMatchData(field);
        p->m_nCondition = fcond_specific;
        return p;
    }
    BOOL ApplyReplace(const CFieldReplaceData& replace) override
    {
        const auto& r = static_cast<const CTestNumReplaceData&>(replace);
        // The number test is worked out here and handed to FindPartHolds, which gives the verdict.
        // On FALSE the value is left untouched.
        if (!r.FindPartHolds(*this, m_nValue == r.m_nFind))
            return FALSE;
        if (r.m_bReplaceWithNothing) {
            // Read before SetNull, since afterwards the value is null whatever it was before.
            const BOOL changed = !IsNull();
            SetNull();
            return changed;
        }
        // A null value counts as changed even when the number left in it equals the replacement,
        // as with a null holding 0 replaced by 0.
        const BOOL changed = IsNull() || m_nValue != r.m_nReplacement;
        m_nValue = r.m_nReplacement;
        m_bNull = 0;
        return changed;
    }
    CFieldReplaceData* NewReplaceData(EField field, CReg*, void*) const override
    {
        auto* p = new CTestNumReplaceData(field);
        p->SetFromValue(*this);
        p->m_nFind = m_nValue;
        return p;
    }
    CString GetCanonicalText() const override
    {
        CString s;
        s.Format("%d", m_nValue);
        return s;
    }

    int m_nValue = 0;

protected:
    int CompareSetValues(const CFieldVal& other, CReg*, void*) const override
    {
        const int o = static_cast<const CTestNumVal&>(other).m_nValue;
        // Compared rather than subtracted, because the difference of two far apart ints, such as
        // 2000000000 and -2000000000, would overflow.
        return m_nValue < o ? -1 : (m_nValue > o ? 1 : 0);
    }
    BOOL MatchesSpecific(CReg* pReg, const CFieldMatchData& condition, void* pContext) const override
    {
        const auto& c = static_cast<const CTestNumMatchData&>(condition);
        // The sign is that of this value against the condition's number: 3 tested against 5 gives
        // -1.
        return TestComparison(c.m_nOperator, CompareSetValues(Set(m_field, c.m_nValue), pReg, pContext));
    }
};

inline void CTestNumMatchData::SetFromValue(const CFieldVal& value)
{
    CFieldMatchData::SetFromValue(value);
    m_nOperator = fcmp_equal;
    m_nValue = value.IsNull() ? 0 : static_cast<const CTestNumVal&>(value).m_nValue;
}

inline BOOL CTestNumMatchData::GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const
{
    // Cleared first, so a caller that gets FALSE is left with null pointers and nothing to delete.
    pOrder = nullptr;
    pLow = nullptr;
    pHigh = nullptr;
    if (m_nCondition != fcond_specific || m_nOperator == fcmp_notequal)
        return FALSE;
    pOrder = new CTestNumCompareData(m_field);
    const CTestNumVal bound = CTestNumVal::Set(m_field, m_nValue);
    // With the number 5, "equal" sets both bounds, "greater" and "not less" just the low one,
    // "less" and "not greater" just the high one. The caller owns what is returned.
    if (m_nOperator != fcmp_less && m_nOperator != fcmp_notgreater)
        pLow = bound.Clone();
    if (m_nOperator != fcmp_greater && m_nOperator != fcmp_notless)
        pHigh = bound.Clone();
    return TRUE;
}

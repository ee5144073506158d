// The halving search that narrows an index to the positions a condition can match, with the
// comparisons left to the caller: the records' values by default (NarrowIndexRange), or keys
// an index keeps of its own, which answer without reaching the records.
#pragma once

#include "platform/base/Types.h"

class CFieldCompareData;
class CFieldMatchData;
class CFieldVal;
class CIndexValueSource;
class CReg;

class CIndexBoundComparer {
public:
    CIndexBoundComparer(CIndexValueSource& source, CReg* pReg, void* pContext)
        : m_source(source), m_pReg(pReg), m_pContext(pContext)
    {}
    virtual ~CIndexBoundComparer() = default;
    CIndexBoundComparer(const CIndexBoundComparer&) = delete;
    CIndexBoundComparer& operator=(const CIndexBoundComparer&) = delete;

    int GetCount() const;
    // Told before each halving search, so that keys of the bound can be made once.
    virtual void PrepareBound(const CFieldVal& /*bound*/, const CFieldCompareData& /*order*/) {}
    // The value at the position against the bound under the order, -1, 0 or +1; a record
    // without a value object sorts as a null value, after every set value.
    virtual int CompareAt(int nPos, const CFieldVal& bound, const CFieldCompareData& order);
    // The first position from nFrom on whose value comes after the bound (bAfter) or at or after
    // it, the count when none does: by default a halving search over CompareAt; a comparer that
    // knows the positions' layout may search it better.
    virtual int FindFirstPos(const CFieldVal& bound, const CFieldCompareData& order, int nFrom, bool bAfter);

protected:
    CIndexValueSource& m_source;
    CReg* m_pReg;
    void* m_pContext;
};

// NarrowIndexRange (fields/FieldCriteria.h) with the comparer's comparisons.
BOOL NarrowIndexRangeBy(const CFieldMatchData& condition, const CFieldCompareData& indexKey,
                        CIndexBoundComparer& comparer, int& nFirst, int& nLast);

// What every value kind's sort key, search condition and find-and-replace instruction declare
// alike: the constructors, the kind's class number, the copy and the key of a condition; the
// plain sort keys of the kinds whose key is a copy of the value; the operator of the kinds
// that compare by one. A kind derives its three classes from these (TSelf is the kind's own
// class) and declares only what is its own.
#pragma once

#include "fields/FieldCriteria.h"
#include "fields/SortKeyCache.h"

// ---- Sort keys -------------------------------------------------------------------------------

template <class TSelf, int nClass> class CFieldCompareDataOf : public CFieldCompareData {
public:
    CFieldCompareDataOf() = default;
    explicit CFieldCompareDataOf(EField field, BOOL bAscending = TRUE) : CFieldCompareData(field, bAscending) {}

    int GetClassNumber() const override { return nClass; }
    CFieldCompareData* Clone() const override { return new TSelf(static_cast<const TSelf&>(*this)); }
};

// A sort key kept as one plain value per record. TSelf gives the key of a set value and the
// ascending order of two keys:
//   static TKey SortKeyOf(const CFieldVal& value);
//   static int CompareKeys(const TKey& a, const TKey& b);   // -1, 0, +1 (or by value)
template <class TSelf, int nClass, class TKey>
class CPlainKeyCompareDataOf : public CFieldCompareDataOf<TSelf, nClass> {
public:
    using CFieldCompareDataOf<TSelf, nClass>::CFieldCompareDataOf;

    void AllocSortKeys(void*& pCache, int nCount, void*) const override { NewSortKeyCache<CKeys>(pCache, nCount); }
    void FillSortKey(void* pCache, int nPos, const CFieldVal& value, void*) const override
    {
        if (auto* c = SortKeyCacheFor<CKeys>(pCache, nPos))
            c->Put(nPos, TSelf::SortKeyOf(value));
    }
    int CompareSortKeys(void* pCache, int nPosA, int nPosB, void*) const override
    {
        const auto* c = static_cast<const CKeys*>(pCache);
        if (c == nullptr)
            return 0;
        return this->Directed(
            c->CompareAt(nPosA, nPosB, [](const TKey& a, const TKey& b) { return TSelf::CompareKeys(a, b); }));
    }
    void FreeSortKeys(void*& pCache) const override { DeleteSortKeyCache<CKeys>(pCache); }

private:
    using CKeys = CPlainSortKeys<TKey>;
};

// ---- Search conditions -----------------------------------------------------------------------

// TCompare is the kind's sort key, which NewCompareData gives for the same field.
template <class TSelf, int nClass, class TCompare> class CFieldMatchDataOf : public CFieldMatchData {
public:
    CFieldMatchDataOf() = default;
    explicit CFieldMatchDataOf(EField field, int nCondition = fcond_notset) : CFieldMatchData(field, nCondition) {}

    int GetClassNumber() const override { return nClass; }
    CFieldMatchData* Clone() const override { return new TSelf(static_cast<const TSelf&>(*this)); }
    CFieldCompareData* NewCompareData() const override { return new TCompare(m_field); }
};

// A condition that compares by an operator (EFieldComparison) with the kind's operand: a
// specific one is "any value" unless the operator is "equal to".
template <class TSelf, int nClass, class TCompare>
class COperatorMatchDataOf : public CFieldMatchDataOf<TSelf, nClass, TCompare> {
public:
    using CFieldMatchDataOf<TSelf, nClass, TCompare>::CFieldMatchDataOf;

    BOOL IsAnyValue() const override { return IsAnyValueWithOperator(this->m_nCondition, m_nOperator); }

    int m_nOperator = fcmp_equal;
};

// ---- Find and replace ------------------------------------------------------------------------

template <class TSelf> class CFieldReplaceDataOf : public CFieldReplaceData {
public:
    CFieldReplaceDataOf() = default;
    explicit CFieldReplaceDataOf(EField field) : CFieldReplaceData(field) {}

    CFieldReplaceData* Clone() const override { return new TSelf(static_cast<const TSelf&>(*this)); }
};

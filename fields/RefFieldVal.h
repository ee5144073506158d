// Links to a record of another register: the value holds the linked record's entry number;
// everything shown, sorted or searched is taken from the linked record when it is needed.
// Sort keys and conditions come in two forms: on the link itself (the dynamic reference
// criteria, by entry number) and through the link on a field of the linked record.
#pragma once

#include "fields/FieldCriteria.h"
#include "fields/FieldVal.h"

#include <memory>
#include <vector>

class CEnt;

// What the reference kind needs of the registers, which live above this layer. The
// registers install their host; without one every operation that follows a link raises the
// invalid-argument error.
class CRefFieldHost {
public:
    virtual ~CRefFieldHost() = default;
    // The register the field of pReg's kind links to; raises the invalid-argument error when
    // the field is not a link of the kind or its register is not in the document.
    virtual CReg* GetTargetReg(CReg* pReg, EField field) = 0;
    // A copy of a record's value of the field; null when the record or the value is missing.
    virtual std::unique_ptr<CFieldVal> GetEntFieldVal(CReg* pReg, int nEntry, EField field, void* pContext) = 0;
    // The value the record holds for the field, without creating one; null when none.
    virtual const CFieldVal* PeekEntFieldVal(CReg* pReg, int nEntry, EField field) = 0;
    virtual CString GetEntName(CReg* pReg, int nEntry) = 0;
    // The field by which records of the register are sorted and searched through a link.
    virtual EField GetPrincipalField(CReg* pReg) = 0;
    // The sample record's value of the field (made on demand); null when the kind has none.
    virtual const CFieldVal* GetSampleFieldVal(CReg* pReg, EField field) = 0;
    virtual CString GetFieldLongLabel(CReg* pReg, EField field) = 0;
    virtual CString GetSingularName(CReg* pReg) = 0;
};

void SetRefFieldHost(CRefFieldHost* pHost);
CRefFieldHost& GetRefFieldHost();

// Options of NewCompareData and NewMatchData: the link itself (by entry number) instead of
// the linked record's principal field. NewMatchData takes it as its context pointer.
constexpr int REFFIELD_OPTION_DYNAMIC = 1;
#define REFFIELD_DYNAMIC_CONTEXT (reinterpret_cast<void*>(static_cast<intptr_t>(REFFIELD_OPTION_DYNAMIC)))

class CRefFieldVal : public CFieldVal {
public:
    CRefFieldVal() = default;
    explicit CRefFieldVal(EField field) : CFieldVal(field) {}

    CFieldVal* Clone() const override { return new CRefFieldVal(*this); }
    void CopyFrom(const CFieldVal& other) override;
    // Entry numbers of ENTRY_NONE and above make the value null.
    void SetEntryNo(int entry)
    {
        m_nEntryNo = entry;
        m_bNull = entry < 0 || entry >= ENTRY_NONE ? 1 : 0;
    }
    int GetEntryNo() const { return IsNull() ? ENTRY_NONE : m_nEntryNo; }

    BOOL IsEqual(const CCloneableObject& other) const override;
    int CompareValues(const CFieldVal& other, CReg* pReg, const CFieldCompareData& order,
                      void* pContext) const override;
    int Compare(const CFieldVal& bound, CReg* pReg, const CFieldCompareData& order, void* pContext) const override;
    // Option REFFIELD_OPTION_DYNAMIC: by entry number; 0: by the target's principal field.
    CFieldCompareData* NewCompareData(EField field, CReg* pReg, int nOption) const override;
    // Context REFFIELD_DYNAMIC_CONTEXT: a condition on one linked record; otherwise a
    // condition on the target's principal field.
    CFieldMatchData* NewMatchData(EField field, CReg* pReg, void* pContext) const override;
    void AddMatchDataForValue(CFieldMatchDataArray& conditions, CReg* pReg) const override;
    BOOL ApplyReplace(const CFieldReplaceData& replace) override;
    CFieldReplaceData* NewReplaceData(EField field, CReg* pReg, void* pContext) const override;
    // The linked record's display name; empty when null.
    CString GetText(CReg* pReg) const override;
    CString GetColumnText(CReg* pReg, const CFieldCompareData* pColumnOrder) const override;
    CString FormatForOutput(CReg* pReg, int nEntry, const CStringArray& options, void* pExtra) const override;
    CString GetCanonicalText() const override { return CString(); }

    int MakeSortKey(const CFieldCompareData& order, long long& nKey, std::string& bytes) const override;

    int m_nEntryNo = ENTRY_NONE;

protected:
    BOOL MatchesSpecific(CReg* pReg, const CFieldMatchData& condition, void* pContext) const override;
    int CompareSetValues(const CFieldVal& other, CReg* pReg, void* pContext) const override;
};

// ---- Sort keys -------------------------------------------------------------------------------

// The sort context the index builder owns while it sorts records by a link: with
// m_bEntryNumbers the records' keys are their links' entry numbers and m_pInner holds the
// keys of the linked records by entry number; otherwise the linked records' keys are kept
// by record position in m_pLinkedCache, with a null mark for each linked field not set.
struct CRefSortContext {
    EField m_linkedField = FIELD_NONE;
    const CFieldCompareData* m_pCurrentCriterion = nullptr;
    void* m_pLinkedCache = nullptr;
    std::vector<bool> m_nullBits;
    int m_nNullCount = 0;
    CReg* m_pTargetReg = nullptr;
    BOOL m_bEntryNumbers = FALSE;
    CRefSortContext* m_pInner = nullptr;

    // Sets up the linked keys and null marks for nCount positions.
    void Begin(const CFieldCompareData& linkedCriterion, CReg* pTargetReg, int nCount);
    // Frees the linked keys.
    void End();
};

class CRefFieldCompareData : public CFieldCompareData {
public:
    explicit CRefFieldCompareData(EField field = FIELD_NONE, BOOL bAscending = TRUE,
                                  CFieldCompareData* pLinked = nullptr)
        : CFieldCompareData(field, bAscending), m_pLinked(pLinked)
    {}
    CRefFieldCompareData(const CRefFieldCompareData& other);
    ~CRefFieldCompareData() override;
    CRefFieldCompareData& operator=(const CRefFieldCompareData&) = delete;

    // Without a linked-field key it orders by entry number, exactly as the dynamic form, and
    // is stored in that form (a stored reference key must carry its linked key).
    int GetClassNumber() const override { return m_pLinked ? fcc_ref : fcc_dynref; }
    CRefFieldCompareData* Clone() const override { return new CRefFieldCompareData(*this); }
    BOOL IsEqual(const CCloneableObject& other) const override;
    void SetAscending(BOOL bAscending) override;
    BOOL HasSameOrder(const CFieldCompareData& other) const override;
    // The context is the register of the record kind that holds the link.
    CString Describe(void* pContext) const override;

    void AllocSortKeys(void*& pCache, int nCount, void* pContext) const override;
    void FillSortKey(void* pCache, int nPos, const CFieldVal& value, void* pContext) const override;
    int CompareSortKeys(void* pCache, int nPosA, int nPosB, void* pContext) const override;
    void FreeSortKeys(void*& pCache) const override;

    void Serialize(CArchive& ar) override;

    // Takes ownership.
    void SetLinked(CFieldCompareData* pLinked);

    CFieldCompareData* m_pLinked = nullptr;  // the linked records' key; owned
};

class CDynRefFieldCompareData : public CFieldCompareData {
public:
    explicit CDynRefFieldCompareData(EField field = FIELD_NONE, BOOL bAscending = TRUE)
        : CFieldCompareData(field, bAscending)
    {}
    int GetClassNumber() const override { return fcc_dynref; }
    CDynRefFieldCompareData* Clone() const override { return new CDynRefFieldCompareData(*this); }
    BOOL HasSameOrder(const CFieldCompareData& other) const override;

    void AllocSortKeys(void*& pCache, int nCount, void* pContext) const override;
    void FillSortKey(void* pCache, int nPos, const CFieldVal& value, void* pContext) const override;
    int CompareSortKeys(void* pCache, int nPosA, int nPosB, void* pContext) const override;
    void FreeSortKeys(void*& pCache) const override;

    void Serialize(CArchive& ar) override;
};

// ---- Conditions ------------------------------------------------------------------------------

class CRefFieldMatchData : public CFieldMatchData {
public:
    explicit CRefFieldMatchData(EField field = FIELD_NONE, int nCondition = fcond_specific,
                                CFieldMatchData* pLinked = nullptr)
        : CFieldMatchData(field, nCondition), m_pLinked(pLinked)
    {}
    CRefFieldMatchData(const CRefFieldMatchData& other);
    ~CRefFieldMatchData() override;
    CRefFieldMatchData& operator=(const CRefFieldMatchData&) = delete;

    // Without a linked-field condition it behaves as a condition on "no record" and is
    // stored in that dynamic form.
    int GetClassNumber() const override { return m_pLinked ? fcc_ref : fcc_dynref; }
    CRefFieldMatchData* Clone() const override { return new CRefFieldMatchData(*this); }
    BOOL IsEqual(const CCloneableObject& other) const override;
    void SetFromValue(const CFieldVal& value) override;
    BOOL CanNarrowIndex(const CFieldCompareData& order) const override;
    BOOL GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const override;
    BOOL IsAnyValue() const override;
    CFieldCompareData* NewCompareData() const override;
    CString SaveToString() const override;
    BOOL LoadFromString(const CString& text) override;
    CString Describe(CReg* pReg) const override;

    void Serialize(CArchive& ar) override;

    // Takes ownership.
    void SetLinked(CFieldMatchData* pLinked);

    CFieldMatchData* m_pLinked = nullptr;  // the condition on the linked record's field; owned
};

class CDynRefFieldMatchData : public CFieldMatchData {
public:
    explicit CDynRefFieldMatchData(EField field = FIELD_NONE, int nCondition = fcond_specific, int nEntry = ENTRY_NONE)
        : CFieldMatchData(field, nCondition), m_nEntry(nEntry)
    {}
    int GetClassNumber() const override { return fcc_dynref; }
    CDynRefFieldMatchData* Clone() const override { return new CDynRefFieldMatchData(*this); }
    BOOL IsEqual(const CCloneableObject& other) const override;
    void SetFromValue(const CFieldVal& value) override;
    BOOL GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const override;
    CFieldCompareData* NewCompareData() const override { return nullptr; }
    // Only "a": a condition on one particular record is never read back from text.
    CString SaveToString() const override;
    BOOL LoadFromString(const CString& text) override;
    CString Describe(CReg* pReg) const override;

    void Serialize(CArchive& ar) override;

    int m_nEntry = ENTRY_NONE;
};

// ---- Find and replace ------------------------------------------------------------------------

class CRefFieldReplaceData : public CFieldReplaceData {
public:
    explicit CRefFieldReplaceData(EField field = FIELD_NONE) : CFieldReplaceData(field) {}
    CRefFieldReplaceData* Clone() const override { return new CRefFieldReplaceData(*this); }
    BOOL IsEqual(const CCloneableObject& other) const override;
    void SetFromValue(const CFieldVal& value) override;

    int m_nFindEntry = ENTRY_NONE;
    int m_nReplacementEntry = ENTRY_NONE;
};

// Whole-number fields: litter counts, appointment repeats, the user count fields.
#pragma once

#include "fields/FieldCriteria.h"
#include "fields/FieldCriteriaKinds.h"
#include "fields/FieldVal.h"

struct CFieldReplaceSettings;

// The numbers a field may hold; anything outside makes the field not set.
constexpr int INTFIELD_MIN = -999999999;
// The range is the same on both sides of zero and ends one short of INTFIELD_EMPTY: 999999999 is
// still usable, 1000000000 is not, so the range test alone turns away an empty number box.
constexpr int INTFIELD_MAX = 999999999;
// An empty number box in a dialog: not set wherever it reaches a value.
constexpr int INTFIELD_EMPTY = 1000000000;

// The parameter is wider than the stored int so that a number can be tested before it is narrowed.
// As an int, 5000000000 would typically wrap to 705032704 and pass; as a long long it is refused.
inline bool IsUsableIntFieldNumber(long long n)
{
    return n >= INTFIELD_MIN && n <= INTFIELD_MAX;
}

class CIntFieldVal : public CFieldVal {
    DECLARE_DYNAMIC(CIntFieldVal)

public:
    CIntFieldVal() = default;
    explicit CIntFieldVal(EField field) : CFieldVal(field) {}

    // Takes the number unchecked, so the caller must already know that it is in range.
    void SetInt(int n)
    {
        m_nValue = n;
        // Has to go with the number: a value that was null before would otherwise stay null and
        // its new number would not count.
        m_bNull = 0;
    }
    // Sets the number, or makes the value not set when it lies outside the usable range.
    void SetIntOrNull(long long n);

    // The caller owns the copy. A class derived from this one needs its own override, or its
    // copies would be cut down to a plain CIntFieldVal.
    CFieldVal* Clone() const override { return new CIntFieldVal(*this); }
    void CopyFrom(const CFieldVal& other) override;
    CFieldCompareData* NewCompareData(EField field, CReg* pReg, int nOption) const override;
    CFieldMatchData* NewMatchData(EField field, CReg* pReg, void* pContext) const override;
    BOOL ApplyReplace(const CFieldReplaceData& replace) override;
    CFieldReplaceData* NewReplaceData(EField field, CReg* pReg, void* pContext) const override;
    CString GetText(CReg* pReg) const override;
    CString GetValueText(void* pContext) const override;
    int ImportFromText(void* pImportContext, const CString& text, const CString& params,
                       CFieldValArray& values) const override;
    CString FormatForOutput(CReg* pReg, int nEntry, const CStringArray& options, void* pExtra) const override;
    CString GetCanonicalText() const override;
    CString GetExchangeTypeName(CString& attributes) const override;
    CString GetExchangeValue(void* pContext, CString& attributes) const override;

    int MakeSortKey(const CFieldCompareData& order, long long& nKey, std::string& bytes) const override;

    // Counts only while the null flag is clear. 0 is an ordinary number here, so test the flag and
    // not the number to find out whether the field is set.
    int m_nValue = 0;

protected:
    int CompareSetValues(const CFieldVal& other, CReg* pReg, void* pContext) const override;
    BOOL MatchesSpecific(CReg* pReg, const CFieldMatchData& condition, void* pContext) const override;
};

// SortKeyOf turns a value into the int key that CompareKeys takes. Both are static and so cannot
// see the ascending flag of an order object.
class CIntFieldCompareData : public CPlainKeyCompareDataOf<CIntFieldCompareData, fcc_int, int> {
    DECLARE_DYNCREATE(CIntFieldCompareData)

public:
    using CPlainKeyCompareDataOf::CPlainKeyCompareDataOf;

    static int SortKeyOf(const CFieldVal& value);
    static int CompareKeys(int a, int b);
    void Serialize(CArchive& ar) override;
};

class CIntFieldMatchData : public COperatorMatchDataOf<CIntFieldMatchData, fcc_int, CIntFieldCompareData> {
    DECLARE_DYNCREATE(CIntFieldMatchData)

public:
    using COperatorMatchDataOf::COperatorMatchDataOf;

    BOOL IsEqual(const CCloneableObject& other) const override;
    void SetFromValue(const CFieldVal& value) override;
    BOOL GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const override;
    CString SaveToString() const override;
    BOOL LoadFromString(const CString& text) override;
    CString Describe(CReg* pReg) const override;
    void Serialize(CArchive& ar) override;

    int m_nValue = 0;
};

class CIntFieldReplaceData : public CFieldReplaceDataOf<CIntFieldReplaceData> {
    DECLARE_DYNCREATE(CIntFieldReplaceData)

public:
    using CFieldReplaceDataOf::CFieldReplaceDataOf;

    BOOL IsEqual(const CCloneableObject& other) const override;
    void SetFromValue(const CFieldVal& value) override;
    void SaveSettings(CFieldReplaceSettings& settings) const override;
    void LoadSettings(const CFieldReplaceSettings& settings) override;
    static BOOL MayBeNotSet(CReg* pReg, EField field);

    // Fresh data reads "equal to 0, replace by 0". Neither number has a mark for "not filled in",
    // so both must be set before use.
    int m_nOperator = fcmp_equal;
    int m_nFind = 0;
    int m_nReplacement = 0;
};

// The operator words of the number conditions ("equal to" ... "no less than"); empty for an
// unknown operator.
CString GetIntOperatorText(int nOperator);

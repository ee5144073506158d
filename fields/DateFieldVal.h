// Date fields: dates of birth, matings, shows and vaccinations, the user dates. A date may be
// partial: a year alone, or a year and month. Conditions with a partial date stand for its
// whole year or month.
#pragma once

#include "foundation/DateYMD.h"

#include "fields/FieldCriteria.h"
#include "fields/FieldCriteriaKinds.h"
#include "fields/FieldVal.h"

struct CFieldReplaceSettings;

// The output modes that FormatForOutput takes through its extra argument (an integer).
enum EDateOutputMode : int {
    dom_merge = 0,      // the output format and the "fmt=", "rel=", "relfmt=" options
    dom_export = 1,     // the export format
    dom_canonical = 2,  // "yyyy/mm/dd"
};

class CDateFieldVal : public CFieldVal {
    DECLARE_DYNAMIC(CDateFieldVal)

public:
    CDateFieldVal() = default;
    explicit CDateFieldVal(EField field) : CFieldVal(field) {}

    void SetDate(int year, int month, int day)
    {
        m_nYear = year;
        m_nMonth = month;
        m_nDay = day;
        m_bNull = 0;
    }
    // Sets the date; a date without a year makes the value not set.
    void SetValue(const CDateYMD& date);
    CDateYMD GetDate() const { return CDateYMD(m_nYear, m_nMonth, m_nDay); }

    CFieldVal* Clone() const override { return new CDateFieldVal(*this); }
    void CopyFrom(const CFieldVal& other) override;
    CFieldCompareData* NewCompareData(EField field, CReg* pReg, int nOption) const override;
    CFieldMatchData* NewMatchData(EField field, CReg* pReg, void* pContext) const override;
    BOOL ApplyReplace(const CFieldReplaceData& replace) override;
    CFieldReplaceData* NewReplaceData(EField field, CReg* pReg, void* pContext) const override;
    CString GetText(CReg* pReg) const override;
    CString GetDefaultImportParams(void* pImportContext) const override;
    CString DescribeImportParams(const CString& params, void* pImportContext) const override;
    CString GetValueText(void* pContext) const override;
    int ImportFromText(void* pImportContext, const CString& text, const CString& params,
                       CFieldValArray& values) const override;
    // pExtra carries the output mode (EDateOutputMode) as an integer.
    CString FormatForOutput(CReg* pReg, int nEntry, const CStringArray& options, void* pExtra) const override;
    CString GetCanonicalText() const override;
    CString GetExchangeTypeName(CString& attributes) const override;
    CString GetExchangeValue(void* pContext, CString& attributes) const override;

    int MakeSortKey(const CFieldCompareData& order, long long& nKey, std::string& bytes) const override;

    int m_nYear = 0;
    int m_nMonth = 0;  // 0: not given
    int m_nDay = 0;    // 0: not given

protected:
    int CompareSetValues(const CFieldVal& other, CReg* pReg, void* pContext) const override;
    BOOL MatchesSpecific(CReg* pReg, const CFieldMatchData& condition, void* pContext) const override;
};

// The comparison of a field's date with a condition's date at the precision both have: a
// missing month or day on either side compares equal from there on.
int ComparePartialDates(const CDateYMD& date, const CDateYMD& operand);

class CDateFieldCompareData : public CFieldCompareDataOf<CDateFieldCompareData, fcc_date> {
    DECLARE_DYNCREATE(CDateFieldCompareData)

public:
    using CFieldCompareDataOf::CFieldCompareDataOf;

    void AllocSortKeys(void*& pCache, int nCount, void* pContext) const override;
    void FillSortKey(void* pCache, int nPos, const CFieldVal& value, void* pContext) const override;
    int CompareSortKeys(void* pCache, int nPosA, int nPosB, void* pContext) const override;
    void FreeSortKeys(void*& pCache) const override;
    void Serialize(CArchive& ar) override;

    // For tests: whether a cache still holds its keys in the 16-bit form.
    static BOOL UsesShortSortKeys(void* pCache);
    // The base year of a new cache (this year less 100); settable for tests.
    static int s_nSortKeyBaseYearOverride;
};

class CDateFieldMatchData : public COperatorMatchDataOf<CDateFieldMatchData, fcc_date, CDateFieldCompareData> {
    DECLARE_DYNCREATE(CDateFieldMatchData)

public:
    using COperatorMatchDataOf::COperatorMatchDataOf;

    BOOL IsEqual(const CCloneableObject& other) const override;
    void SetFromValue(const CFieldVal& value) override;
    // The bounds hold every date the condition can match: a partial operand covers its whole
    // year or month, and a partial date of the field sorts before the full dates of its year
    // or month, so the low bound starts at the operand's year.
    BOOL GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const override;
    CString SaveToString() const override;
    BOOL LoadFromString(const CString& text) override;
    CString Describe(CReg* pReg) const override;
    void Serialize(CArchive& ar) override;

    CDateYMD m_date;
};

class CDateFieldReplaceData : public CFieldReplaceDataOf<CDateFieldReplaceData> {
    DECLARE_DYNCREATE(CDateFieldReplaceData)

public:
    using CFieldReplaceDataOf::CFieldReplaceDataOf;

    BOOL IsEqual(const CCloneableObject& other) const override;
    void SetFromValue(const CFieldVal& value) override;
    void SaveSettings(CFieldReplaceSettings& settings) const override;
    void LoadSettings(const CFieldReplaceSettings& settings) override;

    int m_nOperator = fcmp_equal;
    CDateYMD m_find;
    CDateYMD m_replacement;
};

// "equal to", "not equal to", "earlier than", "no later than", "later than", "no earlier than".
CString GetDateOperatorText(int nOperator);

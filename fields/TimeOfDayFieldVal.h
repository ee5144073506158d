// Time-of-day fields: appointment times, creation and update times of records; minutes since
// midnight, 0 to 1439, without a date (times do not wrap around midnight).
#pragma once

#include "fields/FieldCriteria.h"
#include "fields/FieldCriteriaKinds.h"
#include "fields/FieldVal.h"

struct CFieldReplaceSettings;

class CTimeOfDayFieldVal : public CFieldVal {
    DECLARE_DYNAMIC(CTimeOfDayFieldVal)

public:
    CTimeOfDayFieldVal() = default;
    explicit CTimeOfDayFieldVal(EField field) : CFieldVal(field) {}

    void SetMinutes(int minutes)
    {
        m_nMinutes = minutes;
        m_bNull = 0;
    }
    // Sets the time; minutes outside 0 to 1439 make the value not set.
    void SetMinutesOrNull(int minutes);

    CFieldVal* Clone() const override { return new CTimeOfDayFieldVal(*this); }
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

    int MakeSortKey(const CFieldCompareData& order, long long& nKey, std::string& bytes) const override;

    int m_nMinutes = -1;  // -1: no time

protected:
    int CompareSetValues(const CFieldVal& other, CReg* pReg, void* pContext) const override;
    BOOL MatchesSpecific(CReg* pReg, const CFieldMatchData& condition, void* pContext) const override;
};

class CTimeOfDayFieldCompareData : public CPlainKeyCompareDataOf<CTimeOfDayFieldCompareData, fcc_timeofday, WORD> {
    DECLARE_DYNCREATE(CTimeOfDayFieldCompareData)

public:
    using CPlainKeyCompareDataOf::CPlainKeyCompareDataOf;

    static WORD SortKeyOf(const CFieldVal& value);
    static int CompareKeys(WORD a, WORD b);
    void Serialize(CArchive& ar) override;
};

class CTimeOfDayFieldMatchData
    : public COperatorMatchDataOf<CTimeOfDayFieldMatchData, fcc_timeofday, CTimeOfDayFieldCompareData> {
    DECLARE_DYNCREATE(CTimeOfDayFieldMatchData)

public:
    using COperatorMatchDataOf::COperatorMatchDataOf;

    BOOL IsEqual(const CCloneableObject& other) const override;
    void SetFromValue(const CFieldVal& value) override;
    BOOL GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const override;
    CString SaveToString() const override;
    BOOL LoadFromString(const CString& text) override;
    CString Describe(CReg* pReg) const override;
    void Serialize(CArchive& ar) override;

    int m_nMinutes = -1;
};

class CTimeOfDayFieldReplaceData : public CFieldReplaceDataOf<CTimeOfDayFieldReplaceData> {
    DECLARE_DYNCREATE(CTimeOfDayFieldReplaceData)

public:
    using CFieldReplaceDataOf::CFieldReplaceDataOf;

    BOOL IsEqual(const CCloneableObject& other) const override;
    void SetFromValue(const CFieldVal& value) override;
    void SaveSettings(CFieldReplaceSettings& settings) const override;
    void LoadSettings(const CFieldReplaceSettings& settings) override;

    int m_nOperator = fcmp_equal;
    int m_nFind = -1;
    int m_nReplacement = -1;
};

// "equal to", "not equal to", "earlier than", "no later than", "later than", "no earlier than".
CString GetTimeOfDayOperatorText(int nOperator);

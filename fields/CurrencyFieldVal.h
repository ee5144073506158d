// Money fields: prices, stud fees, account amounts, the user currency fields. The value is the
// packed amount with its present word; its texts come from the currency patterns of each use.
#pragma once

#include "foundation/Currency.h"

#include "fields/FieldCriteria.h"
#include "fields/FieldCriteriaKinds.h"
#include "fields/FieldVal.h"

struct CFieldReplaceSettings;

// The output modes that FormatForOutput takes through its extra argument (an integer).
enum ECurrencyOutputMode : int {
    com_merge = 0,   // the output patterns and the "posfmt=", "negfmt=" options
    com_export = 1,  // the export patterns
};

class CCurrencyFieldVal : public CFieldVal {
    DECLARE_DYNAMIC(CCurrencyFieldVal)

public:
    CCurrencyFieldVal() = default;
    explicit CCurrencyFieldVal(EField field) : CFieldVal(field) {}

    void SetAmount(DWORD amount)
    {
        m_dwAmount = amount;
        m_dwPresent = 1;
        m_bNull = 0;
    }
    // Takes the pair: not set when it holds no amount.
    void SetPair(const CCurrencyAmount& pair);
    CCurrencyAmount GetPair() const { return CCurrencyAmount(m_dwAmount, m_dwPresent); }

    CFieldVal* Clone() const override { return new CCurrencyFieldVal(*this); }
    void CopyFrom(const CFieldVal& other) override;
    CFieldCompareData* NewCompareData(EField field, CReg* pReg, int nOption) const override;
    CFieldMatchData* NewMatchData(EField field, CReg* pReg, void* pContext) const override;
    BOOL ApplyReplace(const CFieldReplaceData& replace) override;
    CFieldReplaceData* NewReplaceData(EField field, CReg* pReg, void* pContext) const override;
    CString GetText(CReg* pReg) const override;
    CString GetValueText(void* pContext) const override;
    int ImportFromText(void* pImportContext, const CString& text, const CString& params,
                       CFieldValArray& values) const override;
    // pExtra carries the output mode (ECurrencyOutputMode) as an integer.
    CString FormatForOutput(CReg* pReg, int nEntry, const CStringArray& options, void* pExtra) const override;
    CString GetCanonicalText() const override;
    CString GetExchangeTypeName(CString& attributes) const override;
    CString GetExchangeValue(void* pContext, CString& attributes) const override;

    // The colour a list cell shows the value in: the colour named at the end of the list
    // pattern for its sign, or the given colour.
    COLORREF GetListTextColour(COLORREF crDefault) const;

    int MakeSortKey(const CFieldCompareData& order, long long& nKey, std::string& bytes) const override;

    DWORD m_dwAmount = 0;
    DWORD m_dwPresent = 0;

protected:
    int CompareSetValues(const CFieldVal& other, CReg* pReg, void* pContext) const override;
    BOOL MatchesSpecific(CReg* pReg, const CFieldMatchData& condition, void* pContext) const override;
};

class CCurrencyFieldCompareData
    : public CPlainKeyCompareDataOf<CCurrencyFieldCompareData, fcc_currency, CCurrencyAmount> {
    DECLARE_DYNCREATE(CCurrencyFieldCompareData)

public:
    using CPlainKeyCompareDataOf::CPlainKeyCompareDataOf;

    static CCurrencyAmount SortKeyOf(const CFieldVal& value);
    static int CompareKeys(const CCurrencyAmount& a, const CCurrencyAmount& b);
    void Serialize(CArchive& ar) override;
};

class CCurrencyFieldMatchData
    : public COperatorMatchDataOf<CCurrencyFieldMatchData, fcc_currency, CCurrencyFieldCompareData> {
    DECLARE_DYNCREATE(CCurrencyFieldMatchData)

public:
    using COperatorMatchDataOf::COperatorMatchDataOf;

    BOOL IsEqual(const CCloneableObject& other) const override;
    void SetFromValue(const CFieldVal& value) override;
    BOOL GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const override;
    CString SaveToString() const override;
    BOOL LoadFromString(const CString& text) override;
    CString Describe(CReg* pReg) const override;
    void Serialize(CArchive& ar) override;

    CCurrencyAmount m_operand;
};

class CCurrencyFieldReplaceData : public CFieldReplaceDataOf<CCurrencyFieldReplaceData> {
    DECLARE_DYNCREATE(CCurrencyFieldReplaceData)

public:
    using CFieldReplaceDataOf::CFieldReplaceDataOf;

    BOOL IsEqual(const CCloneableObject& other) const override;
    void SetFromValue(const CFieldVal& value) override;
    void SaveSettings(CFieldReplaceSettings& settings) const override;
    void LoadSettings(const CFieldReplaceSettings& settings) override;

    int m_nOperator = fcmp_equal;
    CCurrencyAmount m_find;
    CCurrencyAmount m_replacement;
};

// "equal to", "not equal to", "less than", "less than or equal to", "greater than",
// "greater than or equal to".
CString GetCurrencyOperatorText(int nOperator);

// The settings text of an amount: "f", "t" or "i", "_" and the packed amount in decimal.
CString CurrencyAmountToSettingsString(const CCurrencyAmount& amount);
BOOL CurrencyAmountFromSettingsString(const CString& text, CCurrencyAmount& amount);

// Yes/no fields: the sex of an animal, whether a record is active, the roles of a contact,
// show awards, the user flags. The wording of each field comes from its schema (two or three
// display texts, the words that mean each state in an import, optional list pictures).
#pragma once

#include "fields/FieldCriteria.h"
#include "fields/FieldCriteriaKinds.h"
#include "fields/FieldVal.h"

struct CFieldReplaceSettings;
struct CFlagFieldTexts;

class CBOOLFieldVal : public CFieldVal {
    DECLARE_DYNAMIC(CBOOLFieldVal)

public:
    CBOOLFieldVal() = default;
    explicit CBOOLFieldVal(EField field) : CFieldVal(field) {}

    void SetBOOL(BOOL b)
    {
        m_bValue = b ? TRUE : FALSE;
        m_bNull = 0;
    }

    CFieldVal* Clone() const override { return new CBOOLFieldVal(*this); }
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
    CString FormatForOutput(CReg* pReg, int nEntry, const CStringArray& options, void* pExtra) const override;
    CString GetCanonicalText() const override { return m_bValue ? "t" : "f"; }
    CString GetExchangeTypeName(CString& attributes) const override;
    CString GetExchangeValue(void* pContext, CString& attributes) const override;

    // The list picture for the value (bits 8-15 select the image of the strip), or -1 when
    // the cell shows text.
    int GetPictureNumber(CReg* pReg) const;

    int MakeSortKey(const CFieldCompareData& order, long long& nKey, std::string& bytes) const override;

    BOOL m_bValue = FALSE;

protected:
    int CompareSetValues(const CFieldVal& other, CReg* pReg, void* pContext) const override;
    BOOL MatchesSpecific(CReg* pReg, const CFieldMatchData& condition, void* pContext) const override;
};

class CBOOLFieldCompareData : public CFieldCompareDataOf<CBOOLFieldCompareData, fcc_bool> {
    DECLARE_DYNCREATE(CBOOLFieldCompareData)

public:
    using CFieldCompareDataOf::CFieldCompareDataOf;

    void AllocSortKeys(void*& pCache, int nCount, void* pContext) const override;
    void FillSortKey(void* pCache, int nPos, const CFieldVal& value, void* pContext) const override;
    int CompareSortKeys(void* pCache, int nPosA, int nPosB, void* pContext) const override;
    void FreeSortKeys(void*& pCache) const override;
    void Serialize(CArchive& ar) override;
};

class CBOOLFieldMatchData : public CFieldMatchDataOf<CBOOLFieldMatchData, fcc_bool, CBOOLFieldCompareData> {
    DECLARE_DYNCREATE(CBOOLFieldMatchData)

public:
    using CFieldMatchDataOf::CFieldMatchDataOf;

    BOOL IsEqual(const CCloneableObject& other) const override;
    void SetFromValue(const CFieldVal& value) override;
    BOOL GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const override;
    CString SaveToString() const override;
    BOOL LoadFromString(const CString& text) override;
    CString Describe(CReg* pReg) const override;
    void Serialize(CArchive& ar) override;

    int m_nValue = 0;  // 0 false, 1 true (2 "either", only from old string forms)
};

class CBOOLFieldReplaceData : public CFieldReplaceDataOf<CBOOLFieldReplaceData> {
    DECLARE_DYNCREATE(CBOOLFieldReplaceData)

public:
    using CFieldReplaceDataOf::CFieldReplaceDataOf;

    BOOL IsEqual(const CCloneableObject& other) const override;
    void SetFromValue(const CFieldVal& value) override;
    void SaveSettings(CFieldReplaceSettings& settings) const override;
    void LoadSettings(const CFieldReplaceSettings& settings) override;
    // Whether the find part holds for a value (a false find value also finds null values).
    BOOL FindMatches(const CBOOLFieldVal& value) const;
    // The may-be-not-set flag of the replace editor for the field.
    static BOOL MayBeNotSet(CReg* pReg, EField field);

    BOOL m_bFind = FALSE;
    BOOL m_bReplacement = FALSE;
};

// The three word lists of a flag import column: "false words:true words[:not-set words]".
void SplitBOOLImportParams(const CString& params, CString& falseWords, CString& trueWords, CString& notSetWords);
CString JoinBOOLImportParams(const CString& falseWords, const CString& trueWords, const CString& notSetWords);

// The count of records of other kinds that link to a record. Never stored: the register
// counts the links when a list column, a merge field or another reader asks for the field.
#pragma once

#include "fields/FieldVal.h"

class CBackrefFieldVal : public CFieldVal {
public:
    CBackrefFieldVal() = default;
    explicit CBackrefFieldVal(EField field) : CFieldVal(field) {}
    // The register hands such values out set, with the count.
    CBackrefFieldVal(EField field, int nCount) : CFieldVal(field), m_nCount(nCount) { m_bNull = 0; }

    CFieldVal* Clone() const override { return new CBackrefFieldVal(*this); }
    void CopyFrom(const CFieldVal& other) override;
    // Counts never equal, order or match anything: such fields do not decide the order of
    // records and cannot be searched.
    BOOL IsEqual(const CCloneableObject& other) const override;
    int CompareValues(const CFieldVal& other, CReg* pReg, const CFieldCompareData& order,
                      void* pContext) const override;
    int Compare(const CFieldVal& bound, CReg* pReg, const CFieldCompareData& order, void* pContext) const override;
    BOOL Matches(CReg* pReg, const CFieldMatchData& condition, void* pContext) const override;
    // Empty when null or 0; otherwise the count with grouped digits.
    CString GetText(CReg* pReg) const override;
    // Such fields are never imported: the output is emptied and nothing is read.
    int ImportFromText(void* pImportContext, const CString& text, const CString& params,
                       CFieldValArray& values) const override;
    CString GetCanonicalText() const override { return CString(); }

    int MakeSortKey(const CFieldCompareData& order, long long& nKey, std::string& bytes) const override;

    int m_nCount = 0;
};

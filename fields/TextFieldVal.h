// Text fields: names, addresses, notes, titles and every user-defined text field. Texts sort
// and match without regard to accents (and usually case); equality of values is exact.
#pragma once

#include "fields/FieldCriteria.h"
#include "fields/FieldCriteriaKinds.h"
#include "fields/FieldVal.h"

#include <utility>

class CByteBuffer;
struct CFieldReplaceSettings;

class CTextFieldVal : public CFieldVal {
    DECLARE_DYNAMIC(CTextFieldVal)

public:
    CTextFieldVal() = default;
    explicit CTextFieldVal(EField field) : CFieldVal(field) {}

    // An empty text makes the value not set.
    void SetText(const CString& text)
    {
        m_strText = text;
        m_bNull = text.IsEmpty() ? 1 : 0;
    }
    void SetText(CString&& text)
    {
        m_bNull = text.IsEmpty() ? 1 : 0;
        m_strText = std::move(text);
    }

    CFieldVal* Clone() const override { return new CTextFieldVal(*this); }
    void CopyFrom(const CFieldVal& other) override;
    // Ordered by the key's flags, ignoring case and accents, an empty text after the others.
    int CompareValues(const CFieldVal& other, CReg* pReg, const CFieldCompareData& order,
                      void* pContext) const override;
    CFieldCompareData* NewCompareData(EField field, CReg* pReg, int nOption) const override;
    CFieldMatchData* NewMatchData(EField field, CReg* pReg, void* pContext) const override;
    void AddMatchDataForValue(CFieldMatchDataArray& conditions, CReg* pReg) const override;
    BOOL ApplyReplace(const CFieldReplaceData& replace) override;
    CFieldReplaceData* NewReplaceData(EField field, CReg* pReg, void* pContext) const override;
    CString GetText(CReg* pReg) const override;
    CString GetDefaultImportParams(void* pImportContext) const override;
    CString DescribeImportParams(const CString& params, void* pImportContext) const override;
    CString GetValueText(void* pContext) const override;
    int ImportFromText(void* pImportContext, const CString& text, const CString& params,
                       CFieldValArray& values) const override;
    CString FormatForOutput(CReg* pReg, int nEntry, const CStringArray& options, void* pExtra) const override;
    CString GetCanonicalText() const override { return m_strText; }
    CString GetExchangeTypeName(CString& attributes) const override;
    CString GetExchangeValue(void* pContext, CString& attributes) const override;

    // The compact stored form inside a packed record: coded by the register's token store
    // for the field when it has one, else 0 for null, a 6-bit form for short texts of common
    // characters, or the raw bytes with their length.
    void WriteToStorage(CReg* pReg, CByteBuffer& out) const;
    // Reads the stored form from the bytes at the offset, of which nLength are available;
    // the bytes used, or 0 when they are malformed or run past the end. A text written in
    // Windows-1252 reads as its UTF-8 form; one holding a NUL byte is malformed.
    int ReadFromStorage(CReg* pReg, const BYTE* pBytes, int nOffset, int nLength);

    int MakeSortKey(const CFieldCompareData& order, long long& nKey, std::string& bytes) const override;

    CString m_strText;

private:
    // FALSE, nothing changed, for a text with a NUL byte (a text never holds one).
    BOOL SetStoredText(const char* pText, int nBytes);

protected:
    int CompareSetValues(const CFieldVal& other, CReg* pReg, void* pContext) const override;
    BOOL MatchesSpecific(CReg* pReg, const CFieldMatchData& condition, void* pContext) const override;
};

// A text assembled by the text importer from several columns.
class CImportAmalgamFieldVal : public CTextFieldVal {
    DECLARE_DYNAMIC(CImportAmalgamFieldVal)

public:
    CImportAmalgamFieldVal() = default;
    explicit CImportAmalgamFieldVal(EField field) : CTextFieldVal(field) {}
    CFieldVal* Clone() const override { return new CImportAmalgamFieldVal(*this); }
};

// The bytes a stored text occupies at the offset, or 0 when malformed.
int SkipStoredTextField(CReg* pReg, const BYTE* pBytes, int nOffset, int nLength, EField field);
// The same for a text of a field kept without a token store, at p with nAvailable bytes there.
int MeasureStoredPlainText(const BYTE* p, int nAvailable);

// Sort keys compare whole texts (0), only the second text's length from the start (8), or
// from the end (24).
enum ETextCompareFlags : int {
    tcf_whole = 0,
    tcf_prefix = 8,
    tcf_suffix = 24,
};

class CTextFieldCompareData : public CFieldCompareDataOf<CTextFieldCompareData, fcc_text> {
    DECLARE_DYNCREATE(CTextFieldCompareData)

public:
    CTextFieldCompareData() = default;
    explicit CTextFieldCompareData(EField field, BOOL bAscending = TRUE, int nFlags = tcf_whole)
        : CFieldCompareDataOf(field, bAscending), m_nFlags(nFlags)
    {}

    BOOL IsEqual(const CCloneableObject& other) const override;
    BOOL HasSameOrder(const CFieldCompareData& other) const override;
    void AllocSortKeys(void*& pCache, int nCount, void* pContext) const override;
    void FillSortKey(void* pCache, int nPos, const CFieldVal& value, void* pContext) const override;
    void PrepareSortKeys(void* pCache, int nCount, void* pContext) const override;
    int CompareSortKeys(void* pCache, int nPosA, int nPosB, void* pContext) const override;
    void FreeSortKeys(void*& pCache) const override;
    void Serialize(CArchive& ar) override;

    int m_nFlags = tcf_whole;
};

class CTextFieldMatchData : public CFieldMatchDataOf<CTextFieldMatchData, fcc_text, CTextFieldCompareData> {
    DECLARE_DYNCREATE(CTextFieldMatchData)

public:
    using CFieldMatchDataOf::CFieldMatchDataOf;

    BOOL IsEqual(const CCloneableObject& other) const override;
    void SetFromValue(const CFieldVal& value) override;
    BOOL GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const override;
    BOOL IsAnyValue() const override;
    CFieldCompareData* NewCompareData() const override;
    CString SaveToString() const override;
    BOOL LoadFromString(const CString& text) override;
    CString Describe(CReg* pReg) const override;
    void Serialize(CArchive& ar) override;

    // Bits 0-1 the match kind (MT_EXACT, MT_LEFT, MT_RIGHT, MT_CONTAINS), bit 2 ignore case;
    // other bits are kept as read.
    UINT m_nFlags = 5;
    CString m_strPattern;
};

class CTextFieldReplaceData : public CFieldReplaceDataOf<CTextFieldReplaceData> {
    DECLARE_DYNCREATE(CTextFieldReplaceData)

public:
    using CFieldReplaceDataOf::CFieldReplaceDataOf;

    BOOL IsEqual(const CCloneableObject& other) const override;
    void SetFromValue(const CFieldVal& value) override;
    void SaveSettings(CFieldReplaceSettings& settings) const override;
    void LoadSettings(const CFieldReplaceSettings& settings) override;
    static BOOL MayBeNotSet(CReg* pReg, EField field);

    // The specific find part with the flags and text.
    void SetFind(UINT nFlags, const CString& text);
    // Whether the instruction changes a text of the given null state: the new text goes to
    // text, and nNewNull is set to 1 (make null), 0 (make set) or left at -1.
    BOOL ApplyTo(BOOL bNull, CString& text, int& nNewNull) const;

    UINT m_nFlags = 4;
    CString m_strFind;
    int m_nReplaceMode = 0;  // 0 overwrite with the new value, 1 replace the matched part
    CString m_strReplacement;
    BOOL m_bAllOccurrences = FALSE;
    CString m_strNewValue;
};

// The parameters of a text import column: "case,split,lookup table,external key".
void ParseTextImportParams(const CString& params, int& nCase, CString& split, CString& lookupTable,
                           BOOL* pExternalKey = nullptr);
CString BuildTextImportParams(int nCase, const CString& split, const CString& lookupTable, BOOL bExternalKey);

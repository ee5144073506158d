// What is done with one field across many records: a sort key (CFieldCompareData), a search
// condition (CFieldMatchData) and a find-and-replace instruction (CFieldReplaceData). Each
// family has this kind-independent base and one subclass per value kind with the typed part.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/Cloneable.h"

#include "fields/FieldId.h"

class CArchive;
class CReg;
class CWnd;
class CFieldVal;
class CFieldMatchDataEditor;
class CFieldReplaceDataEditor;
struct CFieldReplaceSettings;

// The kinds' class numbers, written to the database file and, as the letters 'B' to 'I',
// to the string forms of conditions: never renumber.
enum EFieldCriteriaClass : int {
    fcc_none = 0,
    fcc_text = 1,
    fcc_bool = 2,
    fcc_ref = 3,
    fcc_currency = 4,
    fcc_date = 5,
    fcc_timeofday = 6,
    fcc_dynref = 7,
    fcc_int = 8,
};

// Conditions of a match or find part.
enum EFieldCondition : int {
    fcond_specific = 0,  // the typed part decides
    fcond_any = 1,       // "matches any value": every set value
    fcond_notset = 2,    // "not set"
};

// Comparison operators shared by the number and date kinds.
enum EFieldComparison : int {
    fcmp_equal = 0,
    fcmp_notequal = 1,
    fcmp_less = 2,
    fcmp_notgreater = 3,
    fcmp_greater = 4,
    fcmp_notless = 5,
};

// Whether a three-way result (-1, 0, +1 of the value against the condition's value) meets
// the operator; an unknown operator never does.
BOOL TestComparison(int nOperator, int nCompare);

// ---- Sort key ---------------------------------------------------------------------------------

class CFieldCompareData : public CCloneableObject {
    DECLARE_DYNAMIC(CFieldCompareData)

public:
    CFieldCompareData() = default;
    explicit CFieldCompareData(EField field, BOOL bAscending = TRUE) : m_field(field), m_bAscending(bAscending) {}

    EField GetField() const { return m_field; }
    BOOL IsAscending() const { return m_bAscending; }
    // The number that names the kind in stored pointer forms (0 for the base).
    virtual int GetClassNumber() const { return fcc_none; }

    // 1, 2. Same class, field and direction.
    CFieldCompareData* Clone() const override { return nullptr; }
    BOOL IsEqual(const CCloneableObject& other) const override;
    // 3.
    virtual void SetAscending(BOOL bAscending) { m_bAscending = bAscending; }
    // 4. TRUE when both sort the same way.
    virtual BOOL HasSameOrder(const CFieldCompareData& other) const;
    // 5. "ascending" or "descending".
    virtual CString Describe(void* pContext) const;
    // 6. Edits the direction in the "Field Comparison" dialog; TRUE on OK (not without a display).
    virtual BOOL Edit(CReg* pReg, CWnd* pParent);
    // 9. Template of extra controls a kind embeds in that dialog; none.
    virtual UINT GetEmbeddedTemplateId() const { return 0; }

    // 10-14. A cache of sort keys lets a register sort many records by one field without
    // fetching their values again for each comparison. FillSortKey is called only for set
    // values (the caller keeps its own record of null fields).
    virtual void AllocSortKeys(void*& pCache, int nCount, void* pContext) const;
    virtual void FillSortKey(void* pCache, int nPos, const CFieldVal& value, void* pContext) const;
    virtual void PrepareSortKeys(void* pCache, int nCount, void* pContext) const;
    // -1, 0, +1 for the keys at the two positions, negated when descending.
    virtual int CompareSortKeys(void* pCache, int nPosA, int nPosB, void* pContext) const;
    virtual void FreeSortKeys(void*& pCache) const;

    // The base part of the stored form; the kinds add their own block after it.
    void Serialize(CArchive& ar) override;

    EField m_field = FIELD_NONE;
    BOOL m_bAscending = TRUE;

protected:
    CFieldCompareData(const CFieldCompareData&) = default;
    CFieldCompareData& operator=(const CFieldCompareData&) = default;
    // Applies the direction to an ascending result.
    int Directed(int nAscending) const { return m_bAscending ? nAscending : -nAscending; }
};

// ---- Search condition ------------------------------------------------------------------------

class CFieldMatchData : public CCloneableObject {
    DECLARE_DYNAMIC(CFieldMatchData)

public:
    CFieldMatchData() = default;
    explicit CFieldMatchData(EField field, int nCondition = fcond_notset) : m_field(field), m_nCondition(nCondition) {}

    EField GetField() const { return m_field; }
    int GetCondition() const { return m_nCondition; }
    BOOL IsNotSet() const { return m_nCondition == fcond_notset; }
    // "not set", "matches any value", or empty for the specific condition.
    CString GetBaseDescription() const;
    virtual int GetClassNumber() const { return fcc_none; }

    // 1, 2. Same class, field, condition and typed part.
    CFieldMatchData* Clone() const override { return nullptr; }
    BOOL IsEqual(const CCloneableObject& other) const override;
    // 3. "Not set" for a null value, else the specific condition matching exactly the value.
    virtual void SetFromValue(const CFieldVal& value);
    // 4. TRUE when the key sorts on this field and the condition is the specific one.
    virtual BOOL CanNarrowIndex(const CFieldCompareData& order) const;
    // 5. The lowest and highest values that can match (either may be null: open at that end)
    // and a new ascending key of the kind; FALSE when the condition gives no range. The
    // caller owns what is returned.
    virtual BOOL GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const;
    // 6. Whether more than one value can meet the condition.
    virtual BOOL IsAnyValue() const;
    // 7. An ascending key of the kind for the same field.
    virtual CFieldCompareData* NewCompareData() const;
    // 8, 9. The string form: a packed list "a", the base part, then the kind's items.
    virtual CString SaveToString() const;
    // FALSE when the text is malformed; the condition is then reset. Never raises.
    virtual BOOL LoadFromString(const CString& text);
    // 10. A phrase for search summaries.
    virtual CString Describe(CReg* pReg) const;
    // 11. The kind's editor of the typed part (with the criteria dialogs).
    virtual CFieldMatchDataEditor* NewEditor(void* pHost) const;

    // The base part of the stored form.
    void Serialize(CArchive& ar) override;
    // The base part's string form: the packed list "a", field id, condition.
    CString SaveBaseToString() const;
    BOOL LoadBaseFromString(const CString& text);
    void Reset()
    {
        m_field = FIELD_NONE;
        m_nCondition = fcond_notset;
    }

    EField m_field = FIELD_NONE;
    int m_nCondition = fcond_notset;

protected:
    CFieldMatchData(const CFieldMatchData&) = default;
    CFieldMatchData& operator=(const CFieldMatchData&) = default;
};

// ---- Find and replace ------------------------------------------------------------------------

class CFieldReplaceData : public CCloneableObject {
    DECLARE_DYNAMIC(CFieldReplaceData)

public:
    CFieldReplaceData() = default;
    explicit CFieldReplaceData(EField field) : m_field(field) {}

    EField GetField() const { return m_field; }

    // 1, 2. Same class and contents.
    CFieldReplaceData* Clone() const override { return nullptr; }
    BOOL IsEqual(const CCloneableObject& other) const override;
    // 3. Find condition "not set" for a null value, else specific with the value.
    virtual void SetFromValue(const CFieldVal& value);
    // 4, 5. The field and the kind's part to and from the remembered replace settings.
    virtual void SaveSettings(CFieldReplaceSettings& settings) const;
    virtual void LoadSettings(const CFieldReplaceSettings& settings);
    // 6. The kind's editor (with the criteria dialogs).
    virtual CFieldReplaceDataEditor* NewEditor(void* pHost, EField field) const;

    // Whether a value meets the find part, given the kind's answer for the specific part.
    BOOL FindPartHolds(const CFieldVal& value, BOOL bSpecificHolds) const;

    // What a kind's ApplyReplace does once it knows whether the value meets the find part:
    // nothing (it does not, or an unset value is to stay unset), or the value has been made
    // null here ("replace with nothing"), or the kind puts its replacement in.
    enum EReplaceStep : int {
        frs_unchanged,
        frs_cleared,
        frs_put,
    };
    EReplaceStep FirstReplaceStep(CFieldVal& value, BOOL bFindHolds) const;

    EField m_field = FIELD_NONE;
    int m_nFindCondition = fcond_notset;
    BOOL m_bReplaceWithNothing = FALSE;

protected:
    CFieldReplaceData(const CFieldReplaceData&) = default;
    CFieldReplaceData& operator=(const CFieldReplaceData&) = default;
};

// ---- Owning arrays ---------------------------------------------------------------------------

class CFieldCompareDataArray : public CTypedPtrArray<CObArray, CFieldCompareData*> {
public:
    CFieldCompareDataArray() { SetSize(0, 32); }
    ~CFieldCompareDataArray() { DeleteAll(); }
    CFieldCompareDataArray(const CFieldCompareDataArray&) = delete;
    CFieldCompareDataArray& operator=(const CFieldCompareDataArray&) = delete;
    void DeleteAll();
    // Byte 0x87, byte version 0, a word count and the keys in their pointer form.
    void Serialize(CArchive& ar) override;
};

class CFieldMatchDataArray : public CTypedPtrArray<CObArray, CFieldMatchData*> {
public:
    CFieldMatchDataArray() { SetSize(0, 32); }
    ~CFieldMatchDataArray() { DeleteAll(); }
    CFieldMatchDataArray(const CFieldMatchDataArray&) = delete;
    CFieldMatchDataArray& operator=(const CFieldMatchDataArray&) = delete;
    void DeleteAll();
    // Byte 0x8C, byte version 0, a word count and the conditions in their pointer form.
    void Serialize(CArchive& ar) override;
};

// ---- Stored and string forms shared by the kinds ---------------------------------------------

// The kind's block after the base part: a marker byte and a version byte. Storing writes
// them and gives the written version; loading checks them (a wrong marker fails with
// nMissingId at location 1, a version above nMaxVersion with nFormatId at location 2) and
// gives the version read.
int SerializeCriteriaKindHeader(CArchive& ar, BYTE marker, BYTE versionWritten, BYTE maxVersion, UINT nMissingId,
                                UINT nFormatId);

// A key or condition reached through a pointer: a marker, version 0, the class number (0 for
// none) and the object. Loading creates the numbered class; bAllowNull says whether an
// empty pointer is accepted.
void SerializeCompareDataPtr(CArchive& ar, CFieldCompareData*& pData, BOOL bAllowNull);
void SerializeMatchDataPtr(CArchive& ar, CFieldMatchData*& pData, BOOL bAllowNull);

// New empty keys and conditions by class number; null for a number no kind answers to.
CFieldCompareData* NewFieldCompareDataOfClass(int nClass);
CFieldMatchData* NewFieldMatchDataOfClass(int nClass);

// The typed string form of a condition: the class letter ('B' + class number - 1) followed
// by the kind's string.
CString MatchDataToString(const CFieldMatchData& data);
// Null for an empty text, an unknown letter, a dynamic reference ('H') or a kind string
// that does not read.
CFieldMatchData* NewMatchDataFromString(const CString& text);

// For the kinds' string forms: the packed list "a", the base part's string, then the kind's
// items. Loading resets the condition, requires exactly nKindItems items after the base
// part and hands them back.
CString SaveMatchDataKindString(const CFieldMatchData& data, const CStringArray& kindItems);
BOOL LoadMatchDataKindString(CFieldMatchData& data, const CString& text, int nKindItems, CStringArray& kindItems);

// ---- Conditions with an operator (numbers, times of day, dates, amounts) --------------------

// "Not set" for a value that is not set, else "equal to" it; TRUE when the caller is to take
// the value as its operand.
BOOL SetEqualToValue(const CFieldVal& value, int& nCondition, int& nOperator);
// A specific condition counts as "any value" unless its operator is "equal to".
BOOL IsAnyValueWithOperator(int nCondition, int nOperator);
// Whether the condition gives an index range: specific, with a known operator other than
// "not equal to".
BOOL HasOperatorRange(int nCondition, int nOperator);
// Takes both bounds and gives back those the operator keeps: the high one alone for "less
// than" and "no more than", the low one alone for "greater than" and "no less than", both
// for "equal to".
void GiveOperatorBounds(int nOperator, CFieldVal* pLowBound, CFieldVal* pHighBound, CFieldVal*& pLow,
                        CFieldVal*& pHigh);
// The string form of such a condition: the kind string with the operator and the operand's
// text. Loading gives FALSE for a malformed text or an unknown operator.
CString SaveOperatorKindString(const CFieldMatchData& data, int nOperator, const CString& operand);
BOOL LoadOperatorKindString(CFieldMatchData& data, const CString& text, int& nOperator, CString& operand);

// ---- Narrowing an index by a condition -------------------------------------------------------

// The values of an index's records by position, for the halving search below.
class CIndexValueSource {
public:
    virtual ~CIndexValueSource() = default;
    virtual int GetCount() const = 0;
    // The record's value of the field at the position; null when the record has none.
    virtual const CFieldVal* GetValueAt(int nPos) = 0;
};

// Finds the first and last positions of an index sorted by indexKey (its first key) that
// can meet the condition: FALSE when the condition cannot narrow it (nothing is changed),
// TRUE with nFirst > nLast when no position can match.
BOOL NarrowIndexRange(const CFieldMatchData& condition, const CFieldCompareData& indexKey, CIndexValueSource& source,
                      CReg* pReg, void* pContext, int& nFirst, int& nLast);

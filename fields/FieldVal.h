// The typed value of one field of a record. Everything that handles fields without knowing
// their kind (indexes, sorts, searches, find and replace, list columns, merge fields, the text
// importer and the exchange file) goes through the operations declared here; each value kind
// derives from CFieldVal and gives its own answers.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/Cloneable.h"

#include "fields/EntryNo.h"
#include "fields/FieldArray.h"

#include <string>

class CReg;
class CDC;
class CWnd;
class CDialog;
class CColumnListWnd;
class CFieldCompareData;
class CFieldMatchData;
class CFieldReplaceData;
class CFieldMatchDataArray;
class CFieldValArray;

// The forms of the sort key a value gives for the indexes' key tables (MakeSortKey).
enum ESortKeyForm : int {
    skf_none = 0,    // the kind orders its values only through CompareValues
    skf_number = 1,  // a number, the smaller first
    skf_bytes = 2,   // bytes compared one by one, a key that is the start of a longer one first
    skf_linked = 3,  // the linked record's key for the order's linked field; nKey is its entry
};

class CFieldVal : public CCloneableObject {
    DECLARE_DYNAMIC(CFieldVal)

public:
    ~CFieldVal() override = default;

    // Values are many and small (a record holds one per field it uses): they come from pools
    // of equal-sized places carved out of large blocks, so that making and freeing one costs
    // no call to the heap (FieldValPool.cpp). Made and freed on the program's one thread.
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);

    EField GetField() const { return m_field; }
    void SetField(EField field) { m_field = field; }
    BOOL IsNull() const { return m_bNull != 0; }
    void SetNull() { m_bNull = 1; }

    // 1. A new value of the same kind, field, null state and value; the caller owns it.
    CFieldVal* Clone() const override = 0;
    // 2. TRUE when both are null, or both are set with equal values of the same kind.
    BOOL IsEqual(const CCloneableObject& other) const override;
    // 3. Copies field id, null flag and value from a value of the same kind.
    virtual void CopyFrom(const CFieldVal& other) = 0;
    // 4. -1, 0 or +1: this before, equal to or after the other in an index or sort. A value
    // that is not set comes after every set value whatever the direction; two set values are
    // ordered by the kind and the result is negated for a descending order.
    virtual int CompareValues(const CFieldVal& other, CReg* pReg, const CFieldCompareData& order, void* pContext) const;
    // 5. Places this value against a range bound made by CFieldMatchData::GetRange when an
    // index is narrowed; the same order as CompareValues unless a kind says otherwise.
    virtual int Compare(const CFieldVal& bound, CReg* pReg, const CFieldCompareData& order, void* pContext) const;
    // CompareValues for values that may also be missing (null pointers): a missing value
    // sorts as one that is not set.
    static int CompareMaybeNull(const CFieldVal* a, const CFieldVal* b, CReg* pReg, const CFieldCompareData& order,
                                void* pContext);
    // 6. A value that is not set meets exactly the "not set" condition; a set value meets
    // "matches any value", never "not set", and the specific condition when the kind's test
    // passes.
    virtual BOOL Matches(CReg* pReg, const CFieldMatchData& condition, void* pContext) const;
    // 7. The kind's ascending sort key for the field; the option chooses a variant where a
    // kind has several.
    virtual CFieldCompareData* NewCompareData(EField field, CReg* pReg, int nOption) const;
    // 8. The kind's condition for the field: the specific condition with its default part.
    virtual CFieldMatchData* NewMatchData(EField field, CReg* pReg, void* pContext) const;
    // 9. Appends a condition that matches exactly this value ("not set" when it is null).
    virtual void AddMatchDataForValue(CFieldMatchDataArray& conditions, CReg* pReg) const;
    // 10. When the value meets the find part, puts the replacement in (or makes it null);
    // TRUE only when the null flag or the value really changed.
    virtual BOOL ApplyReplace(const CFieldReplaceData& replace);
    // 11. A find-and-replace instruction whose find part matches exactly this value.
    virtual CFieldReplaceData* NewReplaceData(EField field, CReg* pReg, void* pContext) const;
    // 12. The display text; empty when null.
    virtual CString GetText(CReg* pReg) const;
    // 13. The text of a list column sorted by the given key.
    virtual CString GetColumnText(CReg* pReg, const CFieldCompareData* pColumnOrder) const;
    // 14. Draws the value into a list cell.
    virtual void Draw(CReg* pReg, CColumnListWnd* pList, CDC* pDC, const RECT& rect, UINT nFormat, COLORREF crText,
                      COLORREF crBack) const;
    // 15. The decoding parameters proposed for a new import column of this field.
    virtual CString GetDefaultImportParams(void* pImportContext) const;
    // 16. The dialog that edits one import column for this field (none without a display).
    virtual CDialog* NewImportTextItemDlg(CWnd* pParent, void* pImportContext) const;
    // 17. One line describing import decoding parameters.
    virtual CString DescribeImportParams(const CString& params, void* pImportContext) const;
    // 18. The stored value in the kind's fixed output form.
    virtual CString GetValueText(void* pContext) const;
    // 19. The fields this value stands for: its own.
    virtual void GetFields(CFieldArray& fields) const;
    // 20. Decodes an imported text into new values appended to the output; returns the new
    // count, 0 when the text is refused.
    virtual int ImportFromText(void* pImportContext, const CString& text, const CString& params,
                               CFieldValArray& values) const;
    // 21. Edits the value in the kind's "Edit Field" dialog; TRUE on OK.
    virtual BOOL EditInDialog(void* pContext, CWnd* pParent);
    // 22. The text of a merge field for this (set) value, honouring the kind's options. The
    // entry is the record's, or ENTRY_NONE for the record in hand.
    virtual CString FormatForOutput(CReg* pReg, int nEntry, const CStringArray& options, void* pExtra) const;
    // 23. A locale-independent text of the value, for matching records during import.
    virtual CString GetCanonicalText() const;
    // 24. The type name written for the field in the exchange file; may add attributes.
    virtual CString GetExchangeTypeName(CString& attributes) const;
    // 25. The value written for the field in the exchange file.
    virtual CString GetExchangeValue(void* pContext, CString& attributes) const;
    // 26. The key of this set value under the order, made once so that an index compares
    // keys instead of values: a number into nKey or bytes appended to bytes, ordered as
    // CompareValues orders set values before it applies the direction. Returns the form;
    // skf_none (the kind's answer here) leaves the comparing to CompareValues.
    virtual int MakeSortKey(const CFieldCompareData& order, long long& nKey, std::string& bytes) const;

protected:
    CFieldVal() = default;
    explicit CFieldVal(EField field) : m_field(field) {}
    CFieldVal(const CFieldVal&) = default;
    CFieldVal& operator=(const CFieldVal&) = default;

    // The kind's order of two set values of the same kind: -1, 0 or +1, ascending.
    virtual int CompareSetValues(const CFieldVal& other, CReg* pReg, void* pContext) const;
    // The kind's test of a set value against the specific condition.
    virtual BOOL MatchesSpecific(CReg* pReg, const CFieldMatchData& condition, void* pContext) const;
    void CopyBase(const CFieldVal& other)
    {
        m_field = other.m_field;
        m_bNull = other.m_bNull;
    }

public:
    EField m_field = FIELD_NONE;
    int m_bNull = 1;  // nonzero: the field is not set and the value member is ignored
};

// An owning array of values: its destructor deletes them.
class CFieldValArray : public CTypedPtrArray<CObArray, CFieldVal*> {
public:
    CFieldValArray() = default;
    ~CFieldValArray();
    CFieldValArray(const CFieldValArray&) = delete;
    CFieldValArray& operator=(const CFieldValArray&) = delete;

    // Deletes every value and empties the array.
    void DeleteAll();
    // Deletes the value at the position and removes its slot.
    void DeleteAt(INT_PTR nIndex);
    // Makes this array hold clones of the other's values (empty slots stay empty).
    void CloneFrom(const CFieldValArray& other);
    // The first value of the field at or after pos; pos becomes its position, or -1.
    CFieldVal* FindField(EField field, int& pos) const;
    // The position of the value of the field, -1 when absent.
    int FindFieldPos(EField field) const;
};

// Typed field values of records: the base and the kinds, in the share the record base class
// and the schema need (creation, copying, null state, ordering and plain values).
#pragma once

#include "database/FieldIds.h"
#include "foundation/Cloneable.h"
#include "platform/base/Array.h"
#include "platform/base/String.h"

class CReg;
class CFieldCompareData;

class CFieldVal : public CCloneableObject
{
public:
    CFieldVal() = default;
    explicit CFieldVal(EField field) : m_field(field) {}

    EField GetField() const { return m_field; }
    BOOL IsNull() const { return m_bNull != 0; }
    void SetNull() { m_bNull = 1; }

    CFieldVal* Clone() const override = 0;
    // TRUE when both are null, or both set with equal values.
    BOOL IsEqual(const CCloneableObject& other) const override;
    virtual void CopyFrom(const CFieldVal& other) = 0;
    // -1, 0, +1; null values after set ones whatever the direction.
    virtual int CompareValues(const CFieldVal& other, CReg* pReg, const CFieldCompareData& order, void* context) const;
    virtual CString GetText(CReg* pReg) const;

protected:
    // The kind's own order of two set values of the same kind.
    virtual int CompareSetValues(const CFieldVal& other) const = 0;
    void CopyBase(const CFieldVal& other)
    {
        m_field = other.m_field;
        m_bNull = other.m_bNull;
    }

public:
    EField m_field = invalid;
    int m_bNull = 1;
};

// The sort key of one field.
class CFieldCompareData : public CCloneableObject
{
public:
    CFieldCompareData() = default;
    CFieldCompareData(EField field, BOOL bAscending) : m_field(field), m_bAscending(bAscending) {}
    EField GetField() const { return m_field; }
    BOOL IsAscending() const { return m_bAscending; }

    EField m_field = invalid;
    BOOL m_bAscending = TRUE;
};

class CBOOLFieldVal : public CFieldVal
{
public:
    CBOOLFieldVal() = default;
    explicit CBOOLFieldVal(EField field) : CFieldVal(field) {}
    CFieldVal* Clone() const override { return new CBOOLFieldVal(*this); }
    void CopyFrom(const CFieldVal& other) override;
    CString GetText(CReg* pReg) const override;
    void SetBOOL(BOOL b) { m_bValue = b ? TRUE : FALSE; m_bNull = 0; }
    BOOL m_bValue = FALSE;

protected:
    int CompareSetValues(const CFieldVal& other) const override;
};

class CIntFieldVal : public CFieldVal
{
public:
    CIntFieldVal() = default;
    explicit CIntFieldVal(EField field) : CFieldVal(field) {}
    CFieldVal* Clone() const override { return new CIntFieldVal(*this); }
    void CopyFrom(const CFieldVal& other) override;
    CString GetText(CReg* pReg) const override;
    void SetInt(int n) { m_nValue = n; m_bNull = 0; }
    int m_nValue = 0;

protected:
    int CompareSetValues(const CFieldVal& other) const override;
};

class CBackrefFieldVal : public CIntFieldVal
{
public:
    CBackrefFieldVal() = default;
    explicit CBackrefFieldVal(EField field) : CIntFieldVal(field) {}
    CFieldVal* Clone() const override { return new CBackrefFieldVal(*this); }
};

class CTextFieldVal : public CFieldVal
{
public:
    CTextFieldVal() = default;
    explicit CTextFieldVal(EField field) : CFieldVal(field) {}
    CFieldVal* Clone() const override { return new CTextFieldVal(*this); }
    void CopyFrom(const CFieldVal& other) override;
    CString GetText(CReg* pReg) const override;
    // An empty text makes the value unset.
    void SetText(const CString& text)
    {
        m_strText = text;
        m_bNull = text.IsEmpty() ? 1 : 0;
    }
    CString m_strText;

protected:
    int CompareSetValues(const CFieldVal& other) const override;
};

class CImportAmalgamFieldVal : public CTextFieldVal
{
public:
    CImportAmalgamFieldVal() = default;
    explicit CImportAmalgamFieldVal(EField field) : CTextFieldVal(field) {}
    CFieldVal* Clone() const override { return new CImportAmalgamFieldVal(*this); }
};

class CCurrencyFieldVal : public CFieldVal
{
public:
    CCurrencyFieldVal() = default;
    explicit CCurrencyFieldVal(EField field) : CFieldVal(field) {}
    CFieldVal* Clone() const override { return new CCurrencyFieldVal(*this); }
    void CopyFrom(const CFieldVal& other) override;
    void SetAmount(DWORD amount) { m_dwAmount = amount; m_dwPresent = 1; m_bNull = 0; }
    DWORD m_dwAmount = 0;
    DWORD m_dwPresent = 0;

protected:
    int CompareSetValues(const CFieldVal& other) const override;
};

class CDateFieldVal : public CFieldVal
{
public:
    CDateFieldVal() = default;
    explicit CDateFieldVal(EField field) : CFieldVal(field) {}
    CFieldVal* Clone() const override { return new CDateFieldVal(*this); }
    void CopyFrom(const CFieldVal& other) override;
    void SetDate(int year, int month, int day) { m_nYear = year; m_nMonth = month; m_nDay = day; m_bNull = 0; }
    int m_nYear = 0;
    int m_nMonth = 0;   // 0: not given
    int m_nDay = 0;     // 0: not given

protected:
    int CompareSetValues(const CFieldVal& other) const override;
};

class CTimeOfDayFieldVal : public CFieldVal
{
public:
    CTimeOfDayFieldVal() = default;
    explicit CTimeOfDayFieldVal(EField field) : CFieldVal(field) {}
    CFieldVal* Clone() const override { return new CTimeOfDayFieldVal(*this); }
    void CopyFrom(const CFieldVal& other) override;
    void SetMinutes(int minutes) { m_nMinutes = minutes; m_bNull = 0; }
    int m_nMinutes = -1;   // minutes since midnight, -1 none

protected:
    int CompareSetValues(const CFieldVal& other) const override;
};

class CRefFieldVal : public CFieldVal
{
public:
    CRefFieldVal() = default;
    explicit CRefFieldVal(EField field) : CFieldVal(field) {}
    CFieldVal* Clone() const override { return new CRefFieldVal(*this); }
    void CopyFrom(const CFieldVal& other) override;
    void SetEntryNo(int entry) { m_nEntryNo = entry; m_bNull = entry >= 0x100000 ? 1 : 0; }
    int m_nEntryNo = 0x100000;

protected:
    int CompareSetValues(const CFieldVal& other) const override;
};

// An array of values that owns them.
class CFieldValArray : public CTypedPtrArray<CObArray, CFieldVal*>
{
public:
    CFieldValArray() = default;
    ~CFieldValArray() override { DeleteAll(); }
    CFieldValArray(const CFieldValArray&) = delete;
    CFieldValArray& operator=(const CFieldValArray&) = delete;

    void DeleteAll();
    // Holds clones of the other array's values (null slots stay null).
    void CloneFrom(const CFieldValArray& other);
    // The first value of the field at or after pos; pos becomes its index, or -1.
    CFieldVal* FindField(EField field, int& pos) const;
    int FindFieldPos(EField field) const;
};

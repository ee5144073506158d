// The value kinds in the share the record base, the schema and the packed record form need:
// creation, copying, null state, ordering and the plain values. Each kind grows its criteria,
// texts, import and exchange forms on top of this.
#pragma once

#include "fields/FieldVal.h"

class CByteBuffer;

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
    int CompareSetValues(const CFieldVal& other, CReg* pReg, void* pContext) const override;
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
    int CompareSetValues(const CFieldVal& other, CReg* pReg, void* pContext) const override;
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
    // The compact stored form inside a packed record: 0 for null, a 6-bit form for short
    // texts of common characters, or the raw bytes with their length.
    void WriteToStorage(CReg* pReg, CByteBuffer& out) const;
    // Reads the stored form at the offset, of which nLength bytes are available; the bytes
    // used, or 0 when they are malformed or run past the end.
    int ReadFromStorage(CReg* pReg, const BYTE* pBytes, int nOffset, int nLength);

    CString m_strText;

protected:
    int CompareSetValues(const CFieldVal& other, CReg* pReg, void* pContext) const override;
};

// The bytes a stored text occupies at the offset, or 0 when malformed.
int SkipStoredTextField(CReg* pReg, const BYTE* pBytes, int nOffset, int nLength, EField field);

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
    int CompareSetValues(const CFieldVal& other, CReg* pReg, void* pContext) const override;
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
    int CompareSetValues(const CFieldVal& other, CReg* pReg, void* pContext) const override;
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
    int CompareSetValues(const CFieldVal& other, CReg* pReg, void* pContext) const override;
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
    int CompareSetValues(const CFieldVal& other, CReg* pReg, void* pContext) const override;
};

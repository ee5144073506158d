#include "fields/FieldValKinds.h"

#include "foundation/ByteBuffer.h"
#include "foundation/Currency.h"

#include <string>

namespace
{
template <class T>
int Cmp(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
}

void CBOOLFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    const auto& o = static_cast<const CBOOLFieldVal&>(other);
    CopyBase(o);
    m_bValue = o.m_bValue;
}

CString CBOOLFieldVal::GetText(CReg*) const
{
    return IsNull() ? CString() : CString(m_bValue ? "Yes" : "No");
}

int CBOOLFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
{
    return Cmp(m_bValue != 0, static_cast<const CBOOLFieldVal&>(other).m_bValue != 0);
}

void CIntFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    const auto& o = static_cast<const CIntFieldVal&>(other);
    CopyBase(o);
    m_nValue = o.m_nValue;
}

CString CIntFieldVal::GetText(CReg*) const
{
    if (IsNull())
        return CString();
    CString s;
    s.Format("%d", m_nValue);
    return s;
}

int CIntFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
{
    return Cmp(m_nValue, static_cast<const CIntFieldVal&>(other).m_nValue);
}

void CTextFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    const auto& o = static_cast<const CTextFieldVal&>(other);
    CopyBase(o);
    m_strText = o.m_strText;
}

CString CTextFieldVal::GetText(CReg*) const
{
    return IsNull() ? CString() : m_strText;
}

int CTextFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
{
    const int r = m_strText.CollateNoCase(static_cast<const CTextFieldVal&>(other).m_strText);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

void CCurrencyFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    const auto& o = static_cast<const CCurrencyFieldVal&>(other);
    CopyBase(o);
    m_dwAmount = o.m_dwAmount;
    m_dwPresent = o.m_dwPresent;
}

int CCurrencyFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
{
    return CompareCurrencyAmounts(m_dwAmount, static_cast<const CCurrencyFieldVal&>(other).m_dwAmount);
}

void CDateFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    const auto& o = static_cast<const CDateFieldVal&>(other);
    CopyBase(o);
    m_nYear = o.m_nYear;
    m_nMonth = o.m_nMonth;
    m_nDay = o.m_nDay;
}

int CDateFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
{
    const auto& o = static_cast<const CDateFieldVal&>(other);
    if (int r = Cmp(m_nYear, o.m_nYear))
        return r;
    if (int r = Cmp(m_nMonth, o.m_nMonth))
        return r;
    return Cmp(m_nDay, o.m_nDay);
}

void CTimeOfDayFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    const auto& o = static_cast<const CTimeOfDayFieldVal&>(other);
    CopyBase(o);
    m_nMinutes = o.m_nMinutes;
}

int CTimeOfDayFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
{
    return Cmp(m_nMinutes, static_cast<const CTimeOfDayFieldVal&>(other).m_nMinutes);
}

void CRefFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    const auto& o = static_cast<const CRefFieldVal&>(other);
    CopyBase(o);
    m_nEntryNo = o.m_nEntryNo;
}

int CRefFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
{
    return Cmp(m_nEntryNo, static_cast<const CRefFieldVal&>(other).m_nEntryNo);
}

// ---- Stored form of texts -------------------------------------------------------------------

namespace
{
// Short texts of these characters take 6 bits a character.
const char kAlphabet[] = " abcdefghijklmnopqrstuvwyABCDEFGHIJKLMNOPRSTUVWY0123456789,.+;\n\r";

struct CSixBitTables
{
    int m_code[256];
    CSixBitTables()
    {
        for (int& c : m_code)
            c = -1;
        for (int i = 0; i < 64; ++i)
            m_code[static_cast<unsigned char>(kAlphabet[i])] = i;
    }
};

const CSixBitTables& SixBit()
{
    static const CSixBitTables tables;
    return tables;
}

bool FitsSixBits(const CString& text)
{
    const CSixBitTables& t = SixBit();
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text.GetString()[i]);
        // Line breaks have codes but are never written this way.
        if (c < 32 || t.m_code[c] < 0)
            return false;
    }
    return true;
}

// The length of the stored text at p, its kind of form and its character count; 0 when it
// reaches past nAvail bytes.
int StoredTextSize(const BYTE* p, int nAvail, int& nChars)
{
    nChars = 0;
    if (nAvail < 1)
        return 0;
    const BYTE b = p[0];
    if (b == 0)
        return 1;
    if (b == 255) {
        if (nAvail - 1 < 4)
            return 0;
        const DWORD n = DWORD(p[1]) | (DWORD(p[2]) << 8) | (DWORD(p[3]) << 16) | (DWORD(p[4]) << 24);
        if (n > DWORD(nAvail - 5))
            return 0;
        nChars = static_cast<int>(n);
        return 5 + nChars;
    }
    if (b >= 128) {
        nChars = b - 128;
        return nChars <= nAvail - 1 ? 1 + nChars : 0;
    }
    nChars = b - 1;
    const int bytes = (6 * nChars + 7) / 8;
    return bytes <= nAvail - 1 ? 1 + bytes : 0;
}
}


void CTextFieldVal::WriteToStorage(CReg*, CByteBuffer& out) const
{
    if (IsNull()) {
        const BYTE zero = 0;
        out.Append(&zero, 1);
        return;
    }
    const int n = m_strText.GetLength();
    const BYTE* text = reinterpret_cast<const BYTE*>(m_strText.GetString());
    if (n >= 127) {
        const BYTE head[5] = {255, BYTE(n & 0xFF), BYTE((n >> 8) & 0xFF), BYTE((n >> 16) & 0xFF), BYTE(n >> 24)};
        out.Append(head, 5);
        out.Append(text, size_t(n));
    } else if (n >= 5 && FitsSixBits(m_strText)) {
        const BYTE head = BYTE(n + 1);
        out.Append(&head, 1);
        const CSixBitTables& t = SixBit();
        DWORD acc = 0;
        int bits = 0;
        for (int i = 0; i < n; ++i) {
            acc = (acc << 6) | DWORD(t.m_code[text[i]]);
            bits += 6;
            while (bits >= 8) {
                const BYTE b = BYTE((acc >> (bits - 8)) & 0xFF);
                out.Append(&b, 1);
                bits -= 8;
            }
        }
        if (bits > 0) {
            const BYTE b = BYTE((acc << (8 - bits)) & 0xFF);
            out.Append(&b, 1);
        }
    } else {
        const BYTE head = BYTE(n + 128);
        out.Append(&head, 1);
        out.Append(text, size_t(n));
    }
}

int CTextFieldVal::ReadFromStorage(CReg*, const BYTE* pBytes, int nOffset, int nLength)
{
    const BYTE* p = pBytes + nOffset;
    int chars = 0;
    const int size = StoredTextSize(p, nLength, chars);
    if (size == 0)
        return 0;
    if (p[0] == 0) {
        m_bNull = 1;
        return 1;
    }
    if (p[0] >= 128) {
        const int start = p[0] == 255 ? 5 : 1;
        m_strText = CString(reinterpret_cast<const char*>(p + start), chars);
    } else {
        std::string text;
        text.reserve(size_t(chars));
        DWORD acc = 0;
        int bits = 0;
        const BYTE* q = p + 1;
        for (int i = 0; i < chars; ++i) {
            while (bits < 6) {
                acc = (acc << 8) | *q++;
                bits += 8;
            }
            text.push_back(kAlphabet[(acc >> (bits - 6)) & 0x3F]);
            bits -= 6;
        }
        m_strText = CString(text.c_str(), static_cast<int>(text.size()));
    }
    m_bNull = 0;
    return size;
}

int SkipStoredTextField(CReg*, const BYTE* pBytes, int nOffset, int nLength, EField)
{
    int chars = 0;
    return StoredTextSize(pBytes + nOffset, nLength, chars);
}

// The text form of the remembered find-and-replace settings: "a", the field, then each kind's
// part (flag, currency, date, whole number, text, time of day).
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/TextUtil.h"

#include "fields/FieldReplaceSettings.h"

#include <cstdio>
#include <cstdlib>

namespace {
// The count is 1 for the mark, 1 for the field, 4 for the flag, 5 each for currency, date and
// whole number, 8 for text and 5 for time of day: 1 + 1 + 4 + 15 + 8 + 5 = 34. An item added or
// removed in ToText changes this number and the fixed positions used in FromText.
constexpr int nElements = 34;

BOOL ReadInt(const CString& s, int& value)
{
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    // strtol stops at the first character it cannot use, so "12x" leaves end on the x and is
    // refused. An empty text leaves end on the terminator, as a good number does, and so needs its
    // own test. A refused text leaves value untouched.
    if (s.IsEmpty() || *end != 0)
        return FALSE;
    value = static_cast<int>(v);
    return TRUE;
}

// A number or letter that does not read leaves the member as it is.
void ReadIntOr(const CString& s, int& value)
{
    ReadInt(s, value);
}
void ReadBoolOr(const CString& s, BOOL& value)
{
    int v = value;
    // StrToBool3 reads into an int, and only a result of 1 counts as TRUE.
    if (StrToBool3(s, v))
        value = v == 1;
}
void ReadOperatorOr(const CString& s, int& value)
{
    int v = 0;
    // An operator outside the range from fcmp_equal to fcmp_notless is dropped and the old one
    // kept, so the enum's order matters here.
    if (ReadInt(s, v) && v >= fcmp_equal && v <= fcmp_notless)
        value = v;
}

CString AmountText(const CCurrencyAmount& a)
{
    CString s;
    s.Format("%lu_%lu", static_cast<unsigned long>(a.m_dwAmount), static_cast<unsigned long>(a.m_dwPresent));
    return s;
}
BOOL ReadAmount(const CString& s, CCurrencyAmount& a)
{
    unsigned long amount = 0, present = 0;
    char rest = 0;
    // The extra %c catches trailing characters: "5_1" fills two values and passes, "5_1x" fills
    // three and "5" only one, so both are refused.
    if (std::sscanf(s, "%lu_%lu%c", &amount, &present, &rest) != 2)
        return FALSE;
    a = CCurrencyAmount(static_cast<DWORD>(amount), static_cast<DWORD>(present));
    return TRUE;
}

CString DateText(const CDateYMD& d)
{
    CString s;
    s.Format("%d_%d_%d", d.m_year, d.m_month, d.m_day);
    return s;
}
BOOL ReadDate(const CString& s, CDateYMD& d)
{
    int y = 0, m = 0, day = 0;
    char rest = 0;
    // The same trailing character test as in ReadAmount, with three numbers wanted. The month and
    // day are not range-checked here.
    if (std::sscanf(s, "%d_%d_%d%c", &y, &m, &day, &rest) != 3)
        return FALSE;
    d = CDateYMD(y, m, day);
    return TRUE;
}

BOOL ReadHex(const CString& s, CString& out)
{
    CString text;
    if (!HexDecodeString(s, text))
        return FALSE;
    out = text;
    return TRUE;
}

template <class TValue, class TWrite>
void WritePart(CStringArray& items, const SOperatorReplacePart<TValue>& part, TWrite write)
{
    // ReadPart takes these five items back by offset from the part's first position, so the order
    // here must match the offsets there.
    items.Add(IntToStr(part.m_nFindCondition));
    items.Add(Bool3ToStr(part.m_bReplaceWithNothing ? 1 : 0));
    items.Add(IntToStr(part.m_nOperator));
    items.Add(write(part.m_find));
    items.Add(write(part.m_replacement));
}

// FALSE when a value does not read.
template <class TValue, class TRead>
BOOL ReadPart(const CStringArray& items, int first, SOperatorReplacePart<TValue>& part, TRead read)
{
    ReadIntOr(items[first], part.m_nFindCondition);
    ReadBoolOr(items[first + 1], part.m_bReplaceWithNothing);
    ReadOperatorOr(items[first + 2], part.m_nOperator);
    return read(items[first + 3], part.m_find) && read(items[first + 4], part.m_replacement);
}

CString IntText(const int& n)
{
    return IntToStr(n);
}
BOOL ReadIntValue(const CString& s, int& n)
{
    ReadInt(s, n);
    return TRUE;
}
}  // namespace

CString CFieldReplaceSettings::ToText() const
{
    CStringArray items;
    items.Add("a");
    items.Add(IntToStr(m_field));
    items.Add(IntToStr(m_nBoolFindCondition));
    items.Add(Bool3ToStr(m_bBoolReplaceWithNothing ? 1 : 0));
    items.Add(Bool3ToStr(m_bBoolFind ? 1 : 0));
    items.Add(Bool3ToStr(m_bBoolReplacement ? 1 : 0));
    WritePart(items, m_currency, AmountText);
    WritePart(items, m_date, DateText);
    WritePart(items, m_int, IntText);
    items.Add(IntToStr(m_nTextFindCondition));
    items.Add(Bool3ToStr(m_bTextReplaceWithNothing ? 1 : 0));
    items.Add(IntToStr(m_nTextFlags));
    // The typed texts are stored as hex, and FromText decodes them with ReadHex.
    items.Add(HexEncodeString(m_strTextFind));
    items.Add(Bool3ToStr(m_nTextReplaceMode ? 1 : 0));
    items.Add(HexEncodeString(m_strTextReplacement));
    items.Add(Bool3ToStr(m_bTextAllOccurrences ? 1 : 0));
    items.Add(HexEncodeString(m_strTextNewValue));
    WritePart(items, m_time, IntText);
    return PackStringArray(items);
}

void CFieldReplaceSettings::FromText(const CString& text)
{
    *this = CFieldReplaceSettings();
    CStringArray items;
    // The size is tested before items[0] is touched. Leaving here keeps the defaults just
    // assigned.
    if (!UnpackStringArray(text, items) || items.GetSize() != nElements || items[0] != "a")
        return;
    CFieldReplaceSettings r;
    int field = r.m_field;
    if (ReadInt(items[1], field) && field >= 1 && field < FIELD_ID_COUNT)
        r.m_field = static_cast<EField>(field);
    ReadIntOr(items[2], r.m_nBoolFindCondition);
    ReadBoolOr(items[3], r.m_bBoolReplaceWithNothing);
    ReadBoolOr(items[4], r.m_bBoolFind);
    ReadBoolOr(items[5], r.m_bBoolReplacement);
    // Each part takes five places, so currency starts at 6, date at 11 and whole number at 16. The
    // text items fill 21 to 28 and time of day starts at 29.
    BOOL bOk = ReadPart(items, 6, r.m_currency, ReadAmount) && ReadPart(items, 11, r.m_date, ReadDate) &&
               ReadPart(items, 16, r.m_int, ReadIntValue);
    ReadIntOr(items[21], r.m_nTextFindCondition);
    ReadBoolOr(items[22], r.m_bTextReplaceWithNothing);
    ReadIntOr(items[23], r.m_nTextFlags);
    BOOL bMode = r.m_nTextReplaceMode != 0;
    ReadBoolOr(items[25], bMode);
    r.m_nTextReplaceMode = bMode ? 1 : 0;
    ReadBoolOr(items[27], r.m_bTextAllOccurrences);
    bOk = bOk && ReadHex(items[24], r.m_strTextFind) && ReadHex(items[26], r.m_strTextReplacement) &&
          ReadHex(items[28], r.m_strTextNewValue) && ReadPart(items, 29, r.m_time, ReadIntValue);
    // Everything was read into r, so a failed amount, date or hex text discards the whole set
    // instead of leaving it half loaded.
    if (bOk)
        *this = r;
}

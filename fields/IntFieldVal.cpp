/*
 * Implements integer field values with their sort, match and replace criteria. Ordering, matching
 * and the find part of a replacement all reduce to the sign of a 64-bit difference, which the
 * criteria then test against an operator number. Imported and replacing numbers pass through
 * SetIntOrNull, which turns unusable ones into null values. The match criterion can also turn
 * itself into value bounds, a settings string or archive bytes, and loading either of the last two
 * leaves it reset on failure.
 */
#include "fields/IntFieldVal.h"

#include "platform/base/Archive.h"

#include "resources/storage/ids/FieldLoadErrors.h"

#include "foundation/NumberText.h"

#include "fields/FieldReplaceSettings.h"
#include "fields/FieldValHost.h"
#include "fields/SortKeyCache.h"

#include <memory>

IMPLEMENT_DYNAMIC(CIntFieldVal, CFieldVal)
IMPLEMENT_DYNCREATE(CIntFieldCompareData, CFieldCompareData)
IMPLEMENT_DYNCREATE(CIntFieldMatchData, CFieldMatchData)
IMPLEMENT_DYNCREATE(CIntFieldReplaceData, CFieldReplaceData)

namespace {

// Callers widen to long long before subtracting, since the difference of two ints may not fit an
// int: 2147483647 - (-1) is 2147483648, which gives 1 here but would overflow in 32 bits.
int Sign(long long d)
{
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

CString Grouped(int n)
{
    return FormatCountText(FCT_GROUPED, n);
}

}  // namespace

CString GetIntOperatorText(int nOperator)
{
    static const char* const words[] = {"equal to",        "not equal to", "less than",
                                        "no greater than", "greater than", "no less than"};
    // The operator number is the index into the words, 0 to 5. Any other number gives empty text,
    // which Describe uses to detect an unknown operator.
    return (nOperator >= 0 && nOperator <= 5) ? CString(words[nOperator]) : CString();
}

// ---- CIntFieldVal ----------------------------------------------------------------------------

void CIntFieldVal::SetIntOrNull(long long n)
{
    // The range is tested on the wide number, so the narrowing cast cannot change a number that
    // passes.
    if (IsUsableIntFieldNumber(n))
        SetInt(static_cast<int>(n));
    else {
        // GetValueText and GetCanonicalText read the number without a null test, so it gets a
        // definite value here too.
        m_nValue = 0;
        SetNull();
    }
}

void CIntFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    // The reference cast throws for a value of another kind, before anything in this one has
    // changed.
    const auto& o = dynamic_cast<const CIntFieldVal&>(other);
    CopyBase(o);
    m_nValue = o.m_nValue;
}

int CIntFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
{
    return Sign(static_cast<long long>(m_nValue) - static_cast<const CIntFieldVal&>(other).m_nValue);
}

int CIntFieldVal::MakeSortKey(const CFieldCompareData&, long long& nKey, std::string&) const
{
    // The number serves as its own key, so keys sort just as CompareSetValues does; the text key
    // stays untouched.
    nKey = m_nValue;
    return skf_number;
}

BOOL CIntFieldVal::MatchesSpecific(CReg*, const CFieldMatchData& condition, void*) const
{
    const auto* p = dynamic_cast<const CIntFieldMatchData*>(&condition);
    // A condition of another kind matches nothing. For the value 7 against 10 the sign passed on
    // is -1.
    return p != nullptr && TestComparison(p->m_nOperator, Sign(static_cast<long long>(m_nValue) - p->m_nValue));
}

CFieldCompareData* CIntFieldVal::NewCompareData(EField field, CReg*, int) const
{
    return new CIntFieldCompareData(field);
}

CFieldMatchData* CIntFieldVal::NewMatchData(EField field, CReg*, void*) const
{
    return new CIntFieldMatchData(field, fcond_specific);
}

BOOL CIntFieldVal::ApplyReplace(const CFieldReplaceData& replace)
{
    const auto* r = dynamic_cast<const CIntFieldReplaceData*>(&replace);
    if (r == nullptr)
        return FALSE;
    // The null test comes first, so the number of a null value is never compared.
    const BOOL specific =
        !IsNull() && TestComparison(r->m_nOperator, Sign(static_cast<long long>(m_nValue) - r->m_nFind));
    // Only frs_put goes on to write the replacement. Of the other steps, frs_cleared alone is
    // reported as a change.
    const auto step = r->FirstReplaceStep(*this, r->FindPartHolds(*this, specific));
    if (step != CFieldReplaceData::frs_put)
        return step == CFieldReplaceData::frs_cleared;
    if (!IsNull() && m_nValue == r->m_nReplacement)
        return FALSE;
    // Must be read before SetIntOrNull, which may change the null state.
    const BOOL wasNull = IsNull();
    SetIntOrNull(r->m_nReplacement);
    // A replacement outside the usable range leaves a null value; that is a change only for
    // a value that was set.
    return !(wasNull && IsNull());
}

CFieldReplaceData* CIntFieldVal::NewReplaceData(EField field, CReg*, void*) const
{
    auto* r = new CIntFieldReplaceData(field);
    r->SetFromValue(*this);
    return r;
}

CString CIntFieldVal::GetText(CReg*) const
{
    return IsNull() ? CString() : Grouped(m_nValue);
}

CString CIntFieldVal::GetValueText(void*) const
{
    return IntToStr(m_nValue);
}

// Returns the number of values made: 1, or 0 when the text is refused, with the array left empty.
// Empty text is accepted and gives a value to which no number was assigned.
int CIntFieldVal::ImportFromText(void*, const CString& text, const CString&, CFieldValArray& values) const
{
    values.DeleteAll();
    // Owned here until it is added, so that the early returns free it.
    auto value = std::make_unique<CIntFieldVal>(m_field);
    if (!text.IsEmpty()) {
        int n = 0;
        if (!StrToInt(text, n)) {
            // Numbers too large for the field are read as not set, not refused.
            long long big = 0;
            const char* p = text.GetString();
            while (*p == ' ' || *p == '\t')
                ++p;
            const bool negative = *p == '-';
            if (negative)
                ++p;
            // At least one digit must follow the optional minus sign, so a lone "-" is refused.
            if (*p < '0' || *p > '9')
                return 0;
            for (; *p >= '0' && *p <= '9'; ++p) {
                // Digits stop counting once the number reaches 10000000000, so text of any length
                // cannot overflow. 123456789012345 stops at 12345678901, which is still too large
                // for an int.
                if (big < 10000000000LL)
                    big = big * 10 + (*p - '0');
            }
            while (*p == ' ' || *p == '\t')
                ++p;
            // Only blanks may follow the digits: "99999999999 " passes, "99999999999x" is refused.
            if (*p != 0)
                return 0;
            value->SetIntOrNull(negative ? -big : big);
        } else {
            value->SetIntOrNull(n);
        }
    }
    values.Add(value.release());
    return static_cast<int>(values.GetSize());
}

CString CIntFieldVal::FormatForOutput(CReg*, int, const CStringArray&, void*) const
{
    return Grouped(m_nValue);
}

CString CIntFieldVal::GetCanonicalText() const
{
    return IntToStr(m_nValue);
}

CString CIntFieldVal::GetExchangeTypeName(CString&) const
{
    return "int";
}

CString CIntFieldVal::GetExchangeValue(void*, CString&) const
{
    return IntToStr(m_nValue);
}

// ---- CIntFieldCompareData --------------------------------------------------------------------

int CIntFieldCompareData::SortKeyOf(const CFieldVal& value)
{
    return static_cast<const CIntFieldVal&>(value).m_nValue;
}

// Takes keys made by SortKeyOf and widens them for the same reason as CompareSetValues.
int CIntFieldCompareData::CompareKeys(int a, int b)
{
    return Sign(static_cast<long long>(a) - b);
}

void CIntFieldCompareData::Serialize(CArchive& ar)
{
    CFieldCompareData::Serialize(ar);
    SerializeCriteriaKindHeader(ar, 0xA2, 0, 0, IDS_LOADERR_INT_COMPARE_EXPECTED, IDS_LOADERR_INT_COMPARE_FORMAT);
}

// ---- CIntFieldMatchData ----------------------------------------------------------------------

BOOL CIntFieldMatchData::IsEqual(const CCloneableObject& other) const
{
    const auto* o = dynamic_cast<const CIntFieldMatchData*>(&other);
    return o != nullptr && CFieldMatchData::IsEqual(other) && o->m_nOperator == m_nOperator && o->m_nValue == m_nValue;
}

void CIntFieldMatchData::SetFromValue(const CFieldVal& value)
{
    // The number is taken only when SetEqualToValue reports success; otherwise the earlier
    // m_nValue stays.
    if (SetEqualToValue(value, m_nCondition, m_nOperator))
        m_nValue = static_cast<const CIntFieldVal&>(value).m_nValue;
}

BOOL CIntFieldMatchData::GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const
{
    // Cleared first, so that a FALSE return leaves the caller no stale pointers.
    pOrder = nullptr;
    pLow = pHigh = nullptr;
    if (!HasOperatorRange(m_nCondition, m_nOperator))
        return FALSE;
    auto low = std::make_unique<CIntFieldVal>(m_field);
    if (m_nValue != INTFIELD_EMPTY)
        low->SetInt(m_nValue);
    // Cloned in a statement of its own: inside the next call, release() might run first and leave
    // low null.
    CFieldVal* high = low->Clone();
    GiveOperatorBounds(m_nOperator, low.release(), high, pLow, pHigh);
    pOrder = new CIntFieldCompareData(m_field);
    return TRUE;
}

CString CIntFieldMatchData::SaveToString() const
{
    return SaveOperatorKindString(*this, m_nOperator, IntToStr(m_nValue));
}

BOOL CIntFieldMatchData::LoadFromString(const CString& text)
{
    m_nOperator = 0;
    m_nValue = 0;
    CString operand;
    int op = 0, value = 0;
    // Parsed into locals, so the operator and number are stored only when both parts were read.
    // The operand is not looked at if the first call fails.
    if (!LoadOperatorKindString(*this, text, op, operand) || !StrToInt(operand, value)) {
        Reset();
        return FALSE;
    }
    m_nOperator = op;
    m_nValue = value;
    return TRUE;
}

CString CIntFieldMatchData::Describe(CReg*) const
{
    if (m_nCondition != fcond_specific)
        return GetBaseDescription();
    // A number outside the usable range or an unknown operator has no description. Operator 2 with
    // the number 5 reads "less than 5".
    if (!IsUsableIntFieldNumber(m_nValue) || GetIntOperatorText(m_nOperator).IsEmpty())
        return CString();
    return GetIntOperatorText(m_nOperator) + " " + Grouped(m_nValue);
}

void CIntFieldMatchData::Serialize(CArchive& ar)
{
    CFieldMatchData::Serialize(ar);
    if (ar.IsStoring()) {
        SerializeCriteriaKindHeader(ar, 0xA3, 0, 0, IDS_LOADERR_INT_MATCH_EXPECTED, IDS_LOADERR_INT_MATCH_FORMAT);
        // The operator takes one byte and the number four, and loading reads them in this order. A
        // negative number survives the trip: -1 is stored as 0xFFFFFFFF and cast back to -1.
        ar << BYTE(m_nOperator) << DWORD(m_nValue);
        return;
    }
    m_nOperator = 0;
    m_nValue = 0;
    try {
        SerializeCriteriaKindHeader(ar, 0xA3, 0, 0, IDS_LOADERR_INT_MATCH_EXPECTED, IDS_LOADERR_INT_MATCH_FORMAT);
        BYTE op = 0;
        DWORD value = 0;
        ar >> op >> value;
        m_nOperator = op;
        m_nValue = static_cast<int>(value);
    } catch (...) {
        // The base part has been read by now, so it is reset along with the members here; the
        // caller still gets the exception.
        Reset();
        m_nOperator = 0;
        m_nValue = 0;
        throw;
    }
}

// ---- CIntFieldReplaceData --------------------------------------------------------------------

BOOL CIntFieldReplaceData::IsEqual(const CCloneableObject& other) const
{
    const auto* o = dynamic_cast<const CIntFieldReplaceData*>(&other);
    return o != nullptr && CFieldReplaceData::IsEqual(other) && o->m_nOperator == m_nOperator &&
           o->m_nFind == m_nFind && o->m_nReplacement == m_nReplacement;
}

void CIntFieldReplaceData::SetFromValue(const CFieldVal& value)
{
    // Fills the find part only; m_nReplacement keeps what it had.
    if (SetEqualToValue(value, m_nFindCondition, m_nOperator))
        m_nFind = static_cast<const CIntFieldVal&>(value).m_nValue;
}

void CIntFieldReplaceData::SaveSettings(CFieldReplaceSettings& s) const
{
    CFieldReplaceData::SaveSettings(s);
    s.m_int.Save(*this, m_nOperator, m_nFind, m_nReplacement);
}

void CIntFieldReplaceData::LoadSettings(const CFieldReplaceSettings& s)
{
    CFieldReplaceData::LoadSettings(s);
    s.m_int.Load(*this, m_nOperator, m_nFind, m_nReplacement);
}

BOOL CIntFieldReplaceData::MayBeNotSet(CReg* pReg, EField field)
{
    // A field may be left not set exactly when the register's host does not require it.
    return !GetFieldValHost(pReg).IsRequiredField(field);
}

/*
 * Holds, compares, converts and stores money values as a packed amount plus a present word,
 * together with the order, match and replace criteria for them. SetPair ties the null flag to the
 * present word, and most texts come from the currency settings, with one pattern for each sign and
 * use. Matching, replacing and the cached sort keys all rest on CompareCurrencyAmounts, which sees
 * the amounts but not the present words. Criteria are kept as strings, in archives or in the
 * replace settings; a failed string or archive load puts the match criterion back to its reset
 * state.
 */
#include "fields/CurrencyFieldVal.h"

#include "platform/base/Archive.h"

#include "resources/storage/ids/FieldLoadErrors.h"

#include "foundation/CurrencyText.h"
#include "foundation/NumberText.h"
#include "foundation/TextUtil.h"

#include "fields/FieldReplaceSettings.h"
#include "fields/SortKeyCache.h"

#include <climits>
#include <cstdint>
#include <memory>

IMPLEMENT_DYNAMIC(CCurrencyFieldVal, CFieldVal)
IMPLEMENT_DYNCREATE(CCurrencyFieldCompareData, CFieldCompareData)
IMPLEMENT_DYNCREATE(CCurrencyFieldMatchData, CFieldMatchData)
IMPLEMENT_DYNCREATE(CCurrencyFieldReplaceData, CFieldReplaceData)

namespace {

CString Format(const CCurrencyAmount& pair, ECurrencyFormatUse use)
{
    const CCurrencySettings& s = GetCurrencySettings();
    return FormatCurrencyAmount(pair, s.m_strPositive[use], s.m_strNegative[use]);
}

bool SamePair(const CCurrencyAmount& a, const CCurrencyAmount& b)
{
    // Present words are compared as yes or no, so 1 and 2 count as the same; the amounts must
    // agree even when neither side is present.
    return (a.m_dwPresent != 0) == (b.m_dwPresent != 0) && a.m_dwAmount == b.m_dwAmount;
}

}  // namespace

CString GetCurrencyOperatorText(int nOperator)
{
    static const char* const words[] = {
        "equal to", "not equal to", "less than", "less than or equal to", "greater than", "greater than or equal to"};
    // The operator code is the index into the list, so the words must stay in the order of the
    // codes; a code outside 0 to 5 gives an empty text.
    return (nOperator >= 0 && nOperator <= 5) ? CString(words[nOperator]) : CString();
}

CString CurrencyAmountToSettingsString(const CCurrencyAmount& amount)
{
    return Bool3ToStr(static_cast<int>(amount.m_dwPresent)) + "_" + NumberToTextRaw(amount.m_dwAmount);
}

BOOL CurrencyAmountFromSettingsString(const CString& text, CCurrencyAmount& amount)
{
    const int sep = text.Find('_');
    if (sep < 0)
        return FALSE;
    int present = 0;
    UINT packed = 0;
    // Both parts are parsed into locals first, so a FALSE return leaves the caller's amount
    // untouched.
    if (!StrToBool3(text.Left(sep), present) || !ParseUnsignedValue(text.Mid(sep + 1), packed))
        return FALSE;
    amount = CCurrencyAmount(packed, static_cast<DWORD>(present));
    return TRUE;
}

// ---- CCurrencyFieldVal -----------------------------------------------------------------------

void CCurrencyFieldVal::SetPair(const CCurrencyAmount& pair)
{
    m_dwAmount = pair.m_dwAmount;
    m_dwPresent = pair.m_dwPresent;
    // Derived here so that the null flag and the present word can't disagree; the amount is copied
    // even when the pair is not present.
    m_bNull = pair.m_dwPresent == 0 ? 1 : 0;
}

void CCurrencyFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    // The reference cast throws std::bad_cast for a value of another kind, before anything here
    // has changed.
    const auto& o = dynamic_cast<const CCurrencyFieldVal&>(other);
    CopyBase(o);
    m_dwAmount = o.m_dwAmount;
    m_dwPresent = o.m_dwPresent;
}

int CCurrencyFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
{
    // Unchecked cast: the caller must pass a currency value.
    const auto& o = static_cast<const CCurrencyFieldVal&>(other);
    if ((m_dwPresent != 0) != (o.m_dwPresent != 0))
        return m_dwPresent ? 1 : -1;  // only for IsEqual: the present words must agree too
    return CompareCurrencyAmounts(m_dwAmount, o.m_dwAmount);
}

int CCurrencyFieldVal::MakeSortKey(const CFieldCompareData&, long long& nKey, std::string&) const
{
    // As CompareSetValues: an amount not present first; then negative amounts, the largest
    // magnitude first, before positive ones; a negative zero before a positive one.
    if (m_dwPresent == 0) {
        nKey = LLONG_MIN;
        return skf_number;
    }
    // Widened to 64 bits before the doubling below, which could overflow a 32-bit magnitude.
    const long long magnitude = static_cast<long long>(CurrencyMagnitude(m_dwAmount));
    // Doubling leaves room for two zeros: magnitudes -5, -0, +0 and +5 give the keys -11, -1, 0
    // and 10. A plain signed amount would give both zeros the same key.
    nKey = IsNegativeCurrencyAmount(m_dwAmount) ? -2 * magnitude - 1 : 2 * magnitude;
    return skf_number;
}

BOOL CCurrencyFieldVal::MatchesSpecific(CReg*, const CFieldMatchData& condition, void*) const
{
    const auto* p = dynamic_cast<const CCurrencyFieldMatchData*>(&condition);
    // A condition of another kind matches nothing. The present word of the operand is not looked
    // at, which GetRange has to allow for.
    return p != nullptr && TestComparison(p->m_nOperator, CompareCurrencyAmounts(m_dwAmount, p->m_operand.m_dwAmount));
}

CFieldCompareData* CCurrencyFieldVal::NewCompareData(EField field, CReg*, int) const
{
    return new CCurrencyFieldCompareData(field);
}

CFieldMatchData* CCurrencyFieldVal::NewMatchData(EField field, CReg*, void*) const
{
    auto* p = new CCurrencyFieldMatchData(field, fcond_specific);
    // Zero but marked present, since GetRange gives no range for an operand that is not set.
    p->m_operand = CCurrencyAmount(0, 1);
    return p;
}

BOOL CCurrencyFieldVal::ApplyReplace(const CFieldReplaceData& replace)
{
    const auto* r = dynamic_cast<const CCurrencyFieldReplaceData*>(&replace);
    if (r == nullptr)
        return FALSE;
    // A null value can't meet the comparison, whatever amount it still carries; FindPartHolds gets
    // this result together with the value itself.
    const BOOL specific =
        !IsNull() && TestComparison(r->m_nOperator, CompareCurrencyAmounts(m_dwAmount, r->m_find.m_dwAmount));
    const auto step = r->FirstReplaceStep(*this, r->FindPartHolds(*this, specific));
    // Only frs_put goes on to the replacement. For the other steps the result is TRUE just when
    // the value was cleared, because the return value reports a change.
    if (step != CFieldReplaceData::frs_put)
        return step == CFieldReplaceData::frs_cleared;
    // Putting in the amount that is already there is not a change: 500 replaced by 500 returns
    // FALSE.
    if (!IsNull() && r->m_replacement.IsSet() && m_dwAmount == r->m_replacement.m_dwAmount)
        return FALSE;
    if (IsNull() && !r->m_replacement.IsSet())
        return FALSE;  // nothing to put in: not a change
    // A set value with a replacement that is not present becomes null here, and that does count as
    // a change.
    SetPair(r->m_replacement);
    return TRUE;
}

CFieldReplaceData* CCurrencyFieldVal::NewReplaceData(EField field, CReg*, void*) const
{
    auto* r = new CCurrencyFieldReplaceData(field);
    r->m_find = CCurrencyAmount(0, 1);
    r->m_replacement = CCurrencyAmount(0, 1);
    // Comes after the defaults because it may overwrite m_find with the amount of this value; the
    // replacement stays zero.
    r->SetFromValue(*this);
    return r;
}

CString CCurrencyFieldVal::GetText(CReg*) const
{
    return IsNull() ? CString() : Format(GetPair(), currencyList);
}

COLORREF CCurrencyFieldVal::GetListTextColour(COLORREF crDefault) const
{
    if (IsNull())
        return crDefault;
    const CCurrencySettings& s = GetCurrencySettings();
    const CString& pattern =
        IsNegativeCurrencyAmount(m_dwAmount) ? s.m_strNegative[currencyList] : s.m_strPositive[currencyList];
    const COLORREF colour = ParseColourSuffix(pattern);
    // 0xFF000000 stands for a pattern without a colour. Colours built with RGB have a top byte of
    // 0, so black (0) is still told apart from it.
    return colour == 0xFF000000 ? crDefault : colour;
}

CString CCurrencyFieldVal::GetValueText(void*) const
{
    // No null test here, unlike GetText: the pair goes to the formatter with its present word.
    return Format(GetPair(), currencyDataEntry);
}

int CCurrencyFieldVal::ImportFromText(void*, const CString& text, const CString&, CFieldValArray& values) const
{
    values.DeleteAll();
    auto value = std::make_unique<CCurrencyFieldVal>(m_field);
    // Empty text is a valid import and yields one null value, so the result is 1; text that can't
    // be parsed yields 0 and an empty list.
    if (!text.IsEmpty()) {
        const CCurrencySettings& s = GetCurrencySettings();
        CCurrencyAmount pair;
        if (!ParseCurrencyAmount(pair, text, s.m_strPositive[currencyImportText], s.m_strNegative[currencyImportText]))
            return 0;
        value->SetPair(pair);
    }
    // The array takes the value over; until here the unique_ptr frees it on the failure return.
    values.Add(value.release());
    return static_cast<int>(values.GetSize());
}

CString CCurrencyFieldVal::FormatForOutput(CReg*, int, const CStringArray& options, void* pExtra) const
{
    // The pointer is an integer in disguise and must not be dereferenced.
    const int mode = static_cast<int>(reinterpret_cast<intptr_t>(pExtra));
    // Export returns before the options are read, so they have no effect on it; any other mode
    // uses the output patterns.
    if (mode == com_export)
        return Format(GetPair(), currencyExport);
    const CCurrencySettings& s = GetCurrencySettings();
    CString positive = s.m_strPositive[currencyOutput];
    CString negative = s.m_strNegative[currencyOutput];
    for (INT_PTR i = 0; i < options.GetSize(); ++i) {
        const CString& o = options[i];
        // Shorter texts can't hold a 7-character prefix. "posfmt=" alone does pass and sets an
        // empty pattern. Case is ignored, and of two options for the same sign the later one wins.
        if (o.GetLength() <= 6)
            continue;
        if (o.Left(7).CompareNoCase("posfmt=") == 0)
            positive = o.Mid(7);
        else if (o.Left(7).CompareNoCase("negfmt=") == 0)
            negative = o.Mid(7);
    }
    return FormatCurrencyAmount(GetPair(), positive, negative);
}

CString CCurrencyFieldVal::GetCanonicalText() const
{
    // Fixed patterns in place of the user's settings, so the text doesn't change with the
    // preferences; the exchange value relies on this.
    return FormatCurrencyAmount(GetPair(), "X.Y", "-X.Y");
}

CString CCurrencyFieldVal::GetExchangeTypeName(CString& attributes) const
{
    attributes = "format='%a.%b'";
    return "currency";
}

CString CCurrencyFieldVal::GetExchangeValue(void*, CString& attributes) const
{
    // The same attribute as in GetExchangeTypeName; keep both in step with the pattern in
    // GetCanonicalText.
    attributes = "format='%a.%b'";
    return GetCanonicalText();
}

// ---- CCurrencyFieldCompareData ---------------------------------------------------------------

CCurrencyAmount CCurrencyFieldCompareData::SortKeyOf(const CFieldVal& value)
{
    return static_cast<const CCurrencyFieldVal&>(value).GetPair();
}

int CCurrencyFieldCompareData::CompareKeys(const CCurrencyAmount& a, const CCurrencyAmount& b)
{
    // The key carries the present word, but it has no part in the order.
    return CompareCurrencyAmounts(a.m_dwAmount, b.m_dwAmount);
}

void CCurrencyFieldCompareData::Serialize(CArchive& ar)
{
    CFieldCompareData::Serialize(ar);
    // Nothing follows the header, as the order has no data of its own; the one call serves both
    // storing and loading.
    SerializeCriteriaKindHeader(ar, 0x93, 0, 0, IDS_LOADERR_CURRENCY_COMPARE_EXPECTED,
                                IDS_LOADERR_CURRENCY_COMPARE_FORMAT);
}

// ---- CCurrencyFieldMatchData -----------------------------------------------------------------

BOOL CCurrencyFieldMatchData::IsEqual(const CCloneableObject& other) const
{
    const auto* o = dynamic_cast<const CCurrencyFieldMatchData*>(&other);
    return o != nullptr && CFieldMatchData::IsEqual(other) && o->m_nOperator == m_nOperator &&
           SamePair(o->m_operand, m_operand);
}

void CCurrencyFieldMatchData::SetFromValue(const CFieldVal& value)
{
    // When SetEqualToValue returns FALSE the old operand is kept.
    if (SetEqualToValue(value, m_nCondition, m_nOperator))
        m_operand = static_cast<const CCurrencyFieldVal&>(value).GetPair();
}

BOOL CCurrencyFieldMatchData::GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const
{
    // Cleared before the first return, so a caller that gets FALSE finds null pointers.
    pOrder = nullptr;
    pLow = pHigh = nullptr;
    if (!HasOperatorRange(m_nCondition, m_nOperator))
        return FALSE;
    // The test compares the amount whether or not the operand is marked present; a bound of
    // no amount would sort after every set value and lose the records that match.
    if (!m_operand.IsSet())
        return FALSE;
    auto low = std::make_unique<CCurrencyFieldVal>(m_field);
    low->SetPair(m_operand);
    // Cloned before low is released. Both bounds hold the operand itself, as amounts are compared
    // exactly, and GiveOperatorBounds places them by the operator.
    CFieldVal* high = low->Clone();
    GiveOperatorBounds(m_nOperator, low.release(), high, pLow, pHigh);
    pOrder = new CCurrencyFieldCompareData(m_field);
    return TRUE;
}

CString CCurrencyFieldMatchData::SaveToString() const
{
    return SaveOperatorKindString(*this, m_nOperator, CurrencyAmountToSettingsString(m_operand));
}

BOOL CCurrencyFieldMatchData::LoadFromString(const CString& text)
{
    m_nOperator = 0;
    m_operand.m_dwPresent = 0;
    CString operandText;
    int op = 0;
    CCurrencyAmount operand;
    if (!LoadOperatorKindString(*this, text, op, operandText) ||
        !CurrencyAmountFromSettingsString(operandText, operand)) {
        // The base part may already have been loaded when the operand text turns out to be bad, so
        // it is reset as well.
        Reset();
        m_nOperator = 0;
        m_operand.m_dwPresent = 0;
        return FALSE;
    }
    m_nOperator = op;
    m_operand = operand;
    return TRUE;
}

CString CCurrencyFieldMatchData::Describe(CReg*) const
{
    if (m_nCondition != fcond_specific)
        return GetBaseDescription();
    return GetCurrencyOperatorText(m_nOperator) + " " + Format(m_operand, currencyDataEntry);
}

void CCurrencyFieldMatchData::Serialize(CArchive& ar)
{
    CFieldMatchData::Serialize(ar);
    if (ar.IsStoring()) {
        SerializeCriteriaKindHeader(ar, 0x94, 1, 1, IDS_LOADERR_CURRENCY_MATCH_EXPECTED,
                                    IDS_LOADERR_CURRENCY_MATCH_FORMAT);
        ar << BYTE(m_nOperator);
        // SerializeCurrencyAmount also loads through its argument; a copy keeps storing from
        // touching m_operand.
        CCurrencyAmount operand = m_operand;
        SerializeCurrencyAmount(ar, operand);
        return;
    }
    try {
        const int version = SerializeCriteriaKindHeader(ar, 0x94, 1, 1, IDS_LOADERR_CURRENCY_MATCH_EXPECTED,
                                                        IDS_LOADERR_CURRENCY_MATCH_FORMAT);
        BYTE op = 0;
        ar >> op;
        if (version == 0) {
            // The old form holds the amount alone; the present word stays as it was.
            DWORD amount = 0;
            ar >> amount;
            m_operand.m_dwAmount = amount;
        } else {
            SerializeCurrencyAmount(ar, m_operand);
        }
        m_nOperator = op;
    } catch (...) {
        // No half-read condition is left behind, and the exception goes on so that the caller
        // learns of the failed load.
        Reset();
        m_nOperator = 0;
        m_operand.m_dwPresent = 0;
        throw;
    }
}

// ---- CCurrencyFieldReplaceData ---------------------------------------------------------------

BOOL CCurrencyFieldReplaceData::IsEqual(const CCloneableObject& other) const
{
    const auto* o = dynamic_cast<const CCurrencyFieldReplaceData*>(&other);
    return o != nullptr && CFieldReplaceData::IsEqual(other) && o->m_nOperator == m_nOperator &&
           SamePair(o->m_find, m_find) && SamePair(o->m_replacement, m_replacement);
}

void CCurrencyFieldReplaceData::SetFromValue(const CFieldVal& value)
{
    // Sets up the find part alone; the replacement is not touched.
    if (SetEqualToValue(value, m_nFindCondition, m_nOperator))
        m_find = static_cast<const CCurrencyFieldVal&>(value).GetPair();
}

void CCurrencyFieldReplaceData::SaveSettings(CFieldReplaceSettings& s) const
{
    // The base part goes first; LoadSettings follows the same order with the same three fields.
    CFieldReplaceData::SaveSettings(s);
    s.m_currency.Save(*this, m_nOperator, m_find, m_replacement);
}

void CCurrencyFieldReplaceData::LoadSettings(const CFieldReplaceSettings& s)
{
    CFieldReplaceData::LoadSettings(s);
    s.m_currency.Load(*this, m_nOperator, m_find, m_replacement);
}

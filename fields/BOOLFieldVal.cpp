/*
 * Implements a yes/no field value that can also be null, with the helper objects that sort, match
 * and replace it. The value class creates those helpers, and they read its flag back as a truth
 * value, so any nonzero counts as true. Display texts, import word lists and pictures come from
 * the field's host, where index 0 stands for false, 1 for true and 2 for not set. Import
 * parameters travel as one colon-separated string that is split again wherever it is used. Sorting
 * can go through a bit cache that must be allocated, then filled, then compared and at last freed.
 */
#include "fields/BOOLFieldVal.h"

#include "platform/base/Archive.h"

#include "resources/storage/ids/FieldLoadErrors.h"

#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"

#include "fields/FieldReplaceSettings.h"
#include "fields/FieldValHost.h"
#include "fields/SortKeyCache.h"

#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CBOOLFieldVal, CFieldVal)
IMPLEMENT_DYNCREATE(CBOOLFieldCompareData, CFieldCompareData)
IMPLEMENT_DYNCREATE(CBOOLFieldMatchData, CFieldMatchData)
IMPLEMENT_DYNCREATE(CBOOLFieldReplaceData, CFieldReplaceData)

namespace {

CString WithoutAmpersands(const CString& text)
{
    CString out(text);
    RemoveChar(out, '&');
    return out;
}

// Display text [i] of the field, '&' removed; empty when the schema has no such text.
CString FlagText(const CFlagFieldTexts& texts, int i)
{
    // Only the upper bound is tested, so callers must pass an index of 0 or more.
    return i < texts.m_texts.GetSize() ? WithoutAmpersands(texts.m_texts[i]) : CString();
}

// Compares whole words without regard to case; a word that merely begins with the text does not
// count.
BOOL WordListHas(const CString& list, const CString& text)
{
    CStringArray words;
    SplitStringAtChars(list, words, ", ", SPLIT_TRIM);
    for (INT_PTR i = 0; i < words.GetSize(); ++i) {
        if (CompareNoCase(words[i], text) == 0)
            return TRUE;
    }
    return FALSE;
}

}  // namespace

// ---- Import parameters ---------------------------------------------------------------------

void SplitBOOLImportParams(const CString& params, CString& falseWords, CString& trueWords, CString& notSetWords)
{
    // All three outputs are emptied first, so each early return leaves the lists it did not reach
    // empty rather than holding the caller's old text.
    falseWords.Empty();
    trueWords.Empty();
    notSetWords.Empty();
    const int first = params.Find(':');
    // Without a colon, or with one at the very start, there is no false list, and all three lists
    // stay empty.
    if (first <= 0)
        return;
    falseWords = params.Left(first);
    // With "no,0:yes,1:none" the colons are at 4 and 10, giving "no,0", "yes,1" and "none". With
    // "no,0:yes,1" there is no second colon, so the rest is the true list and the not-set list
    // stays empty. Any colon after the second stays inside the not-set list.
    const int second = params.Find(':', first + 1);
    if (second < 0) {
        trueWords = params.Mid(first + 1);
        return;
    }
    trueWords = params.Mid(first + 1, second - first - 1);
    notSetWords = params.Mid(second + 1);
}

// The counterpart of SplitBOOLImportParams. The words themselves must hold no colon, or the split
// would cut them at the wrong place. An empty not-set list leaves out its colon as well.
CString JoinBOOLImportParams(const CString& falseWords, const CString& trueWords, const CString& notSetWords)
{
    CString out = falseWords + ":" + trueWords;
    if (!notSetWords.IsEmpty())
        out += ":" + notSetWords;
    return out;
}

// ---- CBOOLFieldVal ---------------------------------------------------------------------------

void CBOOLFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    // The cast to a reference throws when the other value is of a different class, and it does so
    // before anything here has changed.
    const auto& o = dynamic_cast<const CBOOLFieldVal&>(other);
    CopyBase(o);
    m_bValue = o.m_bValue;
}

// False sorts before true. The other value must be of this class, since the static cast does not
// check it.
int CBOOLFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
{
    const BOOL a = m_bValue != 0;
    const BOOL b = static_cast<const CBOOLFieldVal&>(other).m_bValue != 0;
    return a == b ? 0 : (a ? 1 : -1);
}

// The number gives the same order as CompareSetValues: 0 for false, 1 for true. The string key is
// left untouched.
int CBOOLFieldVal::MakeSortKey(const CFieldCompareData&, long long& nKey, std::string&) const
{
    nKey = m_bValue != 0 ? 1 : 0;
    return skf_number;
}

BOOL CBOOLFieldVal::MatchesSpecific(CReg*, const CFieldMatchData& condition, void*) const
{
    const auto* p = dynamic_cast<const CBOOLFieldMatchData*>(&condition);
    // Both sides are reduced to truth values before the comparison, so a stored 1 and another
    // nonzero value agree. A condition of another class never matches.
    return p != nullptr && (m_bValue != 0) == (p->m_nValue != 0);
}

CFieldCompareData* CBOOLFieldVal::NewCompareData(EField field, CReg*, int) const
{
    return new CBOOLFieldCompareData(field);
}

CFieldMatchData* CBOOLFieldVal::NewMatchData(EField field, CReg*, void*) const
{
    // A new condition starts out as "is false" until SetFromValue or a load changes it.
    auto* p = new CBOOLFieldMatchData(field, fcond_specific);
    p->m_nValue = 0;
    return p;
}

// Returns TRUE only when the field was changed. FirstReplaceStep gets the result of FindMatches
// and settles every case except putting in a new value, which is done below.
BOOL CBOOLFieldVal::ApplyReplace(const CFieldReplaceData& replace)
{
    const auto* r = dynamic_cast<const CBOOLFieldReplaceData*>(&replace);
    if (r == nullptr)
        return FALSE;
    const auto step = r->FirstReplaceStep(*this, r->FindMatches(*this));
    if (step != CFieldReplaceData::frs_put)
        return step == CFieldReplaceData::frs_cleared;
    const BOOL replacement = r->m_bReplacement ? TRUE : FALSE;
    // The null test is needed because a null field may hold a flag that already equals the
    // replacement. With find false and replacement false, a null field matches and becomes a set
    // false, which counts as a change.
    if (!IsNull() && (m_bValue != 0) == (replacement != 0))
        return FALSE;
    SetBOOL(replacement);
    return TRUE;
}

CFieldReplaceData* CBOOLFieldVal::NewReplaceData(EField field, CReg*, void*) const
{
    auto* r = new CBOOLFieldReplaceData(field);
    // Only the find side is taken from the value; the replacement keeps what the constructor gave
    // it.
    r->SetFromValue(*this);
    return r;
}

CString CBOOLFieldVal::GetText(CReg* pReg) const
{
    if (IsNull())
        return CString();
    CFieldValHost& host = GetFieldValHost(pReg);
    // A field flagged this way shows false as blank, just like null. GetValueText does not look at
    // the flag and returns the false text.
    if (!m_bValue && (host.GetFieldFlags(m_field) & fvf_falseblank) != 0)
        return CString();
    return FlagText(host.GetFlagFieldTexts(m_field), m_bValue ? 1 : 0);
}

int CBOOLFieldVal::GetPictureNumber(CReg* pReg) const
{
    const CFlagFieldTexts& texts = GetFieldValHost(pReg).GetFlagFieldTexts(m_field);
    if (IsNull())
        return texts.m_pictures[2];
    // Both pictures must exist before either is used; if one is -1, the result is -1 for true and
    // false alike.
    if (texts.m_pictures[0] != -1 && texts.m_pictures[1] != -1)
        return texts.m_pictures[m_bValue ? 1 : 0];
    return -1;
}

// Builds the form that SplitBOOLImportParams reads. The first two patterns must be present; the
// third is optional.
CString CBOOLFieldVal::GetDefaultImportParams(void*) const
{
    const CFlagFieldTexts& texts = GetFieldValHost(nullptr).GetFlagFieldTexts(m_field);
    CString out = texts.m_patterns[0] + ":" + texts.m_patterns[1];
    if (texts.m_patterns.GetSize() > 2)
        out += ":" + texts.m_patterns[2];
    return out;
}

CString CBOOLFieldVal::DescribeImportParams(const CString& params, void*) const
{
    const CFlagFieldTexts& texts = GetFieldValHost(nullptr).GetFlagFieldTexts(m_field);
    CString lists[3];
    SplitBOOLImportParams(params, lists[0], lists[1], lists[2]);
    // The false and true lists are replaced as a pair, so one missing list also discards the
    // other. The not-set list falls back to its default on its own.
    if (lists[0].IsEmpty() || lists[1].IsEmpty()) {
        lists[0] = texts.m_patterns[0];
        lists[1] = texts.m_patterns[1];
    }
    if (lists[2].IsEmpty() && texts.m_patterns.GetSize() > 2)
        lists[2] = texts.m_patterns[2];
    CString out = texts.m_texts[0] + "='" + lists[0] + "', " + texts.m_texts[1] + "='" + lists[1] + "'";
    if (texts.m_texts.GetSize() > 2)
        out += ", " + texts.m_texts[2] + "='" + lists[2] + "'";
    // Ampersands are removed from the finished sentence, thus from the word lists as well as the
    // display texts.
    return WithoutAmpersands(out);
}

CString CBOOLFieldVal::GetValueText(void*) const
{
    return FlagText(GetFieldValHost(nullptr).GetFlagFieldTexts(m_field), m_bValue ? 1 : 0);
}

// Yields one value and returns 1, or returns 0 with the array empty when no list knows the text.
// The lists are tried in the order false, true, not set, so a word present in two of them takes
// the earlier meaning. With "no:yes", the text "YES" gives true, an empty text gives null, and
// "maybe" gives 0.
int CBOOLFieldVal::ImportFromText(void*, const CString& text, const CString& params, CFieldValArray& values) const
{
    values.DeleteAll();
    CString lists[3];
    SplitBOOLImportParams(params, lists[0], lists[1], lists[2]);
    auto value = std::make_unique<CBOOLFieldVal>(m_field);
    if (WordListHas(lists[0], text))
        value->SetBOOL(FALSE);
    else if (WordListHas(lists[1], text))
        value->SetBOOL(TRUE);
    else if (WordListHas(lists[2], text) || text.IsEmpty())
        value->SetNull();
    else
        return 0;
    // The array takes over the pointer, which is why the unique_ptr releases it here.
    values.Add(value.release());
    return static_cast<int>(values.GetSize());
}

// The first option replaces the false text and the second the true text. With a single option,
// true still falls back to the field's own text.
CString CBOOLFieldVal::FormatForOutput(CReg*, int, const CStringArray& options, void* pContext) const
{
    if (!m_bValue)
        return options.GetSize() >= 1 ? options[0] : GetValueText(pContext);
    return options.GetSize() >= 2 ? options[1] : GetValueText(pContext);
}

CString CBOOLFieldVal::GetExchangeTypeName(CString&) const
{
    return "bool";
}

CString CBOOLFieldVal::GetExchangeValue(void*, CString&) const
{
    return m_bValue ? "1" : "0";
}

// ---- CBOOLFieldCompareData -------------------------------------------------------------------

namespace {

// One bit for each position being sorted, eight to a byte.
struct CBOOLSortKeys {
    std::vector<BYTE> bits;  // made on the first key
    int count = 0;
    int setBits = 0;
};

}  // namespace

void CBOOLFieldCompareData::AllocSortKeys(void*& pCache, int nCount, void*) const
{
    NewSortKeyCache<CBOOLSortKeys>(pCache, nCount);
}

void CBOOLFieldCompareData::FillSortKey(void* pCache, int nPos, const CFieldVal& value, void*) const
{
    auto* keys = SortKeyCacheFor<CBOOLSortKeys>(pCache, nPos);
    if (keys == nullptr)
        return;
    // The size is rounded up to whole bytes: 10 positions need (10 + 7) / 8 = 2. All bits start at
    // 0, so a position not yet filled compares as false.
    if (keys->bits.empty())
        keys->bits.assign((static_cast<size_t>(keys->count) + 7) / 8, 0);
    // Position 10 is bit 2 of byte 1: 10 & 7 = 2 gives the mask 4, and 10 >> 3 = 1.
    const BYTE mask = BYTE(1u << (nPos & 7));
    BYTE& b = keys->bits[static_cast<size_t>(nPos) >> 3];
    const bool was = (b & mask) != 0;
    const bool now = static_cast<const CBOOLFieldVal&>(value).m_bValue != 0;
    if (now)
        b |= mask;
    else
        b &= BYTE(~mask);
    // Adds only the difference from the old bit, so filling a position twice does not count it
    // twice.
    keys->setBits += int(now) - int(was);
}

int CBOOLFieldCompareData::CompareSortKeys(void* pCache, int nPosA, int nPosB, void*) const
{
    const auto* keys = static_cast<const CBOOLSortKeys*>(pCache);
    auto bit = [keys](int pos) {
        // A missing cache, an empty one or a position out of range reads as false instead of
        // touching memory outside the bits.
        if (keys == nullptr || keys->bits.empty() || pos < 0 || pos >= keys->count)
            return false;
        return (keys->bits[static_cast<size_t>(pos) >> 3] & (1u << (pos & 7))) != 0;
    };
    const bool a = bit(nPosA), b = bit(nPosB);
    // Directed receives the plain false-before-true result, so the sort direction is applied in
    // this one place.
    return Directed(a == b ? 0 : (a ? 1 : -1));
}

void CBOOLFieldCompareData::FreeSortKeys(void*& pCache) const
{
    DeleteSortKeyCache<CBOOLSortKeys>(pCache);
}

void CBOOLFieldCompareData::Serialize(CArchive& ar)
{
    CFieldCompareData::Serialize(ar);
    SerializeCriteriaKindHeader(ar, 0x86, 0, 0, IDS_LOADERR_BOOL_COMPARE_EXPECTED, IDS_LOADERR_BOOL_COMPARE_FORMAT);
}

// ---- CBOOLFieldMatchData ---------------------------------------------------------------------

BOOL CBOOLFieldMatchData::IsEqual(const CCloneableObject& other) const
{
    const auto* o = dynamic_cast<const CBOOLFieldMatchData*>(&other);
    return o != nullptr && CFieldMatchData::IsEqual(other) && o->m_nValue == m_nValue;
}

void CBOOLFieldMatchData::SetFromValue(const CFieldVal& value)
{
    // A null value changes only the condition; m_nValue keeps its former content.
    if (value.IsNull()) {
        m_nCondition = fcond_notset;
        return;
    }
    m_nCondition = fcond_specific;
    m_nValue = static_cast<const CBOOLFieldVal&>(value).m_bValue ? 1 : 0;
}

// Turns the condition into a range whose two ends are equal, along with the order to search in.
// All three objects are newly allocated and passed to the caller. Other conditions return FALSE
// with the pointers null.
BOOL CBOOLFieldMatchData::GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const
{
    pOrder = nullptr;
    pLow = pHigh = nullptr;
    if (m_nCondition != fcond_specific)
        return FALSE;
    auto* low = new CBOOLFieldVal(m_field);
    low->SetBOOL(m_nValue != 0);
    pLow = low;
    pHigh = low->Clone();
    pOrder = new CBOOLFieldCompareData(m_field);
    return TRUE;
}

CString CBOOLFieldMatchData::SaveToString() const
{
    CStringArray items;
    items.Add(Bool3ToStr(m_nValue));
    return SaveMatchDataKindString(*this, items);
}

BOOL CBOOLFieldMatchData::LoadFromString(const CString& text)
{
    m_nValue = 0;
    CStringArray items;
    int value = 0;
    // A text that does not load, or whose item is not a valid value, leaves a reset condition with
    // value 0, not a half-read one.
    if (!LoadMatchDataKindString(*this, text, 1, items) || !StrToBool3(items[0], value)) {
        Reset();
        m_nValue = 0;
        return FALSE;
    }
    m_nValue = value;
    return TRUE;
}

CString CBOOLFieldMatchData::Describe(CReg* pReg) const
{
    if (m_nCondition != fcond_specific)
        return GetBaseDescription();
    // This must come before the lookup below, which uses m_nValue as an index and accepts only 0
    // or 1 sensibly.
    if (m_nValue != 0 && m_nValue != 1)
        return "matches either setting";
    CString text = FlagText(GetFieldValHost(pReg).GetFlagFieldTexts(m_field), m_nValue);
    return ToLowerText(text);
}

void CBOOLFieldMatchData::Serialize(CArchive& ar)
{
    CFieldMatchData::Serialize(ar);
    if (ar.IsStoring()) {
        SerializeCriteriaKindHeader(ar, 0x8B, 0, 0, IDS_LOADERR_BOOL_MATCH_EXPECTED, IDS_LOADERR_BOOL_MATCH_FORMAT);
        // The value takes one byte after the header, and loading reads it back in the same order.
        ar << BYTE(m_nValue);
        return;
    }
    m_nValue = 0;
    try {
        SerializeCriteriaKindHeader(ar, 0x8B, 0, 0, IDS_LOADERR_BOOL_MATCH_EXPECTED, IDS_LOADERR_BOOL_MATCH_FORMAT);
        BYTE b = 0;
        ar >> b;
        m_nValue = b;
    } catch (...) {
        // A failed read resets the condition before the exception goes on, so the caller is not
        // left with a partly loaded object.
        Reset();
        m_nValue = 0;
        throw;
    }
}

// ---- CBOOLFieldReplaceData -------------------------------------------------------------------

BOOL CBOOLFieldReplaceData::IsEqual(const CCloneableObject& other) const
{
    const auto* o = dynamic_cast<const CBOOLFieldReplaceData*>(&other);
    // Flags are compared by truth value, so two different nonzero values count as equal.
    return o != nullptr && o->m_field == m_field && o->m_nFindCondition == m_nFindCondition &&
           (o->m_bReplaceWithNothing != 0) == (m_bReplaceWithNothing != 0) && (o->m_bFind != 0) == (m_bFind != 0) &&
           (o->m_bReplacement != 0) == (m_bReplacement != 0);
}

void CBOOLFieldReplaceData::SetFromValue(const CFieldVal& value)
{
    // For null only the condition is set, and m_bFind stays as it was.
    if (value.IsNull()) {
        m_nFindCondition = fcond_notset;
        return;
    }
    m_nFindCondition = fcond_specific;
    m_bFind = static_cast<const CBOOLFieldVal&>(value).m_bValue ? TRUE : FALSE;
}

BOOL CBOOLFieldReplaceData::FindMatches(const CBOOLFieldVal& value) const
{
    switch (m_nFindCondition) {
    case fcond_notset:
        return value.IsNull();
    // Here "any" means any set value; null fields are found by the not-set condition, or by a
    // search for false.
    case fcond_any:
        return !value.IsNull();
    case fcond_specific:
        // A find value of false also finds the fields that were never set.
        if (value.IsNull())
            return !m_bFind;
        return (value.m_bValue != 0) == (m_bFind != 0);
    default:
        return FALSE;
    }
}

// LoadSettings reads back the same five members, so a new one has to be added to both.
void CBOOLFieldReplaceData::SaveSettings(CFieldReplaceSettings& settings) const
{
    settings.m_field = m_field;
    settings.m_nBoolFindCondition = m_nFindCondition;
    settings.m_bBoolReplaceWithNothing = m_bReplaceWithNothing;
    settings.m_bBoolFind = m_bFind;
    settings.m_bBoolReplacement = m_bReplacement;
}

void CBOOLFieldReplaceData::LoadSettings(const CFieldReplaceSettings& settings)
{
    m_field = settings.m_field;
    m_nFindCondition = settings.m_nBoolFindCondition;
    m_bReplaceWithNothing = settings.m_bBoolReplaceWithNothing;
    m_bFind = settings.m_bBoolFind;
    m_bReplacement = settings.m_bBoolReplacement;
}

BOOL CBOOLFieldReplaceData::MayBeNotSet(CReg* pReg, EField field)
{
    CFieldValHost& host = GetFieldValHost(pReg);
    // Null is possible only for a field that is not required and that the host lists as having
    // three states.
    return !host.IsRequiredField(field) && host.IsThreeStateFlagField(field);
}

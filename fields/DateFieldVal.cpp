/*
 * Holds dates as year, month and day, where a month or day of 0 is a part that is not given, and
 * compares, converts and stores them with their criteria. Two comparisons exist side by side:
 * CompareFullDates gives a strict order for sorting, while ComparePartialDates looks only at the
 * parts both dates have and serves matching and replacing. GetRange bridges the two by giving
 * bounds wide enough in the sort order for partial matches. Sorting many values goes through a key
 * cache: AllocSortKeys, FillSortKey for each position, CompareSortKeys, then FreeSortKeys.
 */
#include "fields/DateFieldVal.h"

#include "platform/base/Archive.h"

#include "resources/storage/ids/FieldLoadErrors.h"

#include "foundation/NumberText.h"

#include "fields/FieldReplaceSettings.h"
#include "fields/FieldValHost.h"
#include "fields/SortKeyCache.h"

#include <cstdint>
#include <memory>

IMPLEMENT_DYNAMIC(CDateFieldVal, CFieldVal)
IMPLEMENT_DYNCREATE(CDateFieldCompareData, CFieldCompareData)
IMPLEMENT_DYNCREATE(CDateFieldMatchData, CFieldMatchData)
IMPLEMENT_DYNCREATE(CDateFieldReplaceData, CFieldReplaceData)

int CDateFieldCompareData::s_nSortKeyBaseYearOverride = 0;

namespace {

int Cmp(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// A part of 0 counts as a plain number, so 1998/0/0 comes before 1998/1/1, and 1998/5/0 before
// 1998/5/1.
int CompareFullDates(int y1, int m1, int d1, int y2, int m2, int d2)
{
    if (int r = Cmp(y1, y2))
        return r;
    if (int r = Cmp(m1, m2))
        return r;
    return Cmp(d1, d2);
}

bool SameDate(const CDateYMD& a, const CDateYMD& b)
{
    // Exact: 1998/5/0 and 1998/5/12 differ here, though ComparePartialDates finds them equal.
    return a.m_year == b.m_year && a.m_month == b.m_month && a.m_day == b.m_day;
}

CString OutputFormat()
{
    return GetDateFormatPreference("OutputDateFormat");
}

}  // namespace

// Compares down to the precision both dates share: 1998/5/0 against 1998/5/12 gives 0, 1998/0/0
// against 1999/1/1 gives -1. It must not be used for sorting, as it is not transitive: 1998/5/0
// equals both 1998/5/1 and 1998/5/2, which are not equal to each other.
int ComparePartialDates(const CDateYMD& d, const CDateYMD& o)
{
    if (int r = Cmp(d.m_year, o.m_year))
        return r;
    if (d.m_month == 0 || o.m_month == 0)
        return 0;
    if (int r = Cmp(d.m_month, o.m_month))
        return r;
    if (d.m_day == 0 || o.m_day == 0)
        return 0;
    return Cmp(d.m_day, o.m_day);
}

CString GetDateOperatorText(int nOperator)
{
    // Indexed by the operator code, so the order of the words is fixed; codes outside 0 to 5 give
    // an empty text.
    static const char* const words[] = {"equal to",      "not equal to", "earlier than",
                                        "no later than", "later than",   "no earlier than"};
    return (nOperator >= 0 && nOperator <= 5) ? CString(words[nOperator]) : CString();
}

// ---- CDateFieldVal ---------------------------------------------------------------------------

void CDateFieldVal::SetValue(const CDateYMD& date)
{
    // A year of 0 means no date. Month and day are dropped too, so 0/5/12 becomes null with all
    // parts 0 and GetDate returns no leftovers.
    if (date.m_year == 0) {
        m_nYear = m_nMonth = m_nDay = 0;
        SetNull();
        return;
    }
    SetDate(date.m_year, date.m_month, date.m_day);
}

void CDateFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    // Throws std::bad_cast for a value of another kind, before this value changes.
    const auto& o = dynamic_cast<const CDateFieldVal&>(other);
    CopyBase(o);
    m_nYear = o.m_nYear;
    m_nMonth = o.m_nMonth;
    m_nDay = o.m_nDay;
}

int CDateFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
{
    const auto& o = static_cast<const CDateFieldVal&>(other);
    return CompareFullDates(m_nYear, m_nMonth, m_nDay, o.m_nYear, o.m_nMonth, o.m_nDay);
}

int CDateFieldVal::MakeSortKey(const CFieldCompareData&, long long& nKey, std::string&) const
{
    // Year, month and day as CompareFullDates compares them, one after the other; a month or
    // day beyond 16 bits (damage only) counts as the nearest that fits.
    const auto part = [](int v) {
        // Adding 0x8000 moves each part into 0 to 0xFFFF, so it fills its 16 bits and can't carry
        // into the part above. Month 5 becomes 0x8005, and a missing month becomes 0x8000, below
        // January.
        return static_cast<long long>(v < -0x8000 ? -0x8000 : (v > 0x7FFF ? 0x7FFF : v)) + 0x8000;
    };
    // Multiplied, not shifted, so that a negative year is well defined as well.
    nKey = static_cast<long long>(m_nYear) * (1LL << 32) + part(m_nMonth) * (1LL << 16) + part(m_nDay);
    return skf_number;
}

BOOL CDateFieldVal::MatchesSpecific(CReg*, const CFieldMatchData& condition, void*) const
{
    const auto* p = dynamic_cast<const CDateFieldMatchData*>(&condition);
    // Compared at the shared precision: a value with only the year 1998 meets "equal to"
    // 1998/5/12.
    return p != nullptr && TestComparison(p->m_nOperator, ComparePartialDates(GetDate(), p->m_date));
}

CFieldCompareData* CDateFieldVal::NewCompareData(EField field, CReg*, int) const
{
    return new CDateFieldCompareData(field);
}

CFieldMatchData* CDateFieldVal::NewMatchData(EField field, CReg*, void*) const
{
    auto* p = new CDateFieldMatchData(field, fcond_specific);
    p->m_date.SetToday();
    return p;
}

BOOL CDateFieldVal::ApplyReplace(const CFieldReplaceData& replace)
{
    const auto* r = dynamic_cast<const CDateFieldReplaceData*>(&replace);
    if (r == nullptr)
        return FALSE;
    // The find part uses the partial comparison, like MatchesSpecific, and a null value can't meet
    // it.
    const BOOL specific = !IsNull() && TestComparison(r->m_nOperator, ComparePartialDates(GetDate(), r->m_find));
    const auto step = r->FirstReplaceStep(*this, r->FindPartHolds(*this, specific));
    // Anything but frs_put ends here, with TRUE only if the value was cleared.
    if (step != CFieldReplaceData::frs_put)
        return step == CFieldReplaceData::frs_cleared;
    // The exact test is needed here: replacing 1998/5/0 by 1998/5/12 fills in the day and is a
    // change, though the partial comparison calls the two equal.
    if (!IsNull() && SameDate(GetDate(), r->m_replacement))
        return FALSE;
    if (IsNull() && r->m_replacement.m_year == 0)
        return FALSE;  // nothing to put in: not a change
    // A replacement without a year turns a set value into null.
    SetValue(r->m_replacement);
    return TRUE;
}

CFieldReplaceData* CDateFieldVal::NewReplaceData(EField field, CReg*, void*) const
{
    auto* r = new CDateFieldReplaceData(field);
    r->m_find.SetToday();
    r->m_replacement.SetToday();
    // Must follow the defaults, since it may replace today's date in m_find; the replacement stays
    // at today.
    r->SetFromValue(*this);
    return r;
}

CString CDateFieldVal::GetText(CReg*) const
{
    return IsNull() ? CString() : GetDate().Format(OutputFormat());
}

CString CDateFieldVal::GetDefaultImportParams(void*) const
{
    // ImportFormatOf strips the "A:" prefix again, so the two must agree on it.
    return "A:" + GetDateFormatPreference("ImportTextDateFormat");
}

namespace {

CString ImportFormatOf(const CString& params)
{
    // "A:dd/mm/yyyy" gives "dd/mm/yyyy". A bare "A:" has no format behind it and falls back to the
    // preference, as do parameters without the prefix.
    if (params.GetLength() > 2 && params.Left(2) == "A:")
        return params.Mid(2);
    return GetDateFormatPreference("ImportTextDateFormat");
}

}  // namespace

CString CDateFieldVal::DescribeImportParams(const CString& params, void*) const
{
    CStringArray formats, names;
    GetNamedDateFormats(formats, names);
    return DescribeDateFormat(ImportFormatOf(params), formats, names, CDateYMD::Today());
}

CString CDateFieldVal::GetValueText(void*) const
{
    return GetDate().Format("dd-mmm-yyyy");
}

int CDateFieldVal::ImportFromText(void*, const CString& text, const CString& params, CFieldValArray& values) const
{
    values.DeleteAll();
    auto value = std::make_unique<CDateFieldVal>(m_field);
    if (!text.IsEmpty()) {
        CDateYMD date;
        // Text that can't be read returns 0 with the list empty, while empty text skips this block
        // and gives one null value.
        if (!date.SetFromText(text, ImportFormatOf(params), FALSE))
            return 0;
        // SetValue and not SetDate, so that a result without a year is stored as null.
        value->SetValue(date);
    }
    values.Add(value.release());
    return static_cast<int>(values.GetSize());
}

CString CDateFieldVal::FormatForOutput(CReg*, int, const CStringArray& options, void* pExtra) const
{
    // The mode travels as an integer inside the pointer, which must not be dereferenced.
    const int mode = static_cast<int>(reinterpret_cast<intptr_t>(pExtra));
    const CDateYMD date = GetDate();
    if (mode == dom_export)
        return date.Format(GetDateFormatPreference("ExportDateFormat"));
    if (mode == dom_canonical)
        return date.Format("yyyy/mm/dd");
    CString format = OutputFormat();
    CString refText, refFormat;
    // The options are only collected in this loop. The reference date is parsed afterwards, so
    // "rel=" and "relfmt=" may come in either order; a repeated option overrides the earlier one.
    for (INT_PTR i = 0; i < options.GetSize(); ++i) {
        const CString& o = options[i];
        if (o.GetLength() >= 4 && o.Left(4).CompareNoCase("fmt=") == 0)
            format = o.Mid(4);
        else if (o.GetLength() >= 4 && o.Left(4).CompareNoCase("rel=") == 0)
            refText = o.Mid(4);
        else if (o.GetLength() >= 7 && o.Left(7).CompareNoCase("relfmt=") == 0)
            refFormat = o.Mid(7);
    }
    CDateYMD reference;
    // Both texts are needed for a reference date of its own; if one is missing or empty, today is
    // used. A text that doesn't fit its format gives an empty reference, not today.
    if (!refText.IsEmpty() && !refFormat.IsEmpty()) {
        if (!reference.SetFromText(refText, refFormat, FALSE))
            reference.SetEmpty();
    } else {
        reference.SetToday();
    }
    return date.Format(format, &reference);
}

CString CDateFieldVal::GetCanonicalText() const
{
    return GetDate().Format("yyyy/mm/dd");
}

CString CDateFieldVal::GetExchangeTypeName(CString&) const
{
    return "date";
}

CString CDateFieldVal::GetExchangeValue(void*, CString&) const
{
    CString s;
    // Fixed width with missing parts as zeros: 1998/5/0 gives "19980500".
    s.Format("%04d%02d%02d", m_nYear, m_nMonth, m_nDay);
    return s;
}

// ---- CDateFieldCompareData -------------------------------------------------------------------

namespace {

// Sort keys of dates; 0 is "no key". While every year lies within KEY16_YEARS of the base year
// a key is a WORD that counts days in 32 places a month and months in 13 places a year (month
// 0 is "no month"); after that every key is a DWORD of year, month and day, a byte each for
// the month and day.
struct CDateSortKeys {
    static constexpr int KEY16_DAYS = 32;               // days 0 .. 31
    static constexpr int KEY16_YEAR = KEY16_DAYS * 13;  // months 0 .. 12
    static constexpr int KEY16_YEARS = 156;             // years base .. base + 156

    int count = 0;
    int base = 0;
    std::unique_ptr<WORD[]> keys16;
    std::unique_ptr<DWORD[]> keys32;

    // The final 1 keeps 0 free for "no key". With base 1926, 1998/5/12 gives 72 * 416 + 5 * 32 +
    // 12 + 1 = 30125. The result is a long long so that the assertions below can see a value too
    // big for a WORD.
    static constexpr long long Key16(int nYearsFromBase, int m, int d)
    {
        return (long long)nYearsFromBase * KEY16_YEAR + m * KEY16_DAYS + d + 1;
    }
    // 1998/5/12 gives (1998 * 256 + 5) * 256 + 12 + 1 = 130942221.
    static constexpr unsigned long long Key32(int y, int m, int d)
    {
        return ((unsigned long long)y * 256 + unsigned(m)) * 256 + unsigned(d) + 1;
    }

    // Undoes whichever key form is in use. A position out of range or without a key decodes to
    // 0/0/0, which sorts first.
    void Decode(int pos, int& y, int& m, int& d) const
    {
        y = m = d = 0;
        if (pos < 0 || pos >= count)
            return;
        if (keys32) {
            const DWORD k = keys32[pos];
            if (k == 0)
                return;
            const DWORD e = k - 1;
            d = int(e & 0xFF);
            m = int((e >> 8) & 0xFF);
            y = int(e >> 16);
        } else if (keys16) {
            const int k = keys16[pos];
            if (k == 0)
                return;
            // For the key 30125, e is 30124: the day is e % 32 = 12, the month (e % 416) / 32 = 5,
            // and the year base + 72.
            const int e = k - 1;
            d = e % KEY16_DAYS;
            m = (e % KEY16_YEAR) / KEY16_DAYS;
            y = base + e / KEY16_YEAR;
        }
    }
};

// The largest key is 156 * 416 + 12 * 32 + 31 + 1 = 65312; one more year would give 65728, beyond
// 65535.
static_assert(CDateSortKeys::Key16(CDateSortKeys::KEY16_YEARS, 12, 31) <= 0xFFFF, "the last year's keys fit a WORD");
static_assert(CDateSortKeys::Key16(CDateSortKeys::KEY16_YEARS + 1, 12, 31) > 0xFFFF, "as many years as fit a WORD");
static_assert(CDateSortKeys::Key32(0xFFFF, 12, 31) <= 0xFFFFFFFFull, "years up to 0xFFFF fit a DWORD key");

}  // namespace

void CDateFieldCompareData::AllocSortKeys(void*& pCache, int nCount, void*) const
{
    auto* c = NewSortKeyCache<CDateSortKeys>(pCache, nCount);
    // Without an override the short keys reach from 100 years back to 56 years ahead: in 2020 that
    // is 1920 to 2076.
    c->base = s_nSortKeyBaseYearOverride != 0 ? s_nSortKeyBaseYearOverride : CDateYMD::Today().m_year - 100;
}

void CDateFieldCompareData::FillSortKey(void* pCache, int nPos, const CFieldVal& value, void*) const
{
    auto* c = SortKeyCacheFor<CDateSortKeys>(pCache, nPos);
    if (c == nullptr)
        return;
    const auto& v = static_cast<const CDateFieldVal&>(value);
    // Month and day fit their key parts only within their ranges; damaged values are clamped.
    const int y = v.m_nYear < 0 ? 0 : (v.m_nYear > 0xFFFF ? 0xFFFF : v.m_nYear);
    // An oversized month or day would spill into the next part of the key and so change the month
    // or year it decodes to.
    const int m = v.m_nMonth < 0 ? 0 : (v.m_nMonth > 12 ? 12 : v.m_nMonth);
    const int d = v.m_nDay < 0 ? 0 : (v.m_nDay > 31 ? 31 : v.m_nDay);
    // Once the cache is wide it stays wide, even for years that would fit a short key.
    if (c->keys32) {
        c->keys32[nPos] = DWORD(CDateSortKeys::Key32(y, m, d));
        return;
    }
    if (y >= c->base && y <= c->base + CDateSortKeys::KEY16_YEARS) {
        // Allocated on first use; make_unique zeroes the array, so positions not yet filled read
        // as "no key".
        if (!c->keys16)
            c->keys16 = std::make_unique<WORD[]>(static_cast<size_t>(c->count));
        c->keys16[nPos] = WORD(CDateSortKeys::Key16(y - c->base, m, d));
        return;
    }
    // The first year outside the short range widens the whole cache. The new array is complete
    // before the old one goes, as the keys already filled in are converted from it.
    c->keys32 = std::make_unique<DWORD[]>(static_cast<size_t>(c->count));
    if (c->keys16) {
        for (int i = 0; i < c->count; ++i) {
            // 0 must stay 0: taking 1 off would turn "no key" into a bogus date.
            if (c->keys16[i] == 0)
                continue;
            const int e = c->keys16[i] - 1;
            c->keys32[i] = DWORD(CDateSortKeys::Key32(c->base + e / CDateSortKeys::KEY16_YEAR,
                                                      (e % CDateSortKeys::KEY16_YEAR) / CDateSortKeys::KEY16_DAYS,
                                                      e % CDateSortKeys::KEY16_DAYS));
        }
        // From here on only one array exists, and Decode and UsesShortSortKeys go by keys32.
        c->keys16.reset();
    }
    c->keys32[nPos] = DWORD(CDateSortKeys::Key32(y, m, d));
}

int CDateFieldCompareData::CompareSortKeys(void* pCache, int nPosA, int nPosB, void*) const
{
    const auto* c = static_cast<const CDateSortKeys*>(pCache);
    if (c == nullptr)
        return 0;
    int ya, ma, da, yb, mb, db;
    c->Decode(nPosA, ya, ma, da);
    c->Decode(nPosB, yb, mb, db);
    // The decoded parts go through CompareFullDates, so the result doesn't depend on the width of
    // the keys.
    return Directed(CompareFullDates(ya, ma, da, yb, mb, db));
}

void CDateFieldCompareData::FreeSortKeys(void*& pCache) const
{
    DeleteSortKeyCache<CDateSortKeys>(pCache);
}

BOOL CDateFieldCompareData::UsesShortSortKeys(void* pCache)
{
    const auto* c = static_cast<const CDateSortKeys*>(pCache);
    // Also TRUE for a cache that has no keys yet.
    return c != nullptr && !c->keys32;
}

void CDateFieldCompareData::Serialize(CArchive& ar)
{
    CFieldCompareData::Serialize(ar);
    // The header is all this order adds to its base part, in both directions.
    SerializeCriteriaKindHeader(ar, 0x91, 0, 0, IDS_LOADERR_DATE_COMPARE_EXPECTED, IDS_LOADERR_DATE_COMPARE_FORMAT);
}

// ---- CDateFieldMatchData ---------------------------------------------------------------------

BOOL CDateFieldMatchData::IsEqual(const CCloneableObject& other) const
{
    const auto* o = dynamic_cast<const CDateFieldMatchData*>(&other);
    return o != nullptr && CFieldMatchData::IsEqual(other) && o->m_nOperator == m_nOperator &&
           SameDate(o->m_date, m_date);
}

void CDateFieldMatchData::SetFromValue(const CFieldVal& value)
{
    if (SetEqualToValue(value, m_nCondition, m_nOperator))
        m_date = static_cast<const CDateFieldVal&>(value).GetDate();
}

BOOL CDateFieldMatchData::GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const
{
    // Set first, so that each FALSE return leaves null pointers behind.
    pOrder = nullptr;
    pLow = pHigh = nullptr;
    if (!HasOperatorRange(m_nCondition, m_nOperator))
        return FALSE;
    // Without a date the condition sorts after every set date yet "later than" meets them
    // all: no range can be given.
    if (m_date.m_year == 0)
        return FALSE;
    // Every date that compares equal at the precision both sides have lies between the year
    // alone (the first of its year in the order) and the operand's last day.
    auto low = std::make_unique<CDateFieldVal>(m_field);
    // The range may take in more than the matches: "equal to" 1998/5/12 runs from 1998/0/0 to
    // 1998/5/12, which is needed to reach 1998/0/0 and 1998/5/0 but includes 1998/3/1 too. Records
    // in the range must still be tested.
    low->SetDate(m_date.m_year, 0, 0);
    auto high = std::make_unique<CDateFieldVal>(m_field);
    if (m_date.m_month == 0)
        high->SetDate(m_date.m_year, 12, 31);
    else
        high->SetDate(m_date.m_year, m_date.m_month, m_date.m_day == 0 ? 31 : m_date.m_day);
    // Hands both bounds over; the operator decides how they are placed in pLow and pHigh.
    GiveOperatorBounds(m_nOperator, low.release(), high.release(), pLow, pHigh);
    pOrder = new CDateFieldCompareData(m_field);
    return TRUE;
}

CString CDateFieldMatchData::SaveToString() const
{
    // The operand part of 1998/5/12 is "1998_5_12", the form that LoadFromString takes apart.
    return SaveOperatorKindString(
        *this, m_nOperator, IntToStr(m_date.m_year) + "_" + IntToStr(m_date.m_month) + "_" + IntToStr(m_date.m_day));
}

BOOL CDateFieldMatchData::LoadFromString(const CString& text)
{
    m_nOperator = 0;
    m_date.SetEmpty();
    CString s;
    int op = 0;
    int y = 0, m = 0, d = 0;
    bool ok = LoadOperatorKindString(*this, text, op, s) != FALSE;
    if (ok) {
        const int a = s.Find('_');
        const int b = a < 0 ? -1 : s.Find('_', a + 1);
        // Exactly two separators are required: "1998_5" and "1998_5_12_1" both fail. The numbers
        // go into locals, so the members change only after all three are read.
        ok = a >= 0 && b >= 0 && s.Find('_', b + 1) < 0 && StrToInt(s.Left(a), y) &&
             StrToInt(s.Mid(a + 1, b - a - 1), m) && StrToInt(s.Mid(b + 1), d);
    }
    if (!ok) {
        // LoadOperatorKindString works on this object, so the base part is reset too when only the
        // date text is bad.
        Reset();
        m_nOperator = 0;
        m_date.SetEmpty();
        return FALSE;
    }
    m_nOperator = op;
    m_date = CDateYMD(y, m, d);
    return TRUE;
}

CString CDateFieldMatchData::Describe(CReg*) const
{
    if (m_nCondition != fcond_specific)
        return GetBaseDescription();
    // A comparison without a date has no description, not even the operator words.
    if (m_date.m_year == 0)
        return CString();
    return GetDateOperatorText(m_nOperator) + " " + m_date.Format(OutputFormat());
}

void CDateFieldMatchData::Serialize(CArchive& ar)
{
    CFieldMatchData::Serialize(ar);
    if (ar.IsStoring()) {
        SerializeCriteriaKindHeader(ar, 0x92, 1, 1, IDS_LOADERR_DATE_MATCH_EXPECTED, IDS_LOADERR_DATE_MATCH_FORMAT);
        ar << BYTE(m_nOperator);
        // SerializeDateYMD serves loading as well, so storing hands it a copy.
        CDateYMD date = m_date;
        SerializeDateYMD(ar, date);
        return;
    }
    m_nOperator = 0;
    m_date.SetEmpty();
    try {
        const int version =
            SerializeCriteriaKindHeader(ar, 0x92, 1, 1, IDS_LOADERR_DATE_MATCH_EXPECTED, IDS_LOADERR_DATE_MATCH_FORMAT);
        BYTE op = 0;
        ar >> op;
        CDateYMD date;
        // Version 0 holds a WORD for the year and a byte each for month and day. All three are
        // read in any case to keep the archive position right, but a year of 0 leaves the date
        // empty.
        if (version == 0) {
            WORD y = 0;
            BYTE m = 0, d = 0;
            ar >> y >> m >> d;
            if (y != 0)
                date = CDateYMD(y, m, d);
        } else {
            SerializeDateYMD(ar, date);
        }
        // Assigned only after all reads have succeeded.
        m_nOperator = op;
        m_date = date;
    } catch (...) {
        // The base part was loaded before the failure, so it is reset with the rest, and the
        // exception is passed on.
        Reset();
        m_nOperator = 0;
        m_date.SetEmpty();
        throw;
    }
}

// ---- CDateFieldReplaceData -------------------------------------------------------------------

BOOL CDateFieldReplaceData::IsEqual(const CCloneableObject& other) const
{
    const auto* o = dynamic_cast<const CDateFieldReplaceData*>(&other);
    return o != nullptr && CFieldReplaceData::IsEqual(other) && o->m_nOperator == m_nOperator &&
           SameDate(o->m_find, m_find) && SameDate(o->m_replacement, m_replacement);
}

void CDateFieldReplaceData::SetFromValue(const CFieldVal& value)
{
    // Only the find date follows the value, and only if SetEqualToValue returns TRUE.
    if (SetEqualToValue(value, m_nFindCondition, m_nOperator))
        m_find = static_cast<const CDateFieldVal&>(value).GetDate();
}

void CDateFieldReplaceData::SaveSettings(CFieldReplaceSettings& s) const
{
    CFieldReplaceData::SaveSettings(s);
    s.m_date.Save(*this, m_nOperator, m_find, m_replacement);
}

void CDateFieldReplaceData::LoadSettings(const CFieldReplaceSettings& s)
{
    // Mirrors SaveSettings: the base part, then the operator and both dates.
    CFieldReplaceData::LoadSettings(s);
    s.m_date.Load(*this, m_nOperator, m_find, m_replacement);
}

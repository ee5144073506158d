#include "fields/TimeOfDayFieldVal.h"

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

#include "resources/storage/ids/FieldLoadErrors.h"

#include "foundation/NumberText.h"
#include "foundation/TimeOfDay.h"

#include "fields/FieldReplaceSettings.h"
#include "fields/SortKeyCache.h"

#include <memory>

IMPLEMENT_DYNAMIC(CTimeOfDayFieldVal, CFieldVal)
IMPLEMENT_DYNCREATE(CTimeOfDayFieldCompareData, CFieldCompareData)
IMPLEMENT_DYNCREATE(CTimeOfDayFieldMatchData, CFieldMatchData)
IMPLEMENT_DYNCREATE(CTimeOfDayFieldReplaceData, CFieldReplaceData)

namespace {

int Cmp(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool IsTime(int minutes)
{
    return minutes >= 0 && minutes < MINUTES_PER_DAY;
}

int Now()
{
    int now = TIME_OF_DAY_NONE;
    GetCurrentTimeOfDay(now);
    return now;
}

}  // namespace

CString GetTimeOfDayOperatorText(int nOperator)
{
    static const char* const words[] = {"equal to",      "not equal to", "earlier than",
                                        "no later than", "later than",   "no earlier than"};
    return (nOperator >= 0 && nOperator <= 5) ? CString(words[nOperator]) : CString();
}

// ---- CTimeOfDayFieldVal ----------------------------------------------------------------------

void CTimeOfDayFieldVal::SetMinutesOrNull(int minutes)
{
    if (IsTime(minutes))
        SetMinutes(minutes);
    else {
        m_nMinutes = TIME_OF_DAY_NONE;
        SetNull();
    }
}

void CTimeOfDayFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    const auto& o = dynamic_cast<const CTimeOfDayFieldVal&>(other);
    CopyBase(o);
    m_nMinutes = o.m_nMinutes;
}

int CTimeOfDayFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
{
    return Cmp(m_nMinutes, static_cast<const CTimeOfDayFieldVal&>(other).m_nMinutes);
}

int CTimeOfDayFieldVal::MakeSortKey(const CFieldCompareData&, long long& nKey, std::string&) const
{
    nKey = m_nMinutes;
    return skf_number;
}

BOOL CTimeOfDayFieldVal::MatchesSpecific(CReg*, const CFieldMatchData& condition, void*) const
{
    const auto* p = dynamic_cast<const CTimeOfDayFieldMatchData*>(&condition);
    return p != nullptr && TestComparison(p->m_nOperator, Cmp(m_nMinutes, p->m_nMinutes));
}

CFieldCompareData* CTimeOfDayFieldVal::NewCompareData(EField field, CReg*, int) const
{
    return new CTimeOfDayFieldCompareData(field);
}

CFieldMatchData* CTimeOfDayFieldVal::NewMatchData(EField field, CReg*, void*) const
{
    auto* p = new CTimeOfDayFieldMatchData(field, fcond_specific);
    p->m_nMinutes = Now();
    return p;
}

BOOL CTimeOfDayFieldVal::ApplyReplace(const CFieldReplaceData& replace)
{
    const auto* r = dynamic_cast<const CTimeOfDayFieldReplaceData*>(&replace);
    if (r == nullptr)
        return FALSE;
    const BOOL specific = !IsNull() && TestComparison(r->m_nOperator, Cmp(m_nMinutes, r->m_nFind));
    const auto step = r->FirstReplaceStep(*this, r->FindPartHolds(*this, specific));
    if (step != CFieldReplaceData::frs_put)
        return step == CFieldReplaceData::frs_cleared;
    if (!IsNull() && m_nMinutes == r->m_nReplacement)
        return FALSE;
    if (IsNull() && !IsTime(r->m_nReplacement))
        return FALSE;  // nothing to put in: not a change
    SetMinutesOrNull(r->m_nReplacement);
    return TRUE;
}

CFieldReplaceData* CTimeOfDayFieldVal::NewReplaceData(EField field, CReg*, void*) const
{
    auto* r = new CTimeOfDayFieldReplaceData(field);
    r->m_nFind = r->m_nReplacement = Now();
    r->SetFromValue(*this);
    return r;
}

CString CTimeOfDayFieldVal::GetText(CReg*) const
{
    return IsNull() ? CString() : FormatTimeOfDay(m_nMinutes);
}

CString CTimeOfDayFieldVal::GetValueText(void*) const
{
    return FormatTimeOfDay(m_nMinutes);
}

int CTimeOfDayFieldVal::ImportFromText(void*, const CString& text, const CString&, CFieldValArray& values) const
{
    values.DeleteAll();
    auto value = std::make_unique<CTimeOfDayFieldVal>(m_field);
    if (!text.IsEmpty()) {
        int minutes = TIME_OF_DAY_NONE;
        if (!ParseTimeOfDay(minutes, text))
            return 0;
        value->SetMinutesOrNull(minutes);
    }
    values.Add(value.release());
    return static_cast<int>(values.GetSize());
}

CString CTimeOfDayFieldVal::FormatForOutput(CReg*, int, const CStringArray&, void*) const
{
    return FormatTimeOfDay(m_nMinutes);
}

CString CTimeOfDayFieldVal::GetCanonicalText() const
{
    return FormatTimeOfDay(m_nMinutes);
}

// ---- CTimeOfDayFieldCompareData --------------------------------------------------------------

// Minutes + 1; 0 for no time (and for a position never filled).
WORD CTimeOfDayFieldCompareData::SortKeyOf(const CFieldVal& value)
{
    const int minutes = static_cast<const CTimeOfDayFieldVal&>(value).m_nMinutes;
    return WORD(IsTime(minutes) ? minutes + 1 : 0);
}

int CTimeOfDayFieldCompareData::CompareKeys(WORD a, WORD b)
{
    return Cmp(a, b);
}

void CTimeOfDayFieldCompareData::Serialize(CArchive& ar)
{
    CFieldCompareData::Serialize(ar);
    SerializeCriteriaKindHeader(ar, 0x9D, 0, 0, IDS_LOADERR_TIME_COMPARE_EXPECTED, IDS_LOADERR_TIME_COMPARE_FORMAT);
}

// ---- CTimeOfDayFieldMatchData ----------------------------------------------------------------

BOOL CTimeOfDayFieldMatchData::IsEqual(const CCloneableObject& other) const
{
    const auto* o = dynamic_cast<const CTimeOfDayFieldMatchData*>(&other);
    return o != nullptr && CFieldMatchData::IsEqual(other) && o->m_nOperator == m_nOperator &&
           o->m_nMinutes == m_nMinutes;
}

void CTimeOfDayFieldMatchData::SetFromValue(const CFieldVal& value)
{
    if (SetEqualToValue(value, m_nCondition, m_nOperator))
        m_nMinutes = static_cast<const CTimeOfDayFieldVal&>(value).m_nMinutes;
}

BOOL CTimeOfDayFieldMatchData::GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const
{
    pOrder = nullptr;
    pLow = pHigh = nullptr;
    if (!HasOperatorRange(m_nCondition, m_nOperator))
        return FALSE;
    // Without a time every set time is later than the operand, but a bound of no time sorts
    // after all of them: no range can be given.
    if (!IsTime(m_nMinutes))
        return FALSE;
    auto low = std::make_unique<CTimeOfDayFieldVal>(m_field);
    low->SetMinutes(m_nMinutes);
    CFieldVal* high = low->Clone();
    GiveOperatorBounds(m_nOperator, low.release(), high, pLow, pHigh);
    pOrder = new CTimeOfDayFieldCompareData(m_field);
    return TRUE;
}

CString CTimeOfDayFieldMatchData::SaveToString() const
{
    return SaveOperatorKindString(*this, m_nOperator, IntToStr(m_nMinutes));
}

BOOL CTimeOfDayFieldMatchData::LoadFromString(const CString& text)
{
    m_nOperator = 0;
    m_nMinutes = TIME_OF_DAY_NONE;
    CString operand;
    int op = 0, minutes = 0;
    if (!LoadOperatorKindString(*this, text, op, operand) || !StrToInt(operand, minutes)) {
        Reset();
        m_nOperator = 0;
        m_nMinutes = TIME_OF_DAY_NONE;
        return FALSE;
    }
    m_nOperator = op;
    m_nMinutes = minutes;
    return TRUE;
}

CString CTimeOfDayFieldMatchData::Describe(CReg*) const
{
    if (m_nCondition != fcond_specific)
        return GetBaseDescription();
    if (!IsTime(m_nMinutes))
        return CString();
    return GetTimeOfDayOperatorText(m_nOperator) + " " + FormatTimeOfDay(m_nMinutes);
}

void CTimeOfDayFieldMatchData::Serialize(CArchive& ar)
{
    CFieldMatchData::Serialize(ar);
    if (ar.IsStoring()) {
        SerializeCriteriaKindHeader(ar, 0x9E, 0, 0, IDS_LOADERR_TIME_MATCH_EXPECTED, IDS_LOADERR_TIME_MATCH_FORMAT);
        ar << BYTE(m_nOperator);
        int minutes = m_nMinutes;
        SerializeTimeOfDay(ar, minutes);
        return;
    }
    m_nOperator = 0;
    m_nMinutes = TIME_OF_DAY_NONE;
    try {
        SerializeCriteriaKindHeader(ar, 0x9E, 0, 0, IDS_LOADERR_TIME_MATCH_EXPECTED, IDS_LOADERR_TIME_MATCH_FORMAT);
        BYTE op = 0;
        ar >> op;
        int minutes = TIME_OF_DAY_NONE;
        SerializeTimeOfDay(ar, minutes);
        m_nOperator = op;
        m_nMinutes = minutes;
    } catch (...) {
        Reset();
        m_nOperator = 0;
        m_nMinutes = TIME_OF_DAY_NONE;
        throw;
    }
}

// ---- CTimeOfDayFieldReplaceData --------------------------------------------------------------

BOOL CTimeOfDayFieldReplaceData::IsEqual(const CCloneableObject& other) const
{
    const auto* o = dynamic_cast<const CTimeOfDayFieldReplaceData*>(&other);
    return o != nullptr && CFieldReplaceData::IsEqual(other) && o->m_nOperator == m_nOperator &&
           o->m_nFind == m_nFind && o->m_nReplacement == m_nReplacement;
}

void CTimeOfDayFieldReplaceData::SetFromValue(const CFieldVal& value)
{
    if (SetEqualToValue(value, m_nFindCondition, m_nOperator))
        m_nFind = static_cast<const CTimeOfDayFieldVal&>(value).m_nMinutes;
}

void CTimeOfDayFieldReplaceData::SaveSettings(CFieldReplaceSettings& s) const
{
    CFieldReplaceData::SaveSettings(s);
    s.m_time.Save(*this, m_nOperator, m_nFind, m_nReplacement);
}

void CTimeOfDayFieldReplaceData::LoadSettings(const CFieldReplaceSettings& s)
{
    CFieldReplaceData::LoadSettings(s);
    s.m_time.Load(*this, m_nOperator, m_nFind, m_nReplacement);
}

// The appointment's own values and rules: its date+time, TakenPlace kept in step with it on
// every save, the repeat interval in words, the stored layouts of older versions and the colour
// of an unfinished appointment's row.
#include "records/appt/ApptEnt.h"

#include "foundation/Preferences.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "fields/BOOLFieldVal.h"
#include "registers/Reg.h"

#include "records/KindEntCopy.h"
#include "records/UserFields.h"

#include <ctime>

IMPLEMENT_DYNCREATE(CApptEnt, CEnt)

SApptNow ApptNowFromClock(long long seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    SApptNow now;
    now.m_today = CDateYMD(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    now.m_nMinute = local.tm_hour * 60 + local.tm_min;
    return now;
}

SApptNow CApptEnt::GetNow(const CReg& reg)
{
    const CRegDoc* pDoc = reg.GetDoc();
    return ApptNowFromClock(pDoc ? pDoc->GetClockNow() : static_cast<long long>(std::time(nullptr)));
}

CApptEnt* CApptEnt::Clone() const
{
    return CopyOfKindEnt(*this);
}

BOOL CApptEnt::GetDateTime(EField dateField, EField timeField, CDateAndTime& value)
{
    if (IsFieldEmpty(dateField))
        return FALSE;
    int y = 0, m = 0, d = 0;
    GetDateFieldVal(dateField, y, m, d);
    if (y == 0)
        return FALSE;
    value.m_date = CDateYMD(y, m, d);
    value.m_nTime = GetTimeOrNone(timeField);
    return TRUE;
}

int CApptEnt::GetTimeOrNone(EField timeField)
{
    const int t = GetTimeOfDayOrDefault(timeField, TIME_OF_DAY_NONE);
    return t >= 0 && t < MINUTES_PER_DAY ? t : TIME_OF_DAY_NONE;
}

BOOL CApptEnt::IsDueAt(EField dateField, EField timeField, const SApptNow& now)
{
    CDateAndTime when;
    if (!GetDateTime(dateField, timeField, when) || when.m_nTime == TIME_OF_DAY_NONE)
        return TRUE;
    return IsDateTimeDueAt(when, now.m_today, now.m_nMinute);
}

void CApptEnt::UpdateTakenPlace(const SApptNow& now)
{
    CDateAndTime when;
    if (!GetDateTime(ap_date_appt, ap_tod_appt, when) || when.m_nTime == TIME_OF_DAY_NONE) {
        // Never seen to pass: the record belongs in the time scan (whose index holds the records
        // not taken place), where it counts as due.
        if (IsFieldEmpty(ap_flag_takenplace))
            SetBOOLFieldVal(ap_flag_takenplace, FALSE);
        return;
    }
    BOOL bDue = IsDateTimeDueAt(when, now.m_today, now.m_nMinute);
    // A repeating appointment that has passed without being seen to pass (saved with its time
    // gone by) is left to the idle step, which marks it and makes its next occurrence.
    const BOOL bTakenBefore = !IsFieldEmpty(ap_flag_takenplace) && GetBOOLFieldVal(ap_flag_takenplace);
    if (bDue && !bTakenBefore && GetIntOrDefault(ap_int_repeatcount, 0) > 0)
        bDue = FALSE;
    if (IsFieldEmpty(ap_flag_takenplace) || GetBOOLFieldVal(ap_flag_takenplace) != bDue)
        SetBOOLFieldVal(ap_flag_takenplace, bDue);
}

void CApptEnt::BeforeInsert()
{
    // A new appointment that nobody marked is not complete: it belongs in the uncompleted lists.
    if (IsFieldEmpty(ap_flag_done))
        SetBOOLFieldVal(ap_flag_done, FALSE);
    if (m_pReg)
        UpdateTakenPlace(GetNow(*m_pReg));
}

void CApptEnt::BeforeUpdate()
{
    if (m_bKeepTakenPlace) {
        m_bKeepTakenPlace = FALSE;
        return;
    }
    if (m_pReg)
        UpdateTakenPlace(GetNow(*m_pReg));
}

CString CApptEnt::DescribeRepeatPeriod(int nMinutes)
{
    if (nMinutes <= 0)
        return "not set";
    auto words = [](int n, const char* one, const char* many) {
        CString s;
        s.Format("%d %s", n, n == 1 ? one : many);
        return s;
    };
    if (nMinutes % MINUTES_PER_DAY == 0)
        return words(nMinutes / MINUTES_PER_DAY, "day", "days");
    if (nMinutes % 60 == 0)
        return words(nMinutes / 60, "hour", "hours");
    return words(nMinutes, "minute", "minutes");
}

CString CApptEnt::GetAttribute(LPCTSTR pszName, const CStringArray& params)
{
    if (CString(pszName).CompareNoCase("PrettyRepeatPeriod") == 0)
        return DescribeRepeatPeriod(GetIntOrDefault(ap_int_repeatperiod, 0));
    return CEnt::GetAttribute(pszName, params);
}

CString CApptEnt::GetSummaryTemplate()
{
    return "    ~Date~: <Date>\n    ~Time~: <Time>\n    ~Contact~: <ContactFullName>\n    ~Description~: "
           "<Description>\n";
}

void CApptEnt::GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const
{
    fields.RemoveAll();
    if (version > 1)
        return;
    // Version 0 held the kind's own fields; version 1 added the user fields of each value kind.
    switch (kind) {
    case pk_bool:
        fields.AddField(ap_flag_takenplace);
        break;
    case pk_text:
        fields.AddFields(ap_str_description, g_str_u1, g_str_u2, g_str_u3, g_strmulti_notes, 0);
        break;
    case pk_date:
        fields.AddFields(ap_date_appt, ap_date_reminder, ap_date_autodelete, 0);
        break;
    case pk_time:
        fields.AddFields(ap_tod_appt, ap_tod_reminder, ap_tod_autodelete, 0);
        break;
    case pk_ref:
        fields.AddFields(ap_refanimal_link, ap_refcontact_link, 0);
        break;
    default:
        break;
    }
    if (version == 1)
        AddUserFieldsOfKind(kind, fields);
}

void CApptEnt::GetListRowColour(CReg* pReg, int nEntry, COLORREF& crText)
{
    if (!pReg || !IsEntryNo(nEntry) || !pReg->IsEntAllocated(nEntry))
        return;
    const COLORREF crNotDone = Prefs().m_crNotDoneApptEntColour;
    // 0xFF000000 is the preference's "no colour".
    if (crNotDone == 0xFF000000)
        return;
    CEntFieldValPtr done;
    pReg->GetEntFieldVal(done, nEntry, ap_flag_done);
    const auto* pDone = done.IsSet() ? dynamic_cast<const CBOOLFieldVal*>(done.Get()) : nullptr;
    if (!pDone || !pDone->m_bValue)
        crText = crNotDone;
}

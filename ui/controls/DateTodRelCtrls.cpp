#include "ui/controls/DateTodRelCtrls.h"

#include "foundation/MsgBox.h"
#include "foundation/TimeOfDay.h"

#include "ui/MyDDX.h"
#include "ui/MyDialog.h"
#include "ui/controls/Buddies.h"
#include "ui/controls/ControlDDX.h"
#include "ui/controls/MyToolTipCtrl.h"
#include "ui/controls/RadioGroups.h"
#include "ui/popups/CurrencyEntry.h"

#include <algorithm>

namespace {

bool IsValidTime(int nTime)
{
    return nTime >= 0 && nTime < MINUTES_PER_DAY;
}

void Refuse(CDataExchange* pDX, int nFocusId, bool bEdit, const CString& message)
{
    WarningMsg(nullptr, 0, "%s", message);
    if (bEdit)
        pDX->PrepareEditCtrl(nFocusId);
    else
        pDX->PrepareCtrl(nFocusId);
    pDX->Fail();
}

void EnableIfThere(CWnd* pDialog, int nID, BOOL bEnable)
{
    if (nID)
        if (CWnd* control = pDialog->GetDlgItem(nID))
            control->EnableWindow(bEnable);
}

const char* const kTimeEntryHint =
    "\r\n\r\nTimes are either entered using the 24 hour clock, or using am/pm style. This is a user preference "
    "setting - to change it, select 'Preferences' from the Configure menu, move to the 'User Interface' tab and "
    "adjust the 'Use 24 hour clock' option as required.\r\n\r\nIf you have not opted to use the 24 hour clock, "
    "then if you enter a time without specifying am or pm, ~AppName~ will assume that if the hour is less than 8, "
    "then the time is in the afternoon; this means that you can enter times between 8:00am and 7:59pm without "
    "having to give the am/pm part.";

}  // namespace

// ---- The radio buttons -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDateTodRelCtrlsRadioButton, CMyButton)

BEGIN_MESSAGE_MAP(CDateTodRelCtrlsRadioButton, CMyButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CDateTodRelCtrlsRadioButton::OnClicked)
END_MESSAGE_MAP()

BOOL CDateTodRelCtrlsRadioButton::OnClicked()
{
    if (m_pSet)
        m_pSet->UpdateControls(GetParent());
    return TRUE;
}

// ---- The set -----------------------------------------------------------------------------------

CDateTodRelCtrls::CDateTodRelCtrls(BOOL bBefore, LPCTSTR lpszSubject, LPCTSTR lpszReference, int nExactId,
                                   int nRelativeId, int nDisabledId, int nDateId, int nTimeId, int nExactExtraId,
                                   int nUnitsId, int nNumberId, int nRelativeExtraId)
    : m_bBefore(bBefore), m_strSubject(lpszSubject ? lpszSubject : ""),
      m_strReference(lpszReference ? lpszReference : ""), m_nExactId(nExactId), m_nRelativeId(nRelativeId),
      m_nDisabledId(nDisabledId), m_nDateId(nDateId), m_nTimeId(nTimeId), m_nExactExtraId(nExactExtraId),
      m_nUnitsId(nUnitsId), m_nNumberId(nNumberId), m_nRelativeExtraId(nRelativeExtraId)
{}

int CDateTodRelCtrls::CompareMoments(const CDateYMD& a, int nTimeA, const CDateYMD& b, int nTimeB)
{
    auto order = [](int x, int y) { return x < y ? -1 : (x > y ? 1 : 0); };
    if (int c = order(a.m_year, b.m_year))
        return c;
    if (a.m_month && b.m_month)
        if (int c = order(a.m_month, b.m_month))
            return c;
    if (a.m_day && b.m_day)
        if (int c = order(a.m_day, b.m_day))
            return c;
    return order(nTimeA, nTimeB);
}

void CDateTodRelCtrls::AddHours(CDateYMD& date, int& nTime, int nHours)
{
    int minutes = (nTime / 60) * 60 + nTime % 60 + nHours * 60;
    int days = 0;
    if (minutes < 0) {
        days = -((-minutes + MINUTES_PER_DAY - 1) / MINUTES_PER_DAY);
        minutes -= days * MINUTES_PER_DAY;
    } else if (minutes >= MINUTES_PER_DAY) {
        days = minutes / MINUTES_PER_DAY;
        minutes %= MINUTES_PER_DAY;
    }
    nTime = minutes;
    if (days)
        date.AddDays(days);
}

void CDateTodRelCtrls::AttachRadioButtons(CWnd*)
{
    m_exactRadio.m_pSet = m_relativeRadio.m_pSet = m_disabledRadio.m_pSet = this;
}

void CDateTodRelCtrls::UpdateControls(CWnd* pDialog)
{
    if (!pDialog)
        return;
    m_nMode = std::clamp(GetCheckedRadioIndex(pDialog->GetDlgItem(m_nExactId)), 0, 2);
    const BOOL exact = m_nMode == MODE_EXACT, relative = m_nMode == MODE_RELATIVE;
    EnableIfThere(pDialog, m_nDateId, exact);
    EnableIfThere(pDialog, m_nExactExtraId, exact);
    EnableIfThere(pDialog, m_nTimeId, exact);
    if (m_calendar.GetSafeHwnd())
        EnableWithBuddies(&m_calendar, exact);
    EnableIfThere(pDialog, m_nNumberId, relative);
    EnableIfThere(pDialog, m_nUnitsId, relative);
    EnableIfThere(pDialog, m_nRelativeExtraId, relative);
}

void CDateTodRelCtrls::DoDataExchange(CDataExchange* pDX, const CDateYMD& refDate, int nRefTime, BOOL bAllowPast)
{
    DDX_MyControl(pDX, m_nExactId, m_exactRadio);
    DDX_MyControl(pDX, m_nRelativeId, m_relativeRadio);
    DDX_MyControl(pDX, m_nDisabledId, m_disabledRadio);
    DDX_MyComboBox(pDX, m_nUnitsId, m_units);
    if (!m_calendar.GetSafeHwnd()) {
        HWND edit = pDX->PrepareCtrl(m_nDateId);
        m_calendar.Attach(GetExchangeToolTip(pDX), nullptr, ::GetWindow(edit, GW_HWNDNEXT));
    }

    if (!pDX->m_bSaveAndValidate) {
        if (!IsValidTime(m_nTime))
            m_nTime = m_nDefaultTime;
        if (m_date.IsEmpty())
            m_date = m_defaultDate;
        m_nMode = m_date.IsEmpty() || !IsValidTime(m_nTime) ? MODE_DISABLED : MODE_EXACT;
    }
    DDX_Radio(pDX, m_nExactId, m_nMode);
    m_nMode = std::clamp(m_nMode, 0, 2);
    const bool exact = m_nMode == MODE_EXACT;
    DDX_Date(pDX, m_nDateId, m_date, exact ? 0u : UINT(DDXDATE_NOCHECK));
    DDX_TimeOfDay(pDX, m_nTimeId, m_nTime, exact ? 0u : UINT(timeOfDayNoCheck));
    DDX_ComboListValue(pDX, m_nUnitsId, UNITS_DAYS, UNITS_MINUTES, m_nUnits, "Days,Hours,Minutes");
    DDX_Text(pDX, m_nNumberId, m_nAmount);
    if (!pDX->m_bSaveAndValidate)
        return;

    CString message;
    if (m_nMode == MODE_EXACT) {
        if (m_date.IsEmpty()) {
            message.Format("You need to enter the date for the %s", m_strSubject.GetString());
            Refuse(pDX, m_nDateId, true, message);
        }
        if (!IsValidTime(m_nTime)) {
            m_nTime = m_nDefaultTime;
            if (!IsValidTime(m_nTime)) {
                message.Format("You need to enter the time for the %s", m_strSubject.GetString());
                Refuse(pDX, m_nTimeId, true, message);
            }
        }
    } else if (m_nMode == MODE_RELATIVE) {
        DDV_MinMaxInt(pDX, m_nAmount, 1, 1000);
        const int sign = m_bBefore ? -1 : 1;
        CDateYMD date = refDate;
        // A reference without a time counts from the start of its day.
        int time = IsValidTime(nRefTime) ? nRefTime : 0;
        if (m_nUnits == UNITS_HOURS) {
            AddHours(date, time, sign * m_nAmount);
        } else if (m_nUnits == UNITS_MINUTES) {
            CDateAndTime moment;
            moment.m_date = date;
            moment.m_nTime = time;
            AddMinutesToDateTime(moment, sign * m_nAmount);
            date = moment.m_date;
            time = moment.m_nTime;
        } else {
            date.AddDays(sign * m_nAmount);
            time = 0;
        }
        m_date = date;
        m_nTime = time;
    } else {
        m_date = CDateYMD();
        m_nTime = -1;
        return;
    }

    if (m_date.IsEmpty() || !IsValidTime(m_nTime))
        return;
    if (!bAllowPast && IsDateTimeDue(m_nTime, m_date.m_year, m_date.m_month, m_date.m_day)) {
        message.Format("You may not set the %s to be in the past.", m_strSubject.GetString());
        Refuse(pDX, m_nExactId, false, message);
    }
    const int order = CompareMoments(m_date, m_nTime, refDate, nRefTime);
    if (m_bBefore && order >= 0) {
        message.Format("The %s must be set prior to the %s.", m_strSubject.GetString(), m_strReference.GetString());
        Refuse(pDX, m_nExactId, false, message);
    }
    if (!m_bBefore && order <= 0) {
        message.Format("The %s must be set after the %s.", m_strSubject.GetString(), m_strReference.GetString());
        Refuse(pDX, m_nExactId, false, message);
    }
}

void CDateTodRelCtrls::AddTips(CWnd* pDialog, CMyToolTipCtrl* pToolTip, LPCTSTR lpszDisabledText, LPCTSTR lpszMoment,
                               LPCTSTR lpszRelation)
{
    if (!pToolTip)
        return;
    const CString moment(lpszMoment ? lpszMoment : ""), relation(lpszRelation ? lpszRelation : "");
    const CString disabled(lpszDisabledText ? lpszDisabledText : "");
    CString text;
    text.Format("Click here to select the exact date+time at which %s.", moment.GetString());
    pToolTip->AddControlTip(pDialog, m_nExactId, text);
    text.Format("Click here to select the number of days/hours/minutes %s which %s.", relation.GetString(),
                moment.GetString());
    pToolTip->AddControlTip(pDialog, m_nRelativeId, text);
    text.Format("Click here to disable the %s.", disabled.GetString());
    pToolTip->AddControlTip(pDialog, m_nDisabledId, text);
    text.Format("Enter the date on which %s.", moment.GetString());
    pToolTip->AddControlTip(pDialog, m_nDateId, text);
    text.Format("Enter the time at which %s.", moment.GetString());
    pToolTip->AddControlTip(pDialog, m_nTimeId, text + kTimeEntryHint);
    text.Format("Enter the number of days/hours/minutes %s which %s.", relation.GetString(), moment.GetString());
    pToolTip->AddControlTip(pDialog, m_nNumberId, text);
    pToolTip->AddControlTip(pDialog, m_nUnitsId, text);
}

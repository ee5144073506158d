/*
 * Holds a reference date as a whole date or a bare year, choosing between them by the PopYearMode
 * setting, which is read again on each call. Set and Parse clear both members and fill only the
 * one for the current mode, so after a change of mode the date reads as unset until one of them
 * runs again.
 */
#include "population/PopReferenceDate.h"

#include "platform/base/Settings.h"

#include "fields/FieldValHost.h"

bool IsPopYearMode()
{
    return CProfile::Get().GetProfileInt("Preferences", "PopYearMode", 0) != 0;
}

CString CPopReferenceDate::GetText() const
{
    if (IsPopYearMode()) {
        CString text;
        text.Format("%d", m_nYear);
        return text;
    }
    return m_date.Format(GetDateFormatPreference("OutputDateFormat"));
}

CDateYMD CPopReferenceDate::GetDateOrToday(const CDateYMD& defaultDate) const
{
    CDateYMD date;
    if (IsPopYearMode()) {
        // Year 0, or a year that SetChecked refuses, falls through to the default.
        if (m_nYear && date.SetChecked(m_nYear, 1, 1, FALSE))
            return date;
        return defaultDate;
    }
    if (m_date.IsEmpty())
        return defaultDate;
    // A date with a year but no month or day counts from the first.
    date = m_date;
    if (!date.m_month)
        date.m_month = 1;
    if (!date.m_day)
        date.m_day = 1;
    return date;
}

void CPopReferenceDate::Set(const CDateYMD& date)
{
    m_date.SetEmpty();
    m_nYear = 0;
    if (date.IsEmpty())
        return;
    if (IsPopYearMode())
        m_nYear = date.m_year;
    else
        m_date = date;
}

void CPopReferenceDate::SetToday()
{
    Set(CDateYMD::Today());
}

int CPopReferenceDate::GetReferencePoint() const
{
    if (IsPopYearMode())
        return m_nYear;
    // Day numbers and years are different scales, so compare only points taken in the same mode.
    return m_date.IsEmpty() ? 0 : m_date.ToDayNumber();
}

CString CPopReferenceDate::GetSettingsText() const
{
    CString text;
    if (IsPopYearMode()) {
        if (m_nYear)
            text.Format("%d_0_0", m_nYear);
    } else if (!m_date.IsEmpty()) {
        text = m_date.ToSettingsString();
    }
    return text;
}

BOOL CPopReferenceDate::Parse(LPCTSTR text)
{
    m_date.SetEmpty();
    m_nYear = 0;
    CDateYMD date;
    if (!date.FromSettingsString(text))
        return FALSE;
    // Month and day are dropped here: 2015_6_3 leaves just 2015.
    if (IsPopYearMode())
        m_nYear = date.m_year;
    else
        m_date = date;
    return TRUE;
}

#include "foundation/Duration.h"

#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"

#include <cctype>
#include <climits>

BOOL CDuration::Parse(LPCTSTR text)
{
    CString s = text ? text : "";
    TrimString(s);
    const int n = s.GetLength();
    if (n < 2)
        return FALSE;
    EUnit unit;
    switch (toupper(static_cast<unsigned char>(s[n - 1]))) {
    case 'Y':
        unit = unitYears;
        break;
    case 'M':
        unit = unitMonths;
        break;
    case 'W':
        unit = unitWeeks;
        break;
    case 'D':
        unit = unitDays;
        break;
    default:
        return FALSE;
    }
    CString number = s.Left(n - 1);
    TrimString(number);
    if (number.IsEmpty() || number.GetLength() > 9)
        return FALSE;
    for (int i = 0; i < number.GetLength(); ++i)
        if (!isdigit(static_cast<unsigned char>(number[i])))
            return FALSE;
    int amount;
    if (!ParseIntValue(number, amount))
        return FALSE;
    m_nAmount = amount;
    m_unit = unit;
    return TRUE;
}

CString CDuration::Format() const
{
    switch (m_unit) {
    case unitYears:
        return FormatQuantity(1, "%s year", "%s years", m_nAmount);
    case unitMonths:
        return FormatQuantity(1, "%s month", "%s months", m_nAmount);
    case unitWeeks:
        return FormatQuantity(1, "%s week", "%s weeks", m_nAmount);
    default:
        return FormatQuantity(1, "%s days", "%s days", m_nAmount);
    }
}

int CDuration::ToYears() const
{
    switch (m_unit) {
    case unitYears:
        return m_nAmount;
    case unitMonths:
        return m_nAmount / 12;
    case unitWeeks:
        return static_cast<int>(m_nAmount * 7.0 / 365.25);
    default:
        return static_cast<int>(m_nAmount / 365.25);
    }
}

int CDuration::ToDays() const
{
    double days;
    switch (m_unit) {
    case unitYears:
        days = m_nAmount * 365.25;
        break;
    case unitMonths:
        days = m_nAmount * 365.25 / 12;
        break;
    case unitWeeks:
        days = m_nAmount * 7.0;
        break;
    default:
        days = m_nAmount;
        break;
    }
    return days > INT_MAX ? INT_MAX : static_cast<int>(days);
}

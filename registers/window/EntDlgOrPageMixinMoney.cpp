// The record mixin's times of day and amounts (operations 37 to 42).
#include "platform/base/Exceptions.h"
#include "platform/window/Controls.h"

#include "foundation/TimeOfDay.h"

#include "database/Ent.h"
#include "registers/window/EntDlgOrPageMixin.h"

#include "ui/popups/CurrencyButton.h"
#include "ui/popups/CurrencyEntry.h"

namespace {

// Put under each time field's own tip, after a blank line, so it has to read as a paragraph that
// stands alone.
const char s_szTimeTip[] =
    "Times are either entered using the 24 hour clock, or using am/pm style. This is a user preference setting - "
    "to change it, select 'Preferences' from the Configure menu, move to the 'User Interface' tab and adjust the "
    "'Use 24 hour clock' option as required.\r\n\r\nIf you have not opted to use the 24 hour clock, then if you "
    "enter a time without specifying am or pm, ~AppName~ will assume that if the hour is less than 8, then the "
    "time is in the afternoon; this means that you can enter times between 8:00am and 7:59pm without having to "
    "give the am/pm part.";

}  // namespace

// ---- Times of day (37-39) -----------------------------------------------------------------------

void CEntDlgOrPageMixin::MarkTimeOfDayFieldShown(CWnd*, int, EField field, LPCTSTR)
{
    // Notes the field as shown and nothing more, which is why the window, control and tip
    // parameters have no names.
    m_shownFields.SetField(field);
}

void CEntDlgOrPageMixin::SetTimeOfDayFieldLabel(CWnd* pDlg, int nIDC, EField field, LPCTSTR)
{
    ApplyFieldLabel(pDlg, nIDC, field, entLabelBefore);
}

// One call serves both directions. The record's value is read first, DDX_TimeOfDay then shows it
// or takes over what was typed, and the record is written only while saving.
void CEntDlgOrPageMixin::DDX_EntTimeOfDay(CDataExchange* pDX, int nIDC, EField field, LPCTSTR pszExtraTip)
{
    CString tip = s_szTimeTip;
    // Null and empty both mean no extra tip, so the general text is never led by a blank line.
    if (pszExtraTip && *pszExtraTip)
        tip = CString(pszExtraTip) + "\r\n\r\n" + tip;
    AddFieldTip(pDX, nIDC, field, tip);
    // A null field travels as -1, because 0 is a real time, midnight.
    int nTime = IsFieldNull(field) ? -1 : m_pEnt->GetTimeOfDayFieldVal(field);
    DDX_TimeOfDay(pDX, nIDC, nTime, 0);
    // The upper bound is exclusive: 0 and MINUTES_PER_DAY - 1 are stored as they are, while -1 and
    // MINUTES_PER_DAY both go to the record as -1.
    if (pDX->m_bSaveAndValidate)
        m_pEnt->SetTimeOfDayOrNull(field, nTime >= 0 && nTime < MINUTES_PER_DAY ? nTime : -1);
}

// ---- Amounts (40-42) -------------------------------------------------------------------------------

void CEntDlgOrPageMixin::MarkCurrencyFieldShown(CWnd*, int, EField field, CCurrencyButton*, LPCTSTR)
{
    m_shownFields.SetField(field);
}

void CEntDlgOrPageMixin::SetCurrencyFieldLabel(CWnd* pDlg, int nIDC, EField field, CCurrencyButton*, LPCTSTR)
{
    ApplyFieldLabel(pDlg, nIDC, field, entLabelBefore);
}

// Works like DDX_EntTimeOfDay, but a value here is an amount together with its presence word.
void CEntDlgOrPageMixin::DDX_EntCurrency(CDataExchange* pDX, int nIDC, EField field, CCurrencyButton* pButton,
                                         LPCTSTR pszExtraTip)
{
    AddFieldTip(pDX, nIDC, field, pszExtraTip);
    CCurrencyAmount value;
    // A null field keeps the default-made value instead of asking the record for an amount.
    if (!IsFieldNull(field))
        m_pEnt->GetCurrencyFieldVal(field, value.m_dwAmount, value.m_dwPresent);
    DDX_Currency(pDX, nIDC, value, 0);
    // What is present is reduced to a plain 1 or 0 by IsSet, whatever m_dwPresent held.
    if (pDX->m_bSaveAndValidate)
        m_pEnt->SetCurrencyOrNull(field, value.m_dwAmount, value.IsSet() ? 1 : 0);
    // The button appends how to type an amount to the field's tip.
    if (pButton)
        AttachCurrencyButton(pDX, nIDC, *pButton, nullptr);
}

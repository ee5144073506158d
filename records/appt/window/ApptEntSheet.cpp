/*
 * Carries an appointment/task between its record and two windows, the entry sheet and the reminder
 * dialog. The General page binds its plain fields in a table and handles the rest by hand in
 * DoDataExchange: the date checks, the question about past moments, the reminder, the deletion and
 * the repeat interval. Reminder and deletion count from the appointment's date and time, so those
 * are read first. RegisterApptEntDlgs must run before either window can be reached: it registers a
 * factory for the sheet and sets the CApptEnt::Reminder hook, which hands back the next moment
 * without storing it.
 */
#include "records/appt/window/ApptEntSheet.h"

#include "platform/window/WinApp.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"
#include "foundation/UserFeedback.h"

#include "registers/Reg.h"
#include "registers/window/EntDlgRunner.h"

#include "ui/controls/MyToolTipCtrl.h"

#include "records/appt/ApptEnt.h"
#include "records/appt/window/CarePages.h"

#include <ctime>

// ---- General page ---------------------------------------------------------------------------------------

namespace {
const char kAnimalTip[] =
    "Click here to optionally select ~aanimal~. You should do this if the appointment/task is associated with a "
    "specific ~animal~ e.g. an upcoming vet visit.\r\n\r\nTIP: By filling in this field you can easily display lists "
    "of appointments/tasks relating to any particular ~animal~. To see such a list, first display the record for the "
    "~animal~ concerned (switch to ~Animal~ Records), then right-click over the name of the ~animal~ in the record "
    "list, then select Associated Records, and then Appointments/Tasks. This option will be disabled (~greyed~ out) "
    "if there are no appointments/tasks associated with this ~animal~.";
const char kContactTip[] =
    "Click here to select a contact with which this appointment/task is associated e.g. an expected visitor.\r\n\r\n"
    "TIP: You can easily display lists of appointments/tasks associated with any particular contact. To see such a "
    "list, first display the record for the contact concerned (switch to Contact Records), then right-click over the "
    "contact's name in the record list, then select Associated Records, and then Appointments/Tasks Concerning. This "
    "option will be disabled (~greyed~ out) if there are no appointments/tasks associated with this contact.";

// A repeat interval as a count and a unit (0 days, 1 hours, 2 minutes).
void SplitInterval(int nMinutes, int& nCount, int& nUnit)
{
    // Picks the largest unit that divides the interval exactly: 2880 minutes become 2 days, 180
    // become 3 hours, 90 stay 90 minutes. Days must be tested before hours, or 1440 would show as
    // 24 hours. Zero and negative intervals show as 0 days.
    if (nMinutes <= 0) {
        nCount = 0;
        nUnit = CDateTodRelCtrls::UNITS_DAYS;
    } else if (nMinutes % MINUTES_PER_DAY == 0) {
        nCount = nMinutes / MINUTES_PER_DAY;
        nUnit = CDateTodRelCtrls::UNITS_DAYS;
    } else if (nMinutes % 60 == 0) {
        nCount = nMinutes / 60;
        nUnit = CDateTodRelCtrls::UNITS_HOURS;
    } else {
        nCount = nMinutes;
        nUnit = CDateTodRelCtrls::UNITS_MINUTES;
    }
}

void FillUnits(CWnd* pDlg, int nIDC)
{
    auto* pBox = static_cast<CComboBox*>(pDlg->GetDlgItem(nIDC));
    // A box that already has entries is left alone, so repeated calls do not double them.
    if (!pBox || pBox->GetCount() > 0)
        return;
    // The positions must match the UNITS_ values, because DDX_CBIndex exchanges the selected index
    // as the unit.
    for (const char* unit : {"Days", "Hours", "Minutes"})
        pBox->AddString(unit);
}
}  // namespace

BEGIN_MESSAGE_MAP(CApptEntGeneralPage, CPvDocEntPage)
    ON_EN_CHANGE(IDC_APPT_REPEAT, &CApptEntGeneralPage::OnRepeatChange)
END_MESSAGE_MAP()

CApptEntGeneralPage::CApptEntGeneralPage(CEnt* pEnt, BOOL bNew)
    : CPvDocEntPage(pEnt, IDD_APPT_GENERAL_PAGE, UINT(0)), m_bNew(bNew),
      m_reminder(TRUE, "reminder", "appointment/task", IDC_APPT_REMIND_ON, IDC_APPT_REMIND_RELATIVE,
                 IDC_APPT_REMIND_NEVER, IDC_APPT_REMIND_DATE, IDC_APPT_REMIND_TIME, IDC_APPT_REMIND_AT,
                 IDC_APPT_REMIND_UNITS, IDC_APPT_REMIND_COUNT, IDC_APPT_REMIND_BEFORE),
      m_autoDelete(FALSE, "autodelete date+time", "appointment/task", IDC_APPT_DEL_ON, IDC_APPT_DEL_RELATIVE,
                   IDC_APPT_DEL_NEVER, IDC_APPT_DEL_DATE, IDC_APPT_DEL_TIME, IDC_APPT_DEL_AT, IDC_APPT_DEL_UNITS,
                   IDC_APPT_DEL_COUNT, IDC_APPT_DEL_AFTER)
{
    // The interval, the reminder and the deletion are not in this table: each spans several
    // controls and is exchanged by hand in DoDataExchange.
    BindFields({
        {IDC_APPT_ANIMAL, ap_refanimal_link, entRef, CareLinkBinding(&m_animal, nullptr, kAnimalTip)},
        {IDC_APPT_CONTACT, ap_refcontact_link, entRef, CareLinkBinding(&m_contact, nullptr, kContactTip)},
        {IDC_APPT_DATE, ap_date_appt, entDate, {.pCalendar = &m_calendar}},
        {IDC_APPT_TIME, ap_tod_appt, entTimeOfDay},
        {IDC_APPT_DESCRIPTION, ap_str_description, entText},
        {IDC_APPT_REPEAT, ap_int_repeatcount, entNumber, {.nMin = 0, .nMax = APPT_REPEAT_FOREVER}},
        {IDC_APPT_DONE, ap_flag_done, entCheck},
        {IDC_APPT_ONLY_DELETE_DONE, ap_flag_onlyautodeletewhendone, entCheck},
        {IDC_APPT_ONLY_REMIND_NOT_DONE, ap_flag_onlyremindwhennotdone, entCheck},
    });
}

BOOL CApptEntGeneralPage::OnInitDialog()
{
    m_reminder.AttachRadioButtons(this);
    m_autoDelete.AttachRadioButtons(this);
    // The unit boxes need their entries before the base call, which runs the first data exchange
    // and selects units by index.
    FillUnits(this, IDC_APPT_INTERVAL_UNITS);
    FillUnits(this, IDC_APPT_REMIND_UNITS);
    FillUnits(this, IDC_APPT_DEL_UNITS);
    const BOOL bResult = CPvDocEntPage::OnInitDialog();
    // What a follow-up fixed stays as given: 1 the animal, 2 the contact, 4 the date.
    if (m_dwSheetFlags & apptlock_animal)
        LockCareLink(*this, m_animal, IDC_APPT_ANIMAL);
    if (m_dwSheetFlags & apptlock_contact)
        LockCareLink(*this, m_contact, IDC_APPT_CONTACT);
    // Both the date box and its calendar button are disabled, while the time can still be changed.
    if (m_dwSheetFlags & apptlock_date) {
        for (int id : {IDC_APPT_DATE, IDC_APPT_DATE_CALENDAR})
            if (CWnd* p = GetDlgItem(id))
                p->EnableWindow(FALSE);
    }
    if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_APPT_REPEAT_SPIN)))
        pSpin->SetRange32(0, APPT_REPEAT_FOREVER);
    if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_APPT_INTERVAL_SPIN)))
        pSpin->SetRange32(0, 400);
    m_reminder.UpdateControls(this);
    m_autoDelete.UpdateControls(this);
    // Each set says what happens at its moment: the deletion is the appointment's own.
    if (CMyToolTipCtrl* pTips = GetDialogToolTip(this)) {
        m_reminder.AddTips(this, pTips, "reminder", "you will be reminded of the appointment/task", "before");
        m_autoDelete.AddTips(this, pTips, "autodelete", "the appointment/task will be automatically deleted", "after");
    }
    // Set only now, so that change messages sent while the repeat box is being filled are ignored.
    // The explicit call then sets the interval controls once for the loaded count.
    m_bInitialised = TRUE;
    OnRepeatChange();
    return bResult;
}

void CApptEntGeneralPage::OnRepeatChange()
{
    if (!m_bInitialised)
        return;
    CString text;
    GetDlgItemText(IDC_APPT_REPEAT, text);
    text.Trim();
    // Only a plain positive whole number counts as repeating: "3" enables the interval controls,
    // while an empty box, "0", "-1" and "2x" disable them. The digits are checked because atoi
    // alone would read "2x" as 2.
    BOOL bRepeats = !text.IsEmpty();
    for (int i = 0; i < text.GetLength() && bRepeats; ++i)
        bRepeats = text[i] >= '0' && text[i] <= '9';
    bRepeats = bRepeats && atoi(text) > 0;
    for (int id : {IDC_APPT_INTERVAL, IDC_APPT_INTERVAL_UNITS, IDC_APPT_INTERVAL_LABEL, IDC_APPT_INTERVAL_SPIN})
        if (CWnd* p = GetDlgItem(id))
            p->EnableWindow(bRepeats);
}

// Loading fills the controls from the record; saving checks them and writes the record. Fail
// throws, so nothing after the first problem is exchanged, though once the base call has run the
// bound fields have already been handled.
void CApptEntGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    // The page's own word for a missing date, before the date row's general one.
    if (pDX->m_bSaveAndValidate) {
        CString typed;
        GetDlgItemText(IDC_APPT_DATE, typed);
        if (typed.Trim().IsEmpty()) {
            WarningMsg(nullptr, 0, "You need to set the date, and optionally the time.");
            pDX->PrepareEditCtrl(IDC_APPT_DATE);
            pDX->Fail();
        }
    }
    // The bound fields go first: on a save, the date, time and repeat count read from the record
    // below are then the ones just entered.
    CPvDocEntPage::DoDataExchange(pDX);
    CEnt* pEnt = GetEnt();
    if (!pEnt)
        return;
    const BOOL bSaving = pDX->m_bSaveAndValidate;
    CDateYMD date;
    if (!pEnt->IsFieldEmpty(ap_date_appt))
        pEnt->GetDateFieldVal(ap_date_appt, date.m_year, date.m_month, date.m_day);
    int time = pEnt->GetTimeOfDayOrDefault(ap_tod_appt, -1);
    // An empty Time box stores no time of day (the appointment has its day alone, not its
    // midnight); the reminder and the deletion then count from the start of the day.
    const BOOL bTimed = time >= 0 && time < MINUTES_PER_DAY;
    if (!bTimed)
        time = 0;
    BOOL bPast = FALSE;
    if (bSaving) {
        // Catches text in the box that gave no date, which the blank test above lets through.
        if (date.IsEmpty()) {
            WarningMsg(nullptr, 0, "You need to set the date, and optionally the time.");
            pDX->PrepareEditCtrl(IDC_APPT_DATE);
            pDX->Fail();
        }
        CDateAndTime when;
        when.m_date = date;
        when.m_nTime = time;
        // On the database's clock, as the record tells whether it has taken place; a day without
        // a time is in the past once the day is over.
        const SApptNow now = pEnt->GetReg() ? CApptEnt::GetNow(*pEnt->GetReg()) : ApptNowFromClock(std::time(nullptr));
        bPast = bTimed ? IsDateTimeDueAt(when, now.m_today, now.m_nMinute) : date < now.m_today;
        // One answer per moment: the sheet exchanges the page again while it closes.
        const long long moment = static_cast<long long>(date.ToDayNumber()) * MINUTES_PER_DAY + time;
        // Only a new record is questioned. Day 100 at 09:30 gives 100 x 1440 + 570 = 144570; a
        // second exchange with that value skips the question, while a different past moment asks
        // again. A "no" stops the save only while the WarnOnApptInPast setting is non-zero.
        if (m_bNew && bPast && moment != m_nPastAccepted &&
            !YesNoMsgDefaultNo("WarnOnApptInPast", 0,
                               "The date/time you have entered places this appointment/task in the past.\n\nDid "
                               "you mean to do this?") &&
            GetMessageBoxSetting("WarnOnApptInPast")) {
            pDX->PrepareEditCtrl(IDC_APPT_DATE);
            pDX->Fail();
        }
        if (m_bNew && bPast)
            m_nPastAccepted = moment;
        // Whether it has taken place is the record's to say when it is stored (CApptEnt).
    }

    // The reminder and the automatic deletion, each against the appointment's moment. A time
    // that was stored before and is left as it was never blocks a save, though it has passed.
    auto exchangeSet = [&](CDateTodRelCtrls& set, EField dateField, EField timeField, BOOL bAllowPast) {
        // Read before anything is written, so on a save these are still the old values to compare
        // with.
        CDateYMD stored;
        int storedTime = pEnt->GetTimeOfDayOrDefault(timeField, -1);
        if (!pEnt->IsFieldEmpty(dateField))
            pEnt->GetDateFieldVal(dateField, stored.m_year, stored.m_month, stored.m_day);
        // Only a date and a time are stored, not how they were entered. A reminder set as 2 hours
        // before 10:00 therefore comes back in exact mode as 08:00 on that date.
        if (!bSaving) {
            set.m_date = stored;
            set.m_nTime = stored.IsEmpty() ? -1 : std::max(storedTime, 0);
            set.m_nDefaultTime = 0;
            set.m_nMode = stored.IsEmpty() ? CDateTodRelCtrls::MODE_DISABLED : CDateTodRelCtrls::MODE_EXACT;
        }
        // The moment as it was shown: an exact moment left as it was is no new entry.
        CString& shown = &set == &m_reminder ? m_shownReminder : m_shownAutoDelete;
        CString dateText, timeText;
        GetDlgItemText(set.m_nDateId, dateText);
        GetDlgItemText(set.m_nTimeId, timeText);
        // Holds only for a moment stored before, with the exact option checked and the same texts
        // in both boxes. Switching to a relative time or changing the date makes it a new entry,
        // which is then checked against the past.
        const BOOL bUnchanged =
            bSaving && !stored.IsEmpty() && IsDlgButtonChecked(set.m_nExactId) && shown == dateText + "|" + timeText;
        set.DoDataExchange(pDX, date, time, bAllowPast || bUnchanged);
        if (!bSaving) {
            // Read back after the set has filled the boxes, so a later save compares with the text
            // exactly as displayed.
            GetDlgItemText(set.m_nDateId, dateText);
            GetDlgItemText(set.m_nTimeId, timeText);
            shown = dateText + "|" + timeText;
            return;
        }
        // Date and time are stored as a pair or emptied as a pair; valid minutes run from 0 to
        // 1439.
        if (set.m_date.IsEmpty() || set.m_nTime < 0 || set.m_nTime >= MINUTES_PER_DAY) {
            pEnt->SetDateOrNull(dateField, 0, 0, 0);
            pEnt->SetTimeOfDayOrNull(timeField, -1);
        } else {
            pEnt->SetDateOrNull(dateField, set.m_date.m_year, set.m_date.m_month, set.m_date.m_day);
            pEnt->SetTimeOfDayOrNull(timeField, set.m_nTime);
        }
    };
    // A new reminder may lie in the past when the appointment itself does. The deletion gets no
    // such leave and passes with a past moment only if it is unchanged.
    exchangeSet(m_reminder, ap_date_reminder, ap_tod_reminder, bPast);
    exchangeSet(m_autoDelete, ap_date_autodelete, ap_tod_autodelete, FALSE);

    // The repeat interval as a count and a unit.
    int count = 0, unit = CDateTodRelCtrls::UNITS_DAYS;
    if (!bSaving)
        SplitInterval(pEnt->GetIntOrDefault(ap_int_repeatperiod, 0), count, unit);
    FillUnits(this, IDC_APPT_INTERVAL_UNITS);
    DDX_CBIndex(pDX, IDC_APPT_INTERVAL_UNITS, unit);
    DDX_Text(pDX, IDC_APPT_INTERVAL, count);
    if (bSaving) {
        const int factor = unit == CDateTodRelCtrls::UNITS_DAYS    ? MINUTES_PER_DAY
                           : unit == CDateTodRelCtrls::UNITS_HOURS ? 60
                                                                   : 1;
        // Multiplied in 64 bits, because the product can exceed an int: 2,000,000 days are
        // 2,880,000,000 minutes, stored as the limit 999,999,999. A negative count is taken as 0.
        const long long minutes = static_cast<long long>(std::max(count, 0)) * factor;
        if (minutes > 0)
            pEnt->SetIntFieldVal(ap_int_repeatperiod, static_cast<int>(std::min<long long>(minutes, 999999999)));
        else if (pEnt->GetIntOrDefault(ap_int_repeatcount, 0) > 0) {
            // An interval of 0 is refused only when the repeat count is above 0.
            WarningMsg(nullptr, 0, "Please enter a valid repeat interval");
            pDX->PrepareEditCtrl(IDC_APPT_INTERVAL);
            pDX->Fail();
        } else
            pEnt->SetIntOrNull(ap_int_repeatperiod, 1000000000);
    }
}

// ---- Sheet ----------------------------------------------------------------------------------------------

CApptEntSheet::CApptEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent)
    : CPvDocEntSheet(pEnt, bNew, dwFlags, pszCaption, pParent), m_general(pEnt, bNew), m_notes(pEnt),
      m_userFields(pEnt), m_admin(pEnt)
{
    // The sheet keeps pointers to these pages, which are its own members and so live as long as it
    // does. The order of the calls is the order of the tabs.
    AddPage(&m_general);
    AddPage(&m_notes);
    AddPage(&m_userFields);
    AddPage(&m_admin);
}

// ---- Reminder dialog ------------------------------------------------------------------------------------

CApptEntReminderDlg::CApptEntReminderDlg(CApptEnt& appt)
    : CMyDialog(IDD_APPT_REMINDER, nullptr), m_appt(appt),
      m_reminder(TRUE, "reminder", "appointment/task", IDC_APPT_REM_ON, IDC_APPT_REM_RELATIVE, IDC_APPT_REM_NEVER,
                 IDC_APPT_REM_DATE, IDC_APPT_REM_TIME, IDC_APPT_REM_AT, IDC_APPT_REM_UNITS, IDC_APPT_REM_COUNT,
                 IDC_APPT_REM_BEFORE)
{}

BOOL CApptEntReminderDlg::OnInitDialog()
{
    // Date and time are read before the base call, because its first data exchange passes them to
    // the reminder set.
    if (!m_appt.IsFieldEmpty(ap_date_appt))
        m_appt.GetDateFieldVal(ap_date_appt, m_apptDate.m_year, m_apptDate.m_month, m_apptDate.m_day);
    m_nApptTime = m_appt.GetTimeOfDayOrDefault(ap_tod_appt, -1);
    m_reminder.AttachRadioButtons(this);
    FillUnits(this, IDC_APPT_REM_UNITS);
    const BOOL bResult = CMyDialog::OnInitDialog();
    SetDlgItemText(IDC_APPT_REM_DATE_TEXT, m_apptDate.Format(nullptr));
    SetDlgItemText(IDC_APPT_REM_TIME_TEXT, FormatTimeOfDay(m_nApptTime));
    SetDlgItemText(IDC_APPT_REM_DESCRIPTION, m_appt.GetTextOrDefault(ap_str_description, ""));
    m_reminder.UpdateControls(this);
    UserBeep();
    if (CWnd* p = GetDlgItem(IDC_APPT_REM_NEVER))
        p->SetFocus();
    (void)bResult;
    // The focus was set by hand. Returning TRUE would let the dialog manager move it to the
    // default control, so the base result is dropped.
    return FALSE;
}

void CApptEntReminderDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate) {
        m_reminder.m_nMode = CDateTodRelCtrls::MODE_DISABLED;
        m_reminder.m_nDefaultTime = 0;
    }
    // An appointment without a time counts from minute 0 of its day, as on the General page. No
    // past moment is allowed here, even for an overdue appointment.
    m_reminder.DoDataExchange(pDX, m_apptDate, std::max(m_nApptTime, 0), FALSE);
    if (pDX->m_bSaveAndValidate) {
        m_next.m_date = m_reminder.m_date;
        m_next.m_nTime = m_reminder.m_nTime;
        // m_next is usable only when this is TRUE: a mode is chosen, the date is set and the
        // minute is within the day.
        m_bNewReminder = m_reminder.m_nMode != CDateTodRelCtrls::MODE_DISABLED && !m_next.m_date.IsEmpty() &&
                         m_next.m_nTime >= 0 && m_next.m_nTime < MINUTES_PER_DAY;
    }
}

// ---- Registration ---------------------------------------------------------------------------------------

void RegisterApptEntDlgs()
{
    RegisterEntDlgFactory(&GetApptEntConfig(), [](const CEntDlgRequest& request) -> std::unique_ptr<CEntDlgRunner> {
        return std::make_unique<CEntDlgRunnerOf<CApptEntSheet>>(std::make_unique<CApptEntSheet>(
            request.pEnt, request.bNew, request.dwFlags, request.strCaption, request.pParent));
    });
    CApptEnt::Reminder() = [](CApptEnt& appt, CDateAndTime& next) {
        CApptEntReminderDlg dlg(appt);
        // Cancel, and OK without a new reminder, both return FALSE and leave next untouched, so it
        // may be read only after TRUE.
        if (dlg.DoModal() != IDOK || !dlg.m_bNewReminder)
            return FALSE;
        next = dlg.m_next;
        return TRUE;
    };
}

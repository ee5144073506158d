// The window an appointment/task is entered in: a sheet of the General page (date, time,
// repeats, description, animal and contact, the reminder and the automatic deletion, the
// completion boxes) and the shared Notes, User Fields and Admin pages; and the reminder dialog
// the idle step shows when a reminder falls due.
#pragma once

#include "resources/appt/ids/ApptDialogs.h"

#include "foundation/TimeOfDay.h"

#include "registers/window/EntSheet.h"
#include "registers/window/RefCtrls.h"

#include "ui/DateButton.h"
#include "ui/MyDialog.h"
#include "ui/controls/DateTodRelCtrls.h"
#include "ui/controls/MyListBox.h"
#include "ui/pages/EntStandardPages.h"

class CApptEnt;

// Makes the sheet the appointment kind's record window and the reminder dialog the idle step's
// question.
void RegisterApptEntDlgs();

class CApptEntGeneralPage : public CPvDocEntPage {
public:
    CApptEntGeneralPage(CEnt* pEnt, BOOL bNew);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The interval controls are usable only while the repeat count is above 0.
    void OnRepeatChange();

    BOOL m_bNew;
    BOOL m_bInitialised = FALSE;
    CDateButton m_calendar;
    CRefCtrls m_animal;
    CRefCtrls m_contact;
    CDateTodRelCtrls m_reminder;
    CDateTodRelCtrls m_autoDelete;
    CMyComboBox m_intervalUnits;
    // The reminder's and the deletion's texts as last shown.
    CString m_shownReminder;
    CString m_shownAutoDelete;
    // The past moment of a new appointment the user confirmed (day number x 1440 + minute).
    long long m_nPastAccepted = -1;

protected:
    DECLARE_MESSAGE_MAP()
};

class CApptEntSheet : public CPvDocEntSheet {
public:
    CApptEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent = nullptr);

    CApptEntGeneralPage m_general;
    CEntNotesPage m_notes;
    CEntUserFieldsPage m_userFields;
    CEntAdminPage m_admin;
};

// Shows a due reminder: the appointment's date, time and description, and when to remind
// again (at a moment, some time before the appointment, or not again).
class CApptEntReminderDlg : public CMyDialog {
public:
    explicit CApptEntReminderDlg(CApptEnt& appt);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CApptEnt& m_appt;
    CDateYMD m_apptDate;
    int m_nApptTime = -1;
    CDateTodRelCtrls m_reminder;
    // After OK: the new reminder, and whether there is one.
    CDateAndTime m_next;
    BOOL m_bNewReminder = FALSE;
};

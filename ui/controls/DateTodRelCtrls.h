// A moment given exactly (date and time), relative to another moment of the record (a number
// of days, hours or minutes before or after it), or not at all: three radio buttons, a date
// edit with its calendar button, a time edit, a number edit and a units combo box; their data
// exchange, the checks against the reference moment, and their tips.
#pragma once

#include "platform/window/Dialog.h"

#include "foundation/DateYMD.h"

#include "ui/DateButton.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyListBox.h"

class CDateTodRelCtrls;
class CMyToolTipCtrl;

// A radio button of the set: a click updates the set's controls.
class CDateTodRelCtrlsRadioButton : public CMyButton {
    DECLARE_DYNAMIC(CDateTodRelCtrlsRadioButton)
public:
    BOOL OnClicked();
    CDateTodRelCtrls* m_pSet = nullptr;

protected:
    DECLARE_MESSAGE_MAP()
};

class CDateTodRelCtrls {
public:
    enum EMode { MODE_EXACT = 0, MODE_RELATIVE = 1, MODE_DISABLED = 2 };
    enum EUnits { UNITS_DAYS = 0, UNITS_HOURS = 1, UNITS_MINUTES = 2 };

    // The subject and reference names go into the messages ("reminder", "appointment").
    CDateTodRelCtrls(BOOL bBefore, LPCTSTR lpszSubject, LPCTSTR lpszReference, int nExactId, int nRelativeId,
                     int nDisabledId, int nDateId, int nTimeId, int nExactExtraId, int nUnitsId, int nNumberId,
                     int nRelativeExtraId);

    // Exchanges the value; saving works out a relative value from the reference moment and
    // checks the result (the exchange fails with a message on the first refusal).
    void DoDataExchange(CDataExchange* pDX, const CDateYMD& refDate, int nRefTime, BOOL bAllowPast);
    void AttachRadioButtons(CWnd* pDialog);
    // The mode from the radio buttons, and the controls of that mode enabled.
    void UpdateControls(CWnd* pDialog);
    void AddTips(CWnd* pDialog, CMyToolTipCtrl* pToolTip, LPCTSTR lpszDisabledText, LPCTSTR lpszMoment,
                 LPCTSTR lpszRelation);

    // Years, then months and days where both have them, then the times.
    static int CompareMoments(const CDateYMD& a, int nTimeA, const CDateYMD& b, int nTimeB);
    // Adds hours, carrying whole days into the date; the time stays within the day.
    static void AddHours(CDateYMD& date, int& nTime, int nHours);

    CDateYMD m_date;
    int m_nTime = -1;
    CDateYMD m_defaultDate;
    int m_nDefaultTime = -1;
    BOOL m_bBefore;
    CString m_strSubject;
    CString m_strReference;
    int m_nExactId, m_nRelativeId, m_nDisabledId;
    int m_nDateId, m_nTimeId, m_nExactExtraId;
    int m_nUnitsId, m_nNumberId, m_nRelativeExtraId;
    int m_nUnits = UNITS_DAYS;
    int m_nMode = MODE_DISABLED;
    int m_nAmount = 0;
    CDateTodRelCtrlsRadioButton m_exactRadio;
    CDateTodRelCtrlsRadioButton m_relativeRadio;
    CDateTodRelCtrlsRadioButton m_disabledRadio;
    CMyComboBox m_units;
    CDateButton m_calendar;
};

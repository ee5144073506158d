// The calendar button after a date edit: it opens a month calendar below itself and writes
// the chosen date into the edit. While the calendar is open the button, its edit and the
// edit's label are disabled; the calendar's answer (or its cancel) brings them back.
#pragma once

#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

#include "foundation/DateYMD.h"

#include "ui/PopupWnd.h"
#include "ui/controls/MyButton.h"

class CMyToolTipCtrl;

// A button that lives on a popup: Enter and Esc go to the popup's accept and cancel.
class CPopupWndButton : public CMyButton {
    DECLARE_DYNAMIC(CPopupWndButton)
public:
    CPopupMixin* m_pPopup = nullptr;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
    DECLARE_MESSAGE_MAP()
};

// The month calendar popup. It answers WM_POPUP_ACCEPTED with the year in wParam and
// MAKELONG(month, day) in lParam.
class CDatePopup : public CPopupWnd {
    DECLARE_DYNAMIC(CDatePopup)
public:
    enum { IDC_PREV_MONTH = 2100, IDC_NEXT_MONTH = 2101, IDC_MONTH_TITLE = 2102, IDC_FIRST_DAY = 2000, CELLS = 42 };

    // Opens the calendar for the owner button at the month of the date (today's when it
    // has none), placed below the button (above when there is no room).
    BOOL Open(CWnd* pOwner, const CDateYMD& date);
    const CDateYMD& GetSelected() const { return m_selected; }
    int GetShownYear() const { return m_year; }
    int GetShownMonth() const { return m_month; }
    // The cell's day of the shown month, 0 for a cell outside it.
    int GetCellDay(int nCell) const;

    void ShowMonth(int year, int month);
    void ChooseCell(int nCell);
    void OnPopupAccept() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    static void PackDate(const CDateYMD& date, WPARAM& wParam, LPARAM& lParam);
    static CDateYMD UnpackDate(WPARAM wParam, LPARAM lParam);

private:
    int FirstCellOfMonth() const;
    CDateYMD m_selected;
    int m_year = 0;
    int m_month = 0;
    CPopupWndButton m_cells[CELLS];
    CPopupWndButton m_prev, m_next;
};

class CDateButton : public CMyButton {
    DECLARE_DYNAMIC(CDateButton)
public:
    CDateButton() = default;
    ~CDateButton() override;

    // Subclasses the button (once) and keeps its hint; FALSE when it cannot.
    BOOL Attach(CMyToolTipCtrl* pToolTip, LPCTSTR lpszHint, HWND hButton);
    BOOL Attach(CWnd* pDialog, UINT nIDButton, CMyToolTipCtrl* pToolTip = nullptr, LPCTSTR lpszHint = nullptr);
    // Removes the hint and gives the window back.
    void DetachButton();
    BOOL IsAttached() const { return GetSafeHwnd() != nullptr; }
    CString GetHint() const { return m_strHint; }

    // The edit before the button, and its label before that (when it is a static).
    CWnd* GetEdit() const;
    CWnd* GetLabel() const;
    // Enables or disables the button with its edit and label.
    void EnableWithBuddies(BOOL bEnable);

    // Opens the calendar at the edit's date.
    BOOL OnCalendarClicked();
    void OnPopupAccepted(WPARAM wParam, LPARAM lParam) override;
    void OnPopupCancelled(WPARAM wParam, LPARAM lParam) override;
    void OnEnable(BOOL bEnable);

    // Dates in the edit are read with partial dates allowed.
    BOOL m_bPartialDates = TRUE;
    // The open calendar, or null.
    CDatePopup* GetOpenPopup() const;

protected:
    DECLARE_MESSAGE_MAP()

private:
    CMyToolTipCtrl* m_pToolTip = nullptr;
    CString m_strHint;
    HWND m_hPopup = nullptr;  // the popup deletes itself: only its handle is kept
    BOOL m_bEnablingBuddies = FALSE;
};

// Attaches the calendar button once; the button follows the date edit, whose tip the hint
// joins.
void DDX_DateButton(CDataExchange* pDX, int nIDC, CDateButton& button, LPCTSTR lpszHint = nullptr);

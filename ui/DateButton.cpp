/*
 * Runs a month calendar that a button opens for the date edit in front of it. A click reads the
 * edit's text, disables the button with its edit and label, and opens a CDatePopup at that date;
 * choosing a day packs it into two message parameters, which OnPopupAccepted unpacks and writes
 * into the edit. Accepting and cancelling both clear the popup's handle, enable the three windows
 * again and return the focus to the button. The edit and label are found by window order, so the
 * dialog must keep label, edit and button next to each other in that order.
 */
#include "ui/DateButton.h"

#include "resources/toolkit/ToolkitPictures.h"

#include "foundation/window/ToolkitGlobals.h"

#include "ui/MyDDX.h"
#include "ui/MyDialog.h"

// ---- CPopupWndButton ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPopupWndButton, CMyButton)

BEGIN_MESSAGE_MAP(CPopupWndButton, CMyButton)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CPopupWndButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Space is kept from the popup so that it still presses the focused button; other keys reach
    // the button only when the popup does not use them.
    if (m_pPopup && nChar != VK_SPACE && m_pPopup->HandlePopupKey(nChar))
        return;
    CMyButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

// ---- CDatePopup --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDatePopup, CPopupWnd)

namespace {

// The layout in pixels: a margin, the header with the arrows and title, the weekday row, then the
// day cells.
constexpr int kCellW = 26, kCellH = 20, kMargin = 4, kHeader = 24, kWeekdays = 16;
const char* const kWeekdayNames[7] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

}  // namespace

// The month goes into the low word and the day into the high word, and UnpackDate must read them
// the same way. For 17 March 2024 wParam is 2024 and lParam is 17 * 65536 + 3 = 1114115.
void CDatePopup::PackDate(const CDateYMD& date, WPARAM& wParam, LPARAM& lParam)
{
    wParam = WPARAM(date.m_year);
    lParam = LPARAM(MAKELONG(WORD(date.m_month), WORD(date.m_day)));
}

CDateYMD CDatePopup::UnpackDate(WPARAM wParam, LPARAM lParam)
{
    return CDateYMD(int(wParam), LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam)));
}

BOOL CDatePopup::Open(CWnd* pOwner, const CDateYMD& date)
{
    if (!pOwner || !pOwner->GetSafeHwnd())
        return FALSE;
    m_selected = date.IsEmpty() ? CDateYMD::Today() : date;
    // Seven columns and six rows give 8 + 182 = 190 by 8 + 24 + 16 + 120 = 168. Six rows are
    // needed because a 31-day month starting on a Sunday fills cells 6 to 36, and cell 36 lies in
    // the sixth row.
    const int cx = 2 * kMargin + 7 * kCellW, cy = 2 * kMargin + kHeader + kWeekdays + 6 * kCellH;
    CRect anchor;
    pOwner->GetWindowRect(&anchor);
    RECT place{};
    PlacePopupRectOnScreen(place, anchor.left, anchor.bottom, anchor.left, anchor.top, cx, cy);
    if (!CreatePopup(pOwner, place, WS_POPUP | WS_BORDER))
        return FALSE;

    CFont* font = GetToolkitFont();
    WPARAM hFont = reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr);
    auto make = [&](CPopupWndButton& b, LPCTSTR text, const CRect& r, UINT id) {
        // Set before the window exists, so that the button can pass on keys from the start.
        b.m_pPopup = this;
        if (b.Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, r, this, id))
            b.SendMessage(WM_SETFONT, hFont, FALSE);
    };
    make(m_prev, "<", CRect(kMargin, kMargin, kMargin + kCellW, kMargin + kHeader - 4), IDC_PREV_MONTH);
    make(m_next, ">", CRect(cx - kMargin - kCellW, kMargin, cx - kMargin, kMargin + kHeader - 4), IDC_NEXT_MONTH);
    CStatic title;
    if (title.Create("", WS_CHILD | WS_VISIBLE | SS_CENTER,
                     CRect(kMargin + kCellW, kMargin + 3, cx - kMargin - kCellW, kMargin + kHeader - 4), this,
                     IDC_MONTH_TITLE)) {
        title.SendMessage(WM_SETFONT, hFont, FALSE);
        // Detach leaves the window to its parent; otherwise the local object's destructor would
        // destroy the title at the end of this block. The weekday names below need the same.
        title.Detach();
    }
    for (int d = 0; d < 7; ++d) {
        CStatic name;
        int x = kMargin + d * kCellW, y = kMargin + kHeader;
        if (name.Create(kWeekdayNames[d], WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(x, y, x + kCellW, y + kWeekdays),
                        this)) {
            name.SendMessage(WM_SETFONT, hFont, FALSE);
            name.Detach();
        }
    }
    for (int i = 0; i < CELLS; ++i) {
        int x = kMargin + (i % 7) * kCellW, y = kMargin + kHeader + kWeekdays + (i / 7) * kCellH;
        make(m_cells[i], "", CRect(x, y, x + kCellW, y + kCellH), UINT(IDC_FIRST_DAY + i));
    }
    // A date without a month, such as a bare year, opens at January.
    ShowMonth(m_selected.m_year, m_selected.m_month ? m_selected.m_month : 1);
    return TRUE;
}

int CDatePopup::FirstCellOfMonth() const
{
    // Monday first: the weekday (0 Sunday) of the 1st moved to Monday = 0.
    int weekday = CDateYMD(m_year, m_month, 1).GetWeekday();
    // Sunday 0 becomes 6 and Wednesday 3 becomes 2; a negative weekday, for a date that has none,
    // falls back to the first cell.
    return weekday < 0 ? 0 : (weekday + 6) % 7;
}

int CDatePopup::GetCellDay(int nCell) const
{
    if (m_year == 0 || nCell < 0 || nCell >= CELLS)
        return 0;
    // In a month starting on a Wednesday the first cell is 2, so cell 2 gives day 1, while cell 0
    // gives -1 and is reported as 0.
    int day = nCell - FirstCellOfMonth() + 1;
    return day >= 1 && day <= CDateYMD::DaysInMonth(m_year, m_month) ? day : 0;
}

void CDatePopup::ShowMonth(int year, int month)
{
    // The arrows pass the month plus or minus one unchecked, so month 0 of 2024 becomes December
    // 2023 and month 13 becomes January 2025.
    while (month < 1) {
        month += 12;
        --year;
    }
    while (month > 12) {
        month -= 12;
        ++year;
    }
    m_year = year;
    m_month = month;
    // The month is stored even without a window, so GetCellDay can answer before the calendar is
    // opened.
    if (!GetSafeHwnd())
        return;
    CString title;
    title.Format("%s %d", CDateYMD::MonthName(month), year);
    SetDlgItemText(IDC_MONTH_TITLE, title);
    for (int i = 0; i < CELLS; ++i) {
        int day = GetCellDay(i);
        CString text;
        if (day)
            text.Format("%d", day);
        m_cells[i].SetWindowText(text);
        m_cells[i].EnableWindow(day != 0);
        m_cells[i].ShowWindow(day ? SW_SHOW : SW_HIDE);
        // Paging leaves m_selected alone, so the frame disappears in other months and comes back
        // with its own. A selected date without a day matches no cell.
        bool selected = day && m_selected.m_year == year && m_selected.m_month == month && m_selected.m_day == day;
        m_cells[i].SetDefaultFrame(selected);
    }
}

void CDatePopup::ChooseCell(int nCell)
{
    // A cell outside the month has day 0 and is ignored; a real day is selected and accepted at
    // once, with no separate confirmation.
    int day = GetCellDay(nCell);
    if (!day)
        return;
    m_selected = CDateYMD(m_year, m_month, day);
    OnPopupAccept();
}

void CDatePopup::OnPopupAccept()
{
    // Enter takes the selected day when it is shown and whole, else nothing is chosen.
    if (!m_selected.IsComplete()) {
        OnPopupCancel();
        return;
    }
    WPARAM w;
    LPARAM l;
    PackDate(m_selected, w, l);
    NotifyOwnerAccepted(w, l);
    Accept();
}

BOOL CDatePopup::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == IDC_PREV_MONTH) {
            ShowMonth(m_year, m_month - 1);
            return TRUE;
        }
        if (id == IDC_NEXT_MONTH) {
            ShowMonth(m_year, m_month + 1);
            return TRUE;
        }
        // The day cells use ids 2000 to 2041, below the arrows and title at 2100 to 2102, so
        // subtracting the first id gives the cell index.
        if (id >= UINT(IDC_FIRST_DAY) && id < UINT(IDC_FIRST_DAY + CELLS)) {
            ChooseCell(int(id) - IDC_FIRST_DAY);
            return TRUE;
        }
    }
    return CPopupWnd::OnCommand(wParam, lParam);
}

// ---- CDateButton -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDateButton, CMyButton)

BEGIN_MESSAGE_MAP(CDateButton, CMyButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CDateButton::OnCalendarClicked)
    ON_WM_ENABLE()
END_MESSAGE_MAP()

CDateButton::~CDateButton()
{
    // The button may go away while its calendar is open, and the popup would then answer to an
    // owner that no longer exists. The handle is tested because the window may already be gone.
    if (m_hPopup && ::IsWindow(m_hPopup))
        ::DestroyWindow(m_hPopup);  // the popup deletes itself
    m_hPopup = nullptr;
}

CDatePopup* CDateButton::GetOpenPopup() const
{
    if (!m_hPopup || !::IsWindow(m_hPopup))
        return nullptr;
    // The handle is turned into an object anew on each call, so no pointer to a popup that has
    // deleted itself is kept.
    return dynamic_cast<CDatePopup*>(CWnd::FromHandlePermanent(m_hPopup));
}

BOOL CDateButton::Attach(CMyToolTipCtrl* pToolTip, LPCTSTR lpszHint, HWND hButton)
{
    // A second call changes nothing: the first tooltip and hint stay, even if other ones are
    // passed.
    if (GetSafeHwnd())
        return TRUE;  // once
    if (!hButton || !SubclassWindow(hButton))
        return FALSE;
    m_pToolTip = pToolTip;
    m_strHint = lpszHint ? lpszHint : "";
    SetToolkitImage(PIC_CALENDAR);
    // The hint goes with the edit's tip.
    SetTips(m_pToolTip, TRUE, m_strHint, nullptr);
    return TRUE;
}

BOOL CDateButton::Attach(CWnd* pDialog, UINT nIDButton, CMyToolTipCtrl* pToolTip, LPCTSTR lpszHint)
{
    if (!pDialog)
        return FALSE;
    return Attach(pToolTip, lpszHint, ::GetDlgItem(pDialog->GetSafeHwnd(), int(nIDButton)));
}

void CDateButton::DetachButton()
{
    // The tip is removed while the tooltip pointer and the window are still there, as both are
    // given up below.
    SetTips(m_pToolTip, FALSE, nullptr, nullptr);
    m_pToolTip = nullptr;
    m_strHint.Empty();
    if (GetSafeHwnd())
        UnsubclassWindow();
}

CWnd* CDateButton::GetEdit() const
{
    return GetSafeHwnd() ? GetWindow(GW_HWNDPREV) : nullptr;
}

CWnd* CDateButton::GetLabel() const
{
    CWnd* edit = GetEdit();
    CWnd* label = edit ? edit->GetWindow(GW_HWNDPREV) : nullptr;
    return label && label->GetClassName().CompareNoCase("STATIC") == 0 ? label : nullptr;
}

void CDateButton::EnableWithBuddies(BOOL bEnable)
{
    // EnableWindow sends WM_ENABLE before it returns, so OnEnable runs inside this call; the flag
    // keeps it from enabling the edit on its own.
    m_bEnablingBuddies = TRUE;
    if (GetSafeHwnd())
        EnableWindow(bEnable);
    if (CWnd* edit = GetEdit())
        edit->EnableWindow(bEnable);
    if (CWnd* label = GetLabel())
        label->EnableWindow(bEnable);
    m_bEnablingBuddies = FALSE;
}

void CDateButton::OnEnable(BOOL bEnable)
{
    CMyButton::OnEnable(bEnable);
    // Code that enables the button enables its edit too.
    if (!m_bEnablingBuddies && bEnable && !GetOpenPopup())
        if (CWnd* edit = GetEdit())
            edit->EnableWindow(TRUE);
}

BOOL CDateButton::OnCalendarClicked()
{
    if (GetOpenPopup())
        return TRUE;
    CDateYMD date;
    if (CWnd* edit = GetEdit()) {
        CString text;
        edit->GetWindowText(text);
        CDateYMD read;
        // Text that cannot be read leaves date empty, and the calendar then opens at today.
        if (read.SetFromText(text, GetDataEntryDateFormat(), m_bPartialDates))
            date = read;
    }
    EnableWithBuddies(FALSE);
    auto* popup = new CDatePopup;
    if (!popup->Open(this, date)) {
        // Open failed, so the popup has not taken over its own deletion: it is deleted here and
        // the disabled windows are brought back.
        delete popup;
        EnableWithBuddies(TRUE);
        return TRUE;
    }
    m_hPopup = popup->GetSafeHwnd();
    // TRUE marks the reflected click as handled, so the parent does not get it as well.
    return TRUE;
}

void CDateButton::OnPopupAccepted(WPARAM wParam, LPARAM lParam)
{
    // Cleared first, so that code reached through the change message below finds no open calendar.
    m_hPopup = nullptr;
    CDateYMD date = CDatePopup::UnpackDate(wParam, lParam);
    if (CWnd* edit = GetEdit()) {
        edit->SetWindowText(date.Format(GetDataEntryDateFormat()));
        // The parent hears of the change as from typing.
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(edit->GetDlgCtrlID(), EN_CHANGE), LPARAM(edit->GetSafeHwnd()));
    }
    EnableWithBuddies(TRUE);
    // The focus is set after enabling, because a disabled window cannot take it.
    SetFocus();
}

void CDateButton::OnPopupCancelled(WPARAM, LPARAM)
{
    m_hPopup = nullptr;
    EnableWithBuddies(TRUE);
    SetFocus();
}

void DDX_DateButton(CDataExchange* pDX, int nIDC, CDateButton& button, LPCTSTR lpszHint)
{
    // An exchange runs each time the dialog loads or saves its data; after the first attachment
    // this returns at once.
    if (button.IsAttached() || !pDX || !pDX->m_pDlgWnd)
        return;
    button.Attach(pDX->m_pDlgWnd, UINT(nIDC), GetExchangeToolTip(pDX), lpszHint);
}

/*
 * Shows one check box per option and turns the ticks into a bit mask. AddOption gathers the
 * options before the dialog opens. OnInitDialog takes position and spacing from the template's
 * first two boxes, makes the remaining boxes, and only then calls the base class, whose data
 * exchange needs them to exist. A click changes only the boxes; m_dwChecked follows at the next
 * saving exchange. Option i is tied to its box by the id IDC_CHECK_SEL_FIRST + i.
 */
#include "ui/questions/CheckSelDlg.h"

#include "platform/base/Exceptions.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/window/WindowUtil.h"

#include "ui/MyDDX.h"

static_assert(IDC_CHECK_SEL_LAST - IDC_CHECK_SEL_FIRST + 1 == CCheckSelDlg::MAX_OPTIONS, "one box id per option");

IMPLEMENT_DYNAMIC(CCheckSelDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CCheckSelDlg, CMyDialog)
    ON_COMMAND_RANGE(IDC_CHECK_SEL_FIRST, IDC_CHECK_SEL_LAST, &CCheckSelDlg::OnOptionClicked)
END_MESSAGE_MAP()

CCheckSelDlg::CCheckSelDlg(UINT nIDTemplate, CWnd* pParent)
    : CMyDialog(nIDTemplate, pParent), m_strPrompt("Select the option(s) you require:")
{}

CCheckSelDlg::~CCheckSelDlg() = default;

void CCheckSelDlg::SetPrompt(LPCTSTR lpszPrompt)
{
    m_strPrompt = lpszPrompt ? lpszPrompt : "";
}

BOOL CCheckSelDlg::AddOption(LPCTSTR lpszText, DWORD dwValue)
{
    if (GetOptionCount() >= MAX_OPTIONS)
        return FALSE;
    // Texts and values are added in pairs, so one index serves both arrays and the count can be
    // read from the texts alone.
    m_optionTexts.Add(lpszText ? lpszText : "");
    m_optionValues.Add(dwValue);
    return TRUE;
}

CString CCheckSelDlg::GetOptionText(int i) const
{
    if (i < 0 || i >= GetOptionCount())
        AfxThrowInvalidArgException();
    return m_optionTexts[i];
}

DWORD CCheckSelDlg::GetOptionValue(int i) const
{
    if (i < 0 || i >= GetOptionCount())
        AfxThrowInvalidArgException();
    return m_optionValues[i];
}

BOOL CCheckSelDlg::OnInitDialog()
{
    SetDlgItemText(IDC_CHECK_SEL_PROMPT, m_strPrompt);

    CWnd* first = GetDlgItem(IDC_CHECK_SEL_FIRST);
    CWnd* second = GetDlgItem(IDC_CHECK_SEL_SECOND);
    if (!first || !second) {
        EndDialog(3);
        return FALSE;
    }
    CRect r1 = GetWindowRectInParent(first);
    const CRect r2 = GetWindowRectInParent(second);
    // The second box serves only as a measure, so its window goes before the option boxes are
    // made.
    second->DestroyWindow();
    CFont* font = first->GetFont();
    const int pitch = r2.bottom - r1.bottom;

    const int n = GetOptionCount();
    const bool twoColumns = m_nTwoColumnThreshold > 0 && n >= m_nTwoColumnThreshold;
    // An odd count gives the left column the extra box: 5 options make 3 rows, with options 0 to 2
    // on the left and 3 and 4 on the right.
    const int rows = twoColumns ? (n + 1) / 2 : n;
    int colWidth = r2.Width();
    if (twoColumns) {
        // Leaves 5 pixels for the gap: a width of 205 gives two columns of 100.
        colWidth = (r2.Width() - 5) / 2;
        first->MoveWindow(r1.left, r1.top, colWidth, r1.Height());
    }

    CWnd* focus = nullptr;
    if (n > 0) {
        first->SetWindowText(m_optionTexts[0]);
        if (m_optionValues[0] & m_dwDisabled)
            first->EnableWindow(FALSE);
        else
            focus = first;
    } else {
        first->ShowWindow(SW_HIDE);
    }

    CWnd* previous = first;
    m_boxes.clear();
    for (int i = 1; i < n; ++i) {
        const bool left = i < rows;
        const int row = left ? i : i - rows;
        const int x = left ? r1.left : r2.right - colWidth;
        const int y = r1.top + row * pitch;
        const bool disabled = (m_optionValues[i] & m_dwDisabled) != 0;
        auto box = std::make_unique<CMyButton>();
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | (disabled ? WS_DISABLED : 0);
        if (!box->Create(m_optionTexts[i], style, CRect(x, y, x + colWidth, y + r1.Height()), this,
                         UINT(IDC_CHECK_SEL_FIRST + i))) {
            EndDialog(3);
            return FALSE;
        }
        // Tab order follows the z-order, so each box is put right behind the one before it.
        box->SetWindowPos(previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // The system gives the dialog font only to controls from the template, so a box made here
        // needs it set.
        box->SetFont(font);
        if (!disabled)
            focus = box.get();
        previous = box.get();
        m_boxes.push_back(std::move(box));
    }

    // Everything below the first column's boxes moves down by what the column gained.
    const int grow = rows > 1 ? (rows - 1) * pitch : 0;
    // The template already has room for one row; 3 rows at a pitch of 20 add 40.
    if (grow > 0) {
        for (int id : {IDOK, IDCANCEL, int(ID_HELP)})
            if (CWnd* w = GetDlgItem(id)) {
                CRect r = GetWindowRectInParent(w);
                w->MoveWindow(r.left, r.top + grow, r.Width(), r.Height());
            }
        if (CWnd* prompt = GetDlgItem(IDC_CHECK_SEL_PROMPT)) {
            CRect r = GetWindowRectInParent(prompt);
            // A prompt above the boxes stays put; only one below them has to make room.
            if (r.top > r1.top) {
                prompt->MoveWindow(r.left, r.top + grow, r.Width(), r.Height());
            }
        }
        CRect c;
        GetClientRect(&c);
        SetWindowPos(nullptr, 0, 0, c.Width(), c.Height() + grow, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    CMyDialog::OnInitDialog();
    if (focus) {
        focus->SetFocus();
        return FALSE;
    }
    return TRUE;
}

void CCheckSelDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    for (int i = 0; i < GetOptionCount(); ++i)
        if (GetDlgItem(IDC_CHECK_SEL_FIRST + i))
            DDX_CheckBit(pDX, IDC_CHECK_SEL_FIRST + i, m_dwChecked, m_optionValues[i]);
}

void CCheckSelDlg::OnOptionClicked(UINT nID)
{
    const int i = int(nID) - IDC_CHECK_SEL_FIRST;
    if (i < 0 || i >= GetOptionCount() || IsDlgButtonChecked(int(nID)) != BST_CHECKED)
        return;
    const DWORD v = m_optionValues[i];
    for (INT_PTR m = 0; m < m_exclusionMasks.GetSize(); ++m) {
        const DWORD mask = m_exclusionMasks[m];
        if (!(mask & v))
            continue;
        // With mask 7 and options 1, 2 and 4, ticking 2 leaves 5 here, so 1 and 4 are unticked. An
        // option of several bits is left alone.
        const DWORD others = mask & ~v;
        for (int k = 0; k < GetOptionCount(); ++k) {
            const DWORD vk = m_optionValues[k];
            // Exactly one of the mask's other bits.
            if (vk != 0 && (vk & (vk - 1)) == 0 && (vk & others))
                CheckDlgButton(IDC_CHECK_SEL_FIRST + k, BST_UNCHECKED);
        }
    }
}

/*
 * Builds what the list and matrix result dialogs have in common. A derived dialog calls
 * CreateResultArea, which takes the placeholder's rectangle, lets LayoutResultTexts fit the texts
 * around it and then calls back the derived CreateResultWindow to fill what is left. The summary
 * and notes must be set before that call, because they are read only there. RestorePlacement comes
 * after it, since the layout starts from the template's size. When the dialog is destroyed its
 * placement is written back under the same key.
 */
#include "population/window/PopResultDisplayDlg.h"

#include "platform/base/Settings.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowDC.h"

#include "resources/population/ids/PopResults.h"

#include "foundation/MsgBox.h"

#include "ui/layout/SplitterWndForDlg.h"

#include "population/Pop.h"
#include "population/window/PopTabbedTextWnd.h"

#include <algorithm>
#include <cstdio>

BEGIN_MESSAGE_MAP(CPopDisplayDlg, CMyDialog)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPopDisplayDlg::CPopDisplayDlg(UINT nTemplate, BOOL bWithDetails, const CPop& pop, LPCTSTR stateKey,
                               LPCTSTR placementKey, CWnd* pParent)
    : CMyDialog(nTemplate, pParent), m_strPlacementKey(placementKey ? placementKey : ""),
      m_strWarning(GetPopResultsWarning(pop.GetUnreliableEnts())), m_bWithDetails(bWithDetails)
{
    // With "PDD_IKM_LIST" the keys become "PDD_IKM_LIST_DLG" and "PDD_IKM_LIST_DATAWND"; a null or
    // empty state key leaves both empty.
    if (stateKey && *stateKey) {
        m_strDlgKey = CString(stateKey) + "_DLG";
        m_strDataWndKey = CString(stateKey) + "_DATAWND";
    }
}

// Defined here because unique_ptr needs the complete splitter and details classes to delete them,
// and the header only declares their names.
CPopDisplayDlg::~CPopDisplayDlg() = default;

bool CPopDisplayDlg::CreateResultWnd(CWnd& wnd, DWORD dwExtraStyle, CWnd* pParent, const CRect& rect, UINT nID)
{
    // Windows sends double-click messages only to a class with CS_DBLCLKS; without it a double
    // click would arrive as two single ones.
    return wnd.CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(CS_DBLCLKS), "",
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | dwExtraStyle, rect, pParent, nID) != FALSE;
}

bool CPopDisplayDlg::CreateResultArea(UINT nResultId)
{
    CWnd* pArea = GetDlgItem(IDC_POP_RESULT_AREA);
    CRect area;
    if (pArea) {
        pArea->GetWindowRect(&area);
        ScreenToClient(&area);
        pArea->ShowWindow(SW_HIDE);
    }
    // May change the area's bottom edge, so it must run before a window takes its size from the
    // area.
    LayoutResultTexts(area);
    UINT nAreaId = nResultId;
    bool made = false;
    if (m_bWithDetails) {
        m_pSplitter = std::make_unique<CSplitterWndForDlg>();
        m_pDetails = std::make_unique<CPopTabbedTextWnd>();
        // Read before the splitter exists: once it does, the entry would also become the
        // column's minimum width.
        const int width = m_pSplitter->SetProfileEntry(
            "Preferences", m_strPlacementKey.IsEmpty() ? CString() : m_strPlacementKey + "_SplitPos",
            GetPopDefaultSplitPos(area.Width()));
        if (m_pSplitter->CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, IDC_POP_RESULT_SPLITTER)) {
            m_pSplitter->SetColumnInfo(0, width, 20);
            m_pSplitter->MoveWindow(&area);
            // The stored width divides the area: in one 600 wide with a width of 400, the list or
            // matrix gets 0 to 400 and the details 400 to 600.
            const CRect left(0, 0, width, area.Height());
            const CRect right(width, 0, area.Width(), area.Height());
            // A static splitter finds its panes by the ids of IdFromRowCol, so the result window
            // gets that id here and nResultId goes unused.
            made = CreateResultWindow(m_pSplitter.get(), left, UINT(m_pSplitter->IdFromRowCol(0, 0))) &&
                   m_pDetails->CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, right,
                                        m_pSplitter.get(), UINT(m_pSplitter->IdFromRowCol(0, 1)));
            if (made) {
                m_pSplitter->SetColumnInfo(0, width, 20);
                m_pSplitter->RecalcLayout();
            }
        }
        nAreaId = IDC_POP_RESULT_SPLITTER;
    } else {
        made = CreateResultWindow(this, area, nResultId);
    }
    if (!made) {
        // Nothing can be shown: say so rather than close without a word.
        WarningMsgCaption(GetCaption(), "The result window could not be made.");
        return false;
    }
    AddControl(nAreaId, RC_RIGHT_MOVE | RC_BOTTOM_MOVE);
    UpdateDetailsPane();
    return true;
}

void CPopDisplayDlg::ShowDetails(CPopTabbedText& text)
{
    if (m_pDetails && m_pDetails->GetSafeHwnd())
        m_pDetails->SetText(text, TRUE);
}

// Works in client coordinates and changes area to the rectangle left for the result window. The
// warning goes first and pushes everything above it up; then the place of an empty summary or
// notes is given back to the area.
void CPopDisplayDlg::LayoutResultTexts(CRect& area)
{
    SetDlgItemText(IDC_POP_RESULT_SUMMARY, m_strSummary);
    SetDlgItemText(IDC_POP_RESULT_NOTES, m_strNotes);
    CWnd* pSummary = GetDlgItem(IDC_POP_RESULT_SUMMARY);
    CWnd* pNotes = GetDlgItem(IDC_POP_RESULT_NOTES);
    CWnd* pWarning = GetDlgItem(IDC_POP_RESULT_WARNING);
    if (!pSummary || !pNotes)
        return;
    CRect rcSummary, rcNotes;
    pSummary->GetWindowRect(&rcSummary);
    ScreenToClient(&rcSummary);
    pNotes->GetWindowRect(&rcNotes);
    ScreenToClient(&rcNotes);
    if (pWarning && m_strWarning.IsEmpty()) {
        pWarning->ShowWindow(SW_HIDE);
    } else if (pWarning) {
        // The warning takes its place above the buttons, grown upwards to show its whole text
        // (a longer one scrolls once it has taken half of the result window's height); the
        // texts and the result window move up to make room for it, so that the dialog keeps
        // its size.
        CString text = m_strWarning;
        // An edit control breaks lines at "\r\n" only; the measuring below uses the unchanged
        // text, as DrawText takes a bare "\n".
        text.Replace("\n", "\r\n");
        pWarning->SetWindowText(text);
        CRect rcWarning, client;
        pWarning->GetWindowRect(&rcWarning);
        ScreenToClient(&rcWarning);
        pWarning->GetClientRect(&client);
        const int margin = 4;  // the edit's own, on each side
        CRect need(0, 0, std::max(1, int(client.Width() - GetSystemMetrics(SM_CXVSCROLL) - 2 * margin)), 0);
        {
            CClientDC dc(pWarning);
            CFont* pOld = dc.SelectObject(pWarning->GetFont());
            // DT_CALCRECT draws nothing and only sets the height of need for the wrapped text;
            // DT_NOPREFIX keeps an "&" as a character.
            dc.DrawText(m_strWarning, &need, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
            dc.SelectObject(pOld);
        }
        const int frame = std::max(4, int(rcWarning.Height() - client.Height()));
        const int wanted = need.Height() + 2 * margin + frame;
        const int gap = rcNotes.top - rcSummary.bottom;
        // How far the notes reach into the warning's template place, keeping the gap between
        // summary and notes. With a gap of 6, notes ending at 300 and a warning starting at 290,
        // dy is 300 - (290 - 6) = 16.
        int dy = std::max(0, int(rcNotes.bottom - (rcWarning.top - gap)));
        // The whole shift stays within half the area: at a height of 400 and dy 16, at most 184 is
        // left to grow. Zero or less leaves the warning's size alone.
        const int grow = std::min(wanted - rcWarning.Height(), area.Height() / 2 - dy);
        if (grow > 0) {
            rcWarning.top -= grow;
            pWarning->MoveWindow(&rcWarning);
            dy += grow;
        }
        rcSummary.OffsetRect(0, -dy);
        rcNotes.OffsetRect(0, -dy);
        pSummary->MoveWindow(&rcSummary);
        pNotes->MoveWindow(&rcNotes);
        area.bottom -= dy;
        AddControl(IDC_POP_RESULT_WARNING, RC_RIGHT_MOVE | RC_TOP_MOVE | RC_BOTTOM_MOVE);
    }
    // With only a summary, it moves down into the notes' place and the area grows by the same
    // distance: bottoms at 270 and 300 give 30.
    const bool summary = !m_strSummary.IsEmpty(), notes = !m_strNotes.IsEmpty();
    if (!summary && !notes) {
        pSummary->ShowWindow(SW_HIDE);
        pNotes->ShowWindow(SW_HIDE);
        area.bottom = rcNotes.bottom;
    } else if (!summary) {
        pSummary->ShowWindow(SW_HIDE);
        area.bottom = rcSummary.bottom;
    } else if (!notes) {
        pNotes->ShowWindow(SW_HIDE);
        const int dy = rcNotes.bottom - rcSummary.bottom;
        rcSummary.OffsetRect(0, dy);
        pSummary->MoveWindow(&rcSummary);
        area.bottom += dy;
    }
    if (summary)
        AddControl(IDC_POP_RESULT_SUMMARY, RC_RIGHT_MOVE | RC_TOP_MOVE | RC_BOTTOM_MOVE);
    if (notes)
        AddControl(IDC_POP_RESULT_NOTES, RC_RIGHT_MOVE | RC_TOP_MOVE | RC_BOTTOM_MOVE);
}

// Call it while the dialog still has its template size, because the current size serves as the
// lower limit.
void CPopDisplayDlg::RestorePlacement()
{
    if (m_strPlacementKey.IsEmpty())
        return;
    const CString text = CProfile::Get().GetProfileString("Preferences", m_strPlacementKey, "");
    int x = 0, y = 0, cx = 0, cy = 0;
    if (std::sscanf(text, "%d,%d,%d,%d", &x, &y, &cx, &cy) != 4)
        return;
    CRect current;
    GetWindowRect(&current);
    // A size smaller than the template's is never restored; a damaged one is not taken.
    cx = std::max(cx, current.Width());
    cy = std::max(cy, current.Height());
    // Negative positions are valid, as a monitor left of or above the primary one has them.
    if (cx > 20000 || cy > 20000 || x < -20000 || x > 20000 || y < -20000 || y > 20000)
        return;
    MoveWindow(x, y, cx, cy);
}

void CPopDisplayDlg::SavePlacement()
{
    if (m_strPlacementKey.IsEmpty() || !m_hWnd)
        return;
    CRect rect;
    GetWindowRect(&rect);
    CString text;
    text.Format("%d,%d,%d,%d", rect.left, rect.top, rect.Width(), rect.Height());
    CProfile::Get().WriteProfileString("Preferences", m_strPlacementKey, text);
}

void CPopDisplayDlg::OnSize(UINT nType, int cx, int cy)
{
    CMyDialog::OnSize(nType, cx, cy);
    if (m_pSplitter && m_pSplitter->GetSafeHwnd())
        m_pSplitter->RecalcLayout();
}

void CPopDisplayDlg::OnDestroy()
{
    // Saved first, while the window still has a rectangle to read.
    SavePlacement();
    CMyDialog::OnDestroy();
}

// Map: the form window (layout, painting, mouse), the shared commands and their table, the view
// (child window, context menu, copy, save).
#include "forms/window/LineFormView.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"

#include "resources/app/ids/RecordViewCommands.h"
#include "resources/forms/ids/TextFormDialogs.h"

#include "foundation/FileKinds.h"
#include "foundation/TextLines.h"
#include "foundation/window/ShellOpen.h"

#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "registers/Reg.h"

#include "ui/BrowseFile.h"
#include "ui/CmdTable.h"

#include "typeset/TextStyle.h"

#include <algorithm>
#include <string>

// ==== CLineFormWnd =============================================================================

IMPLEMENT_DYNAMIC(CLineFormWnd, CFormWnd)

namespace {
// The colour the title is drawn in.
constexpr COLORREF kTitleColour = RGB(0, 0, 128);
// The smallest page: 80 average characters by 30 lines.
constexpr int kMinPageChars = 80;
constexpr int kMinPageLines = 30;
}  // namespace

void CLineFormWnd::ResetLayout()
{
    // The cleared flag makes the next OnDraw run Layout again. m_bWasLaidOut is left alone,
    // because Layout still needs to know whether scroll sizes from an earlier page are in force.
    m_bLaidOut = FALSE;
    m_nChangeCountSeen = -1;
}

// Line breaks go between the lines and not after the last: "a" and "b" give "a\r\nb", and no lines
// give an empty string.
CString CLineFormWnd::GetText() const
{
    CString text;
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += m_lines[i];
    }
    return text;
}

COLORREF CLineFormWnd::GetPageColour() const
{
    // The paper is white unless the text is exactly white, which would vanish on it; then it is
    // black.
    return m_textColour == RGB(255, 255, 255) ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

// Turns the record and the form's definition into measured lines, a font and a page size. It
// starts by emptying the earlier result, so a return of FALSE leaves no lines behind. OnDraw
// relies on m_lines and m_extents having one entry each per line.
BOOL CLineFormWnd::Layout(CDC* pDC)
{
    const BOOL bWasLaidOut = m_bWasLaidOut;
    m_bLaidOut = FALSE;
    m_strTitle.Empty();
    m_lines.RemoveAll();
    m_extents.RemoveAll();
    // The common way out when there is nothing to show. The scroll sizes are reset only if the
    // previous layout had set real ones, so repeated failures do not keep resetting them.
    auto nothing = [&] {
        if (bWasLaidOut)
            SetScrollSizes(1, 1);
        m_bWasLaidOut = FALSE;
        return FALSE;
    };
    if (!m_pReg)
        return nothing();
    // The count is noted before the record is read, so a layout that fails further down has still
    // taken note of this state of the register.
    m_nChangeCountSeen = m_pReg->GetChangeCounter();
    if (m_nEntry == ENTRY_NONE || !m_pReg->IsEntAllocated(m_nEntry))
        return nothing();
    // The record is not read while the document holds its display lock (it may be half
    // changed); the refresh after the lock, or its release, lays it out.
    if (WaitsForUnlock())
        return nothing();

    CString definition;
    if (m_bByName) {
        if (!LookUpDefinition(m_strFormName, definition))
            return nothing();
    } else {
        definition = m_strFormDefinition;
    }
    // MakeLines fills m_lines and may set m_strTitle; both were emptied above. An empty definition
    // is treated like one that fails.
    if (definition.IsEmpty() || !MakeLines(definition))
        return nothing();
    m_margins = CRect(kMargin, kMargin, kMargin, kMargin);

    CTextStyle style;
    GetPageStyle(style);
    LOGFONT lf{};
    // The font object is used again for every layout, so the old GDI font has to go before a new
    // one is created in it.
    m_font.DeleteObject();
    style.CreateFont(pDC, lf, m_font, &m_tm, 1.0);
    // The automatic colour is resolved to a real one here, as GetPageColour compares m_textColour
    // with white.
    m_textColour = style.m_effects.m_colour == AUTO_COLOUR ? GetAutoTextColour(pDC) : style.m_effects.m_colour;

    CFont* old = pDC->SelectObject(&m_font);
    int width = 0, height = 0;
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        // An empty line is measured as one space, so it keeps a height of its own and the lines
        // below it move down.
        const CSize extent = pDC->GetTextExtent(m_lines[i].IsEmpty() ? CString(" ") : m_lines[i]);
        m_extents.Add(extent);
        width = std::max(width, int(extent.cx));
        height += int(extent.cy);
    }
    m_titleExtent = CSize(0, 0);
    if (!m_strTitle.IsEmpty()) {
        m_titleExtent = pDC->GetTextExtent(m_strTitle);
        width = std::max(width, int(m_titleExtent.cx));
        // Half the title's height is left free below it: a title 16 high takes 24. OnDraw advances
        // by the same sum, and the two must agree or the last lines would run past the page.
        height += int(m_titleExtent.cy) + int(m_titleExtent.cy) / 2;
    }
    pDC->SelectObject(old);
    const int lineHeight = int(m_tm.tmHeight + m_tm.tmExternalLeading);
    m_page =
        CSize(std::max(width, kMinPageChars * int(m_tm.tmAveCharWidth)), std::max(height, kMinPageLines * lineHeight));
    SetScrollSizes(m_page.cx + m_margins.left + m_margins.right, m_page.cy + m_margins.top + m_margins.bottom);
    m_bLaidOut = TRUE;
    m_bWasLaidOut = TRUE;
    return TRUE;
}

void CLineFormWnd::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    // Layout needs a device context to measure with, so it is put off until the first paint after
    // a reset. When it fails, the flag stays clear and the next paint tries again over a plain
    // background.
    if (!m_bLaidOut) {
        pDC->FillSolidRect(&client, face);
        if (!Layout(pDC))
            return;
    }
    const CPoint scroll = GetScrollPosition();
    // From here on drawing is in page coordinates, with the page's top left corner at 0, 0.
    pDC->SetViewportOrg(-scroll.x, -scroll.y);
    const CRect page(0, 0, m_page.cx + m_margins.left + m_margins.right, m_page.cy + m_margins.top + m_margins.bottom);
    // What the page leaves of the client area.
    CRect area = client;
    // The client rectangle is moved into page coordinates too: scrolled down by 100, a client area
    // 300 high covers 100 to 400.
    area.OffsetRect(scroll);
    if (area.right > page.right)
        pDC->FillSolidRect(CRect(page.right, area.top, area.right, area.bottom), face);
    // The strip below ends at the page's right edge, since the strip on the right already covers
    // the corner.
    if (area.bottom > page.bottom)
        pDC->FillSolidRect(CRect(area.left, page.bottom, std::min(area.right, page.right), area.bottom), face);
    const COLORREF paper = GetPageColour();
    pDC->FillSolidRect(&page, paper);
    // The page's edge, inset by 2 and 4 pixels.
    CRect frame = page;
    frame.DeflateRect(2, 2);
    pDC->Draw3dRect(&frame, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DSHADOW));
    frame.DeflateRect(2, 2);
    pDC->Draw3dRect(&frame, GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_3DFACE));

    CFont* old = pDC->SelectObject(&m_font);
    int y = m_margins.top;
    if (!m_strTitle.IsEmpty()) {
        // The title's clip runs to the right margin and is filled with the paper colour, while a
        // line's clip further down is just as wide as its text.
        const CRect clip(m_margins.left, y, page.right - m_margins.right, y + m_titleExtent.cy);
        pDC->SetBkColor(paper);
        pDC->SetTextColor(kTitleColour);
        pDC->ExtTextOut(m_margins.left, y, ETO_CLIPPED | ETO_OPAQUE, &clip, m_strTitle, nullptr);
        y += int(m_titleExtent.cy) + int(m_titleExtent.cy) / 2;
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_textColour);
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        const CSize extent = m_extents[i];
        // Lines outside the visible area are not drawn, but y still advances by their heights, so
        // the others land where Layout measured them.
        if (y + extent.cy >= area.top && y <= area.bottom) {
            const CRect clip(m_margins.left, y, m_margins.left + extent.cx, y + extent.cy);
            const BOOL bSpace = m_bDrawBlankAsSpace && m_lines[i].IsEmpty();
            pDC->ExtTextOut(m_margins.left, y, ETO_CLIPPED, &clip, bSpace ? CString(" ") : m_lines[i], nullptr);
        }
        y += int(extent.cy);
    }
    pDC->SelectObject(old);
}

// Reports mouse buttons and context menu requests to the parent as a record of four ints: kind (1
// to 6), key flags, x and y. Other messages go straight to the base. The parent's WindowProc tests
// these kind numbers, so the two must change together.
LRESULT CLineFormWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    int kind = 0;
    switch (message) {
    case WM_LBUTTONDOWN:
        kind = 1;
        break;
    case WM_LBUTTONUP:
        kind = 2;
        break;
    case WM_RBUTTONDOWN:
        kind = 3;
        break;
    case WM_RBUTTONUP:
        kind = 4;
        break;
    case WM_LBUTTONDBLCLK:
        kind = 5;
        break;
    case WM_CONTEXTMENU:
        kind = 6;
        break;
    default:
        return CFormWnd::WindowProc(message, wParam, lParam);
    }
    // The window's own handling first (the scroll window's panning for the left button).
    const LRESULT result = kind == 6 ? 0 : CFormWnd::WindowProc(message, wParam, lParam);
    // The casts to short keep the sign, which the -1, -1 of a keyboard request depends on.
    // Positions are in this window's client coordinates for the buttons, but in screen coordinates
    // for kind 6.
    int record[4] = {kind, int(wParam), short(LOWORD(lParam)), short(HIWORD(lParam))};
    if (kind == 6) {
        // WM_CONTEXTMENU carries a window handle in wParam, not key flags, so the flags are
        // rebuilt from the keyboard's state.
        record[1] = (GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) | (GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0);
    }
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(m_nMouseMessage, 0, LPARAM(record));
    return result;
}

// ==== Commands ===================================================================================

namespace {

class CLineFormViewCopyCmd : public CLineFormViewCmd<CLineFormView> {
public:
    using CLineFormViewCmd::CLineFormViewCmd;
    void Execute() override { m_pOwner->CopyToClipboard(); }
};

class CLineFormViewSaveAsCmd : public CLineFormViewCmd<CLineFormView> {
public:
    using CLineFormViewCmd::CLineFormViewCmd;
    void Execute() override { m_pOwner->SaveAs(); }
};

const SCmdRow<CLineFormView> kLineFormMenu[] = {
    {ID_TEXT_FORM_COPY, &Make<CLineFormViewCopyCmd>},
    {ID_FORM_SAVE_AS, &Make<CLineFormViewSaveAsCmd>},
};
const CCmdTable<CLineFormView> kLineFormTables[] = {kLineFormMenu};

}  // namespace

// ==== CLineFormView ==============================================================================

IMPLEMENT_DYNAMIC(CLineFormView, CEntFormView)

void CLineFormView::UpdateStatusText()
{
    SetPaneText(kDocumentPaneId, m_pszKind);
    CEntFormView::UpdateStatusText();
}

void CLineFormView::CreateFormWnd()
{
    CLineFormWnd& wnd = GetFormWnd();
    // Several paths call this, and whichever comes first with the view's window in place creates
    // the child; later calls do nothing.
    if (wnd.GetSafeHwnd() || !GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    wnd.CreateEx(WS_EX_CLIENTEDGE, CFormWnd::GetWndClass(), m_pszWndName, WS_CHILD | WS_VISIBLE | WS_BORDER, client,
                 this, m_nWndID);
    // The same sizes Layout falls back to when it has nothing to show, in force until a form has
    // been laid out.
    wnd.SetScrollSizes(1, 1);
    RecalcLayout();
}

void CLineFormView::OnInitialUpdate()
{
    CreateFormWnd();
    CEntFormView::OnInitialUpdate();
}

BOOL CLineFormView::ApplyLayout(int left, int top, int right, int bottom)
{
    // A right or bottom edge before its opposite is pulled up to it: left 10 and right 4 give a
    // width of 0, not a negative one.
    if (GetFormWnd().GetSafeHwnd())
        GetFormWnd().MoveWindow(CRect(left, top, std::max(left, right), std::max(top, bottom)), TRUE);
    return TRUE;
}

void CLineFormView::OnRegisterAttached()
{
    CreateFormWnd();
    CEntFormView::OnRegisterAttached();
}

void CLineFormView::OnRecordChanged()
{
    // The base goes first, and the record is then taken from the view as the base leaves it.
    // ENTRY_NONE makes the form window's Layout end with an empty pane.
    CEntFormView::OnRecordChanged();
    GetFormWnd().SetRecord(m_pReg, HasDisplayedRecord() ? m_nEntry : ENTRY_NONE);
}

void CLineFormView::ShowForm(const CString& name)
{
    CreateFormWnd();
    CLineFormWnd& wnd = GetFormWnd();
    wnd.SetFormName(name, FALSE);
    // Set before SetRecord, because the record is often the one already shown and only the form
    // has changed.
    wnd.m_bForceRefresh = TRUE;
    wnd.SetRecord(m_pReg, HasDisplayedRecord() ? m_nEntry : ENTRY_NONE);
    UpdateStatusText();
}

BOOL CLineFormView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (RouteCmdTables(CCmdTables<CLineFormView>(kLineFormTables), this, nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CEntFormView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CLineFormView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The pointer is to the form window's stack and is read only within this call. Kinds other
    // than 3 and 6 are taken without action.
    if (message == m_nMouseMessage && lParam) {
        const int* record = reinterpret_cast<const int*>(lParam);
        if (record[0] == 3 || record[0] == 6) {
            CPoint point(record[2], record[3]);
            if (record[0] == 3) {
                // A right button press comes in the form window's client coordinates, so that
                // window converts them, not this view. Kind 6 is in screen coordinates already.
                GetFormWnd().ClientToScreen(&point);
            } else if (point.x < 0 || point.y < 0) {
                // From the keyboard: the middle of the view.
                CRect client;
                GetClientRect(&client);
                point = client.CenterPoint();
                ClientToScreen(&point);
            }
            ShowContextMenu(point);
        }
        return 0;
    }
    return CEntFormView::WindowProc(message, wParam, lParam);
}

void CLineFormView::ShowContextMenu(CPoint ptScreen)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    AppendFormEntries(menu);
    AppendRecordMenu(menu, m_pReg, HasDisplayedRecord() ? m_nEntry : ENTRY_NONE);
    // The choice comes back as a return value, with 0 for a menu closed without one, and is routed
    // by hand below.
    const UINT chosen = TrackContextMenu(menu, ptScreen);
    if (chosen == 0)
        return;
    // The view's own command route is tried first, including a derived view's tables. What it does
    // not handle goes to the parent window as an ordinary command.
    if (!OnCmdMsg(chosen, CN_COMMAND, nullptr, nullptr))
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_COMMAND, chosen);
}

BOOL CLineFormView::IsFormShown()
{
    CReg* pReg = GetReg();
    const CConfigObjectMapMgr* pForms = pReg ? pReg->GetUserFormMapMgr(GetFormType()) : nullptr;
    // A register without any form of this kind counts as showing none, even with a record
    // displayed.
    return HasDisplayedRecord() && pForms && pForms->m_definitions.GetCount() > 0 && GetFormWnd().IsLaidOut();
}

void CLineFormView::CopyToClipboard()
{
    if (GetFormWnd().IsLaidOut())
        CopyTextToClipboard(this, GetFormWnd().GetText());
}

// Asks for a path and writes the shown lines there. nPathSetting names the register's value that
// remembers the path, nKind is the kind the dialog is opened for, and nLinesKind is what the lines
// themselves are.
void CLineFormView::SaveLinesAs(int nPathSetting, int nKind, int nLinesKind)
{
    if (!GetFormWnd().IsLaidOut() || !m_pReg)
        return;
    CRegDocSettings* pSettings = m_pReg->GetDoc() ? m_pReg->GetDoc()->GetSettings() : nullptr;
    const CString last = pSettings ? pSettings->GetRegValue(m_pReg->GetRegNo(), nPathSetting) : CString();
    CBrowseFileDlg dlg(FALSE, "Save Form As", nKind, nullptr, last, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       AfxGetMainWnd() ? AfxGetMainWnd() : this);
    // The lines are of their own kind whatever kind the form names, so that kind is offered
    // beside it.
    std::string filter;
    if (nKind != nLinesKind) {
        CString own = MakeFileKindFilter(nKind);
        const CString anyFile = MakeFileKindFilter(FILEKIND_ALL);
        // The any-file entry is cut from the end of the first filter so that it does not stand in
        // the middle of the joined list. If both filters end with it, "A, any" and "B, any" become
        // "A, B, any".
        if (own.Right(anyFile.GetLength()) == anyFile)
            own = own.Left(own.GetLength() - anyFile.GetLength());
        filter = LPCTSTR(own + MakeFileKindFilter(nLinesKind));
        // The dialog's structure wants NULs between the entries and two at the end. The
        // std::string can hold them, a closing '|' becomes the first of the last two and c_str()
        // adds the second. The string is declared outside this block because the dialog keeps only
        // the pointer until DoModal.
        std::replace(filter.begin(), filter.end(), '|', '\0');
        dlg.GetOFN().lpstrFilter = filter.c_str();
    }
    if (dlg.DoModal() != IDOK)
        return;
    const CString path = dlg.GetChosenPath();
    // The path is remembered before the file is written, so it is offered again even if writing
    // fails. Cancelling the dialog leaves the old one.
    if (pSettings)
        pSettings->SetRegValue(m_pReg->GetRegNo(), nPathSetting, path);
    // The extension the user chose decides the format, and nLinesKind steps in when it gives no
    // known kind.
    const int fileKind = GetFileKindFromExtension(path);
    WriteLinesToFile(GetFormWnd().GetLines(), path, fileKind > 0 ? fileKind : nLinesKind);
}

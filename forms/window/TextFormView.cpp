// Map: the form window (layout, painting, mouse), the view (child window, context menu,
// commands), the commands' table, the installation.
#include "forms/window/TextFormView.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"

#include "resources/app/ids/RecordViewCommands.h"
#include "resources/forms/ids/TextFormDialogs.h"

#include "foundation/FileKinds.h"
#include "foundation/MsgBox.h"
#include "foundation/TextLines.h"
#include "foundation/window/ShellOpen.h"

#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "registers/Reg.h"
#include "registers/window/UserFormsDlg.h"

#include "ui/BrowseFile.h"
#include "ui/Cmd.h"
#include "ui/CmdTable.h"

#include "forms/window/TextFormDlgs.h"
#include "forms/window/TextFormPrintDlg.h"
#include "forms/window/TextPrintRunner.h"
#include "typeset/TextStyle.h"

#include <algorithm>
#include <string>

// ==== CTextFormWnd =============================================================================

IMPLEMENT_DYNAMIC(CTextFormWnd, CFormWnd)

namespace {
// The colour the title is drawn in.
constexpr COLORREF kTitleColour = RGB(0, 0, 128);
// The smallest page: 80 average characters by 30 lines.
constexpr int kMinPageChars = 80;
constexpr int kMinPageLines = 30;
// Where the path last used by Save Form As is kept among the register's values.
constexpr int kSaveAsPathSetting = 1;
}  // namespace

void CTextFormWnd::ResetLayout()
{
    m_bLaidOut = FALSE;
    m_nChangeCountSeen = -1;
}

CString CTextFormWnd::GetBodyText() const
{
    CString text;
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += m_lines[i];
    }
    return text;
}

COLORREF CTextFormWnd::GetPageColour() const
{
    return m_textColour == RGB(255, 255, 255) ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

BOOL CTextFormWnd::Layout(CDC* pDC)
{
    const BOOL bWasLaidOut = m_bWasLaidOut;
    m_bLaidOut = FALSE;
    m_strTitle.Empty();
    m_lines.RemoveAll();
    m_extents.RemoveAll();
    auto nothing = [&] {
        if (bWasLaidOut)
            SetScrollSizes(1, 1);
        m_bWasLaidOut = FALSE;
        return FALSE;
    };
    if (!m_pReg)
        return nothing();
    m_nChangeCountSeen = m_pReg->GetChangeCounter();
    if (m_nEntry == ENTRY_NONE || !m_pReg->IsEntAllocated(m_nEntry))
        return nothing();

    CString definition;
    if (m_bByName) {
        if (!LookUpTextFormDefinition(*m_pReg, m_strFormName, m_bUserForms, definition))
            return nothing();
    } else {
        definition = m_strFormDefinition;
    }
    if (definition.IsEmpty() || !m_form.LoadFromString(definition))
        return nothing();

    m_strTitle = ExpandTextFormTemplate(*m_pReg, m_nEntry, m_form.m_data.m_strTitle);
    MakeTextFormDisplayLines(ExpandTextFormTemplate(*m_pReg, m_nEntry, m_form.m_strText),
                             m_form.m_data.m_nMaxLineLength, m_lines);
    m_margins = CRect(kMargin, kMargin, kMargin, kMargin);

    CTextStyle style;
    GetTextFormStyle(m_pReg->GetDoc(), style);
    LOGFONT lf{};
    m_font.DeleteObject();
    style.CreateFont(pDC, lf, m_font, &m_tm, 1.0);
    m_textColour = style.m_effects.m_colour == AUTO_COLOUR ? GetAutoTextColour(pDC) : style.m_effects.m_colour;

    CFont* old = pDC->SelectObject(&m_font);
    int width = 0, height = 0;
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        const CSize extent = pDC->GetTextExtent(m_lines[i].IsEmpty() ? CString(" ") : m_lines[i]);
        m_extents.Add(extent);
        width = std::max(width, int(extent.cx));
        height += int(extent.cy);
    }
    m_titleExtent = CSize(0, 0);
    if (!m_strTitle.IsEmpty()) {
        m_titleExtent = pDC->GetTextExtent(m_strTitle);
        width = std::max(width, int(m_titleExtent.cx));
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

void CTextFormWnd::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    if (!m_bLaidOut) {
        pDC->FillSolidRect(&client, face);
        if (!Layout(pDC))
            return;
    }
    const CPoint scroll = GetScrollPosition();
    pDC->SetViewportOrg(-scroll.x, -scroll.y);
    const CRect page(0, 0, m_page.cx + m_margins.left + m_margins.right, m_page.cy + m_margins.top + m_margins.bottom);
    // What the page leaves of the client area.
    CRect area = client;
    area.OffsetRect(scroll);
    if (area.right > page.right)
        pDC->FillSolidRect(CRect(page.right, area.top, area.right, area.bottom), face);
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
        if (y + extent.cy >= area.top && y <= area.bottom) {
            const CRect clip(m_margins.left, y, m_margins.left + extent.cx, y + extent.cy);
            pDC->ExtTextOut(m_margins.left, y, ETO_CLIPPED, &clip, m_lines[i], nullptr);
        }
        y += int(extent.cy);
    }
    pDC->SelectObject(old);
}

LRESULT CTextFormWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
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
    int record[4] = {kind, int(wParam), short(LOWORD(lParam)), short(HIWORD(lParam))};
    if (kind == 6) {
        record[1] = (GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) | (GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0);
    }
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_TEXTFORM_MOUSE, 0, LPARAM(record));
    return result;
}

// ==== Commands ===================================================================================

namespace {

// A record shown, a form of the kind, and the form window laid out.
class CTextFormViewRequiresRealizedEntCmd : public CCmd<CTextFormView> {
public:
    using CCmd::CCmd;
    BOOL IsEnabled() override
    {
        CReg* pReg = m_pOwner->GetReg();
        const CConfigObjectMapMgr* pForms = pReg ? pReg->GetUserFormMapMgr(FORMTYPE_TEXT) : nullptr;
        return CCmdBase::IsEnabled() && m_pOwner->HasDisplayedRecord() && pForms &&
               pForms->m_definitions.GetCount() > 0 && m_pOwner->GetFormWnd().IsLaidOut();
    }
};

class CTextFormViewCopyCmd : public CTextFormViewRequiresRealizedEntCmd {
public:
    using CTextFormViewRequiresRealizedEntCmd::CTextFormViewRequiresRealizedEntCmd;
    void Execute() override { m_pOwner->CopyToClipboard(); }
};

class CTextFormViewPrintCmd : public CTextFormViewRequiresRealizedEntCmd {
public:
    using CTextFormViewRequiresRealizedEntCmd::CTextFormViewRequiresRealizedEntCmd;
    void Execute() override { m_pOwner->Print(); }
};

class CTextFormViewPrintDropDownCmd : public CTextFormViewRequiresRealizedEntCmd {
public:
    using CTextFormViewRequiresRealizedEntCmd::CTextFormViewRequiresRealizedEntCmd;
    void Execute() override { m_pOwner->PrintWithRecentForm(); }
};

class CTextFormViewSaveAsCmd : public CTextFormViewRequiresRealizedEntCmd {
public:
    using CTextFormViewRequiresRealizedEntCmd::CTextFormViewRequiresRealizedEntCmd;
    void Execute() override { m_pOwner->SaveAs(); }
};

const SCmdRow<CTextFormView> kTextFormMenu[] = {
    {ID_TEXT_FORM_COPY, &Make<CTextFormViewCopyCmd>},
    {ID_FORM_PRINT, &Make<CTextFormViewPrintCmd>},
    {ID_FORM_PRINT_DROPDOWN, &Make<CTextFormViewPrintDropDownCmd>},
    {ID_FORM_SAVE_AS, &Make<CTextFormViewSaveAsCmd>},
};
const CCmdTable<CTextFormView> kTextFormTables[] = {kTextFormMenu};

}  // namespace

// ==== CTextFormView ==============================================================================

IMPLEMENT_DYNCREATE(CTextFormView, CEntFormView)

CTextFormView::CTextFormView() : m_wnd(TRUE) {}

void CTextFormView::UpdateStatusText()
{
    SetPaneText(kDocumentPaneId, "Text");
    CEntFormView::UpdateStatusText();
}

void CTextFormView::CreateFormWnd()
{
    if (m_wnd.GetSafeHwnd() || !GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    m_wnd.CreateEx(WS_EX_CLIENTEDGE, CFormWnd::GetWndClass(), "textform", WS_CHILD | WS_VISIBLE | WS_BORDER, client,
                   this, IDC_TEXT_FORM_WINDOW);
    m_wnd.SetScrollSizes(1, 1);
    RecalcLayout();
}

void CTextFormView::OnInitialUpdate()
{
    CreateFormWnd();
    CEntFormView::OnInitialUpdate();
}

BOOL CTextFormView::ApplyLayout(int left, int top, int right, int bottom)
{
    if (m_wnd.GetSafeHwnd())
        m_wnd.MoveWindow(CRect(left, top, std::max(left, right), std::max(top, bottom)), TRUE);
    return TRUE;
}

void CTextFormView::OnRegisterAttached()
{
    CreateFormWnd();
    CEntFormView::OnRegisterAttached();
}

void CTextFormView::OnRecordChanged()
{
    CEntFormView::OnRecordChanged();
    m_wnd.SetRecord(m_pReg, HasDisplayedRecord() ? m_nEntry : ENTRY_NONE);
}

void CTextFormView::ShowForm(const CString& name)
{
    CreateFormWnd();
    m_wnd.SetFormName(name, FALSE);
    m_wnd.m_bForceRefresh = TRUE;
    m_wnd.SetRecord(m_pReg, HasDisplayedRecord() ? m_nEntry : ENTRY_NONE);
    UpdateStatusText();
}

BOOL CTextFormView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (RouteCmdTables(CCmdTables<CTextFormView>(kTextFormTables), this, nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CEntFormView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CTextFormView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CTextFormWnd::WM_TEXTFORM_MOUSE && lParam) {
        const int* record = reinterpret_cast<const int*>(lParam);
        if (record[0] == 3) {
            CPoint point(record[2], record[3]);
            m_wnd.ClientToScreen(&point);
            ShowContextMenu(point);
        } else if (record[0] == 6) {
            CPoint point(record[2], record[3]);
            if (point.x < 0 || point.y < 0) {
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

void CTextFormView::ShowContextMenu(CPoint ptScreen)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    menu.AppendMenu(MF_STRING, ID_FORM_PRINT, "Print...");
    menu.AppendMenu(MF_STRING, ID_TEXT_FORM_COPY, "Copy To Clipboard");
    menu.AppendMenu(MF_STRING, ID_FORM_SAVE_AS, "Save Form As...");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_FORM_PROPERTIES, "Form Properties...");
    AppendRecordMenu(menu, m_pReg, HasDisplayedRecord() ? m_nEntry : ENTRY_NONE);
    const UINT chosen = TrackContextMenu(menu, ptScreen);
    if (chosen == 0)
        return;
    // Form Properties belongs to the form pane.
    if (!OnCmdMsg(chosen, CN_COMMAND, nullptr, nullptr))
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_COMMAND, chosen);
}

CRegIndex* CTextFormView::GetRecordIndex() const
{
    if (!m_pReg)
        return nullptr;
    const CRegDocSettings* pSettings = m_pReg->GetDoc() ? m_pReg->GetDoc()->GetSettings() : nullptr;
    CRegIndex* pIndex = pSettings ? m_pReg->FindIndex(pSettings->GetIndexName(m_pReg->GetRegNo())) : nullptr;
    return pIndex ? pIndex : (m_pReg->GetIndexCount() > 0 ? m_pReg->GetIndex(0) : nullptr);
}

BOOL CTextFormView::LookUpForm(const CString& name, LPCTSTR pszMessage, CString& definition) const
{
    if (m_pReg && LookUpTextFormDefinition(*m_pReg, name, TRUE, definition))
        return TRUE;
    WarningMsg(nullptr, 0, pszMessage, name);
    return FALSE;
}

void CTextFormView::CopyToClipboard()
{
    if (m_wnd.IsLaidOut())
        CopyTextToClipboard(this, m_wnd.GetBodyText());
}

void CTextFormView::Print()
{
    const CString name = GetDisplayedFormName();
    CString definition;
    if (!LookUpForm(name, "Invalid text form name '%s'", definition))
        return;
    CTextFormPrintDlg dlg(AfxGetMainWnd() ? AfxGetMainWnd() : this, m_pReg, GetRecordIndex(), m_nEntry,
                          CMultipleEntryScope::scopeBest, name, definition);
    dlg.DoModal();
}

BOOL CTextFormView::PrintNow(const CString& name)
{
    CString definition;
    if (!LookUpForm(name, "Invalid form name '%s'", definition))
        return FALSE;
    CTextFormPrintDlg dlg(AfxGetMainWnd() ? AfxGetMainWnd() : this, m_pReg, nullptr, m_nEntry,
                          CMultipleEntryScope::scopeSelected, name, definition);
    if (!dlg.CheckFormData()) {
        WarningMsg(nullptr, 0, "Invalid form data for '%s'", name);
        return FALSE;
    }
    if (!dlg.SetUpPrinter() || !dlg.PrintForms())
        return FALSE;
    dlg.AddToRecentForms();
    return TRUE;
}

void CTextFormView::PrintWithRecentForm()
{
    CStringArray names;
    if (m_pReg)
        GetRecentTextForms(*m_pReg, names);
    if (names.GetSize() == 0) {
        Print();
        return;
    }
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        menu.AppendMenu(MF_STRING, UINT_PTR(i + 1), names[i]);
    CPoint point;
    GetCursorPos(&point);
    const int chosen = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, point.x, point.y, this);
    if (chosen >= 1 && chosen <= names.GetSize())
        PrintNow(names[chosen - 1]);
}

void CTextFormView::SaveAs()
{
    if (!m_wnd.IsLaidOut() || !m_pReg)
        return;
    CRegDocSettings* pSettings = m_pReg->GetDoc() ? m_pReg->GetDoc()->GetSettings() : nullptr;
    const CString last = pSettings ? pSettings->GetRegValue(m_pReg->GetRegNo(), kSaveAsPathSetting) : CString();
    const int stored = m_wnd.GetForm().m_data.m_nFileKind;
    const int kind = stored > 0 ? stored : FILEKIND_TEXT;
    CBrowseFileDlg dlg(FALSE, "Save Form As", kind, nullptr, last, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       AfxGetMainWnd() ? AfxGetMainWnd() : this);
    // The text is plain text whatever kind the form names, so plain text is offered beside it.
    std::string filter;
    if (kind != FILEKIND_TEXT) {
        CString own = MakeFileKindFilter(kind);
        const CString anyFile = MakeFileKindFilter(FILEKIND_ALL);
        if (own.Right(anyFile.GetLength()) == anyFile)
            own = own.Left(own.GetLength() - anyFile.GetLength());
        filter = LPCTSTR(own + MakeFileKindFilter(FILEKIND_TEXT));
        std::replace(filter.begin(), filter.end(), '|', '\0');
        dlg.GetOFN().lpstrFilter = filter.c_str();
    }
    if (dlg.DoModal() != IDOK)
        return;
    const CString path = dlg.GetChosenPath();
    if (pSettings)
        pSettings->SetRegValue(m_pReg->GetRegNo(), kSaveAsPathSetting, path);
    const int fileKind = GetFileKindFromExtension(path);
    WriteLinesToFile(m_wnd.GetLines(), path, fileKind > 0 ? fileKind : FILEKIND_TEXT);
}

// ==== Installation ===============================================================================

void InstallTextFormWindows()
{
    InstallTextForms();
    InstallTextFormDialogs();
    InstallTextPrintRunner();
    CUserFormServices& services = CUserFormsDlg::Services();
    auto before = services.formViewClass;
    services.formViewClass = [before](int nKind) -> CRuntimeClass* {
        if (nKind == FORMTYPE_TEXT)
            return RUNTIME_CLASS(CTextFormView);
        return before ? before(nKind) : nullptr;
    };
}

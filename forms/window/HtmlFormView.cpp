// Map: the form window (realizing, painting, mouse), the commands and their table, the view
// (child window, context menu, copy, preview, save), the installation.
#include "forms/window/HtmlFormView.h"

#include "platform/base/Folders.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"

#include "resources/app/ids/RecordViewCommands.h"
#include "resources/forms/ids/HtmlFormDialogs.h"
#include "resources/forms/ids/TextFormDialogs.h"

#include "foundation/FileKinds.h"
#include "foundation/StringUtil.h"
#include "foundation/TextLines.h"
#include "foundation/UserFeedback.h"
#include "foundation/window/ShellOpen.h"

#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "registers/Reg.h"
#include "registers/window/UserFormsDlg.h"

#include "ui/BrowseFile.h"
#include "ui/Cmd.h"
#include "ui/CmdTable.h"

#include "forms/window/HtmlFormTemplateDlgs.h"
#include "typeset/TextStyle.h"

#include <algorithm>

// ==== CHtmlFormWnd =============================================================================

IMPLEMENT_DYNAMIC(CHtmlFormWnd, CFormWnd)

namespace {
// The smallest page: 80 average characters by 30 lines.
constexpr int kMinPageChars = 80;
constexpr int kMinPageLines = 30;
// The text style of the page, and what stands in when the database has none of that name.
constexpr const char* kHtmlFormStyleName = "HTML Form";
constexpr const char* kHtmlFormFallbackStyle = "Courier New,10,FixedWidth";
}  // namespace

void CHtmlFormWnd::ResetLayout()
{
    m_bLaidOut = FALSE;
    m_nChangeCountSeen = -1;
}

CString CHtmlFormWnd::GetText() const
{
    CString text;
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += m_lines[i];
    }
    return text;
}

COLORREF CHtmlFormWnd::GetPageColour() const
{
    return m_textColour == RGB(255, 255, 255) ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

BOOL CHtmlFormWnd::RealizeForm(CDC* pDC)
{
    const BOOL bWasLaidOut = m_bWasLaidOut;
    m_bLaidOut = FALSE;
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
    // While the document holds its display lock the record may be half changed: draw again
    // once it is released.
    m_bForceRefresh = m_pReg->GetDoc() && m_pReg->GetDoc()->GetUpdateLockCount() > 0;
    if (m_bForceRefresh)
        return nothing();

    CString definition;
    if (m_bByName) {
        if (!LookUpHtmlFormDefinition(*m_pReg, m_strFormName, m_bUserForms, definition))
            return nothing();
    } else {
        definition = m_strFormDefinition;
    }
    if (definition.IsEmpty() || !m_form.LoadFromString(definition))
        return nothing();

    CWaitCursorScope wait;
    MakeHtmlFormLines(ExpandHtmlFormText(*m_pReg, m_nEntry, m_form.m_strHtml), m_lines);
    m_margins = CRect(kMargin, kMargin, kMargin, kMargin);

    CTextStyle style;
    if (!CTextStyle::FromStringOrName(GetTextStyleMap(m_pReg->GetDoc()), kHtmlFormStyleName, style))
        style.LoadFromString(kHtmlFormFallbackStyle);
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
    pDC->SelectObject(old);
    const int lineHeight = int(m_tm.tmHeight + m_tm.tmExternalLeading);
    m_page =
        CSize(std::max(width, kMinPageChars * int(m_tm.tmAveCharWidth)), std::max(height, kMinPageLines * lineHeight));
    SetScrollSizes(m_page.cx + m_margins.left + m_margins.right, m_page.cy + m_margins.top + m_margins.bottom);
    m_bLaidOut = TRUE;
    m_bWasLaidOut = TRUE;
    return TRUE;
}

void CHtmlFormWnd::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    if (!m_bLaidOut) {
        pDC->FillSolidRect(&client, face);
        if (!RealizeForm(pDC))
            return;
    }
    const CPoint scroll = GetScrollPosition();
    pDC->SetViewportOrg(-scroll.x, -scroll.y);
    const CRect page(0, 0, m_page.cx + m_margins.left + m_margins.right, m_page.cy + m_margins.top + m_margins.bottom);
    CRect area = client;
    area.OffsetRect(scroll);
    if (area.right > page.right)
        pDC->FillSolidRect(CRect(page.right, area.top, area.right, area.bottom), face);
    if (area.bottom > page.bottom)
        pDC->FillSolidRect(CRect(area.left, page.bottom, std::min(area.right, page.right), area.bottom), face);
    const COLORREF paper = GetPageColour();
    pDC->FillSolidRect(&page, paper);
    CRect frame = page;
    frame.DeflateRect(2, 2);
    pDC->Draw3dRect(&frame, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DSHADOW));
    frame.DeflateRect(2, 2);
    pDC->Draw3dRect(&frame, GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_3DFACE));

    CFont* old = pDC->SelectObject(&m_font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_textColour);
    int y = m_margins.top;
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        const CSize extent = m_extents[i];
        if (y + extent.cy >= area.top && y <= area.bottom) {
            const CRect clip(m_margins.left, y, m_margins.left + extent.cx, y + extent.cy);
            pDC->ExtTextOut(m_margins.left, y, ETO_CLIPPED, &clip, m_lines[i].IsEmpty() ? CString(" ") : m_lines[i],
                            nullptr);
        }
        y += int(extent.cy);
    }
    pDC->SelectObject(old);
}

LRESULT CHtmlFormWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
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
    const LRESULT result = kind == 6 ? 0 : CFormWnd::WindowProc(message, wParam, lParam);
    int record[4] = {kind, int(wParam), short(LOWORD(lParam)), short(HIWORD(lParam))};
    if (kind == 6)
        record[1] = (GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) | (GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0);
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_HTMLFORM_MOUSE, 0, LPARAM(record));
    return result;
}

// ==== Commands ===================================================================================

namespace {

// A record shown, an HTML form of the kind, and the page laid out.
class CHtmlFormViewRequiresRealizedEntCmd : public CCmd<CHtmlFormView> {
public:
    using CCmd::CCmd;
    BOOL IsEnabled() override
    {
        CReg* pReg = m_pOwner->GetReg();
        const CConfigObjectMapMgr* pForms = pReg ? pReg->GetUserFormMapMgr(FORMTYPE_HTML) : nullptr;
        return CCmdBase::IsEnabled() && m_pOwner->HasDisplayedRecord() && pForms &&
               pForms->m_definitions.GetCount() > 0 && m_pOwner->GetFormWnd().IsLaidOut();
    }
};

class CHtmlFormViewCopyCmd : public CHtmlFormViewRequiresRealizedEntCmd {
public:
    using CHtmlFormViewRequiresRealizedEntCmd::CHtmlFormViewRequiresRealizedEntCmd;
    void Execute() override { m_pOwner->CopyToClipboard(); }
};

class CHtmlFormViewPreviewCmd : public CHtmlFormViewRequiresRealizedEntCmd {
public:
    using CHtmlFormViewRequiresRealizedEntCmd::CHtmlFormViewRequiresRealizedEntCmd;
    void Execute() override { m_pOwner->Preview(); }
};

class CHtmlFormViewSaveAsCmd : public CHtmlFormViewRequiresRealizedEntCmd {
public:
    using CHtmlFormViewRequiresRealizedEntCmd::CHtmlFormViewRequiresRealizedEntCmd;
    void Execute() override { m_pOwner->SaveAs(); }
};

const SCmdRow<CHtmlFormView> kHtmlFormMenu[] = {
    {ID_TEXT_FORM_COPY, &Make<CHtmlFormViewCopyCmd>},
    {ID_HTML_FORM_PREVIEW, &Make<CHtmlFormViewPreviewCmd>},
    {ID_FORM_SAVE_AS, &Make<CHtmlFormViewSaveAsCmd>},
};
const CCmdTable<CHtmlFormView> kHtmlFormTables[] = {kHtmlFormMenu};

}  // namespace

// ==== CHtmlFormView ==============================================================================

IMPLEMENT_DYNCREATE(CHtmlFormView, CEntFormView)

CHtmlFormView::CHtmlFormView() : m_wnd(TRUE) {}

void CHtmlFormView::CreateFormWnd()
{
    if (m_wnd.GetSafeHwnd() || !GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    m_wnd.CreateEx(WS_EX_CLIENTEDGE, CFormWnd::GetWndClass(), "htmlform", WS_CHILD | WS_VISIBLE | WS_BORDER, client,
                   this, IDC_HTML_FORM_WINDOW);
    m_wnd.SetScrollSizes(1, 1);
    RecalcLayout();
}

void CHtmlFormView::OnInitialUpdate()
{
    CreateFormWnd();
    CEntFormView::OnInitialUpdate();
}

BOOL CHtmlFormView::ApplyLayout(int left, int top, int right, int bottom)
{
    if (m_wnd.GetSafeHwnd())
        m_wnd.MoveWindow(CRect(left, top, std::max(left, right), std::max(top, bottom)), TRUE);
    return TRUE;
}

void CHtmlFormView::OnRegisterAttached()
{
    CreateFormWnd();
    CEntFormView::OnRegisterAttached();
}

void CHtmlFormView::OnRecordChanged()
{
    CEntFormView::OnRecordChanged();
    m_wnd.SetRecord(m_pReg, HasDisplayedRecord() ? m_nEntry : ENTRY_NONE);
}

void CHtmlFormView::UpdateStatusText()
{
    SetPaneText(kDocumentPaneId, "HTML");
    CEntFormView::UpdateStatusText();
}

void CHtmlFormView::ShowForm(const CString& name)
{
    CreateFormWnd();
    m_wnd.SetFormName(name, FALSE);
    m_wnd.m_bForceRefresh = TRUE;
    m_wnd.SetRecord(m_pReg, HasDisplayedRecord() ? m_nEntry : ENTRY_NONE);
    UpdateStatusText();
}

BOOL CHtmlFormView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (RouteCmdTables(CCmdTables<CHtmlFormView>(kHtmlFormTables), this, nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CEntFormView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CHtmlFormView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CHtmlFormWnd::WM_HTMLFORM_MOUSE && lParam) {
        const int* record = reinterpret_cast<const int*>(lParam);
        if (record[0] == 3 || record[0] == 6) {
            CPoint point(record[2], record[3]);
            if (record[0] == 3) {
                m_wnd.ClientToScreen(&point);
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

void CHtmlFormView::ShowContextMenu(CPoint ptScreen)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    menu.AppendMenu(MF_STRING, ID_TEXT_FORM_COPY, "&Copy To Clipboard");
    menu.AppendMenu(MF_STRING, ID_FORM_SAVE_AS, "&Save Form As...");
    menu.AppendMenu(MF_STRING, ID_HTML_FORM_PREVIEW, "&HTML Preview...");
    AppendRecordMenu(menu, m_pReg, HasDisplayedRecord() ? m_nEntry : ENTRY_NONE);
    const UINT chosen = TrackContextMenu(menu, ptScreen);
    if (chosen != 0)
        OnCmdMsg(chosen, CN_COMMAND, nullptr, nullptr);
}

void CHtmlFormView::CopyToClipboard()
{
    if (m_wnd.IsLaidOut())
        CopyTextToClipboard(this, m_wnd.GetText());
}

CString CHtmlFormView::GetPreviewPath()
{
    return AppendPath(GetDataFolder(), kPreviewFileName);
}

void CHtmlFormView::Preview()
{
    if (!m_wnd.IsLaidOut())
        return;
    const CString path = GetPreviewPath();
    // A preview whose file was not written opens nothing; the message named the file.
    if (WriteLinesToFile(m_wnd.GetLines(), path, FILEKIND_HTML))
        ShellOpen(path);
}

void CHtmlFormView::SaveAs()
{
    if (!m_wnd.IsLaidOut() || !m_pReg)
        return;
    CRegDocSettings* pSettings = m_pReg->GetDoc() ? m_pReg->GetDoc()->GetSettings() : nullptr;
    const CString last = pSettings ? pSettings->GetRegValue(m_pReg->GetRegNo(), kSaveAsPathSetting) : CString();
    CBrowseFileDlg dlg(FALSE, "Save Form As", FILEKIND_HTML, nullptr, last, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       AfxGetMainWnd() ? AfxGetMainWnd() : this);
    if (dlg.DoModal() != IDOK)
        return;
    const CString path = dlg.GetChosenPath();
    if (pSettings)
        pSettings->SetRegValue(m_pReg->GetRegNo(), kSaveAsPathSetting, path);
    const int kind = GetFileKindFromExtension(path);
    WriteLinesToFile(m_wnd.GetLines(), path, kind > 0 ? kind : FILEKIND_HTML);
}

// ==== Installation ===============================================================================

void InstallHtmlFormWindows()
{
    InstallHtmlForms();
    InstallHtmlFormTemplateWizards();
    CUserFormServices& services = CUserFormsDlg::Services();
    auto before = services.formViewClass;
    services.formViewClass = [before](int nKind) -> CRuntimeClass* {
        if (nKind == FORMTYPE_HTML)
            return RUNTIME_CLASS(CHtmlFormView);
        return before ? before(nKind) : nullptr;
    };
}

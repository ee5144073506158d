/*
 * Shows the record selected in the neighbouring register pane through one of the register's forms,
 * with one view for each form kind. Register, record, kind and form name are looked up afresh from
 * the register pane and the database settings, so the members hold only what was last shown.
 * RefreshCaption is the hub: it runs on idle, after a view change and after ShowForm, brings view
 * and caption into line, and calls the installed showForm service only when something differs. The
 * Display button's menu posts its choice to the frame, and OnCmdMsg turns a form's command id back
 * into a ShowForm call.
 */
#include "registers/window/EntViewManager.h"

#include "platform/gdi/DC.h"
#include "platform/window/DocView.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowDC.h"

#include "resources/registers/ids/RegViewCommands.h"
#include "resources/toolkit/ToolkitPictures.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"
#include "foundation/window/ToolkitGlobals.h"

#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "database/window/RegDocViewManager.h"
#include "fields/EntryNo.h"
#include "registers/CurrentForm.h"
#include "registers/Reg.h"
#include "registers/window/FormHierarchyCtrls.h"
#include "registers/window/RegView.h"
#include "registers/window/UserFormsDlg.h"

#include "ui/DeferredMessages.h"

#include <algorithm>

namespace {

// A kind is also the index of its view and of its row in kGroups, so the order of those rows must
// follow the kind numbers.
constexpr int kKinds = CUserFormsDlg::nKinds;
// The message box's extra button that prints the message.
constexpr UINT kMsgBoxPrintButton = 1;

// The suffixes start with a space because they are appended directly to the form's name.
const char kNoRecordSuffix[] = " (no record to display)";
// The form shows a damaged record (CReg::IsEntUnreliable) with the values its bytes read as.
const char kUnreliableSuffix[] = " (damaged record: its values may be wrong)";

// Shown, once the command is over, whenever the pane turns to HTML forms; the user may turn it off.
const char kHtmlPreviewReminderKey[] = "HTMLFormPreviewReminder";
// Words between tildes are placeholders, so the text has to go through ExpandTerms before it is
// shown.
const char kHtmlPreviewReminder[] =
    "Please note that HTML forms are shown within ~AppName~ as the raw HTML text.\n\nTo see how an HTML form will "
    "appear in a browser, select 'HTML Preview' from the Form menu (or right-click over the displayed HTML).";

struct {
    LPCTSTR label;
    LPCTSTR tip;
} const kGroups[kKinds] = {
    {"Document", "Click here to display 'Document' forms, suitable for high quality printout."},
    {"Text", "Click here to display 'Text' forms, e.g. for emailing a pedigree."},
    {"HTML", "Click here to display 'HTML' forms, e.g. to create a pedigree you can then include on a website."},
};

// Reads as FALSE when no hook is installed; the hook is tested first because calling an empty one
// would fail.
BOOL IsDesigningForm()
{
    const auto& hooks = CRegDocViewManager::DesignModeHooks();
    return hooks.isDesigning && hooks.isDesigning();
}

// A form view's stand-in where the forms are not installed (the program installs them at start
// and checks them; a test of this layer alone): an empty pane.
class CFormsMissingView : public CView {
    // Dynamic creation is needed because AddView is handed a runtime class, not a window.
    DECLARE_DYNCREATE(CFormsMissingView)
public:
    void OnDraw(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(&rect);
        pDC->FillSolidRect(rect, GetSysColor(COLOR_WINDOW));
    }
};

IMPLEMENT_DYNCREATE(CFormsMissingView, CView)

}  // namespace

// ==== CRegDataViewManager =====================================================================

IMPLEMENT_DYNCREATE(CRegDataViewManager, CViewManager)

CRegView* CRegDataViewManager::GetRegView() const
{
    // The pane must be a direct child of the splitter; under another parent there is no register
    // pane to find, and the callers get null.
    auto* splitter = dynamic_cast<CSplitterWnd*>(GetParent());
    if (!splitter || !splitter->GetSafeHwnd())
        return nullptr;
    // The first register pane in row, then column order decides the answer: if its current view is
    // not a CRegView the result is null and no further pane is tried.
    for (int row = 0; row < splitter->GetRowCount(); ++row)
        for (int col = 0; col < splitter->GetColumnCount(); ++col)
            if (auto* pane = dynamic_cast<CRegDocViewManager*>(splitter->GetPane(row, col)))
                return dynamic_cast<CRegView*>(pane->GetCurrentViewWnd());
    return nullptr;
}

CReg* CRegDataViewManager::GetReg() const
{
    CRegView* view = GetRegView();
    return view ? view->GetReg() : nullptr;
}

int CRegDataViewManager::GetEnt() const
{
    // The selection is asked for only once the view has its list window; until then the answer is
    // the same as for no selection.
    CRegView* view = GetRegView();
    return view && view->HasListWnd() ? view->GetSelectedEnt() : ENTRY_NONE;
}

// ==== CEntViewManager =========================================================================

IMPLEMENT_DYNCREATE(CEntViewManager, CRegDataViewManager)

BEGIN_MESSAGE_MAP(CEntViewManager, CRegDataViewManager)
    ON_BN_CLICKED(CEntViewManager::kDisplayButtonID, &CEntViewManager::OnDisplayButton)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CEntViewManager::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CEntViewManager::CEntViewManager() = default;
CEntViewManager::~CEntViewManager() = default;

BOOL CEntViewManager::CreateChildControls()
{
    // The button's own width is its picture's, beside which the text goes.
    if (!m_button.Create(" Display ", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_OWNERDRAW,
                         CRect(0, 0, TOOLKIT_PICTURE_CX + 4, 0), this, kDisplayButtonID))
        return FALSE;
    CFont* font = GetToolkitFont();
    m_button.SetFont(font);
    m_button.SetToolkitImage(PIC_POPUP_ARROW);
    if (!m_static.Create("", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, CRect(0, 0, 0, 0), this,
                         kFormNameID))
        return FALSE;
    m_static.SetFont(font);
    CClientDC dc(this);
    // A new device context starts with the system font, so the toolkit font is selected for the
    // measurement and the old one put back before the context is released.
    CFont* old = dc.SelectObject(font);
    const CSize text = dc.GetTextExtent(" Display ");
    dc.SelectObject(old);
    // Low fonts count as 15 pixels: a text 13 high gives a row of the button's own height plus 15
    // plus 8.
    const int textHeight = std::max<int>(text.cy, 15);
    CRect own;
    m_button.GetWindowRect(&own);
    m_nRowHeight = own.Height() + textHeight + 8;
    m_nButtonWidth = own.Width() + text.cx + 20;
    m_toolTip.AddWindowTip(&m_button,
                           "Click here to display a different form. To ~customise~ the displayed form, use 'Form "
                           "Properties' and/or 'Design Mode' on the Form menu. Or to add a completely new form, "
                           "select 'New Form' also on the Form menu.");
    return TRUE;
}

// The views get what lies below the button row. In a pane 20 high with a row of 30, top becomes
// 20, which gives an empty rectangle instead of an inverted one.
void CEntViewManager::GetViewRect(LPRECT lpRect) const
{
    GetClientRect(lpRect);
    lpRect->top = std::min<LONG>(lpRect->bottom, m_nRowHeight);
}

void CEntViewManager::RecalcLayout()
{
    // Layout can be asked for before both controls exist; the base class still lays out the views
    // then.
    if (m_button.GetSafeHwnd() && m_static.GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        m_button.MoveWindow(CRect(0, 0, m_nButtonWidth, m_nRowHeight), TRUE);
        TEXTMETRIC tm{};
        CClientDC dc(this);
        CFont* old = dc.SelectObject(GetToolkitFont());
        dc.GetTextMetrics(&tm);
        dc.SelectObject(old);
        const int left = m_nButtonWidth + 4;
        // Centres one line of text in the row: with a row of 36 and a text height of 16 it runs
        // from 10 to 26.
        const int top = (m_nRowHeight - int(tm.tmHeight)) / 2;
        // In a pane narrower than the button the right edge is held at left, so the width becomes
        // 0 and not negative.
        m_static.MoveWindow(CRect(left, top, std::max(left, int(client.right)), top + int(tm.tmHeight)), TRUE);
    }
    CRegDataViewManager::RecalcLayout();
}

void CEntViewManager::CreateViews(CCreateContext* pContext)
{
    const auto& viewClass = CUserFormsDlg::Services().formViewClass;
    for (int kind = 0; kind < kKinds; ++kind) {
        CRuntimeClass* pClass = viewClass ? viewClass(kind) : nullptr;
        CViewManagerItem* item =
            AddView(kind, kGroups[kind].label, pClass ? pClass : RUNTIME_CLASS(CFormsMissingView), pContext);
        if (item)
            item->m_strText2 = ExpandTerms(kGroups[kind].tip);
    }
}

void CEntViewManager::OnViewSelected(int nOld, int nNew)
{
    CRegDataViewManager::OnViewSelected(nOld, nNew);
    RefreshCaption();
}

// A stored kind outside the range, such as -1 or kKinds, falls back to 0, as do a missing register
// and missing settings. Callers can therefore index views and forms with the result unchecked.
int CEntViewManager::GetFormKind() const
{
    CReg* pReg = GetReg();
    const CRegDocSettings* pSettings = pReg && pReg->GetDoc() ? pReg->GetDoc()->GetSettings() : nullptr;
    const int kind = pSettings ? pSettings->GetDataView(pReg->GetRegNo()) : 0;
    return kind >= 0 && kind < kKinds ? kind : 0;
}

CString CEntViewManager::GetFormName() const
{
    CReg* pReg = GetReg();
    // The one rule of the form shown: the current form, else the kind's default, else the first.
    return pReg ? ChooseCurrentFormName(*pReg, GetFormKind()) : CString();
}

void CEntViewManager::ShowKindView(int nKind, BOOL bActivate)
{
    // With no current view there is nothing to swap by hand, so the full selection is used even
    // without bActivate.
    if (bActivate || GetCurrentIndex() < 0) {
        SelectView(nKind);
        return;
    }
    if (nKind == GetCurrentIndex())
        return;
    // Following the register pane: the frame keeps its active view and the focus.
    const int old = m_nCurrent;
    if (CWnd* before = GetViewWnd(old)) {
        before->EnableWindow(FALSE);
        before->ShowWindow(SW_HIDE);
    }
    // Set before OnViewSelected, whose RefreshCaption compares the current index with the kind;
    // with the old index still in place it would call back into this method.
    m_nCurrent = nKind;
    if (CWnd* view = GetViewWnd(nKind)) {
        view->EnableWindow(TRUE);
        view->ShowWindow(SW_SHOW);
    }
    OnViewSelected(old, nKind);
}

void CEntViewManager::ShowForm(int nKind, const CString& name)
{
    CReg* pReg = GetReg();
    if (!pReg || nKind < 0 || nKind >= kKinds)
        return;
    // The choice is stored before the view is switched, because a refresh during the switch reads
    // the kind from the settings and would turn the pane back to the old one.
    if (CRegDocSettings* pSettings = pReg->GetDoc() ? pReg->GetDoc()->GetSettings() : nullptr) {
        pSettings->SetDataView(pReg->GetRegNo(), nKind);
        pSettings->SetForm(pReg->GetRegNo(), nKind, name);
    }
    // Needed when the same form is shown again after its definition was edited: register, record,
    // kind and name would all match, and RefreshCaption would skip the call.
    m_pShownReg = nullptr;  // the view is told again
    ShowKindView(nKind, TRUE);
    RefreshCaption();
    if (nKind == CUserFormsDlg::kindHtml)
        QueueDeferredMessage(kHtmlPreviewReminderKey, ExpandTerms(kHtmlPreviewReminder));
}

CString CEntViewManager::GetCaption() const
{
    return m_strText;
}

// Runs on every idle update, so each step first compares with the present state and does nothing
// when they agree.
void CEntViewManager::RefreshCaption()
{
    CReg* pReg = GetReg();
    const int kind = GetFormKind();
    // The view is switched only once all views have been added; while they are being created the
    // wanted one may not exist yet.
    if (pReg && GetCurrentIndex() != kind && GetCount() == kKinds)
        ShowKindView(kind, FALSE);
    const CString name = GetFormName();
    const int nEntry = GetEnt();
    CString text = name;
    if (nEntry == ENTRY_NONE || nEntry < 0)
        text += kNoRecordSuffix;
    else if (pReg && pReg->IsEntUnreliable(nEntry))
        text += kUnreliableSuffix;
    // Without a register pane the record is ENTRY_NONE, so the text already holds the suffix and
    // must be cleared to leave the caption blank.
    if (!pReg)
        text.Empty();
    if (text != m_strText || !m_static.GetSafeHwnd()) {
        m_strText = text;
        if (m_static.GetSafeHwnd())
            m_static.SetWindowText(m_strText);
    }
    // The forms draw the record; they are told when anything they show changes.
    const auto& showForm = CUserFormsDlg::Services().showForm;
    // Moving from record 11 to 12 changes only nEntry and causes one call; the next idle update
    // finds all four values equal and makes none.
    if (pReg && showForm &&
        (pReg != m_pShownReg || nEntry != m_nShownEnt || kind != m_nShownKind || name != m_strShownName)) {
        // Recorded before the call, so that a refresh set off while the form is being shown does
        // not call the service a second time.
        m_pShownReg = pReg;
        m_nShownEnt = nEntry;
        m_nShownKind = kind;
        m_strShownName = name;
        if (CWnd* view = GetViewWnd(kind))
            showForm(view, *pReg, kind, name, nEntry);
    }
}

LRESULT CEntViewManager::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    RefreshCaption();
    return 0;
}

BOOL CEntViewManager::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CReg* pReg = GetReg();
    // The codes are compared as UINT because CN_UPDATE_COMMAND_UI is an unsigned constant while
    // nCode is an int. In Design Mode the form ids are not handled here and go on to the command
    // tables and the base class.
    if (pReg && !IsDesigningForm() && IsFormHierarchyCommandId(int(nID)) &&
        (UINT(nCode) == UINT(CN_COMMAND) || UINT(nCode) == UINT(CN_UPDATE_COMMAND_UI))) {
        CFormHierarchy& tree = pReg->GetFormHierarchy();
        CString name, title, help;
        int kind = 0;
        if (tree.FindById(int(nID))) {
            const BOOL bEntry = tree.GetNodeInfo(int(nID), &name, &kind, &title, &help);
            // A non-null pHandlerInfo means the framework only asks whether the command has a
            // handler, so nothing may be run.
            if (pHandlerInfo)
                return TRUE;
            if (UINT(nCode) == UINT(CN_UPDATE_COMMAND_UI)) {
                if (pExtra)
                    static_cast<CCmdUI*>(pExtra)->Enable(bEntry);
                return TRUE;
            }
            // An entry with a name shows that form, one with only a help text shows the text, and
            // one with neither is still taken as handled.
            if (!name.IsEmpty())
                ShowForm(kind, name);
            else if (!help.IsEmpty())
                DispatchMessageBox(ExpandTerms(help), ExpandTerms(title), MB_OK | MB_ICONINFORMATION, 0,
                                   kMsgBoxPrintButton, 0, nullptr);
            return TRUE;
        }
    }
    if (RouteCmdTables(GetEntViewManagerCmdTables(), this, nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CRegDataViewManager::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CEntViewManager::OnDisplayButton()
{
    if (IsDesigningForm()) {
        InfoMsg(nullptr, "Forms button not available in Design Mode.");
        return;
    }
    CReg* pReg = GetReg();
    if (!pReg)
        return;
    CFormHierarchy& tree = pReg->GetFormHierarchy();
    if (tree.GetRoot().m_children.empty())
        return;
    // The shown form is marked in the tree before the menu is built from it.
    tree.MarkForm(GetFormKind(), GetFormName());
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    AppendFormHierarchyMenu(tree.GetRoot(), menu);
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_ENTVIEW_NEW_USER_FORM, "New Form...");
    menu.AppendMenu(MF_STRING, ID_ENTVIEW_ORGANIZE_USER_FORMS, ExpandTerms("~Organise~ Forms..."));
    CRect rect;
    m_button.GetWindowRect(&rect);
    CWnd* frame = AfxGetMainWnd() ? AfxGetMainWnd() : GetParentFrame();
    // TPM_RETURNCMD makes the call return the chosen id, 0 when the menu is dismissed, instead of
    // sending the command. It is then posted, so it runs after this handler has returned and the
    // menu is gone.
    const UINT chosen = UINT(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, rect.left, rect.bottom, frame));
    if (chosen != 0 && frame)
        frame->PostMessage(WM_COMMAND, chosen);
}

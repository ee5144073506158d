/*
 * Gives dialogs their common life cycle: closing other windows before running, preparing tooltips,
 * caption and term expansion at initialisation, then help, colours and sizing by message handlers.
 * DoModal may end before a window exists; otherwise OnInitDialog does the set-up in a fixed order
 * and, when a hook is installed, posts a message that runs it later. UpdateDataPartial marks the
 * dialog for the length of one exchange, and exchange code asks for that mark through
 * IsValidatingExchange.
 */
#include "ui/MyDialog.h"

#include "platform/window/WinApp.h"

#include "foundation/window/DestroyOnDlgOrMsgBox.h"
#include "foundation/window/WindowUtil.h"

#include "ui/MyPropertySheet.h"
#include "ui/controls/DialogSupport.h"
#include "ui/controls/MyToolTipCtrl.h"

BOOL ClosingAllDialogsFlag = FALSE;

IMPLEMENT_DYNAMIC(CMyDialog, CDialog)

BEGIN_MESSAGE_MAP(CMyDialog, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_GETMINMAXINFO()
    ON_WM_HELPINFO()
    ON_COMMAND(IDHELP, &CMyDialog::OnHelpButton)
    ON_COMMAND(ID_HELP, &CMyDialog::OnHelpButton)  // the Help button of most templates
    ON_MESSAGE(WM_MYDIALOG_INITIALISED, &CMyDialog::OnInitialised)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CMyDialog::CMyDialog(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, GetNonFloatingWindow(pParent)), CBackgroundImageMixin(this), CResizableControlsMixin(this),
      m_nHelpId(nIDTemplate)
{}

// Defined here and not in the header, because destroying m_ownToolTip needs the complete
// CMyToolTipCtrl, which the header only declares.
CMyDialog::~CMyDialog() = default;

INT_PTR CMyDialog::DoModal()
{
    // Comes before the flag test, so a flag set while these windows close still stops the dialog.
    CloseWindowsForDialog();
    if (ClosingAllDialogsFlag)
        return IDCANCEL;
    return CDialog::DoModal();
}

namespace {

MyDialogInitHook& InitHook()
{
    // A local static is built on first use, so the hook can be installed from other static
    // initialisers.
    static MyDialogInitHook hook;
    return hook;
}

}  // namespace

void ExpandWindowTerms(CWnd* pWnd)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return;
    auto expand = [](HWND h) {
        CString text;
        CWnd::FromHandle(h)->GetWindowText(text);
        // Texts without a "~" are not written back, which spares those windows a needless text
        // change.
        if (text.Find('~') >= 0)
            CWnd::FromHandle(h)->SetWindowText(ExpandTerms(text));
    };
    expand(pWnd->m_hWnd);
    // Walks the direct children only; windows nested inside a control keep their texts.
    for (HWND h = ::GetWindow(pWnd->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        expand(h);
}

MyDialogInitHook SetMyDialogInitHook(MyDialogInitHook hook)
{
    // A moved-from function has no defined content, so the assignment that follows must stay.
    MyDialogInitHook previous = std::move(InitHook());
    InitHook() = std::move(hook);
    return previous;
}

BOOL HasMyDialogInitHook()
{
    return InitHook() != nullptr;
}

void RunMyDialogInitHook(CWnd& dlg)
{
    if (InitHook())
        InitHook()(dlg);
}

BOOL CMyDialog::OnInitDialog()
{
    // The tips exist before the first data exchange, which adds them.
    PrepareToolkitDialog(this, m_pToolTip, m_ownToolTip);
    // Before the derived dialog registers its controls: their places belong to this size.
    RecordDesignSize();
    // Applies a caption given before the window existed. When none was given, the template's
    // caption stays.
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    BOOL r = CDialog::OnInitDialog();
    // Texts of the template are written with terms.
    ExpandWindowTerms(this);
    // Posted and not called, because a derived OnInitDialog normally goes on after this base call.
    // The hook then runs from the message loop, once that work is done.
    if (InitHook())
        PostMessage(WM_MYDIALOG_INITIALISED);
    return r;
}

LRESULT CMyDialog::OnInitialised(WPARAM, LPARAM)
{
    RunMyDialogInitHook(*this);
    return 0;
}

void CMyDialog::OnHelpButton()
{
    if (m_bNoHelp)
        return;
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(HID_BASE_RESOURCE + m_nHelpId, HELP_CONTEXT);
}

void CMyDialog::SetCaption(LPCTSTR lpszCaption)
{
    // Null is stored as an empty caption.
    m_strCaption = lpszCaption ? lpszCaption : "";
    if (GetSafeHwnd())
        SetWindowText(m_strCaption);
}

CString CMyDialog::GetCaption()
{
    if (GetSafeHwnd())
        GetWindowText(m_strCaption);
    return m_strCaption;
}

void CMyDialog::UpdateControlStates()
{
    // FALSE keeps controls without an update handler from being disabled.
    if (GetSafeHwnd())
        UpdateDialogControls(this, FALSE);
}

BOOL CMyDialog::PumpMessages()
{
    // The flag is not cleared here, so after one cancel each later call returns FALSE until the
    // caller resets it.
    if (!AfxPumpMessages())
        m_bCancelFlag = TRUE;
    return !m_bCancelFlag;
}

CString CMyDialog::GetToolTipText(UINT)
{
    return CString();
}

BOOL CMyDialog::OnEraseBkgnd(CDC* pDC)
{
    if (!pDC)
        return CDialog::OnEraseBkgnd(pDC);
    return EraseBackground(pDC);
}

HBRUSH CMyDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // A null brush means the helper has no colour for this control, and the default handling takes
    // over.
    if (HBRUSH brush = GreyEditColour(this, pDC, pWnd, nCtlColor))
        return brush;
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CMyDialog::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CDialog::OnGetMinMaxInfo(lpMMI);
    if (!m_bMinClientSize || !lpMMI || !GetSafeHwnd())
        return;
    // The window size that gives the minimum client size.
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // Window less client is the width of the frame: for a minimum of 300, a window of 416 and a
    // client of 400, the result is 316.
    lpMMI->ptMinTrackSize.x = m_sizeMinClient.cx + window.Width() - client.Width();
    lpMMI->ptMinTrackSize.y = m_sizeMinClient.cy + window.Height() - client.Height();
}

void CMyDialog::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    RepositionControls();
}

BOOL CMyDialog::OnHelpInfo(HELPINFO* pHelpInfo)
{
    ShowDialogHelp(m_pToolTip, pHelpInfo);
    // TRUE marks the help request as handled.
    return TRUE;
}

BOOL CMyDialog::UpdateDataPartial(BOOL bSaveAndValidate, BOOL bValidate)
{
    BOOL old = m_bExchangeWithoutValidation;
    // Loading never sets the mark. The previous value is put back afterwards, so a call nested in
    // another partial exchange does not end the outer one's mode.
    m_bExchangeWithoutValidation = bSaveAndValidate && !bValidate;
    BOOL ok = UpdateData(bSaveAndValidate);
    m_bExchangeWithoutValidation = old;
    return ok;
}

BOOL IsValidatingExchange(CDataExchange* pDX)
{
    // Only a saving exchange of a CMyDialog can be free of validation; loading, a null pointer and
    // other windows give TRUE.
    if (!pDX || !pDX->m_bSaveAndValidate || !pDX->m_pDlgWnd)
        return TRUE;
    CMyDialog* pDlg = dynamic_cast<CMyDialog*>(pDX->m_pDlgWnd);
    return !pDlg || !pDlg->m_bExchangeWithoutValidation;
}

CMyToolTipCtrl* GetExchangeToolTip(CDataExchange* pDX)
{
    return pDX ? GetDialogToolTip(pDX->m_pDlgWnd) : nullptr;
}

CMyToolTipCtrl* GetDialogToolTip(CWnd* pDialog)
{
    // A null dialog fails both casts and so ends at the null result.
    if (CMyDialog* pDlg = dynamic_cast<CMyDialog*>(pDialog))
        return pDlg->m_pToolTip;
    if (CMyPropertyPage* pPage = dynamic_cast<CMyPropertyPage*>(pDialog))
        return pPage->m_pToolTip;
    return nullptr;
}

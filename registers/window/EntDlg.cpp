/*
 * Runs one record in a modal dialog that writes straight into the record, with a copy taken first
 * so that anything but OK can be undone. DoModal brackets the window with BeginEdit and EndEdit;
 * between them OnInitDialog creates the link controls, loads the fields and labels them, and OnOK
 * stores and checks before it closes. A read-only run goes through the same steps, then greys the
 * controls and leaves Close in place of OK and Apply. The idle and state handlers grey again after
 * each button update.
 */
#include "registers/window/EntDlg.h"

#include "platform/window/PropertySheet.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowDC.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

IMPLEMENT_DYNAMIC(CEntDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CEntDlg, CMyDialog)
    ON_WM_PAINT()
    ON_MESSAGE(WM_KICKIDLE, &CEntDlg::OnKickIdle)
    ON_MESSAGE(CEntDlgOrPageMixin::WM_SHOW_READ_ONLY, &CEntDlg::OnShowReadOnly)
END_MESSAGE_MAP()

void ShowEntDialogIcon(CWnd* pWnd, UINT nIconId, const CEntConfig* pConfig)
{
    const UINT id = nIconId ? nIconId : (pConfig ? pConfig->m_nKindImageId : 0);
    if (!pWnd || !id)
        return;
    // FALSE picks the small icon, the one in the caption.
    if (HICON hIcon = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(id)))
        pWnd->SetIcon(hIcon, FALSE);
}

void OfferCloseOnly(CWnd* pWnd)
{
    for (const int nID : {int(IDOK), int(ID_APPLY_NOW)})
        if (CWnd* pButton = pWnd->GetDlgItem(nID))
            pButton->ShowWindow(SW_HIDE);
    if (CWnd* pClose = pWnd->GetDlgItem(IDCANCEL)) {
        pClose->SetWindowText("Close");
        pClose->EnableWindow(TRUE);
        // Enter must find a default button once OK is hidden: the style draws this one as the
        // default, and DM_SETDEFID makes the dialog treat it so.
        pClose->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        pWnd->SendMessage(DM_SETDEFID, IDCANCEL);
    }
}

BOOL ConfirmEntDialogCancel(CEnt* pEnt, LPCTSTR pszCaption)
{
    CReg* pReg = pEnt ? pEnt->GetReg() : nullptr;
    CRegDoc* pDoc = pReg ? pReg->GetDoc() : nullptr;
    if (!pDoc || pDoc->SumRegCounters() <= 0)
        return TRUE;
    return YesNoMsgCaptionDefaultNo(nullptr, pszCaption,
                                    "You are about to lose possibly extensive changes.\n\n"
                                    "Are you sure you want to cancel?");
}

CEntDlg::CEntDlg(CEnt* pEnt, BOOL bNew, DWORD dwFlags, UINT nIDTemplate, CWnd* pParent)
    : CMyDialog(nIDTemplate, pParent), CEntDlgOrPageMixin(pEnt), m_dwFlags(dwFlags)
{
    m_bNew = bNew;
}

CEntDlg::~CEntDlg() = default;

INT_PTR CEntDlg::DoModal()
{
    BeginEdit();
    const INT_PTR nResult = CMyDialog::DoModal();
    EndEdit(nResult);
    return nResult;
}

BOOL CEntDlg::OnInitDialog()
{
    ShowEntDialogIcon(this, m_nEntIconId, GetConfig());
    // Once the kind's own set-up, after this, is done.
    if (m_bReadOnly)
        PostMessage(WM_SHOW_READ_ONLY);
    // Before the base call, whose first exchange needs the link controls created here.
    ShowBoundFields(this);
    const BOOL bResult = CMyDialog::OnInitDialog();
    UpdateRefCtrlsButtonStates();
    LabelBoundFields(this);
    if (m_bReadOnly) {
        ShowReadOnly(this);
        OfferCloseOnly(this);
    }
    return bResult;
}

void CEntDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_BoundFields(pDX);
}

void CEntDlg::OnOK()
{
    // Enter closes a window that only shows its record.
    if (m_bReadOnly) {
        OnCancel();
        return;
    }
    if (!UpdateData(TRUE))
        return;
    // The record already holds the new values at this point; if a check fails the dialog stays
    // open, and Cancel can still restore the copy.
    const CString message = CheckEnt(nullptr, nullptr);
    if (!message.IsEmpty()) {
        WarningMsgCaption(GetCaption(), "%s", message);
        return;
    }
    // Closes directly, since the exchange has already run above.
    EndDialog(IDOK);
}

void CEntDlg::OnCancel()
{
    if (ConfirmEntDialogCancel(m_pEnt, GetCaption()))
        CMyDialog::OnCancel();
}

CString CEntDlg::GetToolTipText(UINT nID)
{
    const CString text = GetRefCtrlsTip(nID);
    return text.IsEmpty() ? CMyDialog::GetToolTipText(nID) : text;
}

void CEntDlg::UpdateControlStates()
{
    CMyDialog::UpdateControlStates();
    UpdateRefCtrlsButtonStates();
    // Last, so that the updates above cannot leave a button enabled.
    ShowReadOnly(this);
}

void CEntDlg::OnPaint()
{
    CPaintDC dc(this);
    PaintRefCtrls(&dc);
}

LRESULT CEntDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateRefCtrlsButtonStates();
    ShowReadOnly(this);
    // No further idle calls are wanted.
    return FALSE;
}

LRESULT CEntDlg::OnShowReadOnly(WPARAM, LPARAM)
{
    ShowReadOnly(this);
    return 0;
}

/*
 * Asks whether to accept an offer and returns the answer as an int. When more offers follow, a
 * dialog adds the two "to all" answers; otherwise a plain message box is enough.
 */
#include "records/contact/window/ContactOfferDlg.h"

#include "platform/window/WinApp.h"

#include "resources/contact/ids/ContactDialogs.h"

#include "foundation/MsgBox.h"

#include "records/contact/ContactRegTransientState.h"

CContactOfferDlg::CContactOfferDlg(const CString& text, CWnd* pParent)
    : CMyDialog(IDD_CONTACT_OFFER_QUESTION, pParent), m_strText(text)
{}

BOOL CContactOfferDlg::OnInitDialog()
{
    const BOOL bResult = CMyDialog::OnInitDialog();
    SetDlgItemText(IDC_CONTACT_OFFER_TEXT, m_strText);
    return bResult;
}

BOOL CContactOfferDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDYES:
    case IDNO:
        // The button's own ID becomes the result of DoModal, so IDYES and IDNO reach the caller
        // unchanged.
        EndDialog(LOWORD(wParam));
        return TRUE;
    case IDC_CONTACT_OFFER_YES_TO_ALL:
        EndDialog(CContactRegTransientState::answerYesToAll);
        return TRUE;
    case IDC_CONTACT_OFFER_NO_TO_ALL:
        EndDialog(CContactRegTransientState::answerNoToAll);
        return TRUE;
    case IDCANCEL:
        // Closing the window declines this name only.
        EndDialog(IDNO);
        return TRUE;
    default:
        return CMyDialog::OnCommand(wParam, lParam);
    }
}

int AskContactOffer(const CString& text, BOOL bMore)
{
    // With no further names, an answer for all would have nothing left to apply to, and the result
    // is only IDYES or IDNO.
    if (!bMore)
        return YesNoMsg(nullptr, 0, "%s", text) ? IDYES : IDNO;
    CContactOfferDlg dlg(text, AfxGetMainWnd());
    return static_cast<int>(dlg.DoModal());
}

#include "ui/popups/CurrencyButton.h"

#include "resources/toolkit/ToolkitPictures.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/CurrencyText.h"
#include "foundation/StringUtil.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/PictureButtonFace.h"
#include "ui/popups/CalcPopupWnd.h"
#include "ui/popups/CurrencyEntry.h"

IMPLEMENT_DYNAMIC(CCurrencyButton, CButton)

BEGIN_MESSAGE_MAP(CCurrencyButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &CCurrencyButton::OnClicked)
    ON_MESSAGE(WM_POPUP_ACCEPTED, &CCurrencyButton::OnPopupAcceptedMsg)
    ON_MESSAGE(WM_POPUP_CANCELLED, &CCurrencyButton::OnPopupCancelledMsg)
END_MESSAGE_MAP()

CCurrencyButton::~CCurrencyButton()
{
    if (m_hPopup && ::IsWindow(m_hPopup))
        ::DestroyWindow(m_hPopup);
    m_hPopup = nullptr;
}

BOOL CCurrencyButton::Create(CWnd*, LPCTSTR lpszExtraTip, CWnd* pControl)
{
    if (GetSafeHwnd())
        return TRUE;
    if (!pControl || !SubclassWindow(pControl->GetSafeHwnd()))
        return FALSE;
    SetFont(GetToolkitFont());
    const CCurrencySettings& cs = GetCurrencySettings();
    const CString example =
        FormatCurrencyAmount(CCurrencyAmount(CurrencyAmountFromDouble(10.25), 1), currencyDataEntry);
    CString tip = lpszExtraTip ? lpszExtraTip : "";
    if (!tip.IsEmpty())
        tip += "\r\n\r\n";
    CString how;
    how.Format("You can either type an amount directly into this box, or you can click the button at the right "
               "which will display a calculator.\r\n\r\nIf you type in the amount directly, the format for currency "
               "entry is %s - e.g. %s. You can change this by selecting 'Preferences' from the Configure menu and "
               "moving to the 'Currency' tab.",
               LPCTSTR(DisplayCurrencyPattern(cs.m_strPositive[currencyDataEntry])), LPCTSTR(example));
    m_strEditTip = tip + how;
    m_strButtonTip = "Click here to display a calculator.";
    return TRUE;
}

void CCurrencyButton::DetachButton()
{
    if (GetSafeHwnd())
        UnsubclassWindow();
}

CWnd* CCurrencyButton::GetEdit() const
{
    return GetSafeHwnd() ? GetWindow(GW_HWNDPREV) : nullptr;
}

CWnd* CCurrencyButton::GetLabel() const
{
    CWnd* edit = GetEdit();
    CWnd* label = edit ? edit->GetWindow(GW_HWNDPREV) : nullptr;
    return label && label->GetClassName().CompareNoCase("STATIC") == 0 ? label : nullptr;
}

void CCurrencyButton::EnableWithBuddies(BOOL bEnable)
{
    if (GetSafeHwnd())
        EnableWindow(bEnable);
    if (CWnd* edit = GetEdit())
        edit->EnableWindow(bEnable);
    if (CWnd* label = GetLabel())
        label->EnableWindow(bEnable);
}

CCurrencyPopupWnd* CCurrencyButton::GetOpenPopup() const
{
    if (!m_hPopup || !::IsWindow(m_hPopup))
        return nullptr;
    return dynamic_cast<CCurrencyPopupWnd*>(CWnd::FromHandlePermanent(m_hPopup));
}

void CCurrencyButton::OnClicked()
{
    if (GetOpenPopup())
        return;
    CCurrencyAmount value;
    if (CWnd* edit = GetEdit()) {
        CString text;
        edit->GetWindowText(text);
        TrimString(text);
        const CCurrencySettings& cs = GetCurrencySettings();
        // An amount that does not read starts the calculator at 0.
        if (!ParseCurrencyAmount(value, text, cs.m_strPositive[currencyDataEntry], cs.m_strNegative[currencyDataEntry]))
            value = CCurrencyAmount();
    }
    EnableWithBuddies(FALSE);
    CRect r;
    GetWindowRect(&r);
    auto* popup = new CCurrencyPopupWnd;
    if (!popup->Open(CPoint(r.left, r.bottom), CPoint(r.left, r.top), this, value)) {
        delete popup;
        EnableWithBuddies(TRUE);
        return;
    }
    m_hPopup = popup->GetSafeHwnd();
}

void CCurrencyButton::OnPopupResult(double dValue)
{
    if (CWnd* edit = GetEdit()) {
        const CCurrencyAmount value(CurrencyAmountFromDouble(dValue), 1);
        edit->SetWindowText(FormatCurrencyAmount(value, currencyDataEntry));
        // The dialog hears of the change as from typing.
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(edit->GetDlgCtrlID(), EN_CHANGE), LPARAM(edit->GetSafeHwnd()));
    }
    EnableWithBuddies(TRUE);
    SetFocus();
}

void CCurrencyButton::OnPopupCancelled()
{
    EnableWithBuddies(TRUE);
    SetFocus();
}

LRESULT CCurrencyButton::OnPopupAcceptedMsg(WPARAM wParam, LPARAM lParam)
{
    m_hPopup = nullptr;
    OnPopupResult(UnpackCalcResult(wParam, lParam));
    return 0;
}

LRESULT CCurrencyButton::OnPopupCancelledMsg(WPARAM, LPARAM)
{
    m_hPopup = nullptr;
    OnPopupCancelled();
    return 0;
}

void CCurrencyButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct)
        DrawPictureButtonFace(*lpDrawItemStruct, PIC_CALCULATOR);
}

void AttachCurrencyButton(CDataExchange* pDX, int nIDEdit, CCurrencyButton& button, LPCTSTR lpszExtraTip)
{
    if (button.IsAttached() || !pDX || !pDX->m_pDlgWnd)
        return;
    CWnd* edit = pDX->m_pDlgWnd->GetDlgItem(nIDEdit);
    CWnd* next = edit ? edit->GetWindow(GW_HWNDNEXT) : nullptr;
    if (next)
        button.Create(pDX->m_pDlgWnd, lpszExtraTip, next);
}

// ---- One amount -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCurrencyDlg, CMyDialog)

CCurrencyDlg::CCurrencyDlg(CWnd* pParent) : CMyDialog(IDD_CURRENCY, pParent) {}

void CCurrencyDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    AttachCurrencyButton(pDX, IDC_CURRENCY_EDIT, m_button, nullptr);
    DDX_Currency(pDX, IDC_CURRENCY_EDIT, m_value, pDX->m_bSaveAndValidate ? m_nSaveFlags : m_nLoadFlags);
}

#include "ui/popups/CurrencyButton.h"

#include "resources/toolkit/ToolkitPictures.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/CurrencyText.h"
#include "foundation/StringUtil.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/popups/CalcPopupWnd.h"
#include "ui/popups/CurrencyEntry.h"

IMPLEMENT_DYNAMIC(CCurrencyButton, CMyButton)

BEGIN_MESSAGE_MAP(CCurrencyButton, CMyButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CCurrencyButton::OnCalculatorClicked)
END_MESSAGE_MAP()

CCurrencyButton::~CCurrencyButton()
{
    if (m_hPopup && ::IsWindow(m_hPopup))
        ::DestroyWindow(m_hPopup);
    m_hPopup = nullptr;
}

BOOL CCurrencyButton::Create(CWnd* pDialog, LPCTSTR lpszExtraTip, CWnd* pControl)
{
    if (GetSafeHwnd())
        return TRUE;
    if (!pControl || !SubclassWindow(pControl->GetSafeHwnd()))
        return FALSE;
    SetFont(GetToolkitFont());
    SetToolkitImage(PIC_CALCULATOR);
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
    m_pToolTip = GetDialogToolTip(pDialog);
    SetTips(m_pToolTip, TRUE, m_strEditTip, m_strButtonTip);
    return TRUE;
}

void CCurrencyButton::DetachButton()
{
    SetTips(m_pToolTip, FALSE, nullptr, nullptr);
    m_pToolTip = nullptr;
    if (GetSafeHwnd())
        UnsubclassWindow();
}

CWnd* CCurrencyButton::GetEdit() const
{
    return GetSafeHwnd() ? GetWindow(GW_HWNDPREV) : nullptr;
}

CCurrencyPopupWnd* CCurrencyButton::GetOpenPopup() const
{
    if (!m_hPopup || !::IsWindow(m_hPopup))
        return nullptr;
    return dynamic_cast<CCurrencyPopupWnd*>(CWnd::FromHandlePermanent(m_hPopup));
}

BOOL CCurrencyButton::OnCalculatorClicked()
{
    if (GetOpenPopup())
        return TRUE;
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
    auto* popup = new CCurrencyPopupWnd;
    if (!popup->Open(GetPopupPointBelow(), GetPopupPointAbove(), this, value)) {
        delete popup;
        EnableWithBuddies(TRUE);
        return TRUE;
    }
    m_hPopup = popup->GetSafeHwnd();
    return TRUE;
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
}

void CCurrencyButton::OnPopupAccepted(WPARAM wParam, LPARAM lParam)
{
    m_hPopup = nullptr;
    OnPopupResult(UnpackCalcResult(wParam, lParam));
}

void CCurrencyButton::OnPopupCancelled(WPARAM, LPARAM)
{
    m_hPopup = nullptr;
    EnableWithBuddies(TRUE);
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

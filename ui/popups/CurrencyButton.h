// The calculator button after a currency edit: it opens the calculator with the edit's
// amount and writes the result back into the edit. While the calculator is open the button,
// its edit and the edit's label are disabled. Also the dialog that changes one amount.
#pragma once

#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

#include "foundation/Currency.h"

#include "ui/MyDialog.h"
#include "ui/controls/MyButton.h"

class CCurrencyButton : public CMyButton {
    DECLARE_DYNAMIC(CCurrencyButton)
public:
    CCurrencyButton() = default;
    ~CCurrencyButton() override;

    // Subclasses the control (once); its edit is the window before it. The extra tip text
    // goes before the edit's tip; the tips go to the dialog's tooltip control.
    BOOL Create(CWnd* pDialog, LPCTSTR lpszExtraTip, CWnd* pControl);
    BOOL IsAttached() const { return GetSafeHwnd() != nullptr; }
    // Removes the tips and gives the window back.
    void DetachButton();

    // The tips: the edit's (how to type an amount) and the button's.
    CString GetEditTip() const { return m_strEditTip; }
    CString GetButtonTip() const { return m_strButtonTip; }

    CWnd* GetEdit() const;

    // Opens the calculator at the edit's amount.
    BOOL OnCalculatorClicked();
    virtual void OnPopupResult(double dValue);
    // The open calculator, or null.
    class CCurrencyPopupWnd* GetOpenPopup() const;

    void OnPopupAccepted(WPARAM wParam, LPARAM lParam) override;
    void OnPopupCancelled(WPARAM wParam, LPARAM lParam) override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    CMyToolTipCtrl* m_pToolTip = nullptr;
    CString m_strEditTip;
    CString m_strButtonTip;
    HWND m_hPopup = nullptr;  // the popup deletes itself: only its handle is kept
};

// Attaches the calculator button that follows the edit in the dialog, once.
void AttachCurrencyButton(CDataExchange* pDX, int nIDEdit, CCurrencyButton& button, LPCTSTR lpszExtraTip);

// Changes one amount (template 426).
class CCurrencyDlg : public CMyDialog {
    DECLARE_DYNAMIC(CCurrencyDlg)
public:
    explicit CCurrencyDlg(CWnd* pParent = nullptr);

    CCurrencyAmount m_value;
    // DDX_Currency's flags when the edit is filled and when it is read.
    UINT m_nLoadFlags = 0;
    UINT m_nSaveFlags = 0;

    void DoDataExchange(CDataExchange* pDX) override;
    CCurrencyButton& GetButton() { return m_button; }

private:
    CCurrencyButton m_button;
};

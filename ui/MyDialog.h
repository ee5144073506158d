// The dialog base of every dialog of the program: closes the floating windows before it
// runs, refuses to run while the program closes all dialogs, formats its caption, keeps the
// help and tooltip settings, an optional minimum client size, background pictures, and the
// controls it registers to follow its size.
#pragma once

#include "platform/window/Dialog.h"

#include "foundation/Terms.h"

#include "ui/Image.h"
#include "ui/layout/ResizableControls.h"

#include <functional>
#include <memory>

class CMyToolTipCtrl;

// Set while the session ends and every dialog is being closed; the application's idle step
// clears it. Dialogs started meanwhile end at once with IDCANCEL.
extern BOOL ClosingAllDialogsFlag;

class CMyDialog : public CDialog, public CBackgroundImageMixin, public CResizableControlsMixin {
    DECLARE_DYNAMIC(CMyDialog)
public:
    explicit CMyDialog(UINT nIDTemplate = 0, CWnd* pParent = nullptr);
    ~CMyDialog() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    // Formats the caption (its ~terms~ expanded) and shows it when the window exists; the
    // caption is readable before that.
    template <typename... A> void SetCaptionF(LPCTSTR lpszFormat, const A&... args)
    {
        CString s;
        s.Format(ExpandTermsInFormat(lpszFormat), args...);
        SetCaption(s);
    }
    void SetCaption(LPCTSTR lpszCaption);
    // The window's text when it exists (kept as the caption), else the stored caption.
    CString GetCaption();

    // A partial exchange: saving without validation leaves every value that would be refused
    // as it was, without a message, and fails nothing.
    BOOL UpdateDataPartial(BOOL bSaveAndValidate, BOOL bValidate);
    BOOL m_bExchangeWithoutValidation = FALSE;

    // Runs the update-command-UI handlers of the dialog's controls.
    virtual void UpdateControlStates();
    // Processes pending messages until none is left or the cancel flag is set; a quit sets
    // the flag. TRUE while not cancelled.
    BOOL PumpMessages();
    BOOL m_bCancelFlag = FALSE;

    // The text of a control's tip (empty: none).
    virtual CString GetToolTipText(UINT nID);

    // Help: the dialog's id by default, 0 for none; an explicit topic; a no-help mark.
    UINT m_nHelpId = 0;
    CString m_strHelpTopic;
    BOOL m_bNoHelp = FALSE;
    BOOL HasHelp() const { return !m_bNoHelp && (m_nHelpId != 0 || !m_strHelpTopic.IsEmpty()); }

    // An optional minimum client size in pixels.
    void SetMinClientSize(int cx, int cy)
    {
        m_bMinClientSize = TRUE;
        m_sizeMinClient = CSize(cx, cy);
    }
    BOOL m_bMinClientSize = FALSE;
    CSize m_sizeMinClient{0, 0};

    // The dialog's tooltip control (its own unless the code gives it another).
    CMyToolTipCtrl* m_pToolTip = nullptr;

    BOOL OnEraseBkgnd(CDC* pDC);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    // The Help button: the application's help for the dialog's context.
    void OnHelpButton();
    LRESULT OnInitialised(WPARAM, LPARAM);
    void OnSize(UINT nType, int cx, int cy);

protected:
    CString m_strCaption;
    std::unique_ptr<CMyToolTipCtrl> m_ownToolTip;
    DECLARE_MESSAGE_MAP()
};

// The ~terms~ in the window's text and in the texts of its controls, expanded.
void ExpandWindowTerms(CWnd* pWnd);

// Tests: called once every program dialog and property sheet has been initialised, so that a
// test can work a dialog that a command opens. Returns the hook installed before.
using MyDialogInitHook = std::function<void(CWnd& dlg)>;
MyDialogInitHook SetMyDialogInitHook(MyDialogInitHook hook);
BOOL HasMyDialogInitHook();
void RunMyDialogInitHook(CWnd& dlg);
// The message a dialog or sheet posts itself at the end of its initialisation while a hook is set.
constexpr UINT WM_MYDIALOG_INITIALISED = 0x8000 + 0x3F0;

// FALSE while the dialog that runs the exchange saves without validation.
BOOL IsValidatingExchange(CDataExchange* pDX);

// The tooltip control of the dialog that runs an exchange (null when it has none).
CMyToolTipCtrl* GetExchangeToolTip(CDataExchange* pDX);
// The tooltip control of a toolkit dialog or page (null for other windows).
CMyToolTipCtrl* GetDialogToolTip(CWnd* pDialog);

// A record edited in a single dialog (small record kinds, the compact animal dialog). The kind
// derives its dialog and lists its fields; the dialog keeps a copy of the record while it
// runs, puts it back on Cancel, checks it on OK and sets the stamps.
#pragma once

#include "registers/window/EntDlgOrPageMixin.h"

#include "ui/MyDialog.h"
#include "ui/controls/MyEdit.h"

class CEntDlg : public CMyDialog, public CIconControlMixin, public CGreyEditControlsMixin, public CEntDlgOrPageMixin {
    DECLARE_DYNAMIC(CEntDlg)
public:
    CEntDlg(CEnt* pEnt, BOOL bNew, DWORD dwFlags, UINT nIDTemplate, CWnd* pParent = nullptr);
    ~CEntDlg() override;

    INT_PTR DoModal() override;
    // The binding table's "shown" operations, the base initialisation (which loads the
    // controls), then its labels.
    BOOL OnInitDialog() override;
    // The binding table's exchanges; a dialog adds its own after them.
    void DoDataExchange(CDataExchange* pDX) override;
    // The base exchange, then (on OK) the record checks: a failing check shows its message in
    // a warning box with the dialog's caption and keeps the dialog open.
    void OnOK() override;
    // Asks before losing records the open change batch already holds.
    void OnCancel() override;
    CString GetToolTipText(UINT nID) override;
    void UpdateControlStates() override;

    void OnPaint();
    LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowReadOnly(WPARAM wParam, LPARAM lParam);

    DWORD m_dwFlags;

protected:
    DECLARE_MESSAGE_MAP()
};

// The dialog, sheet or page's icon (its own, else the record kind's) shown by the window.
void ShowEntDialogIcon(CWnd* pWnd, UINT nIconId, const CEntConfig* pConfig);
// A window that only shows its record: no OK or Apply, and Cancel is "Close", the default.
void OfferCloseOnly(CWnd* pWnd);
// Asks "You are about to lose possibly extensive changes..." when the open change batch holds
// added or stored records; TRUE when the cancel may go through.
BOOL ConfirmEntDialogCancel(CEnt* pEnt, LPCTSTR pszCaption);

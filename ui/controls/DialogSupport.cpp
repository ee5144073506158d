#include "ui/controls/DialogSupport.h"

#include "foundation/window/WindowUtil.h"

#include "ui/controls/MyEdit.h"
#include "ui/controls/MyToolTipCtrl.h"

void PrepareToolkitDialog(CWnd* pDialog, CMyToolTipCtrl*& pToolTip, std::unique_ptr<CMyToolTipCtrl>& ownToolTip)
{
    if (!pToolTip) {
        ownToolTip = std::make_unique<CMyToolTipCtrl>();
        pToolTip = ownToolTip.get();
    }
    if (!pToolTip->m_pParent)
        pToolTip->m_pParent = pDialog;
    if (auto* icon = dynamic_cast<CIconControlMixin*>(pDialog)) {
        icon->m_pIconDialog = pDialog;
        icon->ShowIcon();
    }
}

HBRUSH GreyEditColour(CWnd* pDialog, CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    auto* grey = dynamic_cast<CGreyEditControlsMixin*>(pDialog);
    return grey ? grey->OnCtlColor(pDC, pWnd, nCtlColor) : nullptr;
}

void ShowDialogHelp(CMyToolTipCtrl* pToolTip, const HELPINFO* pHelpInfo)
{
    if (IsPopupHelpEnabled() && pToolTip)
        pToolTip->ShowHelpFor(pHelpInfo);
    else
        DefaultBeep();
}

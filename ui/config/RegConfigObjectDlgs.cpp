/*
 * Supplies the runtime class data of the register-bound dialogs; after the base handling, a
 * selector's change is passed on for its register.
 */
#include "ui/config/RegConfigObjectDlgs.h"

#include "registers/RegConfigObjectMapMgr.h"

IMPLEMENT_DYNAMIC(CRegConfigObjectDlg, CConfigObjectDlg)
IMPLEMENT_DYNAMIC(CRegConfigObjectPage, CConfigObjectPage)
IMPLEMENT_DYNAMIC(CRegConfigObjectSheet, CConfigObjectSheet)
IMPLEMENT_DYNAMIC(CRegConfigObjectsDlg, CConfigObjectsDlg)
IMPLEMENT_DYNAMIC(CRegConfigObjectRefCtrls, CConfigObjectRefCtrls)

void CRegConfigObjectRefCtrls::OnChanged()
{
    CConfigObjectRefCtrls::OnChanged();
    MarkRegConfigChanged(m_pReg);
}

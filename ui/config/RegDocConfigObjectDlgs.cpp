/*
 * Supplies the runtime class data of the database-bound dialogs and lets a selector's change reach
 * its document.
 */
#include "ui/config/RegDocConfigObjectDlgs.h"

#include "database/RegDoc.h"

IMPLEMENT_DYNAMIC(CRegDocConfigObjectDlg, CConfigObjectDlg)
IMPLEMENT_DYNAMIC(CRegDocConfigObjectsDlg, CConfigObjectsDlg)
IMPLEMENT_DYNAMIC(CRegDocConfigObjectRefCtrls, CConfigObjectRefCtrls)

void CRegDocConfigObjectRefCtrls::OnChanged()
{
    CConfigObjectRefCtrls::OnChanged();
    // The document is null by default.
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
}

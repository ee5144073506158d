/*
 * Two adapters put the registers' find and bulk-change dialogs behind the function slots of
 * LookupWindowServices(), so a caller needs only those slots. InstallLookupRecordOperations must
 * run before either slot is used.
 */
#include "breeding/window/LookupRecordOperations.h"

#include "database/EntMatchData.h"
#include "fields/FieldCriteria.h"
#include "fields/window/CriteriaDlgs.h"
#include "registers/Reg.h"
#include "registers/window/BulkChangeDlgs.h"

#include "breeding/window/LookupWindowServices.h"

namespace {
BOOL QuickFind(CWnd* pParent, CReg& reg, CEntMatchData& condition, BOOL& bFromStart)
{
    CQuickFindDlg dlg(pParent, &reg);
    // The dialog edits one condition: the first of the remembered search.
    if (condition.GetConditionCount() > 0)
        dlg.m_pData.reset(condition.GetCondition(0).Clone());
    // A cancelled dialog, or one that ends without a condition, leaves the caller's condition and
    // bFromStart untouched.
    if (dlg.DoModal() != IDOK || !dlg.m_pData)
        return FALSE;
    // Conditions after the first are dropped here: a remembered search of three comes back as one.
    condition.RemoveAll();
    // release() ends the dialog's ownership, so the condition outlives dlg.
    condition.AddCondition(dlg.m_pData.release());
    bFromStart = dlg.m_bStartAtTop;
    return TRUE;
}

// The lookup dialogs keep no remembered options.
BOOL BulkOperation(CWnd* pParent, CReg& reg, int nOperation, CRegIndex* pIndex, int nEntry)
{
    switch (nOperation) {
    case lbo_changecase:
        return !RegChangeCase(pParent, reg, pIndex, nEntry, nullptr).empty();
    case lbo_findreplace:
        return !RegFindReplace(pParent, reg, pIndex, nEntry, nullptr).empty();
    case lbo_transferfield:
        return !RegTransferField(pParent, reg, pIndex, nEntry, nullptr).empty();
    default:
        return FALSE;
    }
}
}  // namespace

void InstallLookupRecordOperations()
{
    LookupWindowServices().quickFind = QuickFind;
    LookupWindowServices().bulkOperation = BulkOperation;
}

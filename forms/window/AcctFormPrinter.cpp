#include "forms/window/AcctFormPrinter.h"

#include "resources/docforms/ids/DocForms.h"

#include "foundation/MsgBox.h"

#include "database/RegIndex.h"
#include "registers/FormMapMgr.h"
#include "registers/Reg.h"

#include "forms/window/DocFormPrintDlg.h"
#include "records/acct/AcctEnt.h"

namespace {
// The database's own form of that name, else the one the kind's templates make under that name
// (a database made before the kind had its invoice forms holds none); empty when neither exists.
CString FormDefinition(CReg& reg, const CString& name)
{
    CString definition;
    if (CConfigObjectMapMgr* pForms = reg.GetUserFormMapMgr(FORMTYPE_DOCUMENT))
        if (pForms->m_definitions.Lookup(name, definition) && !definition.IsEmpty())
            return definition;
    return CFormMapMgr::GetRegBuiltInDefinition(reg, FORMTYPE_DOCUMENT, name);
}

BOOL PrintAcctForm(CAcctEnt& ent, const CString& preselected, CString& used)
{
    CReg* pReg = ent.GetReg();
    if (!pReg)
        return FALSE;
    const CString definition = FormDefinition(*pReg, preselected);
    if (definition.IsEmpty()) {
        WarningMsg(nullptr, 0, "The form \"%s\" is not in this database - please choose another form on the Form menu.",
                   preselected.GetString());
        return FALSE;
    }
    // The record just stored is the one printed.
    constexpr int kSelectedRecord = 2;
    CDocFormPrintDlg dlg(IDD_DOCFORM_PRINT, pReg, nullptr, preselected, definition, pReg->FindIndex(""),
                         ent.GetEntryNo(), kSelectedRecord);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    used = preselected;
    return TRUE;
}
}  // namespace

void InstallAcctFormPrinter()
{
    CAcctEnt::SetFormPrinter(&PrintAcctForm);
}
